// Program A's template library on a first run: Ctrl+O opens the library window
// on the sample library, and a template picked there with OK opens as a
// document window with its questions; help (F1) opens the step-by-step guide
// the same way, and a template double-clicked there opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/ui/dragdroptree.h"
#include "library/ui/treescenaries.h"
#include "model/datafolders.h"
#include "platform/commandids.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "programa_ui/programtest.h"

namespace library_command_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// A first run: a fresh home and documents folder, no settings.
class LibraryCommandTest : public ProgramATest {
protected:
    void SetUp() override
    {
        ProgramATest::SetUp();
        m_home = testenv::UseNewHome(QStringLiteral("firsthome"));
    }
    void TearDown() override
    {
        CQtDialogRunner::SetOpenedHook({});
        ProgramATest::TearDown();
    }

    QString m_home;

private:
    testenv::SavedHomeEnvironment m_savedEnvironment;
};

// The labels of the tree, folders with their children in brackets.
QString TreeOutline(const QTreeWidgetItem* parent)
{
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* item = parent->child(i);
        QString part = item->text(0);
        if (item->childCount() > 0)
            part += QLatin1Char('[') + TreeOutline(item) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

TEST_F(LibraryCommandTest, CtrlOOpensTheSampleLibraryAndOkOpensTheTemplate)
{
    // The questions run when a template opens, as on a first run.
    CSettingsStore().SetNumber(QStringLiteral("runDialog"), 1);
    int questionDialogs = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& dialog) {
        ++questionDialogs;
        dialog.reject();
    });
    ASSERT_TRUE(theApp.InitInstance({}));
    CMainFrame& frame = *theApp.m_pMainWnd;
    EXPECT_TRUE(g_dataFolders.templatesFolder.startsWith(m_home)) << g_dataFolders.templatesFolder.toStdString();
    EXPECT_EQ(g_dataFolders.libraryName, U("Примерная библиотека"));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QString outline;
    uitest::WithModal([&] { QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier); },
                      [&](QWidget* modal) {
                          auto* window = qobject_cast<CTreeScenaries*>(modal);
                          ASSERT_TRUE(window);
                          EXPECT_EQ(window->windowTitle(), U("Библиотека шаблонов"));
                          EXPECT_EQ(uitest::Control<QLineEdit>(modal, 1250)->text(), U("Примерная библиотека"));
                          CDragDropTreeCtrl2* tree = window->Tree();
                          ASSERT_TRUE(tree);
                          outline = TreeOutline(tree->invisibleRootItem());
                          const QList<QTreeWidgetItem*> found =
                              tree->findItems(U("Договор займа"), Qt::MatchExactly | Qt::MatchRecursive);
                          ASSERT_EQ(found.size(), 1);
                          tree->setCurrentItem(found.front());
                          uitest::Click(modal, 1);
                      });
    EXPECT_EQ(outline, U("Договоры[Договор займа, Договор купли-продажи автомобиля, Договор аренды нежилого "
                         "помещения, Договор возмездного оказания услуг, Договор оказания услуг], "
                         "Доверенности[Доверенность]"));

    ASSERT_TRUE(uitest::WaitUntil([&] { return frame.ChildFrames().size() == 1; }));
    CChildFrame* child = frame.ChildFrames().first();
    EXPECT_EQ(child->GetDocument()->documentKind, DocKindTemplate);
    EXPECT_EQ(child->GetDocument()->GetPathName(),
              g_dataFolders.templatesFolder + U("Примерная библиотека/Договор займа.adf"));
    EXPECT_TRUE(uitest::WaitUntil([&] { return questionDialogs == 1; }));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// Help (57670, F1) shows the step-by-step guide library that a first run
// copies, or the first library in its place when there is none; a template
// double-clicked there opens from the library that was shown, and the current
// library stays what it was.
TEST_F(LibraryCommandTest, HelpOpensTheTemplateDoubleClickedInItsLibrary)
{
    CSettingsStore().SetNumber(QStringLiteral("runDialog"), 0);
    ASSERT_TRUE(theApp.InitInstance({}));
    CMainFrame& frame = *theApp.m_pMainWnd;
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const QString sample = g_dataFolders.templatesFolder + U("Примерная библиотека/");
    const QString guide = g_dataFolders.templatesFolder + U("Пошаговое руководство/");
    const QString guideFile = guide + U("Пошаговое руководство.ltr");
    const QString aside = guideFile + U(".убрано");
    ASSERT_TRUE(QFileInfo(sample + U("Примерная библиотека.ltr")).isFile());
    ASSERT_TRUE(QFileInfo(guideFile).isFile()) << "the first run copies the guide";

    struct Case {
        const char* what;
        bool guideThere;
        bool byKey; // F1, else the menu's command
        QString label;
        QString shownLibrary;
        QString opened; // under the templates folder
        QString outline;
    } const cases[] = {
        {"the guide library, by F1", true, true, U("Регистрация и поиск"), U("Пошаговое руководство"),
         U("Пошаговое руководство/Регистрация и поиск.adf"),
         U("ТЕРВИК Договор[Составление договора, Изменение пункта, Печать, Регистрация и поиск], "
           "ТЕРВИК Документ[Составление документа, Подшивки]")},
        {"no guide library: the sample library in its place", false, false, U("Договор займа"),
         U("Примерная библиотека"), U("Примерная библиотека/Договор займа.adf"), QString()},
    };
    qsizetype windows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guide's library file taken away (a name the scan does not take for a library).
        if (!c.guideThere) {
            ASSERT_TRUE(QFile::rename(guideFile, aside));
        }
        QString shown;
        QString outline;
        uitest::WithModal(
            [&] {
                if (c.byKey)
                    QTest::keyClick(&frame, Qt::Key_F1);
                else
                    frame.Action(Cmd(CommandId::Help))->trigger();
            },
            [&](QWidget* modal) {
                auto* window = qobject_cast<CTreeScenaries*>(modal);
                ASSERT_TRUE(window);
                shown = uitest::Control<QLineEdit>(modal, 1250)->text();
                CDragDropTreeCtrl2* tree = window->Tree();
                ASSERT_TRUE(tree);
                outline = TreeOutline(tree->invisibleRootItem());
                const QList<QTreeWidgetItem*> found = tree->findItems(c.label, Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(found.size(), 1);
                tree->scrollToItem(found.front());
                const QRect place = tree->visualItemRect(found.front());
                ASSERT_FALSE(place.isEmpty());
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
            });
        EXPECT_EQ(shown, c.shownLibrary);
        if (!c.outline.isEmpty()) {
            EXPECT_EQ(outline, c.outline);
        }
        ASSERT_TRUE(uitest::WaitUntil([&] { return frame.ChildFrames().size() == windows + 1; }));
        ++windows;
        EXPECT_EQ(frame.ActiveDocument()->GetPathName(), g_dataFolders.templatesFolder + c.opened);
        EXPECT_EQ(g_dataFolders.libraryName, U("Примерная библиотека"));
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace library_command_test
