/*
 * Lets the user edit a collection of clause groups in a tree with a text box, and in insert mode
 * hands back the chosen clause. The collection holds the data; the tree's rows mirror it by
 * position and are rebuilt with Fill after an insertion, deletion or drop. The text box belongs to
 * the node in m_shown, so its text must be stored, or the node forgotten, before positions change.
 * Renames reach the collection through the item signal, and accept saves the collection before the
 * dialog closes.
 */
#include "editor/ui/clausesdialog.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "editor/treedrag.h"
#include "model/datafolders.h"
#include "model/ui/chosenitem.h"
#include "platform/notifier.h"
#include "platform/programprofile.h"
#include "model/ui/dialogparent.h"

namespace {

// A label edit ended with Esc keeps what was typed, as Enter does.
class KeepOnEscapeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Commits before closing, so the typed label reaches the item and, through itemChanged, the
    // collection. Returning true keeps Esc from the base delegate, which would drop the edit.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (auto* editor = qobject_cast<QWidget*>(object)) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

QIcon GroupIcon(bool open)
{
    return QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

QIcon ClauseIcon() { return QApplication::style()->standardIcon(QStyle::SP_FileIcon); }

constexpr Qt::ItemFlags kItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                   | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;

} // namespace

// ---- the collection tree --------------------------------------------------------------------

CDragDropTreeCtrl3::CDragDropTreeCtrl3(CClauseCollection& collection, QPlainTextEdit& textBox, QWidget* parent)
    : QTreeWidget(parent), m_collection(collection), m_textBox(textBox)
{
    setObjectName(QStringLiteral("id1001"));
    setHeaderHidden(true);
    setColumnCount(1);
    // No expand buttons and no lines: a group opens and closes by double click.
    setRootIsDecorated(false);
    setItemsExpandable(true);
    // Qt's own expanding is off because mouseDoubleClickEvent toggles the group itself and records
    // the state in the collection.
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Of the user's actions on the tree only the edit key opens a label; the dialog's buttons call
    // editItem directly, which does not depend on the triggers.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setItemDelegate(new KeepOnEscapeDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    OnChosenChanged(this, this, [this] { OnCurrentChanged(ChosenItem(this)); });
    // This signal also fires for icon and flag changes, not just for edited labels, which is why
    // the code that sets them raises m_filling.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
}

void CDragDropTreeCtrl3::Fill(std::optional<ClauseNode> select)
{
    // While the rows are rebuilt, the handlers must stay quiet: they would take the new labels for
    // renames, or store the box's text under a position that may now belong to another item.
    m_filling = true;
    clear();
    for (int g = 0; g < m_collection.GroupCount(); ++g) {
        auto* group = new QTreeWidgetItem(this);
        group->setText(0, m_collection.Name(ClauseNode::Group(g)));
        group->setFlags(kItemFlags);
        group->setIcon(0, GroupIcon(m_collection.IsOpen(g)));
        for (int c = 0; c < m_collection.ClauseCount(g); ++c) {
            auto* clause = new QTreeWidgetItem(group);
            clause->setText(0, m_collection.Name(ClauseNode::Clause(g, c)));
            clause->setFlags(kItemFlags);
            clause->setIcon(0, ClauseIcon());
        }
        group->setExpanded(m_collection.IsOpen(g));
    }
    m_filling = false;
    // No node owns the box after a refill, so text not stored before Fill is lost. Callers
    // therefore run StoreShownText first, or ForgetShownNode after a deletion.
    m_shown.reset();
    m_textBox.clear();
    if (select && m_collection.IsValid(*select))
        SelectNode(*select);
}

std::optional<ClauseNode> CDragDropTreeCtrl3::NodeOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return std::nullopt;
    // The item's place is the object's place: groups at the top, clauses under them.
    if (const QTreeWidgetItem* parent = item->parent())
        return ClauseNode::Clause(indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(parent)),
                                  parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)));
    return ClauseNode::Group(indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
}

QTreeWidgetItem* CDragDropTreeCtrl3::ItemOf(const ClauseNode& node) const
{
    // Qt returns null for an index outside the tree, so a node without a row gives nullptr.
    QTreeWidgetItem* group = topLevelItem(node.group);
    if (!group || node.IsGroup())
        return group;
    return group->child(node.clause);
}

