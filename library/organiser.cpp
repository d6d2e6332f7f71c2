/*
 * Browses a database and edits its records, tables and fields. A database is opened first;
 * BuildTree then lists its tables and fields, and a selection in that tree goes through
 * FillRecordList to SelectSource, which opens the recordset and has LoadRecords and FilterRecords
 * fill the list. Field 0 is read as the record's key and field 1 as its name throughout. The
 * methods that change data ask RefuseChange first, and those that change tables or fields close
 * the recordset before doing so, so the list has to be filled again afterwards.
 */
#include "library/organiser.h"

#include <QDate>
#include <QFileInfo>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/usersettings.h"
#include "model/variablenames.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/programprofile.h"

namespace organiser_detail {

const QString kNameField = QStringLiteral("название записи");
const QString kKeyField = QStringLiteral("uuid");

// Gives the one shape of text field, 255 characters and variable length, that both NewTable and
// NewField create.
CDaoFieldInfo TextField(const QString& name)
{
    CDaoFieldInfo field;
    field.name = name;
    field.type = dbText;
    field.size = 255;
    field.attributes = dbVariableField | dbUpdatableField;
    return field;
}

// A value that does not convert to a number becomes -1, the same value the class uses for "no
// record".
int ToKey(const QVariant& value)
{
    bool ok = false;
    const qlonglong key = value.toLongLong(&ok);
    return ok ? int(key) : -1;
}

} // namespace organiser_detail

using namespace organiser_detail;

// The first index of the table is the profile's resource set, the second is 1 for the record
// chooser; the other modes share column 0.
OrganiserLayout OrganiserLayoutFor(OrganiserMode mode, ProgramId program)
{
    // By the profile's resource set, then the databases list and the record chooser.
    struct Row {
        int dialogId;
        const char16_t* templateCaption;
        int counterFrameId;
        int searchCommand;
        const char16_t* newRecordText;
        const char16_t* counterFormat;
    };
    static const Row rows[2][2] = {
        {{211, u"", 1064, 1131, u"Новая", u" %1 из %2 "},
         {210, u"", 1064, 1131, u"Новая запись", u" %1 из %2 "}},
        {{146, u" Базы данных", 1064, 1133, u"Новая", u"%1 из %2 "},
         {147, u" Список записей", 1083, 1133, u"Новая", u"%1 из %2 "}},
    };
    const Row& row = rows[ProfileOf(program).resourceSet][mode == OrganiserMode::RecordChooser ? 1 : 0];
    OrganiserLayout layout;
    layout.dialogId = row.dialogId;
    // An empty caption in the table comes back as a null string.
    layout.templateCaption = row.templateCaption[0] != 0 ? QString::fromUtf16(row.templateCaption) : QString();
    layout.counterFrameId = row.counterFrameId;
    layout.searchCommand = row.searchCommand;
    layout.newRecordText = QString::fromUtf16(row.newRecordText);
    layout.counterFormat = QString::fromUtf16(row.counterFormat);
    return layout;
}

// The format's %1 takes the listed count and %2 the loaded one: " %1 из %2 " with 3 and 12 gives "
// 3 из 12 ".
QString OrganiserCounterText(const OrganiserLayout& layout, int listed, int loaded)
{
    return layout.counterFormat.arg(listed).arg(loaded);
}

// Turns a field value into list text according to the field's type. Null and binary values give an
// empty string, and LoadRecords leaves out records whose shown text is empty.
QString OrganiserValueText(const QVariant& value, int fieldType)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (fieldType) {
    case dbLongBinary:
    case dbBinary:
        return QString();
    case dbDate: {
        bool ok = false;
        // Dates are expected as OLE day numbers; a value that is no number, or that converts to no
        // date, falls through to its plain text.
        const double number = value.toDouble(&ok);
        if (ok) {
            if (const auto date = DateFromOleDate(number))
                return date->toString(QStringLiteral("dd.MM.yyyy"));
        }
        return value.toString();
    }
    case dbSingle:
    case dbDouble:
    case dbCurrency: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. The user's
        // decimal separator then replaces the point, so with a comma 1234.5 becomes 1234,5.
        QString text = QString::number(number, 'g', 15);
        if (g_userSettings.decimalSeparator)
            text.replace(QLatin1Char('.'), QChar(g_userSettings.decimalSeparator));
        return text;
    }
    default:
        break;
    }
    // Raw bytes can also arrive under a field type not handled above; they are not shown as text
    // either.
    if (value.typeId() == QMetaType::QByteArray)
        return QString();
    return value.toString();
}

QSize OrganiserChooserMinimumSize(bool smallFonts)
{
    return QSize(314, smallFonts ? 254 : 262);
}

