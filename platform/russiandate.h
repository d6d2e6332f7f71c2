#pragma once
// The date reader: the one place where a date typed by a user, stored in a
// template or written by a date picture is turned back into a date. It is fixed
// in code and does not depend on the machine's locale.
//
// Accepted forms (letters in any case; d = day 1-2 digits, m = month 1-2 digits,
// y = year of 1, 2 or 4 digits, yyyy = four digits, <name> = a month name):
//
//   form                          examples
//   ----------------------------  ------------------------------------------------
//   d.m.y   d/m/y   d-m-y         05.03.2024  5.3.24  05/03/2024  5-3-2024
//   yyyy.m.d  yyyy/m/d  yyyy-m-d  2024-03-05  2024.3.5  2024/03/05
//   d <name> y                    5 марта 2024  05 март 2024  5 мар. 24  5-мар-2024
//                                 5 March 2024  05-Mar-2024
//   <name> d y                    March 5, 2024  марта 5 2024
//
// - The three numeric parts are separated by one and the same character: '.',
//   '/' or '-'. Blanks around it are allowed. Blank-separated numbers are not a
//   date ("1 200 300" is a number).
// - Around a month name the separator is any run of blanks with at most one of
//   '.', ',', '-', '/' in it; a month name may also carry its own abbreviation
//   point ("мар.", "Sept.").
// - Month names: Russian nominative (январь … декабрь), genitive (января …
//   декабря) and short (янв, фев, февр, мар, апр, май, мая, июн, июл, авг, сен,
//   сент, окт, ноя, нояб, дек); English full (January … December) and short
//   (Jan … Dec, Sept).
// - A weekday name in front, Russian or English, full or short ("пятница,",
//   "пт", "Friday,", "Fri"), with or without a comma after it, is skipped; it
//   is not checked against the date.
// - After the year, "г.", "г", "года" or "год" (the year word of long Russian
//   dates) is skipped, with or without a blank before it: "5 марта 2024 г.",
//   "05.03.2024г.". Callers that remove these words themselves lose nothing.
// - Two-digit (and one-digit) years follow the Windows default window:
//   00-29 are 2000-2029, 30-99 are 1930-1999. A four-digit year is taken as
//   written and must lie from 100 to 9999; years of 3 or 5+ digits are refused.
// - Leading and trailing blanks and no-break spaces (U+00A0) are ignored.
// - Refused: a day that the month does not have (31.02.2024, 29.02.2023), a
//   month above 12, a date without day, month or year ("март 2024", "12.05"),
//   mixed separators ("05.03/2024"), any time part ("12:30"), any other
//   character or word.
#include <QDate>
#include <QString>
#include <optional>

// The date that the text names, or nothing.
std::optional<QDate> ReadRussianDate(const QString& text);

// The same as a date number (days since 30 December 1899, time 0).
std::optional<double> ReadRussianDateNumber(const QString& text);

// A one- or two-digit year made full by the window above (0-29 → 20xx, 30-99 → 19xx).
int ExpandTwoDigitYear(int year);

// The month (1-12) that a word names, in any of the forms above without the
// abbreviation point; 0 for any other word.
int MonthFromName(const QString& word);

// True when the word is a Russian or English weekday name, full or short.
bool IsWeekdayName(const QString& word);
