#pragma once
// "Редактор диалогов": the tree of a template's question pages and variables
// with the buttons that change them. It works on a private copy
// (DialogEditorModel); the caller copies `Dialogs()` back after OK.
#include <QDialog>
#include <QString>
#include <QTreeWidget>
#include <functional>

#include "questions/dialogeditor.h"

class CShell;
class CTervikDoc;
class QCheckBox;
class QGroupBox;
class QPushButton;
struct DialogEditorRequest;

// The private type of a drag inside the editor's tree; its data names the
// process and the tree the drag started in.
extern const QString kDialogTreeDragMimeType;

// The editor's tree: one item per node of the model, the node's image as its
// kind; drags move pages and variables within the private copy.
class CMyTreeCtrlChange : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMyTreeCtrlChange(QWidget* parent = nullptr);

    void SetDocument(CTervikDoc* document, DialogEditorModel* model);
    // The kind of an item by its image (none for no item).
    DialogTreeItemKind GetItemKind(const QTreeWidgetItem* item) const;
    DialogTreeNode* NodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(const DialogTreeNode* node) const;
    // Fills the items again from the model's nodes, with their expansion and
    // the model's selection.
    void RelinkItemData();

    // The data of a drag of the current item from this tree.
    QMimeData* DragData() const;
    // The item the drop would go to (the last one highlighted).
    QTreeWidgetItem* DropHighlight() const { return m_dropHighlight; }

Q_SIGNALS:
    void selectionChangedByUser();
    void changeRequested();
    void modelChanged();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AddItems(QTreeWidgetItem* parentItem, const DialogTreeNode& node);
    void SetDropHighlight(QTreeWidgetItem* item);
    // The tree a drag comes from: this one when the data names it, else none.
    CMyTreeCtrlChange* SourceTree(const QMimeData* data) const;

    CTervikDoc* m_document = nullptr;
    DialogEditorModel* m_model = nullptr;
    QTreeWidgetItem* m_dropHighlight = nullptr;
    bool m_filling = false;
};

class CTreeChange : public QDialog {
    Q_OBJECT
public:
    // On `source` (not changed), naming the variable to select and the table
    // the top-level pages describe.
    CTreeChange(CTervikDoc* document, const QString& selectName, const QString& tableName, const CShell* source,
                QWidget* parent = nullptr);
    // On `source`, selecting the first record marked selected (val4 = 1).
    CTreeChange(CTervikDoc* document, bool selectMarked, const CShell* source, QWidget* parent = nullptr);

    // The private copy; the caller reads it after OK.
    CShell& Dialogs() { return m_model.dialogs; }
    bool DialogDeleted() const { return m_model.dialogDeleted; }
    DialogEditorModel& Model() { return m_model; }
    CMyTreeCtrlChange* Tree() const { return m_tree; }
    bool SmallFonts() const { return m_smallFonts; }

    // The definition of one variable; by default "Определение переменной".
    // Answers false when cancelled, else the definition as entered.
    std::function<bool(VariableDefinition&, QWidget* parent)> defineVariable;

    // The commands of the buttons.
    void OnNewDialog();
    void OnNewVariable();
    void OnChange();
    void OnDelete();
    void OnCopy();
    void OnPaste();

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool AskDialogCaption(const QString& title, const QString& label, QString typed,
                          const std::function<bool(const QString&)>& take);
    void Build();
    void UpdateButtons();
    void Refresh();
    void SaveSize();

    DialogEditorModel m_model;
    CMyTreeCtrlChange* m_tree = nullptr;
    QGroupBox* m_group = nullptr;
    QCheckBox* m_standardFont = nullptr;
    QPushButton* m_buttons[9] = {};
    bool m_smallFonts = false;
};

// Runs the editor on the document's question pages ("Редактор диалогов" of
// the view). After OK, unless the page's text is edited by hand
// (copyBack false), the edited pages replace the document's; true then.
bool RunDialogEditorOnDocument(CTervikDoc& document, bool copyBack, QWidget* parent);

// Runs the editor for the question wizard's "Изменить": on the wizard's
// pages, naming its focused row's variable and its owner's table. After OK
// the edited pages are in request.editedPages.
bool RunDialogEditorForWizard(DialogEditorRequest& request);

// Installs the editor behind the wizard's "Изменить" and the callback that
// applies the editor's font-size check box (the "LargeDialog" setting).
void InstallDialogEditor(std::function<void(int)> applyLargeDialogSetting);
