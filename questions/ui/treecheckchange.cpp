/*
 * Shows a document's variables as a tree and builds the field text for the chosen one, with an
 * optional letter case and modification and a preview of its value. Selecting a variable starts a
 * plain field in ShowVariable; a choice in either list rebuilds it in BuildField, and both leave
 * it in result for the caller. OnChange sends the selected entry to the editor for its group and
 * refills the tree after a change. Tree entries hold addresses into m_items, so the two must be
 * replaced together. Expansion, selection and scroll position go through the document, which is
 * how they survive a refill.
 */
#include "questions/ui/treecheckchange.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <QVariant>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

#include "fields/regionalformats.h"
#include "model/shell.h"
#include "platform/programprofile.h"
#include "platform/settingsstore.h"
#include "questions/questionpickers.h"
#include "document/tervikdoc.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

namespace {

// Holds the address of the entry's vartree::Item as a quintptr; CTreeCtrlCheckChange::ItemOf reads
// it back.
constexpr int kTreeCheckItemRole = Qt::UserRole + 1;

// The dialog's looks by the profile's resource set: its id and caption, the
// ids of its group boxes, and whether "Изменить" opens the program variables
// of every document (program B: the date and number of a template, the
// period of a binder page) or only of the register's pages (program A).
struct TreeCheckLook {
    int dialogId;
    const char16_t* caption;
    int treeFrame;
    int fieldFrame;
    int modificationFrame;
    int caseFrame;
    int valueFrame;
    int promptFrame;
    bool programVariablesOfEveryDocument;
};
// Indexed directly by the profile's resourceSet, which therefore has to be 0 or 1; a further
// resource set needs its own row here.
const TreeCheckLook kTreeCheckLooks[2] = {
    {215, u"Текущие переменные", 1007, 1062, 1061, 1060, 1059, 1063, false},
    {165, u" Текущие переменные", 1011, 1078, 1079, 1080, 1082, 1081, true},
};
const TreeCheckLook& Look() { return kTreeCheckLooks[CurrentProfile().resourceSet]; }

// The pictures come from the application's style. The three kinds of group share the folder, and
// an image without a case of its own gets the file picture.
QIcon TreeCheckIcon(vartree::ItemImage image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case vartree::ItemImage::ProgramGroup:
    case vartree::ItemImage::DialogGroup:
    case vartree::ItemImage::TemporaryGroup: return style->standardIcon(QStyle::SP_DirIcon);
    case vartree::ItemImage::DatabaseVariable: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case vartree::ItemImage::ProgramVariable: return style->standardIcon(QStyle::SP_ComputerIcon);
    default: return style->standardIcon(QStyle::SP_FileIcon);
    }
}

// Plain text is set because names and values come from the document: with Qt's automatic detection
// a value containing tags would be shown as formatted text. The mouse can select the text for
// copying.
QLabel* TreeCheckPlainLabel(const QString& id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(id);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QGroupBox* TreeCheckGroup(const QString& title, int id, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QStringLiteral("id%1").arg(id));
    return group;
}

// A list is wide enough for the widest of the entries it may show (and a
// vertical scroll bar), so that no entry is cut.
void HoldWidestEntry(QListWidget* list, const QStringList& entries)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QString& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry));
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // For example, a widest entry of 120 pixels, a margin of 3, a frame of 1 and a scroll bar of
    // 17 give 120 + 6 + 2 + 17 = 145.
    list->setMinimumWidth(widest + 2 * margin + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
}

// The entries in the order the tree shows them (expanded branches only).
void TreeCheckShownOrder(QTreeWidgetItem* entry, std::vector<QTreeWidgetItem*>& order)
{
    // A parent comes before its children, as on the screen, and a collapsed entry ends its branch.
    // SaveState relies on this order to find what lies below the top row.
    order.push_back(entry);
    if (!entry->isExpanded())
        return;
    for (int i = 0; i < entry->childCount(); ++i)
        TreeCheckShownOrder(entry->child(i), order);
}

