/*
 * Holds the state behind the control settings of one record: its control date, reminder period,
 * task text and the next date computed from them. A constructor loads the record, the setters
 * change the values and recompute the next date, and the text methods describe the current state
 * in Russian. Nothing reaches the register until Store, which writes the record and its
 * supplementary records in one transaction and afterwards brings the members in line with what was
 * stored.
 */
#include "register/controlsettings.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "register/controlschedule.h"
#include "register/registertable.h"
#include "document/tervikdoc.h"

namespace control_settings_detail {

// Load treats a stored task that is exactly this entity as having no text.
const QString kControlBlank = QStringLiteral("&nbsp;");

// The month names as a date's day is followed by them.
const char* const kGenitiveMonths[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                       "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// The weekly reminders by the weekday of the control date, Sunday first.
const char* const kWeeklyTexts[] = {
    "каждое воскресенье до ", "каждый понедельник до ", "каждый вторник до ", "каждую среду до ",
    "каждый четверг до ",     "каждую пятницу до ",     "каждую субботу до ",
};

// Needs a valid date: month() is 0 for an invalid one, which would index before the array.
// DescribeSchedule returns early for that reason.
QString GenitiveMonth(const QDate& day) { return QString::fromUtf8(kGenitiveMonths[day.month() - 1]); }

// A date as the dialog writes it: "%d.%m.%Y" and " г.".
QString LongControlDate(const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" г."); }

// A stored date: nothing for NULL, a text, the zero date and what is no date.
std::optional<QDate> StoredControlDate(const QVariant& value)
{
    if (value.isNull() || !value.isValid() || value.typeId() == QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number == 0.0)
        return std::nullopt;
    return DateFromOleDate(number);
}

// The counterpart of StoredControlDate: a date without a date number is written as 0, which reads
// back as no date.
QVariant ControlDateValue(const QDate& day)
{
    const std::optional<double> number = OleDateFromDate(day);
    return number ? QVariant(*number) : QVariant(0.0);
}

void ControlFailure(const char* text) { ShowMessage(QString::fromUtf8(text), MsgButtons::Ok, MsgIcon::Warning); }

} // namespace control_settings_detail

QString DescribeSchedule(const QDate& control, int period)
{
    using namespace control_settings_detail;
    if (!control.isValid())
        return QString();
    const QString until = LongControlDate(control);
    switch (period) {
    case ControlOnce:
        return QStringLiteral("%1 %2 %3 года").arg(control.day()).arg(GenitiveMonth(control)).arg(control.year());
    // dayOfWeek() counts Monday as 1 and Sunday as 7, so the remainder puts Sunday at index 0.
    // Wednesday 12 June 2024 picks index 3, "каждую среду до ".
    case ControlWeekly: return QString::fromUtf8(kWeeklyTexts[control.dayOfWeek() % 7]) + until;
    case ControlMonthly: return QStringLiteral("%1 числа каждого месяца до ").arg(control.day()) + until;
    case ControlQuarterly: {
        // The place of the month in its quarter, 1 to 3.
        const int month = control.month();
        // The remainder is 0 for the last month of a quarter and is then set to 3: May gives 2,
        // June gives 0 and so 3.
        int place = month <= 3 ? month : month % 3;
        if (place == 0)
            place = 3;
        return QStringLiteral("%1 числа ").arg(control.day())
               + QStringLiteral("%1 месяца каждого квартала до ").arg(place) + until;
    }
    case ControlYearly:
        return QStringLiteral("%1-го %2 каждого года").arg(control.day()).arg(GenitiveMonth(control))
               + QStringLiteral(" до ") + until;
    // Covers ControlOff and values outside the enumeration, for which just the date is shown.
    default: return until;
    }
}

QString NextDateCaption(const QDate& next)
{
    return QStringLiteral("Задание для контроля на ") + control_settings_detail::LongControlDate(next);
}

QString OffControlScheduleText() { return QStringLiteral(" не действующий / снят с контроля "); }

