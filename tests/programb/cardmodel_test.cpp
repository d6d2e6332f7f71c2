// The document card without its window: the rows of a binder's definitions,
// the card's sizes and control places at screen factors 1.0 and 1.25, the
// column resizing, the texts the rows store, and the record kept in a real
// binder table.
#include <gtest/gtest.h>

#include <QDate>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "fields/numberwords.h"
#include "programb/cardmodel.h"

namespace cardmodel_test {

// The literals in this file are UTF-8 bytes, many of them Cyrillic, so they are decoded explicitly
// here to compare equal with the strings the card code builds.
QString U(const char* text) { return QString::fromUtf8(text); }

// A dialog tree whose first page holds the 30 definitions; the ones named in
// `used` are in use with the kinds given.
struct CardDefinitionSpec {
    // Index on the page, 0 to 29. In these tests 0 is the document number, 1 the document date,
    // and from 2 up index n goes with fields[n - 2] and column f(n - 1): definition 2 is fields[0]
    // and "f1".
    int definition;
    // Comes back as CardRow::type. In the value tests 0 is a text row, 1 a date row and 3 a number
    // row, while kinds 7 and 10 store nothing.
    int kind;
    const char* name;
};

// Both widths default to 0, which PrepareCardLayout takes as missing sizes. labelWidth is narrowed
// to 16 bits, so a test must keep it within 0 to 65535.
CShell MakeDefinitions(const std::vector<CardDefinitionSpec>& used, double width = 0, int labelWidth = 0)
{
    CShell tree;
    CRaz& page = *tree.sections.Add();
    page.header.real1 = width;
    page.header.val5 = uint16_t(labelWidth);
    for (int k = 0; k < 30; ++k) {
        CPar& par = *page.paragraphs.Add();
        // Unused definitions get a name too, so one wrongly taken as a row would show up with its
        // own label instead of passing unnoticed as an empty one.
        par.header.text1 = QStringLiteral("Поле %1").arg(k);
    }
    for (const CardDefinitionSpec& spec : used) {
        // All 30 paragraphs must exist before this lookup, and a spec outside 0 to 29 has no
        // paragraph to find.
        CPun& header = page.GetPar(spec.definition)->header;
        header.flag = 1;
        header.kind = uint16_t(spec.kind);
        header.text1 = U(spec.name);
    }
    return tree;
}

// ---- rows and labels ------------------------------------------------------------------

TEST(CardRowsTest, RowsAreTheDefinitionsInUseInOrderWithCleanedLabels)
{
    // The gaps between 1, 7 and 29 show that a row's position in the list differs from its
    // definition index: row 2 is definition 7. The last entry also covers the end of the page.
    CShell tree = MakeDefinitions({{0, 0, "Номер"}, {1, 1, "Дата{/}документа"}, {7, 2, "Вид {}  {\\} документа"},
                                   {29, 3, "Сумма"}});
    // A nonzero val0 on a date definition is what turns into longDate on its row.
    tree.GetRaz(0)->GetPar(1)->header.val0 = 1;
    const QList<CardRow> rows = CardRows(tree);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].definition, 0);
    EXPECT_EQ(rows[1].definition, 1);
    EXPECT_TRUE(rows[1].longDate);
    EXPECT_EQ(rows[1].label, U("Дата документа"));
    EXPECT_EQ(rows[2].definition, 7);
    EXPECT_EQ(rows[2].type, 2);
    EXPECT_EQ(rows[2].label, U("Вид документа"));
    EXPECT_EQ(rows[3].definition, 29);
}

// A marker in braces, with or without a slash inside, becomes a space, and a run of spaces then
// shrinks to one: "a{}{}b" goes through two spaces to "a b". The ends are not trimmed, so a
// leading marker leaves a leading space.
TEST(CardRowsTest, LabelCleaning)
{
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"Дата{/}документа", "Дата документа"},
        {"Кому{\\}адресован", "Кому адресован"},
        {"a{}{}b", "a b"},
        {"a    b", "a b"},
        {"{/}Номер", " Номер"},
        {"без меток", "без меток"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanCardLabel(U(c.name)), U(c.label)) << c.name;
}

TEST(CardRowsTest, NoFirstPageGivesNoRowsAndTheDefaultSizes)
{
    CShell tree;
    EXPECT_TRUE(CardRows(tree).isEmpty());
    // A tree without sections has no page header to read sizes from or write them into, so the
    // layout has to work on the defaults alone.
    const CardLayout layout = PrepareCardLayout(tree, false, QString(), 1.0);
    EXPECT_EQ(layout.W, 450);
    EXPECT_EQ(layout.LW, 150);
    EXPECT_EQ(layout.rowCount, 0);
}

// ---- layout -------------------------------------------------------------------------------