// Restores the window size from stored values. A stored 1 selects the default 460 by 410, while
// other values below the minimum are raised to it: width 300 becomes 314, width 1 becomes 460.
QSize OrganiserChooserSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFonts)
{
    const QSize minimum = OrganiserChooserMinimumSize(smallFonts);
    // The cap is applied while the value is still unsigned, so a huge stored number cannot turn
    // negative in the conversion to int.
    int width = int(qMin<uint32_t>(storedWidth, 20000));
    int height = int(qMin<uint32_t>(storedHeight, 20000));
    if (width < minimum.width())
        width = width == 1 ? 460 : minimum.width();
    if (height < minimum.height())
        height = height == 1 ? 410 : minimum.height();
    return QSize(width, height);
}

COrganiser::COrganiser(OrganiserMode mode, const QString& table, int currentKey, ProgramId program)
    : m_mode(mode), m_program(program), m_layout(OrganiserLayoutFor(mode, program)), m_table(table),
      m_currentKey(currentKey), m_rs(std::make_unique<CDaoRecordset>(&m_db))
{
}

// The recordset was built on a pointer to m_db, so it is destroyed before the database is closed.
COrganiser::~COrganiser()
{
    m_rs.reset();
    m_db.Close();
}

// Shows the message, or a general one when the text is empty, and returns false so that a failing
// method can end with "return Report(...)".
bool COrganiser::Report(const QString& text)
{
    ShowMessage(text.isEmpty() ? QStringLiteral("Ошибка базы данных.") : text, MsgButtons::Ok, MsgIcon::None);
    return false;
}

// Returns the reason the open database cannot be changed, or an empty string. The file's own
// refusal comes before the read-only state of the connection. With no database open there is no
// refusal here, so callers still meet their own checks.
QString COrganiser::ChangeRefusal() const
{
    if (!m_db.IsOpen())
        return QString();
    const QString path = m_db.GetName();
    QString why = DatabaseFileChangeRefusal(path);
    if (why.isEmpty() && !m_db.CanUpdate())
        why = QStringLiteral("она открыта только для чтения");
    return why.isEmpty() ? QString()
                         : QStringLiteral("База данных \"%1\" не может быть изменена: %2.")
                               .arg(CDaoDatabase::ShownName(path), why);
}

