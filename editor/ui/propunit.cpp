/*
 * Two dialogs for paragraph formatting: CPropUnit edits an item of a document's structure,
 * CDlgStyle a style. Both build their forms from the same helpers, fill them from a
 * ParagraphFormatValues, and on OK read the controls back into a fresh one that is then stored.
 * The number fields are all parsed before the store, so a refused number leaves the document or
 * style as it was and the dialog open. The program's resource set picks titles, object names and a
 * few differences in the form. CPropUnit also saves the document to its file on OK.
 */
#include "editor/ui/propunit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>

#include "editor/paragraphformat.h"
#include "editor/ui/fontfacecombo.h"
#include "editor/ui/updown.h"
#include "model/shell.h"
#include "document/tervikdoc.h"
#include "platform/notifier.h"
#include "platform/programprofile.h"

namespace {

// The two dialogs as each resource set of the profile has them.
struct PropUnitLook {
    // Object names are Latin-1 and titles UTF-16 literals, so the constructor converts them with
    // different QString functions.
    const char* objectName;
    const char16_t* title;
    // Becomes the object name of the line height edit: 1009 gives "id1009", 1218 gives "id1218".
    int lineHeightId;
    const char* restartId;
    const char* outsideId;
    // When false, the label keeps its first text and the check box gets no handler.
    bool indentLabelFollowsOutside; // "Отступ п.строки" becomes "Место для номера"
};
// The index is the profile's resourceSet, so it must be 0 or 1, and the order of the rows matters.
const PropUnitLook kPropUnitLooks[2] = {
    {"id208", u"Форматирование абзаца", 1009, "id1321", "id1331", false},
    {"id160", u" Свойства абзаца", 1218, "id1172", "id1173", true},
};
struct StyleLook {
    const char* objectName;
    const char16_t* title;
    // The hidden box is still filled and read, so the name passes through the dialog unchanged.
    bool namesFixed; // the styles keep their names: the name box is hidden
};
// Indexed by resourceSet like kPropUnitLooks; the two tables must keep the same order.
const StyleLook kStyleLooks[2] = {
    {"id237", u"Параметры стиля", false},
    {"id167", u" Параметры стиля", true},
};

// An id of 0 means a label that nothing looks up, and it gets no object name.
QLabel* FormatLabel(const QString& text, QWidget* parent, int id = 0)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (id)
        label->setObjectName(QStringLiteral("id%1").arg(id));
    return label;
}

QComboBox* FormatList(QWidget* parent, int id, const QStringList& texts)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("id%1").arg(id));
    combo->addItems(texts);
    // Adding texts to an empty combo box selects the first one; this takes the selection away, so
    // a list stays blank until a stored value is put in.
    combo->setCurrentIndex(-1);
    return combo;
}

QDialogButtonBox* FormatOkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("id2"));
    // accept is virtual, so this connection reaches the overrides below, which may return without
    // closing the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A row of the format grid: label, number edit with its buttons, unit.
void AddFormatNumberRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, const QString& unit,
                  QLabel* label = nullptr)
{
    // The grid must already be installed on a widget, else there is no parent for the labels made
    // here.
    QWidget* parent = grid->parentWidget();
    // A caller that changes the label's text later passes its own label; the caption is then not
    // used.
    if (!label)
        label = FormatLabel(caption, parent);
    // The label names the row's number box (its arrows' refusals name it).
    if (QLineEdit* edit = field->findChild<QLineEdit*>())
        label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    // Without a unit the third column of the row stays empty.
    if (!unit.isEmpty())
        grid->addWidget(FormatLabel(unit, parent), row, 2);
}

QString NumberText(int value) { return QString::number(value); }

} // namespace