TEST(CardLayoutTest, CaptionNamesTheBinderOnlyForANewRecord)
{
    CShell tree = MakeDefinitions({});
    EXPECT_EQ(PrepareCardLayout(tree, true, U("Входящие"), 1.0).caption, U("   Сохранение в подшивке \"Входящие\""));
    EXPECT_EQ(PrepareCardLayout(tree, false, U("Входящие"), 1.0).caption, U("   Карточка документа"));
}

TEST(CardLayoutTest, ZeroSizesBecomeTheDefaultsAndAreWrittenIntoTheTemplate)
{
    CShell tree = MakeDefinitions({{0, 0, "Номер"}});
    const CardLayout layout = PrepareCardLayout(tree, true, U("Б"), 1.0);
    EXPECT_EQ(layout.W, 450);
    EXPECT_EQ(layout.LW, 150);
    // The defaults must reach the page header as well as the returned layout, because
    // ResizeCardColumns later reads and changes the sizes held in such a header.
    EXPECT_EQ(tree.GetRaz(0)->header.real1, 450);
    EXPECT_EQ(tree.GetRaz(0)->header.val5, 150);

    // Stored sizes are kept; only both 0 count as missing.
    CShell stored = MakeDefinitions({{0, 0, "Номер"}}, 512.9, 0);
    // The stored width 512.9 is cut, not rounded, to 512. The label width 0 stays, since the
    // nonzero width beside it shows that sizes were stored.
    const CardLayout kept = PrepareCardLayout(stored, true, U("Б"), 1.0);
    EXPECT_EQ(kept.W, 512);
    EXPECT_EQ(kept.LW, 0);
    EXPECT_EQ(stored.GetRaz(0)->header.val5, 0);
}

// The expected control counts fit three per row plus six, and one more for an existing record: 3 ×
// 3 + 6 = 15 for three rows of a new record, 10 × 3 + 6 + 1 = 37 for ten rows of an existing one.
TEST(CardLayoutTest, HeightRowHeightAndControlCountAtBothScreenFactors)
{
    const struct {
        double s;
        int rows; // text rows after the number and date rows
        bool newRecord;
        int rowHeight, H, controls;
    } cases[] = {
        // Three rows: the minimum height holds.
        {1.0, 1, true, 24, 184, 15},
        {1.0, 1, false, 24, 219, 16},
        {1.25, 1, true, 30, 224, 15},
        {1.25, 1, false, 30, 266, 16},
        // Ten rows: rows × (row height + 1) + ⌊12s⌋ + 73.
        {1.0, 8, true, 24, 335, 36},
        {1.25, 8, false, 30, 398, 37},
    };
    for (const auto& c : cases) {
        std::vector<CardDefinitionSpec> used{{0, 0, "Номер"}, {1, 1, "Дата"}};
        for (int i = 0; i < c.rows; ++i)
            used.push_back({2 + i, 0, "Поле"});
        CShell tree = MakeDefinitions(used);
        // The three-row cases stay under the minimum by the formula: 3 × 25 + 12 + 73 = 160 is
        // below 184 at factor 1.0, and 3 × 31 + 15 + 73 = 181 is below 224 at 1.25.
        const CardLayout layout = PrepareCardLayout(tree, c.newRecord, U("Б"), c.s);
        EXPECT_EQ(layout.rowHeight, c.rowHeight) << c.s;
        EXPECT_EQ(layout.H, c.H) << c.s << " rows " << c.rows << " new " << c.newRecord;
        EXPECT_EQ(layout.controlCount, c.controls) << c.s << " rows " << c.rows;
        EXPECT_EQ(layout.rowCount, c.rows + 2);
    }
}

// An existing record needs a taller minimum than a new one, by 35 pixels at factor 1.0 and 42 at
// 1.25. Without rows the row formula gives just 85 and 88, so these numbers come from the minimum
// alone.
TEST(CardLayoutTest, ACardWithoutRowsHasTheMinimumHeight)
{
    CShell tree = MakeDefinitions({});
    EXPECT_EQ(PrepareCardLayout(tree, true, U("Б"), 1.0).H, 184);
    EXPECT_EQ(PrepareCardLayout(tree, false, U("Б"), 1.0).H, 219);
    EXPECT_EQ(PrepareCardLayout(tree, true, U("Б"), 1.25).H, 224);
    EXPECT_EQ(PrepareCardLayout(tree, false, U("Б"), 1.25).H, 266);
}

