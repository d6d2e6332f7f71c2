// Program B with several documents open, as a user works with them: the
// document the user works on stays the active one through ribbon clicks (a
// quick style, another tab, hiding the ribbon), the main title names it from
// the start, and a ribbon command that acts on the page leaves the keyboard
// focus on the page.
#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>

#include "common/testenv.h"
#include "common/uitest.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "htmlview/ui/tervikview.h"
#include "model/body.h"
#include "platform/commandids.h"
#include "platform/settingsstore.h"
#include "programb/commandids_b.h"
#include "programb/ui/holderapp.h"
#include "programb/ui/mainframe.h"
#include "programb/ui/ribbonbar.h"
#include "programb_ui/programbtest.h"

namespace {

using uitest::WaitUntil;

constexpr int kRibbonUndo = 57643; // «Отменить» of «Буфер обмена»

class ProgramBDocuments : public ProgramBTest {
protected:
    // Program B started as a user starts it («Документ 1»), then the three
    // templates opened: four documents.
    void OpenFourDocuments()
    {
        // A window wide enough for every ribbon button's caption.
        StoreWindow(2400, 900, false);
        ASSERT_TRUE(progb::theApp.InitInstance({}));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        for (const QString& name :
             {QStringLiteral("Договор займа"), QStringLiteral("Договоры"), QStringLiteral("Доверенность")}) {
            ASSERT_NE(progb::theApp.OpenDocumentFile(MakeTemplate(name + QStringLiteral(".adf"))), nullptr);
            ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
            ASSERT_TRUE(TitleShowsEverywhere(name));
        }
        ASSERT_EQ(Frame().ChildFrames().size(), 4);
    }
    // The main window's placement (not maximised) and the ribbon's state as
    // the last run left them.
    void StoreWindow(int width, int height, bool ribbonMinimized)
    {
        CSettingsStore store;
        store.SetNumber(QStringLiteral("csx"), 0);
        store.SetNumber(QStringLiteral("csy"), 10);
        store.SetNumber(QStringLiteral("cscx"), uint32_t(width));
        store.SetNumber(QStringLiteral("cscy"), uint32_t(height + 10));
        store.SetNumber(QStringLiteral("show"), 1);
        store.SetNumber(QStringLiteral("Show_Toolbar"), ribbonMinimized ? 1 : 0);
    }
    QTabBar* DocumentTabs() { return Frame().MdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly); }
    // The user picks a document: a click on its tab.
    void PickDocument(const QString& title)
    {
        QTabBar* tabs = DocumentTabs();
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                ASSERT_TRUE(TitleShowsEverywhere(title));
                ASSERT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
                return;
            }
        FAIL() << "no tab " << title.toStdString();
    }
    // A ribbon tab chosen with a click.
    void ClickRibbonTab(int index)
    {
        QTabBar* tabs = Frame().RibbonBar()->TabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        EXPECT_EQ(Frame().RibbonBar()->CurrentTab(), index);
    }
    QToolButton* RibbonButton(int tab, int id)
    {
        QWidget* panel = Frame().RibbonBar()->Panel(tab);
        return panel ? panel->findChild<QToolButton*>(QStringLiteral("id%1").arg(id)) : nullptr;
    }
    // The keyboard focus is on the active document's page.
    bool PageHasFocus()
    {
        QWidget* focus = QApplication::focusWidget();
        CTervikView* view = View();
        return focus && view && (focus == view || view->isAncestorOf(focus));
    }
    // The document windows' titles with the mode of each document.
    QStringList Modes()
    {
        QStringList modes;
        for (::CChildFrame* frame : Frame().ChildFrames())
            modes << frame->GetDocument()->GetTitle() + QLatin1Char(':') +
                         QString::number(StoredViewMode(frame->GetDocument()->body));
        return modes;
    }
};

TEST_F(ProgramBDocuments, TheMainTitleNamesTheFirstDocumentFromTheStart)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Документ 1")));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("ТЕРВИК Документ - Документ 1"));
}

