// Program B's «Правка» tab as a user works it (offscreen, real clicks and
// keys): a template opened under the tab runs its questions, and their
// answers keep the document changed through «Документ» to the close, while
// an OK that changes nothing leaves the document as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "common/uitest.h"
#include "platform/settingsstore.h"
#include "programb/ui/ribbonbar.h"
#include "programb_ui/programbtest.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "htmlview/ui/webengine.h"

namespace editmode_b_test {

using uitest::TypeKeys;
using uitest::WaitUntil;

// Chooses a ribbon tab as a user does: a click on its tab.
void ChooseTab(progb::CMainFrame& frame, int index)
{
    auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
    ASSERT_TRUE(tabs && tabs->isVisible() && index < tabs->count());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    ASSERT_EQ(frame.RibbonBar()->CurrentTab(), index);
}

QVariant RunPageScript(CTervikView& view, const QString& script)
{
    QVariant result;
    bool done = false;
    view.Page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    WaitUntil([&] { return done; }, 10000);
    return result;
}

QString StoredCity(const QString& path)
{
    CTervikDoc reread;
    EXPECT_TRUE(reread.LoadFile(path));
    return reread.body.dialogTree.GetCount() > 0 ? reread.body.dialogTree.sections[0].paragraphs[0].header.text2
                                                  : QString();
}

class EditTabB : public ProgramBTest {
protected:
    // Program B started with its new document, «Правка» chosen, and the
    // template "Заем.adf" (the city "Тверь") opened: its questions run, the
    // city is typed over (unless empty) and Enter is OK.
    void OpenUnderTheEditTab(const QString& city)
    {
        CSettingsStore().SetNumber(QStringLiteral("RunDialog"), 1);
        path = MakeTemplate(QStringLiteral("Заем.adf"));
        ASSERT_TRUE(progb::theApp.InitInstance({}));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ChooseTab(Frame(), 2);
        int dialogs = 0;
        CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
            ++dialogs;
            auto* edit = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
            if (!edit) {
                w.reject();
                return;
            }
            edit->setFocus();
            if (!city.isEmpty()) {
                edit->selectAll();
                TypeKeys(edit, city);
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
        doc = progb::theApp.OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        const bool answered = WaitUntil([&] { return dialogs == 1; });
        CQtDialogRunner::SetOpenedHook({});
        ASSERT_TRUE(answered);
        // The document the questions were for stays the one worked on.
        ASSERT_TRUE(WaitUntil([&] { return Frame().ActiveDocument() == doc; }))
            << (Frame().ActiveDocument() ? Frame().ActiveDocument()->GetTitle().toStdString() : "none");
        ASSERT_EQ(View()->m_nViewMode, ViewModeEditText);
        ASSERT_TRUE(PageShows(city.isEmpty() ? QStringLiteral("Тверь") : city));
    }

    QString path;
    CTervikDoc* doc = nullptr;
};

TEST_F(EditTabB, AnswersGivenUnderTheEditTabKeepTheDocumentChangedUntilItIsWritten)
{
    OpenUnderTheEditTab(QStringLiteral("Самара"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    const QString copy = doc->AutoSaveCopyPath();
    EXPECT_TRUE(QFileInfo::exists(copy));

    // «Документ»: the page shows the answer, and the document stays changed.
    ChooseTab(Frame(), 0);
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Самара.")));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    EXPECT_TRUE(QFileInfo::exists(copy));

    // Closing asks, and Yes writes the answer into the file.
    g_appState.autosaveTemplate = 0;
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    Frame().close();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Сохранить \"Заем\" ?")});
    EXPECT_EQ(StoredCity(path), QStringLiteral("Самара"));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(EditTabB, OkWithoutAChangeUnderTheEditTabSynchronisesAndLeavesTheDocumentUnchanged)
{
    OpenUnderTheEditTab(QString());
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    EXPECT_FALSE(QFileInfo::exists(doc->AutoSaveCopyPath()));

    ChooseTab(Frame(), 0);
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Тверь.")));
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    g_appState.autosaveTemplate = 0;
    messages.Clear();
    Frame().close();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(StoredCity(path), QStringLiteral("Тверь"));
}

TEST_F(EditTabB, KeysTypedAfterTheQuestionsGoToTheStartOfTheText)
{
    OpenUnderTheEditTab(QStringLiteral("Самара"));
    CTervikView* view = View();
    // The main window active again, as the window manager makes it.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget()); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    // Nothing is selected: the caret stands at the start of the text.
    EXPECT_TRUE(RunPageScript(*view, QStringLiteral("getSelection().rangeCount === 1 && getSelection().isCollapsed"))
                    .toBool());
    ASSERT_TRUE(WaitUntil([&] { return RunPageScript(*view, QStringLiteral("document.hasFocus()")).toBool(); }));
    TypeKeys(QApplication::focusWidget(), QStringLiteral("Ъ"));
    EXPECT_TRUE(WaitUntil([&] {
        return RunPageScript(*view, QStringLiteral("document.body.innerText.trim()"))
            .toString()
            .startsWith(QStringLiteral("ЪТЕКСТ"));
    })) << RunPageScript(*view, QStringLiteral("document.body.innerText")).toString().toStdString();
}

// A new document holds no record: leaving «Правка» after a hand edit asks
// nothing about an archived record.
TEST_F(EditTabB, LeavingTheEditTabOfANewDocumentAsksNothing)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    CTervikView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetDocument()->documentKind, DocKindArchivedText);
    ASSERT_LE(view->GetDocument()->m_nArchivedId, 0);
    ChooseTab(Frame(), 2);
    ASSERT_TRUE(WaitUntil([&] {
        return view->HasPage() && RunPageScript(*view, QStringLiteral("document.designMode")).toString() == "on";
    }));
    RunPageScript(*view, QStringLiteral("(function(){ document.body.focus(); return true; })()"));
    view->setFocus();
    TypeKeys(view->focusProxy() ? view->focusProxy() : view, QStringLiteral("Ъ"));
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty(); }));
    messages.Clear();
    ChooseTab(Frame(), 0);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace editmode_b_test
