// The view on the page engine: a composed template is shown, switched between
// the modes, edited by hand, called back through window.external, read back
// and saved. Every wait is bounded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineScript>
#include <functional>
#include <utility>
#include <memory>

#include "common/testenv.h"
#include "htmlview/editcommands.h"
#include "htmlview/export.h"
#include "htmlview/ui/externalobject.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::WaitUntil;
using viewtest::RunJs;

class RecordingServices : public IViewServices {
public:
    QList<int> structureCodes;
    int firstQuestions = 0;
    int stolbzy = 0;
    int lastQuestions = 0;
    bool questionsOnLoad = false;
    QStringList opened;
    QString saveAsPath;

    // Runs while the structure editor is "open", as its dialog's own loop would.
    std::function<void()> whileStructureEditorIsOpen;

    bool RunStructureEditor(CTervikView&, int itemCode, bool) override
    {
        structureCodes << itemCode;
        if (const std::function<void()> run = std::exchange(whileStructureEditorIsOpen, {}))
            run();
        return false;
    }
    void RunFirstQuestions(CTervikView&) override { ++firstQuestions; }
    bool QuestionsOnLoad() override { return questionsOnLoad; }
    void Stolbzy(CTervikView&) override { ++stolbzy; }
    void RunLastQuestions(CTervikView&) override { ++lastQuestions; }
    QString AskSaveAsPath(QWidget*, const QString&, const QString&) override { return saveAsPath; }
    void OpenExportedFile(const QString& path) override { opened << path; }
    bool NewPageSetup(CTervikView&) override
    {
        printCalls << QStringLiteral("page");
        return false;
    }
    void NewPrintMy(CTervikView&) override { printCalls << QStringLiteral("print"); }
    void PrintPreview(CTervikView&) override { printCalls << QStringLiteral("preview"); }
    QStringList printCalls;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::B);
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        FillTemplate(QStringLiteral("Поставщик обязуется поставить товар."));
        previous = SetViewServices(&services);
    }
    void TearDown() override
    {
        view.reset();
        SetViewServices(previous);
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }

    void FillTemplate(const QString& clauseText)
    {
        doc.documentKind = DocKindTemplate;
        doc.body.InitNewTemplate(3);
        CPun& setup = doc.body.settingsTree.GetRaz(0)->header;
        setup.real1 = 210;
        setup.val0 = 297;
        setup.val3 = 20;
        setup.val5 = 20;
        CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
        ASSERT_NE(clauses, nullptr);
        CPar* group = clauses->paragraphs.Add();
        group->header.flag = 1;
        group->header.text2 = QStringLiteral("Предмет договора");
        CPun* clause = group->items.Add();
        clause->flag = 1;
        clause->text2 = clauseText;
        doc.SetTitle(QStringLiteral("Договор поставки.adf"));
    }

    // Shows the document in a new view in the main window's current mode.
    void Open()
    {
        view = std::make_unique<CTervikView>(&doc);
        view->resize(900, 700);
        view->show();
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        QSignalSpy pushed(view.get(), &CTervikView::bodyMirrorChanged);
        view->OnInitialUpdate();
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0 && pushed.count() > 0; }))
            << "the page did not load";
    }

    // Switches the mode and waits for the new page.
    void Switch(int mode)
    {
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        view->SwitchViewMode(mode);
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; })) << "mode " << mode;
    }

    // Puts the caret at the end of the clause text and types through the
    // editor, as the user would.
    void TypeAtEndOfClause(const QString& text)
    {
        const QVariant ok = RunJs(*view, QStringLiteral(
            "(function(){ var divs = document.querySelectorAll('div'); var d = divs[divs.length-1];"
            " d.focus(); var r = document.createRange(); r.selectNodeContents(d); r.collapse(false);"
            " var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
            " return document.execCommand('insertText', false, %1); })()")
            .arg(QStringLiteral("'") + text + QStringLiteral("'")));
        ASSERT_TRUE(ok.toBool());
    }

    // Program A's edit view showing the body, the element of the id selected.
    void ShowInProgramAsEditView(const QString& body, const QString& selectedId)
    {
        SetCurrentProgram(ProgramId::A);
        Open();
        Switch(ViewModeEditText);
        QSignalSpy complete(view.get(), &CTervikView::documentComplete);
        view->StreamHtml(QStringLiteral("<HTML><HEAD></HEAD><BODY>") + body + QStringLiteral("</BODY></HTML>"));
        ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; }));
        ASSERT_TRUE(RunJs(*view, QStringLiteral("var r = document.createRange();"
                                                "r.selectNodeContents(document.getElementById('%1'));"
                                                "getSelection().removeAllRanges(); getSelection().addRange(r); true")
                                     .arg(selectedId))
                        .toBool());
    }

    CTervikDoc doc;
    RecordingServices services;
    IViewServices* previous = nullptr;
    std::unique_ptr<CTervikView> view;
};

} // namespace

