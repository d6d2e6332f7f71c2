// tervik-tool binder-table, run as a person would: the table of a binder page
// over a binder database, the texts that stand in its place, the message on
// standard error, the default database of program B's binders folder, and
// the exit statuses.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/bindertables.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "toolrun.h"

namespace binder_table_test {

QString U(const char* text) { return QString::fromUtf8(text); }

double Day(int y, int m, int d) { return *OleDateFromDate(QDate(y, m, d)); }

// A binder page file: kind, period March 2024, the table section (unless
// left out) and the columns №, Дата, Документ.
QString WriteBinderPage(const QString& folder, const QString& name, int kind, bool tableSection = true)
{
    CBody body;
    body.versionTag = QStringLiteral("ADF4.0");
    SetStoredKind(body, uint16_t(kind));
    body.settingsTree.header.real1 = Day(2024, 3, 1);
    body.settingsTree.header.real2 = Day(2024, 3, 31);
    CRaz* table = body.bodyTree.sections.Add();
    table->header.kind = tableSection ? 1 : 0;
    table->header.text2 = U("{таблица журнала}");
    table->header.text3 = QStringLiteral("Tahoma");
    table->header.val0 = 9;
    CRaz* columns = body.dialogTree.sections.Add();
    for (int i = 0; i < 30; ++i)
        columns->paragraphs.Add();
    const char* captions[] = {"№", "Дата", "Документ"};
    for (int i = 0; i < 3; ++i) {
        columns->paragraphs[i].header.flag = 1;
        columns->paragraphs[i].header.text1 = U(captions[i]);
    }
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString path = folder + name + QStringLiteral(".adf");
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

// A binder database in the folder with the table "Договоры" holding three
// records, two of them in March 2024.
QString MakeBinderDb(const QString& folder)
{
    AppContext().SetProgram(ProgramId::B);
    g_dataFolders.program = ProgramId::B;
    g_dataFolders.registerFolder = folder;
    const QString path = g_dataFolders.GetRegisterDbPath();
    if (!QFile::exists(path)) {
        EXPECT_TRUE(CDaoDatabase::CreateNew(path));
    }
    EXPECT_TRUE(CreateBinderTable(U("Договоры")));
    CDaoDatabase db;
    EXPECT_TRUE(db.Open(path));
    const QString insert = QStringLiteral("INSERT INTO ") + db.QuotedTable(U("Договоры"))
                           + QStringLiteral(" (Number, NumberS, Date, f1) VALUES (?, ?, ?, ?)");
    EXPECT_TRUE(db.Execute(insert, {2, U("002"), Day(2024, 3, 20), U("Аренда <склада>")}));
    EXPECT_TRUE(db.Execute(insert, {1, U("001"), Day(2024, 3, 5), U("Поставка")}));
    EXPECT_TRUE(db.Execute(insert, {3, U("003"), Day(2024, 4, 2), U("Апрель")}));
    return path;
}

toolrun::ToolResult BinderTable(const QStringList& args,
                                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return toolrun::RunTool(QStringList{QStringLiteral("binder-table")} + args, QByteArray(), env);
}

QStringList FirstColumn(const QString& html)
{
    QStringList numbers;
    static const QRegularExpression cell(QStringLiteral("<TD ALIGN=\"right\"[^>]*>([^<]*)</TD>"));
    QRegularExpressionMatchIterator it = cell.globalMatch(html);
    while (it.hasNext())
        numbers << it.next().captured(1);
    return numbers;
}

// A server name given with --db that holds a secret, or cannot be read, is
// never shown in what the command says.
TEST(BinderTableTool, ASecretInTheServerNameIsNeverShown)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bindersecret"));
    const QString page = WriteBinderPage(folder, U("Договоры"), 2);
    for (const char* name : {"host=localhost dbname=office password=Zx9secret",
                             "host=localhost dbname=office sslpassword=Zx9secret",
                             "passwd=Zx9secret host=localhost dbname=office",
                             "postgresql://clerk:Zx9/secret@localhost/office",
                             "postgresq://clerk:Zx9secret@localhost/office",
                             "postgresql://clerk:P@Zx9ecret@localhost/office",
                             "postgresql:/clerk:Zx9secret@localhost/office",
                             "1host=127.0.0.1 password=Zx9secret",
                             "host=localhost user=clerk \"Zx9secret\"",
                             "host=localhost Zx9\"secret"}) {
        SCOPED_TRACE(name);
        const toolrun::ToolResult run = BinderTable({page, QStringLiteral("--db"), QString::fromUtf8(name)});
        EXPECT_EQ(run.code, 1);
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_FALSE(run.err.contains("Zx9") || run.out.contains("Zx9")) << run.Err().toStdString();
    }
}

TEST(BinderTableTool, PrintsTheTable)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bindertool"));
    const QString db = MakeBinderDb(folder);
    const QString dateOrder = WriteBinderPage(folder, U("Договоры"), 2);
    const QString numberOrderFolder = testenv::MakeTempFolder(QStringLiteral("bindertool4"));
    const QString numberOrder = WriteBinderPage(numberOrderFolder, U("Договоры"), 4);

