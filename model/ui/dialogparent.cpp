/*
 * Finds a parent for a dialog by trying candidates in order and stopping at the first one found.
 */
#include "model/ui/dialogparent.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

QWidget* DialogParentWindow(QWidget* preferred)
{
    if (preferred)
        return preferred;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* hiddenMain = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(widget);
        if (!main)
            continue;
        if (main->isVisible())
            return main;
        // Kept only as a fallback: a visible main window later in the list still wins.
        if (!hiddenMain)
            hiddenMain = main;
    }
    return hiddenMain;
}
