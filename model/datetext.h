#pragma once
// Dates written in texts: whether a text reads as a date, English weekday
// names, the locale of date formatting. They keep no state and never change
// their argument.
#include <QString>

// Whether the text reads as a date: quotes, «», pilcrows and "&nbsp;" dropped,
// 6 to 32 characters, no ':', short texts with a lone '.' or '-' or a comma
// without letters refused, a trailing "г."/"года" dropped, then read by the
// Russian date reader (platform/russiandate.h).
bool IsDateText(const QString& text);

// Every English weekday name removed (case-sensitive), then ',' and white space
// trimmed at both ends.
QString RemoveEnglishWeekday(const QString& text);

// The locale id of all date formatting: the user's default (1024). The date
// reader and picture writer are fixed to Russian and take no locale.
int GetDateLocale();
