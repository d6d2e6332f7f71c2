#include "register/registertable.h"

#include <QRegularExpression>
#include <cstdint>

#include "model/datafolders.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"

namespace {

const QString kOwnerSetting = QStringLiteral("RegisterOwner");

QString& RegisterDbPathOverride() { return AppContext().Part<CDocumentContext>().registerDbPath; }

CDaoFieldInfo PlainField(const char* name, int type, long size, int attributes = 0)
{
    CDaoFieldInfo field;
    field.name = QString::fromLatin1(name);
    field.type = type;
    field.size = size;
    field.attributes = attributes;
    return field;
}

// Opens a database read-write, else read-only, as every register operation does.
bool OpenShared(CDaoDatabase& db, const QString& path)
{
    // A server database is not looked for first: opening it is the test.
    if (path.isEmpty() || (!CDaoDatabase::IsServerName(path) && !CDataFolders::FileExists(path)))
        return false;
    if (db.Open(path))
        return true;
    return db.Open(path, true, true);
}

} // namespace

bool OpenRegisterDb(CDaoDatabase& db, bool readOnlyRetry)
{
    const QString path = RegisterDbPath();
    if (path.isEmpty() || (!CDaoDatabase::IsServerName(path) && !CDataFolders::FileExists(path)))
        return false;
    if (db.Open(path))
        return true;
    return readOnlyRetry && db.Open(path, true, true);
}

QString RegisterOpenFailureText(const QString& text, const CDaoDatabase& db)
{
    const QString path = RegisterDbPath();
    QString reason = db.LastError();
    if (reason.isEmpty() && db.IsOpen() && !db.CanUpdate())
        reason = QStringLiteral("файл открыт только для чтения: нет права на запись в него");
    else if (reason.isEmpty() && !path.isEmpty() && !CDaoDatabase::IsServerName(path) && !CDataFolders::FileExists(path))
        reason = QStringLiteral("файла нет");
    return CDaoDatabase::OpenFailureText(path, reason, QString(), text);
}

bool CheckRegisterTable(CDaoDatabase& db, const QStringList& fields, QString* why)
{
    const QString table = db.FindTable(RegisterTableName(g_registerOwner));
    if (table.isEmpty()) {
        // The owner has registered nothing yet: a register file then holds no
        // table, or only other owners' tables. A database holding anything else
        // is another kind of file, and its register table is never made there.
        const QStringList tables = db.GetTableNames();
        if (!db.LastError().isEmpty()) {
            if (why != nullptr)
                *why = db.LastError();
            return false;
        }
        static const QRegularExpression kOwnerTable(QStringLiteral("^book[0-9]+$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        QStringList foreign;
        for (const QString& name : tables) {
            if (!kOwnerTable.match(name).hasMatch())
                foreign << QStringLiteral("\"%1\"").arg(name);
        }
        if (foreign.isEmpty())
            return true;
        if (why != nullptr)
            *why = QStringLiteral("it has no register table \"%1\" and holds other tables (%2)")
                       .arg(RegisterTableName(g_registerOwner), foreign.join(QStringLiteral(", ")));
        return false;
    }
    QStringList missing;
    for (const QString& field : fields) {
        if (db.FindField(table, field).isEmpty())
            missing << field;
    }
    if (missing.isEmpty())
        return true;
    if (why != nullptr)
        *why = QStringLiteral("its table \"%1\" has no field %2").arg(table, missing.join(QStringLiteral(", ")));
    return false;
}

QStringList RegisterRecordFieldNames()
{
    QStringList names;
    for (const CDaoFieldInfo& field : RegisterRecord())
        names << field.name;
    return names;
}

bool RegisterFileExists()
{
    const QString path = RegisterDbPath();
    return !path.isEmpty() && CDataFolders::FileExists(path);
}

QString QuotedRegisterTable() { return CDaoDatabase::QuoteIdentifier(RegisterTableName(g_registerOwner)); }

QString RegisterDbPath()
{
    const QString& path = RegisterDbPathOverride();
    return path.isEmpty() ? g_dataFolders.GetRegisterDbPath() : path;
}

void SetRegisterDbPath(const QString& path) { RegisterDbPathOverride() = path; }

int LoadRegisterOwner()
{
    CSettingsStore settings;
    const uint32_t stored = settings.GetNumber(kOwnerSetting);
    // No owner is zero or negative: such a setting, written by hand, would make a
    // register table ("book0", "book-1") that no other part of the program reads.
    int owner = stored > uint32_t(INT32_MAX) ? 0 : int(stored);
    if (owner == kUnsetRegisterOwner || owner <= 0)
        owner = kDefaultRegisterOwner;
    g_registerOwner = owner;
    return owner;
}

void SaveRegisterOwner(int owner)
{
    CSettingsStore settings;
    settings.SetNumber(kOwnerSetting, uint32_t(owner));
    g_registerOwner = owner;
}

QString GetRegisterOwnerName()
{
    const QString notChosen = QString::fromUtf8("<не выбран>");
    QString table = QString::fromUtf8("физлицо");
    qint64 uuid = g_registerOwner;
    if (uuid > kCompanyOwnerBase) {
        uuid -= kCompanyOwnerBase;
        table = QString::fromUtf8("юрлицо");
    }

    CDaoDatabase db;
    if (!OpenShared(db, g_dataFolders.GetTablesDbPath()))
        return QString();

    // Names come from the schema and go in quoted; the number is bound.
    const QString storedTable = db.FindTable(table);
    const QString uuidField = storedTable.isEmpty() ? QString() : db.FindField(storedTable, QStringLiteral("UUID"));
    if (uuidField.isEmpty())
        return notChosen;
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT * FROM ") + CDaoDatabase::QuoteIdentifier(storedTable)
                     + QStringLiteral(" WHERE ") + CDaoDatabase::QuoteIdentifier(uuidField)
                     + QStringLiteral("=?"),
                 {uuid}))
        return notChosen;

    QString name = notChosen;
    QVariant value;
    if (!rs.IsEOF() && rs.GetFieldValue(1, value))
        name = value.toString();
    g_registerOwnerName = name;
    return name;
}

