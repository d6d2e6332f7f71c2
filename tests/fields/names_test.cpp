// Names of persons and companies in every case and name order.
//
// Surnames and patronymics are declined by the personal-name rules of the
// declension engine and are checked as words here; first names and the heads
// of company names are words of four and more letters, which the engine does
// not decline yet: for them the tests check what is passed to the declension
// (the expected text is the declension function's own answer for that input).
#include "common/testenv.h"
#include "declension/declension.h"
#include "fieldtest.h"
#include "model/abbreviation.h"
#include "platform/database.h"
#include <initializer_list>

namespace {

using fieldtest::FieldsTest;

const int kCases[] = {kCaseNominative, kCaseGenitive, kCaseDative, kCaseAccusative, kCaseInstrumental,
                      kCasePrepositional};

QString Suffix(int fieldCase)
{
    switch (fieldCase) {
    case kCaseNominative: return QStringLiteral("И:");
    case kCaseGenitive: return QStringLiteral("Р:");
    case kCaseDative: return QStringLiteral("Д:");
    case kCaseAccusative: return QStringLiteral("В:");
    case kCaseInstrumental: return QStringLiteral("Т:");
    default: return QStringLiteral("П:");
    }
}

class NamesTest : public FieldsTest {
protected:
    void SetUp() override { person_ = &AddVariable(QStringLiteral("фио"), QString()); }
    void TearDown() override { SetServiceDatabasePathProvider({}); }

    QString Field(const QString& value, const QString& field)
    {
        person_->header.text2 = value;
        return Expand("{" + field + "}");
    }

    // The service database's table of legal forms (abbreviation, full form).
    void UseLegalForms(const std::vector<std::pair<const char*, const char*>>& forms)
    {
        const QString path = testenv::MakeTempFolder(QStringLiteral("serv")) + QStringLiteral("serv.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("abbr"), {{QStringLiteral("uid"), dbText, 50, 0},
                                                            {QStringLiteral("name"), dbText, 255, 0}}));
        for (const auto& [abbreviation, fullName] : forms)
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO abbr VALUES (?, ?)"),
                                   {QString::fromUtf8(abbreviation), QString::fromUtf8(fullName)}));
        db.Close();
        SetServiceDatabasePathProvider([path] { return path; });
    }

    // Each case field of the name gives the phrase layer's form of the value.
    void ExpectThePhraseLayersForms(std::initializer_list<const char*> values)
    {
        for (const char* value : values) {
            const QString name = QString::fromUtf8(value);
            for (int fieldCase : kCases)
                EXPECT_EQ(Field(name, Suffix(fieldCase) + "фио"),
                          DeclinePhrase(name, kPhraseGeneral, kPhraseMasculine, fieldCase, 0))
                    << value << " " << fieldCase;
        }
    }

    CPar* person_ = nullptr;
};

TEST_F(NamesTest, WordsOfAFullName)
{
    struct Case {
        QString name;
        QString w1, w2, w3;
    };
    const std::vector<Case> cases = {
        {"Иванов Иван Иванович", "Иванов", "Иван", "Иванович"},
        {"Иванов  Иван", "Иванов", "Иван", ""},
        {"  Иванов И.О.", "Иванов", "И.", "О."},
        {"Иванов И. О.", "Иванов", "И.", "О."},
        {"Иванов И.", "Иванов", "И.", ""},
        {"Иванов", "Иванов", "", ""},
        {"", "", "", ""},
        // Every word of the name is kept.
        {"Иванов Иван Иванович Младший", "Иванов", "Иван", "Иванович Младший"},
        {"Гусейнова Айгюн Рафик кызы", "Гусейнова", "Айгюн", "Рафик кызы"},
        {"Мамедов Эльдар Гасан оглы", "Мамедов", "Эльдар", "Гасан оглы"},
        {"Ван Гог Анна Петровна", "Ван Гог", "Анна", "Петровна"},
        {"фон Браун Вернер", "фон Браун", "Вернер", ""},
        {"Эльдар Гасан оглы", "", "Эльдар", "Гасан оглы"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CParser::GetNamePart(c.name, 34), c.w1) << c.name.toStdString();
        EXPECT_EQ(CParser::GetNamePart(c.name, 35), c.w2) << c.name.toStdString();
        EXPECT_EQ(CParser::GetNamePart(c.name, 36), c.w3) << c.name.toStdString();
        EXPECT_EQ(CParser::GetNamePart(c.name, 37), QString()) << c.name.toStdString();
    }
}

TEST_F(NamesTest, AFullNameInEveryCaseAndOrder)
{
    const QString value = QStringLiteral("Иванов Иван Иванович");
    const int gender = GetPhraseGender(QStringLiteral("Иванович"), &g_declScratch);
    // The words the personal-name rules decline, case by case.
    const std::map<int, std::pair<QString, QString>> words = {
        {kCaseNominative, {"Иванов", "Иванович"}},    {kCaseGenitive, {"Иванова", "Ивановича"}},
        {kCaseDative, {"Иванову", "Ивановичу"}},      {kCaseAccusative, {"Иванова", "Ивановича"}},
        {kCaseInstrumental, {"Ивановым", "Ивановичем"}}, {kCasePrepositional, {"Иванове", "Ивановиче"}},
    };
    for (int fieldCase : kCases) {
        const QString surname = DeclinePhrase(QStringLiteral("Иванов"), kPhraseSurname, gender, fieldCase, 0);
        const QString first = DeclinePhrase(QStringLiteral("Иван"), kPhraseGeneral, kPhraseFeminine, fieldCase, 0);
        const QString patronymic = DeclinePatronymic(QStringLiteral("Иванович"), fieldCase);
        EXPECT_EQ(surname, words.at(fieldCase).first) << fieldCase;
        EXPECT_EQ(patronymic, words.at(fieldCase).second) << fieldCase;

        const QString suffix = Suffix(fieldCase);
        EXPECT_EQ(Field(value, suffix + "фио"), surname + " " + first + " " + patronymic) << fieldCase;
        EXPECT_EQ(Field(value, suffix + "ИОФ:фио"), first + " " + patronymic + " " + surname) << fieldCase;
        EXPECT_EQ(Field(value, suffix + "ИО:фио"), first + " " + patronymic) << fieldCase;
        // The words one by one.
        EXPECT_EQ(Field(value, suffix + "ФАМИЛИЯ:фио"), surname) << fieldCase;
        EXPECT_EQ(Field(value, suffix + "ИМЯ:фио"), first) << fieldCase;
        EXPECT_EQ(Field(value, suffix + "ОТЧЕСТВО:фио"), patronymic) << fieldCase;
        // Initials stay as they are; two initials are joined by a non-breaking blank.
        const QString byInitials = DeclinePhrase(QStringLiteral("Иванов"), kPhraseSurname,
                                                 GetPhraseGender(QStringLiteral("И."), &g_declScratch), fieldCase, 0);
        EXPECT_EQ(Field(QStringLiteral("Иванов И.И."), suffix + "фио"), byInitials + QStringLiteral(" И.&nbsp;И."))
            << fieldCase;
        EXPECT_EQ(Field(QStringLiteral("Иванов. И. И."), suffix + "фио"), QStringLiteral("Иванов И.&nbsp;И."))
            << fieldCase;
    }
}

