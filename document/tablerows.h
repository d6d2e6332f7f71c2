#pragma once
// A page table's rows handed on while the table is still being written.
//
// The register page, the extract, the control journal and the binder page
// write one HTML table of every record of the period. A window that streams such a page to the page
// engine wants the first rows at once, not the whole table at its end: while
// a CTableRowsScope is installed on a thread, a table builder on that thread
// that calls FlushTableRows after each whole row gives the text it has
// written so far to the scope's sink (once enough has gathered) and goes on
// with an empty text; what it returns at its end is the rest. Without a scope
// FlushTableRows does nothing and the builder returns the whole table, so the
// parts handed on and the rest, put together, are always that table.
//
// A builder calls it only after the table's opening tag is written and only
// at the end of a row, so every part after the first starts with a row.
#include <QString>
#include <functional>

class CTableRowsScope {
public:
    using Sink = std::function<void(QString&& rows)>;

    // The first part is handed on once `firstPart` characters have gathered,
    // every later one at `part` characters.
    CTableRowsScope(Sink sink, qsizetype firstPart, qsizetype part);
    ~CTableRowsScope();
    CTableRowsScope(const CTableRowsScope&) = delete;
    CTableRowsScope& operator=(const CTableRowsScope&) = delete;

    // How many parts the sink was given.
    int Parts() const { return m_parts; }

private:
    friend void FlushTableRows(QString& table);
    Sink m_sink;
    qsizetype m_firstPart;
    qsizetype m_part;
    int m_parts = 0;
    CTableRowsScope* m_previous;
};

// Called by a table builder after a whole row: with a scope on this thread and
// enough text in `table`, hands the text on and leaves `table` empty.
void FlushTableRows(QString& table);
