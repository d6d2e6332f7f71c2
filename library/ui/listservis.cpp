/*
 * Runs the modal dialog in which a user browses tables, fields and records, changes them, or picks
 * one for the caller. The mode fixes the shape: the record chooser has just a list, the other
 * modes a tree beside it. A click or key lands in a handler of CDlgListServis, which passes the
 * work to m_organiser and then redraws the controls from the organiser's state. Changes the code
 * itself makes to the tree are bracketed by m_filling, so that the tree's handlers ignore them.
 * The Run functions at the end build a dialog, wait for it and copy the result out.
 */
#include "library/ui/listservis.h"

#include <algorithm>
#include <functional>

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/ui/smallcontrols.h"
#include "model/shell.h"
#include "model/ui/chosenitem.h"
#include "platform/settingsstore.h"
#include "questions/ui/dlgsimple1.h"
#include "questions/ui/recordeditor.h"
#include "model/ui/dialogparent.h"

namespace listservis_detail {

// Kept as a local static, so it is constructed at the first call and starts empty; an empty editor
// means that the dialog falls back to RunRecordEditor. Returned by reference because
// SetOrganiserRecordEditor replaces it in place.
OrganiserEditorWindow& InstalledEditor()
{
    static OrganiserEditorWindow editor;
    return editor;
}

// Id(1171) gives "id1171", the object name under which a control can be looked up.
QString Id(int id) { return QStringLiteral("id%1").arg(id); }

QPushButton* MakeButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(Id(id));
    // Qt makes the buttons of a dialog auto-default, and the one with the focus would then take
    // the Enter key. With this off, Enter stays with OK, which the constructor makes the default.
    button->setAutoDefault(false);
    return button;
}

// The hint of the question's variable, the record chooser's caption.
QString VariableHint(CShell* pages, int pageIndex, int variableIndex)
{
    // The chooser can run without a question; the caption then comes from the constructor.
    if (!pages)
        return QString();
    CRaz* page = pages->GetRaz(pageIndex);
    CPar* row = page ? page->GetPar(variableIndex) : nullptr;
    return row ? row->header.text3 : QString();
}

} // namespace listservis_detail

using namespace listservis_detail;

// Hands back the editor that was installed before, so that a caller can put it back later. The
// dialog looks the editor up at the moment a record is edited, so a change also reaches a dialog
// that is already open.
OrganiserEditorWindow SetOrganiserRecordEditor(OrganiserEditorWindow editor)
{
    OrganiserEditorWindow previous = std::move(InstalledEditor());
    InstalledEditor() = std::move(editor);
    return previous;
}

// ---- the tree -----------------------------------------------------------

CMyTreeCtrlBases::CMyTreeCtrlBases(CDlgListServis* owner) : QTreeWidget(owner), m_owner(owner)
{
    setObjectName(Id(1002));
    setHeaderHidden(true);
    setColumnCount(1);
    setMouseTracking(true); // hot tracking
    // The edit key or a click on a label that is already selected opens the label's editor; edit()
    // below can still refuse it.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Reads the owner's mode, which is already set because the owner creates the tree in the body
    // of its constructor. The organiser proper gets lines and boxes at its top level, the choosers
    // a plain list.
    m_lines = owner->m_mode == OrganiserMode::Organiser;
    setRootIsDecorated(m_lines);
    setIconSize(QSize(16, 15));
    OnChosenChanged(this, this, [this] { OnSelChanged(); });
    // Qt sends itemChanged for a setText from code as well as for an edit by the user; m_filling
    // tells the two apart.
    connect(this, &QTreeWidget::itemChanged, this, &CMyTreeCtrlBases::OnItemChanged);
}

QColor CMyTreeCtrlBases::LineColour() { return QColor(128, 128, 128); }

namespace {

// A 16 x 15 picture drawn in code, the same when its item is selected.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 15);
    // A new pixmap has undefined content, so the parts that draw() leaves alone must be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p);
    // The painter has to release the pixmap before the icon takes it.
    p.end();
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    // Without a picture for this state Qt would derive a tinted one from the normal picture.
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

} // namespace

// Drawn once, at the first call, and shared by later ones. The first call needs a running
// application object, because QPixmap cannot be used before that.
QIcon CMyTreeCtrlBases::TableIcon()
{
    // A small database: a cylinder in blue.
    static const QIcon icon = DrawnIcon([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(30, 60, 130));
        p.setBrush(QColor(120, 160, 225));
        p.drawRect(2, 3, 11, 9);
        p.setBrush(QColor(175, 205, 245));
        p.drawEllipse(2, 0, 11, 5);
        p.setBrush(Qt::NoBrush);
        // Angles count in sixteenths of a degree: start 180 * 16 is the left end, and a span of
        // 180 * 16 runs counter-clockwise through the bottom to the right end, so just the lower
        // half of the ellipse appears.
        p.drawArc(2, 5, 11, 4, 180 * 16, 180 * 16);
        p.drawArc(2, 9, 11, 5, 180 * 16, 180 * 16);
    });
    return icon;
}

