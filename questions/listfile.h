#pragma once
// List files (".lst"): the values typed before under one list name, kept in
// the current fragments folder, one file per list name. The file is a stored
// CShell whose sections carry the values in their header's text1, in the order
// they were added; a file of zero bytes is an empty list.
//
// The list name of a field is its name with the digits 0 to 9 removed, so that
// Код2 and Код share one list. The file is "<list name>.lst" directly inside the
// fragments folder: a list name that could not be one file name there (one
// holding "/" or "\", "." or "..", a control character) has no list file, and
// nothing is read or created for it.
//
// The file is shared: another program (or another dialog) may write it while
// a list is open. Every change reads the file again just before it is written
// and is made on the values the file holds then, so the other side's values
// stay; the file is written whole (model/sharedshellfile.h). A file that
// cannot be read, or a damaged one, is reported and never written over: the
// list shows what it has in memory, and a change that could not be written
// is reported.
#include <QString>
#include <QStringList>

#include <functional>

#include "model/sharedshellfile.h"
#include "model/shell.h"

// The field name with the digits 0 to 9 removed.
QString ListNameOf(const QString& fieldName);
// The list file of the field's list; empty when there is none (see above).
QString ListFilePath(const QString& fieldName);

// Values are equal when they are equal with every blank removed (exact case).
bool SameListValue(const QString& a, const QString& b);

class CValueList {
public:
    enum class State {
        NoFile,     // the name has no list file, or the folder is unknown
        Loaded,     // read from a file holding values
        Empty,      // the file exists and is empty (zero bytes)
        Created,    // the file did not exist and was created with an empty list
        Unreadable, // the file could not be read (reported) or created: nothing is written
        Damaged,    // the file is damaged (reported): nothing is written
    };

    // Opens the list of the field name: reads an existing file, takes an empty
    // one as an empty list, creates a missing one with an empty list (under
    // its lock; a list another program made meanwhile is read instead). A
    // list that cannot be made (a folder the user may not write) is reported
    // with the file and the reason: Unreadable.
    State Open(const QString& fieldName);
    State GetState() const { return m_state; }
    QString FilePath() const { return m_path; }
    // Whether changes reach the file.
    bool IsWritable() const;

    int GetCount() const { return values.GetCount(); }
    QString GetAt(int index) const;
    QStringList Values() const;

    // Each change below is made on the values the file holds now (read again
    // first) and written at once; a change the file could not take is
    // reported.

    // Appends the value when, with its blanks removed, it is not empty and
    // differs from every stored value. True when it was added.
    bool AddIfNew(const QString& value);
    // Appends the value; true when it was written. When the file cannot be
    // written the value is still shown in memory (to be chosen).
    bool Append(const QString& value);
    // Replaces every value equal to oldValue (exactly) by newValue; the number
    // of replacements written.
    int ReplaceAll(const QString& oldValue, const QString& newValue);
    // Removes the first value equal to the value (exactly).
    bool RemoveFirst(const QString& value);

    CShell values;

private:
    // Writes the empty list into the file just made; Created, or Unreadable
    // (reported).
    State FillCreated();
    // Reads the file again, makes the change on its present values and writes
    // them. `change` says whether it changed anything (nothing is written
    // then). False when the file must not or could not be written (reported).
    bool Change(const std::function<bool(CShell&)>& change);

    State m_state = State::NoFile;
    QString m_path;
    CSharedShellFile m_file;
};

// Adds a value typed into a list field to the field's list file once (see
// CValueList::AddIfNew); the list file is opened or created first.
void RememberTypedListValue(const QString& fieldName, const QString& value);
