// The selection and the caret in the text-edit mode of both programs, with
// real mouse events and keys on a shown, focused view: a drag through a
// margin keeps its start, a backward Shift selection keeps its anchor, a
// click on the sheet off the text puts the caret on the line beside it,
// Ctrl+Home and Ctrl+End bring the caret into view, and text standing
// directly in the sheet (a blank document) is worked like any paragraph.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include <QTest>

#include "common/testenv.h"
#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview_ui/viewtest.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace editselection_test {

using uitest::S;
using uitest::TypeKeys;
using uitest::WaitUntil;
using viewtest::RunJs;

// The clauses of the test's contract, one line each.
const char* const kClauses[] = {
    "Займодавец передает заемщику деньги.",
    "Заемщик возвращает деньги в срок.",
    "Проценты начисляются ежемесячно.",
    "Стороны отвечают по закону.",
    "Споры решает суд по месту займодавца.",
    "Договор вступает в силу с подписания.",
};

// The page's selection: its text, and the texts of the nodes its anchor and
// focus stand in with their offsets.
struct PageSelection {
    QString text;
    QString anchorText;
    int anchorOffset = -1;
    QString focusText;
    int focusOffset = -1;
};

class EditSelectionTest : public ::testing::TestWithParam<ProgramId> {
protected:
    void SetUp() override
    {
        SetCurrentProgram(GetParam());
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        g_appState.viewMode = ViewModeEditText;
    }
    void TearDown() override
    {
        view.reset();
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }

    // A contract of the clauses (and `extra` more) on an A4 sheet.
    void MakeContract(int extra = 0)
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
        QStringList texts;
        for (const char* text : kClauses)
            texts << QString::fromUtf8(text);
        for (int i = 0; i < extra; ++i)
            texts << QStringLiteral("Дополнительное условие номер %1.").arg(i + 1);
        for (const QString& text : texts) {
            CPun* clause = group->items.Add();
            clause->flag = 1;
            clause->text2 = text;
            clause->text3 = QStringLiteral("Arial");
            clause->val0 = 12;
        }
        doc.SetTitle(QStringLiteral("Договор займа.adf"));
        SetStoredViewMode(doc.body, ViewModeEditText);
    }

    void OpenInEditMode()
    {
        view = std::make_unique<CTervikView>(&doc);
        view->m_nViewMode = ViewModeEditText;
        ASSERT_TRUE(viewtest::ShowFirstPage(*view));
        ASSERT_TRUE(WaitUntil([&] { return RunJs(*view, QStringLiteral("document.designMode")).toString() == "on"; }));
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return Keys()->hasFocus(); }));
    }
    QWidget* Keys() { return view->focusProxy() ? view->focusProxy() : view.get(); }

    // A page script's list of numbers.
    QList<double> Numbers(const QString& script)
    {
        QList<double> numbers;
        for (const QVariant& v : RunJs(*view, script).toList())
            numbers << v.toDouble();
        return numbers;
    }
    // The box of the first line of the text node holding `text` (left, top,
    // right, bottom), in the view's coordinates.
    QList<double> LineBox(const QString& text)
    {
        return Numbers(QStringLiteral("(function(find){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                      " while ((n = w.nextNode()) && n.data.indexOf(find) < 0) {}"
                                      " if (!n) return []; var r = document.createRange(); r.selectNodeContents(n);"
                                      " var b = r.getClientRects()[0]; return [b.left, b.top, b.right, b.bottom]; })(%1)")
                           .arg(ScriptString(text)));
    }
    PageSelection Selection()
    {
        const QVariantList v =
            RunJs(*view, QStringLiteral("(function(){ var s = window.getSelection(); if (!s.rangeCount) return [];"
                                        " function t(n){ return n ? (n.nodeType === 3 ? n.data : n.nodeName) : ''; }"
                                        " return [s.toString(), t(s.anchorNode), s.anchorOffset, t(s.focusNode), s.focusOffset]; })()"))
                .toList();
        if (v.size() != 5)
            return {};
        return {v[0].toString(), v[1].toString(), v[2].toInt(), v[3].toString(), v[4].toInt()};
    }
    QString Text() { return RunJs(*view, QStringLiteral("document.body.innerText")).toString(); }
    // The text of the paragraph (the nearest DIV or cell) holding `text`.
    QString ParagraphOf(const QString& text)
    {
        return RunJs(*view, QStringLiteral("(function(find){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                           " while ((n = w.nextNode()) && n.data.indexOf(find) < 0) {}"
                                           " var p = n && n.parentElement.closest('div,td'); return p ? p.innerText : ''; })(%1)")
                                .arg(ScriptString(text)))
            .toString()
            .trimmed();
    }
    // The texts of the page's paragraphs (its DIVs), in order.
    QStringList Paragraphs()
    {
        return RunJs(*view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('div'),"
                                           " function(d){ return d.innerText.trim(); })"))
            .toStringList();
    }
    QList<double> ParagraphBox(qsizetype index)
    {
        return Numbers(QStringLiteral("(function(){ var b = document.querySelectorAll('div')[%1].getBoundingClientRect();"
                                      " return [b.left, b.top, b.right, b.bottom]; })()")
                           .arg(index));
    }
    // The box around the paragraphs that hold text.
    QList<double> TextBox()
    {
        return Numbers(QStringLiteral("(function(){ var l = 1e9, t = 1e9, r = -1e9, b = -1e9;"
                                      " document.querySelectorAll('div').forEach(function(d){ if (!d.innerText.trim()) return;"
                                      " var x = d.getBoundingClientRect(); l = Math.min(l, x.left); t = Math.min(t, x.top);"
                                      " r = Math.max(r, x.right); b = Math.max(b, x.bottom); }); return [l, t, r, b]; })()"));
    }
    // The face, size and slant of the last text in the paragraph.
    QString LookOf(qsizetype index)
    {
        return RunJs(*view, QStringLiteral("(function(){ var d = document.querySelectorAll('div')[%1];"
                                           " var w = document.createTreeWalker(d, NodeFilter.SHOW_TEXT, null), n, last = null;"
                                           " while ((n = w.nextNode())) last = n; if (!last) return '';"
                                           " var s = getComputedStyle(last.parentElement);"
                                           " return s.fontFamily + ' ' + s.fontSize + ' ' + s.fontStyle; })()")
                                .arg(index))
            .toString();
    }
    static QPoint At(double x, double y) { return QPoint(int(x), int(y)); }

    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
};

