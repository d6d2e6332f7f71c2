#pragma once
// Opening a file or a web page in the user's own program through the
// desktop's opener (xdg-open). When nothing opens it (xdg-open is missing,
// cannot start, or ends with a failure), the user is told so, with the
// file's place or the page's address, as plain text.
#include <QString>
#include <QUrl>
#include <functional>

// Opens the URL; false when it could not be handed to a program.
using DesktopUrlOpener = std::function<bool(const QUrl& url)>;
// The opener used (an empty one restores the desktop's); gives the previous one.
DesktopUrlOpener SetDesktopUrlOpener(DesktopUrlOpener opener);

// The messages when nothing opens a file or a page.
QString CannotOpenFileMessage(const QString& path);
QString CannotOpenPageMessage(const QUrl& url);
QString CannotWriteMailMessage(const QUrl& mailUrl);

// The object name of the running desktop opener's process (a child of the
// application, deleted once its end has been handled).
inline constexpr char kDesktopOpenerProcessName[] = "desktop-opener";

// Opens a local file in the program the desktop associates with it; tells
// the user where the file is when that fails: at once when the desktop names
// no program for the file's type (xdg-mime), else when xdg-open ends. True when it was handed to the
// opener; the desktop's opener runs on, and its failure is told when it ends.
bool OpenFileInUserProgram(const QString& path);
// Opens a web page in the user's browser; tells the user its address when
// that fails. True when it was handed to the opener (as for a file).
bool OpenPageInUserProgram(const QUrl& url);
// Opens a new letter ("mailto:") in the user's mail program; tells the user
// the address when that fails. True when it was handed to the opener.
bool OpenMailInUserProgram(const QUrl& mailUrl);
