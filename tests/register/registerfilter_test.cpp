// The register extract's filter without its window: the criteria of the
// filter page turned into conditions with bound values, an ORDER BY and the
// caption; those conditions run against a register file of the test's own;
// and the filter dialog's state (loading, storing, the calculator's limits,
// the labels that follow the register template's column captions).
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "common/printqstring.h"
#include "common/cutoffwrite.h"
#include "common/testenv.h"
#include "tervik_buildpaths.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "register/registerfilter.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace registerfilter_test {

// Test literals are UTF-8 bytes with Cyrillic text, so they are decoded here before being stored
// in a document or compared with a QString.
QString U(const char* text) { return QString::fromUtf8(text); }

// OLE dates count days, with the time of day as the fraction: adding 1 gives the next day, and
// adding 0.5 gives noon of the same day. The tests below rely on both. A date that can't be
// converted becomes 0.0 instead of stopping the test.
double Day(int year, int month, int day) { return OleDateFromDate(QDate(year, month, day)).value_or(0.0); }

// The filter page of an extract: twelve variables, every criterion off, and
// the period of the year 2024.
std::unique_ptr<CTervikDoc> MakeExtract()
{
    auto doc = std::make_unique<CTervikDoc>();
    doc->documentKind = DocKindRegister;
    doc->SetTitle(U("Выписка из реестра"));
    CRaz* page = doc->body.dialogTree.sections.Add();
    // The index of a variable is its address throughout these tests: flags, texts, ranges and the
    // sort choice are all found by position, so the page must have its variables in this order and
    // number.
    for (int i = 0; i < 12; ++i)
        page->paragraphs.Add()->header.text1 = QStringLiteral("column %1").arg(i);
    // The period lives in the settings tree, not among the twelve variables, so it survives when a
    // test removes the filter page. The caption shows both dates as they stand here, the last day
    // included.
    doc->body.settingsTree.header.real1 = Day(2024, 1, 1);
    doc->body.settingsTree.header.real2 = Day(2024, 12, 31);
    return doc;
}

// The reference points into the document, so writing through it changes what the query builder and
// the dialog model read later. Neither the page nor the index is checked here: the page must still
// exist and hold that many variables.
CPun& Variable(CTervikDoc& doc, int index) { return doc.body.dialogTree.GetRaz(0)->paragraphs[index].header; }

// A criterion switched on (or off) with its text, range or dates.
void SetText(CTervikDoc& doc, int criterion, const char* text, bool on = true)
{
    // A criterion is spread over two places: its flag is the number of its own variable, its value
    // sits in the variable that FilterValueVariable names. After a ticked price is stored,
    // variable 6 holds the bounds while its number stays 0. The text is written even with the flag
    // off, which lets a test check that a switched-off text is ignored.
    Variable(doc, criterion).number = on ? 1 : 0;
    Variable(doc, FilterValueVariable(criterion)).text3 = U(text);
}
void SetRange(CTervikDoc& doc, int criterion, double from, double to)
{
    // A range is switched on here without a choice, so a test that wants a stored but inactive
    // range clears the flag again after this call.
    Variable(doc, criterion).number = 1;
    Variable(doc, FilterValueVariable(criterion)).real1 = from;
    Variable(doc, FilterValueVariable(criterion)).real2 = to;
}
void SetSort(CTervikDoc& doc, int code, int direction)
{
    // The sort choice shares variable 0 with other settings: the key goes to val3 and the
    // direction to val0. Both are cut to 16 bits, so 65535 is the largest code a test can pass
    // unchanged.
    Variable(doc, 0).val3 = uint16_t(code);
    Variable(doc, 0).val0 = uint16_t(direction);
}

// This piece splits the caption in two: the name and the number come before it, the other criteria
// after the line break. Its leading blank separates it from the word or the bold text in front.
const char* const kPeriod = " за период 01.01.2024-31.12.2024 гг.<br>";
// The order used for key 0 and for codes that name no key. The number settles the order of
// contracts made on the same day.
const char* const kByDate = " ORDER BY DATE ASC, NUMBER ASC";

// ---- the query and its caption ------------------------------------------------------------

struct QueryCase {
    // Printed with a failed expectation, since the cases share one loop and the message would not
    // show otherwise which of them failed.
    const char* what;
    // Changes a fresh extract, so a case states just what differs from a filter with nothing
    // chosen.
    std::function<void(CTervikDoc&)> set;
    // The text that follows the period's conditions in a WHERE clause, which is why it opens with
    // a blank and AND, or goes straight to ORDER BY when nothing is chosen.
    QString sql;
    // One value for each question mark, in the order of the conditions. Debt bounds of 100.9 and
    // 500.2 are bound as 100 and 500, while a price keeps 100.9. Bounds of 0.1 + 0.2 and 0.3 are
    // both expected as 0.3.
    QVariantList values;
    // The caption is HTML, so criteria typed by the user appear in it escaped, while the bound
    // values keep the characters as typed.
    QString caption;
};

