// Agreement words: every key word and ending rule in each gender and number,
// the parties that choose the form (general phrases, persons, legal entities,
// numbers), and the English pronouns.
//
// The declension engine still passes most words of four and more letters
// through unrecognised (masculine); where a party's gender comes from such a
// word, the tests compare with the form that the engine's own answer for the
// word passed to it selects (GetPhraseGender), and the forms themselves are
// shown with parties the engine knows ("она", "оно", "они").
#include <QDir>

#include "common/testenv.h"
#include "declension/declension.h"
#include "fieldtest.h"
#include "model/abbreviation.h"
#include "platform/database.h"

namespace {

using fieldtest::FieldsTest;

// One expectation row: the name as the lookup receives it, in capitals, and the lower-case word it
// must give for each gender and number.
struct Forms {
    QString key;
    QString masculine, feminine, neuter, plural;
    // Picks the expected column for a gender code. The three named codes have their own column and
    // everything else falls to the masculine one, which matches the lookup's own fallback for
    // parties it cannot place.
    QString Of(int gender) const
    {
        switch (gender) {
        case kPhraseFeminine: return feminine;
        case kPhraseNeuter: return neuter;
        case kPhrasePlural: return plural;
        default: return masculine;
        }
    }
};

// The columns follow the lookup, not a grammar book. Nouns such as ИСТЕЦ have a separate word for
// the feminine alone, and their neuter and plural repeat the masculine; НЁМ gives "нем" without
// the dots, while ВЕСЬ keeps them in "всё". Later tests pick rows by position (0 is ОН, 11
// ГРАЖДАНИН, 20 ДОЛЖЕН), so a row inserted above those changes what they sample; add new ones at
// the end.
const std::vector<Forms> kKeys = {
    {"ОН", "он", "она", "оно", "они"},
    {"ЕГО", "его", "ее", "его", "их"},
    {"НЕГО", "него", "нее", "него", "них"},
    {"ЕМУ", "ему", "ей", "ему", "им"},
    {"ИМ", "им", "ею", "им", "ими"},
    {"НИМ", "ним", "нею", "ним", "ними"},
    {"НЕМ", "нем", "ней", "нем", "них"},
    {"НЁМ", "нем", "ней", "нем", "них"},
    {"Г-Н", "г-н", "г-жа", "г-н", "г-н"},
    {"ГР-Н", "гр-н", "гр-ка", "гр-н", "гр-н"},
    {"ГОСПОДИН", "господин", "госпожа", "господин", "господин"},
    {"ГРАЖДАНИН", "гражданин", "гражданка", "гражданин", "гражданин"},
    {"ИСТЕЦ", "истец", "истица", "истец", "истец"},
    {"ОТВЕТЧИК", "ответчик", "ответчица", "ответчик", "ответчик"},
    {"УРОЖЕНЕЦ", "уроженец", "уроженка", "уроженец", "уроженец"},
    {"МУЖ", "муж", "жена", "муж", "муж"},
    {"МУЖЧИНА", "мужчина", "женщина", "мужчина", "мужчина"},
    {"СУПРУГ", "супруг", "супруга", "супруг", "супруг"},
    {"ОТЕЦ", "отец", "мать", "отец", "отец"},
    {"СЫН", "сын", "дочь", "сын", "сын"},
    {"ДОЛЖЕН", "должен", "должна", "должно", "должны"},
    {"СОГЛАСЕН", "согласен", "согласна", "согласно", "согласны"},
    {"МОГ", "мог", "могла", "могло", "могли"},
    {"ВЕСЬ", "весь", "вся", "всё", "все"},
    {"ЭТОТ", "этот", "эта", "это", "эти"},
    {"ЭТОГО", "этого", "этой", "этого", "этих"},
    {"ЭТОМУ", "этому", "этой", "этому", "этим"},
    {"ЭТИМ", "этим", "этой", "этим", "этими"},
    {"ЭТОМ", "этом", "этой", "этом", "этих"},
    {"ТОТ", "тот", "та", "то", "те"},
    {"СВОЙ", "свой", "своя", "свое", "свои"},
};

// Names that no key matches, by their ending rule.
const std::vector<Forms> kEndings = {
    {"ПРОЖИВАЮЩЕГО", "проживающего", "проживающей", "проживающего", "проживающих"},
    {"ПРОЖИВАЮЩИЙ", "проживающий", "проживающая", "проживающее", "проживающие"},
    {"БЫВШИЙ", "бывший", "бывшая", "бывшее", "бывшие"},
    {"ТАКИЙ", "такий", "такая", "такое", "такие"},
    {"ПОСЛЕДНИЙ", "последний", "последняя", "последнее", "последние"},
    {"ПЕРВИЧНЫЙРИЙ", "первичныйрий", "первичныйряя", "первичныйрее", "первичныйрии"},
    {"НОВЫЙ", "новый", "новая", "новое", "новые"},
    {"ЗРЕЛЫЙ", "зрелый", "зрелая", "зрелое", "зрелые"},
    {"ЛЮБИМЫЙ", "любимый", "любимая", "любимое", "любимые"},
    {"УКАЗАННЫЙ", "указанный", "указанная", "указанное", "указанные"},
    {"ХИТРЫЙ", "хитрый", "хитрая", "хитрое", "хитрые"},
    {"ЗАНЯТЫЙ", "занятый", "занятая", "занятое", "занятые"},
    {"ЛЮБОЙ", "любой", "любая", "любое", "любые"},
    {"ДРУГОЙ", "другой", "другая", "другое", "другие"},
    {"МОЛОДОЙ", "молодой", "молодая", "молодое", "молодые"},
    {"ОБЯЗАЛСЯ", "обязался", "обязалась", "обязалось", "обязались"},
    {"ПОДПИСАЛ", "подписал", "подписала", "подписало", "подписали"},
    {"ПОЛУЧИЛ", "получил", "получила", "получило", "получили"},
    {"ИМЕЛ", "имел", "имела", "имело", "имели"},
    {"СТОЯЛ", "стоял", "стояла", "стояло", "стояли"},
    {"ОБМАНУЛ", "обманул", "обманула", "обмануло", "обманули"},
    {"БЫЛ", "был", "была", "было", "были"},
    {"ОСВОБОЖДЕН", "освобожден", "освобождена", "освобождено", "освобождены"},
    {"ОБЯЗАН", "обязан", "обязана", "обязано", "обязаны"},
};

// Fixture that asks the parser for an agreement word directly, so the tests see the raw lower-case
// form before the expander adapts its capitals. The base fixture supplies the document and
// composition that each parser works on, and variables added to that document serve as the
// parties.
class AgreementTest : public FieldsTest {
protected:
    // The path provider is installed through a free function and not through the document, so it
    // would outlast the test that set it. Clearing it here also covers a test that an ASSERT ended
    // early.
    void TearDown() override { SetServiceDatabasePathProvider({}); }

