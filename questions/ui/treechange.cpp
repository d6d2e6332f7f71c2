/*
 * Lets the user add, change, copy, delete and drag question pages and variables in a tree, working
 * on the dialog's own model rather than on the caller's pages. A button handler asks for input,
 * hands it to the model and, when something may have changed, rebuilds the tree items from the
 * model's nodes. The items hold raw node addresses, so a change of the nodes must be followed by
 * RelinkItemData. The model also keeps the selection and the expansion, which is how both outlive
 * a rebuild. The functions at the end run the dialog and copy the edited pages back after OK.
 */
#include "questions/ui/treechange.h"

#include <QTimer>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScreen>
#include <QTreeWidgetItem>

#include "model/ui/chosenitem.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/dialogmetrics.h"
#include "questions/questionpickers.h"
#include "questions/ui/dlgsimple1.h"
#include "questions/ui/dlgvvod.h"
#include "document/tervikdoc.h"
#include "model/ui/dialogparent.h"

// The extern declaration in the header gives this constant external linkage; a plain const at
// namespace scope would be private to this file.
const QString kDialogTreeDragMimeType = QStringLiteral("application/x-tervik-dialog-tree-item");

namespace treechange_detail {

// Holds the address of the item's DialogTreeNode as a quintptr; NodeOf turns it back into a
// pointer.
constexpr int kNodeRole = Qt::UserRole;
// Holds the node's image number, from which GetItemKind derives the kind without touching the
// node.
constexpr int kImageRole = Qt::UserRole + 1;

// The five pictures of the tree, in the order of DialogTreeImage.
QIcon TreeImage(int image)
{
    // The same 16 by 15 pixels as the tree's icon size and the picture carried by a drag, so
    // nothing is scaled.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case DialogImageSeparator:
        painter.setBrush(QColor(90, 90, 90));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(5.5, 5, 5, 5));
        break;
    case DialogImageVariable:
        painter.setPen(QColor(40, 80, 160));
        painter.setBrush(QColor(210, 225, 250));
        painter.drawRect(QRectF(1.5, 3.5, 13, 8));
        painter.drawLine(QPointF(4, 7.5), QPointF(11, 7.5));
        break;
    case DialogImageDatabaseVariable:
        painter.setPen(QColor(150, 90, 20));
        painter.setBrush(QColor(250, 220, 160));
        painter.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        painter.drawRect(QRectF(2.5, 3.5, 11, 9));
        painter.drawEllipse(QRectF(2.5, 10.5, 11, 4));
        break;
    case DialogImageDialog:
        painter.setPen(QColor(30, 30, 90));
        painter.setBrush(QColor(245, 245, 245));
        painter.drawRect(QRectF(0.5, 1.5, 15, 12));
        painter.fillRect(QRectF(1, 2, 15, 3), QColor(40, 70, 150));
        break;
    // An unknown image stays fully transparent, so the item still gets an icon of the usual size.
    default:
        break;
    }
    return QIcon(pixmap);
}

// The drag data: this process and the tree.
QByteArray DragPayload(const void* tree)
{
    // The process id is needed because two running programs can have a tree at the same address.
    // SourceTree compares the whole byte array, so the two numbers and their order must stay the
    // same for writing and checking.
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint64(QCoreApplication::applicationPid()) << quint64(reinterpret_cast<quintptr>(tree));
    return data;
}

// The button ids in the order of the layout table.
constexpr int kButtonIds[9] = {1, 2, 1012, 1011, 1175, 1016, 1035, 1036, 1176};

} // namespace treechange_detail

using namespace treechange_detail;

// ---------------------------------------------------------------- the tree

