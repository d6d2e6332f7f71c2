/*
 * Draws style previews and runs the list and font boxes that offer them as galleries. A model item
 * holds just a number and a check state; the delegate turns the number into a picture, which is
 * drawn once and then kept. The list moves its current item by keyboard and reports picks through
 * signals, leaving the action to whoever connects. A font box adds a grip to its popup, and the
 * two work on one stored size through callbacks, so a dragged height lasts to the next opening.
 * The fill functions give a box its items first and clear the choice last.
 */
#include "programb/ui/gallery.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QFont>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

#include "programb/ribbontables.h"

namespace progb {

namespace {

// How a quick-style picture shows its style: the shipped style table
// ("stylesgallery.dat") holds the same sizes and alignments, and faces for
// which these are the metric-compatible stand-ins.
struct QuickStyleLook {
    const char* family;
    int size;       // points
    int alignment;  // 0 left, 1 centre, 2 right, 3 justify
    int indent;     // first-line indent, mm
    int spacing;    // extra room between lines, mm
    // Written without an alpha byte; QColor::fromRgb ignores alpha, so the colour still comes out
    // opaque.
    QRgb accent;
};

// A row's position is the style number kept in Qt::UserRole, so moving rows changes which picture
// an id shows. If kQuickStyleCount grows without new rows, the rest are zero-filled, with a null
// family.
const QuickStyleLook kQuickStyleLooks[kQuickStyleCount] = {
    {"Liberation Serif", 12, 3, 10, 0, 0x2B4A78}, {"Liberation Serif", 14, 3, 12, 0, 0x2B4A78},
    {"Liberation Serif", 10, 3, 8, 0, 0x2B4A78},  {"Liberation Serif", 12, 0, 0, 0, 0x2B4A78},
    {"Liberation Sans", 11, 3, 10, 0, 0x3A7A48},  {"Liberation Sans", 13, 3, 12, 0, 0x3A7A48},
    {"Liberation Sans", 9, 0, 0, 0, 0x3A7A48},    {"Liberation Serif", 12, 3, 10, 6, 0x7A4A2B},
    {"Liberation Serif", 11, 3, 8, 4, 0x7A4A2B},  {"Liberation Serif", 12, 1, 0, 0, 0x6A2B78},
    {"Liberation Serif", 12, 2, 0, 0, 0x6A2B78},  {"Liberation Mono", 10, 0, 0, 0, 0x4A4A4A},
    {"Liberation Serif", 12, 3, 12, 5, 0x1F5F8B}, {"Liberation Sans", 12, 3, 12, 5, 0x1F5F8B},
    {"Liberation Serif", 13, 3, 15, 0, 0x8B1F2F}, {"Liberation Sans", 16, 1, 0, 0, 0x8B1F2F},
};

// Indexes the table without a check of its own: QuickStylePicture tests the range before calling.
QPixmap DrawQuickStylePicture(int number)
{
    const QuickStyleLook& look = kQuickStyleLooks[number];
    QPixmap picture(kQuickStylePictureWidth, kQuickStylePictureHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0xB0, 0xB8, 0xC4));
    p.drawRect(0, 0, kQuickStylePictureWidth - 1, kQuickStylePictureHeight - 1);

    // A heading in the style's face and size.
    QFont font(QString::fromLatin1(look.family));
    // The point size plus 2 serves as pixels: 12 gives 14, 16 gives 18. The table's sizes, 9 to
    // 16, stay inside the limits.
    font.setPixelSize(qBound(9, look.size + 2, 20));
    p.setFont(font);
    p.setPen(QColor::fromRgb(look.accent));
    const Qt::Alignment heading = look.alignment == 1   ? Qt::AlignHCenter
                                  : look.alignment == 2 ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    const int headingHeight = QFontMetrics(font).height();
    p.drawText(QRect(4, 2, kQuickStylePictureWidth - 8, headingHeight), heading | Qt::AlignVCenter,
               QStringLiteral("Аа"));