// A foreign name of surname and two given names: the surname the rules cannot
// decline stays, both given names decline as names; `decline --kind 1` (a surname
// phrase) gives the same forms as the field.
TEST_F(NamesTest, AForeignNameWithTwoGivenNames)
{
    const QString value = QStringLiteral("Гарсиа Хуан Карлос");
    const std::map<int, QString> forms = {
        {kCaseNominative, "Гарсиа Хуан Карлос"},   {kCaseGenitive, "Гарсиа Хуана Карлоса"},
        {kCaseDative, "Гарсиа Хуану Карлосу"},     {kCaseAccusative, "Гарсиа Хуана Карлоса"},
        {kCaseInstrumental, "Гарсиа Хуаном Карлосом"}, {kCasePrepositional, "Гарсиа Хуане Карлосе"},
    };
    for (int fieldCase : kCases) {
        EXPECT_EQ(Field(value, Suffix(fieldCase) + "фио"), forms.at(fieldCase)) << fieldCase;
        EXPECT_EQ(DeclinePhrase(value, kPhraseSurname, GetPhraseGender(value, &g_declScratch), fieldCase, 0),
                  forms.at(fieldCase))
            << fieldCase;
    }
}

TEST_F(NamesTest, AWomansNameTakesTheGenderOfHerPatronymic)
{
    const QString value = QStringLiteral("Петрова Анна Ивановна");
    const int gender = GetPhraseGender(QStringLiteral("Ивановна"), &g_declScratch);
    for (int fieldCase : kCases) {
        const QString expected = DeclinePhrase(QStringLiteral("Петрова"), kPhraseSurname, gender, fieldCase, 0) + " " +
                                 DeclinePhrase(QStringLiteral("Анна"), kPhraseGeneral, kPhraseFeminine, fieldCase, 0) +
                                 " " + DeclinePatronymic(QStringLiteral("Ивановна"), fieldCase);
        EXPECT_EQ(Field(value, Suffix(fieldCase) + "фио"), expected) << fieldCase;
    }
    EXPECT_EQ(DeclinePatronymic(QStringLiteral("Ивановна"), kCaseGenitive), QStringLiteral("Ивановны"));
    // -овна and -евна are feminine nouns of the word engine.
    EXPECT_EQ(gender, kPhraseFeminine);
    EXPECT_EQ(GetPhraseGender(QStringLiteral("Сергеевна"), &g_declScratch), kPhraseFeminine);
    EXPECT_EQ(Field(value, QStringLiteral("Р:фио")), QStringLiteral("Петровой Анны Ивановны"));
    EXPECT_EQ(Field(value, QStringLiteral("Т:фио")), QStringLiteral("Петровой Анной Ивановной"));
    EXPECT_EQ(Field(QStringLiteral("Петрова Анна Сергеевна"), QStringLiteral("Д:фио")),
              QStringLiteral("Петровой Анне Сергеевне"));
    // The surname alone takes the gender of the patronymic, else of the first name.
    EXPECT_EQ(Field(value, QStringLiteral("Р:ФАМИЛИЯ:фио")),
              DeclinePhrase(QStringLiteral("Петрова"), kPhraseSurname, gender, kCaseGenitive, 0));
    EXPECT_EQ(Field(QStringLiteral("Петрова она"), QStringLiteral("Т:ФАМИЛИЯ:фио")),
              DeclinePhrase(QStringLiteral("Петрова"), kPhraseSurname, kPhraseFeminine, kCaseInstrumental, 0));
    EXPECT_EQ(DeclinePhrase(QStringLiteral("Петрова"), kPhraseSurname, kPhraseFeminine, kCaseInstrumental, 0),
              QStringLiteral("Петровой"));
}

// A full name in a field takes the forms the phrase layer gives the same name: the
// first names the word engine leaves as they are (Алия, Ия, Савва, Руфь) by their
// endings, and a man's name in a consonant (Марат, Ринат) with the genitive for the
// accusative; the words one by one and in every order alike.
TEST_F(NamesTest, AFullNameTakesTheFormsOfThePhraseLayer)
{
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Савин Савва Юрьевич", "Р:фио", "Савина Саввы Юрьевича"},
        {"Савин Савва Юрьевич", "Т:ИОФ:фио", "Саввой Юрьевичем Савиным"},
        {"Савин Савва Юрьевич", "В:ИМЯ:фио", "Савву"},
        {"Ахметова Алия Ринатовна", "Р:фио", "Ахметовой Алии Ринатовны"},
        {"Ахметова Алия Ринатовна", "Т:ИО:фио", "Алией Ринатовной"},
        {"Котова Ия Петровна", "Р:ИМЯ:фио", "Ии"},
        {"Котова Ия Петровна", "Д:фио", "Котовой Ии Петровне"},
        {"Котова Ия Петровна", "П:ИО:фио", "Ии Петровне"},
        {"Ахметова Алия Ринатовна", "Д:ИМЯ:фио", "Алии"},
        {"Ахметова Алия Ринатовна", "П:фио", "Ахметовой Алии Ринатовне"},
        {"Лебедева Руфь Марковна", "Р:фио", "Лебедевой Руфи Марковны"},
        {"Лебедева Руфь Марковна", "Т:фио", "Лебедевой Руфью Марковной"},
        {"Галиев Марат Ильдарович", "В:фио", "Галиева Марата Ильдаровича"},
        {"Галиев Ринат Маратович", "В:ИМЯ:фио", "Рината"},
        {"Галиев Ринат Маратович", "В:ИОФ:фио", "Рината Маратовича Галиева"},
        // Initials stay; the first name still takes its form.
        {"Галиев Ринат М.", "В:фио", "Галиева Рината М."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.value, c.field), c.html) << c.value.toStdString() << " " << c.field.toStdString();

    // Every case of a full name is the phrase layer's answer for the same text.
    for (const char* value : {"Савин Савва Юрьевич", "Ахметова Алия Ринатовна", "Котова Ия Петровна",
                              "Лебедева Руфь Марковна", "Галиев Марат Ильдарович", "Иванов Иван Иванович"}) {
        const QString name = QString::fromUtf8(value);
        for (int fieldCase : kCases)
            EXPECT_EQ(Field(name, Suffix(fieldCase) + "фио"),
                      DeclinePhrase(name, kPhraseGeneral, GetPhraseGender(name, &g_declScratch), fieldCase, 0))
                << value << " " << fieldCase;
    }
}

