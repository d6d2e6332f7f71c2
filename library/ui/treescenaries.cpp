/*
 * Shows the current template library as a tree or as a filtered search list, runs commands on it
 * and hands the user's choice back to the caller. Controls come from a table of definitions, and
 * their states and positions are computed by helper functions keyed on control ids. Commands go
 * through LibraryOperations, which talks to the user through the prompts class here; afterwards
 * the tree is rebuilt and the buttons refreshed. The library name in g_dataFolders is shared by
 * the whole program, so code that borrows it must put it back. Both OK and Cancel end in Finish,
 * which stores the library before it restores that name.
 */
#include "library/ui/treescenaries.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "editor/ui/smallcontrols.h"
#include "library/libraryfile.h"
#include "library/libraryhost.h"
#include "library/libraryoperations.h"
#include "library/librarytree.h"
#include "library/ui/dragdroptree.h"
#include "library/ui/listlibraries.h"
#include "model/datafolders.h"
#include "model/settingsdialogs.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/programprofile.h"
#include "platform/settingsstore.h"
#include "questions/ui/dlgsimple1.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

namespace treescenaries_detail {

// The library window in its pick-for-copy mode: the path of the template picked,
// empty when none was. A library switched to in that window is the current one
// only while it is open: the window that asked goes on with its own.
QString PickTemplateToCopy(QWidget* owner)
{
    // Saved here because the nested window can change the global name through its library chooser.
    const QString library = g_dataFolders.libraryName;
    QString path;
    {
        // The inner block destroys the window before the name is put back. The path must be worked
        // out inside it, because Result() returns a reference into the window.
        CTreeScenaries window(LibraryModePickForCopy, false, owner);
        // OK alone is not enough: an accepted result of any kind other than 3 also leaves the path
        // empty.
        if (window.exec() == QDialog::Accepted && window.Result().kind == 3) {
            const LibraryWindowResult& picked = window.Result();
            path = picked.library.isEmpty()
                ? g_dataFolders.GetTemplatePath(picked.label, picked.folder, picked.kind)
                : g_dataFolders.GetLibraryTemplatePath(picked.library, picked.label, picked.folder);
        }
    }
    g_dataFolders.libraryName = library;
    return path;
}

// The questions and messages of the library operations, as dialogs of the window.
class CLibraryWindowPrompts : public ILibraryPrompts {
public:
    // The window is only borrowed as the parent for dialogs. CTreeScenaries owns this object and
    // passes itself in.
    explicit CLibraryWindowPrompts(QWidget* window) : m_window(window) {}

