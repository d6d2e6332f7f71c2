#pragma once
// The contract list without its window: one line of text per main record
// (KontragentID 0) of the current owner's register table, the search over the
// lines, the count text, and the registration data of the chosen contract.
// The dialog (register/ui/listdogovorov.h) and "tervik-tool register
// contracts" show the lines in the same order.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// One main record as the list shows it.
struct ContractEntry {
    int bookId = -1;
    QString line;
};

// What the list gives back for the chosen contract.
struct ContractOutputs {
    int bookId = -1;
    int number = 0;
    QString numberText;
    QDateTime date;
};

// The line of a record: the name trimmed and lower-cased, " №", the number
// text, " от ", the date as "dd.mm.yyyy" and " г. "; every "&nbsp;" becomes a
// blank, then trailing blanks, trailing commas and trailing blanks again are
// removed. A null name or number text counts as empty, a null or invalid
// date number gives no date.
QString ContractLineText(const QVariant& name, const QVariant& numberText, const QVariant& date);

// "%d из %d ": the lines shown and the entries.
QString ContractCountText(int shown, int total);

class CContractList {
public:
    // Makes sure the owner's table exists (unless ensureTable is false: a
    // register without it then has no contracts) and reads the main records.
    // False when the register does not open or the query fails; the
    // database's text was shown then and the list is empty.
    bool Load(bool ensureTable = true);

    // The entries in the order the list shows them: alphabetical by line,
    // case ignored (Cyrillic too), equal lines in BookID order.
    const QList<ContractEntry>& Entries() const { return m_entries; }
    int Count() const { return int(m_entries.size()); }

    // The entries whose line contains the text, case ignored; all of them for
    // an empty text. In display order.
    QList<ContractEntry> Search(const QString& text) const;

    // Reads BookID, Number, NumberS and Date of the contract with the key;
    // false when it cannot be read.
    static bool ReadOutputs(int bookId, ContractOutputs* outputs);

private:
    QList<ContractEntry> m_entries;
};
