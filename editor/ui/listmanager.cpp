/*
 * Shows the fragment lists and the elements of the chosen one, and lets the user create, rename,
 * delete and pick them. The model does the reading and writing; the dialog asks for names and
 * texts, passes them on and refills its boxes from what the model then holds. Choosing a list
 * tells the model first and then fills the elements, since the element box shows whatever the
 * model has chosen. Refills run with the box's signals blocked, so the code that refills must also
 * set the buttons. Retry loops reopen a prompt with the typed text when a change was not written.
 */
#include "editor/ui/listmanager.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "questions/ui/dlgsimple1.h"
#include "questions/ui/fragment.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

namespace {

// The dialog's id and caption by the profile's resource set.
const char* const kListManagerIds[2] = {"id214", "id155"};
// Both arrays are indexed by resourceSet, which must be 0 or 1, and their entries have to stay in
// step.
const char16_t* const kListManagerTitles[2] = {u"Списки фрагментов", u" Все списки"};

// Holds the exact text of a row. Lookups and results use this role and not the visible text, which
// may differ in its line breaks.
constexpr int kTextRole = Qt::UserRole;

// Auto-default is off so that Enter, even with the focus on such a button, goes to the dialog's
// default button, OK, and does not start a deletion or a prompt.
QPushButton* Button(const QString& caption, int id, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    button->setAutoDefault(false);
    return button;
}

// A row of a list box: the text shown with its line breaks, the exact text kept.
QListWidgetItem* AddRow(QListWidget* box, const QString& text)
{
    // For example, "a\r\nb" is shown as "a\nb" while the role keeps "a\r\nb"; saving or searching
    // by the shown text would miss the stored element.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Giving the box to the constructor appends the item to it and makes the box its owner.
    auto* item = new QListWidgetItem(shown, box);
    item->setData(kTextRole, text);
    return item;
}

// Compares exact texts and takes the first match, so of two equal rows the upper one is chosen.
// Without a match the selection is left as it was.
void SelectByText(QListWidget* box, const QString& text)
{
    for (int row = 0; row < box->count(); ++row) {
        if (box->item(row)->data(kTextRole).toString() == text) {
            box->setCurrentRow(row);
            return;
        }
    }
}

// An empty result means that no row is chosen, but a row whose text is empty gives the same. The
// callers treat both as nothing selected.
QString SelectedText(const QListWidget* box)
{
    const QListWidgetItem* chosen = ChosenItem(box);
    return chosen ? chosen->data(kTextRole).toString() : QString();
}

} // namespace

