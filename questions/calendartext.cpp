/*
 * Reads the date a field's text names as the calendar's starting day and writes the chosen day
 * back in the matching short or long form.
 */
#include "questions/calendartext.h"

#include "fields/dateformats.h"
#include "model/datetext.h"
#include "platform/datepicture.h"
#include "platform/russiandate.h"

CalendarStart CalendarStartFor(const QString& text, const QDate& today)
{
    CalendarStart start;
    // Measured before anything is removed: "05.03.2024" has 10 characters and is short,
    // "05.03.2024 г." is long.
    start.longForm = text.size() > 10;
    QString t = text;
    t.remove(QStringLiteral("г."));
    t.remove(QStringLiteral("года"));
    t.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    t = RemoveEnglishWeekday(t);
    const std::optional<QDate> date = ReadRussianDate(t);
    start.date = date && date->year() >= 1900 ? *date : today;
    return start;
}

QString FormatCalendarDate(const QDate& date, bool longForm)
{
    return FormatDatePicture(date, GetSystemDateFormat(longForm ? 1 : 0));
}
