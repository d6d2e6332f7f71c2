// Command evaluation: markup kinds, type detection, the case override, format
// codes, the selections, option lists and date marks.
#include "declension/declension.h"
#include "fieldtest.h"
#include "model/usersettings.h"
#include "platform/program.h"

namespace {

using fieldtest::FieldsTest;
using fieldtest::Option;

const QString kPilcrow = QStringLiteral("¶");

class EvaluateTest : public FieldsTest {
protected:
    void SetUp() override
    {
        savedSettings_ = g_userSettings;
        g_userSettings = CUserSettings();
        previousServices_ = CTervikDoc::SetFieldServices({});
        answer_ = &AddVariable(QStringLiteral("Значение"), QString());
    }
    void TearDown() override
    {
        g_userSettings = savedSettings_;
        CTervikDoc::SetFieldServices(previousServices_);
        SetCurrentProgram(ProgramId::A);
    }

    // The field text evaluated with the variable Значение holding the value.
    QString With(const QString& value, const QString& field)
    {
        answer_->header.text2 = value;
        return Expand(QStringLiteral("{") + field + QStringLiteral("}"));
    }

    struct Case {
        QString value;
        QString field;
        QString html;
    };
    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(With(c.value, c.field), c.html) << "{" << c.field.toStdString() << "} of \""
                                                      << c.value.toStdString() << "\"";
    }

    CPar* answer_ = nullptr;
    CUserSettings savedSettings_;
    CTervikDoc::FieldServices previousServices_;
};

// ---- markup kinds ---------------------------------------------------------------

TEST_F(EvaluateTest, TableEndWritesTheCurrentFontSize)
{
    doc.currentFontSize = QStringLiteral("12.0");
    const QString end = QStringLiteral("</TD></TR></TABLE><font style='font-size:12.0pt;'>");
    EXPECT_EQ(Evaluate(QStringLiteral(":ТАБЛИЦА")), end);
    EXPECT_EQ(Expand(QStringLiteral("{КонецТаблицы}")), end);
    EXPECT_EQ(Expand(QStringLiteral("{:TABLE}")), end);
}

TEST_F(EvaluateTest, FixedMarkupAndLiterals)
{
    EXPECT_EQ(Expand(QStringLiteral("{:FONT}{:шрифт}{:BACKGROUND}")), QStringLiteral("</font></font></span>"));
    // A literal is returned as it is, without date marks even when it reads as a date.
    CMyCommand literal(&doc);
    literal.kind = kCmdLiteralMarkup;
    literal.literal = QStringLiteral("12.03.2024");
    CParser parser(&doc);
    EXPECT_EQ(parser.EvaluateCommand(literal), QStringLiteral("12.03.2024"));
}

TEST_F(EvaluateTest, PageNumbersOfTheParser)
{
    CParser parser(&doc);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("PAGENUMBER"))), QString());
    parser.ParseForPage(QString(), 3, 7);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("PAGENUMBER"))), QStringLiteral("3"));
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("PAGETOTAL"))), QStringLiteral("7"));
}

TEST_F(EvaluateTest, RegisterFieldsAskTheDocument)
{
    // Nothing is installed: the fields give nothing.
    EXPECT_EQ(Expand(QStringLiteral("[{ТаблицаЖурнала}{КоличествоЗаписей}{ПериодЖурнала}]")), QStringLiteral("[]"));

    CTervikDoc::FieldServices services;
    services.buildRegisterTable = [](const CTervikDoc&) { return QStringLiteral("<table>реестр</table>"); };
    services.buildControlList = [](const CTervikDoc&) { return QStringLiteral("<table>контроль</table>"); };
    services.countRecordsInPeriod = [](const CTervikDoc&) { return QStringLiteral("12"); };
    services.formatPeriodRussian = [](const CTervikDoc&) { return QStringLiteral("2024 год"); };
    services.formatPeriodEnglish = [](const CTervikDoc&) { return QStringLiteral("year 2024"); };
    services.buildBinderTable = [](const CTervikDoc&) { return QStringLiteral("<table>опись</table>"); };
    CTervikDoc::SetFieldServices(services);

    struct Case {
        QString text;
        QString programA;
        QString programB;
    };
    const std::vector<Case> cases = {
        {"{ТаблицаЖурнала}", "<table>реестр</table>", "<table>опись</table>"},
        {"{TABLEOFREGISTER}", "<table>реестр</table>", "<table>опись</table>"},
        {"{ТаблицаКонтроля}", "<table>контроль</table>", "<table>опись</table>"},
        {"{КоличествоЗаписей}", "12", "12"},
        {"{ПериодЖурнала}", "2024 год", "2024 год"},
        {"{PeriodOfRegister}", "year 2024", "year 2024"},
    };
    for (const Case& c : cases) {
        SetCurrentProgram(ProgramId::A);
        EXPECT_EQ(Expand(c.text), c.programA) << c.text.toStdString();
        SetCurrentProgram(ProgramId::B);
        EXPECT_EQ(Expand(c.text), c.programB) << c.text.toStdString();
    }
}

