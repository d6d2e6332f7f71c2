#pragma once
// The library window ("Библиотека шаблонов", program B's "Шаблоны" and
// "Подшивки").
#include <QDialog>
#include <map>
#include <memory>

#include "library/librarywindow.h"
#include "platform/programprofile.h"

class CDragDropTreeCtrl2;
class CMyEdit;
class LibraryOperations;
class LibraryTreeModel;
class ILibraryPrompts;
struct LibraryTreeItem;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Runs the window modally; true on OK, *result then holds the choice.
bool RunLibraryWindowDialog(LibraryWindowMode mode, bool guide, QWidget* parent, LibraryWindowResult* result);

// The window: the current library as a tree, or the templates of all
// libraries as a search list; the buttons run the library operations on the
// tree. The library file is read when the window opens and written back when
// it closes (OK, Cancel, a pick from the search list) or switches library.
class CTreeScenaries : public QDialog {
    Q_OBJECT
public:
    CTreeScenaries(LibraryWindowMode mode, bool guide, QWidget* parent);
    ~CTreeScenaries() override;

    const LibraryWindowResult& Result() const { return m_result; }
    // The tree (null when the templates folder is missing) and its model.
    CDragDropTreeCtrl2* Tree() const { return m_tree; }
    LibraryTreeModel* Model() const { return m_model.get(); }
    bool IsListView() const { return m_listView; }
    bool IsSmallFont() const { return m_smallFont; }

    void UpdateButtons(bool disable);

public Q_SLOTS:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeControls();
    void Apply(const LibraryControlStates& states);
    void CreateLibraryTree();
    void ShowTreeView();
    void ShowListView();
    void BuildSearchList();
    void FilterSearchList();
    void RestoreSize();
    void SaveSize();
    void Finish(int code);

    void OnOkButton();
    void OnToggleView();
    void OnSearchListPick();
    void OnChooseLibrary();
    // Whether the window may change its library; tells why not.
    bool MayChange();
    void RunOperation(void (LibraryOperations::*operation)());
    void OnLabelEdited(LibraryTreeItem* item, const QString& newText, const QString& oldText);

    ProgramId m_program;
    LibraryWindowMode m_mode;
    bool m_guideMode;
    QString m_savedLibraryName;
    bool m_templatesFolderExists;
    bool m_pickForCopy = false;
    bool m_smallFont = false;
    bool m_listView = false;
    bool m_finished = false;

    std::unique_ptr<LibraryTreeModel> m_model;
    LibraryWindowFile m_file;
    std::unique_ptr<ILibraryPrompts> m_prompts;
    std::unique_ptr<LibraryOperations> m_operations;
    LibrarySearchList m_searchList;
    LibraryWindowResult m_result;

    std::map<int, QWidget*> m_controls;
    CDragDropTreeCtrl2* m_tree = nullptr;
    QListWidget* m_list = nullptr;
    CMyEdit* m_searchEdit = nullptr;
    QLineEdit* m_libraryNameEdit = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_toggle = nullptr;
};
