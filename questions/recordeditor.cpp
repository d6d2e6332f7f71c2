/*
 * Loads one database record into a single dialog page and, on OK, writes the edited rows back,
 * along with the page widths kept in a layout file beside the database. The constructor reads the
 * fields, turns each stored value into text and builds a row from it; SaveRecord turns the texts
 * back into values for one UPDATE with bound parameters. Rows, stored values and shown values
 * share one numbering: field j belongs to entry j - 1, because field 0 is the key and gets no row.
 * OnCommand saves the record first and the widths only once that has worked.
 */
#include "questions/recordeditor.h"

#include <QFileInfo>
#include <cmath>
#include <exception>

#include "fields/numberwords.h"
#include "model/datetext.h"
#include "model/fileaccess.h"
#include "model/sharedshellfile.h"
#include "model/numbertext.h"
#include "model/usersettings.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/datepicture.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"
#include "platform/russiandate.h"
#include "questions/dialogids.h"
#include "questions/dynamicdialog.h"

namespace recordeditor_detail {

// Falls back to a comma when the settings hold a null character, which would otherwise end up
// inside the number texts.
QChar DecimalSymbol()
{
    const QChar decimal(g_userSettings.decimalSeparator);
    return decimal.isNull() ? QLatin1Char(',') : decimal;
}

bool IsTextType(int fieldType)
{
    return fieldType == dbText || fieldType == dbMemo;
}

// A boolean column counts as a whole number here, so it is edited as a number; RecordValueFromText
// gives it the 16-bit range, and both 1 and -1 fit.
bool IsWholeNumberType(int fieldType)
{
    return fieldType == dbBoolean || fieldType == dbByte || fieldType == dbInteger || fieldType == dbLong;
}

bool IsFractionType(int fieldType)
{
    return fieldType == dbCurrency || fieldType == dbSingle || fieldType == dbDouble;
}

// A number typed into a number column, read whole by the one number reader
// (CParserNumbers::ReadWholeNumber): «1 2345», «1e5», «+5» or «−5» is no
// number. A currency column keeps four fraction digits; more is refused, not
// cut. False with the reason in *why when the text is no number.
bool ReadUserNumber(const QString& text, int fieldType, double* number, QString* why)
{
    const NumberReading reading = CParserNumbers::ReadWholeNumber(text);
    if (!reading.Ok()) {
        *why = reading.Reason();
        return false;
    }
    constexpr int kCurrencyFractionDigits = 4;
    // The limit counts fraction digits instead of rounding: 12,34567 has five, so a currency
    // column refuses it while a double column takes it. *number is left untouched on either
    // refusal.
    if (fieldType == dbCurrency && reading.fraction.size() > kCurrencyFractionDigits) {
        *why = QStringLiteral("в нём больше четырёх цифр после запятой, а денежное поле хранит только четыре");
        return false;
    }
    *number = reading.Value();
    return true;
}

// The size test keeps the cast to qlonglong within range. Other values get 15 significant digits,
// so 0.1 + 0.2 is written as 0,3 (with a comma as the symbol) and 1e20 as 1e+20. The text can
// therefore be less exact than the value, which is why SaveRecord goes back to the stored value
// for an unchanged row.
QString WriteUserNumber(double value)
{
    QString text;
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        text = QString::number(qlonglong(value));
    else
        text = QString::number(value, 'g', 15);
    // QString::number writes a point whatever the locale, so the user's symbol has to be put in
    // afterwards.
    text.replace(QLatin1Char('.'), DecimalSymbol());
    return text;
}

QString TitleCaseWords(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
            wordStart = true;
        } else if (wordStart) {
            out[i] = c.toUpper();
            // The first character after a separator uses up the flag even if it has no capital
            // form, so "2nd" stays "2nd" and does not become "2Nd".
            wordStart = false;
        }
    }
    return out;
}

// The label width is clamped before it is narrowed to 16 bits; without that 70000 would wrap to
// 4464 and a negative width would turn into a large one. The dialog width is stored as given.
void SetWidths(CPun& header, double width, int labelWidth)
{
    header.real1 = width;
    header.val5 = uint16_t(qBound(0, labelWidth, 65535));
}

} // namespace recordeditor_detail

using namespace recordeditor_detail;

QString RecordValueText(const QVariant& value, int fieldType)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.typeId();
    if (type == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (type == QMetaType::QString)
        return value.toString();
    if (fieldType == dbDate) {
        // Only the day is shown: 45356 and 45356.5 both give 05.03.2024. The time part survives
        // only through the stored value that SaveRecord reuses. A number that is no valid date
        // falls back to its plain text.
        if (const auto date = DateFromOleDate(value.toDouble()))
            return FormatDatePicture(*date, QStringLiteral("dd.MM.yyyy"));
        return value.toString();
    }
    if (type == QMetaType::Double)
        return WriteUserNumber(value.toDouble());
    return value.toString();
}

bool RecordValueFromText(const QString& text, int fieldType, QVariant* value, QString* why)
{
    // Leaves *value untouched and accepts a null `why`, so a caller must look at the result before
    // using the value.
    auto refuse = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Text columns are handled before the blank test, so an empty text stays an empty string and
    // surrounding blanks are kept.
    if (IsTextType(fieldType)) {
        *value = text;
        return true;
    }
    if (text.trimmed().isEmpty()) {
        *value = QVariant();
        return true;
    }
    if (fieldType == dbDate) {
        const auto number = ReadRussianDateNumber(text);
        if (!number)
            return refuse(QStringLiteral("ожидается дата (например, 05.03.2024)"));
        *value = *number;
        return true;
    }
    if (IsWholeNumberType(fieldType) || IsFractionType(fieldType)) {
        double number = 0;
        QString reason;
        if (!ReadUserNumber(text, fieldType, &number, &reason))
            return refuse(QStringLiteral("ожидается число: %1").arg(reason));
        if (IsFractionType(fieldType)) {
            // A double can hold magnitudes that a single-precision column cannot, so 1e39 is
            // refused here although it was read without trouble.
            if (fieldType == dbSingle && std::fabs(number) > 3.4e38)
                return refuse(QStringLiteral("число слишком велико"));
            *value = number;
            return true;
        }
        // A fraction is refused, not cut: 2,5 does not quietly become 2.
        if (number != std::floor(number))
            return refuse(QStringLiteral("ожидается целое число"));
        // Starts from the 32-bit range of a long column and narrows it for the smaller types. For
        // example, 300 in a byte column is refused with the limits 0 … 255. The comparison is made
        // on the double, before the cast to qlonglong, so a huge number cannot overflow it.
        double low = -2147483648.0, high = 2147483647.0;
        if (fieldType == dbByte) {
            low = 0;
            high = 255;
        } else if (fieldType == dbInteger || fieldType == dbBoolean) {
            low = -32768;
            high = 32767;
        }
        if (number < low || number > high)
            return refuse(QStringLiteral("число вне допустимых пределов (%1 … %2)")
                              .arg(qlonglong(low))
                              .arg(qlonglong(high)));
        *value = qlonglong(number);
        return true;
    }
    if (fieldType == dbBinary || fieldType == dbLongBinary) {
        *value = text.toUtf8();
        return true;
    }
    *value = text;
    return true;
}

int RecordRowKind(int row, const QString& shownValue, int fieldType)
{
    // Row 0 is the first field after the key. It is plain text whatever its column type, so a
    // wrong number or date there is caught only by the conversion in SaveRecord.
    if (row == 0)
        return VarTypeText;
    // A row the question page checks (a date, a number) takes its value back
    // unchanged: a stored value that the check would refuse («1e+20» in a
    // number column) makes the row a plain one, which the column's own
    // conversion reads on OK.
    const bool empty = shownValue.trimmed().isEmpty();
    // The condition groups as (empty || readable) ? date : list. An empty value keeps the date
    // kind, so a date can still be entered in a row that was NULL.
    if (fieldType == dbDate)
        return empty || DynamicDialog::IsReadableDate(shownValue) ? VarTypeDate : VarTypeList;
    if (IsWholeNumberType(fieldType) || IsFractionType(fieldType))
        return empty || CParserNumbers::ReadWholeNumber(shownValue).Ok() ? VarTypeNumber : VarTypeList;
    // A text column takes any text, whatever it looks like.
    return VarTypeList;
}
QString RecordEditorCaption(const QString& table)
{
    return QLatin1Char(' ') + TitleCaseWords(table);
}