QIcon CMyTreeCtrlBases::FieldIcon()
{
    // A field: a white card with one row of text, a yellow edge on the left.
    static const QIcon icon = DrawnIcon([](QPainter& p) {
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(1, 3, 13, 8);
        // The card's outline covers x 1 to 14 and y 3 to 11; this strip fills x 2 to 4 and y 4 to
        // 10 and so stays inside it.
        p.fillRect(2, 4, 3, 7, QColor(240, 200, 60));
        p.setPen(QColor(40, 90, 40));
        p.drawLine(7, 7, 12, 7);
    });
    return icon;
}

void CMyTreeCtrlBases::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // The choosers keep the branches of the current style.
    if (!m_lines) {
        QTreeWidget::drawBranches(painter, rect, index);
        return;
    }
    const int step = indentation();
    const bool ltr = isLeftToRight();
    // The centre of the column of a level (0: the tables).
    auto centreX = [&](int level) {
        // With a step of 20 and a left edge at 0, level 0 lies at x = 10 and level 1 at x = 30. In
        // a right-to-left layout the same distances count from the right edge.
        return ltr ? rect.left() + level * step + step / 2 : rect.right() - level * step - step / 2;
    };
    // Counts the valid parents: 0 for a top-level item, 1 for a field below its table.
    int depth = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    const int top = rect.top();
    const int bottom = rect.bottom();
    const int middle = rect.top() + rect.height() / 2;
    // Asking for a row past the last one gives an invalid index, which marks the last sibling.
    const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
    const bool firstTable = depth == 0 && index.row() == 0;

    painter->save();
    QPen pen(LineColour());
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter->setPen(pen);
    // The lines of the levels above: an ancestor with a sibling below it goes on.
    QModelIndex ancestor = index.parent();
    // Level and ancestor climb together. For a field the loop runs once, for level 0 and its
    // table: if another table follows, the line passes through the field's row to reach it; below
    // the last table the column stays empty.
    for (int level = depth - 1; level >= 0; --level, ancestor = ancestor.parent()) {
        if (ancestor.sibling(ancestor.row() + 1, 0).isValid())
            painter->drawLine(centreX(level), top, centreX(level), bottom);
    }
    // The item's own level: up to its parent or the sibling above, on to the
    // sibling below, across to the item.
    const int x = centreX(depth);
    // The first table has nothing above it to join, so its line starts at the middle; a last
    // sibling's line ends there. Rows in between are crossed from top to bottom, which joins their
    // lines without a gap.
    painter->drawLine(x, firstTable ? middle : top, x, hasNext ? bottom : middle);
    painter->drawLine(x, middle, ltr ? x + step / 2 : x - step / 2, middle);
    // The box that opens and closes an item with children.
    if (model()->hasChildren(index)) {
        // drawRect paints one pixel beyond the rectangle's size, so the outline runs from x - 4 to
        // x + 4 and is centred on the line.
        const QRect box(x - 4, middle - 4, 8, 8);
        painter->setPen(QPen(LineColour(), 1));
        // The fill hides the dotted lines that would otherwise show through the box.
        painter->setBrush(palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(QPen(palette().color(QPalette::Text), 1));
        painter->drawLine(box.left() + 2, middle, box.right() - 2, middle);
        // The bar across alone is a minus for an open item; a closed one gets the upright bar as
        // well and shows a plus.
        if (!isExpanded(index))
            painter->drawLine(x, box.top() + 2, x, box.bottom() - 2);
    }
    // The view goes on using this painter for other rows, so pen and brush must be put back.
    painter->restore();
}

void CMyTreeCtrlBases::OnSelChanged()
{
    // The code that is filling the tree refreshes the dialog itself once it is done.
    if (m_filling)
        return;
    m_owner->OnTreeSelectionChanged();
}

void CMyTreeCtrlBases::OnItemChanged(QTreeWidgetItem* item, int)
{
    // Tables are the items whose labels can be edited in place; AddTreeItem gives fields no
    // editable flag.
    if (m_filling || !item || item->data(0, Qt::UserRole).toInt() != kOrganiserTableItem)
        return;
    // This role holds the last accepted label, which the edit has not touched. It is what lets a
    // real rename be told from an edit that changed nothing.
    const QString oldLabel = item->data(0, Qt::UserRole + 1).toString();
    const QString label = item->text(0);
    if (label == oldLabel)
        return;
    // The label goes back until the rename has succeeded.
    m_filling = true;
    // Besides undoing the edit, this matters for RenameSelectedTable, which takes the old name
    // from the item's text. If "A1" is edited to "B1", the item shows "A1" again and the organiser
    // is asked to rename "A1" to "B1". setText fires itemChanged once more, hence the flag around
    // it.
    item->setText(0, oldLabel);
    m_filling = false;
    if (label.trimmed().isEmpty())
        return;
    // The rename acts on the chosen item, so the edited one must be made current first.
    setCurrentItem(item);
    m_owner->RenameSelectedTable(label);
}

