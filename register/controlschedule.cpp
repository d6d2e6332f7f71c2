#include "register/controlschedule.h"

#include <QFileInfo>
#include <QList>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "register/registertable.h"
#include "document/appstate.h"

const char* const kLastUpdateControlSetting = "LastUpdateControl";
const char* const kLastUpdateControlOwnerSetting = "LastUpdateControlOwner";
const char* const kLastUpdateControlFileSetting = "LastUpdateControlFile";

namespace control_schedule_detail {

// Day d of month m (months past 12 run into the following years), lowered to
// the length of that month.
QDate ClampedDay(int year, int month, int day)
{
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return QDate(year, month, std::min(day, DaysInMonth(month, year)));
}

// The register file as the mark names it.
QString MarkedRegisterFile() { return QFileInfo(RegisterDbPath()).absoluteFilePath(); }

// One record on control as read before the update.
struct ControlRow {
    qint64 id = 0;
    QDate next;
};

} // namespace control_schedule_detail

int DaysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return lengths[month - 1];
}

bool IsControlPeriod(int period) { return period >= ControlOff && period <= ControlYearly; }

QString RegisterDateRefusal(const QDate& day)
{
    if (day == QDate(1899, 12, 30))
        return QStringLiteral("Дата 30.12.1899 не может быть записана: в реестре она означает «дата не указана».");
    return QString();
}

QDate NextControlDate(const QDate& today, const QDate& control, int period)
{
    using namespace control_schedule_detail;
    if (!today.isValid() || !control.isValid())
        return control;
    QDate result = control;
    switch (period) {
    case ControlWeekly: {
        // Any numbering of the weekdays gives the same distance.
        const int ahead = ((control.dayOfWeek() - today.dayOfWeek()) % 7 + 7) % 7;
        result = today.addDays(ahead);
        break;
    }
    case ControlMonthly: {
        const int d = control.day();
        result = ClampedDay(today.year(), today.month() + (today.day() > d ? 1 : 0), d);
        break;
    }
    case ControlQuarterly: {
        const int d = control.day();
        result = ClampedDay(today.year(), today.month() + (today.day() != d ? 3 : 0), d);
        break;
    }
    case ControlYearly: {
        const int a = today.month() * 100 + today.day();
        const int b = control.month() * 100 + control.day();
        const int year = a <= b ? today.year() : today.year() + 1;
        if (control.month() == 2 && control.day() == 29 && !QDate::isLeapYear(year))
            result = QDate(year, 3, 1);
        else
            result = QDate(year, control.month(), control.day());
        break;
    }
    default: break;
    }
    return result > control ? control : result;
}

uint32_t ControlDayCode(const QDate& day)
{
    if (!day.isValid() || day.year() < 1)
        return 0;
    return uint32_t(day.day()) + uint32_t(day.month()) * 100u + uint32_t(day.year()) * 10000u;
}

bool RefreshControlDates(const QDate& today, ControlMark mark)
{
    using namespace control_schedule_detail;
    if (!today.isValid())
        return false;
    const uint32_t code = ControlDayCode(today);
    const int owner = g_registerOwner;
    const QString file = MarkedRegisterFile();
    CSettingsStore settings;
    if (mark == ControlMark::Use) {
        // The mark holds for one day, one owner and one register file: another
        // owner or file chosen the same day is refreshed too.
        if (settings.GetNumber(QString::fromLatin1(kLastUpdateControlSetting)) == code
            && settings.GetNumber(QString::fromLatin1(kLastUpdateControlOwnerSetting)) == uint32_t(owner)
            && settings.GetString(QString::fromLatin1(kLastUpdateControlFileSetting)) == file)
            return false;
    }

    CDaoDatabase db;
    if (!OpenRegisterDb(db, false))
        return false;
    const QString table = QuotedRegisterTable();
    if (table.isEmpty())
        return false;

    // Read through the reading index, as the register page reads the table.
    EnsureRegisterReadingIndex(db);
    QList<ControlRow> rows;
    {
        CDaoRecordset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT BookID, Set_contr, Choice, Temp_contr FROM ") + table
                     + ReadingIndexClause(db, RegisterTableName(owner)) + QStringLiteral(" WHERE Choice<>0")))
            return false;
        int period = 0;
        int onControl = 0;
        for (bool more = rs.MoveFirst() && !rs.IsEOF(); more; more = rs.MoveNext() && !rs.IsEOF()) {
            ++onControl;
            ControlRow row;
            row.id = rs.GetFieldValue(0).toLongLong();
            bool periodRead = false;
            const int choice = rs.GetFieldValue(2).toInt(&periodRead);
            if (periodRead)
                period = choice;
            else
                ShowMessage(QStringLiteral("Ошибка при получении поля Choice"), MsgButtons::Ok, MsgIcon::Warning);
            // A control date that does not read leaves the record's next date
            // as it is, rather than computing one from another record's date.
            bool dateRead = false;
            const double controlNumber = rs.GetFieldValue(1).toDouble(&dateRead);
            const std::optional<QDate> control =
                dateRead && !rs.IsFieldNull(1) ? DateFromOleDate(controlNumber) : std::nullopt;
            if (!control)
                continue;
            row.next = NextControlDate(today, *control, period);
            // A record whose next date is already the one computed is not written again.
            bool nextRead = false;
            const double storedNext = rs.GetFieldValue(3).toDouble(&nextRead);
            if (nextRead && !rs.IsFieldNull(3) && storedNext == *OleDateFromDate(row.next))
                continue;
            rows.append(row);
        }
        rs.Close();
        // Nothing on control: no mark, so that the next call looks again.
        if (onControl == 0)
            return true;
    }

    if (!db.BeginImmediate())
        return false;
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Temp_contr=? WHERE BookID=?");
    for (const ControlRow& row : rows) {
        if (!db.Execute(update, {*OleDateFromDate(row.next), row.id}))
            ShowMessage(QStringLiteral("Ошибка при во время настройки контроля"), MsgButtons::Ok, MsgIcon::Warning);
    }
    if (!db.Commit()) {
        db.Rollback();
        return false;
    }
    db.Close();

    if (mark == ControlMark::Use) {
        settings.SetNumber(QString::fromLatin1(kLastUpdateControlSetting), code);
        settings.SetNumber(QString::fromLatin1(kLastUpdateControlOwnerSetting), uint32_t(owner));
        settings.SetString(QString::fromLatin1(kLastUpdateControlFileSetting), file);
    }
    return true;
}
