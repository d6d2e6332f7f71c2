/*
 * Lets the user pick a day in a month grid and returns it as text. CalendarStartFor reads the
 * incoming text into a first date and a form, the radio buttons then switch longForm, and accept
 * writes the chosen day back into text in that form. Cancelling leaves text as it came.
 */
#include "questions/ui/calendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/appcontext.h"
#include "questions/calendartext.h"

namespace {

// Enter on the day grid picks the day, as OK does (the grid takes the key
// itself and the dialog's default button never sees it).
class CDayGridEnter : public QObject {
public:
    // The grid is the parent, so it deletes this filter along with itself and the caller keeps no
    // pointer.
    CDayGridEnter(QWidget* grid, QDialog* dialog) : QObject(grid), m_dialog(dialog) { grid->installEventFilter(this); }

protected:
    // Only a press of Return or Enter is consumed; other keys, such as the arrows that move the
    // day, go on to the grid.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // accept is virtual, so CCalendar::accept runs and fills text before the dialog closes.
        m_dialog->accept();
        return true;
    }

private:
    QDialog* m_dialog;
};

} // namespace

CCalendar::CCalendar(const QString& text_, QWidget* parent)
    : QDialog(parent),
      text(text_)
{
    setObjectName(QStringLiteral("CCalendar"));
    static const char16_t* const titles[2] = {u"Выбор даты", u" Календарь"}; // by the profile's resource set
    setWindowTitle(QString::fromUtf16(titles[CurrentProfile().resourceSet]));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    const CalendarStart start = CalendarStartFor(text);
    // Set before the radio buttons exist, because the one checked at the start is chosen from it.
    longForm = start.longForm;

    auto* layout = new QVBoxLayout(this);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("id1218"));
    m_calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setSelectedDate(start.date);
    if (auto* grid = m_calendar->findChild<QTableView*>())
        new CDayGridEnter(grid, this);
    layout->addWidget(m_calendar);

    auto* forms = new QHBoxLayout;
    m_short = new QRadioButton(QStringLiteral("Короткая"), this);
    m_short->setObjectName(QStringLiteral("id1219"));
    m_long = new QRadioButton(QStringLiteral("Длинная"), this);
    m_long->setObjectName(QStringLiteral("id1220"));
    (longForm ? m_long : m_short)->setChecked(true);
    // clicked comes only from the user or click(), not from setChecked, so code that checks a
    // button must set longForm itself.
    connect(m_short, &QRadioButton::clicked, this, [this] { longForm = false; });
    connect(m_long, &QRadioButton::clicked, this, [this] { longForm = true; });
    forms->addWidget(m_short);
    forms->addWidget(m_long);
    forms->addStretch(1);
    auto* format = new QPushButton(QStringLiteral("Формат"), this);
    format->setObjectName(QStringLiteral("id1003"));
    format->setEnabled(false);
    format->hide();
    forms->addWidget(format);
    layout->addLayout(forms);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    connect(ok, &QPushButton::clicked, this, &CCalendar::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// The text is written before QDialog::accept, so whoever reacts to the dialog's closing already
// finds the new date in it.
void CCalendar::accept()
{
    text = FormatCalendarDate(m_calendar->selectedDate(), longForm);
    QDialog::accept();
}
