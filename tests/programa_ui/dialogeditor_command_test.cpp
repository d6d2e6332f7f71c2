// Program A's "Редактор диалогов" (32785) on a template: a new variable and OK
// put it into the document's questions and the page is composed with its
// value; Cancel leaves the document's questions as they were.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "platform/commandids.h"
#include "programa_ui/programtest.h"
#include "htmlview/ui/tervikview.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "questions/dialogids.h"
#include "questions/ui/treechange.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "programa/ui/mainframe.h"
#include "appshell/ui/programservices.h"
#include "programa/ui/tervikapp.h"

namespace dialogeditor_command_test {

using uitest::Click;
using uitest::Control;
using uitest::WaitUntil;
using uitest::WithModal;

// No dialog of the main window's data-folder checks comes up.
class QuietServices : public IProgramServices {
public:
    // Reports that nothing was restored. The out-parameter is optional, so it is written only when
    // the caller passed one.
    bool RunAbsentData(const QString&, const QString&, QWidget*, bool* restore) override
    {
        if (restore)
            *restore = false;
        return false;
    }
    bool RunLibraryWindow(int, int, QWidget*, LibraryChoice*) override { return false; }
    void RunLibraryList(const QString&, QWidget*) override {}
};

class DialogEditorCommandTest : public ::testing::Test {
protected:
    // The temporary settings folder has to be set first, so that runDialog is stored there. The
    // services are replaced before any test calls InitInstance, so the program's start already
    // meets the quiet ones.
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
        CSettingsStore().SetNumber(QStringLiteral("runDialog"), 0);
        g_appState = CAppState();
        m_previous = SetProgramServices(&services);
    }
    // Undoes SetUp in reverse: the program exits while the quiet services and the temporary
    // settings are still in place, and only then are the previous ones put back.
    void TearDown() override
    {
        theApp.ExitInstance();
        SetProgramServices(m_previous);
        CSettingsStore::SetSettingsFolder(QString());
    }

    // The text uses both {город} and {улица}, but the template holds one question, "город". The
    // second name gets its value only once the test has added that variable.
    QString MakeTemplate()
    {
        return MakeOneQuestionTemplate(QStringLiteral("Договор.adf"),
                                       QStringLiteral("Место заключения: {город}. Улица: {улица}."));
    }

    // Dereferences the main window, so it may be called only after InitInstance has created it.
    CMainFrame& Frame() { return *theApp.m_pMainWnd; }
    CTervikView* View() { return Frame().ActiveView(); }
    // The page is composed asynchronously, so each poll asks again for the view and its page and
    // tolerates either being absent.
    bool PageShows(const QString& text)
    {
        return WaitUntil([&] { return View() && View()->HasPage() && View()->GetBodyHtml().contains(text); });
    }

    // Handed to the program by address, so it has to live as a fixture member until TearDown puts
    // the previous services back.
    QuietServices services;
    MessageRecorder messages;
    IProgramServices* m_previous = nullptr;
};

TEST_F(DialogEditorCommandTest, ANewVariableAndOkRecomposeThePageWithIt)
{
    ASSERT_TRUE(theApp.InitInstance({MakeTemplate()}));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikDoc* doc = View()->GetDocument();
    ASSERT_NE(doc, nullptr);
    // Cleared by hand so that the later values mean something: still 0 after Cancel, 1 after OK.
    doc->m_bEditBufferChanged = 0;

    // Cancel after a change: the document keeps its questions.
    WithModal([&] { View()->OnCommand(Cmd(CommandId::DialogEditor)); },
              [&](QWidget* modal) {
                  auto* editor = qobject_cast<CTreeChange*>(modal);
                  ASSERT_NE(editor, nullptr);
                  editor->Tree()->setCurrentItem(editor->Tree()->topLevelItem(0)->child(0));
                  // The reply is queued before the click because the removal asks for confirmation
                  // while the click is being handled.
                  messages.QueueReply(MsgReply::Yes);
                  Click(editor, 1016);
                  EXPECT_EQ(editor->Tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("•"));
                  Click(editor, 2);
              });
    // The variable removed in the editor is still in the document, so the editor's changes stay
    // its own until OK.
    ASSERT_EQ(doc->body.dialogTree.GetRaz(0)->GetParCount(), 1);
    EXPECT_EQ(doc->body.dialogTree.GetRaz(0)->GetPar(0)->header.text1, QStringLiteral("город"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);

    // A new switch after "город", and OK.
    bool standardFont = false;
    WithModal([&] { View()->OnCommand(Cmd(CommandId::DialogEditor)); },
              [&](QWidget* modal) {
                  auto* editor = qobject_cast<CTreeChange*>(modal);
                  ASSERT_NE(editor, nullptr);
                  EXPECT_EQ(editor->parentWidget(), View()->window());
                  // The new variable goes in after the selected item, hence the check for "улица"
                  // at index 1, behind "город" at 0.
                  editor->Tree()->setCurrentItem(editor->Tree()->topLevelItem(0)->child(0));
                  // Answers the request for a variable definition in code, so no further dialog
                  // opens; returning true accepts the definition.
                  editor->defineVariable = [](VariableDefinition& definition, QWidget*) {
                      definition.name = QStringLiteral("улица");
                      definition.prompt = QStringLiteral("Улица");
                      definition.type = VarTypeSwitch;
                      // Two variants separated by a semicolon. Nobody picks one, and the page is
                      // expected to show the first, "Ленина".
                      definition.variants = QStringLiteral("Ленина;Мира");
                      return true;
                  };
                  Click(editor, 1011);
                  // Read before OK, while the editor still exists, because the stored setting is
                  // compared with it after the dialog has closed.
                  standardFont = Control<QCheckBox>(editor, 1027)->isChecked();
                  Click(editor, 1);
              });
    EXPECT_TRUE(PageShows(QStringLiteral("Улица: Ленина."))) << qPrintable(View()->GetBodyHtml().right(300));
    // Fetched again after OK, so the checks read the questions as the document holds them now.
    const CRaz& page = *doc->body.dialogTree.GetRaz(0);
    ASSERT_EQ(page.GetParCount(), 2);
    EXPECT_EQ(page.GetPar(1)->header.text1, QStringLiteral("улица"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    // OK stored the font-size box through the main window.
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("LargeDialog")), standardFont ? 0u : 1u);
}

} // namespace dialogeditor_command_test
