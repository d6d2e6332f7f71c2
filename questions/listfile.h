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
// A file that cannot be opened for reading is left alone (the list shows what
// it has in memory and nothing is written over the file); a damaged file is
// reported once when it is opened and is never written over either.
#include <QString>
#include <QStringList>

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
        Unreadable, // the file could not be opened or created: nothing is written
        Damaged,    // the file is damaged (reported): nothing is written
    };

    // Opens the list of the field name: reads an existing file, takes an empty
    // one as an empty list, creates a missing one with an empty list.
    State Open(const QString& fieldName);
    State GetState() const { return m_state; }
    QString FilePath() const { return m_path; }
    // Whether changes reach the file.
    bool IsWritable() const;

    int GetCount() const { return values.GetCount(); }
    QString GetAt(int index) const;
    QStringList Values() const;

    // Appends the value when, with its blanks removed, it is not empty and
    // differs from every stored value; writes the file. True when it was added.
    bool AddIfNew(const QString& value);
    // Appends the value and writes the file.
    void Append(const QString& value);
    // Replaces every value equal to oldValue (exactly) by newValue, writing the
    // file after each replacement; the number of replacements.
    int ReplaceAll(const QString& oldValue, const QString& newValue);
    // Removes the first value equal to the value (exactly) and writes the file.
    bool RemoveFirst(const QString& value);
    // Writes the list to its file; false (reported by the writer) when it
    // could not be written, or when the file must not be written.
    bool Save();

    CShell values;

private:
    State m_state = State::NoFile;
    QString m_path;
};

// Adds a value typed into a list field to the field's list file once (see
// CValueList::AddIfNew); the list file is opened or created first.
void RememberTypedListValue(const QString& fieldName, const QString& value);