CMyTreeCtrlChange::CMyTreeCtrlChange(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("id1002"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Qt's own drop mark is off because SetDropHighlight colours the target item instead.
    setDropIndicatorShown(false);
    setIconSize(QSize(16, 15));
    setUniformRowHeights(true);

    // While RelinkItemData clears and refills the tree, items come and go without the user
    // choosing anything. The m_filling test keeps those changes from overwriting the model's
    // selection and from announcing a choice by the user.
    OnChosenChanged(this, this, [this] {
        if (m_filling || !m_model)
            return;
        m_model->Select(NodeOf(ChosenItem(this)));
        Q_EMIT selectionChangedByUser();
    });
    // Expansion is recorded in the model by node, since the items themselves are deleted at the
    // next rebuild.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && m_model)
            m_model->SetExpanded(NodeOf(item), true);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && m_model)
            m_model->SetExpanded(NodeOf(item), false);
    });
    // The item is made current before the request goes out, because OnChange edits the model's
    // selected node and knows nothing of the clicked item.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (GetItemKind(item) == DialogTreeItemVariable) {
            setCurrentItem(item);
            Q_EMIT changeRequested();
        }
    });
}

// Keeps both pointers without owning them and fills nothing; the items appear at the next
// RelinkItemData.
void CMyTreeCtrlChange::SetDocument(CTervikDoc* document, DialogEditorModel* model)
{
    m_document = document;
    m_model = model;
}

DialogTreeItemKind CMyTreeCtrlChange::GetItemKind(const QTreeWidgetItem* item) const
{
    if (!item)
        return DialogTreeItemNone;
    return DialogItemKindOfImage(item->data(0, kImageRole).toInt());
}

// The address is good only while the model keeps that node, so an item must not be asked after its
// node was removed and before the tree is rebuilt. No item gives a null node.
DialogTreeNode* CMyTreeCtrlChange::NodeOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    return reinterpret_cast<DialogTreeNode*>(item->data(0, kNodeRole).value<quintptr>());
}

// Walks the items until one carries the node's address, so the cost grows with the size of the
// tree. The const_cast is there because the iterator takes a non-const tree.
QTreeWidgetItem* CMyTreeCtrlChange::ItemOf(const DialogTreeNode* node) const
{
    if (!node)
        return nullptr;
    QTreeWidgetItemIterator it(const_cast<CMyTreeCtrlChange*>(this));
    for (; *it; ++it)
        if (NodeOf(*it) == node)
            return *it;
    return nullptr;
}

// Adds one item per child and then descends into it, so the items follow the order of the nodes. A
// null parentItem means the top level; the root node itself gets no item.
void CMyTreeCtrlChange::AddItems(QTreeWidgetItem* parentItem, const DialogTreeNode& node)
{
    for (const auto& child : node.children) {
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, child->text);
        item->setIcon(0, TreeImage(child->image));
        item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
        item->setData(0, kImageRole, child->image);
        // ItemIsEditable is left out, so a caption cannot be typed over in the tree and has to go
        // through the model.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        AddItems(item, *child);
    }
}

