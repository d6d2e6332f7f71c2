// A man's surname in the genitive after a street or a relative names the person
// the street or the relative belongs to: it stays as written, while a surname
// after a position declines with it.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "printqstring.h"

namespace {

struct GenitiveNameCase {
    QString phrase;
    int fieldCase;
    QString expected;
};

TEST(GenitiveNameAfterANoun, StaysWhileTheNounDeclines)
{
    const std::vector<GenitiveNameCase> cases = {
        {"улица Пушкина", 2, "улицы Пушкина"},
        {"улица Пушкина", 6, "улицей Пушкина"},
        {"улица Гагарина, дом 5", 2, "улицы Гагарина, дом 5"},
        {"улица Маяковского, дом 3", 7, "улице Маяковского, дом 3"},
        {"сын Петрова", 2, "сына Петрова"},
        {"сын Петрова", 3, "сыну Петрова"},
        {"дочь Петрова", 6, "дочерью Петрова"},
        {"внук Сидорова", 4, "внука Сидорова"},
        {"наследник Иванова", 2, "наследника Иванова"},
        // Neighbours: an adjective after «улица» agrees, a nominative surname after a
        // relative and a surname after a position decline.
        {"улица Тверская", 2, "улицы Тверской"},
        {"проспект Мира", 6, "проспектом Мира"},
        {"брат Иванов", 2, "брата Иванова"},
        {"директор Петрова", 2, "директора Петровой"},
        {"главный бухгалтер Сидорова", 3, "главному бухгалтеру Сидоровой"},
        {"сестра Петрова Анна Ивановна", 2, "сестры Петровой Анны Ивановны"},
    };
    for (const GenitiveNameCase& c : cases) {
        int animate = 0;
        const int gender = GetPhraseGender(c.phrase, &animate);
        EXPECT_EQ(DeclinePhrase(c.phrase, kPhraseGeneral, gender, c.fieldCase, 0), c.expected)
            << c.phrase.toStdString() << ", case " << c.fieldCase;
    }
}

} // namespace