// A document's name is text on its tab: an "&" in it shows as itself (the
// tab bar reads a single "&" as a mnemonic and would show «Ромашка _Co»),
// whatever writes the tab's text again (the title, the modified mark).
TEST_F(ProgramBDocuments, AnAmpersandInTheNameShowsOnItsTab)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    const QString name = QStringLiteral("Ромашка & Co");
    ASSERT_NE(progb::theApp.OpenDocumentFile(MakeTemplate(name + QStringLiteral(".adf"))), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    QTabBar* tabs = DocumentTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return tabs->tabText(tabs->currentIndex()) == QStringLiteral("Ромашка && Co"); }))
        << tabs->tabText(tabs->currentIndex()).toStdString();
    EXPECT_EQ(Frame().ActiveDocument()->GetTitle(), name);
    // Written again by the area when the document's title changes (a record
    // filed under a name with "&").
    Frame().ActiveDocument()->SetTitle(QStringLiteral("A & B & C"));
    EXPECT_TRUE(WaitUntil([&] { return tabs->tabText(tabs->currentIndex()) == QStringLiteral("A && B && C"); }))
        << tabs->tabText(tabs->currentIndex()).toStdString();
}

// Two open documents of the same name from different folders: their tabs
// and the main title show each one's path from the folder that tells them
// apart, as the recent-files list does; alone again, the name is enough.
TEST_F(ProgramBDocuments, NamesakesFromDifferentFoldersAreToldApart)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    const QString first = MakeTemplate(QStringLiteral("Доверенность.adf"));
    const QString second = MakeTemplate(QStringLiteral("Доверенность.adf"));
    const auto shown = [](const QString& path) {
        const QFileInfo file(path);
        return QString(QChar(0x2026)) + QLatin1Char('/') + file.absoluteDir().dirName() +
               QStringLiteral("/Доверенность");
    };
    ASSERT_NE(progb::theApp.OpenDocumentFile(first), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    ASSERT_TRUE(WaitUntil([&] { return ActiveTabText() == QStringLiteral("Доверенность"); }));
    CTervikDoc* firstDoc = Frame().ActiveDocument();
    ASSERT_NE(progb::theApp.OpenDocumentFile(second), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    EXPECT_TRUE(WaitUntil([&] { return ActiveTabText() == shown(second); })) << ActiveTabText().toStdString();
    EXPECT_TRUE(Frame().windowTitle().endsWith(QStringLiteral(" - ") + shown(second)))
        << Frame().windowTitle().toStdString();
    QStringList tabs;
    for (int i = 0; i < DocumentTabs()->count(); ++i)
        tabs << DocumentTabs()->tabText(i);
    EXPECT_TRUE(tabs.contains(shown(first))) << tabs.join(QLatin1Char('|')).toStdString();
    // The documents keep their own titles.
    EXPECT_EQ(firstDoc->GetTitle(), QStringLiteral("Доверенность"));
    EXPECT_EQ(Frame().ActiveDocument()->GetTitle(), QStringLiteral("Доверенность"));

    // The second closed: the first is «Доверенность» again.
    g_appState.autosaveTemplate = 1;
    Frame().ActiveChildFrame()->close();
    EXPECT_TRUE(WaitUntil([&] {
        const QList<::CChildFrame*> frames = Frame().ChildFrames();
        return std::any_of(frames.begin(), frames.end(), [&](::CChildFrame* frame) {
            return frame->GetDocument() == firstDoc && frame->windowTitle() == QStringLiteral("Доверенность");
        });
    }));
    PickDocument(QStringLiteral("Доверенность"));
}

// The window's X with two changed documents and a third on screen: each
// question comes with its own document in front (its tab current) and names
// it, and its answer is for that document alone; Cancel stops the close
// there, before the next document is asked.
TEST_F(ProgramBDocuments, ClosingTheWindowAsksAboutEachChangedDocumentWithItInFront)
{
    ASSERT_NO_FATAL_FAILURE(OpenFourDocuments());
    g_appState.autosaveTemplate = 0;
    CTervikDoc* loan = nullptr;
    CTervikDoc* power = nullptr;
    for (::CChildFrame* frame : Frame().ChildFrames()) {
        CTervikDoc* doc = frame->GetDocument();
        if (doc->GetTitle() == QStringLiteral("Договор займа"))
            loan = doc;
        if (doc->GetTitle() == QStringLiteral("Доверенность"))
            power = doc;
    }
    ASSERT_TRUE(loan && power);
    const QString loanPath = loan->GetPathName();
    const QString powerPath = power->GetPathName();
    // A write shows in the file's time, an hour back until then.
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& path : {loanPath, powerPath}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    const auto written = [&](const QString& path) { return QFileInfo(path).lastModified() > anHourAgo.addSecs(60); };
    loan->m_bEditBufferChanged = 1;
    power->m_bEditBufferChanged = 1;
    PickDocument(QStringLiteral("Договоры"));

    struct Asked {
        QString text;
        QString active; // the document in front
        QString tab;    // the current document tab
    };
    std::vector<Asked> asked;
    std::deque<MsgReply> replies;
    const MessageHandler previous = SetMessageHandler([&](const MessageRequest& request) {
        CTervikDoc* active = Frame().ActiveDocument();
        asked.push_back({request.text, active ? active->GetTitle() : QString(), ActiveTabText()});
        if (replies.empty())
            return DefaultReply(request.buttons);
        const MsgReply reply = replies.front();
        replies.pop_front();
        return reply;
    });
    const auto expectAskedAbout = [&](size_t index, const QString& title) {
        ASSERT_LT(index, asked.size());
        EXPECT_EQ(asked[index].active, title);
        EXPECT_EQ(asked[index].tab, title);
        EXPECT_TRUE(asked[index].text.contains(title)) << asked[index].text.toStdString();
    };

    // Cancel to the first question: nothing closes, nobody else is asked.
    replies = {MsgReply::Cancel};
    Frame().windowHandle()->close();
    ASSERT_EQ(asked.size(), 1u);
    expectAskedAbout(0, QStringLiteral("Договор займа"));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(loan->m_bEditBufferChanged, 1);
    EXPECT_EQ(power->m_bEditBufferChanged, 1);
    EXPECT_FALSE(written(loanPath));

    // «Нет» to the first, «Да» to the second: each for its own document.
    asked.clear();
    replies = {MsgReply::No, MsgReply::Yes};
    Frame().windowHandle()->close();
    SetMessageHandler(previous);
    ASSERT_EQ(asked.size(), 2u);
    expectAskedAbout(0, QStringLiteral("Договор займа"));
    expectAskedAbout(1, QStringLiteral("Доверенность"));
    EXPECT_FALSE(written(loanPath));
    EXPECT_TRUE(written(powerPath));
}

// A start with the ribbon minimised (as the last run left it): «Вид»'s split
// button is «Показать», by its caption and by its tooltip, whatever room the
// panel gives its caption.
TEST_F(ProgramBDocuments, AMinimisedStartNamesTheViewButtonShow)
{
    StoreWindow(1200, 800, true);
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    progb::CRibbonBar* ribbon = Frame().RibbonBar();
    ASSERT_TRUE(ribbon->IsMinimized());
    QToolButton* show = RibbonButton(1, Cmd(CommandIdB::ToggleRibbonAndWorkspace));
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return show->text() == QStringLiteral("Показать"); })) << show->text().toStdString();
    EXPECT_EQ(show->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Показать"));

    // The same in the panel dropped down from «Настройка».
    ClickRibbonTab(1);
    ASSERT_TRUE(ribbon->IsMinimizedPanelShown());
    ASSERT_TRUE(show->isVisible());
    EXPECT_EQ(show->text(), QStringLiteral("Показать"));
    EXPECT_EQ(show->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Показать"));

    // Shown again: «Скрыть».
    Frame().Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->trigger();
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_TRUE(WaitUntil([&] { return show->text() == QStringLiteral("Скрыть"); }));
    EXPECT_EQ(show->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Скрыть"));
}

// A quick style picked on «Договор займа», then «Настройка»: the mode change
// lands on «Договор займа», which stays active with the focus on its page.
TEST_F(ProgramBDocuments, AQuickStyleAndATabChangeKeepTheActiveDocument)
{
    OpenFourDocuments();
    PickDocument(QStringLiteral("Договор займа"));
    CTervikView* loanView = View();

    QListView* gallery = Frame().RibbonBar()->QuickStylesGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->isVisible());
    const QRect item = gallery->visualRect(gallery->model()->index(1, 0));
    QTest::mouseClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(Frame().RibbonBar()->PickedQuickStyle(), 1);
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договор займа")));
    EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));

    ClickRibbonTab(1);
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договор займа")));
    EXPECT_EQ(View(), loanView);
    EXPECT_EQ(Modes(), (QStringList{QStringLiteral("Документ 1:0"), QStringLiteral("Договор займа:1"),
                                    QStringLiteral("Договоры:0"), QStringLiteral("Доверенность:0")}));
    EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
}

