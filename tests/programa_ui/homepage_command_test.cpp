// "Домашняя страница программы" (151): the home page goes to the desktop's
// opener; when nothing opens it, the user is told its address.
#include <gtest/gtest.h>

#include <QList>
#include <QUrl>

#include "model/ui/desktopopener.h"
#include "programa/ui/commandids_a.h"
#include "programa/ui/mainframe.h"
#include "programa/ui/tervikapp.h"
#include "programa_ui/programtest.h"

namespace homepage_command_test {

class HomePageCommandTest : public ProgramATest {};

TEST_F(HomePageCommandTest, OpensThePageOrTellsItsAddress)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    CMainFrame* frame = theApp.m_pMainWnd;
    ASSERT_NE(frame, nullptr);
    const QUrl page(QStringLiteral("https://tervik.example/"));
    for (const bool opens : {true, false}) {
        messages.Clear();
        QList<QUrl> asked;
        const DesktopUrlOpener previous = SetDesktopUrlOpener([&](const QUrl& url) {
            asked.append(url);
            return opens;
        });
        EXPECT_TRUE(frame->OnCmdMsg(Cmd(CommandIdA::HomePage)));
        SetDesktopUrlOpener(previous);
        EXPECT_EQ(asked, QList<QUrl>{page}) << opens;
        EXPECT_EQ(messages.Texts(), opens ? QStringList() : QStringList{CannotOpenPageMessage(page)}) << opens;
    }
}

} // namespace homepage_command_test
