#pragma once
// The clause collection ("clauses.lst"): the user's reusable clause texts
// under named groups, kept as one ShellFile in the database folder.
//
//   the collection  a CShell; its sections are the groups, in display order
//   a group         a CRaz: header text1 the name, flag 1 when it is kept
//                   expanded, text2 whatever the text box held while the
//                   group was selected; its paragraphs are the clauses
//   a clause        a CPar: header text1 the name, text2 the clause text
//
// The file is shared: another program (or another window) may write it while
// the collection is open. Save reads it again first; when its contents differ
// from those read, the other side's changes are taken in before writing: what
// it added is added, what it changed or deleted that this side left alone
// follows it, and where both sides changed (or one changed and the other
// deleted) the same group or clause, the user is asked which to keep. A group
// or clause renamed (or a clause moved) here is the same one it was: the
// other side's changes to it reach it under its new name. After the
// questions the file is read again, and whatever was written meanwhile is
// taken in too; the last read and the write of the whole file happen under
// the file's lock, with no question open (model/sharedshellfile.h). A group
// or clause that disappeared on the other side while a new one appeared there
// sharing its clauses (a clause is known by its texts, never by its name
// alone; a clause: its texts) was renamed there, whatever else changed in it
// there: it is merged as a rename. One that shares nothing with what appeared
// was deleted there, even where the new one stands in its place (a new clause
// under an old name in a new group is another clause). A clause that left its
// group there and stands in another group with its texts was moved there:
// this side's clause, with this side's changes, goes where it was put. A
// clause renamed there with its texts is that clause, also where a namesake
// of its old name stays there; of several clauses (or groups) of one name,
// each is the one there nearest in what it holds, never "the n-th of that
// name" (ClausesThere, GroupsThere). Where
// only one side reordered the groups, or the clauses of a group, its order
// stays. A group that one side deleted while the other only took clauses
// out of it (deleted them, or moved them to another group, where they
// stay) goes without a question: that side's group holds no other work.
// Clauses added on both sides under one name are one clause when
// their texts are the same, two otherwise. A file that cannot be read is
// never written.
//
// Headless: the dialog shows the groups and clauses, this class does what
// its buttons, label edits, double clicks and drops do to them. Nodes are
// addressed by position, as the dialog's tree shows them.
#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/sharedshellfile.h"
#include "model/shell.h"

// A group (clause −1) or a clause of a group, by position.
struct ClauseNode {
    int group = -1;
    int clause = -1;
    static ClauseNode Group(int g) { return {g, -1}; }
    static ClauseNode Clause(int g, int c) { return {g, c}; }
    bool IsGroup() const { return clause < 0; }
    bool operator==(const ClauseNode&) const = default;
};

// What a drop did: whether the drop was taken (a group dropped on a clause is
// not), whether the collection changed, and the item to select afterwards.
struct ClauseDropResult {
    bool accepted = true;
    bool changed = false;
    std::optional<ClauseNode> selection;
};

// The data type of a drag from the collection tree (the payload of
// editor/treedrag.h, whose item code is the dragged node's ItemCode).
extern const QString kClauseDragMimeType;

class CClauseCollection {
public:
    enum class LoadState {
        Missing,    // no file: the collection starts empty; OK creates the file
        Empty,      // a file of zero bytes: an empty collection
        Loaded,
        Unreadable, // the file exists but cannot be read (reported): not opened
        Damaged,    // the file is damaged (reported): not opened
    };

    // Reads the collection file at the path. A file that cannot be read or is
    // damaged is reported and leaves the collection empty; it is never written.
    LoadState Load(const QString& path);
    LoadState GetState() const { return m_state; }
    // Whether the dialog may open and write the file.
    bool IsUsable() const;
    QString FilePath() const { return m_path; }

    // Writes the whole collection to the file (creating a missing one), after
    // taking in the changes another program wrote meanwhile. A failed write, or
    // a changed file that cannot be read, is reported and gives false; the
    // file keeps its old bytes.
    bool Save();
    // Takes in the changes another program wrote to the file since it was
    // read (nothing when its contents are the same; *changed says whether
    // there were any). False when the file cannot be read now (reported); the
    // collection then stays as it was.
    bool TakeOtherChanges(bool* changed = nullptr);

    int GroupCount() const { return collection.GetCount(); }
    int ClauseCount(int group) const;
    bool IsValid(const ClauseNode& node) const;
    // The header of the group or clause; null for a node that is not there.
    CPun* Header(const ClauseNode& node) const;
    QString Name(const ClauseNode& node) const;
    QString Text(const ClauseNode& node) const;

    // The node as one number (its place in the tree read top to bottom) and
    // back; nothing for a number past the end.
    uint32_t ItemCode(const ClauseNode& node) const;
    std::optional<ClauseNode> NodeOfCode(uint32_t code) const;

    // A label edit: the name as typed, an empty one too.
    void Rename(const ClauseNode& node, const QString& name);
    // What the text box held while the node was selected.
    void StoreText(const ClauseNode& node, const QString& text);

    // Whether the group shows the open-group image (and is expanded). It starts
    // as the group's flag; the drops open groups without touching the flag.
    bool IsOpen(int group) const;
    // A double click on a group: it opens or closes and its flag follows.
    // Nothing on a clause. True when a group was toggled.
    bool ToggleGroup(const ClauseNode& node);

    // "Новый пункт": first in a selected group (which opens, flag 1), or right
    // after a selected clause. Nothing without a selection.
    std::optional<ClauseNode> NewClause(std::optional<ClauseNode> selected);
    // "Новая группа": first without a selection, else right after the selected
    // group or the selected clause's group. It shows open, with flag 0.
    ClauseNode NewGroup(std::optional<ClauseNode> selected);
    // Removes the group (with its clauses) or the clause. False when the node
    // is not there.
    bool Delete(const ClauseNode& node);

    // The drop of the dragged node onto the target node.
    ClauseDropResult Drop(const ClauseNode& dragged, const ClauseNode& target);

    // OK: the text box's text goes into the selected node, whose name and
    // text are the result (both empty without a selection).
    struct Choice {
        QString name;
        QString text;
    };
    Choice Choose(std::optional<ClauseNode> selected, const QString& boxText);

    static const QString kNewClauseName;
    static const QString kNewGroupName;

    CShell collection;

private:
    // What this side's groups and clauses were made from: their places in
    // the file as last read or written, by the identity of their headers
    // (which renames and moves keep). A group or clause made here has none.
    struct Origins {
        std::unordered_map<uint64_t, int> groups;
        std::unordered_map<uint64_t, std::pair<int, int>> clauses;
    };

    // The clauses the other side moved to another group: by the base
    // group and clause, where each went there (group, clause); the places
    // there they went to; and this side's clauses to be moved after the
    // groups are merged (identity, group and clause there).
    struct Moves {
        std::map<std::pair<int, int>, std::pair<int, int>> from;
        std::set<std::pair<int, int>> to;
        std::vector<std::tuple<uint64_t, int, int>> pending;
        const CShell* theirs = nullptr;
    };

    ClauseDropResult MoveClause(const ClauseNode& dragged, int group, int index);
    void KnowOwnAsWritten();
    int OwnGroupOf(int baseGroup) const;
    ClauseNode OwnClauseOf(int baseGroup, int baseClause) const; // group −1: none
    // Takes the other side's file (theirs) in, against the one this side knew (base).
    void Merge(const CShell& base, const CShell& theirs);
    // Merge when it needs no question (false, and nothing changed, otherwise).
    bool MergeWithoutQuestions(const CShell& base, const CShell& theirs);
    void MergeGroup(const CRaz* base, int b, int m, const CRaz& theirs, int t, Origins& next, Moves& moves);
    // Each part of this side's clause follows the side that changed it;
    // where both changed one, the user is asked.
    void MergeClauseParts(CPar& own, const CPar& base, const CPar& theirs);
    // The other side's group put in at the place, without the clauses this
    // side's moved clauses take the place of.
    void InsertTheirGroup(int at, const CRaz& theirs, int t, Origins& next, const Moves& moves);
    // Where neither side reordered since the read, the other side's order
    // of groups and of each group's clauses is taken.
    void FollowTheirOrder(const Origins& next, const std::set<uint64_t>& movedThere);

    LoadState m_state = LoadState::Missing;
    QString m_path;
    std::vector<bool> m_open; // one per group
    CSharedShellFile m_file;
    Origins m_origins;
    bool* m_wouldAsk = nullptr; // set: nothing is asked, this is set instead
};