TEST_F(ViewTest, ShowsTheComposedPageAndMirrorsItsBody)
{
    Open();
    EXPECT_EQ(view->page()->url().scheme(), QStringLiteral("tervik"));
    EXPECT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("Поставщик обязуется")); }));
    // The mirror is what the engine gives back: lower-case tags.
    EXPECT_TRUE(view->GetBodyHtml().contains(QStringLiteral("<div")));
    EXPECT_FALSE(view->IsPageDirty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view->GetPageHtml().contains(QStringLiteral("<TBODY><TR><TD><div")));

    // window.external is the program's object and stays so.
    EXPECT_EQ(RunJs(*view, QStringLiteral("window.external = 5; typeof window.external.Bing")).toString(),
              QStringLiteral("function"));
    // The compose mode is read-only.
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.designMode")).toString(), QStringLiteral("off"));

    // The engine's own context menu never shows; on a template the menu
    // key runs the last question page instead.
    QTest::mouseClick(view->focusProxy(), Qt::RightButton, Qt::NoModifier, QPoint(300, 100));
    EXPECT_TRUE(WaitUntil([&] { return services.lastQuestions == 1; }, 5000));

    // Program B's command map.
    EXPECT_EQ(view->GetDHtmlCommandMapping(32912), IdmFont);
    EXPECT_EQ(view->GetDHtmlCommandMapping(32913), IdmUndo);
    EXPECT_EQ(view->GetDHtmlCommandMapping(32834), -1);

    // Paste and select all are the archived texts' buttons only.
    QAction paste, selectAll;
    view->UpdateCommand(Cmd(CommandId::EditPaste), &paste);
    view->UpdateCommand(Cmd(CommandId::EditSelectAll), &selectAll);
    EXPECT_FALSE(paste.isVisible());
    EXPECT_FALSE(selectAll.isVisible());
    doc.documentKind = DocKindArchivedText;
    view->UpdateCommand(Cmd(CommandId::EditPaste), &paste);
    EXPECT_TRUE(paste.isVisible());
    doc.documentKind = DocKindTemplate;

    // Zoom steps stop at their limits and apply to the page.
    g_appState.zoom = 200;
    view->OnZoomIn();
    EXPECT_EQ(g_appState.zoom, 200);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 2.0);
    view->OnZoom100();
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
}