QString RecordLayoutPath(const QString& databasePath, const QString& table)
{
    // One plain file name: nothing that names another folder or leaves this one.
    if (table.isEmpty() || table == QStringLiteral(".") || table == QStringLiteral("..")
        || table.contains(QLatin1Char('/')) || table.contains(QLatin1Char('\\')))
        return QString();
    for (const QChar c : table)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
    if (databasePath.isEmpty())
        return QString();
    // absolutePath resolves a relative database path against the current directory. A database
    // D:/base/ref.mdb with the table Types gives D:/base/Types.dsc.
    const QString folder = QFileInfo(databasePath).absolutePath();
    const QString path = folder + QLatin1Char('/') + table + QStringLiteral(".dsc");
    // Parses the finished path again and drops it if the file would land in another folder, in
    // case a name got past the character tests above.
    if (QFileInfo(path).absolutePath() != folder)
        return QString();
    return path;
}

// ---------------------------------------------------------------- the page

DynamicDlgFields2::DynamicDlgFields2(CDaoDatabase& database_, const QString& table, int recordId_,
                                     QObject* parentWindow_)
    : DynamicDlgData(nullptr, QString(), CShell(), 0, parentWindow_),
      database(database_),
      recordId(recordId_)
{
    readOnlyMode = 0;
    labelColumnFollowsRightEdge = false;
    tableName = database.FindTable(table);
    // The page is added before anything can fail, so the caption and default widths exist even
    // when loading stops early. Each early return leaves m_loaded false and layoutPath empty,
    // which makes SaveRecord refuse and SaveLayout do nothing.
    CRaz& page = *pages.sections.Add();
    page.header.text3 = QStringLiteral("Tahoma");
    page.header.val0 = 8;
    SetWidths(page.header, kRecordEditorWidth, kRecordEditorLabelWidth);
    page.header.text1 = RecordEditorCaption(tableName.isEmpty() ? table : tableName);

    if (tableName.isEmpty()) {
        m_loadError = QStringLiteral("Таблица «%1» не найдена.").arg(table);
        return;
    }
    if (!database.GetFields(tableName, fields) || fields.isEmpty()) {
        m_loadError = database.LastError();
        return;
    }
    CDaoRecordset records(&database);
    // The record is looked up by the table's first field, which is taken as the key; the id is
    // bound as a parameter and not pasted into the statement.
    const QString sql = QStringLiteral("SELECT * FROM ") + database.QuotedTable(tableName) + QStringLiteral(" WHERE ")
        + CDaoDatabase::QuoteIdentifier(fields.first().name) + QStringLiteral("=?");
    if (!records.Open(sql, {recordId})) {
        m_loadError = records.LastError();
        return;
    }
    if (records.IsEOF()) {
        m_loadError = QStringLiteral("Запись не найдена.");
        return;
    }
    for (int j = 1; j < fields.size(); ++j) {
        const CDaoFieldInfo& field = fields.at(j);
        QVariant value;
        const int index = records.GetFieldIndex(field.name);
        if (index < 0 || !records.GetFieldValue(index, value))
            value = QVariant();
        const QString shown = RecordValueText(value, field.type);
        // Both lists must grow together with the page's rows, in field order, since SaveRecord
        // matches them by position. The shown text is kept to detect edits and the stored value to
        // write back when there are none.
        storedValues.append(value);
        shownValues.append(shown);
        CPar& row = *page.paragraphs.Add();
        row.header.kind = uint16_t(RecordRowKind(j - 1, shown, field.type));
        row.header.text1 = field.name;
        row.header.text2 = shown;
        row.header.text3 = field.name;
        row.header.real1 = -1;
    }
    // Set only after every row is built. ReadLayout comes last because it needs the table name and
    // the page.
    m_loaded = true;
    ReadLayout();
}

DynamicDlgFields2::~DynamicDlgFields2() = default;

