#pragma once
// The period words and the record count that register reports print for a
// document's period (its start and end dates, both days included).
#include <QDate>
#include <QString>

// "март 2023 г.", "2023 г.", "январь - март 2023 г.", else
// "с  05 января 2023 г. по  07 марта 2023 г.".
QString FormatPeriodRussian(const QDate& start, const QDate& end);
// "March, 2023", "January - March,  2023", else
// "January 05,  2023 - March 07,  2023".
QString FormatPeriodEnglish(const QDate& start, const QDate& end);
// The number of records of the current owner's table whose Date lies in the
// period, the whole of the last day included, as decimal text; "" when there is
// no register file, "0" when the query fails.
QString CountRecordsInPeriod(const QDate& start, const QDate& end);