    // The agreement word of a name for the party text, as the lookup asks for it.
    QString Word(const QString& party, const QString& name, CMyCommand* out = nullptr)
    {
        // A command built by hand stands in for a parsed field "{party:name}": the word to inflect
        // goes into name, the party that governs it into modifiers. An empty party stands for a
        // field that names none.
        CMyCommand command(&doc);
        command.name = name;
        command.modifiers = party;
        CParser parser(&doc, &composition);
        const QString word = parser.GetAgreementWord(command);
        // Copied only after the call, because the lookup also writes to the command: it sets the
        // animacy and may reset the case. A copy taken earlier would miss both.
        if (out != nullptr)
            *out = command;
        return word;
    }

    // A party variable of each gender and number that the engine knows.
    void AddParties()
    {
        // Each value is a pronoun, so the gender comes from the value and not from the variable's
        // name. The names are stored in mixed case and asked for in capitals, which also shows
        // that the search for a party ignores case.
        AddVariable(QStringLiteral("Муж1"), QStringLiteral("он"));
        AddVariable(QStringLiteral("Жен1"), QStringLiteral("она"));
        AddVariable(QStringLiteral("Ср1"), QStringLiteral("оно"));
        AddVariable(QStringLiteral("Мн1"), QStringLiteral("они"));
    }
    // Must stay in step with the variables that AddParties creates. A name listed here without its
    // variable would count as an unknown party and give masculine words.
    const std::vector<std::pair<QString, int>> kParties = {
        {"МУЖ1", kPhraseMasculine}, {"ЖЕН1", kPhraseFeminine}, {"СР1", kPhraseNeuter}, {"МН1", kPhrasePlural}};
};

// Runs the whole key table against the four parties. For example, ЖЕН1 holds "она", which is
// feminine, so ЕГО must give "ее"; МН1 holds "они", so the same key gives "их".
TEST_F(AgreementTest, EveryKeyInEachGenderAndNumber)
{
    AddParties();
    for (const auto& [party, gender] : kParties) {
        for (const Forms& row : kKeys) {
            EXPECT_EQ(Word(party, row.key), row.Of(gender)) << row.key.toStdString() << " / " << party.toStdString();
            // Lower or mixed case in the template finds the same row.
            EXPECT_EQ(Word(party, row.key.toLower()), row.Of(gender)) << row.key.toStdString();
        }
    }
    // Without a party every key is masculine.
    for (const Forms& row : kKeys)
        EXPECT_EQ(Word(QString(), row.key), row.masculine) << row.key.toStdString();
}

// These words are inflected by their last letters, so even a made-up word gets its forms.
// ПЕРВИЧНЫЙРИЙ shows the letter before the ending at work: ИЙ after Р turns into "яя" in the
// feminine, while after К, as in ТАКИЙ, it turns into "ая".
TEST_F(AgreementTest, EveryEndingRuleInEachGenderAndNumber)
{
    AddParties();
    for (const auto& [party, gender] : kParties) {
        for (const Forms& row : kEndings)
            EXPECT_EQ(Word(party, row.key), row.Of(gender)) << row.key.toStdString() << " / " << party.toStdString();
    }
    // Names that neither a key nor an ending rule fits give an empty string, not the name itself.
    // The empty name and the fragments ЩЕ and Ы make sure that text shorter than a full ending is
    // handled too.
    for (const char* name : {"ДОГОВОР", "ЦЕНА", "", "ЩЕ", "Ы"})
        EXPECT_EQ(Word(QStringLiteral("ЖЕН1"), QString::fromUtf8(name)), QString()) << name;
}

// The same lookup through whole template fields, where the result takes its capitals from the way
// the key is written: "он" gives "она", "Он" gives "Она", and ГРАЖДАНИН in capitals gives
// ГРАЖДАНКА. A field with no party, or with one that no variable bears, still yields the masculine
// word and is not left blank.
TEST_F(AgreementTest, FieldsThroughTheExpander)
{
    AddVariable(QStringLiteral("Покупатель"), QStringLiteral("она"));
    AddVariable(QStringLiteral("Стороны"), QStringLiteral("они"));
    struct Case {
        QString text;
        QString html;
    };
    const std::vector<Case> cases = {
        {"{покупатель:он} {покупатель:должен}, {покупатель:проживающий}", "она должна, проживающая"},
        {"{Покупатель:Он} {покупатель:обязан}", "Она обязана"},
        {"{ПОКУПАТЕЛЬ:ГРАЖДАНИН}", "ГРАЖДАНКА"},
        {"{стороны:он} {стороны:был} {стороны:любой}", "они были любые"},
        {"{его} {гражданин}", "его гражданин"},
        {"{неизвестная:получил}", "получил"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.html) << c.text.toStdString();
}

// Besides the word, the lookup reports in the command whether the party is animate, which a later
// declension needs for the accusative. The value expected for "сын" is the engine's own answer, so
// this checks that the answer is handed on, not what it is.
TEST_F(AgreementTest, AnAnimateHeadWordIsPassedOn)
{
    AddVariable(QStringLiteral("Наследник"), QStringLiteral("сын"));
    AddVariable(QStringLiteral("Вещь"), QStringLiteral("нож"));
    CMyCommand command(&doc);
    Word(QStringLiteral("НАСЛЕДНИК"), QStringLiteral("ОН"), &command);
    int animate = 0;
    GetPhraseGender(QStringLiteral("сын"), &animate);
    EXPECT_EQ(command.animacy, animate);
    // Word overwrites the whole command with a fresh one, so the 0 checked next cannot be left
    // over from the first party.
    Word(QStringLiteral("ВЕЩЬ"), QStringLiteral("ОН"), &command);
    EXPECT_EQ(command.animacy, 0);
}

TEST_F(AgreementTest, PersonsByTheSignsOfTheirName)
{
    // The patronymic decides, then a woman's or a man's surname, then the first
    // name as the engine knows it ("она" stands for a first name it reads as a
    // woman's).
    struct Case {
        QString person;
        int gender;
    };
    // Ким shows no gender, so "Ким она" falls through to the first name and is feminine, while
    // "Петров она И." stays masculine because the surname is judged first. When no sign is found
    // at all, as in "Ким Ли", the result is masculine.
    const std::vector<Case> cases = {
        {"Петрова Анна Ивановна", kPhraseFeminine},
        {"Кузнецова Анна Сергеевна", kPhraseFeminine},
        {"Ким Ли Ильинична", kPhraseFeminine},
        {"Иванов Иван Иванович", kPhraseMasculine},
        {"Иванов И.О.", kPhraseMasculine},
        {"Иванова И. О.", kPhraseFeminine},
        {"Иванова И.О.", kPhraseFeminine},
        {"Петрова Анна", kPhraseFeminine},
        {"Петрова она", kPhraseFeminine},
        {"Ким она", kPhraseFeminine},
        {"Ким она И.", kPhraseFeminine},
        {"Петров она И.", kPhraseMasculine},
        {"Петров Иван она", kPhraseMasculine},
        {"Ким Ли", kPhraseMasculine},
        {"Петров", kPhraseMasculine},
        // A Turkic patronymic, a surname with its particle, a first name of the list.
        {"Гусейнова Айгюн Рафик кызы", kPhraseFeminine},
        {"Ким Айгюн Рафик кызы", kPhraseFeminine},
        {"Мамедов Эльдар Гасан оглы", kPhraseMasculine},
        {"Ван Гог Анна Петровна", kPhraseFeminine},
        {"Ван Гог Винсент Теодорович", kPhraseMasculine},
        {"Ковальчук Анна", kPhraseFeminine},
    };
    // One variable serves all the cases: its value is replaced through the reference before each
    // lookup.
    CPar& person = AddVariable(QStringLiteral("ФИОПокупателя"), QString());
    for (const Case& c : cases) {
        person.header.text2 = c.person;
        // One sample of each kind of word: the pronoun ОН, the noun ГРАЖДАНИН, the short form
        // ДОЛЖЕН, the participle ПРОЖИВАЮЩИЙ and the past tense ИМЕЛ.
        for (const Forms& row : {kKeys[0], kKeys[11], kKeys[20], kEndings[1], kEndings[18]})
            EXPECT_EQ(Word(QStringLiteral("ФИОПОКУПАТЕЛЯ"), row.key), row.Of(c.gender))
                << c.person.toStdString() << " / " << row.key.toStdString();
    }
}

// The value alone must show that the party is a person, since the variable's name gives no hint.
// Each case checks a key word and an ending rule together, so both have to take the same gender.
TEST_F(AgreementTest, APersonInAVariableOfAnyKindAgrees)
{
    // A party variable whose name does not say it holds a person.
    CPar& party = AddVariable(QStringLiteral("Заемщик"), QString());
    struct Case {
        QString person;
        QString words;
    };
    const std::vector<Case> cases = {
        {"Кузнецова Анна Сергеевна", "гражданка, именуемая"},
        {"Ким Ли Ильинична", "гражданка, именуемая"},
        {"Кузнецова А.С.", "гражданка, именуемая"},
        {"Иванов Иван Иванович", "гражданин, именуемый"},
        {"Ким Олег Сергеевич", "гражданин, именуемый"},
        {"Ким Айгюн Рафик кызы", "гражданка, именуемая"},
        {"Алиев Эльдар Гасан оглы", "гражданин, именуемый"},
        {"Ван Гог Анна Петровна", "гражданка, именуемая"},
    };
    for (const Case& c : cases) {
        party.header.text2 = c.person;
        EXPECT_EQ(Expand(QStringLiteral("{заемщик:гражданин}, {заемщик:именуемый}")), c.words) << c.person.toStdString();
    }

    // A person is animate: in the accusative a masculine word takes the
    // genitive's form, a feminine one its own.
    const std::vector<Case> accusative = {
        {"Кузнецова Анна Сергеевна", "зарегистрированную / зарегистрированной"},
        {"Иванов Иван Иванович", "зарегистрированного / зарегистрированного"},
        {"Иванов И.И.", "зарегистрированного / зарегистрированного"},
    };
    // Also when the party's name says it holds a full name.
    CPar& representative = AddVariable(QStringLiteral("ФИО представителя"), QString());
    for (const Case& c : accusative) {
        party.header.text2 = c.person;
        representative.header.text2 = c.person;
        // Writes the accusative and the genitive side by side. For a man the two must be equal; if
        // the animacy were lost on the way, the accusative would come out as the inanimate
        // "зарегистрированный". For a woman they differ in any case, "-ую" against "-ой".
        EXPECT_EQ(Expand(QStringLiteral("{В:заемщик:зарегистрированный} / {Р:заемщик:зарегистрированный}")), c.words)
            << c.person.toStdString();
        EXPECT_EQ(Expand(QStringLiteral("{В:фио представителя:зарегистрированный} / "
                                        "{Р:фио представителя:зарегистрированный}")),
                  c.words)
            << c.person.toStdString();
    }
}

// The gender of a company comes in steps: the abbreviation at the start of its value is looked up
// in the abbr table, and the first word of the full name found there is judged by the engine. The
// table therefore has to be filled before the first lookup.
TEST_F(AgreementTest, LegalEntitiesByTheHeadOfTheirFullLegalForm)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("serv")) + QStringLiteral("serv.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    {
        // The inner block ends the life of this connection before the provider hands the same file
        // to the lookup.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("abbr"), {{QStringLiteral("uid"), dbText, 50, 0},
                                                            {QStringLiteral("name"), dbText, 255, 0}}));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO abbr VALUES (?, ?), (?, ?)"),
                               {QStringLiteral("ООО"), QStringLiteral("Общество с ограниченной ответственностью"),
                                QStringLiteral("ТО"), QStringLiteral("они все")}));
    }
    // The path is captured by value, so the provider does not depend on a local variable of this
    // test until TearDown removes it.
    SetServiceDatabasePathProvider([path] { return path; });

    CPar& company = AddVariable(QStringLiteral("ПродавецЮрЛицо"), QString());
    company.header.text2 = QStringLiteral("ООО \"Ромашка\"");
    int animate = 0;
    const int gender = GetPhraseGender(QStringLiteral("Общество"), &animate);
    for (const Forms& row : {kKeys[0], kKeys[11], kKeys[20]})
        EXPECT_EQ(Word(QStringLiteral("ПРОДАВЕЦЮРЛИЦО"), row.key), row.Of(gender)) << row.key.toStdString();

    // A legal form whose full name begins with a word the engine knows.
    company.header.text2 = QStringLiteral("ТО Ромашка");
    // ТО expands to "они все", whose first word is plural. The masculine fallback could not give
    // "должны", so this result proves that the table was really read.
    EXPECT_EQ(Word(QStringLiteral("ПРОДАВЕЦЮРЛИЦО"), QStringLiteral("ДОЛЖЕН")), QStringLiteral("должны"));
}

