/*
 * Shows a fixed-size dialog with two date fields, each with a button that opens a calendar, and
 * leaves the date rules to the period model. The constructor fills both fields from the model, and
 * from then on the fields hold the current text, whether typed or written by OnCalendar. On OK,
 * accept passes both texts to the model's Store, whose answer decides whether the dialog closes.
 */
#include "programb/ui/parvurnalb.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "programb/binderperiod.h"
#include "programb/ui/labelcolumnfit.h"
#include "questions/ui/calendar.h"

namespace progb {

namespace {

// Dialog units of the template (MS Shell Dlg 8) in pixels.
QRect PeriodDlu(int x, int y, int width, int height)
{
    // Multiplying before the integer division drops the fraction only once: the dialog's 287 by 58
    // units become 1722 / 4 = 430 and 754 / 8 = 94 pixels.
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

QPushButton* PeriodButton(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    button->setGeometry(rect);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take Enter. Switched off here, Enter stays with the button made default, OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CParVurnal::CParVurnal(CTervikDoc& document, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<CBinderPeriodModel>(document))
{
    setObjectName(QStringLiteral("id164"));
    setWindowTitle(QStringLiteral(" Период"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    setFixedSize(PeriodDlu(0, 0, 287, 58).size());

    auto* frame = new QGroupBox(this);
    frame->setGeometry(PeriodDlu(7, 2, 214, 48));
    auto label = [this](const QString& text, const QRect& rect) {
        auto* widget = new QLabel(text, this);
        widget->setGeometry(rect);
        widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return widget;
    };
    QLabel* startLabel = label(QStringLiteral("Начальная дата"), PeriodDlu(10, 13, 61, 14));
    m_start = new QLineEdit(m_model->StartText(), this);
    m_start->setObjectName(QStringLiteral("id1285"));
    m_start->setGeometry(PeriodDlu(73, 13, 128, 14));
    startLabel->setBuddy(m_start);
    QPushButton* startCalendar = PeriodButton(this, 1287, QStringLiteral("..."), PeriodDlu(203, 13, 14, 14));
    QLabel* endLabel = label(QStringLiteral("Конечная дата"), PeriodDlu(10, 28, 61, 14));
    m_end = new QLineEdit(m_model->EndText(), this);
    m_end->setObjectName(QStringLiteral("id1289"));
    m_end->setGeometry(PeriodDlu(73, 28, 128, 14));
    endLabel->setBuddy(m_end);
    QPushButton* endCalendar = PeriodButton(this, 1292, QStringLiteral("..."), PeriodDlu(203, 28, 14, 14));

    QPushButton* ok = PeriodButton(this, 1, QStringLiteral("OK"), PeriodDlu(229, 6, 52, 17));
    ok->setDefault(true);
    QPushButton* cancel = PeriodButton(this, 2, QStringLiteral("Отмена"), PeriodDlu(229, 25, 52, 17));

    FitLabelColumn(this, {startLabel, endLabel}, PeriodDlu(73, 0, 0, 0).x(), {frame});

    connect(startCalendar, &QPushButton::clicked, this, [this] { OnCalendar(1287); });
    connect(endCalendar, &QPushButton::clicked, this, [this] { OnCalendar(1292); });
    connect(ok, &QPushButton::clicked, this, &CParVurnal::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_start->setFocus();
}

// Defined here, where CBinderPeriodModel is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
CParVurnal::~CParVurnal() = default;

void CParVurnal::OnCalendar(int id)
{
    const bool start = id == 1287;
    QLineEdit* edit = start ? m_start : m_end;
    // Opens on the field's present text, so a date typed but not yet stored is what the calendar
    // receives.
    CCalendar calendar(edit->text(), this);
    if (calendar.exec() != QDialog::Accepted)
        return;
    const QDate day = calendar.Calendar()->selectedDate();
    edit->setText(start ? m_model->PickStart(day, calendar.longForm) : m_model->PickEnd(day, calendar.longForm));
}

void CParVurnal::accept()
{
    // When Store returns false the dialog stays open with both texts as typed.
    if (m_model->Store(m_start->text(), m_end->text()))
        QDialog::accept();
}

} // namespace progb
