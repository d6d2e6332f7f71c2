// Program B's new document («Документ 1») under «Правка», written from
// scratch with real keys and clicks: its first line stands directly in the
// sheet, and it is worked like every other line (the arrows, a click, typing,
// select-all and Delete reach it).
#include <gtest/gtest.h>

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

    CTervikView* view = nullptr;
};

TEST_F(BlankDocumentB, TextWrittenFromScratchCanBeCorrectedAndSelectedWhole)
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

} // namespace editblank_b_test
