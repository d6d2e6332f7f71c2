// The registration card without its window, over one contract template built
// here and a register file of its own: the prefill from the document, the
// saving of main and supplementary records (numbers, dates, sums, parties,
// empty texts, the document text, renumbering), the number check,
// loading, deleting and the Text button.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QVariantMap>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "common/pgserver.h"
#include "common/printqstring.h"
#include "common/cutoffwrite.h"
#include "common/testenv.h"
#include "model/abbreviation.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "register/dbreg.h"
#include "register/fieldtext.h"
#include "register/registercard.h"
#include "fields/numberwords.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registertestutil.h"

namespace registercard_test {

QString U(const char* text) { return QString::fromUtf8(text); }

const char* const kUnavailableForChange =
    "Реестр недоступен для изменения. Проверьте расположение реестра и разрешения на доступ в окне \"Пути к "
    "реестру и базам данным\".";

// A register that did not open (or opened only for reading) is told with the
// place's text, the file and the reason.
QString Unavailable(const QString& text, const QString& file, const char* reason)
{
    return text + QStringLiteral("\nФайл: \"%1\"\nПричина: %2.").arg(file, QString::fromUtf8(reason));
}

// One variable of the contract: its name, answer and first double (the UUID
// of a database item, the BookID of the main document).
struct Var {
    const char* name;
    const char* value;
    double id = 0;
};

// The contract template: the terms on the first question page, the two
// parties on the second. The owner 100009 is the company with UUID 9.
std::vector<std::vector<Var>> ContractPages()
{
    return {
        {
            {"номер", "15/2-А"},
            {"дата", "«05» марта 2024 г."},
            {"название", "Договор&nbsp;поставки \"Альфа\""},
            {"предмет", "Поставка <труб> & \"фитингов\""},
            {"отметки", "срочно"},
            {"ответственный", "Иванов И. И."},
            {"цена", "1 500 руб."},
            {"тип расчетов", "безналичный \"банк\""},
            {"дата окончания", "31.12.2025 г."},
            {"главный документ", "Договор № 7 от 01.02.2024 г.", 12},
        },
        {
            {"тип1", "Юридическое лицо"},
            {"статус1", "Поставщик"},
            {"юрлицо1", "Общество \"Ромашка\"", 9},
            {"физлицо1", "Сидоров С. С."},
            {"тип2", "Физическое лицо"},
            {"статус2", "Покупатель"},
            {"юрлицо2", "Общество \"Лютик\""},
            {"физлицо2", "Петров П. П.", 7},
            {"физлицо22", "Петров Петр Петрович"},
        },
    };
}

// Changes the answer and id of a variable of the fixture, wherever it is; a
// name that is not there is added to the first page.
void Override(std::vector<std::vector<Var>>& pages, const Var& change)
{
    for (auto& page : pages) {
        for (Var& var : page) {
            if (QString::fromUtf8(var.name) == QString::fromUtf8(change.name)) {
                var = change;
                return;
            }
        }
    }
    pages.front().push_back(change);
}

std::unique_ptr<CTervikDoc> MakeContract(const std::vector<Var>& changes = {}, int pageCount = 2)
{
    auto pages = ContractPages();
    for (const Var& change : changes)
        Override(pages, change);
    auto doc = std::make_unique<CTervikDoc>();
    doc->documentKind = DocKindTemplate;
    SetStoredKind(doc->body, DocKindTemplate);
    for (int p = 0; p < pageCount && p < int(pages.size()); ++p) {
        CRaz* page = doc->body.dialogTree.sections.Add();
        for (const Var& var : pages[size_t(p)]) {
            CPar* item = page->paragraphs.Add();
            item->header.text1 = U(var.name);
            item->header.text2 = U(var.value);
            item->header.real1 = var.id;
        }
    }
    return doc;
}

// Takes the variables of these names out of the document's question pages.
void RemoveVariables(CTervikDoc& doc, const std::vector<QString>& names)
{
    for (auto& page : doc.body.dialogTree.sections) {
        for (int i = page->paragraphs.GetSize() - 1; i >= 0; --i) {
            if (std::find(names.begin(), names.end(), page->paragraphs[i].header.text1) != names.end())
                page->paragraphs.RemoveAt(i);
        }
    }
}

// The page that the composer gives the registration.
class PageStub : public IPageComposer {
public:
    QString html;
    QString ComposePageHtml(CTervikDoc&, int) override { return html; }
    QString ComposePrintHtml(CTervikDoc&, int) override { return html; }
    // "%NUMBER%" in a composed page stands for the document's register
    // number, as the number field composes it; a text edited by hand is the
    // page as it stands.
    QString GetFinalHtml(CTervikDoc& doc) override
    {
        if (StoredViewMode(doc.body) == ViewModeEditText)
            return html;
        return QString(html).replace(QStringLiteral("%NUMBER%"), doc.registrationNumber);
    }
    QString WrapTextForEditing(CTervikDoc&, const QString& text, int) override { return text; }
};

const char* const kPage = "<HTML><HEAD><STYLE>p{}</STYLE></HEAD><BODY><TABLE><TBODY><TR><TD><DIV class=page>"
                          "<P>Текст договора</P></DIV></TD></TR></TBODY></TABLE></BODY></HTML>";

double Ole(int y, int m, int d) { return *OleDateFromDate(QDate(y, m, d)); }
double Today() { return *OleDateFromDate(QDate::currentDate()); }
double EndOfThisYear() { return Ole(QDate::currentDate().year(), 12, 31); }

class RegisterCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        g_registerOwner = 100009;
        page.html = U(kPage);
        previousComposer = CTervikDoc::SetPageComposer(&page);
    }
    void TearDown() override
    {
        CTervikDoc::SetPageComposer(previousComposer);
        CRegisterCard::SetSaveTransactionHook(nullptr);
    }

    // A record written straight into the owner's table; returns its BookID.
    int Insert(const QVariantMap& values)
    {
        EXPECT_TRUE(EnsureRegisterTable());
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        QStringList columns, marks;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << CDaoDatabase::QuoteIdentifier(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QuotedRegisterTable(), columns.join(u','), marks.join(u',')),
                               params))
            << db.LastError().toStdString();
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT max(BookID) FROM %1").arg(QuotedRegisterTable())));
        return int(rs.GetFieldValue(0).toLongLong());
    }

    // Every field of a record by name; empty when there is no such record.
    QVariantMap Row(int bookId)
    {
        QVariantMap row;
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE BookID = ?").arg(QuotedRegisterTable()), {bookId})
            || rs.IsEOF())
            return row;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
            row.insert(rs.GetFieldName(i), rs.GetFieldValue(i));
        return row;
    }

    int Count()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        if (!db.HasTable(RegisterTableName(g_registerOwner)))
            return 0;
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT count(*) FROM %1").arg(QuotedRegisterTable())));
        return int(rs.GetFieldValue(0).toLongLong());
    }

    QString path;
    PageStub page;
    IPageComposer* previousComposer = nullptr;
    MessageRecorder messages;
};