TEST_F(ViewTest, WindowExternalCallsReachTheViewWithCheckedArguments)
{
    // Change-template mode: clauses are clickable; a page script calls early.
    doc.body.bodyTree.GetRaz(doc.body.FindClauseSection())->GetPar(0)->GetPun(0)->text2 +=
        QStringLiteral("<SCRIPT>window.external.TextRefresh().then(v => window.__early = v);</SCRIPT>");
    g_appState.viewMode = ViewModeChangeTemplate;
    g_appState.developMode = 1;
    services.questionsOnLoad = true;
    Open();
    // The questions ran once, at the first display.
    EXPECT_EQ(services.firstQuestions, 1);
    EXPECT_EQ(doc.m_bFirstActivation, 0);

    // A call made while the page was still loading was queued and answered.
    EXPECT_TRUE(WaitUntil([&] {
        return RunJs(*view, QStringLiteral("window.__early || ''")).toString().startsWith(QStringLiteral("Test - "));
    }));

    QSignalSpy calls(view.get(), &CTervikView::externalCalled);
    // A click on the clause opens the structure editor at clause 0 of group 0.
    RunJs(*view, QStringLiteral("document.querySelectorAll('a')[1].click(); true"));
    ASSERT_TRUE(WaitUntil([&] { return calls.count() >= 1; }));
    EXPECT_EQ(services.structureCodes, QList<int>{0});

    // Wrong types, names in another letter case, too few arguments: nothing.
    RunJs(*view, QStringLiteral("window.external.Bing('1', 0, 0); window.external.bing(1, 0, 0);"
                                "window.external.Bing(1, 0); window.external.Bing(2.5, 0, 0); true"));
    ASSERT_TRUE(WaitUntil([&] { return calls.count() >= 5; }));
    EXPECT_EQ(services.structureCodes, QList<int>{0});

    // Results come back to the script.
    RunJs(*view, QStringLiteral("window.external.GetPageParam(5).then(function (v) { window.__r = v; }); true"));
    EXPECT_TRUE(WaitUntil([&] {
        return RunJs(*view, QStringLiteral("window.__r || ''")).toString() == QStringLiteral("6.732270in");
    }));

    // A page script that deletes the program's object only hurts its own page.
    // The channel takes calls in order: once a call made after the deletion
    // is answered (or the object is gone), the deletion was dealt with.
    RunJs(*view, QStringLiteral("new QWebChannel(qt.webChannelTransport, c => {"
                                " const o = c.objects.tervikExternal; o.deleteLater();"
                                " o.invoke(1, 'GetPageParam', [5], v => { window.__afterDelete = 1; }); }); true"));
    ASSERT_TRUE(WaitUntil([&] {
        return view->findChild<CTervikExternal*>() == nullptr ||
               RunJs(*view, QStringLiteral("window.__afterDelete || 0")).toInt() == 1;
    })) << "the page script did not reach the program's object";

    // A second page load does not run the questions again, and its calls work.
    QSignalSpy complete(view.get(), &CTervikView::documentComplete);
    view->LoadPage(ViewModeChangeTemplate);
    ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; }));
    EXPECT_EQ(services.firstQuestions, 1);
    RunJs(*view, QStringLiteral("window.external.GetPageParam(1).then(v => window.__w = v); true"));
    EXPECT_TRUE(WaitUntil([&] {
        return RunJs(*view, QStringLiteral("window.__w || ''")).toString() == QStringLiteral("8.267700in");
    }));
}

// The second click of a double-click reaches the program while the dialog of
// the first is open: it must not open a second dialog over it (a second record
// card, whose OK would write its stale values back). Another call waits for the
// dialog and then runs.
TEST_F(ViewTest, ACallThatComesWhileTheSameCallRunsIsNotRunAgain)
{
    g_appState.viewMode = ViewModeChangeTemplate;
    g_appState.developMode = 1;
    Open();
    services.whileStructureEditorIsOpen = [&] {
        RunJs(*view, QStringLiteral("window.external.Bing(1, 0, 0).then(v => window.__second = 'answered');"
                                    "window.external.GetPageParam(5).then(v => window.__other = v); true"));
        EXPECT_TRUE(WaitUntil([&] {
            return RunJs(*view, QStringLiteral("window.__second || ''")).toString() == QStringLiteral("answered");
        }));
        EXPECT_EQ(RunJs(*view, QStringLiteral("window.__other || ''")).toString(), QString());
    };
    RunJs(*view, QStringLiteral("document.querySelectorAll('a')[1].click(); true"));
    EXPECT_TRUE(WaitUntil([&] {
        return RunJs(*view, QStringLiteral("window.__other || ''")).toString() == QStringLiteral("6.732270in");
    }));
    EXPECT_EQ(services.structureCodes, QList<int>{0});
}

