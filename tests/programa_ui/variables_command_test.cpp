// Program A's current variables: the view command "Текущие переменные"
// opens the list in its browse mode, and whatever an editor opened from it
// changed is composed, marked and kept in the autosave copy also after
// Cancel; the structure editor's "Вставить переменную..." inserts the field
// the list built.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/treepunkt.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewmodes.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/questionpickers.h"
#include "questions/ui/treecheckchange.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::Click;
using uitest::WaitUntil;
using uitest::WithModal;

// The view's services with program A's variables list.
class VariablesServices : public IViewServices {
public:
    // Counts the openings, so a test can tell that the command reached this service exactly once.
    int opened = 0;
    // The 0 is the mode the dialog later reports as its browse mode. The changed flag is handed
    // straight through to the dialog, which is how the view learns of an edit whichever button
    // closes the list.
    bool RunVariablesList(CTervikView& view, bool& changed) override
    {
        ++opened;
        return RunTreeCheckChange(view.GetDocument(), 0, &view, &changed, nullptr);
    }
};

// Looks through all levels of the tree for an exact name. A missing or repeated name fails the
// test; with no match value(0) returns null instead of reading past the end of the list. The item
// belongs to the tree, so callers look it up again after an edit rather than keep the pointer.
QTreeWidgetItem* VariableEntry(CTreeCheckChangeNew& dialog, const QString& name)
{
    QTreeWidget* tree = dialog.Tree();
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
}

class VariablesCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("varsettings")));
        InstallComposer();
        CTervikView::InstallProgramACommands();
        previous = SetViewServices(&services);
        // Starts with an empty set of question services, so a test gets just the callbacks it
        // installs itself; the former set is moved back in TearDown.
        savedQuestionServices = SetQuestionServices({});
        doc.documentKind = DocKindTemplate;
        doc.body.InitNewTemplate(DocKindTemplate);
        SetStoredViewMode(doc.body, ViewModeCompose);
        CRaz& part = *doc.body.bodyTree.sections.Add();
        part.header.flag = 1;
        part.header.text2 = QStringLiteral("Место заключения: {город}.");
        // Pages made by InitNewTemplate are dropped, so that "город" is paragraph 0 of page 0, the
        // place the editing test writes to by index.
        doc.body.dialogTree.sections.RemoveAll();
        CRaz& page = *doc.body.dialogTree.sections.Add();
        page.header.text1 = QStringLiteral("Установочные данные");
        CPar& city = *page.paragraphs.Add();
        // text1 is the name that the placeholder {город} and the tree lookup go by, and text2 is
        // the answer that the composed page shows in its place.
        city.header.text1 = QStringLiteral("город");
        city.header.text2 = QStringLiteral("Тверь");
        city.header.text3 = QStringLiteral("Город");
        folder = testenv::MakeTempFolder(QStringLiteral("variables"));
        doc.SetPathName(folder + QStringLiteral("Договор.adf"), false);
        view = std::make_unique<CTervikView>(&doc);
        view->resize(900, 700);
        view->show();
        // The spy has to exist before OnInitialUpdate starts the load, or the completion signal
        // could be missed and the wait would run out.
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        view->OnInitialUpdate();
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; })) << "the page did not load";
        // Waits until {город} has been replaced by Тверь, so each test starts from a fully
        // composed page.
        ASSERT_TRUE(BodyShows(QStringLiteral("Место заключения: Тверь.")));
        // Cleared last, so that a mark found by a test comes from its own command.
        doc.m_bEditBufferChanged = 0;
    }
    void TearDown() override
    {
        // The view goes first, while doc and the services it was made with are still in place.
        view.reset();
        SetViewServices(previous);
        SetQuestionServices(std::move(savedQuestionServices));
        CSettingsStore::SetSettingsFolder(QString());
        g_appState = CAppState();
    }
    bool BodyShows(const QString& text)
    {
        return WaitUntil([&] { return view->GetBodyHtml().contains(text); });
    }
    // Looks only at whether the file exists, not at what it holds; this tells of a write because
    // the document's path lies in a temporary folder made for the test.
    bool AutosaveWritten() const { return QFile::exists(doc.AutoSaveCopyPath()); }

    CTervikDoc doc;
    VariablesServices services;
    IViewServices* previous = nullptr;
    QuestionServices savedQuestionServices;
    MessageRecorder messages;
    QString folder;
    std::unique_ptr<CTervikView> view;
};

} // namespace

