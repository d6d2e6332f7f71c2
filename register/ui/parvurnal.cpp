// The parameters of the register page, the register extract and the control
// journal, and the entry points that choose among them.
#include "register/ui/parvurnal.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "htmlview/ui/tervikview.h"
#include "register/ui/datefield.h"
#include "register/ui/paramcontrol.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "model/ui/dialogparent.h"

namespace parvurnal_detail {

enum class ParamsLayout { Register, Extract };

// A caption edit has the id of its check box less this.
constexpr int kCaptionIdOffset = 479;
constexpr int kFirstColumnCheck = 1321;
constexpr int kFirstSelectionButton = 1132;

QString IdName(int id) { return QStringLiteral("id%1").arg(id); }

QLineEdit* MakeParamsEdit(QWidget* parent, PageParameterControls& controls, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(IdName(id));
    controls.edits.insert(id, edit);
    return edit;
}

QCheckBox* MakeParamsCheck(QWidget* parent, PageParameterControls& controls, int id, const QString& text)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(IdName(id));
    controls.checks.insert(id, check);
    return check;
}

CDateField* MakeParamsDate(QWidget* parent, int id)
{
    auto* date = new CDateField(parent);
    date->setObjectName(IdName(id));
    return date;
}

QLabel* MakeParamsLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

// The width at which a line edit shows the whole text.
int LineEditWidthFor(const QLineEdit* edit, const QString& text)
{
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    // Two pixels of the edit's own margin on each side, and one for the cursor.
    return edit->fontMetrics().horizontalAdvance(text) + 2 * frame + 4 + margins.left() + margins.right() + 1;
}