// A name read as a noun or as the other sex by one path and right by the other
// (a first name that is also a common word, foreign names of both sexes in both
// orders, a surname that looks like a noun, a double first name, two given names
// before the surname): the field gives the name's own forms, the phrase layer the
// same, and the name's parts are the ones the formats take.
TEST_F(NamesTest, AFieldAndThePhraseLayerReadANameAlike)
{
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Злата Орлова", "Р:фио", "Златы Орловой"},
        {"Злата Орлова", "Т:фио", "Златой Орловой"},
        {"Орлова Злата", "Д:фио", "Орловой Злате"},
        {"Лусия Перес", "Р:фио", "Лусии Перес"},
        {"Перес Лусия", "Т:фио", "Перес Лусией"},
        {"Карл Маркс", "Р:фио", "Карла Маркса"},
        {"Манн Томас", "Т:фио", "Манном Томасом"},
        {"Фридрих Энгельс", "Д:фио", "Фридриху Энгельсу"},
        {"Генрих Шульц", "Т:фио", "Генрихом Шульцем"},
        {"Рерих Николай Константинович", "Р:фио", "Рериха Николая Константиновича"},
        {"Черных Иван Петрович", "Р:фио", "Черных Ивана Петровича"},
        {"Жан-Поль Дюбуа", "Р:фио", "Жан-Поля Дюбуа"},
        {"Кузнец Олесь", "Р:фио", "Кузнеца Олеся"},
        {"Кузнец Олесь", "Т:ИМЯ:фио", "Олесем"},
        {"Лопес Хуан Карлос", "Р:фио", "Лопеса Хуана Карлоса"},
        {"Хуан Карлос Лопес", "Д:фио", "Хуану Карлосу Лопесу"},
        {"Хуан Карлос Лопес", "ФАМИЛИЯ:фио", "Лопес"},
        {"Хуан Карлос Лопес", "Р:ФАМИЛИЯ:фио", "Лопеса"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.value, c.field), c.html) << c.value.toStdString() << " " << c.field.toStdString();
    ExpectThePhraseLayersForms({"Злата Орлова", "Орлова Злата", "Лусия Перес", "Перес Лусия", "Карл Маркс",
                                "Томас Манн", "Манн Томас", "Фридрих Энгельс", "Генрих Шульц",
                                "Рерих Николай Константинович", "Жан-Поль Дюбуа", "Кузнец Олесь",
                                "Лопес Хуан Карлос", "Хуан Карлос Лопес", "Эмма Маркс"});
}

