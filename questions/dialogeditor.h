#pragma once
// The dialog editor's work on a private deep copy of a template's question
// pages: the pages, their variables and the sub-dialogs the variables carry,
// shown as a tree of nodes that the editor's tree control mirrors. Every
// operation changes the private shell and then rebuilds the nodes from it, so
// that each node's record is always the one at the node's place (pages under
// the root or under a sub-dialog variable, variables under their page). The
// caller's tree is never touched: it copies `dialogs` back after OK.
//
// The operations take what the user answered (a caption, a variable
// definition) as arguments; asking is the dialog's part.
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "model/shell.h"

class CDaoDatabase;
class CTervikDoc;

// The kind of a tree item, as the item's image tells it.
enum DialogTreeItemKind : int {
    DialogTreeItemNone = 0,
    DialogTreeItemDialog = 2,
    DialogTreeItemVariable = 6,
};

// The images of the tree, in the order of its image list.
enum DialogTreeImage : int {
    DialogImageSeparator = 0,
    DialogImageVariable = 1,
    DialogImageNothing = 2,
    DialogImageDatabaseVariable = 3,
    DialogImageDialog = 4,
};

// The dialog image gives a dialog; the separator and both variable images a
// variable; anything else (no image list: -1) no kind.
DialogTreeItemKind DialogItemKindOfImage(int image);

// What a separator shows in the tree.
extern const QString kDialogSeparatorText;

struct DialogTreeNode {
    QString text;
    int image = DialogImageNothing;
    CRaz* page = nullptr;     // a dialog's page
    CPar* variable = nullptr; // a variable's record
    DialogTreeNode* parent = nullptr; // null for the top level
    std::vector<std::unique_ptr<DialogTreeNode>> children;

    DialogTreeItemKind Kind() const { return DialogItemKindOfImage(image); }
    // The position among its siblings.
    int Row() const;
    // The parent of the parent; null for top-level pages and their variables.
    // (The root node, which has no parent itself, counts as no item.)
    const DialogTreeNode* GrandParent() const
    {
        const DialogTreeNode* up = parent ? parent->parent : nullptr;
        return up && up->parent ? up : nullptr;
    }
    // The record behind the node, for keeping selection and expansion.
    const void* Record() const { return page ? static_cast<const void*>(page) : variable; }
};

// What the definition of one variable starts from and, after OK, gives back.
struct VariableDefinition {
    QString name;
    QString prompt;
    QString variants;
    QString hideCondition;
    int type = 0;
    int lines = 1;
    QString recordTable;
    int listOnly = 0;
    int inRecordDialog = 0;
    CShell* pages = nullptr;
    CPar* record = nullptr;
};

class DialogEditorModel {
public:
    // Copies `source` into the private shell and fills the nodes. selectName:
    // the variable of a top-level page to select (exact text); selectMarked:
    // select the first record whose val4 is 1 instead. tableName: the table
    // that the top-level pages describe (trailing digits allowed).
    DialogEditorModel(CTervikDoc* document, const QString& selectName, const QString& tableName,
                      const CShell* source, bool selectMarked = false);

    // The private shell; the caller copies it back after OK.
    CShell dialogs;
    // Set when a page was deleted.
    bool dialogDeleted = false;
    const QString selectName;
    const QString tableName;

    // The top-level items live under the root node (which has no record).
    const DialogTreeNode& Root() const { return *m_root; }
    DialogTreeNode* Selected() const { return m_selected; }
    // Selects a node of the current tree (null: none).
    void Select(DialogTreeNode* node) { m_selected = node; }
    // Whether the node is shown expanded; the tree control keeps this up to date.
    bool IsExpanded(const DialogTreeNode* node) const;
    void SetExpanded(const DialogTreeNode* node, bool expanded);
    // The node whose record is the given one; null when none.
    DialogTreeNode* FindNode(const void* record) const;

    // Empties the private shell and deep-copies the source's header and pages.
    void CopyDialogsIn(const CShell& source);
    // The template database, reopened on the current "tables.mdb" (null when none).
    void ReopenDatabase();
    CDaoDatabase* Database() const;
    CTervikDoc* Document() const { return m_document; }

    // "Новый диалог": a new page with `caption` (leading white space removed)
    // after the selected page (or the selected variable's page), first at the
    // top level with nothing selected. A caption of nothing but blanks is
    // refused (Refusal()).
    bool NewDialog(const QString& caption);
    // "Изменить" on a dialog: its caption as typed; refused as NewDialog.
    bool ChangeDialog(const QString& caption);

