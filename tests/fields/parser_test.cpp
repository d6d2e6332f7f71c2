// The field expander: the scan of braces, the one-character fields, nested
// fields, the post-processing of values, highlighting and the red failure.
#include <QElapsedTimer>

#include "common/testenv.h"
#include "fieldtest.h"

namespace {

using fieldtest::FieldsTest;

const QString kNbsp8 = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");

class ExpanderTest : public FieldsTest {
protected:
    void SetUp() override
    {
        AddVariable(QStringLiteral("Способ"), QStringLiteral("аванс"));
        AddVariable(QStringLiteral("Срок"), QStringLiteral("10"));
    }
};

// The worked trace of a clause with a condition, step by step: the counting
// scan, the nested fields inserted as quoted values, the condition's kind, and
// the line break.
TEST_F(ExpanderTest, WorkedTraceSteps)
{
    CParser parser(&doc, &composition);
    const QString inner = QStringLiteral("ЕСЛИ: {способ} = \"аванс\" ТО {Срок} ИНАЧЕ \"по факту\"");
    const QString nested = parser.ExpandNestedFields(inner);
    EXPECT_EQ(nested, QStringLiteral("ЕСЛИ: \"аванс\" = \"аванс\" ТО \"10\" ИНАЧЕ \"по факту\""));

    const CMyCommand command = Command(nested);
    EXPECT_EQ(command.kind, kCmdCondition);
    EXPECT_EQ(command.text, nested);

    EXPECT_EQ(parser.ExpandField(QStringLiteral("/")), QStringLiteral("\"<br />\""));
    EXPECT_EQ(Expand(QStringLiteral("Срок оплаты: {Срок} дней.{/}")), QStringLiteral("Срок оплаты: 10 дней.<br />"));
    doc.highlightFields = 1;
    EXPECT_EQ(Expand(QStringLiteral("Срок оплаты: {Срок} дней.{/}")),
              QStringLiteral("Срок оплаты: <SPAN STYLE='color:#00007D'>10</SPAN> дней.<br />"));
}

// The whole trace: the condition holds and gives its ТО text; highlighted; and
// with another answer the ИНАЧЕ text.
TEST_F(ExpanderTest, WorkedTraceWithConditions)
{
    const QString clause = QStringLiteral("Срок оплаты: {ЕСЛИ: {способ} = \"аванс\" ТО {Срок} ИНАЧЕ \"по факту\"} дней.{/}");
    EXPECT_EQ(Expand(clause), QStringLiteral("Срок оплаты: 10 дней.<br />"));
    doc.highlightFields = 1;
    EXPECT_EQ(Expand(clause), QStringLiteral("Срок оплаты: <SPAN STYLE='color:#00007D'>10</SPAN> дней.<br />"));
    doc.highlightFields = 0;
    doc.body.dialogTree.GetRaz(0)->GetPar(0)->header.text2 = QStringLiteral("кредит");
    EXPECT_EQ(Expand(clause), QStringLiteral("Срок оплаты: по факту дней.<br />"));
}

TEST_F(ExpanderTest, TextsWithoutFieldsStayAsTheyAre)
{
    EXPECT_EQ(Expand(QString()), QString());
    const QString plain = QStringLiteral("Текст \"в кавычках\" ¶ и ‡ без полей");
    EXPECT_EQ(Expand(plain), plain);
}

TEST_F(ExpanderTest, OneCharacterFields)
{
    struct Case {
        QString text;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"{}", "&nbsp;"},
        {"{   }", "&nbsp;"},
        {"{/}", "<br />"},
        {"{\\}", "<br />"},
        {"{.}", "<br>" + kNbsp8},
        {"{-}", "<br>" + kNbsp8 + "-&nbsp;"},
        {"{|}", "&#8204;"},
        {"{ / }", "<br />"},
        {"{x}", "x"},   // no lookup, although a variable x exists
        {"{!}", "!"},
        {"{!комментарий автора}", ""},
        {"a{!x}b", "ab"},
    };
    AddVariable(QStringLiteral("x"), QStringLiteral("значение"));
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text.toStdString();
}

