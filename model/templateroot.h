#pragma once
// The fields of a template's root header (the settings tree's header) whose
// meaning is fixed, by name: kind the stored DocumentKind; val5 the stored
// view mode (0 compose, 1 change template, 2 edit text); in program B text1
// the name of the binder the template is linked to and val0 the last question
// page the question wizard showed. The file format keeps the positional
// names; code outside model/ uses these.
#include <QString>
#include <cstdint>

#include "model/body.h"

inline int StoredKind(const CBody& body) { return body.settingsTree.header.kind; }
inline void SetStoredKind(CBody& body, int kind) { body.settingsTree.header.kind = uint16_t(kind); }

inline int StoredViewMode(const CBody& body) { return body.settingsTree.header.val5; }
inline void SetStoredViewMode(CBody& body, int mode) { body.settingsTree.header.val5 = uint16_t(mode); }

inline const QString& LinkedBinder(const CBody& body) { return body.settingsTree.header.text1; }
inline void SetLinkedBinder(CBody& body, const QString& name) { body.settingsTree.header.text1 = name; }

inline int LastQuestionPage(const CBody& body) { return body.settingsTree.header.val0; }
inline void SetLastQuestionPage(CBody& body, int page) { body.settingsTree.header.val0 = uint16_t(page); }