    // The definition a new variable starts from: after the selected variable,
    // or first on the selected page. False when neither is selected.
    bool NewVariableRequest(VariableDefinition& definition) const;
    // Why no question can be added to the selected page (or the selected
    // variable's page): it holds dlgid::kMaxFields rows, all that a page of
    // the question dialog shows. Empty when one can be added. AddVariable,
    // PasteAfterSelected and Drop refuse a question for such a page and
    // leave this reason in Refusal().
    QString NewVariableRefusal() const;
    const QString& Refusal() const { return m_refusal; }
    // Adds the defined variable where the request said. A name that exists at
    // the same level (blanks and letter case aside: «ГОР од» is «город») is
    // refused with the existing variable named in Refusal(), nothing added and
    // the selection kept, so that the definition can be typed again.
    bool AddVariable(const VariableDefinition& definition);
    // The definition of the selected variable; false when none is selected.
    bool ChangeVariableRequest(VariableDefinition& definition) const;
    // Stores the definition into the selected variable; a new name that
    // another variable of the level has is refused as by AddVariable.
    bool ChangeVariable(const VariableDefinition& definition);

    // The question asked before deleting the selected item (empty: nothing selected).
    QString DeleteQuestion() const;
    // Deletes the selected page or variable; a page keeps at least one record.
    bool DeleteSelected();

    // "Копировать" and "Вставить" through the tree clipboard. A paste is
    // refused with the reason in Refusal() when nothing of the kind was
    // copied, and when a pasted question's variable (or one of a pasted
    // page's) exists at that level: a second variable of the name would have
    // one answer with the first, and what was typed into it would be lost.
    bool CopySelected();
    bool PasteAfterSelected();

    // Whether the dragged node may be dropped on the node under the cursor:
    // both at the same nesting level (same grandparent), and a dialog only on
    // a dialog.
    static bool CanDrop(const DialogTreeNode* source, const DialogTreeNode* target);
    // Moves the source's record after the target (a variable onto a dialog:
    // first on it). False, and nothing changed, for any other pair.
    bool Drop(const DialogTreeNode* source, const DialogTreeNode* target);

    // Whether a variable named like `name` (blanks removed, any case) stands
    // on a page at the level of `pageNode`; the first found is selected.
    bool VariableExists(const QString& name, const DialogTreeNode* pageNode);
    // The table the variable's page describes when the variable names one of
    // its columns, without trailing digits; empty otherwise.
    QString GetVariableTable(const CPar& variable, const DialogTreeNode* pageNode) const;

    // The options of a check box or switch from its variants.
    static void BuildOptions(CPar& variable);
    // The sub-dialog's pages from the columns of the table named like it.
    bool FillSubDialogFromTable(CPar& variable) const;
    static void CreateDefaultSubDialog(CPar& variable);

    // Fills the nodes again from the private shell, keeping the selection and
    // the expanded items by their records.
    void RelinkItemData();

private:
    // The refusal for adding a row to the page (empty when it has room).
    static QString FullPageRefusal(const CRaz& page);
    // The refusal for a caption of nothing but blanks (empty for a caption).
    static QString EmptyCaptionRefusal(const QString& caption);
    // The refusal for a variable named like one (other than `except`) on the
    // pages at the level of `pageNode`, naming that one; empty when none.
    QString ExistingNameRefusal(const QString& name, const DialogTreeNode* pageNode, const CPar* except) const;
    QString m_refusal;
    void FillNodes(const CShell& shell, DialogTreeNode& parent, bool topLevel, bool initial);
    int VariableImage(const CPar& variable, const DialogTreeNode& pageNode) const;
    // The shell that holds the pages under the node (the root: the private shell).
    CShell* ShellUnder(const DialogTreeNode* node);
    void RefreshSubDialog(CPar& variable);
    void ExpandAncestors(const DialogTreeNode* node);

    CTervikDoc* m_document = nullptr;
    std::unique_ptr<DialogTreeNode> m_root;
    DialogTreeNode* m_selected = nullptr;
    std::vector<const void*> m_expanded;
};

// Empties the target and deep-copies the source's header and pages into it.
void CopyDialogShell(CShell& target, const CShell& source);

// Blanks removed and upper-cased: how variable names are compared.
QString NormalizedVariableName(const QString& name);

// The editor's window size from the stored "diacx" and "diacy" (1 when they
// were never stored).
QSize DialogEditorOpeningSize(int savedWidth, int savedHeight, bool smallFonts);
QSize DialogEditorMinimumSize(bool smallFonts);