// True means the change must stop; the user has then already been told why.
bool COrganiser::RefuseChange()
{
    const QString refusal = ChangeRefusal();
    if (refusal.isEmpty())
        return false;
    ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

// Closes whatever was open before trying the new path, so after a failure the previous database is
// gone too. The reason stays in m_openError as well as being shown.
bool COrganiser::OpenDatabase(const QString& path, bool readOnly)
{
    m_rs->Close();
    m_db.Close();
    m_openError.clear();
    // A server database (the network set's server) is opened as it is named.
    const QFileInfo info(path);
    // A folder is tested before the missing-file case, which would otherwise catch it with a less
    // helpful message. Server names skip both file tests, since they are not paths on disk.
    if (!path.isEmpty() && !CDaoDatabase::IsServerName(path) && info.isDir()) {
        m_openError = QStringLiteral("\"%1\" — папка, а не файл базы данных: укажите файл базы данных в ней.")
                          .arg(CDaoDatabase::ShownName(path));
    } else if (path.isEmpty() || (!CDaoDatabase::IsServerName(path) && (!info.exists() || !info.isFile()))) {
        m_openError = QStringLiteral("Не найден файл базы данных \"%1\".").arg(CDaoDatabase::ShownName(path));
    } else if (!m_db.Open(path, false, readOnly)) {
        // The layer's reason names the database itself when it could not open it.
        const QString reason = m_db.LastError();
        // A reason that already begins with the same words is used as it is, so the sentence does
        // not appear twice.
        m_openError = reason.startsWith(QStringLiteral("Не удалось открыть базу данных"))
            ? reason
            : QStringLiteral("Не удалось открыть базу данных \"%1\": %2").arg(CDaoDatabase::ShownName(path), reason);
    }
    if (!m_openError.isEmpty())
        return Report(m_openError);
    return true;
}

bool COrganiser::OpenDefaultDatabase()
{
    return OpenDatabase(g_dataFolders.GetTablesDbPath());
}

// Hides the Access system tables; the prefix is compared case-sensitively.
bool COrganiser::IsShownTable(const QString& name)
{
    return !name.startsWith(QLatin1String("MSys"));
}

// The field chooser gets a flat list of the fields of m_table, the organiser gets tables with
// their fields as children, and the remaining modes get tables alone. A closed database gives an
// empty tree.
QList<OrganiserTreeItem> COrganiser::BuildTree()
{
    QList<OrganiserTreeItem> tree;
    if (!m_db.IsOpen())
        return tree;
    auto fieldItems = [this](const QString& table) {
        QList<OrganiserTreeItem> items;
        QList<CDaoFieldInfo> fields;
        m_db.GetFields(table, fields);
        // Starts at 1 because field 0 is the key, which is not offered for choice.
        for (int i = 1; i < fields.size(); ++i)
            items.append({fields.at(i).name, kOrganiserFieldItem, {}});
        return items;
    };
    if (m_mode == OrganiserMode::FieldChooser) {
        const QString table = m_db.FindTable(m_table);
        if (!table.isEmpty())
            tree = fieldItems(table);
        return tree;
    }
    for (const QString& table : m_db.GetTableNames()) {
        if (!IsShownTable(table))
            continue;
        OrganiserTreeItem item{table, kOrganiserTableItem, {}};
        if (m_mode == OrganiserMode::Organiser)
            item.children = fieldItems(table);
        tree.append(item);
    }
    return tree;
}

// An unknown table or an index out of range counts as text, so callers need no separate error
// path.
int COrganiser::FieldType(int fieldIndex)
{
    QList<CDaoFieldInfo> fields;
    if (!m_db.GetFields(m_table, fields) || fieldIndex < 0 || fieldIndex >= fields.size())
        return dbText;
    return fields.at(fieldIndex).type;
}

// Opens the records of a table, shown and sorted by the given field. An empty field name means
// field 1, the first after the key. Names are first replaced by their stored spelling, and the
// later comparison with the field list depends on that.
bool COrganiser::SelectSource(const QString& table, const QString& field)
{
    m_rs->Close();
    const QString stored = m_db.FindTable(table);
    QList<CDaoFieldInfo> fields;
    if (stored.isEmpty() || !m_db.GetFields(stored, fields))
        return Report(QStringLiteral("Нет таблицы \"%1\" в базе данных.").arg(table));
    m_table = stored;
    m_fieldIndex = 1;
    m_field.clear();
    if (!field.isEmpty()) {
        const QString storedField = m_db.FindField(stored, field);
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).name == storedField)
                m_fieldIndex = i;
        }
        if (storedField.isEmpty())
            return Report(QStringLiteral("Нет поля \"%1\" в таблице \"%2\".").arg(field, stored));
    }
    if (m_fieldIndex < fields.size())
        m_field = fields.at(m_fieldIndex).name;
    QString sql = QStringLiteral("SELECT * FROM ") + m_db.QuotedTable(stored);
    // Long binary fields are left out of the sort, as is a table with no field at the chosen
    // index, where m_field stays empty.
    if (!m_field.isEmpty() && fields.at(m_fieldIndex).type != dbLongBinary)
        sql += QStringLiteral(" ORDER BY ") + CDaoDatabase::QuoteIdentifier(m_field);
    if (!m_rs->Open(sql))
        return Report(m_rs->LastError());
    // Filtering must follow loading: m_listed holds indexes into m_records, which loading has just
    // rebuilt. The previous search text stays in force.
    LoadRecords(m_currentKey, m_fieldIndex);
    FilterRecords(m_search);
    return true;
}

bool COrganiser::OpenRecordChooser()
{
    if (!m_db.IsOpen())
        return false;
    return SelectSource(m_table, QString());
}

bool COrganiser::FillRecordList(const OrganiserTreeSelection& selection)
{
    m_rs->Close();
    if (!m_db.IsOpen() || selection.label.isEmpty())
        return false;
    QString table;
    QString field;
    switch (m_mode) {
    case OrganiserMode::Organiser:
        // A table node stands for its first listed field; on a field node the table is the parent.
        if (selection.data == kOrganiserTableItem) {
            table = selection.label;
            field = selection.firstChildLabel;
        } else {
            table = selection.parentLabel;
            field = selection.label;
        }
        break;
    case OrganiserMode::TableChooser:
        table = selection.label;
        break;
    case OrganiserMode::FieldChooser:
        table = m_table;
        field = selection.label;
        break;
    // Here the selection needs a label but does not pick the source: the records come from
    // m_table.
    case OrganiserMode::RecordChooser:
        return OpenRecordChooser();
    }
    return SelectSource(table, field);
}

