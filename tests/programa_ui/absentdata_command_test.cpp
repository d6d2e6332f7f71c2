// Program A's template library (Ctrl+O) with its templates folder gone: the
// data-source warning comes up instead of the library, and "Восстановить"
// puts the default folders back without opening the library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/ui/absentdata.h"
#include "model/datafolders.h"
#include "platform/settingsstore.h"
#include "programa/ui/mainframe.h"
#include "programa/ui/tervikapp.h"
#include "programa_ui/programtest.h"

namespace absentdata_command_test {

using uitest::Control;

// The case takes its whole setup from ProgramATest, including the `messages` recorder read at the
// end. It starts the program, points the templates folder at a path that is absent, sends the key
// to the main window, answers the warning and then compares the live folders, the stored setting
// and the recorded messages.
class AbsentDataCommandTest : public ProgramATest {};

TEST_F(AbsentDataCommandTest, MissingTemplatesFolderWarnsAndRestoreBringsBackTheDefaults)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    // Must be read after InitInstance and before the overwrite below, because it is the value the
    // restored folder is compared with.
    const QString defaults = g_dataFolders.templatesFolder;
    ASSERT_FALSE(defaults.isEmpty());
    // The user's settings name a templates folder that no longer exists.
    const QString missing = testenv::HomeFolder() + QStringLiteral("Удалённые шаблоны/");
    // The path goes both into the stored settings and into the live globals, and the end of the
    // test checks that each was replaced.
    CSettingsStore().SetString(QStringLiteral("folder_local_templates"), missing);
    g_dataFolders.localTemplatesFolder = g_dataFolders.templatesFolder = missing;

    CMainFrame* frame = theApp.m_pMainWnd;
    ASSERT_NE(frame, nullptr);
    frame->activateWindow();
    // Window activation arrives through the event loop, so the shortcut is held back until the
    // frame really is active.
    ASSERT_TRUE(uitest::WaitUntil([&] { return QApplication::activeWindow() == frame; }));
    int modals = 0;
    uitest::WithModal([&] { QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier); },
                      [&](QWidget* modal) {
                          // The counter proves that the checks in this lambda ran: a failed ASSERT
                          // here leaves only the lambda, and the test body goes on.
                          ++modals;
                          auto* warning = qobject_cast<CAbsentData*>(modal);
                          ASSERT_NE(warning, nullptr);
                          EXPECT_EQ(warning->parentWidget(), frame);
                          EXPECT_EQ(Control<QLabel>(warning, 1077)->text(),
                                    QStringLiteral("Указанная вами папка для размешения шаблонов ") + missing +
                                        QStringLiteral(" не доступна."));
                          EXPECT_TRUE(Control<QLabel>(warning, 1078)->text().contains(
                              QStringLiteral("- создать папку '") + missing +
                              QStringLiteral("' и скопировать в нее ваши библиотеки шаблонов, или")));
                          // Control 3 is the restore button; the folder checks after the dialog
                          // depend on this click.
                          uitest::Click(warning, 3);
                      });
    EXPECT_EQ(modals, 1);
    EXPECT_EQ(g_dataFolders.templatesFolder, defaults);
    EXPECT_TRUE(CDataFolders::FileExists(g_dataFolders.templatesFolder));
    EXPECT_NE(CSettingsStore().GetString(QStringLiteral("folder_local_templates")), missing);
    EXPECT_TRUE(messages.Texts().contains(QStringLiteral(
        "Файлы данных и пути к ним восстановленны в соответствии с установочными настройками программы.")));
    // The command ended there: no library window came up.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace absentdata_command_test
