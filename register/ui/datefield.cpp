/*
 * Keeps a typed date and a calendar date in step within one widget. Text is read by ReadText when
 * editing finishes or when Check runs, while a calendar pick goes straight to setDate; both ways
 * end in setDate, which stores m_date and rewrites the text. While the text does not read as a
 * date, m_date still holds the last one set, and date() answers with it. A caller that must not
 * take that older date calls Check first.
 */
#include "register/ui/datefield.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/notifier.h"
#include "platform/russiandate.h"

CDateField::CDateField(QWidget* parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    // Room for the whole date in the dialog's font.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    // Key presses go to the edit, not to this widget, so the calendar keys have to be caught by a
    // filter.
    m_edit->installEventFilter(this);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("dateCalendar"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setToolTip(QStringLiteral("Календарь"));
    m_button->setFocusPolicy(Qt::TabFocus);
    m_popup = new QMenu(this);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    auto* action = new QWidgetAction(m_popup);
    action->setDefaultWidget(m_calendar);
    m_popup->addAction(action);
    setFocusProxy(m_edit);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);

    connect(m_button, &QToolButton::clicked, this, &CDateField::ShowCalendar);
    connect(m_edit, &QLineEdit::editingFinished, this, &CDateField::OnEditingFinished);
    // Enter on a day arrives as activated and a mouse click as clicked; both are connected so that
    // keyboard and mouse pick alike.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& date) {
        setDate(date);
        m_popup->close();
        m_edit->setFocus(Qt::PopupFocusReason);
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) {
        setDate(date);
        m_popup->close();
        m_edit->setFocus(Qt::PopupFocusReason);
    });
}

QString CDateField::Text(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

void CDateField::RefuseText(QLineEdit* edit)
{
    ShowMessage(QStringLiteral("\"%1\" не является датой.\nВведите дату, например: %2.")
                    .arg(edit->text(), Text(QDate::currentDate())),
                MsgButtons::Ok, MsgIcon::Warning);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CDateField::setDate(const QDate& date)
{
    m_date = date;
    m_edit->setText(date.isValid() ? Text(date) : QString());
    // setText leaves the cursor at the end, which would scroll a narrow edit away from the day.
    m_edit->setCursorPosition(0);
}

QDate CDateField::ReadText() const
{
    const std::optional<QDate> read = ReadRussianDate(m_edit->text());
    return read ? *read : QDate();
}

// After setDate with 05.11.2026, typing "32.13.2026" makes ReadText invalid, and this still gives
// 05.11.2026.
QDate CDateField::date() const
{
    const QDate read = ReadText();
    return read.isValid() ? read : m_date;
}

bool CDateField::Check()
{
    const QDate read = ReadText();
    if (read.isValid()) {
        setDate(read);
        return true;
    }
    RefuseText(m_edit);
    return false;
}

void CDateField::ShowCalendar()
{
    const QDate shown = date();
    if (shown.isValid())
        m_calendar->setSelectedDate(shown);
    // popup() returns at once, so the next line can hand the keyboard to the calendar.
    m_popup->popup(mapToGlobal(QPoint(0, height())));
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void CDateField::OnEditingFinished()
{
    // A readable date is shown in the field's own form; any other text stays as
    // typed until OK refuses it.
    const QDate read = ReadText();
    if (read.isValid())
        setDate(read);
}

bool CDateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            ShowCalendar();
            // True consumes the key, so the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
