// Personal names: the surname classes for both genders, patronymics, and a first
// name followed by a patronymic.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include "declension/declension.h"
#include "printqstring.h"

namespace {

// Gender code 1, both as an argument to the declining functions and as a result of
// GetPersonGender.
constexpr int kMale = 1;
// Gender code 0. The surname rows also pass 2 and 3, which take the feminine forms too: Иванова
// with 2 gives Ивановой in the genitive, Иванов with 3 stays Иванов.
constexpr int kFemale = 0;

// One surname as passed, one gender code and the forms expected. The list has to be empty or hold
// six entries, because the test reads it by index without checking its length.
struct SurnameCase {
    // Printed with a failure, since a surname such as Птица or Рерих stands in more than one row.
    const char* what;
    QString surname;
    // A plain int, so that rows can also pass codes other than kMale and kFemale.
    int gender;
    // Code 5 repeats the form of code 4 in these rows. The instrumental is code 6 here, not 5 as
    // for the word handlers in ExpectNounForms.
    QStringList forms; // codes 2, 3, 4, 5, 6, 7; empty: unchanged in every case
};

// Holds the surname classes against each other through DeclineSurname alone, with no first name or
// patronymic to help. The ending is weighed together with the gender: Рерих gives Рериха for a man
// and stays Рерих for a woman, while Иванова passed as a man's still takes the feminine forms,
// because -ова outweighs the code.
TEST(DeclineSurname, ClassesByFinalLettersAndGender)
{
    // Many rows have a neighbour that differs in one detail, so a rule stretched too far breaks
    // another row. The genitives of -ец show it: Гаец gives Гайца, with й for the dropped е after
    // a vowel; Кравец gives Кравца, with the vowel simply dropped; Кузнец gives Кузнеца and keeps
    // it. The instrumental after ч or ц splits likewise: Бабичем and Гайцем, but Ильичом and
    // Кравцом, where the ending is stressed.
    const std::vector<SurnameCase> cases = {
        {"m -ов", "Иванов", kMale, {"Иванова", "Иванову", "Иванова", "Иванова", "Ивановым", "Иванове"}},
        {"m -ёв", "Королёв", kMale, {"Королёва", "Королёву", "Королёва", "Королёва", "Королёвым", "Королёве"}},
        {"m -ин", "Пушкин", kMale, {"Пушкина", "Пушкину", "Пушкина", "Пушкина", "Пушкиным", "Пушкине"}},
        {"m voiceless", "Смит", kMale, {"Смита", "Смиту", "Смита", "Смита", "Смитом", "Смите"}},
        {"m -ь", "Гоголь", kMale, {"Гоголя", "Гоголю", "Гоголя", "Гоголя", "Гоголем", "Гоголе"}},
        {"m -й not adjectival", "Гайдай", kMale, {"Гайдая", "Гайдаю", "Гайдая", "Гайдая", "Гайдаем", "Гайдае"}},
        {"m -ий after voiceless", "Тихий", kMale, {"Тихого", "Тихому", "Тихого", "Тихого", "Тихим", "Тихом"}},
        {"m voiced", "Гордон", kMale, {"Гордона", "Гордону", "Гордона", "Гордона", "Гордоном", "Гордоне"}},
        {"m -ич", "Бабич", kMale, {"Бабича", "Бабичу", "Бабича", "Бабича", "Бабичем", "Бабиче"}},
        {"m -ец after a vowel", "Гаец", kMale, {"Гайца", "Гайцу", "Гайца", "Гайца", "Гайцем", "Гайце"}},
        {"m -ец after a consonant", "Кравец", kMale, {"Кравца", "Кравцу", "Кравца", "Кравца", "Кравцом", "Кравце"}},
        {"m -ой", "Толстой", kMale, {"Толстого", "Толстому", "Толстого", "Толстого", "Толстым", "Толстом"}},
        {"m -ый", "Хитрый", kMale, {"Хитрого", "Хитрому", "Хитрого", "Хитрого", "Хитрым", "Хитром"}},
        {"m -чий", "Горячий", kMale, {"Горячего", "Горячему", "Горячего", "Горячего", "Горячим", "Горячем"}},
        {"m -а", "Сковорода", kMale, {"Сковороды", "Сковороде", "Сковороду", "Сковороду", "Сковородой", "Сковороде"}},
        {"m -я after a consonant", "Зозуля", kMale, {"Зозули", "Зозуле", "Зозулю", "Зозулю", "Зозулей", "Зозуле"}},
        {"m -ка", "Гайдамака", kMale, {"Гайдамаки", "Гайдамаке", "Гайдамаку", "Гайдамаку", "Гайдамакой", "Гайдамаке"}},
        {"m -ча", "Круча", kMale, {"Кручи", "Круче", "Кручу", "Кручу", "Кручей", "Круче"}},
        {"m -кий", "Высокий", kMale, {"Высокого", "Высокому", "Высокого", "Высокого", "Высоким", "Высоком"}},
        {"m -ой after х", "Плохой", kMale, {"Плохого", "Плохому", "Плохого", "Плохого", "Плохим", "Плохом"}},
        {"m -ной", "Лесной", kMale, {"Лесного", "Лесному", "Лесного", "Лесного", "Лесным", "Лесном"}},
        {"m -жий", "Рыжий", kMale, {"Рыжего", "Рыжему", "Рыжего", "Рыжего", "Рыжим", "Рыжем"}},
        {"m -гий", "Долгий", kMale, {"Долгого", "Долгому", "Долгого", "Долгого", "Долгим", "Долгом"}},
        {"m -ний", "Синий", kMale, {"Синего", "Синему", "Синего", "Синего", "Синим", "Синем"}},
        {"m -ой after ш", "Большой", kMale, {"Большого", "Большому", "Большого", "Большого", "Большим", "Большом"}},
        {"m -ой, one letter before it", "Цой", kMale, {"Цоя", "Цою", "Цоя", "Цоя", "Цоем", "Цое"}},
        {"m -ца", "Птица", kMale, {"Птицы", "Птице", "Птицу", "Птицу", "Птицей", "Птице"}},
        {"m -ица", "Синица", kMale, {"Синицы", "Синице", "Синицу", "Синицу", "Синицей", "Синице"}},
        {"f -ца", "Птица", kFemale, {"Птицы", "Птице", "Птицу", "Птицу", "Птицей", "Птице"}},
        // -а after a vowel: a foreign surname, the same in every case for either gender.
        {"m -иа", "Гарсиа", kMale, {"Гарсиа", "Гарсиа", "Гарсиа", "Гарсиа", "Гарсиа", "Гарсиа"}},
        {"m -уа", "Делакруа", kMale, {"Делакруа", "Делакруа", "Делакруа", "Делакруа", "Делакруа", "Делакруа"}},
        {"f -иа", "Моравиа", kFemale, {"Моравиа", "Моравиа", "Моравиа", "Моравиа", "Моравиа", "Моравиа"}},
        {"m -льц", "Шульц", kMale, {"Шульца", "Шульцу", "Шульца", "Шульца", "Шульцем", "Шульце"}},
        {"m -рц", "Шварц", kMale, {"Шварца", "Шварцу", "Шварца", "Шварца", "Шварцем", "Шварце"}},
        {"m -яц", "Заяц", kMale, {"Заяца", "Заяцу", "Заяца", "Заяца", "Заяцем", "Заяце"}},
        {"m stressed -ец keeps its е", "Кузнец", kMale, {"Кузнеца", "Кузнецу", "Кузнеца", "Кузнеца", "Кузнецом", "Кузнеце"}},
        {"m stressed -ич", "Ильич", kMale, {"Ильича", "Ильичу", "Ильича", "Ильича", "Ильичом", "Ильиче"}},
        {"m stressed -мич", "Кузьмич", kMale, {"Кузьмича", "Кузьмичу", "Кузьмича", "Кузьмича", "Кузьмичом", "Кузьмиче"}},
        {"m stressed -кич", "Лукич", kMale, {"Лукича", "Лукичу", "Лукича", "Лукича", "Лукичом", "Лукиче"}},
        {"stressed -ич in capitals", "ИЛЬИЧ", kMale, {"ИЛЬИЧА", "ИЛЬИЧУ", "ИЛЬИЧА", "ИЛЬИЧА", "ИЛЬИЧОМ", "ИЛЬИЧЕ"}},
        {"f stressed -шая", "Большая", kFemale, {"Большой", "Большой", "Большую", "Большую", "Большой", "Большой"}},
        {"m French -а", "Дюма", kMale, {}},
        {"f French -а", "Дюма", kFemale, {}},
        {"m -ых", "Черных", kMale, {}},
        // -их stays after г, к, х, ж, ш, щ, ч, н (an adjective's genitive plural);
        // another -их is a foreign surname and declines.
        {"m -гих", "Долгих", kMale, {}},
        {"m -ких", "Гладких", kMale, {}},
        {"m -ших", "Хороших", kMale, {}},
        {"m -них", "Синих", kMale, {}},
        {"m -рих", "Рерих", kMale, {"Рериха", "Рериху", "Рериха", "Рериха", "Рерихом", "Рерихе"}},
        {"m -лих", "Эрлих", kMale, {"Эрлиха", "Эрлиху", "Эрлиха", "Эрлиха", "Эрлихом", "Эрлихе"}},
        {"f -рих", "Рерих", kFemale, {}},
        {"m -нн", "Манн", kMale, {"Манна", "Манну", "Манна", "Манна", "Манном", "Манне"}},
        {"f -нн", "Манн", kFemale, {}},
        {"m -ко", "Шевченко", kMale, {}},
        {"m -я after a vowel", "Берия", kMale, {}},
        {"m written -ова is a woman's", "Иванова", kMale, {"Ивановой", "Ивановой", "Иванову", "Иванову", "Ивановой", "Ивановой"}},
        {"f -ова", "Иванова", kFemale, {"Ивановой", "Ивановой", "Иванову", "Иванову", "Ивановой", "Ивановой"}},
        {"f -ина", "Пушкина", kFemale, {"Пушкиной", "Пушкиной", "Пушкину", "Пушкину", "Пушкиной", "Пушкиной"}},
        {"f -ская", "Достоевская", kFemale, {"Достоевской", "Достоевской", "Достоевскую", "Достоевскую", "Достоевской", "Достоевской"}},
        {"f -тая", "Толстая", kFemale, {"Толстой", "Толстой", "Толстую", "Толстую", "Толстой", "Толстой"}},
        {"f -рая", "Старая", kFemale, {"Старой", "Старой", "Старую", "Старую", "Старой", "Старой"}},
        {"f -жая", "Рыжая", kFemale, {"Рыжей", "Рыжей", "Рыжую", "Рыжую", "Рыжей", "Рыжей"}},
        {"f -щая", "Вездесущая", kFemale, {"Вездесущей", "Вездесущей", "Вездесущую", "Вездесущую", "Вездесущей", "Вездесущей"}},
        {"f -ия", "Гарсия", kFemale, {"Гарсии", "Гарсии", "Гарсию", "Гарсию", "Гарсией", "Гарсии"}},
        {"f -я", "Зозуля", kFemale, {"Зозули", "Зозуле", "Зозулю", "Зозулю", "Зозулей", "Зозуле"}},
        {"f -а", "Сковорода", kFemale, {"Сковороды", "Сковороде", "Сковороду", "Сковороду", "Сковородой", "Сковороде"}},
        {"f -га", "Кочерга", kFemale, {"Кочерги", "Кочерге", "Кочергу", "Кочергу", "Кочергой", "Кочерге"}},
        {"f -ь does not decline", "Гоголь", kFemale, {}},
        {"f consonant", "Иванов", kFemale, {}},
        {"f -ых", "Черных", kFemale, {}},
        {"f -ко", "Шевченко", kFemale, {}},
        {"neuter code counts as feminine", "Иванова", 2, {"Ивановой", "Ивановой", "Иванову", "Иванову", "Ивановой", "Ивановой"}},
        {"plural code counts as feminine", "Иванов", 3, {}},
        {"capitals", "ИВАНОВ", kMale, {"ИВАНОВА", "ИВАНОВУ", "ИВАНОВА", "ИВАНОВА", "ИВАНОВЫМ", "ИВАНОВЕ"}},
        {"capitals f", "ИВАНОВА", kFemale, {"ИВАНОВОЙ", "ИВАНОВОЙ", "ИВАНОВУ", "ИВАНОВУ", "ИВАНОВОЙ", "ИВАНОВОЙ"}},
        {"capitals -ой", "ТОЛСТОЙ", kMale, {"ТОЛСТОГО", "ТОЛСТОМУ", "ТОЛСТОГО", "ТОЛСТОГО", "ТОЛСТЫМ", "ТОЛСТОМ"}},
        {"empty", "", kMale, {}},
        {"empty f", "", kFemale, {}},
        {"shorter than the cut: the ending alone", "ь", kMale, {"я", "ю", "я", "я", "ем", "е"}},
        {"no letter", "-", kMale, {}},
        {"ends in a point", "Иванов.", kMale, {}},
    };
    // The checks below cover the nominative, the six listed codes and codes out of range. They are
    // EXPECTs, so one wrong form does not hide the rest of the table.
    for (const SurnameCase& sc : cases) {
        // The nominative is the name as given, whatever the gender code, even for the empty string
        // and for text that is no name, such as a lone hyphen.
        EXPECT_EQ(DeclineSurname(sc.surname, sc.gender, 1), sc.surname) << sc.what;
        // Codes 2 to 7 map to entries 0 to 5: for Иванов code 6 reads entry 4, Ивановым.
        for (int code = 2; code <= 7; ++code) {
            // An empty list stands for a name that does not change and must be tested before the
            // index, since it has no entry to read. For Дюма each code then expects Дюма itself.
            const QString expected = sc.forms.isEmpty() ? sc.surname : sc.forms[code - 2];
            EXPECT_EQ(DeclineSurname(sc.surname, sc.gender, code), expected) << sc.what << ", code " << code;
        }
        // Codes below 1 and above 7 are no cases: the name must come back unchanged rather than
        // with some default ending. 0 and 8 lie just outside the range, -1 covers negative values.
        for (int code : {0, 8, -1})
            EXPECT_EQ(DeclineSurname(sc.surname, sc.gender, code), sc.surname) << sc.what << ", code " << code;
    }
}

// Tests the order in which the parts of a name are asked, by setting them against each other.
// Кузнецова Анна Петрович is a man because the patronymic outranks both other parts. Петров with
// the first name «она» is a man because the surname comes before the first name. Ким with «она» is
// a woman because Ким shows nothing and the question passes on.
TEST(GetPersonGender, FromTheSignsOfTheName)
{
    // The parts come already split, and an empty string is a missing part. An initial counts as no
    // sign: Кузнецова И. О. is decided by the surname, and Ким И. И. falls through to masculine.
    struct Case {
        QString surname, firstName, patronymic;
        int gender;
    };
    // In a double surname the part without a sign is passed over wherever it stands, so
    // Кюри-Склодовская and Склодовская-Кюри are both a woman's.
    const std::vector<Case> cases = {
        // The patronymic decides first.
        {"Ким", "Ли", "Сергеевна", kFemale},
        {"Ким", "Ли", "Ильинична", kFemale},
        {"Кузнецова", "Анна", "Петрович", kMale},
        {"Ким", "Ли", "ИВАНОВНА", kFemale},
        // Then a woman's or a man's surname.
        {"Кузнецова", "Анна", "", kFemale},
        {"Кузнецова", "И.", "О.", kFemale},
        {"Достоевская", "", "", kFemale},
        {"Толстая", "", "", kFemale},
        {"Петров", "она", "", kMale},
        {"Петров", "она", "И.", kMale},
        {"Высоцкий", "", "", kMale},
        // A double-barrelled surname: the first part whose form shows the gender.
        {"Склодовская-Кюри", "", "", kFemale},
        {"Кюри-Склодовская", "", "", kFemale},
        {"Иванов-Петров", "", "", kMale},
        {"Бонч-Бруевич", "", "", kMale},
        {"Жолио-Кюри", "", "", kMale},
        {"Жолио-Кюри", "Ирен", "", kMale},
        // Then the first name as the engine knows it.
        {"Ким", "она", "", kFemale},
        {"Ким", "она", "И.", kFemale},
        {"Ким", "Ли", "", kMale},
        // Nothing tells: masculine.
        {"Ким", "", "", kMale},
        {"", "", "", kMale},
        {"Ким", "И.", "И.", kMale},
    };
    // Ким heads rows with different answers, so the message prints the three parts together.
    for (const Case& c : cases)
        EXPECT_EQ(GetPersonGender(c.surname, c.firstName, c.patronymic), c.gender)
            << c.surname.toStdString() << " " << c.firstName.toStdString() << " " << c.patronymic.toStdString();
}

// A capital inside a name must not make it count as a name written in capitals, which would take a
// capital ending: МакДональда ends in a small а.
TEST(DeclineSurname, MixedCapitalsKeepWhatIsWritten)
{
    // Only the final letters are cut and appended; the rest stays as written.
    EXPECT_EQ(DeclineSurname("МакДональд", kMale, 2), "МакДональда");
    // The small first letter and the apostrophe stay, and the name takes -ом like Гордон, not the
    // -ым of surnames in -ов and -ин.
    EXPECT_EQ(DeclineSurname("д'Артаньян", kMale, 6), "д'Артаньяном");
}

// Unlike in SurnameCase, the forms start with code 1, because even the nominative can differ from
// the text passed: « Петрович » comes back without its spaces.
struct PatronymicCase {
    QString text;
    QStringList forms; // codes 1 to 7
};

// DeclinePatronymic takes no gender: the ending tells it, -ич for a man and -на for a woman.
// «Оглы» and «Кызы» standing alone have no case forms, so they change in no case.
TEST(DeclinePatronymic, MasculineAndFeminineEndings)
{
    // Trimming depends on what the text is: « Петрович » and « Кызы» lose their outer spaces,
    // while « И. » keeps them, because an initial is handed back untouched.
    const std::vector<PatronymicCase> cases = {
        {"Петрович", {"Петрович", "Петровича", "Петровичу", "Петровича", "Петровича", "Петровичем", "Петровиче"}},
        {"Ивановна", {"Ивановна", "Ивановны", "Ивановне", "Ивановну", "Ивановну", "Ивановной", "Ивановне"}},
        {"Ильинична", {"Ильинична", "Ильиничны", "Ильиничне", "Ильиничну", "Ильиничну", "Ильиничной", "Ильиничне"}},
        {" Петрович ", {"Петрович", "Петровича", "Петровичу", "Петровича", "Петровича", "Петровичем", "Петровиче"}},
        {"ИВАНОВИЧ", {"ИВАНОВИЧ", "ИВАНОВИЧА", "ИВАНОВИЧУ", "ИВАНОВИЧА", "ИВАНОВИЧА", "ИВАНОВИЧЕМ", "ИВАНОВИЧЕ"}},
        {"Оглы", {"Оглы", "Оглы", "Оглы", "Оглы", "Оглы", "Оглы", "Оглы"}},
        {" Кызы", {"Кызы", "Кызы", "Кызы", "Кызы", "Кызы", "Кызы", "Кызы"}},
        // Initials and single letters come back as passed.
        {"И.", {"И.", "И.", "И.", "И.", "И.", "И.", "И."}},
        {" И. ", {" И. ", " И. ", " И. ", " И. ", " И. ", " И. ", " И. "}},
        {"И", {"И", "И", "И", "И", "И", "И", "И"}},
        {"", {"", "", "", "", "", "", ""}},
    };
    // The seven codes read entries 0 to 6, so each row needs seven forms, even where they are all
    // alike: Ивановна with code 6 reads entry 5, Ивановной. A shorter list would be read past its
    // end.
    for (const PatronymicCase& pc : cases)
        for (int code = 1; code <= 7; ++code)
            EXPECT_EQ(DeclinePatronymic(pc.text, code), pc.forms[code - 1]) << pc.text.toStdString() << " " << code;
    // A code below the range gives the nominative but still trims, so the result is not simply the
    // argument.
    EXPECT_EQ(DeclinePatronymic(" Петрович", 0), "Петрович");
    // Above the range the ending stays as it is too.
    EXPECT_EQ(DeclinePatronymic("Ивановна", 9), "Ивановна");
}

// The text is split at its first space, the first name and the patronymic are declined each by its
// own rules, and the two are joined again. The call gets only the text and the code, so nothing
// but the words can tell the gender. A text that is only initials has nothing to decline and comes
// back as passed.
TEST(DeclineFirstNameAndPatronymic, FirstNameThroughTheEngine)
{
    // Each tuple holds the text, the field code and the result. «Аня Мария Ивановна» with code 3
    // shows the split at work: Аня becomes Ане, the rest counts as one patronymic and changes only
    // at its end, so Мария stays. The row with two leading spaces checks that outer spaces do not
    // count as the split; otherwise the first name would be empty.
    const std::vector<std::tuple<QString, int, QString>> cases = {
        {"Аня Петровна", 3, "Ане Петровне"},
        {"Юра Петрович", 2, "Юры Петровича"},
        {"Юра Петрович", 6, "Юрой Петровичем"},
        {"  Зоя Ивановна ", 7, "Зое Ивановне"},
        {"Юра", 2, "Юры"},
        {"Юра Оглы", 2, "Юры Оглы"},
        {"И. И.", 2, "И. И."},
        {"И.И.", 3, "И.И."},
        {"И", 2, "И"},
        {"", 2, ""},
        // Everything after the first space is the patronymic.
        {"Аня Мария Ивановна", 3, "Ане Мария Ивановне"},
        {"Юра Петрович", 1, "Юра Петрович"},
    };
    // The binding names the tuple's fields in order. The code goes into the message because Юра
    // Петрович appears with three codes.
    for (const auto& [text, code, expected] : cases)
        EXPECT_EQ(DeclineFirstNameAndPatronymic(text, code), expected) << text.toStdString() << " " << code;
}

} // namespace

