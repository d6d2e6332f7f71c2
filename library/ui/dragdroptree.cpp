/*
 * Shows a library model as a tree widget and turns mouse, keyboard and drag input into changes of
 * that model. Each row carries the address of its model item, and Rebuild throws the rows away and
 * makes them again from the model, so row pointers do not outlive it. During a drag the source's
 * selected item and the target's highlighted item are the two ends of the move, which DropFrom
 * hands to the model. A flag set during rebuilds keeps the widget's own signals from writing back
 * into the model. Label edits pass through a delegate and a zero timer before the tree checks them
 * and emits a signal.
 */
#include "library/ui/dragdroptree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "model/ui/chosenitem.h"
#include "platform/notifier.h"

const QString CDragDropTreeCtrl2::kDragMimeType = QStringLiteral("application/x-tervik-library-item");

namespace dragdroptree_detail {

// The tree a library drag started in, for a drop whose event does not name
// its source. Cleared when that tree goes.
QPointer<CDragDropTreeCtrl2>& DragSourceTree()
{
    static QPointer<CDragDropTreeCtrl2> source;
    return source;
}

// The data role under which a row keeps its model item's address as an integer. AddLevel writes it
// and ModelItem reads it back; the row does not own the item.
constexpr int kItemRole = Qt::UserRole + 1;
// The distance from an edge of the tree within which a drag scrolls it.
constexpr int kScrollMargin = 10;

QPixmap FolderPicture(bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(150, 110, 0));
    p.setBrush(QColor(240, 200, 60));
    p.drawRect(1, 3, 6, 2);
    if (open) {
        p.drawRect(1, 5, 12, 8);
        p.setBrush(QColor(255, 225, 110));
        const QPointF front[] = {{3, 7}, {15, 7}, {13, 13}, {1, 13}};
        p.drawPolygon(front, 4);
    } else {
        p.drawRect(1, 5, 13, 8);
    }
    return pixmap;
}

QPixmap PagePicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
    p.setPen(QColor(70, 90, 170));
    for (int y = 4; y <= 11; y += 2)
        p.drawLine(5, y, 11, y);
    return pixmap;
}

QPixmap GridPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 90, 40));
    p.setBrush(QColor(220, 240, 220));
    p.drawRect(1, 2, 13, 11);
    // Gives column lines at x = 5, 9 and 13; the loop below gives row lines at y = 5, 8 and 11.
    for (int x = 5; x < 14; x += 4)
        p.drawLine(x, 2, x, 13);
    for (int y = 5; y < 13; y += 3)
        p.drawLine(1, y, 14, y);
    return pixmap;
}

// Searches the whole branch below parent, which itself does not count, so a model's root is never
// found. It compares addresses only and never reads through wanted, which lets Holds test a
// pointer whose item may have been deleted.
bool Contains(const LibraryTreeItem* parent, const LibraryTreeItem* wanted)
{
    for (const auto& child : parent->children) {
        if (child.get() == wanted || Contains(child.get(), wanted))
            return true;
    }
    return false;
}

} // namespace dragdroptree_detail

using namespace dragdroptree_detail;

// The in-place label editor: at most 64 characters; the text it ends with
// goes to the tree's own check and rename, never straight into the item.
class CLibraryLabelDelegate : public QStyledItemDelegate {
public:
    explicit CLibraryLabelDelegate(CDragDropTreeCtrl2* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(kLibraryLabelMaxLength);
        return editor;
    }

    // Nothing is written to the row here: the model is the owner of the label, and the row gets
    // its text from the next Rebuild.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        LibraryTreeItem* item = m_tree->ModelItem(m_tree->itemFromIndex(index));
        if (!line || !item)
            return;
        // The rename may show messages and rebuilds the tree: it runs once the
        // editor is closed.
        const QString text = line->text();
        // The text is copied because the editor may be gone when the timer fires. The item travels
        // as a bare address, which FinishLabelEdit looks up in the model before using it.
        QPointer<CDragDropTreeCtrl2> tree = m_tree;
        QTimer::singleShot(0, m_tree, [tree, item, text] {
            if (tree)
                tree->FinishLabelEdit(item, text);
        });
    }

