// Item records to exact style strings and font tags.
#include <cmath>
#include <limits>

#include "composertest.h"

using composertest::ComposerTest;

namespace {

// One record's style fields with the values of a plain paragraph, so a case names just what it
// changes. Designated initializers have to follow the order of declaration: .val3 may stand before
// .real2, not after it. The defaults match kPlainFont.
struct Fields {
    int kind = 0;
    int number = 0; // line height, mm
    int val0 = 11;  // size
    int val1 = 0;   // italic
    int val2 = 0;   // bold
    int val3 = 0;   // alignment
    int val4 = 0;   // space before
    double real2 = 0; // first-line indent
    const char* face = "Times New Roman";
};

// Writes the whole set of Fields, defaults included, so a record used again in a loop keeps no
// style from the case before. Numbers are narrowed to 16 bits, so a case must stay within 0 to
// 65535. Other members of the record are left as they were.
void Apply(CPun& r, const Fields& f)
{
    r.kind = uint16_t(f.kind);
    r.number = uint16_t(f.number);
    r.val0 = uint16_t(f.val0);
    r.val1 = uint16_t(f.val1);
    r.val2 = uint16_t(f.val2);
    r.val3 = uint16_t(f.val3);
    r.val4 = uint16_t(f.val4);
    // Copied without a check or a cast, so that infinities and NaN reach the composer as they are.
    r.real2 = f.real2;
    r.text3 = QString::fromUtf8(f.face);
}

// The font tag that the default Fields give: size 11 is written with one decimal, not bold is
// weight 400 and not italic is normal. A change of those defaults has to be made here too.
const char* kPlainFont =
    "<font style='font-face: Times New Roman; font-size:11.0pt; font-weight:400; font-style:normal; '>";

// Holds a document with one section, one group in it and one clause in that group. The tests
// therefore address the clause as (0, 0, 0) and the group header as (0, 0, -1).
class StyleTest : public ComposerTest {
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        CRaz& section = AddClauseSection();
        AddClause(AddGroup(section, QString()), QString());
        // The screen width of an italic clause is derived from this: 172 mm less 0.02 mm gives the
        // 171.980000mm expected below.
        composer.composition.m_contentWidthMm = 172;
    }
    CPun& Section() { return doc.body.bodyTree.sections[0].header; }
    CPun& Group() { return doc.body.bodyTree.sections[0].paragraphs[0].header; }
    CPun& Clause() { return doc.body.bodyTree.sections[0].paragraphs[0].items[0]; }
};

} // namespace

