/*
 * Edits the page size, orientation and margins, and passes them to the page set-up model on OK.
 * The paper list, the two size edits and the orientation buttons depend on each other: a typed
 * size selects the matching paper, and a picked paper or orientation rewrites the size. This does
 * not run in circles because the list and the radio buttons are connected by signals that only the
 * user's action sends, while the edits also report changes made by the program. The six numbers
 * reach the model's Accept only after all of them have been read as sizes.
 */
#include "editor/ui/newpagesetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/dlgheaderfooter.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/program.h"

namespace {

// By the profile's resource set: the dialog's id and whether the paper list
// has an edit field.
const char* const kPageSetupIds[2] = {"id254", "id229"};
// Indexed, like the ids above, by resourceSet, which must be 0 or 1.
const bool kPaperListEditable[2] = {true, false};

// The edit has no validator, so any text can stand in it; MatchSize tolerates that and accept()
// refuses it.
QLineEdit* NumberEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("id%1").arg(id));
    edit->setMaximumWidth(70);
    return edit;
}

// The orientation picture: a sheet with lines of text, 76 × 104 or 108 × 78.
QPixmap SheetPicture(bool landscape)
{
    const QSize size = landscape ? QSize(108, 78) : QSize(76, 104);
    QPixmap picture(size);
    // A new QPixmap has undefined contents; without the fill the strip outside the sheet could
    // show garbage.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The sheet is 4 pixels smaller than the picture each way, so its right and bottom outline
    // fits inside: at 76 × 104 the outline ends at 72 and 100.
    p.drawRect(QRect(QPoint(0, 0), size - QSize(4, 4)));
    p.setPen(Qt::darkGray);
    // Lines stand 6 pixels apart and stop short of the lower edge: y runs from 10 to 88 in
    // portrait (14 lines) and from 10 to 64 in landscape (10 lines).
    for (int y = 10; y < size.height() - 12; y += 6)
        p.drawLine(8, y, size.width() - 14, y);
    return picture;
}

} // namespace

// The document is kept by reference for the headers dialog, so it must outlive this one.
CNewPageSetup::CNewPageSetup(CTervikDoc& document, QWidget* parent)
    : QDialog(parent), m_doc(document), m_model(document)
{
    setWindowTitle(QStringLiteral("Параметры страницы"));
    setObjectName(QString::fromLatin1(kPageSetupIds[CurrentProfile().resourceSet]));

    auto* sizeGroup = new QGroupBox(QStringLiteral("Размер страницы"), this);
    m_paper = new QComboBox(sizeGroup);
    m_paper->setObjectName(QStringLiteral("id1128"));
    // Program A's list has an edit field; what is typed into it does nothing.
    m_paper->setEditable(kPaperListEditable[CurrentProfile().resourceSet]);
    // Without this, Enter in the editable list would add the typed text as a new row, one that has
    // no entry in kPaperNames.
    m_paper->setInsertPolicy(QComboBox::NoInsert);
    // The rows follow the order of kPaperNames, so a row number serves as the paper's index in
    // MatchSize and PickPaper.
    for (const char* name : CNewPageSetupModel::kPaperNames)
        m_paper->addItem(QString::fromUtf8(name));
    m_width = NumberEdit(sizeGroup, 1020);
    m_height = NumberEdit(sizeGroup, 1019);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_width);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), sizeGroup));
    sizeRow->addWidget(m_height);
    sizeRow->addWidget(new QLabel(QStringLiteral("мм"), sizeGroup));
    sizeRow->addStretch();
    auto* sizeLayout = new QVBoxLayout(sizeGroup);
    sizeLayout->addWidget(m_paper);
    sizeLayout->addLayout(sizeRow);

    auto* orientationGroup = new QGroupBox(QStringLiteral("Ориентация"), this);
    m_portrait = new QRadioButton(QStringLiteral("Книжная"), orientationGroup);
    m_portrait->setObjectName(QStringLiteral("id1017"));
    m_landscape = new QRadioButton(QStringLiteral("Альбомная"), orientationGroup);
    m_landscape->setObjectName(QStringLiteral("id1018"));
    m_picture = new QLabel(orientationGroup);
    m_picture->setObjectName(QStringLiteral("id1035"));
    // Large enough for both pictures, 108 × 78 and 76 × 104, so the layout does not shift when the
    // orientation changes.
    m_picture->setMinimumSize(112, 108);
    m_picture->setAlignment(Qt::AlignCenter);
    auto* orientationLayout = new QHBoxLayout(orientationGroup);
    auto* radios = new QVBoxLayout;
    radios->addWidget(m_portrait);
    radios->addWidget(m_landscape);
    radios->addStretch();
    orientationLayout->addLayout(radios);
    orientationLayout->addWidget(m_picture);

    auto* marginGroup = new QGroupBox(QStringLiteral("Поля (мм)"), this);
    m_top = NumberEdit(marginGroup, 1021);
    m_left = NumberEdit(marginGroup, 1023);
    m_bottom = NumberEdit(marginGroup, 1022);
    m_right = NumberEdit(marginGroup, 1024);
    auto* margins = new QGridLayout(marginGroup);
    margins->addWidget(new QLabel(QStringLiteral("Верхнее"), marginGroup), 0, 0);
    margins->addWidget(m_top, 0, 1);
    margins->addWidget(new QLabel(QStringLiteral("Левое"), marginGroup), 0, 2);
    margins->addWidget(m_left, 0, 3);
    margins->addWidget(new QLabel(QStringLiteral("Нижнее"), marginGroup), 1, 0);
    margins->addWidget(m_bottom, 1, 1);
    margins->addWidget(new QLabel(QStringLiteral("Правое"), marginGroup), 1, 2);
    margins->addWidget(m_right, 1, 3);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("id2"));
    QPushButton* headers = buttons->addButton(QStringLiteral("Колонтитулы"), QDialogButtonBox::ActionRole);
    headers->setObjectName(QStringLiteral("id3"));
    headers->setAutoDefault(false);
    // accept is virtual, so this connection to QDialog::accept still runs CNewPageSetup::accept
    // with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button with ActionRole sends neither accepted nor rejected, so this dialog stays open
    // behind the headers dialog and keeps its typed numbers.
    connect(headers, &QPushButton::clicked, this, [this] {
        DlgHeaderFooter dialog(m_doc, this);
        dialog.exec();
    });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(sizeGroup);
    top->addWidget(orientationGroup);
    layout->addLayout(top);
    layout->addWidget(marginGroup);
    layout->addWidget(buttons);

    connect(m_width, &QLineEdit::textChanged, this, &CNewPageSetup::MatchSize);
    connect(m_height, &QLineEdit::textChanged, this, &CNewPageSetup::MatchSize);
    // activated is sent for the user's choice only. With currentIndexChanged, the setCurrentIndex
    // in MatchSize would call PickPaper and overwrite the size being typed.
    connect(m_paper, qOverload<int>(&QComboBox::activated), this, &CNewPageSetup::PickPaper);
    // clicked, unlike toggled, is not sent by setChecked, so ShowOrientation can set the buttons
    // without exchanging the sides again.
    connect(m_portrait, &QRadioButton::clicked, this, [this] { ChooseOrientation(false); });
    connect(m_landscape, &QRadioButton::clicked, this, [this] { ChooseOrientation(true); });

    const PageSizes start = m_model.InitialValues();
    // Each setText on a size edit already runs MatchSize; during the first one the height is still
    // empty and counts as 0.
    m_width->setText(QString::number(start.width));
    m_height->setText(QString::number(start.height));
    m_top->setText(QString::number(start.top));
    m_left->setText(QString::number(start.left));
    m_bottom->setText(QString::number(start.bottom));
    m_right->setText(QString::number(start.right));
    MatchSize();
}