// The same card on both kinds of register: a local file, and a database on a
// server (the network set's register, shared by several workstations).
class RegisterCardBackendTest : public RegisterCardTest, public ::testing::WithParamInterface<pgserver::Backend> {
protected:
    void SetUp() override
    {
        RegisterCardTest::SetUp();
        if (GetParam() == pgserver::Backend::Server) {
            TERVIK_PG_DATABASE(path);
            SetRegisterDbPath(path);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, RegisterCardBackendTest,
                         pgserver::BothBackends(),
                         pgserver::BackendName());

// ---- the values of field texts ------------------------------------------------------------

TEST_F(RegisterCardTest, FieldPlainTextDecodesWhatTheFieldLanguageWrites)
{
    auto doc = MakeContract({{"пусто", ""}, {"ссылки", "&#171;А&#xBB; &amp;lt; 5"}});
    doc->highlightFields = 1;
    const struct {
        const char* field;
        const char* expected;
    } cases[] = {
        {"{предмет}", "Поставка <труб> & \"фитингов\""},
        {"{название}", "Договор поставки \"Альфа\""},
        {"{ссылки}", "«А» &lt; 5"},
        {"{пусто}", ""},
        {"{нет такой}", ""},
        {"  {номер} / {статус1} ", "15/2-А / Поставщик"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldPlainText(*doc, U(c.field)), U(c.expected)) << c.field;
    // Highlighting is off for the call and back on afterwards.
    EXPECT_FALSE(EvaluateFieldText(*doc, U("{номер}")).contains(QStringLiteral("SPAN")));
    EXPECT_EQ(doc->highlightFields, 1);

    EXPECT_EQ(DecodeCharacterReferences(U("&#0; &#xD800; &#x110000; &nbsp; &bogus; & ; &#12a;")),
              U("&#0; &#xD800; &#x110000; &nbsp; &bogus; & ; &#12a;"));
    EXPECT_EQ(DecodeCharacterReferences(U("&#x1F600;&#8470;")), QString::fromUcs4(U"\U0001F600\u2116"));
}

// ---- prefill ------------------------------------------------------------------------------

TEST_F(RegisterCardTest, PrefillTakesTheCounterpartyFromTheOtherParty)
{
    struct Case {
        const char* name;
        int owner;
        std::vector<Var> changes;
        int pages;
        int mainId;
        const char* counterparty;
        const char* status;
    } cases[] = {
        {"owner is party 1: the person of party 2", 100009, {}, 2, 0, "Петров П. П.", "Покупатель"},
        {"owner is party 2: the company of party 1", 100009,
         {{"юрлицо1", "Общество \"Ромашка\""}, {"юрлицо2", "Общество \"Лютик\"", 9}, {"тип2", "Юридическое лицо"}}, 2, 0,
         "Общество \"Ромашка\"", "Поставщик"},
        {"owner is party 2, party 1 a person", 100009,
         {{"юрлицо1", "Общество \"Ромашка\""}, {"юрлицо2", "Общество \"Лютик\"", 9}, {"тип2", "организация"},
          {"тип1", "Гражданин"}},
         2, 0, "Сидоров С. С.", "Поставщик"},
        {"owner's type a legal form in full: owner is party 2", 100009,
         {{"юрлицо1", "Общество \"Ромашка\""}, {"юрлицо2", "Общество \"Лютик\"", 9},
          {"тип2", "Общество с ограниченной ответственностью"}, {"физлицо2", ""}},
         2, 0, "Общество \"Ромашка\"", "Поставщик"},
        {"owner's type a legal form short: owner is party 2", 100009,
         {{"юрлицо1", "Общество \"Ромашка\""}, {"юрлицо2", "Общество \"Лютик\"", 9}, {"тип2", "ООО"}}, 2, 0,
         "Общество \"Ромашка\"", "Поставщик"},
        {"the counterparty's type a legal form in full", 100009,
         {{"юрлицо1", "Общество \"Ромашка\""}, {"юрлицо2", "Общество \"Лютик\"", 9}, {"тип2", "организация"},
          {"тип1", "акционерное общество"}},
         2, 0, "Общество \"Ромашка\"", "Поставщик"},
        {"owner's type no company at all: not recognised, party 2", 100009,
         {{"юрлицо1", "Общество \"Ромашка\""}, {"юрлицо2", "Общество \"Лютик\"", 9}, {"тип2", "Иное"},
          {"физлицо2", ""}},
         2, 0, "Петров Петр Петрович", "Покупатель"},
        {"owner among neither party: party 2", 100005, {{"тип2", "предприятие"}}, 2, 0, "Общество \"Лютик\"",
         "Покупатель"},
        {"a person owner is party 2: the company of party 1", 7, {{"тип2", "гражданин РФ"}}, 2, 0,
         "Общество \"Ромашка\"", "Поставщик"},
        {"empty type of the owner's party counts", 7, {{"тип2", ""}}, 2, 0, "Общество \"Ромашка\"", "Поставщик"},
        {"one question page: nothing", 100009, {}, 1, 0, "", ""},
        {"supplementary: the main document as status", 100009, {}, 2, 12, "", "Договор № 7 от 01.02.2024 г."},
    };
    // The table of legal forms that the field language knows them from.
    const QString serv = testenv::MakeTempFolder(QStringLiteral("cardserv")) + QStringLiteral("serv.mdb");
    {
        ASSERT_TRUE(CDaoDatabase::CreateNew(serv));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(serv));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("abbr"), {{QStringLiteral("uid"), dbText, 50},
                                                            {QStringLiteral("name"), dbText, 255}}));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO abbr VALUES (?,?),(?,?)"),
                               {U("ООО"), U("Общество с ограниченной ответственностью"), U("АО"),
                                U("Акционерное общество")}));
    }
    SetServiceDatabasePathProvider([serv] { return serv; });
    const auto restore = qScopeGuard([] { SetServiceDatabasePathProvider([] { return g_dataFolders.GetServDbPath(); }); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_registerOwner = c.owner;
        auto doc = MakeContract(c.changes, c.pages);
        CRegisterCard card(doc.get(), -1, c.mainId, kCardNormal);
        EXPECT_EQ(card.counterparty, U(c.counterparty));
        EXPECT_EQ(card.status, U(c.status));
        if (c.pages < 2) {
            EXPECT_EQ(card.FillCounterpartyFromParties(), QString());
        }
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

TEST_F(RegisterCardTest, PrefillReadsTheTermsAndCleansThem)
{
    const int year = QDate::currentDate().year();
    struct Case {
        const char* name;
        std::vector<Var> changes;
        std::function<QString(const CRegisterCard&)> field;
        const char* expected;
    } cases[] = {
        {"number as given", {}, [](const CRegisterCard& c) { return c.numberText; }, "15/2-А"},
        {"date without guillemets", {}, [](const CRegisterCard& c) { return c.dateText; }, "05 марта 2024 г."},
        {"name: quotes and blanks", {}, [](const CRegisterCard& c) { return c.name; },
         "Договор поставки \"Альфа\""},
        {"subject keeps what reads like a tag", {}, [](const CRegisterCard& c) { return c.subject; },
         "Поставка <труб> & \"фитингов\""},
        {"notes", {}, [](const CRegisterCard& c) { return c.notes; }, "срочно"},
        {"responsible", {}, [](const CRegisterCard& c) { return c.responsible; }, "Иванов И. И."},
        {"settlement form", {}, [](const CRegisterCard& c) { return c.settlementForm; }, "безналичный \"банк\""},
        {"price cut before the currency word", {}, [](const CRegisterCard& c) { return c.price; }, "1 500 "},
        {"price with no-break spaces", {{"цена", "12&nbsp;500&nbsp;руб."}},
         [](const CRegisterCard& c) { return c.price; }, "12 500 "},
        {"price without a word", {{"цена", "2500"}}, [](const CRegisterCard& c) { return c.price; }, "2500"},
        {"end date read", {}, [](const CRegisterCard& c) { return c.EndDateText(); }, "31.12.2025"},
        {"end date in words", {{"дата окончания", "1 июля 2026 г."}},
         [](const CRegisterCard& c) { return c.EndDateText(); }, "01.07.2026"},
        {"no variables at all", {{"номер", ""}}, [](const CRegisterCard& c) { return c.numberText; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = MakeContract(c.changes);
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        EXPECT_EQ(c.field(card), U(c.expected));
        EXPECT_TRUE(card.endDateText.isEmpty());
    }
    // An end date that is not a date, or none: 31 December of this year, 00:00.
    for (const char* end : {"", "бессрочно", "31.02.2025"}) {
        auto doc = MakeContract({{"дата окончания", end}});
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        EXPECT_EQ(card.endDate, QDateTime(QDate(year, 12, 31), QTime(0, 0))) << end;
    }
}

// A variable that the template does not define prefills nothing: the field
// language would give a name such as "ответственный" back as its own text.
TEST_F(RegisterCardTest, PrefillTakesOnlyVariablesThatTheTemplateDefines)
{
    struct Case {
        const char* missing; // the variables taken out of the template
        std::vector<const char*> alsoMissing;
        int mainId;
        std::function<QString(const CRegisterCard&)> field;
    } cases[] = {
        {"ответственный", {}, 0, [](const CRegisterCard& c) { return c.responsible; }},
        {"номер", {}, 0, [](const CRegisterCard& c) { return c.numberText; }},
        {"дата", {}, 0, [](const CRegisterCard& c) { return c.dateText; }},
        {"название", {}, 0, [](const CRegisterCard& c) { return c.name; }},
        {"предмет", {}, 0, [](const CRegisterCard& c) { return c.subject; }},
        {"отметки", {}, 0, [](const CRegisterCard& c) { return c.notes; }},
        {"цена", {}, 0, [](const CRegisterCard& c) { return c.price; }},
        {"тип расчетов", {}, 0, [](const CRegisterCard& c) { return c.settlementForm; }},
        {"главный документ", {}, 12, [](const CRegisterCard& c) { return c.status; }},
        {"статус2", {}, 0, [](const CRegisterCard& c) { return c.status; }},
        {"физлицо2", {"физлицо22"}, 0, [](const CRegisterCard& c) { return c.counterparty; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        auto doc = MakeContract();
        std::vector<QString> missing = {U(c.missing)};
        for (const char* name : c.alsoMissing)
            missing.push_back(U(name));
        RemoveVariables(*doc, missing);
        CRegisterCard card(doc.get(), -1, c.mainId, kCardNormal);
        EXPECT_EQ(c.field(card), QString());
    }

    // Without the variable the record stores an empty text; a calculated
    // variable of that name is a definition too.
    auto doc = MakeContract();
    RemoveVariables(*doc, {U("ответственный")});
    CRegisterCard card(doc.get(), -1, 0, kCardNormal);
    ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(Row(card.savedRecordId).value(QStringLiteral("Otv")).toString(), QString());
    CPun& calculated = *doc->body.calcVariables.items.Add();
    calculated.text1 = U("ответственный");
    calculated.text2 = U("Сидоров С. С.");
    EXPECT_EQ(CRegisterCard(doc.get(), -1, 0, kCardNormal).responsible, U("Сидоров С. С."));
}

TEST_F(RegisterCardTest, UndefinedFieldsAreTakenOutOfATextOfFields)
{
    auto doc = MakeContract({{"ответственное лицо", "Иванов"}});
    RemoveVariables(*doc, {U("ответственный")});
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"{ответственный}", ""},
        {"Отв.: {ответственный}, № {номер}", "Отв.: , № {номер}"},
        {"{ответственное лицо}", "{ответственное лицо}"},
        {"{дата составления}", "{дата составления}"},  // a system variable
        {"{ЮРЛИЦО3}", ""},
        {"{Р:ответственный}", "{Р:ответственный}"},    // not a plain name: left to the field language
        {"{=2+3}", "{=2+3}"},
        {"{{номер}}", "{{номер}}"},
        {"{ответственный", "{ответственный"},
        {"без полей", "без полей"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutUndefinedFields(*doc, U(c.text)), U(c.kept)) << c.text;
}

// ---- saving -------------------------------------------------------------------------------

// One case of the saving: the card made from the fixture, what the user does
// on it, and the fields expected in the record.
struct SaveCase {
    const char* name;
    std::vector<Var> changes;
    int mainId;
    std::function<void(CRegisterCard&, CTervikDoc&)> edit;
    QVariantMap expected;
};

TEST_P(RegisterCardBackendTest, SavingWritesTheRecordAsTheCardHoldsIt)
{
    const QString style = MakeContract()->FormatHeaderFooterStyle();
    const QString body = style + U("\r\n<DIV class=page><P>Текст договора</P></DIV>");
    const QString order = U("закрыть обязательство по истечении срока действия");
    const QString blank;
    const auto registered = [](CRegisterCard&, CTervikDoc& doc) {
        doc.SetRegistration(12, U("7"), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    };
    const std::vector<SaveCase> cases = {
        {"a new main record", {}, 0, nullptr,
         {{"NumberS", U("15/2-А")}, {"Number", 15}, {"Date", Ole(2024, 3, 5)}, {"KontragentID", 0},
          {"Kontragent", U("Петров П. П.")}, {"Name", U("Договор поставки \"Альфа\"")}, {"Status", U("Покупатель")},
          {"Predmet", U("Поставка <труб> & \"фитингов\"")}, {"Price", 1500}, {"Deb", 0}, {"Cred", 0},
          {"Date_contr", Ole(2025, 12, 31)}, {"Form_rasch", U("безналичный \"банк\"")}, {"Otv", U("Иванов И. И.")},
          {"NF", U("срочно")}, {"Body", body}, {"Set_contr", Ole(2025, 12, 31)}, {"Temp_contr", Ole(2025, 12, 31)},
          {"m_Order", order}, {"Choice", 1}, {"vtorNum", QVariant()}, {"vtorDate", QVariant()}}},
        {"empty texts are stored empty", {{"номер", ""}, {"название", ""}, {"отметки", ""}}, 0,
         [](CRegisterCard& c, CTervikDoc&) {
             c.counterparty.clear();
             c.status.clear();
             c.subject.clear();
             c.settlementForm.clear();
             c.responsible.clear();
         },
         {{"NumberS", blank}, {"Number", 0}, {"Name", blank}, {"Kontragent", blank}, {"Status", blank},
          {"Predmet", blank}, {"Form_rasch", blank}, {"Otv", blank}, {"NF", blank}}},
        {"sums are read whole", {}, 0,
         [](CRegisterCard& c, CTervikDoc&) {
             c.price = U("1\u00A0500\u00A0000");
             c.debit = U("12 500");
             c.credit = U("999 999 999");
         },
         {{"Price", 1500000}, {"Deb", 12500}, {"Cred", 999999999}}},
        {"typed date and end date, with the year word", {}, 0,
         [](CRegisterCard& c, CTervikDoc&) {
             c.dateText = U("01.02.2010 г.");
             c.endDateText = U("15 мая 2030 года");
         },
         {{"Date", Ole(2010, 2, 1)}, {"Date_contr", Ole(2030, 5, 15)}, {"Set_contr", Ole(2030, 5, 15)}}},
        {"an end date that does not read: 31 December", {}, 0,
         [](CRegisterCard& c, CTervikDoc&) { c.endDateText = U("скоро"); },
         {{"Date_contr", EndOfThisYear()}, {"Temp_contr", EndOfThisYear()}}},
        {"an outside document stores its text", {}, 0,
         [](CRegisterCard& c, CTervikDoc&) { c.text = U("<p>Входящее письмо</p>"); },
         {{"Body", U("<p>Входящее письмо</p>")}}},
        {"a supplementary record takes the registration data", {{"номер", "1"}, {"дата", "10.04.2024"}}, 12,
         [registered](CRegisterCard& c, CTervikDoc& doc) {
             registered(c, doc);
             c.status = U("к договору № 7");
         },
         {{"NumberS", U("7")}, {"Number", 7}, {"Date", Ole(2024, 2, 1)}, {"vtorNum", U("1")},
          {"vtorDate", Ole(2024, 4, 10)}, {"KontragentID", 12}, {"Choice", -1}, {"Status", U("к договору № 7")},
          {"Form_rasch", QString()}, {"Date_contr", QVariant()}, {"Set_contr", QVariant()},
          {"m_Order", QVariant()}, {"Body", body}}},
        {"a supplementary record without registration data", {{"номер", ""}}, 12, nullptr,
         {{"NumberS", QString()}, {"Number", 0}, {"Date", Today()}, {"vtorNum", blank}, {"KontragentID", 12},
          {"Status", U("Договор № 7 от 01.02.2024 г.")}}},
        {"a supplementary record of another kind of document leaves Form_rasch unwritten", {}, 12,
         [](CRegisterCard& c, CTervikDoc& doc) {
             doc.documentKind = DocKindRegister;
             c.text = U("текст");
         },
         {{"Form_rasch", QVariant()}, {"Body", U("текст")}}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // Each case registers the fixture's number afresh.
        if (Count() > 0) {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
        }
        auto doc = MakeContract(c.changes);
        CRegisterCard card(doc.get(), -1, c.mainId, kCardNormal);
        card.endDateText = card.EndDateText();
        if (c.edit)
            c.edit(card, *doc);
        ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
        EXPECT_EQ(card.resultCode, kCardSaved);
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
        const QVariantMap row = Row(card.savedRecordId);
        ASSERT_FALSE(row.isEmpty());
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            const QVariant stored = row.value(it.key());
            if (it.value().isNull()) {
                EXPECT_TRUE(stored.isNull()) << it.key().toStdString() << " = " << stored.toString().toStdString();
            } else {
                EXPECT_EQ(stored.toString(), it.value().toString()) << it.key().toStdString();
            }
        }
    }
}

// The price is read by the one reader of a sum, as the page, a binder's card
// and the tool read it: rounded to kopecks half away from zero and shown so
// once stored; a sum below zero or past the largest once rounded is refused
// with the same words, and nothing is written.
TEST_F(RegisterCardTest, ThePriceIsASumAsEveryPlaceTakesIt)
{
    const struct {
        const char* typed;
        double stored; // -1: refused
        const char* shown;
    } cases[] = {
        {"0,999", 1, "1,00"},
        {"100,005", 100.01, "100,01"},
        {"1 500 руб.", 1500, "1 500,00"},
        {"999 999 999 999,994", 999999999999.99, "999 999 999 999,99"},
        {"-5", -1, nullptr},
        {"-0,005", -1, nullptr},
        {"999 999 999 999,995", -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        if (Count() > 0) {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
        }
        auto doc = MakeContract();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.endDateText = card.EndDateText();
        card.price = U(c.typed);
        if (c.stored < 0) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            EXPECT_EQ(messages.Texts(),
                      QStringList{CParserNumbers::MoneyRefusal(U("поля «Цена»"), U(c.typed),
                                                               CParserNumbers::ReadMoney(U(c.typed)))});
            EXPECT_EQ(card.price, U(c.typed)); // the typed text stays
            EXPECT_EQ(Count(), 0);
            continue;
        }
        ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(Row(card.savedRecordId).value(QStringLiteral("Price")).toDouble(), c.stored);
        EXPECT_EQ(card.price, U(c.shown));
    }
}

TEST_F(RegisterCardTest, ABadDateOrAnUnavailableRegisterWritesNothing)
{
    auto doc = MakeContract();
    {
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.dateText = U("вчера");
        card.name.clear();
        EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
        EXPECT_EQ(messages.Texts(), QStringList{U("Введите дату документа")});
        // The card's texts stay as typed.
        EXPECT_EQ(card.name, QString());
        EXPECT_EQ(card.resultCode, kCardNothing);
        EXPECT_EQ(Count(), 0);
    }
    // A register file that is missing, or that cannot be written.
    for (const bool readOnly : {false, true}) {
        messages.Clear();
        if (readOnly) {
            SetRegisterDbPath(path);
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        } else {
            SetRegisterDbPath(path + QStringLiteral(".missing"));
        }
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        EXPECT_EQ(card.Save(), CardSaveOutcome::Unavailable);
        // A file its owner marked read-only is said with its rights and what
        // to ask for.
        const QString protectedFile =
            U("файл реестра \"%1\" открыт только для чтения: файл защищен от записи: его права (-r-------- %2) не "
              "дают изменять его даже владельцу. Чтобы сохранять его, попросите владельца файла разрешить запись в "
              "него (например, chmod u+w)")
                .arg(path, testenv::UserShown(geteuid()) + u':' + testenv::GroupShown(getegid()));
        EXPECT_EQ(messages.Texts(),
                  QStringList{Unavailable(U(kUnavailableForChange), readOnly ? path : path + QStringLiteral(".missing"),
                                          readOnly ? protectedFile.toUtf8().constData() : "файла нет")});
        EXPECT_EQ(messages.Messages().front().icon, MsgIcon::Information);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetRegisterDbPath(path);
    EXPECT_EQ(Count(), 0);
}

TEST_P(RegisterCardBackendTest, ChangingAMainRecordRenumbersItsSupplementaryRecords)
{
    const int main = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0},
                             {"Body", U("исходный текст")}, {"Choice", 1}, {"Set_contr", Ole(2024, 6, 1)},
                             {"Temp_contr", Ole(2024, 6, 2)}, {"m_Order", U("своё")}});
    const int first = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", main},
                              {"vtorNum", U("1")}, {"vtorDate", Ole(2024, 2, 1)}, {"Choice", -1}});
    const int second = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)},
                               {"KontragentID", main}, {"vtorNum", U("2")}, {"vtorDate", Ole(2024, 3, 1)}});
    const int other = Insert({{"NumberS", U("9")}, {"Number", 9}, {"Date", Ole(2023, 1, 1)}, {"KontragentID", 77}});

    auto doc = MakeContract();
    CRegisterCard card(doc.get(), main, 0, kCardNormal);
    ASSERT_TRUE(card.loaded);
    card.numberText = U("7-Б");
    card.dateText = U("20.01.2024");
    ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(card.savedRecordId, main);

    const QVariantMap saved = Row(main);
    EXPECT_EQ(saved.value("NumberS").toString(), U("7-Б"));
    EXPECT_EQ(saved.value("Number").toInt(), 7);
    EXPECT_EQ(saved.value("Date").toDouble(), Ole(2024, 1, 20));
    // An existing record keeps its text and its control fields.
    EXPECT_EQ(saved.value("Body").toString(), U("исходный текст"));
    EXPECT_EQ(saved.value("Choice").toInt(), 1);
    EXPECT_EQ(saved.value("Set_contr").toDouble(), Ole(2024, 6, 1));
    EXPECT_EQ(saved.value("Temp_contr").toDouble(), Ole(2024, 6, 2));
    EXPECT_EQ(saved.value("m_Order").toString(), U("своё"));
    for (const auto& [id, vtorNum, vtorDate] :
         {std::tuple{first, "1", Ole(2024, 2, 1)}, std::tuple{second, "2", Ole(2024, 3, 1)}}) {
        const QVariantMap row = Row(id);
        EXPECT_EQ(row.value("NumberS").toString(), U("7-Б")) << id;
        EXPECT_EQ(row.value("Number").toInt(), 7) << id;
        EXPECT_EQ(row.value("Date").toDouble(), Ole(2024, 1, 20)) << id;
        EXPECT_EQ(row.value("vtorNum").toString(), U(vtorNum)) << id;
        EXPECT_EQ(row.value("vtorDate").toDouble(), vtorDate) << id;
    }
    EXPECT_EQ(Row(other).value("NumberS").toString(), U("9"));
}