// The pitch is the row height plus one pixel, counted from a first top of 9: row 2 starts at 9 + 2
// × 25 = 59 with 24-pixel rows and at 9 + 2 × 31 = 71 with 30-pixel rows.
TEST(CardLayoutTest, RowTopsFollowTheRowPitch)
{
    CShell tree = MakeDefinitions({});
    const CardLayout normal = PrepareCardLayout(tree, true, U("Б"), 1.0);
    const CardLayout large = PrepareCardLayout(tree, true, U("Б"), 1.25);
    EXPECT_EQ(CardRowTop(0, normal), 9);
    EXPECT_EQ(CardRowTop(2, normal), 59);
    EXPECT_EQ(CardRowTop(2, large), 71);
}

// Value and buttons stand 12 pixels below the row top and one pixel apart. At factor 1.0 a date
// value ends at 150 + 208 = 358, its buttons start at 359 and 382, and the last one ends at 404. A
// text row has one button, so its value takes the room of the other. Heights and button widths
// grow with the factor; the value gives up the width.
TEST(CardLayoutTest, RowControlsWhenTheCardOpens)
{
    const struct {
        double s;
        int type;
        QRect value, button1, button2;
    } cases[] = {
        {1.0, 0, QRect(150, 21, 231, 24), QRect(382, 21, 22, 24), QRect()},
        {1.0, 1, QRect(150, 21, 208, 24), QRect(359, 21, 22, 24), QRect(382, 21, 22, 24)},
        {1.0, 4, QRect(150, 21, 208, 24), QRect(359, 21, 22, 24), QRect(382, 21, 22, 24)},
        {1.25, 0, QRect(150, 21, 225, 30), QRect(376, 21, 27, 30), QRect()},
        {1.25, 1, QRect(150, 21, 197, 30), QRect(348, 21, 27, 30), QRect(376, 21, 27, 30)},
    };
    for (const auto& c : cases) {
        const CardRowRects rects = CardRowPlaces(c.type, 9, 450, 150, c.s);
        // The label is placed one pixel lower than the value and is 15 pixels narrower than the
        // label column, 150 - 15 = 135. Its width does not depend on the factor; its height does.
        EXPECT_EQ(rects.label, QRect(12, 22, 135, CardTrunc(24 * c.s))) << c.s << " type " << c.type;
        EXPECT_EQ(rects.value, c.value) << c.s << " type " << c.type;
        EXPECT_EQ(rects.button1, c.button1) << c.s << " type " << c.type;
        EXPECT_EQ(rects.button2, c.button2) << c.s << " type " << c.type;
    }
    // Types without a value field keep their label only.
    const CardRowRects labelOnly = CardRowPlaces(6, 9, 450, 150, 1.0);
    EXPECT_FALSE(labelOnly.label.isEmpty());
    EXPECT_TRUE(labelOnly.value.isNull());
    EXPECT_TRUE(labelOnly.button1.isNull());
}

// Places after a resize come from their own arithmetic and differ slightly from the opening ones.
// A text value ends at 150 + 253 = 403 and its button starts at 405, while a date value ends at
// 370 with its first button at 371, the usual one-pixel gap.
TEST(CardLayoutTest, RowControlsAfterAResize)
{
    const CardRowRects text = CardRowPlacesResized(0, 9, 538, 150, 1.0);
    EXPECT_EQ(text.value, QRect(150, 21, 253, 24));
    EXPECT_EQ(text.button1.x(), 405); // two pixels after the value
    const CardRowRects date = CardRowPlacesResized(1, 9, 538, 150, 1.25);
    EXPECT_EQ(date.value, QRect(150, 21, 220, 30));
    EXPECT_EQ(date.button1.x(), 371);
    EXPECT_EQ(date.button2.x(), 399);
}

TEST(CardLayoutTest, FrameAndCommandButtons)
{
    // The frame height is the card height less 48 pixels at factor 1.0 and less 60 at 1.25: 184 -
    // 48 = 136 and 224 - 60 = 164.
    const CardFrameRects normal = CardFramePlaces(450, 184, 1.0);
    EXPECT_EQ(normal.frame, QRect(10, 2, 404, 136));
    // The gaps alternate, which groups the buttons: with a height of 27 the first two are 2 pixels
    // apart (10 + 27 + 2 = 39), then 8 pixels follow before the third (39 + 27 + 8 = 74).
    const int normalTops[5] = {10, 39, 74, 103, 138};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(normal.buttons[i], QRect(425, normalTops[i], 82, 27)) << i;

    const CardFrameRects large = CardFramePlaces(450, 224, 1.25);
    EXPECT_EQ(large.frame, QRect(10, 2, 404, 164));
    // Each top is written out because truncation at 1.25 makes like gaps uneven: with a height of
    // 33 the first pair is 2 pixels apart, the second pair 3. The button width stays 82 at both
    // factors.
    const int largeTops[5] = {10, 45, 87, 123, 165};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(large.buttons[i], QRect(425, largeTops[i], 82, 33)) << i;

    const CardFrameRects resized = CardFramePlacesResized(600, 184, 1.0);
    EXPECT_EQ(resized.frame, QRect(10, 2, 488, 136));
    EXPECT_EQ(resized.buttons[0].x(), 510);
}

