#pragma once
// Program B's dialogs of templates and binder pages: the date-and-number
// dialog of a template (" Дата и номер"), the period dialog of a binder page
// (" Период") and the binder fields editor (" Список полей"). Each returns
// true when it ended with OK and changed the document.
#include <vector>

class CTervikDoc;
class QWidget;

bool RunDateAndNumberDialog(CTervikDoc& document, QWidget* parent);
bool RunBinderPeriodDialog(CTervikDoc& document, QWidget* parent);
// After OK, *origins (when given) tells for every definition its index before
// the edit, so that values held elsewhere can follow the moved fields.
bool RunBinderFieldsEditor(CTervikDoc& document, QWidget* parent, std::vector<int>* origins = nullptr);
