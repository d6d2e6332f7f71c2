// tervik-tool register add: a contract template registered as the card's OK
// button registers it, its exit statuses, and eight registrations at once on
// one register file.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/body.h"
#include "platform/archive.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "tervik_buildpaths.h"
#include "toolrun.h"

namespace register_add_test {

QString U(const char* text) { return QString::fromUtf8(text); }

const QString kTable = QStringLiteral("book100009");

// A contract: its clause shows the number and date; the terms on the first
// question page, the parties on the second (the owner 100009 is party 1).
// `more` adds to the template before it is written.
QString WriteContract(const QString& number = U("15/2-А"), const std::function<void(CBody&)>& more = {})
{
    CBody body;
    body.InitNewTemplate(3);
    body.bodyTree.sections[1].paragraphs[0].items[0].text2 = U("Договор № {номер} от {дата}");
    const std::pair<const char*, const char*> terms[] = {
        {"дата", "05.03.2024"},        {"название", "Договор поставки"}, {"предмет", "Поставка труб"},
        {"цена", "12 500 руб."},        {"дата окончания", "31.12.2025 г."}, {"главный документ", ""},
    };
    CRaz& first = body.dialogTree.sections[0];
    CPar* numberVariable = first.paragraphs.Add();
    numberVariable->header.text1 = U("номер");
    numberVariable->header.text2 = number;
    for (const auto& [name, value] : terms) {
        CPar* variable = first.paragraphs.Add();
        variable->header.text1 = U(name);
        variable->header.text2 = U(value);
    }
    CRaz* parties = body.dialogTree.sections.Add();
    const std::tuple<const char*, const char*, double> party[] = {
        {"тип1", "Юридическое лицо", 0}, {"юрлицо1", "Общество \"Ромашка\"", 9}, {"статус1", "Поставщик", 0},
        {"тип2", "Физическое лицо", 0},  {"физлицо2", "Петров П. П.", 0},       {"статус2", "Покупатель", 0},
    };
    for (const auto& [name, value, id] : party) {
        CPar* variable = parties->paragraphs.Add();
        variable->header.text1 = U(name);
        variable->header.text2 = U(value);
        variable->header.real1 = id;
    }
    if (more)
        more(body);
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString path = testenv::MakeTempFolder(QStringLiteral("regadd")) + QStringLiteral("Договор.adf");
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

QString MakeRegister()
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("regaddreg")) + QStringLiteral("registry.mdb");
    EXPECT_TRUE(CDaoDatabase::CreateNew(path));
    return path;
}

toolrun::ToolResult Add(const QString& db, const QStringList& args)
{
    return toolrun::RunTool(QStringList{QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("add")}
                            + args);
}

QList<QVariantMap> Records(const QString& db)
{
    QList<QVariantMap> rows;
    CDaoDatabase database;
    EXPECT_TRUE(database.Open(db));
    if (!database.HasTable(kTable))
        return rows;
    CDaoRecordset rs(&database);
    EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM book100009 ORDER BY BookID")));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QVariantMap row;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
            row.insert(rs.GetFieldName(i), rs.GetFieldValue(i));
        rows << row;
    }
    return rows;
}

double Ole(int y, int m, int d) { return *OleDateFromDate(QDate(y, m, d)); }

TEST(RegisterAddTool, RegistersMainAndSupplementaryRecords)
{
    const QString db = MakeRegister();
    const QString contract = WriteContract();
    const toolrun::ToolResult main = Add(db, {contract});
    ASSERT_EQ(main.code, 0) << main.Err().toStdString();
    EXPECT_EQ(main.Out(), U("1\t15/2-А\n"));

    // The answers file sets answers and database ids; the typed number and
    // date win over the template's.
    const QString answers = testenv::MakeTempFolder(QStringLiteral("answers")) + QStringLiteral("ответы.json");
    ASSERT_TRUE(testenv::WriteFileBytes(
        answers, U("{\"предмет\": \"Аренда <склада>\", \"Физлицо 2\": {\"text\": \"Сидоров\", \"id\": 7}}").toUtf8()));
    const toolrun::ToolResult typed =
        Add(db, {contract, QStringLiteral("--answers"), answers, QStringLiteral("--number"), U("16"),
                 QStringLiteral("--date"), U("1 апреля 2024 г.")});
    ASSERT_EQ(typed.code, 0) << typed.Err().toStdString();
    EXPECT_EQ(typed.Out(), U("2\t16\n"));

    const toolrun::ToolResult supplementary =
        Add(db, {contract, QStringLiteral("--main"), QStringLiteral("1"), QStringLiteral("--number"), U("1/доп")});
    ASSERT_EQ(supplementary.code, 0) << supplementary.Err().toStdString();
    EXPECT_EQ(supplementary.Out(), U("3\t1/доп\n"));

    const QList<QVariantMap> rows = Records(db);
    ASSERT_EQ(rows.size(), 3);
    const struct {
        int row;
        const char* field;
        QVariant value;
    } expected[] = {
        {0, "NumberS", U("15/2-А")},
        {0, "Number", 15},
        {0, "Date", Ole(2024, 3, 5)},
        {0, "KontragentID", 0},
        {0, "Kontragent", U("Петров П. П.")},
        {0, "Status", U("Покупатель")},
        {0, "Name", U("Договор поставки")},
        {0, "Price", 12500},
        {0, "Date_contr", Ole(2025, 12, 31)},
        {0, "Set_contr", Ole(2025, 12, 31)},
        {0, "Choice", 1},
        {1, "NumberS", U("16")},
        {1, "Date", Ole(2024, 4, 1)},
        {1, "Predmet", U("Аренда <склада>")},
        {1, "Kontragent", U("Сидоров")},
        {2, "NumberS", U("15/2-А")},
        {2, "Number", 15},
        {2, "Date", Ole(2024, 3, 5)},
        {2, "KontragentID", 1},
        {2, "vtorNum", U("1/доп")},
        {2, "vtorDate", Ole(2024, 3, 5)},
        {2, "Choice", -1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(rows[e.row].value(U(e.field)).toString(), e.value.toString()) << e.row << " " << e.field;
    // The registered text is the composed page from its first DIV.
    const QString body = rows[0].value(QStringLiteral("Body")).toString();
    EXPECT_TRUE(body.startsWith(QStringLiteral(".HEADERFOOTER"))) << body.left(80).toStdString();
    EXPECT_TRUE(body.contains(U("Договор № 15/2-А от 05.03.2024")));
    EXPECT_TRUE(body.contains(QStringLiteral("\r\n<DIV"), Qt::CaseInsensitive));
}

TEST(RegisterAddTool, ThePriceKeepsItsKopecks)
{
    const QString db = MakeRegister();
    const QString contract = WriteContract();
    const QString answers = testenv::MakeTempFolder(QStringLiteral("price")) + QStringLiteral("цена.json");
    ASSERT_TRUE(testenv::WriteFileBytes(answers, U("{\"цена\": \"3 000 000 000,50 руб.\"}").toUtf8()));
    const toolrun::ToolResult added = Add(db, {contract, QStringLiteral("--answers"), answers});
    ASSERT_EQ(added.code, 0) << added.Err().toStdString();
    const QList<QVariantMap> rows = Records(db);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("Price")).toDouble(), 3000000000.5);

    // The list writes the price with its kopecks after a point.
    const toolrun::ToolResult list =
        toolrun::RunTool({QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("list")});
    ASSERT_EQ(list.code, 0) << list.Err().toStdString();
    EXPECT_EQ(list.Out().split(QLatin1Char('\t')).value(9), U("3000000000.50"));
}

