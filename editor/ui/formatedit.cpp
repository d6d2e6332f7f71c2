/*
 * Shows the fonts of the item text and of the structure for editing, above a legend of the colours
 * used to highlight markup. The constructor fills the controls from g_userSettings, and OK writes
 * them back there once both sizes have been read. The look table chosen by the profile's resource
 * set gives only the title and the ids; layout and behaviour are the same for both.
 */
#include "editor/ui/formatedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "editor/markupcolorizer.h"
#include "editor/ui/fontfacecombo.h"
#include "editor/ui/updown.h"
#include "fields/numberwords.h"
#include "model/usersettings.h"
#include "platform/notifier.h"
#include "platform/program.h"

// A named namespace: the unity build compiles several dialogs in one unit.
namespace formatedit_ui {

QString Id(int id) { return QStringLiteral("id%1").arg(id); }

// The dialog as each program shows it.
struct FormatEditLook {
    int dialogId;
    const char* title;
    // Must keep the same order and length as kLegend, because one loop index picks the id here and
    // the label and colour there.
    int legendIds[6]; // in the order of kLegend
};

// The legend ids are listed one by one because they need not be consecutive: the second look goes
// from 1047 to 1049.
const FormatEditLook kLookA = {258, "Шрифт текста/структуры", {1017, 1018, 1019, 1020, 1021, 1022}};
const FormatEditLook kLookB = {241, "Шрифты текста/структуры", {1047, 1049, 1050, 1051, 1052, 1053}};

struct LegendRow {
    MarkupClass cls;
    const char* label;
};

const LegendRow kLegend[6] = {
    {MarkupClass::Keyword, "Ключевые слова (если,то,иначе,и,или,не)"},
    {MarkupClass::Name, "Переменные"},
    {MarkupClass::Label, "Модификаторы значений переменных"},
    {MarkupClass::Literal, "Постоянные данные (строки, цифры, даты)"},
    {MarkupClass::Markup, "Команды форматирования"},
    {MarkupClass::Condition, "Комментарии"},
};

// A size box's number, read whole by the one number reader as a whole
// number of 0 … 65535 (the field named `field` in its refusal); a size below
// the least the settings accept takes the default they give it when read.
// Nothing, with the refusal shown and the box focused, for a text that is no
// such number.
std::optional<int32_t> ReadSize(const QString& field, QLineEdit* edit, int32_t fallback)
{
    QString refusal;
    // The range is checked as part of reading: 65535 is accepted, while 65536 gives no value and
    // fills `refusal`.
    const std::optional<qint64> value = CParserNumbers::ReadFieldInteger(field, edit->text(), 0, 65535, &refusal);
    if (!value) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    const int32_t size = int32_t(*value);
    // A number below the minimum is not refused: the caller gets `fallback` in its place, without
    // a message and without the box changing. A size equal to the minimum is kept.
    return size < CUserSettings::kMinFontSize ? fallback : size;
}

} // namespace formatedit_ui

// ---- the colour band -----------------------------------------------------------------------

CColourBand::CColourBand(const QColor& colour, QWidget* parent) : QAbstractButton(parent), m_colour(colour)
{
    // The band is a button only by its base class; without focus it stays out of the tab order.
    setFocusPolicy(Qt::NoFocus);
}

// As wide as 38 spaces in the current font, so the width follows the font while the height stays
// at 14.
QSize CColourBand::sizeHint() const { return {fontMetrics().horizontalAdvance(QString(38, u' ')), 14}; }

// Fills the whole rectangle and draws no frame, text or pressed state, so a click changes nothing
// on screen.
void CColourBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

// ---- the dialog ----------------------------------------------------------------------------