    void Message(const QString& text) override { ShowMessage(text, MsgButtons::Ok); }
    bool AskYesNo(const QString& text) override
    {
        return ShowMessage(text, MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes;
    }
    // Returns false on cancel and leaves *text untouched; text may be null when only the answer
    // matters.
    bool PromptText(const QString& caption, const QString& label, const QString& initial, QString* text) override
    {
        CDlgSimple1 dialog(caption, label, initial, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (text)
            *text = dialog.text;
        return true;
    }
    // Runs the new-document dialog and copies its choice out. Each output may be null, and none is
    // written on cancel. The template picker opens a second library window on top of this dialog.
    bool NewTemplateDialog(QString* name, int* layoutButton, QString* copyFrom,
                           const NewTemplateRefusal& refusal) override
    {
        CDlgNewDocument dialog(m_window);
        dialog.SetTemplatePicker(&PickTemplateToCopy);
        // An empty refusal function would throw when called, so the check is installed only when
        // there is one. The lambda keeps its own copy.
        if (refusal)
            dialog.SetChoiceCheck([refusal](const CNewDocumentChoice& choice) {
                return refusal(choice.name, choice.layout, choice.copyFrom);
            });
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (name)
            *name = dialog.Choice().name;
        if (layoutButton)
            *layoutButton = dialog.Choice().layout;
        if (copyFrom)
            *copyFrom = dialog.Choice().copyFrom;
        return true;
    }
    int AskExcludeOrDelete(const QString& question) override
    {
        // "Исключить" answers 1, "Удалить" -1, "Отмена" 0.
        const int answer = AskTwoChoices(question, m_window);
        // Maps the dialog's answer to the operations' code: 1 stays 1, -1 becomes 2, and anything
        // else, cancel included, becomes 0.
        return answer == 1 ? 1 : answer == -1 ? 2 : 0;
    }
    bool ChooseFileToAdd(const QString& title, const QString& filter, const QString& startFolder,
                         QString* path) override
    {
        // An empty string is how the file dialog reports a cancel, so it becomes false and *path
        // keeps its old value.
        const QString chosen = QFileDialog::getOpenFileName(m_window, title, startFolder, filter);
        if (chosen.isEmpty())
            return false;
        if (path)
            *path = chosen;
        return true;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        // Reports only whether the program could be started; the window does not wait for it to
        // end.
        return QProcess::startDetached(program, arguments);
    }

private:
    QWidget* m_window;
};

// Object name built from a control id, so id 1002 gives "id1002".
QString ControlName(int id) { return QStringLiteral("id%1").arg(id); }

} // namespace treescenaries_detail

using namespace treescenaries_detail;

// Builds the controls first, then the tree, then restores the size. The existence of the templates
// folder is tested once and remembered, so the constructor, Finish and the destructor agree on
// whether the library name was swapped.
CTreeScenaries::CTreeScenaries(LibraryWindowMode mode, bool guide, QWidget* parent)
    : QDialog(parent),
      m_program(CurrentProgram()),
      m_mode(mode),
      m_guideMode(guide),
      m_templatesFolderExists(CDataFolders::FileExists(g_dataFolders.templatesFolder))
{
    setObjectName(QStringLiteral("CTreeScenaries"));
    setSizeGripEnabled(true);
    // Must exist before CreateLibraryTree, which passes *m_prompts to the operations.
    m_prompts = std::make_unique<CLibraryWindowPrompts>(this);
    setWindowTitle(LibraryDialogCaption(m_program, mode));
    MakeControls();

    // From here on the window behaves as the plain templates mode, and only m_pickForCopy
    // remembers the difference. The controls above were made with the original mode, and the
    // initial states below still use the `mode` parameter for the same reason.
    if (m_mode == LibraryModePickForCopy) {
        m_mode = LibraryModeTemplates;
        m_pickForCopy = true;
        if (auto* ok = qobject_cast<QPushButton*>(m_controls[LibraryIdOk]))
            ok->setText(QStringLiteral("Выбрать"));
    }
    Apply(LibraryInitialStates(m_program, mode, m_templatesFolderExists, m_guideMode));
    if (m_templatesFolderExists) {
        if (m_guideMode) {
            // The old name is saved before the guide's replaces it. Without a templates folder
            // neither happens, and the restoring code tests the same condition, so an unset saved
            // name is never written back.
            m_savedLibraryName = g_dataFolders.libraryName;
            g_dataFolders.libraryName = kGuideLibraryName;
        }
        CreateLibraryTree();
    }
    // Comes last because the minimum and restored sizes depend on m_smallFont, which
    // CreateLibraryTree sets.
    RestoreSize();
}

// Covers a guide window destroyed without passing through Finish, for example one that was built
// but never run. After Finish the name is already back, and m_finished stops a second restore from
// overwriting a later change.
CTreeScenaries::~CTreeScenaries()
{
    // The guide library is never left current, however the window ended.
    if (m_guideMode && m_templatesFolderExists && !m_finished)
        g_dataFolders.libraryName = m_savedLibraryName;
}

// Creates one widget for each definition and files it in m_controls under its id, where Apply and
// resizeEvent find it. Widgets needed by name later also get their own member pointer. No
// positions are set here.
void CTreeScenaries::MakeControls()
{
    // The copy, paste and search command ids depend on the program, so they are known only at run
    // time; that is why the buttons are told apart by an if chain and not by a switch.
    const LibraryProgramIds ids = LibraryControlIds(m_program);
    for (const LibraryControlDef& def : LibraryDialogControls(m_program, m_mode)) {
        QWidget* control = nullptr;
        switch (def.kind) {
        case LibraryControlKind::Button: {
            auto* button = new QPushButton(def.text, this);
            const int id = def.id;
            if (id == LibraryIdOk) {
                button->setDefault(true);
                connect(button, &QPushButton::clicked, this, [this] { OnOkButton(); });
            } else if (id == LibraryIdCancel) {
                connect(button, &QPushButton::clicked, this, [this] { reject(); });
            } else if (id == LibraryIdNew) {
                connect(button, &QPushButton::clicked, this,
                        [this] { RunOperation(&LibraryOperations::OnNewTemplate); });
            } else if (id == LibraryIdNewFolder) {
                connect(button, &QPushButton::clicked, this, [this] { RunOperation(&LibraryOperations::OnNewFolder); });
            } else if (id == LibraryIdDelete) {
                connect(button, &QPushButton::clicked, this, [this] { RunOperation(&LibraryOperations::OnDelete); });
            } else if (id == LibraryIdRename) {
                // Add and import are two buttons for the same operation.
                connect(button, &QPushButton::clicked, this, [this] { RunOperation(&LibraryOperations::OnRename); });
            } else if (id == LibraryIdAdd || id == LibraryIdImport) {
                connect(button, &QPushButton::clicked, this,
                        [this] { RunOperation(&LibraryOperations::OnAddTemplates); });
            } else if (id == ids.copy) {
                connect(button, &QPushButton::clicked, this, [this] { RunOperation(&LibraryOperations::OnCopy); });
            } else if (id == ids.paste) {
                connect(button, &QPushButton::clicked, this, [this] { RunOperation(&LibraryOperations::OnPaste); });
            } else if (id == LibraryIdChooseLibrary) {
                connect(button, &QPushButton::clicked, this, [this] { OnChooseLibrary(); });
            } else if (id == LibraryIdToggleView) {
                m_toggle = button;
                connect(button, &QPushButton::clicked, this, [this] { OnToggleView(); });
            }
            control = button;
            break;
        }
        case LibraryControlKind::GroupBox:
            control = new QGroupBox(this);
            break;
        case LibraryControlKind::ListBox:
            m_list = new QListWidget(this);
            m_list->setSelectionMode(QAbstractItemView::SingleSelection);
            connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnSearchListPick(); });
            ArrowKeysChoose(m_list);
            control = m_list;
            break;
        case LibraryControlKind::Static:
            m_count = new QLabel(def.text, this);
            // Plain text keeps the label from interpreting its content as markup.
            m_count->setTextFormat(Qt::PlainText);
            m_count->setAlignment(Qt::AlignCenter);
            control = m_count;
            break;
        case LibraryControlKind::Edit:
            if (def.id == LibraryIdSearchEdit) {
                m_searchEdit = new CMyEdit(this, m_program);
                // `ids` is captured by value because the local is gone by the time the edit sends
                // a command.
                connect(m_searchEdit, &CMyEdit::editCommand, this, [this, ids](int command) {
                    if (command == ids.searchCommand)
                        FilterSearchList();
                });
                control = m_searchEdit;
            } else {
                m_libraryNameEdit = new QLineEdit(this);
                m_libraryNameEdit->setReadOnly(true);
                // The library's name in dark blue on white.
                QPalette palette = m_libraryNameEdit->palette();
                palette.setColor(QPalette::Text, QColor(0, 0, 186));
                palette.setColor(QPalette::Base, Qt::white);
                m_libraryNameEdit->setPalette(palette);
                control = m_libraryNameEdit;
            }
            break;
        }
        // `control` is dereferenced without a test, so a new control kind needs its own case above
        // that sets it.
        control->setObjectName(ControlName(def.id));
        m_controls[def.id] = control;
    }
}

