#include "fuzz/fuzzenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "common/testenv.h"
#include "platform/notifier.h"

namespace fuzzenv {
namespace {

// The temporary home goes when the run ends normally (libFuzzer leaves through
// exit() when its time is up); a crashed run leaves it in the temporary
// folder for a look.
void RemoveHome()
{
    const QString home = testenv::HomeFolder();
    if (home.startsWith(QDir::tempPath() + QStringLiteral("/tervik-test-")))
        QDir(home).removeRecursively();
}

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void Prepare(int* argc, char*** argv)
{
    testenv::IsolateUserFolders();
    std::atexit(RemoveHome);
    if (chdir(testenv::HomeFolder().toLocal8Bit().constData()) != 0)
        std::abort();
    // Lives for the whole run: the engine asks it for the program's folder.
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(Quiet);
    // A damaged input is reported to the user; here nobody reads the report.
    SetMessageHandler([](const MessageRequest& request) { return DefaultReply(request.buttons); });
}

QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzzenv
