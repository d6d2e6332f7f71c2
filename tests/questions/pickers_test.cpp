// The pickers' own logic: the calculator's expression, the calendar's start
// date and output, the image field text, and the opening sizes of the list and
// fragment dialogs.
#include <gtest/gtest.h>

#include <utility>

#include "model/usersettings.h"
#include "questions/calculatormodel.h"
#include "questions/calendartext.h"
#include "questions/dialogsizes.h"
#include "questions/questionpickers.h"
#include "questionstest.h"

using namespace qtest;

TEST(CalculatorTest, InitialTextAndKeys)
{
    CCalculatorModel calc;
    // A field's text keeps its digits, signs and commas; blanks and letters go.
    const std::pair<QString, QString> starts[] = {
        {QStringLiteral("150 000,00 руб."), QStringLiteral("150000,00,")},
        {QStringLiteral("1 500.50 руб."), QStringLiteral("1500,50,")},
        {QStringLiteral("150\u00A0000,00 \u20BD"), QStringLiteral("150000,00")},
        {QStringLiteral("Ёмкость 12 л, цена 3 USD"), QStringLiteral("12,3")},
        {QStringLiteral("(2+3)*4/5-1.5"), QStringLiteral("(2+3)*4/5-1,5")},
        {QStringLiteral("\"7\" & 8%"), QStringLiteral("78")},
        // Thousands grouped by points or commas are read whole, never as a smaller number.
        {QStringLiteral("1.234.567,89 руб."), QStringLiteral("1234567,89,")},
        {QStringLiteral("1,234,567.89"), QStringLiteral("1234567,89")},
        {QStringLiteral("1.234.567"), QStringLiteral("1234567")},
    };
    // In «150 000,00 руб.» the blank and the letters go, but the point after «руб» stays and
    // becomes a comma, hence the trailing one in "150000,00,". A single point is a decimal sign,
    // as in "1 500.50", while the repeated points of "1.234.567" mark groups and are dropped.
    for (const auto& [text, expression] : starts) {
        calc.SetInitialText(text);
        EXPECT_EQ(calc.expression, expression) << qPrintable(text);
    }
    // With the settings' own separators (thousands «,», decimals «.»), one
    // group is a group too.
    const char16_t thousands = g_userSettings.thousandsSeparator, decimal = g_userSettings.decimalSeparator;
    // These settings are global and other tests read them. The checks up to the restoring lines
    // are EXPECTs, which do not leave the test early, so the old separators do come back.
    g_userSettings.thousandsSeparator = u',';
    g_userSettings.decimalSeparator = u'.';
    // The calculator writes the point those settings name, so that «1.234»
    // (one and 234 thousandths) never becomes «1,234», which they read as 1234.
    calc.SetInitialText(QStringLiteral("1,234.56"));
    EXPECT_EQ(calc.expression, QStringLiteral("1234.56"));
    // Key 10 adds and key 18 evaluates: 1234.56 + 1 gives 1235.56. Below, key 12 multiplies, so
    // 1.234 * 2 gives 2.468; had the point been taken for a group sign, the product would be 2468.
    calc.OnCalculatorKey(10);
    calc.OnCalculatorKey(1);
    calc.OnCalculatorKey(18);
    EXPECT_EQ(calc.expression, QStringLiteral("1235.56"));
    calc.SetInitialText(QStringLiteral("1.234"));
    EXPECT_EQ(calc.expression, QStringLiteral("1.234"));
    calc.OnCalculatorKey(12);
    calc.OnCalculatorKey(2);
    calc.OnCalculatorKey(18);
    EXPECT_EQ(calc.expression, QStringLiteral("2.468"));
    g_userSettings.thousandsSeparator = thousands;
    g_userSettings.decimalSeparator = decimal;
    calc.SetInitialText(QStringLiteral("1 500.50 руб."));
    calc.OnCalculatorKey(18); // no operator: nothing happens
    EXPECT_EQ(calc.expression, QStringLiteral("1500,50,"));

    struct Case {
        QString start;
        std::vector<int> keys;
        QString expression;
        int digits;
    };
    const Case cases[] = {
        {QString(), {1, 19, 13, 4, 18}, QStringLiteral("2,5"), 2},
        {QStringLiteral("12,5+1"), {18}, QStringLiteral("13,5"), 3},
        {QStringLiteral("7"), {18}, QStringLiteral("7"), 1},
        {QStringLiteral("2*3"), {18}, QStringLiteral("6"), 1},
        {QStringLiteral("-1/8"), {18}, QStringLiteral("-0,125"), 4},
        {QStringLiteral("100+"), {20, 17}, QStringLiteral("100+"), 0},  // after an operator
        {QStringLiteral("100+25"), {22}, QStringLiteral("100+"), 0},    // CE
        {QStringLiteral("100+25"), {21}, QStringLiteral("100+2"), 1},   // BS
        {QStringLiteral("5"), {20, 20}, QStringLiteral("5,,"), 1},      // "," only refused alone
        {QStringLiteral("1234,56"), {}, QStringLiteral("1234,56"), 6},
        {QStringLiteral("9"), {16}, QString(), 0},
        {QStringLiteral("(2+3)"), {12, 2, 18}, QStringLiteral("10"), 2},
    };
    // The start text is put straight into expression, bypassing the clean-up of SetInitialText. In
    // the first case keys 1 and 19 write 10, 13 divides, 4 follows and 18 evaluates 10/4 to "2,5".
    for (const Case& c : cases) {
        calc.expression = c.start;
        for (int key : c.keys)
            calc.OnCalculatorKey(key);
        EXPECT_EQ(calc.expression, c.expression) << qPrintable(c.start);
        // DigitCount covers the number at the end of the expression, without its sign and comma:
        // "-0,125" has 4 digits, "100+2" has 1, and "100+" has 0 because no number follows the
        // operator.
        EXPECT_EQ(calc.DigitCount(), c.digits) << qPrintable(c.start);
    }
}