// ---- resizing -----------------------------------------------------------------------------

TEST(CardResizeTest, TheLabelColumnTakesTheWholeChange)
{
    CPun header;
    header.real1 = 450;
    header.val5 = 150;
    // The new card width is the third argument less 72: 560 - 72 = 488. That is 38 more than 450,
    // and the label column takes all 38, going from 150 to 188, so the value column stays as wide
    // as it was. Both results also go into the header.
    const CardWidths widths = ResizeCardColumns(header, CardSizeLabelColumn, 560, {450, 150});
    EXPECT_EQ(widths.LW, 188);
    EXPECT_EQ(widths.W, 488);
    EXPECT_EQ(header.val5, 188);
    EXPECT_EQ(header.real1, 488);
}

TEST(CardResizeTest, TheValueColumnKeepsTheStoredLabelWidth)
{
    CPun header;
    header.real1 = 450;
    header.val5 = 170;
    // The header says 170 and the passed widths say 150, so the test can tell which one is used:
    // the header's label width wins. The card width is again 600 - 72 = 528.
    const CardWidths widths = ResizeCardColumns(header, CardSizeValueColumn, 600, {450, 150});
    EXPECT_EQ(widths.LW, 170);
    EXPECT_EQ(widths.W, 528);
    EXPECT_EQ(header.val5, 170);
    EXPECT_EQ(header.real1, 528);
}

TEST(CardResizeTest, NoModeChangesNothing)
{
    CPun header;
    header.real1 = 450;
    header.val5 = 150;
    // With no column chosen the 700 is ignored, and the widths passed in come back unchanged.
    const CardWidths widths = ResizeCardColumns(header, CardSizeNone, 700, {450, 150});
    EXPECT_EQ(widths.W, 450);
    EXPECT_EQ(widths.LW, 150);
    EXPECT_EQ(header.real1, 450);
}

// The result is the smallest width the window may be dragged to. It is normally 200, but once the
// column being resized is too narrow it becomes the current width, 538 here, so the card can't
// shrink further.
TEST(CardResizeTest, MinimumTrackWidth)
{
    EXPECT_EQ(CardMinimumTrackWidth(CardSizeNone, {450, 150}, 538), 200);
    EXPECT_EQ(CardMinimumTrackWidth(CardSizeLabelColumn, {450, 150}, 538), 200);
    EXPECT_EQ(CardMinimumTrackWidth(CardSizeLabelColumn, {450, 14}, 538), 538);
    EXPECT_EQ(CardMinimumTrackWidth(CardSizeValueColumn, {450, 341}, 538), 538);
    // The value column is what the label leaves of the card: 450 - 340 = 110 may still shrink,
    // while 450 - 341 = 109 in the line above may not. This pair pins the limit to the pixel.
    EXPECT_EQ(CardMinimumTrackWidth(CardSizeValueColumn, {450, 340}, 538), 200);
}

// ---- texts and values ---------------------------------------------------------------------

TEST(CardValuesTest, DateTexts)
{
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"5 февраля 2024 года", QDate(2024, 2, 5)},
        {"05.03.2024", QDate(2024, 3, 5)},
        {"5 марта 2024 г.", QDate(2024, 3, 5)},
        {"Tuesday, 5 March 2024", QDate(2024, 3, 5)},
        {"31.02.2024", QDate()},
        {"вчера", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        const std::optional<double> date = ReadCardDate(U(c.text));
        // An invalid QDate in the table means the text must not be read. A day that doesn't exist,
        // such as 31.02.2024, has to fail and not roll over into March.
        if (c.date.isValid()) {
            ASSERT_TRUE(date.has_value()) << c.text;
            EXPECT_EQ(DateFromOleDate(*date), c.date) << c.text;
        } else {
            EXPECT_FALSE(date.has_value()) << c.text;
        }
    }
}