namespace {

// A number edit with its up-down arrows, in one row widget.
QLineEdit* MakeNumberEdit(QWidget* parent, int id, QWidget** row)
{
    // Two widgets come out: the edit is returned for filling and reading, while the box with edit
    // and arrows goes out through row, to be placed in the grid.
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QStringLiteral("id%1").arg(id));
    edit->setMaximumWidth(70);
    layout->addWidget(edit);
    // The arrows take the bounds OK takes (ParseDialogNumber).
    auto* upDown = new CUpDown(edit, box);
    // The caption is not known here, so the field name stays empty; AddFormatNumberRow ties the
    // label to the edit afterwards.
    upDown->SetField(QString(), 0, kMostDialogNumber);
    layout->addWidget(upDown);
    // Takes the spare width, so the arrows stay next to the edit in a wide column.
    layout->addStretch();
    *row = box;
    return edit;
}

// Reads the number fields of a format dialog, each whole, into their values:
// the first field that holds no such number is named with the reason, gets
// the focus, and nothing is read (false).
struct FormatNumberField {
    // The name shown to the user when the text is refused.
    QString name;
    const QLineEdit* edit;
    // Where the parsed number goes; it must be valid for the whole call.
    int* value;
};
// Fields are parsed and written one after another, so when the third is refused the first two
// targets are already set. Both callers therefore point into a local ParagraphFormatValues and
// drop it on false. The order of the list decides which of several wrong fields is named.
bool ReadFormatNumbers(std::initializer_list<FormatNumberField> fields)
{
    for (const FormatNumberField& field : fields) {
        QString refusal;
        const std::optional<int> value = ParseDialogNumber(field.name, field.edit->text(), &refusal);
        if (!value) {
            ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
            // Some fields are hidden carriers of a value and cannot take the focus; for those the
            // message alone is shown. The cast is needed because the list holds the edits as
            // const.
            if (auto* edit = const_cast<QLineEdit*>(field.edit); edit->isVisible()) {
                edit->setFocus();
                edit->selectAll();
            }
            return false;
        }
        *field.value = *value;
    }
    return true;
}

} // namespace

// ---- CPropUnit -------------------------------------------------------------------------------