// Applies a set of states to the controls this window has; ids it lacks are skipped. An unset
// enabled or visible value leaves that property as it was, so callers can change one without the
// other. The null test matters because looking up a missing id with [] leaves a null entry in the
// map.
void CTreeScenaries::Apply(const LibraryControlStates& states)
{
    for (const auto& [id, state] : states) {
        const auto it = m_controls.find(id);
        if (it == m_controls.end() || !it->second)
            continue;
        if (state.enabled)
            it->second->setEnabled(*state.enabled);
        if (state.visible)
            it->second->setVisible(*state.visible);
    }
}

// Loads the current library and attaches it to the tree. It runs at opening and again after each
// library switch, so it must cope with a tree, model and operations left from the previous
// library.
void CTreeScenaries::CreateLibraryTree()
{
    // The limit is a line height of 17 pixels: 16 counts as small and gives a 13 pixel tree font,
    // 17 gives 14.
    m_smallFont = QFontMetrics(font()).height() < 17;
    // The widget is made and connected only once. Connecting again on a library switch would run
    // each handler twice.
    if (!m_tree) {
        m_tree = new CDragDropTreeCtrl2(this);
        // Registered like the other controls so that states and layout reach the tree too.
        m_controls[LibraryIdTree] = m_tree;
        connect(m_tree, &CDragDropTreeCtrl2::librarySelectionChanged, this, [this] { UpdateButtons(false); });
        connect(m_tree, &CDragDropTreeCtrl2::itemConfirmed, this, [this] { OnOkButton(); });
        connect(m_tree, &CDragDropTreeCtrl2::labelEdited, this, &CTreeScenaries::OnLabelEdited);
        m_tree->SetChangeCheck([this] { return MayChange(); });
        // F2 on a template or binder: the library and the file are asked
        // first, so a refusal comes before the name editor.
        m_tree->SetLabelEditCheck([this](LibraryTreeItem* item) {
            return m_operations && MayChange() && m_operations->MayChangeItemFile(item, false);
        });
    }
    QFont treeFont(QStringLiteral("Tahoma"));
    treeFont.setPixelSize(m_smallFont ? 13 : 14);
    treeFont.setWeight(QFont::Normal);
    m_tree->setFont(treeFont);

    auto model = std::make_unique<LibraryTreeModel>();
    m_file = LoadLibraryForWindow(*model, LibraryWindowFilePath(m_mode));
    // The operations get the model object itself. Moving the unique_ptr into m_model below does
    // not move that object, so references to it stay valid.
    m_operations = std::make_unique<LibraryOperations>(*model, *m_prompts, m_mode, m_pickForCopy, m_program);
    // Help opens on this program's own part of the guide.
    if (m_guideMode)
        model->SelectSection(CurrentProfile().applicationTitle);
    // Falls back to the first top-level item when nothing is selected. An empty library leaves the
    // selection null, which the button code allows for.
    if (!model->selected && !model->Root()->children.empty())
        model->selected = model->Root()->children.front().get();
    // The tree must switch to the new model before m_model is replaced, since that assignment
    // deletes the old one.
    m_tree->SetModel(model.get());
    m_model = std::move(model);
    if (m_libraryNameEdit)
        m_libraryNameEdit->setText(g_dataFolders.libraryName);
    if (m_model->selected)
        UpdateButtons(false);
    m_tree->show();
    // Only the templates mode has two views. m_listView survives a library switch, so the user
    // stays in the view they were in.
    if (m_mode == LibraryModeTemplates) {
        if (m_listView)
            ShowListView();
        else
            ShowTreeView();
    }
    // Lays out by hand: a new tree has no position yet, and a library switch does not change the
    // window size, so Qt would send no event.
    resizeEvent(nullptr);
}

// Recomputes the button states from the current view and selection; a missing model counts as no
// selection.
void CTreeScenaries::UpdateButtons(bool disable)
{
    const LibraryTreeItem* selected = m_model ? m_model->selected : nullptr;
    Apply(LibraryUpdateButtonsStates(m_program, disable, m_listView, selected != nullptr,
                                     selected && selected->IsFolder()));
}

void CTreeScenaries::ShowTreeView()
{
    if (m_toggle)
        m_toggle->setText(QStringLiteral("Поиск"));
    m_listView = false;
    const LibraryTreeItem* selected = m_model ? m_model->selected : nullptr;
    Apply(LibraryTreeViewStates(m_program, selected != nullptr, selected && selected->IsFolder(),
                                LibraryOperations::CanPaste()));
}

void CTreeScenaries::ShowListView()
{
    if (m_toggle)
        m_toggle->setText(QStringLiteral("Библиотека"));
    // Set before the list is built. The list is built anew each time this view is shown, and the
    // focus then goes to the search field.
    m_listView = true;
    Apply(LibraryListViewStates(m_program));
    BuildSearchList();
    if (m_searchEdit)
        m_searchEdit->setFocus();
}

void CTreeScenaries::OnToggleView()
{
    if (m_listView)
        ShowTreeView();
    else
        ShowListView();
}

