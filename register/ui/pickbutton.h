#pragma once
// The register dialogs' "..." pick buttons: a tool button with a small
// picture drawn on a transparent ground (a cross to clear, a calendar page,
// a list of values, a calculator), named by its control id.
#include <QIcon>

class QToolButton;
class QWidget;

enum class RegisterPickKind { Calculator, Calendar, ValueList, Clear };

// The picture of a pick button: 15 × 15 (clear, value list), 18 × 16
// (calendar) or 16 × 16 (calculator).
QIcon RegisterPickIcon(RegisterPickKind kind);

// A "..." button with the picture, the object name "id<id>" and a place in
// the Tab order.
QToolButton* MakeRegisterPickButton(QWidget* parent, int id, RegisterPickKind kind);
