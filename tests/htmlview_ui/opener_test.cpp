// Opening an exported file or the program's home page in the user's own
// program: when nothing opens it (no xdg-open, or the opener refuses), the
// user is told where the file is or what the address is, as plain text.
#include <gtest/gtest.h>

#include <QList>
#include <QUrl>

#include "common/testenv.h"
#include "htmlview/ui/viewservices.h"
#include "model/ui/desktopopener.h"
#include "platform/notifier.h"

namespace {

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

} // namespace