// «Настройка» → «Вид» → «Скрыть» (the button, or «Скрыть ленту» from its
// list): the ribbon goes, «Договоры» stays active and named in the main title.
TEST_F(ProgramBDocuments, HidingTheRibbonKeepsTheActiveDocument)
{
    OpenFourDocuments();
    PickDocument(QStringLiteral("Договоры"));
    progb::CRibbonBar* ribbon = Frame().RibbonBar();
    ClickRibbonTab(1);
    ASSERT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));

    QToolButton* hide = RibbonButton(1, Cmd(CommandIdB::ToggleRibbonAndWorkspace));
    ASSERT_NE(hide, nullptr);
    ASSERT_TRUE(hide->isVisible());
    // The main part of the split button.
    QTest::mouseClick(hide, Qt::LeftButton, Qt::NoModifier, QPoint(4, hide->height() / 2));
    ASSERT_TRUE(ribbon->IsMinimized());
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));
    EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));

    // Back (Ctrl+F1), then «Скрыть ленту» from the split button's list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_FALSE(ribbon->IsMinimized());
    ASSERT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));
    ASSERT_TRUE(hide->isVisible());
    ASSERT_NE(hide->menu(), nullptr);
    QMenu* list = hide->menu();
    list->popup(hide->mapToGlobal(QPoint(0, hide->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QAction* hideRibbon = nullptr;
    for (QAction* entry : list->actions())
        if (entry->data().toInt() == Cmd(CommandIdB::ToggleRibbon))
            hideRibbon = entry;
    ASSERT_NE(hideRibbon, nullptr);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->actionGeometry(hideRibbon).center());
    ASSERT_TRUE(WaitUntil([&] { return !list->isVisible(); }));
    ASSERT_TRUE(ribbon->IsMinimized());
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));
    EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
    EXPECT_EQ(Modes(), (QStringList{QStringLiteral("Документ 1:0"), QStringLiteral("Договор займа:0"),
                                    QStringLiteral("Договоры:1"), QStringLiteral("Доверенность:0")}));
}

