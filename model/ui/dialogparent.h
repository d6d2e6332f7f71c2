#pragma once
// The window a dialog opens over. A dialog always has a parent window: a
// modal dialog without one can fight the window manager for the focus for
// ever (the dialog and the window under it handing the focus back and forth,
// painting nothing and taking no keys).
class QWidget;

// The preferred widget when there is one; else the modal dialog now open (the
// new one opens over it), else the active window, else the program's main
// window (the visible top-level main window). Null only when the program has
// no window at all.
QWidget* DialogParentWindow(QWidget* preferred = nullptr);
