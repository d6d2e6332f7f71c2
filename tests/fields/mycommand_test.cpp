// The field command parser: kinds, names, modifiers, the keyword tables, case
// suffixes, name styles and index suffixes, as tables of cases.
#include "fieldtest.h"

namespace {

using fieldtest::FieldsTest;

// Checks what CMyCommand::Parse makes of a field text, without evaluating it or producing page
// output. Each table row goes through the fixture's Command, which parses into a fresh command
// bound to the test document, and the members left by the parse are compared: kind, name, literal,
// modifiers, format, case, style and index numbers. No variables are added to the document, so the
// outcomes rest on the wording of the text alone. The two keyword tables share CheckKeywords, and
// the last test reuses one command after Reset.
class CommandTest : public FieldsTest {};

// Rows are checked in loops, so a failure message has to carry the field text to show which row it
// came from.
std::string Label(const QString& text) { return "field text: " + text.toStdString(); }

// ---- kinds ------------------------------------------------------------------

TEST_F(CommandTest, KindsOfFieldTexts)
{
    struct Case {
        QString text;
        int kind;
        QString name;
    };
    // A variable's name loses its blanks and turns to capitals, a picture name keeps its blanks
    // (LOGO . PNG), and register keywords and closing words such as :Шрифт keep their spelling. A
    // colon outweighs an equals sign, so А=1:Б is the variable Б and not an assignment. ЕСЛИ needs
    // a colon or blank after it, hence ЕслиВариант is a variable. In a dotted name the last part
    // decides: ЮрЛицо.Имя is a first name, ЮрЛицо.Директор a plain variable.
    const std::vector<Case> cases = {
        {"Должность", kCmdVariable, "ДОЛЖНОСТЬ"},
        {"сумма договора", kCmdVariable, "СУММАДОГОВОРА"},
        {"Наименование", kCmdVariable, "НАИМЕНОВАНИЕ"},
        {"125,50", kCmdNumber, ""},
        {"-3", kCmdNumber, ""},
        {"\"текст\"", kCmdQuotedText, ""},
        {"ЕСЛИ: А = Б ТО В", kCmdCondition, ""},
        {"Если А ТО Б", kCmdCondition, ""},
        {"IF: A THEN B", kCmdCondition, ""},
        {"ЕслиВариант", kCmdVariable, "ЕСЛИВАРИАНТ"},
        {"Рисунок.JPG", kCmdImageFile, "РИСУНОК.JPG"},
        {"logo . png", kCmdImageFile, "LOGO . PNG"},
        {"логотип.jpg: 150", kCmdImagePrefix, "логотип.jpg: 150"},
        {"JPG:Фото", kCmdVariable, "ФОТО"},
        {"Срок = Дата + 30", kCmdAssignment, "СРОК=ДАТА+30"},
        {"А=1:Б", kCmdVariable, "Б"},
        {"ТаблицаЖурнала", kCmdRegisterTable, "ТаблицаЖурнала"},
        {"ТАБЛИЦАОПИСИДЕЛА", kCmdRegisterTable, "ТАБЛИЦАОПИСИДЕЛА"},
        {"ListOfDocuments", kCmdRegisterTable, "ListOfDocuments"},
        {"TABLEOFARCHIVE", kCmdRegisterTable, "TABLEOFARCHIVE"},
        {"TableOfRegister", kCmdRegisterTable, "TableOfRegister"},
        {"Таблица Контроля", kCmdControlTable, "ТаблицаКонтроля"},
        {"КоличествоЗаписей", kCmdRecordCount, "КоличествоЗаписей"},
        {"AMOUNTOFRECORDS", kCmdRecordCount, "AMOUNTOFRECORDS"},
        {"NumberOfRecords", kCmdRecordCount, "NumberOfRecords"},
        {"EndOfTable", kCmdTableEnd, "EndOfTable"},
        {"КонецТаблицы", kCmdTableEnd, "КонецТаблицы"},
        {"Ж:", kCmdLiteralMarkup, ""},
        {":ЖК", kCmdLiteralMarkup, ""},
        {"ЖИР:", kCmdVariable, ""},
        {"ROW:", kCmdRow, "ROW:"},
        {"строка:", kCmdRow, "СТРОКА:"},
        {"TABLE: 50%", kCmdTableStart, "TABLE:50%"},
        {"Таблица:", kCmdTableStart, "ТАБЛИЦА:"},
        {":TABLE", kCmdTableEnd, "TABLE"},
        {":таблица", kCmdTableEnd, "таблица"},
        {"шрифт: красный", kCmdFontStart, "ШРИФТ:КРАСНЫЙ"},
        {"FONT:RED", kCmdFontStart, "FONT:RED"},
        {":FONT", kCmdFontEnd, "FONT"},
        {":Шрифт", kCmdFontEnd, "Шрифт"},
        {"фон: желтый", kCmdBackgroundStart, "ФОН:ЖЕЛТЫЙ"},
        {"BACKGROUND:YELLOW", kCmdBackgroundStart, "BACKGROUND:YELLOW"},
        {":BACKGROUND", kCmdBackgroundEnd, "BACKGROUND"},
        {"БЛОК: 30 ЖИР ПРАВ", kCmdBlock, "БЛОК:30ЖИРПРАВ"},
        {"block:50", kCmdBlock, "BLOCK:50"},
        {"Продавец.ЮрЛицо", kCmdLegalEntity, "ПРОДАВЕЦ.ЮРЛИЦО"},
        {"ЮридическоеЛицо", kCmdLegalEntity, "ЮРИДИЧЕСКОЕЛИЦО"},
        {"ЮрЛицо.Директор", kCmdVariable, "ЮРЛИЦО.ДИРЕКТОР"},
        {"Покупатель.ФизЛицо", kCmdFullName, "ПОКУПАТЕЛЬ.ФИЗЛИЦО"},
        {"ФизическоеЛицо", kCmdFullName, "ФИЗИЧЕСКОЕЛИЦО"},
        {"ФИОДиректора", kCmdFullName, "ФИОДИРЕКТОРА"},
        {"Фамилия", kCmdSurname, "ФАМИЛИЯ"},
        {"ИмяКлиента", kCmdFirstName, "ИМЯКЛИЕНТА"},
        {"ЮрЛицо.Имя", kCmdFirstName, "ЮРЛИЦО.ИМЯ"},
        {"PageNumber", kCmdPageNumber, "PAGENUMBER"},
        {"Номер Страницы", kCmdPageNumber, "НОМЕРСТРАНИЦЫ"},
        {"PAGETOTAL", kCmdPageTotal, "PAGETOTAL"},
        {"КоличествоСтраниц", kCmdPageTotal, "КОЛИЧЕСТВОСТРАНИЦ"},
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.text);
        EXPECT_EQ(command.kind, c.kind) << Label(c.text);
        EXPECT_EQ(command.name, c.name) << Label(c.text);
    }
}