// A drag from the middle of the third clause out into a margin of the sheet
// and back up to the fifth clause selects from where it began to where it
// ended; a Delete then removes that and nothing else.
TEST_P(EditSelectionTest, ADragThroughAMarginKeepsItsStart)
{
    enum class Margin { Left, Bottom };
    const struct {
        const char* name;
        Margin margin;
    } cases[] = {{"left margin", Margin::Left}, {"below the text", Margin::Bottom}};
    MakeContract();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInEditMode();
        const QString third = QString::fromUtf8(kClauses[2]), fourth = QString::fromUtf8(kClauses[3]),
                      fifth = QString::fromUtf8(kClauses[4]);
        const QList<double> from = LineBox(third), to = LineBox(fifth), box = TextBox();
        ASSERT_EQ(from.size(), 4);
        ASSERT_EQ(to.size(), 4);
        ASSERT_EQ(box.size(), 4);
        const QPoint press = At((from[0] + from[2]) / 2, (from[1] + from[3]) / 2);
        const QPoint release = At((to[0] + to[2]) / 2, (to[1] + to[3]) / 2);
        const QPoint margin = c.margin == Margin::Left ? At(box[0] - 6, (to[1] + to[3]) / 2 + 20)
                                                       : At((from[0] + from[2]) / 2, box[3] + 40);

        QTest::mousePress(Keys(), Qt::LeftButton, {}, press);
        ASSERT_TRUE(WaitUntil([&] { return Selection().anchorText == third; }));
        const int start = Selection().anchorOffset;
        ASSERT_GT(start, 0);
        // Down through the text into the margin and back up.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(Keys(), press + (margin - press) * step / 4);
        // (the engine's own selection, whatever it takes there, keeps its start)
        ASSERT_TRUE(WaitUntil([&] { return !Selection().text.isEmpty() && Selection().focusText != third; }))
            << S(Selection().text);
        EXPECT_EQ(Selection().anchorText, third);
        EXPECT_EQ(Selection().anchorOffset, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(Keys(), margin + (release - margin) * step / 4);
        QTest::mouseRelease(Keys(), Qt::LeftButton, {}, release);
        PageSelection selected;
        ASSERT_TRUE(WaitUntil([&] {
            selected = Selection();
            return selected.focusText == fifth;
        })) << S(selected.text) << " / " << S(selected.focusText);
        EXPECT_EQ(selected.anchorText, third);
        EXPECT_EQ(selected.anchorOffset, start);
        const int stop = selected.focusOffset;
        ASSERT_GT(stop, 0);

        QTest::keyClick(Keys(), Qt::Key_Delete);
        const QString joined = third.left(start) + fifth.mid(stop);
        EXPECT_TRUE(WaitUntil([&] { return Text().contains(joined); })) << S(Text());
        const QString text = Text();
        EXPECT_FALSE(text.contains(fourth)) << S(text);
        for (const char* kept : {kClauses[0], kClauses[1], kClauses[5]})
            EXPECT_TRUE(text.contains(QString::fromUtf8(kept))) << kept;
        EXPECT_TRUE(text.contains(QStringLiteral("ТЕКСТ"))) << S(text);
        view.reset();
    }
}