TEST_F(RegisterCardTest, ExistingSupplementaryRecordsTakeTheirChoiceFromThePage)
{
    const int main = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
    const int supplementary = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)},
                                      {"KontragentID", main}, {"vtorNum", U("1")}, {"vtorDate", Ole(2024, 2, 1)},
                                      {"Choice", 3}, {"Body", U("текст")}});
    for (const auto& [listsInactive, choice] : {std::pair{2, 0}, std::pair{0, -1}}) {
        auto doc = MakeContract();
        doc->body.settingsTree.header.val1 = uint16_t(listsInactive);
        CRegisterCard card(doc.get(), supplementary, main, kCardNormal);
        ASSERT_TRUE(card.loaded);
        ASSERT_EQ(card.Save(), CardSaveOutcome::Saved);
        const QVariantMap row = Row(supplementary);
        EXPECT_EQ(row.value("Choice").toInt(), choice);
        EXPECT_EQ(row.value("NumberS").toString(), U("5"));
        EXPECT_EQ(row.value("vtorNum").toString(), U("1"));
        EXPECT_EQ(row.value("Date").toDouble(), Ole(2024, 1, 10));
        EXPECT_EQ(row.value("Body").toString(), U("текст"));
    }
}

TEST_F(RegisterCardTest, AMainDocumentChosenOnTheCardReachesTheDocumentOnlyOnSave)
{
    auto doc = MakeContract();
    doc->SetRegistration(12, U("7"), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    const auto registration = [&doc]() {
        int id = 0;
        QDateTime date;
        const QString number = doc->GetRegistration(id, date);
        return QStringLiteral("%1|%2|%3").arg(id).arg(number, date.date().toString(Qt::ISODate));
    };
    {
        CRegisterCard card(doc.get(), -1, 12, kCardNormal);
        card.ChooseMainDocument(20, U("20/А"), QDateTime(QDate(2024, 5, 6), QTime(0, 0)), U("договор № 20/А"));
        EXPECT_EQ(card.mainRecordId, 20);
        EXPECT_EQ(card.status, U("договор № 20/А"));
        EXPECT_EQ(registration(), U("12|7|2024-02-01"));
        // Cancel: the card goes, the document keeps its registration data.
    }
    EXPECT_EQ(registration(), U("12|7|2024-02-01"));

    CRegisterCard card(doc.get(), -1, 12, kCardNormal);
    card.ChooseMainDocument(20, U("20/А"), QDateTime(QDate(2024, 5, 6), QTime(0, 0)), U("договор № 20/А"));
    ASSERT_EQ(card.Save(), CardSaveOutcome::Saved);
    EXPECT_EQ(registration(), U("20|20/А|2024-05-06"));
    const QVariantMap row = Row(card.savedRecordId);
    EXPECT_EQ(row.value("KontragentID").toInt(), 20);
    EXPECT_EQ(row.value("NumberS").toString(), U("20/А"));
    EXPECT_EQ(row.value("Date").toDouble(), Ole(2024, 5, 6));
    EXPECT_EQ(row.value("Status").toString(), U("договор № 20/А"));
}

// ---- the number check ---------------------------------------------------------------------

TEST_P(RegisterCardBackendTest, AMainRecordsNumberNamesOneMainRecord)
{
    // Which card each case opens.
    enum Which { NewMain, NewSupplementary, Taken };
    struct Case {
        const char* name;
        Which which;
        const char* number;
        bool saved;
    } cases[] = {
        {"a new main record, the number in another case", NewMain, "а-7", false},
        {"a new main record, the number in Latin letters that look alike", NewMain, "A-7", false}, // Latin A
        {"a new main record, another number", NewMain, "Б-7", true},
        {"a main record keeps its number that another one has too", Taken, "А-7", true},
        {"a main record's number changed to another's", Taken, "а-7", false},
        {"a main record's number changed to a free one", Taken, "А-8", true},
        {"the number of a supplementary record does not count", NewMain, "9", true},
        {"a supplementary record may carry any number", NewSupplementary, "А-7", true},
        {"an empty number", NewMain, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        if (Count() > 0) {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
        }
        // Two main records that share a number, as older registers may hold,
        // and a supplementary record.
        const int taken = Insert({{"NumberS", U("А-7")}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("а-7")}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("9")}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 4}});

        auto doc = MakeContract();
        CRegisterCard card(doc.get(), c.which == Taken ? taken : -1, c.which == NewSupplementary ? 12 : 0,
                           kCardNormal);
        card.numberText = U(c.number);
        card.dateText = U("01.03.2024");
        if (c.saved) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(Count(), c.which == Taken ? 3 : 4);
        } else {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            // The refusal names the number a record holds, not the one typed.
            EXPECT_EQ(messages.Texts(), QStringList{U("Документ с номером %1 уже зарегистрирован в реестре.")
                                                        .arg(c.which == Taken ? U("а-7") : U("А-7"))});
            EXPECT_EQ(card.numberText, U(c.number));
            EXPECT_EQ(card.resultCode, kCardNothing);
            EXPECT_EQ(Count(), 3);
            EXPECT_EQ(Row(taken).value("NumberS").toString(), U("А-7"));
        }
    }
    // A document without a number, empty or "б/н", is registered as often as
    // it comes.
    for (const char* none : {"", "б/н", "Б/Н", "без номера"}) {
        SCOPED_TRACE(none);
        messages.Clear();
        auto doc = MakeContract({{"номер", none}});
        for (int i = 0; i < 2; ++i) {
            CRegisterCard card(doc.get(), -1, 0, kCardNormal);
            EXPECT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(Row(card.savedRecordId).value("NumberS").toString(), U(none));
        }
    }
}