TEST_F(CommandTest, LiteralsOfQuotedTextsNumbersAndMarkup)
{
    struct Case {
        QString text;
        int kind;
        QString literal;
    };
    const QString pageBreak = QStringLiteral("<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p>");
    // A quoted text without its closing quote runs to the end. A number loses its outer blanks but
    // keeps the inner one in "1 200". Markup letters each give a tag in its own pair of double
    // quotes, in the order written: КЧ: gives italic, then underline. A colon in front makes them
    // closing tags, and a lone colon is markup with an empty literal.
    const std::vector<Case> cases = {
        {"\"по факту\"", kCmdQuotedText, "по факту"},
        {"\"без конца", kCmdQuotedText, "без конца"},
        {"  1 200 ", kCmdNumber, "1 200"},
        {"", kCmdLiteralMarkup, "&nbsp;"},
        {"/", kCmdLiteralMarkup, "<br>"},
        {"\\", kCmdLiteralMarkup, "<br>"},
        {"%", kCmdLiteralMarkup, pageBreak},
        {"Ж:", kCmdLiteralMarkup, "\"<B>\""},
        {"b:", kCmdLiteralMarkup, "\"<B>\""},
        {"КЧ:", kCmdLiteralMarkup, "\"<I>\"\"<U>\""},
        {":ЖК", kCmdLiteralMarkup, "\"</B>\"\"</I>\""},
        {"BIU:", kCmdLiteralMarkup, "\"<B>\"\"<I>\"\"<U>\""},
        {":", kCmdLiteralMarkup, ""},
        {"ЖЖЖЖЖЖ:", kCmdVariable, ""}, // seven characters: no markup
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.text);
        EXPECT_EQ(command.kind, c.kind) << Label(c.text);
        EXPECT_EQ(command.literal, c.literal) << Label(c.text);
    }
}