// When the party's value is a number, the field's name is treated as a unit and follows the count:
// 1 and 21 take the singular, 2 takes "рубля", 5 takes "рублей". The table of key words is not
// consulted, so ОН comes back as written, in capitals, and not as "он".
TEST_F(AgreementTest, NumbersTakeTheUnitWord)
{
    CPar& term = AddVariable(QStringLiteral("Срок"), QStringLiteral("5"));
    struct Case {
        QString number;
        QString name;
        int fieldCase;
        QString word;
    };
    // The two rows with a case take their expected word from GetUnitWordForNumber itself. They
    // check that the number, the name and the case all reach that function, not the spelling of
    // its results.
    const std::vector<Case> cases = {
        {"5", "РУБЛЬ", 0, "рублей"},
        {"1", "РУБЛЬ", 0, "рубль"},
        {"2", "РУБЛЬ", 0, "рубля"},
        {"21", "ДЕНЬ", 0, "день"},
        {"5", "ОН", 0, "ОН"},  // no unit keyword: the name comes back
        {"5", "РУБЛЬ", kCaseGenitive, GetUnitWordForNumber(QStringLiteral("РУБЛЬ"), QStringLiteral("5"), kCaseGenitive)},
        {"3", "ДЕНЬ", kCaseDative, GetUnitWordForNumber(QStringLiteral("ДЕНЬ"), QStringLiteral("3"), kCaseDative)},
    };
    for (const Case& c : cases) {
        term.header.text2 = c.number;
        // A new command for each case, because the lookup clears the case it is given.
        CMyCommand command(&doc);
        command.name = c.name;
        command.modifiers = QStringLiteral("СРОК");
        command.fieldCase = FieldCase(c.fieldCase);
        CParser parser(&doc, &composition);
        EXPECT_EQ(parser.GetAgreementWord(command), c.word) << c.number.toStdString() << " " << c.name.toStdString();
        // The case was used here: nothing declines the word again.
        EXPECT_EQ(command.fieldCase, kCaseNone);
    }
    term.header.text2 = QStringLiteral("5");
    // The same through the expander: the bare field prints the number, and the field with a unit
    // prints the word alone, so a template has to write both.
    EXPECT_EQ(Expand(QStringLiteral("{срок} {срок:рубль}, {Р:срок:рубль}")),
              QStringLiteral("5 рублей, ") + GetUnitWordForNumber(QStringLiteral("рубль"), QStringLiteral("5"), 2));
}