// A number is compared as a user reads it: code points that show nothing
// (Unicode's default ignorables and format characters), compatibility forms
// (full-width digits), blanks (also as a field's text writes one, "&nbsp;",
// and the blank braille pattern), case and Latin letters drawn as Cyrillic
// ones do not make another number, while a digit and a letter that look
// alike, and zeros before a number, do; a number saved is
// stored as it reads; a line break or another control character inside it is
// refused. Numbers stored by older builds are read by the same rule.
TEST_P(RegisterCardBackendTest, ANumberIsComparedAsItReads)
{
    enum Outcome { Taken, Saved, Refused, ShowsNothing };
    const struct {
        const char16_t* typed;
        Outcome outcome;
        const char16_t* stored; // as stored when saved
    } cases[] = {
        {u"5\u200B", Taken, nullptr},
        {u"5\u2060", Taken, nullptr},
        {u"\uFEFF5", Taken, nullptr},
        {u"5\u00AD", Taken, nullptr},
        {u"\uFF15", Taken, nullptr},
        {u" 05", Saved, u"05"},
        {u"005", Saved, u"005"},
        {u"5&nbsp;", Taken, nullptr},
        {u"5\u00A0", Taken, nullptr},
        {u"\u20025\u3000", Taken, nullptr},
        // Default ignorable code points that are no format characters: the
        // combining grapheme joiner, variation selectors, a Khmer inherent
        // vowel, Hangul fillers, a language tag; and the blank braille pattern.
        {u"5\u034F", Taken, nullptr},
        {u"5\uFE0F", Taken, nullptr},
        {u"5\uFE00", Taken, nullptr},
        {u"5\u17B4", Taken, nullptr},
        {u"5\u3164", Taken, nullptr},
        {u"5\u115F", Taken, nullptr},
        {u"\uFFA05", Taken, nullptr},
        {u"5\u2800", Taken, nullptr},
        {u"5\U000E0001", Taken, nullptr},
        {u"\u034F\uFE0F5\U000E0001\u2800", Taken, nullptr},
        // Latin letters read as the Cyrillic letters they are drawn as:
        // Latin "A5" and "a5" beside the Cyrillic "А5" stored, which the
        // refusal names. A digit is never a letter: "l2", "I2", "i2" are
        // not "12", "Б5" is not "65", "З" not "3", "О" not "0".
        {u"A5", Taken, u"\u04105"},
        {u"a5", Taken, u"\u04105"},
        {u"\u0410\u0035", Taken, u"\u04105"},
        {u"l2", Saved, u"l2"},
        {u"I2", Saved, u"I2"},
        {u"i2", Saved, u"i2"},
        {u"\u04115", Saved, u"\u04115"},
        {u"\u0417", Saved, u"\u0417"},
        {u"\u041E7", Saved, u"\u041E7"},
        // An older record that holds invisible characters; zeros are digits
        // like the others.
        {u"08", Taken, u"08"},
        {u"\uFF10\uFF18", Taken, u"08"},
        {u"8", Saved, u"8"},
        {u"\uFF10\uFF17", Saved, u"07"},
        {u"9", Taken, u"9"},
        {u"09\uFE0F", Saved, u"09"},
        // Decimal digits of another script are digits: the number is checked
        // and its leading number read ("١٣" is 13, as its record's Number
        // stores it), so "13" in any script is the number a record holds.
        {u"\u0661\u0663", Taken, u"\u0661\u0663"},
        {u"13", Taken, u"\u0661\u0663"},
        {u"\u0967\u0969", Taken, u"\u0661\u0663"},
        {u"\u0661\u0664", Saved, u"\u0661\u0664"},
        // A dash drawn as a short line is a hyphen: "12-5" is held whichever
        // dash is typed; a slash or a blank is no dash.
        {u"12\u20105", Taken, u"12-5"},
        {u"12\u20135", Taken, u"12-5"},
        {u"12\u22125", Taken, u"12-5"},
        {u"125", Saved, u"125"},
        // A run of blanks is one blank, whichever blanks are typed; a blank
        // still parts ("128" and "12-8" are other numbers).
        {u"12 8", Taken, u"12 8"},
        {u"12  8", Taken, u"12 8"},
        {u"12\u00A08", Taken, u"12 8"},
        {u"128", Saved, u"128"},
        // A digit raised, lowered, in a circle or in a fraction is no digit:
        // "10²" is not "102", "①②" not "12", "12½" not "121⁄2".
        {u"10\u00B2", Saved, u"10\u00B2"},
        {u"\u2460\u2461", Saved, u"\u2460\u2461"},
        {u"12\u00BD", Saved, u"12\u00BD"},
        {u"\U0001D7CF\U0001D7CE\U0001D7D0", Taken, u"102"},
        // Other numbers, stored as they read.
        {u"\uFF15\uFF10\u200B", Saved, u"50"},
        {u"0", Saved, u"0"},
        {u"5\u00A0а", Saved, u"5 а"},
        {u"15/2-\u00ADА", Saved, u"15/2-А"},
        {u"5\u28006", Saved, u"5 6"},
        {u"5\u3164\u20286", Refused, nullptr},
        {u"B5", Saved, u"B5"},
        {u"5\uFE0F\u2028", Taken, nullptr},
        // A line break, a tab or another control character inside a number.
        {u"5\u20286", Refused, nullptr},
        {u"5\u20296", Refused, nullptr},
        {u"5\n6", Refused, nullptr},
        {u"5\t6", Refused, nullptr},
        {u"5\u00856", Refused, nullptr},
        {u"5\u00076", Refused, nullptr},
        // A number of code points that show nothing is refused, never stored
        // empty; blanks alone are a document without a number.
        {u"\u200B", ShowsNothing, nullptr},
        {u"\u2800", ShowsNothing, nullptr},
        {u"\u3164\uFE0F", ShowsNothing, nullptr},
        {u" \u00AD&nbsp;", ShowsNothing, nullptr},
        {u"\U000E0001", ShowsNothing, nullptr},
        {u" ", Saved, u""},
        {u"&nbsp;\u3000", Saved, u""},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        messages.Clear();
        if (Count() > 0) {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
        }
        Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("08\u200B")}, {"Number", 8}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("7")}, {"Number", 7}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        // As older builds stored them: a Cyrillic "А5", a number behind a
        // combining grapheme joiner (its leading number read as 0), "12"
        // (a number "l2" looks like).
        Insert({{"NumberS", U("\u04105")}, {"Number", 0}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("\u034F9")}, {"Number", 0}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("12")}, {"Number", 12}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("\u0661\u0663")}, {"Number", 13}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("12-5")}, {"Number", 12}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("12 8")}, {"Number", 12}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("102")}, {"Number", 102}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        Insert({{"NumberS", U("121")}, {"Number", 121}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
        const int before = Count();

        auto doc = MakeContract();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.numberText = typed;
        card.dateText = U("01.03.2024");
        if (c.outcome == Taken) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().contains(U("уже зарегистрирован"))) << messages.Texts().front().toStdString();
            if (c.stored) {
                EXPECT_EQ(messages.Texts().front(),
                          U("Документ с номером %1 уже зарегистрирован в реестре.").arg(QString::fromUtf16(c.stored)));
            }
            EXPECT_EQ(Count(), before);
        } else if (c.outcome == Refused) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().startsWith(U("Номер документа не может содержать")))
                << messages.Texts().front().toStdString();
            EXPECT_TRUE(messages.Texts().front().contains(U("(U+"))) << messages.Texts().front().toStdString();
            EXPECT_EQ(card.numberText, typed);
            EXPECT_EQ(Count(), before);
        } else if (c.outcome == ShowsNothing) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().startsWith(U("Номер документа состоит из знаков, которых не видно (U+")))
                << messages.Texts().front().toStdString();
            EXPECT_EQ(card.numberText, typed);
            EXPECT_EQ(Count(), before);
        } else {
            ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            const QVariantMap row = Row(card.savedRecordId);
            EXPECT_EQ(row.value("NumberS").toString(), QString::fromUtf16(c.stored));
            EXPECT_EQ(row.value("Number").toInt(), LeadingInteger(QString::fromUtf16(c.stored)));
            EXPECT_EQ(Count(), before + 1);
        }
    }
}