// Runs the query builder on one document per case and checks its three results together, because a
// criterion has to agree in the condition, in the bound value and in the words shown to the user.
TEST(RegisterFilterQueryTest, CriteriaBecomeBoundConditionsAndTheCaption)
{
    const QString period = U(kPeriod);
    const QString byDate = U(kByDate);
    const QString base = U("договоров") + period;
    // Texts of the name, counterparty, status, subject and payment form are wrapped in asterisks
    // to match anywhere; the responsible person and the notes are bound without them and so match
    // whole unless a pattern is typed. End dates drop their time and the upper one moves a day on:
    // 1 March 18:00 to 31 March 12:00 becomes from 1 March to before 1 April. A lone % or _ is put
    // in brackets to be literal, but a set such as [%_] stays as typed.
    const std::vector<QueryCase> cases = {
        {"nothing chosen", [](CTervikDoc&) {}, byDate, {}, base},
        {"a criterion off keeps its text out",
         [](CTervikDoc& d) {
             // The text stays in the document although its flag is off, so the case fails if the
             // builder goes by the presence of a value instead of the flag.
             SetText(d, kFilterCounterparty, "Ромашка", false);
             SetRange(d, kFilterPrice, 1, 2);
             // SetRange has just switched the price on, so the flag has to be cleared after it,
             // not before.
             Variable(d, kFilterPrice).number = 0;
         },
         byDate, {}, base},
        {"a blank text adds nothing", [](CTervikDoc& d) { SetText(d, kFilterSubject, "   "); }, byDate, {}, base},
        {"name: left-trimmed, matched anywhere, contract words left out of the caption",
         [](CTervikDoc& d) { SetText(d, kFilterName, "  Договор поставки труб "); },
         U(" AND NAME LIKE ?") + byDate, {U("*Договор поставки труб *")},
         U("договоров <b>\"поставки труб\"</b>") + period},
        {"name of contract words only: an empty pair of quotes",
         [](CTervikDoc& d) { SetText(d, kFilterName, "Договор соглашение Контракт"); },
         U(" AND NAME LIKE ?") + byDate, {U("*Договор соглашение Контракт*")},
         U("договоров <b>\"\"</b>") + period},
        {"number: compared record by record (RegisterQuery::number), captioned before the period",
         [](CTervikDoc& d) { SetText(d, kFilterNumber, " 15/2-А"); }, byDate, {},
         U("договоров №<b>15/2-А</b>") + period},
        {"counterparty", [](CTervikDoc& d) { SetText(d, kFilterCounterparty, "Ромашка"); },
         U(" AND KONTRAGENT LIKE ?") + byDate, {U("*Ромашка*")}, base + U(" контрагент:&nbsp;<b>Ромашка</b>")},
        {"status without the counterparty",
         [](CTervikDoc& d) { SetText(d, kFilterStatus, "Поставщик"); }, U(" AND STATUS LIKE ?") + byDate,
         {U("*Поставщик*")}, base + U(" контрагент:&nbsp; <b>\"Поставщик\"</b>")},
        {"status after a counterparty switched on without a text",
         [](CTervikDoc& d) {
             // An empty text adds no condition, yet the flag alone alters the caption: the status
             // is then joined with a dash, as if a counterparty stood before it, instead of
             // getting the heading of its own.
             SetText(d, kFilterCounterparty, "");
             SetText(d, kFilterStatus, "Поставщик");
         },
         U(" AND STATUS LIKE ?") + byDate, {U("*Поставщик*")}, base + U(" -  <b>\"Поставщик\"</b>")},
        {"counterparty and status",
         [](CTervikDoc& d) {
             // With both present the heading appears once, before the counterparty, and the status
             // follows after the dash.
             SetText(d, kFilterCounterparty, "Ромашка");
             SetText(d, kFilterStatus, "Поставщик");
         },
         U(" AND KONTRAGENT LIKE ? AND STATUS LIKE ?") + byDate, {U("*Ромашка*"), U("*Поставщик*")},
         base + U(" контрагент:&nbsp;<b>Ромашка</b> -  <b>\"Поставщик\"</b>")},
        {"subject", [](CTervikDoc& d) { SetText(d, kFilterSubject, "трубы"); }, U(" AND PREDMET LIKE ?") + byDate,
         {U("*трубы*")}, base + U(" предмет&nbsp;договора:&nbsp;<b>\"трубы\"</b>")},
        {"payment form", [](CTervikDoc& d) { SetText(d, kFilterPaymentForm, "наличные"); },
         U(" AND FORM_RASCH LIKE ?") + byDate, {U("*наличные*")},
         base + U(" форма&nbsp;расчетов:&nbsp;<b>\"наличные\"</b>")},
        {"price range with its kopecks", [](CTervikDoc& d) { SetRange(d, kFilterPrice, 100.9, 1500000.25); },
         U(" AND PRICE>=? AND PRICE<=?") + byDate, {100.9, 1500000.25},
         base + U(" цена&nbsp;договора&nbsp;<b>от&nbsp;100,90&nbsp;до&nbsp;1&nbsp;500&nbsp;000,25</b>&nbsp;руб.")},
        {"price of one value, rounded to kopecks", [](CTervikDoc& d) { SetRange(d, kFilterPrice, 0.1 + 0.2, 0.3); },
         U(" AND PRICE>=? AND PRICE<=?") + byDate, {0.3, 0.3},
         base + U(" цена&nbsp;договора:&nbsp;<b>0,30</b>&nbsp;руб.")},
        {"debt range, integer parts", [](CTervikDoc& d) { SetRange(d, kFilterDebt, 100.9, 500.2); },
         U(" AND DEB>=? AND DEB<=?") + byDate, {100, 500},
         base + U(" долг&nbsp;контрагента&nbsp;<b>от&nbsp;100&nbsp;до&nbsp;500</b>&nbsp;руб.")},
        {"debt of equal bounds", [](CTervikDoc& d) { SetRange(d, kFilterDebt, 250, 250); },
         U(" AND DEB>=? AND DEB<=?") + byDate, {250, 250},
         base + U(" долг&nbsp;контрагента:&nbsp;<b>250</b>&nbsp;руб.")},
        {"credit up to the largest bound", [](CTervikDoc& d) { SetRange(d, kFilterCredit, 0, 999999999); },
         U(" AND CRED>=? AND CRED<=?") + byDate, {0, 999999999},
         base + U(" кредиторский&nbsp;долг&nbsp;<b>от&nbsp;0&nbsp;до&nbsp;999999999</b>&nbsp;руб.")},
        {"end dates: whole days, the last one included",
         [](CTervikDoc& d) { SetRange(d, kFilterEndDate, Day(2024, 3, 1) + 0.75, Day(2024, 3, 31) + 0.5); },
         U(" AND DATE_CONTR>=? AND DATE_CONTR<?") + byDate, {Day(2024, 3, 1), Day(2024, 4, 1)},
         base + U(" срок&nbsp;окончания&nbsp;<b>&nbsp;01.03.2024&nbsp;г.&nbsp;-&nbsp;31.03.2024&nbsp;г.</b>")},
        {"end dates of one day", [](CTervikDoc& d) { SetRange(d, kFilterEndDate, Day(2024, 5, 15), Day(2024, 5, 15)); },
         U(" AND DATE_CONTR>=? AND DATE_CONTR<?") + byDate, {Day(2024, 5, 15), Day(2024, 5, 16)},
         base + U(" срок&nbsp;окончания:&nbsp;<b>&nbsp;15.05.2024&nbsp;г.</b>")},
        {"responsible: the pattern as typed", [](CTervikDoc& d) { SetText(d, kFilterResponsible, "Иванов*"); },
         U(" AND OTV LIKE ?") + byDate, {U("Иванов*")}, base + U(" ответственный:&nbsp;<b>\"Иванов*\"</b>")},
        {"notes: the pattern as typed", [](CTervikDoc& d) { SetText(d, kFilterNotes, "срочно"); },
         U(" AND NF LIKE ?") + byDate, {U("срочно")}, base + U(" отметки:&nbsp;<b>\"срочно\"</b>")},
        {"a quote is a character; % and _ are literal, * and ? stay patterns",
         [](CTervikDoc& d) { SetText(d, kFilterCounterparty, "O'Neil \"A\" 100%_*?"); },
         U(" AND KONTRAGENT LIKE ?") + byDate, {U("*O'Neil \"A\" 100[%][_]*?*")},
         base + U(" контрагент:&nbsp;<b>O'Neil &quot;A&quot; 100%_*?</b>")},
        {"a set in brackets is kept as it stands", [](CTervikDoc& d) { SetText(d, kFilterNotes, "[%_]a_[б"); },
         U(" AND NF LIKE ?") + byDate, {U("[%_]a[_][б")}, base + U(" отметки:&nbsp;<b>\"[%_]a_[б\"</b>")},
        {"markup in a criterion is shown as text",
         [](CTervikDoc& d) {
             // The tags must reach the database unchanged, or a name that really contains them
             // could not be found; in the caption the same characters become entities, so they
             // show as text and do not format the page.
             SetText(d, kFilterName, "<b>Альфа</b> & Co");
             SetText(d, kFilterNumber, "<i>1</i>");
         },
         U(" AND NAME LIKE ?") + byDate, {U("*<b>Альфа</b> & Co*")},
         U("договоров <b>\"&lt;b&gt;Альфа&lt;/b&gt; &amp; Co\"</b> №<b>&lt;i&gt;1&lt;/i&gt;</b>") + period},
        {"active contracts", [](CTervikDoc& d) { d.body.settingsTree.header.val1 = 1; }, byDate, {},
         U("действующих ") + base},
        {"inactive contracts", [](CTervikDoc& d) { d.body.settingsTree.header.val1 = 2; }, byDate, {},
         U("недействующих ") + base},
        {"any other status choice", [](CTervikDoc& d) { d.body.settingsTree.header.val1 = 3; }, byDate, {}, base},
        {"every criterion, in the order of the caption",
         [](CTervikDoc& d) {
             // The number is set here but has no condition and no bound value, as it is compared
             // record by record. The others give fifteen question marks and fifteen values: five
             // texts, four pairs of bounds, then the responsible person and the notes.
             SetText(d, kFilterName, "поставки");
             SetText(d, kFilterNumber, "7");
             SetText(d, kFilterCounterparty, "Ромашка");
             SetText(d, kFilterStatus, "ООО");
             SetText(d, kFilterSubject, "трубы");
             SetText(d, kFilterPaymentForm, "нал");
             SetRange(d, kFilterPrice, 1, 2);
             SetRange(d, kFilterDebt, 3, 4);
             SetRange(d, kFilterCredit, 5, 6);
             // The upper date of 2 January is bound as 3 January with a strict comparison, while
             // the caption still names 2 January.
             SetRange(d, kFilterEndDate, Day(2024, 1, 1), Day(2024, 1, 2));
             SetText(d, kFilterResponsible, "Иванов");
             SetText(d, kFilterNotes, "срочно");
             // Key 6 with direction 1 replaces the default order by date with the price,
             // descending.
             SetSort(d, 6, 1);
         },
         U(" AND NAME LIKE ? AND KONTRAGENT LIKE ? AND STATUS LIKE ? AND PREDMET LIKE ?"
           " AND FORM_RASCH LIKE ? AND PRICE>=? AND PRICE<=? AND DEB>=? AND DEB<=? AND CRED>=? AND CRED<=?"
           " AND DATE_CONTR>=? AND DATE_CONTR<? AND OTV LIKE ? AND NF LIKE ? ORDER BY PRICE DESC"),
         {U("*поставки*"), U("*Ромашка*"), U("*ООО*"), U("*трубы*"), U("*нал*"), 1, 2, 3, 4, 5, 6,
          Day(2024, 1, 1), Day(2024, 1, 3), U("Иванов"), U("срочно")},
         U("договоров <b>\"поставки\"</b> №<b>7</b>") + period +
             U(" контрагент:&nbsp;<b>Ромашка</b> -  <b>\"ООО\"</b> предмет&nbsp;договора:&nbsp;<b>\"трубы\"</b>"
               " форма&nbsp;расчетов:&nbsp;<b>\"нал\"</b> цена&nbsp;договора&nbsp;<b>от&nbsp;1,00&nbsp;до&nbsp;2,00</b>"
               "&nbsp;руб. долг&nbsp;контрагента&nbsp;<b>от&nbsp;3&nbsp;до&nbsp;4</b>&nbsp;руб."
               " кредиторский&nbsp;долг&nbsp;<b>от&nbsp;5&nbsp;до&nbsp;6</b>&nbsp;руб."
               " срок&nbsp;окончания&nbsp;<b>&nbsp;01.01.2024&nbsp;г.&nbsp;-&nbsp;02.01.2024&nbsp;г.</b>"
               " ответственный:&nbsp;<b>\"Иванов\"</b> отметки:&nbsp;<b>\"срочно\"</b>")},
    };
    for (const QueryCase& c : cases) {
        // A new document for each case keeps the criteria of one from leaking into the next.
        auto doc = MakeExtract();
        // A caption left from an earlier run must be replaced, not extended; without this value an
        // appending builder would pass unnoticed.
        doc->m_extractCaption = QStringLiteral("old");
        c.set(*doc);
        // The call has two results: it returns the conditions with their values and writes the
        // caption into the document, so the caption can be checked only after it.
        const RegisterQuery query = BuildRegisterQuery(*doc);
        EXPECT_EQ(query.sql, c.sql) << c.what;
        // The expected lists mix whole numbers and doubles. QVariant compares numbers of different
        // types by value, so 100 matches whether it was bound as an integer or as a double.
        EXPECT_EQ(query.values, c.values) << c.what;
        EXPECT_EQ(doc->m_extractCaption, c.caption) << c.what;
    }
}

