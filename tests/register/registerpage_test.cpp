// The register page's table on a small register (two contracts, two
// supplementary agreements of the first, one contract on control): the cells
// of every row with their spans for each choice of columns, the colours, the
// total, the escaping of record texts, the record selection, the supplementary
// records shown or not, the whole last day of the period, the extract with its
// filter and its captions, and the failures (no table section, no register
// file, a file that is no database, a missing owner table, fields that cannot
// be read).
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/cutoffwrite.h"
#include "common/testenv.h"
#include "model/body.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/settingsstore.h"
#include "register/registerpage.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tablerows.h"
#include "document/tervikdoc.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace register_page_test {

QString U(const char* text) { return QString::fromUtf8(text); }

const char* const kCaptions[12] = {"Номер",      "Дата",       "Название", "Контрагент", "Предмет", "Цена",
                                   "Форма",      "Дебет",      "Кредит",   "Окончание",  "Ответственный",
                                   "Примечания"};

// A register page: a title, a subtitle and the table section (kind 1), the
// period and switches in the settings root, the twelve columns on the first
// question page.
void MakeRegisterPage(CTervikDoc& doc, QDate from = QDate(2024, 1, 1), QDate to = QDate(2024, 12, 31))
{
    doc.documentKind = DocKindRegister;
    CPun& root = doc.body.settingsTree.header;
    SetStoredKind(doc.body, DocKindRegister);
    root.real1 = OleDateFromDate(from).value_or(0);
    root.real2 = OleDateFromDate(to).value_or(0);
    root.val1 = 0; // all records
    root.val2 = 1; // supplementary records listed
    for (const char* text : {"РЕЕСТР", "подзаголовок", "{ТАБЛИЦАЖУРНАЛА}"})
        doc.body.bodyTree.sections.Add()->header.text2 = U(text);
    CPun& table = doc.body.bodyTree.sections[2].header;
    table.kind = 1;
    table.text3 = QStringLiteral("Arial");
    table.val0 = 9;
    table.val4 = 6;
    CRaz* page = doc.body.dialogTree.sections.Add();
    for (const char* caption : kCaptions) {
        CPar* column = page->paragraphs.Add();
        column->header.text1 = U(caption);
        column->header.flag = 1;
    }
}

void ShowColumns(CTervikDoc& doc, const std::vector<int>& hidden)
{
    for (int i = 0; i < 12; ++i)
        doc.body.dialogTree.sections[0].paragraphs[i].header.flag = 1;
    for (int i : hidden)
        doc.body.dialogTree.sections[0].paragraphs[i].header.flag = 0;
}

// One row of the table as the test reads it back.
struct Row {
    QString colour;
    QStringList cells; // "text", or "N:text" for a cell spanning N columns
    QStringList clicks; // each cell's onclick call
};

// The rows between the header and the total line.
std::vector<Row> ReadRows(const QString& table)
{
    std::vector<Row> rows;
    static const QRegularExpression rowPattern(
        QStringLiteral("<TR CLASS=\"rg-([a-z]+)\">(.*?)</TR>"));
    static const QRegularExpression cellPattern(QStringLiteral("<TD([^>]*)>(.*?)</TD>"));
    static const QRegularExpression spanPattern(QStringLiteral("COLSPAN=(\\d+)"));
    static const QRegularExpression clickPattern(QStringLiteral("onclick='window\\.external\\.([A-Za-z]+\\([0-9,]*\\));event\\.stopPropagation\\(\\)'"));
    for (auto r = rowPattern.globalMatch(table); r.hasNext();) {
        const auto row = r.next();
        Row read{row.captured(1), {}, {}};
        for (auto c = cellPattern.globalMatch(row.captured(2)); c.hasNext();) {
            const auto cell = c.next();
            const auto span = spanPattern.match(cell.captured(1));
            read.cells << (span.hasMatch() ? span.captured(1) + QLatin1Char(':') : QString()) + cell.captured(2);
            read.clicks << clickPattern.match(cell.captured(1)).captured(1);
        }
        rows.push_back(read);
    }
    return rows;
}

QStringList HeaderCaptions(const QString& table)
{
    QStringList captions;
    static const QRegularExpression pattern(QStringLiteral("<TH STYLE=\"[^\"]*\">(.*?)</TH>"));
    for (auto m = pattern.globalMatch(table); m.hasNext();)
        captions << m.next().captured(1);
    return captions;
}

QStringList Cells(const std::vector<Row>& rows, size_t i) { return i < rows.size() ? rows[i].cells : QStringList(); }

class RegisterPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        g_registerOwner = 100009;
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        MakeRegisterPage(doc);
    }
    void TearDown() override
    {
        SetRegisterDbPath(QString());
        CSettingsStore::SetSettingsFolder(QString());
    }

    // Two contracts, two supplementary agreements of the first (added out of
    // order), the second contract on control.
    void AddFixture()
    {
        using regrows::Day;
        first = regrows::AddRecord({{"NumberS", U("1")}, {"Number", 1}, {"Date", Day(2024, 3, 5)},
                                    {"KontragentID", 0}, {"Name", U("Договор поставки")},
                                    {"Kontragent", U("ООО «Ромашка»")}, {"Status", U("Поставщик")},
                                    {"Predmet", U("Поставка труб")}, {"Price", 1500000}, {"Form_rasch", U("&nbsp;")},
                                    {"Deb", 1500000}, {"Cred", 0}, {"Date_contr", Day(2024, 12, 31)},
                                    {"Otv", U("Иванов")}, {"NF", U("&nbsp;")}, {"Choice", 0}});
        second = regrows::AddRecord({{"NumberS", U("2")}, {"Number", 2}, {"Date", Day(2024, 4, 10)},
                                     {"KontragentID", 0}, {"Name", U("<script>alert(1)</script>")},
                                     {"Kontragent", U("АО \"Лютик\" & сыновья")}, {"Status", U("&nbsp;")},
                                     {"Predmet", U("&nbsp;")}, {"Price", 2500}, {"Deb", 0}, {"Cred", 700},
                                     {"Choice", 3}});
        annex = regrows::AddRecord({{"NumberS", U("1")}, {"Number", 1}, {"Date", Day(2024, 3, 5)},
                                    {"KontragentID", first}, {"vtorNum", U("1/2")}, {"vtorDate", Day(2024, 5, 1)},
                                    {"Name", U("Приложение")}, {"Status", U("договор № 1 от 05.03.2024 г.")},
                                    {"Predmet", U("Спецификация")}, {"NF", U("к оплате")}, {"Choice", 0}});
        agreement = regrows::AddRecord({{"NumberS", U("1")}, {"Number", 1}, {"Date", Day(2024, 3, 5)},
                                        {"KontragentID", first}, {"vtorNum", U("1/1")},
                                        {"vtorDate", Day(2024, 3, 20)}, {"Name", U("Соглашение")},
                                        {"Status", U("договор № 1 от 05.03.2024 г.")},
                                        {"Predmet", U("Изменение цены")}, {"Choice", 0}});
        ASSERT_GT(agreement, 0);
    }

    QString path;
    CTervikDoc doc;
    MessageRecorder messages;
    int first = 0, second = 0, annex = 0, agreement = 0;
};

TEST(FindFirstGroupSectionTest, FirstSectionOfKindOne)
{
    const struct Case {
        std::vector<int> kinds;
        int expected;
    } cases[] = {{{}, -1}, {{0, 0, 0}, -1}, {{1}, 0}, {{0, 0, 1, 1}, 2}, {{0, 2, 1}, 2}};
    for (const Case& c : cases) {
        CTervikDoc doc;
        for (int kind : c.kinds)
            doc.body.bodyTree.sections.Add()->header.kind = uint16_t(kind);
        EXPECT_EQ(doc.FindFirstGroupSection(), c.expected) << ::testing::PrintToString(c.kinds);
    }
}

