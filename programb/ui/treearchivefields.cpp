/*
 * Edits the list of a binder's fields in a model and stores it in the document when the user
 * presses OK. The tree shows one row per definition, with the definition's number in the item's
 * user data, and reports drops by a signal; the editor applies renames, ticks, property changes
 * and moves to the model. After a move the tree is filled anew, so row and definition numbers stay
 * equal and older item pointers become invalid. m_filling keeps the editor's own changes to items
 * from being taken for the user's. The properties dialog hands its results back in its public
 * members, which the editor reads only after OK.
 */
#include "programb/ui/treearchivefields.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <functional>

#include "model/shell.h"
#include "model/ui/chosenitem.h"
#include "programb/binderfields.h"
#include "programb/ui/labelcolumnfit.h"
#include "document/tervikdoc.h"

namespace progb {

namespace {

// Dialog units of the templates (8-point faces) in pixels.
QRect FieldsDlu(int x, int y, int width, int height)
{
    // Fractions are cut off by the integer division: (214, 27, 50, 18) becomes (321, 43, 75, 29),
    // where 27 * 13 / 8 is 43.875.
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

QPushButton* FieldsButton(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    button->setGeometry(rect);
    // Otherwise a focused button would take over as the default, and Enter would press it in place
    // of the OK button that the dialogs mark as default.
    button->setAutoDefault(false);
    return button;
}

// The type codes of the properties dialog's radio buttons, in their order.
struct FieldTypeButton {
    int id;
    const char* text;
    int type;
    int x, y;
};
// The position in the table is not the type code: the second row has code 3. Rows give the order
// in which the buttons are made, and x and y are dialog units, so (157, 61) lands at pixel (235,
// 99).
constexpr FieldTypeButton kFieldTypeButtons[] = {
    {1221, "Текст", 0, 17, 61},
    {1228, "Число", 3, 157, 61},
    {1225, "Список", 2, 18, 74},
    {1223, "Дата", 1, 158, 74},
};

// The format the tree's items travel in while dragged.
const QString kFieldsDragFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");

// Names edited in place: at most 255 characters; an empty text changes nothing.
class CFieldNameDelegate : public QStyledItemDelegate {
public:
    // The callback receives the definition number and the text as typed, which keeps the delegate
    // free of the fields model.
    CFieldNameDelegate(QObject* parent, std::function<void(int, const QString&)> renamed)
        : QStyledItemDelegate(parent), m_renamed(std::move(renamed))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The limit applies only if the default editor is a line edit; another kind of editor is
        // returned as it is.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(255);
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || line->text().isEmpty())
            return;
        // The definition takes the text as typed; the item shows it by the label rule.
        const QString text = line->text();
        // This raises itemChanged, but OnItemChanged takes only the tick from the item. The new
        // name reaches the fields model through m_renamed alone.
        model->setData(index, TreeLabelAfterEdit(text), Qt::EditRole);
        m_renamed(index.data(Qt::UserRole).toInt(), text);
    }

private:
    std::function<void(int, const QString&)> m_renamed;
};

} // namespace

// ---- the tree ----------------------------------------------------------------------------

