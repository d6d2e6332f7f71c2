// Program A's search and inserts in its running windows: Ctrl+F and the
// toolbar's «Найти» open the find bar over the page, typing finds a word and
// Enter moves on; 32855, 32856 and 32857 put the chosen text at the caret of
// the hand-edited page, nothing when nothing was chosen, and say why in a
// page that is not being edited.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/clausecollection.h"
#include "editor/ui/clausesdialog.h"
#include "htmlview/ui/findbar.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewmodes.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/settingsstore.h"
#include "programa/ui/commandids_a.h"
#include "programa/ui/mainframe.h"
#include "programa/ui/tervikapp.h"
#include "programa_ui/programtest.h"

namespace find_insert_a_test {

using uitest::Control;
using uitest::S;
using uitest::TypeKeys;
using uitest::WaitUntil;
using viewtest::RunJs;

const char* const kSelectedText = "window.getSelection().toString()";
// The caret right after the word "Начало" of the page.
const char* const kCaretAfterStart =
    "(function () { var w = document.evaluate(\"//text()[contains(.,'Начало')]\", document, null, 9, null)"
    ".singleNodeValue; if (!w) return false; var r = document.createRange();"
    " r.setStart(w, w.data.indexOf('Начало') + 6); r.collapse(true);"
    " var s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()";

// The choosers of the inserts: scripted answers, the commands they were asked for.
class ChooserRecorder : public IViewServices {
public:
    QList<int> asked;
    bool choose = true;
    QString text;
    bool ChooseInsertText(CTervikView&, int command, QString* out) override
    {
        asked << command;
        if (!choose)
            return false;
        *out = text;
        return true;
    }
};

class FindInsertATest : public ProgramATest {
protected:
    void TearDown() override
    {
        if (m_recording)
            SetViewServices(m_previous);
        ProgramATest::TearDown();
    }

    // Starts the program on a template in the mode; true once its page shows.
    bool Start(const QString& clauseText, int mode)
    {
        CSettingsStore().SetNumber(QStringLiteral("openMode"), 0); // the stored mode
        const QString path = MakeOneQuestionTemplate(QStringLiteral("Поиск.adf"), clauseText);
        {
            CTervikDoc stored;
            EXPECT_TRUE(stored.LoadFile(path));
            SetStoredViewMode(stored.body, mode);
            EXPECT_TRUE(stored.SaveFile(path));
        }
        if (!theApp.InitInstance({path}))
            return false;
        return WaitUntil([&] { return View() && View()->HasPage() && View()->m_nViewMode == mode &&
                                      PageText().contains(QStringLiteral("конец")); });
    }
    void Record()
    {
        m_previous = SetViewServices(&chooser);
        m_recording = true;
    }
    CMainFrame& Frame() { return *theApp.m_pMainWnd; }
    CTervikView* View() { return Frame().ActiveView(); }
    QString PageText()
    {
        return RunJs(*View(), QStringLiteral("document.body ? document.body.textContent : ''")).toString();
    }
    QString Selected() { return RunJs(*View(), QString::fromLatin1(kSelectedText)).toString(); }
    bool PageShows(const QString& text)
    {
        return WaitUntil([&] { return PageText().contains(text); });
    }

    ChooserRecorder chooser;
    IViewServices* m_previous = nullptr;
    bool m_recording = false;
};

TEST_F(FindInsertATest, CtrlFAndTheToolbarButtonOpenTheFind)
{
    ASSERT_TRUE(Start(QStringLiteral("Договор заключен в городе {город}; договор подписан, конец."), ViewModeCompose));
    QTest::keyClick(&Frame(), Qt::Key_F, Qt::ControlModifier);
    CFindBar* bar = View()->FindBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());

    // Each typed letter runs a whole search in the page (a replaced one still
    // runs there); on two busy cores a typed word took over 20 s.
    constexpr int kTypedSearchMs = 60000;
    TypeKeys(bar->TextEdit(), QStringLiteral("договор"));
    ASSERT_TRUE(WaitUntil([&] { return bar->GetState() == CFindBar::State::Found && Selected() == QStringLiteral("Договор"); },
                          kTypedSearchMs))
        << int(bar->GetState()) << " " << S(Selected());
    EXPECT_EQ(bar->Matches(), 2);
    QTest::keyClick(bar->TextEdit(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("договор"); }));
    // A word of the answer, which the page composed in.
    bar->TextEdit()->selectAll();
    TypeKeys(bar->TextEdit(), QStringLiteral("Тверь"));
    ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("Тверь"); }, kTypedSearchMs)) << S(Selected());

    QTest::keyClick(bar->TextEdit(), Qt::Key_Escape);
    ASSERT_FALSE(bar->isVisible());
    QAction* find = Frame().findChild<QAction*>(QStringLiteral("tool%1").arg(Cmd(CommandIdA::Find)));
    ASSERT_NE(find, nullptr);
    QWidget* button = Frame().m_pToolBar->widgetForAction(find);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(View()->FindBar(), bar) << "one bar a view";
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
}