// After a click on «Отменить» the next key is the page's.
TEST_F(ProgramBDocuments, AfterUndoFromTheRibbonTheNextKeyReachesThePage)
{
    OpenFourDocuments();
    PickDocument(QStringLiteral("Договоры"));
    ClickRibbonTab(2);
    CTervikView* view = View();
    ASSERT_TRUE(WaitUntil([&] { return view->HasPage() && view->m_nViewMode == ViewModeEditText; }));
    ASSERT_TRUE(WaitUntil([&] {
        QString mode;
        bool done = false;
        view->Page()->runJavaScript(QStringLiteral("document.designMode"), [&](const QVariant& value) {
            mode = value.toString();
            done = true;
        });
        return WaitUntil([&] { return done; }, 5000) && mode == QStringLiteral("on");
    }));
    ASSERT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
    // The caret at the end of the text.
    bool placed = false;
    view->Page()->runJavaScript(QStringLiteral("(function(){var r=document.createRange();"
                                               "r.selectNodeContents(document.body);r.collapse(false);"
                                               "var s=window.getSelection();s.removeAllRanges();s.addRange(r);"
                                               "document.body.focus();return true;})()"),
                                [&](const QVariant&) { placed = true; });
    ASSERT_TRUE(WaitUntil([&] { return placed; }));
    uitest::TypeKeys(QApplication::focusWidget(), QStringLiteral("Ю"));
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("Ю")); }));

    QToolButton* undo = RibbonButton(2, kRibbonUndo);
    ASSERT_NE(undo, nullptr);
    Frame().UpdateCommandUI();
    ASSERT_TRUE(WaitUntil([&] { return undo->isVisible() && undo->isEnabled(); }));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return !view->GetBodyHtml().contains(QStringLiteral("Ю")); }));
    ASSERT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
    uitest::TypeKeys(QApplication::focusWidget(), QStringLiteral("Щ"));
    EXPECT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("Щ")); }))
        << view->GetBodyHtml().right(200).toStdString();
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));
}

} // namespace

namespace {

// A page in the background that takes the focus itself (as the page engine
// does on its own) does not become the active document.
TEST_F(ProgramBDocuments, ABackgroundPageTakingTheFocusStaysInTheBackground)
{
    OpenFourDocuments();
    PickDocument(QStringLiteral("Договоры"));
    for (::CChildFrame* frame : Frame().ChildFrames()) {
        if (frame->GetDocument()->GetTitle() != QStringLiteral("Документ 1"))
            continue;
        QWidget* page = frame->GetView()->focusProxy() ? frame->GetView()->focusProxy() : frame->GetView();
        page->setFocus(Qt::OtherFocusReason);
    }
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));
    EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
}

} // namespace