TEST_F(CommandTest, PreparedText)
{
    struct Case {
        QString field;
        QString text;
    };
    // The prepared text depends on the kind: a plain variable is put in capitals, while a text
    // with modifiers or an equals sign keeps its letters and loses only blanks. Outer quotes and
    // braces are taken off. In a condition the line break becomes one blank and the blanks between
    // words stay, since they separate ТО from its neighbours.
    const std::vector<Case> cases = {
        {"  Р: Должность  ", "Р:Должность"},
        {"сумма договора", "СУММАДОГОВОРА"},
        {"a=b c", "a=bc"},
        {"\"в кавычках\"", "в кавычках"},
        {"{Сумма}", "СУММА"},
        {"ЕСЛИ:\r\nА ТО Б", "ЕСЛИ: А ТО Б"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Command(c.field).text, c.text) << Label(c.field);
}

TEST_F(CommandTest, CellAttributes)
{
    // Words before ЯЧЕЙКА: stay in the name. Only the list after the colon is split at its commas,
    // and the slots it does not reach stay empty, here the last two.
    const CMyCommand cell = Command(QStringLiteral("жир центр #ffff00 ячейка: 1, 0, 1, 0, 30%"));
    EXPECT_EQ(cell.kind, kCmdCell);
    EXPECT_EQ(cell.name, QStringLiteral("ЖИРЦЕНТР#FFFF00ЯЧЕЙКА:1,0,1,0,30%"));
    const std::array<QString, 7> expected = {"1", "0", "1", "0", "30%", "", ""};
    EXPECT_EQ(cell.cellAttributes, expected);

    // There are seven slots, so the eighth and ninth values are dropped without an error.
    const CMyCommand full = Command(QStringLiteral("CELL:1,2,3,4,5,6,7,8,9"));
    const std::array<QString, 7> seven = {"1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(full.cellAttributes, seven);
}

// ---- the keyword tables -------------------------------------------------------

struct KeywordCase {
    QString modifiers; // put before the name "Сумма"
    // 0 when no modifier sets a format, as with ИНИЦИАЛЫ:, which changes the name style instead.
    int format;
    // 1 is the value a command starts with. Some English keywords turn it to 0, such as CURRENCY:,
    // while others, such as LONG:, leave it.
    int russianWords;
    int nameStyle;     // 103 is the style of "Сумма" itself
    // 0 when no part of the value is asked for. The index suffixes in square brackets set the same
    // member.
    int partSelector;
    QString left;      // modifiers after the parse
};

// Appends one fixed name to the modifiers, so that whatever differs between rows comes from the
// keywords. The parse step is passed in as a function because Command is a protected member of the
// fixture and out of reach for a free function.
void CheckKeywords(const std::vector<KeywordCase>& cases, const std::function<CMyCommand(const QString&)>& parse)
{
    for (const KeywordCase& c : cases) {
        // The modifiers end in a colon, and the text after the last colon is the name:
        // ЦЕЛОЕ:ПРОПИСЬЮ: gives "ЦЕЛОЕ:ПРОПИСЬЮ:Сумма", with the name СУММА.
        const QString field = c.modifiers + QStringLiteral("Сумма");
        const CMyCommand command = parse(field);
        EXPECT_EQ(command.kind, kCmdVariable) << Label(field);
        EXPECT_EQ(command.name, QStringLiteral("СУММА")) << Label(field);
        EXPECT_EQ(command.format, c.format) << Label(field);
        EXPECT_EQ(command.russianWords, c.russianWords) << Label(field);
        EXPECT_EQ(command.nameStyle, c.nameStyle) << Label(field);
        EXPECT_EQ(command.partSelector, c.partSelector) << Label(field);
        EXPECT_EQ(command.modifiers, c.left) << Label(field);
        // Many keywords begin with a letter that is a case suffix when it stands alone, such as И
        // in ИМЯ or Д in ДЕНЬ. They must not be taken for one.
        EXPECT_EQ(command.fieldCase, kCaseNone) << Label(field);
    }
}

TEST_F(CommandTest, FirstKeywordTable)
{
    // ПРОПИСЬЮ: is the one known keyword here that stays in the modifiers. Alone it gives format
    // 1; beside ЦЕЛОЕ: (9) it gives 11 in either order, and beside ГОД: it turns 31 into 32.
    // ДРОБЬПРОПИСЬЮ: written as one word is a keyword of its own with 5, while ДРОБЬ:ПРОПИСЬЮ:
    // gives 10. ИМЯ: alone sets format 35, but after ИНИЦИАЛЫ: it leaves the format at 0 and sets
    // part selector 114.
    const std::vector<KeywordCase> cases = {
        {"ВАЛЮТАПРОПИСЬЮ:", 14, 1, 103, 0, ""},
        {"ДРОБЬПРОПИСЬЮ:", 5, 1, 103, 0, ""},
        {"ЦЕЛАЯЧАСТЬ:", 9, 1, 103, 0, ""},
        {"целое:", 9, 1, 103, 0, ""},
        {"ДРОБНАЯЧАСТЬ:", 4, 1, 103, 0, ""},
        {"ДРОБЬ:", 4, 1, 103, 0, ""},
        {"ВАЛЮТА:", 12, 1, 103, 0, ""},
        {"ФОРМАТ:", 37, 1, 103, 0, ""},
        {"СЛИТНО:", 40, 1, 103, 0, ""},
        {"SOLIDWORD:", 40, 1, 103, 0, ""},
        {"DOLLARS:", 13, 1, 103, 0, ""}, // the first table takes it: the language stays
        {"ДЛИННАЯ:", 3, 1, 103, 0, ""},
        {"КОРОТКАЯ:", 2, 1, 103, 0, ""},
        {"КРАТКАЯ:", 2, 1, 103, 0, ""},
        {"ДЕНЬ:", 25, 1, 103, 0, ""},
        {"ДЕНЬПРОПИСЬЮ:", 26, 1, 103, 0, ""},
        {"DAYTH:", 28, 1, 103, 0, ""},
        {"ДЕНЬНЕДЕЛИ:", 27, 1, 103, 0, ""},
        {"МЕСЯЦПРОПИСЬЮ:", 30, 1, 103, 0, ""},
        {"МЕСЯЦ:", 29, 1, 103, 0, ""},
        {"ГОД:", 31, 1, 103, 0, ""},
        {"ГОДПРОПИСЬЮ:", 32, 1, 103, 0, ""},
        {"ПРОПИСЬЮ:", 1, 1, 103, 0, "ПРОПИСЬЮ"},
        {"ИНИЦИАЛЫ:", 0, 1, 7, 0, ""},
        {"ИНИЦИАЛЫ:ИМЯ:", 0, 1, 7, 114, ""},
        {"ИНИЦИАЛЫ:ОТЧЕСТВО:", 0, 1, 7, 115, ""},
        {"АББРЕВИАТУРА:", 0, 1, 6, 0, ""},
        {"ФАМИЛИЯ:", 34, 1, 103, 0, ""},
        {"ИМЯ:", 35, 1, 103, 0, ""},
        {"ОТЧЕСТВО:", 36, 1, 103, 0, ""},
        {"ПОЛНОЕНАЗВАНИЕ:", 8, 1, 103, 0, ""},
        {"СПИСОК:", 39, 1, 103, 0, ""},
        {"ВНИМАНИЕ:", 89, 1, 103, 0, ""},
        {"CAUTION:", 89, 1, 103, 0, ""},
        {"ПРИМЕЧАНИЕ:", 90, 1, 103, 0, ""},
        {"NOTE:", 90, 1, 103, 0, ""},
        {"ЧЕРЕЗЗАПЯТУЮ:", 42, 1, 103, 0, ""},
        {"СПИСКОМ:", 43, 1, 103, 0, ""},
        {"ИОФ:", 0, 1, 103, 110, ""},
        {"ИО:", 0, 1, 103, 111, ""},
        {"НАЗВАНИЕ:", 0, 1, 103, 113, ""},
        {"ОРГФОРМА:", 0, 1, 103, 112, ""},
        // ПРОПИСЬЮ: turns the format of the other pass into its words form.
        {"ЦЕЛОЕ:ПРОПИСЬЮ:", 11, 1, 103, 0, "ПРОПИСЬЮ"},
        {"ПРОПИСЬЮ:ЦЕЛОЕ:", 11, 1, 103, 0, "ПРОПИСЬЮ"},
        {"ДРОБЬ:ПРОПИСЬЮ:", 10, 1, 103, 0, "ПРОПИСЬЮ"},
        {"ГОД:ПРОПИСЬЮ:", 32, 1, 103, 0, "ПРОПИСЬЮ"},
        {"МЕСЯЦ:ПРОПИСЬЮ:", 30, 1, 103, 0, "ПРОПИСЬЮ"},
        {"DAYTH:ПРОПИСЬЮ:", 26, 1, 103, 0, "ПРОПИСЬЮ"},
        {"ВАЛЮТА:ПРОПИСЬЮ:", 14, 1, 103, 0, "ПРОПИСЬЮ"},
        // The words of the name parts are not confused with their dotted forms.
        {"Х.ИМЯ:", 0, 1, 103, 0, "Х.ИМЯ"},
    };
    CheckKeywords(cases, [this](const QString& text) { return Command(text); });
}

TEST_F(CommandTest, SecondKeywordTable)
{
    // INWORDS: combines with a number format as ПРОПИСЬЮ: does: FRACTION: is 4 and
    // INWORDS:FRACTION: is 10. It differs in that it is taken out of the modifiers and turns
    // russianWords to 0. FORMAT: gives 38 where the Russian ФОРМАТ: gives 37, so the two spellings
    // are not interchangeable.
    const std::vector<KeywordCase> cases = {
        {"CURRENCYINWORDS:", 14, 0, 103, 0, ""},
        {"DOLLARSINWORDS:", 14, 0, 103, 0, ""},
        {"CURRENCY:", 12, 0, 103, 0, ""},
        {"FORMAT:", 38, 0, 103, 0, ""},
        {"ORDINAL:", 17, 0, 103, 0, ""},
        {"ORDINALINWORDS:", 18, 0, 103, 0, ""},
        {"LONG:", 3, 1, 103, 0, ""},
        {"SHORT:", 2, 1, 103, 0, ""},
        {"CUSTOMDATE:", 33, 1, 103, 0, ""},
        {"DAY:", 25, 1, 103, 0, ""},
        {"DAYINWORDS:", 26, 1, 103, 0, ""},
        {"DAYOFWEEK:", 27, 1, 103, 0, ""},
        {"MONTHINWORDS:", 30, 1, 103, 0, ""},
        {"MONTH:", 29, 1, 103, 0, ""},
        {"YEAR:", 31, 1, 103, 0, ""},
        {"YEARINWORDS:", 32, 1, 103, 0, ""},
        {"FIRST:", 34, 1, 103, 0, ""},
        {"MIDDLE:", 35, 1, 103, 0, ""},
        {"LAST:", 36, 1, 103, 0, ""},
        {"INITIALS:", 0, 1, 7, 0, ""},
        {"ABBREVIATION:", 0, 1, 6, 0, ""},
        {"ABBR:", 0, 1, 6, 0, ""},
        {"INWORDS:", 1, 0, 103, 0, ""},
        {"INWORDS:FRACTION:", 10, 0, 103, 0, ""},
        {"ALIQUOT:INWORDS:", 11, 0, 103, 0, ""},
        {"ALIQUOT:", 9, 1, 103, 0, ""},
        {"FRACTION:", 4, 1, 103, 0, ""},
        // Third table: only the whole remaining modifiers.
        {"HE:", 81, 1, 103, 0, ""},
        {"HIS:", 82, 1, 103, 0, ""},
        {"HIM:", 83, 1, 103, 0, ""},
        {"HIMSELF:", 84, 1, 103, 0, ""},
    };
    CheckKeywords(cases, [this](const QString& text) { return Command(text); });
}

TEST_F(CommandTest, CaseSuffixes)
{
    struct Case {
        QString text;
        int fieldCase;
        int format;
        QString modifiers;
    };
    // The search order decides, not the order in the text: ПРОПИСЬЮ:Т:Р: gives the genitive,
    // because Р is looked for before Т. Letters match in either case. HE: alone sets format 81,
    // but in HE:Р: it is not the whole of the modifiers, so the format stays 0 and HE is left
    // over. An unknown letter such as X stays in the modifiers with no case set.
    const std::vector<Case> cases = {
        {"И:Должность", kCaseNominative, 0, ""},
        {"Р:Должность", kCaseGenitive, 0, ""},
        {"Д:Должность", kCaseDative, 0, ""},
        {"В:Должность", kCaseAccusative, 0, ""},
        {"Т:Должность", kCaseInstrumental, 0, ""},
        {"П:Должность", kCasePrepositional, 0, ""},
        {"р:Должность", kCaseGenitive, 0, ""},
        {"ПРОПИСЬЮ:В:Сумма", kCaseAccusative, 1, "ПРОПИСЬЮ"},
        {"ДРОБЬ:Д:Сумма", kCaseDative, 4, ""},
        {"ПРОПИСЬЮ:Т:Р:Сумма", kCaseGenitive, 1, "ПРОПИСЬЮ"}, // searched in the order И Р Д В Т П
        {"HE:Р:Имя", kCaseGenitive, 0, "HE"},
        {"ИНИЦИАЛЫ:П:ФИО", kCasePrepositional, 0, ""},
        {"X:Должность", kCaseNone, 0, "X"},
        {"Р:Т:Должность", kCaseGenitive, 0, "Т"},
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.text);
        EXPECT_EQ(command.fieldCase, c.fieldCase) << Label(c.text);
        EXPECT_EQ(command.format, c.format) << Label(c.text);
        EXPECT_EQ(command.modifiers, c.modifiers) << Label(c.text);
        // Compared as a bare number, since the row check above would still pass if one of the
        // named cases were given the value 5.
        EXPECT_NE(command.fieldCase, 5) << Label(c.text);
    }
    // The name style is read from the name alone, so the capital Р of the suffix has no part in
    // it.
    const CMyCommand position = Command(QStringLiteral("Р:Должность"));
    EXPECT_EQ(position.name, QStringLiteral("ДОЛЖНОСТЬ"));
    EXPECT_EQ(position.nameStyle, kStyleFirstCapital);
}

// ---- name styles and suffixes ---------------------------------------------------

TEST_F(CommandTest, NameStylesFromTheWayTheNameIsWritten)
{
    struct Case {
        QString text;
        int nameStyle;
        int firstNumber;
    };
    // Only the part after the last dot counts, so ДОГОВОР.сумма has no style. firstNumber repeats
    // the style for full names such as ФИО and ФизЛицо when it is one of the first two styles
    // here; for other names it stays 0. Trailing digits are trimmed before the last letter is
    // judged: ФамилиЯ21 loses the 1, then the 2, and ends in a capital again.
    const std::vector<Case> cases = {
        {"фИо", kStyleSmallThenCapital, kStyleSmallThenCapital},
        {"Продавец.фИзлицо", kStyleSmallThenCapital, kStyleSmallThenCapital},
        {"сУмма", kStyleSmallThenCapital, 0},
        {"ФИО", kStyleAllCapitals, kStyleAllCapitals},
        {"ПРОДАВЕЦ.ФИЗЛИЦО", kStyleAllCapitals, kStyleAllCapitals},
        {"СУММА", kStyleAllCapitals, 0},
        {"СУММА2", kStyleAllCapitals, 0},
        {"Фамилия", kStyleFirstCapital, 0},
        {"СуммаДоговора", kStyleFirstCapital, 0},
        {"ФамилиЯ", kStyleCapitalEnds, 0},
        {"ФамилиЯ21", kStyleCapitalEnds, 0},
        {"ФамилиЯ12", kStyleFirstCapital, 0}, // the 1 before the trimmed 2 stays
        {"ФамилиЯ0", kStyleFirstCapital, 0},  // a 0 is never trimmed
        {"сумма", 0, 0},
        {"Договор.сумма", 0, 0},
        {"договор.Сумма", kStyleFirstCapital, 0},
        {"ДОГОВОР.сумма", 0, 0},
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.text);
        EXPECT_EQ(command.nameStyle, c.nameStyle) << Label(c.text);
        EXPECT_EQ(command.firstNumber, c.firstNumber) << Label(c.text);
    }
}