// Asks the organiser before an in-place editor opens, so a refused user never gets to type.
// RefuseChange stands last in the condition and is asked just when this trigger would open an
// editor on an editable item. Returning false tells the view that no editor was started.
bool CMyTreeCtrlBases::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // An editor already open stays as it is.
    if (trigger != QAbstractItemView::NoEditTriggers && state() != QAbstractItemView::EditingState
        && (editTriggers() & trigger) && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable)
        && m_owner->m_organiser.RefuseChange())
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void CMyTreeCtrlBases::mouseDoubleClickEvent(QMouseEvent* event)
{
    const OrganiserMode mode = m_owner->m_mode;
    // In these modes a double click on an item means OK. The item is made current first because
    // accept() reads the choice from the tree, and the base class is skipped so that the click
    // does nothing else. A double click on empty space takes the normal path.
    if ((mode == OrganiserMode::TableChooser || mode == OrganiserMode::FieldChooser) && itemAt(event->pos())) {
        setCurrentItem(itemAt(event->pos()));
        m_owner->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

// ---- the dialog ---------------------------------------------------------

CDlgListServis::CDlgListServis(int pageIndex, int variableIndex, const QString& table, int currentKey,
                               OrganiserMode mode, CShell* pages, QWidget* parent, ProgramId program)
    : QDialog(parent), m_organiser(mode, table, currentKey, program), m_mode(mode), m_pages(pages),
      m_pageIndex(pageIndex), m_variableIndex(variableIndex)
{
    setObjectName(Id(m_organiser.Layout().dialogId));
    if (!m_organiser.Layout().templateCaption.isEmpty())
        setWindowTitle(m_organiser.Layout().templateCaption);
    // A font 16 pixels high counts as small and gives the lists 13 pixel text; from 17 pixels on
    // they get 15.
    smallFonts = QFontMetrics(font()).height() < 17;
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPixelSize(smallFonts ? 13 : 15);
    // Capturing this is sound because the organiser is a member and goes away with the dialog.
    // Either editor gets the dialog as its parent window.
    m_organiser.SetRecordEditor([this](CDaoDatabase& database, const QString& name, int key) {
        if (InstalledEditor())
            return InstalledEditor()(database, name, key, this);
        return RunRecordEditor(database, name, key, this);
    });
    // Must come before the controls are filled: HasDatabase() decides below and in FillTree what
    // is opened and enabled.
    m_organiser.OpenDefaultDatabase();

    // The record chooser creates no tree and no table buttons, so code shared by the modes has to
    // allow for a null m_tree.
    if (mode == OrganiserMode::RecordChooser)
        BuildRecordChooser();
    else
        BuildOrganiser();
    m_list->setFont(listFont);
    if (m_tree)
        m_tree->setFont(listFont);

    // The two Build functions both create the controls connected here; those that exist only
    // beside the tree are connected in BuildOrganiser.
    connect(m_ok, &QPushButton::clicked, this, &CDlgListServis::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgListServis::reject);
    connect(m_new, &QPushButton::clicked, this, &CDlgListServis::OnNewRecord);
    connect(m_edit, &QPushButton::clicked, this, &CDlgListServis::OnEditRecord);
    connect(m_delete, &QPushButton::clicked, this, &CDlgListServis::OnDeleteRecord);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDlgListServis::OnSelChangeRecord);
    ArrowKeysChoose(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CDlgListServis::OnDblClkRecord);
    connect(m_search, &CMyEdit::editCommand, this, [this](int) { FilterRecords(); });
    m_ok->setDefault(true);

    if (mode == OrganiserMode::RecordChooser) {
        QString caption = VariableHint(m_pages, m_pageIndex, m_variableIndex);
        if (!m_pages)
            caption = QStringLiteral("Выбор владельца реестра");
        // A question without a hint keeps the dialog's own caption (program
        // B's " Список записей"), not an empty title bar.
        if (caption.trimmed().isEmpty())
            caption = m_organiser.Layout().templateCaption;
        // Without a database nothing is opened, and the title set at the top of the constructor
        // remains.
        if (m_organiser.HasDatabase() && m_organiser.OpenRecordChooser())
            setWindowTitle(caption);
        // Called even when nothing was opened, so that list, buttons and counter agree with the
        // organiser's state.
        ShowRecords();
        // The same condition as in SaveSize; without a database the dialog keeps its starting
        // size.
        if (m_organiser.HasDatabase())
            RestoreSize();
    } else {
        FillTree();
        setWindowTitle(QStringLiteral("Организация баз данных"));
        SetRecordButtons(false);
        // Waits for a choice in the tree; FillRecordList enables it.
        m_new->setEnabled(false);
        if (mode == OrganiserMode::FieldChooser) {
            m_rename->setEnabled(false);
            m_itemGroup->setTitle(QStringLiteral(" Поле "));
            m_treeGroup->setTitle(QStringLiteral(" База данных : ") + table + QStringLiteral(" "));
        }
        if (mode == OrganiserMode::TableChooser || mode == OrganiserMode::FieldChooser)
            m_ok->setText(QStringLiteral("Вставить"));
        m_counter->setText(m_organiser.CounterText());
    }
}

void CDlgListServis::BuildRecordChooser()
{
    // This mode has no layouts: the controls are children of the dialog and resizeEvent places
    // them. The frame is created before the list because later siblings lie above earlier ones,
    // and the list has to show on top of it.
    m_recordsGroup = new QGroupBox(QStringLiteral(" Записи базы данных"), this);
    m_recordsGroup->setObjectName(Id(1307));
    m_list = new QListWidget(this);
    m_list->setObjectName(Id(1171));
    m_search = new CMyEdit(this);
    m_search->setObjectName(Id(1255));
    m_counterFrame = new QGroupBox(this);
    m_counterFrame->setObjectName(Id(m_organiser.Layout().counterFrameId));
    m_counter = new QLabel(QStringLiteral("0 of 0 "), this);
    m_counter->setObjectName(Id(1256));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ok = MakeButton(this, 1, QStringLiteral("OK"));
    m_cancel = MakeButton(this, 2, QStringLiteral("Отмена"));
    m_new = MakeButton(this, 1004, m_organiser.Layout().newRecordText);
    m_delete = MakeButton(this, 1008, QStringLiteral("Удалить"));
    m_edit = MakeButton(this, 1022, QStringLiteral("Изменить"));
    setMinimumSize(OrganiserChooserMinimumSize(smallFonts));
    // A starting size, replaced by RestoreSize when there is a database.
    resize(OrganiserChooserSize(1, 1, smallFonts));
}

void CDlgListServis::BuildOrganiser()
{
    auto* top = new QHBoxLayout(this);
    m_treeGroup = new QGroupBox(QStringLiteral(" Базы данных "), this);
    m_treeGroup->setObjectName(Id(1303));
    auto* treeColumn = new QVBoxLayout(m_treeGroup);
    // The tree gets the dialog as its owner here, but adding it to the layout makes the group box
    // its parent. The owner is therefore kept in m_owner and cannot be found through parent().
    m_tree = new CMyTreeCtrlBases(this);
    treeColumn->addWidget(m_tree);
    m_itemGroup = new QGroupBox(QStringLiteral(" База данных "), this);
    m_itemGroup->setObjectName(Id(1302));
    auto* itemButtons = new QHBoxLayout(m_itemGroup);
    m_create = MakeButton(m_itemGroup, 1010, QStringLiteral("Создать"));
    m_rename = MakeButton(m_itemGroup, 1024, QStringLiteral("Изменить"));
    m_remove = MakeButton(m_itemGroup, 1017, QStringLiteral("Удалить"));
    itemButtons->addWidget(m_create);
    itemButtons->addWidget(m_rename);
    itemButtons->addWidget(m_remove);
    treeColumn->addWidget(m_itemGroup);
    top->addWidget(m_treeGroup, 1);

    // Belongs to nobody until top->addLayout takes it over at the end, so its group boxes and
    // buttons are given their parent explicitly.
    auto* right = new QVBoxLayout;
    m_recordsGroup = new QGroupBox(QStringLiteral(" Записи "), this);
    m_recordsGroup->setObjectName(Id(1305));
    auto* records = new QVBoxLayout(m_recordsGroup);
    m_list = new QListWidget(m_recordsGroup);
    m_list->setObjectName(Id(1171));
    records->addWidget(m_list);
    auto* searchRow = new QHBoxLayout;
    m_search = new CMyEdit(m_recordsGroup);
    m_search->setObjectName(Id(1255));
    m_counterFrame = new QGroupBox(m_recordsGroup);
    m_counterFrame->setObjectName(Id(m_organiser.Layout().counterFrameId));
    auto* counterLayout = new QHBoxLayout(m_counterFrame);
    counterLayout->setContentsMargins(2, 2, 2, 2);
    m_counter = new QLabel(QStringLiteral("0 of 0 "), m_counterFrame);
    m_counter->setObjectName(Id(1256));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counterLayout->addWidget(m_counter);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_counterFrame);
    records->addLayout(searchRow);
    right->addWidget(m_recordsGroup, 1);

    auto* recordGroup = new QGroupBox(QStringLiteral(" Запись "), this);
    auto* recordButtons = new QHBoxLayout(recordGroup);
    m_new = MakeButton(recordGroup, 1004, m_organiser.Layout().newRecordText);
    m_edit = MakeButton(recordGroup, 1022, QStringLiteral("Изменить"));
    m_delete = MakeButton(recordGroup, 1008, QStringLiteral("Удалить"));
    recordButtons->addWidget(m_new);
    recordButtons->addWidget(m_edit);
    recordButtons->addWidget(m_delete);
    right->addWidget(recordGroup);
    auto* okRow = new QHBoxLayout;
    m_ok = MakeButton(this, 1, QStringLiteral("OK"));
    m_cancel = MakeButton(this, 2, QStringLiteral("Отмена"));
    okRow->addStretch(1);
    okRow->addWidget(m_ok);
    okRow->addWidget(m_cancel);
    right->addLayout(okRow);
    top->addLayout(right, 1);

    connect(m_create, &QPushButton::clicked, this, &CDlgListServis::OnNewTable);
    connect(m_rename, &QPushButton::clicked, this, &CDlgListServis::OnRenameItem);
    connect(m_remove, &QPushButton::clicked, this, &CDlgListServis::OnDeleteTable);
    resize(640, 420);
    // The size is fixed at 640 x 420, or larger in a direction where the layout asks for more.
    setFixedSize(sizeHint().expandedTo(QSize(640, 420)));
}

