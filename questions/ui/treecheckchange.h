#pragma once
// The insert-variable dialog "Текущие переменные": every variable a template
// text can name, with its field text, value and prompt; two lists choose the
// letter case and the modification of the field text built for the selected
// variable. Mode 1 (the structure editor's "Вставить переменную...") inserts
// that text, mode 0 (the view's "Текущие переменные") only shows the values.
// "Изменить" opens the editor that fits the selected variable; the tree's
// state is kept in the document (questions/variabletree.h does the work).
#include <QDialog>
#include <QString>
#include <QTreeWidget>
#include <vector>

#include "questions/variabletree.h"

class CTervikDoc;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The tree of the dialog; it writes its state into the document.
class CTreeCtrlCheckChange : public QTreeWidget {
    Q_OBJECT
public:
    explicit CTreeCtrlCheckChange(QWidget* parent = nullptr);

    // The headless item an entry of the tree shows; null for none.
    vartree::Item* ItemOf(const QTreeWidgetItem* entry) const;
    // Writes what the tree shows (expanded, selected, visible) into the items
    // and the items into the document.
    void SaveState(CTervikDoc& doc, std::vector<vartree::Item>& items);
    // The width that shows the longest top-level entry whole: its indentation,
    // icon and text, the frame and a vertical scroll bar.
    int TopLevelWidth() const;
};

class CTreeCheckChangeNew : public QDialog {
    Q_OBJECT
public:
    CTreeCheckChangeNew(CTervikDoc* document, int mode, QWidget* parent = nullptr);

    // Rebuilds the tree from the document and restores its state.
    void FillTree();

    CTervikDoc* document = nullptr;
    int mode = 0;
    // 1 once an "Изменить" ended with OK: the document was changed.
    int changed = 0;
    // The field text built for the selected variable; empty for a group.
    QString result;
    bool smallFonts = false;

    CTreeCtrlCheckChange* Tree() const { return m_tree; }

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    void OnSelectionChanged();
    void ShowVariable();
    void BuildField();
    void OnChange();
    void OnSettings();
    void OnDoubleClick(QTreeWidgetItem* entry);
    void EditTemporaryVariable(const QString& name, bool group);
    void EditProgramVariables();
    void EditDialogVariable(const vartree::Item* item);
    void AfterChange();
    void SaveWindowSize();
    vartree::Item* SelectedItem() const;

    std::vector<vartree::Item> m_items;
    CTreeCtrlCheckChange* m_tree = nullptr;
    QListWidget* m_caseList = nullptr;
    QListWidget* m_modificationList = nullptr;
    QLabel* m_field = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_prompt = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_change = nullptr;
    bool m_filling = false;
};

// Runs the dialog; true after OK. `changed` tells whether an "Изменить" ended
// with OK, `result` (when given) receives the field text.
bool RunTreeCheckChange(CTervikDoc* document, int mode, QWidget* parent, bool* changed, QString* result);
