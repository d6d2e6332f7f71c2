// The shell's commands to a running program B: the length limit, the
// association's forms and the files they may name, the quoting of file
// names, and the socket's name and folder for each session of a user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <string>
#include <sys/stat.h>

#include "common/testenv.h"
#include "programb/ddecommand.h"
#include <unistd.h>

using namespace progb;

namespace {

QString MakeFile(const QString& folder, const QString& name)
{
    const QString path = folder + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

// "[open("FILE")]" of exactly the length, naming an existing ".adf" file.
QString OpenCommandOfLength(int length)
{
    // Folders of 60 letters each, then the file: no name longer than the file system allows.
    QString folder = testenv::MakeTempFolder(QStringLiteral("dde"));
    const int frame = int(QStringLiteral("[open(\"\")]").size());
    while (length - frame - int(folder.size()) > 100) {
        folder += QString(60, QChar(u'п')) + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(folder));
    }
    const int nameLength = length - frame - int(folder.size());
    EXPECT_GT(nameLength, 4);
    const QString name = QString(nameLength - 4, QChar(u'д')) + QStringLiteral(".adf");
    const QString command = MakeOpenCommand(MakeFile(folder, name));
    EXPECT_EQ(command.size(), length);
    return command;
}

TEST(DdeCommandB, FiveHundredNineteenCharactersAreAnsweredAndRun)
{
    const DdeCommand command = ReadDdeCommand(OpenCommandOfLength(519));
    EXPECT_TRUE(command.acknowledged);
    EXPECT_EQ(command.verb, DdeVerb::Open);
    EXPECT_TRUE(QFileInfo(command.file).isFile());
}

// No length limit of the old platform: a second start with a long path
// always hands its file over.
TEST(DdeCommandB, LongCommandsAreAnsweredAndRun)
{
    for (const int length : {520, 521, 1500}) {
        SCOPED_TRACE(length);
        const DdeCommand command = ReadDdeCommand(OpenCommandOfLength(length));
        EXPECT_TRUE(command.acknowledged);
        EXPECT_EQ(command.verb, DdeVerb::Open);
        EXPECT_TRUE(QFileInfo(command.file).isFile());
    }
}

TEST(DdeCommandB, OnlyTheAssociationsFormsOnExistingAdfFilesRun)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dde"));
    const QString adf = MakeFile(folder, QStringLiteral("Договор.adf"));
    const QString upper = MakeFile(folder, QStringLiteral("ДОГОВОР2.ADF"));
    const QString text = MakeFile(folder, QStringLiteral("notes.txt"));
    struct Case {
        QString command;
        DdeVerb verb;
    } const cases[] = {
        {QStringLiteral("[open(\"%1\")]").arg(adf), DdeVerb::Open},
        {QStringLiteral("[OPEN(\"%1\")]").arg(upper), DdeVerb::Open},
        {QStringLiteral("  [open( \"%1\" )]  ").arg(adf), DdeVerb::Open},
        {QStringLiteral("[print(\"%1\")]").arg(adf), DdeVerb::Print},
        {QStringLiteral("[printto(\"%1\",\"Принтер\",\"drv\",\"port\")]").arg(adf), DdeVerb::PrintTo},
        // Refused: another file type, a missing file, a folder, a relative path.
        {QStringLiteral("[open(\"%1\")]").arg(text), DdeVerb::None},
        {QStringLiteral("[open(\"%1\")]").arg(folder + QStringLiteral("нет.adf")), DdeVerb::None},
        {QStringLiteral("[open(\"%1\")]").arg(folder), DdeVerb::None},
        {QStringLiteral("[open(\"Договор.adf\")]"), DdeVerb::None},
        // Refused: other verbs, extra arguments, broken forms, two commands.
        {QStringLiteral("[delete(\"%1\")]").arg(adf), DdeVerb::None},
        {QStringLiteral("[open(\"%1\",\"x\")]").arg(adf), DdeVerb::None},
        {QStringLiteral("[open(%1)]").arg(adf), DdeVerb::None},
        {QStringLiteral("[open(\"%1\")][open(\"%1\")]").arg(adf), DdeVerb::None},
        {QStringLiteral("open(\"%1\")").arg(adf), DdeVerb::None},
        {QString(), DdeVerb::None},
    };
    for (const Case& c : cases) {
        const DdeCommand command = ReadDdeCommand(c.command);
        // Only a command that is carried out is answered: the sender of a
        // refused one must not believe it was taken.
        EXPECT_EQ(command.acknowledged, c.verb != DdeVerb::None) << c.command.toStdString();
        EXPECT_EQ(command.verb, c.verb) << c.command.toStdString();
        if (c.verb != DdeVerb::None) {
            EXPECT_FALSE(command.file.isEmpty());
        }
    }
    EXPECT_EQ(ReadDdeCommand(QStringLiteral("[printto(\"%1\",\"Принтер\")]").arg(adf)).printer,
              QStringLiteral("Принтер"));
}