    const toolrun::ToolResult byDate = BinderTable({dateOrder, QStringLiteral("--db"), db});
    ASSERT_EQ(byDate.code, 0) << byDate.Err().toStdString();
    EXPECT_TRUE(byDate.Out().startsWith(QStringLiteral("<TABLE CELLPADDING=\"5\"")));
    EXPECT_TRUE(byDate.Out().endsWith(QStringLiteral("</TABLE>\n")));
    EXPECT_TRUE(byDate.Out().contains(QStringLiteral("BGCOLOR=\"lightsteelblue\"")));
    EXPECT_EQ(FirstColumn(byDate.Out()), (QStringList{U("001"), U("002")}));
    EXPECT_TRUE(byDate.Out().contains(U(">Аренда &lt;склада&gt;</TD>")));
    EXPECT_TRUE(byDate.Err().isEmpty()) << byDate.Err().toStdString();

    const toolrun::ToolResult byNumber = BinderTable({QStringLiteral("--db"), db, numberOrder});
    ASSERT_EQ(byNumber.code, 0) << byNumber.Err().toStdString();
    EXPECT_TRUE(byNumber.Out().contains(QStringLiteral("BGCOLOR=\"#9ACFBB\"")));
    EXPECT_TRUE(byNumber.Out().contains(QStringLiteral("background-color:honeydew;")));

    // A database file whose name reads as keyword=value ("binders=1.mdb"),
    // given as it stands in the working folder, is that file.
    ASSERT_TRUE(QFile::copy(db, folder + QStringLiteral("binders=1.mdb")));
    const toolrun::ToolResult equals = toolrun::RunToolIn(
        folder, {QStringLiteral("binder-table"), dateOrder, QStringLiteral("--db"), QStringLiteral("binders=1.mdb")});
    ASSERT_EQ(equals.code, 0) << equals.Err().toStdString();
    EXPECT_EQ(FirstColumn(equals.Out()), (QStringList{U("001"), U("002")}));
}

// A page that shows a text instead of its table has failed: the text goes to
// standard error as a line (without the page's markup), nothing to standard
// output, and the exit status is 1; the database keeps its bytes.
TEST(BinderTableTool, ATextInsteadOfTheTableIsAFailure)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bindertooltext"));
    const QString db = MakeBinderDb(folder);
    const QString noSection = WriteBinderPage(testenv::MakeTempFolder(QStringLiteral("bindertooln")), U("Договоры"), 2,
                                              false);
    const QString templateKind = WriteBinderPage(testenv::MakeTempFolder(QStringLiteral("bindertoolt")),
                                                 U("Договоры"), 3);
    const QString page = WriteBinderPage(testenv::MakeTempFolder(QStringLiteral("bindertoolp")), U("Договоры"), 2);
    const QString unnamed = WriteBinderPage(testenv::MakeTempFolder(QStringLiteral("bindertoolu")), U("  "), 2);
    // A table of the binder's name whose columns are another's, and a
    // register file (the programs' other database) beside it.
    const QString otherColumns = folder + QStringLiteral("other.mdb");
    {
        ASSERT_TRUE(CDaoDatabase::CreateNew(otherColumns));
        CDaoDatabase other;
        ASSERT_TRUE(other.Open(otherColumns));
        ASSERT_TRUE(other.Execute(U("CREATE TABLE \"Договоры\" (BookID INTEGER PRIMARY KEY, Сумма TEXT)")));
    }
    const QString registry = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(registry));
    const QString missingTable = U("Таблица этого документа отсутствует в базе данных. Удалите соответствующий "
                                   "элемент библиотеки.");
    const struct {
        const char* what;
        QString page;
        QString db;
        QString err;
    } cases[] = {
        {"a template's kind", templateKind, db, missingTable},
        {"a template on the register file", templateKind, registry, missingTable},
        {"a table of other columns", page, otherColumns,
         U("Столбцы таблицы этого документа в базе данных не совпадают с полями подшивки.")},
        {"no table section", noSection, db, QStringLiteral("Таблица не найдена")},
        {"no binder name", unnamed, db, QStringLiteral("Не задано имя подшивки.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = testenv::ReadFileBytes(c.db);
        const toolrun::ToolResult r = BinderTable({c.page, QStringLiteral("--db"), c.db});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.Out().isEmpty()) << r.Out().toStdString();
        EXPECT_TRUE(r.Err().contains(c.err)) << r.Err().toStdString();
        EXPECT_FALSE(r.Err().contains(QStringLiteral("<br>"), Qt::CaseInsensitive)) << r.Err().toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(c.db), before);
    }
}

