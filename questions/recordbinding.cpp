// Record-bound sub-dialogs: choosing, loading and storing the record of a
// VarTypeRecord row and the links of the table "MSysl" of "tables.mdb".
//
// Reads go to the template database with the pending writes of the wizard laid
// over them; writes wait in the pending writes until the caller commits them
// after the wizard's OK (CommitRecordWrites).
#include <cmath>

#include "model/dbutils.h"
#include "model/numbertext.h"
#include "model/variablenames.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "questions/dynamicdlgdata.h"
#include "questions/questionpickers.h"
#include "document/tervikdoc.h"

namespace {

const QString kLinkTable = QStringLiteral("MSysl");

// Names count as the same when either the case-insensitive comparison or the case-folded texts
// agree. The pending writes and the record columns are both matched this way.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

// The integer of a field value (a number or its text); `ok` false for none.
int IntegerOf(const QVariant& value, bool* ok)
{
    // A null is never converted, so it gives 0 with `ok` false, and so does text that is no
    // number. A caller looking for an id tests `ok` to tell these from a real 0.
    bool converted = false;
    const double number = value.isNull() ? 0 : value.toDouble(&converted);
    if (ok)
        *ok = converted;
    return converted ? CutToInt(number, 0) : 0;
}

// The link row of the owning record, opened on the template database.
bool OpenLinkRow(CDaoRecordset& links, const QString& own, const QString& sat, int uid)
{
    // The layer compares the table names without regard to case.
    return links.Open(QStringLiteral("SELECT * FROM ") + CDaoDatabase::QuoteIdentifier(kLinkTable)
                          + QStringLiteral(" WHERE own=? AND sat=? AND uid=?"),
                      {own, sat, uid});
}

} // namespace

// ---------------------------------------------------------------- pending writes

void CRecordWrites::SetColumn(const QString& table, int id, const QString& column, const QString& value)
{
    // One entry is kept per table, record and column: a later answer replaces the value in place,
    // so Apply writes the last one once.
    for (ColumnWrite& write : m_columns) {
        if (write.id == id && SameName(write.table, table) && SameName(write.column, column)) {
            write.value = value;
            return;
        }
    }
    m_columns.push_back({table, id, column, value});
}

// Leaves `value` untouched when nothing is pending; ReadRecord relies on this to keep the text it
// read from the database.
bool CRecordWrites::FindColumn(const QString& table, int id, const QString& column, QString& value) const
{
    for (const ColumnWrite& write : m_columns) {
        if (write.id == id && SameName(write.table, table) && SameName(write.column, column)) {
            value = write.value;
            return true;
        }
    }
    return false;
}

// `sat` comes without its trailing digits and `number` carries them, as WriteLink splits the name.
// FindLink must be asked with the same split, or the pending link is missed.
void CRecordWrites::SetLink(const QString& own, const QString& sat, int uid, int number, int linkId)
{
    for (LinkWrite& write : m_links) {
        if (write.uid == uid && write.number == number && SameName(write.own, own) && SameName(write.sat, sat)) {
            write.linkId = linkId;
            return;
        }
    }
    m_links.push_back({own, sat, uid, number, linkId});
}

bool CRecordWrites::FindLink(const QString& own, const QString& sat, int uid, int number, int& linkId) const
{
    for (const LinkWrite& write : m_links) {
        if (write.uid == uid && write.number == number && SameName(write.own, own) && SameName(write.sat, sat)) {
            linkId = write.linkId;
            return true;
        }
    }
    return false;
}

void CRecordWrites::Clear()
{
    m_columns.clear();
    m_links.clear();
}

