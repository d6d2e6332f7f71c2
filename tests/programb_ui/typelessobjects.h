#pragma once
// Objects whose classes carry no type information, as the page engine's own:
// typelessobjects.cpp is compiled without it (-fno-rtti).
class QObject;
class QWidget;

namespace ribbontest {

// A plain object and a widget of such classes; the caller owns them.
QObject* MakeObjectWithoutTypeInfo();
QWidget* MakeWidgetWithoutTypeInfo();

} // namespace ribbontest