// A database that holds no table of the binder is refused: an empty table
// would say that the binder has no records. The database keeps its bytes.
TEST(BinderTableTool, ADatabaseWithoutTheBindersTableIsRefused)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bindertoolnone"));
    const QString binders = MakeBinderDb(folder);
    const QString otherBinder = WriteBinderPage(folder, U("Письма"), 2);
    const QString page = WriteBinderPage(testenv::MakeTempFolder(QStringLiteral("bindertoolnonep")), U("Договоры"), 2);
    // Another kind of database, and one with no table at all.
    const QString foreign = folder + QStringLiteral("tables.mdb");
    {
        ASSERT_TRUE(CDaoDatabase::CreateNew(foreign));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(foreign));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE \"физлицо\" (UUID INTEGER, Name TEXT)")));
    }
    const QString empty = folder + QStringLiteral("empty.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(empty));
    const struct {
        const char* what;
        QString page;
        QString db;
        const char* binder;
    } cases[] = {
        {"another binder's database", otherBinder, binders, "Письма"},
        {"the reference database", page, foreign, "Договоры"},
        {"an empty database", page, empty, "Договоры"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = testenv::ReadFileBytes(c.db);
        const toolrun::ToolResult r = BinderTable({c.page, QStringLiteral("--db"), c.db});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.Out().isEmpty()) << r.Out().toStdString();
        EXPECT_TRUE(r.Err().contains(U(c.binder)) && r.Err().contains(c.db)) << r.Err().toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(c.db), before);
    }
}

TEST(BinderTableTool, ExitStatuses)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bindertoolx"));
    const QString db = MakeBinderDb(folder);
    const QString page = WriteBinderPage(folder, U("Договоры"), 2);
    const QString damaged = folder + U("Сломанный.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, QByteArray("\x06\x00\x41\x44", 4)));

    struct Case {
        const char* what;
        QStringList args;
        int code;
    };
    const Case cases[] = {
        {"no file", {}, 2},
        {"two files", {page, page}, 2},
        {"--db without its file", {page, QStringLiteral("--db")}, 2},
        {"--db twice", {page, QStringLiteral("--db"), db, QStringLiteral("--db"), db}, 2},
        {"an unknown option", {page, QStringLiteral("--from"), QStringLiteral("01.03.2024")}, 2},
        {"a missing file", {folder + U("Нет.adf"), QStringLiteral("--db"), db}, 1},
        {"a folder", {folder, QStringLiteral("--db"), db}, 1},
        {"a damaged file", {damaged, QStringLiteral("--db"), db}, 1},
        // A database named on the command line that cannot be read is a failure.
        {"a missing database", {page, QStringLiteral("--db"), folder + U("нет.mdb")}, 1},
        {"a database that is none", {page, QStringLiteral("--db"), damaged}, 1},
    };
    for (const Case& c : cases) {
        const toolrun::ToolResult r = BinderTable(c.args);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_TRUE(r.Out().isEmpty()) << c.what;
        if (c.code != 0) {
            EXPECT_FALSE(r.Err().isEmpty()) << c.what;
        }
    }
}

