/*
 * Turns a moment or a text into a date number with a validity flag, then derives the day, month,
 * year and weekday texts from it. Readers first let TakeNowIfPending settle a default-constructed
 * date; the text methods reach it through GetDate. An invalid date gives empty texts and the
 * number 0.
 */
#include "document/daty.h"

#include "model/datetext.h"
#include "platform/datepicture.h"
#include "platform/oledate.h"
#include "platform/russiandate.h"

namespace {

const char* const kDayWords[31] = {
    "первое",          "второе",          "третье",           "четвертое",       "пятое",
    "шестое",          "седьмое",         "восьмое",          "девятое",         "десятое",
    "одиннадцатое",    "двенадцатое",     "тринадцатое",      "четырнадцатое",   "пятнадцатое",
    "шестнадцатое",    "семнадцатое",     "восемнадцатое",    "девятнадцатое",   "двадцатое",
    "двадцать первое", "двадцать второе", "двадцать третье",  "двадцать четвертое",
    "двадцать пятое",  "двадцать шестое", "двадцать седьмое", "двадцать восьмое",
    "двадцать девятое", "тридцатое",      "тридцать первое",
};

} // namespace

CDaty::CDaty() : m_pendingNow(true) {}

CDaty::CDaty(const QDateTime& moment)
{
    const std::optional<double> number = OleDateFromDateTime(moment);
    m_valid = number.has_value();
    m_date = number.value_or(0);
}

CDaty::~CDaty() = default;

// Settles the moment once: the flag is cleared here, so later reads give the same value. It runs
// inside const readers, hence the mutable members. A copy made before the first read is still
// pending and takes its own moment.
void CDaty::TakeNowIfPending() const
{
    if (!m_pendingNow)
        return;
    m_pendingNow = false;
    m_date = CurrentOleDate();
    m_valid = IsValidOleDate(m_date);
}

void CDaty::SetDateText(const QString& text)
{
    QString t = text;
    t.remove(QChar(0x00AB)).remove(QChar(0x00BB)).remove(QLatin1Char('"'));
    // Only the ending and the words after it are cut, so "5th day of May" becomes "5 May".
    for (const char* ordinal : {"th day of", "st day of", "nd day of", "rd day of"})
        t.remove(QLatin1String(ordinal));
    // The match leaves out the first letter, so both «февраля» and «Февраля» change: «5 февраля»
    // becomes «5 февраль».
    t.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    t.remove(QStringLiteral("г.")).remove(QStringLiteral("года")).remove(QStringLiteral("&nbsp;"));
    t = RemoveEnglishWeekday(t);

    // Cleared even when the text cannot be read; otherwise the next reader would replace the
    // result with the current time.
    m_pendingNow = false;
    const std::optional<double> number = ReadRussianDateNumber(t);
    m_valid = number.has_value();
    m_date = number.value_or(0);
}

bool CDaty::IsValid() const
{
    TakeNowIfPending();
    return m_valid;
}

QDate CDaty::GetDate() const
{
    TakeNowIfPending();
    if (!m_valid)
        return QDate();
    return DateFromOleDate(m_date).value_or(QDate());
}

// 0 is also the number of 30 December 1899, so only IsValid tells that day from an invalid date.
double CDaty::GetDateNumber() const
{
    TakeNowIfPending();
    return m_valid ? m_date : 0;
}

QString CDaty::DayText(int mode) const
{
    const QDate day = GetDate();
    if (!day.isValid())
        return QString();
    // Day 21 reads index 20, «двадцать первое»; the validity check above keeps the index within 0
    // to 30.
    if (mode == 2)
        return QString::fromUtf8(kDayWords[day.day() - 1]);
    if (mode != 1)
        return QString::asprintf("%02d", day.day());

    const int d = day.day();
    // 11, 12 and 13 match no case below and keep "th", unlike 21, 22 and 23.
    const char* ending = "th";
    if (d == 1 || d == 21 || d == 31)
        ending = "st";
    else if (d == 2 || d == 22)
        ending = "nd";
    else if (d == 3 || d == 23)
        ending = "rd";
    return QString::number(d) + QLatin1String(ending);
}

QString CDaty::MonthInWords() const
{
    const QDate day = GetDate();
    return day.isValid() ? RussianMonthName(day.month(), true) : QString();
}

QString CDaty::YearText() const
{
    const QDate day = GetDate();
    return day.isValid() ? QString::asprintf("%d", day.year()) : QString();
}

QString CDaty::DayOfWeekText() const
{
    const QDate day = GetDate();
    return day.isValid() ? RussianWeekdayName(day.dayOfWeek()) : QString();
}

QString CDaty::Format(const QString& token) const
{
    if (token == QLatin1String("DAY"))
        return DayText(0);
    if (token == QLatin1String("DAYTH"))
        return DayText(1);
    if (token == QLatin1String("DAYOFWEEK"))
        return DayOfWeekText();
    if (token == QLatin1String("DAYINWORDS"))
        return DayText(2);
    if (token == QLatin1String("MONTH")) {
        const QDate day = GetDate();
        return day.isValid() ? QString::asprintf("%02d", day.month()) : QString();
    }
    if (token == QLatin1String("MONTHINWORDS"))
        return MonthInWords();
    if (token == QLatin1String("YEAR") || token == QLatin1String("year") || token == QLatin1String("Year"))
        return YearText();
    return QString();
}