TEST_F(ViewTest, TextEditModeKeepsTheHandEditedTextAndItIsSaved)
{
    Open();
    Switch(ViewModeEditText);
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.designMode")).toString(), QStringLiteral("on"));
    EXPECT_FALSE(view->IsPageDirty());

    TypeAtEndOfClause(QStringLiteral(" Срок поставки 10 дней."));
    // And keys typed on the keyboard at the caret.
    view->setFocus();
    QTest::keyClicks(view->focusProxy() ? view->focusProxy() : view.get(), QStringLiteral(" (v2)"));
    ASSERT_TRUE(WaitUntil([&] {
        return view->IsPageDirty() && view->GetBodyHtml().contains(QStringLiteral("Срок поставки 10 дней. (v2)"));
    })) << qPrintable(view->GetBodyHtml().right(400));
    EXPECT_TRUE(doc.IsModified());

    // Leaving the mode keeps the edited page in the document…
    Switch(ViewModeCompose);
    const QString kept = doc.body.bodyTree.header.text4;
    EXPECT_TRUE(kept.contains(QStringLiteral("Срок поставки 10 дней. (v2)"))) << qPrintable(kept.left(300));
    EXPECT_TRUE(kept.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);

    // …which is saved with the template and shown again in the edit mode.
    const QString path = testenv::MakeTempFolder(QStringLiteral("saved")) + QStringLiteral("Договор.adf");
    ASSERT_TRUE(doc.SaveFile(path));
    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    EXPECT_EQ(reread.body.bodyTree.header.text4, kept);
    Switch(ViewModeEditText);
    EXPECT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("Срок поставки 10 дней.")); }));
    EXPECT_FALSE(view->IsPageDirty());
}

TEST_F(ViewTest, RegenerateDropsTheHandEdits)
{
    Open();
    Switch(ViewModeEditText);
    TypeAtEndOfClause(QStringLiteral(" Лишний текст."));
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty(); }));

    QSignalSpy pushed(view.get(), &CTervikView::bodyMirrorChanged);
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::Regenerate)));
    ASSERT_TRUE(WaitUntil([&] { return pushed.count() > 0; }));
    EXPECT_FALSE(view->GetBodyHtml().contains(QStringLiteral("Лишний текст.")));
    EXPECT_TRUE(view->GetBodyHtml().contains(QStringLiteral("Поставщик обязуется")));
    EXPECT_FALSE(view->IsPageDirty());
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());

    // Nothing is kept when the mode is left afterwards.
    Switch(ViewModeCompose);
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
}

TEST_F(ViewTest, NavigationAwayAndDragsAreRefused)
{
    Open();
    const QUrl shown = view->page()->url();
    // A script sends the page elsewhere: refused by the view's page.
    RunJs(*view, QStringLiteral("location.href = 'https://example.com/'; true"));
    EXPECT_TRUE(WaitUntil([&] { return view->Page()->RefusedNavigations() >= 1; }));
    // A link to a local file, a new window, a form: none leaves the page. The
    // form is sent last; once the view has refused it, the page stays.
    QSignalSpy refused(view->Page(), &CTervikPage::navigationRefused);
    RunJs(*view, QStringLiteral("var a = document.createElement('a'); a.href = 'file:///etc/passwd';"
                                "document.body.appendChild(a); a.click();"
                                "var f = document.createElement('form'); f.action = 'https://example.com/';"
                                "document.body.appendChild(f); f.submit(); true"));
    EXPECT_EQ(RunJs(*view, QStringLiteral("window.open('https://example.com/') === null")).toBool(), true);
    EXPECT_TRUE(WaitUntil([&] {
        for (const QList<QVariant>& arguments : refused)
            if (arguments.at(0).toUrl().host() == QStringLiteral("example.com"))
                return true;
        return false;
    })) << "the form was never sent";
    EXPECT_EQ(view->page()->url(), shown);
    EXPECT_TRUE(view->HasPage());

    // A drag started on any element is cancelled, in this page and the next.
    const QString drag = QStringLiteral(
        "(function(){ var e = new DragEvent('dragstart', {bubbles: true, cancelable: true});"
        " return !document.querySelector('div').dispatchEvent(e); })()");
    EXPECT_TRUE(WaitUntil([&] { return RunJs(*view, drag).toBool(); }));
    Switch(ViewModeEditText);
    EXPECT_TRUE(WaitUntil([&] { return RunJs(*view, drag).toBool(); }));
}