TEST(BinderTableTool, WithoutDbTheBindersFolderIsUsed)
{
    const QString home = testenv::MakeTempFolder(QStringLiteral("bindertoolhome"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    const toolrun::ToolResult paths =
        toolrun::RunTool({QStringLiteral("paths"), QStringLiteral("--program"), QStringLiteral("b")}, QByteArray(), env);
    ASSERT_EQ(paths.code, 0) << paths.Err().toStdString();
    static const QRegularExpression registerFolder(QStringLiteral("(?m)^registerFolder\\t(.*)$"));
    const QString binders = registerFolder.match(paths.Out()).captured(1);
    ASSERT_FALSE(binders.isEmpty()) << paths.Out().toStdString();

    // A binder made in the binders folder is listed from there.
    MakeBinderDb(binders);
    const QString page = WriteBinderPage(testenv::MakeTempFolder(QStringLiteral("bindertoolp")), U("Договоры"), 2);
    const toolrun::ToolResult r = BinderTable({page}, env);
    ASSERT_EQ(r.code, 0) << r.Err().toStdString();
    EXPECT_EQ(FirstColumn(r.Out()), (QStringList{U("001"), U("002")})) << r.Out().toStdString();
}

TEST(BinderTableTool, TheShippedBinderListsItsColumns)
{
    const QString installed = QStringLiteral(TERVIK_DATA_DIR "/archives/");
    const toolrun::ToolResult r = BinderTable(
        {installed + U("Договоры.adf"), QStringLiteral("--db"), installed + QStringLiteral("archives.mdb")});
    ASSERT_EQ(r.code, 0) << r.Err().toStdString();
    EXPECT_TRUE(r.Err().isEmpty()) << r.Err().toStdString();
    const QString html = r.Out();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<TABLE CELLPADDING=\"5\""))) << html.toStdString();
    for (const char* caption : {">№</TH>", ">Дата<br>документа</TH>", ">Документ</TH>", ">Контрагент</TH>",
                                ">Предмет</TH>", ">Сумма,&nbsp;руб.</TH>", ">Примечание</TH>"})
        EXPECT_TRUE(html.contains(U(caption))) << caption;
    // The binder ships empty.
    EXPECT_TRUE(html.endsWith(QStringLiteral("</THEAD></TABLE>\n"))) << html.toStdString();
}

TEST(BinderTableTool, TheShippedBindersTableHasTheFieldsOfANewBinder)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("bindertoolnew"));
    AppContext().SetProgram(ProgramId::B);
    g_dataFolders.program = ProgramId::B;
    g_dataFolders.registerFolder = folder;
    ASSERT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.GetRegisterDbPath()));
    ASSERT_TRUE(CreateBinderTable(U("Договоры")));

    auto fieldsOf = [](const QString& path) {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path, false, true)) << path.toStdString();
        QList<CDaoFieldInfo> fields;
        EXPECT_TRUE(db.GetFields(U("Договоры"), fields)) << path.toStdString();
        QStringList described;
        for (const CDaoFieldInfo& field : fields)
            described << QStringLiteral("%1 %2 %3 %4").arg(field.name).arg(field.type).arg(field.size).arg(field.attributes);
        return described;
    };
    const QStringList made = fieldsOf(g_dataFolders.GetRegisterDbPath());
    ASSERT_EQ(made.size(), 33);
    EXPECT_EQ(fieldsOf(QStringLiteral(TERVIK_DATA_DIR "/archives/archives.mdb")), made);
}

// Leaves the database with the journal of a write that was cut off: a
// process began a transaction that wrote more than its page cache holds (so
// that pages reached the file) and died before it ended.
void LeaveHotJournal(const QString& path)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        static sqlite3* db = nullptr; // never closed: the process dies writing
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db,
                              "PRAGMA cache_size = 2; BEGIN; CREATE TABLE cut (x); "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "INSERT INTO cut SELECT randomblob(600) FROM n;",
                              nullptr, nullptr, nullptr);
        testenv::EndChild(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
}

// A database left with the journal of a cut-off write is rolled back by
// every command that opens it, the commands that only read it included:
// each answers as from the database before that write, and the journal is
// gone.
TEST(BinderTableTool, EveryCommandRollsBackTheJournalOfACutOffWrite)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("binderhot"));
    const QString db = MakeBinderDb(folder);
    const QString page = WriteBinderPage(folder, U("Договоры"), 2);
    const QString copy = folder + QStringLiteral("копия.mdb");
    const QByteArray before = testenv::ReadFileBytes(db);
    struct Case {
        const char* name;
        QStringList args;
        const char* out; // a part of what the command prints
    } cases[] = {
        {"tables", {QStringLiteral("tables"), db}, "Договоры"},
        {"db copy", {QStringLiteral("db"), QStringLiteral("copy"), db, copy}, "tables copied"},
        {"binder-table", {QStringLiteral("binder-table"), page, QStringLiteral("--db"), db}, "Аренда"},
        {"register list", {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("list")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(copy);
        ASSERT_TRUE(testenv::WriteFileBytes(db, before));
        LeaveHotJournal(db);
        const toolrun::ToolResult run = toolrun::RunTool(c.args);
        EXPECT_FALSE(run.Err().contains(QStringLiteral("readonly"))) << run.Err().toStdString();
        if (QString::fromUtf8(c.name) != QLatin1String("register list")) {
            EXPECT_EQ(run.code, 0) << run.Err().toStdString();
            EXPECT_TRUE(run.Out().contains(U(c.out))) << run.Out().toStdString();
        }
        EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
        CDaoDatabase check;
        ASSERT_TRUE(check.Open(db, false, true)) << check.LastError().toStdString();
        EXPECT_FALSE(check.HasTable(QStringLiteral("cut")));
    }
}

} // namespace binder_table_test
