#pragma once
// The fragment lists' logic ("Списки фрагментов"), without widgets.
//
// A fragment list is a list file directly inside the current fragments folder:
// "<list name>.lst", a stored CShell whose sections are the elements (the
// element's text in the section header's text1, in the order added; a file of
// zero bytes is an empty list). The lists are the folder's files whose names end
// in ".lst" in any letter case; a list is shown under its file name without that
// extension and is read and written under the file name it was found with.
// Lists whose names begin with "_" are the program's own and are not shown.
//
// The elements are shown sorted, so the shown order is not the stored one:
// element operations find stored elements by their text.
//
// Every change reaches the file at once, written whole. Another program may
// change the same file meanwhile (lists are shared): before a change is
// written the file is read again, and when its contents differ from those last
// read, the change is made on the file's present elements, so the other side's
// additions and changes stay. A change of an element the other side changed or
// deleted asks whether the new text is to be added. A list file that cannot
// be read, or a damaged one, is reported when the list is chosen, or when a
// change finds it so; its elements are then not changed (nor emptied), and it
// is never written over. Every writer of a list file goes through
// model/sharedshellfile.h. Every refused name and failed
// file operation is reported to the user.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "model/sharedshellfile.h"
#include "model/shell.h"

class CListManagerModel {
public:
    // Why a name cannot be given to a new or renamed list.
    enum class NameCheck {
        Accepted,
        Empty,       // nothing typed
        NotFileName, // "/", "\", "..", a control character, or "." alone
        Taken,       // a list (or another file) of that name is already there
    };

    // The state of the chosen list's elements.
    enum class ListState {
        None,       // no list chosen
        Loaded,     // read, or empty: elements can be changed
        Unreadable, // the file could not be opened: nothing is written
        Damaged,    // the file is damaged: nothing is written
    };

    // The lists of the current fragments folder (g_dataFolders).
    CListManagerModel();

    // Reads the folder's lists again; no list is chosen afterwards.
    void FillLists();
    // The names of the lists, sorted as the dialog shows them.
    QStringList ListNames() const;
    // The file of a shown list; empty when there is no such list.
    QString ListFile(const QString& name) const;

    // Whether the text can be one list file's name in the folder (see NameCheck).
    static bool IsListName(const QString& name);
    // The check of a name for a new list, or for renaming the chosen list.
    NameCheck CheckName(const QString& name, bool renamingChosen = false) const;
    // The message that refuses a name.
    static QString NameRefusal(NameCheck check);

    // Chooses a shown list and reads its elements. False when there is no such
    // list, or when its file could not be read (reported); the list is chosen
    // all the same, with no elements.
    bool ChooseList(const QString& name);
    QString ChosenList() const { return m_chosen; }
    ListState GetListState() const { return m_state; }
    // Whether the chosen list's elements can be changed.
    bool CanChangeElements() const { return m_state == ListState::Loaded; }

    // Creates an empty list file under the name and chooses it. A refused name
    // or a failed write is reported; false then, and nothing is added.
    // The file, its renaming and its removal are made under the list's lock
    // (model/sharedfiles.h), as its elements are written.
    bool CreateList(const QString& name);
    // Gives the chosen list's file the new name, holding the locks of both
    // names; the list stays chosen with its elements. A refused name (also
    // one another program took meanwhile) or a failed rename is reported
    // with the file and the reason (false); so is a list this user may not
    // write (its rights and owner and whom to ask), which keeps its name.
    bool RenameList(const QString& newName);
    // Deletes the chosen list's file under its lock; no list is chosen
    // afterwards. A failure is reported (false) and the list stays, as does
    // a list this user may not write (its rights and owner and whom to ask).
    bool DeleteList();
    // Whether this user may rename (`removal` false) or delete the chosen
    // list's file: when he may not write it or its folder
    // (RenameOrRemoveRefusal, model/fileaccess.h), the refusal is said, with
    // the file and the reason, and false given. The dialog asks this before
    // it asks anything (the new name, whether to delete).
    bool MayChangeChosenList(bool removal) const;
    // Whether this user may write the chosen list's elements: when he may
    // not write its file (WriteRefusal, platform/wholefile.h), the refusal is
    // said and false given, before an element's text is asked or a removal
    // confirmed.
    bool MayWriteChosenList() const;

    // The chosen list's elements: as stored, and sorted as shown.
    QStringList Elements() const;
    QStringList ShownElements() const;
    // Sorts texts as the dialog's list boxes do: alphabetically, regardless of
    // letter case (ties in the exact text).
    static void SortForShow(QStringList& texts);

    // Appends an element and writes the list. A text of blanks only adds
    // nothing (false); a failed write is reported and the element is not kept.
    bool AddElement(const QString& text);
    // Every stored element equal to oldText gets newText; the list is written.
    // The number of elements changed: 0 when none was equal, when newText is
    // blanks only, or when the write failed (reported; the elements stay).
    // When another program changed or deleted oldText meanwhile, the user is
    // asked whether newText is to be added (1 when it was).
    int ChangeElement(const QString& oldText, const QString& newText);
    // Removes the first stored element equal to the text and writes the list.
    // False when none is equal, or when the write failed (reported; kept).
    bool DeleteElement(const QString& text);
    // Whether the last change above, or of a list (CreateList, RenameList),
    // was refused or failed to be written (reported; not a refused name): the
    // dialog then keeps what the user typed.
    bool LastChangeNotWritten() const { return m_notWritten; }

    const CShell& Shell() const { return m_shell; }

private:
    struct Entry {
        QString name;     // as shown
        QString fileName; // as found in the folder
    };
    const Entry* Find(const QString& name) const;
    QString ChosenPath() const;
    // Makes a change of the chosen list's elements and writes them, holding
    // the file from its last read to the write: the elements are taken anew
    // from the file when another program wrote it (*otherChanges then), and
    // `change` makes the change on them (false: nothing to write).
    CSharedShellFile::Result Apply(const std::function<bool(CShell&)>& change, bool* otherChanges = nullptr);

    QString m_folder;
    std::vector<Entry> m_entries;
    QString m_chosen;
    ListState m_state = ListState::None;
    CShell m_shell;
    CSharedShellFile m_file; // the chosen list's file, as last read or written
    bool m_notWritten = false;
};
