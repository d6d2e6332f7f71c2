#pragma once
// Helpers of the dialog tests: controls by their ids, typing, and answering a
// modal window that a click opens.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace uitest {

inline std::string S(const QString& text) { return text.toStdString(); }

// The control with the id as its object name; fails the test when there is none.
template <class T>
T* Control(QWidget* dialog, int id)
{
    T* control = dialog->findChild<T*>(QStringLiteral("id%1").arg(id));
    EXPECT_NE(control, nullptr) << "no control id" << id;
    return control;
}

// Types the text one key event per character (Cyrillic included).
inline void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

inline void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Runs `act` on the modal window that `open` brings up (once it is up), then lets
// `open` return. `act` must close the window.
inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
{
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = true;
        timer.stop();
        act(modal);
    });
    timer.start();
    open();
    timer.stop();
    EXPECT_TRUE(seen) << "no modal window came up";
}

} // namespace uitest
