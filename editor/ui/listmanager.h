#pragma once
// The fragment lists dialog: the lists of the fragments folder on the left,
// the chosen list's elements on the right. Every change goes to the list's file
// at once, so Cancel undoes nothing. A text typed for an element or a list
// name that the file or folder could not take (reported) comes back in its
// dialog, to be saved again or given up. OK returns the chosen list's name and
// the chosen element's text (either may be empty).
#include <QDialog>

#include "editor/listmanager.h"

class QListWidget;
class QPushButton;

class CListManager : public QDialog {
    Q_OBJECT
public:
    // A list name given by the caller turns OK into "Вставить".
    CListManager(const QString& listName, QWidget* parent = nullptr);

    // On construction the caller's name; after OK the chosen list's name.
    QString listName;
    // After OK the chosen element's text.
    QString elementText;

    const CListManagerModel& Model() const { return m_model; }

public Q_SLOTS:
    void OnNewList();
    void OnRenameList();
    void OnDeleteList();
    void OnNewElement();
    void OnChangeElement();
    void OnDeleteElement();
    void accept() override;

private:
    void OnSelChangeLists();
    void OnSelChangeElements();
    void FillLists(const QString& select);
    void FillElements(const QString& select);
    QString SelectedList() const;
    QString SelectedElement() const;
    void EnableListButtons(bool chosen);
    void EnableElementButtons(bool selected);

    CListManagerModel m_model;
    bool m_insertMode = false;
    QListWidget* m_lists = nullptr;
    QListWidget* m_elements = nullptr;
    QPushButton* m_newList = nullptr;
    QPushButton* m_renameList = nullptr;
    QPushButton* m_deleteList = nullptr;
    QPushButton* m_newElement = nullptr;
    QPushButton* m_changeElement = nullptr;
    QPushButton* m_deleteElement = nullptr;
};

// The main window's "Списки фрагментов": no list chosen, the result unused.
void RunFragmentListsDialog(QWidget* parent);

// Opens the lists with a list name (the variable editor's "..."): true after
// OK, with the chosen list's name and element text (either may be empty).
bool RunListManager(const QString& listName, QWidget* parent, QString* chosenList, QString* chosenElement);
