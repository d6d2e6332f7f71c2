#include "model/ui/desktopopener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/appcontext.h"
#include "platform/notifier.h"

namespace {

struct InstalledOpener {
    DesktopUrlOpener opener;
};
DesktopUrlOpener& g_opener = AppContext().Part<InstalledOpener>().opener;

// Whether the desktop names a program for the file's type, asked before
// xdg-open runs: with none, xdg-open would try every browser it knows before
// it gives up, minutes later. `xdg-mime query default TYPE` answers from the
// user's and the system's choices and the desktop database, at once; an
// empty answer is no program. When xdg-mime is missing, fails or does not
// answer soon, the answer is unknown (true) and xdg-open decides.
bool DesktopNamesAProgramFor(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    if (type.isEmpty())
        return true;
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"), type});
    constexpr int kAnswerWithinMs = 10000;
    if (!query.waitForFinished(kAnswerWithinMs)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// The desktop's opener, xdg-open, run by us so that its answer is heard: it
// exits non-zero when no program opens the URL (3) or the program failed
// (4). It may run as long as the opened program does, so it is never waited
// for: its end is handled when it comes, and the process object, owned by
// the application, deletes itself then. False at once when xdg-open is not
// installed.
bool OpenWithDesktop(const QUrl& url, const QString& failureMessage)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return false;
    // A file of a type no program is registered for is told of at once.
    if (url.isLocalFile() && !DesktopNamesAProgramFor(url.toLocalFile()))
        return false;
    auto* process = new QProcess(QCoreApplication::instance());
    process->setObjectName(QString::fromLatin1(kDesktopOpenerProcessName));
    process->setProgram(program);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // The opened program may outlive xdg-open: it must not write into a pipe
    // nobody reads.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, failureMessage](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // Killed with the application as it closes: no one to tell.
                         if (QCoreApplication::closingDown())
                             return;
                         if (status != QProcess::NormalExit || exitCode != 0)
                             ShowMessage(failureMessage, MsgButtons::Ok, MsgIcon::Warning);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failureMessage](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash or a lost pipe ends in finished
                         process->deleteLater();
                         ShowMessage(failureMessage, MsgButtons::Ok, MsgIcon::Warning);
                     });
    process->start();
    return true;
}

// Hands the URL to the opener; the message is shown when nothing opens it,
// at once or when the desktop's opener gives up.
bool Open(const QUrl& url, const QString& failureMessage)
{
    const bool handed = g_opener ? g_opener(url) : OpenWithDesktop(url, failureMessage);
    if (!handed)
        ShowMessage(failureMessage, MsgButtons::Ok, MsgIcon::Warning);
    return handed;
}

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

QString CannotWriteMailMessage(const QUrl& mailUrl)
{
    return QStringLiteral("Не удалось написать письмо: нет почтовой программы.\n\nАдрес: %1").arg(mailUrl.path());
}

bool OpenFileInUserProgram(const QString& path)
{
    return Open(QUrl::fromLocalFile(path), CannotOpenFileMessage(path));
}

bool OpenPageInUserProgram(const QUrl& url) { return Open(url, CannotOpenPageMessage(url)); }

bool OpenMailInUserProgram(const QUrl& mailUrl) { return Open(mailUrl, CannotWriteMailMessage(mailUrl)); }