CPropUnit::CPropUnit(CTervikDoc& document, StructureItemCode code, QWidget* parent, ProgramId program)
    : QDialog(parent), m_doc(document), m_model(document.body, document.documentKind, code, program),
      m_program(program), m_name(m_model.Name())
{
    const PropUnitLook& look = kPropUnitLooks[ProfileOf(program).resourceSet];
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromUtf16(look.title));

    auto* nameGroup = new QGroupBox(QStringLiteral("Описание"), this);
    m_nameEdit = new QLineEdit(nameGroup);
    m_nameEdit->setObjectName(QStringLiteral("id1209"));
    (new QVBoxLayout(nameGroup))->addWidget(m_nameEdit);

    auto* format = new QWidget(this);
    auto* grid = new QGridLayout(format);
    grid->setContentsMargins(0, 0, 0, 0);
    m_face = new CFontFaceCombo(format);
    m_face->setObjectName(QStringLiteral("id1211"));
    m_fontStyle = FormatList(format, 1212, FontStyleTexts());
    // Used again for each number row: MakeNumberEdit fills it and the next AddFormatNumberRow
    // places it, so the two calls must stay in pairs.
    QWidget* row = nullptr;
    grid->addWidget(FormatLabel(QStringLiteral("Шрифт"), format), 0, 0);
    grid->addWidget(m_face, 0, 1, 1, 2);
    grid->addWidget(FormatLabel(QStringLiteral("Начертание"), format), 1, 0);
    grid->addWidget(m_fontStyle, 1, 1, 1, 2);
    m_size = MakeNumberEdit(format, 1213, &row);
    AddFormatNumberRow(grid, 2, QStringLiteral("Размер"), row, QStringLiteral("пт"));
    // Made in the order of the rows: Tab follows them down the dialog.
    m_alignment = FormatList(format, 1210, AlignmentTexts());
    grid->addWidget(FormatLabel(QStringLiteral("Выравнивание"), format), 3, 0);
    grid->addWidget(m_alignment, 3, 1, 1, 2);
    m_lineHeight = MakeNumberEdit(format, look.lineHeightId, &row);
    AddFormatNumberRow(grid, 4, QStringLiteral("Высота строк"), row, QStringLiteral("мм"));
    m_spaceBefore = MakeNumberEdit(format, 1215, &row);
    AddFormatNumberRow(grid, 5, QStringLiteral("Отступ сверху"), row, QStringLiteral("мм"));
    // Made here and not by AddFormatNumberRow, because its text can change with the check box and
    // is also used in Typed.
    m_firstIndentLabel = FormatLabel(QStringLiteral("Отступ п.строки"), format, 1059);
    m_firstIndent = MakeNumberEdit(format, 1217, &row);
    AddFormatNumberRow(grid, 6, QString(), row, QStringLiteral("мм"), m_firstIndentLabel);
    m_leftIndent = MakeNumberEdit(format, 1216, &row);
    AddFormatNumberRow(grid, 7, QStringLiteral("Отступ слева"), row, QStringLiteral("мм"));
    // Never shown: it carries the text width from the model to Typed, which reads it along with
    // the visible fields. It has no label and no place in the grid.
    m_textWidth = new QLineEdit(format);
    m_textWidth->setObjectName(QStringLiteral("id1214"));
    m_textWidth->setEnabled(false);
    m_textWidth->hide();

    auto* numberingGroup = new QGroupBox(QStringLiteral("Нумерация"), this);
    auto* numberingLabel = FormatLabel(QStringLiteral("Тип нумерации"), numberingGroup);
    m_numbering = FormatList(numberingGroup, 1167, NumberingTypeTexts());
    m_restart = new QCheckBox(QStringLiteral("Заново "), numberingGroup);
    m_restart->setObjectName(QString::fromLatin1(look.restartId));
    m_outside = new QCheckBox(QStringLiteral("За пределами абзаца"), numberingGroup);
    m_outside->setObjectName(QString::fromLatin1(look.outsideId));
    auto* numberingLayout = new QVBoxLayout(numberingGroup);
    numberingLayout->addWidget(numberingLabel);
    numberingLayout->addWidget(m_numbering);
    numberingLayout->addWidget(m_restart);
    numberingLayout->addWidget(m_outside);
    numberingLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    auto* middle = new QHBoxLayout;
    middle->addWidget(format, 1);
    middle->addWidget(numberingGroup);
    layout->addLayout(middle);
    layout->addWidget(FormatOkCancel(this));

    m_nameEdit->setText(m_name);
    // Without values to show, the number boxes stay empty and the lists unselected; only the name
    // is filled in.
    if (m_model.ShowsValues()) {
        const ParagraphFormatValues v = m_model.Values();
        m_face->SetFace(v.face);
        m_fontStyle->setCurrentIndex(v.fontStyle);
        m_size->setText(NumberText(v.size));
        m_lineHeight->setText(NumberText(v.lineHeight));
        m_spaceBefore->setText(NumberText(v.spaceBefore));
        m_leftIndent->setText(NumberText(v.leftIndent));
        m_textWidth->setText(NumberText(v.textWidth));
        m_firstIndent->setText(NumberText(v.firstIndent));
        // A stored value beyond the end of the list is shown as no choice: with four texts, 3
        // selects the last and 4 gives -1. The numbering type below is handled alike.
        m_alignment->setCurrentIndex(v.alignment < m_alignment->count() ? v.alignment : -1);
        m_numbering->setCurrentIndex(v.numbering.type < m_numbering->count() ? v.numbering.type : -1);
        m_restart->setChecked(v.numbering.restart);
        m_outside->setChecked(v.numbering.outside);
    }
    if (m_model.IsPart()) {
        // A part's numbering is shown but not changed here.
        for (QWidget* w : std::initializer_list<QWidget*>{numberingLabel, m_numbering, m_restart, m_outside})
            w->setEnabled(false);
        // The lock is looked at only for a part. Disabling the container greys every format
        // control in it at once, while the name box, in its own group, stays open.
        if (m_model.FormatLocked())
            format->setEnabled(false);
    }
    if (look.indentLabelFollowsOutside) {
        auto label = [this] {
            m_firstIndentLabel->setText(m_outside->isChecked() ? QStringLiteral("Место для номера")
                                                               : QStringLiteral("Отступ п.строки"));
        };
        // Run once by hand after the values are in: setChecked does not emit clicked, so the label
        // would otherwise keep its first text until the user clicks.
        label();
        connect(m_outside, &QCheckBox::clicked, this, label);
    }
}