namespace {

QVariant PageScript(CTervikView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    view->Page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    WaitUntil([&] { return done; }, 10000);
    return result;
}

// «Правка» of «Договоры» with «Тверь» selected, as the font-box tests start.
class ProgramBFontBoxes : public ProgramBDocuments {
protected:
    void OpenEditModeWithWordSelected()
    {
        OpenFourDocuments();
        PickDocument(QStringLiteral("Договоры"));
        ClickRibbonTab(2);
        view = View();
        ASSERT_TRUE(WaitUntil([&] { return view->HasPage() && view->m_nViewMode == ViewModeEditText; }));
        ASSERT_TRUE(WaitUntil(
            [&] { return PageScript(view, QStringLiteral("document.designMode")).toString() == QStringLiteral("on"); }));
        ASSERT_TRUE(SelectWord());
    }
    bool SelectWord(const QString& word = QStringLiteral("Тверь"))
    {
        return PageScript(view, QStringLiteral("(function(){var t='%1';var w=document.evaluate(\"//text()[contains(.,'\"+t+\"')]\","
                                               "document.body,null,XPathResult.FIRST_ORDERED_NODE_TYPE,null).singleNodeValue;"
                                               "if(!w)return false;var i=w.data.indexOf(t);var r=document.createRange();"
                                               "r.setStart(w,i);r.setEnd(w,i+t.length);var s=window.getSelection();"
                                               "s.removeAllRanges();s.addRange(r);return true;})()")
                                    .arg(word))
            .toBool();
    }
    // The user clicks into the box and types over its text, one key at a
    // time, with the update passes that run meanwhile.
    void TypeIntoBox(QComboBox* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitUntil([&] { return box->hasFocus(); }));
        box->lineEdit()->selectAll();
        for (const QChar ch : text) {
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            Frame().UpdateCommandUI();
        }
    }
    // The page-script test of whether the page holds what a box gives.
    static QString Holds(bool face, const QString& what)
    {
        return face ? QStringLiteral("(new RegExp(%1, 'i')).test(document.body.innerHTML)").arg(ScriptString(what))
                    : QStringLiteral("(/font-size:\\s*%1pt/).test(document.body.innerHTML)").arg(what);
    }
    static QString ScriptString(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

    CTervikView* view = nullptr;
};

// A font or a size typed into «Правка»'s boxes reaches the page once, when
// the user confirms it with Enter, never half-typed on the update passes
// while typing (a size box's «1» is not 10, then 15); one «Отменить» takes
// it back. Leaving the box without Enter confirms nothing: the box shows the
// selection's font again and the page stays as it was.
TEST_F(ProgramBFontBoxes, AFontOrSizeTypedIntoTheBoxIsOneEditWhenConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditModeWithWordSelected());
    QToolButton* undo = RibbonButton(2, kRibbonUndo);
    ASSERT_NE(undo, nullptr);

    const struct {
        const char* how;
        bool face;
        const char* typed;
        const char* halfTyped; // what the page must not get meanwhile
        bool enter;            // else the box is left by a click on the page
    } cases[] = {
        {"face, Enter", true, "Liberation Mono", "Liberation Mono", true},
        {"face, leaving the box", true, "Liberation Mono", "Liberation Mono", false},
        {"size, Enter", false, "15", "1[0-9]", true},
        {"size, leaving the box", false, "15", "1[0-9]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QComboBox* box = c.face ? Frame().RibbonBar()->FontFaceBox() : Frame().RibbonBar()->FontSizeBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(SelectWord());
        ASSERT_NO_FATAL_FAILURE(TypeIntoBox(box, QString::fromLatin1(c.typed)));
        // Every script sent to the page before this one has run.
        EXPECT_FALSE(PageScript(view, Holds(c.face, QString::fromLatin1(c.halfTyped))).toBool())
            << "applied while typing";
        if (c.enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            view->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitUntil([&] { return !box->hasFocus(); })) << "the page takes the keys again";
        Frame().UpdateCommandUI();
        const QString applied = Holds(c.face, QString::fromLatin1(c.typed));
        if (!c.enter) {
            // Every script sent to the page before this one has run.
            EXPECT_FALSE(PageScript(view, applied).toBool()) << "applied without Enter";
            continue;
        }
        ASSERT_TRUE(WaitUntil([&] { return PageScript(view, applied).toBool(); }));
        // One «Отменить» takes it back.
        Frame().UpdateCommandUI();
        ASSERT_TRUE(WaitUntil([&] { return undo->isVisible() && undo->isEnabled(); }));
        QTest::mouseClick(undo, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return !PageScript(view, applied).toBool(); }))
            << view->GetBodyHtml().right(300).toStdString();
    }
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договоры")));
}

