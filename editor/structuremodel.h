#pragma once
// The template structure editor's logic, without widgets: the rows of the
// structure tree (labels, check boxes, item codes), every structure command
// (new, delete, cut, copy, paste, next, previous, rename, check boxes, drops)
// as an operation on the document's body tree, the title refresh, the names,
// the picture path, the wrapping of a selection and the window size.
//
// The model works on the document's body tree in place, as the editor does:
// nothing is copied when it starts and every change is made at once. It keeps
// no selection of its own: each command takes the selected item's code and
// answers with the selection after it, whether the rows must be filled again,
// and what the dialog does next (begin a label edit, collapse a group, load the
// current item's text again). Questions and notices go through a prompter that
// the dialog implements with its message boxes.
//
// How the dialog drives it:
// - fill its tree from Rows() after every result whose `changed` is set (and
//   after ApplyCheck, Rename and Drop), select `selection`, collapse
//   `collapse`, start the label edit when `beginLabelEdit` is set;
// - before New, Next, Previous (and Rename, Text/Structure) in the text view,
//   store the editor's text with StoreItemText for the current code;
// - when `reload` is set and the text view is shown, make the selected code the
//   current one and load ItemText of it (coloured);
// - in the text view, the Правка commands (Del, cut, copy, paste) go to the text
//   editor instead of EditDelete/Cut/Copy/Paste;
// - IsBodyChanged() tells the opener, whichever way the dialog ended, whether to
//   compose the page again, mark the template changed and write the autosave.
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/structurecode.h"
#include "platform/program.h"

class CTervikDoc;
class CTreeClipboard;
class CShell;
class CRaz;
class CPar;
class CPun;

// The questions and notices of the structure commands.
class IStructurePrompter {
public:
    virtual ~IStructurePrompter() = default;
    // A Yes/No question; true for Yes.
    virtual bool Ask(const QString& question) = 0;
    // A notice with OK only.
    virtual void Notify(const QString& notice) = 0;
};

// The prompter of the programs: the application's message box.
class CMessageBoxPrompter : public IStructurePrompter {
public:
    bool Ask(const QString& question) override;
    void Notify(const QString& notice) override;
};

// One item of the structure tree with its children.
struct StructureRow {
    StructureItemCode code = 0;
    QString label;
    bool checked = false;
    bool expanded = false; // the clause section's part starts expanded
    std::vector<StructureRow> children;
};

struct StructureCommandResult {
    bool changed = false;                          // the body tree changed: fill the rows again
    std::optional<StructureItemCode> selection;    // the selected item after the command
    bool beginLabelEdit = false;                   // the user names the selected item at once
    std::optional<StructureItemCode> collapse;     // a group item to collapse
    bool reload = false;                           // the text view loads the selected item's text
};

// What a way of ending the dialog does.
enum class StructureEditorEnding { CloseAndSave, Close, CloseBox, Escape };
struct StructureEditorEndingRule {
    bool storeText;  // the text view's text is stored in the current item
    bool storeSize;  // "edcx" and "edcy" are written
    bool accepted;   // the dialog's result is IDOK
};

class CStructureModel {
public:
    // Texts of the commands' questions and notices.
    static const QString kAskDeletePart;
    static const QString kAskDeleteGroup;
    static const QString kAskDeleteClause;
    static const QString kCannotDeleteMainPart;      // "Удалить" of the menu "Элемент"
    static const QString kCannotDeleteMainPartEdit;  // "Удалить\tDel" and "Вырезать", as written
    static const QString kTooManyItems;              // an index would reach 777
    static const QString kAskRefreshTitles;          // program A
    static const QString kAskRefreshTitlesB;         // program B
    static const QString kPictureOutsideFolders;     // followed by the pictures folder

    // The document and the tree clipboard are not owned; the prompter may be
    // replaced with SetPrompter (a model without one uses the message box).
    CStructureModel(CTervikDoc& document, CTreeClipboard& clipboard, ProgramId program,
                    IStructurePrompter* prompter = nullptr);
    CStructureModel(const CStructureModel&) = delete;
    CStructureModel& operator=(const CStructureModel&) = delete;

    void SetPrompter(IStructurePrompter* prompter) { m_prompter = prompter; }
    ProgramId Program() const { return m_program; }

    // True once any command, text store, rename, check or drop changed the body tree.
    bool IsBodyChanged() const { return m_bodyChanged; }

    // ---- items ---------------------------------------------------------------

    // Index of the first section whose kind is 1; 0 when none has.
    int FindClauseSection() const;
    // The records behind a code; null when the code names no existing item.
    CPun* ItemRecord(StructureItemCode code) const;
    // The item's text (text2) and name (text1); empty for the marker code.
    QString ItemText(StructureItemCode code) const;
    QString ItemName(StructureItemCode code) const;
    // Stores the editor's text as the item's text2; nothing else changes.
    void StoreItemText(StructureItemCode code, const QString& text);
    // The code that Init turns the opener's code into (the marker becomes part 0),
    // and whether the dialog opens in the text view (every code but 777, which
    // opens the structure view with no current item).
    static StructureItemCode CurrentCodeForInit(StructureItemCode code);
    static bool OpensTextView(StructureItemCode code) { return code != StructureCode::Part(0); }

    // ---- the tree ------------------------------------------------------------