TEST(RegisterFilterQueryTest, SortKeysAndDirection)
{
    // Codes 0 to 11 name a key of their own. 12 is the first one past the end and 65535 the
    // largest the field can hold; both must fall back to the order by date and number and not read
    // beyond the table of keys.
    const std::vector<std::pair<int, const char*>> keys = {
        {0, "DATE ASC, NUMBER ASC"}, {1, "NAME ASC"},       {2, "KONTRAGENT ASC"}, {3, "STATUS ASC"},
        {4, "PREDMET ASC"},          {5, "FORM_RASCH ASC"}, {6, "PRICE ASC"},      {7, "DEB ASC"},
        {8, "CRED ASC"},             {9, "DATE_CONTR ASC"}, {10, "OTV ASC"},       {11, "NUMBER ASC"},
        {12, "DATE ASC, NUMBER ASC"}, {65535, "DATE ASC, NUMBER ASC"}};
    for (const auto& [code, order] : keys) {
        auto doc = MakeExtract();
        // Direction 0 ascends, so this loop tests the choice of columns alone.
        SetSort(*doc, code, 0);
        EXPECT_EQ(BuildRegisterQuery(*doc).sql, U(" ORDER BY ") + U(order)) << code;
    }
    // Only 1 descends, and it descends on every column of the key.
    for (const auto& [direction, order] :
         std::vector<std::pair<int, const char*>>{{1, " ORDER BY DATE DESC, NUMBER DESC"},
                                                  {2, " ORDER BY DATE ASC, NUMBER ASC"}}) {
        auto doc = MakeExtract();
        // Key 0 has two columns, which makes it the one to show that DESC is repeated after each:
        // SQL applies it to a single column, and a DESC at the end alone would leave the date
        // ascending.
        SetSort(*doc, 0, direction);
        EXPECT_EQ(BuildRegisterQuery(*doc).sql, U(order)) << direction;
    }
    // The stored code, the position in this list and the radio button form one numbering. Button
    // 1132 is code 0 and 1139 is code 7, the debt; a key inserted in the middle would change the
    // meaning of codes already stored in documents.
    EXPECT_EQ(RegisterSortKeys().size(), 12);
    for (int code = 0; code < RegisterSortKeys().size(); ++code)
        EXPECT_EQ(RegisterSortKeys()[code].radioId, 1132 + code);
}

// Damaged or shorter documents must still give a usable query: a criterion whose variables are
// absent counts as switched off.
TEST(RegisterFilterQueryTest, AFilterPageWithoutItsVariablesFiltersNothing)
{
    auto doc = MakeExtract();
    // The whole page goes, and with it the sort choice in variable 0, so the default order is
    // expected. The period is kept in the settings tree and therefore still appears in the
    // caption.
    doc->body.dialogTree.sections.RemoveAll();
    EXPECT_EQ(BuildRegisterQuery(*doc).sql, U(kByDate));
    EXPECT_EQ(doc->m_extractCaption, U("договоров") + U(kPeriod));

    // A short page: the criteria it holds still count.
    auto shortPage = MakeExtract();
    // The name is set while the page is complete; its flag and its text both lie within the first
    // three variables and remain after the cut.
    SetText(*shortPage, kFilterName, "аренды");
    // Removing from the end keeps the indexes of the remaining variables unchanged. Counting
    // upwards would shift them after each removal and delete the wrong ones.
    for (int i = 11; i >= 3; --i)
        shortPage->body.dialogTree.GetRaz(0)->paragraphs.RemoveAt(i);
    const RegisterQuery query = BuildRegisterQuery(*shortPage);
    EXPECT_EQ(query.sql, U(" AND NAME LIKE ?") + U(kByDate));
}

// The document's own method must give the same conditions, values and caption as the free
// function, here by way of the installed register services.
TEST(RegisterFilterQueryTest, TheDocumentAsksTheRegisterForItsFilter)
{
    auto doc = MakeExtract();
    SetText(*doc, kFilterCounterparty, "Ромашка");
    // The services are installed just around the call and removed before the checks, so the tests
    // that follow do not run with them in place.
    InstallRegisterFieldServices();
    const RegisterQuery query = doc->BuildRegisterQuery();
    RemoveRegisterFieldServices();
    EXPECT_EQ(query.sql, U(" AND KONTRAGENT LIKE ?") + U(kByDate));
    EXPECT_EQ(query.values, QVariantList{U("*Ромашка*")});
    EXPECT_EQ(doc->m_extractCaption, U("договоров") + U(kPeriod) + U(" контрагент:&nbsp;<b>Ромашка</b>"));
}

// ---- the conditions against a register ----------------------------------------------------