// Sets an edit's text shown from its first letter.
void SetTextFromStart(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

// A control that the dialog carries but does not show.
void HideParamsControl(QWidget* widget)
{
    widget->hide();
    widget->setEnabled(false);
}

// Builds the controls of either dialog and lays them out.
void BuildParamsDialog(QDialog* dialog, PageParameterControls& controls, ParamsLayout layout)
{
    const bool extract = layout == ParamsLayout::Extract;
    dialog->setFont(QFont(QStringLiteral("Tahoma"), 8));

    // "Название": the title and the subtitle.
    auto* names = new QGroupBox(QStringLiteral("Название"), dialog);
    auto* namesGrid = new QGridLayout(names);
    namesGrid->setColumnStretch(1, 1);
    QLineEdit* title = MakeParamsEdit(names, controls, 1030);
    namesGrid->addWidget(MakeParamsLabel(names, QStringLiteral("Заголовок"), title), 0, 0);
    namesGrid->addWidget(title, 0, 1, 1, extract ? 2 : 1);
    QLineEdit* typedSubtitle = MakeParamsEdit(names, controls, 1031);
    QLineEdit* sectionName = MakeParamsEdit(names, controls, 1032);
    QLineEdit* keptSubtitle = MakeParamsEdit(names, controls, 1033);
    // Ticked: the subtitle is the user's own text; cleared: the program writes it.
    QCheckBox* subtitleCheck = MakeParamsCheck(names, controls, 1142, QStringLiteral("Задать вручную"));
    // The program's own subtitle cannot be scrolled (the edit is disabled): it fits whole.
    keptSubtitle->setMinimumWidth(LineEditWidthFor(keptSubtitle, QString::fromUtf8(kProgramSubtitleText)));
    HideParamsControl(sectionName);
    if (extract) {
        namesGrid->addWidget(MakeParamsLabel(names, QStringLiteral("Подзаголовок"), keptSubtitle), 1, 0);
        namesGrid->addWidget(keptSubtitle, 1, 1);
        namesGrid->addWidget(subtitleCheck, 1, 2);
        HideParamsControl(typedSubtitle);
    } else {
        namesGrid->addWidget(MakeParamsLabel(names, QStringLiteral("Подзаголовок"), typedSubtitle), 1, 0);
        namesGrid->addWidget(typedSubtitle, 1, 1);
        HideParamsControl(keptSubtitle);
        HideParamsControl(subtitleCheck);
    }

    // The period.
    auto* period = new QGroupBox(extract ? QStringLiteral("Период") : QStringLiteral("Период "), dialog);
    auto* periodGrid = new QGridLayout(period);
    periodGrid->setColumnStretch(1, 1);
    controls.periodStart = MakeParamsDate(period, 1104);
    controls.periodEnd = MakeParamsDate(period, 1038);
    periodGrid->addWidget(MakeParamsLabel(period, QStringLiteral("С"), controls.periodStart), 0, 0);
    periodGrid->addWidget(controls.periodStart, 0, 1);
    periodGrid->addWidget(MakeParamsLabel(period, extract ? QStringLiteral("По") : QStringLiteral("До"),
                                          controls.periodEnd),
                          1, 0);
    periodGrid->addWidget(controls.periodEnd, 1, 1);

    // The record selection (an untitled group).
    auto* selection = new QGroupBox(dialog);
    auto* selectionBox = new QVBoxLayout(selection);
    const char* const selectionTexts[3] = {"Все договоры", "Действующие / на контроле",
                                           "Недействующие / снятые с контроля"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(selectionTexts[i]), selection);
        button->setObjectName(IdName(kFirstSelectionButton + i));
        controls.selection[i] = button;
        selectionBox->addWidget(button);
    }
    selectionBox->addStretch(1);

    // "Столбцы": each caption edit with its check box to the right.
    auto* columns = new QGroupBox(QStringLiteral("Столбцы"), dialog);
    auto* columnsGrid = new QGridLayout(columns);
    columnsGrid->setColumnStretch(0, 1);
    columnsGrid->setColumnStretch(2, 1);
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        const int checkId = kFirstColumnCheck + i;
        QLineEdit* caption = MakeParamsEdit(columns, controls, checkId - kCaptionIdOffset);
        QCheckBox* check = MakeParamsCheck(columns, controls, checkId, QString());
        const int row = i % 5;
        const int column = (i / 5) * 2;
        columnsGrid->addWidget(caption, row, column);
        columnsGrid->addWidget(check, row, column + 1);
        // A cleared column greys its caption, which is still stored on OK.
        QObject::connect(check, &QCheckBox::toggled, caption, &QLineEdit::setEnabled);
    }

    QCheckBox* supplements = MakeParamsCheck(
        dialog, controls, 1029,
        extract ? QStringLiteral(" Показывать доп.соглашения")
                : QStringLiteral(" Показывать зарегистрированные допополнительные соглашения и приложения"));
    if (extract)
        HideParamsControl(supplements);

    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(IdName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    cancel->setObjectName(IdName(2));
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(names, 3);
    top->addWidget(period, 2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(selection, 2);
    middle->addWidget(columns, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* outer = new QVBoxLayout(dialog);
    outer->addLayout(top);
    outer->addLayout(middle);
    if (!extract)
        outer->addWidget(supplements);
    outer->addLayout(buttons);
    dialog->resize(qMax(640, dialog->sizeHint().width()), dialog->sizeHint().height());
}

// Fills what both models share into the controls.
template <class Model>
void FillSharedParams(const Model& model, PageParameterControls& controls)
{
    controls.edits.value(1030)->setText(model.title);
    controls.periodStart->setDate(model.periodStart.date());
    controls.periodEnd->setDate(model.periodEnd.date());
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        const int checkId = kFirstColumnCheck + i;
        const RegisterColumnSetting& column = model.columns[size_t(i)];
        QLineEdit* caption = controls.edits.value(checkId - kCaptionIdOffset);
        caption->setText(column.caption);
        controls.checks.value(checkId)->setChecked(column.shown);
        caption->setEnabled(column.shown);
    }
    const int button = SelectionButton(model.selection, 3);
    if (button >= 0)
        controls.selection[button]->setChecked(true);
    QCheckBox* subtitleCheck = controls.checks.value(1142);
    QLineEdit* subtitle = controls.edits.value(1033);
    subtitleCheck->setChecked(model.subtitleTyped);
    SetTextFromStart(subtitle, model.SubtitleEditText());
    subtitle->setEnabled(model.subtitleTyped);
}

// Both period dates read as dates; an unreadable one has been reported.
bool CheckParamsDates(const PageParameterControls& controls)
{
    return controls.periodStart->Check() && controls.periodEnd->Check();
}

// Reads what both models share from the controls.
template <class Model>
void ReadSharedParams(Model& model, const PageParameterControls& controls)
{
    model.title = controls.edits.value(1030)->text();
    // The picked day keeps the stored time of day.
    model.periodStart.setDate(controls.periodStart->date());
    model.periodEnd.setDate(controls.periodEnd->date());
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        const int checkId = kFirstColumnCheck + i;
        RegisterColumnSetting& column = model.columns[size_t(i)];
        column.caption = controls.edits.value(checkId - kCaptionIdOffset)->text();
        column.shown = controls.checks.value(checkId)->isChecked();
    }
    for (int i = 0; i < 3; ++i) {
        if (controls.selection[i]->isChecked())
            model.selection = i;
    }
}

