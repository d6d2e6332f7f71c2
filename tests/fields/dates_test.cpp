// Dates in field values: in Russian words with the day in a case, written with
// every system picture, the chosen pictures and their settings, and the date
// arithmetic of calculations.
//
// The day of a date in words is a neuter ordinal (пятое, двадцать пятое): only
// its last word takes the case (двадцать пятого).
#include <QRegularExpression>

#include "common/testenv.h"
#include "declension/declension.h"
#include "fieldtest.h"
#include "fields/dateformats.h"
#include "platform/datepicture.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

using fieldtest::FieldsTest;

const QString kPilcrow = QStringLiteral("¶");

// Keeps the tests apart from the user's own settings and from each other: the settings go to a
// temporary folder, and the chosen pictures, which live in globals, are emptied before and after
// each test.
class DatesTest : public FieldsTest {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
        ResetPictures();
        value_ = &AddVariable(QStringLiteral("значение"), QString());
    }
    void TearDown() override
    {
        ResetPictures();
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
    }
    // Empty globals mean that no picture has been chosen yet, so the next GetSystemDateFormat
    // chooses again from the stored settings. A test that stores another picture calls this first,
    // because a picture once chosen is kept in its global.
    static void ResetPictures()
    {
        g_longDateFormat.clear();
        g_shortDateFormat.clear();
        g_systemDateFormats.clear();
        g_preferLongDate = 0;
    }

    // Puts the value into the one variable of the fixture and expands a field on it. The field is
    // given without braces, for example "КОРОТКАЯ:значение".
    QString With(const QString& value, const QString& field)
    {
        value_->header.text2 = value;
        return Expand("{" + field + "}");
    }

    CPar* value_ = nullptr;
};

