/*
 * Runs the window that sets, changes or lifts deadline control of one record, and the small
 * calendar dialog that picks its date. In CDlgControl the state lives in m_settings: each slot
 * changes the settings first, then ShowControlState or ShowSchedule redraws the widgets from them.
 * OK passes the task on and lets Store() decide whether the window closes. The calendar dialog
 * hands its result back in chosenDate, which the opener reads only after an accepted exec().
 */
#include "register/ui/dlgcontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

#include "register/registercard.h"
#include "register/ui/pickbutton.h"
#include "register/ui/registerui.h"
#include "model/ui/dialogparent.h"

namespace dlg_control_detail {

// The number becomes the object name, such as "id1" for OK. With autoDefault off, a button does
// not become the default by taking the focus, so Enter presses only a button made default
// explicitly, as OK is in CDlgControl.
QPushButton* MakeControlDialogButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    button->setAutoDefault(false);
    return button;
}

// The period radio buttons 1132 to 1136, periods 1 to 5.
const struct {
    // Names the radio button only. The period itself comes from the row's position, counted from 1
    // in BuildControls, so reordering the rows would change which period a button sets.
    int id;
    const char* text;
} kPeriodButtons[] = {
    {1132, "Один раз"}, {1133, "Еженедельно"}, {1134, "Ежемесячно"}, {1135, "Ежеквартально"}, {1136, "Ежегодно"},
};

} // namespace dlg_control_detail

// ---- "Дата контроля" ---------------------------------------------------------------------