// Numbers of any length are read whole: a long number is stored as typed, a
// long run of code points that show nothing does not hide a number taken.
TEST_P(RegisterCardBackendTest, LongNumbersAreReadWhole)
{
    Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
    const QString longNumber = U("А-") + QString(4000, QLatin1Char('7')).replace(0, 1, U("Б"));
    const QString hidden = U("5") + QString(20000, QChar(0x200B));
    for (const auto& [typed, saved] : {std::pair{longNumber, true}, std::pair{hidden, false},
                                       std::pair{QString(3000, QChar(0x2800)), false}}) {
        SCOPED_TRACE(typed.size());
        messages.Clear();
        const int before = Count();
        auto doc = MakeContract();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.numberText = typed;
        card.dateText = U("01.03.2024");
        if (saved) {
            ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(Row(card.savedRecordId).value("NumberS").toString(), typed);
        } else {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            EXPECT_EQ(messages.Texts().size(), 1);
            EXPECT_EQ(Count(), before);
        }
    }
}

// Editing a record: its own number never counts as taken, whatever form it is
// typed in; a number as an older build stored it (with code points that
// show nothing, a tab, nothing but an invisible point) is kept when the card
// leaves it as shown, and refused like any new number once it is changed.
TEST_P(RegisterCardBackendTest, AnEditedRecordKeepsItsNumberAndIsNotTakenByItself)
{
    enum Which { Hidden, Plain, Invisible, WithTab, Supplementary };
    const struct {
        const char* name;
        Which which;
        const char16_t* typed; // null: the number as the card shows it
        bool saved;
        const char16_t* stored; // NumberS (vtorNum of a supplementary record) once saved
    } cases[] = {
        {"an older record's number with a zero-width space, kept", Hidden, nullptr, true, u"5"},
        {"a record's own number in full-width digits", Plain, u"\uFF17\u200B", true, u"7"},
        {"a record's own number with a variation selector", Plain, u"7\uFE0F", true, u"7"},
        {"a record's number changed to one that an older record holds", Plain, u"5", false, nullptr},
        {"an older record's invisible number, kept", Invisible, nullptr, true, u""},
        {"an older record's invisible number changed to another", Invisible, u"\u2800", false, nullptr},
        {"an older record's number with a tab, kept", WithTab, nullptr, true, u"8\t9"},
        {"an older record's number with a tab, changed", WithTab, u"8\t10", false, nullptr},
        {"an older supplementary record's invisible number, kept", Supplementary, nullptr, true, u""},
        {"a supplementary record's number changed to an invisible one", Supplementary, u"\u3164", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        if (Count() > 0) {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
        }
        const QVariant date = Ole(2024, 1, 10);
        const int ids[] = {
            Insert({{"NumberS", U("5\u200B")}, {"Number", 5}, {"Date", date}, {"KontragentID", 0}, {"Name", U("а")}}),
            Insert({{"NumberS", U("7")}, {"Number", 7}, {"Date", date}, {"KontragentID", 0}, {"Name", U("б")}}),
            Insert({{"NumberS", U("\u200B")}, {"Number", 0}, {"Date", date}, {"KontragentID", 0}, {"Name", U("в")}}),
            Insert({{"NumberS", U("8\t9")}, {"Number", 8}, {"Date", date}, {"KontragentID", 0}, {"Name", U("г")}}),
            Insert({{"NumberS", U("7")}, {"Number", 7}, {"Date", date}, {"KontragentID", 0}, {"vtorNum", U("\u2800")},
                    {"vtorDate", date}, {"Name", U("д")}}),
        };
        // The supplementary record names the second main record.
        {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE %1 SET KontragentID = ? WHERE BookID = ?")
                                       .arg(QuotedRegisterTable()),
                                   {ids[Plain], ids[Supplementary]}));
        }
        const int id = ids[c.which];
        const QVariantMap before = Row(id);

        auto doc = MakeContract();
        CRegisterCard card(doc.get(), id, c.which == Supplementary ? ids[Plain] : 0, kCardNormal);
        ASSERT_TRUE(card.loaded);
        if (c.typed)
            card.numberText = QString::fromUtf16(c.typed);
        card.name = U("изменённое название");
        const QString field = c.which == Supplementary ? QStringLiteral("vtorNum") : QStringLiteral("NumberS");
        if (c.saved) {
            ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(Row(id).value(field).toString(), QString::fromUtf16(c.stored));
            EXPECT_EQ(Row(id).value("Name").toString(), U("изменённое название"));
        } else {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            EXPECT_EQ(messages.Texts().size(), 1) << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(Row(id), before);
        }
        EXPECT_EQ(Count(), 5);
    }
}

// The rule of numbers on its own: what a number reads as, and which
// characters it refuses.
TEST(RegisterNumberRule, TextKeyAndRefusedCharacters)
{
    const struct {
        const char16_t* typed;
        const char16_t* text;
        const char16_t* sameAs; // a number with the same key, or null
        char32_t refused;
    } cases[] = {
        {u"5\u034F", u"5", u"5", 0},
        {u"5\U000E0001", u"5", u"5", 0},
        {u"\u3164" u"5", u"5", u"5", 0},
        {u"5\u2800", u"5", u"5", 0},
        {u"5\u28006", u"5 6", u"5\u00A06", 0},
        {u"\u0410\u0412-7", u"\u0410\u0412-7", u"AB-7", 0},
        {u"\u0430\u0432-7", u"\u0430\u0432-7", u"\u0410\u0412-7", 0},
        {u"e\u034F\u0301", u"\u00E9", u"\u00E9", 0},
        {u"5\u20286", u"5\u20286", nullptr, U'\u2028'},
        {u"5\u2029", u"5", u"5", 0},
        {u"\t5\n", u"5", u"5", 0},
        {u"5\u001B6", u"5\u001B6", nullptr, U'\u001B'},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(RegisterNumberText(typed), QString::fromUtf16(c.text));
        if (c.sameAs) {
            EXPECT_TRUE(RegisterNumberKey(typed).SameAs(RegisterNumberKey(QString::fromUtf16(c.sameAs))));
        }
        EXPECT_EQ(RegisterNumberRefusedCharacter(typed), c.refused);
    }
    // Two numbers are one only where they read as the same text, case and
    // Latin letters drawn as Cyrillic ones aside; the relation is symmetric.
    const auto same = [](const char* a, const char* b) {
        const bool one = RegisterNumberKey(U(a)).SameAs(RegisterNumberKey(U(b)));
        EXPECT_EQ(one, RegisterNumberKey(U(b)).SameAs(RegisterNumberKey(U(a)))) << a << " " << b;
        return one;
    };
    const struct {
        const char* a;
        const char* b;
        bool one;
    } pairs[] = {
        // A digit is never a letter, nor a letter a digit.
        {"16", "1б", false},        {"16", "1Б", false},       {"126", "12б", false},     {"ДУ-126", "ДУ-12б", false},
        {"3-15", "З-15", false},    {"31", "З1", false},       {"10", "1О", false},       {"10", "1O", false},
        {"2024", "2О24", false},    {"15", "l5", false},       {"15", "I5", false},       {"111", "III", false},
        {"0", "O", false},          {"6-7", "Б-7", false},     {"5", "6", false},         {"Д-7", "6-7", false},
        // Lettered numbers stay apart.
        {"1а", "1б", false},        {"1а", "16", false},       {"1б", "1в", false},       {"1a", "1б", false},
        // Zeros are digits like the others.
        {"05", "5", false},         {"007", "7", false},       {"A-05", "A-5", false},    {"50", "5", false},
        {"05", "O5", false},        {"A-05", "A-O5", false},
        // Case, one rule for all letters.
        {"100-а", "100-А", true},   {"aB", "Ab", true},        {"I5", "i5", true},        {"ab-1", "AB-1", true},
        // Latin letters read as the Cyrillic letters they are drawn as.
        {"A5", "А5", true},         {"АВ-7", "AB-7", true},    {"XII", "ХІІ", true},      {"y5", "у5", true},
        {"ТЕКС-1", "TEKC-1", true}, {"Р-1", "P-1", true},      {"é1", "е́1", true},  {"D5", "Д5", false},
        // Compatibility forms and what shows nothing.
        {"１５", "15", true},       {"5​", "5", true},    {"Ａ5", "А5", true},       {"5 6", "5 6", true},
        // Decimal digits of another script are the digits a record's Number
        // stores.
        {"١٢", "12", true},         {"१२", "12", true},        {"١٢", "١٢", true},        {"١٢٣", "123", true},
        {"١٢", "١٣", false},        {"١٢", "12а", false},
        // Dashes drawn as a short line are one; a run of blanks is one blank,
        // and a blank parts.
        {"12-5", "12‐5", true},     {"12-8", "12‑8", true},    {"12-6", "12−6", true},    {"12-7", "12–7", true},
        {"12-7", "12—7", true},     {"12-7", "12‒7", true},    {"12-7", "12﹣7", true},    {"12-7", "12－7", true},
        {"12-7", "12/7", false},    {"12-7", "127", false},    {"12-7", "12 7", false},   {"12-7", "12_7", false},
        {"12-7", "12⁻7", false},    {"12-7", "12--7", false},  {"12 8", "12  8", true},   {"12 8", "12\u00A08", true},
        {"12 8", "12\u2003\u3000 8", true},     {"12 8", "128", false},    {"12 - 8", "12-8", false}, {"1 2 8", "12 8", false},
        // A digit raised, lowered, in a circle or a fraction is no digit; a
        // fullwidth or a font's digit is.
        {"10²", "102", false},      {"10₂", "102", false},     {"①②", "12", false},       {"12½", "121⁄2", false},
        {"12½", "12½", true},       {"10²", "10²", true},      {"１０２", "102", true},    {"𝟏𝟐", "12", true},
        // Ordinary numbers with Cyrillic letters, typed with Latin look-alikes.
        {"12/2024-ОК", "12/2024-OK", true}, {"12/2024-ОК", "12/2024-ок", true}, {"12/2024-ОК", "12/2024-ОТ", false},
        {"ДУ-5", "ДY-5", true},      {"у-5", "Y-5", true},      {"ТО-1", "TO-1", true},
        // Letters that differ stay apart: «Ё» is no «Е», a Greek letter no
        // Cyrillic one, «ß» no «ss» (case is folded letter by letter).
        {"Ё-1", "Е-1", false},       {"ё-1", "Ё-1", true},      {"ß-1", "ss-1", false},    {"ß-1", "ẞ-1", true},
        {"Α5", "А5", false},         {"N5", "И5", false},       {"5-Р", "5-P", true},      {"5-р", "5-Р", true},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(same(p.a, p.b), p.one) << p.a << " / " << p.b;
    // What the record's Number stores for such numbers.
    EXPECT_EQ(RegisterNumberText(U("10²")), U("10²"));
    EXPECT_EQ(RegisterNumberText(U("12½")), U("12½"));
    EXPECT_EQ(RegisterNumberText(U("①②")), U("①②"));
    EXPECT_EQ(RegisterNumberText(U("ＡＢ-１２")), U("AB-12"));
    EXPECT_EQ(LeadingInteger(RegisterNumberText(U("10²"))), 10);
    EXPECT_EQ(LeadingInteger(RegisterNumberText(U("12½"))), 12);
    EXPECT_EQ(LeadingInteger(RegisterNumberText(U("①②"))), 0);
    EXPECT_EQ(LeadingInteger(U("١٢/А")), 12);
    EXPECT_EQ(LeadingInteger(U("१२३")), 123);
    EXPECT_FALSE(RegisterNumberFits(U("٩٩٩٩٩٩٩٩٩٩٩٩")));
    EXPECT_EQ(RegisterCodePointName(U'\u2028'), U("U+2028"));
    EXPECT_EQ(RegisterCodePointName(U'\U000E0001'), U("U+E0001"));
}

// 30.12.1899 is the date number 0, which the register reads back as "no
// date": it is refused as a document date with the reason, and nothing is
// stored; the days around it are dates.
TEST_F(RegisterCardTest, TheDayThatStandsForNoDateIsRefused)
{
    auto doc = MakeContract();
    const struct {
        const char* date;
        bool saved;
    } cases[] = {{"30.12.1899", false}, {"30 декабря 1899 г.", false}, {"29.12.1899", true}, {"31.12.1899", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        messages.Clear();
        const int before = Count();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.numberText.clear();
        card.dateText = U(c.date);
        if (!c.saved) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().contains(U("30.12.1899"))) << messages.Texts().front().toStdString();
            EXPECT_EQ(Count(), before);
        } else {
            ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            const std::optional<QDate> stored = DateFromOleDate(Row(card.savedRecordId).value("Date").toDouble());
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(stored->toString(QStringLiteral("dd.MM.yyyy")), U(c.date));
        }
    }
    // The end date is refused alike: it would be stored as no end date.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("end date ") + c.date);
        messages.Clear();
        const int before = Count();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.numberText.clear();
        card.endDateText = U(c.date);
        if (!c.saved) {
            EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().contains(U("30.12.1899"))) << messages.Texts().front().toStdString();
            EXPECT_EQ(Count(), before);
        } else {
            ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
            const QVariant stored = Row(card.savedRecordId).value("Date_contr");
            ASSERT_FALSE(stored.isNull());
            EXPECT_NE(stored.toDouble(), 0.0);
        }
    }
}

