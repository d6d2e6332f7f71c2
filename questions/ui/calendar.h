#pragma once
// "Выбор даты" (program B " Календарь"): the month calendar of date fields. It
// starts at the date the field's text names and gives back the chosen day in
// the short or long date form.
#include <QDialog>

class QCalendarWidget;
class QRadioButton;

class CCalendar : public QDialog {
    Q_OBJECT
public:
    CCalendar(const QString& text, QWidget* parent = nullptr);

    QCalendarWidget* Calendar() const { return m_calendar; }
    // The field's text on entry, the chosen date after OK.
    QString text;
    bool longForm = false;

public Q_SLOTS:
    void accept() override;

private:
    QCalendarWidget* m_calendar = nullptr;
    QRadioButton* m_short = nullptr;
    QRadioButton* m_long = nullptr;
};