// The price stored is the sum the document states: an amount grouped either
// way, with or without a rouble word, reads back whole from `register list`;
// a number question answered with no number, and a price that is no sum, is
// refused with the reason, a non-zero exit and nothing stored.
TEST(RegisterAddTool, ThePriceIsTheDocumentsSumOrTheAddIsRefused)
{
    const QString db = MakeRegister();
    // "цена" asked as a number, as the sample contracts ask it.
    const QString numberContract = WriteContract(U("1"), [](CBody& body) {
        for (auto& variable : body.dialogTree.sections[0].paragraphs)
            if (variable->header.text1 == U("цена"))
                variable->header.kind = 3;
    });
    // "цена" asked as a text: the card alone reads the sum.
    const QString textContract = WriteContract(U("1"));
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regaddprice"));
    const auto answersFile = [&](const char* price) {
        const QString path = folder + QStringLiteral("answers.json");
        EXPECT_TRUE(testenv::WriteFileBytes(
            path, (U("{\"цена\": \"") + U(price) + U("\"}")).toUtf8()));
        return path;
    };
    const struct {
        const char* price;
        bool numberQuestion;
        const char* listed;
    } stored[] = {
        {"1.234.567,89", true, "1234567.89"},
        {"1,234,567.89", true, "1234567.89"},
        {"1 234 567,89", true, "1234567.89"},
        {"-0,004", true, "0"},
        {"0,999", true, "1"},
        {"0,999", false, "1"},
        {"999 999 999 999,99", true, "999999999999.99"},
        {"5000 руб.", true, "5000"},
        {"1.234.567,89 руб.", false, "1234567.89"},
        {"5000 руб.", false, "5000"},
        {"5 000 руб.", false, "5000"},
        // Decimal digits of other scripts are digits, for the question and the card alike.
        {"\u0661\u0662\u0663", true, "123"},
        {"\u0967\u0968\u0969,5", true, "123.50"},
        {"\u0661\u0662\u0663", false, "123"},
    };
    int number = 100;
    QStringList listed;
    for (const auto& c : stored) {
        SCOPED_TRACE(c.price);
        const toolrun::ToolResult added =
            Add(db, {c.numberQuestion ? numberContract : textContract, QStringLiteral("--answers"),
                     answersFile(c.price), QStringLiteral("--number"), QString::number(++number)});
        ASSERT_EQ(added.code, 0) << added.Err().toStdString();
        listed << U(c.listed);
    }
    const auto listedPrices = [&db] {
        const toolrun::ToolResult list =
            toolrun::RunTool({QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("list")});
        EXPECT_EQ(list.code, 0) << list.Err().toStdString();
        QStringList prices;
        for (const QString& line : list.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            prices << line.split(QLatin1Char('\t')).value(9);
        return prices;
    };
    EXPECT_EQ(listedPrices(), listed);

    const struct {
        const char* price;
        bool numberQuestion;
        int code;
        const char* reason;
    } refused[] = {
        // The register's price is a sum: the question refuses what its page
        // refuses, in the page's words.
        {"abc", true, 1, "«abc» не подходит как сумма для вопроса «цена»: в нём нет цифр"},
        {"1e308", true, 1, "буквы"},
        {"999999999999999999999", true, 1, "больше 999 999 999 999,99"},
        {"999 999 999 999,995", true, 1, "больше 999 999 999 999,99"},
        {"-0,01", true, 1, "«-0,01» не подходит как сумма для вопроса «цена»: сумма не бывает меньше нуля"},
        {"5-", true, 1, "минус"},
        {"150 00", true, 1, "по три"},
        {"5000 долларов", true, 1, "буквы"},
        // A text question's answer reaches the card, which refuses a price
        // that is no sum in the same words.
        {"999999999999999999999", false, 3, "больше 999 999 999 999,99"},
        {"999 999 999 999,995", false, 3, "«999 999 999 999,995» не подходит как сумма для поля «Цена»"},
        {"-5", false, 3, "«-5» не подходит как сумма для поля «Цена»: сумма не бывает меньше нуля"},
        {"12 50", false, 3, "по три"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.price);
        const toolrun::ToolResult run =
            Add(db, {c.numberQuestion ? numberContract : textContract, QStringLiteral("--answers"),
                     answersFile(c.price), QStringLiteral("--number"), QString::number(++number)});
        EXPECT_EQ(run.code, c.code) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(U(c.reason))) << run.Err().toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(listedPrices(), listed);
}

// A party's type written as a legal form, short or in full («ООО»,
// «Общество с ограниченной ответственностью»), is a company's type as
// «Юридическое лицо» is: the owner is recognised among the parties, and a
// company counterparty is named by its company name.
TEST(RegisterAddTool, ALegalFormAsThePartysTypeIsACompany)
{
    // Sets a variable of the parties' page, adding it when missing.
    const auto setVariable = [](CBody& body, const char* name, const char* value) {
        CRaz& parties = body.dialogTree.sections[body.dialogTree.GetCount() - 1];
        for (auto& variable : parties.paragraphs) {
            if (variable->header.text1 == U(name)) {
                variable->header.text2 = U(value);
                return;
            }
        }
        CPar* variable = parties.paragraphs.Add();
        variable->header.text1 = U(name);
        variable->header.text2 = U(value);
    };
    const struct {
        const char* name;
        const char* ownerType;
        const char* otherType;
        const char* counterparty;
        const char* status;
    } cases[] = {
        {"the owner's form in full", "Общество с ограниченной ответственностью", "Физическое лицо", "Петров П. П.",
         "Покупатель"},
        {"the owner's form in capitals", "ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ", "Физическое лицо", "Петров П. П.",
         "Покупатель"},
        {"the owner's form short", "ООО", "Физическое лицо", "Петров П. П.", "Покупатель"},
        {"the counterparty's form in full", "Юридическое лицо", "Акционерное общество", "АО «Вега»", "Покупатель"},
        {"a person's form is a person's", "Юридическое лицо", "Индивидуальный предприниматель", "Петров П. П.",
         "Покупатель"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = MakeRegister();
        const QString contract = WriteContract(U("1"), [&](CBody& body) {
            setVariable(body, "тип1", c.ownerType);
            setVariable(body, "тип2", c.otherType);
            setVariable(body, "юрлицо2", "АО «Вега»");
        });
        const toolrun::ToolResult run = Add(db, {contract});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        const QList<QVariantMap> rows = Records(db);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(QStringLiteral("Kontragent")).toString(), U(c.counterparty));
        EXPECT_EQ(rows[0].value(QStringLiteral("Status")).toString(), U(c.status));
    }
}

// A register file this user may write in a folder he may not (the engine
// keeps its journal beside the file): the add is refused naming the folder,
// its rights and owner and whom to ask, never as a read-only register file;
// nothing is registered, and the file keeps its bytes.
TEST(RegisterAddTool, AWritableRegisterInAFolderHeMayNotWriteIsSaidAsTheFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to an office user needs root";
    const QString folder = testenv::MakeSharedFolder(QStringLiteral("regaddclosed"));
    const QString db = folder + QStringLiteral("registry.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(db));
    const QString contract = folder + QStringLiteral("Договор.adf");
    ASSERT_TRUE(QFile::copy(WriteContract(), contract));
    ASSERT_EQ(chmod(QFile::encodeName(db).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(contract).constData(), 0644), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QByteArray before = testenv::ReadFileBytes(db);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), testenv::MakeSharedFolder(QStringLiteral("regaddhome")));
    const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
        const toolrun::ToolResult added = toolrun::RunTool(
            {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("add"), contract}, {}, env);
        return QByteArray::number(added.code) + '\n' + added.err + added.out;
    });
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString said = QString::fromUtf8(run.out);
    EXPECT_FALSE(said.startsWith(U("0\n"))) << said.toStdString();
    const QString shownFolder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    for (const QString& part : {U("папку нельзя"), U("в папке \"") + shownFolder + U("\" (drwxr-xr-x root:"),
                                U("Попросите владельца папки (root)")})
        EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(db), before);
    chmod(QFile::encodeName(folder).constData(), 0777);
}

