#pragma once
// The insert-variable tree of a document, without widgets: every variable a
// template text can name (the program's own, the question dialogs' with their
// sub-dialogs, the temporary variables that calculations make), its path and
// prompt, the preview of its value, the kind of that value, and the field text
// built from a letter case and a modification. The tree's state (expanded,
// selected and visible items) is kept in the document: page 2 of the settings
// tree for the groups and the program and temporary variables, the variable
// records' own headers for the dialog variables.
//
// The dialog CTreeCheckChangeNew (questions/ui/treecheckchange.h) and
// `tervik-tool variables` are thin over this.
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class CPar;
class CShell;
class CTervikDoc;

namespace vartree {

// The pictures of the tree's items; a leaf is a variable when it carries one
// of the variable pictures, the three groups never are.
enum class ItemImage {
    ProgramGroup,
    ProgramVariable,
    DialogGroup,
    DialogVariable,
    TemporaryGroup,
    TemporaryVariable,
    DatabaseVariable,
};

extern const QString kProgramGroup;   // "Программные переменные"
extern const QString kDialogGroup;    // "Диалоговые переменные"
extern const QString kTemporaryGroup; // "Временные переменные"

struct Item {
    QString text;
    ItemImage image = ItemImage::DialogVariable;
    // The variable record of a dialog variable (the document's own); null for
    // the groups, the program and the temporary variables.
    CPar* record = nullptr;
    // The qualified name (empty for a group): the names of the enclosing
    // sub-dialogs, outermost first, each followed by ".", then the text.
    QString path;
    std::vector<Item> children;

    // The state shown in the tree, read from and written to the document.
    bool expanded = false;
    bool selected = false;
    bool visible = false;

    bool IsVariable() const;
    bool IsDialogVariable() const
    {
        return image == ItemImage::DialogVariable || image == ItemImage::DatabaseVariable;
    }
};

// The top-level groups and their children for the document: program variables
// for templates and register or binder pages, dialog variables for templates,
// temporary variables always.
std::vector<Item> BuildTree(CTervikDoc& doc);

// The temporary variables' names as the tree lists them: "|" written as a
// blank, lower case, sorted.
QStringList TemporaryVariableNames(const CTervikDoc& doc);

// The prompt (text3) of the dialog variable at the path; empty when none.
// Blanks are ignored and letter case does not matter.
QString FindPrompt(const CShell& dialogs, const QString& path);

// The value the field language gives the field text, as the dialog shows it:
// highlighting off while it runs, the expander's own markup taken out;
// "ERROR" when the expansion fails; "[ форматированный текст ]" for markup.
QString PreviewField(CTervikDoc& doc, const QString& field);

// The value shown for a selected variable: the preview without red marks,
// and nothing when what is left is styled markup. strict (the field built
// from the lists) also empties any value with a closing span.
QString ShownValue(const QString& preview, bool strict);

// The value kind: 5 a date, 4 a number, else for a dialog variable the
// integer part of its record's real2 (the name code of its answer), else 0.
int ValueKind(const QString& value, const Item* item);

// The two lists' entries.
QStringList CaseEntries();
QStringList ModificationEntries(int valueKind);

// The last component of the path written in the letter case of the case
// list's entry (empty: unchanged); what stands before the last "." is kept.
QString ApplyLetterCase(const QString& path, const QString& caseEntry);
// The keyword put in front of the name for a modification entry; empty when
// none (as for "Как есть").
QString ModificationKeyword(const QString& modificationEntry);
// "{" + keyword + name in its letter case + "}".
QString BuildField(const QString& path, const QString& caseEntry, const QString& modificationEntry);

// The structure item code of the text that assigns the temporary variable, in
// the form the structure editor takes (part i: i << 16 | 777, but part 0
// kTextOfPartZero, since its own code 777 opens the structure view; group g:
// 777 << 16 | g; clause c of g: c << 16 | g). Nothing when no searched text
// holds the assignment, or when it is in a group or clause of a document that
// is not an unarchived template.
std::optional<int> FindTemporaryVariableCode(const CTervikDoc& doc, const QString& name);
// The code that opens the structure editor with nothing selected.
constexpr int kNoStructureItem = 777;
// The code that opens the structure editor on the text of part 0
// (StructureCode::kTextOfPartZero of the editor).
constexpr int kTextOfPartZero = 0x03090309;

// Page 2 of the settings tree with its three records, made when missing (empty
// pages are added until there are three).
void EnsureTreeStatePage(CShell& settingsTree);
// Reads the stored state into the items' flags.
void RestoreTreeState(CTervikDoc& doc, std::vector<Item>& tree);
// Writes the items' flags into the document.
void SaveTreeState(CTervikDoc& doc, const std::vector<Item>& tree);

// Which page parameters "Изменить" opens for a register page's program
// variables: 1 the register extract's, 0 the register's.
int PageParametersFor(const CTervikDoc& doc);

// The dialog's window size from the stored "varcx" and "varcy" (1: never
// stored), and the smallest size it may be given.
QSize DialogSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFonts);
QSize MinimumDialogSize(bool smallFonts);

} // namespace vartree
