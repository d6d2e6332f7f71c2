/*
 * Builds the header and footer dialog in its constructor, fills its controls from the model's
 * stored values, and hands what was typed back to the same model on OK. Six text lines share one
 * numbering throughout: 0 to 2 belong to the header and 3 to 5 to the footer, each with a left,
 * centre and right edit. The check boxes that give a line its own text also enable that line's
 * edits. Nothing is parsed here: numbers travel as text, and the model's answer decides whether
 * the dialog closes.
 */
#include "editor/ui/dlgheaderfooter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/installedfonts.h"
#include "editor/ui/fontfacecombo.h"
#include "editor/ui/updown.h"
#include "platform/notifier.h"
#include "platform/appcontext.h"
#include "platform/program.h"

namespace {

// By the profile's resource set: the dialog's id and the "own text" check
// boxes of lines 2, 3, 5 and 6.
const char* const kHeaderFooterIds[2] = {"id253", "id231"};
const int kOwnTextIds[2][4] = {{1321, 1322, 1323, 1324}, {1172, 1173, 1174, 1175}};

QString Id(int id) { return QStringLiteral("id%1").arg(id); }

// An edit with its up-down arrows.
// The arrows take the bounds OK takes, and the field's full name (`name`,
// which says whose it is) is what a refusal and a screen reader give.
QLineEdit* NumberWithUpDown(QWidget* parent, QGridLayout* grid, int row, int editId, int upDownId,
                            const QString& label, const QString& name, int most, const QString& unit)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Id(editId));
    edit->setMaximumWidth(60);
    edit->setAccessibleName(name);
    edit->setToolTip(name);
    auto* upDown = new CUpDown(edit, parent);
    upDown->setObjectName(Id(upDownId));
    // The arrows run from 0 to `most`, but the edit itself has no validator, so any text can be
    // typed and reaches the model as it stands.
    upDown->SetField(name, 0, most);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    auto* box = new QHBoxLayout;
    box->addWidget(edit);
    box->addWidget(upDown);
    box->addWidget(new QLabel(unit, parent));
    box->addStretch();
    grid->addLayout(box, row, 1);
    return edit;
}

} // namespace

