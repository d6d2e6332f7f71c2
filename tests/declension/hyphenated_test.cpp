// Hyphenated words: which parts decline.
#include <QString>
#include <gtest/gtest.h>
#include <QStringList>
#include <utility>
#include <vector>

#include "declension/declension.h"
#include "printqstring.h"

namespace {

struct HyphenCase {
    QString text;
    int fieldCase;
    QString expected;
};

void ExpectPhrases(const std::vector<HyphenCase>& cases)
{
    for (const HyphenCase& c : cases)
        EXPECT_EQ(DeclinePhrase(c.text, kPhraseGeneral, kPhraseMasculine, c.fieldCase, 0), c.expected)
            << c.text.toStdString() << ", case " << c.fieldCase;
}

// A compound adjective declines its last part; the first parts stay.
TEST(HyphenatedWords, CompoundAdjectiveDeclinesItsLastPart)
{
    ExpectPhrases({
        {"Ханты-Мансийский автономный округ", 2, "Ханты-Мансийского автономного округа"},
        {"Ханты-Мансийский автономный округ", 3, "Ханты-Мансийскому автономному округу"},
        {"Ханты-Мансийский автономный округ", 6, "Ханты-Мансийским автономным округом"},
        {"Ханты-Мансийский автономный округ", 7, "Ханты-Мансийском автономном округе"},
        {"военно-морской флот", 2, "военно-морского флота"},
        {"научно-технический совет", 6, "научно-техническим советом"},
    });
}

// Foreign first parts stay; a first part joined by a vowel stays; two nouns both
// decline, a noun in -о or -е among them («кресло-кровать»).
TEST(HyphenatedWords, FixedFirstPartsAndTwoNouns)
{
    ExpectPhrases({
        {"шеф-повар", 2, "шеф-повара"},
        {"шеф-повар", 6, "шеф-поваром"},
        {"вице-президент", 2, "вице-президента"},
        {"экс-министр", 3, "экс-министру"},
        {"обер-мастер", 6, "обер-мастером"},
        {"кресло-кровать", 2, "кресла-кровати"},
        {"кресло-кровать", 6, "креслом-кроватью"},
        {"кресло-кровать", 4, "кресло-кровать"},
        {"платье-халат", 2, "платья-халата"},
        {"диван-кровать", 2, "дивана-кровати"},
        {"счет-фактура", 4, "счет-фактуру"},
        {"пристав-исполнитель", 2, "пристава-исполнителя"},
        {"северо-запад", 2, "северо-запада"},
        {"Горно-Алтайск", 6, "Горно-Алтайском"},
        {"Санкт-Петербург", 2, "Санкт-Петербурга"},
        {"кто-то", 2, "кого-то"},
    });
}

// Two nouns naming a person: the accusative of both is their genitive.
TEST(HyphenatedWords, PersonsInTheAccusative)
{
    ExpectPhrases({
        {"юрист-консульт", 4, "юриста-консульта"},
        {"юрист-консульт", 2, "юриста-консульта"},
        {"пристав-исполнитель", 4, "пристава-исполнителя"},
        {"женщина-врач", 4, "женщину-врача"},
        {"шеф-повар", 4, "шеф-повара"},
        {"диван-кровать", 4, "диван-кровать"},
        {"счет-фактура", 4, "счет-фактуру"},
    });
}

} // namespace

namespace {

// A noun before an adjective declines with it; the town after «г.» or «город» in
// -ов, -ин declines as a noun (not Пушкиного, not Ростовым).
TEST(HyphenatedWords, TownsDeclineAsNouns)
{
    ExpectPhrases({
        {"г. Каменск-Уральский", 2, "г.&nbsp;Каменска-Уральского"},
        {"Гусь-Хрустальный", 6, "Гусем-Хрустальным"},
        {"г. Пушкин", 2, "г.&nbsp;Пушкина"},
        {"г. Пушкин", 6, "г.&nbsp;Пушкином"},
        {"г. Пушкин", 4, "г.&nbsp;Пушкин"},
        {"г. Ростов", 6, "г.&nbsp;Ростовом"},
        {"г. Ростов-на-Дону", 6, "г.&nbsp;Ростовом-на-Дону"},
        {"г. Ростов-на-Дону", 2, "г.&nbsp;Ростова-на-Дону"},
        {"город Ростов-на-Дону", 6, "городом Ростовом-на-Дону"},
        {"город Королёв", 7, "городе Королёве"},
        {"г. Москва", 6, "г.&nbsp;Москвой"},
        {"г. Тверь", 2, "г.&nbsp;Твери"},
        {"г. Санкт-Петербург", 7, "г.&nbsp;Санкт-Петербурге"},
    });
}

// The word-level rule for the town name.
TEST(DeclineTownNoun, InOvAndInAsANoun)
{
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"Пушкин", {"Пушкина", "Пушкину", "Пушкин", "Пушкином", "Пушкине"}},
        {"Ростов", {"Ростова", "Ростову", "Ростов", "Ростовом", "Ростове"}},
        {"Королёв", {"Королёва", "Королёву", "Королёв", "Королёвом", "Королёве"}},
        {"КИРОВ", {"КИРОВА", "КИРОВУ", "КИРОВ", "КИРОВОМ", "КИРОВЕ"}},
        {"Москва", {"Москва", "Москва", "Москва", "Москва", "Москва"}},
    };
    for (const auto& [town, forms] : cases) {
        QStringList got;
        for (int fieldCase : {2, 3, 4, 6, 7})
            got << DeclineTownNoun(town, fieldCase);
        EXPECT_EQ(got, forms) << town.toStdString();
    }
}

} // namespace

namespace {

// Names the phrase layer finds: a first name and a patronymic alone, initials
// before a surname, a patronymic with оглы; all name a person.
TEST(PersonNamesInPhrases, NamesWithoutSurnameInitialsAndOgly)
{
    ExpectPhrases({
        {"Иван Иванович", 2, "Ивана Ивановича"},
        {"Иван Иванович", 4, "Ивана Ивановича"},
        {"Мария Петровна", 6, "Марией Петровной"},
        {"Мария Петровна", 4, "Марию Петровну"},
        {"Рашид Мамедович", 3, "Рашиду Мамедовичу"},
        {"И. И. Иванов", 4, "И. И. Иванова"},
        {"И. И. Иванов", 6, "И. И. Ивановым"},
        {"И.И. Иванова", 4, "И.И. Иванову"},
        {"Т. С. Кузнецова", 2, "Т. С. Кузнецовой"},
        {"Мамедов Эльдар Гасан оглы", 4, "Мамедова Эльдара Гасан оглы"},
        {"Мамедов Эльдар Гасан оглы", 6, "Мамедовым Эльдаром Гасан оглы"},
        {"Алиева Лейла Гасан кызы", 2, "Алиевой Лейлы Гасан кызы"},
        // Neighbours that keep their forms.
        {"Алиев Рашид Мамедович", 2, "Алиева Рашида Мамедовича"},
        {"генеральный директор", 4, "генерального директора"},
        {"новый стол", 4, "новый стол"},
    });
}

} // namespace