TEST_F(ViewTest, FontSizeOfTheSelection)
{
    Open();
    Switch(ViewModeEditText);
    QSignalSpy complete(view.get(), &CTervikView::documentComplete);
    view->StreamHtml(QStringLiteral("<HTML><HEAD></HEAD><BODY><P id=p>один <FONT size=5 id=big>два</FONT> три "
                                    "<FONT size=2 id=small>четыре</FONT></P></BODY></HTML>"));
    ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; }));
    auto select = [&](const QString& js) { ASSERT_TRUE(RunJs(*view, js + QStringLiteral("; true")).toBool()); };
    auto fontSize = [&] {
        auto result = std::make_shared<int>(-1);
        view->m_domDocument.Attach(view.get());
        view->m_domDocument.GetSelectionFontSize([result](int points) { *result = points; });
        WaitUntil([&] { return *result != -1; });
        return *result;
    };

    select(QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('big'));"
                          "getSelection().removeAllRanges(); getSelection().addRange(r)"));
    EXPECT_EQ(fontSize(), 24);

    // No size around "один": the page default, and the page gets one STYLE.
    select(QStringLiteral("var r = document.createRange(); r.setStart(document.getElementById('p').firstChild, 1);"
                          "r.collapse(true); getSelection().removeAllRanges(); getSelection().addRange(r)"));
    EXPECT_EQ(fontSize(), 16);
    EXPECT_EQ(fontSize(), 16);
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.head.getElementsByTagName('style').length")).toInt(), 1);

    // 14 points on "один": the other FONT of the paragraph gets them as well.
    select(QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('p').firstChild);"
                          "getSelection().removeAllRanges(); getSelection().addRange(r)"));
    auto applied = std::make_shared<int>(-1);
    view->m_domDocument.SetSelectionFontSize(14, [applied](bool ok) { *applied = ok ? 1 : 0; });
    ASSERT_TRUE(WaitUntil([&] { return *applied != -1; }));
    EXPECT_EQ(*applied, 1);
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.getElementById('small').style.fontSize + '|' +"
                                          "document.getElementById('small').getAttribute('size')"))
                  .toString(),
              QStringLiteral("14pt|null"));
    EXPECT_EQ(fontSize(), 14);

    // Bold on the selection: the toggle's check mark follows the engine.
    auto bold = std::make_shared<int>(-1);
    view->ExecuteEditCommand(IdmBold, QVariant(), [bold](bool ok) { *bold = ok ? 1 : 0; });
    ASSERT_TRUE(WaitUntil([&] { return *bold != -1; }));
    EXPECT_EQ(*bold, 1);
    QAction boldAction;
    view->UpdateCommand(Cmd(CommandId::Bold), &boldAction);
    EXPECT_TRUE(WaitUntil([&] { return boldAction.isChecked(); }));
    EXPECT_TRUE(WaitUntil([&] { return view->IsPageDirty(); }));
}