// A fraction takes the genitive singular whatever its last digit: 7,5 gives "процента" although a
// whole 5 would call for "процентов". Both the comma and the point count as the decimal separator.
// The last row, a whole 12, shows that the rule stops at fractions.
TEST_F(AgreementTest, AFractionTakesTheGenitiveSingular)
{
    CPar& rate = AddVariable(QStringLiteral("Ставка"), QString());
    struct Case {
        QString number;
        QString text;
        QString html;
    };
    const std::vector<Case> cases = {
        {"7,5", "{ставка:процент} годовых", "процента годовых"},
        {"12,5", "{ставка:процент}", "процента"},
        {"1.25", "{ставка:рубль}", "рубля"},
        {"2,5", "{ставка:месяц}", "месяца"},
        {"0,5", "{ставка:копейка}", "копейки"},
        {"12", "{ставка:процент}", "процентов"},
    };
    for (const Case& c : cases) {
        rate.header.text2 = c.number;
        EXPECT_EQ(Expand(c.text), c.html) << c.number.toStdString() << " " << c.text.toStdString();
    }
}

TEST_F(AgreementTest, QuotedTextAndUnknownPartiesAreMasculine)
{
    // Without the quotes this word would make the party feminine; in quotes it is plain text and
    // its gender is not examined.
    EXPECT_EQ(Word(QStringLiteral("\"она\""), QStringLiteral("ОН")), QStringLiteral("он"));
    // The party's name looks feminine, but the name of a variable that does not exist says nothing
    // about gender.
    EXPECT_EQ(Word(QStringLiteral("НЕИЗВЕСТНАЯ"), QStringLiteral("ДОЛЖЕН")), QStringLiteral("должен"));
}

