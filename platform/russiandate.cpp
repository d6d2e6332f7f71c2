/*
 * Turns a typed or stored date text into a QDate without consulting the locale. ReadRussianDate
 * does the work in passes: it lower-cases the text, splits it into tokens, drops a year word at
 * the end, groups the rest into items with their punctuation, drops a weekday in front, and
 * matches the three items left against the numeric and month-name layouts. Each pass relies on the
 * clean-up of the one before, so their order matters. MakeDate has the last word on each matched
 * layout, and a refusal at any stage gives an empty optional.
 */
#include "platform/russiandate.h"

#include "platform/datepicture.h"

#include <QHash>
#include <vector>

#include "platform/oledate.h"

namespace {

// Built once, on first use, then shared by all lookups. Keys must be lower case because
// MonthFromName lowers the word before looking it up. Forms that coincide, such as the full and
// short "may", overwrite each other with the same number.
const QHash<QString, int>& MonthNames()
{
    static const QHash<QString, int> names = [] {
        QHash<QString, int> h;
        const char* const english[12] = {"january", "february", "march", "april", "may", "june",
                                         "july", "august", "september", "october", "november", "december"};
        const char* const englishShort[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};
        for (int i = 0; i < 12; ++i) {
            h.insert(RussianMonthName(i + 1, false), i + 1);
            h.insert(RussianMonthName(i + 1, true), i + 1);
            h.insert(RussianMonthShortName(i + 1, false), i + 1);
            h.insert(QString::fromUtf8(english[i]), i + 1);
            h.insert(QString::fromUtf8(englishShort[i]), i + 1);
        }
        h.insert(QStringLiteral("февр"), 2);
        h.insert(QStringLiteral("сент"), 9);
        h.insert(QStringLiteral("нояб"), 11);
        h.insert(QStringLiteral("sept"), 9);
        return h;
    }();
    return names;
}

// A run of one character class. A Punct token holds a single mark, so "5-мар" becomes Number "5",
// Punct "-", Word "мар".
struct Token {
    enum Kind { Number, Word, Punct, Blank } kind;
    QString text;
};

// Deliberately narrower than QChar::isDigit, which also accepts the digits of other scripts; those
// make Tokenize fail here.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsSeparatorPunct(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('/');
}

// Splits the (lower-cased) text into digit runs, letter runs, single punctuation
// marks and blank runs; false when it holds any other character.
bool Tokenize(const QString& text, std::vector<Token>* tokens)
{
    // Each turn classifies the character at i, extends j to the end of its run and continues from
    // there. On failure the tokens found so far stay in the output, so the caller has to drop
    // them.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        Token::Kind kind;
        if (IsAsciiDigit(c))
            kind = Token::Number;
        else if (c.isLetter())
            kind = Token::Word;
        else if (IsSeparatorPunct(c))
            kind = Token::Punct;
        else if (c.isSpace())
            kind = Token::Blank;
        else
            return false;
        qsizetype j = i + 1;
        if (kind != Token::Punct) {
            while (j < text.size()) {
                const QChar n = text.at(j);
                const bool same = kind == Token::Number ? IsAsciiDigit(n)
                                  : kind == Token::Word ? n.isLetter()
                                                        : n.isSpace();
                if (!same)
                    break;
                ++j;
            }
        }
        tokens->push_back({kind, text.mid(i, j - i)});
        i = j;
    }
    return true;
}

// One number or word of the date and the punctuation that follows it.
struct Item {
    Token::Kind kind;
    QString text;
    QString punctAfter; // the punctuation marks up to the next item, blanks left out
};

// Gives -1 for a length that is not a year: "24" becomes 2024, "2024" stays, "024" is refused.
// Digit runs carry no sign, so -1 cannot clash with a real year.
int YearFromDigits(const QString& digits)
{
    if (digits.size() == 1 || digits.size() == 2)
        return ExpandTwoDigitYear(digits.toInt());
    if (digits.size() == 4)
        return digits.toInt();
    return -1;
}