bool AcceptControlDate(const QDate& chosen, const QDate& today)
{
    // Today itself is refused. The message is shown here, so a caller has nothing to report on
    // false.
    if (chosen.isValid() && chosen > today)
        return true;
    ShowMessage(QStringLiteral("Выберите дату контроля позднее текущей даты"), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// The document's own date takes precedence over the system clock, which serves when there is no
// document or its time is invalid.
QDate ControlSettingsToday(const CTervikDoc* document)
{
    if (document && document->creationTime.isValid())
        return document->creationTime.date();
    return QDate::currentDate();
}

CControlSettings::CControlSettings(CTervikDoc* document_, int recordId_, int fromCard_)
    : document(document_), recordId(recordId_), fromCard(fromCard_), today(ControlSettingsToday(document_))
{
    // Load reads recordId and today, so it must run after both are initialised.
    Load();
}

CControlSettings::CControlSettings(const QDate& today_, int recordId_) : recordId(recordId_), today(today_)
{
    Load();
}

void CControlSettings::Load()
{
    using namespace control_settings_detail;
    // -1 stands for a record not yet in the register: there is nothing to read, and Store will add
    // one.
    if (recordId != -1) {
        CDaoDatabase db;
        if (OpenRegisterDb(db, true)) {
            CDaoRecordset rs(&db);
            if (rs.Open(QStringLiteral("SELECT Set_contr, m_Order, Choice FROM ") + QuotedRegisterTable()
                            + QStringLiteral(" WHERE BookID = ?"),
                        {recordId})
                && !rs.IsEOF()) {
                m_found = true;
                // A stored "no date" leaves controlDate untouched, so the default further down can
                // apply.
                if (const std::optional<QDate> stored = StoredControlDate(rs.GetFieldValue(0)))
                    controlDate = *stored;
                const QString order = rs.GetFieldText(1);
                task = order == kControlBlank ? QString() : order;
                // A NULL or unreadable period converts to 0, which means not on control.
                period = rs.GetFieldValue(2).toInt();
            }
        }
    }
    // A record never on control (or none read) is offered tomorrow.
    if (!controlDate.isValid()) {
        // Tomorrow is the earliest date AcceptControlDate would pass.
        controlDate = today.addDays(1);
        nextDate = controlDate;
    }
    // For a record off control the next date is not computed here; TaskCaption shows none in that
    // state.
    onControl = period > 0;
    if (onControl)
        UpdateNextDate();
}

void CControlSettings::SwitchOn()
{
    // A period chosen earlier is kept; 0 or a value out of range becomes a single reminder.
    if (period < ControlOnce || period > ControlYearly)
        period = ControlOnce;
    onControl = true;
    UpdateNextDate();
}

// Period and task are kept, so switching on again before Store brings both back; the text methods
// hide them meanwhile.
void CControlSettings::SwitchOff() { onControl = false; }

void CControlSettings::SetPeriod(int value)
{
    period = value;
    UpdateNextDate();
}

// Takes the date as given; the test against today is AcceptControlDate's and is not repeated here.
void CControlSettings::SetControlDate(const QDate& day)
{
    controlDate = day;
    UpdateNextDate();
}

// Has to follow every change of controlDate or period. With today 12 June 2024 and a control date
// of 20 September 2024, monthly gives 20 June and weekly gives Friday 14 June; the result is never
// later than the control date.
void CControlSettings::UpdateNextDate() { nextDate = NextControlDate(today, controlDate, period); }

QString CControlSettings::ScheduleText() const
{
    return onControl ? DescribeSchedule(controlDate, period) : OffControlScheduleText();
}

QString CControlSettings::TaskCaption() const { return onControl ? NextDateCaption(nextDate) : QString(); }

QString CControlSettings::ShownTask() const { return onControl ? task : QString(); }

ControlStoreOutcome CControlSettings::Store()
{
    using namespace control_settings_detail;
    CDaoDatabase db;
    // Unlike Load, this asks for write access, and gives up without a message of its own when it
    // is not obtained.
    if (!OpenRegisterDb(db, false) || !db.CanUpdate())
        return ControlStoreOutcome::Cancelled;

    // A control date that would be stored as "no date" is refused before
    // anything is written, with the reason; the dialog stays open.
    if (const QString refusal = RegisterDateRefusal(controlDate); !refusal.isEmpty()) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        return ControlStoreOutcome::StaysOpen;
    }
    // Taken into locals first, so that the members still hold the user's entries if the store
    // fails.
    const int storedPeriod = onControl ? period : ControlOff;
    // An empty text is stored empty, as the registration card stores it.
    const QString storedTask = onControl ? task : QString();
    // Computed now from what is stored, so that a record taken off control
    // never gets a next date that was not computed.
    const QDate storedNext = NextControlDate(today, controlDate, storedPeriod);
    const QString table = QuotedRegisterTable();

    // The record and its supplementary records are written together or not at all.
    if (!db.BeginImmediate()) {
        ControlFailure("Нельзя открыть запись для сохранении данных");
        return ControlStoreOutcome::Cancelled;
    }
    // A write the database refused says why under the message (a full disk,
    // a locked file), taken before the rollback clears it.
    const auto failed = [&db](const char* text, const QString& reason = QString()) {
        // Every failure after this point that keeps the dialog open goes through here, so the
        // transaction is ended before the message waits for an answer.
        db.Rollback();
        if (reason.trimmed().isEmpty())
            ControlFailure(text);
        else
            ShowMessage(QString::fromUtf8(text) + QLatin1Char('\n') + reason.trimmed(), MsgButtons::Ok,
                        MsgIcon::Warning);
        return ControlStoreOutcome::StaysOpen;
    };

    {
        CDaoRecordset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE BookID = ?"), {recordId})) {
            // Rolled back by hand because this case ends with Cancelled, whereas the helper
            // returns StaysOpen.
            db.Rollback();
            ControlFailure("Нельзя открыть запись для сохранении данных");
            return ControlStoreOutcome::Cancelled;
        }
        if (recordId == -1) {
            // A new record is added through the same recordset, and the field assignments below
            // serve both cases.
            if (!rs.AddNew())
                return failed("Ошибка при добавлении записи");
        } else if (rs.IsEOF() || !rs.Edit()) {
            // The end of the recordset here means that no record with this BookID exists any more.
            return failed("Ошибка при изменении записи");
        }
        // The control date is stored even when control is off, so it is offered again at the next
        // load.
        if (!rs.SetFieldValue(QStringLiteral("Set_contr"), ControlDateValue(controlDate)))
            return failed("Ошибка при изменени поля Set_contr");
        // Off control this equals the control date, because NextControlDate returns it unchanged
        // for period 0.
        if (!rs.SetFieldValue(QStringLiteral("Temp_contr"), ControlDateValue(storedNext)))
            return failed("Ошибка при изменени поля Temp_contr");
        if (!rs.SetFieldValue(QStringLiteral("m_Order"), storedTask))
            return failed("Ошибка при изменени поля Order");
        if (!rs.SetFieldValue(QStringLiteral("Choice"), storedPeriod))
            return failed("Ошибка при изменени поля Choice");
        if (!rs.Update())
            return failed("Ошибка при изменени полей", rs.LastError());
        rs.Close();
    }

    // A record just being added is skipped, as it has no supplementary records under its number
    // yet.
    if (recordId != -1) {
        // The supplementary records follow their main record's period; their
        // control dates stay as they are.
        CDaoRecordset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE KontragentID = ?"), {recordId}))
            return failed("Нельзя открыть записи подчиненных документов");
        // A record without supplementary ones passes the loop without a step, and that is no
        // failure.
        for (bool more = !rs.IsEOF(); more; more = rs.MoveNext() && !rs.IsEOF()) {
            // One refused record undoes the whole store, including the main record updated above.
            if (!rs.Edit() || !rs.SetFieldValue(QStringLiteral("Choice"), storedPeriod) || !rs.Update())
                return failed("Ошибка при изменени поля Choice подчиненных документов", rs.LastError());
        }
        rs.Close();
    }

    if (!db.Commit())
        return failed("Ошибка при изменени полей", db.LastError());

    // Done only after the commit, so a failed attempt can be repeated with the same entries. After
    // storing "off" the period is 0 and the task empty, and SwitchOn then starts from a single
    // reminder.
    period = storedPeriod;
    nextDate = storedNext;
    if (!onControl)
        task.clear();
    return ControlStoreOutcome::Stored;
}