TEST(CardValuesTest, TextsStoreIntoTheirColumnsUnchanged)
{
    CShell tree = MakeDefinitions({{0, 0, "Номер"}, {1, 1, "Дата"}, {2, 0, "Тема"}, {5, 10, "Раздел"}, {6, 7, "Флаг"}});
    const QList<CardRow> rows = CardRows(tree);
    BinderRecordValues values;
    // Definitions 6 and 5 go with fields[4] and fields[3]. Filling both beforehand shows that
    // their rows leave old values alone, even though texts are passed for them.
    values.fields[4] = U("до");
    values.fields[3] = U("останется");
    QStringList columns;
    QString error;
    // Texts are matched to rows by position, so there must be one for each row, including the rows
    // that store nothing.
    ASSERT_TRUE(ApplyCardTexts(rows,
                               {U("15/2-К"), U("01.04.2024"), U("x < 5 and y > 3 &amp; <b>"), U("раздел"), U("флаг")},
                               values, &columns, &error));
    EXPECT_EQ(values.numberText, U("15/2-К"));
    // The numeric column gets the leading digits of the number text, 15 out of "15/2-К", while
    // numberText keeps the text whole.
    EXPECT_EQ(values.number, 15);
    EXPECT_EQ(DateFromOleDate(*values.date), QDate(2024, 4, 1));
    EXPECT_EQ(values.fields[0], U("x < 5 and y > 3 &amp; <b>"));
    // Separators and label-only rows store nothing.
    EXPECT_EQ(values.fields[3], U("останется"));
    EXPECT_EQ(values.fields[4], U("до"));
    // The list names just the columns that were set, in row order, and one number row adds two of
    // them. It has the form BinderRecordStore::Update expects, so a column missing here would not
    // be saved.
    EXPECT_EQ(columns, (QStringList{U("NumberS"), U("Number"), U("Date"), U("f1")}));
}

// Rows are told apart by definition and not by position. With definition 0 unused, the first text
// is a date; a lookup by position would store it as the number and overwrite "9".
TEST(CardValuesTest, WithoutTheNumberRowTheFirstRowIsTheDate)
{
    CShell tree = MakeDefinitions({{1, 1, "Дата"}, {3, 0, "Кому"}});
    const QList<CardRow> rows = CardRows(tree);
    BinderRecordValues values;
    values.numberText = U("9");
    QStringList columns;
    ASSERT_TRUE(ApplyCardTexts(rows, {U("02.01.2023"), U("Иванову")}, values, &columns, nullptr));
    EXPECT_EQ(DateFromOleDate(*values.date), QDate(2023, 1, 2));
    EXPECT_EQ(values.fields[1], U("Иванову"));
    EXPECT_EQ(values.numberText, U("9"));
    EXPECT_EQ(columns, (QStringList{U("Date"), U("f2")}));
}

TEST(CardValuesTest, AnUnreadableDateIsReportedAndChangesNothing)
{
    CShell tree = MakeDefinitions({{0, 0, "Номер"}, {1, 1, "Дата"}});
    BinderRecordValues values;
    values.numberText = U("1");
    values.date = 45000.0;
    QString error;
    // The number row comes first and its text "2" is fine, yet the stored "1" must survive. That
    // holds only if every row is checked before anything is written to values.
    EXPECT_FALSE(ApplyCardTexts(CardRows(tree), {U("2"), U("31 февраля 2024")}, values, nullptr, &error));
    EXPECT_EQ(error, U("Введите дату документа"));
    EXPECT_EQ(values.numberText, U("1"));
    EXPECT_EQ(*values.date, 45000.0);
}

// A number row is read by the one number reader: a text that is no number is
// refused with the row, the text and the reason, and nothing changes; one that
// is, is kept as the number formats read it. A date row must read as a date;
// the document date 30.12.1899, stored as no date, is refused.
TEST(CardValuesTest, NumberAndDateRowsAreReadOrRefused)
{
    // Definition 2 is the number row, kept in fields[0], and definition 3 is a second date row.
    // Unlike the document date, that one may be left empty.
    CShell tree = MakeDefinitions({{1, 1, "Дата"}, {2, 3, "Количество"}, {3, 1, "Срок"}});
    const QList<CardRow> rows = CardRows(tree);
    const struct {
        const char* date;
        const char* sum;
        const char* term;
        const char* stored; // the sum stored; nullptr: refused
        const char* reason; // a part of the refusal
    } cases[] = {
        {"01.04.2024", "1e400", "", nullptr, "Значение поля «Количество» не число: «1e400»"},
        {"01.04.2024", "5-", "", nullptr, "инус"},
        {"01.04.2024", "1 2345", "", nullptr, "по три"},
        {"01.04.2024", "+5", "", nullptr, "«+»"},
        {"01.04.2024", "12,1111111111111111111111", "", nullptr, "21 цифры"},
        {"01.04.2024", "99999999999999", "", nullptr, "12 цифр"},
        {"01.04.2024", "1 500 руб.", "", nullptr, "буквы"},
        {"01.04.2024", "", "скоро", nullptr, "Значение поля «Срок» не дата: «скоро»"},
        {"30.12.1899", "7", "", nullptr, "30.12.1899"},
        {"01.04.2024", " 7", "", "7", nullptr},
        {"01.04.2024", "\t1 234,56", "", "1 234,56", nullptr},
        {"01.04.2024", "-0", "", "0", nullptr},
        {"01.04.2024", "5,", "", "5", nullptr},
        {"01.04.2024", "\uFF17", "", "7", nullptr},
        {"01.04.2024", "1.234.567,89", "01.05.2024", "1.234.567,89", nullptr},
        {"01.04.2024", "", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " | " + c.sum + " | " + c.term);
        BinderRecordValues values;
        // The old value tells the outcomes apart: a refusal must leave "100", while an accepted
        // empty text must replace it with an empty one.
        values.fields[0] = U("100");
        QString error;
        const bool applied = ApplyCardTexts(rows, {U(c.date), U(c.sum), U(c.term)}, values, nullptr, &error);
        EXPECT_EQ(applied, c.stored != nullptr) << error.toStdString();
        if (c.stored) {
            EXPECT_EQ(values.fields[0], U(c.stored));
        } else {
            EXPECT_TRUE(error.contains(U(c.reason))) << error.toStdString();
            EXPECT_EQ(values.fields[0], U("100"));
            // The document date is in an earlier row and reads well in most of these cases, so
            // finding it unset shows that a later refusal held it back too.
            EXPECT_FALSE(values.date.has_value());
        }
    }
}

