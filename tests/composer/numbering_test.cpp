// Clause numbering: every style, the counter rules and the layout tables.
#include "fields/parser.h"
#include <limits>

#include "composertest.h"

using composertest::ComposerTest;

namespace {

// Gives each test a section with one group and one clause, both without text, for ClauseNumberHtml
// to take its layout from. The fixture's composer and the objects returned by Composer() share one
// composition, so counters set through one are seen by the other.
class NumberingTest : public ComposerTest {
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        CRaz& section = AddClauseSection();
        AddClause(AddGroup(section, QString()), QString()); // centred: never a layout table
    }
    CPun& Clause() { return doc.body.bodyTree.sections[0].paragraphs[0].items[0]; }

    // The numbers that items of these styles receive one after another.
    QStringList Numbers(std::initializer_list<int> styles)
    {
        // One composer serves the whole list, so each number goes on from the one before: {1, 2,
        // 2} gives 1., 1.1., 1.2. Nothing is reset here; a caller that needs to start at 1 must
        // clear the counters first.
        CPageComposer composer = Composer();
        QStringList numbers;
        for (int style : styles)
            numbers.append(composer.ClauseNumberHtml(style, 0, 0, 0));
        return numbers;
    }
};

QStringList WithSpace(const QStringList& numbers)
{
    QStringList result;
    for (const QString& n : numbers)
        result.append(n + QStringLiteral("&nbsp;"));
    return result;
}

} // namespace

TEST_F(NumberingTest, StylesAndCounterRules)
{
    struct Case {
        const char* name;
        std::initializer_list<int> styles;
        QStringList numbers; // each followed by "&nbsp;" on the page
    };
    // A level asked for before its parents counts them as 1, so a first style 3 gives 1.1.1. A
    // higher level restarts those below it: in {3, 3, 2, 3} the 2 moves to 1.2. and the last 3
    // begins again at 1.2.1. Style 1 also clears the lower and sub counters but not the upper one.
    // Styles 16 and 17 differ in letter case and do not share a count, so ONE follows Three; 14
    // and 15 behave likewise.
    const Case cases[] = {
        {"levels", {1, 2, 2, 1, 2}, {"1.", "1.1.", "1.2.", "2.", "2.1."}},
        {"level 2 first", {2}, {"1.1."}},
        {"level 3 first", {3, 3, 2, 3}, {"1.1.1.", "1.1.2.", "1.2.", "1.2.1."}},
        {"restart", {1, 1, 1, 101, 1}, {"1.", "2.", "3.", "1.", "2."}},
        {"lower numbers", {4, 4, 1, 4}, {"1)", "2)", "1.", "1)"}},
        {"lower case roman", {6, 7, 8}, {"i.", "ii)", "(iii)"}},
        {"sub numbers cleared by a level", {6, 6, 1, 6}, {"i.", "ii.", "1.", "i."}},
        {"upper roman keeps its count past a level", {5, 1, 5}, {"I.", "1.", "II."}},
        {"capital letters", {9, 9, 9}, {"А.", "Б.", "В."}},
        {"small letters", {10, 10, 10}, {"а.", "б.", "в."}},
        {"letter styles share the lower counter", {11, 12, 19, 20}, {"а)", "(б)", "в.", "г)"}},
        {"english words", {16, 16, 16, 17}, {"One", "Two", "Three", "ONE"}},
        {"english ordinals", {14, 14, 15}, {"First", "Second", "FIRST"}},
    };
    for (const Case& c : cases) {
        CComposition& counters = composer.composition;
        counters.m_numUpper = counters.m_numLevel1 = counters.m_numLevel2 = 0;
        counters.m_numLevel3 = counters.m_numLower = counters.m_numSub = 0;
        EXPECT_EQ(Numbers(c.styles), WithSpace(c.numbers)) << c.name;
    }
}

TEST_F(NumberingTest, BulletsAndStylesWithoutNumbers)
{
    EXPECT_EQ(Numbers({13, 18}), QStringList({"&bull;&nbsp;&nbsp;", "&bull;&nbsp;&nbsp;"}));
    // A style without a number gives an empty string, without even the trailing &nbsp;. 1000 is
    // the number column code on style 0.
    EXPECT_EQ(Numbers({0, 21, 99, 1000}), QStringList({"", "", "", ""}));
    // A bullet or an empty style does not touch the counters.
    EXPECT_EQ(Numbers({1, 13, 0, 1}), QStringList({"1.&nbsp;", "&bull;&nbsp;&nbsp;", "", "2.&nbsp;"}));
}