// Writes the columns first and then the links, and collects a line for each failure instead of
// stopping at the first, so `error` can name several at once. The pending lists stay as they are
// whatever the result; emptying them is left to Clear.
bool CRecordWrites::Apply(CDaoDatabase* database, QString* error)
{
    QStringList failures;
    auto fail = [&](const QString& what, const QString& why) { failures.append(what + QStringLiteral(": ") + why); };

    if (!database || !database->IsOpen()) {
        if (error)
            *error = QStringLiteral("tables.mdb: the database is not open.");
        return false;
    }
    // Takes the write lock before the first read. If the statement is refused, for instance
    // because a transaction is already open, the writes still run, but neither COMMIT nor ROLLBACK
    // is sent below.
    const bool transaction = database->Execute(QStringLiteral("BEGIN IMMEDIATE"));

    for (const ColumnWrite& write : m_columns) {
        const QString what = QStringLiteral("%1 [%2] %3").arg(write.table).arg(write.id).arg(write.column);
        const QString quoted = database->QuotedTable(write.table);
        if (quoted.isEmpty()) {
            fail(what, QStringLiteral("no such table"));
            continue;
        }
        CDaoRecordset records(database);
        // The id is known by its place, the first column, and not by a column name, so the table
        // is opened whole and searched row by row.
        if (!records.Open(QStringLiteral("SELECT * FROM ") + quoted)) {
            fail(what, records.LastError());
            continue;
        }
        bool found = false;
        if (records.GetRecordCount() > 0 && records.MoveFirst()) {
            while (!records.IsEOF()) {
                bool ok = false;
                // The call sets `ok` before && reads it, so a row whose id is null or no number is
                // not taken for record 0.
                if (IntegerOf(records.GetFieldValue(0), &ok) == write.id && ok) {
                    found = true;
                    break;
                }
                records.MoveNext();
            }
        }
        if (!found) {
            fail(what, QStringLiteral("the record is not found"));
            continue;
        }
        // The chain stops at the first step that fails, so Update does not run after a value was
        // refused.
        if (!records.Edit() || !records.SetFieldValue(write.column, write.value) || !records.Update())
            fail(what, records.LastError());
    }

    for (const LinkWrite& write : m_links) {
        const QString what = QStringLiteral("MSysl %1/%2 [%3]").arg(write.own, write.sat).arg(write.uid);
        if (!database->HasTable(kLinkTable)) {
            fail(what, QStringLiteral("no such table"));
            continue;
        }
        // Numbers 0 to 17 have a fixed place in the table. Others go by column name, and that
        // column is created here when it is absent: number 20 gives -1 and so the column link20.
        const int position = DynamicDlgData::LinkColumnPosition(write.number);
        QString column;
        if (position < 0) {
            column = DynamicDlgData::LinkColumnName(write.number);
            if (database->FindField(kLinkTable, column).isEmpty()) {
                CDaoFieldInfo field;
                field.name = column;
                field.type = dbLong;
                if (!database->CreateField(kLinkTable, field)) {
                    fail(what, database->LastError());
                    continue;
                }
            }
        }
        CDaoRecordset links(database);
        if (!OpenLinkRow(links, write.own, write.sat, write.uid)) {
            fail(what, links.LastError());
            continue;
        }
        bool ok = true;
        // A record without a link row gets a new one, whose first three columns are the key that
        // OpenLinkRow searches by. An existing row is edited, so its other links stay.
        if (links.GetRecordCount() > 0 && links.MoveFirst()) {
            ok = links.Edit();
        } else {
            ok = links.AddNew() && links.SetFieldValue(0, write.own) && links.SetFieldValue(1, write.sat)
                && links.SetFieldValue(2, write.uid);
        }
        ok = ok && (position >= 0 ? links.SetFieldValue(position, write.linkId) : links.SetFieldValue(column, write.linkId));
        ok = ok && links.Update();
        if (!ok)
            fail(what, links.LastError());
    }

    if (transaction) {
        // With a transaction the result is all or nothing: one failed write, or a failed COMMIT,
        // rolls back the writes that succeeded too.
        if (failures.isEmpty()) {
            if (!database->Execute(QStringLiteral("COMMIT")))
                failures.append(database->LastError());
        }
        if (!failures.isEmpty())
            database->Execute(QStringLiteral("ROLLBACK"));
    }
    if (error)
        *error = failures.join(QLatin1Char('\n'));
    return failures.isEmpty();
}

// ---------------------------------------------------------------- link columns

int DynamicDlgData::LinkColumnPosition(int number)
{
    // The link columns follow own, sat and uid, so number 0 is column 3 and number 17 is column
    // 20; 18 gives -1 and is looked up as link18.
    return number >= 0 && number <= 17 ? 3 + number : -1;
}

