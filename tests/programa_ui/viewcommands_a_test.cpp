// Program A's own view commands: the question commands and their fallbacks,
// registering, the mode commands on the page engine, the update handlers and
// the status code of an activated view. Dialogs are scripted; every wait on
// the engine is bounded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineScript>
#include <memory>
#include <ostream>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "htmlview/viewmodes.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "programa/ui/commandids_a.h"
#include "questions/dialogids.h"
#include "questions/dialogmetrics.h"
#include "questions/dynamicdialog.h"
#include "questions/headlessdialog.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::WaitUntil;
using viewtest::RunJs;

// Every dialog of the higher layers, as a log line.
class ViewRecordingServices : public IViewServices {
public:
    // The calls in the order they came; tests join them with "|" and compare the whole line, so an
    // extra or misplaced call fails too.
    QStringList calls;
    QList<int> statusCodes;
    // What the dialog editor answers. It is false unless a test sets it, so the fallback cases
    // open the editor without an accepted edit.
    bool dialogEditorOk = false;

    bool RunDialogEditor(CTervikView&) override
    {
        calls << QStringLiteral("DialogEditor");
        return dialogEditorOk;
    }
    bool RunStyleList(CTervikView&) override
    {
        calls << QStringLiteral("StyleList");
        return true;
    }
    bool RunOuterDocumentRegistration(CTervikView&) override
    {
        calls << QStringLiteral("OuterDocument");
        return true;
    }
    // The number is logged because it is all that tells the three kinds of parameters apart in the
    // expected lines.
    bool RunPageParameters(CTervikView&, int which) override
    {
        calls << QStringLiteral("Parameters %1").arg(which);
        return false;
    }
    bool RunContractList(CTervikView&) override
    {
        calls << QStringLiteral("ContractList");
        return false;
    }
    void ChooseRegisterOwner(CTervikView&) override { calls << QStringLiteral("RegisterOwner"); }
    void CardKontr(CTervikView&, int id, int second) override
    {
        calls << QStringLiteral("CardKontr %1 %2").arg(id).arg(second);
    }
    void RefreshRegisterAndControlPages() override { calls << QStringLiteral("RefreshRegisterPages"); }
    // Logs the heading alone; the second text is left out, so the tests do not depend on it.
    void ShowAbsentData(const QString& heading, const QString&) override { calls << QStringLiteral("AbsentData ") + heading; }
    void SetStatusMessage(int code) override { statusCodes << code; }
    void RunFirstQuestions(CTervikView&) override { calls << QStringLiteral("FirstQuestions"); }
    void RunLastQuestions(CTervikView&) override { calls << QStringLiteral("LastQuestions"); }
};

// The register's archived texts, as a log.
class RecordingRegister : public IRegisterServices {
public:
    QStringList calls;
    // The answer given when the view asks whether to save an archived text; false plays Cancel.
    bool saveAnswer = true;
    // The record number is written into the text, so a test can see that the right record was
    // asked for.
    QString ArchivedText(CTervikDoc&, int recordId, int) override
    {
        return QStringLiteral("<HTML><BODY><P>Архивный текст %1</P></BODY></HTML>").arg(recordId);
    }
    bool StoreArchivedText(CTervikDoc&, int recordId, const QString& text, const QString&) override
    {
        // The brackets make an empty text visible: record 41 with no text is logged as "Store 41
        // []".
        calls << QStringLiteral("Store %1 [%2]").arg(recordId).arg(text);
        return true;
    }
    bool SaveArchivedTextIfModified(CTervikDoc&) override
    {
        calls << QStringLiteral("AskSave");
        return saveAnswer;
    }
};

// Builds one scripted step: type into the first field, then press a button. The text and the
// command are captured by value because the step runs later, when the caller's arguments are gone.
CScriptedDialogRunner::Step TypeAnd(const QString& text, int command)
{
    return [text, command](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), text);
        w.Click(command);
    };
}

// This array and the next are read with the same page index and have three entries, so SetPages
// must not be asked for more than three pages.
const char* const kPageCaptions[] = {"Установочные данные", "Стороны", "Условия"};
const char* const kPageVariables[] = {"город", "продавец", "цена"};

class ViewCommandsATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        CTervikView::InstallProgramACommands();
        previous = SetViewServices(&services);
        // Like the view services, the register services are shared by the whole class, so the
        // former ones are kept and put back in TearDown.
        previousRegister = CTervikDoc::SetRegisterServices(&registerServices);
        savedTemplatesFolder = g_dataFolders.templatesFolder;
        // A folder that really exists is needed here: the repeated questions refuse to open when
        // the templates folder cannot be reached.
        g_dataFolders.templatesFolder = testenv::MakeTempFolder(QStringLiteral("templates"));
        SetDialogMetrics(0, 1.0f, ProgramId::A);
        FillTemplate(3);
    }
    void TearDown() override
    {
        // The view goes before the globals are restored, so it never outlives the services and
        // folders it was made with.
        view.reset();
        g_dataFolders.templatesFolder = savedTemplatesFolder;
        CTervikDoc::SetRegisterServices(previousRegister);
        SetViewServices(previous);
        g_appState = CAppState();
    }

    // A template whose clause shows the answer to "город", with question pages.
    void FillTemplate(int pages)
    {
        doc.documentKind = DocKindTemplate;
        doc.body.InitNewTemplate(DocKindTemplate);
        SetStoredViewMode(doc.body, ViewModeCompose);
        // The clause section is looked up after InitNewTemplate, which is what creates it.
        CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
        ASSERT_NE(clauses, nullptr);
        CPar* group = clauses->paragraphs.Add();
        group->header.flag = 1;
        // This heading does not depend on any answer, so a test can use it to recognise the
        // document's page in any mode.
        group->header.text2 = QStringLiteral("Общие положения");
        CPun* clause = group->items.Add();
        clause->flag = 1;
        clause->text2 = QStringLiteral("Место заключения: {город}.");
        SetPages(pages);
        doc.SetTitle(QStringLiteral("Договор.adf"));
    }
    // Rebuilds the question pages from nothing, with one text variable on each and no answer set.
    // SetPages(2), for instance, leaves "Установочные данные" with "город" and "Стороны" with
    // "продавец", and drops whatever a test had added before.
    void SetPages(int pages)
    {
        CShell& tree = doc.body.dialogTree;
        tree.sections.RemoveAll();
        for (int p = 0; p < pages; ++p) {
            CRaz& page = *tree.sections.Add();
            page.header.text1 = QString::fromUtf8(kPageCaptions[p]);
            page.header.text3 = QStringLiteral("Arial");
            page.header.val0 = 9;
            page.header.real1 = 500;
            page.header.val5 = 150;
            CPar& var = *page.paragraphs.Add();
            var.header.kind = VarTypeText;
            var.header.text1 = QString::fromUtf8(kPageVariables[p]);
            var.header.text3 = var.header.text1;
            var.header.real1 = -1;
        }
    }
    // Makes the view (and shows the document in it when asked).
    void Make() { view = std::make_unique<CTervikView>(&doc); }
    // Both spies are made before the load starts, so neither signal can be missed. It waits for
    // the two of them because the finished load and the view's copy of the body are announced
    // separately.
    void Open()
    {
        Make();
        view->resize(900, 700);
        view->show();
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        QSignalSpy pushed(view.get(), &CTervikView::bodyMirrorChanged);
        view->OnInitialUpdate();
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0 && pushed.count() > 0; })) << "the page did not load";
    }
    // Runs a command and waits for the page it loads.
    void CommandAndWait(int id)
    {
        // The spy is new for each call, so earlier loads do not count. Use this helper just for
        // commands that load a page; with others the wait runs out and the test fails.
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        EXPECT_TRUE(view->OnCommand(id));
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; })) << "command " << id;
    }
    // A script answered by the page shown: the engine has taken in whatever
    // the view asked of it before, so a load the view had started would have
    // replaced the page (the answer then never comes, or HasPage is false).
    bool PageAnswers() { return view->HasPage() && RunJs(*view, QStringLiteral("6 * 7")).toInt() == 42; }
    // Repeats the check until the text turns up, because the page is loaded by the engine after
    // the command has returned.
    bool BodyShows(const QString& text)
    {
        return WaitUntil([&] { return view->GetBodyHtml().contains(text); });
    }
    // Lists the question pages the runner has shown since its record was last cleared, in the
    // order they were shown.
    QStringList Captions() const
    {
        QStringList captions;
        for (const auto& shown : runner.shown)
            captions << shown.dialogTemplate.caption;
        return captions;
    }

    // Declared before the view, which is given its address, so it is also destroyed after it.
    CTervikDoc doc;
    ViewRecordingServices services;
    RecordingRegister registerServices;
    CScriptedDialogRunner runner;
    MessageRecorder messages;
    IViewServices* previous = nullptr;
    IRegisterServices* previousRegister = nullptr;
    QString savedTemplatesFolder;
    std::unique_ptr<CTervikView> view;
};

} // namespace