TEST_F(NumberingTest, LongRuns)
{
    QStringList numbers;
    CPageComposer composer = Composer();
    for (int i = 0; i < 33; ++i)
        numbers.append(composer.ClauseNumberHtml(5, 0, 0, 0));
    EXPECT_EQ(numbers.at(29), QStringLiteral("XXX.&nbsp;"));
    EXPECT_EQ(numbers.at(30), QStringLiteral("XXX.&nbsp;")); // the 31st keeps the numeral of 30

    composer.composition.m_numUpper = 0;
    for (int i = 0; i < 33; ++i)
        numbers[i] = composer.ClauseNumberHtml(9, 0, 0, 0);
    // Capital А is 0x0410 and the 32nd letter is 31 places on: 0x0410 + 31 = 0x042F, Я. The 33rd
    // is 0x0430, the small а.
    EXPECT_EQ(numbers.at(31), QString(QChar(0x042F)) + QStringLiteral(".&nbsp;"));
    EXPECT_EQ(numbers.at(32), QString(QChar(0x0430)) + QStringLiteral(".&nbsp;")); // runs on into the small letters

    // The counter holds the number given last, so 20 makes the next item the 21st. The second
    // check uses a literal of 13 characters, which leaves out the &nbsp; behind it.
    composer.composition.m_numUpper = 20;
    EXPECT_EQ(composer.ClauseNumberHtml(15, 0, 0, 0),
              CParserNumbers::OrdinalToEnglishWords(QStringLiteral("21")).toUpper() + QStringLiteral("&nbsp;"));
    EXPECT_EQ(composer.ClauseNumberHtml(15, 0, 0, 0).left(13), QStringLiteral("TWENTY-SECOND"));
}

// FormatClauseNumber answers which number the next item of a style would get; ClauseNumberHtml is
// the call that uses it up.
TEST_F(NumberingTest, FormatClauseNumberReadsWithoutAdvancing)
{
    CPageComposer composer = Composer();
    composer.ClauseNumberHtml(1, 0, 0, 0);
    composer.ClauseNumberHtml(2, 0, 0, 0);
    struct Case {
        int style;
        const char* number;
    };
    // Levels 1 and 2 both stand at 1 here, so the next numbers are 2., 1.2. and 1.1.1. Style 101
    // would restart at 1., and 1001 reads like style 1. A bullet has one &nbsp; here, where
    // ClauseNumberHtml writes two.
    const Case cases[] = {
        {1, "2."}, {2, "1.2."}, {3, "1.1.1."}, {101, "1."}, {13, "&bull;&nbsp;"}, {18, "&bull;&nbsp;"},
        {0, ""},   {1001, "2."}, {5, "I."},   {25, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composer.FormatClauseNumber(c.style), QString::fromUtf8(c.number)) << c.style;
        // Had the first question advanced the counter, style 1 would now answer 3. instead of 2.
        EXPECT_EQ(composer.FormatClauseNumber(c.style), QString::fromUtf8(c.number)) << c.style;
    }
    EXPECT_EQ(composer.composition.m_numLevel1, 1);
    EXPECT_EQ(composer.composition.m_numLevel2, 1);
    // The field language asks the composition and reaches the same number.
    EXPECT_EQ(composer.composition.FormatClauseNumber(2), QStringLiteral("1.2."));
}