TEST_F(CommandTest, IndexSuffixes)
{
    struct Case {
        QString text;
        QString name;
        int partSelector;
        // The same member that carries the style of a full name; here it holds the index, or the
        // start of a range.
        int firstNumber;
        int secondNumber;
    };
    const std::vector<Case> cases = {
        {"Список[2ПО5]", "СПИСОК", kPartLines, 2, 5},
        {"Адрес[2по40]", "АДРЕС", kPartLines, 2, 40},
        {"Список[3]", "СПИСОК", kPartCharacter, 3, 0},
        {"ИНН[-2]", "ИНН", kPartCharacter, -2, 0},
        {"ИНН[x]", "ИНН", kPartCharacter, 0, 0},
        {"Р:Адрес[1ПО20]", "АДРЕС", kPartLines, 1, 20},
        {"[Список]", "[СПИСОК]", 0, 0, 0},
        {"Список]", "СПИСОК]", 0, 0, 0},
        {"PAGENUMBER[2]", "PAGENUMBER[2]", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.text);
        EXPECT_EQ(command.name, c.name) << Label(c.text);
        EXPECT_EQ(command.partSelector, c.partSelector) << Label(c.text);
        EXPECT_EQ(command.firstNumber, c.firstNumber) << Label(c.text);
        EXPECT_EQ(command.secondNumber, c.secondNumber) << Label(c.text);
    }
}