TEST(RegisterAddTool, ExitStatuses)
{
    const QString db = MakeRegister();
    const QString contract = WriteContract();
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regaddbad"));
    const QString unknown = folder + QStringLiteral("unknown.json");
    const QString broken = folder + QStringLiteral("broken.json");
    const QString badId = folder + QStringLiteral("badid.json");
    ASSERT_TRUE(testenv::WriteFileBytes(unknown, U("{\"нет такой\": \"x\"}").toUtf8()));
    ASSERT_TRUE(testenv::WriteFileBytes(broken, QByteArray("[1, 2")));
    ASSERT_TRUE(testenv::WriteFileBytes(badId, U("{\"номер\": {\"text\": \"1\", \"id\": \"x\"}}").toUtf8()));
    ASSERT_EQ(Add(db, {contract}).code, 0);

    struct Case {
        const char* name;
        QStringList args;
        int code;
    } cases[] = {
        {"no template", {}, 2},
        {"two templates", {contract, contract}, 2},
        {"an unknown option", {contract, QStringLiteral("--force")}, 2},
        {"--main not a number", {contract, QStringLiteral("--main"), QStringLiteral("x")}, 2},
        {"--main 0", {contract, QStringLiteral("--main"), QStringLiteral("0")}, 2},
        {"--main below 0", {contract, QStringLiteral("--main"), QStringLiteral("-3")}, 2},
        {"--number without its text", {contract, QStringLiteral("--number")}, 2},
        {"a missing template", {folder + QStringLiteral("нет.adf")}, 1},
        {"missing answers", {contract, QStringLiteral("--answers"), folder + QStringLiteral("нет.json")}, 1},
        {"answers that are no object", {contract, QStringLiteral("--answers"), broken}, 1},
        {"an id that is no number", {contract, QStringLiteral("--answers"), badId}, 1},
        {"an answer naming no variable", {contract, QStringLiteral("--answers"), unknown}, 1},
        {"the number is taken", {contract}, 3},
        {"the number is taken in another case", {contract, QStringLiteral("--number"), U("15/2-а")}, 3},
        {"a date the card refuses", {contract, QStringLiteral("--number"), U("99"), QStringLiteral("--date"), U("завтра")}, 3},
        {"no such main record", {contract, QStringLiteral("--main"), QStringLiteral("5")}, 3},
        // A tab or line break inside a number would break the printed line.
        {"a tab inside the number", {contract, QStringLiteral("--number"), U("98\t1")}, 2},
        {"a line break inside the number", {contract, QStringLiteral("--number"), U("98\n1")}, 2},
        {"a line separator inside the number", {contract, QStringLiteral("--number"), U("5\u20286")}, 2},
        {"a paragraph separator inside the number", {contract, QStringLiteral("--number"), U("5\u20296")}, 2},
        {"a control character inside the number", {contract, QStringLiteral("--number"), U("5\u00856")}, 2},
        // A number of code points that show nothing would be stored empty.
        {"a zero-width space for a number", {contract, QStringLiteral("--number"), U("\u200B")}, 2},
        {"the blank braille pattern for a number", {contract, QStringLiteral("--number"), U("\u2800")}, 2},
        {"a Hangul filler and a variation selector for a number", {contract, QStringLiteral("--number"), U(" \u3164\uFE0F ")}, 2},
        // 30.12.1899 is the stored "no date".
        {"the day that stands for no date", {contract, QStringLiteral("--number"), U("98"), QStringLiteral("--date"), U("30.12.1899")}, 3},
        // A device never ends: it is refused, not read.
        {"answers from a device", {contract, QStringLiteral("--answers"), QStringLiteral("/dev/zero")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const toolrun::ToolResult run = Add(db, c.args);
        EXPECT_EQ(run.code, c.code) << run.Err().toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_TRUE(Add(db, {contract}).Err().contains(U("Документ с номером 15/2-А уже зарегистрирован в реестре.")));
    // A refused argument is named with what it may be.
    for (const char* main : {"0", "-3", "x"}) {
        const toolrun::ToolResult run = Add(db, {contract, QStringLiteral("--main"), QString::fromLatin1(main)});
        EXPECT_TRUE(run.Err().contains(
            QStringLiteral("--main takes the ID of a main record (a whole number from 1), not \"%1\"").arg(main)))
            << run.Err().toStdString();
    }
    EXPECT_TRUE(Add(db, {contract, QStringLiteral("--number"), U("5\u20286")}).Err().contains(U("(U+2028)")));
    EXPECT_TRUE(Add(db, {contract, QStringLiteral("--number"), U("\u2800")}).Err().contains(
        U("--number: the number shows nothing (U+2800)")));
    EXPECT_TRUE(Add(db, {contract, contract}).Err().contains(U("add takes one template file, 2 given")));
    EXPECT_EQ(Records(db).size(), 1);
}

// A number is read with the blanks and no-break spaces around it removed,
// stored so and refused when a main record has it already (an older record
// stored with a blank after its number included).
TEST(RegisterAddTool, BlanksAroundANumberDoNotMakeAnotherNumber)
{
    const QString db = MakeRegister();
    const QString contract = WriteContract();
    const toolrun::ToolResult first = Add(db, {contract, QStringLiteral("--number"), U("5")});
    ASSERT_EQ(first.code, 0) << first.Err().toStdString();
    for (const QString& typed : {U("5 "), U("5\u00a0"), U(" \u00a05\u202f"), U("\t5")}) {
        SCOPED_TRACE(typed.toStdString());
        const toolrun::ToolResult run = Add(db, {contract, QStringLiteral("--number"), typed});
        EXPECT_EQ(run.code, 3) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(U("Документ с номером 5 уже зарегистрирован в реестре."))) << run.Err().toStdString();
    }
    const toolrun::ToolResult padded = Add(db, {contract, QStringLiteral("--number"), U(" 6\u00a0")});
    ASSERT_EQ(padded.code, 0) << padded.Err().toStdString();
    EXPECT_TRUE(padded.Out().endsWith(U("\t6\n"))) << padded.Out().toStdString();
    {
        // A record stored by an older build with a blank after its number.
        CDaoDatabase database;
        ASSERT_TRUE(database.Open(db));
        ASSERT_TRUE(database.Execute(QStringLiteral("UPDATE book100009 SET NumberS = '7 ', Number = 7 WHERE NumberS = '6'")));
    }
    EXPECT_EQ(Add(db, {contract, QStringLiteral("--number"), U("7")}).code, 3);
    QStringList numbers;
    for (const QVariantMap& row : Records(db))
        numbers << row.value(QStringLiteral("NumberS")).toString();
    EXPECT_EQ(numbers, (QStringList{U("5"), U("7 ")}));
}

// A number is read as a user reads it: invisible format characters, a
// full-width digit and a no-break space as a field's text
// writes it ("&nbsp;") do not make another number; a number stored reads back
// in its plain form.
TEST(RegisterAddTool, ANumberIsTakenAsAUserReadsIt)
{
    const QString db = MakeRegister();
    const QString contract = WriteContract();
    const toolrun::ToolResult first = Add(db, {contract, QStringLiteral("--number"), U("5")});
    ASSERT_EQ(first.code, 0) << first.Err().toStdString();
    // Code points that show nothing (format characters and Unicode's default
    // ignorables), the blank braille pattern, compatibility forms.
    for (const QString& typed :
         {U("5\u200b"), U("5\u2060"), U("5\ufeff"), U("5\u00ad"), U("\uff15"), U("5&nbsp;"), U("5\u034f"),
          U("5\ufe0f"), U("5\ufe00"), U("5\u17b4"), U("5\u3164"), U("5\u115f"), U("5\u2800"), U("5\U000E0001")}) {
        SCOPED_TRACE(typed.toStdString());
        const toolrun::ToolResult run = Add(db, {contract, QStringLiteral("--number"), typed});
        EXPECT_EQ(run.code, 3) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(U("Документ с номером"))) << run.Err().toStdString();
    }
    const toolrun::ToolResult wide = Add(db, {contract, QStringLiteral("--number"), U("\uff16\u200b")});
    ASSERT_EQ(wide.code, 0) << wide.Err().toStdString();
    EXPECT_TRUE(wide.Out().endsWith(U("\t6\n"))) << wide.Out().toStdString();
    // Zeros are digits: "05" is another number.
    const toolrun::ToolResult zero = Add(db, {contract, QStringLiteral("--number"), U(" 05")});
    EXPECT_EQ(zero.code, 0) << zero.Err().toStdString();
    // Latin letters drawn as Cyrillic ones: Cyrillic "А5" is Latin "A5", and
    // the refusal names the number stored.
    const toolrun::ToolResult cyrillic = Add(db, {contract, QStringLiteral("--number"), U("\u04105")});
    ASSERT_EQ(cyrillic.code, 0) << cyrillic.Err().toStdString();
    const toolrun::ToolResult latin = Add(db, {contract, QStringLiteral("--number"), U("A5")});
    EXPECT_EQ(latin.code, 3) << latin.Err().toStdString();
    EXPECT_TRUE(latin.Err().contains(U("Документ с номером \u04105 уже зарегистрирован в реестре."))) << latin.Err().toStdString();
    // A line separator inside a number is refused with its name; nothing is stored.
    const toolrun::ToolResult separated = Add(db, {contract, QStringLiteral("--number"), U("5\u20286")});
    EXPECT_EQ(separated.code, 2);
    EXPECT_TRUE(separated.Err().contains(U("(U+2028)"))) << separated.Err().toStdString();
    QStringList numbers;
    for (const QVariantMap& row : Records(db))
        numbers << row.value(QStringLiteral("NumberS")).toString() + u'/' + row.value(QStringLiteral("Number")).toString();
    EXPECT_EQ(numbers, (QStringList{U("5/5"), U("6/6"), U("05/5"), U("\u04105/0")}));
}

// Answers are applied as the question dialog applies them: an answer that
// shows a question makes that question's answer count; an answer to a question
// that stays hidden would compose as nothing and is refused with its name.
TEST(RegisterAddTool, AnswersApplyTheQuestionsConditions)
{
    const QString loan = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regaddcond"));
    const struct {
        const char* name;
        const char* answers;
        const char* refused; // null: registered
        const char* stored;
    } cases[] = {
        {"the rate shown by the interest", R"({"процентный заем": "вкл", "ставка": "10", "сумма займа": "1250000,50"})",
         nullptr, "проценты из расчета 10 (десяти) процентов годовых"},
        {"the rate while the loan is free", R"({"ставка": "10"})", "ставка", nullptr},
        {"the rate with the interest switched off", R"({"процентный заем": "", "ставка": "10"})", "ставка", nullptr},
        {"no such question", R"({"процентный заем": "вкл", "пеня": "1"})", "пеня", nullptr},
        // A check box takes only what the dialog gives: "вкл" or nothing.
        {"the interest switched off", R"({"процентный заем": "", "сумма займа": "1000"})", nullptr,
         "Заем является беспроцентным"},
        {"a check box answered \"нет\"", R"({"процентный заем": "нет", "ставка": "10"})", "процентный заем", nullptr},
        {"a check box answered \"выкл\"", R"({"процентный заем": "выкл"})", "процентный заем", nullptr},
        {"a check box answered \"1\"", R"({"процентный заем": "1", "ставка": "10"})", "процентный заем", nullptr},
        {"a check box answered \"Вкл\"", R"({"процентный заем": "Вкл"})", "вкл", nullptr},
        // An answer to no question: an empty name matches only the unnamed
        // separator rows.
        {"an empty name", R"({"": "x"})", "needs the name of a question", nullptr},
        {"a name of blanks", R"({"  ": "x", "ставка": "10"})", "needs the name of a question", nullptr},
        // One question answered twice: names that read as one name (blanks
        // and case aside, as the field language reads them) or one key given
        // twice are refused with both names, never the last one taken.
        {"a name with a blank after it", R"({"сумма займа": "1000", "сумма займа ": "2000"})",
         "name one question twice, as \"сумма займа\" and as \"сумма займа \"", nullptr},
        {"names in another case", R"({"СУММА ЗАЙМА": "1", "суммазайма": "2"})",
         "as \"СУММА ЗАЙМА\" and as \"суммазайма\"", nullptr},
        {"a key given twice", R"({"сумма займа": {"text": "1,5 {\"x\"}", "id": 1}, "ставка": "5", "сумма\u0020займа": "2"})",
         "as \"сумма займа\" and as \"сумма займа\"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = MakeRegister();
        const QString answers = folder + QStringLiteral("answers.json");
        ASSERT_TRUE(testenv::WriteFileBytes(answers, QByteArray(c.answers)));
        const toolrun::ToolResult run = Add(db, {loan, QStringLiteral("--answers"), answers});
        if (c.refused != nullptr) {
            EXPECT_EQ(run.code, 1) << run.Err().toStdString();
            EXPECT_TRUE(run.Err().contains(U(c.refused))) << run.Err().toStdString();
            EXPECT_TRUE(Records(db).isEmpty());
            continue;
        }
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        const toolrun::ToolResult text = toolrun::RunTool(
            {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("text"), QStringLiteral("1")});
        ASSERT_EQ(text.code, 0) << text.Err().toStdString();
        EXPECT_TRUE(text.Out().contains(U(c.stored))) << text.Out().toStdString();
    }
}