TEST_F(NumberingTest, NumberFieldGivesTheNumberTheClauseReceives)
{
    CPar& group = doc.body.bodyTree.sections[0].paragraphs[0];
    group.items.RemoveAll();
    AddClause(group, QStringLiteral("первый ({номер пункта})"), 1);
    AddClause(group, QStringLiteral("второй ({номер пункта})"), 2);
    AddPageSetup();
    const QString page = composer.ComposePageHtml(1);
    // The number in brackets comes from the field. If it were taken as the next free number after
    // the clause had received its own, it would be one ahead: (2.) behind 1.
    EXPECT_TRUE(page.contains(QStringLiteral("1.&nbsp;первый (1.)"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("1.1.&nbsp;второй (1.1.)")));
    EXPECT_EQ(composer.composition.FormatClauseNumber(1), QStringLiteral("2."));
    // The document composes with a composition of its own: the same page.
    EXPECT_EQ(doc.ComposePageHtml(1), page);
}

// The result ends inside the open text cell, so the expected strings have no closing cell or table
// tags. Where no table is made, just the number comes back, if there is one.
TEST_F(NumberingTest, LayoutTables)
{
    CPun& r = Clause();
    r.text3 = QStringLiteral("Arial");
    r.val0 = 10;
    struct Case {
        const char* name;
        // 1000 added to a style puts the number in a cell of its own: 1001 is style 1 in such a
        // cell.
        int style;
        // 0 is left, 1 centred, 2 right and 3 justified.
        int alignment;
        // Widths reach the page multiplied by 1.001: 5 becomes 5.005000mm. The default number
        // column of 3mm is written as it is.
        int indentColumn; // val5
        // With a number column this is the width of that column, 3mm if it is 0. In a table with
        // just an indent column it becomes the text-indent of a SPAN ahead of the number.
        double firstLine; // real2
        // Millimetres, written in inches: 4 / 25.4 = 0.157480. 0 leaves line-height out.
        int lineHeight;   // number
        const char* expected;
    };
    // @F in the expected strings is replaced by this tag. Its face and size are text3 and val0
    // from above and must change with them.
    const char* font =
        "<font style='font-face: Arial; font-size:10.0pt; font-weight:400; font-style:normal; '>";
    const QString fontOpen = QString::fromUtf8(font);
    const Case cases[] = {
        {"number column 3 mm, right-aligned", 1001, 0, 0, 0, 0,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;margin-top:0.000000mm;'><TR>"
         "<TD STYLE='text-align:right;vertical-align:top;width:3mm;'>@F1.&nbsp;</font></font></TD><TD "
         "STYLE='vertical-align:top; cursor:default; text-align:left;'>@F"},
        {"number column of the first-line width with an indent column", 1001, 3, 5, 8, 4,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;line-height:0.157480in;"
         "margin-top:0.000000mm;'><TR><TD STYLE='width:5.005000mm;'>&nbsp;</TD><TD STYLE='text-align:right;"
         "vertical-align:top;width:8.008000mm;'>@F1.&nbsp;</font></font></TD><TD STYLE='vertical-align:top; "
         "cursor:default; text-align:justify;'>@F"},
        {"indent column, number in the text cell", 1, 0, 10, 0, 0,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;margin-top:0.000000mm;'><TR>"
         "<TD STYLE='width:10.010000mm;'>&nbsp;</TD><TD STYLE='vertical-align:top; cursor:default; "
         "text-align:left;'>@F1.&nbsp;"},
        {"indent column with a first-line indent", 4, 3, 10, 6, 0,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;margin-top:0.000000mm;'><TR>"
         "<TD STYLE='width:10.010000mm;'>&nbsp;</TD><TD STYLE='vertical-align:top; cursor:default; "
         "text-align:justify;'><SPAN style='text-indent:6.006000mm'>&nbsp;</SPAN>@F1)&nbsp;"},
        {"column code without a style and no indent column", 1000, 0, 0, 0, 0, ""},
        {"column code without a style, indent column", 1000, 0, 7, 0, 0,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;margin-top:0.000000mm;'><TR>"
         "<TD STYLE='width:7.007000mm;'>&nbsp;</TD><TD STYLE='vertical-align:top; cursor:default; "
         "text-align:left;'>@F"},
        {"centred never gets a table", 1001, 1, 10, 5, 0, "1.&nbsp;"},
        {"right-aligned never gets a table", 1, 2, 10, 0, 0, "1.&nbsp;"},
        {"no indent column, number at the start of the text", 1, 0, 0, 0, 0, "1.&nbsp;"},
        // A first-line width that is no finite number (a damaged file) is none.
        {"number column of an infinite first-line width", 1001, 0, 0, std::numeric_limits<double>::infinity(), 0,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;margin-top:0.000000mm;'><TR>"
         "<TD STYLE='text-align:right;vertical-align:top;width:3mm;'>@F1.&nbsp;</font></font></TD><TD "
         "STYLE='vertical-align:top; cursor:default; text-align:left;'>@F"},
        {"indent column with a first-line indent that is not a number", 4, 3, 10,
         std::numeric_limits<double>::quiet_NaN(), 0,
         "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;margin-top:0.000000mm;'><TR>"
         "<TD STYLE='width:10.010000mm;'>&nbsp;</TD><TD STYLE='vertical-align:top; cursor:default; "
         "text-align:justify;'>@F1)&nbsp;"},
    };
    for (const Case& c : cases) {
        composer.composition.m_numLevel1 = composer.composition.m_numLower = 0;
        r.val3 = uint16_t(c.alignment);
        r.val5 = uint16_t(c.indentColumn);
        r.real2 = c.firstLine;
        r.number = uint16_t(c.lineHeight);
        QString expected = QString::fromUtf8(c.expected);
        expected.replace(QStringLiteral("@F"), fontOpen);
        EXPECT_EQ(Composer().ClauseNumberHtml(c.style, 0, 0, 0), expected) << c.name;
    }
}
