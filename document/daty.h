#pragma once
// One date with its parts as texts: the document's date and the date of every
// field command whose value reads as a date.
//
// The date is kept as a date number (days since 30 December 1899, platform/
// oledate.h) with a validity flag. A date text that cannot be read makes the
// date invalid; every part of an invalid date is an empty text.
//
// A default-constructed CDaty holds the current local date and time. The
// moment is taken when the date is first read, not at construction: a field
// command is constructed for every field and always sets its date from a value
// before reading it, so it never pays for asking the clock. A CDaty made from a
// QDateTime (the document's, from its creation time) holds that moment.
//
// The field language builds the dates in words, the date formats and the date
// arithmetic of calculations on it (fields/datewords.cpp, fields/systemdates.cpp).
#include <QDate>
#include <QDateTime>
#include <QString>

class CDaty {
public:
    CDaty();
    explicit CDaty(const QDateTime& moment);
    CDaty(const CDaty&) = default;
    CDaty& operator=(const CDaty&) = default;
    virtual ~CDaty();

    // Reads the date from a text: «» and double quotes, the English ordinal
    // words ("5th day of"), "г.", "года", "&nbsp;" and English weekday names
    // are dropped, the genitive "февраля" is read as the month, and the rest
    // goes to the Russian date reader (platform/russiandate.h). A text that
    // does not read as a date leaves the date invalid.
    void SetDateText(const QString& text);

    // One part of the date by token (exact, case-sensitive): "DAY" two digits,
    // "DAYTH" English ordinal, "DAYOFWEEK" weekday name, "DAYINWORDS" the day
    // in Russian words, "MONTH" two digits, "MONTHINWORDS" the month in the
    // genitive, "YEAR"/"year"/"Year" the year in digits; any other token gives
    // an empty text.
    QString Format(const QString& token) const;
    // The day: mode 1 with its English ordinal ending ("5th", "21st"), mode 2
    // in Russian words ("пятое"), any other mode two digits ("05").
    QString DayText(int mode) const;
    // The month in the genitive ("января").
    QString MonthInWords() const;
    // The year in digits ("2024").
    QString YearText() const;
    // The weekday ("пятница").
    QString DayOfWeekText() const;

    bool IsValid() const;
    // The day of the date; an invalid QDate when the date is invalid.
    QDate GetDate() const;
    // The date number; 0 when the date is invalid.
    double GetDateNumber() const;

private:
    void TakeNowIfPending() const;

    mutable double m_date = 0;
    mutable bool m_valid = false;
    mutable bool m_pendingNow = false; // "now" not yet taken from the clock
};
