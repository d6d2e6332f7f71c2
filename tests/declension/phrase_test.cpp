// The phrase layer: initials, city and year, kept complements, quoted names,
// animacy carried over the phrase, single words, gender of a phrase.
#include <QString>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>
#include <vector>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "printqstring.h"

namespace {

struct PhraseCase {
    const char* what;
    QString text;
    int kind;
    int gender;
    int code;
    int animate;
    QString expected;
};

TEST(DeclinePhrase, Cases)
{
    const QString longText = QString(300, QChar(u'д')) + QStringLiteral(" \"кот\"");
    const std::vector<PhraseCase> cases = {
        // Initials make a surname of any kind; the gender comes from the letter before them.
        {"initials m", "Иванов И.И.", 0, 0, 2, 0, "Иванова И.И."},
        {"initials f", "Иванова И.И.", 0, 1, 2, 0, "Ивановой И.И."},
        {"initials f -я", "Зозуля И.И.", 0, 1, 6, 0, "Зозулей И.И."},
        {"initials, capitals", "ИВАНОВ И.И.", 0, 0, 6, 0, "ИВАНОВЫМ И.И."},
        {"surname without initials, two words: a surname and a first name", "Иванов Иван", 1, 1, 2, 0, "Иванова Ивана"},
        {"a foreign surname in -а after a vowel stays, both given names decline", "Гарсиа Хуан Карлос", 1, 1, 6, 0,
         "Гарсиа Хуаном Карлосом"},
        {"a surname with its particle is one surname", "Ван Гог", 1, 1, 2, 0, "Ван Гога"},
        {"a first name and a patronymic given as a surname", "Мария Ивановна", 1, 0, 3, 0, "Марии Ивановне"},
        {"a full name given as a surname", "Петрова Анна Сергеевна", 1, 0, 6, 0, "Петровой Анной Сергеевной"},
        {"double-barrelled", "Иванов-Петров", 1, 1, 6, 0, "Ивановым-Петровым"},
        {"double-barrelled with initials", "Иванов-Петров И.И.", 1, 1, 2, 0, "Иванова-Петрова И.И."},
        {"double-barrelled f with initials", "Иванова-Петрова А.Б.", 0, 1, 4, 0, "Иванову-Петрову А.Б."},
        {"surname f", "Толстая", 1, 0, 2, 1, "Толстой"},
        {"surname m", "Толстой", 1, 1, 7, 1, "Толстом"},
        // City prefix and year.
        {"city", "г. Уфа", 0, 0, 7, 0, "г.&nbsp;Уфе"},
        {"city without blank", "г.Уфа", 0, 0, 2, 0, "г.&nbsp;Уфы"},
        {"city with a final point: it declines and keeps the point", "г. Уфа.", 0, 0, 2, 0, "г.&nbsp;Уфы."},
        {"year", "2010 г.", 0, 1, 2, 0, "2010 г."},
        {"year after words", "дом 2010 г.", 0, 1, 2, 0, "дома 2010 г."},
        {"year after a kept complement", "дни 2010 г.", 0, 1, 3, 0, "дням 2010 г."},
        // A final point without initials: points and blanks dropped, nothing declined.
        {"abbreviation keeps its point", "ООО.", 0, 1, 2, 0, "ООО."},
        // A final point (an abbreviation's or the sentence's) is set aside: the
        // words before it decline as they would without it, and it stays.
        {"amount ending in an abbreviation", "оплата в размере 5 000 руб.", 0, 0, 2, 0,
         "оплаты в размере 5 000 руб."},
        {"amount ending in an abbreviation, instrumental", "оплата в размере 5 000 руб.", 0, 0, 6, 0,
         "оплатой в размере 5 000 руб."},
        {"sentence point after a bracket", "здание склада (строение 2).", 0, 2, 3, 0, "зданию склада (строение 2)."},
        {"sentence point after a name", "генеральный директор Петров Иван Иванович.", 0, 1, 2, 0,
         "генерального директора Петрова Ивана Ивановича."},
        {"a list with a final point", "договор, акт и справка.", 0, 1, 6, 0, "договором, актом и справкой."},
        {"one word with a point", "договор.", 0, 1, 7, 0, "договоре."},
        // A noun alone takes the accusative of the animacy the dictionary reads,
        // whatever its ending suggests.
        {"a thing in -ляр alone", "циркуляр", 0, 1, 4, 0, "циркуляр"},
        {"a thing in -ляр alone, with a capital", "Окуляр", 0, 1, 4, 0, "Окуляр"},
        {"a person in -ляр alone", "столяр", 0, 1, 4, 0, "столяра"},
        {"a town alone", "Нижний Тагил", 0, 1, 4, 0, "Нижний Тагил"},
        {"a hyphenated town whose first part names a living being", "Гусь-Хрустальный", 0, 1, 4, 0,
         "Гусь-Хрустальный"},
        {"a hyphenated town, genitive", "Гусь-Хрустальный", 0, 1, 2, 0, "Гуся-Хрустального"},
        // ё before a stressed ending becomes е; a prepositional in -ье is no
        // nominative spelt with е.
        {"осётр", "осётр", 0, 1, 2, 0, "осетра"},
        {"осётр after an adjective", "живой осётр", 0, 1, 4, 0, "живого осетра"},
        {"бельё, prepositional", "бельё", 0, 2, 7, 0, "белье"},
        {"бельё, accusative", "бельё", 0, 2, 4, 0, "бельё"},
        // «такой же» before its noun: the particle stays, the noun declines.
        {"такой же", "такой же срок", 0, 1, 2, 0, "такого же срока"},
        {"такая же", "такая же сумма", 0, 0, 4, 0, "такую же сумму"},
        {"такие же", "такие же условия", 0, 3, 7, 0, "таких же условиях"},
        // One picked from living beings is one of them in the accusative; from
        // things, or a woman's form, as its own accusative.
        {"каждый из living", "каждый из участников", 0, 1, 4, 0, "каждого из участников"},
        {"любой из living", "любой из наследников", 0, 1, 4, 0, "любого из наследников"},
        {"один из living", "один из учредителей", 0, 1, 4, 0, "одного из учредителей"},
        {"каждый из, an adjective between", "каждый из наших сотрудников", 0, 1, 4, 0, "каждого из наших сотрудников"},
        {"один из things", "один из договоров", 0, 1, 4, 0, "один из договоров"},
        {"каждый из things", "каждый из объектов", 0, 1, 4, 0, "каждый из объектов"},
        {"одна из", "одна из сторон", 0, 0, 4, 0, "одну из сторон"},
        // A list's later member declines: after a genitive complement, and a noun
        // also read as an adjective joined to a noun.
        {"members with genitives", "отчёт оценщика и заключение эксперта", 0, 1, 6, 0,
         "отчётом оценщика и заключением эксперта"},
        {"a genitive after «и» stays a complement", "отчёт оценщика и эксперта", 0, 1, 2, 0,
         "отчёта оценщика и эксперта"},
        {"adjectival nouns in a list", "кухня, ванная и коридор", 0, 0, 2, 0, "кухни, ванной и коридора"},
        {"adjectival nouns in a list, first", "прихожая, кухня и ванная", 0, 0, 4, 0, "прихожую, кухню и ванную"},
        // A final ё is stressed; so is the instrumental's ending after it.
        {"a final ё, instrumental", "постельное бельё", 0, 2, 6, 0, "постельным бельём"},
        {"a final ё, prepositional", "бельё", 0, 2, 7, 0, "белье"},
        // A later member that is an adjective with its noun, and another noun after
        // «и» of another gender; a participle after the comma still agrees with the
        // noun before it.
        {"an adjective with its noun, then «и»", "земельный участок, жилой дом и баня", 0, 1, 6, 0,
         "земельным участком, жилым домом и баней"},
        {"an adjective of another gender than the last noun", "холодильник, стиральная машина и телевизор", 0, 1, 2,
         0, "холодильника, стиральной машины и телевизора"},
        {"a participle after the comma, «и» in its complement", "договор, заключённый между продавцом и покупателем", 0,
         1, 6, 0, "договором, заключённым между продавцом и покупателем"},
        // A participle's complement of several words before its noun: the noun
        // declines, also after a genitive that is another noun's plural nominative.
        {"participle, instrumental and genitive", "выданный отделом полиции паспорт", 0, 1, 2, 0,
         "выданного отделом полиции паспорта"},
        {"participle, plural, genitive before the noun", "выданные отделом полиции паспорта", 0, 3, 3, 0,
         "выданным отделом полиции паспортам"},
        {"participle, preposition and genitive", "возникшие из договора споры", 0, 3, 6, 0,
         "возникшими из договора спорами"},
        {"participle, dative and prepositional", "принадлежащая продавцу на праве собственности квартира", 0, 0, 4, 0,
         "принадлежащую продавцу на праве собственности квартиру"},
        {"an abbreviation the dictionary does not know stays", "площадь 50 кв.", 0, 0, 6, 0, "площадью 50 кв."},
        {"points and blank", "дом ..", 0, 1, 2, 0, "дом"},
        {"вкл", "вкл", 0, 1, 2, 0, "вкл"},
        // A complement after the head keeps its case.
        {"complement after -и", "оси координат", 0, 3, 2, 0, "осей координат"},
        {"complement after -и, dative", "дни рождения", 0, 3, 3, 0, "дням рождения"},
        {"amounts are never split", "две тысячи", 4, 1, 2, 0, "двух тысяч"},
        // Animacy carried over the phrase.
        {"probe finds an animate noun", "все псы", 0, 3, 4, 0, "всех псов"},
        {"inanimate noun", "все рвы", 0, 3, 4, 0, "все рвы"},
        {"caller says animate", "все рвы", 0, 3, 4, 1, "всех рвы"},
        {"наш before an animate noun", "наш кот", 0, 1, 4, 0, "нашего кота"},
        {"наш before an inanimate noun", "наш дом", 0, 1, 4, 0, "наш дом"},
        {"те before an animate noun", "те псы", 0, 3, 4, 0, "тех псов"},
        {"those two words are one pronoun and a noun", "тот кот", 0, 1, 5, 0, "того кота"},
        {"instrumental", "все псы", 0, 3, 6, 0, "всеми псами"},
        {"a trailing one-letter word is left out of the probe", "все псы ж", 0, 3, 4, 0, "всех псов ж"},
        {"blanks collapse", "  все   псы  ", 0, 3, 2, 0, "всех псов"},
        {"tab belongs to the word", "кот\tкенгуру", 0, 1, 2, 0, "кот\tкенгуру"},
        // Words that stay: capitals, abbreviations, words ending in punctuation.
        {"capitals", "ООО РФ", 0, 1, 2, 0, "ООО РФ"},
        {"abbreviation word", "ул. кот", 0, 1, 2, 0, "ул. кота"},
        {"punctuation", "ад, дом", 0, 1, 2, 0, "ада, дома"},
        {"capital restored", "Уфа", 0, 0, 2, 0, "Уфы"},
        {"mixed capitals", "ЕДа", 0, 0, 2, 0, "Еды"},
        // Quoted names are kept as written.
        {"quoted company name", "ООО \"Ромашка\"", 0, 1, 2, 0, "ООО \"Ромашка\""},
        {"noun before a quoted name", "дом \"Ромашка\"", 0, 1, 2, 0, "дома \"Ромашка\""},
        {"guillemets", "кот «Вася»", 0, 1, 3, 0, "коту «Вася»"},
        {"only a quoted name", " \"Ромашка\" ", 0, 1, 2, 0, "\"Ромашка\""},
        {"quoted name without a blank", "дом\"Ромашка\"", 0, 1, 6, 0, "домом\"Ромашка\""},
        // Amounts in words.
        {"amount genitive", "сто двадцать пять тысяч рублей", 4, 1, 2, 0, "ста двадцати пяти тысяч рублей"},
        {"amount dative", "сто двадцать пять тысяч рублей", 4, 1, 3, 0, "ста двадцати пяти тысячам рублей"},
        {"amount accusative", "две тысячи пятьсот", 4, 1, 4, 0, "две тысячи пятьсот"},
        {"amount prepositional", "восемьсот сорок", 4, 1, 7, 0, "восьмистах сорока"},
        {"amount one word", "пятьсот", 4, 1, 2, 0, "пятисот"},
        // Nothing to decline.
        {"empty", "", 0, 1, 2, 0, ""},
        {"blanks", "   ", 0, 1, 2, 0, ""},
        {"too long", longText, 0, 1, 2, 0, longText},
        {"the nominative", "все псы", 0, 3, 1, 0, "все псы"},
        // A pronoun of the short-word lists is no head word.
        {"a pronoun in -и goes with its noun", "мои псы", 0, 3, 4, 0, "моих псов"},
    };
    for (const PhraseCase& pc : cases)
        EXPECT_EQ(DeclinePhrase(pc.text, pc.kind, pc.gender, pc.code, pc.animate), pc.expected) << pc.what;
}

// The head of a phrase ends at a blank: the next word is kept whole and never
// declined or glued to the head.
TEST(DeclinePhrase, ComplementStaysWholeAfterTheHead)
{
    const std::vector<PhraseCase> cases = {
        {"next word starts with Я", "дни Ярославля", 0, 0, 2, 0, "дней Ярославля"},
        {"next word starts with Я, dative", "дни Ярославля", 0, 0, 3, 0, "дням Ярославля"},
        {"next word starts with Я, instrumental", "дни Ярославля", 0, 0, 6, 0, "днями Ярославля"},
        {"next word starts with я", "оси ямочного", 0, 0, 2, 0, "осей ямочного"},
        {"year after a head", "дни Ялты 2010 г.", 0, 0, 6, 0, "днями Ялты 2010 г."},
        {"two blanks after the head", "дни  Ялты", 0, 0, 2, 0, "дней  Ялты"},
        // A conjunction after a word joins another head to it.
        {"coordinated nouns", "ежи и ужи", 0, 0, 2, 0, "ежей и ужей"},
        {"coordinated nouns, accusative", "ежи и ужи", 0, 0, 4, 0, "ежей и ужей"},
        {"coordinated with или", "дни или сны", 0, 0, 3, 0, "дням или снам"},
        // A pronoun or adjective of the short-word lists goes with its noun.
        {"эти псы, accusative", "эти псы", 0, 0, 4, 0, "этих псов"},
        {"эти псы, dative", "эти псы", 0, 0, 3, 0, "этим псам"},
        {"эти рвы, accusative", "эти рвы", 0, 0, 4, 0, "эти рвы"},
        {"они", "они и мы", 0, 0, 3, 0, "им и нам"},
        // The animacy of a bird reaches its pronoun.
        {"мой сыч", "мой сыч", 0, 1, 4, 0, "моего сыча"},
    };
    for (const PhraseCase& pc : cases)
        EXPECT_EQ(DeclinePhrase(pc.text, pc.kind, pc.gender, pc.code, pc.animate), pc.expected) << pc.what;
    // Heads of four and more letters: the head as the word engine declines it, and
    // the rest exactly as written.
    EXPECT_EQ(DeclinePhrase("Администрация Ярославской области", 0, 0, 3, 0),
              DeclineSingleWord("Администрация", 3, 0) + " Ярославской области");
    EXPECT_EQ(DeclinePhrase("Администрация Ярославской области", 0, 0, 6, 0),
              DeclineSingleWord("Администрация", 6, 0) + " Ярославской области");
    EXPECT_EQ(DeclinePhrase("услуги ямочного ремонта", 0, 0, 6, 0),
              DeclineSingleWord("услуги", 6, 0) + " ямочного ремонта");
}

// A surname followed by initials: the surname is the word before the initials,
// whatever stands in front of it; the initials stay exactly as written.
TEST(DeclinePhrase, SurnameBeforeInitials)
{
    const std::vector<PhraseCase> cases = {
        {"legal form before a man", "ИП Иванов И.И.", 0, 0, 2, 0, "ИП Иванова И.И."},
        {"legal form before a man, instrumental", "ИП Иванов И.И.", 0, 0, 6, 0, "ИП Ивановым И.И."},
        {"legal form before a woman", "ИП Иванова А.А.", 0, 1, 2, 0, "ИП Ивановой А.А."},
        {"legal form before a woman, accusative", "ИП Иванова А.А.", 0, 1, 4, 0, "ИП Иванову А.А."},
        {"long legal form", "ПБОЮЛ Петров П.П.", 0, 0, 3, 0, "ПБОЮЛ Петрову П.П."},
        {"гр.", "гр. Иванов И.И.", 0, 0, 2, 0, "гр. Иванова И.И."},
        {"гр. before a woman", "гр. Иванова И.И.", 0, 0, 6, 0, "гр. Ивановой И.И."},
        {"г-н", "г-н Иванов И.И.", 0, 0, 3, 0, "г-н Иванову И.И."},
        {"г-жа: a woman whatever the surname", "г-жа Ким И.И.", 0, 1, 2, 0, "г-жа Ким И.И."},
        {"г-жа with a declined surname", "г-жа Петрова И.И.", 0, 1, 7, 0, "г-жа Петровой И.И."},
        {"г-н: a man whatever the surname", "г-н Зозуля И.И.", 0, 0, 6, 0, "г-н Зозулей И.И."},
        {"a pronoun in front, animate", "наш Петров П.П.", 0, 0, 4, 0, "нашего Петрова П.П."},
        {"kind 1 with a legal form", "ИП Иванов И.И.", 1, 1, 2, 0, "ИП Иванова И.И."},
        // Initials written apart, or one initial.
        {"spaced initials", "Иванов И. И.", 0, 0, 2, 0, "Иванова И. И."},
        {"spaced initials f", "Иванова И. И.", 0, 0, 6, 0, "Ивановой И. И."},
        {"spaced initials, kept blanks", "Иванов И.  И.", 0, 0, 3, 0, "Иванову И.  И."},
        {"one initial", "Иванов И.", 0, 0, 2, 0, "Иванова И."},
        {"one initial, prepositional", "Петров П.", 1, 1, 7, 0, "Петрове П."},
        {"spaced initials after a legal form", "ИП Иванов И. И.", 0, 0, 2, 0, "ИП Иванова И. И."},
        {"double-barrelled, spaced initials", "Иванов-Петров И. И.", 0, 0, 6, 0, "Ивановым-Петровым И. И."},
        // Not a surname with initials.
        {"a small letter before the initial", "дом и К.", 0, 0, 2, 0, "дом и К"},
        {"initials alone", "И.И.", 0, 0, 2, 0, "И.И."},
    };
    for (const PhraseCase& pc : cases)
        EXPECT_EQ(DeclinePhrase(pc.text, pc.kind, pc.gender, pc.code, pc.animate), pc.expected) << pc.what;
}

// A full name with a patronymic, maybe after a legal form or a form of address: the
// surname by the surname rules and the gender the name shows, the patronymic by its
// ending. First names are words of four and more letters: the expected form is what
// the word engine makes of them.
TEST(DeclinePhrase, PersonNameAfterAFormOfAddress)
{
    struct Case {
        const char* what;
        QString text;
        int code;
        QString before, surname, firstName, patronymic;
    };
    const std::vector<Case> cases = {
        {"legal form", "ИП Иванов Иван Иванович", 2, "ИП ", "Иванова", "Иван", "Ивановича"},
        {"legal form, instrumental", "ИП Иванов Иван Иванович", 6, "ИП ", "Ивановым", "Иван", "Ивановичем"},
        {"гр. before a woman", "гр. Кузнецова Анна Сергеевна", 2, "гр. ", "Кузнецовой", "Анна", "Сергеевны"},
        {"a woman by her patronymic", "Ким Анна Сергеевна", 3, "", "Ким", "Анна", "Сергеевне"},
        {"a man by his patronymic", "Ким Олег Сергеевич", 3, "", "Киму", "Олег", "Сергеевичу"},
        {"г-жа", "г-жа Ким Анна Ильинична", 6, "г-жа ", "Ким", "Анна", "Ильиничной"},
        {"blanks collapse", "ИП  Иванов   Иван Иванович", 7, "ИП ", "Иванове", "Иван", "Ивановиче"},
        // After a word that always names a person the patronymic may be missing.
        {"гр. and a woman's surname", "гр. Иванова", 2, "гр. ", "Ивановой", "", ""},
        {"гр. and a man's name", "гр. Иванов Иван", 6, "гр. ", "Ивановым", "Иван", ""},
        {"ИП and a short name", "ИП Ким Ли", 2, "ИП ", "Кима", "Ли", ""},
        {"ИП and a woman's surname", "ИП Кузнецова", 3, "ИП ", "Кузнецовой", "", ""},
        {"ПБОЮЛ", "ПБОЮЛ Петров", 7, "ПБОЮЛ ", "Петрове", "", ""},
        {"г-жа and a surname in a consonant", "г-жа Ким", 2, "г-жа ", "Ким", "", ""},
        {"г-н and a surname in a consonant", "г-н Ким", 6, "г-н ", "Кимом", "", ""},
        {"double-barrelled", "гр. Петров-Водкин", 2, "гр. ", "Петрова-Водкина", "", ""},
    };
    for (const Case& c : cases) {
        QString expected = c.before + c.surname;
        if (!c.firstName.isEmpty())
            expected += " " + DeclineSingleWord(c.firstName, c.code, 0);
        if (!c.patronymic.isEmpty())
            expected += " " + c.patronymic;
        EXPECT_EQ(DeclinePhrase(c.text, kPhraseGeneral, kPhraseMasculine, c.code, 0), expected) << c.what;
    }
    // A company after its legal form, capitals, or more than a name: not a person.
    EXPECT_EQ(DeclinePhrase("ООО Ромашка", 0, 1, 2, 0), DeclinePhraseWords("ООО Ромашка", 1, 2, 0, 0));
    EXPECT_EQ(DeclinePhrase("ИП ИВАНОВ", 0, 1, 2, 0), "ИП ИВАНОВ");
    EXPECT_EQ(DeclinePhrase("гр. Ким Ли Ли Ли", 0, 1, 2, 0), "гр. Ким Ли Ли Ли");
    // A full name in capitals is a name as in small letters (as a surname with
    // initials in capitals is); capitals without a patronymic are not.
    EXPECT_EQ(DeclinePhrase("ИВАНОВ ИВАН ИВАНОВИЧ", 0, 1, 2, 0), "ИВАНОВА ИВАНА ИВАНОВИЧА");
    EXPECT_EQ(DeclinePhrase("ИВАНОВ ИВАН", 0, 1, 2, 0), "ИВАНОВ ИВАН");
    // Read as a phrase, not a name: the head ends at its word in -и and the rest stays
    // (as a name it would be «кота Ли Сергеевича»).
    EXPECT_EQ(DeclinePhrase("кот Ли Сергеевич", 0, 1, 2, 0), "кота Ли Сергеевич");
}

TEST(DeclineSingleWord, PronounAndSpecialWords)
{
    const std::vector<std::tuple<QString, int, QString>> cases = {
        {"я", 1, "я"}, {"я", 2, "меня"}, {"я", 3, "мне"}, {"я", 4, "меня"}, {"я", 5, "меня"},
        {"я", 6, "мной"}, {"я", 7, "мне"}, {"Я", 2, "Меня"}, {"Я", 6, "Мной"}, {" я ", 3, "мне"},
        {"я", 0, "я"}, {"я", 8, "я"},
        {"и", 2, "и"}, {"", 2, ""}, {" ", 2, ""},
        {"ул.", 2, "ул."}, {"РФ", 2, "РФ"}, {"ТоЖ", 2, "ТоЖ"},
        {" Кот ", 2, "Кота"}, {"КоТ", 3, "КоТ"}, {"КОт", 3, "Коту"},
        {"«Уфа»", 2, "«Уфа»"}, {"(Кенгуру", 2, "(Кенгуру"},
    };
    for (const auto& [word, code, expected] : cases)
        EXPECT_EQ(DeclineSingleWord(word, code, 0), expected) << word.toStdString() << " " << code;
    // The animacy reaches the word's adjective rules.
    EXPECT_EQ(DeclineSingleWord("эти", 4, 1), "этих");
    EXPECT_EQ(DeclineSingleWord("эти", 4, 0), "эти");
}

// A hyphenated pronoun declines and its particle stays (-то, -либо, -нибудь; кое-
// in front); the other hyphenated words keep their rules.
TEST(DeclineSingleWord, AnIndefinitePronounDeclinesBeforeItsParticle)
{
    const std::vector<std::tuple<QString, int, QString>> cases = {
        {"что-то", 2, "чего-то"},
        {"что-то", 4, "что-то"},
        {"что-то", 6, "чем-то"},
        {"кто-то", 3, "кому-то"},
        {"кто-то", 4, "кого-то"},
        {"кто-то", 6, "кем-то"},
        {"Кто-то", 2, "Кого-то"},
        {"кто-либо", 2, "кого-либо"},
        {"что-нибудь", 3, "чему-нибудь"},
        {"какой-то", 2, "какого-то"},
        {"кое-кто", 2, "кое-кого"},
        {"кое-что", 6, "кое-чем"},
        // The prepositional of the что-pronouns is чём.
        {"что-то", 7, "чём-то"},
        {"Что-то", 7, "Чём-то"},
        {"что-нибудь", 7, "чём-нибудь"},
        {"что-либо", 7, "чём-либо"},
        {"кое-что", 7, "кое-чём"},
        {"кто-то", 7, "ком-то"},
        {"кое-кто", 7, "кое-ком"},
        {"пристав-исполнитель", 6, "приставом-исполнителем"},
        {"Ростов-на-Дону", 2, "Ростова-на-Дону"},
        {"вице-президент", 3, "вице-президенту"},
    };
    for (const auto& [word, code, expected] : cases)
        EXPECT_EQ(DeclineSingleWord(word, code, 0), expected) << word.toStdString() << " " << code;
    EXPECT_EQ(DeclinePhrase("кто-то", kPhraseGeneral, kPhraseMasculine, 3, 0), "кому-то");
}

TEST(DeclinePhraseWords, WordByWord)
{
    EXPECT_EQ(DeclinePhraseWords("мои псы", 3, 2, 0, 0), "моих псов");
    EXPECT_EQ(DeclinePhraseWords("пять тысяч", 1, 6, 4, 0), "пятью тысячами");
    EXPECT_EQ(DeclinePhraseWords("кот", 1, 6, 0, 0), "котом");
    EXPECT_EQ(DeclinePhraseWords("двадцать", 1, 6, 4, 0), "двадцатью");
    // The gender argument is not used.
    EXPECT_EQ(DeclinePhraseWords("мои псы", 0, 2, 0, 0), "моих псов");
}

struct GenderCase {
    QString phrase;
    int gender;
    int animacy; // -1: not written
};

TEST(GetPhraseGender, HeadWordGenderAndAnimacy)
{
    const std::vector<GenderCase> cases = {
        {"еда", kPhraseFeminine, 0},
        {"дом", kPhraseMasculine, 0},
        {"кот", kPhraseMasculine, 1},
        {"это", kPhraseNeuter, 0},
        {"щи", kPhrasePlural, 0},
        {"Уфа", kPhraseFeminine, 0},
        {"ОНА", kPhraseFeminine, 0},
        {"дни рождения", kPhrasePlural, 0},
        {"дни Ярославля", kPhrasePlural, 0},
        {"кенгуру", kPhraseMasculine, -1},
        {"", kPhraseMasculine, -1},
        {"ООО \"Ромашка\"", kPhraseMasculine, -1},
    };
    for (const GenderCase& gc : cases) {
        int animate = -1;
        EXPECT_EQ(GetPhraseGender(gc.phrase, &animate), gc.gender) << gc.phrase.toStdString();
        EXPECT_EQ(animate, gc.animacy) << gc.phrase.toStdString();
    }
    EXPECT_EQ(GetPhraseGender("еда", nullptr), kPhraseFeminine);
    EXPECT_EQ(GetPhraseGender("еда", &g_declScratch), kPhraseFeminine);
}

TEST(FindHeadWordEnd, SplitPositions)
{
    const std::vector<std::pair<QString, int>> cases = {
        {"управление делами", 12},
        {"Управление делами", 12},
        {"образование детей", 13},
        {"администрация района", 15},
        {"функций отдела", 9},
        {"модуля связи", 8},
        {"услуги связи", 8},
        {"кот и пес", -1},
        {"кот или пес", -1},
        {"или кот", 5},
        {"и кот", 3},
        {"дом", -1},
        {"отдел кадров", 7},
        {"", -1},
        {" ", -1},
        {"дни ", 5},
        // A conjunction after a word, and a pronoun of the short-word lists, end no head.
        {"ежи и ужи", -1},
        {"услуги или работы", -1},
        {"эти псы", -1},
        {"мои книги связи", 11},
        {"Эти псы", -1},
        {"они люди", -1},
        {"мои дни", -1},
        {"ежи иван", 5},
    };
    for (const auto& [phrase, position] : cases)
        EXPECT_EQ(FindHeadWordEnd(phrase), position) << phrase.toStdString();
}

// The engine keeps nothing from one call to the next: the same texts declined in the
// opposite order, cases and animacy included, give the same forms, genders and
// animacies. The texts take the paths that build tables on first use, make probes,
// carry animacy over a phrase and look at capitals.
TEST(DeclinePhrase, ResultsDoNotDependOnCallOrder)
{
    const std::vector<QString> texts = {
        "кабаны", "туманы", "купцы", "немцы", "ивановы", "покровы", "мечты", "гномы",
        "эти псы", "эти дома", "мои книги связи", "услуги связи", "управление делами",
        "Иванов И.И.", "ИП Петрова Анна Сергеевна", "гр. Иванова", "г. Москва", "ООО \"Ромашка\"",
        "ЁЛКа", "Ёжик", "«Вега» и сын", "дом", "кот", "рука", "я", "жильцы", "стол", "ДОМ",
        "сто двадцать", "чертёж", "генеральный директор",
    };
    constexpr int kCodes = 8;
    const auto declineAll = [&](bool reversed) {
        std::vector<QString> results(texts.size() * kCodes * 2);
        const int n = int(texts.size());
        for (int step = 0; step < n * kCodes * 2; ++step) {
            const int slot = reversed ? n * kCodes * 2 - 1 - step : step;
            const int t = slot / (kCodes * 2);
            const int code = slot / 2 % kCodes;
            const int animate = slot % 2;
            const QString& text = texts[size_t(t)];
            int gender = 7;
            int wordAnimate = animate;
            const QString word = DeclineWord(text, code, &gender, &wordAnimate, &g_declScratch);
            int phraseAnimate = 5;
            const int phraseGender = GetPhraseGender(text, &phraseAnimate);
            results[size_t(slot)] = DeclinePhrase(text, kPhraseGeneral, kPhraseMasculine, code, animate) + u'|'
                + DeclinePhrase(text, kPhraseAmountInWords, kPhraseMasculine, code, animate) + u'|'
                + DeclineSingleWord(text, code, animate) + u'|' + word + u'|' + QString::number(gender)
                + QString::number(wordAnimate) + QString::number(phraseGender) + QString::number(phraseAnimate);
        }
        return results;
    };
    const std::vector<QString> forward = declineAll(false);
    const std::vector<QString> backward = declineAll(true);
    ASSERT_EQ(forward.size(), backward.size());
    for (size_t i = 0; i < forward.size(); ++i)
        EXPECT_EQ(forward[i], backward[i]) << texts[i / (kCodes * 2)].toStdString() << " code " << i / 2 % kCodes;
}

} // namespace