// The same page from both kinds of register: a local file, and a database on a
// server (the network set's register).
class RegisterPageBackendTest : public RegisterPageTest, public ::testing::WithParamInterface<pgserver::Backend> {
protected:
    void SetUp() override
    {
        RegisterPageTest::SetUp();
        if (GetParam() == pgserver::Backend::Server) {
            TERVIK_PG_DATABASE(path);
            SetRegisterDbPath(path);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, RegisterPageBackendTest,
                         pgserver::BothBackends(),
                         pgserver::BackendName());

TEST_F(RegisterPageTest, TableOpeningCarriesTheSectionsFontAndMargins)
{
    CPun& table = doc.body.bodyTree.sections[2].header;
    table.val2 = 1;   // bold
    table.val1 = 1;   // italic
    table.val5 = 10;  // left margin ...
    table.real2 = 2.7; // ... plus this, cut toward zero
    const QString page = BuildRegisterTable(doc, nullptr);
    EXPECT_TRUE(page.startsWith(U("<TABLE CELLPADDING=\"5\" CELLSPACING=\"0\" WIDTH=100% STYLE='font-family:Arial;"
                                  "font-size:9.0pt;font-weight:700;font-style:italic; background-color:white;"
                                  "cursor:default;border-style:solid;border-width:1px;border-color:black;"
                                  "margin-top:6px;margin-left:12px;'><STYLE>TR.rg-white{"
                                  )))
        << page.toStdString();
    EXPECT_TRUE(page.contains(U("</STYLE><THEAD ALIGN=\"center\" BGCOLOR=\"lightsteelblue\"><TH STYLE=\""
                                "border-bottom-style:solid;")))
        << page.toStdString();
    // An empty register: the header, no rows, a total of 0.
    EXPECT_TRUE(page.endsWith(U("</THEAD><TR><TD COLSPAN=3>Всего документов: 0</TD></TR></TABLE>"))) << page.toStdString();
    EXPECT_EQ(HeaderCaptions(page).size(), 12);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(doc.m_bRegisterDbReadOnly, 0);
}

TEST_P(RegisterPageBackendTest, RowsOfEveryKindWithAllColumnsShown)
{
    AddFixture();
    const QString page = BuildRegisterTable(doc, nullptr);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(HeaderCaptions(page), QStringList({U("Номер"), U("Дата"), U("Название"), U("Контрагент"),
                                                  U("Предмет"), U("Цена"), U("Форма"), U("Дебет"), U("Кредит"),
                                                  U("Окончание"), U("Ответственный"), U("Примечания")}));
    const std::vector<Row> rows = ReadRows(page);
    ASSERT_EQ(rows.size(), 4u) << page.toStdString();

    // The contract, then its agreements by their own dates, then the second
    // contract; main rows alternate, a supplementary row keeps the colour.
    EXPECT_EQ(rows[0].cells, QStringList({U("1"), U(" 05.03.24 "), U("Договор поставки"),
                                          U("ООО «Ромашка», Поставщик"), U("Поставка труб"),
                                          U("1&nbsp;500&nbsp;000,00"), U("&nbsp;"), U("1500000"), U("0"),
                                          U(" 31.12.24 "), U("Иванов"), U("&nbsp;")}));
    EXPECT_EQ(rows[1].cells, QStringList({U("1/1"), U(" 20.03.24 "),
                                          U("2:Соглашение к договору № 1 от 05.03.2024&nbsp;г."),
                                          U("7:Изменение цены"), U("&nbsp;")}));
    EXPECT_EQ(rows[2].cells, QStringList({U("1/2"), U(" 01.05.24 "),
                                          U("2:Приложение к договору № 1 от 05.03.2024&nbsp;г."),
                                          U("7:Спецификация"), U("к оплате")}));
    // Record texts are escaped; "&nbsp;" is empty: no ", " after the
    // counterparty, an empty subject; empty texts of the blank-marked columns
    // show "&nbsp;".
    EXPECT_EQ(rows[3].cells, QStringList({U("2"), U(" 10.04.24 "), U("&lt;script&gt;alert(1)&lt;/script&gt;"),
                                          U("АО &quot;Лютик&quot; &amp; сыновья"), U(""), U("2&nbsp;500,00"), U("&nbsp;"), U("0"),
                                          U("700"), U(""), U("&nbsp;"), U("&nbsp;")}));
    EXPECT_FALSE(page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));

    std::vector<QString> colours;
    for (const Row& row : rows)
        colours.push_back(row.colour);
    EXPECT_EQ(colours, (std::vector<QString>{U("aliceblue"), U("aliceblue"), U("aliceblue"), U("white")}));

    // The number cell opens the archived text, every other cell the card;
    // no anchor stands between the rows.
    EXPECT_EQ(rows[0].clicks.first(), QStringLiteral("Direc(%1)").arg(first));
    EXPECT_EQ(rows[1].clicks.first(), QStringLiteral("Direc(%1)").arg(agreement));
    for (const Row& row : rows) {
        const QString card = row.clicks.at(1);
        EXPECT_TRUE(card.startsWith(QStringLiteral("CardKontr("))) << card.toStdString();
        for (qsizetype i = 1; i < row.clicks.size(); ++i)
            EXPECT_EQ(row.clicks.at(i), card);
    }
    EXPECT_EQ(rows[1].clicks.at(1), QStringLiteral("CardKontr(%1,%2)").arg(agreement).arg(first));
    EXPECT_FALSE(page.contains(QStringLiteral("<A "), Qt::CaseInsensitive));
    EXPECT_TRUE(page.endsWith(U("<TR><TD COLSPAN=3>Всего документов: 4</TD></TR></TABLE>")));
}

// The whole table of a small register, every column but the price shown:
// the styles stand once at the table's start, and the rows carry only their
// classes, links and texts.
TEST_P(RegisterPageBackendTest, PageOfASmallRegisterIsExactlyThisText)
{
    AddFixture();
    ShowColumns(doc, {5});
    const QString page = BuildRegisterTable(doc, nullptr);
    const QString card1 = QStringLiteral(" onclick='window.external.CardKontr(1,0);event.stopPropagation()'");
    const QString card4 = QStringLiteral(" onclick='window.external.CardKontr(4,1);event.stopPropagation()'");
    const QString card3 = QStringLiteral(" onclick='window.external.CardKontr(3,1);event.stopPropagation()'");
    const QString card2 = QStringLiteral(" onclick='window.external.CardKontr(2,0);event.stopPropagation()'");
    auto direc = [](int id) { return QStringLiteral(" onclick='window.external.Direc(%1);event.stopPropagation()'").arg(id); };
    QString header;
    for (const char* caption : {"Номер", "Дата", "Название", "Контрагент", "Предмет", "Форма", "Дебет", "Кредит",
                                "Окончание", "Ответственный", "Примечания"}) {
        header += header.isEmpty()
                      ? U("<TH STYLE=\"border-bottom-style:solid;border-right-style:solid;border-left-style:solid;"
                          "border-top-style:solid;border-width:1px;border-color:black;\">")
                      : U("<TH STYLE=\"border-bottom-style:solid;border-right-style:solid;border-top-style:solid;"
                          "border-width:1px;border-color:black;\">");
        header += U(caption) + U("</TH>");
    }
    const QString expected =
        U("<TABLE CELLPADDING=\"5\" CELLSPACING=\"0\" WIDTH=100% STYLE='font-family:Arial;font-size:9.0pt;"
          "font-weight:400;font-style:normal; background-color:white;cursor:default;border-style:solid;"
          "border-width:1px;border-color:black;margin-top:6px;margin-left:0px;'>"
          "<STYLE>TR.rg-white{background-color:white;vertical-align:top;}"
          "TR.rg-aliceblue{background-color:aliceblue;vertical-align:top;}"
          "TD.rg-n{cursor:hand;border-left-style:solid;border-bottom-style:solid;border-right-style:solid;"
          "border-width:1px;border-color:black;white-space:nowrap;}"
          "TD.rg-c{cursor:hand;border-bottom-style:solid;border-right-style:solid;border-width:1px;"
          "border-color:black;}</STYLE>"
          "<THEAD ALIGN=\"center\" BGCOLOR=\"lightsteelblue\">") +
        header + U("</THEAD>") +
        // the contract
        U("<TR CLASS=\"rg-aliceblue\"><TD ALIGN=\"right\" WIDTH=5%") + direc(1) + U(" CLASS=\"rg-n\">1</TD>") +
        U("<TD ALIGN=\"center\" WIDTH=5%") + card1 + U(" CLASS=\"rg-c\"> 05.03.24 </TD>") +
        U("<TD WIDTH=25%") + card1 + U(" CLASS=\"rg-c\">Договор поставки</TD>") +
        U("<TD WIDTH=25%") + card1 + U(" CLASS=\"rg-c\">ООО «Ромашка», Поставщик</TD>") +
        U("<TD WIDTH=25%") + card1 + U(" CLASS=\"rg-c\">Поставка труб</TD>") +
        U("<TD WIDTH=25%") + card1 + U(" CLASS=\"rg-c\">&nbsp;</TD>") +
        U("<TD ALIGN=\"right\" WIDTH=10%") + card1 + U(" CLASS=\"rg-c\">1500000</TD>") +
        U("<TD ALIGN=\"right\" WIDTH=10%") + card1 + U(" CLASS=\"rg-c\">0</TD>") +
        U("<TD ALIGN=\"center\" WIDTH=5%") + card1 + U(" CLASS=\"rg-c\"> 31.12.24 </TD>") +
        U("<TD WIDTH=25%") + card1 + U(" CLASS=\"rg-c\">Иванов</TD>") +
        U("<TD WIDTH=25%") + card1 + U(" CLASS=\"rg-c\">&nbsp;</TD></TR>") +
        // its agreement and its annex, by their own dates
        U("<TR CLASS=\"rg-aliceblue\"><TD ALIGN=\"right\" WIDTH=5%") + direc(4) + U(" CLASS=\"rg-n\">1/1</TD>") +
        U("<TD ALIGN=\"center\" WIDTH=5%") + card4 + U(" CLASS=\"rg-c\"> 20.03.24 </TD>") +
        U("<TD COLSPAN=2") + card4 + U(" CLASS=\"rg-c\">Соглашение к договору № 1 от 05.03.2024&nbsp;г.</TD>") +
        U("<TD COLSPAN=6") + card4 + U(" CLASS=\"rg-c\">Изменение цены</TD>") +
        U("<TD WIDTH=25%") + card4 + U(" CLASS=\"rg-c\">&nbsp;</TD></TR>") +
        U("<TR CLASS=\"rg-aliceblue\"><TD ALIGN=\"right\" WIDTH=5%") + direc(3) + U(" CLASS=\"rg-n\">1/2</TD>") +
        U("<TD ALIGN=\"center\" WIDTH=5%") + card3 + U(" CLASS=\"rg-c\"> 01.05.24 </TD>") +
        U("<TD COLSPAN=2") + card3 + U(" CLASS=\"rg-c\">Приложение к договору № 1 от 05.03.2024&nbsp;г.</TD>") +
        U("<TD COLSPAN=6") + card3 + U(" CLASS=\"rg-c\">Спецификация</TD>") +
        U("<TD WIDTH=25%") + card3 + U(" CLASS=\"rg-c\">к оплате</TD></TR>") +
        // the second contract, its texts escaped
        U("<TR CLASS=\"rg-white\"><TD ALIGN=\"right\" WIDTH=5%") + direc(2) + U(" CLASS=\"rg-n\">2</TD>") +
        U("<TD ALIGN=\"center\" WIDTH=5%") + card2 + U(" CLASS=\"rg-c\"> 10.04.24 </TD>") +
        U("<TD WIDTH=25%") + card2 + U(" CLASS=\"rg-c\">&lt;script&gt;alert(1)&lt;/script&gt;</TD>") +
        U("<TD WIDTH=25%") + card2 + U(" CLASS=\"rg-c\">АО &quot;Лютик&quot; &amp; сыновья</TD>") +
        U("<TD WIDTH=25%") + card2 + U(" CLASS=\"rg-c\"></TD>") +
        U("<TD WIDTH=25%") + card2 + U(" CLASS=\"rg-c\">&nbsp;</TD>") +
        U("<TD ALIGN=\"right\" WIDTH=10%") + card2 + U(" CLASS=\"rg-c\">0</TD>") +
        U("<TD ALIGN=\"right\" WIDTH=10%") + card2 + U(" CLASS=\"rg-c\">700</TD>") +
        U("<TD ALIGN=\"center\" WIDTH=5%") + card2 + U(" CLASS=\"rg-c\"></TD>") +
        U("<TD WIDTH=25%") + card2 + U(" CLASS=\"rg-c\">&nbsp;</TD>") +
        U("<TD WIDTH=25%") + card2 + U(" CLASS=\"rg-c\">&nbsp;</TD></TR>") +
        U("<TR><TD COLSPAN=3>Всего документов: 4</TD></TR></TABLE>");
    EXPECT_EQ(page, expected);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Registers made before the document's text moved last store it between Otv
// and NF: they give the same page, supplementary rows and notes (read after
// the text) included.
TEST_F(RegisterPageTest, TableWithTheTextBeforeTheLaterColumnsGivesTheSamePage)
{
    AddFixture();
    ASSERT_TRUE(regtest::GiveEveryRecordALongText(path));
    const QString page = BuildRegisterTable(doc, nullptr);
    ASSERT_EQ(ReadRows(page).size(), 4u) << page.toStdString();

    path = regtest::MakeRegisterFile();
    ASSERT_TRUE(regtest::MakeOwnerTableOfTheEarlierLayout(path));
    AddFixture();
    ASSERT_TRUE(regtest::GiveEveryRecordALongText(path));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        EXPECT_EQ(db.GetFieldNames(QStringLiteral("book100009")).indexOf(QStringLiteral("Body")), 17);
    }
    EXPECT_EQ(BuildRegisterTable(doc, nullptr), page);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The first page built on a register file open read-write gives the owner's
// table its reading index: the page's order, then the other short fields.
TEST_F(RegisterPageTest, ThePageGivesTheRegisterItsReadingIndex)
{
    AddFixture();
    const QString page = BuildRegisterTable(doc, nullptr);
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT name FROM pragma_index_info('tervik_read_book100009') ORDER BY seqno")));
    QStringList fields;
    for (; !rs.IsEOF(); rs.MoveNext())
        fields << rs.GetFieldText(0);
    rs.Close();
    db.Close();
    EXPECT_EQ(fields.mid(0, 5), QStringList({U("Date"), U("Number"), U("NumberS"), U("vtorDate"), U("vtorNum")}));
    EXPECT_EQ(fields.size(), 23); // all but BookID and Body
    EXPECT_FALSE(fields.contains(U("Body")));
    EXPECT_EQ(BuildRegisterTable(doc, nullptr), page);
}

// With a row sink on the thread (a window streaming the page), the rows go to
// it as they are written: each part after the first starts with a row, and
// the parts and the rest put together are the table built without a sink.
TEST_F(RegisterPageTest, RowsHandedOnAsWrittenMakeTheSameTable)
{
    AddFixture();
    const QString whole = BuildRegisterTable(doc, nullptr);
    QStringList parts;
    QString rest;
    {
        CTableRowsScope rows([&parts](QString&& part) { parts << part; }, 1, 1);
        rest = BuildRegisterTable(doc, nullptr);
        EXPECT_EQ(rows.Parts(), 4);
    }
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts.first().startsWith(QStringLiteral("<TABLE ")));
    for (qsizetype i = 1; i < parts.size(); ++i)
        EXPECT_TRUE(parts.at(i).startsWith(QStringLiteral("<TR CLASS="))) << parts.at(i).toStdString();
    EXPECT_TRUE(rest.startsWith(U("<TR><TD COLSPAN=3>Всего документов: 4")));
    EXPECT_EQ(parts.join(QString()) + rest, whole);
    // Without the sink nothing is held back.
    EXPECT_EQ(BuildRegisterTable(doc, nullptr), whole);
}

TEST_P(RegisterPageBackendTest, SupplementaryRowsSpanTheHiddenColumns)
{
    AddFixture();
    const struct Case {
        std::vector<int> hidden;
        QStringList mainCells;
        QStringList supplementCells;
        const char* why;
    } cases[] = {
        {{2},
         {U("1"), U(" 05.03.24 "), U("ООО «Ромашка», Поставщик"), U("Поставка труб"), U("1&nbsp;500&nbsp;000,00"),
          U("&nbsp;"), U("1500000"), U("0"), U(" 31.12.24 "), U("Иванов"), U("&nbsp;")},
         {U("1/1"), U(" 20.03.24 "), U("&nbsp;"), U("7:Изменение цены"), U("&nbsp;")},
         "name hidden, counterparty shown: an empty cell in their place"},
        {{2, 3},
         {U("1"), U(" 05.03.24 "), U("Поставка труб"), U("1&nbsp;500&nbsp;000,00"), U("&nbsp;"), U("1500000"), U("0"),
          U(" 31.12.24 "), U("Иванов"), U("&nbsp;")},
         {U("1/1"), U(" 20.03.24 "), U("7:Изменение цены"), U("&nbsp;")},
         "name and counterparty hidden: no cell in their place"},
        {{3, 6, 7, 8, 9, 11},
         {U("1"), U(" 05.03.24 "), U("Договор поставки"), U("Поставка труб"), U("1&nbsp;500&nbsp;000,00"), U("Иванов")},
         {U("1/1"), U(" 20.03.24 "), U("1:Соглашение к договору № 1 от 05.03.2024&nbsp;г."), U("3:Изменение цены")},
         "counterparty hidden: the name spans one column; the subject spans the shown price and responsible"},
        {{4, 6, 7, 8, 9},
         {U("1"), U(" 05.03.24 "), U("Договор поставки"), U("ООО «Ромашка», Поставщик"), U("1&nbsp;500&nbsp;000,00"),
          U("Иванов"), U("&nbsp;")},
         {U("1/1"), U(" 20.03.24 "), U("2:Соглашение к договору № 1 от 05.03.2024&nbsp;г."), U("2:&nbsp;"),
          U("&nbsp;")},
         "subject hidden: an empty cell spans the shown columns 5 to 10"},
        {{4, 5, 6, 7, 8, 9, 10, 11},
         {U("1"), U(" 05.03.24 "), U("Договор поставки"), U("ООО «Ромашка», Поставщик")},
         {U("1/1"), U(" 20.03.24 "), U("2:Соглашение к договору № 1 от 05.03.2024&nbsp;г.")},
         "subject and columns 5 to 11 hidden: nothing after the name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShowColumns(doc, c.hidden);
        const QString page = BuildRegisterTable(doc, nullptr);
        const std::vector<Row> rows = ReadRows(page);
        EXPECT_EQ(Cells(rows, 0), c.mainCells);
        EXPECT_EQ(Cells(rows, 1), c.supplementCells);
        EXPECT_EQ(HeaderCaptions(page).size(), 12 - qsizetype(c.hidden.size()));
        // Every supplementary row covers as many columns as the header.
        int covered = 0;
        for (const QString& cell : Cells(rows, 1)) {
            const qsizetype colon = cell.indexOf(QLatin1Char(':'));
            bool number = false;
            const int span = colon > 0 ? cell.left(colon).toInt(&number) : 1;
            covered += number ? span : 1;
        }
        EXPECT_EQ(covered, 12 - int(c.hidden.size()));
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_P(RegisterPageBackendTest, SelectionAndSupplementsChooseTheRecords)
{
    AddFixture();
    const struct Case {
        int selection;
        int supplements;
        std::vector<const char*> numbers;
    } cases[] = {
        {0, 1, {"1", "1/1", "1/2", "2"}}, {0, 0, {"1", "2"}}, {1, 0, {"2"}}, {2, 0, {"1"}},
        {2, 1, {"1", "1/1", "1/2"}},      {7, 0, {"1", "2"}}, // any other selection: all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selection " << c.selection << " supplements " << c.supplements);
        doc.body.settingsTree.header.val1 = uint16_t(c.selection);
        doc.body.settingsTree.header.val2 = uint16_t(c.supplements);
        const QString page = BuildRegisterTable(doc, nullptr);
        QStringList numbers, expected;
        for (const Row& row : ReadRows(page))
            numbers << row.cells.value(0);
        for (const char* number : c.numbers)
            expected << U(number);
        EXPECT_EQ(numbers, expected);
        EXPECT_TRUE(page.contains(QStringLiteral("Всего документов: %1<").arg(c.numbers.size())));
    }
}

TEST_P(RegisterPageBackendTest, PeriodsLastDayCountsWhole)
{
    using regrows::Day;
    const double evening = Day(2024, 6, 30).toDouble() + 0.75;
    regrows::AddRecord({{"NumberS", U("before")}, {"Date", Day(2024, 5, 31).toDouble() + 0.99}, {"KontragentID", 0}});
    regrows::AddRecord({{"NumberS", U("first")}, {"Date", Day(2024, 6, 1)}, {"KontragentID", 0}});
    regrows::AddRecord({{"NumberS", U("last")}, {"Date", evening}, {"KontragentID", 0}});
    regrows::AddRecord({{"NumberS", U("after")}, {"Date", Day(2024, 7, 1)}, {"KontragentID", 0}});
    // The dialogs store the period with the time of day they were opened at.
    CPun& root = doc.body.settingsTree.header;
    root.real1 = Day(2024, 6, 1).toDouble() + 0.5;
    root.real2 = Day(2024, 6, 30).toDouble() + 0.25;
    QStringList numbers;
    for (const Row& row : ReadRows(BuildRegisterTable(doc, nullptr)))
        numbers << row.cells.value(0);
    EXPECT_EQ(numbers, QStringList({U("first"), U("last")}));
}

TEST_F(RegisterPageTest, ExtractTakesTheFilterAndTheRegisterTemplatesCaptions)
{
    AddFixture();
    const QString folder = testenv::MakeTempFolder(QStringLiteral("extract"));
    doc.SetPathName(folder + U("Выписка из реестра.adf"), false);
    ShowColumns(doc, {5, 6, 7, 8, 9, 10});
    const RegisterQuery filter{U(" AND Name LIKE ? AND Price>=? ORDER BY NUMBER DESC"), {U("*"), 2000}};

    // "Реестр.adf" beside it names the columns its own way; the extract's
    // flags decide which are shown.
    CBody registerBody;
    CRaz* captions = registerBody.dialogTree.sections.Add();
    for (int i = 0; i < 12; ++i)
        captions->paragraphs.Add()->header.text1 = QStringLiteral("R%1").arg(i);
    QFile file(folder + U("Реестр.adf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        CArchive ar(&file, CArchive::store);
        registerBody.Serialize(ar);
        ar.Close();
    }
    file.close();

    QString page = BuildRegisterTable(doc, &filter);
    EXPECT_EQ(HeaderCaptions(page), QStringList({U("R0"), U("R1"), U("R2"), U("R3"), U("R4"), U("R11")}));
    // Main records only, in the filter's order, though supplements are on.
    std::vector<Row> rows = ReadRows(page);
    ASSERT_EQ(rows.size(), 2u) << page.toStdString();
    EXPECT_EQ(rows[0].cells.first(), U("2"));
    EXPECT_EQ(rows[1].cells.first(), U("1"));

    // Another program's write in place of "Реестр.adf", cut off halfway:
    // the captions it held whole.
    ASSERT_TRUE(cutoffwrite::CutOffWriteInPlace(folder + U("Реестр.adf"), QByteArray("ADF4.0 половина")));
    EXPECT_EQ(HeaderCaptions(BuildRegisterTable(doc, &filter)),
              QStringList({U("R0"), U("R1"), U("R2"), U("R3"), U("R4"), U("R11")}));

    // The filter's values are bound: a quote is only a character.
    const RegisterQuery quoted{U(" AND Name=? ORDER BY NUMBER"), {U("x' OR '1'='1")}};
    EXPECT_TRUE(ReadRows(BuildRegisterTable(doc, &quoted)).empty());

    // A register template that is no template, or none: the extract's own
    // captions, without a message.
    ASSERT_TRUE(testenv::WriteFileBytes(folder + U("Реестр.adf"), QByteArray("not a template")));
    page = BuildRegisterTable(doc, &filter);
    EXPECT_EQ(HeaderCaptions(page).first(), U("Номер"));
    ASSERT_TRUE(QFile::remove(folder + U("Реестр.adf")));
    page = BuildRegisterTable(doc, &filter);
    EXPECT_EQ(HeaderCaptions(page).last(), U("Примечания"));
    EXPECT_EQ(ReadRows(page).size(), 2u);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// The extract's number criterion compares numbers as the card does: a
// number typed with another dash or blanks finds the stored one, another
// number stays out, and the count is of the rows shown.
TEST_F(RegisterPageTest, ExtractByNumberFindsTheNumberHoweverItsDashIsTyped)
{
    using regrows::Day;
    for (const char* number : {"12-5", "125", "12 5", "12-6"}) {
        ASSERT_GT(regrows::AddRecord({{"NumberS", U(number)}, {"Number", 12}, {"Date", Day(2024, 3, 5)},
                                      {"KontragentID", 0}, {"Name", U("Договор займа")}, {"Choice", 0}}),
                  0);
    }
    const struct {
        const char* typed;
        QStringList numbers; // the stored numbers of the rows shown
    } cases[] = {
        {"12-5", {U("12-5")}}, {"12–5", {U("12-5")}}, {"12−5", {U("12-5")}},   {"12‐5", {U("12-5")}},
        {"12‑5", {U("12-5")}}, {"125", {U("125")}},   {"12  5", {U("12 5")}}, {"12 5", {U("12 5")}},
        {"12-7", {}},
    };
    for (const auto& c : cases) {
        const RegisterQuery filter{U(" ORDER BY NUMBER"), {}, U(c.typed)};
        const QString page = BuildRegisterTable(doc, &filter);
        QStringList numbers;
        for (const Row& row : ReadRows(page))
            numbers << row.cells.value(0);
        EXPECT_EQ(numbers, c.numbers) << c.typed;
        EXPECT_TRUE(page.contains(QStringLiteral("Всего документов: %1<").arg(c.numbers.size()))) << c.typed;
    }
}

TEST_F(RegisterPageTest, NoTableWithoutATableSectionOrARegisterFile)
{
    AddFixture();
    doc.body.bodyTree.sections[2].header.kind = 0;
    EXPECT_EQ(BuildRegisterTable(doc, nullptr), QString());
    doc.body.bodyTree.sections[2].header.kind = 1;
    SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("none")) + QStringLiteral("registry.mdb"));
    EXPECT_EQ(BuildRegisterTable(doc, nullptr), QString());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RegisterPageTest, FileThatIsNoDatabaseGivesTheUnavailableText)
{
    ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray(4096, 'x')));
    // The page's text, then the file and the engine's reason, as text.
    const QString page = BuildRegisterTable(doc, nullptr);
    EXPECT_TRUE(page.startsWith(U("Таблица реестра не доступна. Выберите другого владельца реестра или проверьте "
                                  "правильность расположения файла реестра (меню &quot;Настройки&quot;-&quot;Пути к "
                                  "реестру и базе данных&quot;)<br>Файл: &quot;")
                                + path.toHtmlEscaped() + U("&quot;<br>Причина: ")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(U("не является базой данных"))) << page.toStdString();
}

TEST_F(RegisterPageTest, MissingOwnerTableIsReportedThenHeaderAndTotalZero)
{
    // A read-only register file whose owner has no table yet: it cannot be
    // made, and the query cannot run.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString page = BuildRegisterTable(doc, nullptr);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(QStringLiteral("book100009"), Qt::CaseInsensitive))
        << messages.Texts().first().toStdString();
    EXPECT_EQ(HeaderCaptions(page).size(), 12);
    EXPECT_TRUE(ReadRows(page).empty());
    EXPECT_TRUE(page.endsWith(U("Всего документов: 0</TD></TR></TABLE>")));
    EXPECT_EQ(doc.m_bRegisterDbReadOnly, 1);
}

TEST_F(RegisterPageTest, FieldsThatCannotBeReadAreMarkedOrEndTheRow)
{
    // An owner table made by hand without some of the register's fields.
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral(
            "CREATE TABLE book100009 (BookID INTEGER PRIMARY KEY, KontragentID INTEGER, NumberS TEXT, Number "
            "INTEGER, Date REAL, Name TEXT, Kontragent TEXT, Predmet TEXT, Price INTEGER, Choice INTEGER)")));
        const QString insert = QStringLiteral("INSERT INTO book100009 (KontragentID, NumberS, Number, Date, Name, "
                                              "Kontragent, Predmet, Price) VALUES (0, ?, ?, ?, ?, ?, ?, ?)");
        ASSERT_TRUE(db.Execute(insert, {U("1"), 1, regrows::Day(2024, 2, 1), U("А"), U("К"), U("П"), 10}));
        ASSERT_TRUE(db.Execute(insert, {U("2"), 2, regrows::Day(2024, 2, 2), U("Б"), U("Л"), U("Р"), 20}));
    }
    doc.body.settingsTree.header.val2 = 0;

    // Columns whose failure is caught show their texts; the row goes on.
    ShowColumns(doc, {5, 7, 8, 9});
    std::vector<Row> rows = ReadRows(BuildRegisterTable(doc, nullptr));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, QStringList({U("1"), U(" 01.02.24 "), U("А"), U("КError on Status2"), U("П"),
                                          U("Error on Form_rasch2"), U("Error on Otv"), U("Error on NF")}));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // Any other field: reported, the rest of its row left out, the next row
    // still written.
    ShowColumns(doc, {6, 10, 11});
    const QString page = BuildRegisterTable(doc, nullptr);
    rows = ReadRows(page);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells,
              QStringList({U("1"), U(" 01.02.24 "), U("А"), U("КError on Status2"), U("П"), U("10,00")}));
    EXPECT_EQ(rows[1].cells.value(5), U("20,00"));
    EXPECT_EQ(messages.Texts().size(), 2); // Deb of each row
    EXPECT_TRUE(page.contains(U("Всего документов: 2")));
}

} // namespace register_page_test