// A drag let go beside the sheet, at the height of a clause, selects up to
// that clause's end, not to the end of the page.
TEST_P(EditSelectionTest, ADragLetGoBesideTheSheetEndsOnTheLineThere)
{
    MakeContract();
    OpenInEditMode();
    const QString third = QString::fromUtf8(kClauses[2]), fifth = QString::fromUtf8(kClauses[4]);
    const QList<double> from = LineBox(third), to = LineBox(fifth), box = TextBox();
    ASSERT_EQ(from.size(), 4);
    ASSERT_EQ(to.size(), 4);
    ASSERT_EQ(box.size(), 4);
    const QPoint press = At((from[0] + from[2]) / 2, (from[1] + from[3]) / 2);
    const QPoint release = At(box[2] + 6, (to[1] + to[3]) / 2);
    QTest::mousePress(Keys(), Qt::LeftButton, {}, press);
    ASSERT_TRUE(WaitUntil([&] { return Selection().anchorText == third; }));
    const int start = Selection().anchorOffset;
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(Keys(), press + (release - press) * step / 4);
    QTest::mouseRelease(Keys(), Qt::LeftButton, {}, release);
    PageSelection selected;
    EXPECT_TRUE(WaitUntil([&] {
        selected = Selection();
        return selected.focusText == fifth && selected.focusOffset == fifth.size();
    })) << S(selected.text) << " / " << S(selected.focusText) << " " << selected.focusOffset;
    EXPECT_EQ(selected.anchorText, third);
    EXPECT_EQ(selected.anchorOffset, start);
    EXPECT_FALSE(selected.text.contains(QString::fromUtf8(kClauses[5]))) << S(selected.text);
}