    // The paragraph as lines: their thickness follows the size, their gaps
    // the spacing, the first one the indent, their ends the alignment.
    const qreal thickness = qBound(1.0, look.size / 8.0, 2.2);
    // At 12 points the thickness is 1.5, so lines are 4 pixels apart with no spacing and 6 with a
    // spacing of 6.
    const qreal step = thickness + 2.5 + look.spacing / 3.0;
    p.setPen(QPen(QColor(0x70, 0x78, 0x84), thickness));
    const int left = 4, right = kQuickStylePictureWidth - 4;
    qreal y = 4 + headingHeight + 2;
    // `last` looks one step ahead. In a picture 48 high the limit is 45: with a step of 4, a line
    // at 42 is the last, since 46 would pass it.
    for (int line = 0; y < kQuickStylePictureHeight - 3; ++line, y += step) {
        const bool first = line == 0, last = y + step >= kQuickStylePictureHeight - 3;
        qreal from = left + (first ? look.indent / 2.0 : 0);
        qreal to = right;
        // Over a span of 56 pixels the second line of each three is 39.2 long and the others 47.6,
        // which makes the ragged edge. Justified lines use this width for the last line alone.
        const qreal width = (line % 3 == 1 ? 0.7 : 0.85) * (right - left);
        if (look.alignment == 0 || (look.alignment == 3 && last))
            to = left + width;
        else if (look.alignment == 1) {
            // Centred and right-aligned lines replace the start set above, so an indent has no
            // effect on them. A centred line of 39.2 runs from 12.4 to 51.6.
            from = (left + right - width) / 2;
            to = from + width;
        } else if (look.alignment == 2)
            from = right - width;
        p.drawLine(QPointF(from, y), QPointF(to, y));
    }
    return picture;
}

class CQuickStylesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view passes one painter from item to item, so the pen and brush set here must not
        // leak into the next cell.
        painter->save();
        const QRect cell = option.rect;
        const bool hot = option.state & QStyle::State_MouseOver;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Filled before the picture, so it shows only around it: in a cell of 72 x 56 the margin
        // is 4 pixels and the fill starts 1 pixel in, leaving a band of 3.
        if (hot)
            painter->fillRect(cell.adjusted(1, 1, -1, -1), QColor(0xFF, 0xE7, 0xA2));
        const QPixmap picture = QuickStylePicture(index.data(Qt::UserRole).toInt());
        painter->drawPixmap(cell.x() + (cell.width() - picture.width()) / 2,
                            cell.y() + (cell.height() - picture.height()) / 2, picture);
        if (checked) {
            painter->setPen(QPen(QColor(0xE0, 0x8A, 0x20), 2));
            painter->setBrush(Qt::NoBrush);
            // Half of the 2-pixel pen falls outside the rectangle's line; the inset of 1.5 keeps
            // the whole stroke within the cell.
            painter->drawRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5));
        }
        // The keyboard's current item: a dotted frame inside the cell.
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(QColor(0x20, 0x40, 0x80), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(3, 3, -4, -4));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(kQuickStyleItemWidth, kQuickStyleItemHeight);
    }
};

} // namespace

QPixmap QuickStylePicture(int number)
{
    // Filled on demand and kept until the program ends. QPixmap needs a running QGuiApplication,
    // so the first call must come after it is created. A number out of range gives a null pixmap,
    // which paints nothing.
    static QPixmap pictures[kQuickStyleCount];
    if (number < 0 || number >= kQuickStyleCount)
        return QPixmap();
    if (pictures[number].isNull())
        pictures[number] = DrawQuickStylePicture(number);
    return pictures[number];
}

QStandardItemModel* MakeQuickStylesModel(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    for (int i = 0; i < kQuickStyleCount; ++i) {
        auto* item = new QStandardItem;
        item->setData(i, Qt::UserRole);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        // Without Qt::ItemIsUserCheckable a click does not toggle the check state; it changes only
        // when code sets it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        model->appendRow(item);
    }
    return model;
}

// ---- the quick-styles list -------------------------------------------------------