std::optional<ClauseNode> CDragDropTreeCtrl3::SelectedNode() const
{
    return NodeOf(ChosenItem(this));
}

void CDragDropTreeCtrl3::SelectNode(const ClauseNode& node)
{
    if (QTreeWidgetItem* item = ItemOf(node)) {
        // This can already run OnCurrentChanged through the selection signal; m_shown then equals
        // the node and the call at the end is skipped, so the text is not loaded twice.
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
        // The current item may not have changed (the same place after a refill).
        if (m_shown != node)
            OnCurrentChanged(item);
    }
}

void CDragDropTreeCtrl3::StoreShownText()
{
    // Goes by m_shown and not by the selection: when OnCurrentChanged calls this, the selection is
    // already the new item while the box still holds the old one's text.
    if (m_shown)
        m_collection.StoreText(*m_shown, m_textBox.toPlainText());
}

void CDragDropTreeCtrl3::OnCurrentChanged(QTreeWidgetItem* current)
{
    if (m_filling)
        return;
    // The text of the item being left stays with it; a clause shows its own.
    StoreShownText();
    // Changed only after the old text is stored; the other way round, the text of the item being
    // left would be written to the one being entered.
    m_shown = NodeOf(current);
    // A group, or no selection at all, shows an empty box.
    m_textBox.setPlainText(m_shown && !m_shown->IsGroup() ? m_collection.Text(*m_shown) : QString());
}

void CDragDropTreeCtrl3::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_filling)
        return;
    // Reached for label edits, since the code's own changes to items run under m_filling.
    if (const std::optional<ClauseNode> node = NodeOf(item))
        m_collection.Rename(*node, item->text(0));
}

void CDragDropTreeCtrl3::ShowGroupImage(QTreeWidgetItem* item, bool open)
{
    // Setting the icon raises itemChanged, which OnItemChanged would take for a rename.
    m_filling = true;
    item->setIcon(0, GroupIcon(open));
    m_filling = false;
    item->setExpanded(open);
}

void CDragDropTreeCtrl3::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Off the rows itemAt gives null, NodeOf gives nothing, and the double click has no effect.
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    const std::optional<ClauseNode> node = NodeOf(item);
    // A group opens or closes and remembers it; a clause does nothing.
    if (node && m_collection.ToggleGroup(*node))
        ShowGroupImage(item, m_collection.IsOpen(node->group));
    // The base class is not called, so neither its expanding nor its editing gets a chance to
    // react.
    event->accept();
}

void CDragDropTreeCtrl3::startDrag(Qt::DropActions)
{
    const std::optional<ClauseNode> node = SelectedNode();
    if (!node)
        return;
    auto* data = new QMimeData;
    // The drag carries the item's code and not its position, together with this widget's address
    // as the tree id that DraggedNode compares on the way back.
    data->setData(kClauseDragMimeType,
                  EncodeTreeDrag(MakeTreeDrag(quintptr(this), m_collection.ItemCode(*node))));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Replaces the base startDrag, which removes the dragged rows itself after a move. The result
    // is not needed: a drop on this tree runs dropEvent inside exec, and that has rebuilt the rows
    // by the time exec returns.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    // Covers a drag that ended without a drop, so its target cannot carry over to the next one.
    m_highlight.reset();
}

std::optional<ClauseNode> CDragDropTreeCtrl3::DraggedNode(const QMimeData* data) const
{
    if (!data || !data->hasFormat(kClauseDragMimeType))
        return std::nullopt;
    // Refuses data from another tree or process; the collection then turns the code into the
    // item's present place.
    const std::optional<uint32_t> code = AcceptedDropItem(data->data(kClauseDragMimeType), quintptr(this));
    return code ? m_collection.NodeOfCode(*code) : std::nullopt;
}

