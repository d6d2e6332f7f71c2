/*
 * Turns the main records of the owner's table into sorted lines of text, searches those lines and
 * fetches the registration data of one chosen record. Load has to run first, because Search only
 * filters the entries held in memory. ReadOutputs does not use that list: it opens the register
 * again and looks the record up by key, so it returns what is stored at that moment.
 */
#include "register/contractlist.h"

#include <algorithm>
#include <optional>

#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "register/registertable.h"
#include "document/appstate.h"

namespace {

const QString kContractListUnavailable = QStringLiteral(
    "Реестр недоступен. Проверьте расположение реестра и разрешения на доступ в окне \"Пути к реестру и базам "
    "данным\".");

QString TextOrEmpty(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return value.toString();
}

// A date number of the register as a date; nothing for NULL or an invalid number.
std::optional<QDate> ContractListDateOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Text that is no number converts to 0, which is itself a valid OLE date (30.12.1899); without
    // this flag it would appear as a real date.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return DateFromOleDate(number);
}

void ChopTrailingSpace(QString& text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
}

// Alphabetical, case ignored; equal lines keep BookID order (stable sort).
bool ContractLineLess(const ContractEntry& a, const ContractEntry& b)
{
    const int folded = a.line.compare(b.line, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    // Decides only between lines that differ in case alone; identical lines compare as not less
    // either way, which the stable sort needs to keep their order.
    return a.line.compare(b.line, Qt::CaseSensitive) < 0;
}

} // namespace

QString ContractLineText(const QVariant& name, const QVariant& numberText, const QVariant& date)
{
    // Only the name is lower-cased. " Договор Аренды ", "12/3" and 45000 give "договор аренды
    // №12/3 от 15.03.2023 г."; without a date, "от" and "г." remain with nothing between them.
    QString line = TextOrEmpty(name).trimmed().toLower();
    line += QStringLiteral(" №");
    line += TextOrEmpty(numberText);
    line += QStringLiteral(" от ");
    if (const std::optional<QDate> day = ContractListDateOf(date))
        line += QString::asprintf("%02d.%02d.%04d", day->day(), day->month(), day->year());
    line += QStringLiteral(" г. ");
    line.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    ChopTrailingSpace(line);
    while (line.endsWith(QLatin1Char(',')))
        line.chop(1);
    ChopTrailingSpace(line);
    return line;
}

QString ContractCountText(int shown, int total) { return QString::asprintf("%d из %d ", shown, total); }

bool CContractList::Load(bool ensureTable)
{
    // Emptied before anything can fail, so a failed load never leaves the previous entries behind.
    m_entries.clear();
    if (ensureTable)
        EnsureRegisterTable();
    CDaoDatabase db;
    if (!OpenRegisterDb(db)) {
        ShowMessage(RegisterOpenFailureText(kContractListUnavailable, db), MsgButtons::Ok);
        return false;
    }
    // A missing table counts as success with no entries, and returning here keeps the query from
    // running against it.
    if (!ensureTable && !db.HasTable(RegisterTableName(g_registerOwner)))
        return true;
    // The fields of the list alone, through the reading index as the register
    // page reads them: no document's text is read.
    EnsureRegisterReadingIndex(db);
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT BookID, Name, NumberS, Date FROM ") + QuotedRegisterTable()
                 + ReadingIndexClause(db, RegisterTableName(g_registerOwner))
                 + QStringLiteral(" WHERE KontragentID=? ORDER BY BookID"),
                 {0})) {
        ShowMessage(rs.LastError(), MsgButtons::Ok);
        return false;
    }
    // A negative index is passed on as a null value, so the record keeps its line with that part
    // empty.
    const int nameField = rs.GetFieldIndex(QStringLiteral("Name"));
    const int numberField = rs.GetFieldIndex(QStringLiteral("NumberS"));
    const int dateField = rs.GetFieldIndex(QStringLiteral("Date"));
    for (bool more = !rs.IsEOF(); more; more = rs.MoveNext() && !rs.IsEOF()) {
        ContractEntry entry;
        entry.bookId = rs.GetFieldValue(0).toInt();
        entry.line = ContractLineText(nameField < 0 ? QVariant() : rs.GetFieldValue(nameField),
                                      numberField < 0 ? QVariant() : rs.GetFieldValue(numberField),
                                      dateField < 0 ? QVariant() : rs.GetFieldValue(dateField));
        m_entries.append(entry);
    }
    // Rows arrive in BookID order, and a plain sort could lose that order among equal lines.
    std::stable_sort(m_entries.begin(), m_entries.end(), ContractLineLess);
    return true;
}

QList<ContractEntry> CContractList::Search(const QString& text) const
{
    // The text is not trimmed: "№12 " finds "№12 от" but not "№12/3 от".
    const QString wanted = text.toUpper();
    QList<ContractEntry> shown;
    for (const ContractEntry& entry : m_entries) {
        if (wanted.isEmpty() || entry.line.toUpper().contains(wanted))
            shown.append(entry);
    }
    return shown;
}

bool CContractList::ReadOutputs(int bookId, ContractOutputs* outputs)
{
    CDaoDatabase db;
    if (!OpenRegisterDb(db))
        return false;
    CDaoRecordset rs(&db);
    // Fails without a message and leaves the outputs untouched. The fields below are read by their
    // position in this SELECT.
    if (!rs.Open(QStringLiteral("SELECT BookID, Number, NumberS, Date FROM ") + QuotedRegisterTable()
                     + QStringLiteral(" WHERE BookID=?"),
                 {bookId})
        || rs.IsEOF())
        return false;
    outputs->bookId = rs.GetFieldValue(0).toInt();
    outputs->number = rs.GetFieldValue(1).toInt();
    outputs->numberText = rs.GetFieldText(2);
    // Reset first, so a null or unusable date does not leave the caller's earlier value in place.
    outputs->date = QDateTime();
    const QVariant date = rs.GetFieldValue(3);
    bool ok = false;
    const double number = date.toDouble(&ok);
    if (!date.isNull() && ok) {
        if (const std::optional<QDateTime> value = DateTimeFromOleDate(number))
            outputs->date = *value;
    }
    return true;
}