// The answers' numbers and dates are read as the question page reads them:
// blanks at a number's ends are no part of the sum the document writes, a
// sum with more than kopecks is the sum rounded to kopecks everywhere, a
// text that is no number or no date is refused with the question, and a
// return date of 30.12.1899, which the register would read back as no end
// date, is refused by the card with nothing stored.
TEST(RegisterAddTool, AnswersNumbersAndDatesAreReadAsThePageReadsThem)
{
    const QString loan = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regaddnumbers"));
    const struct {
        const char* answers;
        int code;
        const char* said;   // a part of what the tool says (code != 0)
        const char* stored; // a part of the stored text (code 0)
        double price;
    } cases[] = {
        {R"({"сумма займа": " 7"})", 0, nullptr, "в размере 7,00&nbsp;руб. (семь рублей)", 7},
        {R"({"сумма займа": "\t1 234,56"})", 0, nullptr, "в размере 1&nbsp;234,56&nbsp;руб. (одна тысяча двести тридцать четыре рубля", 1234.56},
        {R"({"сумма займа": "-0"})", 0, nullptr, "в размере 0,00&nbsp;руб. (ноль рублей)", 0},
        {R"({"сумма займа": "5,"})", 0, nullptr, "в размере 5,00&nbsp;руб. (пять рублей)", 5},
        {R"({"сумма займа": "\uFF17"})", 0, nullptr, "в размере 7,00&nbsp;руб. (семь рублей)", 7},
        // A sum of money is read as its page reads it: more digits than
        // kopecks round, and the page's words refuse what it refuses.
        {R"({"сумма займа": "12,1111111111111111111111"})", 0, nullptr, "в размере 12,11&nbsp;руб.", 12.11},
        {R"({"сумма займа": "99999999999999"})", 1,
         "«99999999999999» не подходит как сумма для вопроса «сумма займа»: оно больше 999 999 999 999,99", nullptr,
         0},
        {R"({"сумма займа": "-5"})", 1,
         "«-5» не подходит как сумма для вопроса «сумма займа»: сумма не бывает меньше нуля. Введите сумму от 0 до "
         "999 999 999 999,99, например 1 234,56.",
         nullptr, 0},
        {R"({"сумма займа": "-0,004"})", 0, nullptr, "в размере 0,00&nbsp;руб. (ноль рублей)", 0},
        {R"({"сумма займа": "1 500 руб."})", 0, nullptr, "в размере 1&nbsp;500,00&nbsp;руб. (одна тысяча пятьсот рублей)",
         1500},
        // A sum enters in kopecks: the page, the words and the card's price
        // state one value.
        {R"({"сумма займа": "0,005"})", 0, nullptr, "в размере 0,01&nbsp;руб. (одна копейка)", 0.01},
        {R"({"сумма займа": "0,999"})", 0, nullptr, "в размере 1,00&nbsp;руб. (один рубль)", 1},
        {R"({"сумма займа": "100,005"})", 0, nullptr, "в размере 100,01&nbsp;руб. (сто рублей одна копейка)", 100.01},
        // A sum that rounds past the largest the register keeps is refused.
        {R"({"сумма займа": "999999999999,995"})", 1, "999 999 999 999,99", nullptr, 0},
        {R"({"сумма займа": "999999999999,994"})", 0, nullptr, "в размере 999&nbsp;999&nbsp;999&nbsp;999,99&nbsp;руб.",
         999999999999.99},
        {R"({"дата возврата": "32.13.2025"})", 1, "takes a date", nullptr, 0},
        {R"({"дата возврата": "30.12.1899"})", 3, "30.12.1899", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        const QString db = MakeRegister();
        const QString answers = folder + QStringLiteral("answers.json");
        ASSERT_TRUE(testenv::WriteFileBytes(answers, QByteArray(c.answers)));
        const toolrun::ToolResult run = Add(db, {loan, QStringLiteral("--answers"), answers});
        EXPECT_EQ(run.code, c.code) << run.Err().toStdString();
        if (c.code != 0) {
            EXPECT_TRUE(run.Err().contains(U(c.said))) << run.Err().toStdString();
            EXPECT_TRUE(Records(db).isEmpty());
            continue;
        }
        const QList<QVariantMap> rows = Records(db);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows.front().value(QStringLiteral("Price")).toDouble(), c.price);
        EXPECT_NE(rows.front().value(QStringLiteral("Date_contr")).toDouble(), 0.0);
        const toolrun::ToolResult text = toolrun::RunTool(
            {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("text"), QStringLiteral("1")});
        ASSERT_EQ(text.code, 0) << text.Err().toStdString();
        const QString out = text.Out();
        const qsizetype at = out.indexOf(U("в размере"));
        EXPECT_TRUE(out.contains(U(c.stored))) << out.mid(at, 120).toStdString();
    }
}