QString RegisterTableName(int owner) { return QString::asprintf("book%d", owner); }

void CreateTextField(QList<CDaoFieldInfo>& tableDef, const QString& name, long size)
{
    CDaoFieldInfo field;
    field.name = name;
    field.type = dbText;
    field.size = size;
    field.attributes = dbUpdatableField;
    tableDef.append(field);
}

QList<CDaoFieldInfo> RegisterRecord()
{
    QList<CDaoFieldInfo> f;
    f.append(PlainField("BookID", dbLong, 0, dbAutoIncrField));
    f.append(PlainField("Number", dbLong, 8));
    CreateTextField(f, QStringLiteral("NumberS"), 50);
    f.append(PlainField("Date", dbDate, 8));
    f.append(PlainField("KontragentID", dbLong, 8));
    CreateTextField(f, QStringLiteral("Kontragent"), 250);
    CreateTextField(f, QStringLiteral("Name"), 250);
    CreateTextField(f, QStringLiteral("Status"), 250);
    CreateTextField(f, QStringLiteral("Predmet"), 250);
    // The price with its kopecks (register/registermoney.h).
    f.append(PlainField("Price", dbCurrency, 8));
    f.append(PlainField("Deb", dbLong, 8));
    f.append(PlainField("Cred", dbLong, 8));
    f.append(PlainField("Srok_isp", dbDate, 8));
    f.append(PlainField("Srok_opl", dbDate, 8));
    f.append(PlainField("Date_contr", dbDate, 8));
    CreateTextField(f, QStringLiteral("Form_rasch"), 250);
    CreateTextField(f, QStringLiteral("Otv"), 250);
    f.append(PlainField("Body", dbMemo, 10));
    CreateTextField(f, QStringLiteral("NF"), 250);
    f.append(PlainField("Temp_contr", dbDate, 8));
    f.append(PlainField("Set_contr", dbDate, 8));
    f.append(PlainField("Choice", dbLong, 8));
    CreateTextField(f, QStringLiteral("m_Order"), 250);
    f.append(PlainField("vtorDate", dbDate, 8));
    CreateTextField(f, QStringLiteral("vtorNum"), 250);
    return f;
}

QList<CDaoFieldInfo> RegisterTableFields()
{
    QList<CDaoFieldInfo> fields = RegisterRecord();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name == QLatin1String("Body")) {
            fields.move(i, fields.size() - 1);
            break;
        }
    }
    return fields;
}

void EnsureRegisterReadingIndex(CDaoDatabase& db)
{
    QStringList fields = {QStringLiteral("Date"), QStringLiteral("Number"), QStringLiteral("NumberS"),
                          QStringLiteral("vtorDate"), QStringLiteral("vtorNum")};
    for (const CDaoFieldInfo& field : RegisterRecord()) {
        if (field.name != QLatin1String("BookID") && field.name != QLatin1String("Body") &&
            !fields.contains(field.name))
            fields.append(field.name);
    }
    db.EnsureReadingIndex(RegisterTableName(g_registerOwner), fields);
}

QString ReadingIndexClause(CDaoDatabase& db, const QString& table)
{
    if (db.Server() != nullptr || db.Handle() == nullptr)
        return QString();
    const QString stored = db.FindTable(table);
    if (stored.isEmpty())
        return QString();
    // The name the database layer gives a table's reading index.
    const QString index = QStringLiteral("tervik_read_") + stored;
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ? AND tbl_name = ?"),
                 {index, stored})
        || rs.IsEOF())
        return QString();
    return QStringLiteral(" INDEXED BY ") + CDaoDatabase::QuoteIdentifier(index);
}

bool EnsureRegisterTable()
{
    CDaoDatabase db;
    if (!OpenShared(db, RegisterDbPath()))
        return false;
    if (db.HasTable(RegisterTableName(g_registerOwner)))
        return true;
    if (!db.CanUpdate() || !CheckRegisterTable(db, RegisterRecordFieldNames(), nullptr))
        return false;
    db.Close();
    return CreateRegisterTable();
}

bool CreateRegisterTable()
{
    const QString path = RegisterDbPath();
    CDaoDatabase db;
    if (path.isEmpty() || !CDataFolders::FileExists(path))
        return false;
    if (!db.Open(path)) {
        if (!db.LastError().isEmpty())
            ShowMessage(db.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!db.CanUpdate() || !CheckRegisterTable(db, RegisterRecordFieldNames(), nullptr))
        return false;
    return db.CreateTable(RegisterTableName(g_registerOwner), RegisterTableFields());
}