// Stores the address of each vector element, so neither the vector nor the children may grow or be
// replaced while the entries exist. The items are taken by reference for the same reason: a copy's
// address would be dead after the loop.
void TreeCheckAddEntries(QTreeWidgetItem* parentEntry, std::vector<vartree::Item>& items)
{
    for (vartree::Item& item : items) {
        auto* entry = new QTreeWidgetItem(parentEntry, QStringList(item.text));
        entry->setIcon(0, TreeCheckIcon(item.image));
        entry->setData(0, kTreeCheckItemRole, QVariant::fromValue(quintptr(&item)));
        TreeCheckAddEntries(entry, item.children);
    }
}

} // namespace

// ---- the tree ----------------------------------------------------------------------------------

CTreeCtrlCheckChange::CTreeCtrlCheckChange(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("id1003"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    setMouseTracking(true);
    // The column is as wide as its longest name and the tree scrolls sideways,
    // so no variable's name is cut short in the narrow tree.
    setTextElideMode(Qt::ElideNone);
    // Both header settings are needed: the only column is also the last one, and stretching it
    // would tie its width to the pane instead of the longest name.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

vartree::Item* CTreeCtrlCheckChange::ItemOf(const QTreeWidgetItem* entry) const
{
    if (!entry)
        return nullptr;
    return reinterpret_cast<vartree::Item*>(entry->data(0, kTreeCheckItemRole).value<quintptr>());
}

// Asks the delegate for each group's size, so icon, font and padding are counted as they will be
// drawn. With an indentation of 20, a widest group of 150, a frame of 1 and a scroll bar of 17 the
// result is 20 + 150 + 2 + 17 = 189.
int CTreeCtrlCheckChange::TopLevelWidth() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QModelIndex index = indexFromItem(topLevelItem(i));
        if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(index))
            widest = std::max(widest, delegate->sizeHint(option, index).width());
    }
    const int indent = rootIsDecorated() ? indentation() : 0;
    return indent + widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// Copies the look of the tree into the items and stores them in the document. items must be the
// vector the entries point into; with another one the flags written here would not be the ones
// saved.
void CTreeCtrlCheckChange::SaveState(CTervikDoc& doc, std::vector<vartree::Item>& items)
{
    std::vector<QTreeWidgetItem*> shown;
    for (int i = 0; i < topLevelItemCount(); ++i)
        TreeCheckShownOrder(topLevelItem(i), shown);
    // The entry at the pane's top left corner is the first row in view. In an empty tree there is
    // none, and first stays 0.
    const QTreeWidgetItem* top = itemAt(QPoint(1, 1));
    size_t first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == top)
            first = i;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        vartree::Item* item = ItemOf(*it);
        if (!item)
            continue;
        item->expanded = (*it)->isExpanded();
        item->selected = (*it)->isSelected();
        // Cleared for every item first, so that collapsed branches and rows scrolled off the top
        // keep no mark from an earlier save.
        item->visible = false;
    }
    // Marks everything from the top row down, including rows below the lower edge of the pane.
    // With ten rows shown and the fifth on top, rows five to ten are marked; FillTree later
    // scrolls by the first marked entry it meets.
    for (size_t i = first; i < shown.size(); ++i)
        if (vartree::Item* item = ItemOf(shown[i]))
            item->visible = true;
    vartree::SaveTreeState(doc, items);
}

// ---- the dialog --------------------------------------------------------------------------------

