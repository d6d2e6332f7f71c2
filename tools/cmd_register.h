#pragma once
// The subcommands of "tervik-tool register" that live in files of their own.
// The dispatcher (cmd_register.cpp) has already pointed the register at the
// file of --db (which exists), set the owner of --owner and installed the
// register's services; args are what follows the subcommand's name.
// Each returns the tool's exit status: 0 done; 1 a file, template or answers
// unreadable; 2 bad usage or an unreadable date; 3 refused or failed, nothing
// written.
#include <QString>
#include <QStringList>

class CDaoDatabase;

namespace register_command {

// Opens the register of --db for reading; false, with the reason on standard
// error, when it cannot be read as a database or is no register (its owner
// table lacks a field of the register's record, or the database holds other
// tables and no owner's table): the command then exits 1. Every command on
// the register makes this one check, so that a table one command refuses is
// refused by every other.
bool OpenRegisterForTool(CDaoDatabase& db);

// add TEMPLATE.adf [--answers FILE.json] [--number TEXT] [--date TEXT] [--main ID]
int Add(const QStringList& args);
// contracts [--search TEXT]
int Contracts(const QStringList& args);
// page [--template FILE] [--from DATE --to DATE] [--selection all|active|inactive] [--supplements yes|no]
int Page(const QStringList& args);
// control [--template FILE] [--today DATE] [--period 0..3]
int Control(const QStringList& args);
// set-control ID --date DATE --period 0..5 [--task TEXT] [--today DATE]
int SetControl(const QStringList& args);

// The period of reminders given as an option's text: one of 0..5
// (IsControlPeriod), the one check of set-control and next-date; false, with
// the option and the reason on standard error, for any other text.
bool ReadControlPeriod(const QString& option, const QString& text, int* period);

// A text as the register's listings print it: backslash, tab, CR and LF
// written as \\, \t, \r, \n.
QString EscapeListText(const QString& text);

// Usage text of every subcommand, for the usage message.
extern const char* const kUsage;

} // namespace register_command