void DynamicDlgFields2::ReadLayout()
{
    layoutPath = RecordLayoutPath(database.GetName(), tableName);
    CRaz* page = pages.GetRaz(0);
    // Resets the page and the in-memory layout together, so that both hold the same widths.
    auto useDefaults = [&] {
        layout = CShell();
        SetWidths(layout.sections.Add()->header, kRecordEditorWidth, kRecordEditorLabelWidth);
        SetWidths(page->header, kRecordEditorWidth, kRecordEditorLabelWidth);
    };
    if (layoutPath.isEmpty()) {
        useDefaults();
        return;
    }
    const FileRead read = ReadFileWhole(layoutPath);
    if (read.status == FileRead::Status::Missing) {
        useDefaults();
        // The page already has its defaults, so the result is ignored: failing to create the file
        // does not keep the editor from opening.
        StoreLayout(kRecordEditorWidth, kRecordEditorLabelWidth, true);
        return;
    }
    // A layout that cannot be read, or is damaged, is shown with the default
    // widths; it is never written over (SaveLayout).
    CShell stored;
    // One null pointer covers three cases: a failed read, bytes that do not parse, and a layout
    // without any section.
    CRaz* section = read.IsRead() && ReadShellBytes(read.bytes, stored) ? stored.GetRaz(0) : nullptr;
    if (!section) {
        useDefaults();
        return;
    }
    // `section` points into `stored`, so its widths are copied out before `stored` is moved away.
    SetWidths(page->header, section->header.real1, section->header.val5);
    layout = std::move(stored);
}

bool DynamicDlgFields2::StoreLayout(double width, int labelWidth, bool onlyWhenMissing)
{
    // The layout file is shared between the programs: under its lock, read
    // again, this side's widths put into what the file holds now, written
    // whole. The locked part only says what happened; the user is told once
    // the lock is let go.
    enum class Outcome { Written, Kept, Busy, Unreadable, Damaged, WriteFailed };
    QString busy;
    CShell present;
    // The lambda's scope is the lifetime of the lock: it is released on every return, before the
    // switch below can open a message box and wait for the user.
    const Outcome outcome = [&] {
        const CSharedFileLock lock(layoutPath);
        if (lock.IsBusy()) {
            busy = lock.Error();
            return Outcome::Busy;
        }
        const FileRead read = ReadFileWhole(layoutPath);
        // The earlier check in ReadLayout ran without the lock, so the file may exist by now. In
        // this mode an unreadable or damaged file also ends here, silently and as a success.
        if (onlyWhenMissing && read.status != FileRead::Status::Missing)
            return Outcome::Kept; // another program made it meanwhile: its widths stay
        if (read.status == FileRead::Status::Unreadable)
            return Outcome::Unreadable;
        // A missing file passes both checks and leaves `present` empty; a good one fills it, so
        // its other sections and settings are written back along with the new widths.
        if (read.IsRead() && !ReadShellBytes(read.bytes, present))
            return Outcome::Damaged;
        // A new or empty layout has no section yet, and GetRaz(0) below needs one.
        if (present.GetCount() == 0)
            present.sections.Add();
        SetWidths(present.GetRaz(0)->header, width, labelWidth);
        if (!WriteArchiveWhole(layoutPath, [&present](CArchive& ar) { present.Serialize(ar); }))
            return Outcome::WriteFailed;
        return Outcome::Written;
    }();
    switch (outcome) {
    case Outcome::Written:
        // The member takes over what was written, including anything another program had added to
        // the file in the meantime.
        layout = std::move(present);
        return true;
    case Outcome::Kept:
        return true;
    case Outcome::Busy:
        // A busy lock is reported only when the user is saving; while the editor is opening it is
        // passed over, since the default widths are already in use.
        if (!onlyWhenMissing)
            ShowMessage(busy, MsgButtons::Ok);
        return false;
    case Outcome::Unreadable:
        ReportReadFailure(layoutPath);
        return false;
    case Outcome::Damaged:
        ReportDamagedFile(layoutPath);
        return false;
    case Outcome::WriteFailed:
        ReportWriteFailure(layoutPath);
        return false;
    }
    return false;
}

bool DynamicDlgFields2::SaveLayout()
{
    // Having no layout file counts as success, because there is nothing to store.
    if (layoutPath.isEmpty())
        return true;
    const CRaz* page = pages.GetRaz(0);
    return StoreLayout(page->header.real1, page->header.val5, false);
}