// The subtitle check box: ticked, the kept text comes back into the edit;
// cleared, the edit's text is kept and the edit says the program makes it.
void ToggleParamsSubtitle(const PageParameterControls& controls, bool& typed, QString& kept)
{
    QLineEdit* subtitle = controls.edits.value(1033);
    if (controls.checks.value(1142)->isChecked()) {
        typed = true;
        subtitle->setEnabled(true);
        SetTextFromStart(subtitle, kept);
    } else {
        typed = false;
        kept = subtitle->text();
        SetTextFromStart(subtitle, QString::fromUtf8(kProgramSubtitleText));
        subtitle->setEnabled(false);
    }
}

} // namespace parvurnal_detail

using namespace parvurnal_detail;

// ---- "Параметры реестра" -----------------------------------------------------------------

CParVurnal::CParVurnal(CTervikDoc& document, QWidget* parent)
    : QDialog(DialogParentWindow(parent)), m_model(document)
{
    setObjectName(QStringLiteral("CParVurnal"));
    setWindowTitle(QStringLiteral("Параметры реестра"));
    BuildParamsDialog(this, m_controls, ParamsLayout::Register);
    FillSharedParams(m_model, m_controls);
    m_controls.edits.value(1031)->setText(m_model.subtitle);
    m_controls.edits.value(1032)->setText(m_model.titleSectionName);
    m_controls.checks.value(1029)->setChecked(m_model.supplements);
    connect(m_controls.checks.value(1142), &QCheckBox::clicked, this, &CParVurnal::OnSubtitleCheck);
}

void CParVurnal::OnSubtitleCheck()
{
    ToggleParamsSubtitle(m_controls, m_model.subtitleTyped, m_model.keptSubtitle);
}

void CParVurnal::accept()
{
    if (!CheckParamsDates(m_controls))
        return;
    ReadSharedParams(m_model, m_controls);
    m_model.subtitle = m_controls.edits.value(1031)->text();
    m_model.titleSectionName = m_controls.edits.value(1032)->text();
    if (m_model.subtitleTyped)
        m_model.keptSubtitle = m_controls.edits.value(1033)->text();
    m_model.supplements = m_controls.checks.value(1029)->isChecked();
    // A failed save has been reported; the document holds the parameters and
    // the page is composed from it.
    m_model.Store();
    QDialog::accept();
}

// ---- "Параметры выписки из реестра" ------------------------------------------------------

CParVurnal2::CParVurnal2(CTervikDoc& document, QWidget* parent)
    : QDialog(DialogParentWindow(parent)), m_model(document)
{
    setObjectName(QStringLiteral("CParVurnal2"));
    setWindowTitle(QStringLiteral("Параметры выписки из реестра"));
    BuildParamsDialog(this, m_controls, ParamsLayout::Extract);
    FillSharedParams(m_model, m_controls);
    connect(m_controls.checks.value(1142), &QCheckBox::clicked, this, &CParVurnal2::OnSubtitleCheck);
}

void CParVurnal2::OnSubtitleCheck()
{
    ToggleParamsSubtitle(m_controls, m_model.subtitleTyped, m_model.subtitle);
}

void CParVurnal2::accept()
{
    if (!CheckParamsDates(m_controls))
        return;
    ReadSharedParams(m_model, m_controls);
    if (m_model.subtitleTyped)
        m_model.subtitle = m_controls.edits.value(1033)->text();
    if (m_model.Store() == CExtractParameters::StoreResult::Stored)
        QDialog::accept();
}

// ---- entry points ----------------------------------------------------------------------

bool RunRegisterPageParameters(CTervikView& view, int which)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return false;
    // The extract gets its own dialog whatever was asked: the register page's
    // OK would save it over the register template.
    if (IsRegisterExtractDocument(*document))
        return RunExtractParametersDialog(*document, &view);
    if (which == 2) {
        CParamControl dialog(*document, &view);
        return dialog.exec() == QDialog::Accepted;
    }
    CParVurnal dialog(*document, &view);
    return dialog.exec() == QDialog::Accepted;
}

bool RunExtractParametersDialog(CTervikDoc& extract, QWidget* parent)
{
    CParVurnal2 dialog(extract, parent);
    return dialog.exec() == QDialog::Accepted;
}