bool IsDayOrMonthDigits(const QString& digits) { return digits.size() == 1 || digits.size() == 2; }

// QDate turns 31 February into an invalid date rather than an error, so the range check is the one
// test here that can turn it down. The year test stops four-digit texts such as "0099", which
// YearFromDigits passes on as 99.
std::optional<QDate> MakeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (year < 100 || !IsOleDateInRange(date))
        return std::nullopt;
    return date;
}

} // namespace

// Numbers outside 0-99 come back unchanged. The window turns at 30: 29 gives 2029, 30 gives 1930.
int ExpandTwoDigitYear(int year)
{
    if (year < 0 || year > 99)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

int MonthFromName(const QString& word) { return MonthNames().value(word.toLower(), 0); }

bool IsWeekdayName(const QString& word)
{
    // Entries must be lower case, since the word is lowered before the comparison.
    static const QStringList names = {
        QStringLiteral("понедельник"), QStringLiteral("вторник"), QStringLiteral("среда"),
        QStringLiteral("четверг"),     QStringLiteral("пятница"), QStringLiteral("суббота"),
        QStringLiteral("воскресенье"), QStringLiteral("пн"),      QStringLiteral("вт"),
        QStringLiteral("ср"),          QStringLiteral("чт"),      QStringLiteral("пт"),
        QStringLiteral("сб"),          QStringLiteral("вс"),      QStringLiteral("monday"),
        QStringLiteral("tuesday"),     QStringLiteral("wednesday"), QStringLiteral("thursday"),
        QStringLiteral("friday"),      QStringLiteral("saturday"), QStringLiteral("sunday"),
        QStringLiteral("mon"),         QStringLiteral("tue"),     QStringLiteral("wed"),
        QStringLiteral("thu"),         QStringLiteral("fri"),     QStringLiteral("sat"),
        QStringLiteral("sun")};
    return names.contains(word.toLower());
}

std::optional<QDate> ReadRussianDate(const QString& text)
{
    QString t = text;
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    // The year words below are compared exactly, so "Г." is recognised only because the text is
    // lowered here.
    t = t.trimmed().toLower();
    if (t.isEmpty())
        return std::nullopt;

    std::vector<Token> tokens;
    if (!Tokenize(t, &tokens))
        return std::nullopt;

    // The year word after the year: "г.", "г", "года", "год".
    auto dropTrailingBlank = [&] {
        if (!tokens.empty() && tokens.back().kind == Token::Blank)
            tokens.pop_back();
    };
    // Digits and letters are separate tokens even without a blank, so "2024г." and "2024 г." both
    // match. The point has to go together with the word: left behind, it would count as
    // punctuation after the last item and the date would be refused.
    if (tokens.size() >= 2 && tokens.back().kind == Token::Punct && tokens.back().text == QLatin1String(".")
        && tokens[tokens.size() - 2].kind == Token::Word && tokens[tokens.size() - 2].text == QStringLiteral("г")) {
        tokens.pop_back();
        tokens.pop_back();
        dropTrailingBlank();
    } else if (!tokens.empty() && tokens.back().kind == Token::Word
               && (tokens.back().text == QStringLiteral("г") || tokens.back().text == QStringLiteral("года")
                   || tokens.back().text == QStringLiteral("год"))) {
        tokens.pop_back();
        dropTrailingBlank();
    }

    // Group into items; the punctuation between two items goes with the first.
    std::vector<Item> items;
    QString leadingPunct;
    // Blanks vanish here, so "5 . 3 . 2024" yields the same items as "5.3.2024". Marks separated
    // by blanks add up in one punctAfter, which lets the later size checks catch a doubled
    // separator.
    for (const Token& token : tokens) {
        if (token.kind == Token::Blank)
            continue;
        if (token.kind == Token::Punct) {
            if (items.empty())
                leadingPunct += token.text;
            else
                items.back().punctAfter += token.text;
            continue;
        }
        items.push_back({token.kind, token.text, QString()});
    }
    if (!leadingPunct.isEmpty() || items.empty())
        return std::nullopt;

    // A weekday name in front, with at most one '.' or ',' after it.
    if (items.front().kind == Token::Word && IsWeekdayName(items.front().text)) {
        const QString after = items.front().punctAfter;
        if (after.size() > 1 || after == QLatin1String("-") || after == QLatin1String("/"))
            return std::nullopt;
        // Must happen before the items are counted: "пт, 5 марта 2024" has four items until the
        // weekday goes.
        items.erase(items.begin());
    }

    // Two parts ("12.05"), a leftover word or a mark after the last part all end here.
    if (items.size() != 3 || !items.back().punctAfter.isEmpty())
        return std::nullopt;

    // A month name may carry its own abbreviation point.
    for (Item& item : items) {
        // The point is removed only when a second mark follows it: "5 мар.-2024" has ".-" after
        // the month and keeps "-", which passes the one-mark limit below. A lone point, as in
        // "мар. 2024", stays and counts as the separator.
        if (item.kind == Token::Word && MonthFromName(item.text) != 0 && item.punctAfter.startsWith(QLatin1Char('.'))
            && item.punctAfter.size() == 2)
            item.punctAfter.remove(0, 1);
    }

    const Item& a = items[0];
    const Item& b = items[1];
    const Item& c = items[2];

    // Numbers separated by blanks alone have an empty punctAfter and fail the size test, so "1 200
    // 300" is refused.
    if (a.kind == Token::Number && b.kind == Token::Number && c.kind == Token::Number) {
        // One and the same separator twice: '.', '/' or '-'.
        if (a.punctAfter.size() != 1 || a.punctAfter != b.punctAfter || a.punctAfter == QLatin1String(","))
            return std::nullopt;
        // Four digits in front select year-month-day; otherwise the day comes first. Thus
        // "2024-03-05" and "5.3.24" both reach MakeDate as 2024, 3, 5.
        if (a.text.size() == 4) {
            if (!IsDayOrMonthDigits(b.text) || !IsDayOrMonthDigits(c.text))
                return std::nullopt;
            return MakeDate(a.text.toInt(), b.text.toInt(), c.text.toInt());
        }
        if (!IsDayOrMonthDigits(a.text) || !IsDayOrMonthDigits(b.text))
            return std::nullopt;
        const int year = YearFromDigits(c.text);
        if (year < 0)
            return std::nullopt;
        return MakeDate(year, b.text.toInt(), a.text.toInt());
    }

    // Around a month name: at most one punctuation mark between two parts.
    if (a.punctAfter.size() > 1 || b.punctAfter.size() > 1)
        return std::nullopt;

    // The last number is always taken as the year. "2024 March 5" therefore reads 5 as 2005 and is
    // then refused, because "2024" is too long for a day.
    if (a.kind == Token::Number && b.kind == Token::Word && c.kind == Token::Number) {
        const int month = MonthFromName(b.text);
        const int year = YearFromDigits(c.text);
        if (month == 0 || year < 0 || !IsDayOrMonthDigits(a.text))
            return std::nullopt;
        return MakeDate(year, month, a.text.toInt());
    }

    // Here the name leads, so the day is the middle item: "March 5, 2024" gives day 5.
    if (a.kind == Token::Word && b.kind == Token::Number && c.kind == Token::Number) {
        const int month = MonthFromName(a.text);
        const int year = YearFromDigits(c.text);
        if (month == 0 || year < 0 || !IsDayOrMonthDigits(b.text))
            return std::nullopt;
        return MakeDate(year, month, b.text.toInt());
    }

    return std::nullopt;
}

// Refuses exactly what ReadRussianDate refuses. The number counts from 30 December 1899, so
// 01.01.1900 gives 2.
std::optional<double> ReadRussianDateNumber(const QString& text)
{
    const std::optional<QDate> date = ReadRussianDate(text);
    if (!date)
        return std::nullopt;
    return OleDateFromDate(*date);
}