// A switch and a check box of several options take, as in the dialog, one
// option's text and the texts of the options checked in their order, of the
// options that the answers leave shown; any other answer is refused by the
// question's name and nothing is registered.
TEST(RegisterAddTool, OptionAnswersAreWhatTheDialogGives)
{
    const QString contract = WriteContract(U("15/2-А"), [](CBody& body) {
        body.bodyTree.sections[1].paragraphs[0].items[0].text2 =
            U("Договор № {номер}: обеспечение [{обеспечение}], основание [{основание}]");
        CRaz& page = body.dialogTree.sections[0];
        const std::pair<int, std::vector<const char*>> questions[] = {
            {6, {"залог", "поручительство", "неустойка"}}, // a check box
            {7, {"устав", "доверенность"}},                 // a switch
        };
        const char* names[] = {"обеспечение", "основание"};
        for (int q = 0; q < 2; ++q) {
            CPar* variable = page.paragraphs.Add();
            variable->header.kind = uint16_t(questions[q].first);
            variable->header.text1 = U(names[q]);
            for (const char* text : questions[q].second)
                variable->items.Add()->text2 = U(text);
        }
        // The penalty is offered only with a power of attorney.
        page.paragraphs[page.paragraphs.GetSize() - 2].items[2].text3 = U("основание = \"доверенность\"");
    });
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regaddoptions"));
    const struct {
        const char* answers;
        const char* refused; // null: registered
        const char* stored;
    } cases[] = {
        {R"({"обеспечение": "залог неустойка", "основание": "доверенность"})", nullptr,
         "обеспечение [залог неустойка], основание [доверенность]"},
        {R"({"обеспечение": "", "основание": "устав"})", nullptr, "обеспечение [], основание [устав]"},
        {R"({"обеспечение": "поручительство", "основание": "устав"})", nullptr,
         "обеспечение [поручительство], основание [устав]"},
        // An option hidden with these answers cannot be checked.
        {R"({"обеспечение": "залог неустойка", "основание": "устав"})", "неустойка", nullptr},
        {R"({"обеспечение": "неустойка"})", "неустойка", nullptr},
        {R"({"обеспечение": "неустойка залог"})", "обеспечение", nullptr},
        {R"({"обеспечение": "задаток"})", "обеспечение", nullptr},
        {R"({"обеспечение": "вкл"})", "обеспечение", nullptr},
        {R"({"основание": "нет"})", "основание", nullptr},
        {R"({"основание": "устав доверенность"})", "основание", nullptr},
        {R"({"основание": ""})", "основание", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        const QString db = MakeRegister();
        const QString answers = folder + QStringLiteral("answers.json");
        ASSERT_TRUE(testenv::WriteFileBytes(answers, QByteArray(c.answers)));
        const toolrun::ToolResult run = Add(db, {contract, QStringLiteral("--answers"), answers});
        if (c.refused != nullptr) {
            EXPECT_EQ(run.code, 1) << run.Err().toStdString();
            EXPECT_TRUE(run.Err().contains(U(c.refused))) << run.Err().toStdString();
            EXPECT_TRUE(Records(db).isEmpty());
            continue;
        }
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        const QList<QVariantMap> rows = Records(db);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].value(QStringLiteral("Body")).toString().contains(U(c.stored)))
            << rows[0].value(QStringLiteral("Body")).toString().toStdString();
    }
}