TEST_F(VariablesCommandTest, CommandOpensTheVariablesListToBrowse)
{
    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::VariablesList))); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreeCheckChangeNew*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->mode, 0);
                  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Текущие переменные"));
                  EXPECT_EQ(uitest::Control<QPushButton>(dialog, 1)->text(), QStringLiteral("OK"));
                  // Selecting the entry is what fills the label 1267 with the variable's present
                  // answer.
                  dialog->Tree()->setCurrentItem(VariableEntry(*dialog, QStringLiteral("город")));
                  EXPECT_EQ(uitest::Control<QLabel>(dialog, 1267)->text(), QStringLiteral("Тверь"));
                  Click(dialog, 1);
              });
    EXPECT_EQ(services.opened, 1);
    // Looking changes nothing in the template.
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
    EXPECT_FALSE(AutosaveWritten());
}

TEST_F(VariablesCommandTest, AnEditedQuestionIsComposedMarkedAndSavedAlsoAfterCancel)
{
    QuestionServices editor;
    // Plays the dialog editor: it copies the pages into the separate result tree, changes the
    // first answer there from Тверь to Казань, and returns true for an accepted edit. Index 0
    // finds the copied page because the result tree is empty on entry.
    editor.editDialogs = [](DialogEditorRequest& request) {
        for (const auto& section : request.pages->sections)
            CopyRaz(*request.editedPages->sections.Add(), *section);
        request.editedPages->sections[0].paragraphs[0].header.text2 = QStringLiteral("Казань");
        return true;
    };
    SetQuestionServices(std::move(editor));

    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::VariablesList))); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreeCheckChangeNew*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  dialog->Tree()->setCurrentItem(VariableEntry(*dialog, QStringLiteral("город")));
                  Click(dialog, 3);
                  // The entry is looked up afresh, since the edit may have rebuilt the tree and
                  // left the earlier item pointer dangling.
                  dialog->Tree()->setCurrentItem(VariableEntry(*dialog, QStringLiteral("город")));
                  EXPECT_EQ(uitest::Control<QLabel>(dialog, 1267)->text(), QStringLiteral("Казань"));
                  // Button 2 cancels the list, but the edit was already accepted in the inner
                  // editor, so it must still reach the page, the mark and the autosave copy.
                  Click(dialog, 2);
              });
    EXPECT_TRUE(BodyShows(QStringLiteral("Место заключения: Казань.")));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(AutosaveWritten());
}

TEST_F(VariablesCommandTest, StructureEditorInsertsTheBuiltField)
{
    CEditorDialogs dialogs;
    // Declared before the editor, which keeps its address, so that it outlives the editor.
    CTreePunkt editor(doc, nullptr);
    editor.SetServices(&dialogs);
    editor.Init(StructureCode::kTextOfPartZero, 0);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Editor() is used below, so the test first makes sure that the text view is the one shown.
    ASSERT_TRUE(editor.IsTextView());
    CEditPunkt* edit = editor.Editor();
    // With the cursor at the end, the expected result is simply the old text followed by the
    // field.
    edit->moveCursor(QTextCursor::End);
    const QString text = edit->toPlainText();

    WithModal([&] { editor.Command(Cmd(CommandId::StructureInsertVariable))->trigger(); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreeCheckChangeNew*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->mode, 1);
                  EXPECT_EQ(uitest::Control<QPushButton>(dialog, 1)->text(), QStringLiteral("Вставить"));
                  // The variable is selected before the rows of the two lists are used, because
                  // the field is built from the variable together with the chosen rows.
                  dialog->Tree()->setCurrentItem(VariableEntry(*dialog, QStringLiteral("город")));
                  auto* cases = uitest::Control<QListWidget>(dialog, 1311);
                  auto* modifications = uitest::Control<QListWidget>(dialog, 1313);
                  // Item views take mouse events in their viewport, and visualItemRect gives its
                  // rectangle in the viewport's coordinates, so the click is sent there.
                  QTest::mouseClick(cases->viewport(), Qt::LeftButton, Qt::NoModifier,
                                    cases->visualItemRect(cases->item(1)).center());
                  QTest::mouseClick(modifications->viewport(), Qt::LeftButton, Qt::NoModifier,
                                    modifications->visualItemRect(modifications->item(5)).center());
                  Click(dialog, 1);
              });
    // Row 1 of the cases and row 5 of the modifications turn the name "город" into "{п: ГОРОД}".
    EXPECT_EQ(edit->toPlainText(), text + QStringLiteral("{п: ГОРОД}"));

    // Cancel inserts nothing.
    const QString before = edit->toPlainText();
    WithModal([&] { editor.Command(Cmd(CommandId::StructureInsertVariable))->trigger(); },
              [&](QWidget* modal) { Click(modal, 2); });
    EXPECT_EQ(edit->toPlainText(), before);
    editor.reject();
}