private:
    CDragDropTreeCtrl2* m_tree;
};

CDragDropTreeCtrl2::CDragDropTreeCtrl2(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("id1001"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setFrameShape(QFrame::NoFrame);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new CLibraryLabelDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    // Qt's own drop indicator is off because SetDropHighlight marks the target row by its
    // background.
    setDropIndicatorShown(false);
    setMouseTracking(true); // hot tracking
    OnChosenChanged(this, this, [this] { OnCurrentChanged(); });
    // Records what the user expands, so that the next Rebuild shows it the same way. Signals
    // raised while m_rebuilding is set are skipped, because the state then comes from the model
    // already.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (LibraryTreeItem* model = ModelItem(item); model && !m_rebuilding)
            model->expanded = true;
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (LibraryTreeItem* model = ModelItem(item); model && !m_rebuilding)
            model->expanded = false;
    });
}

CDragDropTreeCtrl2::~CDragDropTreeCtrl2() = default;

// The pictures are drawn at the first call and then shared by all trees; pixmaps need a running
// GUI application, so they cannot be made as plain globals. An image number outside the three
// named cases gets the closed folder.
QIcon CDragDropTreeCtrl2::LibraryIcon(int image)
{
    static const QIcon closed(FolderPicture(false));
    static const QIcon open(FolderPicture(true));
    static const QIcon page(PagePicture());
    static const QIcon grid(GridPicture());
    switch (NormalizedLibraryImage(image)) {
    case LibraryImageOpenFolder:
        return open;
    case LibraryImageTemplate:
        return page;
    case LibraryImageBinder:
        return grid;
    default:
        return closed;
    }
}

// The highlight is dropped first because it points into the model shown before. A null model
// leaves the tree empty.
void CDragDropTreeCtrl2::SetModel(LibraryTreeModel* model)
{
    m_model = model;
    m_dropHighlight = nullptr;
    Rebuild();
}

// Adds the children of level and, by recursion, their branches; a null parent means the top level.
// The row joins the tree before setExpanded, which has no effect on a row that belongs to no tree.
void CDragDropTreeCtrl2::AddLevel(QTreeWidgetItem* parent, const LibraryTreeItem* level)
{
    for (const auto& child : level->children) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, child->label);
        item->setIcon(0, LibraryIcon(child->image));
        item->setData(0, kItemRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(child.get())));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                       Qt::ItemIsDropEnabled);
        if (parent)
            parent->addChild(item);
        else
            addTopLevelItem(item);
        AddLevel(item, child.get());
        item->setExpanded(child->expanded);
        if (child.get() == m_dropHighlight)
            item->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(160));
    }
}

// The flag has to be up before clear(): a selection change reported while rows go or come would
// otherwise make OnCurrentChanged overwrite m_model->selected, which is needed below to select the
// row again. A highlight whose item has left the model is forgotten before the rows are made.
void CDragDropTreeCtrl2::Rebuild()
{
    m_rebuilding = true;
    clear();
    if (m_model) {
        if (m_dropHighlight && !Holds(m_dropHighlight))
            m_dropHighlight = nullptr;
        AddLevel(nullptr, m_model->Root());
        if (QTreeWidgetItem* selected = WidgetItem(m_model->selected)) {
            setCurrentItem(selected);
            scrollToItem(selected);
        }
    }
    m_rebuilding = false;
}

bool CDragDropTreeCtrl2::Holds(const LibraryTreeItem* item) const
{
    return m_model && item && Contains(m_model->Root(), item);
}

LibraryTreeItem* CDragDropTreeCtrl2::ModelItem(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    return reinterpret_cast<LibraryTreeItem*>(item->data(0, kItemRole).value<quintptr>());
}

// Walks the rows one by one and compares addresses; null comes back for an item that has no row.
// The const_cast only satisfies the iterator's constructor, and nothing is changed through it.
QTreeWidgetItem* CDragDropTreeCtrl2::WidgetItem(const LibraryTreeItem* wanted) const
{
    if (!wanted)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<CDragDropTreeCtrl2*>(this)); *it; ++it) {
        if (ModelItem(*it) == wanted)
            return *it;
    }
    return nullptr;
}