CDlgFormatEdit::CDlgFormatEdit(QWidget* parent) : QDialog(parent)
{
    // By the profile's resource set.
    const formatedit_ui::FormatEditLook* const looks[2] = {&formatedit_ui::kLookA, &formatedit_ui::kLookB};
    // The resource set indexes a two-entry array, so it must be 0 or 1.
    const formatedit_ui::FormatEditLook& look = *looks[CurrentProfile().resourceSet];
    setObjectName(formatedit_ui::Id(look.dialogId));
    setWindowTitle(QString::fromUtf8(look.title));

    // Builds the face and size controls of one font and returns them through the last two
    // arguments, which point at members that accept reads later.
    auto fontGroup = [&](const QString& title, int faceId, int sizeId, int upDownId, const QString& face,
                         int32_t size, CFontFaceCombo** faceBox, QLineEdit** sizeBox) {
        // The title makes the two size fields distinguishable: "Шрифт структуры" gives "Шрифт
        // структуры: размер". accept passes the same names to ReadSize, so the arrows and a
        // refusal name a field alike; a changed title has to be changed there too.
        const QString sizeName = title + QStringLiteral(": размер");
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        *faceBox = new CFontFaceCombo(group);
        (*faceBox)->setObjectName(formatedit_ui::Id(faceId));
        (*faceBox)->SetFace(face);
        grid->addWidget(*faceBox, 0, 0, 1, 2);
        *sizeBox = new QLineEdit(QString::number(size), group);
        (*sizeBox)->setObjectName(formatedit_ui::Id(sizeId));
        (*sizeBox)->setMaximumWidth(60);
        auto* upDown = new CUpDown(*sizeBox, group);
        upDown->setObjectName(formatedit_ui::Id(upDownId));
        // The same bounds as in ReadSize, so the arrows cannot reach a number that OK would
        // refuse.
        upDown->SetField(sizeName, 0, 65535);
        auto* label = new QLabel(QStringLiteral("Размер шрифта"), group);
        label->setWordWrap(true);
        label->setBuddy(*sizeBox);
        grid->addWidget(label, 1, 0);
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(*sizeBox);
        box->addWidget(upDown);
        box->addStretch();
        grid->addLayout(box, 1, 1);
        return group;
    };
    QGroupBox* textGroup =
        fontGroup(QStringLiteral("Шрифт текста пунктов"), 1014, 1213, 1168, g_userSettings.editorFontFace,
                  g_userSettings.editorFontSize, &m_textFace, &m_textSize);
    QGroupBox* structureGroup =
        fontGroup(QStringLiteral("Шрифт структуры"), 1015, 1214, 1169, g_userSettings.structureFontFace,
                  g_userSettings.structureFontSize, &m_structureFace, &m_structureSize);

    auto* legend = new QGroupBox(QStringLiteral(" Значение подсветки текста в инструкциях"), this);
    auto* legendGrid = new QGridLayout(legend);
    for (int i = 0; i < 6; ++i) {
        // The colour is taken from the colorizer itself, so the legend follows any change of the
        // highlighting styles.
        const MarkupStyle style = CMarkupColorizer::Style(formatedit_ui::kLegend[i].cls);
        auto* band = new CColourBand(QColor::fromRgb(style.rgb), legend);
        band->setObjectName(formatedit_ui::Id(look.legendIds[i]));
        auto* label = new QLabel(QString::fromUtf8(formatedit_ui::kLegend[i].label), legend);
        label->setWordWrap(true);
        legendGrid->addWidget(band, i, 0);
        legendGrid->addWidget(label, i, 1);
    }
    legendGrid->setColumnStretch(1, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(formatedit_ui::Id(1));
    ok->setDefault(true);
    // accept is virtual and overridden here; it closes the dialog only when both sizes can be
    // read.
    connect(ok, &QPushButton::clicked, this, &CDlgFormatEdit::accept);
    auto* cancel = new QPushButton(QStringLiteral("Отменить"), this);
    cancel->setObjectName(formatedit_ui::Id(2));
    connect(cancel, &QPushButton::clicked, this, &CDlgFormatEdit::reject);

    auto* fonts = new QHBoxLayout;
    fonts->addWidget(textGroup);
    fonts->addWidget(structureGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fonts);
    layout->addWidget(legend);
    layout->addLayout(buttons);
}

void CDlgFormatEdit::accept()
{
    // Both sizes are read before anything is stored.
    const std::optional<int32_t> textSize = formatedit_ui::ReadSize(
        QStringLiteral("Шрифт текста пунктов: размер"), m_textSize, CUserSettings::kDefaultEditorFontSize);
    // ReadSize has already shown the refusal and focused the box, so returning is enough to leave
    // the dialog open for a correction. If both sizes are bad, only this first one is reported.
    if (!textSize)
        return;
    const std::optional<int32_t> structureSize = formatedit_ui::ReadSize(
        QStringLiteral("Шрифт структуры: размер"), m_structureSize, CUserSettings::kDefaultStructureFontSize);
    // The text size read above is dropped as well, so a bad structure size leaves all four
    // settings as they were.
    if (!structureSize)
        return;
    // The faces are stored as they stand in the boxes, including a name typed by hand that is not
    // in the list.
    g_userSettings.editorFontFace = m_textFace->Face();
    g_userSettings.editorFontSize = *textSize;
    g_userSettings.structureFontFace = m_structureFace->Face();
    g_userSettings.structureFontSize = *structureSize;
    QDialog::accept();
}