// Adds a field below its table or, with a null parent, an item at the top level. The item is in
// the tree from its construction on, so the calls below fire itemChanged; callers must hold
// m_filling. The first role stores the kind of item, the second the accepted label that
// OnItemChanged compares with.
QTreeWidgetItem* CDlgListServis::AddTreeItem(QTreeWidgetItem* parent, const QString& label, int data)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, label);
    item->setIcon(0, data == kOrganiserTableItem ? CMyTreeCtrlBases::TableIcon() : CMyTreeCtrlBases::FieldIcon());
    item->setData(0, Qt::UserRole, data);
    item->setData(0, Qt::UserRole + 1, label);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (data == kOrganiserTableItem)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

void CDlgListServis::FillTree()
{
    // Clearing and filling would otherwise run the selection and rename handlers on a half-built
    // tree.
    m_tree->m_filling = true;
    m_tree->clear();
    for (const OrganiserTreeItem& root : m_organiser.BuildTree()) {
        QTreeWidgetItem* item = AddTreeItem(nullptr, root.label, root.data);
        for (const OrganiserTreeItem& child : root.children)
            AddTreeItem(item, child.label, child.data);
    }
    // The user starts with nothing chosen, which is why Change and Delete are off below while
    // Create needs just a database.
    m_tree->setCurrentItem(nullptr);
    m_tree->m_filling = false;
    m_create->setEnabled(m_organiser.HasDatabase());
    m_rename->setEnabled(false);
    m_remove->setEnabled(false);
}

