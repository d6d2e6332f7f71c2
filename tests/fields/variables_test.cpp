// Variable lookup: the order of the sources, the question variables with their
// sub-dialogs, hidden variables and options, the calculated variables, and the
// self-referencing values that must stop.
#include "fieldtest.h"

namespace {

using fieldtest::FieldsTest;
using fieldtest::Option;

// Each test fills the inherited doc with variables and reads them back along one of two paths.
// Value asks the parser for the value of a single field, written without braces, while Expand
// takes a whole text with fields in braces and gives what the page shows, markup characters
// escaped. Question variables come from AddVariable and calculated ones from AddCalc. Tests also
// change a variable directly: header.text2 holds the answer, a header.number of 1 hides the
// variable, and shell holds its sub-dialog.
class LookupTest : public FieldsTest {
protected:
    // Builds a new parser on each call, so a test may change doc between two calls and the second
    // call starts with no parser state left from the first.
    QString Value(const QString& fieldText)
    {
        CParser parser(&doc, &composition);
        CMyCommand command = Command(fieldText);
        return parser.GetFieldValue(command);
    }
};

TEST_F(LookupTest, SystemVariablesComeFirst)
{
    doc.creationTime = QDateTime(QDate(2024, 1, 5), QTime(9, 30));
    // The dialog gets the same two names with other values, so the test fails if question
    // variables are searched before the system ones. The date expected below comes from
    // creationTime, with the time of day dropped.
    AddVariable(QStringLiteral("ДатаДокумента"), QStringLiteral("31.12.1999"));
    AddVariable(QStringLiteral("ВерсияФормата"), QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("ДатаДокумента")), QStringLiteral("05.01.2024"));
    EXPECT_EQ(Value(QStringLiteral("ВерсияФормата")), QStringLiteral("50406"));
}

TEST_F(LookupTest, QuestionVariablesComeBeforeCalculatedOnes)
{
    AddVariable(QStringLiteral("Сумма"), QStringLiteral("100"));
    AddCalc(QStringLiteral("СУММА"), QStringLiteral("200"));
    EXPECT_EQ(Value(QStringLiteral("Сумма")), QStringLiteral("100"));

    // An empty answer lets the calculated variable answer.
    AddVariable(QStringLiteral("Итог"), QString());
    AddCalc(QStringLiteral("ИТОГ"), QStringLiteral("300"));
    EXPECT_EQ(Value(QStringLiteral("итог")), QStringLiteral("300"));
}

TEST_F(LookupTest, NamesAreComparedWithoutCaseAndBlanks)
{
    AddVariable(QStringLiteral("Сумма Договора"), QStringLiteral("1 500"));
    EXPECT_EQ(Value(QStringLiteral("сумма договора")), QStringLiteral("1 500"));
    EXPECT_EQ(Value(QStringLiteral("СУММАДОГОВОРА")), QStringLiteral("1 500"));
    EXPECT_EQ(Expand(QStringLiteral("{СуммаДоговора}")), QStringLiteral("1 500"));
}

TEST_F(LookupTest, TheFirstVariableInPageOrderWins)
{
    AddVariable(QStringLiteral("Город"), QStringLiteral("Москва"));
    // The second Город goes on a page of its own, so page order alone decides between the two
    // answers.
    AddPage();
    AddVariable(QStringLiteral("Город"), QStringLiteral("Казань"));
    EXPECT_EQ(Value(QStringLiteral("Город")), QStringLiteral("Москва"));

    // The first match decides even when it is hidden.
    doc.body.dialogTree.GetRaz(0)->GetPar(0)->header.number = 1;
    // The result is empty rather than Казань: the search stops at the hidden match and does not go
    // on to the visible variable on the next page.
    EXPECT_EQ(Value(QStringLiteral("Город")), QString());
}

TEST_F(LookupTest, HiddenVariablesGiveNothing)
{
    CPar& hidden = AddVariable(QStringLiteral("Поручитель"), QStringLiteral("Петров"));
    hidden.header.number = 1;
    EXPECT_EQ(Value(QStringLiteral("Поручитель")), QString());

    // Only a calculated variable of the same name answers for it.
    AddCalc(QStringLiteral("ПОРУЧИТЕЛЬ"), QStringLiteral("Сидоров"));
    EXPECT_EQ(Value(QStringLiteral("Поручитель")), QStringLiteral("Сидоров"));
}

