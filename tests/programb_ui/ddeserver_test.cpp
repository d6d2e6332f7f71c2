// The socket on which a running program B takes the commands of later
// starts: what is answered, file names that cross it whole, and a second
// program that must not take over the socket of one that still runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "common/testenv.h"
#include "common/uitest.h"
#include "programb/ddecommand.h"
#include "programb/ui/ddeserver.h"

namespace {

using uitest::WaitUntil;

// Sends from another thread, as a second start would from its process, while
// this thread runs the server's events; the sender's answer.
bool SendFromAnotherThread(const QString& name, const QString& command, int timeoutMs = 10000)
{
    std::atomic<bool> finished{false};
    bool answered = false;
    std::thread sender([&] {
        answered = progb::SendDdeCommand(name, command, timeoutMs);
        finished = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return finished.load(); }));
    sender.join();
    return answered;
}

QString SocketName(const char* hint)
{
    return testenv::MakeTempFolder(QStringLiteral("sock")) + QString::fromLatin1(hint);
}

QString MakeAdf(const QString& name)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("adf")) + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

// The sender hears "ACK" only for a command the receiver read and took; the
// receiver gets every file name as it was sent, line breaks included.
TEST(DdeServerB, OnlyATakenCommandIsAnsweredAndNamesCrossWhole)
{
    QStringList files;
    progb::CDdeServer server([&](const QString& command) {
        const progb::DdeCommand read = progb::ReadDdeCommand(command);
        if (read.acknowledged)
            files << read.file;
        return read.acknowledged;
    });
    const QString name = SocketName("dde");
    ASSERT_TRUE(server.Listen(name));

    struct Case {
        QString command;
        bool answered;
        QString file; // what the receiver takes
    };
    const QString quoted = MakeAdf(QStringLiteral("Договор \"Ромашка\".adf"));
    const QString broken = MakeAdf(QStringLiteral("строка\nвторая \\ \".adf"));
    // A path of more than 520 characters, in folders of 100 letters each.
    QString deep = QStringLiteral("Длинная");
    for (int i = 0; i < 6; ++i)
        deep = QString(100, QChar(u'д')) + QLatin1Char('/') + deep;
    const QString longPath = MakeAdf(deep + QStringLiteral(".adf"));
    const Case cases[] = {
        {progb::MakeOpenCommand(quoted), true, quoted},
        {progb::MakeOpenCommand(broken), true, broken},
        {progb::MakeOpenCommand(longPath), true, longPath},
        // Refused: no answer, so that the sender does not take it as done.
        {QStringLiteral("[open(\"%1\")]").arg(quoted), false, {}},
        {progb::MakeOpenCommand(quoted + QStringLiteral(".нет.adf")), false, {}},
        {QStringLiteral("[delete(\"/etc/passwd\")]"), false, {}},
        {QString(520, QLatin1Char('x')), false, {}},
    };
    for (const Case& c : cases) {
        files.clear();
        EXPECT_EQ(SendFromAnotherThread(name, c.command, c.answered ? 10000 : 1500), c.answered)
            << c.command.toStdString();
        EXPECT_EQ(files, c.file.isEmpty() ? QStringList() : QStringList{c.file}) << c.command.toStdString();
    }
}

// A start that finds the socket taken by a program that still listens leaves
// it to that program; a socket file that nobody listens on is taken over.
TEST(DdeServerB, ALiveSocketIsKeptAndAStaleOneReplaced)
{
    int firstCommands = 0;
    int secondCommands = 0;
    progb::CDdeServer first([&](const QString&) { return ++firstCommands > 0; });
    progb::CDdeServer second([&](const QString&) { return ++secondCommands > 0; });
    const QString name = SocketName("dde");
    ASSERT_TRUE(first.Listen(name));
    EXPECT_FALSE(second.Listen(name));
    EXPECT_TRUE(SendFromAnotherThread(name, QStringLiteral("a")));
    EXPECT_EQ(firstCommands, 1);
    EXPECT_EQ(secondCommands, 0);

    // A socket file left by a program that ended without removing it.
    const QString stale = SocketName("stale");
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(stale);
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(descriptor);
    ASSERT_TRUE(QFileInfo::exists(stale));
    EXPECT_TRUE(second.Listen(stale));
    EXPECT_TRUE(SendFromAnotherThread(stale, QStringLiteral("b")));
    EXPECT_EQ(secondCommands, 1);

    // No private folder, no name: nothing listens and nothing is sent.
    progb::CDdeServer none([](const QString&) { return true; });
    EXPECT_FALSE(none.Listen(QString()));
    EXPECT_FALSE(progb::SendDdeCommand(QString(), QStringLiteral("a"), 100));
}

} // namespace
