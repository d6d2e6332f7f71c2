#include "platform/oledate.h"

#include <cmath>

namespace {
constexpr qint64 kMsecsPerDay = 86400000;
} // namespace

QDate OleDateEpoch() { return QDate(1899, 12, 30); }
QDate OleDateFirstDay() { return QDate(100, 1, 1); }
QDate OleDateLastDay() { return QDate(9999, 12, 31); }

bool IsOleDateInRange(const QDate& date)
{
    return date.isValid() && date >= OleDateFirstDay() && date <= OleDateLastDay();
}

bool IsValidOleDate(double value)
{
    return std::isfinite(value) && value >= kOleDateMin && value < kOleDateEnd;
}

std::optional<double> OleDateFromDate(const QDate& date)
{
    if (!IsOleDateInRange(date))
        return std::nullopt;
    return double(OleDateEpoch().daysTo(date));
}

std::optional<double> OleDateOfDayAfter(const QDate& date)
{
    const std::optional<double> day = OleDateFromDate(date);
    if (!day)
        return std::nullopt;
    return *day + 1.0;
}

std::optional<double> OleDateFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    const QDate date = dateTime.date();
    if (!IsOleDateInRange(date))
        return std::nullopt;
    const double days = double(OleDateEpoch().daysTo(date));
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
    // Before day 0 the fraction still counts forward from midnight.
    return days < 0 ? days - fraction : days + fraction;
}

namespace {
// The day and the milliseconds since its midnight of a valid date number.
void SplitOleDate(double value, QDate* date, qint64* msecs)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    qint64 ms = qint64(std::llround(fraction * double(kMsecsPerDay)));
    qint64 days = qint64(whole);
    if (ms >= kMsecsPerDay) {
        ms -= kMsecsPerDay;
        ++days;
    }
    *date = OleDateEpoch().addDays(days);
    *msecs = ms;
}
} // namespace

std::optional<QDate> DateFromOleDate(double value)
{
    if (!IsValidOleDate(value))
        return std::nullopt;
    // The day is the whole part; the time, however close to midnight, never moves it.
    return OleDateEpoch().addDays(qint64(std::trunc(value)));
}

std::optional<QDateTime> DateTimeFromOleDate(double value)
{
    if (!IsValidOleDate(value))
        return std::nullopt;
    QDate date;
    qint64 msecs = 0;
    SplitOleDate(value, &date, &msecs);
    if (date > OleDateLastDay()) // the last instant of 31 December 9999 rounded up
        return QDateTime(OleDateLastDay(), QTime(23, 59, 59, 999));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

double CurrentOleDate()
{
    return OleDateFromDateTime(QDateTime::currentDateTime()).value_or(0.0);
}