TEST_F(ViewCommandsATest, QuestionsRunAtFirstDisplayAndOnF2AndTheAnswerIsComposed)
{
    // The flag and the scripted answer have to be set before Open, because the questions already
    // run during the first display.
    g_appState.runDialog = 1;
    runner.Then(TypeAnd(QStringLiteral("Казань"), dlgid::kOk));
    Open();
    // The questions of F2 ran once, when the page was first shown.
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Установочные данные")});
    // Once this flag is down, composing again must not ask again; the count of shown pages below
    // confirms it.
    EXPECT_EQ(doc.m_bFirstActivation, 0);
    EXPECT_TRUE(BodyShows(QStringLiteral("Место заключения: Казань."))) << qPrintable(view->GetBodyHtml().right(300));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);

    // Composing again does not run them again.
    CommandAndWait(Cmd(CommandId::ModeCompose));
    EXPECT_EQ(runner.shown.size(), 1u);

    // F2 from page 0, answered and confirmed: the page shows the new answer.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog& d) {
        // F2 opens on page 0 with the first answer in the field, so Казань was stored in the
        // document's question and not just put into the page.
        EXPECT_EQ(d.currentPage, 0);
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("Казань"));
        w.Type(dlgid::Value(0), QStringLiteral("Омск"));
        w.Click(dlgid::kOk);
    });
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::SetupData)));
    EXPECT_EQ(runner.shown.size(), 2u);
    EXPECT_TRUE(BodyShows(QStringLiteral("Место заключения: Омск.")));
    // There are pages to ask, so none of the fallback dialogs may have been opened.
    EXPECT_TRUE(services.calls.isEmpty()) << qPrintable(services.calls.join(QLatin1Char('|')));
}

TEST_F(ViewCommandsATest, ModeCommandsSwitchReloadAndKeepTheEditedText)
{
    Open();
    EXPECT_EQ(view->m_nViewMode, ViewModeCompose);

    // The mode shown is loaded again, each time.
    QSignalSpy complete(view.get(), &CTervikView::documentComplete);
    // Each command is waited for on its own, so the counts 1 and 2 stand for one load each, and
    // repeating the mode shown is not skipped.
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ModeCompose)));
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ModeCompose)));
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 2; }));

    // Changing the template: clickable page, developer switches on.
    CommandAndWait(Cmd(CommandId::ModeChangeTemplate));
    EXPECT_EQ(g_appState.developMode, 1);
    EXPECT_EQ(g_appState.highlightText, 1);
    EXPECT_EQ(StoredViewMode(doc.body), ViewModeChangeTemplate);

    // Editing the text; the second 32797 does nothing.
    doc.m_bEditBufferChanged = 0;
    // Entering the text edit stores the new mode in the document, so the change mark is set even
    // though nothing has been typed.
    CommandAndWait(Cmd(CommandId::ModeEditText));
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    EXPECT_EQ(StoredViewMode(doc.body), ViewModeEditText);
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(g_appState.developMode, 0);
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.designMode")).toString(), QStringLiteral("on"));
    // The address of the edit page is kept to show below that the repeated command leaves this
    // very page in place.
    const QUrl editPage = view->page()->url();
    complete.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ModeEditText)));
    EXPECT_TRUE(PageAnswers());
    EXPECT_EQ(complete.count(), 0);
    EXPECT_EQ(view->page()->url(), editPage);

    // Leaving without a change and without kept text drops the edited text.
    ASSERT_FALSE(doc.body.bodyTree.header.text4.isEmpty());
    // The edited text was filled on entering the mode. Nothing was typed and no text was kept from
    // before, so leaving empties it again.
    CommandAndWait(Cmd(CommandId::ModeCompose));
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());
    EXPECT_EQ(g_appState.developMode, 0);

    // A change is kept when the mode is left, and stays over a later visit
    // without changes.
    doc.SetPathName(testenv::MakeTempFolder(QStringLiteral("kept")) + QStringLiteral("Договор.adf"), false);
    CommandAndWait(Cmd(CommandId::ModeEditText));
    // Puts the cursor at the end of the last div and inserts through execCommand, which the engine
    // handles as an edit by the user; changing the DOM directly would bypass the editing path this
    // test is after.
    ASSERT_TRUE(RunJs(*view, QStringLiteral("(function(){ var d = document.querySelectorAll('div');"
                                            " d = d[d.length-1]; d.focus(); var r = document.createRange();"
                                            " r.selectNodeContents(d); r.collapse(false); getSelection().removeAllRanges();"
                                            " getSelection().addRange(r);"
                                            " return document.execCommand('insertText', false, ' Правка.'); })()"))
                    .toBool());
    // The change is reported back by the engine with a delay. Leaving the mode before it arrives
    // would look like leaving without a change, and the text would be dropped.
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty(); }));
    CommandAndWait(Cmd(CommandId::ModeChangeTemplate));
    EXPECT_TRUE(doc.body.bodyTree.header.text4.contains(QStringLiteral("Правка.")));
    // This mark is what separates the next visit from the first one: with it set, leaving without
    // a change keeps the text.
    EXPECT_EQ(view->m_bTextKept, 1);
    {
        // The kept text is in the autosave copy at once: a crash now loses nothing.
        CTervikDoc copy;
        // The copy is read into a document of its own, so the check is on what was written and not
        // on what doc holds in memory.
        ASSERT_TRUE(copy.LoadFile(doc.AutoSaveCopyPath()));
        EXPECT_TRUE(copy.body.bodyTree.header.text4.contains(QStringLiteral("Правка.")));
    }
    CommandAndWait(Cmd(CommandId::ModeEditText));
    EXPECT_TRUE(BodyShows(QStringLiteral("Правка.")));
    // Nothing is typed during this visit either, yet the text stays, because it had been kept
    // before.
    CommandAndWait(Cmd(CommandId::ModeCompose));
    EXPECT_TRUE(doc.body.bodyTree.header.text4.contains(QStringLiteral("Правка.")));

    // 32825 outside the text edit only drops the text (and marks the change)…
    doc.m_bEditBufferChanged = 0;
    // The spy still counts earlier loads, so it is cleared to show that the next command loads
    // nothing.
    complete.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ClearEditBuffer)));
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());
    EXPECT_EQ(view->m_bTextKept, 0);
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(PageAnswers());
    EXPECT_EQ(complete.count(), 0);
    {
        // The dropped text leaves the autosave copy too: a crash now never
        // brings it back.
        CTervikDoc copy;
        ASSERT_TRUE(copy.LoadFile(doc.AutoSaveCopyPath()));
        EXPECT_FALSE(copy.body.bodyTree.header.text4.contains(QStringLiteral("Правка.")));
        EXPECT_TRUE(copy.body.bodyTree.header.text4.isEmpty());
    }
    // …inside it, it goes back to composing the document.
    CommandAndWait(Cmd(CommandId::ModeEditText));
    CommandAndWait(Cmd(CommandId::UndoAllEdits));
    EXPECT_EQ(view->m_nViewMode, ViewModeCompose);
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.designMode")).toString(), QStringLiteral("off"));
    // The document is a template throughout, so the register must never be asked to store or to
    // save anything.
    EXPECT_TRUE(registerServices.calls.isEmpty());
}