CQuickStylesList::CQuickStylesList(QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Icon mode lets items be moved freely by default; Static pins them and turns dragging off.
    setMovement(QListView::Static);
    // Holds because the delegate returns the same size for every index.
    setUniformItemSizes(true);
    setGridSize(QSize(kQuickStyleItemWidth, kQuickStyleItemHeight));
    setIconSize(QSize(kQuickStylePictureWidth, kQuickStylePictureHeight));
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // ScrollRows counts in pixels and depends on this mode.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setItemDelegate(new CQuickStylesDelegate(this));
}

void CQuickStylesList::focusInEvent(QFocusEvent* event)
{
    // A click picks what it lands on: the list does not move under it.
    if (event->reason() == Qt::MouseFocusReason) {
        QListView::focusInEvent(event);
        return;
    }
    // The search does not stop at the first match: with several checked items the last one becomes
    // current, with none the first row.
    if (model() && !currentIndex().isValid() && model()->rowCount() > 0) {
        QModelIndex start = model()->index(0, 0);
        for (int row = 0; row < model()->rowCount(); ++row)
            if (model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                start = model()->index(row, 0);
        // NoUpdate moves the current item without selecting it. This comes before the base class's
        // handler, which picks a current item itself when there is none.
        selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
    }
    QListView::focusInEvent(event);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void CQuickStylesList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Shift is not tested, so Shift+Enter picks as well. With no current item the key goes on to
    // the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (currentIndex().isValid()) {
            Q_EMIT itemChosen(currentIndex());
            event->accept();
            return;
        }
    }
    // Caught ahead of the base class, which would take Down as a move to another item.
    if (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        Q_EMIT dropDownAsked();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// The scroll bar clamps the value, so asking for rows past either end stops at that end. Two rows
// of 56 add 112 pixels.
void CQuickStylesList::ScrollRows(int rows)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + rows * kQuickStyleItemHeight);
}

// ---- the grip ----------------------------------------------------------------------

CGalleryGrip::CGalleryGrip(Qt::Orientations directions, std::function<QSize()> size,
                           std::function<void(QSize)> resize, QWidget* parent)
    : QWidget(parent), m_directions(directions), m_size(std::move(size)), m_resize(std::move(resize))
{
    // Both callbacks must be set, as calling an empty std::function throws. Any direction other
    // than purely vertical gets the diagonal cursor.
    setCursor(directions == Qt::Vertical ? Qt::SizeVerCursor : Qt::SizeFDiagCursor);
    setFixedHeight(10);
}

QSize CGalleryGrip::sizeHint() const { return QSize(40, 10); }

void CGalleryGrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::NoPen);
    p.setBrush(palette().dark());
    // Four dots of 2 pixels, 4 apart, take 14 pixels: centred for a vertical grip, otherwise flush
    // with the right edge.
    const int x0 = m_directions == Qt::Vertical ? width() / 2 - 6 : width() - 14;
    for (int i = 0; i < 4; ++i)
        p.drawRect(x0 + i * 4, height() / 2 - 1, 2, 2);
}

void CGalleryGrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Global coordinates, because the grip moves with the popup it resizes and local ones would
    // shift during the drag. Each move is added to the size at the press, so rounding or limits do
    // not build up.
    m_pressedAt = event->globalPosition().toPoint();
    m_sizeAtPress = m_size();
}

void CGalleryGrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QPoint moved = event->globalPosition().toPoint() - m_pressedAt;
    QSize size = m_sizeAtPress;
    if (m_directions & Qt::Horizontal)
        size.setWidth(qMax(kQuickStyleItemWidth, size.width() + moved.x()));
    // Starting from 300, a drag of 280 pixels up gives 40, not 20.
    if (m_directions & Qt::Vertical)
        size.setHeight(qMax(40, size.height() + moved.y()));
    // The grip resizes nothing itself; the callback gets the wanted size on each move of the drag.
    m_resize(size);
}

void CGalleryGrip::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

// ---- the font galleries ------------------------------------------------------------

void CFontFaceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    if (index.data(kGalleryHeadingRole).toBool()) {
        painter->fillRect(option.rect, option.palette.window().color().darker(108));
        QFont font = option.font;
        font.setBold(true);
        painter->setFont(font);
        // Headings have no item flags and so count as disabled; naming the Active group keeps
        // their text from being greyed.
        painter->setPen(option.palette.color(QPalette::Active, QPalette::WindowText));
        painter->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
        return;
    }
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    const bool enabled = option.state & QStyle::State_Enabled;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(option.palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                                         selected ? QPalette::HighlightedText : QPalette::Text));
    // The item's text doubles as the family name; Qt substitutes another face when it has no such
    // family.
    QFont font(text);
    font.setPointSize(15);
    painter->setFont(font);
    const QRect room = option.rect.adjusted(4, 0, 0, 0);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()));
    painter->restore();
}

QSize CFontFaceDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width is measured in the view's font, not in the 15-point face that paint uses; a name
    // that turns out wider is cut there with an ellipsis.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kFontFaceItemHeight);
}

namespace {

// Leaves the painting to the standard delegate and fixes only the row height.
class CFontSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kFontSizeItemHeight);
    }
};

} // namespace

// itemHeight divides the height and must not be zero. A drop-down of 200 with items of 30 shows 6.
CGalleryComboBox::CGalleryComboBox(QSize dropDownSize, int itemHeight, QWidget* parent)
    : QComboBox(parent), m_dropDownSize(dropDownSize), m_itemHeight(itemHeight)
{
    setEditable(true);
    // Typed text that matches no item is not added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // The drop-down shows as many items as its height holds.
    setMaxVisibleItems(qMax(1, dropDownSize.height() / itemHeight));
}

void CGalleryComboBox::showPopup()
{
    // The base class goes first: it places the popup and fits it to the items, and the size set
    // below then replaces that fit.
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    // Without a popup window of its own, the resize below would act on the window that holds the
    // box.
    if (!popup || popup == window())
        return;
    // Made once per popup; QPointer turns null if the popup takes the grip down with it, and the
    // next opening makes another. A popup without a box layout gets no grip but is still sized.
    if (!m_grip) {
        if (auto* layout = qobject_cast<QBoxLayout*>(popup->layout())) {
            m_grip = new CGalleryGrip(
                Qt::Vertical, [this] { return m_dropDownSize; },
                [this, popup](QSize size) {
                    // Only the height is stored; the width stays as it was given to the
                    // constructor.
                    m_dropDownSize.setHeight(size.height());
                    popup->resize(popup->width(), size.height());
                },
                popup);
            layout->addWidget(m_grip);
        }
    }
    // The gallery's own size, kept on the screen.
    int height = m_dropDownSize.height();
    // With the popup at 700 and the screen's bottom at 1039, the height is at most 339. The stored
    // size is not reduced, so a later opening with more room gets it back.
    if (const QScreen* screen = popup->screen())
        height = qMin(height, screen->availableGeometry().bottom() - popup->y());
    // The floor of three items is applied after the screen limit and wins over it. The popup is
    // never narrower than the box.
    popup->resize(qMax(m_dropDownSize.width(), width()), qMax(height, 3 * m_itemHeight));
}

void FillFontFaceBox(QComboBox* box, const QStringList& families)
{
    // Owned by the box, which deletes it when it is destroyed.
    auto* model = new QStandardItemModel(box);
    for (const FontGalleryItem& entry : FontFaceGallery(families)) {
        auto* item = new QStandardItem(entry.text);
        if (entry.label) {
            // With no flags a heading can be neither picked nor reached by the arrows; the role
            // tells the delegate to draw it as a band.
            item->setFlags(Qt::NoItemFlags);
            item->setData(true, kGalleryHeadingRole);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        model->appendRow(item);
    }
    box->setModel(model);
    box->view()->setItemDelegate(new CFontFaceDelegate(box->view()));
    // setModel makes the first enabled item current and puts its name in the edit field, so the
    // choice is cleared after it.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void FillFontSizeBox(QComboBox* box)
{
    // Appends to what the box holds, so a second call would repeat the sizes, while
    // FillFontFaceBox replaces the whole model.
    box->addItems(FontSizeGallery());
    box->view()->setItemDelegate(new CFontSizeDelegate(box->view()));
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace progb