// Selects the paper for the two typed sides, at every change of either edit.
void CNewPageSetup::MatchSize()
{
    // A text that is no size matches no paper (0 is " Другой размер").
    const auto read = [](const QLineEdit* edit) { return CNewPageSetupModel::ReadMillimetres(edit->text()).value_or(0); };
    const auto match = CNewPageSetupModel::MatchSize(read(m_width), read(m_height));
    m_paper->setCurrentIndex(match.paper);
    // Tests whether the match has an orientation at all, not which one: a value of false still
    // enters and shows portrait. Without a value the orientation stays as it is.
    if (match.landscape)
        ShowOrientation(*match.landscape);
}

// Puts the size of the picked paper into the edits; a row for which the model gives no size
// changes nothing.
void CNewPageSetup::PickPaper(int index)
{
    const auto picked = m_model.PickPaper(index);
    if (!picked)
        return;
    ShowOrientation(picked->landscape);
    // This line runs MatchSize with the new width and the old height, so the paper list may move
    // for a moment; the next line completes the pair and matches again.
    m_width->setText(QString::number(picked->width));
    m_height->setText(QString::number(picked->height));
}

void CNewPageSetup::ChooseOrientation(bool landscape)
{
    ShowOrientation(landscape);
    // The sides are exchanged only when both are sizes; a text that is no
    // size stays as typed, for OK to name.
    const std::optional<int> typedWidth = CNewPageSetupModel::ReadMillimetres(m_width->text());
    const std::optional<int> typedHeight = CNewPageSetupModel::ReadMillimetres(m_height->text());
    if (!typedWidth || !typedHeight)
        return;
    const auto [width, height] = CNewPageSetupModel::ChooseOrientation(landscape, *typedWidth, *typedHeight);
    // If the sides come back exchanged, 210 × 297 becomes 297 × 210, by way of 297 × 297 after the
    // first setText. If they come back the same, the typed text is left alone.
    if (width != *typedWidth || height != *typedHeight) {
        m_width->setText(QString::number(width));
        m_height->setText(QString::number(height));
    }
}

// Both buttons have the same parent and are therefore exclusive: checking one clears the other.
// The property records the orientation on the label, where it can be read without looking at
// pixels.
void CNewPageSetup::ShowOrientation(bool landscape)
{
    (landscape ? m_landscape : m_portrait)->setChecked(true);
    m_picture->setPixmap(SheetPicture(landscape));
    m_picture->setProperty("landscape", landscape);
}

void CNewPageSetup::accept()
{
    // Each edit is read whole; a text that is no size is named and the dialog
    // stays open on it, never read as the number it starts with.
    QString refusal;
    // Position of the refused text in the list passed to ReadTyped. The edits array below must
    // keep the same order, or the focus lands on the wrong box: field 3 is the left margin.
    int field = 0;
    const std::optional<PageSizes> typed = CNewPageSetupModel::ReadTyped(
        {m_width->text(), m_height->text(), m_top->text(), m_left->text(), m_bottom->text(), m_right->text()},
        &refusal, &field);
    if (!typed) {
        QLineEdit* const edits[] = {m_width, m_height, m_top, m_left, m_bottom, m_right};
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        edits[field]->setFocus();
        edits[field]->selectAll();
        return;
    }
    // Stored before closing, so Changed() is ready when exec() returns; after Cancel it is still
    // false.
    m_changed = m_model.Accept(*typed);
    QDialog::accept();
}