// The look of the text that holds a word, as the page draws it: the face
// and the size in pixels ("" when the page has no such text).
QString LookOf(CTervikView* view, const QString& word)
{
    return PageScript(view, QStringLiteral("(function(t){var w=document.evaluate(\"//text()[contains(.,'\"+t+\"')]\","
                                           "document.body,null,XPathResult.FIRST_ORDERED_NODE_TYPE,null).singleNodeValue;"
                                           "if(!w)return '';var s=getComputedStyle(w.parentElement);"
                                           "return s.fontFamily+'|'+s.fontSize;})('%1')")
                                .arg(word))
        .toString();
}

// A face or a size typed into its box for a selected word, the box left by a
// click at the end of another line and a key typed there: nothing typed is
// applied (no Enter confirmed it), neither to the word nor to the key's text,
// and the box shows the word's font again; the key's text stands where the
// click's caret landed.
TEST_F(ProgramBFontBoxes, LeavingABoxByAClickAppliesNothingTyped)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditModeWithWordSelected());
    const struct {
        const char* name;
        bool face;
        const char* typed;
        const char* word;
        const char* key;
        const char* look; // what the word's look then holds; "" nothing new
    } cases[] = {
        {"face", true, "Liberation Mono", "Место", "Ж", ""},
        {"size", false, "26", "заключения", "Щ", ""},
        {"a face that is no font", true, "Ppqqw", "Тверь", "Ю", ""},
    };
    QWidget* page = view->focusProxy() ? view->focusProxy() : view;
    const QString kClickedLine = QStringLiteral("Текст");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* box = c.face ? Frame().RibbonBar()->FontFaceBox() : Frame().RibbonBar()->FontSizeBox();
        ASSERT_NE(box, nullptr);
        const QString word = QString::fromUtf8(c.word);
        const QString typed = QString::fromUtf8(c.typed);
        const QString key = QString::fromUtf8(c.key);
        ASSERT_TRUE(SelectWord(word));
        // The box shows the word's font once two update passes agree.
        QString shown, last;
        for (int pass = 0; pass < 50 && (shown.isEmpty() || shown != last); ++pass) {
            last = shown;
            Frame().UpdateCommandUI();
            PageScript(view, QStringLiteral("0"));
            PageScript(view, QStringLiteral("0"));
            shown = box->currentText();
        }
        ASSERT_FALSE(shown.isEmpty());
        const QString before = LookOf(view, word);
        ASSERT_NO_FATAL_FAILURE(TypeIntoBox(box, typed));
        // A click past the end of a line above the word's (one that the
        // word's new look does not move, whether the click reaches the page
        // before the choice or after it).
        const QVariantList at =
            PageScript(view, QStringLiteral("(function(t){var w=document.evaluate(\"//text()[contains(.,'\"+t+\"')]\","
                                            "document.body,null,XPathResult.FIRST_ORDERED_NODE_TYPE,null).singleNodeValue;"
                                            "var r=document.createRange();r.selectNodeContents(w.parentElement.closest('div'));"
                                            "var l=r.getClientRects();var b=l[l.length-1];return [b.right+4,b.top+b.height/2];})('%1')")
                                 .arg(kClickedLine))
                .toList();
        ASSERT_EQ(at.size(), 2);
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(int(at[0].toDouble()), int(at[1].toDouble())));
        if (!*c.look) {
            EXPECT_EQ(box->currentText(), shown) << "the box shows the word's face again";
        }
        ASSERT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
        uitest::TypeKeys(page, key);
        ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(key); })) << view->GetBodyHtml().toStdString();
        Frame().UpdateCommandUI();
        const QString look = LookOf(view, word);
        const QString keyLook = LookOf(view, key);
        if (*c.look) {
            EXPECT_TRUE(look.contains(QString::fromUtf8(c.look))) << look.toStdString();
            EXPECT_FALSE(keyLook.contains(QString::fromUtf8(c.look))) << keyLook.toStdString();
        } else {
            EXPECT_EQ(look, before);
            EXPECT_FALSE(view->GetBodyHtml().contains(typed, Qt::CaseInsensitive)) << view->GetBodyHtml().toStdString();
            EXPECT_FALSE(keyLook.contains(typed, Qt::CaseInsensitive));
            EXPECT_FALSE(keyLook.contains(QStringLiteral("34.6667px"))) << keyLook.toStdString();
        }
        // The text typed at the click stands at the end of the clicked line.
        EXPECT_TRUE(PageScript(view, QStringLiteral("(function(t,k){var d=[].slice.call(document.querySelectorAll('div'))"
                                                    ".filter(function(e){return e.textContent.indexOf(t)>=0;})[0];"
                                                    "return !!d&&d.textContent.trim().slice(-k.length)===k;})('%1','%2')")
                                     .arg(kClickedLine, key))
                        .toBool())
            << view->GetBodyHtml().toStdString();
    }
}

