#pragma once
// A date field: the date as text ("05.11.2026") with a calendar to pick from. A
// date typed whole is read whole with the Russian date reader when the field is
// left; a text that the reader refuses stays as typed and is refused by Check(),
// which tells the user. The field carries its id as its object name.
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QMenu;
class QToolButton;

class CDateField : public QWidget {
    Q_OBJECT
public:
    explicit CDateField(QWidget* parent = nullptr);

    // Shows the date as dd.MM.yyyy.
    void setDate(const QDate& date);
    // The date of the text when it reads as one, else the last date that did.
    QDate date() const;
    // The date that the text names, or an invalid date.
    QDate ReadText() const;
    // For OK: true when the text names a date; otherwise tells the user, gives
    // the field the focus with its text selected and answers false.
    bool Check();

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* CalendarButton() const { return m_button; }
    QCalendarWidget* Calendar() const { return m_calendar; }
    void ShowCalendar();

    static QString Text(const QDate& date);
    // Refuses the edit's text as no date: the warning «"32.13.2026" не является
    // датой.» with an example date, then the edit takes the focus with its
    // text selected.
    static void RefuseText(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEditingFinished();

    QLineEdit* m_edit;
    QToolButton* m_button;
    QMenu* m_popup;
    QCalendarWidget* m_calendar;
    QDate m_date;
};
