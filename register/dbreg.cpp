#include "register/dbreg.h"

#include <QRegularExpression>

#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/recordset.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

bool DbRegFileExists(const QString& path) { return !path.isEmpty() && CDataFolders::FileExists(path); }

} // namespace

CDbReg::CDbReg(const QString& tableName, const QString& order, short mode, const QString& condition,
               const QVariantList& conditionValues)
{
    m_dbPath = RegisterDbPath();
    m_tableName = tableName;
    Run(false, order, mode, condition, conditionValues);
}

CDbReg::CDbReg(const CDbRegBinder& binder, const QString& order, short mode, const QString& condition,
               const QVariantList& conditionValues)
{
    m_dbPath = binder.dbPath;
    m_tableName = binder.tableName;
    Run(true, order, mode, condition, conditionValues);
}

CDbReg::~CDbReg()
{
    if (m_recordset) {
        m_recordset->Close();
        m_recordset.reset();
    }
    if (m_database) {
        m_database->Close();
        m_database.reset();
    }
}

QString CDbReg::ReversedOrder(const QString& order)
{
    // Each column's direction turned round; the engine puts NULL first in an
    // ascending order and last in a descending one, so the first record of the
    // reversed order is the last of the order.
    QStringList reversed;
    for (const QString& part : order.split(QLatin1Char(','))) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const bool descending = words.size() > 1 && words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        reversed.append(words.first() + (descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    }
    return reversed.join(QStringLiteral(", "));
}

bool CDbReg::IsColumnList(const QString& order)
{
    static const QRegularExpression column(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (order.trimmed().isEmpty())
        return false;
    const QStringList parts = order.split(QLatin1Char(','));
    for (const QString& part : parts) {
        if (!column.match(part).hasMatch())
            return false;
    }
    return true;
}

void CDbReg::Run(bool binder, const QString& order, short mode, const QString& condition,
                 const QVariantList& conditionValues)
{
    if (!DbRegFileExists(m_dbPath))
        return;
    m_database = std::make_unique<CDaoDatabase>();
    if (!m_database->Open(m_dbPath)) {
        // Program B gives up at once; program A tries once more, exclusive and
        // read-only, and says so when that fails too.
        if (binder || !m_database->Open(m_dbPath, true, true)) {
            if (!binder)
                ShowMessage(CDaoDatabase::OpenFailureText(m_dbPath, m_database->LastError(), QString(),
                                                          QStringLiteral("Ошибка доступа к архиву")),
                            MsgButtons::Ok, MsgIcon::Warning);
            m_database->Close();
            return;
        }
    }
    // Program A's table is read through its reading index when the file has
    // one; a question never writes to the file (the register page and a
    // saved card make the index).
    const QString table = binder ? m_tableName : RegisterTableName(g_registerOwner);
    if (!Answer(table, order, mode, condition, conditionValues)) {
        m_value = 0;
        if (m_recordset)
            m_recordset->Close();
        m_database->Close();
    }
}

bool CDbReg::Answer(const QString& table, const QString& order, short mode, const QString& condition,
                    const QVariantList& conditionValues)
{
    if (!IsColumnList(order))
        return false;
    static const QRegularExpression where(QStringLiteral("^WHERE\\s"), QRegularExpression::CaseInsensitiveOption);
    const QString condition1 = condition.trimmed();
    if (!condition1.isEmpty() && !where.match(condition1).hasMatch())
        return false;
    // The table as stored, quoted; a missing table is a failing query.
    const QString quoted = m_database->QuotedTable(table);
    if (quoted.isEmpty())
        return false;
    // Only what the answer needs is asked for: the count, or the last record's
    // BookID, Number and NumberS (fields 0 to 2) as the first of the reversed
    // order, so that no document's text is read. Of records equal in the order
    // the last is the one stored last, as when the whole table was read.
    const QString source = quoted + ReadingIndexClause(*m_database, table);
    const QString filter = condition1.isEmpty() ? QString() : QLatin1Char(' ') + condition1;
    QString sql;
    if (mode == kDbRegCount)
        sql = QStringLiteral("SELECT COUNT(*) FROM ") + source + filter;
    else
        sql = QStringLiteral("SELECT BookID, Number, NumberS FROM ") + source + filter + QStringLiteral(" ORDER BY ") +
              ReversedOrder(order) + QStringLiteral(", BookID DESC LIMIT 1");

    m_recordset = std::make_unique<CDaoRecordset>(m_database.get());
    if (!m_recordset->Open(sql, conditionValues))
        return false;
    if (mode == kDbRegLastNumber) {
        int last = 0;
        if (!ReadLast(&last))
            return false;
        m_value = last;
    } else if (mode == kDbRegCount) {
        if (m_recordset->IsEOF())
            return false;
        m_value = m_recordset->GetFieldValue(0).toInt();
    }
    return true;
}

int CDbReg::ReadLastNumber()
{
    if (!DbRegFileExists(m_dbPath))
        return 1;
    int last = 0;
    return ReadLast(&last) ? last : 0;
}

bool CDbReg::ReadLast(int* number)
{
    *number = 0;
    if (!m_recordset || !m_recordset->IsOpen())
        return false;
    if (m_recordset->GetRecordCount() == 0)
        return true;
    QVariant value;
    if (!m_recordset->MoveLast() || !m_recordset->GetFieldValue(1, value))
        return false;
    m_lastNumberText = m_recordset->GetFieldText(2);
    *number = value.toInt();
    return true;
}

int NextFreeRegisterNumber()
{
    if (!DbRegFileExists(RegisterDbPath()))
        return 1;
    const CDbReg last(QString(), QStringLiteral("Number"), kDbRegLastNumber);
    // Once the greatest number that fits is taken (or a register written
    // before numbers were kept within the range holds a greater one), no
    // number after it fits: the numbers are used up, and none is offered,
    // never one the card refuses nor one wrapped round.
    if (last.m_value >= kMostRegisterNumber)
        return kRegisterNumbersUsedUp;
    return last.m_value + 1;
}
