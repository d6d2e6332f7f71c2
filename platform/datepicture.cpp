/*
 * Turns a date into Russian text by a picture of letter runs, where the length of a run of d, M or
 * y picks the form and text in single quotes is copied literally. FormatDatePicture first scans
 * the whole picture for a day number, since that decides the case of the month name, then walks it
 * run by run, taking names from the lookup functions. Those functions take numbers counted from 1
 * and return a null string outside their range. The two lists at the end supply ready pictures in
 * the same notation.
 */
#include "platform/datepicture.h"

namespace {

const char* const kMonthNominative[12] = {"январь", "февраль", "март", "апрель", "май", "июнь",
                                          "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};
const char* const kMonthGenitive[12] = {"января", "февраля", "марта", "апреля", "мая", "июня",
                                        "июля", "августа", "сентября", "октября", "ноября", "декабря"};
const char* const kMonthShort[12] = {"янв", "фев", "мар", "апр", "май", "июн",
                                     "июл", "авг", "сен", "окт", "ноя", "дек"};
const char* const kWeekday[7] = {"понедельник", "вторник", "среда", "четверг",
                                 "пятница", "суббота", "воскресенье"};
const char* const kWeekdayShort[7] = {"пн", "вт", "ср", "чт", "пт", "сб", "вс"};

const QChar kQuote = QLatin1Char('\'');

// Whether the picture writes the day as a number (d or dd outside quoted text).
bool PictureHasDayNumber(const QString& picture)
{
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        if (c == kQuote) {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < picture.size() && picture.at(j) == c)
            ++j;
        // Three or more d's write a weekday name, so they don't count: "dddd, d MMMM" passes over
        // the first run and returns true at the second.
        if (!quoted && c == QLatin1Char('d') && j - i <= 2)
            return true;
        i = j;
    }
    return false;
}

QString TwoDigits(int n) { return QString::asprintf("%02d", n); }

} // namespace

QString RussianMonthName(int month, bool genitive)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(genitive ? kMonthGenitive[month - 1] : kMonthNominative[month - 1]);
}

QString RussianMonthShortName(int month, bool genitive)
{
    if (month < 1 || month > 12)
        return QString();
    // May is the one month whose genitive differs within three letters; the others share one short
    // form for both cases.
    if (month == 5 && genitive)
        return QStringLiteral("мая");
    return QString::fromUtf8(kMonthShort[month - 1]);
}

// Days run from 1 for Monday to 7 for Sunday, as QDate::dayOfWeek numbers them.
QString RussianWeekdayName(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return QString();
    return QString::fromUtf8(kWeekday[weekday - 1]);
}

QString RussianWeekdayShortName(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return QString();
    return QString::fromUtf8(kWeekdayShort[weekday - 1]);
}

QString FormatDatePicture(const QDate& date, const QString& picture)
{
    if (!date.isValid())
        return QString();
    // With a day number 5 March 2024 reads "5 марта 2024"; a picture of "MMMM yyyy" gives "март
    // 2024".
    const bool genitive = PictureHasDayNumber(picture);
    QString out;
    out.reserve(picture.size() + 16);
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        if (c == kQuote) {
            // Quoted text up to the closing quote; '' is one quote, inside or outside.
            if (i + 1 < picture.size() && picture.at(i + 1) == kQuote) {
                out += kQuote;
                i += 2;
                continue;
            }
            ++i;
            // Without a closing quote the rest of the picture is taken as literal text.
            while (i < picture.size()) {
                if (picture.at(i) == kQuote) {
                    if (i + 1 < picture.size() && picture.at(i + 1) == kQuote) {
                        out += kQuote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture.at(i);
                ++i;
            }
            continue;
        }
        qsizetype j = i + 1;
        while (j < picture.size() && picture.at(j) == c)
            ++j;
        const qsizetype count = j - i;
        if (c == QLatin1Char('d')) {
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += TwoDigits(date.day());
            else if (count == 3)
                out += RussianWeekdayShortName(date.dayOfWeek());
            else
                out += RussianWeekdayName(date.dayOfWeek());
        } else if (c == QLatin1Char('M')) {
            if (count == 1)
                out += QString::number(date.month());
            else if (count == 2)
                out += TwoDigits(date.month());
            else if (count == 3)
                out += RussianMonthShortName(date.month(), genitive);
            else
                out += RussianMonthName(date.month(), genitive);
        } else if (c == QLatin1Char('y')) {
            const int year = date.year();
            // The remainder of a negative year is negative in C++, so 100 is added and the
            // remainder taken again: -44 gives 56, while 2024 stays 24.
            const int century = ((year % 100) + 100) % 100;
            if (count == 1)
                out += QString::number(century);
            else if (count <= 3)
                out += TwoDigits(century);
            else
                out += QString::number(year);
        } else {
            // Any other character stands for itself, so separators and unknown letters need no
            // quotes.
            out += picture.mid(i, count);
        }
        i = j;
    }
    return out;
}

QStringList SystemShortDatePictures()
{
    return {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yy"),   QStringLiteral("d.M.yyyy"),
            QStringLiteral("d.M.yy"),     QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")};
}

QStringList SystemLongDatePictures()
{
    // The third picture turns 5 March 2024 into "вторник, 5 марта 2024 г.".
    return {QStringLiteral("d MMMM yyyy 'г.'"), QStringLiteral("dd MMMM yyyy 'г.'"),
            QStringLiteral("dddd, d MMMM yyyy 'г.'"), QStringLiteral("d MMMM yyyy")};
}