// One table of names, each through a full-name field and through the phrase layer
// (`tervik-tool decline`), which give the same forms: women's names with
// surnames that stay and that decline, in both orders, listed or not; short and
// unlisted first names beside a surname of a Russian form, which tells the sex;
// men's names in -а, -я and women's in a consonant beside a surname that tells
// none, which their sex decides; women's names the dictionary reads otherwise,
// short names, two given names and foreign men's names in -о.
TEST_F(NamesTest, TheFieldAndThePhraseLayerDeclineOneTableOfNames)
{
    struct Row {
        const char* value;
        const char* genitive;
        const char* dative;
        const char* instrumental;
    };
    const Row rows[] = {
        {"Гуревич Сара", "Гуревич Сары", "Гуревич Саре", "Гуревич Сарой"},
        {"Сара Гуревич", "Сары Гуревич", "Саре Гуревич", "Сарой Гуревич"},
        {"Джессика Браун", "Джессики Браун", "Джессике Браун", "Джессикой Браун"},
        {"Энн Уильямс", "Энн Уильямс", "Энн Уильямс", "Энн Уильямс"},
        {"Мэри Браун", "Мэри Браун", "Мэри Браун", "Мэри Браун"},
        {"Кристина Смирнова", "Кристины Смирновой", "Кристине Смирновой", "Кристиной Смирновой"},
        {"Регина Смирнова", "Регины Смирновой", "Регине Смирновой", "Региной Смирновой"},
        {"Мюллер Кристина", "Мюллер Кристины", "Мюллер Кристине", "Мюллер Кристиной"},
        {"Кох Кристина", "Кох Кристины", "Кох Кристине", "Кох Кристиной"},
        {"Кристина Мюллер", "Кристины Мюллер", "Кристине Мюллер", "Кристиной Мюллер"},
        {"Мюллер Сабрина", "Мюллер Сабрины", "Мюллер Сабрине", "Мюллер Сабриной"},
        {"Черных Ванесса", "Черных Ванессы", "Черных Ванессе", "Черных Ванессой"},
        {"Ванесса Петрова", "Ванессы Петровой", "Ванессе Петровой", "Ванессой Петровой"},
        {"Саша Петров", "Саши Петрова", "Саше Петрову", "Сашей Петровым"},
        {"Саша Петрова", "Саши Петровой", "Саше Петровой", "Сашей Петровой"},
        {"Зайцев Слава", "Зайцева Славы", "Зайцеву Славе", "Зайцевым Славой"},
        {"Женя Иванов", "Жени Иванова", "Жене Иванову", "Женей Ивановым"},
        {"Леон Фейхтвангер", "Леона Фейхтвангера", "Леону Фейхтвангеру", "Леоном Фейхтвангером"},
        {"Фируз Алиев", "Фируза Алиева", "Фирузу Алиеву", "Фирузом Алиевым"},
        {"Эрнест Ильин", "Эрнеста Ильина", "Эрнесту Ильину", "Эрнестом Ильиным"},
        {"Карл Густав Лунд", "Карла Густава Лунда", "Карлу Густаву Лунду", "Карлом Густавом Лундом"},
        // A man's name stays his: his surname in a consonant declines.
        {"Карл Маркс", "Карла Маркса", "Карлу Марксу", "Карлом Марксом"},
        {"Гуревич Марк", "Гуревича Марка", "Гуревичу Марку", "Гуревичем Марком"},
        // Men's names in -а, -я (short forms, Ukrainian, Arabic) are listed: beside a
        // surname whose form tells no sex, his surname in a consonant declines.
        {"Миша Шевчук", "Миши Шевчука", "Мише Шевчуку", "Мишей Шевчуком"},
        {"Шевчук Мыкола", "Шевчука Мыколы", "Шевчуку Мыколе", "Шевчуком Мыколой"},
        {"Коля Гуревич", "Коли Гуревича", "Коле Гуревичу", "Колей Гуревичем"},
        {"Гуревич Лёва", "Гуревича Лёвы", "Гуревичу Лёве", "Гуревичем Лёвой"},
        {"Юра Браун", "Юры Брауна", "Юре Брауну", "Юрой Брауном"},
        {"Муса Кох", "Мусы Коха", "Мусе Коху", "Мусой Кохом"},
        {"Серёжа Лунд", "Серёжи Лунда", "Серёже Лунду", "Серёжей Лундом"},
        // Women's names in a consonant are listed: her surname in a consonant stays.
        {"Юдифь Браун", "Юдифи Браун", "Юдифи Браун", "Юдифью Браун"},
        {"Ассоль Грин", "Ассоли Грин", "Ассоли Грин", "Ассолью Грин"},
        {"Гульнур Шевчук", "Гульнур Шевчук", "Гульнур Шевчук", "Гульнур Шевчук"},
        // Georgian and Armenian names: a surname in -швили, -ани never reads as a
        // plural beside her name; his surname in -ян declines beside his.
        {"Гелашвили Нино", "Гелашвили Нино", "Гелашвили Нино", "Гелашвили Нино"},
        {"Кипиани Манана", "Кипиани Мананы", "Кипиани Манане", "Кипиани Мананой"},
        {"Гелашвили Гоча", "Гелашвили Гочи", "Гелашвили Гоче", "Гелашвили Гочей"},
        {"Пашинян Арам", "Пашиняна Арама", "Пашиняну Араму", "Пашиняном Арамом"},
        {"Пашинян Анаит", "Пашинян Анаит", "Пашинян Анаит", "Пашинян Анаит"},
        {"Шота Кипиани", "Шоты Кипиани", "Шоте Кипиани", "Шотой Кипиани"},
        // A man's name in -ий the engine does not know declines as «Георгий».
        {"Кипиани Ираклий", "Кипиани Ираклия", "Кипиани Ираклию", "Кипиани Ираклием"},
        {"Ираклий Орлов", "Ираклия Орлова", "Ираклию Орлову", "Ираклием Орловым"},
        // A woman's first name decides the sex before any other reading of either
        // word («Доминика» a country, «Холл» a noun): her consonant surname stays,
        // in both orders; a man's beside the same surname declines.
        {"Эмили Джонсон", "Эмили Джонсон", "Эмили Джонсон", "Эмили Джонсон"},
        {"Джонсон Эмили", "Джонсон Эмили", "Джонсон Эмили", "Джонсон Эмили"},
        {"Холл Доминика", "Холл Доминики", "Холл Доминике", "Холл Доминикой"},
        {"Доминика Холл", "Доминики Холл", "Доминике Холл", "Доминикой Холл"},
        {"Ковальчик Доминика", "Ковальчик Доминики", "Ковальчик Доминике", "Ковальчик Доминикой"},
        {"Холл Доминик", "Холла Доминика", "Холлу Доминику", "Холлом Домиником"},
        {"Оливия Браун", "Оливии Браун", "Оливии Браун", "Оливией Браун"},
        // Short and pet names: the parts agree in sex, whatever the order.
        {"Катя Рыбина", "Кати Рыбиной", "Кате Рыбиной", "Катей Рыбиной"},
        {"Рыбина Катя", "Рыбиной Кати", "Рыбиной Кате", "Рыбиной Катей"},
        {"Маша Кох", "Маши Кох", "Маше Кох", "Машей Кох"},
        {"Лазарь Каган", "Лазаря Кагана", "Лазарю Кагану", "Лазарем Каганом"},
        {"Каган Лазарь", "Кагана Лазаря", "Кагану Лазарю", "Каганом Лазарем"},
        {"Рома Шевчук", "Ромы Шевчука", "Роме Шевчуку", "Ромой Шевчуком"},
        {"Шевчук Рома", "Шевчука Ромы", "Шевчуку Роме", "Шевчуком Ромой"},
        {"Тима Кох", "Тимы Коха", "Тиме Коху", "Тимой Кохом"},
        {"Захария Шевчук", "Захарии Шевчука", "Захарии Шевчуку", "Захарией Шевчуком"},
        // Two given names before or after the surname.
        {"Ханс Петер Мюллер", "Ханса Петера Мюллера", "Хансу Петеру Мюллеру", "Хансом Петером Мюллером"},
        {"Мюллер Ханс Петер", "Мюллера Ханса Петера", "Мюллеру Хансу Петеру", "Мюллером Хансом Петером"},
        // A foreign man's name in -о stays, and so does his surname in a vowel.
        {"Пабло Пикассо", "Пабло Пикассо", "Пабло Пикассо", "Пабло Пикассо"},
        {"Лоренцо Медичи", "Лоренцо Медичи", "Лоренцо Медичи", "Лоренцо Медичи"},
        {"Карло Коллоди", "Карло Коллоди", "Карло Коллоди", "Карло Коллоди"},
        {"Бруно Мюллер", "Бруно Мюллера", "Бруно Мюллеру", "Бруно Мюллером"},
    };
    for (const Row& row : rows) {
        const QString value = QString::fromUtf8(row.value);
        const std::pair<int, const char*> forms[] = {
            {kCaseGenitive, row.genitive}, {kCaseDative, row.dative}, {kCaseInstrumental, row.instrumental}};
        for (const auto& [fieldCase, form] : forms) {
            EXPECT_EQ(Field(value, Suffix(fieldCase) + "фио"), QString::fromUtf8(form)) << row.value;
            EXPECT_EQ(DeclinePhrase(value, kPhraseGeneral, GetPhraseGender(value, nullptr), fieldCase, 0),
                      QString::fromUtf8(form))
                << row.value << " through the phrase layer";
        }
    }
}

