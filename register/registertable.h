#pragma once
// The register file ("registry.mdb") and its owners: the owner number and its
// setting, the owner's name from "tables.mdb", and the owner tables "book%d"
// whose rows are `RegisterRecord`s.
//
// Every operation opens the file itself and closes it before it returns; the
// register file is never created here, only tables inside it.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dbtypes.h"

// The register file of every register operation: the path set with
// `SetRegisterDbPath`, else `GetRegisterDbPath` of the current data folders.
QString RegisterDbPath();
// Points the register operations at another file ("" restores the default);
// used by tervik-tool and the tests.
void SetRegisterDbPath(const QString& path);

class CDaoDatabase;

// True when the register file exists (it is never created here).
bool RegisterFileExists();
// Opens the register file shared and read-write; when that fails and
// readOnlyRetry is set, exclusive and read-only (CanUpdate() then tells). A
// missing file is never created. False when it did not open.
bool OpenRegisterDb(CDaoDatabase& db, bool readOnlyRetry = true);
// A place's own text about a register that did not open (or opened only for
// reading where it is to be written), followed by the register's file and the
// reason: `db` is the one OpenRegisterDb was given.
QString RegisterOpenFailureText(const QString& text, const CDaoDatabase& db);
// Why the register file at `path` takes no change, for the user: the file
// (its rights and owner and whom to ask, when they are why) or its folder,
// in which the database engine keeps its journal beside the file (the
// folder's rights and owner and whom to ask); "файл реестра … доступен только
// для чтения" when neither is why (a disk mounted read-only says so).
QString RegisterReadOnlyReason(const QString& path);
// Whether the open register file holds a register for a reader of `fields`
// (fields of `RegisterRecord`): the current owner's table, when the file has
// one, has each of them; a file where the owner registered nothing yet has no
// table, or only other owners' "book%d" tables. False with the reason in *why
// (the fields the table lacks, or the other tables of a database that holds no
// register): the register's queries would fail on it and give 0 quietly, and
// its table must not be made there.
bool CheckRegisterTable(CDaoDatabase& db, const QStringList& fields, QString* why);
// The names of the fields of `RegisterRecord`: what CheckRegisterTable asks of
// an owner's table before anything reads or writes its records, or makes the
// table.
QStringList RegisterRecordFieldNames();
// The current owner's table name as a quoted identifier for query texts
// ("book100009" in quotes); SQLite matches it without regard to case.
QString QuotedRegisterTable();

// The greatest registration number (the leading whole number of a number
// text, stored in the 32-bit field Number) that a record may take: the next
// number offered after it, one more, still fits the field.
constexpr int kMostRegisterNumber = 2147483646;

// The owner number stored when none was ever chosen, and what it stands for:
// the company with UUID 9.
constexpr int kUnsetRegisterOwner = 1;
constexpr int kDefaultRegisterOwner = 100009;
// Owner numbers above this are companies ("юрлицо", UUID = number − 100000);
// the others are persons ("физлицо", UUID = number).
constexpr int kCompanyOwnerBase = 100000;

// Reads the "RegisterOwner" setting (created as 1 when missing), maps 1 to
// 100009, stores the result in `g_registerOwner` and returns it.
int LoadRegisterOwner();
// Writes the number to "RegisterOwner" and `g_registerOwner` as it is.
void SaveRegisterOwner(int owner);
// Looks the current owner up in "tables.mdb" and stores the name in
// `g_registerOwnerName`. "tables.mdb" that does not open gives "" (the global
// keeps its value); no record, or a failed query or read, gives
// "<не выбран>" (stored too when the query ran).
QString GetRegisterOwnerName();

// The owner table of an owner: "book%d".
QString RegisterTableName(int owner);

// Appends one text field as every text field of the register and binder
// tables is made: updatable, zero length allowed, not required, empty default.
void CreateTextField(QList<CDaoFieldInfo>& tableDef, const QString& name, long size);

// The 25 fields of `RegisterRecord` in table order: BookID, Number, NumberS,
// Date, KontragentID, Kontragent, Name, Status, Predmet, Price, Deb, Cred,
// Srok_isp, Srok_opl, Date_contr, Form_rasch, Otv, Body, NF, Temp_contr,
// Set_contr, Choice, m_Order, vtorDate, vtorNum. Price is a sum with kopecks
// (CURRENCY); tables made earlier declare it INTEGER and are read as they are.
QList<CDaoFieldInfo> RegisterRecord();

// The fields of `RegisterRecord` in the order in which a new owner table
// stores them: Body, the document's text (kilobytes, in the file's overflow
// pages), last, so that the engine reads a record's other columns without
// stepping through its text. The fields keep their positions up to Otv (16);
// NF to vtorNum stand one place earlier (17 to 23) and Body at 24. Tables made
// with Body at 17 are read as they are: every reader finds the fields after
// Otv by name, and the positional readers read BookID, Number, NumberS and
// Kontragent only.
QList<CDaoFieldInfo> RegisterTableFields();

// The current owner's table's reading index (CDaoDatabase::EnsureReadingIndex):
// the page's order (Date, Number, NumberS, vtorDate, vtorNum), then every other
// field but the key and Body, so that the page, the extract and the control
// journal read the index alone and never a record's text. Built the first
// time a page is built on a file open read-write (about 2 s for 100,000
// records, once); when it cannot be built the table is read without it.
void EnsureRegisterReadingIndex(CDaoDatabase& db);

// " INDEXED BY" and the reading index of the table (a register owner's or a
// binder's) that CDaoDatabase::EnsureReadingIndex made, for a query that reads
// only the short fields ("SELECT ... FROM " + quoted table + this): the engine
// then reads the index and no row of the table even when no condition of the
// query leads it there. Empty on a server, whose engine keeps the texts apart
// by itself, and when the table has no reading index.
QString ReadingIndexClause(CDaoDatabase& db, const QString& table);

// Makes sure that the current owner's table exists in the register file:
// true when it exists or was created; false when the file does not open, when
// it opened read-only and the table is missing, when the file is no register
// (CheckRegisterTable with every field of the record: the table is never made
// in another program's database), or when creating it failed. `why` then
// says which, for the user: the file and the reason (damaged, no register,
// read-only with whom to ask, missing).
bool EnsureRegisterTable(QString* why = nullptr);
// The message at program A's start about a register file that is damaged
// or no register (the file and the reason, and that nothing is written into
// it); empty when it opens as a register, when there is none yet, or on a
// server (not asked at start).
QString RegisterDamageAtStart();
// Creates the current owner's table with `RegisterTableFields`; a
// register file that does not open is reported with the database's text.
// False when no table was made (also in a file that is no register).
bool CreateRegisterTable();