TEST_F(DatesTest, DatesInWordsInEveryCase)
{
    CParser parser(&doc, &composition);
    // Month and year are the same in every case, because they depend on the day as genitives; only
    // the day's word changes in the checks that follow.
    const QString rest = QStringLiteral(" января две тысячи двадцать четвертого года");
    EXPECT_EQ(parser.DateToRussianWords(QStringLiteral("05.01.2024"), kCaseNone), "пятое" + rest);
    // The case numbers have a gap at 5. Number 4, the accusative, expects the same word as number
    // 1, since the neuter ordinal does not differ between the two.
    const std::vector<std::pair<int, QString>> days = {
        {1, "пятое"}, {2, "пятого"}, {3, "пятому"}, {4, "пятое"}, {6, "пятым"}, {7, "пятом"},
    };
    // The 25th is built from the same table: "двадцать " stays as it is and only the final
    // "пятое", "пятого" and so on follows the case.
    for (const auto& [fieldCase, day] : days) {
        EXPECT_EQ(parser.DateToRussianWords(QStringLiteral("05.01.2024"), fieldCase), day + rest) << fieldCase;
        EXPECT_EQ(parser.DateToRussianWords(QStringLiteral("«25» января 2024 г."), fieldCase),
                  "двадцать " + day + rest)
            << fieldCase;
    }

    struct Case {
        QString text;
        QString words;
    };
    // The first four rows are real dates, and the digit check after the loop relies on that count,
    // so a new valid date goes before the others and raises its bound. The 31st of February shows
    // the tidying: quotes, doubled blanks and "г." go, and the month comes back in the nominative.
    const std::vector<Case> cases = {
        {"31.12.1998", "тридцать первое декабря одна тысяча девятьсот девяносто восьмого года"},
        {"1 марта 2000 года", "первое марта двухтысячного года"},
        {"«1»  февраля  2040&nbsp;г.", "первое февраля две тысячи сорокового года"},
        {"2024-06-03", "третье июня две тысячи двадцать четвертого года"},
        // What is no date comes back tidied, not as another date.
        {"«31»  февраля  2024 г.", "31 февраль 2024 "},
        {"не дата", "не дата"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.DateToRussianWords(c.text, kCaseNone), c.words) << c.text.toStdString();
    // No digit of a date is left among its words.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(cases[i].words.contains(QRegularExpression(QStringLiteral("[0-9]")))) << cases[i].text.toStdString();

    // Through the expander: a case or ПРОПИСЬЮ: on a date.
    EXPECT_EQ(With(QStringLiteral("05.01.2024"), QStringLiteral("ПРОПИСЬЮ:значение")), "пятое" + rest);
    // A bare case letter is enough to turn a date into words; no ПРОПИСЬЮ: is needed beside it.
    EXPECT_EQ(With(QStringLiteral("05.01.2024"), QStringLiteral("Р:значение")), "пятого" + rest);
}

TEST_F(DatesTest, EveryShortAndLongPicture)
{
    const QDate day(2024, 1, 5);
    CParser parser(&doc, &composition);
    // Each picture is set as the chosen one and then checked by two routes: FormatDateRegional
    // with mode 2 and the КОРОТКАЯ code through the expander. The second route gets the same day
    // in another spelling, so the result must depend on the date and not on how it was typed.
    for (const QString& picture : SystemShortDatePictures()) {
        g_shortDateFormat = picture;
        QString expected = FormatDatePicture(day, picture);
        // The one difference from the plain picture: the blank before "г." becomes a non-breaking
        // one, so that the year and its abbreviation stay on one line.
        expected.replace(QStringLiteral(" г."), QStringLiteral("&nbsp;г."));
        EXPECT_EQ(parser.FormatDateRegional(QStringLiteral("05.01.2024"), 2), expected) << picture.toStdString();
        EXPECT_EQ(With(QStringLiteral("«5» января 2024 г."), QStringLiteral("КОРОТКАЯ:значение")), expected)
            << picture.toStdString();
    }
    // The same two routes for the long pictures, now with mode 3 and the ДЛИННАЯ code.
    for (const QString& picture : SystemLongDatePictures()) {
        g_longDateFormat = picture;
        QString expected = FormatDatePicture(day, picture);
        expected.replace(QStringLiteral(" г."), QStringLiteral("&nbsp;г."));
        EXPECT_EQ(parser.FormatDateRegional(QStringLiteral("05.01.2024"), 3), expected) << picture.toStdString();
        EXPECT_EQ(With(QStringLiteral("05.01.2024"), QStringLiteral("ДЛИННАЯ:значение")), expected)
            << picture.toStdString();
    }

    struct Case {
        QString picture;
        QString text;
        int mode;
        QString written;
    };
    ResetPictures();
    // The mode decides which global takes the row's picture: 3 the long one, any other the short
    // one. Mode 0 is written with the short picture like mode 2, so "1 апреля 2024 года" under
    // yyyy-MM-dd gives 2024-04-01.
    const std::vector<Case> cases = {
        {"dd.MM.yyyy", "«05» февраля 2024 г.", 2, "05.02.2024"},
        {"d.M.yy", "Friday, 5th day of January 2024", 2, "5.1.24"},
        {"yyyy-MM-dd", "1&nbsp;апреля&nbsp;2024&nbsp;года", 0, "2024-04-01"},
        {"d MMMM yyyy 'г.'", "«05» февраля 2024 г.", 3, "5 февраля 2024&nbsp;г."},
        {"dddd, d MMMM yyyy 'г.'", "05.01.2024", 3, "пятница, 5 января 2024&nbsp;г."},
        {"dd MMMM yyyy 'г.'", "05.01.2024", 3, "05 января 2024&nbsp;г."},
    };
    for (const Case& c : cases) {
        (c.mode == 3 ? g_longDateFormat : g_shortDateFormat) = c.picture;
        EXPECT_EQ(parser.FormatDateRegional(c.text, c.mode), c.written) << c.text.toStdString();
    }
}

TEST_F(DatesTest, AnUnreadableDateIsShownAsTyped)
{
    CParser parser(&doc, &composition);
    // The rows fail in different ways: no date at all, a day the month does not have, a day beyond
    // any month, an empty text and a time. Each has to come back character for character in all
    // four modes.
    for (const char* text : {"не дата", "31.02.2024", "«32» января 2024 г.", "", "12:30"}) {
        for (int mode : {-1, 0, 2, 3})
            EXPECT_EQ(parser.FormatDateRegional(QString::fromUtf8(text), mode), QString::fromUtf8(text))
                << text << " / " << mode;
    }
    EXPECT_FALSE(parser.FormatDateRegional(QStringLiteral("нет"), 2).contains(QStringLiteral("2002")));
}

TEST_F(DatesTest, ChosenPicturesAndTheirSettings)
{
    // Nothing stored: the system's first picture of the kind, kept for the run.
    EXPECT_EQ(GetSystemDateFormat(1), SystemLongDatePictures().first());
    // GetSystemDateFormat also works by side effect: the choice is written to the global of its
    // kind, and g_systemDateFormats is left with the pictures of the kind asked for last, replaced
    // and not added to.
    EXPECT_EQ(g_longDateFormat, SystemLongDatePictures().first());
    EXPECT_EQ(g_systemDateFormats, SystemLongDatePictures());
    EXPECT_EQ(GetSystemDateFormat(0), SystemShortDatePictures().first());
    EXPECT_EQ(g_systemDateFormats, SystemShortDatePictures());

    // A stored picture that the system offers.
    ResetPictures();
    CSettingsStore store;
    store.SetString(QStringLiteral("LongDateFormat"), QStringLiteral("dd MMMM yyyy 'г.'"));
    store.SetString(QStringLiteral("ShortDateFormat"), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(GetSystemDateFormat(1), QStringLiteral("dd MMMM yyyy 'г.'"));
    // Kind 5 is answered with the short picture, just as kind 0 is.
    EXPECT_EQ(GetSystemDateFormat(5), QStringLiteral("yyyy-MM-dd"));

    // One that it does not offer (or differs in case) gives way to the first.
    ResetPictures();
    store.SetString(QStringLiteral("ShortDateFormat"), QStringLiteral("DD.MM.YYYY"));
    EXPECT_EQ(GetSystemDateFormat(0), SystemShortDatePictures().first());
    EXPECT_EQ(g_shortDateFormat, SystemShortDatePictures().first());

    // The preferred form: short unless g_preferLongDate is 1.
    EXPECT_EQ(GetSystemDateFormat(-1), GetSystemDateFormat(0));
    // Affects kind -1 alone; both pictures are already chosen at this point. FormatDateRegional
    // follows the same switch, so its mode -1 now has to match mode 3.
    g_preferLongDate = 1;
    EXPECT_EQ(GetSystemDateFormat(-1), GetSystemDateFormat(1));
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.FormatDateRegional(QStringLiteral("05.01.2024"), -1), parser.FormatDateRegional(QStringLiteral("05.01.2024"), 3));

    // The enumeration and the choice on their own.
    g_systemDateFormats.clear();
    // An empty picture is refused with false and not listed. With the list still empty,
    // ChooseListedDateFormat has nothing to compare with and returns the wanted picture itself;
    // once "a" and "b" are listed, "B" matches neither and gives the first, "a".
    EXPECT_FALSE(AddDateFormatProc(QString()));
    EXPECT_TRUE(g_systemDateFormats.isEmpty());
    EXPECT_EQ(ChooseListedDateFormat(QStringLiteral("d.M.yy")), QStringLiteral("d.M.yy"));
    EXPECT_TRUE(AddDateFormatProc(QStringLiteral("a")));
    EXPECT_TRUE(AddDateFormatProc(QStringLiteral("b")));
    EXPECT_EQ(ChooseListedDateFormat(QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(ChooseListedDateFormat(QStringLiteral("B")), QStringLiteral("a"));
}

TEST_F(DatesTest, DocumentDateInThePictures)
{
    doc.creationTime = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
    // TODAY is expected to give this date, 5 January 2024, and not the day on which the test runs.
    // Without a format code the short picture is used, because the fixture leaves g_preferLongDate
    // at 0.
    doc.documentDate = CDaty(doc.creationTime);
    g_longDateFormat = QStringLiteral("d MMMM yyyy 'г.'");
    g_shortDateFormat = QStringLiteral("dd.MM.yy");
    EXPECT_EQ(Expand(QStringLiteral("{ДатаДокумента}|{ДЛИННАЯ:датадокумента}|{TODAY}")),
              QStringLiteral("05.01.24|5 января 2024&nbsp;г.|05.01.24"));
}

TEST_F(DatesTest, DateArithmetic)
{
    // Both pictures are fixed because the result is written anew: a date typed in figures comes
    // back in the short picture, one typed with a month name in the long one, even an English one
    // with + 0.
    g_shortDateFormat = QStringLiteral("dd.MM.yyyy");
    g_longDateFormat = QStringLiteral("d MMMM yyyy 'г.'");
    struct Case {
        QString text;
        QString result;
    };
    // The number after the operator is a count of days, and the operator gives the direction: +
    // and * go forward, - and / go back, so "* 2" turns the 5th into the 7th. Only the first
    // operation is carried out; "+ 3 + 4" gives the 8th and leaves " + 4" in the text. The last
    // rows show that results have to stay within the years 100 to 9999.
    const std::vector<Case> cases = {
        {"Срок: ¶05.01.2024¶ + 10 дней", "Срок: ¶15.01.2024¶ дней"},
        {"¶05.01.2024¶-5", "¶31.12.2023¶"},
        {"¶05.01.2024¶ * 2", "¶07.01.2024¶"},
        {"¶05.01.2024¶ / 2", "¶03.01.2024¶"},
        {"¶29.02.2024¶ + 365", "¶28.02.2025¶"},
        {"¶5 января 2024 г.¶ + 1", "¶6 января 2024&nbsp;г.¶"},
        {"«¶05.01.2024¶» + 1", "¶06.01.2024¶"},
        {"¶05.01.2024¶&nbsp;+&nbsp;2", "¶07.01.2024¶"},
        {"¶5th day of January 2024¶ + 0", "¶5 января 2024&nbsp;г.¶"},
        {"¶05.01.2024¶ + 3 + 4", "¶08.01.2024¶ + 4"},
        // No calculation of a marked date: an empty text.
        {"¶05.01.2024 + 3", ""},
        {"05.01.2024 + 3", ""},
        {"¶05.01.2024¶ x 3", ""},
        {"¶05.01.2024¶   ", ""},
        {"¶05.01.2024¶", ""},
        {"¶05.01.2024¶ + дней", ""},
        {"¶не дата¶ + 3", ""},
        {"¶31.02.2024¶ + 3", ""},
        // Beyond the calendar.
        {"¶05.01.2024¶ + 99999999999999999999", ""},
        {"¶31.12.9999¶ + 1", ""},
        {"¶01.01.0100¶ - 1", ""},
    };
    CParser parser(&doc, &composition);
    for (const Case& c : cases)
        EXPECT_EQ(parser.ApplyDateArithmetic(c.text), c.result) << c.text.toStdString();
}

} // namespace
