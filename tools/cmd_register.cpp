// tervik-tool register: the register file of program A without the program.
//
//   register period --from DATE --to DATE [--english]
//     the words that a register report prints for the period, one line
//     (Russian unless --english);
//   register next-date --today DATE --control DATE --period N
//     the next control date of a record on control (period N as the
//     register's Choice) seen from that day, as yyyy-mm-dd;
//   register --db FILE [--owner N] COMMAND ...
//     COMMAND on the owner's table of the register file FILE (never created),
//     or of a server database (a PostgreSQL connection as `db init` prints it,
//     or the server database given to `db init`: its register's schema; a
//     server database that `db init` never made ready is refused); N, a
//     positive number, defaults to 100009 and the settings are left
//     untouched. next-number fails (3) when the numbers are used up.
//
// DATE is read as the programs read Russian dates ("01.03.2023", "1 марта
// 2023" ...); the count takes the whole of the last day. "list" writes a line
// per record in BookID order: the 25 fields of the record, tab-separated,
// dates as yyyy-mm-dd (and hh:mm:ss when a time is stored; 0 empty), NULL
// empty, Body as its length, texts with \, tab, CR and LF as \\, \t, \r,
// \n. Messages go to standard error. Exit status: 0 done; 1 FILE,
// template or answers unreadable; 2 bad usage or a DATE that does not read;
// 3 refused or failed, nothing written.
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/russiandate.h"
#include "register/controlschedule.h"
#include "register/dbreg.h"
#include "register/registermoney.h"
#include "register/registerperiod.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tools/cmd_db.h"
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"

namespace register_command {

const char* const kUsage =
    "usage: tervik-tool register period --from DATE --to DATE [--english]\n"
    "       tervik-tool register next-date --today DATE --control DATE --period N\n"
    "       tervik-tool register --db FILE [--owner N] list\n"
    "       tervik-tool register --db FILE [--owner N] add TEMPLATE.adf [--answers FILE.json]"
    " [--number TEXT] [--date TEXT] [--main ID]\n"
    "       tervik-tool register --db FILE [--owner N] next-number\n"
    "       tervik-tool register --db FILE [--owner N] count --from DATE --to DATE\n"
    "       tervik-tool register --db FILE [--owner N] text ID\n"
    "       tervik-tool register --db FILE [--owner N] contracts [--search TEXT]\n"
    "       tervik-tool register --db FILE [--owner N] page [--template FILE] [--from DATE --to DATE]"
    " [--selection all|active|inactive] [--supplements yes|no]\n"
    "       tervik-tool register --db FILE [--owner N] control [--template FILE] [--today DATE] [--period 0..3]\n"
    "       tervik-tool register --db FILE [--owner N] set-control ID --date DATE --period 0..5 [--task TEXT]"
    " [--today DATE]\n";

int Usage()
{
    ToolErr(QString::fromUtf8(kUsage));
    return 2;
}

// A refusal that says what it refused, then the usage.
int Refused(const QString& why)
{
    ToolErr(QStringLiteral("tervik-tool: register: %1\n").arg(why));
    return Usage();
}

// Reads "--from DATE --to DATE" (and "--english" where allowed) into the
// period; 0 when they read, else the exit status (usage or unreadable date,
// reported).
int ReadPeriodOptions(const QStringList& args, bool allowEnglish, QDate* start, QDate* end, bool* english)
{
    QString from, to;
    bool fromGiven = false, toGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (allowEnglish && arg == QLatin1String("--english") && !*english) {
            *english = true;
        } else if (arg == QLatin1String("--from") && !fromGiven && i + 1 < args.size()) {
            from = args.at(++i);
            fromGiven = true;
        } else if (arg == QLatin1String("--to") && !toGiven && i + 1 < args.size()) {
            to = args.at(++i);
            toGiven = true;
        } else {
            return Refused(QStringLiteral("unknown option \"%1\", given twice or without its value").arg(arg));
        }
    }
    if (!fromGiven || !toGiven)
        return Refused(QStringLiteral("--from and --to are needed"));
    const std::optional<QDate> first = ReadRussianDate(from);
    const std::optional<QDate> last = ReadRussianDate(to);
    if (!first || !last) {
        ToolErr(QStringLiteral("tervik-tool: unreadable date \"%1\"\n").arg(!first ? from : to));
        return 2;
    }
    *start = *first;
    *end = *last;
    return 0;
}

int Period(const QStringList& args)
{
    QDate start, end;
    bool english = false;
    if (const int status = ReadPeriodOptions(args, true, &start, &end, &english))
        return status;
    ToolOut((english ? FormatPeriodEnglish(start, end) : FormatPeriodRussian(start, end)) + QLatin1Char('\n'));
    return 0;
}