// A font change in «Правка» undone with Ctrl+Z leaves nothing to keep: the
// composed page follows the answers again (F2's new city shows in «Правка»
// too), and the saved template holds no page text.
TEST_F(ViewCommandsATest, AnUndoneFontChangeLeavesTheTextComposed)
{
    // The clause in the sample contracts' face and size.
    CPun& clause = *doc.body.bodyTree.GetRaz(doc.body.FindClauseSection())->paragraphs.GetAt(0)->items.GetAt(0);
    // Set before the page is opened, so that the composed page already carries this face and size
    // when the font is changed.
    clause.text3 = QStringLiteral("Times New Roman");
    clause.val0 = 12;
    g_appState.runDialog = 1;
    runner.Then(TypeAnd(QStringLiteral("Казань"), dlgid::kOk));
    Open();
    ASSERT_TRUE(BodyShows(QStringLiteral("Место заключения: Казань.")));
    CommandAndWait(Cmd(CommandId::ModeEditText));
    view->activateWindow();
    view->setFocus();
    // A web view takes its keys through a child widget set as its focus proxy; the view itself is
    // used when there is none.
    QWidget* keys = view->focusProxy() ? view->focusProxy() : view.get();
    // Ctrl+Z is sent to this widget later, so the test goes on only once it really has the focus.
    ASSERT_TRUE(WaitUntil([&] { return keys->hasFocus(); }));
    // Walks the text nodes to the one that holds the city and selects its six letters, from i to i
    // + 6, so the font change applies to the answer alone. It returns false when the city is not
    // on the page.
    ASSERT_TRUE(RunJs(*view, QStringLiteral("(function(){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                            " while ((n = w.nextNode()) && n.data.indexOf('Казань') < 0) {} if (!n) return false;"
                                            " var i = n.data.indexOf('Казань'); getSelection().setBaseAndExtent(n, i, n, i + 6);"
                                            " return true; })()"))
                    .toBool());
    ASSERT_NO_FATAL_FAILURE(viewtest::WorkFontDialog(*view, 32845, [](QFontDialog* dialog) {
        ASSERT_NO_FATAL_FAILURE(viewtest::ClickFace(dialog, QStringLiteral("Liberation Sans")));
        // The size is changed on a copy of the dialog's current font, so the face just clicked is
        // kept; a newly made QFont would replace it.
        QFont font = dialog->currentFont();
        font.setPointSize(14);
        dialog->setCurrentFont(font);
    }));
    // The change has to be seen before it is undone. Otherwise the wait after Ctrl+Z would find
    // the page still unchanged and pass at once, with nothing undone.
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty(); }));
    // A single Ctrl+Z has to take back the face and the size together, since they came from one
    // use of the dialog.
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !view->IsPageDirty(); })) << qPrintable(view->GetBodyHtml().right(400));

    // With the page unchanged again, leaving the mode must take the same path as a visit in which
    // nothing was touched.
    CommandAndWait(Cmd(CommandId::ModeCompose));
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty()) << qPrintable(doc.body.bodyTree.header.text4.left(300));
    EXPECT_EQ(view->m_bTextKept, 0);
    // A new answer tells the two states apart: a page composed from the answers follows it, while
    // a kept text would go on showing Казань.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("Самара"));
        w.Click(dlgid::kOk);
    });
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::SetupData)));
    EXPECT_TRUE(BodyShows(QStringLiteral("Место заключения: Самара.")));
    CommandAndWait(Cmd(CommandId::ModeEditText));
    EXPECT_TRUE(BodyShows(QStringLiteral("Место заключения: Самара.")));
    CommandAndWait(Cmd(CommandId::ModeCompose));

    const QString path = testenv::MakeTempFolder(QStringLiteral("undone")) + QStringLiteral("Договор займа.adf");
    // Saved and read into a second document, so that page text left in the file would show even if
    // doc itself holds none.
    ASSERT_TRUE(doc.SaveFile(path));
    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    EXPECT_TRUE(reread.body.bodyTree.header.text4.isEmpty());
}

