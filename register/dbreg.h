#pragma once
// CDbReg: one question about a register table, answered while the object is
// built: the last registration number in an order (mode 1) or the number of
// records that match a condition (mode 2). The object keeps the register file
// and the query open until it is destroyed; it writes no record.
//
// Program A asks the current owner's table of the register file (through its
// reading index, made first when the file can be written, as the register page
// makes it); program B asks one binder table of its binder database (the
// binder constructor). Only the count, or the last record's BookID, Number and
// NumberS, are read: never a document's text.
//
// Query texts: the order is a list of our own column names ("Number",
// "Date DESC, BookID"), checked before it is used; the condition is either
// empty or a complete condition beginning with "WHERE" whose values are "?"
// placeholders, bound from the value list (dates as date numbers).
#include <QString>
#include <QVariantList>
#include <memory>

class CDaoDatabase;
class CDaoRecordset;

// The modes of CDbReg.
enum DbRegMode : short {
    kDbRegLastNumber = 1, // m_value: Number of the last record in the order
    kDbRegCount = 2,      // m_value: the number of records selected
};

// A binder table of program B: the database file and the table in it.
struct CDbRegBinder {
    QString dbPath;
    QString tableName;
};

class CDbReg {
public:
    // Program A: the current owner's table (`g_registerOwner`) of the register
    // file (RegisterDbPath()). tableName is kept and not used. A missing file
    // opens nothing; a file that opens neither read-write nor exclusive and
    // read-only is reported ("The error of access to the archive"); a missing
    // table or a failing query gives 0 quietly.
    CDbReg(const QString& tableName, const QString& order, short mode, const QString& condition = QString(),
           const QVariantList& conditionValues = {});
    // Program B: a binder table. No read-only retry and no message: a file
    // that does not open gives 0.
    CDbReg(const CDbRegBinder& binder, const QString& order, short mode, const QString& condition = QString(),
           const QVariantList& conditionValues = {});
    virtual ~CDbReg();
    CDbReg(const CDbReg&) = delete;
    CDbReg& operator=(const CDbReg&) = delete;

    // The Number (field 1) of the last record of the open query, its NumberS
    // (field 2) into m_lastNumberText; 0 when the query has no record (or
    // none is open); 1 when the file does not exist.
    int ReadLastNumber();

    // Whether an order text is a list of column names, each optionally
    // followed by ASC or DESC, separated by commas.
    static bool IsColumnList(const QString& order);
    // An order (a column list) with each column's direction turned round.
    static QString ReversedOrder(const QString& order);

    QString m_lastNumberText;
    int m_value = 0;
    std::unique_ptr<CDaoRecordset> m_recordset;
    QString m_tableName;
    QString m_dbPath;
    std::unique_ptr<CDaoDatabase> m_database;

private:
    void Run(bool binder, const QString& order, short mode, const QString& condition,
             const QVariantList& conditionValues);
    // Opens the query on the open database and computes m_value; false when
    // the query or the reading failed (m_value is then 0).
    bool Answer(const QString& table, const QString& order, short mode, const QString& condition,
                const QVariantList& conditionValues);
    // Reads the last record's Number and NumberS; true also for an empty
    // query (*number 0), false when reading failed.
    bool ReadLast(int* number);
};

// The registration number offered for the next document of program A: 1
// without a register file, else the greatest Number of the current owner's
// table plus 1 (1 for an empty or missing table);
// kRegisterNumbersUsedUp when the greatest Number is kMostRegisterNumber or
// more: no number after it fits the register.
int NextFreeRegisterNumber();
