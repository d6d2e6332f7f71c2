// Program B's new document («Документ 1») under «Правка», written from
// scratch with real keys and clicks: its first line stands directly in the
// sheet, and it is worked like every other line (the arrows, a click, typing,
// select-all and Delete reach it).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "common/uitest.h"
#include "programb/ui/ribbonbar.h"
#include "programb_ui/programbtest.h"

namespace editblank_b_test {

using uitest::S;
using uitest::TypeKeys;
using uitest::WaitUntil;

class BlankDocumentB : public ProgramBTest {
protected:
    QVariant Run(const QString& script)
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
    QWidget* Keys() { return view->focusProxy() ? view->focusProxy() : view; }
    // The page's lines of text.
    QStringList Lines()
    {
        QStringList lines;
        for (const QString& line : Run(QStringLiteral("document.body.innerText")).toString().split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        return lines;
    }
    bool Shows(const QStringList& lines)
    {
        if (WaitUntil([&] { return Lines() == lines; }))
            return true;
        ADD_FAILURE() << "lines: " << S(Lines().join(QStringLiteral(" | "))) << "\n"
                      << S(Run(QStringLiteral("document.body.innerHTML")).toString());
        return false;
    }
    // The box of the first line of the text node holding `text`: left, top,
    // right, bottom.
    QList<double> LineBox(const QString& text)
    {
        QList<double> box;
        for (const QVariant& v :
             Run(QStringLiteral("(function(find){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                " while ((n = w.nextNode()) && n.data.indexOf(find) < 0) {}"
                                " if (!n) return []; var r = document.createRange(); r.selectNodeContents(n);"
                                " var b = r.getClientRects()[0]; return [b.left, b.top, b.right, b.bottom]; })('%1')")
                     .arg(text))
                 .toList())
            box << v.toDouble();
        return box;
    }

    // The new document under «Правка», the page with the keys.
    void OpenBlankForEditing()
    {
        ASSERT_TRUE(progb::theApp.InitInstance({}));
        progb::CMainFrame& frame = Frame();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        view = View();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetDocument()->documentKind, DocKindArchivedText);
        auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
        ASSERT_TRUE(tabs && tabs->isVisible());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
        ASSERT_TRUE(WaitUntil([&] { return view->HasPage() && Run(QStringLiteral("document.designMode")).toString() == "on"; }));
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return Keys()->hasFocus(); }));
    }
    QPoint At(const QVariantList& xy) { return xy.size() == 2 ? QPoint(int(xy[0].toDouble()), int(xy[1].toDouble())) : QPoint(); }
    // The text that stands outside the sheet's cell.
    QString TextOutsideSheet()
    {
        return Run(QStringLiteral("(function(){ var td = document.querySelector('body > table td'), out = '';"
                                  " var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                  " while ((n = w.nextNode())) if (!td || !td.contains(n)) out += n.data;"
                                  " return out.trim(); })()"))
            .toString();
    }

    CTervikView* view = nullptr;
};

