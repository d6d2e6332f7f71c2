#pragma once
// The record editor's page: one record of a table of the reference database
// shown as one question page of the run-time dialog engine, one row per field
// but the key (the table's first field). It is the question wizard's page model
// (dynamicdlgdata.h) with the editor's differences: one page built from the
// record, no change button, no hide conditions or name codes, the row kinds
// chosen from the record's values, and OK writing the record and the layout.
//
// Row kinds (from the column's type): the first row is text; a date column's
// row is a date, a number column's a number, a text column's (and any other)
// a list that takes any text ("40 05 654321", a 20-digit account are texts).
// A date or number row whose stored value the page's check would refuse is a
// list too, so that a record read from the database can always be saved back
// unchanged.
//
// Values: dates are stored as date numbers and shown and read as Russian dates
// ("05.03.2024"); numbers are shown and read with the user's decimal symbol;
// texts are kept whole, of any length.
//
// Saving (OK): every row's value is converted to its column's type first; a
// value that does not fit its column is reported and the editor stays open.
// The record is then written by one statement, every field or none; a failed
// write is reported (the editor stays open) and a record that is no longer
// there is reported (the editor ends as cancelled). A row the user did not
// change keeps the stored value exactly.
//
// The layout file "<table>.dsc" in the database's folder (a ShellFile of one
// section: dialog width `real1`, label-column width `val5`) is made with 500
// and 150 when missing; an empty or unreadable one gives those widths and is
// written whole on OK. It is used only when the table name is one plain file
// name; otherwise the editor takes the defaults and stores nothing. The widths
// the user gave the dialog are stored on OK, never on Cancel. Dragging the left
// edge (or the label column's handle) widens the label column; dragging the
// right edge widens the value column only.
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/dbtypes.h"
#include "questions/dynamicdlgdata.h"

class CDaoDatabase;

// The default widths of a new layout file (dialog units of the stored page).
constexpr double kRecordEditorWidth = 500.0;
constexpr int kRecordEditorLabelWidth = 150;

// The text a stored value is shown as, by the column's field type (DaoFieldType).
QString RecordValueText(const QVariant& value, int fieldType);
// The value to store for a text typed into a row of a column of the field type;
// false when the text does not fit the column (`why` then says how). An empty
// text stores NULL in any column but a text one.
bool RecordValueFromText(const QString& text, int fieldType, QVariant* value, QString* why = nullptr);
// The row kind (VarType) of row `row` of a column of the field type
// (DaoFieldType) with the value shown.
int RecordRowKind(int row, const QString& shownValue, int fieldType);
// The editor's caption: one blank, then the table name in title case (every
// word, split at blanks and hyphens, lower-cased with a capital first letter).
QString RecordEditorCaption(const QString& table);
// The layout file of a table of the database at `databasePath`; empty when the
// table name is not one plain file name.
QString RecordLayoutPath(const QString& databasePath, const QString& table);

class DynamicDlgFields2 : public DynamicDlgData {
public:
    // Reads the table and the record; see IsLoaded.
    DynamicDlgFields2(CDaoDatabase& database, const QString& table, int recordId, QObject* parentWindow);
    ~DynamicDlgFields2() override;

    // False when the table or the record could not be read (LoadError says why).
    bool IsLoaded() const { return m_loaded; }
    QString LoadError() const { return m_loadError; }

    // Writes the rows into the record (see above). Value errors give false with
    // `valueError` true; nothing is written then.
    bool SaveRecord(QString* error, bool* valueError = nullptr, bool* missing = nullptr);
    // Writes the widths into the layout file (nothing without one), the way a
    // shared file is written: under its lock, into what it holds now. A layout
    // file that is there but cannot be read, or is damaged, is reported and
    // never written over; false then, and on a failed write (reported).
    bool SaveLayout();

    // ---- engine operations -----------------------------------------------------
    void OnCommand(int id, int notification) override;
    bool HasChangeButton() override { return false; }
    bool HasNextBack() override { return false; }
    int RefreshHideConditions(const QString&) override { return 0; }
    void OnValueLeft(int, const QString&) override {}
    QString ChooseRecord(int) override { return QString(); }
    QString RunSubDialog(int) override { return QString(); }

    // ---- data ------------------------------------------------------------------
    CDaoDatabase& database;
    QString tableName;            // the stored spelling
    int recordId = 0;
    QList<CDaoFieldInfo> fields;  // every field of the table, the key first
    QList<QVariant> storedValues; // the record's values as read, per row
    QStringList shownValues;      // the rows' values as first shown
    CShell layout;                // the layout file's content
    QString layoutPath;           // empty: no layout file for this table

private:
    void ReadLayout();
    // Puts the widths into the layout file as SaveLayout says; with
    // `onlyWhenMissing`, only makes the file when it is still not there.
    bool StoreLayout(double width, int labelWidth, bool onlyWhenMissing);
    bool m_loaded = false;
    QString m_loadError;
};