// A number row that holds a sum of money (its label names the rouble, or its
// default value states a sum: the register's price, a field written as an
// amount) is read by the one reader of a sum, as the page, program A's card
// and the tool read it: kept in kopecks, refused below zero and past the
// largest once rounded, with the same words. Another number row keeps its
// fraction.
TEST(CardValuesTest, ASumRowTakesASumAsEveryPlaceTakesIt)
{
    // Definitions 2 to 7 fill fields[0] to fields[5], so below the row position n is also the
    // field index. There is no date row, so no document date is asked for.
    CShell tree = MakeDefinitions({{2, 3, "Сумма, руб."}, {3, 3, "Итог"}, {4, 3, "Взнос"}, {5, 3, "Ставка"},
                                   {6, 0, "Примечание, руб."}, {7, 3, "Рубеж"}});
    CRaz& page = *tree.GetRaz(0);
    page.GetPar(3)->header.text2 = U("{цена}");
    page.GetPar(4)->header.text2 = U("{ВАЛЮТА:взнос}");
    page.GetPar(5)->header.text2 = U("{ставка}");
    const QList<CardRow> rows = CardRows(tree);
    ASSERT_EQ(rows.size(), 6);
    // The last three are near misses: {ставка} is no sum, a text row is no money row even with
    // "руб." in its label, and "Рубеж" merely begins like the rouble.
    const bool money[] = {true, true, true, false, false, false};
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_EQ(rows[n].money, money[n]) << rows[n].label.toStdString();

    // Halves round up, so 100,005 becomes 100,01. The upper limit is applied after rounding: 999
    // 999 999 999,994 rounds down to ,99 and is kept, but ,995 would round to a full 1 000 000 000
    // 000 and is refused. In these cases rounding rewrites the text with two decimals and without
    // spaces, while a sum that needs no rounding keeps its grouping, as in "1 500".
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {
        {"0,999", "1,00"},
        {"100,005", "100,01"},
        {"1 500 руб.", "1 500"},
        {"12,1111111111111111111111", "12,11"},
        {"999 999 999 999,994", "999999999999,99"},
        {"-0", "0"},
        {"", ""},
        {"-5", nullptr},
        {"-0,005", nullptr},
        {"999 999 999 999,995", nullptr},
        {"1e400", nullptr},
        {"5000 долларов", nullptr},
    };
    for (int n = 0; n < 3; ++n) {
        for (const auto& c : cases) {
            SCOPED_TRACE(rows[n].label.toStdString() + " | " + c.typed);
            BinderRecordValues values;
            values.fields[n] = U("100");
            // Six empty texts keep the list as long as the rows. The other rows are then stored as
            // empty, and an empty text is never refused, so the row under test alone decides the
            // result.
            QStringList texts(6);
            texts[n] = U(c.typed);
            QString error;
            const bool applied = ApplyCardTexts(rows, texts, values, nullptr, &error);
            EXPECT_EQ(applied, c.stored != nullptr) << error.toStdString();
            if (c.stored) {
                EXPECT_EQ(values.fields[n], U(c.stored));
            } else {
                // The expected message is built by the same MoneyRefusal and ReadMoney calls, with
                // the row's label as the field name, so the test checks that the card adds no
                // wording of its own.
                EXPECT_EQ(error, CParserNumbers::MoneyRefusal(QStringLiteral("поля «%1»").arg(rows[n].label),
                                                              U(c.typed), CParserNumbers::ReadMoney(U(c.typed))));
                EXPECT_EQ(values.fields[n], U("100"));
            }
        }
    }
    // The other side: a rate keeps its fraction, a text row its text.
    BinderRecordValues values;
    QStringList texts(6);
    // Read as sums, 7,125 would be rounded to 7,13 and 0,999 to 1,00, and the -5 in the text row
    // would be refused.
    texts[3] = U("7,125");
    texts[4] = U("-5");
    texts[5] = U("0,999");
    ASSERT_TRUE(ApplyCardTexts(rows, texts, values, nullptr, nullptr));
    EXPECT_EQ(values.fields[3], U("7,125"));
    EXPECT_EQ(values.fields[4], U("-5"));
    EXPECT_EQ(values.fields[5], U("0,999"));
}

