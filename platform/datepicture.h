#pragma once
// The date picture writer: writes a date by a Windows date picture with Russian
// names, fixed in code and independent of the machine's locale. It stands in
// for the system's date formatting for the user's Russian locale, and also
// offers the pictures that the system lists for that locale.
//
// Picture elements (letters are case-sensitive: d and y lower case, M upper
// case); examples for Friday 5 January 2024 and Friday 15 March 2024:
//
//   element     writes                                    examples
//   ----------  ----------------------------------------  ------------------
//   d           day without a leading zero                5, 15
//   dd          day with two digits                       05, 15
//   ddd         short weekday name                        пт
//   dddd        full weekday name (also 5 or more d)      пятница
//   M           month number without a leading zero       1, 3
//   MM          month number with two digits              01, 03
//   MMM         short month name                          янв, мар (мая, see below)
//   MMMM        full month name (also 5 or more M)        январь / января
//   y           year in the century, no leading zero      24 (2005: 5)
//   yy, yyy     year in the century, two digits           24 (2005: 05)
//   yyyy        full year (also 5 or more y)              2024
//   '…'         quoted text, written as it stands         'г.' → г.
//   ''          one single quote (inside or outside quotes)
//   anything else is copied as it stands ("." "/" "-" "," blanks, other letters)
//
// Month names are in the genitive when the picture also writes the day as a
// number (d or dd, outside quoted text) — "d MMMM yyyy 'г.'" gives «15 марта
// 2024 г.» — and in the nominative otherwise — "MMMM yyyy" gives «март 2024».
// Of the short names only May differs: «мая» beside a day, «май» alone.
// All names are written in lower case, as Russian writes them inside a sentence:
//
//   months, nominative: январь февраль март апрель май июнь июль август
//                       сентябрь октябрь ноябрь декабрь
//   months, genitive:   января февраля марта апреля мая июня июля августа
//                       сентября октября ноября декабря
//   months, short:      янв фев мар апр май(мая) июн июл авг сен окт ноя дек
//   weekdays (Mon-Sun): понедельник вторник среда четверг пятница суббота
//                       воскресенье; short: пн вт ср чт пт сб вс
//
// A quoted text that is never closed runs to the end of the picture.
#include <QDate>
#include <QString>
#include <QStringList>

// The date written by the picture; an empty text for an invalid date.
QString FormatDatePicture(const QDate& date, const QString& picture);

// The date pictures that the system offers for the Russian locale, the
// system's default first. Short:
//   dd.MM.yyyy, dd.MM.yy, d.M.yyyy, d.M.yy, dd/MM/yyyy, yyyy-MM-dd
QStringList SystemShortDatePictures();
// Long:
//   d MMMM yyyy 'г.', dd MMMM yyyy 'г.', dddd, d MMMM yyyy 'г.', d MMMM yyyy
QStringList SystemLongDatePictures();

// Names by number (month 1-12; weekday 1 Monday … 7 Sunday, as QDate counts);
// an empty text for any other number.
QString RussianMonthName(int month, bool genitive);
QString RussianMonthShortName(int month, bool genitive);
QString RussianWeekdayName(int weekday);
QString RussianWeekdayShortName(int weekday);