TEST_F(ExpanderTest, ANewCompositionHasNoFlagsAndNoItem)
{
    const CComposition fresh;
    EXPECT_EQ(fresh.pageBreakRequested, 0);
    EXPECT_EQ(fresh.openBlock, 0);
    EXPECT_EQ(fresh.numberingStyle, 0);
    EXPECT_FALSE(fresh.composeForPrint);
    EXPECT_EQ(fresh.openTables.size(), 1u); // the state outside any table
}

TEST_F(ExpanderTest, RepeatedFieldsGiveTheValueOfTheirMoment)
{
    // The composition keeps what field texts parse into and which texts read
    // as dates, never the values: the same field text follows its variable.
    CPar& date = AddVariable(QStringLiteral("день"), QStringLiteral("05.01.2024"));
    struct Case {
        QString value;
        QString text;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"05.01.2024", "{день}", "05.01.2024"},
        {"06.01.2024", "{день}", "06.01.2024"},
        {"06.01.2024", "{ДЕНЬ: день}", "06"},
        {"07.02.2025", "{ДЕНЬ: день}", "07"},
        {"не дата", "{день}", "не дата"},
        {"07.02.2025", "{Итог=1}{Итог}|{Итог=2}{Итог}", "1|2"},
    };
    for (const Case& c : cases) {
        date.header.text2 = c.value;
        EXPECT_EQ(Expand(c.text), c.expected) << c.text.toStdString() << " of " << c.value.toStdString();
    }
}

TEST_F(ExpanderTest, PageBreakFieldSetsTheCompositionFlag)
{
    EXPECT_EQ(composition.pageBreakRequested, 0);
    EXPECT_EQ(Expand(QStringLiteral("до{%}после")), QStringLiteral("допосле"));
    EXPECT_EQ(composition.pageBreakRequested, 1);
}

TEST_F(ExpanderTest, BracesAreCountedNotMatched)
{
    // {a}{b} are two fields; {{Срок}} is one field whose inner field gives a
    // quoted value, which the outer field reads as a quoted literal.
    EXPECT_EQ(Expand(QStringLiteral("{Срок}-{способ}")), QStringLiteral("10-аванс"));
    EXPECT_EQ(Expand(QStringLiteral("[{{Срок}}]")), QStringLiteral("[10]"));
    EXPECT_EQ(Expand(QStringLiteral("[{ {способ} }]")), QStringLiteral("[аванс]"));
}

TEST_F(ExpanderTest, NestedValuesInsideQuotesAreQuoted)
{
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.ExpandNestedFields(QStringLiteral("x {Срок} y")), QStringLiteral("x \"10\" y"));
    EXPECT_EQ(parser.ExpandNestedFields(QStringLiteral("x \"{Срок}\" y")), QStringLiteral("x \"\"\"10\"\"\" y"));
    // An empty nested value adds nothing, not even the quotes.
    EXPECT_EQ(parser.ExpandNestedFields(QStringLiteral("x \"{!пусто}\" y")), QStringLiteral("x \"\" y"));
    EXPECT_EQ(parser.ExpandNestedFields(QStringLiteral("без полей \"a\"")), QStringLiteral("без полей \"a\""));
}

TEST_F(ExpanderTest, FinishedValuesArePostProcessed)
{
    AddVariable(QStringLiteral("Цитата"), QStringLiteral("ООО \"Ромашка\""));
    AddVariable(QStringLiteral("Метка"), QStringLiteral("a¶b"));
    EXPECT_EQ(Expand(QStringLiteral("{Цитата}")), QStringLiteral("ООО &quot;Ромашка&quot;"));
    EXPECT_EQ(Expand(QStringLiteral("{метка}")), QStringLiteral("ab"));
    // A quoted literal loses its quotes.
    EXPECT_EQ(Expand(QStringLiteral("{\"по факту\"}")), QStringLiteral("по факту"));
}

