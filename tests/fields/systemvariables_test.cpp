// System variables: every name, for a document created on Friday 5 January
// 2024, and what reaches the page through the expander.
#include "fieldtest.h"
#include "document/appstate.h"
#include "fields/fieldtext.h"
#include "platform/oledate.h"
#include "platform/program.h"

namespace {

using fieldtest::FieldsTest;

// System asks the variable lookup directly, while the inherited Expand runs a whole text through
// the expander. The fixture fixes the document's dates, so the expected values do not depend on
// the day of the run.
class SystemVariableTest : public FieldsTest {
protected:
    void SetUp() override
    {
        // Half a minute before midnight: code that rounded the moment up to a day would give the
        // 6th.
        SetCreation(QDateTime(QDate(2024, 1, 5), QTime(23, 59, 30)));
        CPun& root = doc.body.settingsTree.header;
        // The period lives in the root header as OLE date numbers, the start in real1 and the end
        // in real2. STARTDATE and ENDDATE are read from there.
        root.real1 = *OleDateFromDate(QDate(2024, 1, 1));
        root.real2 = *OleDateFromDate(QDate(2024, 12, 31));
        doc.registrationNumber = QStringLiteral("17");
    }
    void TearDown() override
    {
        SetCurrentProgram(ProgramId::A);
    }

    // Creation time and document date are set together from one moment, so the two cannot disagree
    // within a test.
    void SetCreation(const QDateTime& moment)
    {
        doc.creationTime = moment;
        doc.documentDate = CDaty(moment);
    }

