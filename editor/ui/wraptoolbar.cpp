/*
 * Turns the actions added to a widget into text buttons and sets them in rows that wrap at the
 * widget's width. Qt reports a change of the action list through actionEvent, which creates,
 * shows, hides or deletes the matching button and updates the file-local FlowLayout. One routine,
 * Arrange, both measures the height for a given width and places the buttons, so the two agree. No
 * table links actions to buttons: ButtonOf finds a button by its default action.
 */
#include "editor/ui/wraptoolbar.h"

#include <QAction>
#include <QActionEvent>
#include <QLayout>
#include <QStyle>
#include <QToolButton>
#include <QWidgetItem>
#include <algorithm>
#include <vector>

namespace {

// Lays its items out left to right in rows as wide as it is given, each item
// at its size hint; a row that is full starts the next one.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent) : QLayout(parent) {}
    // The layout owns its items but not the widgets in them: deleting a QWidgetItem leaves the
    // button to its parent widget.
    ~FlowLayout() override
    {
        for (QLayoutItem* item : m_items)
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.push_back(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override
    {
        // Qt walks a layout by raising the index until it gets null, so an index past the end must
        // be answered, not asserted.
        return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = m_items[size_t(index)];
        m_items.erase(m_items.begin() + index);
        return item;
    }
    // Inserts before the item of `before` (at the end when none).
    void InsertWidget(QWidget* widget, QWidget* before)
    {
        addChildWidget(widget);
        // With no `before` the predicate is false for every item, so the search ends at end() and
        // the widget is appended.
        auto at = std::find_if(m_items.begin(), m_items.end(),
                               [before](QLayoutItem* item) { return before && item->widget() == before; });
        m_items.insert(at, new QWidgetItem(widget));
        invalidate();
    }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    // One row of every item.
    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (QLayoutItem* item : m_items) {
            // The item of a hidden button counts as empty, so it takes neither width nor a gap.
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            width += (width > 0 ? Spacing() : 0) + hint.width();
            height = std::max(height, hint.height());
        }
        return QSize(width, height) + Margins();
    }
    // The widest item; the rows then take the height they need.
    QSize minimumSize() const override
    {
        QSize least;
        for (QLayoutItem* item : m_items)
            if (!item->isEmpty())
                least = least.expandedTo(item->sizeHint());
        return least + Margins();
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        Arrange(rect, true);
    }

private:
    // QLayout reports an unset spacing as -1, which would make neighbours overlap by a pixel.
    int Spacing() const { return std::max(spacing(), 0); }
    QSize Margins() const
    {
        const QMargins m = contentsMargins();
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    // Places the items (when `place`) and returns the height the rows take.
    int Arrange(const QRect& rect, bool place) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        int x = area.x();
        int y = area.y();
        int rowHeight = 0;
        for (QLayoutItem* item : m_items) {
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            // The first item of a row stays there even when it is too wide, or an empty row would
            // precede it. QRect::right() is the last pixel inside, hence the + 1: in a 100 wide
            // area two 48 wide items with a gap of 4 just fit.
            if (x > area.x() && x + hint.width() > area.right() + 1) {
                x = area.x();
                y += rowHeight + Spacing();
                rowHeight = 0;
            }
            if (place)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + Spacing();
            rowHeight = std::max(rowHeight, hint.height());
        }
        // y already contains the top margin. Two rows of 22 with a gap of 4 and margins of 2 give
        // 2 + 22 + 4 + 22 + 2 = 52.
        return y + rowHeight - rect.y() + contentsMargins().bottom();
    }

    std::vector<QLayoutItem*> m_items;
};

} // namespace

CWrapToolBar::CWrapToolBar(const QString& title, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(title);
    auto* layout = new FlowLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QToolButton* CWrapToolBar::ButtonOf(const QAction* action) const
{
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

void CWrapToolBar::actionEvent(QActionEvent* event)
{
    QAction* action = event->action();
    // The cast holds because the constructor installs a FlowLayout; setting another layout on this
    // widget would break it.
    auto* flow = static_cast<FlowLayout*>(layout());
    switch (event->type()) {
    case QEvent::ActionAdded: {
        if (action->isSeparator())
            break;
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setDefaultAction(action);
        button->setVisible(action->isVisible());
        flow->InsertWidget(button, ButtonOf(event->before()));
        break;
    }
    case QEvent::ActionChanged:
        if (QToolButton* button = ButtonOf(action)) {
            button->setVisible(action->isVisible());
            flow->invalidate();
        }
        break;
    case QEvent::ActionRemoved:
        if (QToolButton* button = ButtonOf(action)) {
            // removeWidget deletes the layout's item, which would otherwise point to the deleted
            // button.
            flow->removeWidget(button);
            delete button;
        }
        break;
    default: break;
    }
    QWidget::actionEvent(event);
}