// A fresh start: «Документ 1», a click on the «Правка» tab, and the keys
// typed next are the page's at once (no click on the sheet first), as they
// are for a template; the page shows a caret where they go.
TEST_F(BlankDocumentB, TheEditTabTakesTheKeysAtOnce)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    view = View();
    ASSERT_NE(view, nullptr);
    auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
    ASSERT_TRUE(tabs && tabs->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    ASSERT_TRUE(WaitUntil([&] { return view->HasPage() && Run(QStringLiteral("document.designMode")).toString() == "on"; }));
    // The keys go where the window sends them: the page's, with a caret in the sheet.
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == Keys(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    EXPECT_TRUE(WaitUntil([&] {
        return Run(QStringLiteral("document.hasFocus() && getSelection().rangeCount === 1 && getSelection().isCollapsed"))
            .toBool();
    })) << S(Run(QStringLiteral("document.hasFocus() + ' ' + getSelection().rangeCount")).toString());
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
    TypeKeys(keys, QStringLiteral("Акт приёма"));
    EXPECT_TRUE(Shows({QStringLiteral("Акт приёма")}));
    EXPECT_EQ(S(TextOutsideSheet()), "") << S(Run(QStringLiteral("document.body.innerHTML")).toString());
}

TEST_F(BlankDocumentB, TextWrittenFromScratchCanBeCorrectedAndSelectedWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankForEditing());
    // The sheet: the page's table and its cell, as the page gives them.
    const QString kSheet = QStringLiteral("(function(){ var t = document.querySelector('table');"
                                          " return t ? t.getAttribute('style') + ' ' + t.rows.length + ' ' + t.rows[0].cells.length : 'none'; })()");
    const QString sheetBefore = Run(kSheet).toString();
    // A click at the top of the blank sheet, then three lines' worth of keys.
    const QVariantList sheet =
        Run(QStringLiteral("(function(){ var c = document.querySelector('td') || document.body;"
                           " var b = c.getBoundingClientRect(); return [b.left + 4, b.top + 6]; })()"))
            .toList();
    ASSERT_EQ(sheet.size(), 2);
    QTest::mouseClick(Keys(), Qt::LeftButton, {}, QPoint(int(sheet[0].toDouble()), int(sheet[1].toDouble())));
    TypeKeys(Keys(), QStringLiteral("Первая"));
    QTest::keyClick(Keys(), Qt::Key_Return);
    TypeKeys(Keys(), QStringLiteral("Вторая"));
    ASSERT_TRUE(Shows({QStringLiteral("Первая"), QStringLiteral("Вторая")}));

    // Home, Up: the start of the first line.
    QTest::keyClick(Keys(), Qt::Key_Home);
    QTest::keyClick(Keys(), Qt::Key_Up);
    TypeKeys(Keys(), QStringLiteral("X"));
    ASSERT_TRUE(Shows({QStringLiteral("XПервая"), QStringLiteral("Вторая")}));

    // A click just past the end of the first line.
    const QList<double> first = LineBox(QStringLiteral("Первая"));
    ASSERT_EQ(first.size(), 4);
    QTest::mouseClick(Keys(), Qt::LeftButton, {}, QPoint(int(first[2]) + 3, int((first[1] + first[3]) / 2)));
    TypeKeys(Keys(), QStringLiteral("Y"));
    ASSERT_TRUE(Shows({QStringLiteral("XПерваяY"), QStringLiteral("Вторая")}));

    // Ctrl+A takes both lines, and Delete both; the sheet stays, and what is
    // typed next is the page's one line.
    QTest::keyClick(Keys(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] {
        const QString selected = Run(QStringLiteral("window.getSelection().toString()")).toString();
        return selected.contains(QStringLiteral("XПерваяY")) && selected.contains(QStringLiteral("Вторая"));
    })) << S(Run(QStringLiteral("window.getSelection().toString()")).toString());
    QTest::keyClick(Keys(), Qt::Key_Delete);
    EXPECT_TRUE(Shows({}));
    EXPECT_EQ(Run(kSheet).toString(), sheetBefore) << S(Run(QStringLiteral("document.body.innerHTML")).toString());
    TypeKeys(Keys(), QStringLiteral("Z"));
    EXPECT_TRUE(Shows({QStringLiteral("Z")}));
    EXPECT_EQ(Run(kSheet).toString(), sheetBefore);
}