// Every file name Linux allows reaches the receiver whole: the command
// quotes it and the reader takes it back, and the command holds no line
// break (the socket ends a command at one).
TEST(DdeCommandB, EveryFileNamePassesTheQuoting)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dde"));
    const QString names[] = {
        QStringLiteral("Договор \"Ромашка\".adf"),
        QStringLiteral("\".adf"),
        QStringLiteral("кавычка в конце\"\".adf"),
        QStringLiteral("с пробелами  и   табуляцией\t.adf"),
        QStringLiteral("обратная \\ черта.adf"),
        QStringLiteral("черта перед кавычкой\\\".adf"),
        QStringLiteral("черта в конце\\\\.adf"),
        QStringLiteral("\\n не перевод строки.adf"),
        QStringLiteral("строка\nвторая.adf"),
        QStringLiteral("возврат\rкаретки\r\n.adf"),
        QStringLiteral("скобки\")] и [open(\".adf"),
        QStringLiteral("запятая\",\"принтер.adf"),
        QStringLiteral("<h1><font color=red>Оплатите счёт.adf"),
        QStringLiteral(" пробел в начале.adf"),
    };
    for (const QString& name : names) {
        const QString path = MakeFile(folder, name);
        ASSERT_TRUE(QFileInfo(path).isFile()) << name.toStdString();
        const QString command = MakeOpenCommand(path);
        EXPECT_FALSE(command.contains(QLatin1Char('\n'))) << name.toStdString();
        const DdeCommand read = ReadDdeCommand(command);
        EXPECT_TRUE(read.acknowledged) << name.toStdString();
        EXPECT_EQ(read.verb, DdeVerb::Open) << name.toStdString();
        EXPECT_EQ(read.file, path) << name.toStdString();
    }

    // The printer of "printto" is read back the same way.
    const QString adf = MakeFile(folder, QStringLiteral("Договор.adf"));
    const QString printer = QStringLiteral("Принтер \"Бухгалтерия\" \\ 2");
    const DdeCommand printTo = ReadDdeCommand(QStringLiteral("[printto(") + QuoteDdeArgument(adf) + QStringLiteral(",")
                                              + QuoteDdeArgument(printer) + QStringLiteral(")]"));
    EXPECT_EQ(printTo.verb, DdeVerb::PrintTo);
    EXPECT_EQ(printTo.printer, printer);
}

// Quoting that is broken is refused, not guessed at.
TEST(DdeCommandB, BrokenQuotingIsRefused)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dde"));
    const QString adf = MakeFile(folder, QStringLiteral("Договор.adf"));
    MakeFile(folder, QStringLiteral("a\"b.adf"));
    const QString commands[] = {
        // A bare quote ends the argument: what follows is not a command.
        QStringLiteral("[open(\"%1a\"b.adf\")]").arg(folder),
        // An unknown escape, an escape at the end, no closing quote.
        QStringLiteral("[open(\"%1\\Договор.adf\")]").arg(folder),
        QStringLiteral("[open(\"%1\\").arg(adf),
        QStringLiteral("[open(\"%1)]").arg(adf),
        // The closing quote escaped away.
        QStringLiteral("[open(\"%1\\\")]").arg(adf),
    };
    for (const QString& command : commands) {
        const DdeCommand read = ReadDdeCommand(command);
        EXPECT_FALSE(read.acknowledged) << command.toStdString();
        EXPECT_EQ(read.verb, DdeVerb::None) << command.toStdString();
    }
}