// The debts are read by the one number reader as sums in whole roubles: a
// text that is none is refused with the field and the reason, and nothing is
// stored; a sum that is one is stored as read.
TEST_F(RegisterCardTest, DebtsAreReadWholeOrRefused)
{
    auto doc = MakeContract();
    const struct {
        const char* text;
        int stored;           // when saved
        const char* reason;   // nullptr: saved
    } cases[] = {
        {"12 500", 12500, nullptr},
        {" 1 500 000 руб.", 1500000, nullptr},
        {"-7", -7, nullptr},
        {"12,00", 12, nullptr},
        {"\uFF17", 7, nullptr},
        {"", 0, nullptr},
        {"1.234.567", 1234567, nullptr},
        {"1 2345", 0, "по три"},
        {"0,001", 0, "копейках"},
        {"1e400", 0, "буквы"},
        {"12,5", 0, "целых рублях"},
        {"+7", 0, "«+»"},
        {"1 2345", 0, "по три"},
        {"1 000 000 000", 0, "999 999 999"},
    };
    for (const bool credit : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(credit ? "credit " : "debit ") + c.text);
            messages.Clear();
            const int before = Count();
            CRegisterCard card(doc.get(), -1, 0, kCardNormal);
            card.numberText.clear();
            (credit ? card.credit : card.debit) = U(c.text);
            if (c.reason) {
                EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
                ASSERT_EQ(messages.Texts().size(), 1);
                const QString message = messages.Texts().front();
                EXPECT_TRUE(message.contains(U(c.reason))) << message.toStdString();
                EXPECT_TRUE(message.contains(credit ? U("Кред.") : U("Деб."))) << message.toStdString();
                EXPECT_EQ(Count(), before);
                EXPECT_EQ((credit ? card.credit : card.debit), U(c.text)) << "the typed text stays";
            } else {
                ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
                EXPECT_EQ(Row(card.savedRecordId).value(credit ? "Cred" : "Deb").toInt(), c.stored);
            }
        }
    }
}

// The first of two connections holds its saving transaction at the hook; the
// second, saving the same number, waits and is refused when the first
// commits, and is saved when the first rolls back.
TEST_P(RegisterCardBackendTest, TwoSavingsOfOneNumberAtOnce)
{
    ASSERT_TRUE(EnsureRegisterTable());
    // Messages come from two threads.
    std::mutex messageLock;
    QStringList shown;
    SetMessageHandler([&](const MessageRequest& request) {
        std::lock_guard<std::mutex> lock(messageLock);
        shown << request.text;
        return MsgReply::Ok;
    });

    for (const bool firstCommits : {true, false}) {
        SCOPED_TRACE(firstCommits ? "first commits" : "first rolls back");
        {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(path));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
        }
        shown.clear();
        std::promise<void> holding;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<int> calls{0};
        CRegisterCard::SetSaveTransactionHook([&]() {
            if (calls++ != 0)
                return;
            holding.set_value();
            released.wait();
            if (!firstCommits)
                throw std::runtime_error("отменено");
        });
        // Cards of outside documents: the text is the record's whole body.
        CRegisterCard first(nullptr, -1, 0, kCardNormal, U("первый"));
        CRegisterCard second(nullptr, -1, 0, kCardNormal, U("второй"));
        for (CRegisterCard* card : {&first, &second}) {
            card->numberText = U("77");
            card->dateText = U("01.03.2024");
        }
        auto firstDone = std::async(std::launch::async, [&first]() { return first.Save(); });
        ASSERT_EQ(holding.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        auto secondDone = std::async(std::launch::async, [&second]() { return second.Save(); });
        // The second waits for the first one's write lock.
        EXPECT_EQ(secondDone.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout);
        release.set_value();
        const CardSaveOutcome firstOutcome = firstDone.get();
        const CardSaveOutcome secondOutcome = secondDone.get();
        if (firstCommits) {
            EXPECT_EQ(firstOutcome, CardSaveOutcome::Saved);
            EXPECT_EQ(secondOutcome, CardSaveOutcome::StaysOpen);
            EXPECT_EQ(shown, QStringList{U("Документ с номером 77 уже зарегистрирован в реестре.")});
            EXPECT_EQ(Row(first.savedRecordId).value("Body").toString(), U("первый"));
        } else {
            EXPECT_EQ(firstOutcome, CardSaveOutcome::StaysOpen);
            EXPECT_EQ(secondOutcome, CardSaveOutcome::Saved);
            EXPECT_EQ(shown, QStringList{U("Документ не зарегистрирован: запись в реестре не сохранена.\n"
                                           "Причина: отменено")});
            EXPECT_EQ(Row(second.savedRecordId).value("Body").toString(), U("второй"));
        }
        EXPECT_EQ(Count(), 1);
    }
    SetMessageHandler(nullptr);
}

// Any failure inside the saving rolls back all of it: the record, its text,
// its control fields and the renumbering of supplementary records.
TEST_P(RegisterCardBackendTest, AFailureInsideTheSavingRollsEverythingBack)
{
    const int main = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
    const int supplementary = Insert({{"NumberS", U("5")}, {"Number", 5}, {"KontragentID", main}});
    auto doc = MakeContract();
    CRegisterCard::SetSaveTransactionHook([]() { throw std::runtime_error("disk I/O error"); });
    {
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
    }
    CRegisterCard card(doc.get(), main, 0, kCardNormal);
    card.numberText = U("8");
    EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
    // In Russian: what was not stored, and why.
    EXPECT_EQ(messages.Texts(),
              (QStringList{U("Документ не зарегистрирован: запись в реестре не сохранена.\nПричина: ошибка чтения или "
                             "записи на диске (disk I/O error)"),
                           U("Изменения карточки документа не сохранены в реестре.\nПричина: ошибка чтения или "
                             "записи на диске (disk I/O error)")}));
    EXPECT_EQ(card.resultCode, kCardNothing);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Row(main).value("NumberS").toString(), U("5"));
    EXPECT_EQ(Row(supplementary).value("NumberS").toString(), U("5"));

    // A record deleted since the card was opened is not written again.
    CRegisterCard::SetSaveTransactionHook(nullptr);
    messages.Clear();
    CRegisterCard gone(doc.get(), supplementary, main, kCardNormal);
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1 WHERE BookID = ?").arg(QuotedRegisterTable()),
                               {supplementary}));
    }
    EXPECT_EQ(gone.Save(), CardSaveOutcome::StaysOpen);
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(Count(), 1);
}