// ---- type detection and date marks -----------------------------------------------

TEST_F(EvaluateTest, DatesLeaveEvaluationBetweenPilcrows)
{
    answer_->header.text2 = QStringLiteral("12.03.2024");
    EXPECT_EQ(Evaluate(QStringLiteral("Значение")), kPilcrow + QStringLiteral("12.03.2024") + kPilcrow);
    answer_->header.text2 = QStringLiteral("«5» марта 2024 г.");
    EXPECT_EQ(Evaluate(QStringLiteral("Значение")), kPilcrow + QStringLiteral("«5» марта 2024 г.") + kPilcrow);
    answer_->header.text2 = QStringLiteral("12.03");
    EXPECT_EQ(Evaluate(QStringLiteral("Значение")), QStringLiteral("12.03"));
    // The expander removes the marks.
    EXPECT_EQ(With(QStringLiteral("12.03.2024"), QStringLiteral("Значение")), QStringLiteral("12.03.2024"));
}

// ---- the case override and the format codes ----------------------------------------

TEST_F(EvaluateTest, ACaseOnANumberAsksForWordsInThatCase)
{
    Check({
        {"5", "Р:Значение", "пяти"},
        {"-5", "Р:Значение", "минус пяти"},
        {"3,25", "Р:ДРОБЬ:Значение", "двадцати пяти"},
        {"5", "Р:ВАЛЮТАПРОПИСЬЮ:Значение", "пяти"},
        {"1234", "Р:ЦЕЛОЕ:ПРОПИСЬЮ:Значение", "одной тысячи двухсот тридцати четырех"},
    });
    // Every code other than the fraction part becomes plain words.
    EXPECT_EQ(With(QStringLiteral("3,25"), QStringLiteral("Р:ЦЕЛОЕ:Значение")),
              With(QStringLiteral("3,25"), QStringLiteral("Р:ПРОПИСЬЮ:Значение")));
}

TEST_F(EvaluateTest, ACaseOnADateAsksForTheDateInWords)
{
    CParser parser(&doc);
    const QString date = QStringLiteral("12.03.2024");
    const QString words = parser.DateToRussianWords(date, kCaseGenitive);
    EXPECT_EQ(With(date, QStringLiteral("Р:Значение")), QString(words).remove(QChar(0x00B6)));
    EXPECT_EQ(With(date, QStringLiteral("Р:ДЕНЬ:Значение")), QString(words).remove(QChar(0x00B6)));
}

TEST_F(EvaluateTest, NumberFormatCodes)
{
    Check({
        {"1234,56", "ЦЕЛОЕ:Значение", "1234"},
        {"1 234,56", "ЦЕЛАЯЧАСТЬ:Значение", "1234"},
        {"1234.56", "ALIQUOT:Значение", "1234"},
        {"1234,56", "ДРОБЬ:Значение", "56"},
        {"1234,56", "ДРОБНАЯЧАСТЬ:Значение", "56"},
        {"1234", "FRACTION:Значение", "0"},
        {"-1234,5", "ЦЕЛОЕ:Значение", "-1234"},
        {"1234,56", "ЦЕЛОЕ:ПРОПИСЬЮ:Значение", "одна тысяча двести тридцать четыре"},
        {"1234,56", "ДРОБЬ:ПРОПИСЬЮ:Значение", "пятьдесят шесть"},
        {"1234,56", "ALIQUOT:INWORDS:Значение", "one thousand, two hundred and thirty-four"},
        {"1105", "INWORDS:Значение", "one thousand, one hundred and five"},
        {"5", "ПРОПИСЬЮ:Значение", "пять"},
        {"0", "ПРОПИСЬЮ:Значение", "ноль"},
        {"-5", "ПРОПИСЬЮ:Значение", "минус пять"},
        {"-5", "INWORDS:Значение", "minus five"},
        {"2,125", "ПРОПИСЬЮ:Значение", "две целых сто двадцать пять тысячных"},
        {"3,5", "ДРОБЬПРОПИСЬЮ:Значение", "три целых пять десятых"},
        {"21,25", "ВАЛЮТАПРОПИСЬЮ:Значение", "двадцать один рубль двадцать пять копеек"},
        {"0,50", "ВАЛЮТАПРОПИСЬЮ:Значение", "пятьдесят копеек"},
        {"21", "ORDINALINWORDS:Значение", "twenty-first"},
        // More digits than the words reach: the figures stay.
        {"1234567890123456789012345", "ПРОПИСЬЮ:Значение", "1234567890123456789012345"},
        // Number codes leave what is no number alone.
        {"абв", "ЦЕЛОЕ:Значение", "абв"},
        {"абв", "ПРОПИСЬЮ:Значение", "абв"},
        {"12.03.2024", "ЦЕЛОЕ:Значение", "12.03.2024"},
    });
}

