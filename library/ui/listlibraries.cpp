/*
 * Lets the user pick a library by name and create, delete or rename libraries from the same
 * window. The list widget holds only names, and after a change it is filled again from a fresh
 * scan and a row is selected by name or position. The file work and its rules are in functions
 * called from here, while the dialog keeps the selection, the two protected buttons and its own
 * size in step. Filling and selecting run with the list's signals blocked, so the button state is
 * set by hand after each of them. accept() leaves the chosen name and path in the dialog.
 */
#include "library/ui/listlibraries.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>

#include "library/librarylist.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/ui/dlgsimple1.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

namespace listui {

// Buttons in the order of the layout table.
const int kButtonIds[5] = {1, 2, 1013, 1020, 1182};
const char* const kButtonTexts[5] = {"OK", "Отмена", "Создать", "Удалить", "Изменить"};
// These values index the identifiers, the captions, m_buttons and the layout's button rectangles
// alike, so the order must change in all of them together.
enum ButtonIndex { ButtonOk, ButtonCancel, ButtonCreate, ButtonDelete, ButtonRename };

} // namespace listui

bool RunListLibrariesDialog(const QString& currentLibrary, QWidget* parent)
{
    // A modal dialog always gets the window it was opened from as its parent.
    CListLibraries dialog(currentLibrary, DialogParentWindow(parent));
    return dialog.exec() == QDialog::Accepted;
}

CListLibraries::CListLibraries(const QString& currentLibrary, QWidget* parent)
    : QDialog(parent), m_currentLibrary(currentLibrary)
{
    const DialogLook look = LibraryListLook(CurrentProgram());
    setObjectName(look.objectName);
    setWindowTitle(look.title);
    setSizeGripEnabled(true);
    // A font height of 16 counts as small and 17 does not. The flag picks the opening size, the
    // minimum size and the layout, so it is set before RestoreSize.
    smallFonts = QFontMetrics(font()).height() < 17;

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("id1008"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id1244"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf8(listui::kButtonTexts[i]), this);
        m_buttons[i]->setObjectName(QStringLiteral("id%1").arg(listui::kButtonIds[i]));
        m_buttons[i]->setAutoDefault(false);
    }
    m_buttons[listui::ButtonOk]->setDefault(true);

    connect(m_buttons[listui::ButtonOk], &QPushButton::clicked, this, &CListLibraries::accept);
    connect(m_buttons[listui::ButtonCancel], &QPushButton::clicked, this, &CListLibraries::reject);
    connect(m_buttons[listui::ButtonCreate], &QPushButton::clicked, this, &CListLibraries::OnCreateLibrary);
    connect(m_buttons[listui::ButtonDelete], &QPushButton::clicked, this, &CListLibraries::OnDeleteLibrary);
    connect(m_buttons[listui::ButtonRename], &QPushButton::clicked, this, &CListLibraries::OnRenameLibrary);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CListLibraries::OnSelChangeLibrary);
    ArrowKeysChoose(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });

    QWidget* previous = m_list;
    for (QPushButton* button : m_buttons) {
        setTabOrder(previous, button);
        previous = button;
    }

    FillList();
    DisableChangeDeleteButtons(true);
    // Comes after the widgets are made, because resizing leads to resizeEvent, which places the
    // group, the list and all five buttons.
    RestoreSize();
    m_list->setFocus();
}

// The selection is lost without OnSelChangeLibrary being told, so each caller follows with
// SelectRow or DisableChangeDeleteButtons(true).
void CListLibraries::FillList()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->addItems(ScanLibraryNames());
}

// Gives -1 when nothing is selected; callers test for it before they use the row.
int CListLibraries::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

QString CListLibraries::SelectedText() const
{
    const int row = SelectedRow();
    return row < 0 ? QString() : m_list->item(row)->text();
}

// A row outside the list, such as -1, leaves nothing selected. The inner block ends the signal
// blocking before the buttons are set.
void CListLibraries::SelectRow(int row)
{
    {
        const QSignalBlocker quiet(m_list);
        m_list->clearSelection();
        if (row >= 0 && row < m_list->count()) {
            m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            m_list->scrollToItem(m_list->item(row));
        }
    }
    // The current library stays protected whichever way it came to be selected.
    DisableChangeDeleteButtons(!LibraryChangeButtonsEnabled(SelectedText(), m_currentLibrary));
}

// Delete and rename are switched together; creating a library stays possible whatever is selected.
void CListLibraries::DisableChangeDeleteButtons(bool disable)
{
    m_buttons[listui::ButtonDelete]->setEnabled(!disable);
    m_buttons[listui::ButtonRename]->setEnabled(!disable);
}

void CListLibraries::OnSelChangeLibrary()
{
    DisableChangeDeleteButtons(!LibraryChangeButtonsEnabled(SelectedText(), m_currentLibrary));
}