// Reads the open recordset into m_records and returns keyToFind when a kept record has it, else
// -1. Records with no text in the shown field are skipped, so an index in m_records is not a row
// position in the recordset.
int COrganiser::LoadRecords(int keyToFind, int fieldIndex)
{
    if (!m_rs->IsOpen())
        return -1;
    const int type = FieldType(fieldIndex);
    if (type == dbLongBinary)
        return -1;
    m_records.clear();
    int found = -1;
    if (m_rs->GetRecordCount() == 0 || !m_rs->MoveFirst())
        return -1;
    const bool hasName = m_rs->GetFieldCount() > 1;
    const int nameType = FieldType(1);
    for (; !m_rs->IsEOF(); m_rs->MoveNext()) {
        OrganiserRecord record;
        record.key = ToKey(m_rs->GetFieldValue(0));
        record.name = hasName ? OrganiserValueText(m_rs->GetFieldValue(1), nameType) : QString();
        record.shown = OrganiserValueText(m_rs->GetFieldValue(fieldIndex), type);
        if (record.shown.isEmpty())
            continue;
        if (record.key == keyToFind)
            found = keyToFind;
        m_records.append(record);
    }
    return found;
}

// Rebuilds the visible list without touching the database, matching in any case. m_listIndex is a
// position in m_listed, not in m_records: if records 0 and 2 match and record 2 is current,
// m_listed is {0, 2} and m_listIndex is 1.
void COrganiser::FilterRecords(const QString& search)
{
    m_search = search;
    const QString folded = search.toCaseFolded();
    m_listed.clear();
    m_listIndex = -1;
    for (int i = 0; i < m_records.size(); ++i) {
        const OrganiserRecord& record = m_records.at(i);
        if (!folded.isEmpty() && !record.shown.toCaseFolded().contains(folded))
            continue;
        if (record.key == m_currentKey)
            m_listIndex = m_listed.size();
        m_listed.append(i);
    }
}

// Searches all loaded records, including those the filter hides.
int COrganiser::FindRecordIndex(int key) const
{
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).key == key)
            return i;
    }
    return -1;
}

// Walks the recordset from the start and leaves it standing on the found row; the delete calls
// rely on that position. It reads the recordset rather than m_records, so it also finds rows the
// list skipped.
int COrganiser::SeekRecord(int key)
{
    if (!m_rs->IsOpen() || m_rs->GetRecordCount() == 0 || !m_rs->MoveFirst())
        return -1;
    for (int position = 0; !m_rs->IsEOF(); ++position, m_rs->MoveNext()) {
        if (ToKey(m_rs->GetFieldValue(0)) == key)
            return position;
    }
    return -1;
}

// Names the record only when its name differs from the text already shown in the list.
QString COrganiser::RecordsCaption(int key) const
{
    const QString plain = QStringLiteral(" Записи ");
    const int index = FindRecordIndex(key);
    if (index < 0)
        return plain;
    const OrganiserRecord& record = m_records.at(index);
    if (record.name == record.shown)
        return plain;
    QString caption = QStringLiteral(" Запись: ") + record.name;
    // The limit counts the nine characters of the prefix, so a long name keeps its first 49
    // characters before the dots.
    if (caption.size() > 58)
        caption = caption.left(58) + QStringLiteral("...");
    return caption;
}

void COrganiser::ClearRecords()
{
    m_rs->Close();
    m_records.clear();
    m_listed.clear();
    m_listIndex = -1;
}

QString COrganiser::CounterText() const
{
    return OrganiserCounterText(m_layout, m_listed.size(), m_records.size());
}

// Reads the rows again after a change and keeps the search text. The highlighted row follows
// m_currentKey, not the argument, so callers set m_currentKey first.
void COrganiser::Relist(int key)
{
    if (m_rs->IsOpen())
        m_rs->Requery();
    LoadRecords(key, m_fieldIndex);
    FilterRecords(m_search);
}

// With no editor set the answer is false, which NewRecord treats as a cancelled edit.
bool COrganiser::RunEditor(int key)
{
    if (!m_editor)
        return false;
    return m_editor(m_db, m_table, key);
}

// Adds an empty row first, because the editor works on a record that exists and is found by its
// key. If the editor returns false, that row is deleted and no record stays current.
bool COrganiser::NewRecord()
{
    if (RefuseChange())
        return false;
    if (!m_rs->IsOpen())
        return false;
    if (!m_rs->AddNew() || !m_rs->Update())
        return Report(m_rs->LastError());
    const qint64 rowKey = m_rs->GetLastModifiedKey();
    int key = -1;
    if (m_rs->MoveLast())
        key = ToKey(m_rs->GetFieldValue(0));
    // The row key reported by the recordset serves when the last row could not be read or gave no
    // usable key.
    if (key < 0)
        key = int(rowKey);
    m_currentKey = key;
    if (RunEditor(key)) {
        Relist(key);
        return true;
    }
    // The editor was cancelled: the empty row it was opened on goes again.
    m_rs->Requery();
    // Requery loses the position, so the row is sought again before Delete, which acts on the
    // current row.
    if (SeekRecord(key) >= 0 && !m_rs->Delete())
        Report(m_rs->LastError());
    m_currentKey = -1;
    Relist(-1);
    return false;
}