void CTreeScenaries::BuildSearchList()
{
    QStringList damaged;
    // The :: is needed because the member function of the same name hides the free one.
    m_searchList = ::BuildSearchList(g_dataFolders.libraryMap, &damaged);
    if (!damaged.isEmpty())
        ShowMessage(DamagedSearchLibrariesText(damaged), MsgButtons::Ok);
    FilterSearchList();
}

void CTreeScenaries::FilterSearchList()
{
    if (!m_list)
        return;
    const QString text = m_searchEdit ? m_searchEdit->text() : QString();
    const LibrarySearchFilter filter = ::FilterSearchList(m_searchList, text);
    m_list->clear();
    m_list->addItems(filter.shown);
    // Selecting the first match lets OK take it at once, without a click in the list.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    if (m_count)
        m_count->setText(filter.countText);
}

void CTreeScenaries::OnSearchListPick()
{
    // The chosen entry is the selected one: with nothing matched, or the highlighted
    // entry taken off the selection, there is nothing to give and the window stays.
    QListWidgetItem* item = m_list ? ChosenItem(m_list) : nullptr;
    if (!item)
        return;
    m_result.kind = LibraryImageTemplate;
    m_result.label = item->text();
    // A list row carries only its text, so the folder is looked up again from the label.
    m_result.folder = FindSearchFolder(m_searchList, m_result.label);
    m_result.library = g_dataFolders.libraryName;
    Finish(QDialog::Accepted);
}

void CTreeScenaries::OnOkButton()
{
    if (m_listView) {
        OnSearchListPick();
        return;
    }
    m_result = m_model ? LibraryOkResult(*m_model, m_model->selected, m_mode) : LibraryWindowResult();
    // Must be read before Finish, which in guide mode puts the earlier library name back.
    m_result.library = g_dataFolders.libraryName;
    // A binder whose file has gone is reported; the window stays open for another choice.
    if (const QString gone = GoneBinderMessage(m_result, m_mode); !gone.isEmpty()) {
        // Cleared so that Result() does not keep the rejected choice while the window stays open.
        m_result = LibraryWindowResult();
        ShowMessage(gone, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    Finish(QDialog::Accepted);
}

// Qt also sends Escape and the title bar's close button here, so those ways out store the library
// and size as well.
void CTreeScenaries::reject() { Finish(QDialog::Rejected); }

// The single way out for OK, Cancel and a search pick. The flag makes later calls do nothing, so a
// window object serves for one run only. The library is stored and the size saved before the name
// is restored and the dialog ends.
void CTreeScenaries::Finish(int code)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_tree && m_model)
        StoreLibraryForWindow(*m_model, m_file);
    m_file.writeBack = false;
    SaveSize();
    if (m_guideMode && m_templatesFolderExists)
        g_dataFolders.libraryName = m_savedLibraryName;
    QDialog::done(code);
}

void CTreeScenaries::OnChooseLibrary()
{
    if (!RunListLibrariesDialog(g_dataFolders.libraryName, this))
        return;
    // The old library is stored first, because CreateLibraryTree replaces both m_model and m_file.
    if (m_model)
        StoreLibraryForWindow(*m_model, m_file);
    m_file = LibraryWindowFile();
    CreateLibraryTree();
}