// A database that holds other tables and no register (the reference
// database, program B's binders), and a register table with only some of the
// register's fields: every register command refuses it before anything is
// written, names the file and what is missing, and the file keeps its bytes.
TEST(RegisterFileCheck, EveryCommandRefusesAFileThatHoldsNoRegister)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("regforeign"));
    const auto make = [&folder](const char* name, const QStringList& statements) {
        const QString path = folder + QString::fromUtf8(name);
        EXPECT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        for (const QString& statement : statements)
            EXPECT_TRUE(db.Execute(statement)) << statement.toStdString() << db.LastError().toStdString();
        return path;
    };
    const QString reference = make("tables.mdb", {U("CREATE TABLE \"физлицо\" (UUID INTEGER, Name TEXT)"),
                                                  U("INSERT INTO \"физлицо\" VALUES (9, 'Петров')")});
    const QString binders = make("archives.mdb", {U("CREATE TABLE \"Договоры\" (ID INTEGER PRIMARY KEY, "
                                                    "NUMBER TEXT, DATE REAL)")});
    const QString partial = make("registry.mdb", {QStringLiteral("CREATE TABLE book100009 (BookID INTEGER PRIMARY "
                                                                 "KEY, Number INTEGER, NumberS TEXT, Date REAL)"),
                                                  QStringLiteral("INSERT INTO book100009 VALUES (1, 1, 'чужой', 45000)")});
    const QString contract = WriteContract();
    const QList<QStringList> commands = {
        {QStringLiteral("list")},
        {QStringLiteral("contracts")},
        {QStringLiteral("add"), contract},
        {QStringLiteral("page")},
        {QStringLiteral("control")},
        {QStringLiteral("set-control"), QStringLiteral("1"), QStringLiteral("--date"), QStringLiteral("01.09.2024"),
         QStringLiteral("--period"), QStringLiteral("1")},
        {QStringLiteral("text"), QStringLiteral("1")},
    };
    // Those that read no more than the partial table has refuse it too: every
    // command makes one check, so none answers from a table another refuses.
    const QList<QStringList> readers = {
        {QStringLiteral("next-number")},
        {QStringLiteral("count"), QStringLiteral("--from"), QStringLiteral("01.01.2023"), QStringLiteral("--to"),
         QStringLiteral("31.12.2025")},
    };
    for (const QString& file : {reference, binders, partial}) {
        const QByteArray before = testenv::ReadFileBytes(file);
        for (const QStringList& command : commands + readers) {
            const QStringList args = QStringList{QStringLiteral("register"), QStringLiteral("--db"), file} + command;
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
            const toolrun::ToolResult run = toolrun::RunTool(args);
            EXPECT_EQ(run.code, 1) << run.Err().toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << run.Out().toStdString();
            EXPECT_TRUE(run.Err().contains(file) && run.Err().contains(QStringLiteral("book100009")))
                << run.Err().toStdString();
            EXPECT_EQ(testenv::ReadFileBytes(file), before);
        }
    }
}