// The given name only decides the caption of OK and fills listName until OK replaces it; it does
// not preselect a row.
CListManager::CListManager(const QString& listName_, QWidget* parent)
    : QDialog(parent),
      listName(listName_),
      m_insertMode(!listName_.isEmpty())
{
    const int set = CurrentProfile().resourceSet;
    setObjectName(QString::fromLatin1(kListManagerIds[set]));
    setWindowTitle(QString::fromUtf16(kListManagerTitles[set]));

    m_lists = new QListWidget(this);
    m_lists->setObjectName(QStringLiteral("id1164"));
    m_elements = new QListWidget(this);
    m_elements->setObjectName(QStringLiteral("id1163"));
    m_newList = Button(QStringLiteral("Новый"), 1005, this);
    m_renameList = Button(QStringLiteral("Изменить"), 1012, this);
    m_deleteList = Button(QStringLiteral("Удалить"), 1019, this);
    m_newElement = Button(QStringLiteral("Новый"), 1023, this);
    m_changeElement = Button(QStringLiteral("Изменить"), 1025, this);
    m_deleteElement = Button(QStringLiteral("Удалить"), 1026, this);
    auto* ok = new QPushButton(m_insertMode ? QStringLiteral("Вставить") : QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = Button(QStringLiteral("Отмена"), 2, this);

    // Puts a row of buttons under a list box; the two columns then share the width 2 : 3.
    auto column = [](QListWidget* box, std::initializer_list<QPushButton*> buttons) {
        auto* row = new QHBoxLayout;
        for (QPushButton* button : buttons)
            row->addWidget(button);
        row->addStretch(1);
        auto* layout = new QVBoxLayout;
        layout->addWidget(box, 1);
        layout->addLayout(row);
        return layout;
    };
    auto* columns = new QHBoxLayout;
    columns->addLayout(column(m_lists, {m_newList, m_renameList, m_deleteList}), 2);
    columns->addLayout(column(m_elements, {m_newElement, m_changeElement, m_deleteElement}), 3);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    resize(560, 340);

    connect(m_newList, &QPushButton::clicked, this, &CListManager::OnNewList);
    connect(m_renameList, &QPushButton::clicked, this, &CListManager::OnRenameList);
    connect(m_deleteList, &QPushButton::clicked, this, &CListManager::OnDeleteList);
    connect(m_newElement, &QPushButton::clicked, this, &CListManager::OnNewElement);
    connect(m_changeElement, &QPushButton::clicked, this, &CListManager::OnChangeElement);
    connect(m_deleteElement, &QPushButton::clicked, this, &CListManager::OnDeleteElement);
    connect(ok, &QPushButton::clicked, this, &CListManager::accept);
    connect(cancel, &QPushButton::clicked, this, &CListManager::reject);
    connect(m_lists, &QListWidget::itemSelectionChanged, this, &CListManager::OnSelChangeLists);
    connect(m_elements, &QListWidget::itemSelectionChanged, this, &CListManager::OnSelChangeElements);
    ArrowKeysChoose(m_lists);
    ArrowKeysChoose(m_elements);
    // A double click reaches these slots even while the matching button is disabled, so the slots
    // repeat the checks for a selection and for the right to change.
    connect(m_lists, &QListWidget::itemDoubleClicked, this, &CListManager::OnRenameList);
    connect(m_elements, &QListWidget::itemDoubleClicked, this, &CListManager::OnChangeElement);

    // No list is chosen at first: only the lists' "Новый" is enabled.
    FillLists(QString());
    EnableListButtons(false);
    m_lists->setFocus();
}

QString CListManager::SelectedList() const { return SelectedText(m_lists); }
QString CListManager::SelectedElement() const { return SelectedText(m_elements); }

// Rebuilds the list box from the model and selects the given name, if any. The blocker keeps
// clear() and the new selection from running OnSelChangeLists, which would choose a list in the
// model and refill the elements midway; callers bring the elements and buttons up to date
// themselves.
void CListManager::FillLists(const QString& select)
{
    const QSignalBlocker blocker(m_lists);
    m_lists->clear();
    for (const QString& name : m_model.ListNames())
        AddRow(m_lists, name);
    if (!select.isEmpty())
        SelectByText(m_lists, select);
}

// Rebuilds the element box in the same way. As OnSelChangeElements does not run while signals are
// blocked, the buttons are set at the end from the selection that was really found: a text no
// longer in the list leaves them disabled.
void CListManager::FillElements(const QString& select)
{
    const QSignalBlocker blocker(m_elements);
    m_elements->clear();
    for (const QString& text : m_model.ShownElements())
        AddRow(m_elements, text);
    if (!select.isEmpty())
        SelectByText(m_elements, select);
    EnableElementButtons(!SelectedElement().isEmpty());
}

void CListManager::EnableListButtons(bool chosen)
{
    m_renameList->setEnabled(chosen);
    m_deleteList->setEnabled(chosen);
    // A list that could not be read is never written over.
    m_newElement->setEnabled(chosen && m_model.CanChangeElements());
    // Change and delete go off even for a chosen list, as they wait for an element. Call this
    // after FillElements, not before, when no element is to be selected.
    EnableElementButtons(false);
}

void CListManager::EnableElementButtons(bool selected)
{
    const bool enabled = selected && m_model.CanChangeElements();
    m_changeElement->setEnabled(enabled);
    m_deleteElement->setEnabled(enabled);
}

void CListManager::OnSelChangeLists()
{
    const QString name = SelectedList();
    if (name.isEmpty()) {
        // The list taken off the selection is no longer chosen: its elements go,
        // and nothing can be renamed, deleted or added to it.
        const QSignalBlocker blocker(m_elements);
        m_elements->clear();
        EnableListButtons(false);
        return;
    }
    // The model must have the new list before FillElements asks it for elements, and before
    // EnableListButtons asks whether they can be changed.
    m_model.ChooseList(name);
    FillElements(QString());
    EnableListButtons(true);
}

void CListManager::OnSelChangeElements()
{
    EnableElementButtons(!SelectedElement().isEmpty());
}

void CListManager::OnNewList()
{
    // A name the folder could not take (reported) comes back in the prompt.
    QString name;
    // Ends in three ways: the list is created, the user cancels, or the model refuses for a reason
    // other than a failed write. Only a failed write opens the prompt again, with the name as last
    // typed.
    for (;;) {
        CDlgSimple1 prompt(QStringLiteral(" Новый список"), QStringLiteral("Название нового списка"), name, this);
        if (prompt.exec() != QDialog::Accepted)
            return;
        name = prompt.text;
        if (m_model.CreateList(name))
            break;
        if (!m_model.LastChangeNotWritten())
            return;
    }
    // The new row is selected with signals blocked, so what OnSelChangeLists would do for it is
    // done here by hand.
    FillLists(name);
    FillElements(QString());
    EnableListButtons(true);
}

void CListManager::OnRenameList()
{
    const QString old = SelectedList();
    if (old.isEmpty())
        return;
    // A list this user may not rename is refused before its new name is asked.
    if (!m_model.MayChangeChosenList(false))
        return;
    // The prompt starts with the present name and after a failed write with the typed one.
    QString name = old;
    for (;;) {
        CDlgSimple1 prompt(QStringLiteral(" Переименовать список"), QStringLiteral("Название списка"), name, this);
        if (prompt.exec() != QDialog::Accepted)
            return;
        name = prompt.text;
        if (m_model.RenameList(name))
            break;
        if (!m_model.LastChangeNotWritten())
            return;
    }
    // The elements stay as they are shown.
    FillLists(m_model.ChosenList());
}

void CListManager::OnDeleteList()
{
    if (SelectedList().isEmpty())
        return;
    // A list this user may not delete is refused before he is asked.
    if (!m_model.MayChangeChosenList(true))
        return;
    if (ShowMessage(QStringLiteral("Удалить список?"), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return;
    // When the deletion fails, both boxes and the selection stay as they were.
    if (!m_model.DeleteList())
        return;
    FillLists(QString());
    {
        const QSignalBlocker blocker(m_elements);
        m_elements->clear();
    }
    EnableListButtons(false);
    m_newElement->setEnabled(false);
}

void CListManager::OnNewElement()
{
    // A list this user may not write is refused before its text is asked.
    if (!m_model.CanChangeElements() || !m_model.MayWriteChosenList())
        return;
    // A text the list could not take (reported: the file was not saved) comes
    // back in the fragment dialog, to be saved again or given up by the user.
    QString text;
    // The elements are refilled after each attempt, failed ones included. A successful one leaves
    // the new text selected; after a failure nothing is selected while the dialog comes back.
    for (;;) {
        CFragment fragment(text, this);
        if (fragment.exec() != QDialog::Accepted)
            return;
        text = fragment.text;
        const bool added = m_model.AddElement(text);
        // The list shows what the file holds now, other programs' changes too.
        FillElements(added ? text : QString());
        if (added || !m_model.LastChangeNotWritten())
            return;
    }
}

void CListManager::OnChangeElement()
{
    const QString old = SelectedElement();
    if (old.isEmpty() || !m_model.CanChangeElements() || !m_model.MayWriteChosenList())
        return;
    // old stays the key through all attempts and only text moves on: if "A" was changed to "B" and
    // not written, and the user then types "C", the next call is still ChangeElement("A", "C").
    // ChangeElement's result counts as success when above 0.
    QString text = old;
    for (;;) {
        CFragment fragment(text, this);
        if (fragment.exec() != QDialog::Accepted)
            return;
        text = fragment.text;
        const bool changed = m_model.ChangeElement(old, text) > 0;
        FillElements(changed ? text : old);
        if (changed || !m_model.LastChangeNotWritten())
            return;
    }
}

void CListManager::OnDeleteElement()
{
    const QString text = SelectedElement();
    if (text.isEmpty())
        return;
    // A list this user may not write is refused before he is asked.
    if (!m_model.MayWriteChosenList())
        return;
    if (ShowMessage(QStringLiteral("Удалить элемент списка?"), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return;
    // The result is not tested: the refill shows what the model holds, whether or not the element
    // went.
    m_model.DeleteElement(text);
    FillElements(QString());
    EnableElementButtons(false);
}

// The selection is copied into the public fields before the dialog closes, for RunListManager to
// read. elementText is the exact text, with its own line breaks; either field is empty when
// nothing is chosen.
void CListManager::accept()
{
    listName = SelectedList();
    elementText = SelectedElement();
    QDialog::accept();
}

// The empty name gives the plain "OK" caption.
void RunFragmentListsDialog(QWidget* parent)
{
    CListManager dialog(QString(), DialogParentWindow(parent));
    dialog.exec();
}

// Either out pointer may be null if the caller has no use for that value. On Cancel neither target
// is written, so the caller's old values stay.
bool RunListManager(const QString& listName, QWidget* parent, QString* chosenList, QString* chosenElement)
{
    CListManager dialog(listName, DialogParentWindow(parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (chosenList)
        *chosenList = dialog.listName;
    if (chosenElement)
        *chosenElement = dialog.elementText;
    return true;
}