QString DynamicDlgData::LinkColumnName(int number)
{
    return QStringLiteral("link%1").arg(number);
}

// Returns the linked record's id, or -1 when the table, the row or the column is absent. An empty
// link column gives 0, so callers test for a value above 0 instead of comparing with -1.
int DynamicDlgData::ReadLink(const QString& own, const QString& sat, int uid)
{
    CDaoDatabase* database = TemplateDatabase();
    const int number = GetTrailingNumber(sat);
    const QString satTable = StripTrailingDigits(sat);
    if (!DatabaseHasTable(database, sat))
        return -1;
    int pending = 0;
    // A pending link wins over the stored one, so the wizard sees its own changes before they are
    // committed.
    if (PendingWrites().FindLink(own, satTable, uid, number, pending))
        return pending;
    CDaoRecordset links(database);
    if (!OpenLinkRow(links, own, satTable, uid))
        return -1;
    if (links.GetRecordCount() < 1 || !links.MoveFirst())
        return -1;
    const int position = LinkColumnPosition(number);
    QVariant value;
    if (position >= 0) {
        // The table may have fewer columns than the fixed places, in which case the link counts as
        // absent.
        if (position >= links.GetFieldCount())
            return -1;
        value = links.GetFieldValue(position);
    } else {
        const int index = links.GetFieldIndex(LinkColumnName(number));
        if (index < 0)
            return -1;
        value = links.GetFieldValue(index);
    }
    return IntegerOf(value, nullptr);
}

void DynamicDlgData::WriteLink(const QString& own, const QString& sat, int uid, int linkId)
{
    if (!DatabaseHasTable(TemplateDatabase(), sat))
        return;
    // ReadLink includes the pending links, so setting a link back is noticed: with 3 stored and 5
    // pending, writing 3 replaces the 5. A missing link and -1 are equal, so no empty link row is
    // queued.
    if (ReadLink(own, sat, uid) == linkId)
        return;
    PendingWrites().SetLink(own, StripTrailingDigits(sat), uid, GetTrailingNumber(sat), linkId);
}

// ---------------------------------------------------------------- records

CDaoDatabase* DynamicDlgData::TemplateDatabase() const
{
    return document ? document->m_pTemplateDb.get() : nullptr;
}

int DynamicDlgData::RecordValues::IndexOf(const QString& name) const
{
    for (int i = 0; i < names.size(); ++i)
        if (SameName(names[i], name))
            return i;
    return -1;
}

// On success the recordset is left standing on the found row, and ReadRecord reads its fields from
// there. Ids below 1 mean no record and are refused without a search.
int DynamicDlgData::FindRecordById(CDaoRecordset& recordset, int id)
{
    if (id < 1)
        return -1;
    if (recordset.GetRecordCount() < 1 || !recordset.MoveFirst())
        return -1;
    while (!recordset.IsEOF()) {
        bool ok = false;
        if (IntegerOf(recordset.GetFieldValue(0), &ok) == id && ok)
            return id;
        if (!recordset.MoveNext())
            break;
    }
    return -1;
}

// False means that the table could not be read; a missing record is true with `found` false, which
// callers answer by clearing the pages. The fields are appended, so `record` must be passed in
// empty.
bool DynamicDlgData::ReadRecord(const QString& table, int id, RecordValues& record, bool& found)
{
    found = false;
    CDaoDatabase* database = TemplateDatabase();
    if (!database)
        return false;
    const QString quoted = database->QuotedTable(table);
    if (quoted.isEmpty())
        return false;
    CDaoRecordset records(database);
    if (!records.Open(QStringLiteral("SELECT * FROM ") + quoted))
        return false;
    if (FindRecordById(records, id) < 0)
        return true;
    found = true;
    const CRecordWrites& pending = PendingWrites();
    for (int f = 0; f < records.GetFieldCount(); ++f) {
        const QString name = records.GetFieldName(f);
        QString text = records.GetFieldText(f);
        // Replaces the text when the wizard has a pending write for this column.
        pending.FindColumn(table, id, name, text);
        record.names.append(name);
        record.texts.append(text);
    }
    return true;
}

