#include "questions/ui/dlgvvod.h"
#include "platform/notifier.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <memory>

#include "model/datafolders.h"
#include "model/variablenames.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/programprofile.h"
#include "questions/questionpickers.h"
#include "questions/ui/dialogbuttons.h"
#include "questions/ui/dlgoptions.h"
#include "questions/variabledefinition.h"

namespace {

// The dialog as each resource set of the profile has it.
struct VariableDialogLook {
    const char* objectName;
    const char16_t* title;
    const char* groupId; // the input-type group box (empty: no id)
    const char* imageRadioId;
};
const VariableDialogLook kVariableLooks[2] = {
    {"id166", u"Определение переменной", "", "id1237"},
    {"id154", u" Переменная", "id1084", "id1231"},
};

// The up-down beside the lines edit steps the number within this range.

QString VardefId(int id) { return QStringLiteral("id%1").arg(id); }

// A group of radio buttons takes Tab as one control: only its checked button
// (the first while none is checked) is in the Tab order; the arrows move
// within the group, and a click still focuses any of them.
void TabToCheckedRadio(QButtonGroup* group)
{
    auto follow = [group] {
        const QList<QAbstractButton*> buttons = group->buttons();
        QAbstractButton* takesTab = group->checkedButton();
        if (!takesTab && !buttons.isEmpty())
            takesTab = buttons.first();
        for (QAbstractButton* button : buttons)
            button->setFocusPolicy(button == takesTab ? Qt::StrongFocus : Qt::ClickFocus);
    };
    QObject::connect(group, &QButtonGroup::buttonToggled, group, follow);
    follow();
}

void VardefApply(QWidget* widget, VardefEnable state)
{
    if (state != VardefEnable::Unchanged)
        widget->setEnabled(state == VardefEnable::Enabled);
}

// The template database for the name's "..." (read only; null when missing).
std::unique_ptr<CDaoDatabase> VardefOpenTables()
{
    auto database = std::make_unique<CDaoDatabase>();
    if (!database->Open(g_dataFolders.GetTablesDbPath(), false, true))
        return nullptr;
    return database;
}

} // namespace