    // The system variable of a field text, as the lookup asks for it.
    QString System(const QString& fieldText)
    {
        // A new parser for each call, so that no state is carried from one field to the next.
        CParser parser(&doc, &composition);
        return parser.GetSystemVariable(Command(fieldText));
    }
};

TEST_F(SystemVariableTest, EveryName)
{
    struct Case {
        QString field;
        QString value;
    };
    // Names match in any letter case, but for the year the first letter picks the length: "Year"
    // gives 2024, while "year" and "yEAR" give 24, and "текущийгод" follows the same rule. The
    // name also picks the language of the words, English for YEAR and Russian for ТекущийГод. An
    // unknown name gives an empty text.
    const std::vector<Case> cases = {
        {"ДатаДокумента", "05.01.2024"},
        {"датадокумента", "05.01.2024"},
        {"Дата Составления", "05.01.2024"},
        {"ВерсияФормата", "50406"},
        {"ADFHANDLER", "0"},
        {"DateOfDocument", "05.01.2024"},
        {"TODAY", "05.01.2024"},
        {"STARTDATE", "01.01.2024"},
        {"EndDate", "31.12.2024"},
        {"НомерДокумента", "17"},
        {"NUMBEROFDOCUMENT", "17"},
        {"DocumentNumber", "17"},
        {"NUMBEROFSECTION", "0"},
        {"DAY", "05"},
        {"ПРОПИСЬЮ:DAY", "пятое"},
        {"DAYTH", "5th"},
        {"ПРОПИСЬЮ:DAYTH", "пятое"},
        {"DAYINWORDS", "пятое"},
        {"DAYOFWEEK", "пятница"},
        {"MONTH", "01"},
        {"ПРОПИСЬЮ:MONTH", "января"},
        {"YEAR", "2024"},
        {"Year", "2024"},
        {"year", "24"},
        {"yEAR", "24"},
        {"ПРОПИСЬЮ:YEAR", "two thousand twenty-four"},
        {"INWORDS:YEAR", "two thousand twenty-four"},
        {"ТекущийДень", "05"},
        {"ПРОПИСЬЮ:ТекущийДень", "пятое"},
        {"ТекущийДеньНедели", "пятое"},
        {"ТекущийМесяц", "01"},
        {"ПРОПИСЬЮ:ТекущийМесяц", "января"},
        {"ТЕКУЩИЙГОД", "2024"},
        {"ТекущийГод", "2024"},
        {"текущийгод", "24"},
        {"ПРОПИСЬЮ:ТекущийГод", "две тысячи двадцать четвертого года"},
        {"ТЕКУЩЕЕ", ""},
        {"Сумма", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System(c.field), c.value) << c.field.toStdString();
}

TEST_F(SystemVariableTest, ClauseNumberComesFromTheComposer)
{
    EXPECT_EQ(System(QStringLiteral("НомерПункта")), QString()); // no composer: no numbers

    // The composition of a page numbers the clause of its numbering style.
    struct NumberingComposition : CComposition {
        // The style is put into the answer so that the test can see which one was asked for: style
        // 3 gives "3.2.".
        QString ClauseNumber(int style) const override { return QStringLiteral("%1.2.").arg(style); }
    } numbering;
    // The composition is captured by reference, so each call sees the numberingStyle set just
    // before it.
    const auto number = [&] {
        CParser parser(&doc, &numbering);
        return parser.GetSystemVariable(Command(QStringLiteral("НомерПункта")));
    };
    numbering.numberingStyle = 3;
    EXPECT_EQ(number(), QStringLiteral("3.2."));
    numbering.numberingStyle = 0;
    // ClauseNumber would answer "0.2." here, so the empty result shows that style 0 means no
    // numbering and its answer is not used.
    EXPECT_EQ(number(), QString());
}

TEST_F(SystemVariableTest, ProgramBHandler)
{
    // Only the handler number depends on the program; the format version stays the same. TearDown
    // switches back to A.
    SetCurrentProgram(ProgramId::B);
    EXPECT_EQ(System(QStringLiteral("ADFHANDLER")), QStringLiteral("1"));
    EXPECT_EQ(System(QStringLiteral("ВерсияФормата")), QStringLiteral("50406"));
}

TEST_F(SystemVariableTest, PeriodInTheLongForm)
{
    // The value 1 in the root header switches both period bounds from "01.01.2024" to the form
    // with the month in words.
    doc.body.settingsTree.header.number = 1;
    EXPECT_EQ(System(QStringLiteral("STARTDATE")), QStringLiteral("1 января 2024 г."));
    EXPECT_EQ(System(QStringLiteral("ENDDATE")), QStringLiteral("31 декабря 2024 г."));
    // A period bound that is no date gives nothing.
    doc.body.settingsTree.header.real1 = 1e12;
    EXPECT_EQ(System(QStringLiteral("STARTDATE")), QString());
}

TEST_F(SystemVariableTest, EnglishYearsInWords)
{
    struct Case {
        int year;
        QString words;
    };
    // Years of the 2000s are read in thousands, the others in pairs of digits: 1998 is 19 and 98.
    // A second pair below ten gets "oh", as in 1905, and a second pair of zeros becomes "hundred",
    // as in 1900 and 2100.
    const std::vector<Case> cases = {
        {2000, "two thousand"},
        {2008, "two thousand eight"},
        {1998, "nineteen ninety-eight"},
        {1905, "nineteen oh five"},
        {1900, "nineteen hundred"},
        {2100, "twenty-one hundred"},
    };
    for (const Case& c : cases) {
        SetCreation(QDateTime(QDate(c.year, 6, 1), QTime(12, 0)));
        EXPECT_EQ(System(QStringLiteral("ПРОПИСЬЮ:YEAR")), c.words) << c.year;
    }
}

TEST_F(SystemVariableTest, RussianYearsInWordsAreOrdinals)
{
    struct Case {
        int year;
        QString words;
    };
    // Only the last numeral that is not zero becomes an ordinal: 2040 ends in "сорокового" and
    // 1998 in "восьмого". For 2000 the thousands are the last, so the whole year becomes one word.
    const std::vector<Case> cases = {
        {2040, "две тысячи сорокового года"},
        {2000, "двухтысячного года"},
        {1998, "одна тысяча девятьсот девяносто восьмого года"},
    };
    for (const Case& c : cases) {
        SetCreation(QDateTime(QDate(c.year, 6, 1), QTime(12, 0)));
        EXPECT_EQ(System(QStringLiteral("ПРОПИСЬЮ:ТекущийГод")), c.words) << c.year;
    }
}

TEST_F(SystemVariableTest, DatesAreTheDocumentsNotTheClocks)
{
    // A document created on another day keeps that day.
    SetCreation(QDateTime(QDate(2001, 3, 9), QTime(8, 0)));
    // Neither the default creation day nor the current day may show up in these fields: all of
    // them follow the moment set above.
    EXPECT_EQ(Expand(QStringLiteral("{ДатаДокумента} {DAY}.{MONTH}.{YEAR} {ДЕНЬНЕДЕЛИ:датадокумента}")),
              QStringLiteral("09.03.2001 09.03.2001 пятница"));
}

TEST_F(SystemVariableTest, ThroughTheExpander)
{
    struct Case {
        QString text;
        QString html;
    };
    // In {МЕСЯЦПРОПИСЬЮ:датадокумента} a system variable is the argument of a field function: the
    // name first gives 05.01.2024 and the function makes "января" of it. Text outside the braces
    // passes through unchanged.
    const std::vector<Case> cases = {
        {"{ДатаДокумента}", "05.01.2024"},
        {"{ВерсияФормата}", "50406"},
        {"{DAY}.{MONTH}.{year}", "05.01.24"},
        {"«{ПРОПИСЬЮ:текущийдень}» {ПРОПИСЬЮ:текущиймесяц}", "«пятое» января"},
        {"{текущийденьнедели}|{ПРОПИСЬЮ:текущийдень}", "пятое|пятое"},
        {"{МЕСЯЦПРОПИСЬЮ:датадокумента}", "января"},
        {"{DAYTH:today}", "5th"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.html) << c.text.toStdString();
}

TEST_F(SystemVariableTest, TemplateVariablesOfSystemNamesAreNeverRead)
{
    // The system name is looked up first, so the value 01.02.2003 is never reached.
    AddVariable(QStringLiteral("ДатаДокумента"), QStringLiteral("01.02.2003"));
    AddVariable(QStringLiteral("Текущее"), QStringLiteral("из шаблона"));
    EXPECT_EQ(Expand(QStringLiteral("{ДатаДокумента}")), QStringLiteral("05.01.2024"));
    // A name holding ТЕКУЩ that is none of the four goes on to the template.
    EXPECT_EQ(Expand(QStringLiteral("{текущее}")), QStringLiteral("из шаблона"));
}

TEST_F(SystemVariableTest, RegistrationNumberIsText)
{
    doc.registrationNumber = QStringLiteral("12<3>");
    // The number goes into HTML, so its angle brackets have to be escaped or they would be read as
    // a tag.
    EXPECT_EQ(System(QStringLiteral("НомерДокумента")), QStringLiteral("12&lt;3&gt;"));
}

// A text composed for editing by hand marks where a field put the document's
// number, so that its filing can put the number the record gets there; other
// modes, other fields and a number used inside a condition are not marked.
TEST_F(SystemVariableTest, TheNumberIsMarkedInATextComposedForEditing)
{
    const auto u = [](const char* text) { return QString::fromUtf8(text); };
    // The text is composed before the document has a number, so the expected markers are empty and
    // so is their data-composed.
    doc.registrationNumber.clear();
    // In the ЕСЛИ row the empty number has to equal "" for the branch to be taken. Marker text
    // inside the comparison would make it unequal, which is why a condition gets the bare value.
    const struct {
        int mode;
        const char* text;
        const char* expanded;
    } cases[] = {
        {ViewModeEditText, "№ {НОМЕРДОКУМЕНТА}.", "№ <SPAN class=tervik-number data-composed=\"\"></SPAN>."},
        {ViewModeEditText, "№ { номердокумента }", "№ <SPAN class=tervik-number data-composed=\"\"></SPAN>"},
        {ViewModeEditText, "{DocumentNumber}", "<SPAN class=tervik-number data-composed=\"\"></SPAN>"},
        {ViewModeEditText, "{ЕСЛИ: НОМЕРДОКУМЕНТА = \"\" ТО \"без номера\"}", "без номера"},
        {ViewModeEditText, "{ДАТАДОКУМЕНТА}", "05.01.2024"},
        {ViewModeCompose, "№ {НОМЕРДОКУМЕНТА}.", "№ ."},
        {ViewModeChangeTemplate, "№ {НОМЕРДОКУМЕНТА}.", "№ ."},
    };
    for (const auto& c : cases) {
        doc.m_nComposeMode = c.mode;
        EXPECT_EQ(Expand(u(c.text)), u(c.expanded)) << c.text;
    }
    doc.m_nComposeMode = 0;

    // Filing puts the record's number into every marker that still shows the
    // number the text was composed with.
    const struct {
        const char* page;
        // The number the document holds at filing. It is used only for markers without
        // data-composed.
        const char* shown;
        const char* filed;
        const char* result;
    } filings[] = {
        {"№ <SPAN class=tervik-number data-composed=\"\"></SPAN>.", "", "5",
         "№ <SPAN class=tervik-number data-composed=\"\">5</SPAN>."},
        {"<p>№ <span class=\"tervik-number\"></span> и <span class=\"tervik-number\"></span></p>", "", "7-К",
         "<p>№ <span class=\"tervik-number\">7-К</span> и <span class=\"tervik-number\">7-К</span></p>"},
        {"№ <span class=\"tervik-number\"><b>15</b></span>", "15", "5", "№ <span class=\"tervik-number\">5</span>"},
        {"№ <span class=\"tervik-number\">3 по ручному</span>", "", "5",
         "№ <span class=\"tervik-number\">3 по ручному</span>"},
        {"№ <span class=\"tervik-number\">15</span>", "15", "1<2>", "№ <span class=\"tervik-number\">1&lt;2&gt;</span>"},
        {"№ <span class=\"other\"></span>", "", "5", "№ <span class=\"other\"></span>"},
        // Filed again with the window as it was composed (the document holds
        // the first record's number now): the marker's own number decides.
        {"№ <span class=\"tervik-number\" data-composed=\"\"></span>", "5", "6",
         "№ <span class=\"tervik-number\" data-composed=\"\">6</span>"},
        {"№ <span class=\"tervik-number\" data-composed=\"1&lt;2&gt;\">1&lt;2&gt;</span>", "5", "6",
         "№ <span class=\"tervik-number\" data-composed=\"1&lt;2&gt;\">6</span>"},
        {"№ <span class=\"tervik-number\" data-composed=\"\">3 по ручному</span>", "5", "6",
         "№ <span class=\"tervik-number\" data-composed=\"\">3 по ручному</span>"},
    };
    for (const auto& f : filings)
        EXPECT_EQ(fieldtext::WithDocumentNumber(u(f.page), u(f.shown), u(f.filed)), u(f.result)) << f.page;
}

} // namespace