CMyTreeCtrlArchive::CMyTreeCtrlArchive(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("id1002"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is left out of the edit triggers because the editor uses it to open the
    // properties.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Qt's own indicator is off, since SetDropHighlight colours the target row instead.
    setDropIndicatorShown(false);
    setFrameShape(QFrame::Box);
}

int CMyTreeCtrlArchive::DefinitionOf(const QTreeWidgetItem* item)
{
    // No item gives -1, because 0 is a valid definition number.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CMyTreeCtrlArchive::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* item = currentItem();
    if (!item || !CBinderFieldsModel::CanDrag(DefinitionOf(item)))
        return;
    auto* drag = new QDrag(this);
    // mimeData supplies the item model's format, the one IsOwnDrag looks for when an event names
    // no source.
    drag->setMimeData(mimeData({item}));
    // A drop moves the field whatever the effect; the source removes nothing.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    // Clears what a cancelled drag may have left coloured. A drop can refill the tree while exec
    // is still running, so the item pointer from above must not be used here.
    SetDropHighlight(nullptr);
}

bool CMyTreeCtrlArchive::IsOwnDrag(const QDropEvent* event) const
{
    if (event->source() == this)
        return true;
    // Without a source widget the data format decides. A drag that names another widget as its
    // source is refused even if it carries the same format.
    return event->source() == nullptr && event->mimeData() && event->mimeData()->hasFormat(kFieldsDragFormat);
}

void CMyTreeCtrlArchive::dragEnterEvent(QDragEnterEvent* event)
{
    if (!IsOwnDrag(event)) {
        event->ignore();
        return;
    }
    // Shift only changes the action shown during the drag; dropEvent does the same work either
    // way.
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void CMyTreeCtrlArchive::dragMoveEvent(QDragMoveEvent* event)
{
    if (!IsOwnDrag(event)) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
    if (QTreeWidgetItem* over = itemAt(pos)) {
        // The source is the current item, not anything read from the dragged data. A refused
        // target returns early, so the highlight stays on the last accepted row and no scrolling
        // happens. Over empty space the event is accepted and the highlight stays too, which
        // dropEvent relies on.
        if (!CBinderFieldsModel::CanDrop(DefinitionOf(currentItem()), DefinitionOf(over))) {
            event->ignore();
            return;
        }
        SetDropHighlight(over);
    }
    event->accept();
    // Scrolls while the cursor is near an edge.
    const QRect area = viewport()->rect();
    // The margin is 10 pixels on each side. In a viewport 300 pixels high the bottom is 299, so y
    // from 290 scrolls down and y from 0 to 9 scrolls up, one single step per move event.
    if (pos.y() > area.bottom() - 10)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (pos.y() < area.top() + 10)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (pos.x() > area.right() - 10)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (pos.x() < area.left() + 10)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void CMyTreeCtrlArchive::dragLeaveEvent(QDragLeaveEvent* event)
{
    SetDropHighlight(nullptr);
    event->accept();
}

void CMyTreeCtrlArchive::dropEvent(QDropEvent* event)
{
    if (!IsOwnDrag(event)) {
        event->ignore();
        return;
    }
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // A drop on empty space goes to the row highlighted last, if there is one.
    if (!target)
        target = m_dropHighlight;
    const int source = DefinitionOf(currentItem());
    const int onto = DefinitionOf(target);
    // The highlight has to go before the signal: the receiver refills the tree and deletes its
    // items, and m_dropHighlight would be left pointing at a deleted one. Both definition numbers
    // are read before that for the same reason.
    SetDropHighlight(nullptr);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Tested again because the drop position or the fallback row need not be the one the last move
    // event accepted.
    if (target && CBinderFieldsModel::CanDrop(source, onto))
        Q_EMIT FieldDropped(source, onto);
}

void CMyTreeCtrlArchive::SetDropHighlight(QTreeWidgetItem* item)
{
    if (item == m_dropHighlight)
        return;
    // Empty brushes return the old row to the default colours, so at most one row is highlighted
    // at a time.
    if (m_dropHighlight) {
        m_dropHighlight->setBackground(0, QBrush());
        m_dropHighlight->setForeground(0, QBrush());
    }
    m_dropHighlight = item;
    if (item) {
        item->setBackground(0, palette().highlight());
        item->setForeground(0, palette().highlightedText());
    }
}

// ---- the editor --------------------------------------------------------------------------

CTreeArchiveFields::CTreeArchiveFields(CTervikDoc& document, QWidget* parent)
    : QDialog(parent), m_document(document), m_model(std::make_unique<CBinderFieldsModel>(document))
{
    setObjectName(QStringLiteral("id161"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(FieldsDlu(0, 0, 270, 234).size());
    const QString link = m_model->BinderLink();
    setWindowTitle(link.isEmpty() ? QStringLiteral(" Список полей") : QStringLiteral("Поля подшивки '") + link
                                                                           + QStringLiteral("'"));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("id1010"));
    frame->setGeometry(FieldsDlu(7, 4, 199, 222));
    m_tree = new CMyTreeCtrlArchive(this);
    m_tree->setGeometry(frame->geometry().adjusted(2, 8, -2, -2));
    // The delegate gets the tree as its parent because a view does not take ownership of its
    // delegate. The number comes from item data, so it is checked against the model before the
    // rename.
    m_tree->setItemDelegate(new CFieldNameDelegate(m_tree, [this](int definition, const QString& text) {
        if (definition >= 0 && definition < m_model->Count())
            m_model->Rename(definition, text);
    }));

    QPushButton* ok = FieldsButton(this, 1, QStringLiteral("OK"), FieldsDlu(214, 8, 50, 18));
    ok->setDefault(true);
    QPushButton* cancel = FieldsButton(this, 2, QStringLiteral("Отмена"), FieldsDlu(214, 27, 50, 18));
    m_change = FieldsButton(this, 1175, QStringLiteral("Изменить"), FieldsDlu(214, 53, 50, 19));
    m_change->setEnabled(false);
    setTabOrder(m_tree, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_change);

    connect(ok, &QPushButton::clicked, this, &CTreeArchiveFields::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_change, &QPushButton::clicked, this, &CTreeArchiveFields::OnChange);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnChange(); });
    OnChosenChanged(m_tree, this, [this] { m_change->setEnabled(ChosenItem(m_tree) != nullptr); });
    connect(m_tree, &QTreeWidget::itemChanged, this, &CTreeArchiveFields::OnItemChanged);
    connect(m_tree, &CMyTreeCtrlArchive::FieldDropped, this, &CTreeArchiveFields::OnFieldDropped);

    // Filled after the signals are connected, so that selecting the first field can reach the
    // handler that enables the change button.
    FillTree(0);
    m_tree->setFocus();
}

CTreeArchiveFields::~CTreeArchiveFields() = default;

void CTreeArchiveFields::FillTree(int selectDefinition)
{
    // An item belongs to the tree as soon as it is made, so each setter below raises itemChanged.
    // Without the flag, OnItemChanged would run before the tick is set and store the field as not
    // in use.
    m_filling = true;
    m_tree->clear();
    for (int k = 0; k < m_model->Count(); ++k) {
        const CPun& definition = m_model->Definition(k);
        auto* item = new QTreeWidgetItem(m_tree);
        item->setText(0, BinderFieldTreeText(definition.text1));
        // The number is the row as well as the definition, and the other methods rely on this to
        // find the field for an item.
        item->setData(0, Qt::UserRole, k);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable
                       | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        item->setCheckState(0, definition.flag != 0 ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    // topLevelItem returns null for a row that does not exist, so an empty model simply leaves
    // nothing selected.
    if (QTreeWidgetItem* item = m_tree->topLevelItem(selectDefinition))
        m_tree->setCurrentItem(item);
}

void CTreeArchiveFields::OnItemChanged(QTreeWidgetItem* item, int)
{
    if (m_filling)
        return;
    const int definition = CMyTreeCtrlArchive::DefinitionOf(item);
    // Any change of an item arrives here, including new text or colours. Only the tick is passed
    // on, so those cases just store it as it stands.
    if (definition >= 0 && definition < m_model->Count())
        m_model->SetInUse(definition, item->checkState(0) == Qt::Checked);
}

void CTreeArchiveFields::OnChange()
{
    QTreeWidgetItem* item = ChosenItem(m_tree);
    const int definition = CMyTreeCtrlArchive::DefinitionOf(item);
    // Covers the case of no chosen item too, since DefinitionOf then gives -1.
    if (definition < 0 || definition >= m_model->Count())
        return;
    const CPun& field = m_model->Definition(definition);
    CDlgVvodReg properties(field.text1, field.text2, field.kind, this);
    if (properties.exec() != QDialog::Accepted)
        return;
    m_model->SetProperties(definition, properties.name, properties.defaultValue, properties.type);
    // The tree shows the name as it shows every name (markers as blanks).
    m_filling = true;
    item->setText(0, BinderFieldTreeText(properties.name));
    m_filling = false;
}

void CTreeArchiveFields::OnFieldDropped(int source, int target)
{
    // Move returns the row where the field ended up, or a negative number when nothing moved. That
    // result, not the target, is used from here on.
    const int moved = m_model->Move(source, target);
    if (moved < 0)
        return;
    // The items follow: texts as the tree showed them, ticks, the moved one selected.
    QStringList texts;
    for (int k = 0; k < m_tree->topLevelItemCount(); ++k)
        texts << m_tree->topLevelItem(k)->text(0);
    // Repeats the model's move on the saved texts: with A, B, C, D, source 0 and result 2, the
    // list becomes B, C, A, D. The texts had to be read before FillTree deletes the items, and
    // they are put back because a name edited in place is shown by a different rule from the one
    // FillTree uses.
    texts.move(source, moved);
    FillTree(moved);
    m_filling = true;
    for (int k = 0; k < texts.size() && k < m_tree->topLevelItemCount(); ++k)
        m_tree->topLevelItem(k)->setText(0, texts.at(k));
    m_filling = false;
}

void CTreeArchiveFields::accept()
{
    // If storing fails, the dialog stays open with the edits still in the model. Cancel goes to
    // reject and never calls Store.
    if (m_model->Store(m_document))
        QDialog::accept();
}

// ---- the properties dialog ---------------------------------------------------------------

CDlgVvodReg::CDlgVvodReg(const QString& name_, const QString& defaultValue_, int type_, QWidget* parent)
    : QDialog(parent), name(name_), defaultValue(defaultValue_), type(type_)
{
    setObjectName(QStringLiteral("id162"));
    setWindowTitle(QStringLiteral(" Свойства поля"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    setFixedSize(FieldsDlu(0, 0, 255, 119).size());

    auto* sunken = new QFrame(this);
    sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sunken->setGeometry(FieldsDlu(7, 7, 242, 44));
    auto label = [this](const QString& text, const QRect& rect) {
        auto* widget = new QLabel(text, this);
        widget->setGeometry(rect);
        widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widget->setWordWrap(true);
        return widget;
    };
    QLabel* nameLabel = label(QStringLiteral("Название поля"), FieldsDlu(10, 12, 96, 15));
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("id1177"));
    m_name->setGeometry(FieldsDlu(109, 12, 133, 15));
    nameLabel->setBuddy(m_name);
    QLabel* defaultLabel = label(QStringLiteral("Значение по умолчанию"), FieldsDlu(10, 28, 96, 16));
    m_default = new QLineEdit(defaultValue, this);
    m_default->setObjectName(QStringLiteral("id1178"));
    m_default->setGeometry(FieldsDlu(109, 28, 133, 16));
    defaultLabel->setBuddy(m_default);
    // The number's and the date's own defaults are not edited.
    if (defaultValue == QStringLiteral("{номер документа}") || defaultValue == QStringLiteral("{дата составления}"))
        m_default->setEnabled(false);

    auto* types = new QGroupBox(this);
    types->setGeometry(FieldsDlu(7, 53, 242, 36));
    for (const FieldTypeButton& spec : kFieldTypeButtons) {
        // The buttons are children of the dialog, not of the group box. Sharing one parent is what
        // makes them exclude each other.
        auto* radio = new QRadioButton(QString::fromUtf8(spec.text), this);
        radio->setObjectName(QStringLiteral("id%1").arg(spec.id));
        radio->setGeometry(FieldsDlu(spec.x, spec.y, 80, 11));
        const int code = spec.type;
        // 1 date, 2 list, 3 number; any other type shows as text.
        const int shown = (type == 1 || type == 2 || type == 3) ? type : 0;
        radio->setChecked(code == shown);
        // clicked is not raised by setChecked, so only the user changes the type. A type such as 7
        // is shown as text but remains 7 unless a button is clicked.
        connect(radio, &QRadioButton::clicked, this, [this, code] { type = code; });
    }

    QPushButton* ok = FieldsButton(this, 1, QStringLiteral("OK"), FieldsDlu(77, 95, 50, 18));
    ok->setDefault(true);
    QPushButton* cancel = FieldsButton(this, 2, QStringLiteral("Отмена"), FieldsDlu(129, 95, 50, 18));
    // The edge passed is the left side of the input fields, 109 * 6 / 4 = 163 pixels.
    FitLabelColumn(this, {nameLabel, defaultLabel}, FieldsDlu(109, 0, 0, 0).x(), {sunken, types});
    connect(ok, &QPushButton::clicked, this, &CDlgVvodReg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
}

void CDlgVvodReg::accept()
{
    // The texts are copied before the dialog ends, so the caller finds them after exec; the type
    // was already set by the click. After Cancel, type may differ from its initial value, so the
    // members count only when the result is Accepted.
    name = m_name->text();
    // A disabled line edit still returns its text, so a default that cannot be edited passes
    // through unchanged.
    defaultValue = m_default->text();
    QDialog::accept();
}

} // namespace progb