CTreeCheckChangeNew::CTreeCheckChangeNew(CTervikDoc* document_, int mode_, QWidget* parent)
    : QDialog(parent),
      document(document_),
      mode(mode_)
{
    const TreeCheckLook& look = Look();
    setObjectName(QStringLiteral("id%1").arg(look.dialogId));
    setWindowTitle(QString::fromUtf16(look.caption));
    setSizeGripEnabled(true);
    // A text line lower than 17 pixels counts as small fonts, which decides the tree's font size
    // and the stored and least sizes of the window.
    smallFonts = QFontMetrics(font()).height() < 17;

    QGroupBox* treeFrame = TreeCheckGroup(QString(), look.treeFrame, this);
    m_tree = new CTreeCtrlCheckChange(treeFrame);
    QFont treeFont(QStringLiteral("Tahoma"));
    treeFont.setPixelSize(smallFonts ? 13 : 15);
    m_tree->setFont(treeFont);
    auto* treeLayout = new QVBoxLayout(treeFrame);
    treeLayout->addWidget(m_tree);

    QGroupBox* fieldFrame = TreeCheckGroup(QStringLiteral(" Переменная "), look.fieldFrame, this);
    m_field = TreeCheckPlainLabel(QStringLiteral("id1264"), fieldFrame);
    (new QVBoxLayout(fieldFrame))->addWidget(m_field);

    QGroupBox* modificationFrame = TreeCheckGroup(QStringLiteral(" Модификация"), look.modificationFrame, this);
    m_modificationList = new QListWidget(modificationFrame);
    m_modificationList->setObjectName(QStringLiteral("id1313"));
    (new QVBoxLayout(modificationFrame))->addWidget(m_modificationList);

    QGroupBox* caseFrame = TreeCheckGroup(QStringLiteral(" Регистр"), look.caseFrame, this);
    m_caseList = new QListWidget(caseFrame);
    m_caseList->setObjectName(QStringLiteral("id1311"));
    (new QVBoxLayout(caseFrame))->addWidget(m_caseList);

    QGroupBox* valueFrame = TreeCheckGroup(QStringLiteral(" Значение переменной "), look.valueFrame, this);
    m_value = TreeCheckPlainLabel(QStringLiteral("id1267"), valueFrame);
    (new QVBoxLayout(valueFrame))->addWidget(m_value);

    QGroupBox* promptFrame = TreeCheckGroup(QStringLiteral(" Подсказка в диалоге "), look.promptFrame, this);
    m_prompt = TreeCheckPlainLabel(QStringLiteral("id1269"), promptFrame);
    (new QVBoxLayout(promptFrame))->addWidget(m_prompt);

    // Mode 0 only closes with OK, so the button stays enabled whatever is selected. In mode 1 the
    // same button inserts and is enabled only for an entry below a group.
    m_insert = new QPushButton(mode == 0 ? QStringLiteral("OK") : QStringLiteral("Вставить"), this);
    m_insert->setObjectName(QStringLiteral("id1"));
    m_insert->setDefault(true);
    m_change = new QPushButton(QStringLiteral("Изменить"), this);
    m_change->setObjectName(QStringLiteral("id3"));
    m_change->setAutoDefault(false);
    auto* settings = new QPushButton(QStringLiteral("Установки"), this);
    settings->setObjectName(QStringLiteral("id1006"));
    settings->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    cancel->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addWidget(fieldFrame);
    auto* lists = new QHBoxLayout;
    lists->addWidget(modificationFrame, 1);
    lists->addWidget(caseFrame, 1);
    right->addLayout(lists);
    right->addWidget(valueFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_insert);
    buttons->addWidget(m_change);
    buttons->addWidget(settings);
    buttons->addWidget(cancel);
    auto* grid = new QGridLayout(this);
    grid->addWidget(treeFrame, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(promptFrame, 1, 0);
    grid->addLayout(buttons, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    m_caseList->addItems(vartree::CaseEntries());
    m_modificationList->addItems(vartree::ModificationEntries(0));
    HoldWidestEntry(m_caseList, vartree::CaseEntries());
    // ShowVariable swaps the entries by the kind of the value, so the width is measured over the
    // three sets together; otherwise the list could be too narrow after a swap.
    HoldWidestEntry(m_modificationList, vartree::ModificationEntries(0) + vartree::ModificationEntries(4)
                                            + vartree::ModificationEntries(5));

    connect(m_insert, &QPushButton::clicked, this, &CTreeCheckChangeNew::accept);
    connect(cancel, &QPushButton::clicked, this, &CTreeCheckChangeNew::reject);
    connect(m_change, &QPushButton::clicked, this, &CTreeCheckChangeNew::OnChange);
    connect(settings, &QPushButton::clicked, this, &CTreeCheckChangeNew::OnSettings);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CTreeCheckChangeNew::OnSelectionChanged);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CTreeCheckChangeNew::OnDoubleClick);
    connect(m_caseList, &QListWidget::itemSelectionChanged, this, &CTreeCheckChangeNew::BuildField);
    connect(m_modificationList, &QListWidget::itemSelectionChanged, this, &CTreeCheckChangeNew::BuildField);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_tree), static_cast<QAbstractItemView*>(m_caseList),
                                    static_cast<QAbstractItemView*>(m_modificationList)})
        ArrowKeysChoose(view);

    // Comes after the connections, because a restored selection fills the labels and sets the
    // buttons through itemSelectionChanged.
    FillTree();

    CSettingsStore store;
    const QSize size = vartree::DialogSize(store.GetNumber(QStringLiteral("varcx")),
                                           store.GetNumber(QStringLiteral("varcy")), smallFonts);
    // The layout's least size holds the tree's group names and the captions
    // of the lists and buttons, which are wider than the stored sizes allow for.
    setMinimumSize(vartree::MinimumDialogSize(smallFonts).expandedTo(layout()->totalMinimumSize()));
    // The stored size may be smaller than the layout now needs, for example after a change of
    // font, so the minimum wins in each direction.
    resize(size.expandedTo(minimumSize()));
    if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    else if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Null when nothing is selected. The pointer leads into m_items and is dead after the next
