#pragma once
// The template structure editor's window: the structure tree of parts, group
// headers and clauses, the clause text editor that colours the field markup,
// and the menu bar and toolbar of their commands. The logic lives in
// CStructureModel; this window only shows its rows and hands it the commands.
#include <QDialog>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <vector>

#include "editor/markupcolorizer.h"
#include "editor/structuremodel.h"

class QAction;
class QMenuBar;
class CTervikDoc;
class CWrapToolBar;
class CTervikView;
class CTreePunkt;

// The dialogs that the editor's commands open and that live elsewhere. The
// defaults open nothing and count as cancelled.
class IStructureEditorServices {
public:
    virtual ~IStructureEditorServices() = default;
    // The insert-variable dialog; the chosen field's text, nothing on Cancel.
    virtual std::optional<QString> ChooseVariable(CTreePunkt& editor);
    // The clause collection in insert mode: the chosen clause's name and text.
    struct ChosenClause {
        QString name;
        QString text;
    };
    virtual std::optional<ChosenClause> ChooseClause(CTreePunkt& editor);
    // The paragraph format of an item; the item's name after OK.
    virtual std::optional<QString> EditFormat(CTreePunkt& editor, StructureItemCode code);
    // The table dialog; the table markup after OK.
    virtual std::optional<QString> ChooseTable(CTreePunkt& editor);
    // The editor fonts dialog; true after OK (the user settings hold the fonts).
    virtual bool EditFonts(CTreePunkt& editor);
};

// Installs the services that editors built from now on use (not owned; null
// restores the defaults); returns the previous ones. An editor may still be
// given its own with CTreePunkt::SetServices.
IStructureEditorServices* SetStructureEditorServices(IStructureEditorServices* services);

// Paints the spans of one scan of the whole text; the text and its undo stack
// are never touched.
class CMarkupHighlighter : public QSyntaxHighlighter {
public:
    CMarkupHighlighter(QTextDocument* document, ProgramId program);

protected:
    void highlightBlock(const QString& text) override;

private:
    const std::vector<MarkupSpan>& Spans();
    void OnContentsChange(int position, int removed, int added);

    ProgramId m_program;
    int m_revision = -1;
    std::vector<MarkupSpan> m_spans;
    bool m_inRehighlight = false;
};

// The clause text editor (id 1003).
class CEditPunkt : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CEditPunkt(CTreePunkt& owner);

    void InsertBraces();
    void InsertGuillemets();
    void CopyPlainText();
    void ReplaceSelection(const QString& text);

Q_SIGNALS:
    void textStructureRequested();
    void insertVariableRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CTreePunkt& m_owner;
};

// The structure tree (id 1002): check boxes, label editing, drags inside itself.
class CDragDropCtrlPunkt : public QTreeWidget {
    Q_OBJECT
public:
    explicit CDragDropCtrlPunkt(CStructureModel& model);

    // Fills the tree from the model's rows; the selection goes to `select`.
    void Fill(std::optional<StructureItemCode> select);
    std::optional<StructureItemCode> SelectedCode() const;
    QTreeWidgetItem* ItemOf(StructureItemCode code) const;
    void SelectCode(StructureItemCode code);
    void BeginLabelEdit();

Q_SIGNALS:
    // A double click on a clause or on a part without children.
    void textRequested();
    // The model changed through a check, a rename or a drop.
    void modelChanged();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AddRows(QTreeWidgetItem* parent, const std::vector<StructureRow>& rows);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    std::optional<uint32_t> DropItem(const QMimeData* data) const;

    CStructureModel& m_model;
    bool m_filling = false;
};

class CTreePunkt : public QDialog {
    Q_OBJECT
public:
    // The dialog over the document's body tree; `parent` may be null.
    CTreePunkt(CTervikDoc& document, QWidget* parent = nullptr, ProgramId program = CurrentProfile().id);
    ~CTreePunkt() override;

    // Where the dialog opens (a structure item code, 777 the structure view)
    // and whether the variables dialog opened it.
    void Init(StructureItemCode code, int openedFromVariables);
    void SetServices(IStructureEditorServices* services) { m_services = services; }
    void SetPrompter(IStructurePrompter* prompter) { m_model.SetPrompter(prompter); }

    CStructureModel& Model() { return m_model; }
    CTervikDoc& Document() const { return m_doc; }
    CDragDropCtrlPunkt* Tree() const { return m_tree; }
    CEditPunkt* Editor() const { return m_edit; }
    CWrapToolBar* ToolBar() const { return m_toolBar; }
    bool IsTextView() const { return m_textView; }
    StructureItemCode CurrentCode() const { return m_current; }
    // The command's action (object name "cmd<id>" with the program's id).
    QAction* Command(int idA) const;

    void StoreItemText();
    void LoadItemText();
    void ShowStructure();
    void ShowText();
    // Runs a command by program A's id.
    void RunCommand(int idA);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void accept() override {} // Enter never closes the dialog

private:
    void BuildCommands();
    void Apply(const StructureCommandResult& result);
    std::optional<StructureItemCode> Selected() const { return m_tree->SelectedCode(); }
    void End(StructureEditorEnding ending);
    void OnTextStructure();
    void OnNewItem();
    void OnDeleteItem();
    void OnEditDelete();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnNextItem();
    void OnPreviousItem();
    void OnRename();
    void OnInsertVariable();
    void OnInsertClauseText();
    void OnInsertPicture();
    void OnInsertTable();
    void OnFormatting();
    void OnEditorFonts();
    void OnRefreshTitles();
    void ApplyFonts();
    void ShowLabelInCaption(StructureItemCode code);

    CTervikDoc& m_doc;
    ProgramId m_program;
    CStructureModel m_model;
    IStructureEditorServices* m_services;
    QMenuBar* m_menuBar;
    CWrapToolBar* m_toolBar;
    CDragDropCtrlPunkt* m_tree;
    CEditPunkt* m_edit;
    CMarkupHighlighter* m_highlighter;
    std::vector<std::pair<int, QAction*>> m_commands; // program A's id, action
    StructureItemCode m_current = StructureCode::Part(0);
    bool m_opensText = false;
    bool m_textView = false;
    int m_textViewCount = 0;
    int m_openedFromVariables = 0;
    bool m_started = false;
    std::optional<StructureEditorEnding> m_ending;
};

// Program A's opener: runs the editor on the view's document at the item
// (model code; part 0's text as 0x03090309). True when the body tree changed,
// whichever way the dialog ended: the caller composes the page again, marks
// the template changed and writes the autosave.
bool RunStructureEditorDialog(CTervikView& view, int itemCode, bool withParent, int openedFromVariables = 0);