TEST_F(CommandTest, PageFieldsLeaveTheirModifiersUnparsed)
{
    const CMyCommand command = Command(QStringLiteral("Р:PageNumber"));
    EXPECT_EQ(command.kind, kCmdPageNumber);
    // The colon is still there, whereas a parsed modifier comes out without it, as X does for
    // X:Должность. The letter Р therefore sets no case for a page number.
    EXPECT_EQ(command.modifiers, QStringLiteral("Р:"));
    EXPECT_EQ(command.fieldCase, kCaseNone);
}

TEST_F(CommandTest, PeriodKeywordsChooseTheLanguage)
{
    // 1 is also the value a command starts with, so the two English spellings below are the ones
    // that show a change.
    EXPECT_EQ(Command(QStringLiteral("ПериодЖурнала")).russianWords, 1);
    EXPECT_EQ(Command(QStringLiteral("PeriodOfArchive")).russianWords, 0);
    EXPECT_EQ(Command(QStringLiteral("PERIODOFREGISTER")).russianWords, 0);
    EXPECT_EQ(Command(QStringLiteral("PERIODOFREGISTER")).kind, kCmdPeriod);
}

// Reset returns the parse results to their starting values but not literal, date and document. A
// command used again can therefore still hold the literal of the text before.
TEST_F(CommandTest, ResetKeepsLiteralDateAndDocument)
{
    CMyCommand command = Command(QStringLiteral("\"текст\""));
    // Set by hand, because a quoted text gives the command no date. The day comes first:
    // 05.01.2024 is 5 January.
    command.date.SetDateText(QStringLiteral("05.01.2024"));
    command.Reset();
    EXPECT_EQ(command.kind, kCmdVariable);
    EXPECT_EQ(command.russianWords, 1);
    EXPECT_EQ(command.literal, QStringLiteral("текст"));
    EXPECT_EQ(command.date.GetDate(), QDate(2024, 1, 5));
    EXPECT_EQ(command.document, &doc);
    // Parses into the command just reset, to show that its earlier kind does not linger. ФИО in
    // capitals would by itself give the all-capitals style, but the ИНИЦИАЛЫ: modifier overrides
    // the style taken from the spelling.
    command.Parse(QStringLiteral("ИНИЦИАЛЫ:ФИО"));
    EXPECT_EQ(command.kind, kCmdFullName);
    EXPECT_EQ(command.nameStyle, kStyleInitials);
}

} // namespace