// Fixture for the English pronouns. It parses a field's text into a command and evaluates that
// command alone, so the result is the bare pronoun.
class PronounTest : public FieldsTest {
protected:
    QString Pronoun(const QString& fieldText)
    {
        CParser parser(&doc, &composition);
        return parser.EvaluateCommand(Command(fieldText));
    }
};

// The code stored with a variable picks the pronoun: 1 is feminine, 2 masculine, 3 leaves the
// choice to the value, and the other codes tried here give "it".
TEST_F(PronounTest, EachCodeGivesItsColumn)
{
    struct Case {
        // A floating-point number, like the field it is stored in, so fractions and values far
        // beyond the range of an int can occur. The cases show that 2.9 acts as 2 and that 1e300
        // ends in the "it" column.
        double code;
        QString value;
        std::vector<QString> pronouns; // HE:, HIS:, HIM:, HIMSELF:
    };
    const std::vector<Case> cases = {
        {2, "John Smith", {"he", "his", "him", "himself"}},
        {2.9, "John Smith", {"he", "his", "him", "himself"}},
        {1, "Jane Smith", {"she", "her", "her", "herself"}},
        {0, "Acme", {"it", "its", "it", "itself"}},
        {7, "Acme", {"it", "its", "it", "itself"}},
        {-1, "Acme", {"it", "its", "it", "itself"}},
        {1e300, "Acme", {"it", "its", "it", "itself"}},
        // Code 3: the capitalisation of the value decides (style 1 feminine).
        {3, "ИПетрова", {"she", "her", "her", "herself"}},
        {3, "Петров", {"he", "his", "him", "himself"}},
    };
    CPar& party = AddVariable(QStringLiteral("party"), QString());
    const char* const kFormats[] = {"HE:", "HIS:", "HIM:", "HIMSELF:"};
    for (const Case& c : cases) {
        party.header.real2 = c.code;
        party.header.text2 = c.value;
        // The bound must match both the list of formats and the number of pronouns in each case,
        // which share one order.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Pronoun(QString::fromLatin1(kFormats[i]) + QStringLiteral("party")), c.pronouns[size_t(i)])
                << c.code << " " << kFormats[i];
    }
}

