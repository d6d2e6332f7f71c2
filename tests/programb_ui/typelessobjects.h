#pragma once
// Objects whose classes carry no type information, as the page engine's own:
// typelessobjects.cpp is compiled without it (-fno-rtti).
class QObject;
class QWidget;

namespace ribbontest {

// A plain object and a widget of such classes; the caller owns them and
// deletes them with DeleteWithoutTypeInfo: deleting one here would call its
// destructor, which the undefined-behaviour checker reports on such objects.
QObject* MakeObjectWithoutTypeInfo();
QWidget* MakeWidgetWithoutTypeInfo();
void DeleteWithoutTypeInfo(QObject* object);

struct DeleterWithoutTypeInfo {
    void operator()(QObject* object) const { DeleteWithoutTypeInfo(object); }
};

} // namespace ribbontest