// Mode commands given one right after the other (each reloads through a
// blank page): the page of the last mode comes up every time.
TEST_F(ViewCommandsATest, ModeSwitchesInQuickSuccessionEndOnTheLastModesPage)
{
    // Each of the four rounds ends once on the text edit and once on composing, which makes eight
    // quick pairs of commands.
    Open();
    for (int round = 0; round < 4; ++round) {
        for (int last : {Cmd(CommandId::ModeEditText), Cmd(CommandId::ModeCompose)}) {
            QSignalSpy complete(view.get(), &CTervikView::documentComplete);
            EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ModeChangeTemplate)));
            // Sent without waiting for the page of the command before, so the second load
            // overtakes one that is still under way.
            EXPECT_TRUE(view->OnCommand(last));
            // The mode changes at once with the command, before any page has come up, so it is
            // checked without a wait.
            EXPECT_EQ(view->m_nViewMode, last == Cmd(CommandId::ModeCompose) ? ViewModeCompose : ViewModeEditText);
            // A finished load alone could belong to the first command or to the blank page
            // between, so the view must also report that it has a page.
            ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0 && view->HasPage(); }, 10000))
                << "round " << round << " mode " << last;
            EXPECT_TRUE(view->GetBodyHtml().contains(QStringLiteral("Общие положения"))) << round;
        }
    }
}

TEST_F(ViewCommandsATest, QuestionCommandsByKindAndPagesWithTheirFallbacks)
{
    // SetupData, Parties and Terms ask for pages 0, 1 and 2. A template with two pages therefore
    // shows "Стороны" for Parties but opens the dialog editor for Terms, whose page is missing.
    // Registers and control documents open their own dialogs instead, and a composed document gets
    // nothing for Terms even with three pages.
    const struct {
        int command;
        int kind; // the recorded kind (the document kind with it)
        int pages;
        // Matters for a register, where the title chooses the dialog: "Реестр договоров" gives
        // parameters 0 and "Выписка из реестра" gives parameters 1.
        const char* title;
        const char* calls;    // the services asked, "|" between
        const char* captions; // the question pages shown, "|" between
    } cases[] = {
        {Cmd(CommandId::SetupData), DocKindTemplate, 3, "Договор", "", "Установочные данные"},
        {Cmd(CommandId::SetupData), DocKindTemplate, 0, "Договор", "DialogEditor", ""},
        {Cmd(CommandId::SetupData), DocKindComposed, 1, "Договор", "", "Установочные данные"},
        {Cmd(CommandId::SetupData), DocKindRegister, 0, "Реестр договоров", "Parameters 0", ""},
        {Cmd(CommandId::SetupData), DocKindRegister, 0, "Выписка из реестра", "Parameters 1", ""},
        {Cmd(CommandId::SetupData), DocKindControl, 0, "Контроль", "Parameters 2", ""},
        {Cmd(CommandId::SetupData), DocKindExtract, 3, "Выписка", "", ""},
        {Cmd(CommandId::Parties), DocKindTemplate, 2, "Договор", "", "Стороны"},
        {Cmd(CommandId::Parties), DocKindTemplate, 1, "Договор", "DialogEditor", ""},
        {Cmd(CommandId::Parties), DocKindRegister, 0, "Реестр", "RegisterOwner", ""},
        {Cmd(CommandId::Parties), DocKindControl, 0, "Контроль", "RegisterOwner", ""},
        {Cmd(CommandId::Terms), DocKindTemplate, 3, "Договор", "", "Условия"},
        {Cmd(CommandId::Terms), DocKindTemplate, 2, "Договор", "DialogEditor", ""},
        {Cmd(CommandId::Terms), DocKindRegister, 0, "Реестр", "ContractList", ""},
        {Cmd(CommandId::Terms), DocKindComposed, 3, "Договор", "", ""},
        // Alt+1 and Alt+2 only for templates.
        {Cmd(CommandId::QuestionsAgain1), DocKindTemplate, 0, "Договор", "DialogEditor", ""},
        {Cmd(CommandId::QuestionsAgain2), DocKindTemplate, 2, "Договор", "", "Установочные данные"},
        {Cmd(CommandId::QuestionsAgain1), DocKindComposed, 2, "Договор", "", ""},
        // The dialog editor works on templates only.
        {Cmd(CommandId::DialogEditor), DocKindComposed, 0, "Договор", "", ""},
    };
    // The view is made but not shown, so the cases run without waiting for pages to load.
    Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " kind " << c.kind << " pages " << c.pages << " "
                                        << c.title);
        // The kind is held both in the document and in its body; the two are set together so that
        // a command finds the same kind wherever it looks.
        doc.documentKind = DocumentKind(c.kind);
        SetStoredKind(doc.body, uint16_t(c.kind));
        doc.SetTitle(QString::fromUtf8(c.title));
        SetPages(c.pages);
        services.calls.clear();
        // Both logs are emptied for each case, so a call left over from the case before cannot
        // pass for this one.
        runner.shown.clear();
        EXPECT_TRUE(view->OnCommand(c.command));
        EXPECT_EQ(services.calls.join(QLatin1Char('|')), QString::fromUtf8(c.calls));
        EXPECT_EQ(Captions().join(QLatin1Char('|')), QString::fromUtf8(c.captions));
    }
    // 130 opens the find bar (find_insert_a_test.cpp), 203 the structure
    // editor (structureeditor_open_test.cpp), 32786 the current variables
    // (variables_command_test.cpp).
    EXPECT_TRUE(view->OnCommand(Cmd(CommandIdA::Find)));
}

