#pragma once
// The date picker's texts: where the calendar starts for a field's text and
// the text the chosen day becomes (the short or long date picture of the
// regional formats).
#include <QDate>
#include <QString>

struct CalendarStart {
    QDate date;
    bool longForm = false; // the text is longer than 10 characters
};

// The date the text names ("г." and "года" removed, "евраля" read as
// "евраль", English weekday names removed); today when it names none or a year
// before 1900.
CalendarStart CalendarStartFor(const QString& text, const QDate& today = QDate::currentDate());

// The day written with the long or the short date picture.
QString FormatCalendarDate(const QDate& date, bool longForm);
