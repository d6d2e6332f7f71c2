// Table repair of one expanded fragment.
#include <QElapsedTimer>

#include "common/testenv.h"
#include "composertest.h"

// The repair works on the exact text </TD></TR></TABLE> as one unit. It is dropped where no table
// is open and added at the end where one still is. Rows, cells or a table end without a table get
// an opening with WIDTH=100% in front.
TEST(NormalizeTables, RepairCases)
{
    struct Case {
        const char* name;
        const char* fragment;
        const char* expected;
    };
    // Closings are added whole, even after a cell and row that are already closed, hence the
    // doubled </TD></TR> in the wrapped case. Markers are also recognised when a removal joins
    // them: taking the inner closing out of "</TA</TD></TR></TABLE>BLE>" completes an outer one,
    // which goes too.
    const Case cases[] = {
        {"no table markup", "текст <b>без</b> таблиц", "текст <b>без</b> таблиц"},
        {"text that begins like a table word", "TABLE итогов", "TABLE итогов"},
        {"closing of an earlier table is dropped", "</TD></TR></TABLE>после", "после"},
        {"closing between two texts", "до</TD></TR></TABLE>после", "допосле"},
        {"open table is closed at the end", "<TABLE BORDER=1><TR><TD>a",
         "<TABLE BORDER=1><TR><TD>a</TD></TR></TABLE>"},
        {"rows and cells only are wrapped", "<TR><TD>a</TD></TR>",
         "<TABLE WIDTH=100%><TR><TD>a</TD></TR></TD></TR></TABLE>"},
        {"a bare table end gets table, row and cell", "x</TABLE>",
         "<TABLE WIDTH=100%><TR><TD>x</TABLE></TD></TR></TABLE>"},
        {"a table end with rows gets only a table", "<TR>x</TABLE>",
         "<TABLE WIDTH=100%><TR>x</TABLE></TD></TR></TABLE>"},
        {"two tables stay two, each closed once",
         "<TABLE A><TR><TD>1</TD></TR></TABLE>между<TABLE B><TR><TD>2",
         "<TABLE A><TR><TD>1</TD></TR></TABLE>между<TABLE B><TR><TD>2</TD></TR></TABLE>"},
        {"extra closings after the first are removed", "<TABLE A><TR><TD>1</TD></TR></TABLE>x</TD></TR></TABLE>y",
         "<TABLE A><TR><TD>1</TD></TR></TABLE>xy"},
        {"rows after the closing get a table of their own", "<TABLE A><TR><TD>1</TD></TR></TABLE><TR><TD>2",
         "<TABLE A><TR><TD>1</TD></TR></TABLE><TABLE WIDTH=100%><TR><TD>2</TD></TR></TABLE>"},
        {"cells before a table", "<TD>a</TD></TR></TABLE><TABLE B><TR><TD>b",
         "<TABLE WIDTH=100%><TD>a</TD></TR></TABLE><TABLE B><TR><TD>b</TD></TR></TABLE>"},
        {"markers are case-sensitive", "<table a><tr><td>x", "<table a><tr><td>x"},
        {"a closing that dropping another makes is dropped too", "до</TD></TR></TA</TD></TR></TABLE>BLE>после",
         "допосле"},
        {"an opening that dropping a closing makes stops the dropping",
         "<TAB</TD></TR></TABLE>LE A><TR><TD>x</TD></TR></TABLE>", "<TABLE A><TR><TD>x</TD></TR></TABLE>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPageComposer::NormalizeTables(QString::fromUtf8(c.fragment)), QString::fromUtf8(c.expected))
            << c.name;
    }
}

// Repair is linear in the fragment: tens of thousands of stray closings or
// openings are repaired at once, in a composed page too.
class TableRepairTime : public composertest::ComposerTest {};

TEST_F(TableRepairTime, ManyStrayTableMarkersComposeAtOnce)
{
    const QString closing = QStringLiteral("</TD></TR></TABLE>");
    const QString closings = QStringLiteral("до") + closing.repeated(40000) + QStringLiteral("после");
    QElapsedTimer timer;
    // The clock runs over the three repairs and the composed page together.
    timer.start();
    EXPECT_EQ(CPageComposer::NormalizeTables(closings), QStringLiteral("допосле"));
    const QString openings = QStringLiteral("<TABLE A><TR><TD>x").repeated(40000);
    // None of the 40000 tables is closed, so each gets its own closing: 720000 characters grow by
    // another 720000.
    EXPECT_EQ(CPageComposer::NormalizeTables(openings).size(), openings.size() + 40000 * closing.size());
    // The first closing belongs to the open table and stays. The 40000 later ones have no table
    // left to close, so just the x between them remain.
    const QString after = QStringLiteral("<TABLE A>") + closing + (QStringLiteral("x") + closing).repeated(40000);
    EXPECT_EQ(CPageComposer::NormalizeTables(after), QStringLiteral("<TABLE A>") + closing + QString(40000, u'x'));

    // The same stray closings now go through the composition of a page, not just through the
    // repair.
    AddTextSection(closings);
    const QString page = doc.ComposePageHtml(0);
    EXPECT_TRUE(page.contains(QStringLiteral("допосле")));
    // The skip leaves the test here, so a sanitized build still checks the results above and omits
    // just the time limit.
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
    // Milliseconds for all the work since the timer started.
    EXPECT_LT(timer.elapsed(), 2000);
}