TEST_F(LookupTest, ChoiceWhoseValueIsAHiddenOptionGivesNothing)
{
    // The last flag of an option hides it. Here the answer наличными matches a hidden option, so
    // the stored answer is suppressed.
    AddChoice(QStringLiteral("Оплата"), QStringLiteral("наличными"), 7,
              {{QStringLiteral("наличными"), true, true}, {QStringLiteral("переводом"), false, false}});
    // The hidden option is not the chosen one, so the answer stands: a hidden option matters only
    // when its text is the value.
    AddChoice(QStringLiteral("Доставка"), QStringLiteral("курьером"), 6,
              {{QStringLiteral("самовывоз"), false, true}, {QStringLiteral("курьером"), true, false}});
    EXPECT_EQ(Value(QStringLiteral("Оплата")), QString());
    EXPECT_EQ(Value(QStringLiteral("Доставка")), QStringLiteral("курьером"));

    // A text variable is not a choice: its items are not consulted.
    CPar& text = AddVariable(QStringLiteral("Примечание"), QStringLiteral("скрыто"));
    CPun& item = *text.items.Add();
    item.text2 = QStringLiteral("скрыто");
    // The item has the same text as the answer and is marked hidden, so a lookup that checked
    // items for text variables would return nothing here.
    item.number = 1;
    EXPECT_EQ(Value(QStringLiteral("Примечание")), QStringLiteral("скрыто"));
}