// Every name format keeps every word of the value: a patronymic with «оглы» or
// «кызы» and a surname with its particle; the initial of such a patronymic is
// one letter.
TEST_F(NamesTest, EveryFormatKeepsEveryWordOfTheName)
{
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Мамедов Эльдар Гасан оглы", "фио", "Мамедов Эльдар Гасан оглы"},
        {"Мамедов Эльдар Гасан оглы", "Р:фио", "Мамедова Эльдара Гасан оглы"},
        {"Мамедов Эльдар Гасан оглы", "Д:ИОФ:фио", "Эльдару Гасан оглы Мамедову"},
        {"Мамедов Эльдар Гасан оглы", "Т:ИО:фио", "Эльдаром Гасан оглы"},
        {"Мамедов Эльдар Гасан оглы", "ОТЧЕСТВО:фио", "Гасан оглы"},
        {"Мамедов Эльдар Гасан оглы", "В:ИМЯ:фио", "Эльдара"},
        {"Мамедов Эльдар Гасан оглы", "ИНИЦИАЛЫ:фио", "Мамедов Э.&nbsp;Г."},
        {"Мамедов Эльдар Гасан оглы", "Р:ИНИЦИАЛЫ:фио", "Мамедова Э.&nbsp;Г."},
        {"Мамедов Эльдар Гасан оглы", "ИНИЦИАЛЫ:ИОФ:фио", "Э.&nbsp;Г. Мамедов"},
        {"Гусейнова Айгюн Рафик кызы", "фио", "Гусейнова Айгюн Рафик кызы"},
        {"Гусейнова Айгюн Рафик кызы", "Т:фио", "Гусейновой Айгюн Рафик кызы"},
        {"Гусейнова Айгюн Рафик кызы", "ИНИЦИАЛЫ:фио", "Гусейнова А.&nbsp;Р."},
        {"Гусейнова Айгюн Рафик кызы", "Д:ИНИЦИАЛЫ:ИОФ:фио", "А.&nbsp;Р. Гусейновой"},
        {"Ван Гог Анна Петровна", "фио", "Ван Гог Анна Петровна"},
        {"Ван Гог Анна Петровна", "Р:фио", "Ван Гог Анны Петровны"},
        {"Ван Гог Анна Петровна", "ФАМИЛИЯ:фио", "Ван Гог"},
        {"Ван Гог Анна Петровна", "Р:ИНИЦИАЛЫ:фио", "Ван Гог А.&nbsp;П."},
        {"Ван Гог Анна Петровна", "ИОФ:фио", "Анна Петровна Ван Гог"},
        {"Ван Гог Винсент Теодорович", "Т:ИНИЦИАЛЫ:фио", "Ван Гогом В.&nbsp;Т."},
        {"Ван Гог Винсент Теодорович", "Р:ИНИЦИАЛЫ:ИОФ:фио", "В.&nbsp;Т. Ван Гога"},
        {"Иванов Иван Иванович Младший", "Д:фио", "Иванову Ивану Ивановичу Младший"},
        // Neighbours keep their forms.
        {"Иванов Иван Иванович", "ИНИЦИАЛЫ:фио", "Иванов И.&nbsp;И."},
        {"Иванов Иван Иванович", "Р:ИНИЦИАЛЫ:ИОФ:фио", "И.&nbsp;И. Иванова"},
        {"Иванов И.И.", "Д:ИНИЦИАЛЫ:фио", "Иванову И.&nbsp;И."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.value, c.field), c.html) << c.value.toStdString() << " " << c.field.toStdString();

    // The field language gives the phrase layer's forms (those of `decline`).
    ExpectThePhraseLayersForms({"Мамедов Эльдар Гасан оглы", "Гусейнова Айгюн Рафик кызы", "Ван Гог Анна Петровна",
                                "Ван Гог Винсент Теодорович", "Алиева Айгюль Рашид кызы", "ИВАНОВ ИВАН ИВАНОВИЧ",
                                "ПЕТРОВА АННА СЕРГЕЕВНА"});
}

// A name typed first name first is read by the roles of its words: each format
// takes the right word, the case the phrase layer's forms, the order stays as typed.
TEST_F(NamesTest, ANameTypedFirstNameFirst)
{
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Павел Лебедев", "фио", "Павел Лебедев"},
        {"Павел Лебедев", "Р:фио", "Павла Лебедева"},
        {"Павел Лебедев", "ФАМИЛИЯ:фио", "Лебедев"},
        {"Павел Лебедев", "Д:ИМЯ:фио", "Павлу"},
        {"Павел Лебедев", "ИНИЦИАЛЫ:фио", "Лебедев П."},
        {"Павел Лебедев", "Т:ИНИЦИАЛЫ:фио", "Лебедевым П."},
        {"Павел Лебедев", "ИОФ:фио", "Павел Лебедев"},
        {"Ирина Павловна Котова", "Р:фио", "Ирины Павловны Котовой"},
        {"Ирина Павловна Котова", "Р:ИО:фио", "Ирины Павловны"},
        {"Ирина Павловна Котова", "ОТЧЕСТВО:фио", "Павловна"},
        {"Ирина Павловна Котова", "ИНИЦИАЛЫ:фио", "Котова И.&nbsp;П."},
        {"Ирина Павловна Котова", "фио:гражданин", "гражданка"},
        {"Айгюн Рафик кызы Гусейнова", "Р:фио", "Айгюн Рафик кызы Гусейновой"},
        {"Айгюн Рафик кызы Гусейнова", "ИНИЦИАЛЫ:фио", "Гусейнова А.&nbsp;Р."},
        {"Сидорова Мария", "Р:фио", "Сидоровой Марии"},
        {"Ковальчук Анна", "Т:фио", "Ковальчук Анной"},
        {"Ковальчук Анна", "фио:именуемый", "именуемая"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.value, c.field), c.html) << c.value.toStdString() << " " << c.field.toStdString();
    ExpectThePhraseLayersForms({"Павел Лебедев", "Ирина Павловна Котова", "Айгюн Рафик кызы Гусейнова", "Сидорова Мария",
                                "Петров Пётр", "Ковальчук Анна"});
}