// Gathers the controls into a new struct without touching the model; no value means that a number
// was refused and the user has been told. The name comes from m_name and not from the box, so
// accept has to set m_name first.
std::optional<ParagraphFormatValues> CPropUnit::Typed() const
{
    ParagraphFormatValues v;
    v.name = m_name;
    v.face = m_face->Face();
    // Listed in the order of the rows, so the topmost wrong number is named first, with the hidden
    // width last. The first-line indent uses its label's current text, so the message names the
    // field as the screen does.
    if (!ReadFormatNumbers({{QStringLiteral("Размер"), m_size, &v.size},
                            {QStringLiteral("Высота строк"), m_lineHeight, &v.lineHeight},
                            {QStringLiteral("Отступ сверху"), m_spaceBefore, &v.spaceBefore},
                            {m_firstIndentLabel->text(), m_firstIndent, &v.firstIndent},
                            {QStringLiteral("Отступ слева"), m_leftIndent, &v.leftIndent},
                            {QStringLiteral("Ширина текста"), m_textWidth, &v.textWidth}}))
        return std::nullopt;
    // A list without a choice has index -1, which is taken as 0, the first entry. The same holds
    // for the alignment and the numbering type.
    v.fontStyle = m_fontStyle->currentIndex() < 0 ? 0 : m_fontStyle->currentIndex();
    v.alignment = m_alignment->currentIndex() < 0 ? 0 : m_alignment->currentIndex();
    v.numbering.type = m_numbering->currentIndex() < 0 ? 0 : m_numbering->currentIndex();
    v.numbering.restart = m_restart->isChecked();
    v.numbering.outside = m_outside->isChecked();
    return v;
}

void CPropUnit::accept()
{
    // The name is changed ahead of the check because Typed reads it from m_name; the old one is
    // kept so that a refusal can put it back.
    const QString before = m_name;
    m_name = m_nameEdit->text();
    const std::optional<ParagraphFormatValues> typed = Typed();
    if (!typed) {
        m_name = before; // the dialog stays open; nothing is taken
        return;
    }
    // Comes before the save, so that the file is written with the new values.
    m_model.Store(*typed);
    // The document goes to its own file at once; one without a file has
    // nothing to write to, and a write-protected one is reported by the save.
    const QString path = m_doc.GetPathName();
    if (!path.isEmpty())
        m_doc.SaveFile(path);
    // The base call is what closes the dialog with Accepted; the early return above skips it.
    QDialog::accept();
}

// ---- CDlgStyle -------------------------------------------------------------------------------