bool DynamicDlgFields2::SaveRecord(QString* error, bool* valueError, bool* missing)
{
    if (valueError)
        *valueError = false;
    if (missing)
        *missing = false;
    CRaz* page = pages.GetRaz(0);
    if (!m_loaded || !page) {
        if (error)
            *error = m_loadError;
        return false;
    }

    // Every value converted first: nothing is written while one does not fit.
    QStringList refused;
    QStringList assignments;
    QVariantList params;
    for (int j = 1; j < fields.size(); ++j) {
        const CPar* row = page->GetPar(j - 1);
        const CDaoFieldInfo& field = fields.at(j);
        // A row that cannot be found on the page falls back to its first text and so counts as
        // unchanged.
        const QString text = row ? row->header.text2 : shownValues.at(j - 1);
        QVariant value;
        // Compares texts, not values. A stored 45356.5 shown as 05.03.2024 keeps its half day as
        // long as the text is the same, even if the user retyped it; a conversion would lose it.
        if (text == shownValues.at(j - 1)) {
            value = storedValues.at(j - 1); // unchanged: the stored value exactly
        } else {
            QString why;
            if (!RecordValueFromText(text, field.type, &value, &why)) {
                // Collects the refusal and goes on, so the user sees all the values that do not
                // fit in one message.
                refused.append(QStringLiteral("«%1»: %2").arg(field.name, why));
                continue;
            }
        }
        // Unchanged fields are listed too. Assignments and parameters must be appended in pairs,
        // because the question marks are filled by position.
        assignments.append(CDaoDatabase::QuoteIdentifier(field.name) + QStringLiteral("=?"));
        params.append(value);
    }
    if (!refused.isEmpty()) {
        if (valueError)
            *valueError = true;
        if (error)
            *error = QStringLiteral("Значения не подходят к полям записи:\n") + refused.join(QLatin1Char('\n'));
        return false;
    }

    const QString quotedTable = database.QuotedTable(tableName);
    const QString key = CDaoDatabase::QuoteIdentifier(fields.first().name);
    // Also false when the query itself cannot be opened, so that case is reported as a missing
    // record.
    auto recordExists = [&] {
        CDaoRecordset records(&database);
        return records.Open(QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + quotedTable
                                + QStringLiteral(" WHERE ") + key + QStringLiteral("=?"),
                            {recordId})
            && !records.IsEOF();
    };
    auto reportMissing = [&] {
        if (missing)
            *missing = true;
        if (error)
            *error = QStringLiteral("Запись не найдена: она удалена из таблицы «%1». Изменения не сохранены.")
                         .arg(tableName);
        return false;
    };
    if (quotedTable.isEmpty())
        return reportMissing();
    // A table with only a key field has nothing to set, and an UPDATE without assignments is not
    // valid SQL; the save then only confirms that the record is still there.
    if (assignments.isEmpty())
        return recordExists() ? true : reportMissing();

    // One statement: every field is written or none.
    params.append(recordId);
    // The id was appended last to match the final question mark. With the fields Id, Name and Age
    // and record 7, the statement sets Name=?,Age=? where Id=?, with the parameters name, age, 7.
    const QString sql = QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ")
        + assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") + key + QStringLiteral("=?");
    if (!database.Execute(sql, params)) {
        if (error)
            *error = QStringLiteral("Запись не сохранена: ") + database.LastError();
        return false;
    }
    // A statement that runs without error but touches no row means the key no longer matches a
    // record.
    if (database.RowsAffected() == 0)
        return reportMissing();
    return true;
}

void DynamicDlgFields2::OnCommand(int id, int notification)
{
    if (id == dlgid::kOk || id == dlgid::kOkAlias) {
        QString error;
        bool valueError = false;
        bool missing = false;
        if (!SaveRecord(&error, &valueError, &missing)) {
            ShowMessage(error, MsgButtons::Ok, MsgIcon::Warning);
            // With the record gone, another try cannot succeed, so the dialog is closed as
            // cancelled after the message.
            if (missing)
                DynamicDialog::OnCommand(dlgid::kCancel, notification);
            return; // a value error or a failed write: the editor stays open
        }
        // The result is not checked: the record is already written, and StoreLayout reports its
        // own failures, so the dialog closes either way.
        SaveLayout();
        // Calls DynamicDialog directly, passing over DynamicDlgData's own handling of OK, and
        // passes kOk even when the alias was pressed.
        DynamicDialog::OnCommand(dlgid::kOk, notification);
        return;
    }
    // Everything else, Cancel included, goes to the base page without saving the record or the
    // widths here.
    DynamicDlgData::OnCommand(id, notification);
}
