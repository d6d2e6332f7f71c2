#pragma once
// The control settings of one register record without their window: the
// control date (`Set_contr`), the period (`Choice`, a `ControlPeriod`), the
// task text (`m_Order`) and the next control date (`Temp_contr`) that follows
// from them, read from the current owner's table when made and written back
// on OK, the record's supplementary records taking the same period.
//
// Messages go through ShowMessage (the program shows boxes, tervik-tool
// prints them, tests record them). Every operation opens the register file
// itself and closes it before it returns.
#include <QDate>
#include <QString>

class CTervikDoc;

// The schedule of a record in words, as the control dialog shows it: the
// control date with the day, the weekday, the place in the quarter or the day
// and month on which the reminders of the period fall.
QString DescribeSchedule(const QDate& control, int period);

// The caption over the task text: "Задание для контроля на " + the next
// control date + " г.".
QString NextDateCaption(const QDate& next);

// The schedule's text while a record is not on control.
QString OffControlScheduleText();

// The date dialog's rule: a control date must be later than today. True when
// it is; otherwise "Выберите дату контроля позднее текущей даты" is shown.
bool AcceptControlDate(const QDate& chosen, const QDate& today);

// The day that the control settings count as today: the document's current
// date (today's date without a document).
QDate ControlSettingsToday(const CTervikDoc* document);

// What pressing OK came to.
enum class ControlStoreOutcome {
    Stored,    // the record (and its supplementary records) written
    Cancelled, // the register or the record could not be opened for saving;
               // nothing written, the dialog ends as cancelled
    StaysOpen, // a write failed (the message was shown); nothing written
};

class CControlSettings {
public:
    // Reads the record of the current owner's table (recordId -1: none).
    // fromCard is 1 when the registration card opens the settings.
    CControlSettings(CTervikDoc* document, int recordId, int fromCard);
    // The same without a document, for the day given as today.
    CControlSettings(const QDate& today, int recordId);

    // Whether the record was found when the settings were made.
    bool RecordFound() const { return m_found; }

    // The check box: off keeps the task text for a later switch on; on gives
    // a period outside 1..5 the period "once" and computes the next date.
    void SwitchOn();
    void SwitchOff();
    // A period chosen (1..5), or another control date: the next date follows.
    void SetPeriod(int value);
    void SetControlDate(const QDate& day);
    // nextDate = NextControlDate(today, controlDate, period).
    void UpdateNextDate();

    // What the dialog shows: the schedule in words (the off text while off),
    // the caption over the task text (empty while off) and the task text
    // (empty while off).
    QString ScheduleText() const;
    QString TaskCaption() const;
    QString ShownTask() const;

    // OK: writes `Set_contr`, `Temp_contr`, `m_Order` and `Choice` of the
    // record (a new record for recordId -1) and the period of every record
    // whose `KontragentID` is the record's id, in one transaction. Off control
    // stores period 0 and an empty task, as the registration card stores an
    // empty text; the next date stored is computed here from the control date
    // and the period stored. Any failure writes nothing.
    ControlStoreOutcome Store();

    // ---- state (the dialog exchanges its controls with these) -------------
    CTervikDoc* document = nullptr;
    int recordId = -1;
    int fromCard = 0;
    QDate today;
    QDate controlDate;
    QDate nextDate;
    int period = 0;
    QString task;
    bool onControl = false;

private:
    void Load();

    bool m_found = false;
};