namespace {

// Rarer first names, women's and men's, in every oblique case; names the engine
// knows and names it declines by their ending alike.
TEST(DeclineFirstName, RarerNamesInEveryCase)
{
    // Only five oblique forms are listed; the nominative is checked against the name itself, and
    // code 5 is not asked.
    struct Case {
        QString name;
        int gender;
        QStringList forms; // codes 2, 3, 4, 6, 7
    };
    // Names in -ия take -ии in codes 2, 3 and 7, as Лия gives Лии, while Зоя gives Зои in the
    // genitive but Зое in the other two. Women's names in -ь keep the nominative as accusative and
    // take -ью in the instrumental: Руфь, Руфью. Men's names in a consonant take the genitive as
    // accusative: Марат, Марата.
    const std::vector<Case> cases = {
        {"Алия", kFemale, {"Алии", "Алии", "Алию", "Алией", "Алии"}},
        {"Ия", kFemale, {"Ии", "Ии", "Ию", "Ией", "Ии"}},
        {"Лия", kFemale, {"Лии", "Лии", "Лию", "Лией", "Лии"}},
        // A vowel before -я that is not и: Зоя, Рая take -е.
        {"Зоя", kFemale, {"Зои", "Зое", "Зою", "Зоей", "Зое"}},
        {"Рая", kFemale, {"Раи", "Рае", "Раю", "Раей", "Рае"}},
        {"Руфь", kFemale, {"Руфи", "Руфи", "Руфь", "Руфью", "Руфи"}},
        {"Нинель", kFemale, {"Нинели", "Нинели", "Нинель", "Нинелью", "Нинели"}},
        {"Анна", kFemale, {"Анны", "Анне", "Анну", "Анной", "Анне"}},
        {"Савва", kMale, {"Саввы", "Савве", "Савву", "Саввой", "Савве"}},
        {"Марат", kMale, {"Марата", "Марату", "Марата", "Маратом", "Марате"}},
        {"Ринат", kMale, {"Рината", "Ринату", "Рината", "Ринатом", "Ринате"}},
        {"Иван", kMale, {"Ивана", "Ивану", "Ивана", "Иваном", "Иване"}},
        // A name whose letters the dictionary reads as a common noun (the plural
        // of «злато») declines as a name; so does a man's name in -а.
        {"Злата", kFemale, {"Златы", "Злате", "Злату", "Златой", "Злате"}},
        {"Мустафа", kMale, {"Мустафы", "Мустафе", "Мустафу", "Мустафой", "Мустафе"}},
        {"Никита", kMale, {"Никиты", "Никите", "Никиту", "Никитой", "Никите"}},
        {"Лусия", kFemale, {"Лусии", "Лусии", "Лусию", "Лусией", "Лусии"}},
        // A man's double name declines its last part, or its first when the last
        // never declines; a woman's each part.
        {"Жан-Поль", kMale, {"Жан-Поля", "Жан-Полю", "Жан-Поля", "Жан-Полем", "Жан-Поле"}},
        {"Магомед-Али", kMale, {"Магомеда-Али", "Магомеду-Али", "Магомеда-Али", "Магомедом-Али", "Магомеде-Али"}},
        {"Анна-Мария", kFemale, {"Анны-Марии", "Анне-Марии", "Анну-Марию", "Анной-Марией", "Анне-Марии"}},
    };
    // The order must be that of the forms lists. Because code 5 is skipped, positions do not
    // follow the codes evenly: index 3 pairs code 6 with Алией for Алия.
    const int codes[5] = {2, 3, 4, 6, 7};
    for (const Case& c : cases) {
        // The lists leave the nominative out, so it is checked apart; a double name such as
        // Жан-Поль must come back with its hyphen and both capitals.
        EXPECT_EQ(DeclineFirstName(c.name, c.gender, 1), c.name) << c.name.toStdString();
        // The limit 5 is the size of codes and also the length each forms list needs, since at()
        // requires a valid index.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(DeclineFirstName(c.name, c.gender, codes[i]), c.forms.at(i))
                << c.name.toStdString() << ", code " << codes[i];
    }
}

// Full names: surname, first name and patronymic together, as a field gives them.
TEST(DeclinePhrase, FullNamesWithRarerParts)
{
    // One row is one case of one name, so a name is listed again for each further case it is
    // tested in.
    struct Case {
        QString name;
        int code;
        QString expected;
    };
    // Each part follows its own class within one result: Носов Савва Кузьмич with code 6 takes -ым
    // for the surname, -ой for the first name in -а and -ом after the stressed -ич. The parts also
    // depend on each other: Коэн stays as it is beside Руфь Львовна, because a surname in a
    // consonant declines only for a man.
    const std::vector<Case> cases = {
        {"Сидорова Алия Петровна", 2, "Сидоровой Алии Петровны"},
        {"Сидорова Алия Петровна", 6, "Сидоровой Алией Петровной"},
        {"Носов Савва Кузьмич", 2, "Носова Саввы Кузьмича"},
        {"Носов Савва Кузьмич", 6, "Носовым Саввой Кузьмичом"},
        {"Соловей Иван Ильич", 2, "Соловья Ивана Ильича"},
        {"Соловей Иван Ильич", 6, "Соловьем Иваном Ильичом"},
        {"Фомин Илья Лукич", 6, "Фоминым Ильей Лукичом"},
        {"Бонч-Бруевич Владимир Дмитриевич", 6, "Бонч-Бруевичем Владимиром Дмитриевичем"},
        {"Бонч-Бруевич Владимир Дмитриевич", 2, "Бонч-Бруевича Владимира Дмитриевича"},
        {"Салтыков-Щедрин Михаил Евграфович", 3, "Салтыкову-Щедрину Михаилу Евграфовичу"},
        {"Хабибуллин Марат Ринатович", 4, "Хабибуллина Марата Ринатовича"},
        {"Петрова Ия Ивановна", 3, "Петровой Ии Ивановне"},
        {"Петрова Ия Ивановна", 7, "Петровой Ии Ивановне"},
        {"Сидорова Алия Петровна", 3, "Сидоровой Алии Петровне"},
        {"Сидорова Алия Петровна", 7, "Сидоровой Алии Петровне"},
        {"Коэн Руфь Львовна", 6, "Коэн Руфью Львовной"},
    };
    // The gender argument is masculine for the women's names as well, so Коэн Руфью Львовной can
    // only come out if the words of the name outweigh the argument.
    for (const Case& c : cases)
        EXPECT_EQ(DeclinePhrase(c.name, kPhraseGeneral, kPhraseMasculine, c.code, 0), c.expected)
            << c.name.toStdString() << ", code " << c.code;
    // The first name and patronymic alone.
    EXPECT_EQ(DeclineFirstNameAndPatronymic("Савва Фомич", 6), "Саввой Фомичом");
    // Code 4 gives the genitive's forms here, as Russian does for masculine persons in a
    // consonant.
    EXPECT_EQ(DeclineFirstNameAndPatronymic("Марат Ильич", 4), "Марата Ильича");
    // After ч the stress decides between -ом and -ем, and the spelling does not show it. Кузьмич
    // therefore has to be told apart from Иванович in the next check, although both end in -ич.
    EXPECT_EQ(DeclinePatronymic("Кузьмич", 6), "Кузьмичом");
    // The regular unstressed patronymic: a rule that gave -ом to each -ич would pass the check
    // above and fail here.
    EXPECT_EQ(DeclinePatronymic("Иванович", 6), "Ивановичем");
    // The е of -ей gives way to ь before the ending. Without that step the form would be Соловея,
    // built the way Гайдай gives Гайдая.
    EXPECT_EQ(DeclineSurname("Соловей", kMale, 2), "Соловья");
    // A second surname of this class in another case, so the change of stem is tied neither to one
    // word nor to one ending.
    EXPECT_EQ(DeclineSurname("Воробей", kMale, 3), "Воробью");
}

} // namespace