TEST_F(NamesTest, FullNamesWithoutACase)
{
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Иванов Иван Иванович", "фио", "Иванов Иван Иванович"},
        {"Иванов Иван Иванович", "ИОФ:фио", "Иван Иванович Иванов"},
        {"Иванов Иван Иванович", "ИО:фио", "Иван Иванович"},
        {"Иванов И.И.", "фио", "Иванов И.&nbsp;И."},
        {"Иванов И. И.", "ИОФ:фио", "И.&nbsp;И. Иванов"},
        // A missing part leaves no blank.
        {"Иванов. И.", "фио", "Иванов И."},
        {"Иванов", "фио", "Иванов"},
        {"Иванов", "ИОФ:фио", "Иванов"},
        {"Иванов", "ИО:фио", ""},
        {"Ким Ли", "фио", "Ким Ли"},
        {"Ким Ли", "ИОФ:фио", "Ли Ким"},
        {"[ФИО]", "фио", "[ФИО]"},
        {"[ФИО]", "Р:фио", "[ФИО]"},
        {"Иванов Иван Иванович", "ФАМИЛИЯ:фио", "Иванов"},
        {"Иванов. Иван Иванович", "ФАМИЛИЯ:фио", "Иванов"},
        {"Иванов Иван Иванович", "ИМЯ:фио", "Иван"},
        {"Иванов Иван Иванович", "ОТЧЕСТВО:фио", "Иванович"},
        {"Иванов И.О.", "ОТЧЕСТВО:фио", "О."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.value, c.field), c.html) << c.field.toStdString() << " of " << c.value.toStdString();
}

TEST_F(NamesTest, NoBlankBeforeTheCommaAfterAShortName)
{
    struct Case {
        QString value;
        QString text;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Ким Ли", "{фио}, именуемый", "Ким Ли, именуемый"},
        {"Ким Ли", "{Р:фио}, именуемого", "Кима Ли, именуемого"},
        {"Ким", "{Д:фио}.", "Киму."},
        {"Ким", "{ИОФ:фио}.", "Ким."},
        {"Иванов И.", "{Т:фио};", "Ивановым И.;"},
    };
    for (const Case& c : cases) {
        person_->header.text2 = c.value;
        EXPECT_EQ(Expand(c.text), c.html) << c.value.toStdString() << " " << c.text.toStdString();
    }
}

TEST_F(NamesTest, ThePersonsGenderComesFromTheSignsOfTheName)
{
    // A woman's patronymic, or a woman's surname, makes the surname decline as a
    // woman's: a surname in a consonant then stays as it is.
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"Ким Анна Сергеевна", "Р:ФАМИЛИЯ:фио", "Ким"},
        {"Ким Анна Ильинична", "Т:ФАМИЛИЯ:фио", "Ким"},
        {"Ким Олег Сергеевич", "Р:ФАМИЛИЯ:фио", "Кима"},
        {"Ким Ли Сергеевна", "Д:фио", "Ким Ли Сергеевне"},
        {"Ким Ли Сергеевич", "Д:фио", "Киму Ли Сергеевичу"},
        {"Кузнецова Ли", "Т:фио", "Кузнецовой Ли"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(c.value, c.field), c.html) << c.field.toStdString() << " of " << c.value.toStdString();
    // A surname field alone: a woman's surname by its form, any other a man's.
    CPar& surname = AddVariable(QStringLiteral("фамилия"), QString());
    for (const auto& [value, html] : std::vector<std::pair<QString, QString>>{
             {"Гоголь", "Гоголем"}, {"Кузнецова", "Кузнецовой"}, {"Ким", "Кимом"}, {"Толстая", "Толстой"},
             // A double-barrelled surname by the part that shows the gender; a
             // foreign part stays.
             {"Склодовская-Кюри", "Склодовской-Кюри"}, {"Кюри-Склодовская", "Кюри-Склодовской"},
             {"Иванов-Петров", "Ивановым-Петровым"}, {"Бонч-Бруевич", "Бонч-Бруевичем"}}) {
        surname.header.text2 = value;
        EXPECT_EQ(Expand(QStringLiteral("{Т:фамилия}")), html) << value.toStdString();
    }
}