// The model gets the new selection before the signal goes out, so a listener can read it from
// there.
void CDragDropTreeCtrl2::OnCurrentChanged()
{
    if (m_rebuilding || !m_model)
        return;
    m_model->selected = ModelItem(ChosenItem(this));
    Q_EMIT librarySelectionChanged();
}

// The old row must be found before the member is overwritten. Only two rows are repainted, without
// a rebuild, so this can run on each move of a drag; null just removes the mark.
void CDragDropTreeCtrl2::SetDropHighlight(LibraryTreeItem* item)
{
    if (QTreeWidgetItem* old = WidgetItem(m_dropHighlight))
        old->setBackground(0, QBrush());
    m_dropHighlight = item;
    if (QTreeWidgetItem* now = WidgetItem(m_dropHighlight))
        now->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(160));
}

// ---------------------------------------------------------------------------
// Drag and drop

bool CDragDropTreeCtrl2::IsLibraryDrag(const QMimeData* data)
{
    // The format alone is not enough, since another running copy of the program offers the same
    // one. The payload must also be this process's number: a drag made by process 4120 carries
    // "4120" and is refused in process 5200, where the source tree's pointers would mean nothing.
    return data && data->hasFormat(kDragMimeType) &&
           data->data(kDragMimeType) == QByteArray::number(QCoreApplication::applicationPid());
}

// The caller owns the returned data; startDrag passes it on to the QDrag. Since the dragged item
// is highlighted at the start, it is itself the target until the drag reaches another row.
QMimeData* CDragDropTreeCtrl2::PrepareDrag()
{
    if (!m_model || !m_model->selected)
        return nullptr;
    SetDropHighlight(m_model->selected);
    DragSourceTree() = this;
    auto* data = new QMimeData;
    data->setData(kDragMimeType, QByteArray::number(QCoreApplication::applicationPid()));
    return data;
}

void CDragDropTreeCtrl2::startDrag(Qt::DropActions)
{
    if (QTreeWidgetItem* item = currentItem(); item && m_model)
        m_model->selected = ModelItem(item);
    QMimeData* data = PrepareDrag();
    if (!data)
        return;
    // exec() runs its own event loop, in which this tree may be destroyed, so no member is touched
    // afterwards unless the guarded pointer is still set.
    QPointer<CDragDropTreeCtrl2> self = this;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // PrepareDrag returned data, so the model and its selected item are known to be there.
    drag->setPixmap(LibraryIcon(m_model->selected->image).pixmap(16, 16));
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    if (self) {
        SetDropHighlight(nullptr);
        // Another tree may have become the source meanwhile; its entry is left alone.
        if (DragSourceTree() == self)
            DragSourceTree() = nullptr;
    }
}