// A register file on a full disk (here: a file size limit that the new
// record's text goes past): the document is not registered, and the card says
// so in Russian with the reason, not with the database engine's words alone.
TEST_F(RegisterCardTest, AFullDiskLeavesTheDocumentUnregisteredAndSaysWhy)
{
    ASSERT_TRUE(EnsureRegisterTable());
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("<P>Пункт %1 договора, который занимает место на диске.</P>").arg(i);
    page.html = U("<HTML><BODY><DIV class=page>") + text + U("</DIV></BODY></HTML>");
    const QString head = U("Документ не зарегистрирован: запись в реестре не сохранена.\nПричина: ");
    // The file may not grow: the engine's input/output error, with the system's reason.
    const std::optional<QByteArray> answer = testenv::RunWithFileSizeLimit(QFileInfo(path).size() + 64 * 1024, [&] {
        auto doc = MakeContract();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        const CardSaveOutcome outcome = card.Save();
        return QByteArray(outcome == CardSaveOutcome::StaysOpen ? "open" : "closed") + '|'
               + messages.Texts().join(u'|').toUtf8();
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(QString::fromUtf8(*answer), U("open|") + head + U("ошибка чтения или записи на диске (disk I/O error: ")
                                              + QString::fromLocal8Bit(std::strerror(EFBIG)) + u')');
    EXPECT_EQ(Count(), 0);

    // A disk with no room left (the engine then says "database or disk is full").
    CRegisterCard::SetSaveTransactionHook([]() { throw std::runtime_error("database or disk is full"); });
    auto doc = MakeContract();
    CRegisterCard card(doc.get(), -1, 0, kCardNormal);
    EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
    EXPECT_EQ(messages.Texts(),
              QStringList{head + U("на диске не осталось свободного места (database or disk is full)")});
    EXPECT_EQ(Count(), 0);
}

TEST_P(RegisterCardBackendTest, TheOwnersTableIsMadeByTheFirstSaving)
{
    g_registerOwner = 42;
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_FALSE(db.HasTable(QStringLiteral("book42")));
    }
    auto doc = MakeContract();
    CRegisterCard card(doc.get(), -1, 0, kCardNormal);
    ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(card.savedRecordId, 1);
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_EQ(db.GetFieldNames(QStringLiteral("book42")).size(), 25);
}

// A main record's number beyond the register's Number (with room for the
// next number after it) is refused with the reason and writes nothing: the
// register goes on counting from the numbers it holds.
TEST_P(RegisterCardBackendTest, ANumberThatDoesNotFitTheRegisterIsRefused)
{
    const int first = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
    ASSERT_GT(first, 0);
    for (const char* number : {"99999999999", "2147483647", "-99999999999", "2147483647/А"}) {
        SCOPED_TRACE(number);
        messages.Clear();
        auto doc = MakeContract();
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.numberText = U(number);
        card.dateText = U("01.03.2024");
        EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts().first().startsWith(U("Номер документа %1 не помещается в реестр").arg(U(number))))
            << messages.Texts().first().toStdString();
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(NextFreeRegisterNumber(), 6);
    }
    // The greatest number that fits is taken: the numbers are used up. None
    // is offered (never one the card refuses, nor one wrapped round); a card
    // without a number says so and stores nothing; a free number is taken.
    auto doc = MakeContract();
    CRegisterCard card(doc.get(), -1, 0, kCardNormal);
    card.numberText = U("2147483646");
    card.dateText = U("01.03.2024");
    ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(NextFreeRegisterNumber(), kRegisterNumbersUsedUp);
    messages.Clear();
    CRegisterCard unnumbered(doc.get(), -1, 0, kCardNormal);
    unnumbered.numberText.clear();
    unnumbered.dateText = U("01.03.2024");
    EXPECT_EQ(unnumbered.Save(), CardSaveOutcome::StaysOpen);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(U("Номера документов в реестре исчерпаны")))
        << messages.Texts().first().toStdString();
    EXPECT_EQ(Count(), 2);
    CRegisterCard typed(doc.get(), -1, 0, kCardNormal);
    typed.numberText = U("7");
    typed.dateText = U("01.03.2024");
    EXPECT_EQ(typed.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(NextFreeRegisterNumber(), kRegisterNumbersUsedUp);
    // A register written before may hold the greatest int: used up as well.
    Insert({{"NumberS", U("2147483647")}, {"Number", 2147483647}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
    EXPECT_EQ(NextFreeRegisterNumber(), kRegisterNumbersUsedUp);
}

// Another program's database is no register: the card writes nothing there and
// makes no owner's table, nor does EnsureRegisterTable.
TEST_P(RegisterCardBackendTest, AnotherProgramsDatabaseIsNoRegister)
{
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(U("CREATE TABLE \"физлицо\" (UUID INTEGER, Name TEXT)")));
    }
    const auto tables = [this] {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        return db.GetTableNames();
    };
    const QStringList before = tables();
    EXPECT_FALSE(EnsureRegisterTable());
    EXPECT_EQ(tables(), before);
    auto doc = MakeContract();
    CRegisterCard card(doc.get(), -1, 0, kCardNormal);
    card.dateText = U("01.03.2024");
    EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(U("не является реестром документов")))
        << messages.Texts().first().toStdString();
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(card.resultCode, kCardNothing);
}

// A register on a server: the connection lost in the middle of a saving writes
// nothing and keeps the card open with its input; a server that cannot be
// reached at all keeps it open too (a file that is missing ends the card).
TEST_F(RegisterCardTest, ALostServerConnectionKeepsTheCardOpen)
{
    TERVIK_PG_DATABASE(path);
    SetRegisterDbPath(path);
    const int main = Insert({{"NumberS", U("5")}, {"Number", 5}, {"Date", Ole(2024, 1, 10)}, {"KontragentID", 0}});
    auto doc = MakeContract();

    // The saving's own connection is ended by the server while it writes.
    CRegisterCard::SetSaveTransactionHook([this]() {
        CDaoDatabase admin;
        ASSERT_TRUE(admin.Open(path));
        ASSERT_TRUE(admin.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                 "WHERE datname = current_database() AND pid <> pg_backend_pid()")))
            << admin.LastError().toStdString();
    });
    for (const int recordId : {-1, main}) {
        SCOPED_TRACE(recordId == -1 ? "a new record" : "an existing record");
        messages.Clear();
        CRegisterCard card(doc.get(), recordId, 0, kCardNormal);
        card.numberText = U("8");
        card.notes = U("набрано");
        EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
        EXPECT_EQ(messages.Texts().size(), 1);
        EXPECT_EQ(card.numberText, U("8"));
        EXPECT_EQ(card.notes, U("набрано"));
        EXPECT_EQ(card.resultCode, kCardNothing);
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(Row(main).value("NumberS").toString(), U("5"));
    }
    CRegisterCard::SetSaveTransactionHook(nullptr);

    // No server answers there.
    messages.Clear();
    SetRegisterDbPath(QStringLiteral("host=") + testenv::MakeTempFolder(QStringLiteral("nosrv"))
                      + QStringLiteral(" dbname=register connect_timeout=2"));
    CRegisterCard card(doc.get(), -1, 0, kCardNormal);
    card.notes = U("набрано");
    EXPECT_EQ(card.Save(), CardSaveOutcome::StaysOpen);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().front().startsWith(U("Нет связи с сервером базы данных реестра")));
    EXPECT_EQ(card.notes, U("набрано"));
}

// ---- loading ------------------------------------------------------------------------------