    // The rows of the tree for the document's kind.
    std::vector<StructureRow> Rows() const;
    // The same rows: after a change every item gets the code of its place and
    // the check of its record.
    std::vector<StructureRow> RefreshCodesAndChecks() const { return Rows(); }
    // The label of an item as the tree shows it (" • " marks on a section of kind 1).
    QString ItemLabel(StructureItemCode code) const;
    // The text a label edit starts with: the label without its " • " marks.
    QString EditLabelText(StructureItemCode code) const;
    // A finished label edit: a non-empty text becomes the record's name as typed.
    bool Rename(StructureItemCode code, const QString& text);
    // A click on a check box; the rows then show what the model made of it.
    void ApplyCheck(StructureItemCode code, bool checked);
    // Whether the item has child items in the tree (the clause section holding groups).
    bool HasChildren(StructureItemCode code) const;

    // ---- structure commands ----------------------------------------------------

    StructureCommandResult NewItem(std::optional<StructureItemCode> selected);
    // "Удалить" of the menu "Элемент": asks first. No changes nothing at all.
    StructureCommandResult DeleteItem(std::optional<StructureItemCode> selected);
    // "Удалить\tDel" in the structure view: the same without a question.
    StructureCommandResult EditDelete(std::optional<StructureItemCode> selected);
    StructureCommandResult Cut(std::optional<StructureItemCode> selected);
    void Copy(std::optional<StructureItemCode> selected);
    StructureCommandResult Paste(std::optional<StructureItemCode> selected);
    // A Next or Previous that finds no item keeps the selection.
    StructureCommandResult NextItem(std::optional<StructureItemCode> selected) const;
    StructureCommandResult PreviousItem(std::optional<StructureItemCode> selected) const;

    // The dragged item dropped on the target (both of this tree).
    StructureCommandResult Drop(StructureItemCode dragged, StructureItemCode target);

    // Formats of new records, by the document's kind.
    void InitNewPartFormat(int position);
    void InitNewGroupFormat(int group);
    void InitNewClauseFormat(int group, int clause);

    // ---- titles and names ------------------------------------------------------

    // Expands a text's fields for a title (the field expander for the document
    // unless the caller gives another, as tests do).
    using TitleExpander = std::function<QString(const QString&)>;
    void SetTitleExpander(TitleExpander expander) { m_expander = std::move(expander); }
    // "Обновить": asks, then gives every group and clause of the sections of
    // kind 1 the title of its text. Only in templates. True when it ran.
    bool RefreshTitles();
    // Program A's opening: the refresh once for each section of kind 1 that has
    // a group without a name. True when any ran.
    bool RefreshTitlesOnOpen();

    // "Вставить текст пункта...": the name of the clause whose text was
    // inserted replaces the item's name when that is a default name. True when
    // it did (the dialog then marks the template changed and shows ItemLabel).
    bool TakeInsertedClauseName(StructureItemCode code, const QString& clauseName);

    static QString MakeTitle(const QString& text, bool isClause, const TitleExpander& expander);
    static bool IsDefaultName(const QString& name, ProgramId program);

    // ---- smaller rules --------------------------------------------------------

    // The picture field for a chosen file: the path without the first of the
    // three folders that it starts with, then without leading slashes. A file in
    // none of them gives nothing (the dialog shows kPictureOutsideFolders).
    static std::optional<QString> PictureFieldPath(const QString& path, const QString& picturesFolder,
                                                   const QString& libraryFolder, const QString& myPicturesFolder);

    // The selection wrapped in braces or in guillemets (no length limit).
    static QString WrapInBraces(const QString& selection);
    static QString WrapInGuillemets(const QString& selection);
    // The variable field chosen in the insert-variable dialog as it goes into
    // the text: without "#1", "#2", "#3" and any other "#", and without its
    // own outer braces when the caret stands inside a field (the text before
    // the selection holds more "{" than "}", or fewer).
    static QString VariableTextToInsert(const QString& chosen, const QString& textBeforeSelection);

    // The window size from the stored "edcx" and "edcy" values.
    static QSize WindowSize(int storedWidth, int storedHeight, ProgramId program);
    // The same from the settings ("edcx", "edcy"), and the size stored back: the
    // window's own size without its frame, the size the next opening gives it
    // (storing the frame too grew the window by the frame at every opening).
    static QSize ReadWindowSize(ProgramId program);
    static void StoreWindowSize(const QSize& size);
    static constexpr int kMinTrackWidth = 374;
    static constexpr int kMinTrackHeight = 128;
    static StructureEditorEndingRule EndingRule(StructureEditorEnding ending, ProgramId program);
    // The dialog's background (0xRRGGBB); program B's follows the look of its
    // main window (5840 to 5843).
    static uint32_t BackgroundRgb(ProgramId program, int look);

    // Names of new and replacement records.
    static const QString kNewPartName;
    static const QString kNewGroupName;
    static const QString kNewClauseName;

private:
    CShell& Body() const;
    CRaz* ClauseSection() const;
    CPar* GroupAt(int group) const;
    bool IsTemplateKind() const;
    bool FormatsGroupsAndClauses() const;
    bool SectionHasChildren(int section) const;
    bool Refuse777(int index);
    void Notify(const QString& text);
    bool Ask(const QString& text);
    StructureCommandResult Delete(std::optional<StructureItemCode> selected, bool ask);
    void RefreshSectionTitles(CRaz& section);
    QString Title(const QString& text, bool isClause);
    StructureItemCode LastClauseOrGroup(int group) const;

    CTervikDoc& m_doc;
    CTreeClipboard& m_clipboard;
    ProgramId m_program;
    IStructurePrompter* m_prompter;
    TitleExpander m_expander;
    bool m_bodyChanged = false;
};