// The socket is the user's and the session's: two sessions of one user get
// two sockets, every start within one session the same one.
TEST(DdeCommandB, ServerNameTellsTheSessionsOfAUserApart)
{
    const QString runtime = testenv::MakeTempFolder(QStringLiteral("run"));
    ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    DdeSessionEnvironment base;
    base.uid = unsigned(getuid());
    base.runtimeFolder = runtime;
    base.tempFolder = testenv::MakeTempFolder(QStringLiteral("tmp"));

    struct Case {
        QString wayland, display, session;
    } const sessions[] = {
        {{}, QStringLiteral(":0"), QStringLiteral("2")},
        {{}, QStringLiteral("localhost:10.0"), QStringLiteral("5")},
        {{}, QStringLiteral("localhost:11.0"), QStringLiteral("5")},
        {{}, QStringLiteral("_3a0"), {}}, // would be ":0" if the key were not one-to-one
        {QStringLiteral("wayland-0"), QStringLiteral(":0"), QStringLiteral("2")},
        {QStringLiteral("wayland-1"), QStringLiteral(":1"), QStringLiteral("7")},
        {QStringLiteral("/run/user/1000/очень/длинный/путь/к/сокету/wayland-0"), {}, {}},
        {QStringLiteral("/run/user/1000/очень/длинный/путь/к/сокету/wayland-1"), {}, {}},
        {{}, {}, QStringLiteral("c3")},
        {{}, {}, QStringLiteral("c4")},
        {{}, {}, {}},
    };
    QSet<QString> names;
    for (const Case& c : sessions) {
        DdeSessionEnvironment environment = base;
        environment.waylandDisplay = c.wayland;
        environment.display = c.display;
        environment.sessionId = c.session;
        const QString name = DdeServerName(environment);
        const std::string what = (c.wayland + QLatin1Char('|') + c.display + QLatin1Char('|') + c.session).toStdString();
        EXPECT_TRUE(name.startsWith(QDir::cleanPath(runtime) + QStringLiteral("/tervikdoc-dde-%1-").arg(base.uid)))
            << name.toStdString();
        EXPECT_LE(QFile::encodeName(name).size(), 107) << what;
        const QString file = QFileInfo(name).fileName();
        for (const QChar ch : file)
            EXPECT_TRUE(ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_') || ch == QLatin1Char('.'))
                << file.toStdString();
        EXPECT_FALSE(names.contains(name)) << what << " shares " << name.toStdString();
        names.insert(name);
    }

    // One session: the same name whatever the screen and whichever of its
    // programs starts (the display decides where the window shows).
    DdeSessionEnvironment first = base;
    first.display = QStringLiteral(":0");
    first.sessionId = QStringLiteral("2");
    DdeSessionEnvironment second = first;
    second.display = QStringLiteral(":0.0");
    EXPECT_EQ(DdeServerName(first), DdeServerName(second));
    second.sessionId.clear();
    EXPECT_EQ(DdeServerName(first), DdeServerName(second));
    // The current process names its socket the same way.
    EXPECT_FALSE(DdeServerName().isEmpty());
    EXPECT_EQ(DdeServerName(), DdeServerName(CurrentDdeSessionEnvironment()));
}

// The socket's folder is the user's alone: a runtime folder others can open
// is passed over for a private folder of our own, and a folder of our own
// that someone else owns or others can open is never used.
TEST(DdeCommandB, SocketFolderIsOnlyTheUsers)
{
    const unsigned uid = unsigned(getuid());
    const auto path = [](const QString& folder) { return QFile::encodeName(folder); };

    struct Case {
        const char* what;
        mode_t runtimeMode; // 0: XDG_RUNTIME_DIR unset
        bool ownFolderThere;
        mode_t ownMode;
        bool ownedByOther;
        bool ownIsLink;
        bool usesRuntime;
        bool refused;
    } const cases[] = {
        {"private runtime folder", 0700, false, 0, false, false, true, false},
        {"no runtime folder: one of our own is made", 0, false, 0, false, false, false, false},
        {"runtime folder others can enter", 0711, false, 0, false, false, false, false},
        {"runtime folder others can read", 0750, false, 0, false, false, false, false},
        {"own folder already there, private", 0, true, 0700, false, false, false, false},
        {"own folder others can write", 0, true, 0777, false, false, false, true},
        {"own folder others can read", 0755, true, 0705, false, false, false, true},
        {"own folder owned by someone else", 0, true, 0700, true, false, false, true},
        {"own folder is a link to a private folder", 0, false, 0, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ownedByOther && geteuid() != 0) {
            // Only the superuser can give a folder away; the row is left out.
            continue;
        }
        DdeSessionEnvironment environment;
        environment.uid = uid;
        environment.display = QStringLiteral(":0");
        environment.tempFolder = testenv::MakeTempFolder(QStringLiteral("tmp"));
        if (c.runtimeMode != 0) {
            environment.runtimeFolder = testenv::MakeTempFolder(QStringLiteral("run"));
            ASSERT_EQ(chmod(path(environment.runtimeFolder).constData(), c.runtimeMode), 0);
        }
        const QString own = environment.tempFolder + QStringLiteral("tervikdoc-%1").arg(uid);
        if (c.ownFolderThere) {
            ASSERT_EQ(mkdir(path(own).constData(), 0700), 0);
            ASSERT_EQ(chmod(path(own).constData(), c.ownMode), 0);
            if (c.ownedByOther) {
                ASSERT_EQ(chown(path(own).constData(), 65534, 65534), 0);
            }
        }
        if (c.ownIsLink) {
            const QString target = testenv::MakeTempFolder(QStringLiteral("elsewhere"));
            ASSERT_EQ(chmod(path(target).constData(), 0700), 0);
            ASSERT_TRUE(QFile::link(QDir::cleanPath(target), own));
        }

        const QString name = DdeServerName(environment);
        if (c.refused) {
            EXPECT_TRUE(name.isEmpty()) << name.toStdString();
            continue;
        }
        const QString folder = c.usesRuntime ? QDir::cleanPath(environment.runtimeFolder) : own;
        EXPECT_EQ(QFileInfo(name).path(), folder);
        EXPECT_TRUE(IsPrivateFolder(folder, uid));
        struct stat info {};
        ASSERT_EQ(lstat(path(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode_t(0700));
    }
}

} // namespace
