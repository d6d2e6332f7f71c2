#pragma once
// Helpers of the interface tests: controls by their ids, waiting on the event
// loop, typing text one key event at a time (QTest::keyClicks cannot send
// Cyrillic), and answering a modal window that a command opens.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QString>
#include <QTest>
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

// Clicks the enabled push button with the id; fails the test when there is none
// or it is disabled.
inline void Click(QWidget* dialog, int id)
{
    QAbstractButton* button = Control<QAbstractButton>(dialog, id);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << "id" << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Waits until the condition holds or the time is up; false when it never held.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Sends the text to the widget one key event per character.
inline void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Shows the dialog, makes it the active window and gives the list, tree or table the
// keyboard focus as Tab would; waits until the view has the focus. A view that had no
// current item then has its first row current (not selected): the state a user finds.
inline bool ShowAndFocus(QWidget* dialog, QAbstractItemView* view)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return false;
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    view->setFocus(Qt::TabFocusReason);
    return WaitUntil([view] { return view->hasFocus(); });
}

inline void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Runs `act` on the modal window that `open` brings up (once it is up), then lets
// `open` return. `act` must close the window. A modal window already up before
// `open` (the one `open` is called from) is not the one.
inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
{
    QWidget* before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before || seen)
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