TEST_F(StyleTest, ParagraphStylesOfClausesAndGroupHeaders)
{
    struct Case {
        const char* name;
        // Chooses both the record that is filled and the last index passed to the composer, 0 or
        // -1; the two have to agree.
        bool clause; // else the group header
        Fields fields;
        // In these cases 0 gives cursor:default and 1 gives cursor:hand.
        int mode;
        bool print;
        const char* expected; // before the font opening
    };
    // Line heights are millimetres turned into inches: 6 / 25.4 = 0.236220. A clause takes one
    // from 1 mm, while a group header has none at 2 mm and has one at 3 mm. An indent is written
    // for left-aligned and justified text, with a blank after it in a clause but not in a group
    // header.
    const Case cases[] = {
        {"plain clause", true, {}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        {"clause line height 1 mm", true, {.number = 1}, 0, false,
         "style='font-family:Times New Roman;line-height:0.039370in;cursor:default;margin-top:0.000000mm;"
         "text-align:left;'>"},
        {"clause line height 6 mm", true, {.number = 6, .val4 = 3}, 1, false,
         "style='font-family:Times New Roman;line-height:0.236220in;cursor:hand;margin-top:3.000000mm;"
         "text-align:left;'>"},
        {"group line height 2 mm is none", false, {.number = 2}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        {"group line height 3 mm", false, {.number = 3}, 0, false,
         "style='font-family:Times New Roman;line-height:0.118110in;cursor:default;margin-top:0.000000mm;"
         "text-align:left;'>"},
        {"justified clause with indent", true, {.val3 = 3, .real2 = 12.5}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-indent:12.500000mm; "
         "text-align:justify;'>"},
        {"group indent has no trailing blank", false, {.real2 = 10}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-indent:10.000000mm;"
         "text-align:left;'>"},
        {"centred clause gets no indent", true, {.val3 = 1, .real2 = 10}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:center;'>"},
        {"right-aligned clause gets no indent", true, {.val3 = 2, .real2 = 10}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:right;'>"},
        {"number column carries the indent", true, {.kind = 1001, .real2 = 10}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        {"italic on screen has a width", true, {.val1 = 1}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm; width:171.980000mm; "
         "text-align:left;'>"},
        {"italic in print has none", true, {.val1 = 1}, 0, true,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        // An indent that is no finite number (a damaged file) is none.
        {"infinite clause indent", true, {.real2 = std::numeric_limits<double>::infinity()}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        {"not-a-number group indent", false, {.real2 = std::numeric_limits<double>::quiet_NaN()}, 0, false,
         "style='font-family:Times New Roman;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
    };
    // The current indent is expected to be the record's own value even where the style leaves
    // text-indent out: the centred clause and kind 1001 still give 10.000000. Infinity and NaN
    // give 0.000000.
    for (const Case& c : cases) {
        CPun& record = c.clause ? Clause() : Group();
        Apply(record, c.fields);
        doc.m_nComposeMode = c.mode;
        // This still sets the fixture's composer. The local one declared next hides that name for
        // the rest of the loop body, so the two lines cannot change places.
        composer.composition.composeForPrint = c.print;
        CPageComposer composer = Composer();
        const QString style = composer.ParagraphStyle(0, 0, c.clause ? 0 : -1);
        const QString font = composer.FontOpenTag(0, 0, c.clause ? 0 : -1);
        // ParagraphStyle ends with the font opening tag, so the tag from FontOpenTag is added to
        // the expected text. This checks that the two methods agree; the exact wording of a tag is
        // checked in FontTagsAndTheCurrentStyle.
        EXPECT_EQ(style, QString::fromUtf8(c.expected) + font) << c.name;
        // The field language writes the current indent into option lists.
        EXPECT_EQ(composer.composition.currentIndent, QString::asprintf("%f", std::isfinite(c.fields.real2) ? c.fields.real2 : 0.0))
            << c.name;
    }
}

TEST_F(StyleTest, SectionStyles)
{
    struct Case {
        const char* name;
        Fields fields;
        const char* expected;
    };
    // Sections differ from clauses in two ways here: a centred section keeps its text-indent, and
    // the kind without an indent is 1000, not 1001. The line height is converted alike: 5 / 25.4 =
    // 0.196850.
    const Case cases[] = {
        // Without a line height two semicolons stand in a row.
        {"plain", {}, "style='font-family:Times New Roman;;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        {"line height", {.number = 5, .val4 = 2},
         "style='font-family:Times New Roman;line-height:0.196850in;cursor:default;margin-top:2.000000mm;"
         "text-align:left;'>"},
        {"centred section keeps its indent", {.val3 = 1, .real2 = 7},
         "style='font-family:Times New Roman;;cursor:default;margin-top:0.000000mm;text-indent:7.000000mm; "
         "text-align:center;'>"},
        {"kind 1000 has no indent", {.kind = 1000, .real2 = 7},
         "style='font-family:Times New Roman;;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
        {"infinite indent is none", {.real2 = -std::numeric_limits<double>::infinity()},
         "style='font-family:Times New Roman;;cursor:default;margin-top:0.000000mm;text-align:left;'>"},
    };
    for (const Case& c : cases) {
        Apply(Section(), c.fields);
        CPageComposer composer = Composer();
        // No case changes face, size, bold or italic, so the font tag at the end can be compared
        // with the fixed kPlainFont.
        EXPECT_EQ(composer.SectionStyle(0), QString::fromUtf8(c.expected) + QString::fromUtf8(kPlainFont)) << c.name;
    }
}

TEST_F(StyleTest, FontTagsAndTheCurrentStyle)
{
    CPageComposer composer = Composer();
    Apply(Clause(), {.number = 4, .val0 = 14, .val1 = 1, .val2 = 1, .val3 = 3, .real2 = 5, .face = "Arial"});
    doc.m_nComposeMode = 0;
    // The result is not needed here. The call is made because it sets the current line height,
    // indent and alignment checked below.
    composer.ParagraphStyle(0, 0, 0);
    EXPECT_EQ(composer.FontOpenTag(0, 0, 0),
              QStringLiteral("<font style='font-face: Arial; font-size:14.0pt; font-weight:700; "
                             "font-style:italic; '>"));
    // Italic is closed before bold, and both before the two font closings.
    EXPECT_EQ(composer.FontCloseTags(0, 0, 0), QStringLiteral("</i></b></font></font>"));
    EXPECT_EQ(composer.composition.currentFontFace, QStringLiteral("Arial"));
    EXPECT_EQ(composer.composition.currentFontSize, QStringLiteral("14.0"));
    EXPECT_EQ(composer.composition.currentFontWeight, QStringLiteral("700"));
    EXPECT_EQ(composer.composition.currentFontStyle, QStringLiteral("italic"));
    // Kept in inches without the unit: 4 / 25.4 = 0.157480.
    EXPECT_EQ(composer.composition.currentLineHeight, QStringLiteral("0.157480"));
    EXPECT_EQ(composer.composition.currentIndent, QStringLiteral("5.000000"));
    // Unlike the other current values, this one is a whole declaration with its semicolon.
    EXPECT_EQ(composer.composition.currentAlignment, QStringLiteral("text-align:justify;"));

    Apply(Group(), {});
    // The closing tags follow the record asked for, not the current style, which is still the
    // clause's bold italic at this point.
    EXPECT_EQ(composer.FontCloseTags(0, 0, -1), QStringLiteral("</font></font>"));
    composer.ParagraphStyle(0, 0, -1);
    // A missing line height is stored as zero, so the clause's 0.157480 does not linger for the
    // group header.
    EXPECT_EQ(composer.composition.currentLineHeight, QStringLiteral("0.000000"));
    EXPECT_EQ(composer.composition.currentIndent, QStringLiteral("0.000000"));
    EXPECT_EQ(composer.composition.currentFontWeight, QStringLiteral("400"));
}

TEST_F(StyleTest, FontFacesCannotLeaveTheirAttribute)
{
    // The face tries to end the attribute and add another. Both kinds of quotes and the angle
    // brackets are dropped and the rest stays, which leaves "Arial onmouseover=xb" as one odd font
    // name.
    Apply(Clause(), {.face = "Arial' onmouseover='x\"><b>"});
    CPageComposer composer = Composer();
    const QString style = composer.ParagraphStyle(0, 0, 0);
    EXPECT_TRUE(style.startsWith(QStringLiteral("style='font-family:Arial onmouseover=xb;cursor:default;")))
        << style.toStdString();
    // Two apostrophes around the paragraph's style and two around the font tag's; one from the
    // face would make the count differ.
    EXPECT_EQ(style.count(QLatin1Char('\'')), 4);
}