TEST_F(ViewTest, TheFontDialogOpensAtTheSelectionsFontAndAppliesWhatIsChosen)
{
    // Program A's «Шрифт» of the edit view (program B's context menu opens the same dialog).
    ASSERT_NO_FATAL_FAILURE(ShowInProgramAsEditView(
        QStringLiteral("<P id=p>один <FONT face='Liberation Mono' style='font-size:14pt' id=f><B id=b>два</B></FONT> три</P>"),
        QStringLiteral("b")));

    QFont shown;
    bool closed = false;
    uitest::WithModal(
        [&] {
            view->OnCommand(32845);
            WaitUntil([&] { return closed; });
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->currentFont();
            // Italic and underlined instead of bold; face and size kept.
            QFont chosen = shown;
            chosen.setStyleName(QStringLiteral("Italic")); // as a pick in the style list gives it
            chosen.setBold(false);
            chosen.setItalic(true);
            chosen.setUnderline(true);
            dialog->setCurrentFont(chosen);
            dialog->accept();
            closed = true;
        });
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Mono")) << shown.toString().toStdString();
    EXPECT_EQ(shown.pointSize(), 14);
    EXPECT_TRUE(shown.bold());
    EXPECT_FALSE(shown.italic()) << shown.toString().toStdString();
    EXPECT_FALSE(shown.underline());

    const QString state = QStringLiteral("['bold','italic','underline'].map(function(c){"
                                         "return document.queryCommandState(c) ? 1 : 0; }).join('')");
    EXPECT_TRUE(WaitUntil([&] { return RunJs(*view, state).toString() == QStringLiteral("011"); }))
        << RunJs(*view, state).toString().toStdString();
    // The text keeps its face and size.
    EXPECT_EQ(RunJs(*view, QStringLiteral("var n = getSelection().anchorNode; var e = n.nodeType == 1 ? n : "
                                          "n.parentNode; getComputedStyle(e).fontSize"))
                  .toString(),
              QStringLiteral("18.6667px"));
}

TEST_F(ViewTest, TheFontDialogOpensAtTheFaceThatStandsInForAMissingOne)
{
    // The templates name faces this machine lacks («Times New Roman»): the
    // dialog opens at the face the page shows in its place, in bold, and an OK
    // without a change leaves the page's face as it was.
    if (QFontDatabase::families().contains(QStringLiteral("Times New Roman")))
        GTEST_SKIP() << "this machine has «Times New Roman»: no face stands in for it";
    ASSERT_NO_FATAL_FAILURE(ShowInProgramAsEditView(
        QStringLiteral("<P id=p>один <FONT face='Times New Roman' style='font-weight:700;font-size:12pt' "
                       "id=f>ПОРЯДОК</FONT> три</P>"),
        QStringLiteral("f")));
    const QString page = RunJs(*view, QStringLiteral("document.body.innerHTML")).toString();
    QFont shown;
    bool closed = false;
    uitest::WithModal(
        [&] {
            view->OnCommand(32845);
            WaitUntil([&] { return closed; });
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->currentFont();
            dialog->accept();
            closed = true;
        });
    EXPECT_EQ(shown.family(), QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
    EXPECT_EQ(shown.pointSize(), 12);
    EXPECT_TRUE(shown.bold()) << shown.toString().toStdString();
    EXPECT_FALSE(shown.italic()) << shown.toString().toStdString();
    // Nothing was chosen: nothing changes (the answers of the page come in order).
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.body.innerHTML")).toString(), page);
}

TEST_F(ViewTest, ClosingTheViewCutsOffThePendingScriptAnswers)
{
    // Each command asks the page and waits for its answer; the view closes
    // before the page answered. The page goes with the view and settles what
    // it still owed then: no answer may reach the closed view or the command.
    struct Case {
        const char* what;
        std::function<void(CTervikView&, int&)> ask;
    };
    const Case cases[] = {
        {"command status",
         [](CTervikView& v, int& answers) {
             v.QueryCommandStatus(IdmBold, [&answers](const CTervikView::CommandStatus&) { ++answers; });
         }},
        {"editing command",
         [](CTervikView& v, int& answers) { v.ExecuteEditCommand(IdmBold, QVariant(), [&answers](bool) { ++answers; }); }},
        {"font size of the selection",
         [](CTervikView& v, int& answers) {
             v.m_domDocument.Attach(&v);
             v.m_domDocument.GetSelectionFontSize([&answers](int) { ++answers; });
         }},
        {"body replaced from the program",
         [](CTervikView& v, int& answers) {
             v.RefreshBody(0);
             v.QueryCommandStatus(IdmBold, [&answers](const CTervikView::CommandStatus&) { ++answers; });
         }},
    };
    MessageRecorder messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        int answers = 0;
        c.ask(*view, answers);
        c.ask(*view, answers);
        view.reset();
        EXPECT_EQ(answers, 0);
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
}

TEST_F(ViewTest, ExportAndSaveAsFromTheView)
{
    MessageRecorder messages;
    const QString temp = testenv::MakeTempFolder(QStringLiteral("private-temp"));
    const QString savedTemp = g_dataFolders.tempFolder;
    g_dataFolders.tempFolder = temp;
    const QString other = temp + QStringLiteral("Договор поставки угля.doc");
    ASSERT_TRUE(testenv::WriteFileBytes(other, "another document's export"));
    Open();

    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::ExportWord)));
    ASSERT_EQ(services.opened.size(), 1);
    const QString exported = services.opened.constFirst();
    EXPECT_EQ(exported, temp + QStringLiteral("Договор поставки.doc"));
    // The Word file is Rich Text: letters beyond ASCII as Unicode escapes.
    QByteArray escaped;
    for (const QChar c : QStringLiteral("Поставщик обязуется"))
        escaped += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode())) : "\\u" + QByteArray::number(c.unicode()) + '?';
    const QByteArray written = testenv::ReadFileBytes(exported);
    EXPECT_TRUE(written.startsWith("{\\rtf1"));
    EXPECT_TRUE(written.contains(escaped)) << written.constData();

    // Save as ".ADF": a template copy; the document keeps its own file.
    doc.filePath = temp + QStringLiteral("Договор поставки.adf");
    services.saveAsPath = testenv::MakeTempFolder(QStringLiteral("saveas")) + QStringLiteral("Копия.ADF");
    EXPECT_TRUE(view->OnCommand(Cmd(CommandId::SaveAs)));
    CTervikDoc copy;
    EXPECT_TRUE(copy.LoadFile(services.saveAsPath));
    EXPECT_EQ(doc.filePath, temp + QStringLiteral("Договор поставки.adf"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('\n')));

    // The window's own exports go with it; other documents' files stay.
    view.reset();
    EXPECT_FALSE(QFile::exists(exported));
    EXPECT_TRUE(QFile::exists(other));
    g_dataFolders.tempFolder = savedTemp;
}