class RegisterFilterRowsTest : public ::testing::Test {
protected:
    // Builds a register with three contracts inside 2024 and two records that must stay hidden.
    // The values are chosen so that a wrong comparison picks a visibly different set of names. If
    // an assertion fails here, googletest skips the body of the test.
    void SetUp() override
    {
        g_registerOwner = 100009;
        ASSERT_FALSE(regtest::MakeRegisterFile().isEmpty());
        using regrows::Columns;
        // Fills in the columns shared by the contracts and appends the ones a record needs
        // besides. KontragentID 0 marks a contract of its own; a supplementary record carries the
        // number of its main contract there. The result is the new record's number, which the
        // callers check to be above 0.
        const auto contract = [](const char* name, const char* number, int n, QVariant date, Columns more) {
            Columns columns = {{"Name", U(name)}, {"NumberS", U(number)}, {"Number", n}, {"Date", date},
                               {"KontragentID", 0}};
            columns.insert(columns.end(), more.begin(), more.end());
            return regrows::AddRecord(columns);
        };
        // The number is kept because the supplementary record below has to refer to this contract.
        const int supply = contract("Договор поставки труб", "15/2-А", 15, regrows::Day(2024, 3, 5),
                                    {{"Kontragent", U("ООО «Ромашка»")}, {"Status", U("Поставщик")},
                                     {"Predmet", U("трубы")}, {"Form_rasch", U("безналичный")}, {"Price", 1500},
                                     {"Deb", 0}, {"Cred", 100}, {"Date_contr", regrows::Day(2024, 6, 30)},
                                     {"Otv", U("Иванов И. И.")}, {"NF", U("срочно")}});
        ASSERT_GT(supply, 0);
        // The end date carries a time, noon of 30 June, whereas the supply contract ends on the
        // plain day. A filter for that one day must find both. The percent sign in the notes has
        // its counterpart in the next record.
        ASSERT_GT(contract("Договор аренды", "7", 7, regrows::Day(2024, 2, 1),
                           {{"Kontragent", U("ип Петров")}, {"Status", U("Арендатор")}, {"Price", 500},
                            {"Deb", 250}, {"Cred", 0}, {"Date_contr", Day(2024, 6, 30) + 0.5},
                            {"Otv", U("Сидоров")}, {"NF", U("100% оплата")}}),
                  0);
        // Quotes in the name and an apostrophe in the counterparty would break a statement put
        // together from text. The notes begin with 1000, so the filter 100%* would also find this
        // record if the percent sign acted as a pattern.
        ASSERT_GT(contract("Договор \"Альфа\"", "9", 9, regrows::Day(2024, 4, 10),
                           {{"Kontragent", U("O'Neil")}, {"Status", U("&nbsp;")}, {"Price", 2000}, {"Deb", 0},
                            {"Cred", 0}, {"Date_contr", regrows::Day(2024, 7, 1)}, {"Otv", U("Иванова")},
                            {"NF", U("1000 руб")}}),
                  0);
        // A supplementary record and a contract outside the period never show.
        ASSERT_GT(regrows::AddRecord({{"Name", U("Договор поставки труб, доп.")}, {"NumberS", U("15/2-А")},
                                      {"Date", regrows::Day(2024, 3, 5)}, {"KontragentID", supply},
                                      {"Price", 1500}}),
                  0);
        // One day before the period, but with a name and price that several filters match, so the
        // date condition alone keeps it out.
        ASSERT_GT(contract("Договор поставки старый", "1", 1, regrows::Day(2023, 12, 31), {{"Price", 1500}}), 0);
    }
    // The path is a global setting; clearing it keeps later tests from working on this test's
    // register.
    void TearDown() override { SetRegisterDbPath(QString()); }

    // The names that the extract's query selects, in its order: the period
    // first, then the filter, as the register page binds them.
    QStringList Select(CTervikDoc& doc)
    {
        // Also rewrites the caption of the document, which these tests do not look at.
        const RegisterQuery filter = BuildRegisterQuery(doc);
        CDaoDatabase db;
        EXPECT_TRUE(OpenRegisterDb(db));
        CDaoRecordset rs(&db);
        // The period's upper bound is the first day after it, compared strictly, so a record with
        // a time on 31 December would still count. Values are bound by position: these two belong
        // to the first two question marks and must come before those of the filter.
        QVariantList values = {Day(2024, 1, 1), Day(2025, 1, 1)};
        values += filter.values;
        // The filter's text can be appended directly, since it starts either with AND or with
        // ORDER BY. KontragentID=0 leaves supplementary records out.
        const QString sql = QStringLiteral("SELECT Name, NumberS FROM ") + QuotedRegisterTable() +
                            QStringLiteral(" WHERE Date>=? AND Date<? AND KontragentID=0 ") + filter.sql;
        EXPECT_TRUE(rs.Open(sql, values)) << sql.toStdString();
        QStringList names;
        // A failed EXPECT does not end the function, so the loop itself checks that the record set
        // is open before reading from it.
        for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
            // The number is the one criterion that SQL does not decide: its comparison accepts
            // other dashes and look-alike letters. It needs the stored number, which is why
            // NumberS is selected as column 1 next to the name.
            if (RegisterQueryShowsNumber(filter, rs.GetFieldValue(1).toString()))
                names << rs.GetFieldValue(0).toString();
        }
        return names;
    }
};