TEST_F(PronounTest, DottedNamesAndCalculatedVariables)
{
    CPar& company = AddVariable(QStringLiteral("company"), QStringLiteral("Acme"));
    // A dotted name is resolved by going down into the variable's own sections: COMPANY finds the
    // outer variable, and DIRECTOR the paragraph inside it that bears this name in text1.
    CRaz* subPage = company.shell.sections.Add();
    CPar* director = subPage->paragraphs.Add();
    director->header.text1 = QStringLiteral("director");
    director->header.real2 = 1;
    EXPECT_EQ(CParser::FindVariablePronounCode(doc.body.dialogTree, QStringLiteral("COMPANY.DIRECTOR")), 1);
    // A missing part after the dot gives 0, the same as an unknown variable, and 0 leads to the
    // "it" column.
    EXPECT_EQ(CParser::FindVariablePronounCode(doc.body.dialogTree, QStringLiteral("COMPANY.NOBODY")), 0);
    EXPECT_EQ(CParser::FindVariablePronounCode(doc.body.dialogTree, QStringLiteral("NOBODY")), 0);

    // A name that no question variable bears falls back to the calculated ones.
    AddCalc(QStringLiteral("new|owner"), QStringLiteral("x"));
    // Item 0 is the variable just added, the only calculated one this test creates. Its name is
    // stored with "|" where the field below writes a space, so the lookup has to treat the two as
    // equal.
    doc.body.calcVariables.items[0].real2 = 2;
    EXPECT_EQ(Pronoun(QStringLiteral("HIS:new owner")), QStringLiteral("his"));
    // Neither a question variable nor a calculated one bears this name, so the code is 0 and the
    // pronoun "its".
    EXPECT_EQ(Pronoun(QStringLiteral("HIS:stranger")), QStringLiteral("its"));
    // The dotted path also works from a field and in lower case: the director's code 1 gives the
    // feminine form, whatever the company itself has.
    EXPECT_EQ(Pronoun(QStringLiteral("HIMSELF:company.director")), QStringLiteral("herself"));
    AddVariable(QStringLiteral("party"), QStringLiteral("Jane")).header.real2 = 1;
    EXPECT_EQ(Expand(QStringLiteral("{HE:party} {HIM:party}")), QStringLiteral("she her"));
}

} // namespace
