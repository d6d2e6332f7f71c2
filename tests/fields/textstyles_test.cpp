// Text styles: the letter case from the way a field name is written, initials
// and abbreviations, US state codes and the block field's cells.
#include "fieldtest.h"
#include "platform/program.h"
#include "document/appstate.h"

namespace {

using fieldtest::FieldsTest;

class TextStyleTest : public FieldsTest {
protected:
    void TearDown() override { SetCurrentProgram(ProgramId::A); }

    // The value styled as command evaluation styles the field text's value.
    QString Styled(const QString& value, const QString& fieldText, const QString& kindOverride = QString())
    {
        CMyCommand command = Command(fieldText);
        if (kindOverride == QLatin1String("53"))
            command.kind = kCmdFullName;
        CParser parser(&doc, &composition);
        return parser.ApplyNameStyle(value, command.nameStyle, command);
    }
};

TEST_F(TextStyleTest, LetterCaseFromTheWayTheNameIsWritten)
{
    struct Case {
        QString field;
        QString value;
        QString styled;
    };
    const std::vector<Case> cases = {
        {"ПРОДАВЕЦ", "Иванов Иван", "ИВАНОВ ИВАН"},
        {"ПРОДАВЕЦ", "a&nbsp;b", "A&nbsp;B"},
        // Tags and character references keep their letters.
        {"ПРОДАВЕЦ", "ёлка &laquo;x&raquo; <br />&#x2116;", "ЁЛКА &laquo;X&raquo; <br />&#x2116;"},
        {"Продавец", "  иванов иван", "Иванов иван"},
        {"продавеЦ", "Иванов ИВАН", "иванов иван"},
        {"продавеЦ", "<B>Текст</B>&NBSP;", "<B>текст</B>&nbsp;"},
        {"ПРОДАВЕЦ", "a&NBSP;b&Nbsp;", "A&nbsp;B&nbsp;"},
        {"ПродавеЦ", "the bank of new-york", "The Bank of New-York"},
        {"продавец", "Иванов иван", "Иванов иван"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Styled(c.value, c.field), c.styled) << c.field.toStdString() << " / " << c.value.toStdString();
}

TEST_F(TextStyleTest, InitialsOfAFullNameInItsOrder)
{
    struct Case {
        QString field;
        QString value; // as command evaluation has ordered it
        QString styled;
    };
    const std::vector<Case> cases = {
        {"ИНИЦИАЛЫ:фио", "Иванов Иван Иванович", "Иванов И.&nbsp;И."},
        {"ИНИЦИАЛЫ:ИОФ:фио", "Иван Иванович Иванов", "И.&nbsp;И. Иванов"},
        {"ИНИЦИАЛЫ:ИО:фио", "Иван Иванович", "И.&nbsp;И."},
        {"ИНИЦИАЛЫ:ИМЯ:фио", "Иванов Иван Иванович", "И."},
        {"ИНИЦИАЛЫ:ОТЧЕСТВО:фио", "Иванов Иван Петрович", "П."},
        // Initials already written stay; "&nbsp;" between them reads as a blank.
        {"ИНИЦИАЛЫ:фио", "Иванов И.&nbsp;И.", "Иванов И.&nbsp;И."},
        {"ИНИЦИАЛЫ:фио", "Иванов Иван", "Иванов И."},
        {"ИНИЦИАЛЫ:фио", "Иванов", "Иванов"},
        {"ИНИЦИАЛЫ:ИОФ:фио", "Иван Иванов", "И. Иванов"},
        {"ИНИЦИАЛЫ:ИО:фио", "Иван", "И."},
        // A name in brackets is a placeholder: only the letter case applies.
        {"ИНИЦИАЛЫ:фио", "[ФИО]", "[ФИО]"},
        // The name written ФИО in capitals gives capitals, фИо small letters.
        {"ИНИЦИАЛЫ:ФИО", "Иванов Иван Иванович", "ИВАНОВ И.&nbsp;И."},
        {"ИНИЦИАЛЫ:фИо", "Иванов Иван Иванович", "иванов и.&nbsp;и."},
        {"ИНИЦИАЛЫ:ФИО", "[фио]", "[ФИО]"},
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.field);
        ASSERT_EQ(command.kind, kCmdFullName) << c.field.toStdString();
        ASSERT_EQ(command.nameStyle, kStyleInitials) << c.field.toStdString();
        EXPECT_EQ(Styled(c.value, c.field), c.styled) << c.field.toStdString() << " / " << c.value.toStdString();
    }
}

TEST_F(TextStyleTest, InitialsAndAbbreviationsOfOtherTexts)
{
    struct Case {
        QString field;
        QString value;
        QString styled;
    };
    const std::vector<Case> cases = {
        {"АББРЕВИАТУРА:Форма", "общество с ограниченной ответственностью", "ООО"},
        {"ABBR:Форма", "Открытое акционерное общество", "ОАО"},
        {"ИНИЦИАЛЫ:Имя", "Иван Петрович", "И.П."},
        {"INITIALS:Name", "john ronald tolkien", "J.R.T."},
        {"АББРЕВИАТУРА:Форма", "ЗАО", "ЗАО"},
        {"АББРЕВИАТУРА:Форма", "[форма]", "[форма]"},
        // Words of one or two letters count only at the very end.
        {"АББРЕВИАТУРА:Форма", "дом на углу", "ДУ"},
        {"АББРЕВИАТУРА:Форма", "дом у реки ул", "ДРУ"},
        // Quotes, digits and signs neither start nor end a word.
        {"АББРЕВИАТУРА:Форма", "товарищество \"Рассвет\" 2000", "ТР"},
        {"АББРЕВИАТУРА:Форма", "  .начало конец", "НК"},
        {"АББРЕВИАТУРА:Форма", "", ""},
        // A legal entity keeps its name.
        {"АББРЕВИАТУРА:Продавец.ЮрЛицо", "общество с ограниченной ответственностью", "общество с ограниченной ответственностью"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Styled(c.value, c.field), c.styled) << c.field.toStdString() << " / " << c.value.toStdString();
}

TEST_F(TextStyleTest, UsStateCodes)
{
    struct Case {
        QString name;
        QString text;
        QString code;
    };
    const std::vector<Case> cases = {
        {"STATE", "New York", "NY"},
        {"Client State", "\"maine\"", "ME"},
        {"STATE", "District of Columbia", "DC"},
        {"STATE", "Alaska", "AK"},
        {"STATE", "Hawaii", "HI"},
        {"STATE", "West Virginia", "WV"},
        {"STATE", "Ontario", ""},
        {"REGION", "Maine", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CParser::GetUsStateCode(c.name, c.text), c.code) << c.name.toStdString() << " / " << c.text.toStdString();

    // Through the abbreviation style: the state code, or the word rule without STATE.
    EXPECT_EQ(Styled(QStringLiteral("New York"), QStringLiteral("ABBR:STATE")), QStringLiteral("NY"));
    EXPECT_EQ(Styled(QStringLiteral("Maine"), QStringLiteral("ABBR:STATE")), QStringLiteral("ME"));
    EXPECT_EQ(Styled(QStringLiteral("New York"), QStringLiteral("ABBR:CITY")), QStringLiteral("NY"));
    EXPECT_EQ(Styled(QStringLiteral("Maine"), QStringLiteral("ABBR:CITY")), QStringLiteral("M"));
}

TEST_F(TextStyleTest, StylesThroughTheExpander)
{
    AddVariable(QStringLiteral("Продавец"), QStringLiteral("иванов иван иванович"));
    AddVariable(QStringLiteral("Форма"), QStringLiteral("закрытое акционерное общество"));
    struct Case {
        QString text;
        QString html;
    };
    const std::vector<Case> cases = {
        {"{ПРОДАВЕЦ}", "ИВАНОВ ИВАН ИВАНОВИЧ"},
        {"{Продавец}", "Иванов иван иванович"},
        {"{продавец}", "иванов иван иванович"},
        {"{ИНИЦИАЛЫ:продавец}", "И.И.И."},
        {"{АББРЕВИАТУРА:форма}", "ЗАО"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.html) << c.text.toStdString();
}

TEST_F(TextStyleTest, BlockCells)
{
    struct Case {
        QString field;
        ProgramId program;
        int mode;
        QString html;
    };
    const QString compose = QStringLiteral("</SPAN><SPAN STYLE='cursor:default;vertical-align:top;width:");
    const QString change = QStringLiteral("</SPAN><SPAN STYLE='cursor:hand;vertical-align:top;width:");
    const std::vector<Case> cases = {
        {"БЛОК: 30 ЖИР ПРАВ", ProgramId::A, ViewModeCompose, compose + "30%;text-align:right;font-weight:bold;'>"},
        {"ЖИР ПРАВ БЛОК:", ProgramId::A, ViewModeCompose, compose + "0%;text-align:right;font-weight:bold;'>"},
        {"БЛОК: 50", ProgramId::A, ViewModeChangeTemplate, change + "50%;'>"},
        {"КУРСИВ ПОДЧЕРК ЦЕНТР БЛОК: 25", ProgramId::A, ViewModeCompose,
         compose + "25%;text-align:center;font-style:italic;"
                   "border-bottom-style:solid;border-bottom-color:black;border-bottom-width:1px;'>"},
        {"NORMAL LEFT BLOCK: 40", ProgramId::A, ViewModeCompose,
         compose + "40%;text-align:left;font-style:normal;font-weight:normal;'>"},
        // Program B: the weight words add nothing.
        {"БЛОК: 30 ЖИР ПРАВ", ProgramId::B, ViewModeCompose, compose + "30%;text-align:right;'>"},
        {"NORMAL BLOCK: 40", ProgramId::B, ViewModeCompose, compose + "40%;font-style:normal;'>"},
        // A width beyond the line is kept to it.
        {"БЛОК: 250", ProgramId::A, ViewModeCompose, compose + "100%;'>"},
        {"БЛОК: -5", ProgramId::A, ViewModeCompose, compose + "0%;'>"},
        // A numbered cell starts with its number, the first in this composition.
        {"WITHNUMBEROFCLAUSE БЛОК: 45", ProgramId::A, ViewModeCompose,
         "</SPAN><SPAN STYLE='cursor:hand;vertical-align:top;width:5%;text-align:right;'>"
         "1.&nbsp;&nbsp;" +
             change + "45%;'>"},
    };
    for (const Case& c : cases) {
        SetCurrentProgram(c.program);
        doc.m_nComposeMode = c.mode;
        composition.openBlock = 0;
        const CMyCommand command = Command(c.field);
        ASSERT_EQ(command.kind, kCmdBlock) << c.field.toStdString();
        CParser parser(&doc, &composition);
        EXPECT_EQ(parser.EvaluateCommand(command), c.html) << c.field.toStdString();
        EXPECT_EQ(composition.openBlock, 1) << c.field.toStdString();
        doc.body.calcVariables.items.RemoveAll();
    }
}

// Numbered cells count on through one composition, each showing its number,
// never the text of a field; the count is the calculation variable
// NUMBEROFCLAUSE, which the text can read and set.
TEST_F(TextStyleTest, NumberedBlockCellsCountOnAndShowNoFieldText)
{
    SetCurrentProgram(ProgramId::A);
    doc.m_nComposeMode = ViewModeCompose;
    doc.body.calcVariables.items.RemoveAll();
    CParser parser(&doc, &composition);
    const struct {
        const char* text;
        const char* numbers; // the cells' numbers in order, as "n.&nbsp;&nbsp;"
    } cases[] = {
        {"{БЛОК: 40 WITHNUMBEROFCLAUSE}один{БЛОК: 60}без номера{WITHNUMBEROFCLAUSE БЛОК: 40}два", "1 2"},
        {"{WITHNUMBEROFCLAUSE БЛОК: 50}три{WITHNUMBEROFCLAUSE БЛОК: 50}четыре", "3 4"},
        // The text may set the count: the next cell goes on from there.
        {"{NUMBEROFCLAUSE=9}{WITHNUMBEROFCLAUSE БЛОК: 50}десять ({NUMBEROFCLAUSE})", "10"},
    };
    for (const auto& c : cases) {
        const QString page = parser.Parse(QString::fromUtf8(c.text));
        SCOPED_TRACE(page.toStdString());
        EXPECT_FALSE(page.contains(QLatin1Char('{')));
        EXPECT_FALSE(page.contains(QLatin1Char('}')));
        EXPECT_FALSE(page.contains(QStringLiteral("NUMBEROFCLAUSE")));
        for (const QString& n : QString::fromUtf8(c.numbers).split(QLatin1Char(' ')))
            EXPECT_TRUE(page.contains(QStringLiteral("text-align:right;'>") + n + QStringLiteral(".&nbsp;&nbsp;")))
                << n.toStdString();
    }
    EXPECT_TRUE(parser.Parse(QStringLiteral("{NUMBEROFCLAUSE}")).contains(QStringLiteral("10")));
}

} // namespace
