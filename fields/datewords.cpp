// Dates in Russian words (пятого января две тысячи двадцать четвертого года)
// and the date arithmetic of calculation fields (¶05.01.2024¶ + 10).
#include "fields/dateformats.h"
#include "fields/parser.h"

#include "declension/declension.h"
#include "model/datetext.h"
#include "platform/datepicture.h"
#include "platform/russiandate.h"

namespace {

const QChar kDatePilcrow = QChar(0x00B6);
const QChar kDateBlank = QLatin1Char(' ');

// The largest day count that can move a date and stay within the years 100
// to 9999.
constexpr qint64 kMaxDayCount = 3615897;

bool HoldsLetter(const QString& text)
{
    for (QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

} // namespace

QString CParser::DateToRussianWords(const QString& text, int fieldCase)
{
    QString t = text;
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.remove(QChar(0x00AB)).remove(QChar(0x00BB));
    t.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    t.remove(QStringLiteral("&nbsp;")).remove(QStringLiteral("г.")).remove(QStringLiteral("года"));

    const std::optional<QDate> date = ReadRussianDate(t);
    if (!date)
        return t;

    QString day = CParserNumbers::OrdinalToRussianWords(QString::asprintf("%02d", date->day()), 1);
    if (fieldCase != kCaseNone)
        day = DeclineSingleWord(day, fieldCase);
    return day + kDateBlank + RussianMonthName(date->month(), true) + kDateBlank +
           CParserNumbers::OrdinalToRussianWords(QString::asprintf("%04d", date->year()), 2);
}

QString CParser::ApplyDateArithmetic(const QString& text)
{
    // 1. The marked date.
    QString t = text;
    t.remove(QStringLiteral("&nbsp;")).remove(QChar(0x00AB)).remove(QChar(0x00BB)).remove(QLatin1Char('"'));
    const qsizetype first = t.indexOf(kDatePilcrow);
    if (first < 0)
        return QString();

    // 2. Prefix, date text and tail.
    const QString prefix = t.left(first);
    const qsizetype second = t.indexOf(kDatePilcrow, first + 1);
    const QString dateText = second < 0 ? t.mid(first + 1) : t.mid(first + 1, second - first - 1);
    QString tail = second < 0 ? QString() : t.mid(second + 1);

    // 3. The operator.
    qsizetype i = 0;
    while (i < tail.size() && tail.at(i) == kDateBlank)
        ++i;
    if (i >= tail.size())
        return QString();
    const QChar op = tail.at(i);
    if (op != QLatin1Char('+') && op != QLatin1Char('-') && op != QLatin1Char('*') && op != QLatin1Char('/'))
        return QString();
    ++i;

    // 4. The day count.
    while (i < tail.size() && tail.at(i) == kDateBlank)
        ++i;
    const qsizetype digits = i;
    qint64 count = 0;
    while (i < tail.size() && tail.at(i) >= QLatin1Char('0') && tail.at(i) <= QLatin1Char('9')) {
        if (count <= kMaxDayCount)
            count = count * 10 + (tail.at(i).unicode() - u'0');
        ++i;
    }
    if (i == digits)
        return QString();
    tail = tail.mid(i);

    // 5. The long form for a date written with words, else the short one.
    const int mode = HoldsLetter(dateText) ? 3 : 2;

    // 6. The date.
    QString prepared = dateText;
    prepared.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    for (const char* ordinal : {"th day of", "st day of", "nd day of", "rd day of"})
        prepared.remove(QLatin1String(ordinal));
    prepared.remove(QStringLiteral("г.")).remove(QStringLiteral("года"));
    prepared = RemoveEnglishWeekday(prepared);
    const std::optional<QDate> date = ReadRussianDate(prepared);
    if (!date)
        return QString();

    // 7. Moved by the count; a count that leaves the calendar gives no date.
    if (count > kMaxDayCount)
        return QString();
    const bool forward = op == QLatin1Char('+') || op == QLatin1Char('*');
    const QDate moved = date->addDays(forward ? count : -count);
    if (!moved.isValid() || moved.year() < 100 || moved.year() > 9999)
        return QString();

    // 8, 9. Written with the system picture, between the marks.
    return prefix + kDatePilcrow + FormatDateForMode(moved, mode) + kDatePilcrow + tail;
}