CDlgVvod::CDlgVvod(const QString& name_, const QString& prompt_, const QString& variants_,
                   const QString& hideCondition_, int type_, int lines_, const QString& recordTable_, int listOnly_,
                   int inRecordDialog_, CShell* pages_, CPar* record_, QWidget* parent)
    : QDialog(parent),
      name(name_),
      openedName(name_),
      prompt(prompt_),
      variants(variants_),
      hideCondition(hideCondition_),
      type(type_),
      lines(lines_),
      recordTable(recordTable_),
      listOnly(listOnly_),
      inRecordDialog(inRecordDialog_),
      pages(pages_),
      record(record_)
{
    const VariableDialogLook& look = kVariableLooks[CurrentProfile().resourceSet];
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromUtf16(look.title));

    // The four texts, each with its "..." at the right.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* rows = new QGridLayout(frame);
    rows->setColumnStretch(1, 1);
    auto addRow = [&](int row, const QString& label, int editId, int moreId, QLineEdit*& edit,
                      QPushButton*& more) {
        auto* caption = new QLabel(label, frame);
        caption->setTextFormat(Qt::PlainText);
        edit = new QLineEdit(frame);
        edit->setObjectName(VardefId(editId));
        // Names, prompts, variants and conditions may be of any length.
        edit->setMaxLength(std::numeric_limits<int>::max());
        caption->setBuddy(edit);
        more = new QPushButton(QStringLiteral("..."), frame);
        more->setObjectName(VardefId(moreId));
        more->setAutoDefault(false);
        more->setFixedWidth(more->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
        rows->addWidget(caption, row, 0);
        rows->addWidget(edit, row, 1);
        rows->addWidget(more, row, 2);
    };
    addRow(0, QStringLiteral("Имя"), vardef::kNameEdit, vardef::kNameMore, m_name, m_nameMore);
    addRow(1, QStringLiteral("Подсказка"), vardef::kPromptEdit, vardef::kPromptMore, m_prompt, m_promptMore);
    addRow(2, QStringLiteral("Варианты"), vardef::kVariantsEdit, vardef::kVariantsMore, m_variants, m_variantsMore);
    addRow(3, QStringLiteral("Скрыть если"), vardef::kConditionEdit, vardef::kConditionMore, m_condition,
           m_conditionMore);

    // The input types: two columns of radio buttons, the lines beside "Текст из".
    auto* group = new QGroupBox(QStringLiteral("   Способ ввода данных в диалог"), this);
    if (look.groupId[0] != 0)
        group->setObjectName(QString::fromLatin1(look.groupId));
    auto* grid = new QGridLayout(group);
    m_radios = new QButtonGroup(this);
    m_radios->setExclusive(true);
    auto addRadio = [&](int id, const QString& text, int row, int column, const QString& objectName) {
        auto* radio = new QRadioButton(text, group);
        radio->setObjectName(objectName.isEmpty() ? VardefId(id) : objectName);
        m_radios->addButton(radio, id);
        grid->addWidget(radio, row, column);
        return radio;
    };
    addRadio(vardef::kRadioText, QStringLiteral("Текст из"), 0, 0, {});
    addRadio(vardef::kRadioDate, QStringLiteral("Календарная дата"), 1, 0, {});
    addRadio(vardef::kRadioNumber, QStringLiteral("Число"), 2, 0, {});
    addRadio(vardef::kRadioList, QStringLiteral("Список"), 3, 0, {});
    addRadio(vardef::kRadioImage, QStringLiteral("Выбор файла изображения"), 4, 0, QString::fromLatin1(look.imageRadioId));
    addRadio(vardef::kRadioCheckbox, QStringLiteral("\"Флажок\""), 0, 2, {});
    addRadio(vardef::kRadioSwitch, QStringLiteral("Переключатель"), 1, 2, {});
    addRadio(vardef::kRadioSubDialog, QStringLiteral("Подчиненный диалог"), 2, 2, {});
    addRadio(vardef::kRadioSeparator, QStringLiteral("Разделитель"), 3, 2, {});

    auto* linesRow = new QHBoxLayout;
    m_lines = new QLineEdit(group);
    m_lines->setObjectName(VardefId(vardef::kLinesEdit));
    m_lines->setFixedWidth(m_lines->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* upDown = new QWidget(group);
    upDown->setObjectName(VardefId(vardef::kLinesUpDown));
    auto* upDownLayout = new QVBoxLayout(upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    auto step = [this](int delta) {
        // The arrows read the count as OK does: an empty box counts from 0;
        // a text that is no count is refused with the reason and kept.
        int count = 0;
        if (!m_lines->text().trimmed().isEmpty()) {
            QString refusal;
            const std::optional<int> read = ReadLinesCount(m_lines->text(), &refusal);
            if (!read) {
                ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
                m_lines->setFocus();
                m_lines->selectAll();
                return;
            }
            count = *read;
        }
        m_lines->setText(QString::number(qBound(kLinesCountLeast, count + delta, kLinesCountMost)));
    };
    for (int delta : {1, -1}) {
        auto* arrow = new QToolButton(upDown);
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(delta > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(16, 11);
        connect(arrow, &QToolButton::clicked, this, [step, delta] { step(delta); });
        upDownLayout->addWidget(arrow);
    }
    auto* linesLabel = new QLabel(QStringLiteral("строк(и)"), group);
    linesLabel->setTextFormat(Qt::PlainText);
    linesRow->addWidget(m_lines);
    linesRow->addWidget(upDown);
    linesRow->addWidget(linesLabel);
    linesRow->addStretch(1);
    grid->addLayout(linesRow, 0, 1);
    grid->setColumnStretch(1, 1);
    // Tab goes from the group's checked button to the lines.
    TabToCheckedRadio(m_radios);
    setTabOrder(m_radios->button(vardef::kRadioSeparator), m_lines);

    QHBoxLayout* buttons = MakeOkCancelRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(qMax(420, group->sizeHint().width() + 24));

    connect(m_radios, &QButtonGroup::idClicked, this, &CDlgVvod::OnRadio);
    connect(m_nameMore, &QPushButton::clicked, this, &CDlgVvod::OnNameMore);
    connect(m_promptMore, &QPushButton::clicked, this, [this] { OnTextMore(OptionsPrompt); });
    connect(m_variantsMore, &QPushButton::clicked, this, [this] { OnTextMore(OptionsVariants); });
    connect(m_conditionMore, &QPushButton::clicked, this, [this] { OnTextMore(OptionsCondition); });

    // The state the dialog opens with.
    const VardefControls controls = VardefInitialControls(type, listOnly != 0, inRecordDialog != 0);
    if (QAbstractButton* radio = m_radios->button(controls.radioId))
        radio->setChecked(true);
    ApplyControls(controls);
    ShowData();
    m_lines->setText(QString::number(lines < 1 ? 1 : lines));
    m_name->setFocus();
    m_name->selectAll();
}

CDlgVvod::~CDlgVvod() = default;

void CDlgVvod::ApplyControls(const VardefControls& controls)
{
    VardefApply(m_name, controls.nameEdit);
    VardefApply(m_variants, controls.variantsEdit);
    VardefApply(m_variantsMore, controls.variantsMore);
    VardefApply(m_nameMore, controls.nameMore);
}

void CDlgVvod::TakeData()
{
    name = m_name->text();
    prompt = m_prompt->text();
    variants = m_variants->text();
    hideCondition = m_condition->text();
}

void CDlgVvod::ShowData()
{
    m_name->setText(name);
    m_prompt->setText(prompt);
    m_variants->setText(variants);
    m_condition->setText(hideCondition);
}

void CDlgVvod::OnRadio(int radioId)
{
    const VardefControls controls = VardefRadioControls(radioId, inRecordDialog != 0);
    type = controls.type;
    ApplyControls(controls);
}

void CDlgVvod::OnTextMore(int mode)
{
    TakeData();
    QString* target = mode == OptionsPrompt ? &prompt : mode == OptionsVariants ? &variants : &hideCondition;
    CDlgOptions options(*target, mode, this);
    if (options.exec() != QDialog::Accepted)
        return;
    *target = options.text;
    ShowData();
}

void CDlgVvod::OnNameMore()
{
    QString chosen;
    bool numbered = false;
    if (type == 5) {
        // A table of the template database: the organiser gets the record
        // table as the database spells it (or none), and only a label that
        // names a table is taken.
        std::unique_ptr<CDaoDatabase> database = VardefOpenTables();
        const QString current = CheckedRecordTable(database.get(), recordTable);
        if (!ChooseDatabaseTable(current, this, chosen))
            return;
        database = VardefOpenTables();
        if (CheckedRecordTable(database.get(), chosen).isEmpty())
            return;
        numbered = true;
    } else if (type == 2 && !inRecordDialog) {
        if (!ChooseListName(m_name->text(), this, chosen) || chosen.isEmpty())
            return;
        numbered = true;
    } else {
        // A column of the record table: the table reaches the organiser only
        // as the database spells it, and only a label that names one of its
        // columns is taken.
        if (recordTable.isEmpty())
            return;
        std::unique_ptr<CDaoDatabase> database = VardefOpenTables();
        const QString table = CheckedRecordTable(database.get(), recordTable);
        if (table.isEmpty())
            return;
        if (!ChooseTableColumn(table, this, chosen))
            return;
        database = VardefOpenTables();
        if (CheckedRecordColumn(database.get(), table, chosen).isEmpty())
            return;
    }
    if (numbered)
        chosen = NumberedVariableName(chosen, openedName, pages, record);
    name = chosen;
    m_name->setText(name);
}

void CDlgVvod::accept()
{
    TakeData();
    name = CleanVariableName(name);
    // The count is read whole or refused with the reason, the dialog staying
    // open on it.
    QString refusal;
    const std::optional<int> count = ReadLinesCount(m_lines->text(), &refusal);
    if (!count) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        m_lines->setFocus();
        m_lines->selectAll();
        return;
    }
    lines = *count;
    if (type == 10) {
        name.clear();
        m_name->setText(name);
        QDialog::accept();
        return;
    }
    // A refused name shows its message there and keeps the dialog open.
    if (!IsValidVariableName(name, false))
        return;
    QDialog::accept();
}