// A selection made backwards from a caret keeps the caret as its anchor:
// Shift+Down then shrinks it from the top.
TEST_P(EditSelectionTest, ABackwardShiftSelectionShrinksFromTheTop)
{
    const struct {
        const char* name;
        int caretClause;
        QList<QKeyCombination> keys; // that select backwards from the caret
    } cases[] = {
        {"Shift+Ctrl+Home", 3, {QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Home)}},
        {"Shift+Up past the title", 1, QList<QKeyCombination>(12, QKeyCombination(Qt::ShiftModifier, Qt::Key_Up))},
    };
    MakeContract();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInEditMode();
        const QString caretText = QString::fromUtf8(kClauses[c.caretClause]);
        const QList<double> box = LineBox(caretText);
        ASSERT_EQ(box.size(), 4);
        QTest::mouseClick(Keys(), Qt::LeftButton, {}, At((box[0] + box[2]) / 2, (box[1] + box[3]) / 2));
        ASSERT_TRUE(WaitUntil([&] { return Selection().anchorText == caretText; }));
        const int caret = Selection().anchorOffset;
        for (const QKeyCombination& key : c.keys)
            QTest::keyClick(Keys(), key.key(), key.keyboardModifiers());
        PageSelection wide;
        ASSERT_TRUE(WaitUntil([&] {
            wide = Selection();
            return wide.text.contains(QStringLiteral("ТЕКСТ"));
        })) << S(wide.text);
        EXPECT_EQ(wide.anchorText, caretText);
        EXPECT_EQ(wide.anchorOffset, caret);

        QTest::keyClick(Keys(), Qt::Key_Down, Qt::ShiftModifier);
        PageSelection shrunk;
        EXPECT_TRUE(WaitUntil([&] {
            shrunk = Selection();
            return !shrunk.text.contains(QStringLiteral("ТЕКСТ"));
        })) << S(shrunk.text) << "\nwide focus " << S(wide.focusText) << "@" << wide.focusOffset << " shrunk focus "
            << S(shrunk.focusText) << "@" << shrunk.focusOffset;
        EXPECT_EQ(shrunk.anchorText, caretText);
        EXPECT_EQ(shrunk.anchorOffset, caret);
        EXPECT_TRUE(shrunk.text.endsWith(caretText.left(caret))) << S(shrunk.text);
        EXPECT_FALSE(shrunk.text.contains(QString::fromUtf8(kClauses[c.caretClause + 1]).left(10))) << S(shrunk.text);
        view.reset();
    }
}

// A click on the sheet off the text (a margin) puts the caret on the line
// beside it, at its near end (below the last line: at the end of the text,
// wherever across the sheet the click was); typed text lands there in
// that line's look, and the view stays where it was.
TEST_P(EditSelectionTest, AClickOffTheTextTypesOnTheLineBesideIt)
{
    enum class Where { LeftMargin, RightMargin, BelowTheText };
    const struct {
        const char* name;
        Where where;
        int clause;       // the clause whose line is beside the click; -1: the page's last line
        bool atLineStart; // the typed text begins that line, else ends it
    } cases[] = {
        {"left margin", Where::LeftMargin, 3, true},
        {"right margin", Where::RightMargin, 2, false},
        {"below the text, on the left", Where::BelowTheText, -1, false},
    };
    MakeContract();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInEditMode();
        const QStringList before = Paragraphs();
        const qsizetype index =
            c.clause >= 0 ? before.indexOf(QString::fromUtf8(kClauses[c.clause])) : before.size() - 1;
        ASSERT_GE(index, 0) << S(before.join('\n'));
        const QList<double> line = ParagraphBox(index), text = TextBox();
        ASSERT_EQ(line.size(), 4);
        ASSERT_EQ(text.size(), 4);
        const double middle = (line[1] + line[3]) / 2;
        QPoint click;
        switch (c.where) {
        case Where::LeftMargin: click = At(text[0] - 6, middle); break;
        case Where::RightMargin: click = At(text[2] + 6, middle); break;
        case Where::BelowTheText: click = At(text[0] + 2, text[3] + 40); break;
        }
        const QString look = LookOf(index);
        const double scrolled = RunJs(*view, QStringLiteral("window.scrollY")).toDouble();
        QTest::mouseClick(Keys(), Qt::LeftButton, {}, click);
        TypeKeys(Keys(), QStringLiteral("Жук"));
        QStringList expected = before;
        expected[index] = c.atLineStart ? QStringLiteral("Жук") + before[index] : before[index] + QStringLiteral("Жук");
        EXPECT_TRUE(WaitUntil([&] { return Paragraphs() == expected; })) << S(Paragraphs().join('\n'));
        EXPECT_EQ(LookOf(index), look);
        EXPECT_EQ(RunJs(*view, QStringLiteral("window.scrollY")).toDouble(), scrolled);
        view.reset();
    }
}

