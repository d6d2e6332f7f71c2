// Opening an exported file or the program's home page in the user's own
// program: when nothing opens it (no xdg-open, or the opener refuses), the
// user is told where the file is or what the address is, as plain text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "htmlview/ui/viewservices.h"
#include "model/ui/desktopopener.h"
#include "platform/notifier.h"

namespace {

// Writes an executable shell script into the folder.
void WriteScript(const QString& path, const QByteArray& text)
{
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(text);
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class OpenerTest : public ::testing::Test {
protected:
    void TearDown() override { SetDesktopUrlOpener(previous); }

    void Install(bool opens)
    {
        previous = SetDesktopUrlOpener([this, opens](const QUrl& url) {
            asked.append(url);
            return opens;
        });
    }

    MessageRecorder messages;
    QList<QUrl> asked;
    DesktopUrlOpener previous;
};

TEST_F(OpenerTest, FilesAndPagesThatOpenOrNot)
{
    const QString path = QStringLiteral("/tmp/Halvorn/temp/Договор займа.doc");
    const QUrl page(QStringLiteral("https://tervik.example/"));
    const struct {
        bool opens;
        bool file;
        QString message;
    } cases[] = {
        {true, true, QString()},
        {true, false, QString()},
        {false, true,
         QStringLiteral("Не удалось открыть файл: нет программы, которая его открывает.\n\n"
                        "Файл: Договор займа.doc\nПапка: /tmp/Halvorn/temp")},
        {false, false,
         QStringLiteral("Не удалось открыть страницу: нет программы, которая её открывает.\n\n"
                        "Адрес: https://tervik.example/")},
    };
    for (const auto& c : cases) {
        messages.Clear();
        asked.clear();
        Install(c.opens);
        const bool opened = c.file ? OpenFileInUserProgram(path) : OpenPageInUserProgram(page);
        SetDesktopUrlOpener(previous);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(asked, QList<QUrl>{c.file ? QUrl::fromLocalFile(path) : page});
        EXPECT_EQ(messages.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// The view's own services open an export through the same opener.
TEST_F(OpenerTest, TheViewsExportOpenerTellsWhereTheFileIs)
{
    Install(false);
    IViewServices defaults;
    const QString path = testenv::MakeTempFolder(QStringLiteral("export")) + QStringLiteral("Акт.doc");
    defaults.OpenExportedFile(path);
    EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(messages.Texts(), QStringList{CannotOpenFileMessage(path)});
}

// Without xdg-open on the path nothing can open a file: the desktop's own
// opener says so at once instead of doing nothing.
TEST_F(OpenerTest, NoDesktopOpenerInstalled)
{
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", testenv::MakeTempFolder(QStringLiteral("empty-path")).toLocal8Bit());
    const QString path = QStringLiteral("/tmp/Договор.doc");
    const bool opened = OpenFileInUserProgram(path);
    qputenv("PATH", savedPath);
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.Texts(), QStringList{CannotOpenFileMessage(path)});
}

// With xdg-open installed, it runs on after the call returns (it may last as
// long as the opened program), and its end decides: a failure (no program
// for the type, the program failed, a crash, or it does not start) tells the
// user where the file is; success says nothing. A fake xdg-open on the path
// records its arguments and ends as the case says; the test waits for the
// opener's process to be done with (deleted once its end is handled).
TEST_F(OpenerTest, TheDesktopOpenersEndDecides)
{
    const QString path = QStringLiteral("/tmp/Halvorn/temp/Договор займа №1.doc");
    const QUrl page(QStringLiteral("https://tervik.example/?a=1&b=два"));
    const struct {
        const char* name;
        QByteArray script; // after the line that records the arguments
        bool file;
        bool fails;
    } cases[] = {
        {"no program for the type", "exit 3\n", true, true},
        {"the program failed", "exit 4\n", false, true},
        {"a crash", "kill -9 $$\n", true, true},
        {"opened", "exit 0\n", true, false},
        {"page opened", "exit 0\n", false, false},
        {"cannot start", QByteArray(), true, true},
    };
    const QByteArray savedPath = qgetenv("PATH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QString bin = testenv::MakeTempFolder(QStringLiteral("fake-opener"));
        const QString argsFile = bin + QStringLiteral("args");
        QFile script(bin + QStringLiteral("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(c.script.isEmpty() ? QByteArray("#!/nonexistent/interpreter\n")
                                        : "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argsFile.toUtf8() + "'\n" +
                                              c.script);
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The desktop names a program for the type: xdg-open decides.
        WriteScript(bin + QStringLiteral("xdg-mime"), "#!/bin/sh\necho tervik-test-viewer.desktop\n");
        qputenv("PATH", bin.toLocal8Bit() + ':' + savedPath);

        const bool handed = c.file ? OpenFileInUserProgram(path) : OpenPageInUserProgram(page);
        qputenv("PATH", savedPath);
        EXPECT_TRUE(handed);
        EXPECT_EQ(messages.Texts(), QStringList()) << "told before the opener ended";

        auto* process = qApp->findChild<QProcess*>(QString::fromLatin1(kDesktopOpenerProcessName),
                                                   Qt::FindDirectChildrenOnly);
        ASSERT_NE(process, nullptr);
        QSignalSpy done(process, &QObject::destroyed);
        ASSERT_TRUE(done.wait(60000)) << "the opener's end was not handled";

        const QString message = c.file ? CannotOpenFileMessage(path) : CannotOpenPageMessage(page);
        EXPECT_EQ(messages.Texts(), c.fails ? QStringList{message} : QStringList());
        if (!c.script.isEmpty()) {
            const QString argument = c.file ? path : page.toString(QUrl::FullyEncoded);
            EXPECT_EQ(QString::fromUtf8(testenv::ReadFileBytes(argsFile)), argument + QLatin1Char('\n'));
        }
    }
}

// A file whose type the desktop names no program for is told of at once:
// xdg-open, which would try every browser first, is never started. A fake
// xdg-mime answers the query for the file's type; when it cannot answer
// (fails, or prints nothing useful with a failure), xdg-open decides as
// before. A web page is always handed to xdg-open.
TEST_F(OpenerTest, NoProgramForTheFilesTypeIsToldAtOnce)
{
    const QString path = QStringLiteral("/tmp/Halvorn/temp/Договор.doc");
    const QByteArray savedPath = qgetenv("PATH");
    const struct {
        const char* name;
        QByteArray mime; // the fake xdg-mime's script after its first line
        bool toldAtOnce;
    } cases[] = {
        {"no program named", "exit 0\n", true},
        {"a blank answer", "echo\nexit 0\n", true},
        {"xdg-mime fails", "exit 5\n", false},
        {"a program named", "echo libreoffice-writer.desktop\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QString bin = testenv::MakeTempFolder(QStringLiteral("fake-mime"));
        const QString mimeArgs = bin + QStringLiteral("mime-args");
        const QString openArgs = bin + QStringLiteral("open-args");
        WriteScript(bin + QStringLiteral("xdg-mime"),
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + mimeArgs.toUtf8() + "'\n" + c.mime);
        WriteScript(bin + QStringLiteral("xdg-open"),
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + openArgs.toUtf8() + "'\nexit 0\n");
        qputenv("PATH", bin.toLocal8Bit() + ':' + savedPath);
        const bool handed = OpenFileInUserProgram(path);
        qputenv("PATH", savedPath);

        // The type was asked for by its MIME name.
        EXPECT_EQ(QString::fromUtf8(testenv::ReadFileBytes(mimeArgs)),
                  QStringLiteral("query\ndefault\napplication/msword\n"));
        auto* process = qApp->findChild<QProcess*>(QString::fromLatin1(kDesktopOpenerProcessName),
                                                   Qt::FindDirectChildrenOnly);
        if (c.toldAtOnce) {
            EXPECT_FALSE(handed);
            EXPECT_EQ(messages.Texts(), QStringList{CannotOpenFileMessage(path)});
            EXPECT_EQ(process, nullptr) << "xdg-open was started";
            EXPECT_FALSE(QFile::exists(openArgs));
            continue;
        }
        EXPECT_TRUE(handed);
        ASSERT_NE(process, nullptr);
        QSignalSpy done(process, &QObject::destroyed);
        ASSERT_TRUE(done.wait(60000)) << "the opener's end was not handled";
        EXPECT_EQ(messages.Texts(), QStringList());
        EXPECT_EQ(QString::fromUtf8(testenv::ReadFileBytes(openArgs)), path + QLatin1Char('\n'));
    }

    // A page goes to xdg-open whatever xdg-mime would say.
    messages.Clear();
    const QString bin = testenv::MakeTempFolder(QStringLiteral("fake-mime-page"));
    WriteScript(bin + QStringLiteral("xdg-mime"), "#!/bin/sh\nexit 0\n");
    WriteScript(bin + QStringLiteral("xdg-open"), "#!/bin/sh\nexit 0\n");
    qputenv("PATH", bin.toLocal8Bit() + ':' + savedPath);
    const bool handed = OpenPageInUserProgram(QUrl(QStringLiteral("https://tervik.example/")));
    qputenv("PATH", savedPath);
    EXPECT_TRUE(handed);
    auto* process = qApp->findChild<QProcess*>(QString::fromLatin1(kDesktopOpenerProcessName),
                                               Qt::FindDirectChildrenOnly);
    ASSERT_NE(process, nullptr);
    QSignalSpy done(process, &QObject::destroyed);
    ASSERT_TRUE(done.wait(60000));
    EXPECT_EQ(messages.Texts(), QStringList());
}

} // namespace