// The order matters: both lambdas store the controls in members while building them, and only then
// can the stored values at the end be put into them.
DlgHeaderFooter::DlgHeaderFooter(CTervikDoc& document, QWidget* parent) : QDialog(parent), m_model(document)
{
    // Used as an index into the two-row id tables above, so it must be 0 or 1.
    const int set = CurrentProfile().resourceSet;
    setWindowTitle(QStringLiteral("Колонтитулы"));
    setObjectName(QString::fromLatin1(kHeaderFooterIds[set]));

    // Builds one parameter group, for header or footer, and hands its four controls back through
    // the pointer arguments, which point at members. The offset label serves both as caption and
    // as full field name, since it already says top or bottom; the size caption is the same in
    // both groups, so its full name comes separately.
    auto makeParameters = [&](const QString& title, int fontId, int sizeId, int sizeUpDown, const QString& sizeName,
                              int offsetId, int offsetUpDown, const QString& offsetLabel, int separatorId,
                              CFontFaceCombo** font, QLineEdit** size, QLineEdit** offset, QCheckBox** separator) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        *font = new CFontFaceCombo(group);
        (*font)->setObjectName(Id(fontId));
        grid->addWidget(new QLabel(QStringLiteral("Шрифт"), group), 0, 0);
        grid->addWidget(*font, 0, 1);
        *size = NumberWithUpDown(group, grid, 1, sizeId, sizeUpDown, QStringLiteral("Размер"), sizeName,
                                 CHeaderFooterModel::kMostSize, QStringLiteral("пт"));
        *offset = NumberWithUpDown(group, grid, 2, offsetId, offsetUpDown, offsetLabel, offsetLabel,
                                   CHeaderFooterModel::kMostOffset, QStringLiteral("мм"));
        *separator = new QCheckBox(QStringLiteral("Разделитель"), group);
        (*separator)->setObjectName(Id(separatorId));
        grid->addWidget(*separator, 3, 1);
        return group;
    };
    QGroupBox* headerParameters = makeParameters(
        QStringLiteral("Параметры верхнего колонтитула"), 1025, 1028, 1168, CHeaderFooterModel::HeaderSizeName(), 1251,
        1169, QStringLiteral("Отступ сверху"), 1040, &m_headerFont, &m_headerSize, &m_headerOffset, &m_headerSeparator);
    QGroupBox* footerParameters = makeParameters(
        QStringLiteral("Параметры нижнего колонтитула"), 1038, 1039, 1170, CHeaderFooterModel::FooterSizeName(), 1252,
        1171, QStringLiteral("Отступ снизу"), 1041, &m_footerFont, &m_footerSize, &m_footerOffset, &m_footerSeparator);

    static const int firstIds[6] = {1029, 1032, 1035, 1042, 1045, 1048};
    const int* own = kOwnTextIds[set];
    const int ownIds[6] = {0, own[0], own[1], 0, own[2], own[3]};
    // Builds three consecutive lines starting at `first`, which is 0 for the header and 3 for the
    // footer.
    auto makeLines = [&](const QString& title, int first) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        // Captions and edits take alternate grid rows: the caption of the first line is in row 0
        // and its edits in row 1, the next check box in row 2 with edits in row 3, the last in
        // rows 4 and 5.
        int row = 0;
        for (int line = first; line < first + 3; ++line) {
            if (line == first) {
                grid->addWidget(new QLabel(QStringLiteral("Все страницы"), group), row++, 0, 1, 3);
            } else {
                auto* own = new QCheckBox(line == first + 1 ? QStringLiteral("Различать на первой странице")
                                                            : QStringLiteral("Различать на четных страницах"),
                                          group);
                own->setObjectName(Id(ownIds[line]));
                m_own[size_t(line)] = own;
                // `line` is captured by value because the signal arrives after the loop variable
                // is gone.
                connect(own, &QCheckBox::toggled, this, [this, line](bool on) { EnableLine(line, on); });
                grid->addWidget(own, row++, 0, 1, 3);
            }
            static const Qt::Alignment aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            for (int k = 0; k < 3; ++k) {
                auto* edit = new QLineEdit(group);
                edit->setObjectName(Id(firstIds[line] + k));
                edit->setAlignment(aligns[k]);
                edit->setMinimumWidth(150);
                m_texts[size_t(line)][size_t(k)] = edit;
                grid->addWidget(edit, row, k);
            }
            ++row;
        }
        return group;
    };
    QGroupBox* headerLines = makeLines(QStringLiteral("Верхний колонтитул"), 0);
    QGroupBox* footerLines = makeLines(QStringLiteral("Нижний колонтитул"), 3);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(Id(1));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(Id(2));
    // QDialog::accept is virtual, so the call lands in the override below and the values are
    // checked before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(headerParameters, 0, 0);
    layout->addWidget(headerLines, 0, 1);
    layout->addWidget(footerParameters, 1, 0);
    layout->addWidget(footerLines, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);

    // The stored values.
    const HeaderFooterValues v = m_model.Load(g_installedFonts);
    // SetFace also shows a face missing from the list, so a stored font that is not installed
    // survives OK.
    m_headerFont->SetFace(v.headerFont);
    m_footerFont->SetFace(v.footerFont);
    m_headerOffset->setText(v.headerOffset);
    m_footerOffset->setText(v.footerOffset);
    m_headerSize->setText(v.headerSize);
    m_footerSize->setText(v.footerSize);
    m_headerSeparator->setChecked(v.headerSeparator);
    m_footerSeparator->setChecked(v.footerSeparator);
    for (int line = 0; line < 6; ++line) {
        const HeaderFooterLine& l = v.lines[size_t(line)];
        m_texts[size_t(line)][0]->setText(l.left);
        m_texts[size_t(line)][1]->setText(l.centre);
        m_texts[size_t(line)][2]->setText(l.right);
        if (m_own[size_t(line)]) {
            m_own[size_t(line)]->setChecked(l.own);
            // Called explicitly because a check box starts unchecked and setChecked(false) then
            // emits no toggled signal; without this call the edits of an unchecked line would stay
            // enabled.
            EnableLine(line, l.own);
        }
    }
}

// Only the enabled state changes. The text of a disabled line stays in its edits and is still
// returned by Typed, so unticking and ticking the box again loses nothing.
void DlgHeaderFooter::EnableLine(int line, bool on)
{
    for (QLineEdit* edit : m_texts[size_t(line)])
        edit->setEnabled(on);
}

// Collects the controls in the same line and column order in which the constructor filled them.
// Sizes and offsets are passed as raw text.
HeaderFooterValues DlgHeaderFooter::Typed() const
{
    HeaderFooterValues v;
    v.headerFont = m_headerFont->Face();
    v.footerFont = m_footerFont->Face();
    v.headerSize = m_headerSize->text();
    v.footerSize = m_footerSize->text();
    v.headerOffset = m_headerOffset->text();
    v.footerOffset = m_footerOffset->text();
    v.headerSeparator = m_headerSeparator->isChecked();
    v.footerSeparator = m_footerSeparator->isChecked();
    for (int line = 0; line < 6; ++line) {
        HeaderFooterLine& l = v.lines[size_t(line)];
        l.left = m_texts[size_t(line)][0]->text();
        l.centre = m_texts[size_t(line)][1]->text();
        l.right = m_texts[size_t(line)][2]->text();
        l.own = m_own[size_t(line)] && m_own[size_t(line)]->isChecked();
    }
    return v;
}

void DlgHeaderFooter::accept()
{
    // An empty string means the model took the values. Otherwise the string is the message to
    // show, and returning without the base call keeps the dialog open with everything typed still
    // in place.
    const QString problem = m_model.Accept(Typed());
    if (!problem.isEmpty()) {
        ShowMessage(problem, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}