void DynamicDlgData::ClearAnswers(CShell& nestedPages)
{
    for (const auto& page : nestedPages.sections) {
        for (const auto& variable : page->paragraphs) {
            const int kind = variable->header.kind;
            // Checkboxes, switches and separators keep their text and marks.
            if (kind == VarTypeCheckbox || kind == VarTypeSwitch || kind == VarTypeSeparator)
                continue;
            variable->header.text2.clear();
            // A row with nested pages also loses its record id, and the pages below it are cleared
            // in the same way.
            if (variable->shell.GetCount() > 0) {
                variable->header.real1 = -1;
                ClearAnswers(variable->shell);
            }
        }
    }
}

// Fills a variable from the column of the same name. If there is none and the variable has nested
// pages, its name is taken as a link to another record, which is loaded into those pages. A plain
// variable without a column keeps its answer.
void DynamicDlgData::FillVariable(const QString& table, int id, const RecordValues& record, CPar& variable,
                                  bool markOptions)
{
    CPun& v = variable.header;
    const int column = record.IndexOf(v.text1);
    if (column >= 0) {
        v.text2 = record.texts[column];
        if (markOptions && v.kind == VarTypeCheckbox) {
            // A checkbox holds several choices in one text, so an option is marked when its text
            // occurs anywhere in it: "A;C" marks A and C but not B.
            for (const auto& option : variable.items)
                option->flag = v.text2.contains(option->text2) ? 1 : 0;
        } else if (markOptions && v.kind == VarTypeSwitch) {
            // A switch holds one choice, so the whole text must match.
            for (const auto& option : variable.items)
                option->flag = option->text2 == v.text2 ? 1 : 0;
        }
        return;
    }
    if (variable.shell.GetCount() == 0)
        return;
    const int link = ReadLink(table, v.text1, id);
    if (link > 0) {
        v.real1 = link;
        // LoadRecord calls back into FillVariable for the nested pages. The recursion goes no
        // deeper than the pages are nested, so records that link to each other cannot make it
        // endless.
        LoadRecord(link, v.text1, variable.shell);
        // Must follow the load, because the row shows a value taken from the pages just filled.
        v.text2 = FirstVariableValue(variable.shell);
    } else {
        v.text2.clear();
        v.real1 = -1;
        ClearAnswers(variable.shell);
    }
}

// Used for linked records, at any depth. Unlike OnRecordChosen it reports a table that cannot be
// read and leaves the option marks alone.
void DynamicDlgData::LoadRecord(int id, const QString& name, CShell& nestedPages)
{
    if (!DatabaseHasTable(TemplateDatabase(), name))
        return;
    const QString table = StripTrailingDigits(name);
    RecordValues record;
    bool found = false;
    if (!ReadRecord(table, id, record, found)) {
        ShowMessage(QStringLiteral("Не удалось открыть запись."), MsgButtons::Ok);
        return;
    }
    if (!found) {
        ClearAnswers(nestedPages);
        return;
    }
    for (const auto& page : nestedPages.sections)
        for (const auto& variable : page->paragraphs)
            FillVariable(table, id, record, *variable, false);
}

// Fills the row's nested pages from the record whose id stands in real1, so that id must be set
// before the call. The marks of checkboxes and switches follow the texts on this level.
void DynamicDlgData::OnRecordChosen(int i)
{
    CPar* row = Row(i);
    if (!row || !DatabaseHasTable(TemplateDatabase(), row->header.text1))
        return;
    const QString table = StripTrailingDigits(row->header.text1);
    const int id = CutToInt(row->header.real1, -1);
    RecordValues record;
    bool found = false;
    if (!ReadRecord(table, id, record, found))
        return;
    if (!found) {
        ClearAnswers(row->shell);
        return;
    }
    for (const auto& page : row->shell.sections)
        for (const auto& variable : page->paragraphs)
            FillVariable(table, id, record, *variable, true);
}