// Ctrl+End goes to the end of the last text and Ctrl+Home to the start of
// the first, each brought into view.
TEST_P(EditSelectionTest, CtrlHomeAndCtrlEndBringTheCaretIntoView)
{
    MakeContract(60);
    OpenInEditMode();
    const QString lastClause = QStringLiteral("Дополнительное условие номер 60.");
    const struct {
        const char* name;
        Qt::Key key;
        QString textAtCaret; // within the text the caret stands in
        bool atEnd;
    } cases[] = {
        {"Ctrl+End", Qt::Key_End, QString(), true},
        {"Ctrl+Home", Qt::Key_Home, QStringLiteral("ТЕКСТ"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(Keys(), c.key, Qt::ControlModifier);
        auto caretShown = [&] {
            return RunJs(*view, QStringLiteral("(function(){ var s = window.getSelection(); if (!s.rangeCount) return false;"
                                               " var r = s.getRangeAt(0); var b = r.getBoundingClientRect();"
                                               " return r.collapsed && r.startContainer.nodeType === 3 && b.height > 0"
                                               " && b.top >= 0 && b.bottom <= window.innerHeight; })()"))
                .toBool();
        };
        // The caret from the key before is shown too: wait for this key's.
        EXPECT_TRUE(WaitUntil([&] {
            if (!caretShown())
                return false;
            const PageSelection now = Selection();
            return c.atEnd ? now.focusOffset == now.focusText.size() : now.focusOffset == 0;
        }));
        const PageSelection at = Selection();
        if (c.atEnd) {
            EXPECT_EQ(at.focusOffset, at.focusText.size());
            EXPECT_TRUE(Text().trimmed().endsWith(at.focusText.trimmed())) << S(at.focusText);
        } else {
            EXPECT_EQ(at.focusOffset, 0);
            EXPECT_TRUE(Text().trimmed().startsWith(at.focusText.trimmed())) << S(at.focusText);
        }
    }
    // The last clause is far below the first screen: Ctrl+End did scroll.
    EXPECT_GT(LineBox(lastClause).value(1), 0.0);
    // Ctrl+Home, the last key, shows the page from its top: the sheet's top
    // margin too, as on entering the mode.
    EXPECT_TRUE(WaitUntil([&] { return RunJs(*view, QStringLiteral("window.scrollY")).toDouble() == 0; }))
        << RunJs(*view, QStringLiteral("window.scrollY")).toDouble();
}

// A text kept as a hand edit before the page had its sheet: its body starts
// with the user's own one-cell table, an empty one. A click in the cell puts
// the caret there and the keys type into it; the paragraphs stay as they were.
TEST_P(EditSelectionTest, TheUsersOwnOneCellTableIsNoSheet)
{
    MakeContract();
    doc.body.bodyTree.header.text4 =
        QStringLiteral("<HTML><HEAD></HEAD><BODY><TABLE BORDER=1 CELLPADDING=4 STYLE='width:120mm;'><TBODY><TR>"
                       "<TD STYLE='height:60px;'></TD></TR></TBODY></TABLE>"
                       "<DIV>Акт сверки взаимных расчётов</DIV><DIV>Стороны подтверждают сальдо.</DIV></BODY></HTML>");
    OpenInEditMode();
    ASSERT_TRUE(WaitUntil([&] { return Text().contains(QStringLiteral("Акт сверки")); }));
    const QList<double> cell = Numbers(QStringLiteral("(function(){ var b = document.querySelector('td').getBoundingClientRect();"
                                                      " return [b.left, b.top, b.right, b.bottom]; })()"));
    ASSERT_EQ(cell.size(), 4);
    QTest::mouseClick(Keys(), Qt::LeftButton, {}, QPoint(int((cell[0] + cell[2]) / 2), int((cell[1] + cell[3]) / 2)));
    EXPECT_TRUE(WaitUntil([&] {
        return RunJs(*view, QStringLiteral("(function(){ var s = getSelection(); return s.rangeCount === 1 && s.isCollapsed"
                                           " && !!s.focusNode && document.querySelector('td').contains(s.focusNode); })()"))
            .toBool();
    })) << S(Selection().focusText);
    TypeKeys(Keys(), QStringLiteral("Приложение 1"));
    const QString kCell = QStringLiteral("document.querySelector('td').innerText.trim()");
    EXPECT_TRUE(WaitUntil([&] { return RunJs(*view, kCell).toString() == QStringLiteral("Приложение 1"); }))
        << S(RunJs(*view, QStringLiteral("document.body.innerHTML")).toString());
    EXPECT_EQ(Paragraphs(), (QStringList{QStringLiteral("Акт сверки взаимных расчётов"),
                                         QStringLiteral("Стороны подтверждают сальдо.")}));
}

// What the page does on each key of a long contract (1,000 clauses) stays
// small and does not grow with the text: the keys are sent to the page's
// handlers as the engine sends them, from a caret in the text and from one
// the engine left on the sheet after the text. The keys go in batches and
// the fastest batch counts: a machine busy with other work slows some
// batches, while a walk over the text would slow every one.
TEST_P(EditSelectionTest, EachKeyCostsLittleOnALongContract)
{
    MakeContract(1000 - int(std::size(kClauses)));
    OpenInEditMode();
    // The whole page is in (it comes in parts).
    ASSERT_TRUE(WaitUntil([&] { return Text().contains(QStringLiteral("номер 994.")); }));
    const struct {
        const char* name;
        const char* find;   // a script that finds the caret's place, once
        const char* caret;  // a script that puts the caret there, before each key
        const char* key;    // the key's fields
        bool extend;        // Shift: a selection from the caret
    } cases[] = {
        {"typing in the middle", "var t = find('номер 500');", "s.setBaseAndExtent(t, 3, t, 3);", "{ key: 'a' }", false},
        {"Enter at the end of the text",
         "var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n, t = null;"
         " while ((n = w.nextNode())) if (/\\S/.test(n.data)) t = n;",
         "s.setBaseAndExtent(t, t.data.length, t, t.data.length);", "{ key: 'Enter' }", false},
        {"Shift+Right", "var t = find('номер 10.');", "s.setBaseAndExtent(t, 0, t, 4);", "{ key: 'ArrowRight', shiftKey: true }", true},
        // Each key finds the caret on the sheet again (the one before took it into the text).
        {"caret on the sheet after the text", "var b = document.body, end = b.childNodes.length;",
         "s.setBaseAndExtent(b, end, b, end);", "{ key: 'a' }", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString perKey =
            RunJs(*view, QStringLiteral("(function(){ try { var s = window.getSelection();"
                                        " function find(x){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                        "  while ((n = w.nextNode()) && n.data.indexOf(x) < 0) {} return n; }"
                                        " %1 var batches = 10, keys = 200, best = Infinity;"
                                        " for (var batch = 0; batch < batches; ++batch) {"
                                        "  var start = performance.now();"
                                        "  for (var i = 0; i < keys; ++i) {"
                                        "   %2"
                                        "   var k = Object.assign({ bubbles: true, cancelable: true }, %3);"
                                        "   document.body.dispatchEvent(new KeyboardEvent('keydown', k));"
                                        "   if (!k.shiftKey) document.body.dispatchEvent(new InputEvent('beforeinput',"
                                        "    { bubbles: true, cancelable: true, inputType: 'insertText', data: 'a' }));"
                                        "  }"
                                        "  best = Math.min(best, (performance.now() - start) / keys);"
                                        " }"
                                        " return best; } catch (e) { return String(e); } })()")
                             .arg(QString::fromLatin1(c.find), QString::fromLatin1(c.caret), QString::fromLatin1(c.key)))
                .toString();
        std::printf("[ per key  ] %s: %s ms\n", c.name, qPrintable(perKey));
        // A walk over the page's text on every key would take milliseconds.
        bool measured = false;
        const double ms = perKey.toDouble(&measured);
        EXPECT_TRUE(measured) << S(perKey);
        // The keys ran without an error in every build; their time is a
        // measure only without the sanitizers.
        if (!testenv::kSanitized)
            EXPECT_LT(ms, 0.5);
    }
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
}

INSTANTIATE_TEST_SUITE_P(Programs, EditSelectionTest, ::testing::Values(ProgramId::A, ProgramId::B),
                         [](const auto& info) { return info.param == ProgramId::A ? "A" : "B"; });

} // namespace editselection_test