void CListLibraries::OnCreateLibrary()
{
    CDlgSimple1 prompt(QStringLiteral("Новая библиотека"), QStringLiteral("Название"), QString(), this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    // Any outcome but Done leaves the list and its selection as they were.
    if (CreateLibrary(prompt.text) != LibraryListOutcome::Done)
        return;
    FillList();
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row)
        names << m_list->item(row)->text();
    // The new library's row is looked up by name, since its place depends on the order the scan
    // returns.
    SelectRow(FindLibraryRow(names, prompt.text));
}

void CListLibraries::OnDeleteLibrary()
{
    // The row number is kept from before the deletion, because FillList drops the selection and
    // SelectRow needs a neighbouring place afterwards.
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString name = SelectedText();
    if (name.isEmpty())
        return;
    // A library this user may not delete is refused before he is asked.
    if (!MayChangeLibraryFile(name, true))
        return;
    if (ShowMessage(QStringLiteral("\nУдалить библиотеку?"), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return;
    // The result is not examined: the list is read again in either case, and the next row is
    // worked out from the old row and the new count.
    DeleteLibrary(name);
    FillList();
    SelectRow(LibraryRowAfterDelete(row, m_list->count()));
}

void CListLibraries::OnRenameLibrary()
{
    if (SelectedRow() < 0)
        return;
    const QString oldName = SelectedText();
    // A library this user may not rename is refused before its new name is asked.
    if (!MayChangeLibraryFile(oldName, false))
        return;
    CDlgSimple1 prompt(QStringLiteral("Библиотека шаблонов"), QStringLiteral("Название"), oldName, this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    const LibraryListOutcome outcome = RenameLibrary(oldName, prompt.text);
    // Nothing means there is no change to show, so the list is not read again; the other outcomes
    // refill it.
    if (outcome == LibraryListOutcome::Nothing)
        return;
    FillList();
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row)
        names << m_list->item(row)->text();
    // A refused or failed rename keeps the library selected under its old name.
    SelectRow(FindLibraryRow(names, outcome == LibraryListOutcome::Done ? prompt.text : oldName));
}

// Reached by the OK button and by a double click. With no row selected it closes as a cancel, so
// RunListLibrariesDialog returns false.
void CListLibraries::accept()
{
    const int row = SelectedRow();
    if (row < 0) {
        SaveSize();
        QDialog::reject();
        return;
    }
    // A library whose file has gone is reported and the list read again; the
    // current library stays.
    if (const QString gone = GoneLibraryMessage(m_list->item(row)->text()); !gone.isEmpty()) {
        ShowMessage(gone, MsgButtons::Ok, MsgIcon::Warning);
        FillList();
        DisableChangeDeleteButtons(true);
        return;
    }
    chosenName = m_list->item(row)->text();
    chosenPath = ChooseLibrary(chosenName);
    SaveSize();
    QDialog::accept();
}

// Escape and the close box come through here too, so the size is kept on a cancel as well.
void CListLibraries::reject()
{
    SaveSize();
    QDialog::reject();
}

void CListLibraries::RestoreSize()
{
    CSettingsStore store;
    const QSize size = LibraryListOpeningSize(store.GetNumber(QStringLiteral("llibcx")),
                                              store.GetNumber(QStringLiteral("llibcy")), smallFonts);
    // The minimum is set before resize(), which then cannot make the dialog smaller than that.
    setMinimumSize(LibraryListMinimumSize(smallFonts));
    resize(size);
    // Uses the size just set: with the owner's centre at (800, 500), a dialog of 400 x 300 has its
    // own centre at (199, 149) and goes to (601, 351). Without an owner it is centred on the
    // primary screen.
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    else if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CListLibraries::SaveSize()
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("llibcx"), uint32_t(width()));
    store.SetNumber(QStringLiteral("llibcy"), uint32_t(height()));
}

// Places all children by hand from the current size, as the dialog has no Qt layout.
void CListLibraries::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const LibraryListLayout layout = LibraryListLayoutFor(size(), smallFonts);
    // A caption wider than the button column widens the column to the left,
    // so that no button loses letters.
    int extra = 0;
    // The first button's width stands for the whole column. If it is 75 and the widest caption
    // needs 90, extra is 15: each button starts 15 pixels further left, and the group and the list
    // end 15 pixels earlier. When all captions fit, extra stays 0.
    for (QPushButton* button : m_buttons)
        extra = qMax(extra, button->sizeHint().width() - layout.buttons[0].width());
    for (int i = 0; i < 5; ++i)
        m_buttons[i]->setGeometry(layout.buttons[i].adjusted(-extra, 0, 0, 0));
    m_group->setGeometry(layout.group.adjusted(0, 0, -extra, 0));
    m_list->setGeometry(layout.list.adjusted(0, 0, -extra, 0));
}