// The subcommands on the register file, after --db and --owner.
int List(const QStringList& args);
int NextNumber(const QStringList& args);
int Count(const QStringList& args);
int Text(const QStringList& args);

// A text of the list: backslash, tab, CR and LF written as \\, \t, \r, \n.
QString EscapeListText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        default: out += c; break;
        }
    }
    return out;
}

namespace {

// Whether the file is there but no database file: a SQLite file begins with
// its format's name (an empty file is an empty database).
bool IsNoDatabaseFile(const QString& path)
{
    if (CDaoDatabase::IsServerName(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    return file.read(16) != QByteArray("SQLite format 3\0", 16);
}

} // namespace

bool OpenRegisterForTool(CDaoDatabase& db)
{
    const QString shown = CDaoDatabase::ShownName(RegisterDbPath());
    if (!OpenRegisterDb(db, true)) {
        if (IsNoDatabaseFile(RegisterDbPath()))
            ToolErr(QStringLiteral("tervik-tool: cannot open the register file \"%1\": it is no database, so no "
                                   "register (%2)\n")
                        .arg(shown, db.LastError()));
        else
            ToolErr(QStringLiteral("tervik-tool: cannot open the register file \"%1\": %2\n").arg(shown, db.LastError()));
        return false;
    }
    // A database whose owner table is not the register's: every query of the
    // register would fail on it and answer nothing (a page of no documents,
    // the number 1).
    QString why;
    if (!CheckRegisterTable(db, RegisterRecordFieldNames(), &why)) {
        ToolErr(QStringLiteral("tervik-tool: \"%1\" is no register: %2\n").arg(shown, why));
        db.Close();
        return false;
    }
    return true;
}

namespace {


// A number as the list writes it: whole numbers without a fraction.
QString ListNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return EscapeListText(value.toString());
    return QString::number(value.toLongLong());
}

// A date number as yyyy-mm-dd, with hh:mm:ss when a time is stored; 0 empty.
QString ListDate(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return EscapeListText(value.toString());
    if (number == 0)
        return QString();
    const std::optional<QDateTime> when = DateTimeFromOleDate(number);
    if (!when)
        return ListNumber(value);
    if (when->time() == QTime(0, 0))
        return when->date().toString(QStringLiteral("yyyy-MM-dd"));
    return when->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// One field of a record for the list.
QString ListField(const CDaoRecordset& rs, const CDaoFieldInfo& field)
{
    const int index = rs.GetFieldIndex(field.name);
    if (index < 0)
        return QString();
    const QVariant value = rs.GetFieldValue(index);
    if (!value.isValid() || value.isNull())
        return QString();
    if (field.name == QLatin1String("Body"))
        return QString::number(rs.GetFieldText(index).size());
    if (field.name == QLatin1String("Price")) {
        // Roubles, and kopecks after a point when there are any.
        const qint64 kopecks = StoredPriceKopecks(value);
        const qint64 magnitude = kopecks < 0 ? -kopecks : kopecks;
        QString text = QString::number(kopecks / 100);
        if (kopecks < 0 && kopecks > -100)
            text.prepend(QLatin1Char('-'));
        if (magnitude % 100 != 0)
            text += QString::asprintf(".%02lld", (long long)(magnitude % 100));
        return text;
    }
    switch (field.type) {
    case dbDate: return ListDate(value);
    case dbText:
    case dbMemo: return EscapeListText(value.toString());
    default: return ListNumber(value);
    }
}

// The owner's table as a quoted identifier; empty when the file has none.
QString ToolOwnerTable(CDaoDatabase& db) { return db.QuotedTable(RegisterTableName(g_registerOwner)); }

} // namespace

int List(const QStringList& args)
{
    if (!args.isEmpty())
        return Refused(QStringLiteral("list takes no argument: \"%1\"").arg(args.first()));
    CDaoDatabase db;
    if (!OpenRegisterForTool(db))
        return 1;
    const QString table = ToolOwnerTable(db);
    if (table.isEmpty())
        return 0; // the owner has registered nothing yet
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY BookID"))) {
        ToolErr(QStringLiteral("tervik-tool: %1\n").arg(rs.LastError()));
        return 1;
    }
    const QList<CDaoFieldInfo> fields = RegisterRecord();
    QString out;
    for (bool more = rs.GetRecordCount() > 0 && rs.MoveFirst(); more && !rs.IsEOF(); more = rs.MoveNext()) {
        QStringList cells;
        for (const CDaoFieldInfo& field : fields)
            cells << ListField(rs, field);
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    ToolOut(out);
    return 0;
}

int NextNumber(const QStringList& args)
{
    if (!args.isEmpty())
        return Refused(QStringLiteral("next-number takes no argument: \"%1\"").arg(args.first()));
    CDaoDatabase db;
    if (!OpenRegisterForTool(db))
        return 1;
    db.Close();
    const int next = NextFreeRegisterNumber();
    if (next == kRegisterNumbersUsedUp) {
        ToolErr(QStringLiteral("tervik-tool: the register's numbers are used up: the greatest number %1 is taken, "
                               "and no number after it fits; register with --number and a free number\n")
                    .arg(kMostRegisterNumber));
        return 3;
    }
    ToolOut(QString::number(next) + QLatin1Char('\n'));
    return 0;
}

int Count(const QStringList& args)
{
    QDate start, end;
    bool english = false;
    if (const int status = ReadPeriodOptions(args, false, &start, &end, &english))
        return status;
    CDaoDatabase db;
    if (!OpenRegisterForTool(db))
        return 1;
    db.Close();
    ToolOut(CountRecordsInPeriod(start, end) + QLatin1Char('\n'));
    return 0;
}

int Text(const QStringList& args)
{
    if (args.size() != 1)
        return Refused(QStringLiteral("text takes one record ID"));
    bool ok = false;
    const int id = args.first().toInt(&ok);
    if (!ok || id < 1)
        return Refused(QStringLiteral("the record ID \"%1\" is no record's ID (a whole number from 1 to %2)")
                           .arg(args.first())
                           .arg(std::numeric_limits<int>::max()));
    CDaoDatabase db;
    if (!OpenRegisterForTool(db))
        return 1;
    const QString table = ToolOwnerTable(db);
    CDaoRecordset rs(&db);
    if (!table.isEmpty() &&
        !rs.Open(QStringLiteral("SELECT Body FROM ") + table + QStringLiteral(" WHERE BookID=?"), {id})) {
        ToolErr(QStringLiteral("tervik-tool: %1\n").arg(rs.LastError()));
        return 1;
    }
    if (table.isEmpty() || rs.GetRecordCount() == 0 || !rs.MoveFirst() || rs.IsFieldNull(0)) {
        ToolErr(QStringLiteral("Текст не найден\n"));
        return 3;
    }
    ToolOut(rs.GetFieldText(0) + QLatin1Char('\n'));
    return 0;
}

bool ReadControlPeriod(const QString& option, const QString& text, int* period)
{
    bool read = false;
    const int value = text.trimmed().toInt(&read);
    if (!read || !IsControlPeriod(value)) {
        ToolErr(QStringLiteral("tervik-tool: %1 is 0 to 5 (0 off control, 1 once, 2 weekly, 3 monthly, 4 "
                               "quarterly, 5 yearly), not \"%2\"\n")
                    .arg(option, text));
        return false;
    }
    *period = value;
    return true;
}

int NextDate(const QStringList& args)
{
    QString today, control, period;
    bool todayGiven = false, controlGiven = false, periodGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (i + 1 >= args.size()) {
            ToolErr(QStringLiteral("tervik-tool: next-date: %1 lacks its value\n").arg(arg));
            return Usage();
        }
        if (arg == QLatin1String("--today") && !todayGiven) {
            today = args.at(++i);
            todayGiven = true;
        } else if (arg == QLatin1String("--control") && !controlGiven) {
            control = args.at(++i);
            controlGiven = true;
        } else if (arg == QLatin1String("--period") && !periodGiven) {
            period = args.at(++i);
            periodGiven = true;
        } else {
            ToolErr(QStringLiteral("tervik-tool: next-date: unknown option \"%1\", or given twice\n").arg(arg));
            return Usage();
        }
    }
    if (!todayGiven || !controlGiven || !periodGiven) {
        ToolErr(QStringLiteral("tervik-tool: next-date needs --today, --control and --period\n"));
        return Usage();
    }
    int choice = 0;
    if (!ReadControlPeriod(QStringLiteral("--period"), period, &choice))
        return Usage();
    const std::optional<QDate> day = ReadRussianDate(today);
    const std::optional<QDate> deadline = ReadRussianDate(control);
    if (!day || !deadline) {
        ToolErr(QStringLiteral("tervik-tool: unreadable date \"%1\"\n").arg(!day ? today : control));
        return 2;
    }
    ToolOut(NextControlDate(*day, *deadline, choice).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\n'));
    return 0;
}

// Messages of the register operations go to standard error; a question is
// answered Yes.
void PrintMessages()
{
    SetMessageHandler([](const MessageRequest& request) {
        ToolErr(request.text + QLatin1Char('\n'));
        switch (request.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgReply::Yes;
        default: return MsgReply::Ok;
        }
    });
}

// The options of the register's commands that take a text: "-h" given as
// one is that text ("set-control 1 --task -h"). --db, --answers and
// --template take files.
const ToolTextOptions kRegisterTextOptions("register", {{"--owner", ToolValue::Text},
                                                        {"--number", ToolValue::Text},
                                                        {"--date", ToolValue::Text},
                                                        {"--main", ToolValue::Text},
                                                        {"--search", ToolValue::Text},
                                                        {"--task", ToolValue::Text},
                                                        {"--from", ToolValue::Text},
                                                        {"--to", ToolValue::Text},
                                                        {"--today", ToolValue::Text},
                                                        {"--control", ToolValue::Text},
                                                        {"--period", ToolValue::Text},
                                                        {"--selection", ToolValue::Text},
                                                        {"--supplements", ToolValue::Text}});

int Register(const QStringList& args)
{
    if (!args.isEmpty() && args.first() == QLatin1String("period"))
        return Period(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("next-date"))
        return NextDate(args.mid(1));

    QString db;
    int owner = kDefaultRegisterOwner;
    bool dbGiven = false, ownerGiven = false;
    int i = 0;
    for (; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--db") && !dbGiven && i + 1 < args.size() && !IsToolOption(args.at(i + 1))) {
            db = args.at(++i);
            dbGiven = true;
        } else if (arg == QLatin1String("--db") && !dbGiven && i + 1 < args.size()) {
            // A file whose name starts with "-" reads as an option here.
            return Refused(QStringLiteral("--db takes a register file or a server, not \"%1\", which reads as an "
                                          "option (a file whose name starts with \"-\" is given with its folder, "
                                          "as \"./%1\")")
                               .arg(args.at(i + 1)));
        } else if (arg == QLatin1String("--owner") && !ownerGiven && i + 1 < args.size()) {
            bool ok = false;
            const QString given = args.at(++i);
            owner = given.toInt(&ok);
            // An owner is a person's or a company's number: the table of
            // another ("book-1") would be a file that no program reads.
            if (!ok || owner < 1) {
                ToolErr(QStringLiteral("tervik-tool: the owner \"%1\" is refused: an owner is a whole number from 1 "
                                       "to %2 (%3 by default)\n")
                            .arg(given)
                            .arg(std::numeric_limits<int>::max())
                            .arg(kDefaultRegisterOwner));
                return 2;
            }
            ownerGiven = true;
        } else {
            break;
        }
    }
    if (!dbGiven)
        return Refused(i < args.size() ? QStringLiteral("--db FILE|SERVER is needed before \"%1\"").arg(args.at(i))
                                       : QStringLiteral("--db FILE|SERVER is needed"));
    if (i >= args.size())
        return Refused(QStringLiteral("a command is needed after --db"));

    using Handler = int (*)(const QStringList&);
    struct Subcommand {
        const char* name;
        Handler handler;
    };
    static const Subcommand subcommands[] = {
        {"list", &List},   {"add", &Add},   {"next-number", &NextNumber},
        {"count", &Count}, {"text", &Text}, {"contracts", &Contracts},
        {"page", &Page},   {"control", &Control}, {"set-control", &SetControl},
    };
    Handler handler = nullptr;
    for (const Subcommand& sub : subcommands) {
        if (args.at(i) == QLatin1String(sub.name))
            handler = sub.handler;
    }
    if (!handler)
        return Refused(QStringLiteral("unknown command or option \"%1\"").arg(args.at(i)));

    // A server database named without a search path is the server database
    // that `db init` made: its register is in the schema of "registry.mdb",
    // where the programs look, never in the schema every name ends with.
    // Whether it opens, the command finds.
    const QFileInfo file(db);
    if (CDaoDatabase::IsServerName(db)) {
        const QString server = db_command::ServerDatabaseOfFile(db, QStringLiteral("registry.mdb"));
        // A server database that `db init` never made ready has no register:
        // nothing is read from it or written into it.
        if (const QString problem = db_command::MissingSchemaProblem(server); !problem.isEmpty()) {
            ToolErr(QStringLiteral("tervik-tool: %1\n").arg(problem));
            return 1;
        }
        SetRegisterDbPath(server);
    } else if (file.isDir()) {
        ToolErr(QStringLiteral("tervik-tool: \"%1\" is a folder, not a register file\n").arg(db));
        return 1;
    } else if (!file.isFile() || !file.isReadable()) {
        ToolErr(QStringLiteral("tervik-tool: cannot read the register file \"%1\"\n").arg(db));
        return 1;
    } else {
        SetRegisterDbPath(file.absoluteFilePath());
    }
    g_registerOwner = owner;
    PrintMessages();
    return handler(args.mid(i + 1));
}

const ToolCommand command("register", "register [--db FILE|SERVER [--owner N]] COMMAND ... (see: tervik-tool register --help)",
                          &Register, kUsage);

} // namespace register_command