// Deletes every item and builds new ones, so a QTreeWidgetItem pointer obtained before the call
// must not be used after it. Node pointers are not affected by the rebuild.
void CMyTreeCtrlChange::RelinkItemData()
{
    if (!m_model)
        return;
    m_filling = true;
    // Forgotten before clear() deletes the item; otherwise the next SetDropHighlight would write
    // to a deleted one.
    m_dropHighlight = nullptr;
    clear();
    AddItems(nullptr, m_model->Root());
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (m_model->IsExpanded(NodeOf(*it)))
            (*it)->setExpanded(true);
    QTreeWidgetItem* selected = ItemOf(m_model->Selected());
    if (selected) {
        // Opens the ancestors so that the selected item can be seen. m_filling is still set, so
        // the model does not record these expansions as the user's.
        for (QTreeWidgetItem* up = selected->parent(); up; up = up->parent())
            up->setExpanded(true);
        setCurrentItem(selected);
        scrollToItem(selected);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
    m_filling = false;
}

// ---------------------------------------------------------------- drag and drop

QMimeData* CMyTreeCtrlChange::DragData() const
{
    // The caller owns the result; in startDrag the QDrag takes it over through setMimeData.
    auto* data = new QMimeData;
    data->setData(kDialogTreeDragMimeType, DragPayload(this));
    return data;
}

CMyTreeCtrlChange* CMyTreeCtrlChange::SourceTree(const QMimeData* data) const
{
    // Only drags that started in this very tree of this process are taken:
    // the dragged item is that tree's current item.
    if (!data || !data->hasFormat(kDialogTreeDragMimeType))
        return nullptr;
    // A drag from another tree or another process differs in at least one of the two numbers and
    // is turned away.
    if (data->data(kDialogTreeDragMimeType) != DragPayload(this))
        return nullptr;
    return const_cast<CMyTreeCtrlChange*>(this);
}

// Replaces Qt's version, which removes the dragged rows itself after a move. Here the model moves
// the node and RelinkItemData rebuilds the items, so such a removal would take away an item too
// many.
void CMyTreeCtrlChange::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    // The highlight starts on the dragged item, so that item is the drop target until
    // dragMoveEvent accepts another one.
    SetDropHighlight(item);
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    drag->setPixmap(item->icon(0).pixmap(16, 15));
    // The drop has moved the item when this returns; nothing is deleted here.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    // Matters when the drag was cancelled; after a drop the highlight is already null and the call
    // returns at once. The local item pointer may be stale by now, as the drop rebuilds the tree.
    SetDropHighlight(nullptr);
}

// Keeps at most one item coloured. m_dropHighlight is more than a look: dropEvent takes it as the
// target. The empty QVariant removes the item's own background, so the normal one shows again.
void CMyTreeCtrlChange::SetDropHighlight(QTreeWidgetItem* item)
{
    if (m_dropHighlight == item)
        return;
    if (m_dropHighlight)
        m_dropHighlight->setData(0, Qt::BackgroundRole, QVariant());
    m_dropHighlight = item;
    if (m_dropHighlight)
        m_dropHighlight->setData(0, Qt::BackgroundRole, palette().color(QPalette::Highlight).lighter(160));
}

