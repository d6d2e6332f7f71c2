/*
 * Lets the user edit a template's date, number and binder link in one fixed-size dialog. The
 * constructor builds the model from the document, places the controls and copies the model's texts
 * into the fields. From then on the date and number live in the edit fields, while the binder
 * lives in the model and is shown through ShowBinder. Clicks other than OK and Cancel arrive in
 * OnButton by control id. On OK, accept hands both texts to the model's Store, and a refusal keeps
 * the dialog open.
 */
#include "programb/ui/dlgstand.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "fields/dateformats.h"
#include "platform/settingsstore.h"
#include "programb/dateandnumber.h"
#include "programb/ui/labelcolumnfit.h"
#include "questions/calculatormodel.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "register/ui/pickbutton.h"
#include "appshell/ui/programservices.h"

namespace progb {

namespace {

// The buttons' control ids.
enum StandButton : int {
    kLinkedCheck = 1172,
    kBindersButton = 1243,
    kCalculatorButton = 1245,
    kCalendarButton = 1246,
    kClearDateButton = 1247,
    kClearNumberButton = 1248,
    kUnlinkButton = 1249,
};

// Dialog units of the template (MS Shell Dlg 8) in pixels.
QRect StandDlu(int x, int y, int width, int height)
{
    // Integer division cuts each value on its own: the dialog's 281 by 95 units become 421 by 154
    // pixels. The button pairs still meet exactly, as 236 gives x 354, 15 gives width 22, and 251
    // gives x 376.
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

enum class StandPicture { Binders, Calculator, Calendar, Clear };

// The binder button's picture on a transparent ground: book spines. The
// other buttons have the register dialogs' pictures.
QIcon StandBindersIcon()
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink(40, 40, 40);
    const QColor spines[] = {QColor(60, 90, 160), QColor(160, 60, 50), QColor(60, 130, 70)};
    for (int i = 0; i < 3; ++i) {
        // The middle spine starts one pixel lower and is one shorter, so all three end at the same
        // bottom edge: 2 + 12 = 3 + 11 = 14.
        painter.fillRect(1 + i * 5, 2 + (i % 2), 4, 12 - (i % 2), spines[i]);
        painter.setPen(ink);
        painter.drawLine(2 + i * 5, 5, 3 + i * 5, 5);
    }
    painter.end();
    return QIcon(pixmap);
}

QToolButton* StandPickButton(QWidget* parent, int id, StandPicture picture, const QRect& rect)
{
    // Binders has no register kind of its own: its button is made as Clear and then gets its own
    // icon below.
    RegisterPickKind kind = RegisterPickKind::Clear;
    if (picture == StandPicture::Calculator)
        kind = RegisterPickKind::Calculator;
    else if (picture == StandPicture::Calendar)
        kind = RegisterPickKind::Calendar;
    QToolButton* button = MakeRegisterPickButton(parent, id, kind);
    if (picture == StandPicture::Binders) {
        button->setIcon(StandBindersIcon());
        button->setIconSize(QSize(15, 15));
    }
    button->setGeometry(rect);
    return button;
}

QLineEdit* StandEdit(QWidget* parent, int id, const QRect& rect)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("id%1").arg(id));
    edit->setGeometry(rect);
    return edit;
}