TEST_F(ViewTest, PicturesOnlyFromTheDataFolders)
{
    const QString root = testenv::MakeTempFolder(QStringLiteral("pictures"));
    const QString pictures = root + QStringLiteral("Рисунки/");
    const QString outside = root + QStringLiteral("Другое/");
    QDir().mkpath(pictures);
    QDir().mkpath(outside);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(pictures + QStringLiteral("герб.png")));
    ASSERT_TRUE(image.save(outside + QStringLiteral("чужой.png")));
    const QString savedPictures = g_dataFolders.picturesFolder;
    g_dataFolders.picturesFolder = pictures;

    Open();
    QSignalSpy complete(view.get(), &CTervikView::documentComplete);
    view->StreamHtml(QStringLiteral("<HTML><BODY><IMG id=in src='%1герб.png'><IMG id=out src='%2чужой.png'>"
                                    "<IMG id=net src='http://127.0.0.1:9/x.png'></BODY></HTML>")
                         .arg(pictures, outside));
    ASSERT_TRUE(WaitUntil([&] { return complete.count() > 0; }));
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.getElementById('in').naturalWidth")).toInt(), 4);
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.getElementById('out').naturalWidth")).toInt(), 0);
    EXPECT_EQ(RunJs(*view, QStringLiteral("document.getElementById('net').naturalWidth")).toInt(), 0);
    g_dataFolders.picturesFolder = savedPictures;
}

// Program B's "Печать" menu: page set-up, print and preview reach the program.
TEST_F(ViewTest, PrintMenuCommandsReachTheProgram)
{
    Open();
    for (const int command : {57605, 57607, 57609})
        EXPECT_TRUE(view->OnCommand(command)) << command;
    EXPECT_EQ(services.printCalls,
              (QStringList{QStringLiteral("page"), QStringLiteral("print"), QStringLiteral("preview")}));
}
