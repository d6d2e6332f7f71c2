#pragma once
// Deadline control: the next control date of a record on control, and the
// refresh that recomputes `Temp_contr` of every record on control of the
// current owner's table, at most once a day.
//
// `Choice` holds the period of reminders (`ControlPeriod`): 0 not on control,
// 1 once, 2 weekly, 3 monthly, 4 quarterly, 5 yearly. `Set_contr` is the
// control date (the deadline), `Temp_contr` the next control date by which the
// control journal groups and sorts its records.
#include <QDate>
#include <QString>

enum ControlPeriod {
    ControlOff = 0,
    ControlOnce = 1,
    ControlWeekly = 2,
    ControlMonthly = 3,
    ControlQuarterly = 4,
    ControlYearly = 5,
};

// Whether a period of reminders is one of the ControlPeriod values (0..5):
// the one check of every place that takes a period.
bool IsControlPeriod(int period);

// Why a date cannot be stored as a register date, empty when it can: the
// register stores dates as date numbers, and the number 0 (30.12.1899) is the
// stored "no date", which would read back as none. The one check of every
// place that takes a document date or a control date.
QString RegisterDateRefusal(const QDate& day);

// The number of days of a month (1..12) of a year: 28 to 31, February having
// 29 days in Gregorian leap years. 0 for a month outside 1..12.
int DaysInMonth(int month, int year);

// The next control date seen from `today` of a record whose control date is
// `control` and whose period is `period`: weekly the first day from today on
// with the control date's weekday; monthly the control date's day of this
// month, or of the next when today is later in the month; quarterly that day of
// this month when today is that day, else three months ahead; yearly the
// control date's month and day this year, or next year when they have passed
// (29 February of a common year is 1 March). Any other period gives the
// control date. The result never passes the control date, so a deadline that
// has passed is its own next date. An invalid date gives the control date.
QDate NextControlDate(const QDate& today, const QDate& control, int period);

// Whether the refresh reads and writes the once-a-day mark.
enum class ControlMark { Use, Ignore };

// The settings of the once-a-day mark: the day of the last refresh as
// day + month × 100 + year × 10000, and beside it the owner and the register
// file it was made for.
extern const char* const kLastUpdateControlSetting;      // "LastUpdateControl"
extern const char* const kLastUpdateControlOwnerSetting; // "LastUpdateControlOwner"
extern const char* const kLastUpdateControlFileSetting;  // "LastUpdateControlFile"

// The mark's day code of a day (15 June 2024 is 20240615).
uint32_t ControlDayCode(const QDate& day);

// Recomputes `Temp_contr` of every record of the current owner's table
// (`g_registerOwner`) in the register file whose `Choice` is not 0, as
// `NextControlDate` (today, `Set_contr`, `Choice`), all records in one
// transaction. With ControlMark::Use nothing is done when the mark already
// holds today for this owner and register file; the mark is written after the
// records were stored, and only when there was a record on control.
//
// A register file or table that does not open ends the call silently. A record
// whose `Set_contr` holds no date keeps its `Temp_contr`; a `Choice` that does
// not read is reported ("Ошибка при получении поля Choice") and the last
// period read is used; a record that cannot be updated is reported ("Ошибка
// при во время настройки контроля") and the others go on. A transaction that
// cannot be stored is rolled back and the mark is left as it was. Returns
// false when the records were not refreshed (the mark held today, or a
// failure); true when the refresh ran.
bool RefreshControlDates(const QDate& today, ControlMark mark = ControlMark::Use);