CDlgDateContol::CDlgDateContol(CTervikDoc* document, const QDate& initialDate, QWidget* parent)
    : QDialog(DialogParentWindow(parent)), chosenDate(initialDate), m_document(document)
{
    using namespace dlg_control_detail;
    setObjectName(QStringLiteral("CDlgDateContol"));
    setWindowTitle(QStringLiteral("Дата контроля"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("id1218"));
    m_calendar->setGridVisible(true);
    // An invalid date leaves the calendar on its own initial selection, the current day.
    if (initialDate.isValid())
        m_calendar->setSelectedDate(initialDate);
    QPushButton* ok = MakeControlDialogButton(this, QStringLiteral("OK"), 1);
    QPushButton* cancel = MakeControlDialogButton(this, QStringLiteral("Отмена"), 2);
    connect(ok, &QPushButton::clicked, this, &CDlgDateContol::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgDateContol::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    m_calendar->setFocus(Qt::OtherFocusReason);
}

void CDlgDateContol::OnBnClickedOk()
{
    const QDate chosen = m_calendar->selectedDate();
    // chosenDate is written only past this check, so after a refusal or a cancel it still holds
    // the initial date.
    if (!AcceptControlDate(chosen, ControlSettingsToday(m_document)))
        return;
    chosenDate = chosen;
    accept();
}

// ---- "Установка контроля" ----------------------------------------------------------------

CDlgControl::CDlgControl(CTervikDoc* document, int recordId, int fromCard, QWidget* parent)
    : QDialog(DialogParentWindow(parent)), m_settings(document, recordId, fromCard)
{
    setObjectName(QStringLiteral("CDlgControl"));
    setWindowTitle(QStringLiteral("Установка контроля"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The widgets must exist before ShowControlState, which writes to nearly all of them.
    BuildControls();

    // setChecked does not emit clicked, so the slot does not run here and the state is shown by
    // the explicit call that follows.
    m_onControl->setChecked(m_settings.onControl);
    ShowControlState(m_settings.onControl);
    if (m_settings.fromCard) {
        m_text->hide();
        m_card->hide();
    }
}

void CDlgControl::BuildControls()
{
    using namespace dlg_control_detail;
    auto* scheduleBox = new QGroupBox(QStringLiteral(" Контролировать договор "), this);
    m_schedule = new QLineEdit(scheduleBox);
    m_schedule->setObjectName(QStringLiteral("id1137"));
    m_schedule->setReadOnly(true);
    m_pickDate = MakeRegisterPickButton(scheduleBox, 1278, RegisterPickKind::Calendar);
    connect(m_pickDate, &QToolButton::clicked, this, &CDlgControl::OnBnClickedPickDate);

    m_periods = new QButtonGroup(this);
    auto* periodRow = new QGridLayout;
    int period = 1;
    for (const auto& spec : kPeriodButtons) {
        auto* radio = new QRadioButton(QString::fromUtf8(spec.text), scheduleBox);
        radio->setObjectName(QStringLiteral("id%1").arg(spec.id));
        m_periods->addButton(radio, period);
        // Three buttons to a row: period 3 lands in row 0, column 2, and period 4 in row 1, column
        // 0.
        periodRow->addWidget(radio, (period - 1) / 3, (period - 1) % 3);
        ++period;
    }
    // idClicked comes only from the user's clicks, so the setChecked calls in ShowControlState do
    // not lead back into SetPeriod.
    connect(m_periods, &QButtonGroup::idClicked, this, &CDlgControl::OnBnClickedPeriod);

    auto* scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(m_schedule, 1);
    scheduleRow->addWidget(m_pickDate);
    auto* scheduleLayout = new QVBoxLayout(scheduleBox);
    scheduleLayout->addLayout(scheduleRow);
    scheduleLayout->addLayout(periodRow);

    m_taskBox = new QGroupBox(QStringLiteral(" Задание для контроля "), this);
    m_taskBox->setObjectName(QStringLiteral("id1139"));
    m_task = new QPlainTextEdit(m_taskBox);
    m_task->setObjectName(QStringLiteral("id1138"));
    // Tab would otherwise be typed into the task instead of moving on to the next control.
    m_task->setTabChangesFocus(true);
    m_task->setMinimumHeight(60);
    // textChanged also fires on setPlainText, so a task picked from the list reaches the settings
    // this way too. The onControl test keeps the text shown while off control from replacing the
    // stored task.
    connect(m_task, &QPlainTextEdit::textChanged, this, [this] {
        // The task typed while on control is what OK stores.
        if (m_settings.onControl)
            m_settings.task = m_task->toPlainText();
    });
    m_pickTask = MakeRegisterPickButton(m_taskBox, 1140, RegisterPickKind::ValueList);
    connect(m_pickTask, &QToolButton::clicked, this, &CDlgControl::OnBnClickedPickTask);
    auto* taskLayout = new QHBoxLayout(m_taskBox);
    taskLayout->addWidget(m_task, 1);
    taskLayout->addWidget(m_pickTask, 0, Qt::AlignTop);

    m_onControl = new QCheckBox(QStringLiteral("Снять с контроля"), this);
    m_onControl->setObjectName(QStringLiteral("id1321"));
    connect(m_onControl, &QCheckBox::clicked, this, &CDlgControl::OnBnClickedOnControl);

    QPushButton* ok = MakeControlDialogButton(this, QStringLiteral("OK"), 1);
    // Enter presses OK from the other controls, but inside the task edit it starts a new line.
    ok->setDefault(true);
    QPushButton* cancel = MakeControlDialogButton(this, QStringLiteral("Отмена"), 2);
    m_text = MakeControlDialogButton(this, QStringLiteral("Текст"), 4);
    m_card = MakeControlDialogButton(this, QStringLiteral("Карточка"), 3);
    connect(ok, &QPushButton::clicked, this, &CDlgControl::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgControl::reject);
    connect(m_text, &QPushButton::clicked, this, &CDlgControl::OnBnClickedText);
    connect(m_card, &QPushButton::clicked, this, &CDlgControl::OnBnClickedCard);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_text);
    buttons->addWidget(m_card);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scheduleBox);
    layout->addWidget(m_taskBox, 1);
    layout->addWidget(m_onControl, 0, Qt::AlignLeft);
    layout->addLayout(buttons);
    // At least 420 wide: a hint of 380 gives 420, a hint of 500 stays 500.
    resize(qMax(420, sizeHint().width()), sizeHint().height());
}

// Brings settings and widgets to one state, at opening and on each click of the check box. The
// settings are switched first, because the period, the shown task and the schedule below are all
// read from them.
void CDlgControl::ShowControlState(bool on)
{
    if (on)
        m_settings.SwitchOn();
    else
        m_settings.SwitchOff();
    m_onControl->setText(on ? QStringLiteral("На контроле") : QStringLiteral("Установить контроль"));
    for (QWidget* control : {static_cast<QWidget*>(m_pickDate), static_cast<QWidget*>(m_pickTask),
                             static_cast<QWidget*>(m_task)})
        control->setEnabled(on);
    // No period is checked while off; turning control on checks the period's.
    m_periods->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so the loop runs with
    // exclusivity lifted. With control on and period 3, only button 1134 ends up checked; with
    // control off, none does.
    for (QAbstractButton* radio : m_periods->buttons()) {
        radio->setChecked(on && m_periods->id(radio) == m_settings.period);
        radio->setEnabled(on);
    }
    m_periods->setExclusive(true);
    // The edit shows the task only while on; the settings keep it.
    m_task->setPlainText(m_settings.ShownTask());
    ShowSchedule();
}

// Called after every change of date, period or state, since both texts are worked out by the
// settings and not kept here.
void CDlgControl::ShowSchedule()
{
    m_schedule->setText(m_settings.ScheduleText());
    m_schedule->setCursorPosition(0);
    m_taskBox->setTitle(m_settings.onControl ? m_settings.TaskCaption() : QString());
}

void CDlgControl::OnBnClickedOnControl(bool checked) { ShowControlState(checked); }

void CDlgControl::OnBnClickedPeriod(int period)
{
    m_settings.SetPeriod(period);
    ShowSchedule();
}

// Starts the calendar from the current control date; a cancelled dialog leaves the settings and
// the schedule as they were.
void CDlgControl::OnBnClickedPickDate()
{
    CDlgDateContol dateDialog(m_settings.document, m_settings.controlDate, this);
    if (dateDialog.exec() != QDialog::Accepted)
        return;
    m_settings.SetControlDate(dateDialog.chosenDate);
    ShowSchedule();
}

void CDlgControl::OnBnClickedPickTask()
{
    QString value;
    // A picked value replaces the whole task text, not just the selection; without a pick the text
    // stays.
    if (RunListFromBaseDialog(QStringLiteral("m_Order"), 0, this, &value, QStringLiteral("Задание для контроля")))
        m_task->setPlainText(value);
}

void CDlgControl::OnBnClickedCard()
{
    // The record's card opens with this dialog as parent. Its result is not used, and the settings
    // held here are not loaded again afterwards.
    RunRegisterCard(m_settings.document, m_settings.recordId, 0, kCardFromControl, QString(), this);
}

void CDlgControl::OnBnClickedText()
{
    // Set before reject() ends the dialog. The opener gets the same result as from a cancel and
    // can tell the two apart only by TextWanted(); Store() is not called on this way out.
    m_textWanted = true;
    reject();
}

void CDlgControl::OnBnClickedOk()
{
    // Off control the edit does not show the kept task, so its text must not be copied over it.
    if (m_settings.onControl)
        m_settings.task = m_task->toPlainText();
    // Only Stored gives the opener an accepted result. Cancelled closes the window as the cancel
    // button does, and StaysOpen returns to it with the entries still in place.
    switch (m_settings.Store()) {
    case ControlStoreOutcome::Stored: accept(); return;
    case ControlStoreOutcome::Cancelled: reject(); return;
    case ControlStoreOutcome::StaysOpen: return;
    }
}