void CDlgListServis::OnTreeSelectionChanged()
{
    // Comes first, so that records and organiser already follow the new choice when the buttons
    // are set.
    FillRecordList();
    QTreeWidgetItem* item = ChosenItem(m_tree);
    const bool field = item && item->data(0, Qt::UserRole).toInt() == kOrganiserFieldItem;
    m_itemGroup->setTitle(field ? QStringLiteral(" Поле ") : QStringLiteral(" База данных "));
    bool removable = item != nullptr;
    if (field) {
        // The last field must stay: with one sibling in the count Delete is off, with two it is
        // on. In the field chooser the fields have no parent item, so the top level is counted
        // instead.
        const int siblings = item->parent() ? item->parent()->childCount() : m_tree->topLevelItemCount();
        removable = siblings > 1;
    }
    m_remove->setEnabled(removable);
    m_rename->setEnabled(item != nullptr);
}

void CDlgListServis::FillRecordList()
{
    QTreeWidgetItem* item = m_tree ? ChosenItem(m_tree) : nullptr;
    if (!item) {
        if (!m_tree) {
            m_organiser.CloseRecords();
            return;
        }
        // No table chosen: no records (the counter says so too), and nothing to
        // make or change.
        m_organiser.ClearRecords();
        ShowRecords();
        m_new->setEnabled(false);
        return;
    }
    // The organiser works without the tree's items, so the choice is described to it by labels and
    // kind. A field carries its table's label, a table the label of its first field.
    OrganiserTreeSelection selection;
    selection.label = item->text(0);
    selection.data = item->data(0, Qt::UserRole).toInt();
    selection.parentLabel = item->parent() ? item->parent()->text(0) : QString();
    selection.hasChildren = item->childCount() > 0;
    selection.firstChildLabel = selection.hasChildren ? item->child(0)->text(0) : QString();
    // When the organiser returns false, the list, caption and counter stay as they are; New is
    // enabled in both cases.
    if (m_organiser.FillRecordList(selection))
        ShowRecords();
    m_new->setEnabled(true);
}

void CDlgListServis::FilterRecords()
{
    // New, Edit and Delete end here too, so the list is rebuilt under the text still standing in
    // the search field.
    m_organiser.FilterRecords(m_search->text());
    ShowRecords();
}

void CDlgListServis::ShowRecords()
{
    // Clearing and selecting would call OnSelChangeRecord, which would set the organiser's current
    // key to -1 before ListIndex() is read below. With the signals blocked, the buttons and the
    // caption have to be set here by hand.
    const QSignalBlocker block(m_list);
    m_list->clear();
    const QList<OrganiserRecord>& records = m_organiser.Records();
    // Listed() holds positions in Records(), not keys: if it is 0, 3, the second row shows record
    // 3. The key is stored with the row, because the row number says nothing about the record.
    for (int index : m_organiser.Listed()) {
        auto* entry = new QListWidgetItem(records.at(index).shown, m_list);
        entry->setData(Qt::UserRole, records.at(index).key);
    }
    const int listIndex = m_organiser.ListIndex();
    if (listIndex >= 0)
        m_list->setCurrentRow(listIndex);
    SetRecordButtons(listIndex >= 0);
    if (m_mode != OrganiserMode::RecordChooser)
        m_recordsGroup->setTitle(listIndex >= 0 ? m_organiser.RecordsCaption(m_organiser.CurrentKey())
                                                : QStringLiteral(" Записи "));
    m_counter->setText(m_organiser.CounterText());
}