// Shows the refusal itself, so callers simply stop when it returns false.
bool CTreeScenaries::MayChange()
{
    const QString refusal = LibraryWindowEditRefusal(m_file);
    if (refusal.isEmpty())
        return true;
    ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// Runs one library command chosen by member pointer, then rebuilds the tree and refreshes the
// buttons whether or not the command changed anything.
void CTreeScenaries::RunOperation(void (LibraryOperations::*operation)())
{
    if (!m_operations || !m_tree)
        return;
    // Copy changes nothing; every other command waits for a library that can
    // list what it makes.
    if (operation != &LibraryOperations::OnCopy && !MayChange())
        return;
    (m_operations.get()->*operation)();
    m_tree->Rebuild();
    UpdateButtons(false);
    // Set separately after the general refresh, since whether there is something to paste does not
    // depend on the selection. nullopt leaves the button's visibility alone.
    if (!m_listView && m_mode != LibraryModeBinders)
        Apply({{LibraryControlIds(m_program).paste, {LibraryOperations::CanPaste(), std::nullopt}}});
}

// Renames the file behind an item first and changes the label only if that succeeded, so the tree
// does not name a file that was not renamed. A folder skips the file step and goes straight to the
// label.
void CTreeScenaries::OnLabelEdited(LibraryTreeItem* item, const QString& newText, const QString& oldText)
{
    if (!m_operations || !m_model || !item)
        return;
    if (!MayChange())
        return;
    const QString folder = m_model->FolderOf(item);
    bool renamed = true;
    switch (LibraryItemKindOf(item->image)) {
    case LibraryItemKind::Template:
        renamed = m_operations->RenameTemplateFile(newText, folder, oldText);
        break;
    case LibraryItemKind::Binder:
        renamed = m_operations->RenameBinder(newText, folder, oldText);
        break;
    case LibraryItemKind::Folder:
        break;
    }
    if (renamed)
        m_operations->ApplyLabelEdit(item, newText, oldText);
    UpdateButtons(false);
}

void CTreeScenaries::RestoreSize()
{
    const LibrarySizeKeys keys = LibraryWindowSizeKeys(m_mode);
    CSettingsStore store;
    const int width = int(store.GetNumber(keys.width));
    const int height = int(store.GetNumber(keys.height));
    // The minimum is set before the resize, so Qt holds the restored size to it.
    setMinimumSize(kLibraryMinimumWidth, LibraryMinimumHeight(m_mode, m_smallFont));
    resize(LibraryRestoredSize(m_mode, m_smallFont, width, height));
    QRect area;
    if (parentWidget())
        area = parentWidget()->window()->geometry();
    else if (QScreen* screen = QApplication::primaryScreen())
        area = screen->availableGeometry();
    // Centres on the parent's window, or on the screen without one. For a parent at 100,100 sized
    // 800 x 600 the centre is 499,399, so a 600 x 400 window moves to 199,199.
    if (area.isValid())
        move(area.center() - QPoint(this->width() / 2, this->height() / 2));
    // Replaces the caption the constructor set, now that the pick-for-copy flag is known.
    setWindowTitle(LibraryWindowCaption(m_mode, m_pickForCopy));
}

void CTreeScenaries::SaveSize()
{
    // The size the window opens with next time (the same measure RestoreSize sets).
    const LibrarySizeKeys keys = LibraryWindowSizeKeys(m_mode);
    CSettingsStore store;
    store.SetNumber(keys.width, uint32_t(width()));
    store.SetNumber(keys.height, uint32_t(height()));
}

// Lays out all controls for the current size. The event is null when CreateLibraryTree calls this
// directly, and the base class must not be given a null event.
void CTreeScenaries::resizeEvent(QResizeEvent* event)
{
    if (event)
        QDialog::resizeEvent(event);
    // The button column is as wide as its widest caption needs ("Нов.подшивка").
    int buttonWidth = 0;
    // Measured on every layout because captions change while the window runs, as on the view
    // toggle. With 16 pixels of margin, a widest caption of 90 gives buttons of 106. Hidden
    // buttons count too.
    for (const auto& [id, control] : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(control))
            buttonWidth = std::max(buttonWidth, button->fontMetrics().horizontalAdvance(button->text()) + 16);
    const auto rects =
        LibraryLayout(width(), height(), m_smallFont, m_mode == LibraryModeBinders, m_program, buttonWidth);
    for (const auto& [id, rect] : rects) {
        const auto it = m_controls.find(id);
        // The layout may hold ids this mode has no control for; those are skipped.
        if (it != m_controls.end() && it->second)
            it->second->setGeometry(rect);
    }
    update();
}

bool RunLibraryWindowDialog(LibraryWindowMode mode, bool guide, QWidget* parent, LibraryWindowResult* result)
{
    // A modal window always has a parent (the window it was opened from).
    parent = DialogParentWindow(parent);
    CTreeScenaries window(mode, guide, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    // Copied out because the window is destroyed on return. result may be null, and on cancel it
    // is left untouched.
    if (result)
        *result = window.Result();
    return true;
}