TEST_F(EvaluateTest, EnglishSumsInWordsUseTheCurrencyForms)
{
    g_userSettings.unitForm1 = QStringLiteral("dollar");
    g_userSettings.unitForm5 = QStringLiteral("dollars");
    g_userSettings.subunitForm1 = QStringLiteral("cent");
    g_userSettings.subunitForm5 = QStringLiteral("cents");
    EXPECT_EQ(With(QStringLiteral("21,50"), QStringLiteral("CURRENCYINWORDS:Значение")),
              CParser::NumberToEnglishWords(QStringLiteral("21,50"), 1));
    EXPECT_TRUE(With(QStringLiteral("21,50"), QStringLiteral("DOLLARSINWORDS:Значение")).startsWith(
        QStringLiteral("twenty-one dollars")));
}

TEST_F(EvaluateTest, DateFormatCodes)
{
    const QString date = QStringLiteral("05.01.2024");
    Check({
        {date, "ДЕНЬ:Значение", "05"},
        {date, "DAY:Значение", "05"},
        {date, "ДЕНЬПРОПИСЬЮ:Значение", "пятое"},
        {date, "DAYINWORDS:Значение", "пятое"},
        {date, "ДЕНЬНЕДЕЛИ:Значение", "пятница"},
        {date, "DAYOFWEEK:Значение", "пятница"},
        {date, "DAYTH:Значение", "5th"},
        {date, "МЕСЯЦ:Значение", "01"},
        {date, "MONTH:Значение", "01"},
        {date, "МЕСЯЦПРОПИСЬЮ:Значение", "января"},
        {date, "MONTHINWORDS:Значение", "января"},
        {date, "ГОД:Значение", "2024"},
        {date, "YEAR:Значение", "2024"},
        {"«21» февраля 2024 г.", "ДЕНЬ:Значение", "21"},
        {"«21» февраля 2024 г.", "DAYTH:Значение", "21st"},
        {"«21» февраля 2024 г.", "МЕСЯЦ:Значение", "02"},
        // Codes without a conversion of their own leave the date as it is.
        {date, "ГОДПРОПИСЬЮ:Значение", date},
        {date, "CUSTOMDATE:Значение", date},
        // Date codes leave what is no date alone.
        {"абв", "ДЕНЬ:Значение", "абв"},
        {"17", "МЕСЯЦ:Значение", "17"},
    });
    CParser parser(&doc);
    EXPECT_EQ(With(date, QStringLiteral("КОРОТКАЯ:Значение")), parser.FormatDateRegional(date, 2));
    EXPECT_EQ(With(date, QStringLiteral("LONG:Значение")), parser.FormatDateRegional(date, 3));
}

TEST_F(EvaluateTest, CodesWithoutAConversionPassTheValue)
{
    Check({
        {"текст", "СПИСОК:Значение", "текст"},
        {"текст", "ВНИМАНИЕ:Значение", "текст"},
        {"текст", "NOTE:Значение", "текст"},
        {"текст", "ГОДПРОПИСЬЮ:Значение", "текст"},
    });
}

TEST_F(EvaluateTest, ACaseOnAPhraseGoesToThePhraseDeclension)
{
    const QString phrase = QStringLiteral("генеральный директор");
    for (int fieldCase : {1, 2, 3, 4, 6, 7}) {
        static const char* const kSuffix[] = {"", "И", "Р", "Д", "В", "", "Т", "П"};
        const QString field = QString::fromUtf8(kSuffix[fieldCase]) + QStringLiteral(":Значение");
        EXPECT_EQ(With(phrase, field), DeclinePhrase(phrase, kPhraseGeneral, 0, fieldCase, 0)) << fieldCase;
    }
    // Without a case the value is not declined.
    EXPECT_EQ(With(phrase, QStringLiteral("Значение")), phrase);
    // The Russian format declines first.
    CParser parser(&doc);
    EXPECT_EQ(With(phrase, QStringLiteral("Р:ФОРМАТ:Значение")),
              parser.FormatRussian(DeclinePhrase(phrase, kPhraseGeneral, 0, kCaseGenitive, 0),
                                   Command(QStringLiteral("Р:ФОРМАТ:Значение"))));
}

TEST_F(EvaluateTest, NamesGoToTheirOwnRules)
{
    AddVariable(QStringLiteral("ФИО"), QStringLiteral("Иванов Иван Иванович"));
    CParser parser(&doc);
    CMyCommand command = Command(QStringLiteral("Р:ФИО"));
    ASSERT_EQ(command.kind, kCmdFullName);
    EXPECT_EQ(Expand(QStringLiteral("{Р:ФИО}")),
              parser.FormatNameValue(QStringLiteral("Иванов Иван Иванович"), command));
}

