#pragma once
// The period dialog of a binder page (" Период") without its window: the
// start and end dates that select the binder records listed on the page, and
// the flag that shows the period's dates in the long date form. They live in
// the root header of the document's settings tree: real1 the start, real2 the
// end (date numbers), number the long-form flag (1 long, 0 short).
//
// A date picked in the calendar becomes the dialog's date; at OK a date typed
// in a field is read too (the text the dialog shows for its date keeps that
// date exactly), an empty field keeps the dialog's date, and a text that is
// not a date is reported and nothing is stored.
#include <QDate>
#include <QString>

class CTervikDoc;

namespace progb {

class CBinderPeriodModel {
public:
    // The dialog's dates start from the document's period.
    explicit CBinderPeriodModel(CTervikDoc& document);

    // The texts the two fields show at opening: long form when the document's
    // flag is not 0.
    QString StartText() const { return m_startShown; }
    QString EndText() const { return m_endShown; }

    // A date picked in the calendar for the start (or the end): it becomes
    // the dialog's date; the text for the field is returned.
    QString PickStart(const QDate& date, bool longForm);
    QString PickEnd(const QDate& date, bool longForm);

    // OK with the two fields' texts: the dates into the document's period and
    // the long-form flag from the start text (longer than 10 characters: 1).
    // A text that is not a date is reported and nothing is stored (false).
    bool Store(const QString& startText, const QString& endText);

    double Start() const { return m_start; }
    double End() const { return m_end; }

private:
    CTervikDoc& m_document;
    double m_start = 0;
    double m_end = 0;
    QString m_startShown; // the text that stands for m_start unchanged
    QString m_endShown;
};

} // namespace progb
