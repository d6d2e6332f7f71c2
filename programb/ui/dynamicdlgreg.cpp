#include "programb/ui/dynamicdlgreg.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include "model/shell.h"
#include "platform/notifier.h"
#include "programb/ui/binderdialogs.h"
#include "document/tervikdoc.h"

namespace {

// Room kept for the window's frame on each side when the card grows to the
// screen's width.
constexpr int kCardFrameAllowance = 8;

// The width a line edit needs to show the text whole: the text, the edit's
// text margins and inner margins, and its frame.
int LineEditWidthFor(const QLineEdit& edit, const QString& text)
{
    const QMargins margins = edit.textMargins();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    // 2 pixels inside the frame on each side, and room for the caret.
    const int inner = edit.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 4 + 2;
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.fontMetrics().height()), &edit)
        .width();
}

} // namespace

// The strip between the label column and the value column: dragging it
// resizes the label column (the window system does not tell which edge of
// the card is dragged).
class CardColumnHandle : public QWidget {
public:
    CardColumnHandle(DynamicDlgReg& card) : QWidget(&card), m_card(card)
    {
        setObjectName(QStringLiteral("labelColumnHandle"));
        setCursor(Qt::SizeHorCursor);
        setToolTip(QStringLiteral("Ширина названий полей"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_start = event->globalPosition().toPoint().x();
        m_dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        const int x = event->globalPosition().toPoint().x();
        if (x != m_start) {
            m_card.DragLabelColumn(x - m_start);
            m_start = x;
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    DynamicDlgReg& m_card;
    int m_start = 0;
    bool m_dragging = false;
};

DynamicDlgReg::DynamicDlgReg(QWidget* parent, CTervikDoc& document, const BinderRecordValues& values,
                             bool newRecord, StoreFunction store, DeleteFunction erase)
    : DynamicDlg(parent), m_document(document), m_values(values), m_store(std::move(store)),
      m_erase(std::move(erase))
{
    m_bNewRecord = newRecord;
    setObjectName(QStringLiteral("DynamicDlgReg"));
}

DynamicDlgReg::~DynamicDlgReg() = default;

void DynamicDlgReg::OnInitDialog()
{
    PrepareLayout();
    WidenForValues();
    LayOutControls();
    m_handle = new CardColumnHandle(*this);
    m_handle->setGeometry(m_LW - 5, 10, 4, qMax(1, m_H - 20));
    m_handle->show();
    m_handle->raise();
    KeepValueColumnWidth();
}

void DynamicDlgReg::WidenForValues()
{
    // A value field holds its whole text when the card opens: the card grows
    // by what the widest value lacks, as far as the screen's width allows (the
    // window's frame included). The template keeps its stored width; only a
    // width the user sets is stored.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const int widest = screen->availableGeometry().width() - 2 * kCardFrameAllowance - 72;
    const double s = ScreenFactor();
    int lacking = 0;
    for (int i = 0; i < m_rowControls.size(); ++i) {
        const QLineEdit* value = m_rowControls.at(i).value;
        if (value == nullptr || value->text().isEmpty())
            continue;
        const int shown = CardRowPlaces(GetFieldType(i), GetRowTop(i), m_W, m_LW, s).value.width();
        lacking = qMax(lacking, LineEditWidthFor(*value, value->text()) - shown);
    }
    if (lacking > 0)
        m_W = qMax(m_W, qMin(m_W + lacking, widest));
}

void DynamicDlgReg::KeepValueColumnWidth()
{
    // The value column keeps 110 pixels (W − LW) and the card 200.
    setMinimumWidth(qMax(200, m_LW + 72 + 110));
}

void DynamicDlgReg::PrepareLayout()
{
    const CardLayout layout =
        PrepareCardLayout(m_document.body.dialogTree, m_bNewRecord, m_binderName, ScreenFactor());
    m_rows = CardRows(m_document.body.dialogTree);
    m_caption = layout.caption;
    m_face = QStringLiteral("Tahoma");
    m_pointSize = 8;
    m_rowCount = layout.rowCount;
    m_controlCount = layout.controlCount;
    m_x = m_y = 0;
    m_W = layout.W;
    m_LW = layout.LW;
    m_rowHeight = layout.rowHeight;
    m_rowGap = layout.rowGap;
    m_H = layout.H;
    m_valueX = m_LW + m_x + 10;
    m_valueWidth = m_W - m_valueX - 83;
}

int DynamicDlgReg::GetFieldType(int row) { return row >= 0 && row < m_rows.size() ? m_rows.at(row).type : 0; }

int DynamicDlgReg::GetRowTop(int row)
{
    CardLayout layout;
    layout.rowHeight = m_rowHeight;
    layout.rowGap = m_rowGap;
    return CardRowTop(row, layout);
}

QString DynamicDlgReg::GetFieldLabel(int row)
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).label : QString();
}

QString DynamicDlgReg::GetFieldValue(int row)
{
    return row >= 0 && row < m_rows.size() ? CardValueText(m_rows.at(row), m_values) : QString();
}

bool DynamicDlgReg::StoreValues()
{
    QStringList texts;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QLineEdit* value = ValueField(i);
        texts << (value ? value->text() : QString());
    }
    BinderRecordValues values = m_values;
    QStringList columns;
    QString error;
    if (!ApplyCardTexts(m_rows, texts, values, &columns, &error)) {
        ShowMessage(error, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // A new record is written once, at OK; "Изменить" keeps its values for
    // the next run of the card.
    const bool write = !m_bNewRecord || m_nCommand == 1;
    if (write && m_store && !m_store(values, columns))
        return false;
    m_values = values;
    return true;
}

bool DynamicDlgReg::EditFields()
{
    // The card's values stay with their own fields: a moved field takes its
    // value along, as the editor moved the binder table's values.
    std::vector<int> origins;
    if (!RunBinderFieldsEditor(m_document, this, &origins))
        return false;
    FollowMovedDefinitions(m_values, origins);
    return true;
}

int DynamicDlgReg::DeleteRecord()
{
    // A record the user may not delete is refused before he is asked.
    if (const QString refusal = m_deleteRefusal ? m_deleteRefusal() : QString(); !refusal.isEmpty()) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        return 2;
    }
    if (ShowMessage(QStringLiteral("Удалить запись о зарегистрированном документе?"), MsgButtons::YesNo,
                    MsgIcon::Question) != MsgReply::Yes)
        return 2;
    if (!m_erase || !m_erase(m_values.bookId))
        return 2;
    m_document.m_bEditBufferChanged = 1;
    m_bAccepted = 1;
    return 1;
}

void DynamicDlgReg::DragLabelColumn(int dx)
{
    // The label column keeps at least 15 pixels, the card at least 200.
    if (dx == 0 || m_LW + dx < 15 || width() + dx < 200)
        return;
    const int a = width() + dx;
    m_sizeMode = CardSizeLabelColumn;
    resize(a, height());
    // The resize may reach the window later (or not at all when the size
    // stays): the columns follow the drag now.
    if (m_sizeMode == CardSizeLabelColumn)
        OnSize(a);
}

void DynamicDlgReg::OnSize(int a)
{
    if (m_bInLayout)
        return;
    // The card shown at the width it was laid out for (its first resize
    // event): nothing moves, and nothing is stored.
    if (m_sizeMode == CardSizeNone && a == m_W + 72)
        return;
    // The window's own edge resizes the value column.
    const int mode = m_sizeMode == CardSizeNone ? CardSizeValueColumn : m_sizeMode;
    CRaz* page = m_document.body.dialogTree.GetRaz(0);
    if (page) {
        const CardWidths widths = ResizeCardColumns(page->header, mode, a, {m_W, m_LW});
        m_W = widths.W;
        m_LW = widths.LW;
        PlaceRowsAgain(a);
    }
    const CardFrameRects frame = CardFramePlacesResized(a, m_H, ScreenFactor());
    if (m_frame)
        m_frame->setGeometry(frame.frame);
    for (int i = 0; i < 5; ++i)
        if (m_buttons[i])
            m_buttons[i]->setGeometry(frame.buttons[i]);
    if (m_handle)
        m_handle->setGeometry(m_LW - 5, 10, 4, qMax(1, m_H - 20));
    m_sizeMode = CardSizeNone;
    KeepValueColumnWidth();
}

void DynamicDlgReg::PlaceRowsAgain(int a)
{
    const double s = ScreenFactor();
    for (int i = 0; i < m_rowControls.size(); ++i) {
        const RowControls& row = m_rowControls.at(i);
        const CardRowRects rects = CardRowPlacesResized(GetFieldType(i), GetRowTop(i), a, m_LW, s);
        row.label->setGeometry(rects.label);
        if (row.value)
            row.value->setGeometry(rects.value);
        if (row.first)
            row.first->setGeometry(rects.button1);
        if (row.second)
            row.second->setGeometry(rects.button2);
    }
}