// A markup value (the register's table) goes into the text as it is, less its
// double quotes and pilcrows, its double daggers as "&quot;" and "&ASSIGN;"
// taken out: where its field opens the text, stands after text or after
// another field, inside quotes of a field around it, and highlighted.
TEST_F(ExpanderTest, MarkupValuesArePostProcessedWhereverTheyStand)
{
    fieldtest::ScriptedRegister services;
    const QString table = QStringLiteral("<TD ALIGN=\"right\">\u00B6 1 \u2021x\u2021 &ASSIGN;&amp; \"2\"</TD>");
    services.registerTable = [&table](const CTervikDoc&) { return table; };
    const QString finished = QStringLiteral("<TD ALIGN=right> 1 &quot;x&quot; &amp; 2</TD>");
    struct Case {
        const char* text;
        QString expected;
    };
    const Case cases[] = {
        {"{ТАБЛИЦАЖУРНАЛА}", finished},
        {"До {ТАБЛИЦАЖУРНАЛА} после", "До " + finished + " после"},
        {"{Срок}{ТАБЛИЦАЖУРНАЛА}{Срок}", "10" + finished + "10"},
        {"{ТАБЛИЦАЖУРНАЛА}{ТАБЛИЦАЖУРНАЛА}", finished + finished},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(QString::fromUtf8(c.text)), c.expected) << c.text;

    // Nested, the value stands quoted (and twice quoted inside quotes).
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.ExpandNestedFields(QStringLiteral("x {ТАБЛИЦАЖУРНАЛА} y")),
              QStringLiteral("x \"") + table + QStringLiteral("\" y"));
    EXPECT_EQ(parser.ExpandField(QStringLiteral("ТАБЛИЦАЖУРНАЛА")), QStringLiteral("\"") + table + QStringLiteral("\""));

    // Highlighting leaves markup unwrapped.
    doc.highlightFields = 1;
    EXPECT_EQ(Expand(QStringLiteral("{ТАБЛИЦАЖУРНАЛА}")), finished);
}

TEST_F(ExpanderTest, HighlightingWrapsPlainValuesOnly)
{
    doc.highlightFields = 1;
    AddVariable(QStringLiteral("Отступ"), QStringLiteral("   слово"));
    AddVariable(QStringLiteral("Разметка"), QStringLiteral("{/}x"));
    const QString span = QStringLiteral("<SPAN STYLE='color:#00007D'>%1</SPAN>");
    // The blanks before a value stay where the document has them, outside
    // the coloured run.
    EXPECT_EQ(Expand(QStringLiteral("[{отступ}]")), QStringLiteral("[   ") + span.arg(QStringLiteral("слово")) + "]");
    EXPECT_EQ(Expand(QStringLiteral("[{}]")), QStringLiteral("[&nbsp;]"));
    EXPECT_EQ(Expand(QStringLiteral("[{Неизвестная}]")), QStringLiteral("[]"));
    EXPECT_EQ(Expand(QStringLiteral("[{Разметка}]")), QStringLiteral("[<br />x]"));
}

// What the document shows between words stays there when it is
// highlighted: a highlighted text without its colour is the text composed
// without highlighting.
TEST_F(ExpanderTest, HighlightingKeepsTheBlanksBetweenWords)
{
    AddVariable(QStringLiteral("Вид"), QStringLiteral(" займа"));
    AddVariable(QStringLiteral("Процентный заем"), QStringLiteral("нет"));
    const char* const texts[] = {
        "Договор{вид}",
        "a{ЕСЛИ: НЕ процентный заем ТО \" b \"}c",
        "a{\" \"}b",
        "a{\"  \"}b{\" x\"}",
        "{вид}вместе",
        "[{Срок}]",
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        doc.highlightFields = 0;
        const QString plain = Expand(text);
        doc.highlightFields = 1;
        QString highlighted = Expand(text);
        highlighted.remove(QStringLiteral("<SPAN STYLE='color:#00007D'>"));
        highlighted.remove(QStringLiteral("</SPAN>"));
        EXPECT_EQ(highlighted, plain) << t;
    }
    doc.highlightFields = 1;
    EXPECT_EQ(Expand(QStringLiteral("Договор{вид}")), QStringLiteral("Договор <SPAN STYLE='color:#00007D'>займа</SPAN>"));
    EXPECT_EQ(Expand(QStringLiteral("a{\" \"}b")), QStringLiteral("a b"));
    doc.highlightFields = 0;
}