TEST_F(LookupTest, DottedNamesReadSubDialogs)
{
    CPar& contract = AddVariable(QStringLiteral("Договор"), QStringLiteral("№ 5"));
    AddVariable(QStringLiteral("Срок"), QStringLiteral("30 дней"), &contract.shell);
    // An empty answer on the way does not break the path: Договор.Сторона.Имя Полное still reaches
    // the name stored below it.
    CPar& party = AddVariable(QStringLiteral("Сторона"), QString(), &contract.shell);
    AddVariable(QStringLiteral("Имя Полное"), QStringLiteral("ООО Ромашка"), &party.shell);
    // The same name as inside Договор, but at the top level. The plain name finds this one and the
    // dotted name finds the inner one, so neither shadows the other.
    AddVariable(QStringLiteral("Срок"), QStringLiteral("верхний"));

    EXPECT_EQ(Value(QStringLiteral("Договор.Срок")), QStringLiteral("30 дней"));
    EXPECT_EQ(Value(QStringLiteral("договор.сторона.имя полное")), QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(Value(QStringLiteral("Срок")), QStringLiteral("верхний"));
    // A missing last part gives nothing; the lookup does not fall back to the answer of Договор
    // itself, № 5.
    EXPECT_EQ(Value(QStringLiteral("Договор.Нет")), QString());
    EXPECT_EQ(Expand(QStringLiteral("{Договор.Срок}")), QStringLiteral("30 дней"));
}

TEST_F(LookupTest, KnownDialogVariables)
{
    // Left empty on purpose, as is Цена Товара: being known depends on the variable existing, not
    // on its having an answer.
    CPar& contract = AddVariable(QStringLiteral("Договор"), QString());
    AddVariable(QStringLiteral("Вложенная"), QStringLiteral("x"), &contract.shell);
    AddVariable(QStringLiteral("Цена Товара"), QString());
    CParser parser(&doc, &composition);
    struct Case {
        QString field;
        bool known;
    };
    const std::vector<Case> cases = {
        {"Договор", true},
        {"ЦЕНАТОВАРА", true},
        {"Любое.Имя", true}, // every dotted name counts as known
        {"Вложенная", false},  // sub-dialogs are not searched
        {"Неизвестная", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.IsDialogVariable(Command(c.field)), c.known) << c.field.toStdString();
}

TEST_F(LookupTest, CalculatedVariables)
{
    // The bar in the stored name is ignored in matching, so ИТОГОСУММА finds it. The value loses
    // its enclosing quotes and the blanks just inside them, while the blank between 1 and 200
    // stays.
    AddCalc(QStringLiteral("ИТОГО|СУММА"), QStringLiteral("\" 1 200 \""));
    // A duplicate name: the first entry keeps answering, so второе must never appear.
    AddCalc(QStringLiteral("ИТОГО|СУММА"), QStringLiteral("второе"));
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.GetCalcVariableValue(QStringLiteral("ИТОГОСУММА")), QStringLiteral("1 200"));
    // The bar between the two fields is ordinary text and comes through unchanged.
    EXPECT_EQ(Expand(QStringLiteral("{ИТОГО СУММА}|{итогосумма}")), QStringLiteral("1 200|1 200"));
    EXPECT_EQ(parser.GetCalcVariableValue(QStringLiteral("НЕТ")), QString());
}

TEST_F(LookupTest, ValuesLoseTrailingBlanksOnly)
{
    AddVariable(QStringLiteral("Текст"), QStringLiteral("  значение  "));
    EXPECT_EQ(Value(QStringLiteral("Текст")), QStringLiteral("  значение"));
    EXPECT_EQ(Expand(QStringLiteral("[{текст}]")), QStringLiteral("[  значение]"));
}

TEST_F(LookupTest, ValuesMayHoldFields)
{
    // Refers to Число before that variable is added; the inner field is resolved when the text is
    // expanded, so the order of adding does not matter.
    AddVariable(QStringLiteral("Сумма"), QStringLiteral("{Число} руб."));
    AddVariable(QStringLiteral("Число"), QStringLiteral("5"));
    AddVariable(QStringLiteral("Кавычки"), QStringLiteral("{\"текст\"}"));
    EXPECT_EQ(Expand(QStringLiteral("Итого: {Сумма}")), QStringLiteral("Итого: 5 руб."));
    // A field inside a value cannot use a quoted literal: its quotes became
    // double daggers, which the calculation keeps as characters of the text
    // (and the page shows as quotes) around the value of the name текст.
    EXPECT_EQ(Expand(QStringLiteral("[{Кавычки}]")), QStringLiteral("[&quot;&quot;]"));
}

TEST_F(LookupTest, AnswerQuotesReachThePageAsQuot)
{
    AddVariable(QStringLiteral("Название"), QStringLiteral("ООО \"Ромашка\""));
    CParser parser(&doc, &composition);
    // Called directly to see the value before it takes page form: the quotes are already double
    // daggers here, and become &quot; only in the expanded text below.
    EXPECT_EQ(parser.LookUpVariable(doc.body.dialogTree, QStringLiteral("НАЗВАНИЕ")),
              QStringLiteral("ООО ‡Ромашка‡"));
    EXPECT_EQ(Expand(QStringLiteral("{Название}")), QStringLiteral("ООО &quot;Ромашка&quot;"));
}

TEST_F(LookupTest, AnswersEnterThePageAsText)
{
    struct Case {
        QString answer;
        QString shown;
    };
    // An ampersand that starts a character reference, such as &nbsp; or &#8470;, is kept, while a
    // bare one, as in AT&T, is escaped. Fields are still replaced between escaped tags, and a
    // brace that is never closed stays as typed.
    const std::vector<Case> cases = {
        {"a < b", "a &lt; b"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Рога & Копыта", "Рога &amp; Копыта"},
        {"AT&T", "AT&amp;T"},
        {"10&nbsp;000", "10&nbsp;000"},
        {"№&#8470;&#x2116;", "№&#8470;&#x2116;"},
        {"<b>{Число}</b>", "&lt;b&gt;7&lt;/b&gt;"},
        {"{Число} > {Число", "7 &gt; {Число"},
    };
    AddVariable(QStringLiteral("Число"), QStringLiteral("7"));
    CPar& answer = AddVariable(QStringLiteral("Ответ"), QString());
    for (const Case& c : cases) {
        // Overwrites the answer of the one variable instead of adding another, since a second
        // Ответ would lose to the first.
        answer.header.text2 = c.answer;
        EXPECT_EQ(Expand(QStringLiteral("{ответ}")), c.shown) << c.answer.toStdString();
    }
}

TEST_F(LookupTest, SelfReferenceStopsWithTheRedText)
{
    struct Case {
        std::vector<std::pair<QString, QString>> variables;
    };
    // The loops are a direct one, a ring of three names, one behind a format prefix, one that
    // refers to itself twice and so would double at each level, and one through a format with
    // nested braces.
    const std::vector<Case> cases = {
        {{{"Альфа", "{Альфа}"}}},
        {{{"Альфа", "x{Бета}"}, {"Бета", "y{Гамма}"}, {"Гамма", "{Альфа}"}}},
        {{{"Альфа", "{Р:Альфа}"}}},
        {{{"Альфа", "{Альфа}{Альфа}"}}},
        {{{"Альфа", "{ЦЕЛОЕ:Бета}"}, {"Бета", "{ {Альфа} }"}}},
    };
    for (const Case& c : cases) {
        // Drops the variables of the previous case; otherwise its Альфа would be found first and
        // the new one never tried.
        doc.body.dialogTree.sections.RemoveAll();
        for (const auto& [name, value] : c.variables)
            AddVariable(name, value);
        const QString text = QStringLiteral("Начало {Альфа} конец");
        // The whole text comes back in red with its field unexpanded, including the words around
        // it, not just the field that failed.
        EXPECT_EQ(Expand(text), QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>"))
            << c.variables.front().second.toStdString();
    }
}

TEST_F(LookupTest, AChainOfValuesWithinTheDepthExpands)
{
    // Звено0 to Звено14 each hold a field naming the next link, so the text reaches Звено15 after
    // fifteen nested expansions. A lower depth limit in the parser would break this test.
    for (int i = 0; i < 15; ++i)
        AddVariable(QStringLiteral("Звено%1").arg(i), QStringLiteral("{звено%1}").arg(i + 1));
    AddVariable(QStringLiteral("Звено15"), QStringLiteral("конец"));
    EXPECT_EQ(Expand(QStringLiteral("{звено0}")), QStringLiteral("конец"));
}

TEST_F(LookupTest, UnknownNamesGiveNothing)
{
    EXPECT_EQ(Value(QStringLiteral("Неизвестная")), QString());
    // The brackets show that an unknown name leaves nothing at all, with or without a format
    // prefix, and does not turn the text red as a self-reference does.
    EXPECT_EQ(Expand(QStringLiteral("[{Неизвестная}][{Р:Неизвестная}]")), QStringLiteral("[][]"));
}

} // namespace