// Escape in a font box drops what was typed: the box shows the selection's
// font again, the page takes the keys, and neither Escape nor a click on the
// page afterwards applies anything, not even the text the box shows again
// (the typed text never reaches the document). A mere visit to a box, left
// with a click on the page, applies nothing either. Each case starts after
// the user gave another word of the page another font or size in the box.
TEST_F(ProgramBFontBoxes, EscapeInAFontBoxAppliesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditModeWithWordSelected());
    const struct {
        const char* name;
        bool face;
        const char* typed; // empty: a visit, left with a click on the page
        const char* other; // what another word was given before
        const char* word;  // the word whose font the box shows (one a case)
    } cases[] = {
        {"face", true, "Qwzx Garbled", "Liberation Mono", "Тверь"},
        {"size", false, "26", "32", "Тверь"},
        {"size the box completes («2» shows 20)", false, "2", "32", "заключения"},
        {"face, a visit", true, "", "Liberation Mono", "Место"},
        {"size, a visit", false, "", "32", "Место"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* box = c.face ? Frame().RibbonBar()->FontFaceBox() : Frame().RibbonBar()->FontSizeBox();
        ASSERT_NE(box, nullptr);
        const QString other = QString::fromLatin1(c.other);
        ASSERT_TRUE(SelectWord(QStringLiteral("Текст")));
        ASSERT_NO_FATAL_FAILURE(TypeIntoBox(box, other));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
        ASSERT_TRUE(WaitUntil([&] { return PageScript(view, Holds(c.face, other)).toBool(); }));
        ASSERT_TRUE(SelectWord(QString::fromUtf8(c.word)));
        // The box shows the word's font once an update pass gives what the
        // one before it gave (the answers to the passes of the pick may come
        // in between).
        QString shown, last;
        for (int pass = 0; pass < 50 && (shown.isEmpty() || shown == other || shown != last); ++pass) {
            last = shown;
            Frame().UpdateCommandUI();
            PageScript(view, QStringLiteral("0"));
            PageScript(view, QStringLiteral("0"));
            shown = box->currentText();
        }
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_NE(shown, other);
        ASSERT_EQ(shown, last);
        const QString before = PageScript(view, QStringLiteral("document.body.innerHTML")).toString();
        const QString typed = QString::fromLatin1(c.typed);
        if (typed.isEmpty()) {
            box->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(WaitUntil([&] { return box->hasFocus(); }));
            Frame().UpdateCommandUI();
        } else {
            ASSERT_NO_FATAL_FAILURE(TypeIntoBox(box, typed));
            ASSERT_TRUE(box->currentText().startsWith(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(box->currentText(), shown);
            EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
            // Every script sent to the page before this one has run.
            EXPECT_EQ(PageScript(view, QStringLiteral("document.body.innerHTML")).toString(), before)
                << "applied by Escape";
        }
        // A click on the page, then a key typed there.
        const QVariantList at = PageScript(view, QStringLiteral("(function(){var b=document.querySelector('div')"
                                                                ".getBoundingClientRect();return [b.left+5,b.top+b.height/2];})()"))
                                    .toList();
        ASSERT_EQ(at.size(), 2);
        QWidget* page = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(int(at[0].toDouble()), int(at[1].toDouble())));
        EXPECT_TRUE(WaitUntil([&] { return PageHasFocus(); }));
        EXPECT_EQ(PageScript(view, QStringLiteral("document.body.innerHTML")).toString(), before)
            << "applied on leaving the box";
        Frame().UpdateCommandUI();
        const qsizetype keys = view->GetBodyHtml().count(QStringLiteral("Ж"));
        uitest::TypeKeys(page, QStringLiteral("Ж"));
        ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().count(QStringLiteral("Ж")) > keys; }));
        Frame().UpdateCommandUI();
        if (!typed.isEmpty()) {
            EXPECT_FALSE(PageScript(view, Holds(c.face, typed)).toBool()) << view->GetBodyHtml().left(600).toStdString();
            EXPECT_NE(box->currentText(), typed);
        }
    }
}

