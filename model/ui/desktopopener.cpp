#include "model/ui/desktopopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/appcontext.h"
#include "platform/notifier.h"

namespace {

struct InstalledOpener {
    DesktopUrlOpener opener;
};
DesktopUrlOpener& g_opener = AppContext().Part<InstalledOpener>().opener;

// The desktop's opener: without xdg-open nothing can open the URL (the page
// engine's own fallbacks would fail silently).
bool OpenWithDesktop(const QUrl& url)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool Open(const QUrl& url) { return g_opener ? g_opener(url) : OpenWithDesktop(url); }

} // namespace

DesktopUrlOpener SetDesktopUrlOpener(DesktopUrlOpener opener)
{
    DesktopUrlOpener previous = g_opener;
    g_opener = std::move(opener);
    return previous;
}

QString CannotOpenFileMessage(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("Не удалось открыть файл: нет программы, которая его открывает.\n\nФайл: %1\nПапка: %2")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

QString CannotOpenPageMessage(const QUrl& url)
{
    return QStringLiteral("Не удалось открыть страницу: нет программы, которая её открывает.\n\nАдрес: %1")
        .arg(url.toString());
}

bool OpenFileInUserProgram(const QString& path)
{
    if (Open(QUrl::fromLocalFile(path)))
        return true;
    ShowMessage(CannotOpenFileMessage(path), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool OpenPageInUserProgram(const QUrl& url)
{
    if (Open(url))
        return true;
    ShowMessage(CannotOpenPageMessage(url), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}