// The card shows a day without a time, so saving an untouched date would cut 14:30 down to
// midnight. When the typed day equals the stored one, the old value has to stay exactly, which is
// why the doubles are compared with EXPECT_EQ. Another day replaces it.
TEST(CardValuesTest, TheSameDayKeepsTheStoredTime)
{
    CShell tree = MakeDefinitions({{1, 1, "Дата"}});
    BinderRecordValues values;
    values.date = *OleDateFromDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    const double stored = *values.date;
    ASSERT_TRUE(ApplyCardTexts(CardRows(tree), {U("05.03.2024")}, values, nullptr, nullptr));
    EXPECT_EQ(*values.date, stored);
    ASSERT_TRUE(ApplyCardTexts(CardRows(tree), {U("06.03.2024")}, values, nullptr, nullptr));
    EXPECT_EQ(DateFromOleDate(*values.date), QDate(2024, 3, 6));
}

TEST(CardValuesTest, ValueTextsOfTheRows)
{
    CShell tree = MakeDefinitions({{0, 0, "Номер"}, {1, 1, "Дата"}, {4, 0, "Тема"}});
    QList<CardRow> rows = CardRows(tree);
    BinderRecordValues values;
    values.numberText = U("007");
    values.fields[2] = U("a < b");
    // The text comes from numberText and not from the numeric column, so leading zeros survive.
    EXPECT_EQ(CardValueText(rows[0], values), U("007"));
    EXPECT_EQ(CardValueText(rows[1], values), QString()); // no date
    EXPECT_EQ(CardValueText(rows[2], values), U("a < b"));
    values.date = *OleDateFromDate(QDate(2024, 3, 5));
    // Just the year is checked, which leaves the exact form of the date open.
    EXPECT_TRUE(CardValueText(rows[1], values).contains(U("2024"))) << CardValueText(rows[1], values).toStdString();
}

// ---- the record in a binder table -----------------------------------------------------------

class CardRecordTest : public ::testing::Test {
protected:
    // Each test gets its own folder and an empty binder. The folder must be set before
    // GetRegisterDbPath, which is asked for the path next, and the database must exist before the
    // table. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        ASSERT_TRUE(CreateBinderTable(binder));
    }

    // Returns the new record's id, or the initial 0 if the insert set none, so a test can check
    // for an id above 0. The insert is checked with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    int AddRecord(const QString& numberText, const QString& f1)
    {
        BinderRecordValues values;
        values.numberText = numberText;
        values.fields[0] = f1;
        int id = 0;
        QString error;
        EXPECT_TRUE(BinderRecordStore::Insert(dbPath, binder, values, U("<DIV>тело</DIV>"), &id, &error))
            << error.toStdString();
        return id;
    }

    QString dbPath;
    const QString binder = QString::fromUtf8("Входящие");
    MessageRecorder messages;
};

TEST_F(CardRecordTest, ValuesAreStoredAndReadBackAsPlainText)
{
    const int id = AddRecord(U("1"), U("первое"));
    ASSERT_GT(id, 0);
    BinderRecordValues values;
    QString error;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &values, &error)) << error.toStdString();
    EXPECT_EQ(values.bookId, id);
    EXPECT_EQ(values.fields[0], U("первое"));

    // 3000 Cyrillic letters take 6000 bytes in UTF-8, so a limit counted in characters or in bytes
    // would show when the text is read back.
    const QString longText = QString(3000, QChar(0x0416));
    values.fields[0] = U("x < 5 and y > 3");
    values.fields[1] = longText;
    values.numberText = U("0123456789-ABCDEF"); // longer than the column's 10 characters
    values.number = 123;
    // No id is passed: the record is found by values.bookId, which the Load above filled in. An
    // Update with values that were never loaded would have no record to aim at.
    ASSERT_TRUE(BinderRecordStore::Update(dbPath, binder, values, {U("f1"), U("f2"), U("NumberS"), U("Number")},
                                          &error))
        << error.toStdString();
    BinderRecordValues read;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &read, &error));
    EXPECT_EQ(read.fields[0], U("x < 5 and y > 3"));
    EXPECT_EQ(read.fields[1], longText);
    EXPECT_EQ(read.numberText, U("0123456789-ABCDEF"));
    EXPECT_EQ(read.number, 123);
}