void CDlgListServis::SetRecordButtons(bool enabled)
{
    m_edit->setEnabled(enabled);
    m_delete->setEnabled(enabled);
}

int CDlgListServis::SelectedKey() const
{
    // An entry can be current without being selected, so both are checked; -1 means that no record
    // is selected.
    QListWidgetItem* entry = m_list->currentItem();
    return entry && entry->isSelected() ? entry->data(Qt::UserRole).toInt() : -1;
}

void CDlgListServis::OnSelChangeRecord()
{
    const int key = SelectedKey();
    // Passed on even when it is -1, so that the organiser does not keep a record the list no
    // longer shows as selected.
    m_organiser.SetCurrentKey(key);
    if (key < 0) {
        SetRecordButtons(false);
        return;
    }
    m_new->setEnabled(true);
    SetRecordButtons(true);
    if (m_mode != OrganiserMode::RecordChooser)
        m_recordsGroup->setTitle(m_organiser.RecordsCaption(key));
}

void CDlgListServis::OnDblClkRecord()
{
    // With a question behind the dialog a double click picks the record; the organiser, the tree
    // choosers and the owner command pass no pages, and there it opens the record for editing.
    if (m_pages)
        accept();
    else
        OnEditRecord();
}

void CDlgListServis::OnNewRecord()
{
    // New can be pressed before a table's records are open; there is nothing to add to then.
    if (!m_organiser.HasRecords())
        return;
    m_organiser.NewRecord();
    FilterRecords();
}

void CDlgListServis::OnEditRecord()
{
    const int key = SelectedKey();
    if (key < 0)
        return;
    // The list is rebuilt afterwards whatever the outcome, since the edit may have changed the
    // shown text or whether it matches the search.
    m_organiser.EditRecord(key);
    FilterRecords();
}

void CDlgListServis::OnDeleteRecord()
{
    const int key = SelectedKey();
    if (key < 0)
        return;
    m_organiser.DeleteRecord(key);
    FilterRecords();
}

