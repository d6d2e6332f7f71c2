/*
 * Checks what a newly made template body holds in each of the two programs, and that it comes back
 * unchanged after being stored. Made runs InitNewTemplate under a ProgramScope, which sets the
 * process-wide program and screen scale just for that call. ExpectPun then compares single records
 * as JSON, so a test names only the fields that differ from a new CPun. ExpectPageSetup holds the
 * checks of the settings tree that the document and register tests share.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "model/body.h"
#include "model/shelljson.h"
#include "model/templateroot.h"
#include "platform/program.h"

namespace {

// Sets the current program and the screen scale for a block and puts the old values back at its
// end, also when a fatal check returns early. Both are process-wide, so a test that left them
// changed would alter the tests after it.
class ProgramScope {
public:
    // The members are initialised before the body runs, so they catch the old values and not the
    // new ones.
    explicit ProgramScope(ProgramId program, float scale = 0.0f) : m_program(CurrentProgram()), m_scale(g_screenScale)
    {
        SetCurrentProgram(program);
        g_screenScale = scale;
    }
    ~ProgramScope()
    {
        SetCurrentProgram(m_program);
        g_screenScale = m_scale;
    }

private:
    ProgramId m_program;
    float m_scale;
};

// A day in the middle of the year, so that the first and last day expected in the root record
// cannot be confused with today.
const QDate kMarch15 = QDate(2024, 3, 15);

// Every field of the record: the named ones as given, all others 0 or empty.
void ExpectPun(const CPun& pun, const char* expectedJson, const std::string& where)
{
    // A new CPun supplies each field with its default, and the named fields are then laid over it.
    // That way a field the test does not mention is still compared.
    QJsonObject expected = PunToJson(CPun());
    const QJsonObject named = QJsonDocument::fromJson(QByteArray(expectedJson)).object();
    // Text that fails to parse also gives an empty object, which would quietly turn the check into
    // "all defaults". Only a literal "{}" may ask for that. A fatal check leaves this helper
    // alone; the calling test goes on.
    ASSERT_FALSE(named.isEmpty() && QByteArray(expectedJson) != "{}") << "bad expectation at " << where;
    for (auto it = named.begin(); it != named.end(); ++it) {
        // Stops at a misspelt key and names it, before it is added to the expected record.
        ASSERT_TRUE(expected.contains(it.key())) << where << ": unknown field " << it.key().toStdString();
        expected.insert(it.key(), it.value());
    }
    const QJsonObject actual = PunToJson(pun);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(actual.value(it.key()), it.value())
            << where << "." << it.key().toStdString() << " is "
            << QJsonDocument(QJsonObject{{it.key(), actual.value(it.key())}}).toJson(QJsonDocument::Compact).toStdString();
}

// Returns a body made for the given program, with today fixed at kMarch15. The scope is opened
// before InitNewTemplate and closed on return, so the caller examines the body with the former
// program and scale in force again.
CBody Made(ProgramId program, int kind, float scale = 0.0f)
{
    ProgramScope scope(program, scale);
    CBody body;
    body.InitNewTemplate(kind, kMarch15);
    return body;
}

// The settings tree has four sections for either program. The header of the first differs: A
// stores the text "PageSetup" with 15 and 10 where B stores two font names with 19 and 12. The
// rest is expected to be the same for both.
void ExpectPageSetup(const CBody& body, bool programA)
{
    const CShell& settings = body.settingsTree;
    ASSERT_EQ(settings.GetCount(), 4);
    if (programA)
        ExpectPun(settings.GetRaz(0)->header,
                  R"({"text1":"PageSetup","real1":210,"val0":297,"val2":15,"val3":15,"val4":10,"val5":19})", "page A");
    else
        ExpectPun(settings.GetRaz(0)->header,
                  R"({"text2":"Arial","text3":"Arial","real1":210,"val0":297,"val2":19,"val3":19,"val4":12,"val5":19})",
                  "page B");
    const CRaz& page = *settings.GetRaz(0);
    ASSERT_EQ(page.paragraphs.GetSize(), 6);
    ExpectPun(page.GetPar(0)->header, R"({"text2":"{номер страницы}","text3":"Arial","val0":8,"val4":3})", "header");
    ExpectPun(page.GetPar(1)->header, R"({"text3":"Arial","val0":8,"val4":12})", "footer font");
    // Of the six paragraphs only the first two carry values; the other four must be there but
    // blank, with no records below them.
    for (int i = 2; i < 6; ++i) {
        ExpectPun(page.GetPar(i)->header, "{}", "header/footer " + std::to_string(i));
        EXPECT_EQ(page.GetPar(i)->GetCount(), 0);
    }
    // The three sections after the page hold one, three and no paragraphs, and these counts do not
    // depend on the program.
    EXPECT_EQ(settings.GetRaz(1)->paragraphs.GetSize(), 1);
    EXPECT_EQ(settings.GetRaz(2)->paragraphs.GetSize(), 3);
    EXPECT_EQ(settings.GetRaz(3)->paragraphs.GetSize(), 0);
    ExpectPun(settings.GetRaz(1)->header, "{}", "settings 1");
    ExpectPun(settings.GetRaz(3)->header, R"({"real1":-1})", "settings 3");
}

} // namespace

TEST(NewTemplate, DocumentTemplateOfProgramA)
{
    const CBody body = Made(ProgramId::A, 3);
    EXPECT_EQ(body.versionTag, QStringLiteral("ADF4.0"));
    // The period 45292 to 45657 is 1 January to 31 December 2024, counted in days from 30 December
    // 1899. Program B expects the same record without val2.
    ExpectPun(body.settingsTree.header, R"({"kind":3,"number":1,"val2":1,"val5":1,"real1":45292,"real2":45657})",
              "root");
    ExpectPageSetup(body, true);

    ASSERT_EQ(body.dialogTree.GetCount(), 1);
    const CRaz& page = *body.dialogTree.GetRaz(0);
    ExpectPun(page.header, R"({"text1":"Новый диалог","text3":"Arial","val0":9,"real1":500,"val5":150})", "page");
    ASSERT_EQ(page.paragraphs.GetSize(), 1);
    ExpectPun(page.GetPar(0)->header, R"({"text1":"новая переменная","text3":"Новые данные"})", "variable");
    EXPECT_EQ(page.GetPar(0)->GetCount(), 0);

    ASSERT_EQ(body.bodyTree.GetCount(), 3);
    ExpectPun(body.bodyTree.GetRaz(0)->header,
              R"({"flag":1,"text1":"Заголовок","text2":"{название документа = \"новый документ\"}\nТЕКСТ",
                  "text3":"Times New Roman","val0":13,"val2":1,"val3":1,"real1":640})",
              "section 0");
    ExpectPun(body.bodyTree.GetRaz(1)->header,
              R"({"kind":1,"flag":1,"text1":"Основной текст","text3":"Times New Roman","val0":11,"val3":3,"real1":640})",
              "section 1");
    ExpectPun(body.bodyTree.GetRaz(2)->header,
              R"({"flag":1,"text1":"Подпись","text2":"Текст","text3":"Times New Roman","val0":11,"val1":1,"real1":640})",
              "section 2");
    EXPECT_EQ(body.bodyTree.GetRaz(0)->paragraphs.GetSize(), 0);
    EXPECT_EQ(body.bodyTree.GetRaz(2)->paragraphs.GetSize(), 0);

    // Clauses lie three levels deep: the section holds a group as its paragraph, and the group
    // holds the clause as its record. The sections before and after have no paragraphs.
    const CRaz& clauses = *body.bodyTree.GetRaz(1);
    ASSERT_EQ(clauses.paragraphs.GetSize(), 1);
    ExpectPun(clauses.GetPar(0)->header,
              R"({"flag":1,"text1":"Группа пунктов","text3":"Times New Roman","val0":12,"val2":1,"val3":1,"real1":640})",
              "group");
    ASSERT_EQ(clauses.GetPar(0)->GetCount(), 1);
    ExpectPun(*clauses.GetPar(0)->GetPun(0),
              R"({"flag":1,"text1":"Новый пункт","text2":"Текст","text3":"Times New Roman","val0":11,"val3":3,"real1":640})",
              "clause");
    // The index of the one section whose kind is 1; the register layout below has that section at
    // index 2.
    EXPECT_EQ(body.FindClauseSection(), 1);
}

TEST(NewTemplate, DocumentTemplateOfProgramB)
{
    // The scale of 1.5 is there to show that it has no effect in B: the question page below still
    // has size 8.
    const CBody body = Made(ProgramId::B, 3, 1.5f);
    ExpectPun(body.settingsTree.header, R"({"kind":3,"number":1,"val5":1,"real1":45292,"real2":45657})", "root");
    ExpectPageSetup(body, false);
    ExpectPun(body.dialogTree.GetRaz(0)->header,
              R"({"text1":"Новый диалог","text3":"Tahoma","val0":8,"real1":500,"val5":150})", "page");
    // B's new clause differs from A's in its title, "[пункт]", and in real2, which is 7 here and 0
    // in A.
    ExpectPun(*body.bodyTree.GetRaz(1)->GetPar(0)->GetPun(0),
              R"({"flag":1,"text1":"[пункт]","text2":"Текст","text3":"Times New Roman","val0":11,"val3":3,
                  "real1":640,"real2":7})",
              "clause");
}

TEST(NewTemplate, QuestionPageFontFollowsTheScreenInProgramA)
{
    struct Case {
        float scale;
        int size;
    };
    // The scale is worked out as in (120 + 4) / 100 = 1.24, which gives the smaller size 8, while
    // (96 + 4) / 100 = 1.0 gives 9. A scale of 0, the default of Made, also gives 9.
    for (const Case& c : {Case{(120 + 4) / 100.0f, 8}, Case{(96 + 4) / 100.0f, 9}, Case{0.0f, 9}})
        EXPECT_EQ(Made(ProgramId::A, 3, c.scale).dialogTree.GetRaz(0)->header.val0, c.size) << c.scale;
    // At the same scale of 1.0 where A takes 9, B stays at 8.
    EXPECT_EQ(Made(ProgramId::B, 3, 1.0f).dialogTree.GetRaz(0)->header.val0, 8);
}

// Kind 2 in both programs. The four body sections are the same for A and B; the card differs in
// its date and subject fields only.
TEST(NewTemplate, RegisterLayoutAndBinder)
{
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        const bool a = program == ProgramId::A;
        const std::string who = a ? "A" : "B";
        const CBody body = Made(program, 2);
        EXPECT_EQ(StoredKind(body), 2) << who;
        ExpectPageSetup(body, a);

        ASSERT_EQ(body.bodyTree.GetCount(), 4) << who;
        // One list serves both programs, so a change to a section made for one program alone fails
        // here for the other.
        const char* sections[] = {
            R"({"flag":1,"text1":"Заголовок","text2":"ЖУРНАЛ","text3":"Tahoma","val0":11,"val2":1,"val3":1,"real1":640})",
            R"({"flag":1,"text1":"Период журнала","text2":"{период журнала}","text3":"Tahoma","val0":10,"val2":1,
                "val3":1,"real1":640})",
            R"({"kind":1,"flag":1,"text1":"Таблица журнала","text2":"{таблица журнала}","text3":"Tahoma","val0":9,
                "val3":3,"val4":5,"real1":640})",
            R"({"flag":1,"text1":"Строка количества","text2":"Всего документов: {количество записей}",
                "text3":"Tahoma","val0":9,"val1":1,"val4":5,"real1":640})",
        };
        for (int i = 0; i < 4; ++i) {
            ExpectPun(body.bodyTree.GetRaz(i)->header, sections[i], who + " section " + std::to_string(i));
            EXPECT_EQ(body.bodyTree.GetRaz(i)->paragraphs.GetSize(), 0) << who;
        }
        EXPECT_EQ(body.FindClauseSection(), 2) << who;

        ASSERT_EQ(body.dialogTree.GetCount(), 1) << who;
        const CRaz& card = *body.dialogTree.GetRaz(0);
        ExpectPun(card.header, "{}", who + " card page");
        // The card has a fixed 30 fields: the first five are filled in, and the 25 from index 5 to
        // 29 must be present but blank.
        ASSERT_EQ(card.paragraphs.GetSize(), 30) << who;
        ExpectPun(card.GetPar(0)->header, R"({"kind":3,"flag":1,"text1":"№","text2":"{номер документа}"})", who);
        // The programs name the date variable differently, so the card of one would not fit the
        // variables of the other.
        ExpectPun(card.GetPar(1)->header,
                  a ? R"({"kind":1,"flag":1,"text1":"Дата","text2":"{дата документа}"})"
                    : R"({"kind":1,"flag":1,"text1":"Дата","text2":"{дата составления}"})",
                  who + " date");
        ExpectPun(card.GetPar(2)->header, R"({"kind":2,"flag":1,"text1":"Документ","text2":"{название документа}"})",
                  who);
        // The condition differs as well: A tests "тип2" for equality with a whole word, B compares
        // it by "<" with "юр" and writes a colon after "иначе".
        ExpectPun(card.GetPar(3)->header,
                  a ? R"({"flag":1,"text1":"Субъект","text2":"{если тип2 = \"предприятие\" то юрлицо2 иначе физлицо2}"})"
                    : R"({"flag":1,"text1":"Субъект","text2":"{если тип2 < \"юр\" то юрлицо2 иначе: физлицо2}"})",
                  who + " subject");
        ExpectPun(card.GetPar(4)->header, R"({"flag":1,"text1":"Примечание"})", who);
        for (int i = 5; i < 30; ++i)
            ExpectPun(card.GetPar(i)->header, "{}", who + " card field " + std::to_string(i));
    }
}

TEST(NewTemplate, OtherKinds)
{
    struct Case {
        ProgramId program;
        int kind;
        int storedKind;
        int bodySections;
        bool cardFields;
    };
    // A keeps the kinds 7, 0 and 5 as given, with no body sections and the 30 card fields. B turns
    // 7 and 4 into kind 3, and the body then has the three sections and single question of a
    // document template. Kind 0 stays 0 in B too.
    const Case cases[] = {
        {ProgramId::A, 7, 7, 0, true},  {ProgramId::A, 0, 0, 0, true},  {ProgramId::A, 5, 5, 0, true},
        {ProgramId::B, 7, 3, 3, false}, {ProgramId::B, 0, 0, 0, true},  {ProgramId::B, 4, 3, 3, false},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.program == ProgramId::A ? "A" : "B") + " kind " + std::to_string(c.kind);
        const CBody body = Made(c.program, c.kind);
        EXPECT_EQ(StoredKind(body), c.storedKind) << where;
        EXPECT_EQ(body.bodyTree.GetCount(), c.bodySections) << where;
        ASSERT_EQ(body.dialogTree.GetCount(), 1) << where;
        EXPECT_EQ(body.dialogTree.GetRaz(0)->paragraphs.GetSize(), c.cardFields ? 30 : 1) << where;
        // The settings tree is made in full for each of these kinds, even where the body has no
        // sections.
        EXPECT_EQ(body.settingsTree.GetCount(), 4) << where;
    }
}

TEST(NewTemplate, PeriodIsTheWholeYearOfToday)
{
    struct Case {
        QDate today;
        double first, last;
    };
    // 31 December 2023 and 1 January 2024 are neighbours yet give different years: 2023 ends on
    // 45291 and 2024 starts on 45292. 30 December 1899 is day 0, so its year runs from -363 to 1,
    // which shows that a start below zero is kept.
    const Case cases[] = {{QDate(2024, 3, 15), 45292, 45657},
                          {QDate(2024, 1, 1), 45292, 45657},
                          {QDate(2023, 12, 31), 44927, 45291},
                          {QDate(1899, 12, 30), -363, 1}};
    for (const Case& c : cases) {
        // No ProgramScope is needed: the document tests above expect the same period for A and for
        // B.
        CBody body;
        body.InitNewTemplate(3, c.today);
        EXPECT_EQ(body.settingsTree.header.real1, c.first) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(body.settingsTree.header.real2, c.last) << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST(NewTemplate, StoredAndReadBack)
{
    CBody made = Made(ProgramId::A, 3);
    QByteArray bytes;
    {
        // Given a pointer, the archive writes into bytes; given the array itself, as further down,
        // it reads. The inner block ends the writing archive before the reading one is made.
        CArchive ar(&bytes);
        made.Serialize(ar);
        ar.Close();
    }
    CBody read;
    CArchive ar(bytes);
    read.Serialize(ar);
    EXPECT_EQ(read.versionTag, QStringLiteral("ADF4.0"));
    EXPECT_EQ(read.settingsTree.GetCount(), 4);
    ASSERT_EQ(read.dialogTree.GetCount(), 1);
    EXPECT_EQ(read.dialogTree.GetRaz(0)->paragraphs.GetSize(), 1);
    ASSERT_EQ(read.bodyTree.GetCount(), 3);
    EXPECT_EQ(read.bodyTree.GetRaz(1)->GetPar(0)->GetCount(), 1);
    // The counts above give a quick hint of what was lost; this comparison covers all that
    // BodyToJson writes.
    EXPECT_EQ(QJsonDocument(BodyToJson(read)).toJson(), QJsonDocument(BodyToJson(made)).toJson());
}

// Fills the body with leftovers in three places first. A section that survived would make the
// count 4 instead of 3, and the old header text and calculated variable must be gone too.
TEST(NewTemplate, StartsFromAnEmptyBody)
{
    ProgramScope scope(ProgramId::A);
    CBody body;
    body.bodyTree.sections.Add();
    body.dialogTree.header.text1 = QStringLiteral("старое");
    body.calcVariables.items.Add();
    body.InitNewTemplate(3, kMarch15);
    EXPECT_EQ(body.bodyTree.GetCount(), 3);
    EXPECT_EQ(body.dialogTree.header.text1, QString());
    EXPECT_EQ(body.GetCalcVariableCount(), 0);
}