QLabel* StandLabel(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

CDlgStand::CDlgStand(CTervikDoc& document, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<CDateAndNumberModel>(document))
{
    setObjectName(QStringLiteral("id163"));
    setWindowTitle(QStringLiteral(" Дата и номер"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    setFixedSize(StandDlu(0, 0, 281, 95).size());

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("id1263"));
    frame->setGeometry(StandDlu(5, 3, 269, 63));

    QLabel* dateLabel = StandLabel(this, QStringLiteral("Дата документа"), StandDlu(8, 15, 74, 12));
    m_date = StandEdit(this, 1170, StandDlu(85, 15, 150, 14));
    dateLabel->setBuddy(m_date);
    QToolButton* calendar = StandPickButton(this, kCalendarButton, StandPicture::Calendar, StandDlu(236, 15, 15, 14));
    QToolButton* clearDate = StandPickButton(this, kClearDateButton, StandPicture::Clear, StandDlu(251, 15, 14, 14));

    QLabel* numberLabel = StandLabel(this, QStringLiteral("Номер документа"), StandDlu(8, 30, 74, 12));
    numberLabel->setObjectName(QStringLiteral("id1190"));
    m_number = StandEdit(this, 1169, StandDlu(85, 30, 150, 14));
    numberLabel->setBuddy(m_number);
    QToolButton* calculator =
        StandPickButton(this, kCalculatorButton, StandPicture::Calculator, StandDlu(236, 30, 15, 14));
    QToolButton* clearNumber =
        StandPickButton(this, kClearNumberButton, StandPicture::Clear, StandDlu(251, 30, 14, 14));

    QLabel* binderLabel = StandLabel(this, QStringLiteral("Подшивка документа"), StandDlu(8, 45, 74, 12));
    m_binder = StandEdit(this, 1188, StandDlu(85, 45, 150, 14));
    m_binder->setReadOnly(true);
    QToolButton* binders = StandPickButton(this, kBindersButton, StandPicture::Binders, StandDlu(236, 45, 15, 14));
    QToolButton* unlink = StandPickButton(this, kUnlinkButton, StandPicture::Clear, StandDlu(251, 45, 14, 14));

    m_linked = new QCheckBox(this);
    m_linked->setObjectName(QStringLiteral("id1172"));
    m_linked->setGeometry(StandDlu(44, 76, 8, 12));
    m_linked->setEnabled(false);
    m_linked->hide();
    auto* back = new QPushButton(QStringLiteral("< Back"), this);
    back->setObjectName(QStringLiteral("id2185"));
    back->setGeometry(StandDlu(112, 74, 50, 14));
    back->setEnabled(false);
    back->hide();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setGeometry(StandDlu(173, 71, 50, 17));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    cancel->setGeometry(StandDlu(225, 71, 50, 17));
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it instead of OK.
    cancel->setAutoDefault(false);

    // The column's limit is the left edge of the edit fields, 85 units or 127 pixels, computed the
    // same way as their geometry.
    FitLabelColumn(this, {dateLabel, numberLabel, binderLabel}, StandDlu(85, 0, 0, 0).x(), {frame});

    connect(ok, &QPushButton::clicked, this, &CDlgStand::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const std::pair<QAbstractButton*, int> buttons[] = {
        {calendar, kCalendarButton},       {clearDate, kClearDateButton}, {calculator, kCalculatorButton},
        {clearNumber, kClearNumberButton}, {binders, kBindersButton},     {unlink, kUnlinkButton},
        {m_linked, kLinkedCheck}};
    // The signal is clicked, not toggled: ShowBinder sets the check box from code, and with
    // toggled that would run OnButton and unlink the binder just shown. The id is copied into the
    // lambda because the loop variable is gone by the time of a click.
    for (const auto& [button, id] : buttons)
        connect(button, &QAbstractButton::clicked, this, [this, id = id] { OnButton(id); });

    m_date->setText(m_model->dateText);
    m_number->setText(m_model->numberText);
    ShowBinder();
    m_date->setFocus();
}

// Defined here because the header only declares CDateAndNumberModel, and unique_ptr needs the
// complete type to delete it.
CDlgStand::~CDlgStand() = default;

void CDlgStand::ShowBinder()
{
    m_binder->setText(m_model->binderText);
    m_linked->setChecked(m_model->binderLinked);
}

void CDlgStand::OnButton(int id)
{
    switch (id) {
    case kCalendarButton: {
        CCalendar calendar(m_date->text(), this);
        if (calendar.exec() != QDialog::Accepted)
            return;
        m_date->setText(calendar.text);
        // The form picked is the preferred one from now on, and kept.
        g_preferLongDate = calendar.longForm ? 1 : 0;
        // Saved as soon as the calendar is accepted, so the preference stays even when this dialog
        // is then cancelled.
        CSettingsStore().SetNumber(QStringLiteral("SysDateLongorShort"), uint32_t(g_preferLongDate));
        break;
    }
    case kCalculatorButton: {
        // The calculator works on a shared global object: the field's text must be put in before
        // the window is built on it, and the result is read back from it after OK.
        g_calculatorDlg.SetInitialText(m_number->text());
        CCalculator calculator(g_calculatorDlg, this);
        if (calculator.exec() == QDialog::Accepted)
            m_number->setText(g_calculatorDlg.expression);
        break;
    }
    case kBindersButton: {
        LibraryChoice choice;
        if (!ProgramServices().RunLibraryWindow(1, 0, this, &choice) || choice.kind == -1)
            return;
        // LinkBinder works on the model, which doesn't follow typing. Without this copy, the
        // number read back below could be the old one and overwrite what the user typed.
        m_model->numberText = m_number->text();
        if (m_model->LinkBinder(choice.name)) {
            m_number->setText(m_model->numberText);
            ShowBinder();
        }
        break;
    }
    case kClearDateButton: m_date->clear(); break;
    case kClearNumberButton: m_number->clear(); break;
    // Only the binder display is refreshed; the number field keeps its text, even one that came
    // from linking the binder.
    case kUnlinkButton:
    case kLinkedCheck:
        m_model->UnlinkBinder();
        ShowBinder();
        break;
    default: break;
    }
}

void CDlgStand::accept()
{
    // The model gets the texts only here, so typing or clearing a field has no effect before OK.
    // On refusal the date is selected for retyping, and the number stays as entered.
    if (!m_model->Store(m_date->text(), m_number->text())) {
        m_date->setFocus();
        m_date->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace progb