TEST_F(CardRecordTest, OnlyTheNamedColumnsAreWritten)
{
    const int id = AddRecord(U("1"), U("первое"));
    BinderRecordValues values;
    QString error;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &values, &error));
    values.fields[0] = U("изменено");
    // Changed in memory but left out of the column list, so the table must keep "1". This lets a
    // card save its own columns without overwriting others with what it loaded earlier.
    values.numberText = U("не записано");
    ASSERT_TRUE(BinderRecordStore::Update(dbPath, binder, values, {U("f1")}, &error));
    BinderRecordValues read;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &read, &error));
    EXPECT_EQ(read.fields[0], U("изменено"));
    EXPECT_EQ(read.numberText, U("1"));
}

TEST_F(CardRecordTest, ARefusedValueLeavesTheRecordAsItWas)
{
    const int id = AddRecord(U("1"), U("первое"));
    {
        // The block ends this connection before the store works on the same file through its path.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        // The trigger makes the database itself refuse one value of f2. RAISE(ABORT) undoes the
        // statement and passes on its message, which the test looks for in the error text.
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ") + db.QuotedTable(binder) +
                               QStringLiteral(" WHEN NEW.f2 = 'нельзя' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    BinderRecordValues values;
    QString error;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &values, &error));
    values.fields[0] = U("изменено");
    values.fields[1] = U("нельзя");
    EXPECT_FALSE(BinderRecordStore::Update(dbPath, binder, values, {U("f1"), U("f2")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    BinderRecordValues read;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &read, &error));
    // The new f1 was acceptable by itself, but it must not stay when f2 is refused: the columns of
    // one Update are saved together or not at all.
    EXPECT_EQ(read.fields[0], U("первое"));
}

// The binder is empty here, so id 99 can't exist. The calls go on to a table that isn't there, a
// name that is no plain table name, and a database path with no file behind it; each must return
// false.
TEST_F(CardRecordTest, MissingRecordsTablesAndNamesFail)
{
    BinderRecordValues values;
    QString error;
    EXPECT_FALSE(BinderRecordStore::Load(dbPath, binder, 99, &values, &error));
    EXPECT_FALSE(BinderRecordStore::Load(dbPath, U("Нет такой"), 1, &values, &error));
    EXPECT_FALSE(BinderRecordStore::Load(dbPath, U("a]; DROP TABLE x"), 1, &values, &error));
    EXPECT_FALSE(BinderRecordStore::Load(dbPath + U("x"), binder, 1, &values, &error));
    // Update takes its key from the values, while Load and Delete get the id as an argument.
    values.bookId = 99;
    EXPECT_FALSE(BinderRecordStore::Update(dbPath, binder, values, {U("f1")}, &error));
    EXPECT_FALSE(BinderRecordStore::Delete(dbPath, binder, 99, &error));
}

TEST_F(CardRecordTest, DeleteRemovesOnlyThatRecord)
{
    const int first = AddRecord(U("1"), U("а"));
    const int second = AddRecord(U("2"), U("б"));
    QString error;
    ASSERT_TRUE(BinderRecordStore::Delete(dbPath, binder, first, &error));
    BinderRecordValues values;
    EXPECT_FALSE(BinderRecordStore::Load(dbPath, binder, first, &values, &error));
    EXPECT_TRUE(BinderRecordStore::Load(dbPath, binder, second, &values, &error));
}

TEST_F(CardRecordTest, ARecordDeletedWhileItsCardWasOpenIsReportedAndNotWritten)
{
    const int id = AddRecord(U("1"), U("первое"));
    const int other = AddRecord(U("2"), U("второе"));
    BinderRecordValues values;
    QString error;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, id, &values, &error));
    // Another workstation deletes the record while this card is open.
    ASSERT_TRUE(BinderRecordStore::Delete(dbPath, binder, id, &error)) << error.toStdString();

    // The values still hold the deleted record's id. In SQL an UPDATE that matches no row is not
    // an error, so the store must notice this itself, or the card would report a save that never
    // happened.
    values.fields[0] = U("изменено");
    EXPECT_FALSE(BinderRecordStore::Update(dbPath, binder, values, {U("f1")}, &error));
    EXPECT_EQ(error, U("Запись не найдена в подшивке: возможно, её уже удалили. Изменения не сохранены."));
    EXPECT_FALSE(BinderRecordStore::Delete(dbPath, binder, id, &error));
    EXPECT_TRUE(error.contains(U("возможно, её уже удалили"))) << error.toStdString();
    // Nothing was written in its place, and the other record is as it was.
    EXPECT_FALSE(BinderRecordStore::Load(dbPath, binder, id, &values, &error));
    BinderRecordValues read;
    ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, other, &read, &error));
    EXPECT_EQ(read.fields[0], U("второе"));
}

} // namespace cardmodel_test