TEST_F(ViewCommandsATest, QuestionsAgainStartWhereTheLastRunEnded)
{
    Open();
    // Alt+1: Next to the second page, then Cancel there: the place is kept,
    // the answers are as they were before the questions opened.
    const QString before = doc.body.dialogTree.sections[0].paragraphs[0].header.text2;
    // One step is used up by each page shown: the first types and goes on, the second cancels on
    // page 1.
    runner.Then(TypeAnd(QStringLiteral("Тула"), dlgid::kNext));
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.PressEscape(); });
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::QuestionsAgain1)));
    // Cancel takes back the answers but not the place: the run ended on page 1, and the next one
    // starts there.
    EXPECT_EQ(view->m_nQuestionPage, 1);
    EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2, before);

    // F3 and F4 run other pages without moving that place.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kNext); });
    // F3 starts on page 1, Next leads to page 2, and Escape ends the run there. The kept place
    // must still be 1 and not 2.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.PressEscape(); });
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::Parties)));
    EXPECT_EQ(view->m_nQuestionPage, 1);

    // The context menu of a template starts there as well; OK composes the page.
    runner.shown.clear();
    // The run starts on the kept page 1, "Стороны", and Back leads to page 0, where the answer is
    // typed and confirmed. That gives the two captions checked below, in this order.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kBack); });
    runner.Then(TypeAnd(QStringLiteral("Тула"), dlgid::kOk));
    // The click is sent to the child widget that takes the page's input. The menu request comes
    // back through the engine, so the shown pages are waited for.
    QTest::mouseClick(view->focusProxy(), Qt::RightButton, Qt::NoModifier, QPoint(300, 100));
    ASSERT_TRUE(WaitUntil([&] { return runner.shown.size() == 2; }));
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Стороны"), QStringLiteral("Установочные данные")}));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(BodyShows(QStringLiteral("Место заключения: Тула.")));
    EXPECT_FALSE(services.calls.contains(QStringLiteral("LastQuestions")));

    // Pages deleted meanwhile: the questions start from the last one left.
    SetPages(1);
    runner.shown.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::QuestionsAgain2)));
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Установочные данные")});
    EXPECT_EQ(view->m_nQuestionPage, 0);

    // Unreachable templates folder: the data-source warning, no questions.
    SetPages(3);
    // Adds a subfolder that does not exist. TearDown restores the folder saved at the start, so
    // this one does not stay behind.
    g_dataFolders.templatesFolder = g_dataFolders.templatesFolder + QStringLiteral("нет/");
    runner.shown.clear();
    services.calls.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::QuestionsAgain1)));
    // Three pages are there to be asked, so an empty list shows that the folder is checked before
    // any question opens.
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_EQ(services.calls,
              QStringList{QStringLiteral("AbsentData Некорректная настройка местоположения файлов данных")});

    // Nothing in the text edit.
    services.calls.clear();
    // The mode is set directly, without loading a page. The templates folder is still unreachable,
    // so the missing warning shows that the text edit is tested for before the folder.
    view->m_nViewMode = ViewModeEditText;
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::QuestionsAgain1)));
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(ViewCommandsATest, RegisteringTakesTheMainDocumentOrTheOutsideDialogs)
{
    Make();
    // The value is the number held by the main document variable, and the expected id is its whole
    // part: 12.9 gives 12 and 0.5 gives 0. A negative number, one too large for an int such as
    // 1e12, and a missing variable all give 0.
    const struct {
        bool hasVariable;
        double value;
        const char* calls;
    } cases[] = {
        {true, 12, "CardKontr 0 12|RefreshRegisterPages"},
        {true, 12.9, "CardKontr 0 12|RefreshRegisterPages"},
        {true, 0.5, "CardKontr 0 0|RefreshRegisterPages"},
        {true, -1, "CardKontr 0 0|RefreshRegisterPages"},
        {true, 1e12, "CardKontr 0 0|RefreshRegisterPages"},
        {false, 12, "CardKontr 0 0|RefreshRegisterPages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasVariable << " " << c.value);
        // Rebuilding the pages removes the variables added for the case before. The reference to
        // the first page is taken afterwards, because the old page no longer exists.
        SetPages(2);
        CRaz& first = doc.body.dialogTree.sections[0];
        CPar& other = *first.paragraphs.Add();
        // A longer name that begins with the wanted one stands first, so a search by prefix would
        // return 7.
        other.header.text1 = QStringLiteral("главный документ (копия)");
        other.header.real1 = 7;
        if (c.hasVariable) {
            CPar& main = *first.paragraphs.Add();
            main.header.kind = VarTypeList;
            main.header.text1 = QStringLiteral("главный документ");
            main.header.real1 = c.value;
            // A second variable of the same name checks that the first match is taken: 99 must
            // never appear.
            CPar& second = *first.paragraphs.Add();
            second.header.text1 = QStringLiteral("главный документ");
            second.header.real1 = 99;
        }
        // The same name on another page does not count.
        CPar& later = *doc.body.dialogTree.sections[1].paragraphs.Add();
        later.header.text1 = QStringLiteral("главный документ");
        later.header.real1 = 33;
        services.calls.clear();
        EXPECT_TRUE(view->OnCommand(Cmd(CommandId::RegisterDocument)));
        EXPECT_EQ(services.calls.join(QLatin1Char('|')), QString::fromUtf8(c.calls));
    }

    // A document made outside the program goes through the outside-document dialogs.
    doc.documentKind = DocKindExtract;
    services.calls.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::RegisterDocument)));
    EXPECT_EQ(services.calls, QStringList{QStringLiteral("OuterDocument")});
}