// Names of other shapes in a full-name field: every case written out, the same
// forms as the phrase layer gives the text (initials aside, which the field joins
// by a non-breaking blank), the initials of a double first name one a part, and
// the words that agree with the person in the person's gender.
TEST_F(NamesTest, NamesOfOtherShapesInEveryCase)
{
    struct Case {
        const char* value;
        std::vector<const char*> forms; // nominative, genitive, dative, accusative, instrumental, prepositional
    };
    const std::vector<Case> cases = {
        {"Жумабаева Айпери",
         {"Жумабаева Айпери", "Жумабаевой Айпери", "Жумабаевой Айпери", "Жумабаеву Айпери", "Жумабаевой Айпери",
          "Жумабаевой Айпери"}},
        {"П. С. Лебедев",
         {"П.&nbsp;С. Лебедев", "П.&nbsp;С. Лебедева", "П.&nbsp;С. Лебедеву", "П.&nbsp;С. Лебедева",
          "П.&nbsp;С. Лебедевым", "П.&nbsp;С. Лебедеве"}},
        {"Али ибн Рашид",
         {"Али ибн Рашид", "Али ибн Рашида", "Али ибн Рашиду", "Али ибн Рашида", "Али ибн Рашидом",
          "Али ибн Рашиде"}},
        {"Анна-Мария Гонсалес",
         {"Анна-Мария Гонсалес", "Анны-Марии Гонсалес", "Анне-Марии Гонсалес", "Анну-Марию Гонсалес",
          "Анной-Марией Гонсалес", "Анне-Марии Гонсалес"}},
        {"Фернандес Мария-Луиза",
         {"Фернандес Мария-Луиза", "Фернандес Марии-Луизы", "Фернандес Марии-Луизе", "Фернандес Марию-Луизу",
          "Фернандес Марией-Луизой", "Фернандес Марии-Луизе"}},
        {"Шульц Эмма", {"Шульц Эмма", "Шульц Эммы", "Шульц Эмме", "Шульц Эмму", "Шульц Эммой", "Шульц Эмме"}},
        {"Вернер фон Браун",
         {"Вернер фон Браун", "Вернера фон Брауна", "Вернеру фон Брауну", "Вернера фон Брауна",
          "Вернером фон Брауном", "Вернере фон Брауне"}},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const QString expected = QString::fromUtf8(c.forms.at(i));
            EXPECT_EQ(Field(value, Suffix(kCases[i]) + "фио"), expected) << c.value << " " << kCases[i];
            QString tool = DeclinePhrase(value, kPhraseGeneral, GetPhraseGender(value, &g_declScratch), kCases[i], 0);
            EXPECT_EQ(tool, QString(expected).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")))
                << "decline: " << c.value << " " << kCases[i];
        }
    }
    const std::vector<std::pair<const char*, const char*>> initials = {
        {"Фернандес Мария-Луиза", "Фернандес М.-Л."},
        {"Анна-Мария Гонсалес", "Гонсалес А.-М."},
        {"Али ибн Рашид", "А.&nbsp;Р."},
        {"Али ибн Рашид Аль-Мансури", "Аль-Мансури А.&nbsp;Р."},
        {"П. С. Лебедев", "Лебедев П.&nbsp;С."},
    };
    for (const auto& [value, html] : initials)
        EXPECT_EQ(Field(QString::fromUtf8(value), QStringLiteral("ИНИЦИАЛЫ:фио")), QString::fromUtf8(html)) << value;
    EXPECT_EQ(Field(QStringLiteral("Али ибн Рашид"), QStringLiteral("ИОФ:ИНИЦИАЛЫ:фио")), QStringLiteral("А.&nbsp;Р."));
    EXPECT_EQ(Field(QStringLiteral("Аль-Мансури Али ибн Рашид"), QStringLiteral("Р:ИОФ:ИНИЦИАЛЫ:фио")),
              QStringLiteral("А.&nbsp;Р. Аль-Мансури"));
    // The words that agree with the person.
    for (const auto& [value, html] : std::vector<std::pair<const char*, const char*>>{
             {"Фернандес Мария-Луиза", "Гражданка Фернандес Мария-Луиза, именуемая"},
             {"Анна-Мария Гонсалес", "Гражданка Анна-Мария Гонсалес, именуемая"},
             {"Фатима бинт Мурад", "Гражданка Фатима бинт Мурад, именуемая"},
             {"Али ибн Рашид", "Гражданин Али ибн Рашид, именуемый"}}) {
        EXPECT_EQ(Field(QString::fromUtf8(value), QStringLiteral("фио:Гражданин} {фио}, {фио:именуемый")),
                  QString::fromUtf8(html))
            << value;
    }
}

TEST_F(NamesTest, SurnamesAndFirstNames)
{
    CPar& surname = AddVariable(QStringLiteral("фамилия"), QString());
    CPar& first = AddVariable(QStringLiteral("имя"), QString());
    struct Case {
        QString value;
        QString html;
    };
    const std::vector<Case> withoutCase = {
        {"Петров.", "Петров"}, {"Петров И.", "Петров И."}, {"  Петров  ", "Петров"}, {"Ли.", "Ли."},
        {"Петров;И.", "Петров;И."},
    };
    for (const Case& c : withoutCase) {
        surname.header.text2 = c.value;
        EXPECT_EQ(Expand(QStringLiteral("[{фамилия}]")), "[" + c.html + "]") << c.value.toStdString();
    }
    for (int fieldCase : kCases) {
        surname.header.text2 = QStringLiteral("Петров");
        const QString expected = DeclinePhrase(QStringLiteral("Петров"), kPhraseSurname,
                                               GetPhraseGender(QStringLiteral("Петров"), &g_declScratch), fieldCase, 1);
        EXPECT_EQ(Expand("{" + Suffix(fieldCase) + "фамилия}"), expected) << fieldCase;
        first.header.text2 = QStringLiteral("Иван Иванович");
        EXPECT_EQ(Expand("{" + Suffix(fieldCase) + "имя}"),
                  DeclineFirstNameAndPatronymic(QStringLiteral("Иван Иванович"), fieldCase))
            << fieldCase;
    }
    surname.header.text2 = QStringLiteral("Петров");
    EXPECT_EQ(Expand(QStringLiteral("{Д:фамилия}")), QStringLiteral("Петрову"));
    first.header.text2 = QStringLiteral("Иван Иванович");
    EXPECT_TRUE(Expand(QStringLiteral("{Р:имя}")).endsWith(QStringLiteral(" Ивановича")));
    EXPECT_EQ(Expand(QStringLiteral("{имя}")), QStringLiteral("Иван Иванович"));
}

TEST_F(NamesTest, CompaniesInEveryCaseAndForm)
{
    UseLegalForms({{"ООО", "Общество с ограниченной ответственностью"}});
    CPar& company = AddVariable(QStringLiteral("продавецюрлицо"), QStringLiteral("Ромашка, ООО"));
    // The legal form behind the name comes in front.
    EXPECT_EQ(Expand(QStringLiteral("{продавецюрлицо}")), QStringLiteral("ООО Ромашка"));
    company.header.text2 = QStringLiteral("  ООО Ромашка");

    struct Case {
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"продавецюрлицо", "ООО Ромашка"},
        {"ОРГФОРМА:продавецюрлицо", "Общество с ограниченной ответственностью"},
        {"НАЗВАНИЕ:продавецюрлицо", "Ромашка"},
        {"ПОЛНОЕНАЗВАНИЕ:продавецюрлицо", "Общество с ограниченной ответственностью Ромашка"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand("{" + c.field + "}"), c.html) << c.field.toStdString();

    for (int fieldCase : kCases) {
        const QString shortName = QStringLiteral("ООО Ромашка");
        EXPECT_EQ(Expand("{" + Suffix(fieldCase) + "продавецюрлицо}"),
                  DeclinePhrase(shortName, kPhraseGeneral, GetPhraseGender(shortName, &g_declScratch), fieldCase, 0))
            << fieldCase;
        const QString fullName = QStringLiteral("Общество с ограниченной ответственностью Ромашка");
        EXPECT_EQ(Expand("{" + Suffix(fieldCase) + "ПОЛНОЕНАЗВАНИЕ:продавецюрлицо}"),
                  DeclinePhrase(fullName, kPhraseGeneral, GetPhraseGender(fullName, &g_declScratch), fieldCase, 0))
            << fieldCase;
    }
}

