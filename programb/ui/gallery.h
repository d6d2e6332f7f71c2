#pragma once
// The galleries of program B's ribbon: the quick-styles gallery (command 319:
// sixteen pictures of 64 x 48 in items of 72 x 56, the item last picked shown
// with a frame), the font-face gallery 2773 (each family drawn in its own face
// at 15 points) and the font-size gallery 2716, as the drop-down lists of the
// font boxes 7618 and 7619, and the grip that resizes a drop-down.
#include <QComboBox>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QStandardItemModel;

namespace progb {

// The picture of quick style `number` (0 to 15), 64 x 48.
QPixmap QuickStylePicture(int number);

// The sixteen items of the quick-styles collection; item i has the id i
// (Qt::UserRole) and shows picture i.
QStandardItemModel* MakeQuickStylesModel(QObject* parent);

// A quick-styles list: icon mode, items of 72 x 56 without captions, the
// checked item (Qt::CheckStateRole) drawn with a frame.
class CQuickStylesList : public QListView {
    Q_OBJECT
public:
    explicit CQuickStylesList(QWidget* parent = nullptr);
    // Scrolls by whole rows (negative: up).
    void ScrollRows(int rows);

Q_SIGNALS:
    // Enter (or Space) on the current item: the keyboard's pick.
    void itemChosen(const QModelIndex& index);
    // Alt+Down: the keyboard asks for the larger drop-down.
    void dropDownAsked();

protected:
    // With the focus the list shows a current item (the checked one, else
    // the first) that the arrows move, drawn with a frame of its own.
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The grip at the foot of a drop-down: dragging it gives the new size, in the
// directions allowed, to `resize`.
class CGalleryGrip : public QWidget {
    Q_OBJECT
public:
    CGalleryGrip(Qt::Orientations directions, std::function<QSize()> size, std::function<void(QSize)> resize,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientations m_directions;
    std::function<QSize()> m_size;
    std::function<void(QSize)> m_resize;
    QPoint m_pressedAt;
    QSize m_sizeAtPress;
    bool m_dragging = false;
};

// Draws the items of the font-face gallery: a family in its own face at 15
// points, moved 4 pixels right, on one line, cut with an ellipsis; a heading
// («Недавно использованные шрифты», «Все шрифты») in bold on a shaded band.
class CFontFaceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Marks an item of a font gallery as a heading (not a choice).
constexpr int kGalleryHeadingRole = Qt::UserRole + 1;

// An editable font box whose drop-down is a gallery of a given size that the
// user can make taller.
class CGalleryComboBox : public QComboBox {
    Q_OBJECT
public:
    CGalleryComboBox(QSize dropDownSize, int itemHeight, QWidget* parent = nullptr);
    void showPopup() override;
    QSize DropDownSize() const { return m_dropDownSize; }

private:
    QSize m_dropDownSize;
    int m_itemHeight;
    QPointer<CGalleryGrip> m_grip;
};

// Fills the font-face box from the families (the gallery's order) and the
// font-size box with the sixteen sizes; the edit fields start empty.
void FillFontFaceBox(QComboBox* box, const QStringList& families);
void FillFontSizeBox(QComboBox* box);

} // namespace progb