TEST_F(RegisterCardTest, LoadingShowsTheRecord)
{
    const int main = Insert({{"NumberS", U("15/2-А")}, {"Number", 15}, {"Date", Ole(2024, 3, 5)}, {"KontragentID", 0},
                             {"Name", U("&nbsp;")}, {"Kontragent", U("Общество \"Ромашка\"")}, {"Status", U("&nbsp;")},
                             {"Predmet", U("поставка")}, {"Price", 0}, {"Deb", 250}, {"Cred", QVariant()},
                             {"Date_contr", Ole(2025, 12, 31)}, {"Form_rasch", U("нал")}, {"Otv", U("&nbsp;")},
                             {"NF", U("отметка")}});
    const int supplementary =
        Insert({{"NumberS", U("15/2-А")}, {"Number", 15}, {"Date", Ole(2024, 3, 5)}, {"KontragentID", main},
                {"vtorNum", U("&nbsp;")}, {"vtorDate", Ole(2024, 4, 1)}, {"Name", U("Доп. соглашение")}});

    auto doc = MakeContract();
    CRegisterCard card(doc.get(), main, 0, kCardNormal);
    EXPECT_TRUE(card.loaded);
    EXPECT_EQ(card.numberText, U("15/2-А"));
    EXPECT_EQ(card.dateText, U("05.03.2024"));
    EXPECT_EQ(card.date, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(card.name, QString());
    EXPECT_EQ(card.counterparty, U("Общество \"Ромашка\""));
    EXPECT_EQ(card.status, QString());
    EXPECT_EQ(card.subject, U("поставка"));
    EXPECT_EQ(card.price, U("0,00")); // the price with its kopecks
    EXPECT_EQ(card.debit, U("250"));
    EXPECT_EQ(card.credit, U("0"));
    EXPECT_EQ(card.endDateText, U("31.12.2025"));
    EXPECT_EQ(card.settlementForm, U("нал"));
    EXPECT_EQ(card.responsible, QString());
    EXPECT_EQ(card.notes, U("отметка"));

    CRegisterCard sub(doc.get(), supplementary, main, kCardNormal);
    EXPECT_TRUE(sub.loaded);
    EXPECT_EQ(sub.numberText, QString());
    EXPECT_EQ(sub.dateText, U("01.04.2024"));
    EXPECT_EQ(sub.mainNumberText, U("15/2-А"));
    EXPECT_EQ(sub.mainDate, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(sub.name, U("Доп. соглашение"));
    // The document's registration data name the record with its main record's number and date.
    int id = 0;
    QDateTime date;
    EXPECT_EQ(doc->GetRegistration(id, date), U("15/2-А"));
    EXPECT_EQ(id, supplementary);
    EXPECT_EQ(date, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // No such record: empty fields, no message; no register: a message.
    CRegisterCard none(doc.get(), 999, 0, kCardNormal);
    EXPECT_FALSE(none.loaded);
    EXPECT_EQ(none.numberText, QString());
    EXPECT_TRUE(messages.Texts().isEmpty());
    SetRegisterDbPath(path + QStringLiteral(".missing"));
    CRegisterCard unavailable(doc.get(), main, 0, kCardNormal);
    EXPECT_FALSE(unavailable.loaded);
    EXPECT_EQ(messages.Texts(),
              QStringList{Unavailable(U("Сохранение в реестре документов недоступно. Проверьте расположение файла."),
                                      path + QStringLiteral(".missing"), "файла нет")});
}

// ---- delete and text ----------------------------------------------------------------------

TEST_F(RegisterCardTest, DeleteAsksAndKeepsMainRecordsWithSupplementaryOnes)
{
    const int main = Insert({{"NumberS", U("5")}, {"KontragentID", 0}});
    const int supplementary = Insert({{"NumberS", U("5")}, {"KontragentID", main}});
    const int plain = Insert({{"NumberS", U("6")}, {"KontragentID", 0}});
    struct Case {
        const char* name;
        int recordId;
        std::optional<MsgReply> reply;
        bool deleted;
        int messages;
    } cases[] = {
        {"a main record with a supplementary one", main, std::nullopt, false, 1},
        {"answered No", plain, MsgReply::No, false, 1},
        {"answered Yes", plain, MsgReply::Yes, true, 1},
        {"already gone", plain, std::nullopt, false, 0},
        {"a supplementary record", supplementary, MsgReply::Yes, true, 1},
        {"the main record once alone", main, MsgReply::Yes, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        if (c.reply)
            messages.QueueReply(*c.reply);
        CRegisterCard card(nullptr, c.recordId, 0, kCardNormal);
        EXPECT_EQ(card.Delete(), c.deleted);
        EXPECT_EQ(card.resultCode, c.deleted ? kCardDeleted : kCardNothing);
        EXPECT_EQ(int(messages.Texts().size()), c.messages) << messages.Texts().join(u'|').toStdString();
        if (c.reply) {
            ASSERT_FALSE(messages.Messages().empty());
            EXPECT_EQ(messages.Messages().front().text, U("Удалить запись о зарегистрированном документе?"));
            EXPECT_EQ(messages.Messages().front().buttons, MsgButtons::YesNo);
        }
        EXPECT_EQ(Row(c.recordId).isEmpty(), c.deleted || QString::fromUtf8(c.name) == U("already gone"));
    }
    EXPECT_EQ(Count(), 0);

    messages.Clear();
    SetRegisterDbPath(path + QStringLiteral(".missing"));
    CRegisterCard card(nullptr, main, 0, kCardNormal);
    messages.Clear();
    EXPECT_FALSE(card.Delete());
    EXPECT_EQ(messages.Texts(), QStringList{Unavailable(U("Реестр недоступен для удаления записей. Проверьте "
                                                          "расположение реестра и разрешения на доступ в окне \"Пути "
                                                          "к реестру и базам данным\"."),
                                                        path + QStringLiteral(".missing"), "файла нет")});
}

TEST_F(RegisterCardTest, TextAsksForTheArchivedTextOfTheRecord)
{
    const int id = Insert({{"NumberS", U("5")}, {"KontragentID", 0}, {"Body", U("текст")}});
    CRegisterCard card(nullptr, id, 0, kCardNormal);
    bool close = false;
    EXPECT_TRUE(card.OpenText(&close));
    EXPECT_TRUE(close);
    EXPECT_EQ(card.resultCode, kCardTextWanted);
    EXPECT_EQ(card.textRecordId, id);

    // Gone since: the card closes, nothing is asked for.
    CRegisterCard gone(nullptr, id + 1, 0, kCardNormal);
    close = false;
    EXPECT_FALSE(gone.OpenText(&close));
    EXPECT_TRUE(close);
    EXPECT_EQ(gone.resultCode, kCardNothing);
    EXPECT_EQ(gone.textRecordId, 0);
    EXPECT_TRUE(messages.Texts().isEmpty());

    // A read-only register still gives the text; a missing one says so and stays open.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    CRegisterCard readOnly(nullptr, id, 0, kCardNormal);
    EXPECT_TRUE(readOnly.OpenText(&close));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetRegisterDbPath(path + QStringLiteral(".missing"));
    messages.Clear();
    CRegisterCard missing(nullptr, id, 0, kCardNormal);
    messages.Clear();
    EXPECT_FALSE(missing.OpenText(&close));
    EXPECT_FALSE(close);
    EXPECT_EQ(messages.Texts(), QStringList{Unavailable(U("Реестр недоступен. Проверьте расположение реестра и "
                                                          "разрешения на доступ в окне \"Пути к реестру и базам "
                                                          "данным\"."),
                                                        path + QStringLiteral(".missing"), "файла нет")});
}

// ---- captions and the document text ------------------------------------------------------

TEST_F(RegisterCardTest, CaptionsComeFromTheRegisterTemplate)
{
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("regtemplate"));
    const QString templatePath = g_dataFolders.GetRegisterTemplatePath(QStringLiteral("Реестр"));
    const QStringList names = {U("Номер"), U("Дата"), U("Название"), U("Контрагент"), U("Предмет"), U("Цена"),
                               U("Расчёты"), U("Дебет"), U("Кредит"), U("Окончание"), U("Исполнитель")};
    CBody body;
    CRaz* page = body.dialogTree.sections.Add();
    for (const QString& name : names)
        page->paragraphs.Add()->header.text1 = name;
    {
        QFile file(templatePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        CArchive ar(&file, CArchive::store);
        body.Serialize(ar);
        ar.Close();
    }
    CRegisterCard card(nullptr, 999, 0, kCardNormal);
    const QList<std::pair<int, QString>> expected = {
        {1105, U("Название")}, {1106, U("Контрагент")}, {1107, U("Предмет")}, {1110, U("Цена")},
        {1112, U("Расчёты")},  {1113, U("Дебет")},      {1114, U("Кредит")},  {1111, U("Окончание")},
        {1108, U("Исполнитель")}};
    EXPECT_EQ(card.LoadFieldCaptions(), expected);
    // Card 228 keeps its own captions.
    CRegisterCard supplementary(nullptr, 999, 5, kCardNormal);
    EXPECT_TRUE(supplementary.LoadFieldCaptions().isEmpty());
    // The register page itself answers from its own questions.
    auto doc = MakeContract();
    doc->SetPathName(templatePath, false);
    doc->body.dialogTree.GetRaz(0)->paragraphs[2].header.text1 = U("Своё название");
    CRegisterCard own(doc.get(), 999, 0, kCardNormal);
    EXPECT_EQ(own.LoadFieldCaptions().front(), (std::pair<int, QString>{1105, U("Своё название")}));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // Another program's write in place of the template, cut off halfway:
    // the captions are those the template held whole, never read from the
    // half-written file.
    ASSERT_TRUE(cutoffwrite::CutOffWriteInPlace(templatePath, QByteArray("ADF4.0 половина")));
    EXPECT_EQ(card.LoadFieldCaptions(), expected);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();

    // A missing or damaged template: the message, no captions.
    for (const QByteArray& content : {QByteArray(), QByteArray("not a template")}) {
        messages.Clear();
        QFile::remove(templatePath);
        if (!content.isEmpty()) {
            ASSERT_TRUE(testenv::WriteFileBytes(templatePath, content));
        }
        EXPECT_TRUE(card.LoadFieldCaptions().isEmpty());
        EXPECT_EQ(messages.Texts(), QStringList{U("Файл с данными реестра не найден")});
    }
}

TEST_F(RegisterCardTest, TheBodyTextIsThePageFromItsFirstDiv)
{
    auto doc = MakeContract();
    const QString style = doc->FormatHeaderFooterStyle() + QStringLiteral("\r\n");
    const struct {
        const char* html;
        const char* body;
    } cases[] = {
        {kPage, "<DIV class=page><P>Текст договора</P></DIV>"},
        // The view's engine writes tags in lower case.
        {"<html><body><table><tbody><tr><td><div>a</div><div>b</div></td></tr></tbody></table></body></html>",
         "<div>a</div><div>b</div>"},
        {"<P>без блока</P></TD></TR></TBODY></TABLE></BODY></HTML>",
         "<P>без блока</P></TD></TR></TBODY></TABLE></BODY></HTML>"},
        {"<DIV>хвост другой</DIV></BODY></HTML>", "<DIV>хвост другой</DIV></BODY></HTML>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        page.html = U(c.html);
        EXPECT_EQ(RegisterBodyText(*doc, doc->registrationNumber), style + U(c.body)) << c.html;
    }
}

// A new record's text states the number the card stores, the number offered
// or one typed: a composed page is composed with it, a text edited by hand
// gets it where the number was composed (unless the user changed it there);
// the document keeps its own number.
TEST_F(RegisterCardTest, TheFiledTextStatesTheCardsNumber)
{
    const struct {
        const char* name;
        bool edited;
        const char* page;
        const char* typed; // null: the number offered
        const char* body;
    } cases[] = {
        {"composed, offered", false, "<DIV><P>ДОГОВОР № %NUMBER%</P></DIV>", nullptr, "<DIV><P>ДОГОВОР № 15</P></DIV>"},
        {"composed, typed", false, "<DIV><P>ДОГОВОР № %NUMBER%</P></DIV>", "5-К",
         "<DIV><P>ДОГОВОР № 5-К</P></DIV>"},
        {"edited, typed", true, "<div><p>ДОГОВОР № <span class=\"tervik-number\">15</span> изменён</p></div>", "5",
         "<div><p>ДОГОВОР № <span class=\"tervik-number\">5</span> изменён</p></div>"},
        {"edited, offered", true, "<div><p>№ <span class=\"tervik-number\">15</span></p></div>", nullptr,
         "<div><p>№ <span class=\"tervik-number\">15</span></p></div>"},
        {"edited, the number changed by hand", true, "<div><p>№ <span class=\"tervik-number\">15-А</span></p></div>",
         "5", "<div><p>№ <span class=\"tervik-number\">15-А</span></p></div>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        auto doc = MakeContract();
        doc->registrationNumber = U("15");
        doc->m_nRegNumber = 15;
        SetStoredViewMode(doc->body, c.edited ? ViewModeEditText : 0);
        page.html = U(c.page);
        CRegisterCard card(doc.get(), -1, 0, kCardNormal);
        card.numberText = c.typed ? U(c.typed) : U("15");
        ASSERT_EQ(card.Save(), CardSaveOutcome::Saved) << messages.Texts().join(u'|').toStdString();
        EXPECT_TRUE(Row(card.savedRecordId).value("Body").toString().endsWith(U(c.body)))
            << Row(card.savedRecordId).value("Body").toString().toStdString();
        EXPECT_EQ(doc->registrationNumber, U("15"));
        EXPECT_EQ(doc->m_nRegNumber, 15);
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedRegisterTable())));
    }
}

// ---- values -------------------------------------------------------------------------------

TEST(RegisterCardValues, NumbersAndSums)
{
    constexpr int kRefused = -424242;
    const struct {
        const char* text;
        int number;
        int sum;
    } cases[] = {
        {"15/2-А", 15, kRefused},
        {"", 0, 0},
        {"&nbsp;", 0, 0},
        {"-12 500", -12, -12500},
        {"+7", 7, kRefused},
        {" 42", 0, 42},
        {"12 500", 12, 12500},
        {"1\u00A0500\u00A0000", 1, 1500000},
        {"1\u202F500", 1, 1500},
        {"1500 руб.", 1500, 1500},
        {"12,5", 12, kRefused},
        {"12 5", 12, kRefused},
        {"12 5000", 12, kRefused},
        {"12  500", 12, kRefused},
        {"999999999", 999999999, 999999999},
        {"1000000000", 1000000000, kRefused},
        {"-5 000 000 000", -5, kRefused},
        {"99999999999999999999", 2147483647, kRefused},
        {"-99999999999999999999", -2147483647 - 1, kRefused},
        {"руб. 100", 0, kRefused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingInteger(U(c.text)), c.number) << c.text;
        if (c.sum == kRefused)
            EXPECT_FALSE(ReadCardSum(U(c.text)).has_value()) << c.text;
        else
            EXPECT_EQ(ReadCardSum(U(c.text)).value_or(-1), c.sum) << c.text;
    }
}

} // namespace registercard_test