// Checks what the database makes of the patterns and bounds, which the comparison of query texts
// above can't show: case, wildcards, times within a day and the inclusion of bounds.
TEST_F(RegisterFilterRowsTest, TheBoundValuesSelectTheMatchingRows)
{
    const QString supply = U("Договор поставки труб");
    const QString lease = U("Договор аренды");
    const QString alpha = U("Договор \"Альфа\"");
    // The names are listed in the order expected from the query. By date it is lease (1 February),
    // supply (5 March), alpha (10 April); by descending price 2000, 1500, 500. Ordering by
    // counterparty shows that case is ignored: by character code the capital «ООО» would come
    // before the small «ип», but the lease is expected first.
    const struct {
        const char* what;
        std::function<void(CTervikDoc&)> set;
        QStringList names;
    } cases[] = {
        {"everything in the period, by date", [](CTervikDoc&) {}, {lease, supply, alpha}},
        {"by date, descending", [](CTervikDoc& d) { SetSort(d, 0, 1); }, {alpha, supply, lease}},
        {"by price, descending", [](CTervikDoc& d) { SetSort(d, 6, 1); }, {alpha, supply, lease}},
        {"by counterparty, without regard to case",
         [](CTervikDoc& d) { SetSort(d, 2, 0); }, {alpha, lease, supply}},
        {"counterparty in another case", [](CTervikDoc& d) { SetText(d, kFilterCounterparty, "ромашк"); },
         {supply}},
        {"a quote is just a character", [](CTervikDoc& d) { SetText(d, kFilterCounterparty, "O'Neil"); }, {alpha}},
        {"a double quote too", [](CTervikDoc& d) { SetText(d, kFilterName, "\"альфа\""); }, {alpha}},
        {"a typed * still acts", [](CTervikDoc& d) { SetText(d, kFilterName, "поставки*труб"); }, {supply}},
        {"the number equals, without regard to case", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/2-а"); },
         {supply}},
        {"the number is no pattern", [](CTervikDoc& d) { SetText(d, kFilterNumber, "1*"); }, {}},
        // A number typed with another dash, other blanks or a Latin look-alike
        // is the stored one, as the card compares numbers.
        {"the number with an en dash", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/2–А"); }, {supply}},
        {"the number with a minus sign", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/2−а"); }, {supply}},
        {"the number with a non-breaking hyphen", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/2‑А"); },
         {supply}},
        {"the number with a Latin A", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/2-A"); }, {supply}},
        {"the number in full-width digits", [](CTervikDoc& d) { SetText(d, kFilterNumber, "１５/2-А"); },
         {supply}},
        {"another number stays another", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/2А"); }, {}},
        {"a raised digit is no digit", [](CTervikDoc& d) { SetText(d, kFilterNumber, "15/²-А"); }, {}},
        {"% is a character of the notes", [](CTervikDoc& d) { SetText(d, kFilterNotes, "100%*"); }, {lease}},
        {"the notes match whole", [](CTervikDoc& d) { SetText(d, kFilterNotes, "срочн"); }, {}},
        {"the responsible with a pattern", [](CTervikDoc& d) { SetText(d, kFilterResponsible, "иванов*"); },
         {supply, alpha}},
        {"price range, bounds included", [](CTervikDoc& d) { SetRange(d, kFilterPrice, 500, 1500); },
         {lease, supply}},
        {"debt of one value", [](CTervikDoc& d) { SetRange(d, kFilterDebt, 250, 250); }, {lease}},
        {"credit from 1 without an upper bound", [](CTervikDoc& d) { SetRange(d, kFilterCredit, 1, 999999999); },
         {supply}},
        {"end date of one day, any time of it",
         [](CTervikDoc& d) { SetRange(d, kFilterEndDate, Day(2024, 6, 30), Day(2024, 6, 30)); }, {lease, supply}},
        {"status and subject together",
         [](CTervikDoc& d) {
             // Both are parts of words in lower case, so the case covers two conditions joined by
             // AND and a match inside the text at once.
             SetText(d, kFilterStatus, "поставщ");
             SetText(d, kFilterSubject, "труб");
         },
         {supply}},
    };
    for (const auto& c : cases) {
        auto doc = MakeExtract();
        c.set(*doc);
        EXPECT_EQ(Select(*doc), c.names) << c.what;
    }
}

// Prices are compared with their kopecks and beyond 32 bits, unlike debts, whose bounds are whole
// roubles.
TEST_F(RegisterFilterRowsTest, ThePriceRangeComparesKopecks)
{
    // The date lies inside the period and KontragentID is 0, so the price alone decides whether
    // these records show.
    const auto contract = [](const char* name, int n, QVariant price) {
        return regrows::AddRecord({{"Name", U(name)}, {"NumberS", QString::number(n)}, {"Number", n},
                                   {"Date", regrows::Day(2024, 8, 1)}, {"KontragentID", 0}, {"Price", price}});
    };
    ASSERT_GT(contract("копейка", 20, 1500.01), 0);
    ASSERT_GT(contract("полтинник", 21, 1500.5), 0);
    // Above 2147483647, the largest signed 32-bit number, and with a fraction, so it would be lost
    // or altered by any step that goes through such an integer.
    ASSERT_GT(contract("три миллиарда", 22, 3000000000.5), 0);
    const QString supply = U("Договор поставки труб"); // 1500 руб.
    // The bounds sit one kopeck from the stored prices: 1500 to 1500 must not take 1500.01, and
    // 1500 to 1500.49 must not take 1500.50. In the last row the upper bound is below the lower
    // one; taken literally it would find nothing, but 999999999 counts as open for a price.
    const struct {
        const char* what;
        double from, to;
        QStringList names;
    } cases[] = {
        {"whole roubles only", 1500, 1500, {supply}},
        {"one kopeck above", 1500.01, 1500.01, {U("копейка")}},
        {"from one kopeck above", 1500.01, 2000, {U("копейка"), U("полтинник"), U("Договор \"Альфа\"")}},
        {"up to one kopeck short", 1500, 1500.49, {supply, U("копейка")}},
        {"beyond the range of a 32-bit number", 2147483648.0, 999999999999.99, {U("три миллиарда")}},
        // What a sum range left open stores is no upper bound for the price.
        {"an upper bound left open in an older file", 2147483648.0, 999999999, {U("три миллиарда")}},
    };
    for (const auto& c : cases) {
        auto doc = MakeExtract();
        SetRange(*doc, kFilterPrice, c.from, c.to);
        QStringList names = Select(*doc);
        // Both lists are sorted, as these rows test which contracts are found and not their order.
        names.sort();
        QStringList expected = c.names;
        expected.sort();
        EXPECT_EQ(names, expected) << c.what;
    }
}

// ---- the dialog's state ---------------------------------------------------------------------

class FilterModelTest : public ::testing::Test {
protected:
    // Googletest creates a new fixture for each test, so a test starts with every criterion off
    // again.
    std::unique_ptr<CTervikDoc> doc = MakeExtract();
    // Collects the messages raised while storing, so a test can compare their wording or check
    // that there were none.
    MessageRecorder messages;
};

// Follows the state from the document into the model, through the opening step and back by Store,
// to show that opening the dialog and confirming it unchanged does no damage.
TEST_F(FilterModelTest, LoadsTheStoredCriteria)
{
    SetText(*doc, kFilterName, "аренды");
    // Switched off, but its text is expected in the model all the same, so the user finds it again
    // on ticking the box.
    SetText(*doc, kFilterNumber, "15", false);
    // A reversed range with a negative bound: loading shows it as stored and neither swaps nor
    // limits the bounds.
    SetRange(*doc, kFilterPrice, 100.7, -3.2);
    SetRange(*doc, kFilterEndDate, Day(2024, 3, 5), Day(2024, 4, 6));
    SetText(*doc, kFilterResponsible, "Иванов");
    SetText(*doc, kFilterNotes, "срочно", false);
    // The notes have a second copy of their state in val2 of variable 9. Here it says on while the
    // flag says off, so the test can tell which of the two is used at which moment.
    Variable(*doc, 9).val2 = 1;
    // 14 is no known sort key. The query would fall back to the default order, but the dialog has
    // to keep the code.
    SetSort(*doc, 14, 1);

    // The constructor takes the texts, bounds, dates and flags from the document; the sort choice
    // and the notes box are checked after LoadOpeningState.
    CFilterDogovorovModel model(*doc);
    EXPECT_EQ(model.text[kFilterName], U("аренды"));
    EXPECT_EQ(model.text[kFilterNumber], U("15"));
    EXPECT_EQ(model.text[kFilterResponsible], U("Иванов"));
    EXPECT_EQ(model.fromText[kFilterPrice], U("100,70")); // the price with its kopecks
    EXPECT_EQ(model.toText[kFilterPrice], U("-3,20"));
    // A debt is shown without kopecks, in contrast to the price above, whose two decimals appear
    // even for 100.7.
    EXPECT_EQ(model.fromText[kFilterDebt], U("0"));
    EXPECT_EQ(model.dateFrom, Day(2024, 3, 5));
    EXPECT_EQ(model.dateTo, Day(2024, 4, 6));
    // On are the name, the price, the end date and the responsible person. The notes are still
    // off, because at this point the model shows the flag and not the copy.
    const bool expected[12] = {true, false, false, false, false, true, false, false, true, true, false, false};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(model.checked[c], expected[c]) << c;

    // On opening the notes box follows its own copy, not the enable flag.
    model.LoadOpeningState();
    EXPECT_TRUE(model.checked[kFilterNotes]);
    EXPECT_EQ(model.sortKey, 14);
    EXPECT_EQ(model.direction, 1);
    // The day has two digits and the month stands in the genitive. Store gets dates as such texts,
    // so this form must be readable again.
    EXPECT_EQ(FilterDateText(Day(2024, 3, 5)), U("05 марта 2024"));
    EXPECT_EQ(FilterDateText(Day(2025, 12, 31)), U("31 декабря 2025"));

    // Storing what was loaded changes nothing, a sort key of no button included.
    ASSERT_TRUE(model.Store(FilterDateText(model.dateFrom), FilterDateText(model.dateTo)));
    EXPECT_EQ(Variable(*doc, 0).val3, 14);
    EXPECT_EQ(Variable(*doc, 0).val0, 1);
    EXPECT_EQ(Variable(*doc, 6).real1, 100.7); // the price keeps its kopecks
    EXPECT_EQ(Variable(*doc, 9).real2, Day(2024, 4, 6));
    // The one flag that differs from what the test set up: storing brings it into line with the
    // box.
    EXPECT_EQ(Variable(*doc, kFilterNotes).number, 1); // the notes as their box showed them
}

// Covers the rules of storing in one pass: ticked criteria are written, unticked ones lose just
// their flag, blank bounds get defaults, and the model is then loaded again from the document.
TEST_F(FilterModelTest, StoringWritesTheTickedCriteriaAndReadsThemBack)
{
    SetText(*doc, kFilterSubject, "старый предмет");
    // The debt starts switched on with known bounds, so the checks can tell a cleared flag from
    // cleared values.
    SetRange(*doc, kFilterDebt, 10, 20);
    CFilterDogovorovModel model(*doc);
    model.LoadOpeningState();
    model.checked[kFilterName] = true;
    // Blanks in front are dropped and the one at the end is kept, giving "поставки " in the
    // document and "*поставки *" in the query.
    model.text[kFilterName] = U("  поставки ");
    // Switched off: the text typed is not stored, the old one stays.
    model.checked[kFilterSubject] = false;
    model.text[kFilterSubject] = U("новый");
    model.checked[kFilterDebt] = false;
    model.fromText[kFilterDebt] = U("1");
    model.checked[kFilterPrice] = true;
    // A currency mark after the sum is accepted for a price, and the comma is the decimal
    // separator: 12.5 is stored.
    model.fromText[kFilterPrice] = U("12,5 руб.");
    // A blank upper field means no upper bound and is stored as the largest price; a blank lower
    // field, as with the credit below, is stored as 0.
    model.toText[kFilterPrice] = U(" ");
    model.checked[kFilterCredit] = true;
    model.fromText[kFilterCredit] = U(" ");
    model.toText[kFilterCredit] = U("700");
    model.checked[kFilterEndDate] = true;
    model.checked[kFilterNotes] = true;
    model.text[kFilterNotes] = U("срочно");
    model.sortKey = 9;
    model.direction = 1;

    // The dates come as texts of the two date fields, not from the model. The long form with the
    // month's name and the short form followed by «г.» are both read.
    ASSERT_TRUE(model.Store(U("05 марта 2024"), U("31.03.2024 г.")));
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Five ones for the five ticked criteria. Subject and debt were on before and are now 0.
    const int flags[12] = {1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(Variable(*doc, c).number, flags[c]) << c;
    EXPECT_EQ(Variable(*doc, 1).text3, U("поставки "));
    EXPECT_EQ(Variable(*doc, 4).text3, U("старый предмет"));
    // Unticking the debt leaves its old bounds in place, so ticking it again later brings back 10
    // and 20 and not the 1 typed meanwhile.
    EXPECT_EQ(Variable(*doc, 7).real1, 10);
    EXPECT_EQ(Variable(*doc, 7).real2, 20);
    EXPECT_EQ(Variable(*doc, 6).real1, 12.5);
    EXPECT_EQ(Variable(*doc, 6).real2, 999999999999.99); // an empty upper bound: no upper bound
    EXPECT_EQ(Variable(*doc, 8).real1, 0);
    EXPECT_EQ(Variable(*doc, 8).real2, 700);
    EXPECT_EQ(Variable(*doc, 9).real1, Day(2024, 3, 5));
    EXPECT_EQ(Variable(*doc, 9).real2, Day(2024, 3, 31));
    // The copy of the notes box is written along with its flag; otherwise the next opening would
    // show the old state.
    EXPECT_EQ(Variable(*doc, 9).val2, 1);
    EXPECT_EQ(Variable(*doc, 11).text3, U("срочно"));
    EXPECT_EQ(Variable(*doc, 0).val3, 9);
    EXPECT_EQ(Variable(*doc, 0).val0, 1);
    // The state is read back: the debt shows what is stored, not what was typed.
    EXPECT_EQ(model.fromText[kFilterDebt], U("10"));
    EXPECT_EQ(model.toText[kFilterPrice], U("999999999999,99"));
    EXPECT_EQ(model.text[kFilterSubject], U("старый предмет"));

    // Opening again shows the same, the notes box included.
    CFilterDogovorovModel again(*doc);
    // A second model built from the same document stands for closing and reopening the dialog.
    again.LoadOpeningState();
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(again.checked[c], flags[c] == 1) << c;
    EXPECT_EQ(again.sortKey, 9);
    EXPECT_EQ(again.direction, 1);
    // The stored values go on into the query in the order of its conditions. The open price bound
    // is still bound as a number, and the end date of 31 March turns into 1 April.
    EXPECT_EQ(BuildRegisterQuery(*doc).values,
              (QVariantList{U("*поставки *"), 12.5, 999999999999.99, 0, 700, Day(2024, 3, 5), Day(2024, 4, 1),
                            U("срочно")}));
}

TEST_F(FilterModelTest, APriceRangeLeftOpenKeepsTheLargestPriceAsItsUpperBound)
{
    // The extract template as installed, and older files that stored the
    // sums' open end for the price too: the upper field shows the largest
    // price, and a price range ticked with only «от» typed stores it.
    CBody installed;
    // Reads the template from the source tree's data folder, so the test also fails if the file
    // itself is replaced by one with another upper bound.
    QFile file(QStringLiteral(TERVIK_DATA_DIR "/archives/Выписка из реестра.adf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CArchive ar(&file, CArchive::load);
    installed.Serialize(ar);
    ar.Close();
    EXPECT_EQ(installed.dialogTree.GetRaz(0)->paragraphs[FilterValueVariable(kFilterPrice)].header.real2,
              999999999999.99);

    // 999999999 is the largest debt or credit and was used as the open end for prices too; both
    // stored values have to show as the largest price.
    for (const double stored : {999999999.0, 999999999999.99}) {
        SCOPED_TRACE(stored);
        auto extract = MakeExtract();
        SetRange(*extract, kFilterPrice, 0, stored);
        // The range is stored but off, as in an extract where nobody has used the price yet.
        Variable(*extract, kFilterPrice).number = 0;
        CFilterDogovorovModel model(*extract);
        EXPECT_EQ(model.toText[kFilterPrice], U("999999999999,99"));
        model.checked[kFilterPrice] = true;
        // Larger than the old open end of 999999999. If that bound were kept, the range would run
        // from 1000000000 down to 999999999 and find nothing.
        model.fromText[kFilterPrice] = U("1000000000");
        // The date texts may be empty because the end date is not ticked.
        ASSERT_TRUE(model.Store(QString(), QString()));
        EXPECT_EQ(Variable(*extract, FilterValueVariable(kFilterPrice)).real1, 1000000000.0);
        EXPECT_EQ(Variable(*extract, FilterValueVariable(kFilterPrice)).real2, 999999999999.99);
    }
}

// Store either writes everything or nothing: one unreadable field must leave the whole document as
// it was and give exactly one message.
TEST_F(FilterModelTest, RefusedInputStoresNothing)
{
    // The name is on in the document and gets unticked in the model, so a flag of 1 afterwards
    // proves that even the valid changes were not written.
    SetText(*doc, kFilterName, "аренды");
    const struct {
        const char* what;
        std::function<void(CFilterDogovorovModel&)> set;
        QString from, to, message;
    } cases[] = {
        // A bound is told by its value, not its length: larger than the
        // register holds is refused with the field named.
        {"a debt bound past 999 999 999",
         [](CFilterDogovorovModel& m) {
             // One rouble above the limit of 999 999 999. The message repeats the text as typed,
             // blanks included.
             m.checked[kFilterDebt] = true;
             m.toText[kFilterDebt] = U("1 000 000 000");
         },
         QString(), QString(),
         U("«Долг контрагента до»: «1 000 000 000» больше, чем может храниться. Введите сумму не больше 999 999 999.")},
        {"a price bound past 999 999 999 999,99",
         [](CFilterDogovorovModel& m) {
             // One kopeck above the largest price of 999999999999.99.
             m.checked[kFilterPrice] = true;
             m.fromText[kFilterPrice] = U("1000000000000");
         },
         QString(), QString(),
         U("«Цена договора от»: «1000000000000» больше, чем может храниться. Введите сумму не больше "
           "999 999 999 999,99.")},
        {"a price bound of too many digits to read",
         [](CFilterDogovorovModel& m) {
             // Twenty digits must be reported as too large and not as something that is no sum.
             m.checked[kFilterPrice] = true;
             m.toText[kFilterPrice] = U("99999999999999999999");
         },
         QString(), QString(),
         U("«Цена договора до»: «99999999999999999999» больше, чем может храниться. Введите сумму не больше "
           "999 999 999 999,99.")},
        {"a debt bound with kopecks, ten characters",
         [](CFilterDogovorovModel& m) {
             // The same length as 1000000000 but a far smaller value, so the complaint has to be
             // about the kopecks and not the size.
             m.checked[kFilterDebt] = true;
             m.toText[kFilterDebt] = U("1234567,89");
         },
         QString(), QString(),
         U("«Долг контрагента до»: «1234567,89» не сумма: долг хранится в целых рублях, без копеек.\n\n"
           "Введите сумму, например 1 234.")},
        {"an end date that names no day",
         [](CFilterDogovorovModel& m) { m.checked[kFilterEndDate] = true; }, U("31.02.2024"), U("01.03.2024"),
         U("Введите дату и/или время.")},
        {"an end date left empty", [](CFilterDogovorovModel& m) { m.checked[kFilterEndDate] = true; },
         U("01.03.2024"), QString(), U("Введите дату и/или время.")},
        // A bound is a sum read whole, never the number it starts with.
        {"a price bound in exponent form",
         [](CFilterDogovorovModel& m) {
             // Read as a floating-point number this would overflow a double; it is refused
             // earlier, because of the letter.
             m.checked[kFilterPrice] = true;
             m.fromText[kFilterPrice] = U("1e400");
         },
         QString(), QString(), U("«Цена договора от»: «1e400» не сумма: в нём есть буквы, а число пишут цифрами, без слов и единиц.\n\n"
                                 "Введите сумму, например 1 234,56.")},
        {"a debt bound grouped wrongly",
         [](CFilterDogovorovModel& m) {
             // A group of four digits after the blank. Dropping the blanks would silently turn it
             // into 12345.
             m.checked[kFilterDebt] = true;
             m.toText[kFilterDebt] = U("1 2345");
         },
         QString(), QString(), U("«Долг контрагента до»: «1 2345» не сумма: цифры разбиты на группы не по три или в нём больше одного "
                                 "десятичного разделителя.\n\nВведите сумму, например 1 234.")},
        {"a debt bound with kopecks",
         [](CFilterDogovorovModel& m) {
             // The credit follows the rule of whole roubles as well, and the message names its own
             // field.
             m.checked[kFilterCredit] = true;
             m.fromText[kFilterCredit] = U("12,5");
         },
         QString(), QString(), U("«Кредиторский долг от»: «12,5» не сумма: долг хранится в целых рублях, без копеек.\n\n"
                                 "Введите сумму, например 1 234.")},
        {"a price bound with a tenth of a kopeck",
         [](CFilterDogovorovModel& m) {
             // Three digits after the comma. Rounding to kopecks would store 0 without telling the
             // user.
             m.checked[kFilterPrice] = true;
             m.toText[kFilterPrice] = U("0,001");
         },
         QString(), QString(), U("«Цена договора до»: «0,001» не сумма: в нём больше двух цифр после запятой: сумму хранят в "
                                 "копейках.\n\nВведите сумму, например 1 234,56.")},
        // What the fields once made of typed keys by dropping some: «12.7»,
        // «1e1» and «210abc» are no whole sums of roubles.
        {"a debt bound with a point",
         [](CFilterDogovorovModel& m) {
             // A point followed by one digit is a decimal separator, not a group, so this has
             // kopecks; 1.000.000 in the next test is read as grouped.
             m.checked[kFilterDebt] = true;
             m.fromText[kFilterDebt] = U("12.7");
         },
         QString(), QString(), U("«Долг контрагента от»: «12.7» не сумма: долг хранится в целых рублях, без копеек.\n\n"
                                 "Введите сумму, например 1 234.")},
        {"a debt bound in exponent form",
         [](CFilterDogovorovModel& m) {
             m.checked[kFilterDebt] = true;
             m.toText[kFilterDebt] = U("1e1");
         },
         QString(), QString(), U("«Долг контрагента до»: «1e1» не сумма: в нём есть буквы, а число пишут цифрами, без слов и "
                                 "единиц.\n\nВведите сумму, например 1 234.")},
        {"a credit bound with letters after it",
         [](CFilterDogovorovModel& m) {
             // The leading 210 must not be taken as the sum.
             m.checked[kFilterCredit] = true;
             m.toText[kFilterCredit] = U("210abc");
         },
         QString(), QString(), U("«Кредиторский долг до»: «210abc» не сумма: в нём есть буквы, а число пишут цифрами, без "
                                 "слов и единиц.\n\nВведите сумму, например 1 234.")},
    };
    for (const auto& c : cases) {
        // The recorder keeps adding to its list, so without this the comparison with a single
        // message would fail from the second case on.
        messages.Clear();
        // The document is shared by the cases, which works because a refused Store leaves it
        // unchanged; the model is new, so the bad text of one case does not reach the next.
        CFilterDogovorovModel model(*doc);
        model.checked[kFilterName] = false;
        c.set(model);
        EXPECT_FALSE(model.Store(c.from, c.to)) << c.what;
        EXPECT_EQ(messages.Texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(Variable(*doc, kFilterName).number, 1) << c.what;
        // Some cases tick the debt or the end date themselves, and even then the flag must not
        // reach the document.
        EXPECT_EQ(Variable(*doc, kFilterDebt).number, 0) << c.what;
        EXPECT_EQ(Variable(*doc, kFilterEndDate).number, 0) << c.what;
    }
    // A long bound of a range switched off, and unreadable date texts of end
    // dates switched off, are not looked at.
    messages.Clear();
    CFilterDogovorovModel model(*doc);
    // The debt is off, as none of the refused cases stored it, so its text is not examined and
    // Store succeeds.
    model.toText[kFilterDebt] = U("1234567,89");
    EXPECT_TRUE(model.Store(U("когда-нибудь"), QString()));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// A bound is held by its value: digits grouped by blanks or points, blanks
// at its ends and a fraction of zeros take no room of the register's
// largest sum, which is itself a bound.
TEST_F(FilterModelTest, ABoundIsHeldByItsValueWhateverItsLength)
{
    // Largest and smallest accepted sums in forms longer than their digits: grouped by blanks or
    // points, padded, with a fraction of zeros, or with a minus sign. -999 999 999 is accepted for
    // a debt.
    const struct {
        int criterion;
        const char* from;
        const char* to;
        double real1, real2;
    } cases[] = {
        {kFilterDebt, "10 000 000", "999 999 999", 10000000.0, 999999999.0},
        {kFilterCredit, " 1.000.000 ", "999999999,00", 1000000.0, 999999999.0},
        {kFilterDebt, "-999 999 999", "0", -999999999.0, 0.0},
        {kFilterPrice, "1 000 000 000,5", "999 999 999 999,99", 1000000000.5, 999999999999.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " / " + c.to);
        messages.Clear();
        // The document keeps what earlier rows stored, so a criterion ticked there is loaded
        // ticked and stored again with its own bounds.
        CFilterDogovorovModel model(*doc);
        model.checked[kFilterName] = false;
        model.checked[c.criterion] = true;
        model.fromText[c.criterion] = U(c.from);
        model.toText[c.criterion] = U(c.to);
        // On a refusal the recorded messages are printed, which tells why the bound was not
        // accepted.
        ASSERT_TRUE(model.Store(QString(), QString())) << messages.Texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_EQ(Variable(*doc, FilterValueVariable(c.criterion)).real1, c.real1);
        EXPECT_EQ(Variable(*doc, FilterValueVariable(c.criterion)).real2, c.real2);
    }
}

// When the flag and its copy disagree, the box as shown at opening decides, and storing makes both
// say the same: here 1 and 0 both end as 0.
TEST_F(FilterModelTest, NotesBoxAndItsFlagAgreeAfterStoring)
{
    Variable(*doc, kFilterNotes).number = 1; // the flag says on
    Variable(*doc, 9).val2 = 0;              // the copy says off
    CFilterDogovorovModel model(*doc);
    model.LoadOpeningState();
    EXPECT_FALSE(model.checked[kFilterNotes]);
    ASSERT_TRUE(model.Store(QString(), QString()));
    EXPECT_EQ(Variable(*doc, kFilterNotes).number, 0);
    EXPECT_EQ(Variable(*doc, 9).val2, 0);
}

// The calculator's result is a text. Outside 0 to 999999999 it is replaced by the nearer limit;
// otherwise it is returned as it was, empty and unreadable texts included. -5 becomes 0, but -0,5
// stays, as its whole part is 0. The price version differs: there even -0,01 becomes 0.
TEST(FilterAmountTest, TheCalculatorResultIsKeptWithinTheRange)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1000000000", "999999999"}, {"99999999999999", "999999999"}, {"999999999", "999999999"},
        {"-5", "0"},                 {"-0,5", "-0,5"},               {"12,5", "12,5"},
        {"", ""},                    {"abc", "abc"},                 {" 1500000000", "999999999"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ClampFilterAmount(U(in)), U(out)) << in;
    // A price bound keeps its kopecks and stops at the largest price.
    const std::pair<const char*, const char*> prices[] = {
        {"1234567,89", "1234567,89"},           {"3000000000.5", "3000000000.5"},
        {"1000000000000", "999999999999,99"},   {"999999999999,99", "999999999999,99"},
        {"-0,01", "0"},                         {"abc", "abc"},
    };
    for (const auto& [in, out] : prices)
        EXPECT_EQ(ClampFilterPrice(U(in)), U(out)) << in;
    // Skips blanks, takes a sign and the digits up to the first other character. A text that does
    // not start with a number gives 0.
    EXPECT_EQ(FilterLeadingInteger(U("  -12x")), -12);
    EXPECT_EQ(FilterLeadingInteger(U("+7")), 7);
    EXPECT_EQ(FilterLeadingInteger(U("x7")), 0);
}

// ---- labels that follow the register template -----------------------------------------------

// The register template's first question page with the captions given
// (index = column; null keeps the caption of the shipped template).
CShell RegisterDialogs(const std::vector<std::pair<int, const char*>>& captions, int count = 12)
{
    // Captions by column index. There are twelve of them, so count must not be larger.
    const char* shipped[] = {"Номер",          "Дата заключения",    "Договор",           "Контрагент",
                             "Предмет",        "Цена",               "Форма расчетов",    "Долг контрагента",
                             "Кредиторский долг", "Дата окончания", "Ответственный",     "Отметки/примечания"};
    CShell dialogs;
    CRaz* page = dialogs.sections.Add();
    for (int i = 0; i < count; ++i)
        page->paragraphs.Add()->header.text1 = U(shipped[i]);
    // A column not listed keeps its shipped caption, and one beyond count is ignored, so the same
    // list can serve a shorter page.
    for (const auto& [column, caption] : captions)
        if (column < count)
            page->paragraphs[column].header.text1 = U(caption);
    return dialogs;
}

// The result maps control numbers to new texts and holds just the labels that change; captions the
// dialog already covers give an empty map.
TEST(FilterLabelsTest, LabelsFollowTheRegisterColumnCaptions)
{
    // A column can drive two controls: its field label and its sort button, such as 1105 and 1133
    // for the name. The sort text puts the caption into the dative after «По», so «Соглашение»
    // gives «По соглашению». A trailing «, руб.» stays in the field label of the debt but is
    // dropped from the sort text.
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> captions;
        QHash<int, QString> changes;
    } cases[] = {
        {"captions the dialog knows", {}, {}},
        {"a name column called a document", {{2, "Документ"}}, {}},
        {"a name column called an agreement",
         {{2, "Соглашение"}},
         {{1105, U("Соглашение")}, {1133, U("По соглашению")}}},
        {"the shipped register's name column",
         {{2, "Название документа"}},
         {{1105, U("Название документа")}, {1133, U("По названию документа")}}},
        {"a price in roubles is the price", {{5, "Цена, руб."}}, {}},
        {"a price under another name: \" от\" follows it",
         {{5, "Стоимость"}},
         {{1111, U("Стоимость от")}, {1138, U("По стоимости")}}},
        {"roubles leave the sort caption of the debt",
         {{7, "Задолженность, руб."}},
         {{1114, U("Задолженность, руб. от")}, {1139, U("По задолженности")}}},
        {"the notes have no sort button", {{11, "Примечание"}}, {{1109, U("Примечание")}}},
        {"the status and number labels stay", {{0, "№"}, {1, "Дата"}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFilterDogovorovModel::AdaptLabelsToCaptions(RegisterDialogs(c.captions)), c.changes) << c.what;

    // A page of fewer columns changes only the rows it has.
    EXPECT_EQ(CFilterDogovorovModel::AdaptLabelsToCaptions(RegisterDialogs({{2, "Соглашение"}, {9, "Срок"}}, 3)),
              (QHash<int, QString>{{1105, U("Соглашение")}, {1133, U("По соглашению")}}));
    // A template without a single page must give an empty map and not be accessed at index 0.
    EXPECT_TRUE(CFilterDogovorovModel::AdaptLabelsToCaptions(CShell()).isEmpty());
}

TEST(FilterLabelsTest, TheRegisterTemplateIsReadFromTheRegisterFolder)
{
    MessageRecorder messages;
    // The folder has to be set before the path is asked for, as the path below is formed from it.
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("filtertemplate"));
    auto doc = MakeExtract();
    const CFilterDogovorovModel model(*doc);
    const QString path = g_dataFolders.GetRegisterTemplatePath(U("Реестр"));
    EXPECT_TRUE(model.ApplyColumnCaptions().isEmpty()); // no file

    CBody body;
    // One changed caption is enough to tell a template that was read from one that was not: it
    // gives two label changes.
    body.dialogTree = RegisterDialogs({{2, "Соглашение"}});
    {
        // The block ends the life of the file object, which closes it, so the content is on disk
        // before the model reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        CArchive ar(&file, CArchive::store);
        body.Serialize(ar);
        ar.Close();
    }
    // The same model found no file a moment ago, so this also shows that the template is read anew
    // at each call.
    EXPECT_EQ(model.ApplyColumnCaptions(),
              (QHash<int, QString>{{1105, U("Соглашение")}, {1133, U("По соглашению")}}));
    // Another program's write in place of it, cut off halfway: read as the
    // template held it whole.
    ASSERT_TRUE(cutoffwrite::CutOffWriteInPlace(path, QByteArray("ADF4.0 половина")));
    EXPECT_EQ(model.ApplyColumnCaptions(),
              (QHash<int, QString>{{1105, U("Соглашение")}, {1133, U("По соглашению")}}));

    // A file that is no template changes nothing and says nothing.
    ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray("not a template")));
    EXPECT_TRUE(model.ApplyColumnCaptions().isEmpty());
    EXPECT_TRUE(messages.Texts().isEmpty());
    // The folder is a global setting and is cleared so that later tests do not find this template.
    g_dataFolders.registerFolder.clear();
}

} // namespace registerfilter_test