TEST_F(ViewCommandsATest, ArchivedRegisterDocumentGoesBackIntoTheRegister)
{
    Make();
    doc.documentKind = DocKindArchived;
    // This number is what reaches the register, both when the text is stored and when it is
    // fetched.
    doc.m_nArchivedId = 41;
    SetStoredViewMode(doc.body, ViewModeEditText);
    // No page is loaded in this test, so the mode is set by hand in the view as well as in the
    // document.
    view->m_nViewMode = ViewModeEditText;
    g_appState.developMode = 1;

    // Registering stores the shown page and composes the document.
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::RegisterDocument)));
    // The brackets are empty because the view has no page, and so there is no body to store.
    EXPECT_EQ(registerServices.calls, QStringList{QStringLiteral("Store 41 []")});
    EXPECT_EQ(view->m_nViewMode, ViewModeCompose);
    EXPECT_EQ(StoredViewMode(doc.body), ViewModeCompose);
    EXPECT_EQ(g_appState.developMode, 0);

    // Editing it takes the stored text; leaving with Cancel at the question drops it.
    registerServices.calls.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ModeEditText)));
    // The number in the text shows that it was fetched for record 41 and became the document's
    // edited text.
    EXPECT_TRUE(doc.body.bodyTree.header.text4.contains(QStringLiteral("Архивный текст 41")));
    registerServices.saveAnswer = false;
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ModeCompose)));
    // The question is the one call expected: after Cancel the text is dropped with no store, and
    // the mode is still left.
    EXPECT_EQ(registerServices.calls, QStringList{QStringLiteral("AskSave")});
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());
    EXPECT_EQ(view->m_nViewMode, ViewModeCompose);
}

