#pragma once
// Date numbers: the way the class library, the databases and the stored files
// carry a date and time.
//
// A date number is a double: its whole part counts days from 30 December 1899
// (day 0), its fraction is the time of day (0.5 = noon). 1 January 1900 is 2,
// 1 January 2024 is 45292, 31 December 2024 is 45657.
//
// Before 30 December 1899 the whole part is negative while the fraction still
// counts forward from midnight: -1.25 is 29 December 1899 06:00, -0.5 is
// 30 December 1899 12:00 (the same moment as 0.5).
//
// Valid date numbers lie from 1 January 100 (-657434) to 31 December 9999
// (2958465 and its fraction); anything outside, infinite or NaN is invalid.
// Times are kept to the millisecond: a fraction is rounded to the nearest
// millisecond, and a time that rounds up to midnight moves to the next day.
// Date numbers carry no time zone: a QDateTime goes in by its own wall-clock
// date and time, and comes back as local time.
#include <QDate>
#include <QDateTime>
#include <optional>

// The day numbered 0.
QDate OleDateEpoch();

// The first and last day that a date number can hold.
QDate OleDateFirstDay(); // 1 January 100
QDate OleDateLastDay();  // 31 December 9999

constexpr double kOleDateMin = -657434.0;
// The first number past 31 December 9999 (not itself valid).
constexpr double kOleDateEnd = 2958466.0;

// True for a valid QDate from 1 January 100 to 31 December 9999.
bool IsOleDateInRange(const QDate& date);

// True for a finite number that names a day from 1 January 100 to 31 December 9999.
bool IsValidOleDate(double value);

// A day (midnight) as a date number; nothing for an invalid or out-of-range date.
std::optional<double> OleDateFromDate(const QDate& date);
// The date number of the start of the day after the date: the end of a period
// whose last day counts whole ("Date < this"). It is a number also after the
// last day that has one (31.12.9999), so that every day a period may end on
// counts; nullopt only for a date that has no number itself.
std::optional<double> OleDateOfDayAfter(const QDate& date);

// A date and time as a date number; nothing when invalid or out of range.
std::optional<double> OleDateFromDateTime(const QDateTime& dateTime);

// The day of a date number (its time ignored); nothing when the number is invalid.
std::optional<QDate> DateFromOleDate(double value);

// The date and time of a date number (local time); nothing when the number is invalid.
std::optional<QDateTime> DateTimeFromOleDate(double value);

// Now (local date and time) as a date number.
double CurrentOleDate();