void CMyTreeCtrlChange::dragEnterEvent(QDragEnterEvent* event)
{
    if (!SourceTree(event->mimeData())) {
        event->ignore();
        return;
    }
    // Shift changes just the action shown during the drag; dropEvent makes the same model call
    // with or without it.
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void CMyTreeCtrlChange::dragMoveEvent(QDragMoveEvent* event)
{
    CMyTreeCtrlChange* source = SourceTree(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    const QPoint position = event->position().toPoint();
    // Between or below the items there is no hit and the last highlight stays, so a drop on empty
    // space goes to the last accepted item. A refused item ends the event here, leaving the
    // earlier highlight and doing no edge scrolling.
    if (QTreeWidgetItem* hit = itemAt(position)) {
        if (!DialogEditorModel::CanDrop(source->NodeOf(source->currentItem()), NodeOf(hit))) {
            event->ignore();
            return;
        }
        SetDropHighlight(hit);
    }
    // One line of scrolling per movement near an edge.
    const QRect area = viewport()->rect();
    // With a viewport 200 pixels high bottom() is 199, so a pointer at y = 189 or lower on the
    // screen scrolls down one line, and one at y = 10 or above scrolls up. The columns work alike.
    if (position.y() >= area.bottom() - 10)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (position.y() <= area.top() + 10)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (position.x() <= area.left() + 10)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (position.x() >= area.right() - 10)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void CMyTreeCtrlChange::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Without a highlight there is no target, so dropEvent would ignore a drop.
    SetDropHighlight(nullptr);
    event->accept();
}

void CMyTreeCtrlChange::dropEvent(QDropEvent* event)
{
    CMyTreeCtrlChange* source = SourceTree(event->mimeData());
    // Read before the next line sets the member to null. The colour is taken off now because the
    // rebuild below deletes the item.
    QTreeWidgetItem* target = m_dropHighlight;
    SetDropHighlight(nullptr);
    if (!source || !target || !m_model) {
        event->ignore();
        return;
    }
    const DialogTreeNode* dragged = source->NodeOf(source->currentItem());
    const DialogTreeNode* onto = NodeOf(target);
    // On success the tree is rebuilt at once, since the items still show the old order, and
    // modelChanged is emitted. On failure the node dropped onto becomes the selected one, and the
    // rebuild shows that selection.
    if (m_model->Drop(dragged, onto)) {
        RelinkItemData();
        Q_EMIT modelChanged();
    } else {
        m_model->Select(const_cast<DialogTreeNode*>(onto));
        RelinkItemData();
        // A page that holds all the questions it can show takes no more; told
        // once the drop is over.
        if (const QString refusal = m_model->Refusal(); !refusal.isEmpty())
            QTimer::singleShot(0, this, [refusal] { ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning); });
    }
    // Every drop moves; the source deletes nothing afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// ---------------------------------------------------------------- the dialog

CTreeChange::CTreeChange(CTervikDoc* document, const QString& selectName, const QString& tableName,
                         const CShell* source, QWidget* parent)
    : QDialog(parent), m_model(document, selectName, tableName, source)
{
    Build();
}

CTreeChange::CTreeChange(CTervikDoc* document, bool selectMarked, const CShell* source, QWidget* parent)
    : QDialog(parent), m_model(document, QString(), QString(), source, selectMarked)
{
    Build();
}

// Both constructors end here. The order matters: the font test comes before anything sized by it,
// the tree gets its model before it is filled, and the minimum size is set before the stored size
// is applied.
void CTreeChange::Build()
{
    const bool programB = CurrentProgram() == ProgramId::B;
    setObjectName(programB ? QStringLiteral("id152") : QStringLiteral("id165"));
    setWindowTitle(programB ? QStringLiteral(" Редактор диалогов") : QStringLiteral("Редактор диалогов"));
    setSizeGripEnabled(true);

    // A text line lower than 17 pixels counts as small fonts. The flag then picks the tree's font
    // size, the button positions, the minimum size and whether the check box is shown.
    m_smallFonts = QFontMetrics(font()).height() < 17;
    // A member rather than a direct call, so a caller can put another way of asking in its place.
    // Six fields are written back, and only after OK; the table, the pages, the record and the two
    // flags are just input for the dialog.
    defineVariable = [](VariableDefinition& definition, QWidget* parent) {
        CDlgVvod dialog(definition.name, definition.prompt, definition.variants, definition.hideCondition,
                        definition.type, definition.lines, definition.recordTable, definition.listOnly,
                        definition.inRecordDialog, definition.pages, definition.record, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        definition.name = dialog.name;
        definition.prompt = dialog.prompt;
        definition.variants = dialog.variants;
        definition.hideCondition = dialog.hideCondition;
        definition.type = dialog.type;
        definition.lines = dialog.lines;
        return true;
    };

    // Created before the tree, as siblings stack in order of creation: the tree then lies above
    // the frame that surrounds it.
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("id1009"));
    m_tree = new CMyTreeCtrlChange(this);
    QFont treeFont(QStringLiteral("Tahoma"));
    treeFont.setPixelSize(m_smallFonts ? 13 : 15);
    treeFont.setWeight(QFont::Normal);
    m_tree->setFont(treeFont);
    m_tree->SetDocument(m_model.Document(), &m_model);

    const QString texts[9] = {
        QStringLiteral("OK"),       QStringLiteral("Отмена"),   QStringLiteral("Новый диалог"),
        QStringLiteral("Новая перем."), QStringLiteral("Изменить"), QStringLiteral("Удалить"),
        QStringLiteral("Копировать"), QStringLiteral("Вставить"), QStringLiteral("Шрифт"),
    };
    // The index ties everything together: caption, id, vertical position and the connections below
    // all use it, so a button added or moved must be changed in each of these tables.
    for (int i = 0; i < 9; ++i) {
        int id = kButtonIds[i];
        // Program B has other ids for the copy and paste buttons: 1035 becomes 1177 and 1036
        // becomes 1017.
        if (programB && id == 1035)
            id = 1177;
        else if (programB && id == 1036)
            id = 1017;
        m_buttons[i] = new QPushButton(texts[i], this);
        m_buttons[i]->setObjectName(QStringLiteral("id%1").arg(id));
        // Without this a focused button would become the default one; now Enter keeps meaning OK.
        m_buttons[i]->setAutoDefault(false);
    }
    m_buttons[0]->setDefault(true);
    m_buttons[8]->hide();
    connect(m_buttons[0], &QPushButton::clicked, this, &CTreeChange::accept);
    connect(m_buttons[1], &QPushButton::clicked, this, &CTreeChange::reject);
    connect(m_buttons[2], &QPushButton::clicked, this, &CTreeChange::OnNewDialog);
    connect(m_buttons[3], &QPushButton::clicked, this, &CTreeChange::OnNewVariable);
    connect(m_buttons[4], &QPushButton::clicked, this, &CTreeChange::OnChange);
    connect(m_buttons[5], &QPushButton::clicked, this, &CTreeChange::OnDelete);
    connect(m_buttons[6], &QPushButton::clicked, this, &CTreeChange::OnCopy);
    connect(m_buttons[7], &QPushButton::clicked, this, &CTreeChange::OnPaste);

    m_standardFont = new QCheckBox(programB ? QStringLiteral("Использовать стандартный размер шрифта в диалогах")
                                            : QStringLiteral("Использовать в диалогах стандартный размер шрифта"),
                                   this);
    m_standardFont->setObjectName(programB ? QStringLiteral("id1055") : QStringLiteral("id1027"));
    // Shown (and checked for the normal dialogs) only with small fonts.
    m_standardFont->setChecked(m_smallFonts && !IsLargeDialogMode());
    m_standardFont->setVisible(m_smallFonts);

    connect(m_tree, &CMyTreeCtrlChange::selectionChangedByUser, this, &CTreeChange::UpdateButtons);
    connect(m_tree, &CMyTreeCtrlChange::changeRequested, this, &CTreeChange::OnChange);

    // The connections already exist, but m_filling silences the tree during this first fill.
    // UpdateButtons is therefore not called for a variable selected beforehand, and the loop below
    // sets the buttons itself.
    m_tree->RelinkItemData();
    // Nothing selected yet: the buttons that need a selection wait for one.
    const bool selected = m_model.Selected() != nullptr;
    for (int i : {3, 4, 5})
        m_buttons[i]->setEnabled(selected);

    // Tab order: the tree, then the buttons down the column, then the check box.
    QWidget* previous = m_tree;
    for (QPushButton* button : m_buttons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_standardFont);

    const QSize least = DialogEditorMinimumSize(m_smallFonts);
    setMinimumSize(least);
    CSettingsStore settings;
    resize(DialogEditorOpeningSize(int(settings.GetNumber(QStringLiteral("diacx"))),
                                   int(settings.GetNumber(QStringLiteral("diacy"))), m_smallFonts));
    // Has to follow resize, since rect() gives half the size to subtract. An owner centred at
    // (500, 400) and a dialog of 600 by 400, whose own centre is (299, 199), put the corner at
    // (201, 201).
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    else if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_tree->setFocus();
}

// Indexes 3, 4 and 5 are new variable, change and delete. The signal comes from the user's own
// choice, so there is a selection to act on.
void CTreeChange::UpdateButtons()
{
    for (int i : {3, 4, 5})
        m_buttons[i]->setEnabled(true);
}

void CTreeChange::Refresh()
{
    m_tree->RelinkItemData();
}

// The dialog has no layout: each control is placed here from the window's size, so a new control
// needs its own geometry in both font branches.
void CTreeChange::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Rows of one group are 32 pixels apart (36 with normal fonts), two more than a button's
    // height. The wider steps of 46 and 53 separate the groups, as from 41 to 87 or from 45 to 98.
    static const int smallY[9] = {9, 41, 87, 119, 165, 197, 243, 275, 307};
    static const int normalY[9] = {9, 45, 98, 134, 187, 223, 276, 312, 348};
    // A caption wider than the column widens it to the left: no button loses letters.
    int extra = 0;
    // With normal fonts a caption needing 110 pixels gives extra = 20: the buttons become 110 wide
    // and start at w - 126, so their right edge stays at w - 16. The frame and the tree give up
    // the same 20 pixels.
    for (QPushButton* button : m_buttons)
        extra = qMax(extra, button->sizeHint().width() - (m_smallFonts ? 87 : 90));
    const int bw = (m_smallFonts ? 87 : 90) + extra;
    const int bh = m_smallFonts ? 30 : 34;
    for (int i = 0; i < 9; ++i)
        m_buttons[i]->setGeometry(w - 106 - extra, m_smallFonts ? smallY[i] : normalY[i], bw, bh);
    if (m_smallFonts) {
        // Program B's frame stands one pixel lower at the bottom.
        const int less = CurrentProgram() == ProgramId::B ? 1 : 0;
        m_group->setGeometry(9, 4, w - 130 - extra, h - 39 + less);
        m_tree->setGeometry(11, 12, w - 134 - extra, h - 49 + less);
        // The check box's text never loses letters: it takes the room it needs.
        const int boxWidth = qMax(w - 30, m_standardFont->sizeHint().width());
        m_standardFont->setGeometry(9, h - 23, boxWidth, qMax(14, m_standardFont->sizeHint().height()));
    } else {
        m_group->setGeometry(9, 4, w - 130 - extra, h - 16);
        m_tree->setGeometry(10, 14, w - 132 - extra, h - 28);
    }
}

// ---------------------------------------------------------------- commands

// Asks for a dialog's caption until the model takes it: a refused caption is
// said, and the prompt opens again with what was typed. True when taken.
bool CTreeChange::AskDialogCaption(const QString& title, const QString& label, QString typed,
                                   const std::function<bool(const QString&)>& take)
{
    // take() both checks the caption and applies it. A false answer with no refusal text ends the
    // loop, since there would be nothing to tell the user before asking again.
    for (;;) {
        CDlgSimple1 prompt(title, label, typed, this);
        if (prompt.exec() != QDialog::Accepted)
            return false;
        typed = prompt.text;
        if (take(typed))
            return true;
        if (m_model.Refusal().isEmpty())
            return false;
        ShowMessage(m_model.Refusal(), MsgButtons::Ok, MsgIcon::Warning);
    }
}

void CTreeChange::OnNewDialog()
{
    if (AskDialogCaption(QStringLiteral(" Новый диалог"), QStringLiteral(" Заголовок окна нового диалога"), QString(),
                         [this](const QString& caption) { return m_model.NewDialog(caption); }))
        Refresh();
}

void CTreeChange::OnNewVariable()
{
    VariableDefinition definition;
    // Fills the definition with what the model knows about the place of the new variable; false
    // means none can be added there.
    if (!m_model.NewVariableRequest(definition))
        return;
    // A page that holds all the questions it can show takes no more: said
    // before anything is typed.
    if (const QString refusal = m_model.NewVariableRefusal(); !refusal.isEmpty()) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // A refused definition (a name the level has) is said, and the
    // definition opens again with what was typed.
    for (;;) {
        // An empty std::function would throw when called, so it counts as cancelled. Returning
        // here leaves the model and the tree as they were.
        if (!defineVariable || !defineVariable(definition, this))
            return;
        if (m_model.AddVariable(definition) || m_model.Refusal().isEmpty())
            break;
        ShowMessage(m_model.Refusal(), MsgButtons::Ok, MsgIcon::Warning);
    }
    Refresh();
}

// Reached from the button and from a double click on a variable. A page has nothing but a caption
// to change; other nodes go through the full definition, which ChangeVariableRequest fills with
// the present values first.
void CTreeChange::OnChange()
{
    DialogTreeNode* selected = m_model.Selected();
    if (!selected)
        return;
    if (selected->Kind() == DialogTreeItemDialog) {
        if (AskDialogCaption(QStringLiteral(" Диалог"), QStringLiteral(" Заголовок окна диалога"), selected->text,
                             [this](const QString& caption) { return m_model.ChangeDialog(caption); }))
            Refresh();
        return;
    }
    VariableDefinition definition;
    if (!m_model.ChangeVariableRequest(definition))
        return;
    for (;;) {
        if (!defineVariable || !defineVariable(definition, this))
            return;
        if (m_model.ChangeVariable(definition) || m_model.Refusal().isEmpty())
            break;
        ShowMessage(m_model.Refusal(), MsgButtons::Ok, MsgIcon::Warning);
    }
    Refresh();
}

void CTreeChange::OnDelete()
{
    // The model words the question for the selected node; an empty text means there is nothing to
    // delete, and the user is not asked.
    const QString question = m_model.DeleteQuestion();
    if (question.isEmpty())
        return;
    if (ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return;
    if (m_model.DeleteSelected())
        Refresh();
}

void CTreeChange::OnCopy()
{
    if (m_model.CopySelected())
        m_buttons[7]->setEnabled(true);
}

void CTreeChange::OnPaste()
{
    if (m_model.PasteAfterSelected())
        Refresh();
    else if (!m_model.Refusal().isEmpty())
        ShowMessage(m_model.Refusal(), MsgButtons::Ok, MsgIcon::Warning);
}

// Called after OK and after Cancel alike, so the size is kept either way. width() and height()
// leave out the window frame, as resize() expects when Build reads them back.
void CTreeChange::SaveSize()
{
    CSettingsStore settings;
    settings.SetNumber(QStringLiteral("diacx"), uint32_t(width()));
    settings.SetNumber(QStringLiteral("diacy"), uint32_t(height()));
}

// The font setting is applied on OK alone; reject leaves it untouched. The edited pages are not
// copied here: the caller reads them from the dialog object, which outlives exec().
void CTreeChange::accept()
{
    // A hidden, unchecked box asks for the large dialogs.
    ApplyLargeDialogSetting(m_standardFont->isChecked() ? 0 : 1);
    SaveSize();
    QDialog::accept();
}

void CTreeChange::reject()
{
    SaveSize();
    QDialog::reject();
}

// ---------------------------------------------------------------- callers

bool RunDialogEditorOnDocument(CTervikDoc& document, bool copyBack, QWidget* parent)
{
    CTreeChange editor(&document, QString(), QString(), &document.body.dialogTree, DialogParentWindow(parent));
    // With copyBack false the editor still runs, but its pages are dropped and the answer is false
    // even after OK.
    if (editor.exec() != QDialog::Accepted || !copyBack)
        return false;
    document.CopyDialogsFrom(editor.Dialogs());
    return true;
}

bool RunDialogEditorForWizard(DialogEditorRequest& request)
{
    // Checked before the window opens, because without a destination the user's edits would have
    // nowhere to go.
    if (!request.editedPages)
        return false;
    CTreeChange editor(request.document, request.rowName, request.ownerName, request.pages,
                       DialogParentWindow(qobject_cast<QWidget*>(request.owner)));
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The pages belong to the editor's model and vanish with it on return, so they are copied out
    // first.
    CopyDialogShell(*request.editedPages, editor.Dialogs());
    request.pageDeleted = editor.DialogDeleted();
    return true;
}

void InstallDialogEditor(std::function<void(int)> applyLargeDialogSetting)
{
    // Reads the installed services, replaces two entries and writes the set back, so that
    // callbacks installed by others stay in place.
    QuestionServices services = GetQuestionServices();
    services.editDialogs = &RunDialogEditorForWizard;
    services.applyLargeDialogSetting = std::move(applyLargeDialogSetting);
    SetQuestionServices(std::move(services));
}