// FillTree.
vartree::Item* CTreeCheckChangeNew::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : m_tree->ItemOf(selected.first());
}

// Builds the tree anew from the document and puts back the stored expansion, scrolling and
// selection. m_filling holds OnSelectionChanged off meanwhile, since half of the entries may not
// exist yet.
void CTreeCheckChangeNew::FillTree()
{
    m_filling = true;
    // The entries go before m_items is replaced, because they carry addresses into the old vector.
    m_tree->clear();
    m_items = document ? vartree::BuildTree(*document) : std::vector<vartree::Item>();
    // Puts the stored flags into the items before any entry is made; the loops below read
    // expanded, visible and selected from there.
    if (document)
        vartree::RestoreTreeState(*document, m_items);
    for (vartree::Item& top : m_items) {
        auto* entry = new QTreeWidgetItem(m_tree, QStringList(top.text));
        entry->setIcon(0, TreeCheckIcon(top.image));
        entry->setData(0, kTreeCheckItemRole, QVariant::fromValue(quintptr(&top)));
        TreeCheckAddEntries(entry, top.children);
    }
    // The pane shows every group's name whole.
    m_tree->setMinimumWidth(m_tree->TopLevelWidth());

    // Expansion first, then the selection and the scrolling in the stored order:
    // top-level item 0's children, everything below item 1 (children before
    // their parents), top-level item 2's children.
    std::vector<QTreeWidgetItem*> order;
    // Lists an entry after everything below it: a parent P with children a and b gives a, b, P.
    std::function<void(QTreeWidgetItem*)> postOrder = [&](QTreeWidgetItem* entry) {
        for (int i = 0; i < entry->childCount(); ++i)
            postOrder(entry->child(i));
        order.push_back(entry);
    };
    // Done before any scrolling, as opening a branch moves the rows below it.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (const vartree::Item* item = m_tree->ItemOf(*it))
            (*it)->setExpanded(item->expanded && (*it)->childCount() > 0);
    QTreeWidgetItem* selected = nullptr;
    QTreeWidgetItem* shown = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_tree->topLevelItem(i);
        // Among the groups themselves the first selected one counts; a selected entry below a
        // group replaces it in the next loop.
        if (const vartree::Item* item = m_tree->ItemOf(top); item && item->selected && !selected)
            selected = top;
    }
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        order.clear();
        QTreeWidgetItem* top = m_tree->topLevelItem(i);
        if (i == 1) {
            for (int c = 0; c < top->childCount(); ++c)
                postOrder(top->child(c));
        } else {
            for (int c = 0; c < top->childCount(); ++c)
                order.push_back(top->child(c));
        }
        for (QTreeWidgetItem* entry : order) {
            const vartree::Item* item = m_tree->ItemOf(entry);
            if (!item)
                continue;
            // The first visible entry in this order becomes the top row, while for the selection
            // the last match wins. A change of the order above can therefore change both results.
            if (item->visible && !shown)
                shown = entry;
            if (item->selected)
                selected = entry;
        }
    }
    if (shown)
        m_tree->scrollToItem(shown, QAbstractItemView::PositionAtTop);
    // Lowered before the selection is set, so that setCurrentItem runs OnSelectionChanged and the
    // labels, lists and buttons match the entry.
    m_filling = false;
    if (selected) {
        m_tree->setCurrentItem(selected);
        selected->setSelected(true);
        // Makes sure the selection can be seen; the pane moves away from the restored top row only
        // if the entry lies outside it.
        m_tree->scrollToItem(selected);
    } else {
        m_tree->clearSelection();
        // Called by hand, since clearing a selection that is already empty sends no signal. It
        // blanks the labels and returns before the buttons, which is why they are disabled here.
        OnSelectionChanged();
        m_change->setEnabled(false);
        if (mode == 1)
            m_insert->setEnabled(false);
    }
}

