// The find bar over the view's page: typing finds the text and selects it in
// the page, Enter and "Найти далее" go on to the next occurrence and from the
// top after the last, "С учетом регистра" passes over other letter cases, a
// text the page does not hold is reported as not found (and searched again
// when a page finishes loading), Escape hides the bar.
// Every check of the page reads its selection through the page's own script.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "htmlview/ui/findbar.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/viewglobals.h"
#include "htmlview_ui/viewtest.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace findbar_test {

using uitest::TypeKeys;
using uitest::WaitUntil;
using viewtest::RunJs;

// The page's selection and where it begins in the page's text ("text@offset").
const char* const kSelectionScript =
    "(function () { var s = window.getSelection(); if (!s || !s.rangeCount) return '@-1';"
    " var r = s.getRangeAt(0); var before = document.createRange();"
    " before.setStart(document.body, 0); before.setEnd(r.startContainer, r.startOffset);"
    " return s.toString() + '@' + before.toString().length; })()";

struct Selection {
    QString text;
    int offset = -1;
};

class FindBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        ASSERT_NE(viewtest::MakeOneClauseTemplate(
                      doc, QStringLiteral("Первый договор, второй ДОГОВОР и третий Договор; конец.")),
                  nullptr);
        view = std::make_unique<CTervikView>(&doc);
        ASSERT_TRUE(viewtest::ShowFirstPage(*view));
        view->OnFind();
        bar = view->FindBar();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override
    {
        view.reset();
        g_appState = CAppState();
    }

    Selection PageSelection()
    {
        const QStringList parts = RunJs(*view, QString::fromLatin1(kSelectionScript)).toString().split(QLatin1Char('@'));
        return {parts.value(0), parts.value(1).toInt()};
    }
    // Waits for the bar's search to end in `state` with the page's selection
    // `selected` (the bar ends a search by selecting its match).
    bool Ends(CFindBar::State state, const QString& selected)
    {
        // Each typed letter runs a whole search in the page (a replaced one
        // still runs there); on two busy cores a typed word took over 20 s.
        return WaitUntil([&] { return bar->GetState() == state && PageSelection().text == selected; }, 60000);
    }

    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
    CFindBar* bar = nullptr;
};

TEST_F(FindBarTest, TypingFindsAndFindNextMovesOnToTheTopAgain)
{
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->GetState(), CFindBar::State::Empty);
    TypeKeys(bar->TextEdit(), QStringLiteral("договор"));
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("договор")));
    EXPECT_EQ(bar->Matches(), 3);
    EXPECT_EQ(bar->StateLabel()->text(), QStringLiteral("Найдено: 3"));
    const int first = PageSelection().offset;

    // Enter, then the button: each goes on to the next occurrence, whatever its case.
    QTest::keyClick(bar->TextEdit(), Qt::Key_Return);
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("ДОГОВОР")));
    const int second = PageSelection().offset;
    QTest::mouseClick(bar->NextButton(), Qt::LeftButton);
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("Договор")));
    const int third = PageSelection().offset;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(bar->StateLabel()->text(), QStringLiteral("Найдено: 3"));

    // After the last one, the first again.
    QTest::mouseClick(bar->NextButton(), Qt::LeftButton);
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("договор")));
    EXPECT_EQ(PageSelection().offset, first);

    // Escape hides the bar; the match stays selected.
    QTest::keyClick(bar->TextEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(PageSelection().text, QStringLiteral("договор"));
    // Opened again, the bar has the text, all of it selected to be typed over.
    view->OnFind();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->TextEdit()->selectedText(), QStringLiteral("договор"));
}

TEST_F(FindBarTest, MatchCasePassesOverOtherLetterCases)
{
    QTest::mouseClick(bar->MatchCase(), Qt::LeftButton);
    ASSERT_TRUE(bar->MatchCase()->isChecked());
    TypeKeys(bar->TextEdit(), QStringLiteral("Договор"));
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("Договор")));
    EXPECT_EQ(bar->Matches(), 1);
    // The only one: find next stays on it.
    QTest::keyClick(bar->TextEdit(), Qt::Key_Return);
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("Договор")));
    EXPECT_EQ(bar->Matches(), 1);

    // Without match case, the same text finds all three again.
    QTest::mouseClick(bar->MatchCase(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return bar->GetState() == CFindBar::State::Found && bar->Matches() == 3; }));
}

TEST_F(FindBarTest, TextThatThePageDoesNotHoldIsNotFound)
{
    TypeKeys(bar->TextEdit(), QStringLiteral("второй"));
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("второй")));
    // Another letter, and the page holds no such text: nothing stays selected.
    TypeKeys(bar->TextEdit(), QStringLiteral("ж"));
    ASSERT_TRUE(Ends(CFindBar::State::NotFound, QString()));
    EXPECT_EQ(bar->Matches(), 0);
    EXPECT_EQ(bar->StateLabel()->text(), QStringLiteral("Текст не найден"));
    // Find next does not find it either.
    QTest::mouseClick(bar->NextButton(), Qt::LeftButton);
    ASSERT_TRUE(Ends(CFindBar::State::NotFound, QString()));
    // The letter taken back: found again, the state cleared.
    QTest::keyClick(bar->TextEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("второй")));
    EXPECT_EQ(bar->StateLabel()->text(), QStringLiteral("Найдено: 1"));
    // An empty text searches nothing.
    bar->TextEdit()->clear();
    EXPECT_EQ(bar->GetState(), CFindBar::State::Empty);
    EXPECT_EQ(bar->StateLabel()->text(), QString());
}