void CDlgListServis::OnNewTable()
{
    // A database this user may not change is refused before the name is asked.
    if (m_organiser.RefuseChange())
        return;
    QTreeWidgetItem* selected = ChosenItem(m_tree);
    // The Create button serves both kinds: with a field chosen, or in the field chooser, it adds a
    // field. With a table or nothing chosen it adds a table.
    if ((selected && selected->data(0, Qt::UserRole).toInt() == kOrganiserFieldItem)
        || m_mode == OrganiserMode::FieldChooser) {
        NewField();
        return;
    }
    CDlgSimple1 prompt(QStringLiteral(" Новая база данных"), QStringLiteral(" Название базы данных "), QString(),
                       this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    const QString name = prompt.text;
    if (!m_organiser.NewTable(name))
        return;
    m_tree->m_filling = true;
    // The label is what the organiser holds as its table after NewTable, not the text typed in.
    QTreeWidgetItem* item = AddTreeItem(nullptr, m_organiser.Table(), kOrganiserTableItem);
    // The table chooser lists tables without their fields; elsewhere the tree is extended by hand,
    // which saves rebuilding it.
    if (m_mode != OrganiserMode::TableChooser)
        AddTreeItem(item, QStringLiteral("название записи"), kOrganiserFieldItem);
    m_tree->m_filling = false;
    // Done after m_filling is cleared, so that the selection handler runs and loads the new
    // table's records.
    if (m_mode != OrganiserMode::TableChooser)
        m_tree->setCurrentItem(item);
}

void CDlgListServis::NewField()
{
    if (m_organiser.RefuseChange())
        return;
    CDlgSimple1 prompt(QStringLiteral(" Новое поле"), QStringLiteral("Название поля"), QString(), this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    QTreeWidgetItem* selected = ChosenItem(m_tree);
    // In the field chooser the organiser's table is meant and the new item goes to the top level,
    // so tableItem stays null. Elsewhere the table is the parent of the chosen field.
    QString table = m_organiser.Table();
    QTreeWidgetItem* tableItem = nullptr;
    if (m_mode != OrganiserMode::FieldChooser) {
        tableItem = selected ? selected->parent() : nullptr;
        if (!tableItem)
            return;
        table = tableItem->text(0);
    }
    if (!m_organiser.NewField(table, prompt.text))
        return;
    // The name is read back as the database holds it; the typed text stands in if the lookup finds
    // nothing.
    const QString stored = m_organiser.Database().FindField(table, prompt.text);
    m_tree->m_filling = true;
    QTreeWidgetItem* item = AddTreeItem(tableItem, stored.isEmpty() ? prompt.text : stored, kOrganiserFieldItem);
    m_tree->m_filling = false;
    // Runs the selection handler, which also recounts the siblings and may enable Delete again.
    m_tree->setCurrentItem(item);
}

void CDlgListServis::OnRenameItem()
{
    QTreeWidgetItem* item = ChosenItem(m_tree);
    if (!item)
        return;
    if (m_organiser.RefuseChange())
        return;
    // The table chooser holds tables and the field chooser fields; in the organiser the item's
    // kind decides.
    const bool table = m_mode == OrganiserMode::TableChooser
        || (m_mode == OrganiserMode::Organiser && item->data(0, Qt::UserRole).toInt() == kOrganiserTableItem);
    CDlgSimple1 prompt(table ? QStringLiteral(" Переименовать базу данных") : QStringLiteral(" Переименовать поле"),
                       table ? QStringLiteral(" Название базы данных ") : QStringLiteral(" Название поля "),
                       item->text(0), this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    if (table)
        RenameSelectedTable(prompt.text);
    else
        RenameSelectedField(prompt.text);
}

// Used by the Change button and by the edit in place. Both must leave the old name in the item's
// text, because that is what is renamed.
void CDlgListServis::RenameSelectedTable(const QString& newName)
{
    QTreeWidgetItem* item = ChosenItem(m_tree);
    if (!item)
        return;
    if (m_organiser.RenameTable(item->text(0), newName)) {
        // The label is replaced by the name the database now holds. Text and stored label change
        // together; if they differed, a later edit would be compared with an outdated name.
        const QString stored = m_organiser.Database().FindTable(newName);
        m_tree->m_filling = true;
        item->setText(0, stored);
        item->setData(0, Qt::UserRole + 1, stored);
        m_tree->m_filling = false;
    }
    // Runs after a failed rename as well, so the records shown match the label the item ends up
    // with.
    FillRecordList();
}

void CDlgListServis::RenameSelectedField(const QString& newName)
{
    QTreeWidgetItem* item = ChosenItem(m_tree);
    if (!item)
        return;
    // Items at the top level have no table above them, so the organiser's own table is used;
    // otherwise the parent's label names it.
    const QString table = m_mode == OrganiserMode::FieldChooser || !item->parent() ? m_organiser.Table()
                                                                                   : item->parent()->text(0);
    if (m_organiser.RenameField(table, item->text(0), newName)) {
        const QString stored = m_organiser.Database().FindField(table, newName);
        m_tree->m_filling = true;
        item->setText(0, stored);
        item->setData(0, Qt::UserRole + 1, stored);
        m_tree->m_filling = false;
    }
    FillRecordList();
}

void CDlgListServis::OnDeleteTable()
{
    QTreeWidgetItem* item = ChosenItem(m_tree);
    if (!item)
        return;
    // One Delete button serves both kinds of item.
    if (item->data(0, Qt::UserRole).toInt() == kOrganiserFieldItem) {
        DeleteSelectedField();
        return;
    }
    if (m_organiser.DeleteTable(item->text(0))) {
        m_tree->m_filling = true;
        // Deleting the item takes it out of the tree, and Qt may then choose a neighbour. The
        // choice is cleared while the handlers are muted, and OnTreeSelectionChanged is called by
        // hand, which empties the list and turns off the buttons.
        delete item;
        m_tree->setCurrentItem(nullptr);
        m_tree->m_filling = false;
        OnTreeSelectionChanged();
    }
}

void CDlgListServis::DeleteSelectedField()
{
    // Relies on the caller having found a chosen item; OnDeleteTable checks this first.
    QTreeWidgetItem* item = ChosenItem(m_tree);
    const QString table = m_mode == OrganiserMode::FieldChooser || !item->parent() ? m_organiser.Table()
                                                                                   : item->parent()->text(0);
    if (m_organiser.DeleteField(table, item->text(0))) {
        m_tree->m_filling = true;
        delete item;
        m_tree->setCurrentItem(nullptr);
        m_tree->m_filling = false;
        OnTreeSelectionChanged();
    }
}

void CDlgListServis::accept()
{
    if (m_mode == OrganiserMode::TableChooser || m_mode == OrganiserMode::FieldChooser) {
        QTreeWidgetItem* item = ChosenItem(m_tree);
        // With nothing chosen in the tree, OK does nothing and the dialog stays open.
        if (!item)
            return;
        chosenItemText = item->text(0);
    }
    QListWidgetItem* entry = m_list->currentItem();
    // A record is optional here: without one the dialog still ends as accepted, with an empty text
    // and the key -1.
    if (entry && entry->isSelected()) {
        chosenText = entry->text();
        chosenKey = entry->data(Qt::UserRole).toInt();
    } else {
        chosenText.clear();
        chosenKey = -1;
    }
    SaveSize();
    QDialog::accept();
}

void CDlgListServis::reject()
{
    // The size is kept on cancelling too.
    SaveSize();
    QDialog::reject();
}

void CDlgListServis::RestoreSize()
{
    CSettingsStore store;
    // The stored numbers pass through OrganiserChooserSize together with the font measure and do
    // not go to resize() directly.
    resize(OrganiserChooserSize(store.GetNumber(QStringLiteral("ldbcx")), store.GetNumber(QStringLiteral("ldbcy")),
                                smallFonts));
}

void CDlgListServis::SaveSize()
{
    // The other modes have a fixed size, which must not overwrite the size stored for the record
    // chooser.
    if (m_mode != OrganiserMode::RecordChooser || !m_organiser.HasDatabase())
        return;
    CSettingsStore store;
    store.SetNumber(QStringLiteral("ldbcx"), uint32_t(width()));
    store.SetNumber(QStringLiteral("ldbcy"), uint32_t(height()));
}

void CDlgListServis::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The other modes are placed by their layouts, and an event may come before the buttons exist.
    if (m_mode != OrganiserMode::RecordChooser || !m_ok)
        return;
    // The button column is as wide as the widest caption needs ("Новая запись"
    // does not fit the usual width in every font); the records give way to it.
    QPushButton* buttons[5] = {m_ok, m_cancel, m_new, m_delete, m_edit};
    int buttonWidth = smallFonts ? 87 : 90;
    for (QPushButton* button : buttons)
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    // What the buttons need beyond the usual width is taken from the records. Small fonts, width
    // 500: at 87 the column starts at 398 and ends at 485. If a caption needs 105, extra is 18,
    // right is 482 and x is 380, and the column still ends at 485.
    const int extra = buttonWidth - (smallFonts ? 87 : 90);
    const int right = width() - extra;
    const int bottom = height();
    const int x = right - 102;
    // The tops follow the order of the buttons array. A step is the button height plus 2 (32 or
    // 36), with a wider gap after Cancel that sets off the record buttons.
    const int buttonTops[5] = {11, 43, 89, 121, 153};
    const int bigTops[5] = {13, 49, 102, 138, 174};
    for (int i = 0; i < 5; ++i) {
        if (smallFonts)
            buttons[i]->setGeometry(x, buttonTops[i], buttonWidth, 30);
        else
            buttons[i]->setGeometry(x, bigTops[i], buttonWidth, 34);
    }
    // Ends at right - 115, level with the right edge of the records frame; the search field stops
    // one pixel before it, at right - 193.
    m_counterFrame->setGeometry(right - 192, bottom - (smallFonts ? 41 : 43), 77, smallFonts ? 29 : 31);
    m_counter->setGeometry(right - 189, bottom - (smallFonts ? 31 : 33), 72, smallFonts ? 17 : 19);
    m_counter->raise();
    m_search->setGeometry(9, bottom - 35, right - 202, 23);
    m_recordsGroup->setGeometry(9, 5, right - 124, bottom - 41);
    const QRect group = m_recordsGroup->geometry();
    // The list is a child of the dialog, so these are the dialog's coordinates. It ends one pixel
    // before the frame's right edge and, in both font sizes, two pixels above its bottom.
    m_list->setGeometry(10, smallFonts ? 21 : 24, group.width() - 2, group.height() - (smallFonts ? 18 : 21));
}

// ---- the uses -----------------------------------------------------------

void RunDatabaseOrganiserDialog(QWidget* parent)
{
    // The result of exec() is not needed, as the changes are made while the dialog is open.
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, DialogParentWindow(parent));
    dialog.exec();
}

// Returns false on cancel and leaves the outputs untouched; either output may be null. True does
// not promise a record: when OK is pressed with nothing selected, a question receives the key -1
// and an empty text.
bool RunRecordChooserDialog(const QString& table, int recordKey, CShell* pages, int pageIndex, int variableIndex,
                            QWidget* parent, int* chosenKey, QString* chosenText)
{
    CDlgListServis dialog(pageIndex, variableIndex, table, recordKey, OrganiserMode::RecordChooser, pages, DialogParentWindow(parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The question takes the chosen record; the owner command the current one.
    if (chosenKey)
        *chosenKey = pages ? dialog.chosenKey : dialog.Organiser().CurrentKey();
    if (chosenText)
        *chosenText = dialog.chosenText;
    return true;
}

namespace listservis_detail {

// The two tree choosers differ in nothing but the mode. accept() insists on a chosen item, so
// after true the output holds that item's label; after false it is unchanged.
bool RunTreeChooser(OrganiserMode mode, const QString& table, QWidget* parent, QString* chosen)
{
    CDlgListServis dialog(0, 0, table, -1, mode, nullptr, DialogParentWindow(parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (chosen)
        *chosen = dialog.chosenItemText;
    return true;
}

} // namespace listservis_detail

bool RunTableChooserDialog(const QString& table, QWidget* parent, QString* chosen)
{
    return RunTreeChooser(OrganiserMode::TableChooser, table, parent, chosen);
}

// Here the table names the one whose fields are offered.
bool RunFieldChooserDialog(const QString& table, QWidget* parent, QString* chosen)
{
    return RunTreeChooser(OrganiserMode::FieldChooser, table, parent, chosen);
}