void CTreeCheckChangeNew::OnSelectionChanged()
{
    if (m_filling)
        return;
    ShowVariable();
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* entry = selected.first();
    if (entry->parent()) {
        // Below a group an entry can be changed, except that with the first look the direct
        // children of the program group cannot.
        m_change->setEnabled(Look().programVariablesOfEveryDocument ||
                             entry->parent()->text(0) != vartree::kProgramGroup);
        if (mode == 1)
            m_insert->setEnabled(true);
    } else {
        // A group is no variable: there is nothing to change or insert.
        m_change->setEnabled(false);
        if (mode == 1)
            m_insert->setEnabled(false);
    }
}

// Starts afresh for the selected entry: the plain field, its value and prompt, and the
// modifications that fit the value. A path A.B gives the field {A.B}. For a group or no selection
// all three texts and result become empty.
void CTreeCheckChangeNew::ShowVariable()
{
    const vartree::Item* item = SelectedItem();
    QString field;
    QString value;
    QString prompt;
    int kind = 0;
    if (item && item->IsVariable() && document) {
        prompt = vartree::FindPrompt(document->body.dialogTree, item->path);
        field = QLatin1Char('{') + item->path + QLatin1Char('}');
        value = vartree::PreviewField(*document, field);
        kind = vartree::ValueKind(value, item);
    }
    m_field->setText(field);
    m_value->setText(vartree::ShownValue(value, false));
    m_prompt->setText(prompt);
    // Refilling the lists would otherwise run BuildField in the middle of this method and replace
    // the texts just set. The blockers let go when the method returns.
    const QSignalBlocker blockModifications(m_modificationList);
    const QSignalBlocker blockCases(m_caseList);
    m_modificationList->clear();
    m_modificationList->addItems(vartree::ModificationEntries(kind));
    m_caseList->clearSelection();
    m_caseList->setCurrentRow(-1);
    result = field;
}

// Runs when a case or a modification is chosen. Both lists are read each time, so the choices
// combine in any order, and a list without a choice passes an empty text.
void CTreeCheckChangeNew::BuildField()
{
    const vartree::Item* item = SelectedItem();
    if (!item || !item->IsVariable() || !document) {
        // Without a variable there is no field to hand back, so one left from an earlier selection
        // must not stay.
        result.clear();
        return;
    }
    const QList<QListWidgetItem*> cases = m_caseList->selectedItems();
    const QList<QListWidgetItem*> modifications = m_modificationList->selectedItems();
    const QString field = vartree::BuildField(item->path, cases.isEmpty() ? QString() : cases.first()->text(),
                                              modifications.isEmpty() ? QString() : modifications.first()->text());
    m_field->setText(field);
    m_value->setText(vartree::ShownValue(vartree::PreviewField(*document, field), true));
    result = field;
}

void CTreeCheckChangeNew::OnDoubleClick(QTreeWidgetItem* entry)
{
    // A double click on an entry with children is left to the tree, which opens or closes it. In
    // other modes a double click does not end the dialog.
    if (entry && entry->childCount() == 0 && mode == 1)
        accept();
}

void CTreeCheckChangeNew::OnSettings()
{
    // New regional formats can change how the value reads, so the preview is made again.
    // ShowVariable also drops the chosen case and modification, and result is the plain field once
    // more.
    if (ShowRegionalFormatsDialog(this))
        ShowVariable();
}

void CTreeCheckChangeNew::OnChange()
{
    if (!document)
        return;
    // Saved before any editor opens, because AfterChange refills the tree and restores it from the
    // document; without this the tree would jump back to an older look.
    m_tree->SaveState(*document, m_items);
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* entry = selected.first();
    const QString parentText = entry->parent() ? entry->parent()->text(0) : QString();
    const QString ownText = entry->text(0);
    // The group is told by its caption, taken from the parent or from the entry itself when it has
    // no parent. Whatever matches neither group here or below goes to the dialog editor.
    if (parentText == vartree::kTemporaryGroup || (!entry->parent() && ownText == vartree::kTemporaryGroup)) {
        EditTemporaryVariable(ownText, !entry->parent());
    } else if (parentText == vartree::kProgramGroup || (!entry->parent() && ownText == vartree::kProgramGroup)) {
        EditProgramVariables();
    } else {
        EditDialogVariable(m_tree->ItemOf(entry));
    }
}