QString DynamicDlgData::ChooseRecord(int i)
{
    CPar* row = Row(i);
    if (!row)
        return QString();
    QString answer;
    if (DatabaseHasTable(TemplateDatabase(), row->header.text1)) {
        RecordChooserRequest request;
        request.document = document;
        request.table = StripTrailingDigits(row->header.text1);
        request.pageIndex = currentPage;
        request.rowIndex = i;
        request.currentRecordId = CutToInt(row->header.real1, -1);
        request.pages = &pages;
        request.owner = window ? window->AsObject() : parentWindow;
        RecordChoice choice;
        // The id is stored after OK alone; a cancelled chooser leaves the row's record as it was
        // and the answer empty.
        if (ChooseDatabaseRecord(request, choice)) {
            answer = choice.title;
            row->header.real1 = choice.id;
        }
    }
    // Runs after a cancel too: the nested pages are then filled again from the current record, or
    // cleared when there is none.
    OnRecordChosen(i);
    return answer;
}

// Queues the differences between the row's nested pages and its record. Nothing reaches the
// database here, and a row whose record is not found queues nothing.
void DynamicDlgData::WriteBackRecord(int i)
{
    CPar* row = Row(i);
    if (!row || !DatabaseHasTable(TemplateDatabase(), row->header.text1))
        return;
    const QString table = StripTrailingDigits(row->header.text1);
    const int id = CutToInt(row->header.real1, -1);
    RecordValues record;
    bool found = false;
    if (!ReadRecord(table, id, record, found) || !found)
        return;
    for (const auto& page : row->shell.sections) {
        for (const auto& variable : page->paragraphs) {
            const CPun& v = variable->header;
            const int column = record.IndexOf(v.text1);
            // The first column is the record's id: never written from an answer.
            if (column > 0) {
                // The record read above already holds the pending texts, so an answer changed back
                // to the stored one still differs and replaces the pending write. The column name
                // is the table's own spelling.
                if (record.texts[column] != v.text2)
                    PendingWrites().SetColumn(table, id, record.names[column], v.text2);
            } else if (column < 0 && variable->shell.GetCount() > 0) {
                // A name without a column is stored as a link when it has nested pages; the linked
                // record's own fields are not visited here.
                WriteLink(table, v.text1, id, CutToInt(v.real1, -1));
            }
        }
    }
}

// Takes over text typed straight into the row. The text stands for the title of the linked record,
// so it is carried to the record's second column and to the first nested variable; empty text
// drops the link instead.
void DynamicDlgData::OnSubDialogFieldLeft(int i, const QString& text)
{
    CPar* row = Row(i);
    if (!row)
        return;
    row->header.text2 = text;
    if (!DatabaseHasTable(TemplateDatabase(), row->header.text1))
        return;
    if (!text.isEmpty()) {
        const QString table = StripTrailingDigits(row->header.text1);
        const int id = CutToInt(row->header.real1, -1);
        RecordValues record;
        bool found = false;
        // The second column exists only when there are at least two names, so the size is tested
        // before texts[1] is read. An unchanged title queues nothing.
        if (ReadRecord(table, id, record, found) && found && record.names.size() > 1 && record.texts[1] != text)
            PendingWrites().SetColumn(table, id, record.names[1], text);
        // Keeps the nested pages in step with the row, since FillVariable takes a row's text from
        // them.
        CRaz* nested = row->shell.GetRaz(0);
        if (CPar* first = nested ? nested->GetPar(0) : nullptr)
            first->header.text2 = text;
    } else {
        // Just the answers and the id in the wizard go; no write is queued, so the record in the
        // database keeps its title.
        for (const auto& page : row->shell.sections)
            for (const auto& variable : page->paragraphs)
                variable->header.text2.clear();
        row->header.real1 = -1;
    }
    // Comes last so that the fields are shown with the new texts. A row without a table returns
    // earlier and is not refreshed here.
    RefreshWithLayout(row->header.text1);
}

// Resets the row's own link and text and leaves its nested pages alone; OnLinkCleared clears
// those.
void DynamicDlgData::ClearLink(int i)
{
    CPar* row = Row(i);
    if (!row)
        return;
    row->header.real1 = -1;
    row->header.real2 = 0;
    row->header.text2.clear();
}

void DynamicDlgData::OnLinkCleared(int i)
{
    if (CPar* row = Row(i))
        ClearAnswers(row->shell);
}