TEST(CalculatorTest, SpinSteps)
{
    CCalculatorModel calc;
    struct Case {
        QString start;
        bool up;
        QString expression;
    };
    const Case cases[] = {
        {QStringLiteral("10+41,5"), true, QStringLiteral("10+42,5")},
        {QStringLiteral("0"), false, QStringLiteral("0")},
        {QStringLiteral("007"), true, QStringLiteral("008")},
        {QStringLiteral("2000000000"), true, QStringLiteral("2000000000")},
        {QString(), true, QStringLiteral("1")},
    };
    // The step is one whole unit on the last number, and the rest stays: "10+41,5" becomes
    // "10+42,5". Leading zeros keep their width, so "007" gives "008". Zero does not go below
    // zero, 2000000000 does not grow, and an empty expression steps up to "1".
    for (const Case& c : cases) {
        calc.expression = c.start;
        calc.StepCurrentNumber(c.up);
        EXPECT_EQ(calc.expression, c.expression) << qPrintable(c.start);
    }
}

TEST(CalendarTest, StartDatesAndForms)
{
    // The current day is passed in as a fixed date, so the fallback cases do not depend on the
    // clock.
    const QDate today(2024, 6, 15);
    struct Case {
        QString text;
        QDate date;
        bool longForm;
    };
    const Case cases[] = {
        {QStringLiteral("12 февраля 2009 г."), QDate(2009, 2, 12), true},
        {QStringLiteral("12.02.2009"), QDate(2009, 2, 12), false},
        {QString(), today, false},
        {QStringLiteral("01.01.1899"), today, false},
        {QStringLiteral("что-то другое"), today, true},
        {QStringLiteral("Friday, 5 January 2024"), QDate(2024, 1, 5), true},
    };
    // Text that gives no usable date falls back to today, but the form is still chosen from the
    // text: empty text and the too early "01.01.1899" give the short form, and unreadable words
    // give the long one. The weekday and the English month name in the last case are understood.
    for (const Case& c : cases) {
        const CalendarStart start = CalendarStartFor(c.text, today);
        EXPECT_EQ(start.date, c.date) << qPrintable(c.text);
        EXPECT_EQ(start.longForm, c.longForm) << qPrintable(c.text);
    }
    EXPECT_EQ(FormatCalendarDate(QDate(2009, 2, 12), false), QStringLiteral("12.02.2009"));
    EXPECT_EQ(FormatCalendarDate(QDate(2009, 2, 12), true), QStringLiteral("12 февраля 2009 г."));
}

TEST(DialogSizesTest, OpeningSizes)
{
    // A size of 1 by 1 gets the default opening size, not the smallest one. The flag changes the
    // default width, 485 or 508. A height of 100 is raised to 228, less than the default 360, and
    // a size that is large enough is kept.
    EXPECT_EQ(ListDialogOpeningSize(1, 1, true), QSize(485, 360));
    EXPECT_EQ(ListDialogOpeningSize(1, 1, false), QSize(508, 360));
    EXPECT_EQ(ListDialogOpeningSize(600, 100, true), QSize(600, 228));
    EXPECT_EQ(ListDialogOpeningSize(600, 400, false), QSize(600, 400));
    EXPECT_EQ(FragmentDialogOpeningSize(1, 1), QSize(300, 220));
    // Here too the lower limits, 250 by 120, are smaller than the default of 300 by 220.
    EXPECT_EQ(FragmentDialogOpeningSize(200, 100), QSize(250, 120));
    EXPECT_EQ(FragmentDialogOpeningSize(400, 300), QSize(400, 300));
    // Text made of blanks alone is refused; blanks and line breaks around other text do no harm.
    EXPECT_FALSE(FragmentTextAccepted(QStringLiteral("   ")));
    EXPECT_TRUE(FragmentTextAccepted(QStringLiteral(" a\r\nb ")));
}

TEST(ImageFieldTest, PathsAreMadeRelativeToThePictureFolders)
{
    TempDataFolders folders;
    // The helper saved the whole folder settings when it was constructed, so its destructor undoes
    // this assignment as well.
    g_dataFolders.myPicturesFolder = QStringLiteral("/home/user/Pictures/");
    EXPECT_EQ(ImageFieldText(folders.picturesFolder + QStringLiteral("logo.png")), QStringLiteral("{logo.png}"));
    // Subfolders stay in the stored path. The test creates none of these files, so the result
    // follows from the path text alone.
    EXPECT_EQ(ImageFieldText(folders.picturesFolder + QStringLiteral("sub/seal.bmp")), QStringLiteral("{sub/seal.bmp}"));
    EXPECT_EQ(ImageFieldText(QStringLiteral("/home/user/Pictures/me.jpg")), QStringLiteral("{me.jpg}"));
    // A file outside both picture folders keeps its full path inside the braces.
    EXPECT_EQ(ImageFieldText(QStringLiteral("/tmp/other.gif")), QStringLiteral("{/tmp/other.gif}"));
}
