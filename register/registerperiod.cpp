/*
 * Turns a pair of dates into Russian or English period words and counts the register records that
 * fall between them. Both formatters try the whole-month shapes first and fall back to spelling
 * out both dates, so the order of their tests decides the wording. The count opens the register
 * file itself and reads the table of the owner in g_registerOwner, which has to be set before the
 * call.
 */
#include "register/registerperiod.h"

#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "register/registertable.h"
#include "document/appstate.h"

namespace {

// Russian needs two sets of month names: the genitive follows a day number ("05 января"), the
// nominative stands without one ("январь 2023 г.").
const char* const kGenitive[12] = {"января", "февраля", "марта", "апреля", "мая", "июня",
                                   "июля", "августа", "сентября", "октября", "ноября", "декабря"};
const char* const kNominative[12] = {"январь", "февраль", "март", "апрель", "май", "июнь",
                                     "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};
const char* const kEnglish[12] = {"January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November", "December"};

// month has to be 1 to 12. An invalid QDate has month 0 and would index before the array, so the
// formatters test isValid() first.
QString Genitive(int month) { return QString::fromUtf8(kGenitive[month - 1]); }
QString Nominative(int month) { return QString::fromUtf8(kNominative[month - 1]); }
QString English(int month) { return QString::fromLatin1(kEnglish[month - 1]); }
QString Day(const QDate& date) { return QString::asprintf("%02d", date.day()); }
QString Year(const QDate& date) { return QString::asprintf("%04d", date.year()); }

// 01.02.2024 to 29.02.2024 passes, because daysInMonth() knows leap years; 01.02.2024 to
// 28.02.2024 does not.
bool WholeSingleMonth(const QDate& s, const QDate& e)
{
    return s.year() == e.year() && s.day() == 1 && s.month() == e.month() && e.day() == s.daysInMonth();
}

// The strict month comparison leaves a single month to WholeSingleMonth. A run across New Year
// fails the year test and is written as two full dates.
bool RunOfWholeMonths(const QDate& s, const QDate& e)
{
    return s.year() == e.year() && s.day() == 1 && s.month() < e.month() && e.day() == e.daysInMonth();
}

} // namespace

QString FormatPeriodRussian(const QDate& s, const QDate& e)
{
    if (!s.isValid() || !e.isValid())
        return QString();
    const QString year = QString::fromUtf8(" г.");
    if (WholeSingleMonth(s, e))
        return Nominative(s.month()) + QLatin1Char(' ') + Year(e) + year;
    // Has to stand before the next test: a full year is also a run of whole months and would come
    // out as "январь - декабрь 2023 г.".
    if (s.year() == e.year() && s.day() == 1 && s.month() == 1 && e.month() == 12 && e.day() == 31)
        return Year(e) + year;
    if (RunOfWholeMonths(s, e))
        return Nominative(s.month()) + QStringLiteral(" - ") + Nominative(e.month()) + QLatin1Char(' ')
               + Year(e) + year;
    return QString::fromUtf8("с  ") + Day(s) + QLatin1Char(' ') + Genitive(s.month()) + QLatin1Char(' ')
           + Year(s) + year + QString::fromUtf8(" по  ") + Day(e) + QLatin1Char(' ') + Genitive(e.month())
           + QLatin1Char(' ') + Year(e) + year;
}

QString FormatPeriodEnglish(const QDate& s, const QDate& e)
{
    if (!s.isValid() || !e.isValid())
        return QString();
    if (WholeSingleMonth(s, e))
        return English(s.month()) + QStringLiteral(", ") + Year(s);
    if (RunOfWholeMonths(s, e))
        return English(s.month()) + QStringLiteral(" - ") + English(e.month()) + QStringLiteral(",  ")
               + Year(s);
    return English(s.month()) + QLatin1Char(' ') + Day(s) + QStringLiteral(",  ") + Year(s)
           + QStringLiteral(" - ") + English(e.month()) + QLatin1Char(' ') + Day(e) + QStringLiteral(",  ")
           + Year(e);
}

QString CountRecordsInPeriod(const QDate& start, const QDate& end)
{
    const QString path = RegisterDbPath();
    if (path.isEmpty() || !CDataFolders::FileExists(path))
        return QString();
    const QString zero = QStringLiteral("0");
    const std::optional<double> from = OleDateFromDate(start);
    // The last day counts whole, whatever time of day a record carries.
    const std::optional<double> to = OleDateOfDayAfter(end);
    if (!from || !to)
        return zero;

    CDaoDatabase db;
    if (!db.Open(path) && !db.Open(path, true, true))
        return zero;
    const QString table = db.QuotedTable(RegisterTableName(g_registerOwner));
    if (table.isEmpty())
        return zero;
    CDaoRecordset rs(&db);
    // For March the bounds are 01.03 and 01.04 with the upper one left out, so a record of 31.03
    // at 15:00 is counted and one of 01.04 at 00:00 is not.
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE Date>=? AND Date<?"),
                 {*from, *to}))
        return zero;
    QVariant value;
    if (rs.IsEOF() || !rs.GetFieldValue(0, value))
        return zero;
    return QString::asprintf("%d", value.toInt());
}