namespace {

// Field cases 2, 3, 4, 6, 7 of a surname.
QStringList SurnameForms(const QString& surname, int gender)
{
    // Collects the answers in a fixed order. The caller compares the list as a whole, so the order
    // and the number of entries count as much as the forms.
    QStringList forms;
    // The rows of the next test are written in this sequence; changing one means changing both.
    // Codes 1 and 5 are not asked.
    for (int fieldCase : {2, 3, 4, 6, 7})
        forms << DeclineSurname(surname, gender, fieldCase);
    return forms;
}

// ё is е to the surname rules, for either gender passed: a woman's surname in
// -ёва declines as the one in -ева even when the field gives the masculine (a
// surname field without a gender), and keeps its ё.
TEST(DeclineSurname, YoIsEForEveryGender)
{
    // The gender is the one the caller passes, not the one the name shows: several rows pass kMale
    // with a woman's surname on purpose.
    struct Case {
        QString surname;
        int gender;
        QStringList forms;
    };
    // Соловьёва is both a woman's nominative and a man's genitive. The rules read the input as a
    // nominative, so it goes to Соловьёвой, and not to -ы as Сковорода does. Соловьёв, without the
    // -а, keeps the man's forms with Соловьёвым. The ё counts as е only for choosing the class and
    // is still there in each result.
    const std::vector<Case> cases = {
        {"Соловьёва", kMale, {"Соловьёвой", "Соловьёвой", "Соловьёву", "Соловьёвой", "Соловьёвой"}},
        {"Соловьёва", kFemale, {"Соловьёвой", "Соловьёвой", "Соловьёву", "Соловьёвой", "Соловьёвой"}},
        {"Королёва", kMale, {"Королёвой", "Королёвой", "Королёву", "Королёвой", "Королёвой"}},
        {"Пугачёва", kMale, {"Пугачёвой", "Пугачёвой", "Пугачёву", "Пугачёвой", "Пугачёвой"}},
        {"СОЛОВЬЁВА", kMale, {"СОЛОВЬЁВОЙ", "СОЛОВЬЁВОЙ", "СОЛОВЬЁВУ", "СОЛОВЬЁВОЙ", "СОЛОВЬЁВОЙ"}},
        {"Соловьёв", kMale, {"Соловьёва", "Соловьёву", "Соловьёва", "Соловьёвым", "Соловьёве"}},
        // The е-spelling, as before.
        {"Соловьева", kMale, {"Соловьевой", "Соловьевой", "Соловьеву", "Соловьевой", "Соловьевой"}},
        {"Королев", kMale, {"Королева", "Королеву", "Королева", "Королевым", "Королеве"}},
    };
    // Соловьёва appears with both gender codes, so the message prints the code too.
    for (const Case& c : cases)
        EXPECT_EQ(SurnameForms(c.surname, c.gender), c.forms) << c.surname.toStdString() << " " << c.gender;
}

// A man's first name the engine leaves as it is declines by its form; women's
// names and names in a vowel keep what they had.
TEST(DeclineFirstName, MensNamesTheEngineDoesNotKnowDeclineByForm)
{
    struct Case {
        QString name;
        int gender;
        QStringList forms; // field cases 2, 3, 4, 6, 7
    };
    // Рашид stands here twice: as a man's name it gives Рашида, as a woman's it stays, since a
    // woman's name in a consonant takes no case endings. Али stays for a man because it ends in
    // -и. Франц takes -ем in the instrumental, unstressed after ц, where Рашид takes -ом.
    const std::vector<Case> cases = {
        {"Рашид", kMale, {"Рашида", "Рашиду", "Рашида", "Рашидом", "Рашиде"}},
        {"Эльдар", kMale, {"Эльдара", "Эльдару", "Эльдара", "Эльдаром", "Эльдаре"}},
        {"Фарид", kMale, {"Фарида", "Фариду", "Фарида", "Фаридом", "Фариде"}},
        {"Франц", kMale, {"Франца", "Францу", "Франца", "Францем", "Франце"}},
        {"Иван", kMale, {"Ивана", "Ивану", "Ивана", "Иваном", "Иване"}},
        {"Али", kMale, {"Али", "Али", "Али", "Али", "Али"}},
        {"Рашид", kFemale, {"Рашид", "Рашид", "Рашид", "Рашид", "Рашид"}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so that each name starts from an empty list; forms left from
        // the name before would make the comparison fail.
        QStringList forms;
        for (int fieldCase : {2, 3, 4, 6, 7})
            forms << DeclineFirstName(c.name, c.gender, fieldCase);
        EXPECT_EQ(forms, c.forms) << c.name.toStdString();
    }
}

// A full name whose first name the engine does not know: the middle word is a
// first name and declines by its form.
// A word in capitals whose letters have no small forms (a script without
// cases, after a Cyrillic capital) ends: it is given back, never declined
// again and again; a name in capitals still declines.
TEST(DeclineFirstName, CapitalsWithoutSmallFormsEnd)
{
    // Hebrew and Chinese letters have no upper and lower case, so changing case leaves them as
    // they are. For Ж中文, lowering what follows the first letter gives the same word again; code
    // that lowers a word in capitals and starts over has to notice that nothing changed.
    for (const QString& word : {QString::fromUtf8("Аא"), QString::fromUtf8("אב"), QString::fromUtf8("Ж中文")}) {
        // The nominative is among the codes too, because the way out must not depend on the ending
        // asked for.
        for (int fieldCase = 1; fieldCase <= 7; ++fieldCase) {
            // Only a non-empty result is asked for: the forms of such words are left open, and the
            // point is that the call returns at all.
            EXPECT_FALSE(DeclineFirstName(word, kPhraseMasculine, fieldCase).isEmpty()) << word.toStdString();
            // The same words go through the phrase layer as a surname, a second way in that must
            // end as well.
            EXPECT_FALSE(DeclinePhrase(word, kPhraseSurname, kPhraseMasculine, fieldCase, 1).isEmpty());
        }
    }
    // The counterpart: Cyrillic capitals do have small letters, so the name declines and its
    // ending comes back in capitals.
    EXPECT_EQ(DeclineFirstName(QStringLiteral("ЭЛЬДАР"), kPhraseMasculine, 2), QStringLiteral("ЭЛЬДАРА"));
}

// Runs whole names through DeclinePhrase with Рашид and Эльдар between a surname and a patronymic.
// If the middle word were left alone, the result would be Алиева Рашид Мамедовича; the test holds
// the three words to one case.
TEST(DeclinePhrase, FirstNameInTheMiddleSlot)
{
    struct Case {
        QString text;
        int fieldCase;
        QString expected;
    };
    // Codes 2 and 4 expect the same words for a man, because a person's accusative is the genitive
    // there. Алиева Лейла Мамедовна checks that a woman's name is not drawn into that pattern: the
    // surname gives Алиевой and the first name Лейлы. Иванов Иван Иванович is the control, with a
    // first name the tables above decline as well.
    const std::vector<Case> cases = {
        {"Алиев Рашид Мамедович", 2, "Алиева Рашида Мамедовича"},
        {"Алиев Рашид Мамедович", 4, "Алиева Рашида Мамедовича"},
        {"Алиев Рашид Мамедович", 6, "Алиевым Рашидом Мамедовичем"},
        {"Гасанов Эльдар Фаридович", 3, "Гасанову Эльдару Фаридовичу"},
        {"Иванов Иван Иванович", 2, "Иванова Ивана Ивановича"},
        {"Алиева Лейла Мамедовна", 2, "Алиевой Лейлы Мамедовны"},
    };
    // Masculine is passed here too, and the woman's name has to override it by its own words.
    for (const Case& c : cases)
        EXPECT_EQ(DeclinePhrase(c.text, kPhraseGeneral, kPhraseMasculine, c.fieldCase, 0), c.expected)
            << c.text.toStdString() << ", case " << c.fieldCase;
}

} // namespace

namespace {

// A name with all its forms: field cases 2, 3, 4, 6, 7.
struct NameForms {
    QString name;
    // Exactly five entries, which ExpectEveryCase checks before it reads them.
    QStringList forms;
};

// Shared driver of the two tables below. Each text goes through DeclinePhrase as a general phrase
// with the masculine gender, so whether it is a name, where its surname stands and which gender
// applies has to be found from the words. The nominative and code 5 are not asked.
void ExpectEveryCase(const std::vector<NameForms>& cases)
{
    // Paired by position with the forms: entry 4 is the prepositional, code 7.
    const int codes[] = {2, 3, 4, 6, 7};
    for (const NameForms& c : cases) {
        // A fatal check: it returns from this function at once, so a row with a missing form
        // cannot lead to a read past the end of its list. Names after such a row are then not
        // checked. ASSERT_EQ needs a function that returns void, as this one does.
        ASSERT_EQ(c.forms.size(), 5) << c.name.toStdString();
        // Failures in this loop are not fatal: one wrong case still lets the other four be seen.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(DeclinePhrase(c.name, kPhraseGeneral, kPhraseMasculine, codes[i], 0), c.forms.at(i))
                << c.name.toStdString() << ", case " << codes[i];
    }
}

// No word of a name is lost: a Turkic patronymic with «оглы» or «кызы» stays as
// written after the declined surname and first name, a foreign surname keeps its
// particle and declines its last word, a word after the patronymic stays.
TEST(DeclinePhrase, EveryWordOfANameIsKept)
{
    // What declines depends on the gender found. «кызы» marks a woman, so Гусейнова gives
    // Гусейновой while Айгюн, a woman's name in a consonant, stays; «оглы» marks a man, so Эльдар
    // gives Эльдара. Ван Гог stays whole beside Анна Петровна but becomes Ван Гога beside Винсент
    // Петрович. A word in front goes by its own kind: the abbreviation «гр.» stays, «директор»
    // declines with the name.
    ExpectEveryCase({
        {"Мамедов Эльдар Гасан оглы",
         {"Мамедова Эльдара Гасан оглы", "Мамедову Эльдару Гасан оглы", "Мамедова Эльдара Гасан оглы",
          "Мамедовым Эльдаром Гасан оглы", "Мамедове Эльдаре Гасан оглы"}},
        {"Гусейнова Айгюн Рафик кызы",
         {"Гусейновой Айгюн Рафик кызы", "Гусейновой Айгюн Рафик кызы", "Гусейнову Айгюн Рафик кызы",
          "Гусейновой Айгюн Рафик кызы", "Гусейновой Айгюн Рафик кызы"}},
        {"Алиева Айгюль Рашид кызы",
         {"Алиевой Айгюли Рашид кызы", "Алиевой Айгюли Рашид кызы", "Алиеву Айгюль Рашид кызы",
          "Алиевой Айгюлью Рашид кызы", "Алиевой Айгюли Рашид кызы"}},
        {"Ван Гог Анна Петровна",
         {"Ван Гог Анны Петровны", "Ван Гог Анне Петровне", "Ван Гог Анну Петровну", "Ван Гог Анной Петровной",
          "Ван Гог Анне Петровне"}},
        {"Ван Гог Винсент Петрович",
         {"Ван Гога Винсента Петровича", "Ван Гогу Винсенту Петровичу", "Ван Гога Винсента Петровича",
          "Ван Гогом Винсентом Петровичем", "Ван Гоге Винсенте Петровиче"}},
        {"гр. Мамедов Эльдар Гасан оглы",
         {"гр. Мамедова Эльдара Гасан оглы", "гр. Мамедову Эльдару Гасан оглы", "гр. Мамедова Эльдара Гасан оглы",
          "гр. Мамедовым Эльдаром Гасан оглы", "гр. Мамедове Эльдаре Гасан оглы"}},
        {"директор Гусейнова Айгюн Рафик кызы",
         {"директора Гусейновой Айгюн Рафик кызы", "директору Гусейновой Айгюн Рафик кызы",
          "директора Гусейнову Айгюн Рафик кызы", "директором Гусейновой Айгюн Рафик кызы",
          "директоре Гусейновой Айгюн Рафик кызы"}},
        {"Мамедов Эльдар Гасан-оглы",
         {"Мамедова Эльдара Гасан-оглы", "Мамедову Эльдару Гасан-оглы", "Мамедова Эльдара Гасан-оглы",
          "Мамедовым Эльдаром Гасан-оглы", "Мамедове Эльдаре Гасан-оглы"}},
        {"МАМЕДОВ ЭЛЬДАР ГАСАН ОГЛЫ",
         {"МАМЕДОВА ЭЛЬДАРА ГАСАН ОГЛЫ", "МАМЕДОВУ ЭЛЬДАРУ ГАСАН ОГЛЫ", "МАМЕДОВА ЭЛЬДАРА ГАСАН ОГЛЫ",
          "МАМЕДОВЫМ ЭЛЬДАРОМ ГАСАН ОГЛЫ", "МАМЕДОВЕ ЭЛЬДАРЕ ГАСАН ОГЛЫ"}},
        // Neighbours that keep their forms.
        {"Иванов Иван Иванович",
         {"Иванова Ивана Ивановича", "Иванову Ивану Ивановичу", "Иванова Ивана Ивановича", "Ивановым Иваном Ивановичем",
          "Иванове Иване Ивановиче"}},
    });
}

// Names in other orders than surname, first name, patronymic, and names after a
// form of address or in a list.
TEST(DeclinePhrase, NamesInOtherOrders)
{
    // The first name settles an undecided surname: Ковальчук stays beside Анна and gives
    // Ковальчука beside Олег. In a list each member has its own gender, so «Иванова, Петров и
    // Сидорова» in case 4 gives «Иванову, Петрова и Сидорову». A single word may be a common noun
    // instead of a surname: Основа gives Основы, where Иванова gives Ивановой. A passport number
    // after the comma stays as written while the name before it declines.
    ExpectEveryCase({
        {"Сидорова Мария", {"Сидоровой Марии", "Сидоровой Марии", "Сидорову Марию", "Сидоровой Марией", "Сидоровой Марии"}},
        {"Ковальчук Анна", {"Ковальчук Анны", "Ковальчук Анне", "Ковальчук Анну", "Ковальчук Анной", "Ковальчук Анне"}},
        {"Ковальчук Олег", {"Ковальчука Олега", "Ковальчуку Олегу", "Ковальчука Олега", "Ковальчуком Олегом", "Ковальчуке Олеге"}},
        {"Петров Пётр", {"Петрова Петра", "Петрову Петру", "Петрова Петра", "Петровым Петром", "Петрове Петре"}},
        {"Павел Лебедев", {"Павла Лебедева", "Павлу Лебедеву", "Павла Лебедева", "Павлом Лебедевым", "Павле Лебедеве"}},
        {"Мамедова Айгюль", {"Мамедовой Айгюли", "Мамедовой Айгюли", "Мамедову Айгюль", "Мамедовой Айгюлью", "Мамедовой Айгюли"}},
        {"Кох Анна Мария", {"Кох Анны Марии", "Кох Анне Марии", "Кох Анну Марию", "Кох Анной Марией", "Кох Анне Марии"}},
        {"Анна Мария Кох", {"Анны Марии Кох", "Анне Марии Кох", "Анну Марию Кох", "Анной Марией Кох", "Анне Марии Кох"}},
        {"Эмиль Лебедев", {"Эмиля Лебедева", "Эмилю Лебедеву", "Эмиля Лебедева", "Эмилем Лебедевым", "Эмиле Лебедеве"}},
        {"Ирина Павловна Котова",
         {"Ирины Павловны Котовой", "Ирине Павловне Котовой", "Ирину Павловну Котову", "Ириной Павловной Котовой",
          "Ирине Павловне Котовой"}},
        {"Айгюн Рафик кызы Гусейнова",
         {"Айгюн Рафик кызы Гусейновой", "Айгюн Рафик кызы Гусейновой", "Айгюн Рафик кызы Гусейнову",
          "Айгюн Рафик кызы Гусейновой", "Айгюн Рафик кызы Гусейновой"}},
        {"гражданка Смирнова",
         {"гражданки Смирновой", "гражданке Смирновой", "гражданку Смирнову", "гражданкой Смирновой", "гражданке Смирновой"}},
        {"гражданин Петров",
         {"гражданина Петрова", "гражданину Петрову", "гражданина Петрова", "гражданином Петровым", "гражданине Петрове"}},
        {"гражданка Ковальчук Анна",
         {"гражданки Ковальчук Анны", "гражданке Ковальчук Анне", "гражданку Ковальчук Анну",
          "гражданкой Ковальчук Анной", "гражданке Ковальчук Анне"}},
        {"Иванова", {"Ивановой", "Ивановой", "Иванову", "Ивановой", "Ивановой"}},
        {"Основа", {"Основы", "Основе", "Основу", "Основой", "Основе"}},
        {"Королева", {"Королевы", "Королеве", "Королеву", "Королевой", "Королеве"}},
        {"Иванов и Петрова",
         {"Иванова и Петровой", "Иванову и Петровой", "Иванова и Петрову", "Ивановым и Петровой", "Иванове и Петровой"}},
        {"Анна Каренина", {"Анны Карениной", "Анне Карениной", "Анну Каренину", "Анной Карениной", "Анне Карениной"}},
        {"Иванов, Петров и Сидоров",
         {"Иванова, Петрова и Сидорова", "Иванову, Петрову и Сидорову", "Иванова, Петрова и Сидорова",
          "Ивановым, Петровым и Сидоровым", "Иванове, Петрове и Сидорове"}},
        {"Иванова, Петров и Сидорова",
         {"Ивановой, Петрова и Сидоровой", "Ивановой, Петрову и Сидоровой", "Иванову, Петрова и Сидорову",
          "Ивановой, Петровым и Сидоровой", "Ивановой, Петрове и Сидоровой"}},
        {"Иванов Иван Иванович, Петрова Анна Сергеевна",
         {"Иванова Ивана Ивановича, Петровой Анны Сергеевны", "Иванову Ивану Ивановичу, Петровой Анне Сергеевне",
          "Иванова Ивана Ивановича, Петрову Анну Сергеевну", "Ивановым Иваном Ивановичем, Петровой Анной Сергеевной",
          "Иванове Иване Ивановиче, Петровой Анне Сергеевне"}},
        // Neighbours that are no names keep today's forms.
        {"Российская Федерация",
         {"Российской Федерации", "Российской Федерации", "Российскую Федерацию", "Российской Федерацией",
          "Российской Федерации"}},
        {"Иванов Иван Иванович, паспорт 45 10 123456",
         {"Иванова Ивана Ивановича, паспорт 45 10 123456", "Иванову Ивану Ивановичу, паспорт 45 10 123456",
          "Иванова Ивана Ивановича, паспорт 45 10 123456", "Ивановым Иваном Ивановичем, паспорт 45 10 123456",
          "Иванове Иване Ивановиче, паспорт 45 10 123456"}},
    });
}

// SplitPersonName does not judge the order: the caller states it in surnameLast, and the words are
// shared out from there. The test covers the split alone, with no declining; a word may neither be
// dropped nor appear in two parts.
TEST(SplitPersonName, EveryWordHasItsPart)
{
    // surnameLast is an input here; in the table of ReadPersonName below, the field of the same
    // name is the answer expected.
    struct Case {
        QString text;
        bool surnameLast;
        QString surname, firstName, patronymic;
    };
    // A patronymic with «оглы» or «кызы» takes two words, so «Эльдар Гасан оглы» leaves none for
    // the surname and that part is empty, while a lone Иванов is the surname. Extra words before
    // the first name join the surname: «Ван Гог Анна» has three words but no patronymic. Extra
    // words after the patronymic stay with it, as in «Иванович Младший».
    const std::vector<Case> cases = {
        {"Иванов Иван Иванович", false, "Иванов", "Иван", "Иванович"},
        {"Гусейнова Айгюн Рафик кызы", false, "Гусейнова", "Айгюн", "Рафик кызы"},
        {"Мамедов Эльдар Гасан Оглы", false, "Мамедов", "Эльдар", "Гасан Оглы"},
        {"Ван Гог Анна Петровна", false, "Ван Гог", "Анна", "Петровна"},
        {"Ван Гог Анна", false, "Ван Гог", "Анна", ""},
        {"де ла Круз Мария Хосе", false, "де ла Круз", "Мария", "Хосе"},
        {"Иванов Иван Иванович Младший", false, "Иванов", "Иван", "Иванович Младший"},
        {"Эльдар Гасан оглы", false, "", "Эльдар", "Гасан оглы"},
        {"Иванов", false, "Иванов", "", ""},
        {"", false, "", "", ""},
        {"Анна Петровна Ван Гог", true, "Ван Гог", "Анна", "Петровна"},
        {"Эльдар Гасан оглы Мамедов", true, "Мамедов", "Эльдар", "Гасан оглы"},
        {"Павел Лебедев", true, "Лебедев", "Павел", ""},
    };
    for (const Case& c : cases) {
        const PersonName parts = SplitPersonName(c.text, c.surnameLast);
        // A missing part has to be an empty string and is compared like any other value. A word
        // put in the wrong part therefore fails twice, once where it is missing and once where it
        // landed.
        EXPECT_EQ(parts.surname, c.surname) << c.text.toStdString();
        EXPECT_EQ(parts.firstName, c.firstName) << c.text.toStdString();
        EXPECT_EQ(parts.patronymic, c.patronymic) << c.text.toStdString();
    }
}

// Here the order is not given: ReadPersonName finds it, reports it through the pointer and returns
// the parts. Mirrored rows such as Павел Лебедев and Лебедев Павел must give the same parts and
// opposite flags.
TEST(ReadPersonName, TheOrderComesFromTheWords)
{
    struct Case {
        QString text;
        bool surnameLast;
        QString surname, firstName, patronymic;
    };
    // Роман can be a first name or a surname, and the word beside it decides: before Петров it is
    // the first name, before Анна it is the surname. With an initial second, as in «Анна И.», the
    // first word counts as the surname. In «Хуан Карлос Лопес» the second given name goes into the
    // patronymic's place, the same as when the surname comes first.
    const std::vector<Case> cases = {
        {"Павел Лебедев", true, "Лебедев", "Павел", ""},
        {"Лебедев Павел", false, "Лебедев", "Павел", ""},
        {"Ирина Павловна Котова", true, "Котова", "Ирина", "Павловна"},
        {"Котова Ирина Павловна", false, "Котова", "Ирина", "Павловна"},
        {"Айгюн Рафик кызы Гусейнова", true, "Гусейнова", "Айгюн", "Рафик кызы"},
        {"Гусейнова Айгюн Рафик кызы", false, "Гусейнова", "Айгюн", "Рафик кызы"},
        {"Роман Петров", true, "Петров", "Роман", ""},
        {"Роман Анна", false, "Роман", "Анна", ""},
        {"Анна И.", false, "Анна", "И.", ""},
        // A foreign first name of the list first; two given names of one sex before
        // a surname or after it.
        {"Лусия Перес", true, "Перес", "Лусия", ""},
        {"Перес Лусия", false, "Перес", "Лусия", ""},
        {"Хуан Карлос Лопес", true, "Лопес", "Хуан", "Карлос"},
        {"Лопес Хуан Карлос", false, "Лопес", "Хуан", "Карлос"},
        {"Кузнец Олесь", false, "Кузнец", "Олесь", ""},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the answer, so a call that leaves the flag unwritten fails.
        // For Павел Лебедев it starts as false and has to come back true.
        bool surnameLast = !c.surnameLast;
        const PersonName parts = ReadPersonName(c.text, &surnameLast);
        // Checked apart from the parts, because they do not show the order: whoever joins them
        // again needs the flag to put the surname at the right end.
        EXPECT_EQ(surnameLast, c.surnameLast) << c.text.toStdString();
        EXPECT_EQ(parts.surname, c.surname) << c.text.toStdString();
        EXPECT_EQ(parts.firstName, c.firstName) << c.text.toStdString();
        EXPECT_EQ(parts.patronymic, c.patronymic) << c.text.toStdString();
    }
}

// Adds two signs to the earlier gender test: the second word of a Turkic patronymic, and first
// names that tell the gender where the surname does not. The checks after the table show the forms
// that follow from the gender.
TEST(GetPersonGender, TurkicPatronymicsAndListedFirstNames)
{
    struct Case {
        QString surname, firstName, patronymic;
        int gender;
    };
    // Ким and Ковальчук show no gender, so the answer must come from the other parts. In «Рафик
    // кызы» the second word tells, after a space or a hyphen, and not Рафик, which is itself a
    // man's name. Никита is a man's name although it ends in -а, so the last letter alone is not
    // enough.
    const std::vector<Case> cases = {
        {"Мамедов", "Эльдар", "Гасан оглы", kMale},
        {"Ким", "Айгюн", "Рафик кызы", kFemale},
        {"Ким", "Айгюн", "Рафик гызы", kFemale},
        {"Ким", "Нурлан", "Асхат улы", kMale},
        {"Ковальчук", "Анна", "", kFemale},
        {"Ковальчук", "Айгюль", "", kFemale},
        {"Ковальчук", "Олег", "", kMale},
        {"Ким", "Айгюн", "Рафик-кызы", kFemale},
        {"Ким", "Эльдар", "Гасан-оглы", kMale},
        {"Ким", "Никита", "", kMale},
        {"Ван Гог", "Анна", "Петровна", kFemale},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPersonGender(c.surname, c.firstName, c.patronymic), c.gender)
            << c.surname.toStdString() << " " << c.firstName.toStdString();
    // A woman's name in -ь declines as a woman's, a man's as a man's.
    EXPECT_EQ(DeclineFirstName("Айгюль", kFemale, 2), "Айгюли");
    // The same final ь gives different instrumentals by gender: Айгюлью here, Игорем for the man's
    // name below.
    EXPECT_EQ(DeclineFirstName("Айгюль", kFemale, 6), "Айгюлью");
    // The name keeps its о, unlike the common noun «любовь», whose genitive is «любви».
    EXPECT_EQ(DeclineFirstName("Любовь", kFemale, 2), "Любови");
    EXPECT_EQ(DeclineFirstName("Игорь", kMale, 6), "Игорем");
    // The ending follows the capitals of the name. Here it is added after a consonant; in the next
    // check it replaces the final Ь.
    EXPECT_EQ(DeclineFirstName("ЭЛЬДАР", kMale, 6), "ЭЛЬДАРОМ");
    EXPECT_EQ(DeclineFirstName("АЙГЮЛЬ", kFemale, 2), "АЙГЮЛИ");
    // A patronymic with «оглы» passes through whole: neither Гасан nor the last word changes.
    EXPECT_EQ(DeclinePatronymic("Гасан оглы", 2), "Гасан оглы");
    // The split at the first space leaves «Рафик кызы» as the patronymic. No gender is passed, yet
    // Айгюль must be read as a woman's name, or the genitive would be Айгюля.
    EXPECT_EQ(DeclineFirstNameAndPatronymic("Айгюль Рафик кызы", 2), "Айгюли Рафик кызы");
    // The man's counterpart: Эльдар takes its ending and the two words after it stay.
    EXPECT_EQ(DeclineFirstNameAndPatronymic("Эльдар Гасан оглы", 6), "Эльдаром Гасан оглы");
    // SplitPersonName leaves a trailing word such as Младший in the patronymic, so
    // DeclinePatronymic has to decline the word in front of it and keep the rest as written.
    EXPECT_EQ(DeclinePatronymic("Иванович Младший", 3), "Ивановичу Младший");
}

} // namespace