// The engine finds nothing in a page still loading: a search that found
// nothing is run again on the page that finishes loading, from its top.
TEST_F(FindBarTest, APageLoadedAfterTheSearchIsSearchedAgain)
{
    TypeKeys(bar->TextEdit(), QStringLiteral("приложение"));
    ASSERT_TRUE(Ends(CFindBar::State::NotFound, QString()));
    ASSERT_TRUE(view->StreamHtml(QStringLiteral("<html><body><p>Приложение 1, затем приложение 2.</p></body></html>")));
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("Приложение")))
        << int(bar->GetState()) << " " << uitest::S(PageSelection().text) << " " << uitest::S(RunJs(*view, QStringLiteral("document.body.textContent")).toString());
    EXPECT_EQ(PageSelection().offset, 0);
    EXPECT_EQ(bar->Matches(), 2);
}

// A search still running when the page is replaced may never be answered by
// the engine: the bar searches the loaded page instead of waiting for ever.
TEST_F(FindBarTest, ASearchRunningWhenThePageIsReplacedIsRunOnTheLoadedPage)
{
    TypeKeys(bar->TextEdit(), QStringLiteral("приложение"));
    ASSERT_TRUE(view->StreamHtml(QStringLiteral("<html><body><p>Приложение 1, затем приложение 2.</p></body></html>")));
    ASSERT_TRUE(Ends(CFindBar::State::Found, QStringLiteral("Приложение")))
        << int(bar->GetState()) << " " << uitest::S(PageSelection().text);
    EXPECT_EQ(PageSelection().offset, 0);
    EXPECT_EQ(bar->Matches(), 2);
}

// In the text-edit mode of both programs the match found is selected as it is
// in the shown document, and stays so after Escape: text typed then takes its
// place.
class FindBarEditTest : public ::testing::TestWithParam<ProgramId> {
protected:
    void SetUp() override
    {
        SetCurrentProgram(GetParam());
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
    }
    // The document shown in the text-edit mode, the page focused.
    void OpenInEditMode()
    {
        ASSERT_NE(viewtest::MakeOneClauseTemplate(
                      doc, QStringLiteral("Первый договор, второй ДОГОВОР и третий Договор; конец.")),
                  nullptr);
        SetStoredViewMode(doc.body, ViewModeEditText);
        g_appState.viewMode = ViewModeEditText;
        view = std::make_unique<CTervikView>(&doc);
        view->m_nViewMode = ViewModeEditText;
        ASSERT_TRUE(viewtest::ShowFirstPage(*view));
        ASSERT_TRUE(WaitUntil([&] { return RunJs(*view, QStringLiteral("document.designMode")).toString() == "on"; }));
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return Keys()->hasFocus(); }));
    }
    void TearDown() override
    {
        view.reset();
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }
    QWidget* Keys() { return view->focusProxy() ? view->focusProxy() : view.get(); }
    QString Selected() { return RunJs(*view, QStringLiteral("window.getSelection().toString()")).toString(); }

    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
};

TEST_P(FindBarEditTest, TheMatchIsSelectedAndTypingReplacesIt)
{
    const struct {
        const char* name;
        const char* find;
        bool next;            // then "Найти далее"
        const char* selected; // the match selected
        const char* typedOver; // the page's text after typing "Жук"
    } cases[] = {
        {"typed", "второй", false, "второй", "Первый договор, Жук ДОГОВОР"},
        {"next match", "договор", true, "ДОГОВОР", "второй Жук и третий"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInEditMode();
        QTest::keyClick(Keys(), Qt::Key_Home, Qt::ControlModifier);
        view->OnFind();
        CFindBar* bar = view->FindBar();
        ASSERT_NE(bar, nullptr);
        TypeKeys(bar->TextEdit(), QString::fromUtf8(c.find));
        ASSERT_TRUE(WaitUntil([&] { return bar->GetState() == CFindBar::State::Found; }));
        if (c.next) {
            ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("договор"); })) << uitest::S(Selected());
            QTest::mouseClick(bar->NextButton(), Qt::LeftButton);
        }
        EXPECT_TRUE(WaitUntil([&] { return bar->GetState() == CFindBar::State::Found && Selected() == QString::fromUtf8(c.selected); }))
            << uitest::S(Selected());
        EXPECT_EQ(bar->StateLabel()->text(), QStringLiteral("Найдено: %1").arg(c.next ? 3 : 1));

        QTest::keyClick(bar->TextEdit(), Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !bar->isVisible() && Keys()->hasFocus(); }));
        // The page puts the match back once it has the keys again.
        EXPECT_TRUE(WaitUntil([&] { return Selected() == QString::fromUtf8(c.selected); })) << uitest::S(Selected());
        TypeKeys(Keys(), QStringLiteral("Жук"));
        EXPECT_TRUE(WaitUntil([&] {
            return RunJs(*view, QStringLiteral("document.body.innerText")).toString().contains(QString::fromUtf8(c.typedOver));
        })) << uitest::S(RunJs(*view, QStringLiteral("document.body.innerText")).toString());
        view.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FindBarEditTest, ::testing::Values(ProgramId::A, ProgramId::B),
                         [](const auto& info) { return info.param == ProgramId::A ? "A" : "B"; });

} // namespace findbar_test
