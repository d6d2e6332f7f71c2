#pragma once
// The database organiser over the reference database "tables.mdb", headless: the
// tree of tables and fields, the choice of table and field whose records are
// listed, the record list with its search, the commands on records and the
// commands on tables and fields. The dialog (library/ui/listservis.h) shows it.
//
// Every name reaches the database through its schema operations or as the
// quoted spelling found in the schema; values travel as bound parameters.
// Failures are shown through ShowMessage (platform/notifier.h) and the dialog
// stays as it was.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/database.h"
#include "platform/programprofile.h"

// The four purposes of the organiser dialog.
enum class OrganiserMode : int {
    Organiser = 0,     // tables with their fields beside the records
    RecordChooser = 2, // the records of one table
    TableChooser = 3,  // tables only
    FieldChooser = 4,  // the fields of one table
};

// The item data of the tree's items.
constexpr int kOrganiserTableItem = 0x1323232;
constexpr int kOrganiserFieldItem = 0x2323232;

// One item of the tree; tables of mode 0 carry their fields as children.
struct OrganiserTreeItem {
    QString label;
    int data = kOrganiserTableItem;
    QList<OrganiserTreeItem> children;
};

// The selected tree item as the record list needs it.
struct OrganiserTreeSelection {
    QString label;
    int data = kOrganiserTableItem;
    QString parentLabel;     // empty for a root item
    QString firstChildLabel; // empty without children
    bool hasChildren = false;
    int position = 0;        // among its siblings, from 0
};

// One record of the list: the key (field 0), the name (field 1) and the text of
// the field that the list shows.
struct OrganiserRecord {
    int key = -1;
    QString name;
    QString shown;
};

// What differs between the programs' layouts of the dialog.
struct OrganiserLayout {
    int dialogId = 211;
    QString templateCaption;  // before the caption set at opening
    int counterFrameId = 1064;
    int searchCommand = 1131;
    QString newRecordText;    // button 1004
    QString counterFormat;    // two %1/%2 places: listed, loaded
};
OrganiserLayout OrganiserLayoutFor(OrganiserMode mode, ProgramId program);

// The counter text of the layout: listed and loaded records.
QString OrganiserCounterText(const OrganiserLayout& layout, int listed, int loaded);

// A stored value as the record list and the record editor show it: dates as
// "dd.MM.yyyy", numbers with the user's decimal symbol, blobs as nothing.
QString OrganiserValueText(const QVariant& value, int fieldType);

// The record chooser's window size from the stored "ldbcx"/"ldbcy" (1: never
// stored) and the layout's minimum.
QSize OrganiserChooserMinimumSize(bool smallFonts);
QSize OrganiserChooserSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFonts);

// The record editor run on one record of a table; true after OK with the record
// written. Program A installs the real editor; tests give their own.
using OrganiserRecordEditor = std::function<bool(CDaoDatabase& database, const QString& table, int key)>;

class COrganiser {
public:
    COrganiser(OrganiserMode mode, const QString& table, int currentKey, ProgramId program = ProgramId::A);
    ~COrganiser();
    COrganiser(const COrganiser&) = delete;
    COrganiser& operator=(const COrganiser&) = delete;

    // Opens the database file; a missing file, or a file that does not open, is
    // reported (naming the file) and leaves the organiser without a database.
    bool OpenDatabase(const QString& path, bool readOnly = false);
    // The reference database of the data folders.
    bool OpenDefaultDatabase();
    bool HasDatabase() const { return m_db.IsOpen(); }
    // Why this user may not change the open database: its file's rights and
    // owner, its folder's (the engine writes its journal beside the file), or
    // a connection open only for reading; empty when he may. Every command
    // that changes the database asks this before it asks the user anything
    // (a question, a name, the record editor).
    QString ChangeRefusal() const;
    // Shows ChangeRefusal when there is one; true then.
    bool RefuseChange();
    CDaoDatabase& Database() { return m_db; }
    // The message that the last failed opening showed.
    QString OpenError() const { return m_openError; }