// A face typed into the box, then the application button clicked: its menu
// opens and nothing typed is applied (no Enter confirmed it); the box shows
// the selection's face again, and «Выход» then has no change to save.
TEST_F(ProgramBFontBoxes, TheApplicationMenuConfirmsNothingTyped)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditModeWithWordSelected());
    QComboBox* box = Frame().RibbonBar()->FontFaceBox();
    ASSERT_NE(box, nullptr);
    const QString face = QStringLiteral("Liberation Mono");
    ASSERT_NO_FATAL_FAILURE(TypeIntoBox(box, face));
    const bool dirtyBefore = view->IsPageDirty();

    QMenu* menu = Frame().RibbonBar()->ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    auto* appButton = qobject_cast<QToolButton*>(menu->parentWidget());
    ASSERT_NE(appButton, nullptr);
    // The menu runs its own loop: what it shows is looked at while it is open.
    bool sawMenu = false;
    QString shownWhileOpen;
    bool appliedWhileOpen = true;
    bool dirtyWhileOpen = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!menu->isVisible())
            return;
        poll.stop();
        sawMenu = true;
        shownWhileOpen = box->currentText();
        Frame().UpdateCommandUI();
        // Every script sent to the page before this one has run.
        appliedWhileOpen = PageScript(view, Holds(true, face)).toBool();
        dirtyWhileOpen = view->IsPageDirty();
        menu->close();
    });
    poll.start(10);
    QTest::mouseClick(appButton, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return sawMenu && !menu->isVisible(); }));
    EXPECT_NE(shownWhileOpen, face) << "the box shows the selection's face again";
    EXPECT_FALSE(appliedWhileOpen) << "applied when the menu opened";
    EXPECT_EQ(dirtyWhileOpen, dirtyBefore);
    Frame().UpdateCommandUI();
    EXPECT_FALSE(PageScript(view, Holds(true, face)).toBool()) << "applied when the menu closed";
    EXPECT_EQ(view->IsPageDirty(), dirtyBefore);
}

// A question over the window (the close question of Alt+F4 or the window's
// X, a message box) takes the focus from the window: that confirms nothing
// typed in a font box; closing then applies nothing and
// asks each question once.
TEST_F(ProgramBFontBoxes, AQuestionOverTheWindowOrClosingAppliesNothingTyped)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditModeWithWordSelected());
    QComboBox* box = Frame().RibbonBar()->FontFaceBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeIntoBox(box, QStringLiteral("Liberation Mono")));
    const QString typedFace = Holds(true, QStringLiteral("Liberation Mono"));

    // A modal window over the main window, as a message box is shown.
    const auto askOver = [&] {
        QDialog question(&Frame());
        question.setWindowTitle(QStringLiteral("Вопрос"));
        question.show();
        question.activateWindow();
        EXPECT_TRUE(WaitUntil([&] { return question.isActiveWindow() && !box->hasFocus(); }));
        question.close();
    };
    askOver();
    // Every script sent to the page before this one has run.
    // (The box may show the selection's face again once it lost the focus:
    // what counts is that nothing typed was applied.)
    EXPECT_FALSE(PageScript(view, typedFace).toBool()) << "applied when the window lost the focus";

    QStringList questions;
    const MessageHandler previous = SetMessageHandler([&](const MessageRequest& request) {
        questions << request.text;
        askOver();
        return request.buttons == MsgButtons::Ok ? MsgReply::Ok : MsgReply::No;
    });
    const QString before = PageScript(view, QStringLiteral("document.body.innerHTML")).toString();
    Frame().close();
    SetMessageHandler(previous);
    QStringList once = questions;
    once.removeDuplicates();
    EXPECT_EQ(once, questions) << questions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(before.contains(QStringLiteral("Liberation Mono"), Qt::CaseInsensitive));
}

} // namespace
