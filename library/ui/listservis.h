#pragma once
// The database organiser dialog over "tables.mdb" (library/organiser.h): the
// organiser itself (mode 0), the record chooser (2), the table chooser (3) and
// the field chooser (4).
#include <QDialog>
#include <QString>
#include <QTreeWidget>
#include <functional>

#include "library/organiser.h"
#include "platform/program.h"

class CDlgListServis;
class CMyEdit;
class CShell;
class QColor;
class QGroupBox;
class QIcon;
class QLabel;
class QListWidget;
class QPushButton;

// The organiser's tree (control 1002): labels edited in place; a selection
// change lists the records of the item and sets the structure buttons; a
// double click chooses in the table and field choosers.
class CMyTreeCtrlBases : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMyTreeCtrlBases(CDlgListServis* owner);

    // The pictures of the items, 16 x 15: a table (picture 213) and a field (251).
    static QIcon TableIcon();
    static QIcon FieldIcon();
    // The colour of the dotted lines that join the items in mode 0.
    static QColor LineColour();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The label editor opens (F2, a click on the selected item) only when the
    // database may change: a refusal comes before the new name is typed.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // In mode 0 dotted lines join every item to its parent and its siblings, the
    // tables included, with a box to open and close a table.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void OnSelChanged();
    void OnItemChanged(QTreeWidgetItem* item, int column);

    CDlgListServis* m_owner;
    bool m_lines = false;
    bool m_filling = false;
    friend class CDlgListServis;
};

// The record editor the dialog opens on a record (RunRecordEditor unless
// another is installed, as tests do); returns the previous one.
using OrganiserEditorWindow = std::function<bool(CDaoDatabase& database, const QString& table, int key, QWidget* parent)>;
OrganiserEditorWindow SetOrganiserRecordEditor(OrganiserEditorWindow editor);

class CDlgListServis : public QDialog {
    Q_OBJECT
public:
    // `pages` (may be null) with the page and variable index: the question of
    // a record chooser, whose hint is the caption and where a double click
    // chooses. The database of the data folders is opened here.
    CDlgListServis(int pageIndex, int variableIndex, const QString& table, int currentKey, OrganiserMode mode,
                   CShell* pages, QWidget* parent, ProgramId program = CurrentProgram());

    COrganiser& Organiser() { return m_organiser; }
    CMyTreeCtrlBases* Tree() const { return m_tree; }
    QListWidget* List() const { return m_list; }

    // Set by OK: the chosen record's text and key (-1 none), and in modes 3
    // and 4 the chosen tree item's label.
    QString chosenText;
    int chosenKey = -1;
    QString chosenItemText;
    bool smallFonts = false;

    // The tree's selection lists its records; also after every rename.
    void FillRecordList();
    void FilterRecords();
    void RenameSelectedTable(const QString& newName);
    void RenameSelectedField(const QString& newName);

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildRecordChooser();
    void BuildOrganiser();
    void FillTree();
    void ShowRecords();
    void OnSelChangeRecord();
    void OnDblClkRecord();
    void OnNewRecord();
    void OnEditRecord();
    void OnDeleteRecord();
    void OnNewTable();
    void NewField();
    void OnRenameItem();
    void OnDeleteTable();
    void DeleteSelectedField();
    void OnTreeSelectionChanged();
    void SetRecordButtons(bool enabled);
    int SelectedKey() const;
    QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* parent, const QString& label, int data);
    void RestoreSize();
    void SaveSize();

    COrganiser m_organiser;
    OrganiserMode m_mode;
    CShell* m_pages;
    int m_pageIndex;
    int m_variableIndex;
    CMyTreeCtrlBases* m_tree = nullptr;
    QListWidget* m_list = nullptr;
    CMyEdit* m_search = nullptr;
    QLabel* m_counter = nullptr;
    QGroupBox* m_recordsGroup = nullptr;
    QGroupBox* m_counterFrame = nullptr;
    QGroupBox* m_itemGroup = nullptr;
    QGroupBox* m_treeGroup = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_remove = nullptr;
    friend class CMyTreeCtrlBases;
};

// The four uses; each opens the dialog modally on `parent`.
void RunDatabaseOrganiserDialog(QWidget* parent);
// True on OK; *chosenKey the current record key, *chosenText the chosen text.
bool RunRecordChooserDialog(const QString& table, int recordKey, CShell* pages, int pageIndex, int variableIndex,
                            QWidget* parent, int* chosenKey, QString* chosenText);
bool RunTableChooserDialog(const QString& table, QWidget* parent, QString* chosen);
bool RunFieldChooserDialog(const QString& table, QWidget* parent, QString* chosen);
