#pragma once
// Paragraph styles and their table file, without widgets.
//
// A style is a CPar: its header's text1 is the name, item 1 holds the format
// (text3 face, val0 size, val3 alignment, val4 space before, val5 left indent,
// real1 text width, real2 first-line indent, number line height); items 0 and
// 2 to 6 are kept as read and written back unchanged.
//
// The table file ("stl.dat" of program A, "stylesgallery.dat" of program B)
// holds two tables, one for templates and one for every other document kind:
//   int32 count of table 0, its styles (each in the CPar archive form),
//   int32 count of table 1, its styles.
// Nothing comes before or after; bytes behind the second table are ignored.
//
// The file is always written whole (QSaveFile). A missing file is reported
// once (program A) and the first write creates it. A file that cannot be read
// (damaged, or present but unreadable) is reported, the tables stay empty and
// the file is never written over while this set lives.
#include <QSize>
#include <QString>
#include <cstdint>

#include "model/shell.h"
#include "model/styletablefile.h"

class CBody;

enum class StyleFileState {
    Unread,  // nothing read yet
    Loaded,  // read completely (or created by a write)
    Missing, // no file: a write creates it
    Damaged, // not readable: never written
};

// The table a document uses: 0 for templates (settings root kind 3), else 1.
int StyleTableOf(const CBody& body);

// Every format value of item 1 (the style's own record).
constexpr int kStyleItemCount = 7;
constexpr int kStyleFormatItem = 1;

class StyleTableSet {
public:
    // Reads the file into both tables (they are emptied first). Returns the
    // state; a missing file shows "'<file name>' is not found" when
    // `reportMissing` is set, a file that cannot be read is always reported.
    StyleFileState Load(const QString& path, bool reportMissing = true);
    // Writes both tables whole to the path. False, with nothing written, when
    // the file was found unreadable; a failed write is reported.
    bool Store(const QString& path);
    StyleFileState State() const { return m_state; }

    // The style at a position of table 0 or 1; raises std::invalid_argument
    // for a position outside the table.
    StyleRecord& GetStyle(int table, int position) const;
    int Count(int table) const { return tables[table & 1].GetSize(); }
    // Inserts a new style with seven empty items at a position of the table
    // (clamped to the table); returns it.
    StyleRecord& InsertStyle(int table, int position);
    // Inserts a style made from the temporary record that the style dialog
    // filled, after the selection (at the top when nothing is selected, -1);
    // the name and item 1's format are copied. Returns its position.
    int CreateStyle(int table, int selection, const StyleRecord& filled);
    // Removes the style; returns the selection after it: the same position, or
    // the one before when the last was removed, -1 when the table is empty.
    int DeleteStyle(int table, int position);

    StyleTable tables[2];
    int counts[2] = {0, 0}; // the count last read or written of each table

private:
    StyleFileState m_state = StyleFileState::Unread;
};

// The selection after removing `removed` from a list that now holds `count`.
int SelectionAfterDelete(int removed, int count);

// The temporary record of "Создать": two empty items, no name, item 1 filled
// with the defaults. In a template (table 0) face, size, text width, left
// indent, first-line indent and alignment come from the first clause of the
// first group of the clause section; without such a clause, and in every other
// document, "Times New Roman" 10, width 640, no indents, left. Space before is
// 5, line height 0.
void MakeNewStyleRecord(StyleRecord& record, const CBody& body, int table);

// Applies the style's format (item 1 of a style) to the document's body tree:
// every section, and in a template (table 0) every group and clause of the
// clause section, keeping the sizes relative to the reference size. Program
// B's rules when `programB` is set. A body without sections, groups or
// clauses is changed only where it has them. A shifted size below 1 is 1.
void ApplyStyleToBody(CBody& body, const CPun& style, int table, bool programB);

// Gives a template whose first clause has no size the size: the first clause,
// every section (switched on) and every group (centred, bold) of the clause
// section get it.
void InitClauseSectionSizes(CBody& body, int size);

// Whether a text, blanks removed and upper-cased, holds a table or block field:
// sections "{БЛОК", "{ТАБЛИЦА", "{BLOCK"; groups and clauses "{БЛОК" and
// "{ТАБЛИЦА" (program B: "БЛОК:" and "{ТАБЛИЦА").
bool HoldsBlockOrTable(const QString& text, bool section, bool programB);

// The style list's opening size from the stored "stlcx" and "stlcy" (1 when
// never stored) and the small-font flag.
QSize StyleListOpeningSize(int storedWidth, int storedHeight, bool smallFont);
// The least size the style list can be made.
QSize StyleListMinimumSize(bool smallFont);