// A legal form the table knows is found short or in full, in any letter case, in
// front of the name or behind it: each part and each case is right.
TEST_F(NamesTest, EveryLegalFormShortOrInFull)
{
    UseLegalForms({{"ООО", "Общество с ограниченной ответственностью"},
                   {"АО", "Акционерное общество"},
                   {"ПАО", "Публичное акционерное общество"},
                   {"ИП", "Индивидуальный предприниматель"}});
    CPar& company = AddVariable(QStringLiteral("юрлицо"), QString());
    struct Case {
        QString value;
        QString form;     // ОРГФОРМА:
        QString name;     // НАЗВАНИЕ:
        QString fullName; // ПОЛНОЕНАЗВАНИЕ:
        QString genitive; // Р:
    };
    const QString ip = QStringLiteral("Индивидуальный предприниматель");
    const QString ooo = QStringLiteral("Общество с ограниченной ответственностью");
    const QString pao = QStringLiteral("Публичное акционерное общество");
    const std::vector<Case> cases = {
        {"Индивидуальный предприниматель Зуева Ксения Андреевна", ip, "Зуева Ксения Андреевна",
         "Индивидуальный предприниматель Зуева Ксения Андреевна",
         "Индивидуального предпринимателя Зуевой Ксении Андреевны"},
        {"индивидуальный предприниматель Зуева Ксения Андреевна", ip, "Зуева Ксения Андреевна",
         "Индивидуальный предприниматель Зуева Ксения Андреевна",
         "индивидуального предпринимателя Зуевой Ксении Андреевны"},
        {"ИНДИВИДУАЛЬНЫЙ ПРЕДПРИНИМАТЕЛЬ Зуева Ксения Андреевна", ip, "Зуева Ксения Андреевна",
         "Индивидуальный предприниматель Зуева Ксения Андреевна", ""},
        {"ИП Зуева Ксения Андреевна", ip, "Зуева Ксения Андреевна",
         "Индивидуальный предприниматель Зуева Ксения Андреевна", "ИП Зуевой Ксении Андреевны"},
        {"ип Зуева Ксения Андреевна", ip, "Зуева Ксения Андреевна",
         "Индивидуальный предприниматель Зуева Ксения Андреевна", ""},
        {"общество с ограниченной ответственностью «Вега»", ooo, "«Вега»",
         "Общество с ограниченной ответственностью «Вега»", "общества с ограниченной ответственностью «Вега»"},
        {"Публичное акционерное общество «Вега»", pao, "«Вега»", "Публичное акционерное общество «Вега»",
         "Публичного акционерного общества «Вега»"},
        {"ПАО «Вега»", pao, "«Вега»", "Публичное акционерное общество «Вега»", "ПАО «Вега»"},
        {"Вега, ООО", ooo, "Вега", "Общество с ограниченной ответственностью Вега", ""},
        {"«Вега», Публичное акционерное общество", pao, "«Вега»", "Публичное акционерное общество «Вега»", ""},
        // Not a legal form: a word that only starts like one, a name alone.
        {"Обществознание и право", "Обществознание и право", "Обществознание и право", "Обществознание и право",
         ""},
        {"Ромашка", "Ромашка", "Ромашка", "Ромашка", ""},
    };
    for (const Case& c : cases) {
        company.header.text2 = c.value;
        const std::string what = c.value.toStdString();
        EXPECT_EQ(Expand(QStringLiteral("{ОРГФОРМА:юрлицо}")), c.form) << what;
        EXPECT_EQ(Expand(QStringLiteral("{НАЗВАНИЕ:юрлицо}")), c.name) << what;
        EXPECT_EQ(Expand(QStringLiteral("{ПОЛНОЕНАЗВАНИЕ:юрлицо}")), c.fullName) << what;
        if (!c.genitive.isEmpty()) {
            EXPECT_EQ(Expand(QStringLiteral("{Р:юрлицо}")), c.genitive) << what;
        }
    }
}

TEST_F(NamesTest, AnEntrepreneurIsDeclinedAsAPerson)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("serv")) + QStringLiteral("serv.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("abbr"), {{QStringLiteral("uid"), dbText, 50, 0},
                                                            {QStringLiteral("name"), dbText, 255, 0}}));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO abbr VALUES (?, ?)"),
                               {QStringLiteral("ИП"), QStringLiteral("Индивидуальный предприниматель")}));
    }
    SetServiceDatabasePathProvider([path] { return path; });
    CPar& company = AddVariable(QStringLiteral("продавецюрлицо"), QString());
    CPar& party = AddVariable(QStringLiteral("заемщик"), QString());
    struct Case {
        QString value;
        QString field;
        QString html;
    };
    const std::vector<Case> cases = {
        {"ИП Иванов И.И.", "Р:продавецюрлицо", "ИП Иванова И.И."},
        {"ИП Иванова А.А.", "Т:продавецюрлицо", "ИП Ивановой А.А."},
        {"Иванова А.А., ИП", "Д:продавецюрлицо", "ИП Ивановой А.А."},
        {"ИП Кузнецова", "Р:продавецюрлицо", "ИП Кузнецовой"},
        {"гр. Иванов И. И.", "Т:заемщик", "гр. Ивановым И. И."},
        {"Кузнецова Анна Сергеевна", "Р:заемщик",
         "Кузнецовой " + DeclineSingleWord(QStringLiteral("Анна"), kCaseGenitive, 0) + " Сергеевны"},
    };
    for (const Case& c : cases) {
        company.header.text2 = c.value;
        party.header.text2 = c.value;
        EXPECT_EQ(Expand("{" + c.field + "}"), c.html) << c.value.toStdString() << " " << c.field.toStdString();
    }
}

} // namespace
