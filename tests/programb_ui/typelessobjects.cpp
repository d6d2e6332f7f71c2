/*
 * Creates and deletes a QObject and a QWidget of local subclasses whose event handlers only
 * forward to the base.
 */
#include "typelessobjects.h"

#include <QObject>
#include <QWidget>

namespace ribbontest {

namespace {

class CTypelessObject : public QObject {
public:
    bool event(QEvent* event) override { return QObject::event(event); }
};

class CTypelessWidget : public QWidget {
public:
    bool event(QEvent* event) override { return QWidget::event(event); }
};

} // namespace

QObject* MakeObjectWithoutTypeInfo() { return new CTypelessObject; }
QWidget* MakeWidgetWithoutTypeInfo() { return new CTypelessWidget; }
// QObject's virtual destructor makes this work for the widget too; null does nothing.
void DeleteWithoutTypeInfo(QObject* object) { delete object; }

} // namespace ribbontest
