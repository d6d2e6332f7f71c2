/*
 * Locates the register database, keeps the current owner's number, and checks, describes and
 * creates that owner's table. The path comes from an override or the data folders, and
 * g_registerOwner picks the table, so the owner has to be set before anything that names it. The
 * field list in RegisterRecord() feeds creation, checking and the reading index alike. Both
 * functions that create the table first test whether the file is a register at all, and the
 * reasons for a refusal are worded here for the user or the caller.
 */
#include "register/registertable.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdint>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"

namespace {

const QString kOwnerSetting = QStringLiteral("RegisterOwner");

// Returns a reference, so that RegisterDbPath() reads and SetRegisterDbPath() writes the same
// string in the application context.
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
// The database layer's reason for a file that did not open, without its
// first words that name the file again.
QString OpenReason(const QString& path, const QString& error)
{
    // This has to match the database layer's opening words letter for letter. When it does not,
    // the error is passed on whole and the message may name the file twice.
    const QString named = QStringLiteral("Не удалось открыть базу данных \"%1\": ").arg(CDaoDatabase::ShownName(path));
    return error.startsWith(named) ? error.mid(named.size()) : error;
}

// True does not say which way the file opened. A caller that wants to write has to ask
// CanUpdate(), as EnsureRegisterTable does.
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

// Takes the same steps for the register's own path, but the read-only try is made only on request;
// without readOnlyRetry a refused read-write opening is final.
bool OpenRegisterDb(CDaoDatabase& db, bool readOnlyRetry)
{
    const QString path = RegisterDbPath();
    if (path.isEmpty() || (!CDaoDatabase::IsServerName(path) && !CDataFolders::FileExists(path)))
        return false;
    if (db.Open(path))
        return true;
    return readOnlyRetry && db.Open(path, true, true);
}

// Looks for the reason in a fixed order: the database's own error, then an open database that
// cannot be changed, then a file that is not there. When none applies, the reason is handed on
// empty.
QString RegisterOpenFailureText(const QString& text, const CDaoDatabase& db)
{
    const QString path = RegisterDbPath();
    QString reason = db.LastError();
    if (reason.isEmpty() && db.IsOpen() && !db.CanUpdate())
        reason = RegisterReadOnlyReason(path);
    else if (reason.isEmpty() && !path.isEmpty() && !CDaoDatabase::IsServerName(path) && !CDataFolders::FileExists(path))
        reason = QStringLiteral("файла нет");
    return CDaoDatabase::OpenFailureText(path, reason, QString(), text);
}

// Tells apart a file that refuses changes, a folder that does, and a read-only state for which no
// refusal was found. The folder counts because SQLite keeps its journal beside the file, so a
// writable file in a read-only folder still cannot be changed. An empty path or a server has no
// file to examine and gets the general sentence.
QString RegisterReadOnlyReason(const QString& path)
{
    if (path.isEmpty() || CDaoDatabase::IsServerName(path))
        return QStringLiteral("база данных реестра доступна только для чтения");
    const QString shown = ShownPath(path);
    bool ofFolder = false;
    const QString refusal = DatabaseFileChangeRefusal(path, &ofFolder);
    if (!refusal.isEmpty() && !ofFolder)
        return QStringLiteral("файл реестра \"%1\" открыт только для чтения: %2").arg(shown, refusal);
    if (!refusal.isEmpty())
        return QStringLiteral("файл реестра \"%1\" можно изменять, а его папку нельзя: программа записывает изменения "
                              "реестра через журнал, который делает рядом с файлом; %2")
            .arg(shown, refusal);
    return QStringLiteral("файл реестра \"%1\" доступен только для чтения").arg(shown);
}

namespace {

// What CheckRegisterTable finds: the engine's failure, the other tables of
// a file without the owner's table, or the fields the owner's table lacks.
struct RegisterTableFinding {
    QString engineError;
    QString table;         // the owner's table as stored, or its name
    QStringList foreign;   // quoted names of tables that are no owner's
    QStringList missing;   // fields the owner's table lacks
    // An owner without a table still passes as long as nothing foreign was found, so true does not
    // mean that the table exists.
    bool IsRegister() const { return engineError.isEmpty() && foreign.isEmpty() && missing.isEmpty(); }
};

// Without the owner's table the names of the other tables are judged; with it only its fields are,
// and tables beside it are not looked at. For owner 5, a file holding just "book3" passes, while
// one with "book3" and "clients" reports "clients" as foreign.
RegisterTableFinding FindRegisterTable(CDaoDatabase& db, const QStringList& fields)
{
    RegisterTableFinding found;
    found.table = db.FindTable(RegisterTableName(g_registerOwner));
    if (found.table.isEmpty()) {
        found.table = RegisterTableName(g_registerOwner);
        // The owner has registered nothing yet: a register file then holds no
        // table, or only other owners' tables. A database holding anything else
        // is another kind of file, and its register table is never made there.
        const QStringList tables = db.GetTableNames();
        // Asked before the names are judged, because a list left empty by a failed read would look
        // like a register with nothing in it yet.
        if (!db.LastError().isEmpty()) {
            found.engineError = db.LastError();
            return found;
        }
        // The whole name has to fit: "book1" and "BOOK27" are owners' tables, while "book",
        // "book-1" and "mybook1" are foreign.
        static const QRegularExpression kOwnerTable(QStringLiteral("^book[0-9]+$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        for (const QString& name : tables) {
            if (!kOwnerTable.match(name).hasMatch())
                found.foreign << QStringLiteral("\"%1\"").arg(name);
        }
        return found;
    }
    // Goes through all the fields instead of stopping at the first gap, so that the message can
    // name every missing one.
    for (const QString& field : fields) {
        if (db.FindField(found.table, field).isEmpty())
            found.missing << field;
    }
    return found;
}

// Why the open file is no register, in the user's words; empty when it is one.
QString NoRegisterReason(CDaoDatabase& db, const QStringList& fields)
{
    const RegisterTableFinding found = FindRegisterTable(db, fields);
    // At most one of the three findings is filled: an engine error returns early, foreign tables
    // are gathered only without the owner's table and missing fields only with it. The order of
    // these tests therefore hides nothing.
    if (!found.engineError.isEmpty())
        return QStringLiteral("файл поврежден или это не база данных: %1").arg(found.engineError);
    if (!found.foreign.isEmpty())
        return QStringLiteral("это не файл реестра: в нем нет таблицы реестра \"%1\", а есть другие таблицы (%2)")
            .arg(found.table, found.foreign.join(QStringLiteral(", ")));
    if (!found.missing.isEmpty())
        return QStringLiteral("файл поврежден или сделан другой программой: в таблице реестра \"%1\" нет полей %2")
            .arg(found.table, found.missing.join(QStringLiteral(", ")));
    return QString();
}

} // namespace

// Rests on the same finding as NoRegisterReason but words it in English. why may be null and is
// left untouched when the check succeeds.
bool CheckRegisterTable(CDaoDatabase& db, const QStringList& fields, QString* why)
{
    const RegisterTableFinding found = FindRegisterTable(db, fields);
    if (found.IsRegister())
        return true;
    if (why != nullptr) {
        if (!found.engineError.isEmpty())
            *why = found.engineError;
        else if (!found.foreign.isEmpty())
            *why = QStringLiteral("it has no register table \"%1\" and holds other tables (%2)")
                       .arg(found.table, found.foreign.join(QStringLiteral(", ")));
        else
            *why = QStringLiteral("its table \"%1\" has no field %2")
                       .arg(found.table, found.missing.join(QStringLiteral(", ")));
    }
    return false;
}

// The names follow RegisterRecord(), so a field added there is at once demanded of existing tables
// too, and one that lacks it is reported as damaged or made by another program.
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

// Builds the name without asking a database, so it says nothing about whether the table exists or
// how its stored name is spelled.
QString QuotedRegisterTable() { return CDaoDatabase::QuoteIdentifier(RegisterTableName(g_registerOwner)); }

QString RegisterDbPath()
{
    const QString& path = RegisterDbPathOverride();
    return path.isEmpty() ? g_dataFolders.GetRegisterDbPath() : path;
}

// An empty path takes the override away, and RegisterDbPath() goes back to the data folders' path.
void SetRegisterDbPath(const QString& path) { RegisterDbPathOverride() = path; }

int LoadRegisterOwner()
{
    CSettingsStore settings;
    const uint32_t stored = settings.GetNumber(kOwnerSetting);
    // No owner is zero or negative: such a setting, written by hand, would make a
    // register table ("book0", "book-1") that no other part of the program reads.
    int owner = stored > uint32_t(INT32_MAX) ? 0 : int(stored);
    // A setting of -1 reads as 4294967295, lies above INT32_MAX, becomes 0 and ends here as the
    // default owner; a 7 stays 7.
    if (owner == kUnsetRegisterOwner || owner <= 0)
        owner = kDefaultRegisterOwner;
    g_registerOwner = owner;
    return owner;
}

// Setting and global change together, so table names built from now on belong to the new owner.
// owner has to be positive, since LoadRegisterOwner() replaces anything else with the default.
void SaveRegisterOwner(int owner)
{
    CSettingsStore settings;
    settings.SetNumber(kOwnerSetting, uint32_t(owner));
    g_registerOwner = owner;
}

// Gives empty text when the tables database does not open, and "<не выбран>" when the table, its
// UUID field or the record is not found. g_registerOwnerName changes only once the query has run;
// the earlier exits leave it as it was.
QString GetRegisterOwnerName()
{
    const QString notChosen = QString::fromUtf8("<не выбран>");
    QString table = QString::fromUtf8("физлицо");
    qint64 uuid = g_registerOwner;
    // One range of numbers serves two tables: kCompanyOwnerBase + 5 is UUID 5 in "юрлицо", while
    // numbers up to and including the base are looked up unchanged in "физлицо".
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
    // Indexes count from 0, so this is the second column of SELECT *. The name thus depends on the
    // column order of the owner tables.
    if (!rs.IsEOF() && rs.GetFieldValue(1, value))
        name = value.toString();
    g_registerOwnerName = name;
    return name;
}

// The pattern in FindRegisterTable has to follow any change of this form, or other owners' tables
// would count as foreign and the file as no register.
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

// The single list of a register table's fields: tables are created from it, existing ones are
// checked against it and the reading index is built from it. A change here reaches all three.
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

// Moves the long memo text to the end and keeps the other fields in order. SQLite stores a row's
// columns in table order, so a long Body in the middle would have to be passed over to reach the
// fields behind it.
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

// The index holds every field of the record but BookID and Body, so a query that reads only
// indexed fields can be answered from it without touching the rows and their long texts.
void EnsureRegisterReadingIndex(CDaoDatabase& db)
{
    // Date leads, which lets the index serve a range of dates. The loop below skips the names
    // already listed, so that no field enters twice.
    QStringList fields = {QStringLiteral("Date"), QStringLiteral("Number"), QStringLiteral("NumberS"),
                          QStringLiteral("vtorDate"), QStringLiteral("vtorNum")};
    for (const CDaoFieldInfo& field : RegisterRecord()) {
        if (field.name != QLatin1String("BookID") && field.name != QLatin1String("Body") &&
            !fields.contains(field.name))
            fields.append(field.name);
    }
    db.EnsureReadingIndex(RegisterTableName(g_registerOwner), fields);
}

// The result goes behind the table name in a FROM clause. SQLite refuses a statement whose INDEXED
// BY names an index that does not exist, so the index is looked up first and any doubt gives empty
// text, which leaves the query valid.
QString ReadingIndexClause(CDaoDatabase& db, const QString& table)
{
    // INDEXED BY is SQLite's own syntax, so a server database gets no clause.
    if (db.Server() != nullptr || db.Handle() == nullptr)
        return QString();
    const QString stored = db.FindTable(table);
    if (stored.isEmpty())
        return QString();
    // The name the database layer gives a table's reading index.
    const QString index = QStringLiteral("tervik_read_") + stored;
    CDaoRecordset rs(&db);
    // SQLite's = tells upper from lower case here, which is why the stored spelling from FindTable
    // is bound and not the caller's.
    if (!rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ? AND tbl_name = ?"),
                 {index, stored})
        || rs.IsEOF())
        return QString();
    return QStringLiteral(" INDEXED BY ") + CDaoDatabase::QuoteIdentifier(index);
}

// Looks first through a connection that may be read-only and opens a second one for writing only
// when the table has to be made. A table that is already there is enough, even in a read-only
// file, and its fields are not checked. why may be null and is set only on failure.
bool EnsureRegisterTable(QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    const QString path = RegisterDbPath();
    CDaoDatabase db;
    if (!OpenShared(db, path)) {
        if (path.isEmpty())
            return fail(QStringLiteral("не задан файл реестра"));
        if (!CDaoDatabase::IsServerName(path) && !CDataFolders::FileExists(path))
            return fail(QStringLiteral("файла реестра \"%1\" нет").arg(CDaoDatabase::ShownName(path)));
        return fail(QStringLiteral("файл реестра \"%1\" не открывается: %2")
                        .arg(CDaoDatabase::ShownName(path), OpenReason(path, db.LastError())));
    }
    if (db.HasTable(RegisterTableName(g_registerOwner)))
        return true;
    // A file that is no register is said as what it is, read-only or not.
    if (const QString notRegister = NoRegisterReason(db, RegisterRecordFieldNames()); !notRegister.isEmpty())
        return fail(QStringLiteral("файл реестра \"%1\": %2").arg(CDaoDatabase::ShownName(path), notRegister));
    if (!db.CanUpdate())
        return fail(RegisterReadOnlyReason(path));
    // Closed before the second connection opens, so that the two do not hold the file at the same
    // time.
    db.Close();
    CDaoDatabase writable;
    if (!writable.Open(path))
        return fail(QStringLiteral("файл реестра \"%1\" не открывается для записи: %2")
                        .arg(CDaoDatabase::ShownName(path), OpenReason(path, writable.LastError())));
    if (writable.CreateTable(RegisterTableName(g_registerOwner), RegisterTableFields()))
        return true;
    // The engine's "readonly database": the file or its folder, and whom to ask.
    const QString error = writable.LastError();
    // The refusal can come this late because SQLite may notice only at the first write that it
    // cannot change the file or make its journal.
    if (error.contains(QStringLiteral("readonly"), Qt::CaseInsensitive))
        return fail(RegisterReadOnlyReason(path) + QStringLiteral(" (") + error + QLatin1Char(')'));
    return fail(QStringLiteral("таблицу реестра не удалось создать в файле \"%1\": %2")
                    .arg(CDaoDatabase::ShownName(path), error));
}

// Empty text means there is nothing to report, which includes a register where the current owner
// has no table yet. Otherwise the result is a complete message that can be shown as it is.
QString RegisterDamageAtStart()
{
    const QString path = RegisterDbPath();
    // A server is not asked at start (it may be far); a missing file is
    // made when the register is first used.
    if (path.isEmpty() || CDaoDatabase::IsServerName(path) || !CDataFolders::FileExists(path))
        return QString();
    CDaoDatabase db;
    QString reason;
    // A file that does not open must leave with some reason, because an empty one is taken below
    // for a sound register; hence the stock words when the database gives none.
    if (!OpenShared(db, path))
        reason = db.LastError().isEmpty() ? QStringLiteral("файл не открывается") : db.LastError();
    else
        reason = NoRegisterReason(db, RegisterRecordFieldNames());
    if (reason.isEmpty())
        return QString();
    return CDaoDatabase::OpenFailureText(
        path, reason,
        QStringLiteral("Реестр и контроль сроков не работают, пока файл не восстановлен из резервной копии или не "
                       "выбран другой файл реестра в окне \"Пути к реестру и базам данным\". Программа не "
                       "записывает в этот файл."),
        QStringLiteral("Файл реестра поврежден и не может быть открыт."));
}

// Shows a message only when the file refuses to open; the other refusals just give false. There is
// no read-only try, since creating a table needs a writable file.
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
    // The check keeps a register table out of another kind of database: when the owner's table is
    // absent, the file may hold only other owners' tables or none.
    if (!db.CanUpdate() || !CheckRegisterTable(db, RegisterRecordFieldNames(), nullptr))
        return false;
    return db.CreateTable(RegisterTableName(g_registerOwner), RegisterTableFields());
}
