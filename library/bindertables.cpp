/*
 * Creates, renames and drops the database table behind a binder. The three public calls run alike:
 * open a local database object, ask HasTable whether there is anything to do, make the one change,
 * and report a refusal with the database's own detail. A false result therefore comes only after a
 * message has been shown.
 */
#include "library/bindertables.h"

#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "register/registertable.h"

namespace {

// Opens the binder database of the current data folders; reports a file that
// does not open, with what was not done (`kept`).
bool OpenBinderDatabase(CDaoDatabase& db, const QString& kept)
{
    const QString path = g_dataFolders.GetRegisterDbPath();
    if (db.Open(path))
        return true;
    ShowMessage(CDaoDatabase::OpenFailureText(path, db.LastError(), kept));
    return false;
}

void ReportBinderTableError(const QString& text, const CDaoDatabase& db)
{
    // The detail comes from the same object whose call just failed, so pass that `db` before using
    // it again. An empty detail leaves the text alone, without a blank second line.
    const QString detail = db.LastError();
    ShowMessage(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
}

CDaoFieldInfo BinderField(const char* name, int type, long size, int attributes)
{
    CDaoFieldInfo field;
    field.name = QString::fromLatin1(name);
    field.type = type;
    field.size = size;
    field.attributes = attributes;
    return field;
}

} // namespace

QList<CDaoFieldInfo> BinderRecordFields()
{
    QList<CDaoFieldInfo> fields;
    fields.append(BinderField("BookID", dbLong, 0, dbAutoIncrField));
    fields.append(BinderField("Number", dbLong, 8, 0));
    CreateTextField(fields, QStringLiteral("NumberS"), 10);
    fields.append(BinderField("Date", dbDate, 8, 0));
    fields.append(BinderField("Body", dbMemo, 10, 0));
    // Both bounds are included: f1 to f28 follow the five fields above, 5 + 28 = 33. The append
    // order is the field order.
    for (int i = 1; i <= 28; ++i)
        CreateTextField(fields, QString::asprintf("f%d", i), 255);
    return fields;
}

bool CreateBinderTable(const QString& name)
{
    CDaoDatabase db;
    if (!OpenBinderDatabase(db, QStringLiteral("Таблица подшивки \"%1\" в ней не создана.").arg(name)))
        return false;
    // A binder made again after it was excluded keeps its records.
    if (db.HasTable(name))
        return true;
    if (db.CreateTable(name, BinderRecordFields()))
        return true;
    ReportBinderTableError(QStringLiteral("Can't create the table \"%1\".").arg(name), db);
    return false;
}

bool RenameBinderTable(const QString& oldName, const QString& newName)
{
    CDaoDatabase db;
    if (!OpenBinderDatabase(db, QStringLiteral("Таблица подшивки \"%1\" в ней не переименована.").arg(oldName)))
        return false;
    // Tested before renaming, so a binder without a table can still take its new name. The new
    // name is not looked up here; a clash surfaces as a failed RenameTable.
    if (!db.HasTable(oldName))
        return true;
    if (db.RenameTable(oldName, newName))
        return true;
    ReportBinderTableError(QStringLiteral("Не удалось переименовать таблицу \"%1\" в \"%2\".").arg(oldName, newName), db);
    return false;
}

bool DeleteBinderTable(const QString& name)
{
    CDaoDatabase db;
    if (!OpenBinderDatabase(db, QStringLiteral("Таблица подшивки \"%1\" в ней не удалена.").arg(name)))
        return false;
    // An absent table is already the wanted result, so a repeated delete succeeds silently.
    if (!db.HasTable(name))
        return true;
    if (db.DeleteTable(name))
        return true;
    ReportBinderTableError(QStringLiteral("Can't delete the table \"%1\".").arg(name), db);
    return false;
}