// Clicks on the sheet off the text (below the last line, in the margins)
// put the caret on the line at the click's height, at its near end; the
// text written stands in the sheet.
TEST_F(BlankDocumentB, ClickOffTheTextTypesOnTheLineAtItsHeight)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankForEditing());
    const QString kSheetBox = QStringLiteral("(function(){ var b = document.body.getBoundingClientRect();"
                                             " return [b.left, b.top, b.right, b.bottom]; })()");
    const QVariantList cell = Run(QStringLiteral("(function(){ var c = document.querySelector('td') || document.body;"
                                                 " var b = c.getBoundingClientRect(); return [b.left + 4, b.top + 6]; })()"))
                                  .toList();
    QTest::mouseClick(Keys(), Qt::LeftButton, {}, At(cell));
    TypeKeys(Keys(), QStringLiteral("Первая"));
    QTest::keyClick(Keys(), Qt::Key_Return);
    TypeKeys(Keys(), QStringLiteral("Вторая"));
    ASSERT_TRUE(Shows({QStringLiteral("Первая"), QStringLiteral("Вторая")}));
    EXPECT_EQ(S(TextOutsideSheet()), "") << S(Run(QStringLiteral("document.body.innerHTML")).toString());

    enum Where { BelowLastLine, LeftMarginOfFirst, RightMarginOfFirst, RightMarginOfSecond };
    struct Case {
        const char* name;
        Where where;
        const char* typed;
        QStringList lines;
    };
    const Case cases[] = {
        {"below the last line", BelowLastLine, "Z", {QStringLiteral("Первая"), QStringLiteral("ВтораяZ")}},
        {"left margin, first line", LeftMarginOfFirst, "1", {QStringLiteral("1Первая"), QStringLiteral("ВтораяZ")}},
        {"right margin, first line", RightMarginOfFirst, "2", {QStringLiteral("1Первая2"), QStringLiteral("ВтораяZ")}},
        {"right margin, second line", RightMarginOfSecond, "3", {QStringLiteral("1Первая2"), QStringLiteral("ВтораяZ3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<double> sheet = [&] {
            QList<double> b;
            for (const QVariant& v : Run(kSheetBox).toList())
                b << v.toDouble();
            return b;
        }();
        const QList<double> first = LineBox(QStringLiteral("Первая"));
        const QList<double> second = LineBox(QStringLiteral("Втор"));
        ASSERT_EQ(sheet.size(), 4);
        ASSERT_EQ(first.size(), 4);
        ASSERT_EQ(second.size(), 4);
        QPoint point;
        switch (c.where) {
        case BelowLastLine: point = QPoint(int(second[0]) + 10, int(second[3]) + 40); break;
        case LeftMarginOfFirst: point = QPoint(int(sheet[0]) + 6, int((first[1] + first[3]) / 2)); break;
        case RightMarginOfFirst: point = QPoint(int(sheet[2]) - 6, int((first[1] + first[3]) / 2)); break;
        case RightMarginOfSecond: point = QPoint(int(sheet[2]) - 6, int((second[1] + second[3]) / 2)); break;
        }
        ASSERT_LT(point.y(), int(sheet[3]) - 6) << "the click is on the sheet";
        QTest::mouseClick(Keys(), Qt::LeftButton, {}, point);
        // The page has put the caret on the line (its start or end) before the key.
        const bool atStart = c.where == LeftMarginOfFirst;
        const QString line = c.where == BelowLastLine || c.where == RightMarginOfSecond ? QStringLiteral("Втор")
                                                                                          : QStringLiteral("Первая");
        EXPECT_TRUE(WaitUntil([&] {
            return Run(QStringLiteral("(function(){ var s = getSelection(); var n = s.focusNode;"
                                      " return s.isCollapsed && n && n.nodeType === 3 && n.data.indexOf('%1') >= 0"
                                      " && s.focusOffset === (%2 ? 0 : n.data.length); })()")
                           .arg(line, atStart ? QStringLiteral("true") : QStringLiteral("false")))
                .toBool();
        }));
        TypeKeys(Keys(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(Shows(c.lines));
        EXPECT_EQ(S(TextOutsideSheet()), "") << S(Run(QStringLiteral("document.body.innerHTML")).toString());
    }
}

// A press on the sheet off the text moves the focus inside the page while
// the engine places its caret (from the body to the page and back; on a busy
// machine the caret moves in between). The page keeps the keys all along:
// the caret of the press is not taken for the engine's reset after a return
// of the keys, and the one before is not put back over it. The handlers get
// the events in the order the engine sent them when a click was lost.
TEST_F(BlankDocumentB, AFocusMoveDuringAPressKeepsTheCaretOfTheClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankForEditing());
    QTest::mouseClick(Keys(), Qt::LeftButton, {}, At(Run(QStringLiteral(
        "(function(){ var b = document.querySelector('td').getBoundingClientRect(); return [b.left + 4, b.top + 6]; })()")).toList()));
    TypeKeys(Keys(), QStringLiteral("Первая"));
    QTest::keyClick(Keys(), Qt::Key_Return);
    TypeKeys(Keys(), QStringLiteral("Вторая"));
    ASSERT_TRUE(Shows({QStringLiteral("Первая"), QStringLiteral("Вторая")}));
    Run(QStringLiteral(
        "(function(){ window.__caret = null; var s = getSelection(), b = document.body;"
        " var w = document.createTreeWalker(b, NodeFilter.SHOW_TEXT, null), n, first = null;"
        " while ((n = w.nextNode())) if (!first && n.data.indexOf('Первая') >= 0) first = n;"
        " s.setBaseAndExtent(first, first.data.length, first, first.data.length);"
        " b.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true, button: 0 }));"
        " b.dispatchEvent(new FocusEvent('blur'));"
        " document.documentElement.dispatchEvent(new FocusEvent('focus'));"
        " s.setBaseAndExtent(b, 1, b, 1);"
        " document.addEventListener('selectionchange', function once() {"
        "  document.removeEventListener('selectionchange', once);"
        "  setTimeout(function () { var f = getSelection().focusNode;"
        "   window.__caret = (f && f.nodeType === 3 ? f.data : f ? f.nodeName : '') + ':' + getSelection().focusOffset; }, 0);"
        " });"
        " return true; })()"));
    // The engine's caret of the press stands (the click puts it on the line
    // next); the caret before the press is not back.
    ASSERT_TRUE(WaitUntil([&] { return !Run(QStringLiteral("window.__caret")).isNull(); }));
    EXPECT_EQ(S(Run(QStringLiteral("window.__caret")).toString()), "BODY:1");
    Run(QStringLiteral("(function(){ document.body.dispatchEvent(new MouseEvent('mouseup', { bubbles: true, button: 0 })); return true; })()"));
}

} // namespace editblank_b_test