    OrganiserMode Mode() const { return m_mode; }
    const OrganiserLayout& Layout() const { return m_layout; }
    QString Table() const { return m_table; }
    QString Field() const { return m_field; }
    int FieldIndex() const { return m_fieldIndex; }
    int CurrentKey() const { return m_currentKey; }
    void SetCurrentKey(int key) { m_currentKey = key; }
    void SetRecordEditor(OrganiserRecordEditor editor) { m_editor = std::move(editor); }

    // Whether a table is shown: not "MSys…" (that case).
    static bool IsShownTable(const QString& name);
    // The tree of the mode: 0 tables with fields from ordinal 1, 3 tables, 4 the
    // fields of the dialog's table.
    QList<OrganiserTreeItem> BuildTree();

    // The record chooser's source: the table ordered by its field 1. False
    // (reported) when the table is not there.
    bool OpenRecordChooser();
    // Works out the table, the field and the order from the selected tree item
    // and lists the records; false when there is nothing to list.
    bool FillRecordList(const OrganiserTreeSelection& selection);
    // Lists `table` ordered by `field` (the field of ordinal 1 when empty).
    bool SelectSource(const QString& table, const QString& field);
    void CloseRecords() { m_rs->Close(); }
    // Closes the source and lists nothing (no tree item chosen): no records, no
    // listed entries, no list index.
    void ClearRecords();
    bool HasRecords() const { return m_rs->IsOpen(); }

    // Fills the records from the open source, the field of `fieldIndex` shown;
    // the key when it was read, else -1. A blob field leaves the records as they were.
    int LoadRecords(int keyToFind, int fieldIndex);
    // Lists the records whose shown text contains the search text (case folded);
    // the entry of the current key becomes the list index.
    void FilterRecords(const QString& search);
    const QList<OrganiserRecord>& Records() const { return m_records; }
    // The records listed, as indexes into Records().
    const QList<int>& Listed() const { return m_listed; }
    int ListIndex() const { return m_listIndex; }
    QString SearchText() const { return m_search; }
    int FindRecordIndex(int key) const;
    // Moves the source to the record with that key; its position or -1.
    int SeekRecord(int key);
    // The caption of the records group for the record of that key.
    QString RecordsCaption(int key) const;
    QString CounterText() const;

    // The record commands. New adds a row and opens the editor on it; a
    // cancelled editor removes the row again. All list the records again.
    // Each is refused (RefuseChange) before the editor or the question.
    bool NewRecord();
    bool EditRecord(int key);
    // Asks "Удалить запись из базы данных?" first.
    bool DeleteRecord(int key);

    // The structure commands; the names are checked here (a refused name is
    // reported). New names may carry digits, names given by renaming may not.
    bool NewTable(const QString& name);
    bool NewField(const QString& table, const QString& name);
    bool RenameTable(const QString& table, const QString& newName);
    bool RenameField(const QString& table, const QString& field, const QString& newName);
    // The structure commands are refused (RefuseChange) before anything
    // changes. Both deletions ask first ("Удалить эту базу данных?", "Удалить
    // это поле?"), after the refusal. The last shown field of a table is
    // never deleted.
    bool DeleteTable(const QString& table);
    bool DeleteField(const QString& table, const QString& field);
    // Whether the field may be deleted: a field of ordinal 1 or more of a table
    // that shows at least one other field.
    bool CanDeleteField(const QString& table, const QString& field);

private:
    bool Report(const QString& text);
    bool RunEditor(int key);
    void Relist(int key);
    int FieldType(int fieldIndex);

    OrganiserMode m_mode;
    ProgramId m_program;
    OrganiserLayout m_layout;
    QString m_table;
    QString m_field;
    int m_fieldIndex = 1;
    int m_currentKey = -1;
    QString m_openError;
    QString m_search;
    CDaoDatabase m_db;
    std::unique_ptr<CDaoRecordset> m_rs;
    QList<OrganiserRecord> m_records;
    QList<int> m_listed;
    int m_listIndex = -1;
    OrganiserRecordEditor m_editor;
};