void CTreeCheckChangeNew::AfterChange()
{
    // Whatever was changed is the document's now: it is marked so that it is
    // composed again and saved, whichever way this dialog ends.
    document->m_bEditBufferChanged = 1;
    // RunTreeCheckChange reports this to its caller even when the dialog is cancelled, because the
    // document has already been altered.
    changed = 1;
    // Deletes all entries and replaces m_items, so callers must not touch an entry or item pointer
    // after AfterChange.
    FillTree();
}

void CTreeCheckChangeNew::EditTemporaryVariable(const QString& name, bool group)
{
    // A group opens the structure editor at no particular item; a variable is looked up by name,
    // and an unknown name ends the method without a message.
    std::optional<int> code = group ? std::optional<int>(vartree::kNoStructureItem)
                                    : vartree::FindTemporaryVariableCode(*document, name);
    if (!code)
        return;
    if (!EditTemplateStructure(*document, *code, this))
        return;
    // The assignments may have changed: the composition makes them again.
    document->ComposePageHtml(0);
    AfterChange();
}

void CTreeCheckChangeNew::EditProgramVariables()
{
    // With the first look the page parameters open for registers and extracts only; the second
    // look lets every kind of document through.
    if (!Look().programVariablesOfEveryDocument && document->documentKind != DocKindRegister &&
        document->documentKind != DocKindExtract)
        return;
    if (EditPageParameters(*document, vartree::PageParametersFor(*document), this))
        AfterChange();
}

// The editor writes into a local shell, and the document's own pages are just its source. They are
// replaced only after the editor confirms, so cancelling leaves the document as it was.
void CTreeCheckChangeNew::EditDialogVariable(const vartree::Item* item)
{
    CShell edited;
    DialogEditorRequest request;
    request.document = document;
    request.pages = &document->body.dialogTree;
    request.owner = this;
    request.editedPages = &edited;
    if (item && item->IsVariable()) {
        request.rowName = item->text;
        // Finds the name just before the last dot. For A.B.C the outer path is A.B and the owner
        // is B; for A.B the outer path is A, the inner search gives -1, and mid(0) returns A
        // whole. A path without dots leaves the owner empty.
        const qsizetype dot = item->path.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            const QString outer = item->path.left(dot);
            request.ownerName = outer.mid(outer.lastIndexOf(QLatin1Char('.')) + 1);
        }
    }
    if (!EditDialogPages(request))
        return;
    document->CopyDialogsFrom(edited);
    AfterChange();
}

void CTreeCheckChangeNew::SaveWindowSize()
{
    // The size the window is given back at the next opening (the window
    // manager adds its frame to both).
    CSettingsStore store;
    store.SetNumber(QStringLiteral("varcx"), uint32_t(width()));
    store.SetNumber(QStringLiteral("varcy"), uint32_t(height()));
}

// The tree's look and the window's size are saved here and in reject alike, so the next opening
// resumes them however the dialog ended. SaveState needs the entries and m_items, which still
// exist at this point.
void CTreeCheckChangeNew::accept()
{
    if (document)
        m_tree->SaveState(*document, m_items);
    SaveWindowSize();
    QDialog::accept();
}

void CTreeCheckChangeNew::reject()
{
    if (document)
        m_tree->SaveState(*document, m_items);
    SaveWindowSize();
    QDialog::reject();
}

// Either output pointer may be null. Both are filled after a cancel too, so the caller has to look
// at the returned value before using the field, but should heed changed in any case.
bool RunTreeCheckChange(CTervikDoc* document, int mode, QWidget* parent, bool* changed, QString* result)
{
    CTreeCheckChangeNew dialog(document, mode, DialogParentWindow(parent));
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (changed)
        *changed = dialog.changed != 0;
    if (result)
        *result = dialog.result;
    return ok;
}