namespace {

// --explain names the head and the rule that declined the phrase: the phrase
// without its final point, the noun after a participle's complement, and no
// person where none is named.
TEST(ExplainPhraseSplit, NamesTheHeadAndTheRuleThatActed)
{
    const PhraseSplit amount = ExplainPhraseSplit(QStringLiteral("оплата в размере 5 000 руб."));
    EXPECT_EQ(amount.head, QStringLiteral("оплата"));
    EXPECT_EQ(amount.tail, QStringLiteral("в размере 5 000 руб"));
    EXPECT_TRUE(amount.rule.contains(QStringLiteral("preposition"))) << amount.rule.toStdString();
    const PhraseSplit building = ExplainPhraseSplit(QStringLiteral("здание склада (строение 2)."));
    EXPECT_EQ(building.head, QStringLiteral("здание"));
    EXPECT_TRUE(building.taken.join(u'\n').contains(QStringLiteral("final point"))) << building.taken.join(u'\n').toStdString();
    const PhraseSplit flat = ExplainPhraseSplit(QStringLiteral("принадлежащая продавцу на праве собственности квартира"));
    EXPECT_TRUE(flat.head.endsWith(QStringLiteral("квартира"))) << flat.head.toStdString();
    EXPECT_FALSE(flat.animate);
}

} // namespace