TEST_F(FindInsertATest, InsertsPutTheChosenTextAtTheCaret)
{
    ASSERT_TRUE(Start(QStringLiteral("Начало конец."), ViewModeEditText));
    Record();
    const struct {
        int command;
        int chooser; // the chooser asked for (program B's command of the same insert)
        const char* text;
    } cases[] = {
        {Cmd(CommandIdA::InsertFromDatabase), Cmd(CommandId::InsertFromDatabase), " [из базы]"},
        {Cmd(CommandIdA::InsertFromFragmentList), Cmd(CommandId::InsertFromFragmentList), " <фрагмент & список>"},
        {Cmd(CommandIdA::InsertFromClauses), Cmd(CommandId::InsertFromClauses), " пункт"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        chooser.asked.clear();
        chooser.text = QString::fromUtf8(c.text);
        ASSERT_TRUE(RunJs(*View(), QString::fromUtf8(kCaretAfterStart)).toBool());
        ASSERT_TRUE(Frame().RouteCommand(c.command));
        EXPECT_EQ(chooser.asked, QList<int>{c.chooser});
        // Plain text, at the caret.
        EXPECT_TRUE(PageShows(QStringLiteral("Начало") + chooser.text)) << S(PageText());
    }
    EXPECT_TRUE(View()->IsPageDirty());
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
}

TEST_F(FindInsertATest, NothingChosenChangesNothing)
{
    ASSERT_TRUE(Start(QStringLiteral("Начало конец."), ViewModeEditText));
    Record();
    const QString before = PageText();
    // Cancelled, and OK with nothing chosen.
    for (bool choose : {false, true}) {
        chooser.choose = choose;
        chooser.text.clear();
        ASSERT_TRUE(RunJs(*View(), QString::fromUtf8(kCaretAfterStart)).toBool());
        ASSERT_TRUE(Frame().RouteCommand(Cmd(CommandIdA::InsertFromFragmentList)));
    }
    EXPECT_EQ(chooser.asked.size(), 2);
    // A text chosen now goes in after anything the two could have put in: it
    // alone stands after "Начало".
    chooser.choose = true;
    chooser.text = QStringLiteral("|метка|");
    ASSERT_TRUE(RunJs(*View(), QString::fromUtf8(kCaretAfterStart)).toBool());
    ASSERT_TRUE(Frame().RouteCommand(Cmd(CommandIdA::InsertFromFragmentList)));
    ASSERT_TRUE(PageShows(QStringLiteral("|метка|")));
    QString expected = before;
    expected.replace(QStringLiteral("Начало конец"), QStringLiteral("Начало|метка| конец"));
    EXPECT_EQ(PageText(), expected);
}

TEST_F(FindInsertATest, APageThatIsNotEditedSaysWhy)
{
    ASSERT_TRUE(Start(QStringLiteral("Начало конец."), ViewModeCompose));
    Record();
    chooser.text = QStringLiteral("лишнее");
    const QString before = PageText();
    for (int command : {Cmd(CommandIdA::InsertFromDatabase), Cmd(CommandIdA::InsertFromFragmentList),
                        Cmd(CommandIdA::InsertFromClauses)}) {
        SCOPED_TRACE(command);
        messages.Clear();
        ASSERT_TRUE(Frame().RouteCommand(command));
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("Вставить текст можно только в режиме правки текста документа.")});
    }
    EXPECT_TRUE(chooser.asked.isEmpty()) << "nothing to choose for a page that cannot take it";
    EXPECT_EQ(PageText(), before);
}

// The clause insert through the program's own chooser: the clause collection.
TEST_F(FindInsertATest, ClauseInsertChoosesInTheCollection)
{
    ASSERT_TRUE(Start(QStringLiteral("Начало конец."), ViewModeEditText));
    const QString path = g_dataFolders.GetClausesListPath();
    ASSERT_FALSE(path.isEmpty());
    QDir().mkpath(g_dataFolders.dbFolder);
    {
        CClauseCollection start;
        start.Load(path);
        start.collection = CShell();
        CRaz* group = start.collection.sections.Add();
        group->header.text1 = QStringLiteral("Общие");
        CPar* clause = group->paragraphs.Add();
        clause->header.text1 = QStringLiteral("Предмет");
        clause->header.text2 = QStringLiteral(" Текст предмета");
        QFile::remove(path);
        ASSERT_TRUE(start.Save());
    }
    ASSERT_TRUE(RunJs(*View(), QString::fromUtf8(kCaretAfterStart)).toBool());
    uitest::WithModal([&] { Frame().RouteCommand(Cmd(CommandIdA::InsertFromClauses)); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CClauses*>(modal);
        ASSERT_NE(dialog, nullptr);
        CDragDropTreeCtrl3* tree = dialog->Tree();
        QTreeWidgetItem* item = tree->ItemOf(ClauseNode::Clause(0, 0));
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        ASSERT_EQ(tree->SelectedNode(), ClauseNode::Clause(0, 0));
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    EXPECT_TRUE(PageShows(QStringLiteral("Начало Текст предмета конец"))) << S(PageText());
}

} // namespace find_insert_a_test