TEST_F(ViewCommandsATest, DialogsRefreshOnlyOutsideTheTextEdit)
{
    Make();
    services.dialogEditorOk = true;
    // Without pages SetupData falls back to the dialog editor, whose accepted edit must mark the
    // document.
    SetPages(0);
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::SetupData)));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);

    doc.m_bEditBufferChanged = 0;
    // In the text edit both dialogs still open and report success, but the page must not be
    // composed over the text being edited, so the mark stays 0.
    view->m_nViewMode = ViewModeEditText;
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::DialogEditor)));
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::StylesMenu)));
    // The first DialogEditor comes from SetupData above, the other two entries from the text edit.
    EXPECT_EQ(services.calls.join(QLatin1Char('|')), QStringLiteral("DialogEditor|DialogEditor|StyleList"));
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);

    view->m_nViewMode = ViewModeCompose;
    // The same accepted style list marks the document now, so it was the mode that held the change
    // back before.
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::Styles)));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    doc.documentKind = DocKindArchived;
    services.calls.clear();
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::Styles)));
    // For an archived document the command is taken but the style list is not even opened.
    EXPECT_TRUE(services.calls.isEmpty());

    // 148 switches the developer mode and the highlight together.
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ToggleDevelopMode)));
    EXPECT_EQ(g_appState.developMode, 1);
    EXPECT_EQ(g_appState.highlightText, 1);
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ToggleDevelopMode)));
    EXPECT_EQ(g_appState.developMode + g_appState.highlightText, 0);
}

TEST_F(ViewCommandsATest, UpdateHandlersAndStatusCodeByKind)
{
    Make();
    // Each row gives the captions and enabled states expected for one kind and mode. The two
    // template rows differ in the mode alone, which is enough to disable Terms; the register
    // renames composing and Terms, and the archived document renames composing, editing and
    // clearing.
    const struct {
        int kind;
        int mode;
        const char* compose;
        const char* editText;
        const char* clear;
        const char* terms;
        bool changeEnabled;
        bool termsEnabled;
    } cases[] = {
        {DocKindTemplate, ViewModeCompose, "Составление документа", "Правка текста документа",
         "Очистить буфер правки текста", "Условия", true, true},
        {DocKindTemplate, ViewModeEditText, "Составление документа", "Правка текста документа",
         "Очистить буфер правки текста", "Условия", true, false},
        {DocKindRegister, ViewModeCompose, "Работа с реестром", "Правка текста документа",
         "Очистить буфер правки текста", "Список", false, true},
        {DocKindArchived, ViewModeCompose, "Архивный документ", "Правка архивного документа",
         "Сохранить архивный документ", "Условия", false, false},
    };
    // The same actions serve all rows, so every update has to set its caption and state anew;
    // anything left from the row before would fail the checks.
    QAction compose, change, editText, clear, terms;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
        doc.documentKind = DocumentKind(c.kind);
        view->m_nViewMode = c.mode;
        // With text in the buffer, clearing is enabled for templates and registers; the archived
        // document stays disabled in spite of it.
        doc.body.bodyTree.header.text4 = QStringLiteral("<P>правка</P>");
        view->UpdateCommand(Cmd(CommandId::ModeCompose), &compose);
        view->UpdateCommand(Cmd(CommandId::ModeChangeTemplate), &change);
        view->UpdateCommand(Cmd(CommandId::ModeEditText), &editText);
        view->UpdateCommand(Cmd(CommandId::ClearEditBuffer), &clear);
        view->UpdateCommand(Cmd(CommandId::Terms), &terms);
        EXPECT_EQ(compose.text(), QString::fromUtf8(c.compose));
        EXPECT_EQ(editText.text(), QString::fromUtf8(c.editText));
        EXPECT_EQ(clear.text(), QString::fromUtf8(c.clear));
        EXPECT_EQ(terms.text(), QString::fromUtf8(c.terms));
        EXPECT_EQ(terms.isEnabled(), c.termsEnabled);
        EXPECT_EQ(change.isEnabled(), c.changeEnabled);
        // One radio mark, on the mode shown.
        EXPECT_TRUE(compose.isCheckable() && editText.isCheckable());
        EXPECT_EQ(compose.isChecked(), c.mode == ViewModeCompose);
        EXPECT_EQ(editText.isChecked(), c.mode == ViewModeEditText);
        // No row uses the mode for changing the template, so its mark must stay off throughout.
        EXPECT_FALSE(change.isChecked());
        // The archived document's save is enabled only by a changed page.
        EXPECT_EQ(clear.isEnabled(), c.kind != DocKindArchived);
    }

    // The status code of an activated view goes to the main window.
    doc.documentKind = DocKindTemplate;
    // With this flag set, the template reports code 2. The flag stays set for the second
    // activation, yet the archived document reports 4, so there the kind decides.
    doc.m_bTemplateDbReadOnly = 1;
    view->OnActivateView(true);
    doc.documentKind = DocKindArchived;
    view->OnActivateView(true);
    EXPECT_EQ(services.statusCodes, (QList<int>{2, 4}));
    // Activating the view also records it as the global active view.
    EXPECT_EQ(g_pActiveView, view.get());
}
