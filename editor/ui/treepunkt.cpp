/*
 * Edits a template's structure in one dialog with two views of one model: a tree of items, and a
 * text editor for the item in m_current. Menu and toolbar actions go through RunCommand; commands
 * that change the structure call the model and hand its result to Apply, which brings the tree and
 * the text up to date. Item codes name places, so a code kept from before a change may mean
 * another item afterwards. Typed text stays in the editor until StoreItemText writes it to the
 * model. Init must come before the dialog is first shown, because showEvent chooses the opening
 * view only once.
 */
#include "editor/ui/treepunkt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/treedrag.h"
#include "editor/ui/wraptoolbar.h"
#include "htmlview/ui/tervikview.h"
#include "model/choosefile.h"
#include "model/ui/chosenitem.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/appcontext.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "document/treeclipboard.h"
#include "model/ui/dialogparent.h"

namespace {

// The services installed for every editor opened from now on, a part of the
// application context.
struct InstalledEditorServices {
    // Null means that nothing is installed and InstalledServices falls back to its defaults. The
    // pointer is not owned here.
    IStructureEditorServices* services = nullptr;
};
// A reference to the slot in the application context, not a copy: assigning to it installs the
// services.
IStructureEditorServices*& g_editorServices = AppContext().Part<InstalledEditorServices>().services;

IStructureEditorServices& InstalledServices()
{
    // One shared object of the base class, whose methods all answer as a cancelled dialog does.
    // Callers therefore need no null test.
    static IStructureEditorServices defaults;
    return g_editorServices ? *g_editorServices : defaults;
}

// One command of the menu bar and the toolbar: the ids of both programs, its
// text, its toolbar button (0 none) and its menu (0 "Элемент", 1 "Правка", -1 none).
struct TreeCommand {
    // The key that MenuKey, Command and RunCommand use in both programs; idB gets no further than
    // the action's object name.
    int idA;
    int idB;
    const char* text;
    int button;
    int menu;
};

// In the menus' order; 0 stands for a separator.
const TreeCommand kTreeCommands[] = {
    {Cmd(CommandId::StructureCloseAndSave), 1328, "Закрыть и сохранить", 1, 0},
    {Cmd(CommandId::StructureTextOrTree), 1329, "Текст/Структура", 2, 0},
    {Cmd(CommandId::StructureRefreshTitles), 32918, "Обновить", 0, 0},
    {Cmd(CommandId::StructureEditorFonts), 32907, "Шрифт текста/структуры", 0, 0},
    {0, 0, nullptr, 0, 0},
    {Cmd(CommandId::StructureNewItem), 1330, "Новый", 3, 0},
    {Cmd(CommandId::StructureDeleteItem), 1331, "Удалить", 4, 0},
    {0, 0, nullptr, 0, 0},
    {Cmd(CommandId::StructureRename), 1327, "Переименовать...", 0, 0},
    {Cmd(CommandId::StructureFormatting), 1341, "Форматирование", 17, 0},
    {0, 0, nullptr, 0, 0},
    {Cmd(CommandId::StructureNextItem), 1332, "Следующий", 5, 0},
    {Cmd(CommandId::StructurePreviousItem), 1333, "Предыдущий", 6, 0},
    {0, 0, nullptr, 0, 0},
    {Cmd(CommandId::StructureClose), 1342, "Закрыть\tEsc", 18, 0},
    {Cmd(CommandId::StructureInsertVariable), 1343, "Вставить переменную...", 7, 1},
    {Cmd(CommandId::StructureInsertClauseText), 1334, "Вставить текст пункта...", 8, 1},
    {0, 0, nullptr, 0, 1},
    {Cmd(CommandId::StructureInsertBraces), 1335, "Вставить фигурные скобки\tCtrl+W", 11, 1},
    {Cmd(CommandId::StructureInsertGuillemets), 1336, "Вставить угловые скобки\tCtrl+Q", 12, 1},
    {0, 0, nullptr, 0, 1},
    {Cmd(CommandId::StructureUndo), 1337, "&Отменить\tAlt+Backspace", 13, 1},
    {0, 0, nullptr, 0, 1},
    {Cmd(CommandId::StructureCut), 1338, "&Вырезать\tShift+Del", 14, 1},
    {Cmd(CommandId::StructureCopy), 1339, "&Копировать\tCtrl+Ins", 15, 1},
    {Cmd(CommandId::StructurePaste), 1340, "Вставить\tShift+Ins", 16, 1},
    {Cmd(CommandId::StructureEditDelete), 1325, "Удалить\tDel", 0, 1},
    {0, 0, nullptr, 0, 1},
    {Cmd(CommandId::StructureSelectAll), 1344, "Выбрать все\tCtrl+A", 0, 1},
    {Cmd(CommandId::StructureInsertPicture), 32904, "Рисунок", 9, -1},
    {Cmd(CommandId::StructureInsertTable), 32905, "Таблица", 10, -1},
};

// The keys that the menus name and that work in the dialog.
QKeySequence MenuKey(int idA)
{
    // Ctrl+W, Ctrl+Q and Esc are named in the menus but not listed here: CEditPunkt handles the
    // first two in its own keyPressEvent, and CTreePunkt handles Esc.
    switch (idA) {
    case Cmd(CommandId::StructureUndo): return QKeySequence(Qt::ALT | Qt::Key_Backspace);
    case Cmd(CommandId::StructureCut): return QKeySequence(Qt::SHIFT | Qt::Key_Delete);
    case Cmd(CommandId::StructureCopy): return QKeySequence(Qt::CTRL | Qt::Key_Insert);
    case Cmd(CommandId::StructurePaste): return QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    case Cmd(CommandId::StructureEditDelete): return QKeySequence(Qt::Key_Delete);
    case Cmd(CommandId::StructureSelectAll): return QKeySequence(Qt::CTRL | Qt::Key_A);
    default: return QKeySequence();
    }
}

// A toolbar button's caption: the command's text without its key (after the
// tab), its mnemonic marks and its dots; the key goes into the tooltip.
QString ButtonCaption(const QString& text)
{
    // "&Копировать\tCtrl+Ins" becomes "Копировать".
    QString caption = text.section(QLatin1Char('\t'), 0, 0);
    caption.remove(QStringLiteral("..."));
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

QString ButtonTooltip(const QString& text)
{
    // Without a tab this is empty and the tooltip is the bare caption; "Вставить\tShift+Ins" gives
    // "Вставить (Shift+Ins)".
    const QString key = text.section(QLatin1Char('\t'), 1).trimmed();
    return key.isEmpty() ? ButtonCaption(text) : ButtonCaption(text) + QStringLiteral(" (") + key + QLatin1Char(')');
}

// Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; higher bits are ignored. 0x336699
// gives 51, 102, 153.
QColor ColorOf(uint32_t rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

// A font of the user settings: the size × 1.6 pixels, truncated.
QFont SettingsFont(const QString& face, int size)
{
    QFont font(face.isEmpty() ? QStringLiteral("Liberation Sans") : face);
    // A size of zero or less counts as 10 and gives 16 pixels; size 11 gives 17, cut from 17.6.
    const int pixels = int((size > 0 ? size : 10) * 1.6);
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(false);
    return font;
}

// The label edit starts with the name without its " • " marks.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(CStructureModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Only the starting text is replaced. The base delegate still writes the result back as
        // the item's text, which fires itemChanged and so reaches
        // CDragDropCtrlPunkt::OnItemChanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(m_model.EditLabelText(index.data(Qt::UserRole).toUInt()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    CStructureModel& m_model;
};

// What the structure tree shows, item by item: the code, the identity of the
// record behind it (0: none), the label and the check. Two equal lists mean the
// rows need not come again.
struct ShownItem {
    StructureItemCode code;
    uint64_t record;
    QString label;
    bool checked;
    bool operator==(const ShownItem&) const = default;
};

void CollectShownItems(const CStructureModel& model, const std::vector<StructureRow>& rows,
                       std::vector<ShownItem>& items)
{
    // Parents come before their children, so the flat list also records the order. Two items that
    // trade places are noticed by their record identities even when their labels are the same.
    for (const StructureRow& row : rows) {
        const CPun* record = model.ItemRecord(row.code);
        items.push_back({row.code, record ? record->identity.Value() : 0, row.label, row.checked});
        CollectShownItems(model, row.children, items);
    }
}

std::vector<ShownItem> ShownItems(const CStructureModel& model)
{
    std::vector<ShownItem> items;
    CollectShownItems(model, model.Rows(), items);
    return items;
}

} // namespace

// ---- the services of other dialogs ---------------------------------------------------------

// Without installed dialogs a command opens nothing and counts as cancelled.
std::optional<QString> IStructureEditorServices::ChooseVariable(CTreePunkt&) { return std::nullopt; }

std::optional<IStructureEditorServices::ChosenClause> IStructureEditorServices::ChooseClause(CTreePunkt&)
{
    return std::nullopt;
}

std::optional<QString> IStructureEditorServices::EditFormat(CTreePunkt&, StructureItemCode) { return std::nullopt; }

std::optional<QString> IStructureEditorServices::ChooseTable(CTreePunkt&) { return std::nullopt; }

bool IStructureEditorServices::EditFonts(CTreePunkt&) { return false; }

IStructureEditorServices* SetStructureEditorServices(IStructureEditorServices* services)
{
    // The old pointer goes back to the caller, who can restore it later; passing null brings the
    // defaults back. Editors already open keep the services they took in their constructor.
    IStructureEditorServices* previous = g_editorServices;
    g_editorServices = services;
    return previous;
}

// ---- colouring -----------------------------------------------------------------------------

CMarkupHighlighter::CMarkupHighlighter(QTextDocument* document, ProgramId program)
    : QSyntaxHighlighter(document), m_program(program)
{
    // The counters run across lines: a change may recolour every later line.
    connect(document, &QTextDocument::contentsChange, this, &CMarkupHighlighter::OnContentsChange);
}

void CMarkupHighlighter::OnContentsChange(int, int removed, int added)
{
    // The flag stops a change signalled during rehighlight() from starting another one. A signal
    // with nothing removed and nothing added leaves the text as it was, so the spans still hold.
    if (m_inRehighlight || (removed == 0 && added == 0))
        return;
    m_inRehighlight = true;
    rehighlight();
    m_inRehighlight = false;
}

const std::vector<MarkupSpan>& CMarkupHighlighter::Spans()
{
    // rehighlight() calls highlightBlock once for each line; without this cache each call would
    // scan the whole text again. The returned reference holds until the next scan.
    const int revision = document()->revision();
    if (revision != m_revision) {
        m_spans = CMarkupColorizer::Scan(document()->toPlainText(), m_program);
        m_revision = revision;
    }
    return m_spans;
}

void CMarkupHighlighter::highlightBlock(const QString& text)
{
    const std::vector<MarkupSpan>& spans = Spans();
    const int blockStart = currentBlock().position();
    const int blockEnd = blockStart + int(text.size());
    // Finds the first span that ends after the start of the line, which needs the spans in
    // ascending order. For a line at 20, a span from 5 of length 15 ends at 20 and is skipped,
    // while one from 15 of length 10 is kept.
    auto it = std::lower_bound(spans.begin(), spans.end(), blockStart,
                               [](const MarkupSpan& span, int pos) { return span.start + span.length <= pos; });
    for (; it != spans.end() && it->start < blockEnd; ++it) {
        const int from = std::max(it->start, blockStart);
        const int to = std::min(it->start + it->length, blockEnd);
        // An empty line inside a longer span is cut down to nothing.
        if (to <= from)
            continue;
        const MarkupStyle style = CMarkupColorizer::Style(it->cls);
        QTextCharFormat format;
        format.setForeground(ColorOf(style.rgb));
        if (style.bold)
            format.setFontWeight(QFont::Bold);
        // Spans count from the start of the document, setFormat from the start of the line. The
        // span from 15 to 25 in a line at 20 is cut to 20 to 25 and passed as 0, length 5.
        setFormat(from - blockStart, to - from, format);
    }
}

// ---- the clause text editor ----------------------------------------------------------------

CEditPunkt::CEditPunkt(CTreePunkt& owner) : QPlainTextEdit(&owner), m_owner(owner)
{
    setObjectName(QStringLiteral("id1003"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// insertText replaces the selection, or inserts at the caret when there is none.
void CEditPunkt::ReplaceSelection(const QString& text) { textCursor().insertText(text); }

void CEditPunkt::InsertBraces()
{
    // Qt returns the line ends of a selection as U+2029, which must become plain line feeds before
    // the text goes back in. Without a selection an empty string is wrapped.
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    ReplaceSelection(CStructureModel::WrapInBraces(selected));
}

void CEditPunkt::InsertGuillemets()
{
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    ReplaceSelection(CStructureModel::WrapInGuillemets(selected));
}

void CEditPunkt::CopyPlainText()
{
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(selected);
}

void CEditPunkt::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Qt would turn Shift+Enter into the separate line separator character U+2028. Enter with Ctrl
    // is not taken here and goes on to the base class.
    if (!ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // One line break, whatever modifier the Enter came with.
        textCursor().insertText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    // Alt is ruled out because AltGr can arrive as Ctrl+Alt, and such a key has to type its
    // character.
    if (ctrl && !(event->modifiers() & (Qt::AltModifier | Qt::ShiftModifier))) {
        switch (event->key()) {
        case Qt::Key_W: InsertBraces(); event->accept(); return;
        case Qt::Key_Q: InsertGuillemets(); event->accept(); return;
        case Qt::Key_C: CopyPlainText(); event->accept(); return;
        // The editor only asks: the dialog has to store the text and run the variable list before
        // anything can be inserted.
        case Qt::Key_E: Q_EMIT insertVariableRequested(); event->accept(); return;
        default: break;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CEditPunkt::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click goes back to the structure, it selects no word.
    event->accept();
    Q_EMIT textStructureRequested();
}

void CEditPunkt::contextMenuEvent(QContextMenuEvent* event)
{
    // These actions work on this editor directly and do not pass through CTreePunkt::RunCommand.
    // The menu lives on the stack, which is enough because exec() returns only after it has
    // closed.
    QMenu menu(this);
    static const int bracesCommands[2] = {200, 32902}; // by the profile's resource set
    const int bracesCommand = bracesCommands[ProfileOf(m_owner.Model().Program()).resourceSet];
    menu.addAction(QStringLiteral("Вставить фигурные скобки\tCtrl+W"), this, &CEditPunkt::InsertBraces)
        ->setObjectName(QStringLiteral("cmd%1").arg(bracesCommand));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Отменить\tAlt+Backspace"), this, &QPlainTextEdit::undo)
        ->setObjectName(QStringLiteral("cmd57643"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Вырезать\tShift+Del"), this, &QPlainTextEdit::cut)
        ->setObjectName(QStringLiteral("cmd57635"));
    menu.addAction(QStringLiteral("&Копировать\tCtrl+Ins"), this, &CEditPunkt::CopyPlainText)
        ->setObjectName(QStringLiteral("cmd57634"));
    menu.addAction(QStringLiteral("Вставить\tShift+Ins"), this, &QPlainTextEdit::paste)
        ->setObjectName(QStringLiteral("cmd57637"));
    menu.addAction(QStringLiteral("Удалить\tDel"), this, [this] { textCursor().removeSelectedText(); })
        ->setObjectName(QStringLiteral("cmd57632"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Выделить все\tCtrl+A"), this, &QPlainTextEdit::selectAll)
        ->setObjectName(QStringLiteral("cmd57642"));
    menu.exec(event->globalPos());
}

// ---- the structure tree --------------------------------------------------------------------

CDragDropCtrlPunkt::CDragDropCtrlPunkt(CStructureModel& model) : m_model(model)
{
    setObjectName(QStringLiteral("id1002"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new LabelDelegate(model, this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    connect(this, &QTreeWidget::itemChanged, this, &CDragDropCtrlPunkt::OnItemChanged);
    ArrowKeysChoose(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double click opens the text of a clause, or of a part without children; on a part that
        // has children it asks for no text.
        const StructureItemCode code = item->data(0, Qt::UserRole).toUInt();
        if (StructureCode::IsClause(code) || (StructureCode::IsPart(code) && item->childCount() == 0))
            Q_EMIT textRequested();
    });
}

void CDragDropCtrlPunkt::AddRows(QTreeWidgetItem* parent, const std::vector<StructureRow>& rows)
{
    for (const StructureRow& row : rows) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        // This and the check state below fire itemChanged, so m_filling must be set while rows are
        // added; otherwise OnItemChanged would take them for the user's edits.
        item->setText(0, row.label);
        item->setData(0, Qt::UserRole, row.code);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable
                       | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        AddRows(item, row.children);
        // This is the model's own wish; Fill afterwards opens the groups that were open on the
        // screen as well.
        item->setExpanded(row.expanded);
    }
}

void CDragDropCtrlPunkt::Fill(std::optional<StructureItemCode> select)
{
    m_filling = true;
    // Keep the groups that the user opened open.
    std::vector<StructureItemCode> expanded;
    // Remembered by code because clear() deletes the items. A code is a place, so after an
    // insertion the item now at that place is opened.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded())
            expanded.push_back((*it)->data(0, Qt::UserRole).toUInt());
    clear();
    AddRows(nullptr, m_model.Rows());
    for (StructureItemCode code : expanded)
        if (QTreeWidgetItem* item = ItemOf(code))
            item->setExpanded(true);
    m_filling = false;
    // Without a code the rebuilt tree is left for the caller to select in.
    if (select)
        SelectCode(*select);
}

std::optional<StructureItemCode> CDragDropCtrlPunkt::SelectedCode() const
{
    QTreeWidgetItem* item = currentItem();
    // A current item that is not selected counts as no selection.
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->data(0, Qt::UserRole).toUInt();
}

QTreeWidgetItem* CDragDropCtrlPunkt::ItemOf(StructureItemCode code) const
{
    // The iterator takes only a non-const tree, though nothing is changed here. The search visits
    // the whole tree in order and gives null for a code that is no longer shown, so callers must
    // test the result.
    for (QTreeWidgetItemIterator it(const_cast<CDragDropCtrlPunkt*>(this)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toUInt() == code)
            return *it;
    return nullptr;
}

void CDragDropCtrlPunkt::SelectCode(StructureItemCode code)
{
    // An unknown code is ignored and the old selection stays.
    if (QTreeWidgetItem* item = ItemOf(code)) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    }
}

void CDragDropCtrlPunkt::BeginLabelEdit()
{
    if (QTreeWidgetItem* item = ChosenItem(this))
        editItem(item, 0);
}

void CDragDropCtrlPunkt::OnItemChanged(QTreeWidgetItem* item, int)
{
    // Changes made while Fill builds the rows are not the user's.
    if (m_filling)
        return;
    const StructureItemCode code = item->data(0, Qt::UserRole).toUInt();
    const bool checked = item->checkState(0) == Qt::Checked;
    const QString label = item->text(0);
    bool changed = false;
    // The same signal reports a new label and a click on the check box, so both are compared with
    // the model. The label edit starts without the marks, so the text it leaves can differ from
    // ItemLabel even when the name is the same; Rename is called then too, and the refill shows
    // the model's label again.
    if (label != m_model.ItemLabel(code)) {
        m_model.Rename(code, label);
        changed = true;
    }
    // A check box click: the rows show what the model made of it.
    const std::vector<StructureRow> rows = m_model.Rows();
    // A std::function, since the lambda has to call itself for the children. The pointer it
    // returns points into rows, which must stay alive and unchanged while it is used.
    std::function<const StructureRow*(const std::vector<StructureRow>&)> find =
        [&](const std::vector<StructureRow>& list) -> const StructureRow* {
        for (const StructureRow& row : list) {
            if (row.code == code)
                return &row;
            if (const StructureRow* inner = find(row.children))
                return inner;
        }
        return nullptr;
    };
    const StructureRow* row = find(rows);
    if (row && row->checked != checked) {
        m_model.ApplyCheck(code, checked);
        changed = true;
    }
    if (!changed && label == m_model.ItemLabel(code))
        return;
    // Refill after the item's own signal has run its course.
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            // Fill deletes all items, including the one whose signal brought us here, so the
            // queued call carries the code and not the item pointer, which would be stale as soon
            // as the rows are rebuilt.
            Fill(code);
            Q_EMIT modelChanged();
        },
        Qt::QueuedConnection);
}

void CDragDropCtrlPunkt::startDrag(Qt::DropActions)
{
    // Replaces the base class's drag: the data carries the item's code together with this tree's
    // address, and DropItem hands the same address over when it asks whether a drop is acceptable.
    const std::optional<StructureItemCode> code = SelectedCode();
    if (!code)
        return;
    auto* data = new QMimeData;
    data->setData(kStructureDragMimeType, EncodeTreeDrag(MakeTreeDrag(quintptr(this), *code)));
    // The drag object takes over the mime data, and Qt deletes the drag object itself after the
    // operation.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The result is not needed. The base class would remove the dragged row after a move, whereas
    // here dropEvent has the model make the change.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

std::optional<uint32_t> CDragDropCtrlPunkt::DropItem(const QMimeData* data) const
{
    if (!data || !data->hasFormat(kStructureDragMimeType))
        return std::nullopt;
    return AcceptedDropItem(data->data(kStructureDragMimeType), quintptr(this));
}

void CDragDropCtrlPunkt::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the data is judged here; whether there is an item under the pointer is tested on each
    // move.
    if (DropItem(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CDragDropCtrlPunkt::dragMoveEvent(QDragMoveEvent* event)
{
    // Scrolls before the target is looked up, so that itemAt finds the row that is under the
    // pointer after the scroll.
    const TreeAutoScroll scroll = DragAutoScroll(viewport()->rect(), event->position().toPoint());
    if (scroll.vertical)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + scroll.vertical);
    if (scroll.horizontal)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + scroll.horizontal);
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Empty space below the rows is no target: a drop needs an item to land on.
    if (!DropItem(event->mimeData()) || !target) {
        event->ignore();
        return;
    }
    event->setDropAction(DragEffect(event->modifiers() & Qt::ShiftModifier) == TreeDropEffect::Move ? Qt::MoveAction
                                                                                                    : Qt::CopyAction);
    event->accept();
}

void CDragDropCtrlPunkt::dropEvent(QDropEvent* event)
{
    const std::optional<uint32_t> dragged = DropItem(event->mimeData());
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (!dragged || !target) {
        event->ignore();
        return;
    }
    // The tree never moves its own items: the model changes and the rows come again.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The target's code is read here because Fill deletes the target item itself.
    const StructureCommandResult result = m_model.Drop(*dragged, target->data(0, Qt::UserRole).toUInt());
    if (result.changed) {
        Fill(result.selection);
        Q_EMIT modelChanged();
    }
}

// ---- the dialog -----------------------------------------------------------------------------

CTreePunkt::CTreePunkt(CTervikDoc& document, QWidget* parent, ProgramId program)
    : QDialog(parent),
      m_doc(document),
      m_program(program),
      m_model(document, g_treeClipboard, program),
      m_services(&InstalledServices())
{
    setObjectName(QStringLiteral("CTreePunkt"));
    setWindowTitle(QStringLiteral("Структура шаблона"));
    setSizeGripEnabled(true);
    QPalette palette = this->palette();
    // Program B follows the look of its main window.
    palette.setColor(QPalette::Window, ColorOf(CStructureModel::BackgroundRgb(program, g_appState.applicationLook)));
    setPalette(palette);
    setAutoFillBackground(true);

    m_menuBar = new QMenuBar(this);
    m_toolBar = new CWrapToolBar(QStringLiteral("Item Tree"), this);
    // Created without a parent; adding it to the layout below makes it a child of the dialog. The
    // tree and its delegate hold a reference to m_model, and child widgets are deleted after the
    // dialog's members, so their destructors must not use the model.
    m_tree = new CDragDropCtrlPunkt(m_model);
    m_edit = new CEditPunkt(*this);
    m_highlighter = new CMarkupHighlighter(m_edit->document(), program);
    // Needs both views to exist, since it sets a font on each of them.
    ApplyFonts();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 6, 6);
    layout->setSpacing(2);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_edit, 1);
    // The two views take turns in the same place: ShowText and ShowStructure hide one before they
    // show the other.
    m_edit->hide();
    BuildCommands();

    connect(m_tree, &CDragDropCtrlPunkt::textRequested, this,
            [this] { RunCommand(Cmd(CommandId::StructureTextOrTree)); });
    connect(m_edit, &CEditPunkt::textStructureRequested, this,
            [this] { RunCommand(Cmd(CommandId::StructureTextOrTree)); });
    connect(m_edit, &CEditPunkt::insertVariableRequested, this, [this] { OnInsertVariable(); });

    setMinimumSize(CStructureModel::kMinTrackWidth, CStructureModel::kMinTrackHeight);
    // A size stored on a larger screen is no larger than this one; the
    // toolbar wraps to the width the window has.
    QSize size = CStructureModel::ReadWindowSize(program);
    if (const QScreen* screen = parent ? parent->screen() : this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    // The minimum set above still applies: a stored size is first cut to the screen and then
    // raised to the minimum if it is smaller.
    resize(size);
}

CTreePunkt::~CTreePunkt() = default;

void CTreePunkt::BuildCommands()
{
    // The order must match the menu numbers in TreeCommand.
    QMenu* menus[2] = {m_menuBar->addMenu(QStringLiteral("Элемент")), m_menuBar->addMenu(QStringLiteral("Правка"))};
    std::vector<std::pair<int, QAction*>> buttons;
    // By the profile's resource set: the caption of the titles command (null:
    // the command's own) and which of the command's ids the action carries.
    const int set = ProfileOf(m_program).resourceSet;
    static const char16_t* const refreshCaptions[2] = {nullptr, u"Обновить заголовки"};
    for (const TreeCommand& command : kTreeCommands) {
        if (!command.text) {
            // A separator row must name menu 0 or 1, because -1 would index outside the array.
            menus[command.menu]->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(command.text);
        if (command.idA == Cmd(CommandId::StructureRefreshTitles) && refreshCaptions[set] != nullptr)
            text = QString::fromUtf16(refreshCaptions[set]);
        auto* action = new QAction(text, this);
        const int ids[2] = {command.idA, command.idB};
        action->setObjectName(QStringLiteral("cmd%1").arg(ids[set]));
        if (const QKeySequence key = MenuKey(command.idA); !key.isEmpty()) {
            // The key leads to the same handler as the menu entry, and a handler that serves both
            // views decides by m_textView whether text or items are meant.
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // The action runs by idA even in the program whose object names carry idB, so one switch
        // in RunCommand serves both.
        const int idA = command.idA;
        connect(action, &QAction::triggered, this, [this, idA] { RunCommand(idA); });
        // Commands with menu -1, the picture and the table, are added to the dialog itself and
        // appear only as buttons.
        if (command.menu >= 0)
            menus[command.menu]->addAction(action);
        else
            addAction(action);
        if (command.button) {
            action->setIconText(ButtonCaption(text));
            action->setToolTip(ButtonTooltip(text));
            buttons.emplace_back(command.button, action);
        }
        m_commands.emplace_back(idA, action);
    }
    // A button's number is its place in the toolbar, whatever its place in the table: formatting
    // has 17 and so comes next to last, although it is in the first menu.
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& button : buttons)
        m_toolBar->addAction(button.second);
}

QAction* CTreePunkt::Command(int idA) const
{
    // Searched by idA in both programs; an unknown id gives null, which the caller must test.
    for (const auto& [id, action] : m_commands)
        if (id == idA)
            return action;
    return nullptr;
}

void CTreePunkt::ApplyFonts()
{
    m_edit->setFont(SettingsFont(g_userSettings.editorFontFace, g_userSettings.editorFontSize));
    m_tree->setFont(SettingsFont(g_userSettings.structureFontFace, g_userSettings.structureFontSize));
}

void CTreePunkt::Init(StructureItemCode code, int openedFromVariables)
{
    // Nothing is shown yet. These values are read when the dialog first appears, so a call after
    // that would not change the view.
    m_openedFromVariables = openedFromVariables;
    m_textViewCount = 0;
    m_opensText = CStructureModel::OpensTextView(code);
    // For a code that does not open the text, m_current is left as it was; it is set from the
    // selection when the user later asks for a text.
    if (m_opensText)
        m_current = CStructureModel::CurrentCodeForInit(code);
    // Menu entry and toolbar button are one action, so both are disabled together when the
    // argument is 1.
    if (QAction* insertVariable = Command(Cmd(CommandId::StructureInsertVariable)))
        insertVariable->setEnabled(openedFromVariables != 1);
}

void CTreePunkt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive this event again after it was hidden; filling the tree a second time
    // would discard the current view and selection.
    if (m_started)
        return;
    m_started = true;
    m_model.RefreshTitlesOnOpen(); // where the profile's editor does it
    // The rows must be there before either view is shown, since both look for an item in the tree.
    m_tree->Fill(std::nullopt);
    if (m_opensText)
        ShowText();
    else
        ShowStructure();
}

void CTreePunkt::ShowLabelInCaption(StructureItemCode code) { setWindowTitle(m_model.ItemName(code)); }

// Writes to the item in m_current, so it has to be called before m_current moves on; otherwise the
// text would land in another item.
void CTreePunkt::StoreItemText() { m_model.StoreItemText(m_current, m_edit->toPlainText()); }

void CTreePunkt::LoadItemText()
{
    // A new text starts a new undo history; the colouring adds nothing to it.
    m_edit->setPlainText(m_model.ItemText(m_current));
    m_edit->moveCursor(QTextCursor::Start);
    setWindowTitle(m_model.ItemName(m_current));
}

void CTreePunkt::ShowStructure()
{
    m_textView = false;
    m_edit->hide();
    m_tree->show();
    setWindowTitle(QStringLiteral("Структура шаблона"));
    // After a Fill without a selection nothing is chosen; falling back to the first item gives the
    // commands something to work on. An empty tree stays without a selection.
    if (!m_tree->SelectedCode() && m_tree->topLevelItemCount() > 0) {
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
        m_tree->topLevelItem(0)->setSelected(true);
    }
    m_tree->setFocus();
}

void CTreePunkt::ShowText()
{
    m_textView = true;
    m_tree->hide();
    m_edit->show();
    // Replaces whatever the editor held, so m_current must be set, and any older text stored,
    // before this is called.
    LoadItemText();
    // Only the first showing selects the item in the tree: a dialog that opens straight into the
    // text has filled the tree without a selection. Later the code normally comes from the
    // selection itself.
    if (m_textViewCount == 0)
        m_tree->SelectCode(m_current);
    ++m_textViewCount;
    m_edit->setFocus();
}

// Carries out what the model reports, in an order that matters: the rows are rebuilt and the
// selection set first, because the collapse, the reload and the label edit all look for items in
// the new tree.
void CTreePunkt::Apply(const StructureCommandResult& result)
{
    if (result.changed)
        m_tree->Fill(result.selection);
    else if (result.selection)
        m_tree->SelectCode(*result.selection);
    // The item may be gone from the new rows, so the lookup is tested.
    if (result.collapse)
        if (QTreeWidgetItem* item = m_tree->ItemOf(*result.collapse))
            item->setExpanded(false);
    // The selection just made becomes the edited item. In the tree view this is skipped, because
    // OnTextStructure takes the selection over when the text is opened.
    if (result.reload && m_textView) {
        if (const std::optional<StructureItemCode> selected = Selected())
            m_current = *selected;
        LoadItemText();
    }
    if (result.beginLabelEdit && !m_textView)
        m_tree->BeginLabelEdit();
}

void CTreePunkt::RunCommand(int idA)
{
    // An id without a case is dropped silently, so a new row in kTreeCommands also needs a case
    // here.
    switch (idA) {
    case Cmd(CommandId::StructureCloseAndSave): End(StructureEditorEnding::CloseAndSave); return;
    case Cmd(CommandId::StructureClose): End(StructureEditorEnding::Close); return;
    case Cmd(CommandId::StructureTextOrTree): OnTextStructure(); return;
    case Cmd(CommandId::StructureNewItem): OnNewItem(); return;
    case Cmd(CommandId::StructureDeleteItem): OnDeleteItem(); return;
    case Cmd(CommandId::StructureEditDelete): OnEditDelete(); return;
    case Cmd(CommandId::StructureCut): OnCut(); return;
    case Cmd(CommandId::StructureCopy): OnCopy(); return;
    case Cmd(CommandId::StructurePaste): OnPaste(); return;
    case Cmd(CommandId::StructureNextItem): OnNextItem(); return;
    case Cmd(CommandId::StructurePreviousItem): OnPreviousItem(); return;
    case Cmd(CommandId::StructureRename): OnRename(); return;
    case Cmd(CommandId::StructureInsertVariable): OnInsertVariable(); return;
    case Cmd(CommandId::StructureInsertClauseText): OnInsertClauseText(); return;
    case Cmd(CommandId::StructureInsertPicture): OnInsertPicture(); return;
    case Cmd(CommandId::StructureInsertTable): OnInsertTable(); return;
    case Cmd(CommandId::StructureFormatting): OnFormatting(); return;
    case Cmd(CommandId::StructureEditorFonts): OnEditorFonts(); return;
    case Cmd(CommandId::StructureRefreshTitles): OnRefreshTitles(); return;
    case Cmd(CommandId::StructureInsertBraces): m_edit->setFocus(); m_edit->InsertBraces(); return;
    case Cmd(CommandId::StructureInsertGuillemets): m_edit->setFocus(); m_edit->InsertGuillemets(); return;
    case Cmd(CommandId::StructureUndo): m_edit->setFocus(); m_edit->undo(); return;
    case Cmd(CommandId::StructureSelectAll): m_edit->setFocus(); m_edit->selectAll(); return;
    default: return;
    }
}

void CTreePunkt::End(StructureEditorEnding ending)
{
    // The rule for this ending and program says whether the text and the size are kept and which
    // result the dialog returns. The text counts only in the text view; in the tree view it was
    // stored on the way there.
    const StructureEditorEndingRule rule = CStructureModel::EndingRule(ending, m_program);
    if (rule.storeText && m_textView)
        StoreItemText();
    if (rule.storeSize)
        CStructureModel::StoreWindowSize(size());
    // Recorded before done(), because closeEvent applies the close box's rule only while no ending
    // is set.
    m_ending = ending;
    done(rule.accepted ? QDialog::Accepted : QDialog::Rejected);
}

void CTreePunkt::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Enter is swallowed so that QDialog cannot press a default button with it.
    case Qt::Key_Enter: event->accept(); return;
    case Qt::Key_Escape:
        // Plain Escape goes through End and its rule; left to QDialog it would reject the dialog
        // without storing anything or recording an ending.
        if (event->modifiers() == Qt::NoModifier) {
            End(StructureEditorEnding::Escape);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void CTreePunkt::closeEvent(QCloseEvent* event)
{
    // No ending is recorded when the window itself is closed. Once End has run, the size has been
    // dealt with and this block is skipped.
    if (!m_ending) {
        const StructureEditorEndingRule rule = CStructureModel::EndingRule(StructureEditorEnding::CloseBox, m_program);
        if (rule.storeSize)
            CStructureModel::StoreWindowSize(size());
        m_ending = StructureEditorEnding::CloseBox;
    }
    QDialog::closeEvent(event);
}

void CTreePunkt::OnTextStructure()
{
    if (m_textView) {
        if (m_textViewCount > 0)
            StoreItemText();
        ShowStructure();
        return;
    }
    // With nothing selected the text of the previous m_current is opened again.
    if (const std::optional<StructureItemCode> selected = Selected())
        m_current = *selected;
    ShowText();
}

void CTreePunkt::OnNewItem()
{
    const std::optional<StructureItemCode> selected = Selected();
    if (selected) {
        // Stored under the old code before the new item is made: the insertion can shift the
        // codes, and the reload in Apply overwrites the editor.
        if (m_textView)
            m_model.StoreItemText(*selected, m_edit->toPlainText());
        m_current = *selected;
    }
    Apply(m_model.NewItem(selected));
}

void CTreePunkt::OnDeleteItem()
{
    const std::optional<StructureItemCode> selected = Selected();
    if (selected)
        m_current = *selected;
    Apply(m_model.DeleteItem(selected));
}

void CTreePunkt::OnEditDelete()
{
    if (m_textView) {
        m_edit->setFocus();
        // textCursor() returns a copy, so the cursor is handed back after the deletion. Without a
        // selection the character after the caret goes, as with the Delete key.
        QTextCursor cursor = m_edit->textCursor();
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        m_edit->setTextCursor(cursor);
        return;
    }
    const std::optional<StructureItemCode> selected = Selected();
    if (selected)
        m_current = *selected;
    Apply(m_model.EditDelete(selected));
}

void CTreePunkt::OnCut()
{
    // In the text view cut, copy and paste work on characters and the system clipboard; in the
    // tree they work on items through the model, which was given g_treeClipboard.
    if (m_textView) {
        m_edit->setFocus();
        m_edit->cut();
        return;
    }
    Apply(m_model.Cut(Selected()));
}

void CTreePunkt::OnCopy()
{
    if (m_textView) {
        m_edit->setFocus();
        m_edit->CopyPlainText();
        return;
    }
    // Nothing passes through Apply here, since copying leaves the rows and the selection as they
    // are.
    m_model.Copy(Selected());
}

void CTreePunkt::OnPaste()
{
    if (m_textView) {
        m_edit->setFocus();
        m_edit->paste();
        return;
    }
    Apply(m_model.Paste(Selected()));
}

void CTreePunkt::OnNextItem()
{
    // Must come before Apply, whose reload replaces the editor's content with the text of the next
    // item.
    if (m_textView)
        StoreItemText();
    Apply(m_model.NextItem(Selected()));
}

void CTreePunkt::OnPreviousItem()
{
    const std::optional<StructureItemCode> selected = Selected();
    if (m_textView && selected)
        StoreItemText();
    Apply(m_model.PreviousItem(selected));
}

void CTreePunkt::OnRename()
{
    // A label can be edited only in the tree, so the text view is left first. ShowStructure does
    // not store the text, hence the call before it.
    if (m_textView) {
        if (const std::optional<StructureItemCode> selected = Selected())
            m_current = *selected;
        StoreItemText();
        ShowStructure();
    }
    m_tree->BeginLabelEdit();
}

void CTreePunkt::OnInsertVariable()
{
    // The variable goes in at the editor's caret, so from the tree the selected item's text is
    // opened first.
    if (!m_textView) {
        if (const std::optional<StructureItemCode> selected = Selected())
            m_current = *selected;
        ShowText();
    }
    StoreItemText();
    // The variables dialog works on the page as composed with the text just stored.
    (void)m_doc.ComposePageHtml(0);
    // Taken after the text was stored, so that a difference found later is the dialog's doing and
    // not ours.
    const std::vector<ShownItem> shownBefore = ShownItems(m_model);
    const CPun* const editedRecord = m_model.ItemRecord(m_current);
    // 0 stands for an item without a record, which cannot be recognised once the structure has
    // changed.
    const uint64_t edited = editedRecord ? editedRecord->identity.Value() : 0;
    // Kept for the notice below, because the model can no longer name an item that is gone.
    const QString editedName = m_model.ItemName(m_current);
    // This runs a whole dialog, which can free or replace records. Only values are used after it:
    // the identity, the name and the list, not editedRecord.
    const std::optional<QString> chosen = m_services->ChooseVariable(*this);
    // The dialog can open a structure editor of its own that adds, deletes,
    // moves or renames items: the codes of the rows are places, so the rows
    // come again and the edited item is found again by its record's identity
    // (an address can be taken again by a record made meanwhile).
    const std::vector<ShownItem> shownAfter = ShownItems(m_model);
    // Equal lists mean that m_current still names the same item, and the tree keeps its rows.
    if (shownAfter != shownBefore) {
        const auto found = std::find_if(shownAfter.begin(), shownAfter.end(),
                                        [edited](const ShownItem& item) { return item.record == edited; });
        // An identity of 0 would match the first other item without a record, so it counts as
        // lost. The editor is then cleared without storing: its text belongs to the lost item,
        // while m_current already names another one.
        if (edited == 0 || found == shownAfter.end()) {
            m_tree->Fill(std::nullopt);
            m_current = shownAfter.empty() ? StructureCode::Part(0) : shownAfter.front().code;
            m_edit->clear();
            ShowStructure();
            QString notice =
                QStringLiteral("Элемент «%1» удалён из структуры шаблона, пока был открыт список переменных.")
                    .arg(editedName);
            if (chosen)
                notice += QStringLiteral("\n\nВыбранная переменная не вставлена.");
            ShowMessage(notice, MsgButtons::Ok, MsgIcon::Information);
            return;
        }
        // The record may now stand elsewhere: if the item before it was deleted, its code is the
        // one of its new place, and both the tree and m_current take that code.
        m_current = found->code;
        m_tree->Fill(m_current);
    }
    // The dialog can open a structure editor of its own that changes this item's
    // text: the text is loaded again, so that the older one is never written back.
    QTextCursor cursor = m_edit->textCursor();
    // Kept as plain numbers, because LoadItemText replaces the whole text and puts the caret at
    // the start.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    LoadItemText();
    // characterCount includes the closing paragraph mark: a text of 12 characters counts 13. If
    // the new text is that short, an old selection from 10 to 20 becomes 10 to 12.
    const int length = m_edit->document()->characterCount() - 1;
    cursor = m_edit->textCursor();
    cursor.setPosition(qMin(start, length));
    cursor.setPosition(qMin(end, length), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    if (!chosen)
        return;
    // The text before the insertion point goes along so that the inserted form can depend on it.
    // The result is only in the editor; the model gets it with the next StoreItemText.
    const QString before = m_edit->toPlainText().left(cursor.selectionStart());
    m_edit->ReplaceSelection(CStructureModel::VariableTextToInsert(*chosen, before));
}

void CTreePunkt::OnInsertClauseText()
{
    if (!m_textView) {
        if (const std::optional<StructureItemCode> selected = Selected())
            m_current = *selected;
        ShowText();
    }
    const std::optional<IStructureEditorServices::ChosenClause> clause = m_services->ChooseClause(*this);
    if (!clause)
        return;
    m_edit->ReplaceSelection(clause->text);
    // The item takes over the clause's name only when the model agrees; an empty name is not
    // offered to it.
    if (!clause->name.isEmpty() && m_model.TakeInsertedClauseName(m_current, clause->name)) {
        m_doc.m_bEditBufferChanged = 1;
        // setText fires itemChanged, but the label already equals the model's, so OnItemChanged
        // sees no rename. Nothing has moved, so no refill is needed.
        if (QTreeWidgetItem* item = m_tree->ItemOf(m_current))
            item->setText(0, m_model.ItemLabel(m_current));
        setWindowTitle(m_model.ItemLabel(m_current));
    }
}

void CTreePunkt::OnInsertPicture()
{
    const QString path = ChooseTemplateOrPictureFile(this, 2, g_dataFolders.picturesFolder);
    if (path.isEmpty())
        return;
    const std::optional<QString> field =
        CStructureModel::PictureFieldPath(path, g_dataFolders.picturesFolder,
                                          g_dataFolders.templatesFolder + g_dataFolders.libraryName,
                                          g_dataFolders.myPicturesFolder);
    // No value means that the picture cannot be expressed as a field path from these folders;
    // nothing is inserted then.
    if (!field) {
        ShowMessage(CStructureModel::kPictureOutsideFolders + g_dataFolders.picturesFolder, MsgButtons::Ok,
                    MsgIcon::Warning);
        return;
    }
    // A field path "logo.png" goes into the text as "{logo.png}", in place of the selection if
    // there is one.
    m_edit->ReplaceSelection(QLatin1Char('{') + *field + QLatin1Char('}'));
}

void CTreePunkt::OnInsertTable()
{
    if (const std::optional<QString> table = m_services->ChooseTable(*this))
        m_edit->ReplaceSelection(*table);
}

void CTreePunkt::OnFormatting()
{
    // In the text view the format belongs to the item being edited, in the tree to the selected
    // one.
    std::optional<StructureItemCode> code = m_textView ? std::optional<StructureItemCode>(m_current) : Selected();
    if (!code)
        return;
    // Only the presence of a result counts; the label shown afterwards is read from the model, not
    // from the returned string.
    if (!m_services->EditFormat(*this, *code))
        return;
    m_doc.m_bEditBufferChanged = 1;
    if (QTreeWidgetItem* item = m_tree->ItemOf(*code))
        item->setText(0, m_model.ItemLabel(*code));
    if (m_textView)
        setWindowTitle(m_model.ItemLabel(*code));
}

void CTreePunkt::OnEditorFonts()
{
    if (!m_services->EditFonts(*this))
        return;
    // Reads the fonts from the user settings again, so EditFonts must have written them there
    // before it returns true.
    ApplyFonts();
    m_highlighter->rehighlight();
}

void CTreePunkt::OnRefreshTitles()
{
    // What has been typed must be in the model before the titles are refreshed, or they would be
    // worked out without it.
    if (m_textView)
        StoreItemText();
    if (!m_model.RefreshTitles())
        return;
    // Read before Fill, which clears the tree and would otherwise leave nothing selected.
    const std::optional<StructureItemCode> selected = Selected();
    m_tree->Fill(selected);
}

// ---- program A's opener ---------------------------------------------------------------------

bool RunStructureEditorDialog(CTervikView& view, int itemCode, bool withParent, int openedFromVariables)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return false;
    // Without the view as its parent the editor still belongs to the view's
    // window: a modal dialog that belongs to no window is a window of its
    // own to the window manager, and a dialog opened over it (the
    // insert-variable list) then has the window manager activating the
    // blocked main window and the program handing the focus back, for ever.
    QWidget* parent = withParent ? static_cast<QWidget*>(&view) : view.window();
    CTreePunkt dialog(*document, DialogParentWindow(parent));
    // Must come before exec(), which shows the dialog and thereby runs showEvent.
    dialog.Init(StructureItemCode(itemCode), openedFromVariables);
    dialog.exec();
    // The answer is whether the body changed, not how the dialog was closed; the result of exec()
    // is not used.
    return dialog.Model().IsBodyChanged();
}