// ---- selections --------------------------------------------------------------------

TEST_F(EvaluateTest, CharacterSelection)
{
    Check({
        {"7712345678", "Значение[3]", "1"},
        {"77 12", "Значение[3]", "&nbsp;"},
        {"77 12 345678", "Значение[0]", "7712345678"},
        {"7712", "Значение[20]", "&nbsp;"},
        {"7712", "Значение[-1]", "7712"},
    });
}

TEST_F(EvaluateTest, LineSelection)
{
    Check({
        {"один два три четыре", "Значение[2ПО10]", "три"},
        {"один два", "Значение[3ПО10]", "&nbsp;"},
        {"один два три четыре", "Значение[1ПО10]", "один два"},
        {"длинноеслово без пробелов", "Значение[1ПО5]", "длинн"},
        {"длинноеслово", "Значение[2ПО5]", "оесло"},
        {"слово", "Значение[2000000000ПО0]", ""}, // a width of 0 holds nothing, and ends at once
    });
}

TEST_F(EvaluateTest, WrappedLines)
{
    struct Case {
        QString text;
        int width;
        QString rest;
    };
    const std::vector<Case> cases = {
        {"", 10, ""},
        {"один два три", 10, " три"},
        {"один", 10, ""},
        {"одиндватри", 4, "дватри"},
        {"один", 0, "один"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CParser::RemoveWrappedLine(c.text, c.width), c.rest) << c.text.toStdString() << " / " << c.width;
    EXPECT_EQ(CParser::GetWrappedLine(QStringLiteral("один два три"), 2, 10), QStringLiteral("три"));
    EXPECT_EQ(CParser::GetWrappedLine(QStringLiteral("один два три"), 5, 10), QStringLiteral("&nbsp;"));
}

// ---- option lists ---------------------------------------------------------------------

TEST_F(EvaluateTest, OptionsJoinedByCommas)
{
    CPar& documents = AddChoice(QStringLiteral("Документы"), QString(), 6,
                                {{QStringLiteral(" договор "), true}, {QStringLiteral("акт"), true},
                                 {QStringLiteral("накладная"), false}, {QStringLiteral("счет"), true}});
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:Документы}")), QStringLiteral("договор, акт и счет"));
    documents.items[0].flag = 0;
    documents.items[3].flag = 0;
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:Документы}")), QStringLiteral("акт"));
    documents.items[1].flag = 0;
    EXPECT_EQ(Expand(QStringLiteral("[{ЧЕРЕЗЗАПЯТУЮ:Документы}]")), QStringLiteral("[]"));
    // Option texts are text.
    documents.items[2].flag = 1;
    documents.items[2].text2 = QStringLiteral("акт <приемки> & \"сверки\"");
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:Документы}")),
              QStringLiteral("акт &lt;приемки&gt; &amp; &quot;сверки&quot;"));
}

TEST_F(EvaluateTest, OptionsAsIndentedLines)
{
    doc.currentIndent = QStringLiteral("12.500000");
    doc.currentLineHeight = QStringLiteral("0.196850");
    doc.currentAlignment = QStringLiteral("text-align:justify;");
    AddChoice(QStringLiteral("Обязанности"), QString(), 6,
              {{QStringLiteral("оплатить"), true}, {QStringLiteral("принять"), true}, {QStringLiteral("нет"), false}});
    const QString block =
        QStringLiteral("</div><div style='text-indent:12.500000mm;line-height:0.196850in;text-align:justify;'>");
    EXPECT_EQ(Expand(QStringLiteral("{СПИСКОМ:Обязанности}")),
              block + QStringLiteral("-&nbsp;оплатить;") + block + QStringLiteral("-&nbsp;принять.") + block);
}

TEST_F(EvaluateTest, OptionListOfAnUnknownVariableKeepsTheValue)
{
    AddCalc(QStringLiteral("СПИСОКДЕЛ"), QStringLiteral("из расчета"));
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:СписокДел}")), QStringLiteral("из расчета"));
}

TEST_F(EvaluateTest, TheLastVariableOfTheNameGivesTheOptions)
{
    AddChoice(QStringLiteral("Выбор"), QString(), 6, {{QStringLiteral("первый"), true}});
    AddPage();
    AddChoice(QStringLiteral("Выбор"), QString(), 6, {{QStringLiteral("второй"), true}});
    EXPECT_EQ(Expand(QStringLiteral("{ЧЕРЕЗЗАПЯТУЮ:Выбор}")), QStringLiteral("второй"));
}

} // namespace