void CDragDropTreeCtrl3::dragEnterEvent(QDragEnterEvent* event)
{
    if (DraggedNode(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CDragDropTreeCtrl3::dragMoveEvent(QDragMoveEvent* event)
{
    // Both the viewport rectangle and the event position are in viewport coordinates. Scrolling
    // comes before the payload check, so a drag that is then refused scrolls the tree as well.
    const TreeAutoScroll scroll = DragAutoScroll(viewport()->rect(), event->position().toPoint());
    if (scroll.vertical)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + scroll.vertical);
    if (scroll.horizontal)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + scroll.horizontal);
    if (!DraggedNode(event->mimeData())) {
        event->ignore();
        return;
    }
    // Off the items the last item under the cursor stays the target.
    if (const std::optional<ClauseNode> under = NodeOf(itemAt(event->position().toPoint())))
        m_highlight = under;
    // No row has been touched since the drag came in, so there is nothing to drop on yet.
    if (!m_highlight) {
        event->ignore();
        return;
    }
    // Shift changes only what the cursor shows; dropEvent does not look at the action.
    event->setDropAction(DragEffect(event->modifiers() & Qt::ShiftModifier) == TreeDropEffect::Move ? Qt::MoveAction
                                                                                                    : Qt::CopyAction);
    event->accept();
}

void CDragDropTreeCtrl3::dragLeaveEvent(QDragLeaveEvent* event)
{
    // After leaving, a drag that comes back has to pass over a row again before it has a target.
    m_highlight.reset();
    event->accept();
}

void CDragDropTreeCtrl3::dropEvent(QDropEvent* event)
{
    const std::optional<ClauseNode> dragged = DraggedNode(event->mimeData());
    // The row under the cursor wins; on the empty area the last row passed over is used.
    std::optional<ClauseNode> target = NodeOf(itemAt(event->position().toPoint()));
    if (!target)
        target = m_highlight;
    // Cleared before the checks, so a refused drop leaves no target behind either.
    m_highlight.reset();
    if (!dragged || !target) {
        event->ignore();
        return;
    }
    // The collection moves the object; the tree is shown again from it.
    StoreShownText();
    const ClauseDropResult result = m_collection.Drop(*dragged, *target);
    // After a refusal the rows are left alone, since only an accepted drop leads to a refill.
    if (!result.accepted) {
        event->ignore();
        return;
    }
    // Reports no action to the source, because there is nothing left for it to remove: the
    // collection has moved the object and Fill redraws the rows.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    Fill(result.selection);
}

// ---- the dialog -----------------------------------------------------------------------------

CClauses::CClauses(int mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    // The dialog's id, caption and the id of the tree's group box by the
    // profile's resource set.
    struct Look {
        int dialogId;
        const char16_t* caption;
        int treeBox;
    };
    // Indexed by the profile's resource set, which must be 0 or 1.
    static const Look looks[2] = {{224, u"Сборник фрагментов", 1007}, {149, u" Пункты", 1011}};
    const Look& look = looks[CurrentProfile().resourceSet];
    setObjectName(QStringLiteral("id%1").arg(look.dialogId));
    setWindowTitle(QString::fromUtf16(look.caption));
    setSizeGripEnabled(true);

    const bool largeFont = QFontMetrics(font()).height() > 16;
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("id%1").arg(look.treeBox));
    m_textBox = new QPlainTextEdit(this);
    m_textBox->setObjectName(QStringLiteral("id1250"));
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont textFont(QStringLiteral("Courier New"));
    textFont.setStyleHint(QFont::TypeWriter);
    textFont.setPixelSize(largeFont ? 17 : 16);
    m_textBox->setFont(textFont);

    // The tree keeps references to the collection and the text box, so the box has to exist before
    // this line.
    m_tree = new CDragDropTreeCtrl3(m_collection, *m_textBox, box);
    QFont treeFont(QStringLiteral("Tahoma"));
    treeFont.setPixelSize(largeFont ? 14 : 13);
    m_tree->setFont(treeFont);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(2, largeFont ? 10 : 8, 2, 2);
    boxLayout->addWidget(m_tree);

    auto button = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("id%1").arg(id));
        // Push buttons in a dialog are auto-default, so a focused one would take over Enter; with
        // this off, OK stays the default.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* newClause = button(1291, QStringLiteral("Новый пункт"));
    QPushButton* newGroup = button(1292, QStringLiteral("Новая группа"));
    QPushButton* change = button(1295, QStringLiteral("Изменить"));
    QPushButton* remove = button(1191, QStringLiteral("Удалить"));
    // Mode 1 changes the label here; the button runs accept in both modes.
    QPushButton* ok = button(1, mode == 1 ? QStringLiteral("Вставить") : QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = button(2, QStringLiteral("Отмена"));
    connect(newClause, &QPushButton::clicked, this, &CClauses::OnNewClause);
    connect(newGroup, &QPushButton::clicked, this, &CClauses::OnNewGroup);
    connect(change, &QPushButton::clicked, this, &CClauses::OnChange);
    connect(remove, &QPushButton::clicked, this, &CClauses::OnDelete);
    connect(ok, &QPushButton::clicked, this, &CClauses::accept);
    connect(cancel, &QPushButton::clicked, this, &CClauses::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {newClause, newGroup, change, remove})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* left = new QVBoxLayout;
    left->addWidget(box, 3);
    left->addWidget(m_textBox, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(560, 480);

    // Loading is part of construction, so both Run functions can ask IsUsable before showing the
    // dialog.
    m_collection.Load(g_dataFolders.GetClausesListPath());
    m_tree->Fill(std::nullopt);
    if (m_collection.GroupCount() > 0)
        m_tree->SelectNode(ClauseNode::Group(0));
    m_tree->setFocus();
}

void CClauses::OnNewClause()
{
    // Has to come before the insertion, which can shift the position m_shown refers to, and before
    // Fill, which clears the box.
    m_tree->StoreShownText();
    const std::optional<ClauseNode> added = m_collection.NewClause(m_tree->SelectedNode());
    // The collection may decline to add a clause; the tree and the shown text then stay as they
    // are.
    if (!added)
        return;
    m_tree->Fill(*added);
    // Opens the new label for typing at once; what is typed reaches the collection through
    // OnItemChanged.
    m_tree->editItem(m_tree->ItemOf(*added), 0);
}

void CClauses::OnNewGroup()
{
    // Stored first for the same reason as with a new clause. Unlike NewClause, NewGroup always
    // returns a node, so there is no empty case.
    m_tree->StoreShownText();
    const ClauseNode added = m_collection.NewGroup(m_tree->SelectedNode());
    m_tree->Fill(added);
    m_tree->editItem(m_tree->ItemOf(added), 0);
}

void CClauses::OnChange()
{
    if (QTreeWidgetItem* item = ChosenItem(m_tree))
        m_tree->editItem(item, 0);
}

void CClauses::OnDelete()
{
    const std::optional<ClauseNode> node = m_tree->SelectedNode();
    if (!node)
        return;
    const QString question = node->IsGroup() ? QStringLiteral("Удалить группу пунктов?") : QStringLiteral("Удалить пункт?");
    // Any answer but Yes leaves the collection and the tree unchanged.
    if (ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return;
    // The deleted item's text goes with it; the selection moves to the next
    // item at its level, else the one before, else the clause's group.
    m_tree->ForgetShownNode();
    m_collection.Delete(*node);
    // Stays empty when the last group is deleted; Fill then selects nothing.
    std::optional<ClauseNode> next;
    if (node->IsGroup()) {
        if (m_collection.GroupCount() > 0)
            next = ClauseNode::Group(std::min(node->group, m_collection.GroupCount() - 1));
    } else if (const int count = m_collection.ClauseCount(node->group); count > 0) {
        // Uses the count after the deletion. Removing clause 2 of three leaves two, so min(2, 1)
        // selects clause 1; removing clause 0 selects 0, the former second clause.
        next = ClauseNode::Clause(node->group, std::min(node->clause, count - 1));
    } else {
        next = ClauseNode::Group(node->group);
    }
    m_tree->Fill(next);
}

void CClauses::accept()
{
    const std::optional<ClauseNode> selected = m_tree->SelectedNode();
    // The box's text is passed along because edits made since the last change of selection are not
    // in the collection yet.
    const CClauseCollection::Choice choice = m_collection.Choose(selected, m_textBox->toPlainText());
    // The write reports its own failure; the edits stay for another try.
    if (!m_collection.Save())
        return;
    // The results are set only after a successful save; until then the dialog stays open and
    // nothing is handed to the caller.
    m_resultName = choice.name;
    m_resultText = choice.text;
    QDialog::accept();
}

void RunClauseCollectionDialog(QWidget* parent)
{
    // Mode 0 is for editing only: the dialog's result and the chosen clause are not used.
    CClauses dialog(0, DialogParentWindow(parent));
    if (dialog.IsUsable())
        dialog.exec();
}

std::optional<ClauseChoice> RunClauseInsertDialog(QWidget* parent)
{
    CClauses dialog(1, DialogParentWindow(parent));
    // An unusable dialog and a cancelled one look the same to the caller: no choice.
    if (!dialog.IsUsable() || dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ClauseChoice{dialog.ResultName(), dialog.ResultText()};
}