TEST_F(ExpanderTest, StrayOrUnclosedBracesKeepTheRestAsItStands)
{
    struct Case {
        QString text;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"a {Срок} b } c {Срок}", "a 10 b } c {Срок}"},
        {"} {Срок}", "} {Срок}"},
        {"a {Срок} b { c {Срок}", "a 10 b { c {Срок}"},
        {"a {Срок}}", "a 10}"},
        {"{{Срок}", "{{Срок}"},
        {"конец {", "конец {"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text.toStdString();
}

TEST_F(ExpanderTest, AFailureShowsTheWholeTextInRed)
{
    AddVariable(QStringLiteral("Петля"), QStringLiteral("{Петля}"));
    const QString text = QStringLiteral("Срок {Срок}, петля {Петля}.");
    EXPECT_EQ(Expand(text), QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>"));
    // The parser is usable again afterwards.
    CParser parser(&doc, &composition);
    EXPECT_TRUE(parser.Parse(text).startsWith(QStringLiteral("<FONT COLOR=red>")));
    EXPECT_EQ(parser.Parse(QStringLiteral("{Срок}")), QStringLiteral("10"));
}

TEST_F(ExpanderTest, DeepNestingStopsInRedWithoutCrashing)
{
    const int depth = 20000;
    const QString text = QString(depth, QLatin1Char('{')) + QStringLiteral("Срок") + QString(depth, QLatin1Char('}'));
    EXPECT_EQ(Expand(text), QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>"));
    // A sensible nesting still works.
    const QString shallow = QString(10, QLatin1Char('{')) + QStringLiteral("Срок") + QString(10, QLatin1Char('}'));
    EXPECT_EQ(Expand(shallow), QStringLiteral("10"));
}

TEST_F(ExpanderTest, ExpansionThatMultipliesWithoutEndStops)
{
    // Each level doubles the fields: 2^30 fields would never finish.
    for (int level = 0; level < 30; ++level) {
        AddVariable(QStringLiteral("Уровень%1").arg(level),
                    QStringLiteral("{Уровень%1}{Уровень%1}").arg(level + 1));
    }
    AddVariable(QStringLiteral("Уровень30"), QStringLiteral("x"));
    QElapsedTimer timer;
    timer.start();
    const QString result = Expand(QStringLiteral("{Уровень0}"));
    EXPECT_EQ(result, QStringLiteral("<FONT COLOR=red>{Уровень0}</FONT>"));
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST_F(ExpanderTest, PageFieldsTakeTheirNumbersFromParseForPage)
{
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.Parse(QStringLiteral("[{PAGENUMBER}/{PAGETOTAL}]")), QStringLiteral("[/]"));
    EXPECT_EQ(parser.ParseForPage(QStringLiteral("Страница {НомерСтраницы} из {КоличествоСтраниц}"), 3, 7),
              QStringLiteral("Страница 3 из 7"));
    // Parse afterwards keeps the numbers of the last page.
    EXPECT_EQ(parser.Parse(QStringLiteral("{PageNumber}")), QStringLiteral("3"));
}

TEST_F(ExpanderTest, StyleMarkupFields)
{
    EXPECT_EQ(Expand(QStringLiteral("{Ж:}жирный{:Ж} и {ЖК:}оба{:ЖК}")),
              QStringLiteral("<B>жирный</B> и <B><I>оба</B></I>"));
    EXPECT_EQ(Expand(QStringLiteral("{b:}x{:b}")), QStringLiteral("<B>x</B>"));
}

TEST_F(ExpanderTest, ManyFieldsExpandInLinearTime)
{
    for (int i = 0; i < 50; ++i)
        AddVariable(QStringLiteral("Поле%1").arg(i), QStringLiteral("значение %1").arg(i));
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("Текст {поле%1} ").arg(i % 50);
    CParser parser(&doc, &composition);
    QElapsedTimer timer;
    timer.start();
    const QString result = parser.Parse(text);
    const qint64 elapsed = timer.elapsed();
    EXPECT_TRUE(result.startsWith(QStringLiteral("Текст значение 0 Текст значение 1 ")));
    EXPECT_FALSE(result.contains(QLatin1Char('{')));
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
    // Generous for slow machines; a quadratic scan would take far longer.
    EXPECT_LT(elapsed, 2000) << elapsed << " ms";
}

} // namespace