// Eight registrations started at once on one register, a file or a server
// database (the network set's register), several rounds.
struct RegisterAddAtOnce : ::testing::TestWithParam<pgserver::Backend> {
    // A new empty register of the kind under test.
    QString NewRegister()
    {
        if (GetParam() == pgserver::Backend::File)
            return MakeRegister();
        QString name;
        [&] { TERVIK_PG_DATABASE(name); }();
        if (name.isEmpty())
            return name;
        // A server database made ready for the register: its schema, as
        // `db init` makes it (the tool refuses a database without it).
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(name) && db.Execute(QStringLiteral("CREATE SCHEMA registry"))) << db.LastError().toStdString();
        return CDataFolders::ServerDatabaseName(name, QStringLiteral("registry.mdb"));
    }
};

TEST_P(RegisterAddAtOnce, EightAtOnce)
{
    const bool server = GetParam() == pgserver::Backend::Server;
    if (server && NewRegister().isEmpty())
        GTEST_SKIP() << "no PostgreSQL test server";
    // One run first, so that the first-run preparation of the data folders
    // is not raced by the eight.
    ASSERT_EQ(Add(MakeRegister(), {WriteContract()}).code, 0);

    const QString sameNumber = WriteContract(U("77"));
    const QString nextNumber = WriteContract(U("{НОМЕРДОКУМЕНТА}"));
    struct Case {
        const char* name;
        QString contract;
        bool distinctNumbers;
        int rounds;
    } cases[] = {
        {"the same number", sameNumber, false, 1},
        {"distinct numbers", sameNumber, true, 1},
        {"the offered next number", nextNumber, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = NewRegister();
        ASSERT_FALSE(db.isEmpty());
        int saved = 0, refused = 0;
        for (int round = 0; round < c.rounds; ++round) {
            // Started side by side as every run of the tool is started, and
            // checked as every run is (a sanitizer's report fails the test).
            std::vector<std::pair<std::unique_ptr<QProcess>, QStringList>> runs;
            for (int i = 0; i < 8; ++i) {
                QStringList args = {QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("add"),
                                    c.contract};
                if (c.distinctNumbers)
                    args << QStringLiteral("--number") << QStringLiteral("N-%1").arg(i);
                runs.emplace_back(std::make_unique<QProcess>(), args);
                toolrun::StartTool(*runs.back().first, args);
            }
            for (auto& [process, args] : runs) {
                const toolrun::ToolResult run = toolrun::FinishTool(*process, args, 180000);
                ASSERT_NE(run.code, -1) << run.Err().toStdString();
                const int code = run.code;
                const QString err = run.Err();
                EXPECT_TRUE(code == 0 || code == 3) << code << err.toStdString();
                (code == 0 ? saved : refused)++;
                // A registration that was stored says nothing, whatever attempts
                // it took; a refused one says why once.
                if (code == 0)
                    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
                else
                    EXPECT_EQ(err.count(U("уже зарегистрирован")), 1) << err.toStdString();
            }
        }
        const QList<QVariantMap> rows = Records(db);
        EXPECT_EQ(rows.size(), saved);
        QSet<QString> numbers;
        for (const QVariantMap& row : rows)
            numbers.insert(row.value(QStringLiteral("NumberS")).toString().toCaseFolded());
        EXPECT_EQ(numbers.size(), rows.size());
        if (c.distinctNumbers) {
            EXPECT_EQ(saved, 8);
        } else if (c.contract == sameNumber) {
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(refused, 7);
        } else {
            // Every registration is stored, each under the number next when it
            // was stored: 1 … 24, none twice, none lost.
            EXPECT_EQ(saved, 8 * c.rounds);
            QSet<QString> expected;
            for (int n = 1; n <= 8 * c.rounds; ++n)
                expected.insert(QString::number(n));
            EXPECT_EQ(numbers, expected);
        }

        if (server)
            continue;
        CDaoDatabase database;
        ASSERT_TRUE(database.Open(db));
        CDaoRecordset check(&database);
        ASSERT_TRUE(check.Open(QStringLiteral("SELECT * FROM pragma_integrity_check"))) << check.LastError().toStdString();
        EXPECT_EQ(check.GetFieldText(0), QStringLiteral("ok"));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RegisterAddAtOnce,
                         pgserver::BothBackends(),
                         pgserver::BackendName());

} // namespace register_add_test
