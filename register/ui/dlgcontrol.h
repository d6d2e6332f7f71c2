#pragma once
// "Установка контроля": a register record put on deadline control, its
// control changed or taken off control (a thin window over
// register/controlsettings.h), and "Дата контроля", the control date picked
// in a month calendar.
#include <QDate>
#include <QDialog>

#include "register/controlsettings.h"

class CTervikDoc;
class QAbstractButton;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class CDlgDateContol : public QDialog {
    Q_OBJECT
public:
    CDlgDateContol(CTervikDoc* document, const QDate& initialDate, QWidget* parent);

    QCalendarWidget* Calendar() const { return m_calendar; }
    // After OK: the date chosen.
    QDate chosenDate;

public Q_SLOTS:
    // A date not later than the document's today is refused; the dialog stays.
    void OnBnClickedOk();

private:
    CTervikDoc* m_document = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

class CDlgControl : public QDialog {
    Q_OBJECT
public:
    // fromCard 1: opened from the registration card ("Текст" and "Карточка"
    // are hidden).
    CDlgControl(CTervikDoc* document, int recordId, int fromCard, QWidget* parent);

    CControlSettings& Settings() { return m_settings; }
    // True when "Текст" ended the dialog: the opener shows the record's
    // archived text.
    bool TextWanted() const { return m_textWanted; }

public Q_SLOTS:
    void OnBnClickedOk();
    void OnBnClickedOnControl(bool checked);
    void OnBnClickedPeriod(int period);
    void OnBnClickedPickDate();
    void OnBnClickedPickTask();
    void OnBnClickedCard();
    void OnBnClickedText();

private:
    void BuildControls();
    void ShowControlState(bool on);
    // The schedule in words and the caption of the task, from the settings.
    void ShowSchedule();

    CControlSettings m_settings;
    bool m_textWanted = false;
    QLineEdit* m_schedule = nullptr;
    QToolButton* m_pickDate = nullptr;
    QButtonGroup* m_periods = nullptr;
    QGroupBox* m_taskBox = nullptr;
    QPlainTextEdit* m_task = nullptr;
    QToolButton* m_pickTask = nullptr;
    QCheckBox* m_onControl = nullptr;
    QPushButton* m_text = nullptr;
    QPushButton* m_card = nullptr;
};