CDlgStyle::CDlgStyle(CPar& style, QWidget* parent, ProgramId program)
    : QDialog(parent), m_style(style), m_program(program)
{
    const StyleLook& look = kStyleLooks[ProfileOf(program).resourceSet];
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromUtf16(look.title));

    auto* nameGroup = new QGroupBox(QStringLiteral("Название стиля"), this);
    m_nameEdit = new QLineEdit(nameGroup);
    m_nameEdit->setObjectName(QStringLiteral("id1177"));
    (new QVBoxLayout(nameGroup))->addWidget(m_nameEdit);
    // Hidden as a whole group, so that no empty frame is left; the format rows then stand at the
    // top.
    if (look.namesFixed) {
        m_nameEdit->setEnabled(false);
        nameGroup->hide();
    }

    auto* format = new QWidget(this);
    auto* grid = new QGridLayout(format);
    grid->setContentsMargins(0, 0, 0, 0);
    m_face = new CFontFaceCombo(format);
    m_face->setObjectName(QStringLiteral("id1128"));
    // Shared by the number rows as in CPropUnit: each MakeNumberEdit is followed by the
    // AddFormatNumberRow that places its box.
    QWidget* row = nullptr;
    grid->addWidget(FormatLabel(QStringLiteral("Шрифт"), format), 0, 0);
    grid->addWidget(m_face, 0, 1, 1, 2);
    m_size = MakeNumberEdit(format, 1213, &row);
    AddFormatNumberRow(grid, 1, QStringLiteral("Размер"), row, QStringLiteral("пт"));
    // Made in the order of the rows: Tab follows them down the dialog.
    m_alignment = FormatList(format, 1210, StyleAlignmentTexts(program));
    grid->addWidget(FormatLabel(QStringLiteral("Выравнивание"), format), 2, 0);
    grid->addWidget(m_alignment, 2, 1, 1, 2);
    // The id is the same for both resource sets here, while CPropUnit takes its line height id
    // from the table.
    m_lineHeight = MakeNumberEdit(format, 1218, &row);
    AddFormatNumberRow(grid, 3, QStringLiteral("Высота строк"), row, QStringLiteral("мм"));
    m_spaceBefore = MakeNumberEdit(format, 1215, &row);
    AddFormatNumberRow(grid, 4, QStringLiteral("Отступ сверху"), row, QStringLiteral("мм"));
    m_firstIndent = MakeNumberEdit(format, 1217, &row);
    AddFormatNumberRow(grid, 5, QStringLiteral("Отступ п.строки"), row, QStringLiteral("мм"));
    // The left indent and the text width have no row in this dialog. Their hidden, disabled boxes
    // hold the style's values, so that accept can read all numbers the same way and hand these two
    // back with the rest.
    m_leftIndent = new QLineEdit(format);
    m_leftIndent->setObjectName(QStringLiteral("id1216"));
    m_leftIndent->setEnabled(false);
    m_leftIndent->hide();
    m_textWidth = new QLineEdit(format);
    m_textWidth->setObjectName(QStringLiteral("id1214"));
    m_textWidth->setEnabled(false);
    m_textWidth->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(format);
    layout->addWidget(FormatOkCancel(this));

    // The program goes in here and again at the store in accept; both must get the same one, as
    // the alignment texts were chosen by it too.
    const ParagraphFormatValues v = StyleDialogValues(style, program);
    m_nameEdit->setText(v.name);
    m_face->SetFace(v.face);
    m_size->setText(NumberText(v.size));
    m_textWidth->setText(NumberText(v.textWidth));
    m_leftIndent->setText(NumberText(v.leftIndent));
    m_spaceBefore->setText(NumberText(v.spaceBefore));
    m_firstIndent->setText(NumberText(v.firstIndent));
    m_lineHeight->setText(NumberText(v.lineHeight));
    // The list depends on the program, so its real length is the bound; a value past the end
    // leaves it without a choice.
    m_alignment->setCurrentIndex(v.alignment < m_alignment->count() ? v.alignment : -1);
}

void CDlgStyle::accept()
{
    // The dialog has no controls for font style and numbering, so these members keep the struct's
    // initial values.
    ParagraphFormatValues v;
    v.name = m_nameEdit->text();
    v.face = m_face->Face();
    // The two hidden fields come last, so a wrong number that the user can see is reported before
    // them. On a refusal v is dropped and the dialog stays open.
    if (!ReadFormatNumbers({{QStringLiteral("Размер"), m_size, &v.size},
                            {QStringLiteral("Высота строк"), m_lineHeight, &v.lineHeight},
                            {QStringLiteral("Отступ сверху"), m_spaceBefore, &v.spaceBefore},
                            {QStringLiteral("Отступ п.строки"), m_firstIndent, &v.firstIndent},
                            {QStringLiteral("Отступ слева"), m_leftIndent, &v.leftIndent},
                            {QStringLiteral("Ширина текста"), m_textWidth, &v.textWidth}}))
        return;
    // No choice, index -1, is taken as the first entry, as in CPropUnit.
    v.alignment = m_alignment->currentIndex() < 0 ? 0 : m_alignment->currentIndex();
    // The style is changed at this point and not while the user types, so Cancel has nothing to
    // undo.
    StoreStyleDialogValues(m_style, v, m_program);
    QDialog::accept();
}