// The record becomes current even when the editor is cancelled; the list is read again only after
// a confirmed edit.
bool COrganiser::EditRecord(int key)
{
    if (RefuseChange())
        return false;
    m_currentKey = key;
    if (SeekRecord(key) < 0)
        return Report(QStringLiteral("Запись не найдена."));
    if (!RunEditor(key))
        return false;
    Relist(key);
    return true;
}

// Answering No leaves the record current. After Yes the selection is cleared and the list reloaded
// whether or not the deletion worked; the return value tells which.
bool COrganiser::DeleteRecord(int key)
{
    if (RefuseChange())
        return false;
    m_currentKey = key;
    if (ShowMessage(QStringLiteral("Удалить запись из базы данных?"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgReply::Yes)
        return false;
    bool deleted = false;
    if (SeekRecord(key) >= 0) {
        if (!m_rs->Delete())
            Report(m_rs->LastError());
        else
            deleted = true;
    }
    m_currentKey = -1;
    Relist(-1);
    return deleted;
}

// Creates a table with the auto-increment key first and a text field second, the order LoadRecords
// expects for key and name. The new table becomes the current one.
bool COrganiser::NewTable(const QString& name)
{
    if (RefuseChange())
        return false;
    if (!IsValidVariableName(name, false))
        return false;
    m_rs->Close();
    CDaoFieldInfo key;
    key.name = kKeyField;
    key.type = dbLong;
    key.size = 4;
    key.attributes = dbAutoIncrField;
    if (!m_db.CreateTable(name, {key, TextField(kNameField)}))
        return Report(m_db.LastError());
    m_table = m_db.FindTable(name);
    return true;
}

bool COrganiser::NewField(const QString& table, const QString& name)
{
    if (RefuseChange())
        return false;
    if (!IsValidVariableName(name, false))
        return false;
    m_rs->Close();
    if (!m_db.CreateField(table, TextField(name)))
        return Report(m_db.LastError());
    m_table = m_db.FindTable(table);
    return true;
}

bool COrganiser::RenameTable(const QString& table, const QString& newName)
{
    if (RefuseChange())
        return false;
    if (!IsValidVariableName(newName, true))
        return false;
    m_rs->Close();
    if (!m_db.RenameTable(table, newName))
        return Report(m_db.LastError());
    // Follows the rename when the current table is the one renamed; otherwise m_table would still
    // hold the old name.
    if (m_table.compare(table, Qt::CaseInsensitive) == 0)
        m_table = m_db.FindTable(newName);
    return true;
}

bool COrganiser::RenameField(const QString& table, const QString& field, const QString& newName)
{
    if (RefuseChange())
        return false;
    if (!IsValidVariableName(newName, true))
        return false;
    m_rs->Close();
    if (!m_db.RenameField(table, field, newName))
        return Report(m_db.LastError());
    return true;
}

bool COrganiser::DeleteTable(const QString& table)
{
    if (RefuseChange())
        return false;
    if (ShowMessage(QStringLiteral("Удалить эту базу данных?"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgReply::Yes)
        return false;
    m_rs->Close();
    if (!m_db.DeleteTable(table))
        return Report(m_db.LastError());
    return true;
}

// The key cannot be deleted, and at least three fields are required so that one besides the key
// remains. A table fresh from NewTable has two, so neither can go until NewField adds a third.
bool COrganiser::CanDeleteField(const QString& table, const QString& field)
{
    QList<CDaoFieldInfo> fields;
    const QString stored = m_db.FindTable(table);
    if (stored.isEmpty() || !m_db.GetFields(stored, fields) || fields.size() < 3)
        return false;
    const QString storedField = m_db.FindField(stored, field);
    return !storedField.isEmpty() && fields.first().name != storedField;
}

bool COrganiser::DeleteField(const QString& table, const QString& field)
{
    if (RefuseChange())
        return false;
    // Tested before the question, so the user is not asked to confirm a deletion that cannot
    // happen.
    if (!CanDeleteField(table, field))
        return false;
    if (ShowMessage(QStringLiteral("Удалить это поле?"), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return false;
    m_rs->Close();
    if (!m_db.DeleteField(table, field))
        return Report(m_db.LastError());
    m_table = m_db.FindTable(table);
    return true;
}
