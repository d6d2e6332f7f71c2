// Table repair of one expanded fragment.
#include "composertest.h"

TEST(NormalizeTables, RepairCases)
{
    struct Case {
        const char* name;
        const char* fragment;
        const char* expected;
    };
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPageComposer::NormalizeTables(QString::fromUtf8(c.fragment)), QString::fromUtf8(c.expected))
            << c.name;
    }
}