void CDragDropTreeCtrl2::dragEnterEvent(QDragEnterEvent* event)
{
    if (!IsLibraryDrag(event->mimeData()) || !DragSourceTree()) {
        event->ignore();
        return;
    }
    // Shift only changes the action shown during the drag; dropEvent moves the item either way.
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void CDragDropTreeCtrl2::dragMoveEvent(QDragMoveEvent* event)
{
    if (!IsLibraryDrag(event->mimeData()) || !DragSourceTree()) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Over empty space the highlight stays on the last row passed, and a drop there goes to that
    // row.
    if (LibraryTreeItem* under = ModelItem(itemAt(pos)))
        SetDropHighlight(under);
    const QRect area = viewport()->rect();
    // In a viewport 200 pixels high, y from 0 to 9 scrolls up and y from 190 to 199 scrolls down,
    // by one step for each move event.
    if (pos.y() < area.top() + kScrollMargin)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (pos.y() > area.bottom() - kScrollMargin)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (pos.x() < area.left() + kScrollMargin)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (pos.x() > area.right() - kScrollMargin)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void CDragDropTreeCtrl2::dragLeaveEvent(QDragLeaveEvent* event)
{
    SetDropHighlight(nullptr);
    event->accept();
}

void CDragDropTreeCtrl2::dropEvent(QDropEvent* event)
{
    if (!IsLibraryDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    auto* source = qobject_cast<CDragDropTreeCtrl2*>(event->source());
    if (!source)
        source = DragSourceTree();
    if (source)
        DropFrom(source);
    // Every drop is a move that this side has already made: the drag's own
    // end deletes nothing.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Moves the source's selected item, which must still be in the source's model. A missing or
// outdated highlight becomes a null target and is passed to Drop as it is.
bool CDragDropTreeCtrl2::DropFrom(CDragDropTreeCtrl2* source)
{
    if (!source || !source->m_model || !m_model)
        return false;
    LibraryTreeItem* dragged = source->m_model->selected;
    LibraryTreeItem* target = Holds(m_dropHighlight) ? m_dropHighlight : nullptr;
    if (!dragged || !source->Holds(dragged))
        return false;
    // Both trees are asked before anything moves, the source first; for a drop inside one tree the
    // second test is skipped, so the user is not asked twice.
    if ((source->m_mayChange && !source->m_mayChange()) || (source != this && m_mayChange && !m_mayChange())) {
        m_dropHighlight = nullptr;
        source->m_dropHighlight = nullptr;
        Rebuild();
        return false;
    }
    LibraryTreeItem* made = LibraryTreeModel::Drop(*source->m_model, dragged, *m_model, target);
    // Highlights are cleared before the rebuilds, because AddLevel would paint them on the new
    // rows. Both trees are shown again even when Drop returned null.
    m_dropHighlight = nullptr;
    if (source != this) {
        source->m_dropHighlight = nullptr;
        source->Rebuild();
    }
    Rebuild();
    // Emitted by hand because OnCurrentChanged stays silent during Rebuild.
    if (made)
        Q_EMIT librarySelectionChanged();
    return made != nullptr;
}

// ---------------------------------------------------------------------------
// Double click and label editing

void CDragDropTreeCtrl2::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class is not called, so Qt's own expanding on a double click does not run as well
    // and undo the toggle below.
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    LibraryTreeItem* item = ModelItem(under);
    if (!item || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Makes the clicked item the model's selection before itemConfirmed, whose receiver gets no
    // item with the signal.
    if (under != currentItem())
        setCurrentItem(under);
    // The model switches first and the row then copies its icon and expansion. The flag keeps the
    // expand and collapse handlers from writing the state back.
    if (LibraryTreeModel::ToggleFolder(item)) {
        m_rebuilding = true;
        under->setIcon(0, LibraryIcon(item->image));
        under->setExpanded(item->expanded);
        m_rebuilding = false;
    } else {
        Q_EMIT itemConfirmed();
    }
    event->accept();
}

bool CDragDropTreeCtrl2::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The editor opens only on a label that may change: a refusal comes
    // before the new name is typed. An editor already open stays as it is.
    if (trigger != QAbstractItemView::NoEditTriggers && state() != QAbstractItemView::EditingState && m_mayEdit
        && (editTriggers() & trigger)) {
        LibraryTreeItem* item = ModelItem(itemFromIndex(index));
        if (item && !m_mayEdit(item))
            return false;
    }
    return QTreeWidget::edit(index, trigger, event);
}

// Runs from the timer, when the item may already have left the model; Holds finds that out before
// the item is read.
void CDragDropTreeCtrl2::FinishLabelEdit(LibraryTreeItem* item, const QString& text)
{
    if (!Holds(item))
        return;
    const QString oldText = item->label;
    if (!IsLibraryLabelAllowed(text)) {
        ShowMessage(LibraryLabelRefusal(), MsgButtons::Ok);
        Rebuild();
        return;
    }
    // The label is not changed here: a receiver of the signal does the rename. The item is not
    // touched after the signal, and Rebuild shows whatever label the model then holds, the old one
    // if nothing was renamed.
    Q_EMIT labelEdited(item, text, oldText);
    Rebuild();
}
