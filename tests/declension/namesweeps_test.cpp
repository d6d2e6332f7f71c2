// Sweeps of the classes of names and kept words inside a phrase: phrases built
// from the dictionary's own words and from names whose forms are written out
// here, each declined in the six cases and compared word by word with the forms
// it must take. A noun's or an adjective's forms are its regular endings, taken
// only where the dictionary reads every one of them in its case and number (the
// engine is never asked); a name's forms are written by hand (the dictionary holds
// no persons' names).
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "dictionarywords.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace namesweep {

using Forms = QStringList; // the six forms: field cases 1, 2, 3, 4, 6, 7

struct SweptPhrase {
    QStringList words;        // the phrase's words
    QList<Forms> expected;    // each word's six forms
};

Forms Same(const QString& word)
{
    return Forms(6, word);
}

Forms Split(const char16_t* forms)
{
    return QString::fromUtf16(forms).split(u'|');
}

QString Capital(const QString& word)
{
    return word.left(1).toUpper() + word.mid(1);
}

bool Reads(const QString& word, int partOfSpeech, int wordCase, bool plural, int gender)
{
    for (const WordReading& r : GetWordReadings(word))
        if (r.partOfSpeech == partOfSpeech && r.grammaticalCase == wordCase && r.plural == plural
            && (gender == kWordNoGender || r.gender == kWordNoGender || r.gender == gender) && !r.properName)
            return true;
    return false;
}

// The six singular forms of a noun of a regular hard paradigm, each read so by the
// dictionary; empty when one is not.
Forms RegularNounForms(const QString& word, int gender, bool animate)
{
    Forms f;
    if (gender == kWordMasculine) {
        f = {word, word + u"а"_qs, word + u"у"_qs, animate ? word + u"а"_qs : word, word + u"ом"_qs, word + u"е"_qs};
    } else if (gender == kWordNeuter && word.endsWith(u'о')) {
        const QString s = word.chopped(1);
        f = {word, s + u"а"_qs, s + u"у"_qs, word, s + u"ом"_qs, s + u"е"_qs};
    } else if (gender == kWordFeminine && word.endsWith(u'а')) {
        const QString s = word.chopped(1);
        f = {word, s + u"ы"_qs, s + u"е"_qs, s + u"у"_qs, s + u"ой"_qs, s + u"е"_qs};
    } else {
        return {};
    }
    const int cases[6] = {kWordNominative, kWordGenitive, kWordDative, kWordAccusative, kWordInstrumental,
                          kWordPrepositional};
    for (int i = 0; i < 6; ++i)
        if (!Reads(f.at(i), kWordNoun, cases[i], false, gender))
            return {};
    return f;
}

// The six singular forms of a hard adjective (-ый, -ое, -ая) of the gender, for a
// thing, each read so by the dictionary; empty when one is not.
Forms RegularAdjectiveForms(const QString& masculine, int gender)
{
    if (!masculine.endsWith(QStringLiteral("ый")))
        return {};
    const QString s = masculine.chopped(2);
    Forms f;
    if (gender == kWordFeminine)
        f = {s + u"ая"_qs, s + u"ой"_qs, s + u"ой"_qs, s + u"ую"_qs, s + u"ой"_qs, s + u"ой"_qs};
    else if (gender == kWordNeuter)
        f = {s + u"ое"_qs, s + u"ого"_qs, s + u"ому"_qs, s + u"ое"_qs, s + u"ым"_qs, s + u"ом"_qs};
    else
        f = {masculine, s + u"ого"_qs, s + u"ому"_qs, masculine, s + u"ым"_qs, s + u"ом"_qs};
    const int cases[6] = {kWordNominative, kWordGenitive, kWordDative, kWordAccusative, kWordInstrumental,
                          kWordPrepositional};
    for (int i = 0; i < 6; ++i)
        if (!Reads(f.at(i), kWordAdjective, cases[i], false, gender))
            return {};
    return f;
}

// Words of the dictionary the sweeps are built of.
struct SweepWords {
    QStringList masculineThings, neuterThings, feminineThings; // regular hard paradigms
    QStringList persons;                                        // masculine animate, regular
    QStringList genitives;   // common nouns the dictionary reads only in the genitive (a thing)
    QStringList personGenitives; // masculine animate nouns read only as genitive / accusative
    QStringList adjectives;  // masculine hard adjectives -ый with every form read
    QStringList genitivePlurals; // nouns read only as the genitive plural
};

const SweepWords& Words()
{
    static const SweepWords words = [] {
        SweepWords w;
        for (const auto& [word, readings] : AllDictionaryWords()) {
            if (word.size() < 4 || word.contains(u'-') || readings.isEmpty())
                continue;
            bool genitiveReading = false;
            bool noun = true, onlyGenitive = true, onlyGenitivePlural = true, nominativeSingular = false;
            bool animate = false, inanimate = false, proper = false;
            int gender = readings.front().gender;
            bool oneGender = true;
            for (const WordReading& r : readings) {
                noun = noun && r.partOfSpeech == kWordNoun && !r.indeclinable;
                genitiveReading = genitiveReading || r.grammaticalCase == kWordGenitive;
                onlyGenitive = onlyGenitive && !r.plural
                    && (r.grammaticalCase == kWordGenitive || (r.grammaticalCase == kWordAccusative && r.animate));
                onlyGenitivePlural = onlyGenitivePlural && r.plural && r.grammaticalCase == kWordGenitive;
                nominativeSingular = nominativeSingular || (r.grammaticalCase == kWordNominative && !r.plural);
                animate = animate || r.animate;
                inanimate = inanimate || r.inanimate;
                proper = proper || r.properName;
                oneGender = oneGender && r.gender == gender;
            }
            onlyGenitive = onlyGenitive && genitiveReading;
            if (noun && !proper && oneGender) {
                if (onlyGenitive && inanimate && !animate)
                    w.genitives << word;
                if (onlyGenitive && animate && !inanimate && gender == kWordMasculine)
                    w.personGenitives << word;
                if (onlyGenitivePlural && inanimate && !animate)
                    w.genitivePlurals << word;
                if (nominativeSingular && !RegularNounForms(word, gender, animate).isEmpty()) {
                    if (animate && !inanimate && gender == kWordMasculine)
                        w.persons << word;
                    else if (inanimate && !animate && gender == kWordMasculine)
                        w.masculineThings << word;
                    else if (inanimate && !animate && gender == kWordNeuter)
                        w.neuterThings << word;
                    else if (inanimate && !animate && gender == kWordFeminine)
                        w.feminineThings << word;
                }
            }
            if (word.endsWith(QStringLiteral("ый")) && !RegularAdjectiveForms(word, kWordMasculine).isEmpty()
                && !RegularAdjectiveForms(word, kWordNeuter).isEmpty() && !RegularAdjectiveForms(word, kWordFeminine).isEmpty())
                w.adjectives << word;
        }
        return w;
    }();
    return words;
}

// `count` words spread over the list, the same on every run.
QStringList Spread(const QStringList& list, int count, int offset = 0)
{
    QStringList out;
    if (list.isEmpty())
        return out;
    const qsizetype step = std::max<qsizetype>(1, list.size() / count);
    for (int i = 0; i < count && i < list.size(); ++i)
        out << list.at((offset + i * step) % list.size());
    return out;
}

// Men's and women's first names with their forms, and patronymics.
const char16_t* const kMensNames[] = {
    u"Сергей|Сергея|Сергею|Сергея|Сергеем|Сергее", u"Иван|Ивана|Ивану|Ивана|Иваном|Иване",
    u"Олег|Олега|Олегу|Олега|Олегом|Олеге",         u"Рустам|Рустама|Рустаму|Рустама|Рустамом|Рустаме",
    u"Павел|Павла|Павлу|Павла|Павлом|Павле",       u"Игорь|Игоря|Игорю|Игоря|Игорем|Игоре",
    u"Карлос|Карлоса|Карлосу|Карлоса|Карлосом|Карлосе", u"Андрей|Андрея|Андрею|Андрея|Андреем|Андрее",
};
const char16_t* const kWomensNames[] = {
    u"Анна|Анны|Анне|Анну|Анной|Анне",       u"Галина|Галины|Галине|Галину|Галиной|Галине",
    u"Ольга|Ольги|Ольге|Ольгу|Ольгой|Ольге", u"Мария|Марии|Марии|Марию|Марией|Марии",
    u"Елена|Елены|Елене|Елену|Еленой|Елене",
};
const char16_t* const kMensPatronymics[] = {u"Петрович|Петровича|Петровичу|Петровича|Петровичем|Петровиче",
                                            u"Олегович|Олеговича|Олеговичу|Олеговича|Олеговичем|Олеговиче",
                                            u"Ильич|Ильича|Ильичу|Ильича|Ильичом|Ильиче"};
const char16_t* const kWomensPatronymics[] = {u"Петровна|Петровны|Петровне|Петровну|Петровной|Петровне",
                                              u"Сергеевна|Сергеевны|Сергеевне|Сергеевну|Сергеевной|Сергеевне"};
const char16_t* const kMensSurnames[] = {u"Юсупов|Юсупова|Юсупову|Юсупова|Юсуповым|Юсупове",
                                         u"Смирнов|Смирнова|Смирнову|Смирнова|Смирновым|Смирнове",
                                         u"Лебедев|Лебедева|Лебедеву|Лебедева|Лебедевым|Лебедеве"};
const char16_t* const kWomensSurnames[] = {u"Юсупова|Юсуповой|Юсуповой|Юсупову|Юсуповой|Юсуповой",
                                           u"Ахмедова|Ахмедовой|Ахмедовой|Ахмедову|Ахмедовой|Ахмедовой",
                                           u"Никитина|Никитиной|Никитиной|Никитину|Никитиной|Никитиной"};
// Surnames the rules cannot decline: foreign ones in a vowel.
const char16_t* const kKeptSurnames[] = {u"Гарсиа", u"Делакруа", u"Моравиа", u"Эредиа", u"Шевченко",
                                         u"Гюго",   u"Верди",    u"Дюма",    u"Камю",
                                         u"Руссо",  u"Карузо",   u"Ли",      u"Ню",
                                         u"Дюбуа",  u"Бенуа"};

// Relatives and persons with their forms (the dictionary's «дочь», «тётя» do not
// follow one regular paradigm).
const char16_t* const kMensRelatives[] = {u"брат|брата|брату|брата|братом|брате",
                                          u"сын|сына|сыну|сына|сыном|сыне",
                                          u"внук|внука|внуку|внука|внуком|внуке",
                                          u"племянник|племянника|племяннику|племянника|племянником|племяннике",
                                          u"супруг|супруга|супругу|супруга|супругом|супруге",
                                          u"отец|отца|отцу|отца|отцом|отце"};
const char16_t* const kWomensRelatives[] = {u"сестра|сестры|сестре|сестру|сестрой|сестре",
                                            u"тётя|тёти|тёте|тётю|тётей|тёте",
                                            u"дочь|дочери|дочери|дочь|дочерью|дочери",
                                            u"мать|матери|матери|мать|матерью|матери",
                                            u"супруга|супруги|супруге|супругу|супругой|супруге",
                                            u"внучка|внучки|внучке|внучку|внучкой|внучке"};

// How a sweep declines its phrases: as a field of a general phrase, unless told.
using Decline = QString (*)(const QString& phrase, int fieldCase);

void Check(const char* className, const std::vector<SweptPhrase>& phrases, size_t atLeast,
           Decline decline = &DeclinedAsAField)
{
    ASSERT_GE(phrases.size(), atLeast) << className << ": too few phrases";
    QStringList failures;
    for (const SweptPhrase& p : phrases) {
        const QString phrase = p.words.join(u' ');
        for (int i = 0; i < 6; ++i) {
            QStringList expected;
            for (const Forms& f : p.expected)
                expected << f.at(i);
            QString got = decline(phrase, kPhraseCases[i]);
            got.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            QString want = expected.join(u' ');
            // ё and е are one letter to the dictionary.
            if (got.replace(u'ё', u'е') != want.replace(u'ё', u'е'))
                failures << QStringLiteral("%1|%2: «%3», expected «%4»")
                                .arg(phrase)
                                .arg(kPhraseCases[i])
                                .arg(decline(phrase, kPhraseCases[i]), expected.join(u' '));
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << className << ": " << failures.size() << " wrong\n"
                                    << failures.mid(0, 40).join(u'\n').toStdString();
}

TEST(NameSweep, AForeignSurnameStaysItsGivenNamesDecline)
{
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const char16_t* surname : kKeptSurnames) {
        for (size_t a = 0; a < std::size(kMensNames); ++a) {
            const Forms first = Split(kMensNames[a]);
            const Forms second = Split(kMensNames[(a + 1 + k++) % std::size(kMensNames)]);
            if (first == second)
                continue;
            phrases.push_back({{QString::fromUtf16(surname), first.front(), second.front()},
                               {Same(QString::fromUtf16(surname)), first, second}});
        }
    }
    // As a surname phrase (`decline --kind 1`) and as a full-name field's parts.
    Check("surname + two given names, as a surname phrase", phrases, 100, [](const QString& phrase, int fieldCase) {
        return DeclinePhrase(phrase, kPhraseSurname, GetPhraseGender(phrase, nullptr), fieldCase, 0);
    });
    Check("surname + two given names, as a full name", phrases, 100, [](const QString& phrase, int fieldCase) {
        const PersonName name = ReadPersonName(phrase);
        const PersonName declined = DeclinePersonNameParts(
            name, GetPersonGender(name.surname, name.firstName, name.patronymic), fieldCase);
        return declined.surname + u' ' + declined.firstName + u' ' + declined.patronymic;
    });
}

// Every first name in -ь of the list of first names, in a full name of its
// gender and with a surname of the other gender: a man's declines as «Игорь»
// (-я, -ю, -я, -ем, -е), a woman's as «Любовь» (-и, -и, -ь, -ью, -и).
TEST(NameSweep, ANameInSoftSignDeclinesByItsOwnGender)
{
    static constexpr FirstNameEntry kListed[] = {
#include "declension/data/first_names.inc"
    };
    std::vector<SweptPhrase> fullNames, otherSurnames;
    for (const FirstNameEntry& entry : kListed) {
        const QString name = Capital(QString::fromUtf16(entry.word));
        if (!name.endsWith(u'ь'))
            continue;
        const QString stem = name.chopped(1);
        const bool man = entry.gender == 1;
        const Forms forms = man ? Forms{name, stem + u"я"_qs, stem + u"ю"_qs, stem + u"я"_qs, stem + u"ем"_qs, stem + u"е"_qs}
                                : Forms{name, stem + u"и"_qs, stem + u"и"_qs, name, stem + u"ью"_qs, stem + u"и"_qs};
        const Forms surname = Split(man ? kMensSurnames[0] : u"Юсупова|Юсуповой|Юсуповой|Юсупову|Юсуповой|Юсуповой");
        const Forms patronymic = Split(man ? kMensPatronymics[0] : kWomensPatronymics[0]);
        fullNames.push_back({{surname.front(), name, patronymic.front()}, {surname, forms, patronymic}});
        fullNames.push_back({{name, patronymic.front()}, {forms, patronymic}});
        // A surname of the other gender (a slip in the data) changes no name's forms.
        const Forms other = Split(man ? u"Юсупова|Юсуповой|Юсуповой|Юсупову|Юсуповой|Юсуповой" : kMensSurnames[0]);
        otherSurnames.push_back({{other.front(), name}, {other, forms}});
    }
    Check("a first name in -ь in a full name", fullNames, 30);
    Check("a first name in -ь in a full name, its parts", fullNames, 30, [](const QString& phrase, int fieldCase) {
        const PersonName name = ReadPersonName(phrase);
        const PersonName declined = DeclinePersonNameParts(
            name, GetPersonGender(name.surname, name.firstName, name.patronymic), fieldCase);
        return QStringList({declined.surname, declined.firstName, declined.patronymic}).join(u' ').trimmed();
    });
    for (const SweptPhrase& p : otherSurnames) {
        for (int i = 1; i < 6; ++i) {
            const QString got = DeclinedAsAField(p.words.join(u' '), kPhraseCases[i]);
            EXPECT_TRUE(got.endsWith(u' ' + p.expected.at(1).at(i)))
                << p.words.join(u' ').toStdString() << " " << kPhraseCases[i] << ": " << got.toStdString();
        }
    }
}

TEST(NameSweep, ANameInAppositionAgreesWithItsHead)
{
    std::vector<SweptPhrase> phrases;
    for (const char16_t* relative : kMensRelatives) {
        const Forms head = Split(relative);
        for (const char16_t* name : kMensNames)
            phrases.push_back({{head.front(), Split(name).front()}, {head, Split(name)}});
        for (const char16_t* patronymic : kMensPatronymics)
            phrases.push_back({{head.front(), Split(kMensNames[0]).front(), Split(patronymic).front()},
                               {head, Split(kMensNames[0]), Split(patronymic)}});
    }
    for (const char16_t* relative : kWomensRelatives) {
        const Forms head = Split(relative);
        for (const char16_t* name : kWomensNames)
            phrases.push_back({{head.front(), Split(name).front()}, {head, Split(name)}});
        for (const char16_t* patronymic : kWomensPatronymics)
            phrases.push_back({{head.front(), Split(kWomensNames[1]).front(), Split(patronymic).front()},
                               {head, Split(kWomensNames[1]), Split(patronymic)}});
    }
    // A first name and a surname of its gender, and a woman's surname and first
    // name, after a relative of the same sex.
    int j = 0;
    for (const char16_t* relative : kMensRelatives) {
        const Forms head = Split(relative);
        for (const char16_t* name : kMensNames) {
            const Forms surname = Split(kMensSurnames[j++ % std::size(kMensSurnames)]);
            phrases.push_back({{head.front(), Split(name).front(), surname.front()}, {head, Split(name), surname}});
            const Forms patronymic = Split(kMensPatronymics[j % std::size(kMensPatronymics)]);
            phrases.push_back({{head.front(), Split(name).front(), patronymic.front(), surname.front()},
                               {head, Split(name), patronymic, surname}});
            phrases.push_back({{head.front(), surname.front(), Split(name).front(), patronymic.front()},
                               {head, surname, Split(name), patronymic}});
        }
    }
    for (const char16_t* relative : kWomensRelatives) {
        const Forms head = Split(relative);
        for (const char16_t* name : kWomensNames) {
            const Forms surname = Split(kWomensSurnames[j++ % std::size(kWomensSurnames)]);
            phrases.push_back({{head.front(), Split(name).front(), surname.front()}, {head, Split(name), surname}});
            phrases.push_back({{head.front(), surname.front(), Split(name).front()}, {head, surname, Split(name)}});
            const Forms patronymic = Split(kWomensPatronymics[j % std::size(kWomensPatronymics)]);
            phrases.push_back({{head.front(), Split(name).front(), patronymic.front(), surname.front()},
                               {head, Split(name), patronymic, surname}});
        }
    }
    // Persons of the dictionary (a regular masculine animate noun) before a
    // surname and a first name.
    int k = 0;
    for (const QString& person : Spread(Words().persons, 40, 5)) {
        const Forms head = RegularNounForms(person, kWordMasculine, true);
        const Forms surname = Split(kMensSurnames[k % std::size(kMensSurnames)]);
        const Forms name = Split(kMensNames[k++ % std::size(kMensNames)]);
        phrases.push_back({{person, surname.front(), name.front()}, {head, surname, name}});
    }
    Check("person + name in apposition", phrases, 100);
}

// Words naming a person (relatives of both sexes, a guardian, a representative)
// before a person's name in the genitive, with and without a patronymic: the
// words in front decline, the name is their complement and stays as written. A
// man's surname in -ова, -ева, -ина with the genitive of his first name reads as
// a woman's name in the nominative too; it must not be taken for one.
// Whole names of the shapes a full-name field holds, each declined as a phrase
// (`tervik-tool decline`) and part by part as the field reads and declines it:
// both give every word its form. Surname first and first name first, with and
// without a patronymic; initials with points before a surname; double first names
// of both genders; first names in a vowel other than -а, -я that stay; surnames
// and first names neither list knows; the particles «ибн», «бин», «бинт» before a
// father's name, «фон», «ван», «де» before a surname, «оглы», «кызы» after one,
// which stay.
TEST(NameSweep, AWholeNameDeclinesAsAFullNameFieldDeclinesIt)
{
    struct Given {
        const char16_t* forms;
        bool man;
        bool listed; // the list of first names knows it (or each part of it)
    };
    // A first name no list knows goes with a surname no list knows when the name
    // shows its gender by its ending (Эмма, Томас), with a surname of a Russian
    // form when it does not (Айпери).
    const auto showsGender = [](const QString& name) { return !name.endsWith(u'и'); };
    const Given given[] = {
        {u"Сергей|Сергея|Сергею|Сергея|Сергеем|Сергее", true, true},
        {u"Павел|Павла|Павлу|Павла|Павлом|Павле", true, true},
        {u"Игорь|Игоря|Игорю|Игоря|Игорем|Игоре", true, true},
        {u"Руслан|Руслана|Руслану|Руслана|Русланом|Руслане", true, true},
        {u"Магомед-Али|Магомеда-Али|Магомеду-Али|Магомеда-Али|Магомедом-Али|Магомеде-Али", true, true},
        {u"Анна|Анны|Анне|Анну|Анной|Анне", false, true},
        {u"Мария|Марии|Марии|Марию|Марией|Марии", false, true},
        {u"Анна-Мария|Анны-Марии|Анне-Марии|Анну-Марию|Анной-Марией|Анне-Марии", false, true},
        {u"Мария-Луиза|Марии-Луизы|Марии-Луизе|Марию-Луизу|Марией-Луизой|Марии-Луизе", false, true},
        {u"Айпери|Айпери|Айпери|Айпери|Айпери|Айпери", false, false},
        {u"Нелли|Нелли|Нелли|Нелли|Нелли|Нелли", false, true},
        {u"Эмма|Эммы|Эмме|Эмму|Эммой|Эмме", false, false},
        {u"Томас|Томаса|Томасу|Томаса|Томасом|Томасе", true, true},
        {u"Карл|Карла|Карлу|Карла|Карлом|Карле", true, true},
        {u"Жан-Поль|Жан-Поля|Жан-Полю|Жан-Поля|Жан-Полем|Жан-Поле", true, true},
        {u"Олесь|Олеся|Олесю|Олеся|Олесем|Олесе", true, true},
        {u"Злата|Златы|Злате|Злату|Златой|Злате", false, true},
        {u"Лусия|Лусии|Лусии|Лусию|Лусией|Лусии", false, true},
    };
    struct Surname {
        const char16_t* man;
        const char16_t* woman;
    };
    const Surname surnames[] = {
        {u"Лебедев|Лебедева|Лебедеву|Лебедева|Лебедевым|Лебедеве",
         u"Лебедева|Лебедевой|Лебедевой|Лебедеву|Лебедевой|Лебедевой"},
        {u"Жумабаев|Жумабаева|Жумабаеву|Жумабаева|Жумабаевым|Жумабаеве",
         u"Жумабаева|Жумабаевой|Жумабаевой|Жумабаеву|Жумабаевой|Жумабаевой"},
        {u"Гонсалес|Гонсалеса|Гонсалесу|Гонсалеса|Гонсалесом|Гонсалесе", u"Гонсалес"},
        {u"Шульц|Шульца|Шульцу|Шульца|Шульцем|Шульце", u"Шульц"},
        {u"Фернандес|Фернандеса|Фернандесу|Фернандеса|Фернандесом|Фернандесе", u"Фернандес"},
    };
    const auto forms = [](const char16_t* text) {
        const Forms f = Split(text);
        return f.size() == 1 ? Same(f.front()) : f;
    };
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const Given& g : given) {
        const Forms name = forms(g.forms);
        for (const Surname& sn : surnames) {
            const Forms surname = forms(g.man ? sn.man : sn.woman);
            const bool russian = surname.front().endsWith(u"ев") || surname.front().endsWith(u"ева");
            if (g.listed || russian != showsGender(name.front()))
                phrases.push_back({{surname.front(), name.front()}, {surname, name}});
            if (g.listed)
                phrases.push_back({{name.front(), surname.front()}, {name, surname}});
            if (g.listed && !name.front().contains(u'-')) {
                const Forms patronymic = Split(g.man ? kMensPatronymics[k % std::size(kMensPatronymics)]
                                                     : kWomensPatronymics[k % std::size(kWomensPatronymics)]);
                ++k;
                phrases.push_back({{surname.front(), name.front(), patronymic.front()}, {surname, name, patronymic}});
                phrases.push_back({{name.front(), patronymic.front(), surname.front()}, {name, patronymic, surname}});
            }
        }
    }
    // Initials with points before a surname of a Russian form.
    for (const char16_t* initials : {u"П. С.", u"П.", u"А. Б."}) {
        for (const Surname& sn : {surnames[0], surnames[1]}) {
            for (const char16_t* surname : {sn.man, sn.woman}) {
                SweptPhrase p;
                for (const QString& initial : QString::fromUtf16(initials).split(u' '))
                    p.words << initial, p.expected << Same(initial);
                p.words << Split(surname).front();
                p.expected << Split(surname);
                phrases.push_back(p);
            }
        }
    }
    // Particles that stay: a father's name after «ибн», «бин» (a man's) and «бинт»
    // (a woman's) declines as a man's name, a surname after «фон», «ван», «де» as
    // the surname it is, a father's name before «оглы», «кызы» stays.
    const char16_t* const fathers[] = {u"Рашид|Рашида|Рашиду|Рашида|Рашидом|Рашиде",
                                       u"Хасан|Хасана|Хасану|Хасана|Хасаном|Хасане",
                                       u"Мурад|Мурада|Мураду|Мурада|Мурадом|Мураде"};
    const char16_t* const sons[] = {u"Али", u"Ахмед|Ахмеда|Ахмеду|Ахмеда|Ахмедом|Ахмеде",
                                    u"Фарид|Фарида|Фариду|Фарида|Фаридом|Фариде"};
    const char16_t* const daughters[] = {u"Фатима|Фатимы|Фатиме|Фатиму|Фатимой|Фатиме",
                                         u"Лейла|Лейлы|Лейле|Лейлу|Лейлой|Лейле"};
    for (const char16_t* father : fathers) {
        for (const char16_t* son : sons)
            for (const char16_t* particle : {u"ибн", u"бин"})
                phrases.push_back({{forms(son).front(), QString::fromUtf16(particle), Split(father).front()},
                                   {forms(son), Same(QString::fromUtf16(particle)), Split(father)}});
        for (const char16_t* daughter : daughters)
            phrases.push_back({{Split(daughter).front(), u"бинт"_qs, Split(father).front()},
                               {Split(daughter), Same(u"бинт"_qs), Split(father)}});
        // With a family name that stays, after the father's name or before all.
        const Forms son = Split(sons[1]);
        phrases.push_back({{son.front(), u"ибн"_qs, Split(father).front(), u"Аль-Мансури"_qs},
                           {son, Same(u"ибн"_qs), Split(father), Same(u"Аль-Мансури"_qs)}});
        phrases.push_back({{u"Аль-Мансури"_qs, son.front(), u"ибн"_qs, Split(father).front()},
                           {Same(u"Аль-Мансури"_qs), son, Same(u"ибн"_qs), Split(father)}});
    }
    const struct {
        const char16_t* first;
        const char16_t* particle;
        const char16_t* surname;
    } withParticle[] = {
        {u"Вернер|Вернера|Вернеру|Вернера|Вернером|Вернере", u"фон", u"Браун|Брауна|Брауну|Брауна|Брауном|Брауне"},
        {u"Людвиг|Людвига|Людвигу|Людвига|Людвигом|Людвиге", u"ван", u"Дейк|Дейка|Дейку|Дейка|Дейком|Дейке"},
        {u"Шарль|Шарля|Шарлю|Шарля|Шарлем|Шарле", u"де", u"Голль|Голля|Голлю|Голля|Голлем|Голле"},
        {u"Анна|Анны|Анне|Анну|Анной|Анне", u"фон", u"Браун"},
    };
    for (const auto& w : withParticle)
        phrases.push_back({{Split(w.first).front(), QString::fromUtf16(w.particle), forms(w.surname).front()},
                           {Split(w.first), Same(QString::fromUtf16(w.particle)), forms(w.surname)}});
    for (const char16_t* surname : {kMensSurnames[0], kMensSurnames[1]})
        for (const char16_t* father : fathers)
            phrases.push_back({{Split(surname).front(), u"Эльдар"_qs, Split(father).front(), u"оглы"_qs},
                               {Split(surname), Split(u"Эльдар|Эльдара|Эльдару|Эльдара|Эльдаром|Эльдаре"),
                                Same(Split(father).front()), Same(u"оглы"_qs)}});
    for (const char16_t* surname : kWomensSurnames)
        for (const char16_t* father : fathers)
            phrases.push_back({{Split(surname).front(), u"Айгюн"_qs, Split(father).front(), u"кызы"_qs},
                               {Split(surname), Same(u"Айгюн"_qs), Same(Split(father).front()), Same(u"кызы"_qs)}});

    Check("whole name, as a phrase", phrases, 150);
    Check("whole name, as a full-name field reads it", phrases, 150, [](const QString& phrase, int fieldCase) {
        bool surnameLast = false;
        const PersonName name = ReadPersonName(phrase, &surnameLast);
        const PersonName declined = DeclinePersonNameParts(
            name, GetPersonGender(name.surname, name.firstName, name.patronymic), fieldCase);
        const QStringList parts = surnameLast
            ? QStringList{declined.firstName, declined.patronymic, declined.surname}
            : QStringList{declined.surname, declined.firstName, declined.patronymic};
        return QStringList(parts).filter(QRegularExpression(QStringLiteral("."))).join(u' ');
    });
}

// How a full-name field declines a name: its parts as the field reads them, in
// the order read.
QString DeclinedAsAFullNameField(const QString& phrase, int fieldCase)
{
    bool surnameLast = false;
    const PersonName declined = DeclinePersonNameOfItsGender(ReadPersonName(phrase, &surnameLast), fieldCase);
    const QStringList parts = surnameLast ? QStringList{declined.firstName, declined.patronymic, declined.surname}
                                          : QStringList{declined.surname, declined.firstName, declined.patronymic};
    return QStringList(parts).filter(QRegularExpression(QStringLiteral("."))).join(u' ');
}

// Every first name of the list in -а after a consonant or in -я, of either sex,
// whether or not the dictionary also reads its letters as a common word («Злата»,
// the plural of «злато»; «Вера», «Роза», «Лилия»): its forms are a name's of its
// ending (-ы or -и after г, к, х, ж, ш, щ, ч, -ей after ж, ш, щ, ч, ц, -ия: -ии in
// the dative), alone, with a surname of its sex in both orders and after a
// relative of its sex, as a phrase and as a full-name field.
TEST(NameSweep, AFirstNameOfTheListIsNeverACommonNoun)
{
    static constexpr FirstNameEntry kListed[] = {
#include "declension/data/first_names.inc"
    };
    std::vector<SweptPhrase> alone, withSurname;
    int k = 0;
    for (const FirstNameEntry& entry : kListed) {
        const QString name = Capital(QString::fromUtf16(entry.word));
        const QChar last = name.back();
        const QChar before = name.at(name.size() - 2);
        if (!(last == u'я' || (last == u'а' && !u"аеёиоуыэюя"_qs.contains(before))))
            continue;
        const QString stem = name.chopped(1);
        Forms forms;
        if (name.endsWith(u"ия"_qs))
            forms = {name, stem + u"и"_qs, stem + u"и"_qs, stem + u"ю"_qs, stem + u"ей"_qs, stem + u"и"_qs};
        else if (last == u'я')
            forms = {name, stem + u"и"_qs, stem + u"е"_qs, stem + u"ю"_qs, stem + u"ей"_qs, stem + u"е"_qs};
        else {
            const bool back = u"гкх"_qs.contains(before);
            const bool hushing = u"жшщч"_qs.contains(before);
            const QString genitive = back || hushing ? u"и"_qs : u"ы"_qs;
            const QString instrumental = hushing || before == u'ц' ? u"ей"_qs : u"ой"_qs;
            forms = {name, stem + genitive, stem + u"е"_qs, stem + u"у"_qs, stem + instrumental, stem + u"е"_qs};
        }
        const bool man = entry.gender == 1;
        const Forms surname = Split(man ? kMensSurnames[k % std::size(kMensSurnames)]
                                        : kWomensSurnames[k % std::size(kWomensSurnames)]);
        const Forms relative = Split(man ? kMensRelatives[k % std::size(kMensRelatives)]
                                         : kWomensRelatives[k % std::size(kWomensRelatives)]);
        ++k;
        alone.push_back({{name}, {forms}});
        alone.push_back({{relative.front(), name}, {relative, forms}});
        withSurname.push_back({{surname.front(), name}, {surname, forms}});
        withSurname.push_back({{name, surname.front()}, {forms, surname}});
    }
    Check("a first name of the list alone and after a relative", alone, 150);
    Check("a first name of the list with a surname", withSurname, 150);
    Check("a first name of the list with a surname, as a full-name field", withSurname, 150,
          &DeclinedAsAFullNameField);
}

// Foreign first names of both sexes with surnames of a foreign form, in both
// orders: the first name tells the sex; a man's surname in a consonant declines
// (a foreign one in -их too: «Рерих»), a woman's stays, and so do a Russian
// surname in -ых, -их and one in a vowel; a surname in -а after a consonant
// declines for both. As a phrase and as a full-name field, which agree.
TEST(NameSweep, AForeignNameTellsItsSexByItsFirstName)
{
    const char16_t* const men[] = {
        u"Карл|Карла|Карлу|Карла|Карлом|Карле",         u"Томас|Томаса|Томасу|Томаса|Томасом|Томасе",
        u"Фридрих|Фридриха|Фридриху|Фридриха|Фридрихом|Фридрихе",
        u"Генрих|Генриха|Генриху|Генриха|Генрихом|Генрихе", u"Хуан|Хуана|Хуану|Хуана|Хуаном|Хуане",
        u"Пьер|Пьера|Пьеру|Пьера|Пьером|Пьере",         u"Олесь|Олеся|Олесю|Олеся|Олесем|Олесе",
        u"Ян|Яна|Яну|Яна|Яном|Яне",                     u"Франц|Франца|Францу|Франца|Францем|Франце",
        u"Жан-Поль|Жан-Поля|Жан-Полю|Жан-Поля|Жан-Полем|Жан-Поле",
        u"Мустафа|Мустафы|Мустафе|Мустафу|Мустафой|Мустафе"};
    const char16_t* const women[] = {
        u"Лусия|Лусии|Лусии|Лусию|Лусией|Лусии", u"Эмилия|Эмилии|Эмилии|Эмилию|Эмилией|Эмилии",
        u"Эмма|Эммы|Эмме|Эмму|Эммой|Эмме",       u"Луиза|Луизы|Луизе|Луизу|Луизой|Луизе",
        u"Хельга|Хельги|Хельге|Хельгу|Хельгой|Хельге", u"Злата|Златы|Злате|Злату|Златой|Злате",
        u"Кармен"};
    struct Surname {
        const char16_t* man;
        const char16_t* woman;
    };
    const Surname surnames[] = {
        {u"Маркс|Маркса|Марксу|Маркса|Марксом|Марксе", u"Маркс"},
        {u"Манн|Манна|Манну|Манна|Манном|Манне", u"Манн"},
        {u"Энгельс|Энгельса|Энгельсу|Энгельса|Энгельсом|Энгельсе", u"Энгельс"},
        {u"Шульц|Шульца|Шульцу|Шульца|Шульцем|Шульце", u"Шульц"},
        {u"Перес|Переса|Пересу|Переса|Пересом|Пересе", u"Перес"},
        {u"Кузнец|Кузнеца|Кузнецу|Кузнеца|Кузнецом|Кузнеце", u"Кузнец"},
        {u"Мельник|Мельника|Мельнику|Мельника|Мельником|Мельнике", u"Мельник"},
        {u"Рерих|Рериха|Рериху|Рериха|Рерихом|Рерихе", u"Рерих"},
        {u"Черных", u"Черных"},
        {u"Долгих", u"Долгих"},
        {u"Дюбуа", u"Дюбуа"},
        {u"Гайдамака|Гайдамаки|Гайдамаке|Гайдамаку|Гайдамакой|Гайдамаке",
         u"Гайдамака|Гайдамаки|Гайдамаке|Гайдамаку|Гайдамакой|Гайдамаке"},
    };
    const auto forms = [](const char16_t* text) {
        const Forms f = Split(text);
        return f.size() == 1 ? Same(f.front()) : f;
    };
    std::vector<SweptPhrase> phrases;
    for (const Surname& sn : surnames) {
        for (const char16_t* man : men) {
            phrases.push_back({{Split(man).front(), forms(sn.man).front()}, {Split(man), forms(sn.man)}});
            phrases.push_back({{forms(sn.man).front(), Split(man).front()}, {forms(sn.man), Split(man)}});
        }
        for (const char16_t* woman : women) {
            phrases.push_back({{forms(woman).front(), forms(sn.woman).front()}, {forms(woman), forms(sn.woman)}});
            phrases.push_back({{forms(sn.woman).front(), forms(woman).front()}, {forms(sn.woman), forms(woman)}});
        }
    }
    // Two given names of one sex and a surname, in both orders; a surname in -их
    // with a patronymic.
    const Forms lopez = Split(u"Лопес|Лопеса|Лопесу|Лопеса|Лопесом|Лопесе");
    const Forms juan = Split(men[4]);
    const Forms carlos = Split(u"Карлос|Карлоса|Карлосу|Карлоса|Карлосом|Карлосе");
    phrases.push_back({{lopez.front(), juan.front(), carlos.front()}, {lopez, juan, carlos}});
    phrases.push_back({{juan.front(), carlos.front(), lopez.front()}, {juan, carlos, lopez}});
    phrases.push_back({{u"Рерих"_qs, u"Николай"_qs, u"Константинович"_qs},
                       {Split(surnames[7].man), Split(u"Николай|Николая|Николаю|Николая|Николаем|Николае"),
                        Split(u"Константинович|Константиновича|Константиновичу|Константиновича|Константиновичем|"
                              u"Константиновиче")}});
    Check("foreign names of both sexes in both orders", phrases, 400);
    Check("foreign names of both sexes in both orders, as a full-name field", phrases, 400,
          &DeclinedAsAFullNameField);
}

// A name after a position or a relative, in the nominative, agrees with it: a
// surname of any form with a first name («кладовщик Гайдамака Сергей», «мать
// Шульц Эмилия»), a man's first name in -а («сын Мустафа»), initials and a
// surname after a position with its complement («директор по развитию Н. В.
// Ершова»). The same words in the genitive after a relative stay («сын Н. В.
// Ершова», «сын Кузнецова Андрея»).
TEST(NameSweep, ANameAfterAPositionOrARelativeAgrees)
{
    std::vector<const char16_t*> heads(std::begin(kMensRelatives), std::end(kMensRelatives));
    heads.insert(heads.end(), std::begin(kWomensRelatives), std::end(kWomensRelatives));
    heads.push_back(u"кладовщик|кладовщика|кладовщику|кладовщика|кладовщиком|кладовщике");
    heads.push_back(u"усыновитель|усыновителя|усыновителю|усыновителя|усыновителем|усыновителе");
    const QList<QList<Forms>> names = {
        {Split(u"Гайдамака|Гайдамаки|Гайдамаке|Гайдамаку|Гайдамакой|Гайдамаке"), Split(kMensNames[0])},
        {Same(u"Шульц"_qs), Split(u"Эмилия|Эмилии|Эмилии|Эмилию|Эмилией|Эмилии")},
        {Split(u"Кузнец|Кузнеца|Кузнецу|Кузнеца|Кузнецом|Кузнеце"), Split(u"Олесь|Олеся|Олесю|Олеся|Олесем|Олесе")},
        {Split(u"Марков|Маркова|Маркову|Маркова|Марковым|Маркове"), Split(u"Ян|Яна|Яну|Яна|Яном|Яне")},
        {Split(u"Мельник|Мельника|Мельнику|Мельника|Мельником|Мельнике"), Split(kMensNames[3])},
        {Same(u"Мельник"_qs), Split(kWomensNames[0])},
        {Split(u"Мустафа|Мустафы|Мустафе|Мустафу|Мустафой|Мустафе")},
        {Split(u"Никита|Никиты|Никите|Никиту|Никитой|Никите")},
        {Split(u"Злата|Златы|Злате|Злату|Златой|Злате")},
    };
    std::vector<SweptPhrase> phrases;
    for (const char16_t* head : heads) {
        for (const QList<Forms>& name : names) {
            SweptPhrase p{{Split(head).front()}, {Split(head)}};
            for (const Forms& f : name)
                p.words << f.front(), p.expected << f;
            phrases.push_back(p);
        }
    }
    const Forms position[] = {Split(u"директор|директора|директору|директора|директором|директоре"),
                              Same(u"по"_qs), Same(u"развитию"_qs)};
    for (const char16_t* surname : {u"Ершова|Ершовой|Ершовой|Ершову|Ершовой|Ершовой",
                                    u"Ершов|Ершова|Ершову|Ершова|Ершовым|Ершове"}) {
        SweptPhrase p;
        for (const Forms& f : position)
            p.words << f.front(), p.expected << f;
        for (const QString& initial : {u"Н."_qs, u"В."_qs})
            p.words << initial, p.expected << Same(initial);
        p.words << Split(surname).front();
        p.expected << Split(surname);
        phrases.push_back(p);
    }
    Check("name after a position or a relative", phrases, 100);

    std::vector<SweptPhrase> genitives;
    for (const char16_t* relative : kMensRelatives) {
        genitives.push_back({{Split(relative).front(), u"Н."_qs, u"В."_qs, u"Ершова"_qs},
                             {Split(relative), Same(u"Н."_qs), Same(u"В."_qs), Same(u"Ершова"_qs)}});
        genitives.push_back({{Split(relative).front(), u"Кузнецова"_qs, u"Андрея"_qs},
                             {Split(relative), Same(u"Кузнецова"_qs), Same(u"Андрея"_qs)}});
    }
    Check("name in the genitive after a relative", genitives, 12);
}

// A woman's surname and first name in the nominative after a word naming a man
// (a relative, a guardian, an heir): a surname in -ская is never a genitive, a
// first name the list holds as a woman's («Алла», «Аделина», «Алена») is no
// man's name in the genitive, so the name is in apposition and agrees, in either
// order. A first name the list holds as a woman's that is also a man's genitive
// («Евгения»: Евгений, «Валентина»: Валентин) reads as hers too.
TEST(NameSweep, AWomansNameAfterAWordNamingAManAgrees)
{
    std::vector<const char16_t*> heads(std::begin(kMensRelatives), std::end(kMensRelatives));
    for (const char16_t* other :
         {u"опекун|опекуна|опекуну|опекуна|опекуном|опекуне", u"попечитель|попечителя|попечителю|попечителя|попечителем|попечителе",
          u"наследник|наследника|наследнику|наследника|наследником|наследнике"})
        heads.push_back(other);
    const char16_t* const surnames[] = {u"Ковалевская|Ковалевской|Ковалевской|Ковалевскую|Ковалевской|Ковалевской",
                                        u"Кузнецова|Кузнецовой|Кузнецовой|Кузнецову|Кузнецовой|Кузнецовой",
                                        u"Зайцева|Зайцевой|Зайцевой|Зайцеву|Зайцевой|Зайцевой",
                                        u"Никитина|Никитиной|Никитиной|Никитину|Никитиной|Никитиной",
                                        u"Белозерская|Белозерской|Белозерской|Белозерскую|Белозерской|Белозерской"};
    const char16_t* const names[] = {u"Алла|Аллы|Алле|Аллу|Аллой|Алле",
                                     u"Аделина|Аделины|Аделине|Аделину|Аделиной|Аделине",
                                     u"Алена|Алены|Алене|Алену|Аленой|Алене",
                                     u"Галина|Галины|Галине|Галину|Галиной|Галине",
                                     u"Ольга|Ольги|Ольге|Ольгу|Ольгой|Ольге",
                                     u"Евгения|Евгении|Евгении|Евгению|Евгенией|Евгении",
                                     u"Валентина|Валентины|Валентине|Валентину|Валентиной|Валентине",
                                     u"Рената|Ренаты|Ренате|Ренату|Ренатой|Ренате"};
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const char16_t* head : heads) {
        for (const char16_t* name : names) {
            const Forms surname = Split(surnames[k++ % std::size(surnames)]);
            phrases.push_back({{Split(head).front(), surname.front(), Split(name).front()},
                               {Split(head), surname, Split(name)}});
            phrases.push_back({{Split(head).front(), Split(name).front(), surname.front()},
                               {Split(head), Split(name), surname}});
        }
    }
    Check("word naming a man + woman's name in the nominative", phrases, 140);
}

TEST(NameSweep, ANameInTheGenitiveAfterAWordNamingAPersonStays)
{
    std::vector<const char16_t*> heads(std::begin(kMensRelatives), std::end(kMensRelatives));
    heads.insert(heads.end(), std::begin(kWomensRelatives), std::end(kWomensRelatives));
    for (const char16_t* other :
         {u"тёща|тёщи|тёще|тёщу|тёщей|тёще", u"попечитель|попечителя|попечителю|попечителя|попечителем|попечителе",
          u"опекун|опекуна|опекуну|опекуна|опекуном|опекуне",
          u"представитель|представителя|представителю|представителя|представителем|представителе",
          u"наследник|наследника|наследнику|наследника|наследником|наследнике",
          // Words of an adjective's form naming a person: the capitalised name
          // after them is no noun they agree with.
          u"заведующая|заведующей|заведующей|заведующую|заведующей|заведующей",
          u"управляющий|управляющего|управляющему|управляющего|управляющим|управляющем"})
        heads.push_back(other);
    // Men's surnames and first names in the genitive; the women's after them.
    const QStringList mensSurnames = {u"Кузнецова"_qs, u"Морозова"_qs, u"Лебедева"_qs, u"Белова"_qs,
                                      u"Никитина"_qs,  u"Соловьёва"_qs, u"Юсупова"_qs};
    const QStringList mensNames = {u"Андрея"_qs, u"Николая"_qs, u"Олега"_qs, u"Игоря"_qs, u"Ивана"_qs,
                                   u"Сергея"_qs, u"Рустама"_qs, u"Павла"_qs, u"Дмитрия"_qs, u"Эмиля"_qs,
                                   // Men's names in -а and -я: Никита, Илья, Савва, Данила.
                                   u"Никиты"_qs, u"Ильи"_qs, u"Саввы"_qs, u"Данилы"_qs};
    const QStringList mensPatronymics = {QString(), u"Петровича"_qs, u"Олеговича"_qs, u"Ильича"_qs};
    const QStringList womensSurnames = {u"Кузнецовой"_qs, u"Морозовой"_qs, u"Беловой"_qs, u"Никитиной"_qs};
    const QStringList womensNames = {u"Анны"_qs, u"Марии"_qs, u"Ольги"_qs, u"Галины"_qs, u"Любови"_qs};
    const QStringList womensPatronymics = {QString(), u"Петровны"_qs, u"Сергеевны"_qs};
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const char16_t* head : heads) {
        const Forms forms = Split(head);
        for (int i = 0; i < 8; ++i, ++k) {
            const bool man = i < 6;
            QStringList name = man ? QStringList{mensSurnames.at(k % mensSurnames.size()),
                                                 mensNames.at((k / 2) % mensNames.size())}
                                   : QStringList{womensSurnames.at(k % womensSurnames.size()),
                                                 womensNames.at((k / 3) % womensNames.size())};
            const QString patronymic = man ? mensPatronymics.at(k % mensPatronymics.size())
                                           : womensPatronymics.at(k % womensPatronymics.size());
            if (!patronymic.isEmpty())
                name << patronymic;
            SweptPhrase p{{forms.front()}, {forms}};
            for (const QString& word : name)
                p.words << word, p.expected << Same(word);
            phrases.push_back(p);
        }
    }
    // The first name first («сын Андрея Кузнецова», «мать Анны Беловой»).
    for (const char16_t* head : heads) {
        const bool man = k % 2 == 0;
        const QStringList name = man ? QStringList{mensNames.at(k % mensNames.size()),
                                                   mensSurnames.at((k / 2) % mensSurnames.size())}
                                     : QStringList{womensNames.at(k % womensNames.size()),
                                                   womensSurnames.at((k / 2) % womensSurnames.size())};
        ++k;
        SweptPhrase p{{Split(head).front()}, {Split(head)}};
        for (const QString& word : name)
            p.words << word, p.expected << Same(word);
        phrases.push_back(p);
    }
    // Persons of the dictionary (a regular masculine animate noun: a position, a
    // party) before a man's and a woman's name in the genitive.
    for (const QString& person : Spread(Words().persons, 40, 11)) {
        const bool man = k % 3 != 0;
        QStringList name = man ? QStringList{mensSurnames.at(k % mensSurnames.size()),
                                             mensNames.at((k / 2) % mensNames.size())}
                               : QStringList{womensSurnames.at(k % womensSurnames.size()),
                                             womensNames.at((k / 3) % womensNames.size())};
        const QString patronymic = man ? mensPatronymics.at(k % mensPatronymics.size())
                                       : womensPatronymics.at(k % womensPatronymics.size());
        ++k;
        if (!patronymic.isEmpty())
            name << patronymic;
        SweptPhrase p{{person}, {RegularNounForms(person, kWordMasculine, true)}};
        for (const QString& word : name)
            p.words << word, p.expected << Same(word);
        phrases.push_back(p);
    }
    // After a position with its own complement in the genitive.
    for (int i = 0; i < 12; ++i) {
        const QStringList name = {mensSurnames.at(i % mensSurnames.size()), mensNames.at(i % mensNames.size())};
        phrases.push_back({{u"законный"_qs, u"представитель"_qs, u"несовершеннолетнего"_qs, name.at(0), name.at(1)},
                           {Split(u"законный|законного|законному|законного|законным|законном"),
                            Split(u"представитель|представителя|представителю|представителя|представителем|"
                                  u"представителе"),
                            Same(u"несовершеннолетнего"_qs), Same(name.at(0)), Same(name.at(1))}});
    }
    Check("word naming a person + name in the genitive", phrases, 180);
}

TEST(NameSweep, AMansSurnameAfterAMansGenitiveStaysWithIt)
{
    std::vector<SweptPhrase> phrases;
    const QStringList surnames = {u"Орлова"_qs, u"Смирнова"_qs, u"Петрова"_qs, u"Кузнецова"_qs, u"Пушкина"_qs,
                                  u"Лебедева"_qs, u"Никитина"_qs, u"Сокольского"_qs};
    int k = 0;
    for (const QString& genitive : Spread(Words().personGenitives, 60, 3)) {
        const char16_t* relative = k % 2 ? kWomensRelatives[k % std::size(kWomensRelatives)]
                                         : kMensRelatives[k % std::size(kMensRelatives)];
        const QString& surname = surnames.at(k++ % surnames.size());
        phrases.push_back({{Split(relative).front(), genitive, surname}, {Split(relative), Same(genitive), Same(surname)}});
    }
    Check("relative + man's genitive + surname", phrases, 50);
}

TEST(NameSweep, APositionWrittenShortKeepsItsComplementBeforeAName)
{
    std::vector<SweptPhrase> phrases;
    const QStringList heads[] = {{u"пом."_qs}, {u"зам."_qs}, {u"и."_qs, u"о."_qs}, {u"и.о."_qs}, {u"нач."_qs}};
    int k = 0;
    for (const QString& complement : Spread(Words().genitives + Words().personGenitives, 120, 7)) {
        const QStringList& head = heads[k % std::size(heads)];
        const Forms surname = Split(kMensSurnames[k % std::size(kMensSurnames)]);
        const Forms name = Split(kMensNames[k % std::size(kMensNames)]);
        const Forms patronymic = Split(kMensPatronymics[k++ % std::size(kMensPatronymics)]);
        SweptPhrase p;
        for (const QString& w : head)
            p.words << w, p.expected << Same(w);
        p.words << complement << surname.front() << name.front() << patronymic.front();
        p.expected << Same(complement) << surname << name << patronymic;
        phrases.push_back(p);
    }
    Check("position written short + complement + name", phrases, 100);
}

TEST(NameSweep, AListsLastMemberKeepsItsComplement)
{
    std::vector<SweptPhrase> phrases;
    const QStringList things = Spread(Words().masculineThings, 60, 1) + Spread(Words().feminineThings, 60, 2);
    const QStringList complements = Spread(Words().personGenitives, 120, 4);
    const QStringList abbreviations = {u"СНИЛС"_qs, u"ИНН"_qs, u"ОГРН"_qs, u"КПП"_qs};
    for (int i = 0; i < things.size() && i < complements.size(); ++i) {
        const QString& thing = things.at(i);
        const Forms forms = RegularNounForms(thing, i < 60 ? kWordMasculine : kWordFeminine, false);
        Forms withComma;
        for (const QString& f : forms)
            withComma << f + u',';
        const QString a = abbreviations.at(i % 4);
        const QString b = abbreviations.at((i + 1) % 4);
        phrases.push_back({{thing + u',', a, u"и"_qs, b, complements.at(i)},
                           {withComma, Same(a), Same(u"и"_qs), Same(b), Same(complements.at(i))}});
    }
    Check("list + complement of the last member", phrases, 100);
}

TEST(NameSweep, AStreetNamedForAPersonKeepsTheName)
{
    std::vector<SweptPhrase> phrases;
    const QStringList surnames = {u"Гоголя"_qs, u"Пушкина"_qs, u"Есенина"_qs, u"Толстого"_qs, u"Чехова"_qs,
                                  u"Кирова"_qs, u"Гагарина"_qs, u"Королёва"_qs};
    const QStringList streets = {u"ул."_qs, u"пер."_qs, u"пр-т"_qs, u"пл."_qs, u"наб."_qs, u"б-р"_qs};
    int k = 0;
    for (const char16_t* name : kMensNames) {
        const QString genitive = Split(name).at(1);
        for (const QString& surname : surnames) {
            const QString& street = streets.at(k++ % streets.size());
            const QString number = QString::number(k % 30 + 1);
            phrases.push_back({{street, genitive, surname + u',', u"д."_qs, number},
                               {Same(street), Same(genitive), Same(surname + u','), Same(u"д."_qs), Same(number)}});
        }
    }
    Check("street + first name and surname in the genitive", phrases, 60);
}

// A street named after a rank and a man (a rank, a title or a rank with its own
// complement in the genitive, then his surname in the genitive): the street noun
// declines, the rank and the name keep their case, never read as a first name and
// a woman's surname; after a word naming a person the same words stay too, and a
// rank in the nominative before a surname agrees with it.
TEST(NameSweep, AStreetNamedAfterARankAndAManKeepsThem)
{
    const char16_t* const streets[] = {
        u"улица|улицы|улице|улицу|улицей|улице",           u"проспект|проспекта|проспекту|проспект|проспектом|проспекте",
        u"площадь|площади|площади|площадь|площадью|площади", u"переулок|переулка|переулку|переулок|переулком|переулке",
        u"бульвар|бульвара|бульвару|бульвар|бульваром|бульваре",
        u"набережная|набережной|набережной|набережную|набережной|набережной",
        u"шоссе|шоссе|шоссе|шоссе|шоссе|шоссе",             u"проезд|проезда|проезду|проезд|проездом|проезде",
        u"аллея|аллеи|аллее|аллею|аллеей|аллее",             u"тупик|тупика|тупику|тупик|тупиком|тупике",
        u"ул.|ул.|ул.|ул.|ул.|ул.",                          u"брат|брата|брату|брата|братом|брате",
        u"внучка|внучки|внучке|внучку|внучкой|внучке"};
    const QStringList ranks = {u"Маршала"_qs,   u"Академика"_qs,  u"Генерала"_qs,   u"Адмирала"_qs,
                               u"Космонавта"_qs, u"Героя"_qs,      u"Лётчика-космонавта"_qs,
                               u"Героя Советского Союза"_qs, u"Генерала армии"_qs, u"Маршала Советского Союза"_qs,
                               u"Профессора"_qs, u"Полковника"_qs, u"Капитана"_qs,   u"Композитора"_qs,
                               u"Писателя"_qs,  u"Лейтенанта"_qs, u"Летчика"_qs};
    const QStringList surnames = {u"Жукова"_qs,   u"Королёва"_qs, u"Павлова"_qs,   u"Сахарова"_qs,  u"Гагарина"_qs,
                                  u"Кутузова"_qs, u"Ушакова"_qs,  u"Леонова"_qs,   u"Карбышева"_qs, u"Петрова"_qs,
                                  u"Ильина"_qs,   u"Нахимова"_qs, u"Бирюзова"_qs,  u"Сорокина"_qs,  u"Голицына"_qs};
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const char16_t* street : streets) {
        const Forms forms = Split(street);
        for (const QString& rank : ranks) {
            const QString& surname = surnames.at(k++ % surnames.size());
            SweptPhrase phrase{{forms.front()}, {forms}};
            for (const QString& word : rank.split(u' '))
                phrase.words << word, phrase.expected << Same(word);
            phrase.words << surname;
            phrase.expected << Same(surname);
            phrases.push_back(phrase);
        }
    }
    // Named after persons in the plural: the genitive of «братья», «сёстры» and a
    // surname's plural («Братьев Жемчужниковых») is no surname and first name.
    const QStringList plurals = {u"Братьев Жемчужниковых"_qs, u"Братьев Васильевых"_qs, u"Сестёр Невских"_qs,
                                 u"Героев Панфиловцев"_qs, u"Братьев Горожанкиных"_qs};
    for (const char16_t* street : streets) {
        const Forms forms = Split(street);
        const QString& complement = plurals.at(k++ % plurals.size());
        SweptPhrase phrase{{forms.front()}, {forms}};
        for (const QString& word : complement.split(u' '))
            phrase.words << word, phrase.expected << Same(word);
        phrases.push_back(phrase);
    }
    Check("street + rank + a man's surname in the genitive", phrases, 210);
    std::vector<SweptPhrase> apposition;
    for (const auto& [rank, surname] :
         {std::pair{u"маршал|маршала|маршалу|маршала|маршалом|маршале", u"Жуков|Жукова|Жукову|Жукова|Жуковым|Жукове"},
          std::pair{u"академик|академика|академику|академика|академиком|академике",
                    u"Павлов|Павлова|Павлову|Павлова|Павловым|Павлове"},
          std::pair{u"генерал|генерала|генералу|генерала|генералом|генерале",
                    u"Ильин|Ильина|Ильину|Ильина|Ильиным|Ильине"}})
        apposition.push_back({{Split(rank).front(), Split(surname).front()}, {Split(rank), Split(surname)}});
    Check("rank in the nominative + surname", apposition, 3);
}

// A full name after a word naming a person, maybe with a country's genitive
// after it («гражданин Германии Клаус Беккер», «падчерица Юлия Смит»), declines
// as it does alone: the first name tells the sex, a man's consonant surname
// declines, a woman's stays; the country keeps its case.
TEST(NameSweep, AFullNameAfterAPersonOrACountrysGenitiveDeclinesAsAlone)
{
    const char16_t* const menHeads[] = {u"гражданин|гражданина|гражданину|гражданина|гражданином|гражданине",
                                        u"сын|сына|сыну|сына|сыном|сыне", u"пасынок|пасынка|пасынку|пасынка|пасынком|пасынке",
                                        u"опекун|опекуна|опекуну|опекуна|опекуном|опекуне"};
    const char16_t* const womenHeads[] = {u"гражданка|гражданки|гражданке|гражданку|гражданкой|гражданке",
                                          u"дочь|дочери|дочери|дочь|дочерью|дочери",
                                          u"падчерица|падчерицы|падчерице|падчерицу|падчерицей|падчерице",
                                          u"супруга|супруги|супруге|супругу|супругой|супруге"};
    const std::pair<const char16_t*, const char16_t*> men[] = {
        {u"Клаус|Клауса|Клаусу|Клауса|Клаусом|Клаусе", u"Беккер|Беккера|Беккеру|Беккера|Беккером|Беккере"},
        {u"Томас|Томаса|Томасу|Томаса|Томасом|Томасе", u"Шмидт|Шмидта|Шмидту|Шмидта|Шмидтом|Шмидте"},
        {u"Карл|Карла|Карлу|Карла|Карлом|Карле", u"Браун|Брауна|Брауну|Брауна|Брауном|Брауне"},
        {u"Ханс|Ханса|Хансу|Ханса|Хансом|Хансе", u"Мюллер|Мюллера|Мюллеру|Мюллера|Мюллером|Мюллере"},
        {u"Юрген|Юргена|Юргену|Юргена|Юргеном|Юргене", u"Беккер|Беккера|Беккеру|Беккера|Беккером|Беккере"},
        {u"Ханс Петер|Ханса Петера|Хансу Петеру|Ханса Петера|Хансом Петером|Хансе Петере",
         u"Мюллер|Мюллера|Мюллеру|Мюллера|Мюллером|Мюллере"}};
    const std::pair<const char16_t*, const char16_t*> women[] = {
        {u"Юлия|Юлии|Юлии|Юлию|Юлией|Юлии", u"Смит"}, {u"Анна|Анны|Анне|Анну|Анной|Анне", u"Беккер"},
        {u"Ева|Евы|Еве|Еву|Евой|Еве", u"Браун"}, {u"Мария|Марии|Марии|Марию|Марией|Марии", u"Кох"},
        {u"Эмили", u"Дюбуа"}, {u"Анна Мария|Анны Марии|Анне Марии|Анну Марию|Анной Марией|Анне Марии", u"Шмидт"}};
    // A country's genitive after a citizen only; a relative goes without one.
    const QStringList countries = {QString(),       u"Германии"_qs, u"Франции"_qs, u"Австрии"_qs,
                                   u"Российской Федерации"_qs, u"Республики Польша"_qs, u"США"_qs, u"ФРГ"_qs};
    const auto forms = [](const char16_t* text) {
        const Forms f = Split(text);
        return f.size() == 1 ? Same(f.front()) : f;
    };
    std::vector<SweptPhrase> phrases;
    for (bool woman : {false, true}) {
        const auto& heads = woman ? womenHeads : menHeads;
        const auto& names = woman ? women : men;
        int k = 0;
        for (const char16_t* head : heads)
            for (const QString& country : countries) {
                const bool citizen = Split(head).front().startsWith(u"граждан"_qs);
                if (!country.isEmpty() && !citizen)
                    continue;
                const auto& [first, surname] = names[k++ % 6];
                SweptPhrase phrase{{Split(head).front()}, {Split(head)}};
                for (const QString& word : country.split(u' ', Qt::SkipEmptyParts))
                    phrase.words << word, phrase.expected << Same(word);
                // A name of two given names goes word by word.
                const Forms given = forms(first);
                const int parts = int(given.front().count(u' ')) + 1;
                for (int p = 0; p < parts; ++p) {
                    Forms word;
                    for (const QString& form : given)
                        word << form.section(u' ', p, p);
                    phrase.words << word.front();
                    phrase.expected << word;
                }
                phrase.words << forms(surname).front();
                phrase.expected << forms(surname);
                phrases.push_back(phrase);
            }
    }
    Check("a word naming a person (+ a country's genitive) + a full name", phrases, 22);
}

// A first name alone is a person: its accusative is the genitive (Ричарда,
// Мухаммада); a foreign man's name in -о stays in every case, alone and beside
// a surname; a capitalised word in a consonant the dictionary does not know
// («Колумб», «Голуб») declines, a person's accusative when the animacy is given,
// a thing's when not, as a common noun alone keeps its own.
TEST(NameSweep, AFirstNameAloneIsAPersonAndAGivenAnimacyIsKept)
{
    std::vector<SweptPhrase> alone, withSurname;
    for (const char16_t* name : {u"Ричард", u"Рональд", u"Дональд", u"Бернард", u"Конрад", u"Фердинанд", u"Зигмунд",
                                 u"Зигфрид", u"Мухаммад", u"Ахмад", u"Вахид", u"Маджид", u"Джамшид", u"Якуб", u"Якоб",
                                 u"Давид", u"Рашид"}) {
        const QString n = QString::fromUtf16(name);
        alone.push_back({{n}, {Forms{n, n + u"а"_qs, n + u"у"_qs, n + u"а"_qs, n + u"ом"_qs, n + u"е"_qs}}});
    }
    int k = 0;
    const char16_t* const surnames[] = {u"Пикассо", u"Медичи", u"Коллоди", u"Росси",
                                        u"Иванов|Иванова|Иванову|Иванова|Ивановым|Иванове",
                                        u"Мюллер|Мюллера|Мюллеру|Мюллера|Мюллером|Мюллере"};
    for (const char16_t* name : {u"Пабло", u"Педро", u"Лоренцо", u"Карло", u"Эрнесто", u"Марко", u"Бруно", u"Отто",
                                 u"Паоло", u"Антонио", u"Модесто", u"Джанкарло", u"Леандро", u"Алессандро"}) {
        const QString n = QString::fromUtf16(name);
        alone.push_back({{n}, {Same(n)}});
        for (int i = 0; i < 2; ++i) {
            const Forms surname = Split(surnames[k++ % std::size(surnames)]);
            const Forms sf = surname.size() == 1 ? Same(surname.front()) : surname;
            withSurname.push_back({{n, sf.front()}, {Same(n), sf}});
            withSurname.push_back({{sf.front(), n}, {sf, Same(n)}});
        }
    }
    Check("a first name alone", alone, 27);
    Check("a foreign man's name in -о with a surname", withSurname, 56);
    Check("a foreign man's name in -о with a surname, as a full-name field", withSurname, 56,
          &DeclinedAsAFullNameField);
    struct Row {
        const char16_t* word;
        int animate;
        const char16_t* accusative;
        const char16_t* instrumental;
    };
    for (const Row& row : {Row{u"Голуб", 1, u"Голуба", u"Голубом"}, Row{u"Голуб", 0, u"Голуб", u"Голубом"},
                           Row{u"Колумб", 1, u"Колумба", u"Колумбом"}, Row{u"Колумб", 0, u"Колумб", u"Колумбом"},
                           Row{u"Ричард", 1, u"Ричарда", u"Ричардом"}, Row{u"Ричард", 0, u"Ричарда", u"Ричардом"},
                           Row{u"Педро", 1, u"Педро", u"Педро"}, Row{u"клуб", 0, u"клуб", u"клубом"},
                           Row{u"Дмитров", 0, u"Дмитров", u"Дмитровом"}}) {
        const QString word = QString::fromUtf16(row.word);
        EXPECT_EQ(DeclinePhrase(word, kPhraseGeneral, GetPhraseGender(word, nullptr), 4, row.animate),
                  QString::fromUtf16(row.accusative))
            << word.toStdString() << " animate " << row.animate;
        EXPECT_EQ(DeclinePhrase(word, kPhraseGeneral, GetPhraseGender(word, nullptr), 6, row.animate),
                  QString::fromUtf16(row.instrumental))
            << word.toStdString() << " animate " << row.animate;
    }
}

// A woman's first name of the list decides the sex before the dictionary's other
// readings of either word (a country: «Доминика», «Виктория»; a common noun:
// «Вера», «Роза», «Холл»): her consonant surname stays, in both orders; a man's
// name beside the same surnames declines them.
TEST(NameSweep, AWomansFirstNameDecidesTheSexBeforeOtherReadings)
{
    const char16_t* const women[] = {
        u"Доминика|Доминики|Доминике|Доминику|Доминикой|Доминике", u"Виктория|Виктории|Виктории|Викторию|Викторией|Виктории",
        u"Вера|Веры|Вере|Веру|Верой|Вере",                         u"Надежда|Надежды|Надежде|Надежду|Надеждой|Надежде",
        u"Роза|Розы|Розе|Розу|Розой|Розе",                         u"Лилия|Лилии|Лилии|Лилию|Лилией|Лилии",
        u"Майя|Майи|Майе|Майю|Майей|Майе",                         u"Эмили",
        u"Оливия|Оливии|Оливии|Оливию|Оливией|Оливии"};
    const char16_t* const men[] = {u"Доминик|Доминика|Доминику|Доминика|Домиником|Доминике",
                                   u"Виктор|Виктора|Виктору|Виктора|Виктором|Викторе"};
    const char16_t* const surnames[][2] = {{u"Холл", u"Холл|Холла|Холлу|Холла|Холлом|Холле"},
                                           {u"Ковальчик", u"Ковальчик|Ковальчика|Ковальчику|Ковальчика|Ковальчиком|Ковальчике"},
                                           {u"Браун", u"Браун|Брауна|Брауну|Брауна|Брауном|Брауне"},
                                           {u"Смит", u"Смит|Смита|Смиту|Смита|Смитом|Смите"},
                                           {u"Джонсон", u"Джонсон|Джонсона|Джонсону|Джонсона|Джонсоном|Джонсоне"}};
    const auto forms = [](const char16_t* text) {
        const Forms f = Split(text);
        return f.size() == 1 ? Same(f.front()) : f;
    };
    std::vector<SweptPhrase> phrases;
    for (const char16_t* woman : women)
        for (const auto& surname : surnames) {
            const Forms name = forms(woman);
            phrases.push_back({{name.front(), QString::fromUtf16(surname[0])}, {name, Same(QString::fromUtf16(surname[0]))}});
            phrases.push_back({{QString::fromUtf16(surname[0]), name.front()}, {Same(QString::fromUtf16(surname[0])), name}});
        }
    for (const char16_t* man : men)
        for (const auto& surname : surnames) {
            const Forms name = forms(man);
            const Forms his = Split(surname[1]);
            phrases.push_back({{name.front(), his.front()}, {name, his}});
            phrases.push_back({{his.front(), name.front()}, {his, name}});
        }
    Check("a woman's first name beside a consonant surname", phrases, 100);
    Check("a woman's first name beside a consonant surname, as a full-name field", phrases, 100,
          &DeclinedAsAFullNameField);
}

TEST(NameSweep, ATownInThePluralStaysAfterItsAbbreviation)
{
    std::vector<SweptPhrase> phrases;
    const QStringList adjectives = {u"Набережные"_qs, u"Великие"_qs, u"Минеральные"_qs, u"Новые"_qs, u"Красные"_qs,
                                    u"Старые"_qs, u"Белые"_qs, u"Зелёные"_qs};
    QStringList plurals;
    for (const auto& [word, readings] : AllDictionaryWords()) {
        if (word.size() < 5 || !(word.endsWith(u'ы') || word.endsWith(u'и')))
            continue;
        bool onlyNominativePlural = !readings.isEmpty();
        for (const WordReading& r : readings)
            onlyNominativePlural = onlyNominativePlural && r.partOfSpeech == kWordNoun && r.plural && !r.properName
                && (r.grammaticalCase == kWordNominative || (r.grammaticalCase == kWordAccusative && r.inanimate));
        if (onlyNominativePlural)
            plurals << Capital(word);
    }
    int k = 0;
    for (const QString& plural : Spread(plurals, 100, 9)) {
        const QString& adjective = adjectives.at(k++ % adjectives.size());
        phrases.push_back({{u"г."_qs, adjective, plural}, {Same(u"г."_qs), Same(adjective), Same(plural)}});
    }
    Check("г. + town in the plural", phrases, 80);
}

TEST(NameSweep, HalfOfANounTheDictionaryDoesNotList)
{
    std::vector<SweptPhrase> phrases;
    const auto add = [&](const QString& word, int gender) {
        const Forms forms = RegularNounForms(word, gender, false);
        // Before a vowel, «й» and «л» the half is written with a hyphen («пол-яблока»).
        if (forms.isEmpty() || !GetWordReadings(u"пол"_qs + forms.at(1)).isEmpty()
            || QStringView(u"аеёиоуыэюяйл").contains(word.front()))
            return;
        const QString half = u"пол"_qs + forms.at(1);
        phrases.push_back({{half},
                           {{half, u"полу"_qs + forms.at(1), u"полу"_qs + forms.at(2), half, u"полу"_qs + forms.at(4),
                             u"полу"_qs + forms.at(5)}}});
    };
    for (const QString& word : Spread(Words().masculineThings, 50, 3))
        add(word, kWordMasculine);
    for (const QString& word : Spread(Words().neuterThings, 50, 3))
        add(word, kWordNeuter);
    for (const QString& word : Spread(Words().feminineThings, 50, 3))
        add(word, kWordFeminine);
    Check("пол + noun", phrases, 100);
}

TEST(NameSweep, TheCountedNounAfterThousandsInWordsStays)
{
    std::vector<SweptPhrase> phrases;
    struct Amount {
        const char16_t* digits;
        std::vector<const char16_t*> words; // each word's six forms
    };
    const Amount amounts[] = {
        {u"120 000", {u"(сто|(ста|(ста|(сто|(ста|(ста", u"двадцать|двадцати|двадцати|двадцать|двадцатью|двадцати",
                      u"тысяч)|тысяч)|тысячам)|тысяч)|тысячами)|тысячах)"}},
        {u"5 000", {u"(пять|(пяти|(пяти|(пять|(пятью|(пяти", u"тысяч)|тысяч)|тысячам)|тысяч)|тысячами)|тысячах)"}},
        {u"2 000 000", {u"(два|(двух|(двум|(два|(двумя|(двух",
                        u"миллиона)|миллионов)|миллионам)|миллиона)|миллионами)|миллионах)"}},
        {u"10 000", {u"(десять|(десяти|(десяти|(десять|(десятью|(десяти",
                     u"тысяч)|тысяч)|тысячам)|тысяч)|тысячами)|тысячах)"}},
    };
    int k = 0;
    for (const QString& counted : Spread(Words().genitivePlurals, 120, 11)) {
        const Amount& amount = amounts[k++ % std::size(amounts)];
        SweptPhrase p;
        for (const QString& d : QString::fromUtf16(amount.digits).split(u' '))
            p.words << d, p.expected << Same(d);
        for (const char16_t* w : amount.words)
            p.words << Split(w).front(), p.expected << Split(w);
        p.words << counted;
        p.expected << Same(counted);
        phrases.push_back(p);
    }
    Check("digits + thousands in words + counted noun", phrases, 100);

    // A round number of thousands in digits alone is read the same way.
    std::vector<SweptPhrase> digitsOnly;
    const char16_t* const round[] = {u"10 000", u"1 000 000", u"21 000", u"5000", u"120 000"};
    k = 0;
    for (const QString& counted : Spread(Words().genitivePlurals, 120, 7)) {
        SweptPhrase p;
        for (const QString& d : QString::fromUtf16(round[k++ % std::size(round)]).split(u' '))
            p.words << d, p.expected << Same(d);
        p.words << counted;
        p.expected << Same(counted);
        digitsOnly.push_back(p);
    }
    Check("round thousands in digits + counted noun", digitsOnly, 100);
}

// A round number of thousands in digits before a noun it does not count in the
// genitive plural («2000 год», «5000 стол»): the noun declines in the singular as
// the head of the phrase, the number stays. The nouns are the dictionary's
// regular ones that it does not read as a genitive plural too («раз»).
TEST(NameSweep, ARoundNumberBeforeANounOfAnotherFormLetsItDecline)
{
    std::vector<SweptPhrase> phrases;
    const char16_t* const round[] = {u"2000", u"10 000", u"1 000 000", u"5000", u"120 000"};
    int k = 0;
    const auto add = [&](const QString& noun, int gender) {
        if (Reads(noun, kWordNoun, kWordGenitive, true, kWordNoGender))
            return;
        const Forms forms = RegularNounForms(noun, gender, false);
        SweptPhrase p;
        for (const QString& d : QString::fromUtf16(round[k++ % std::size(round)]).split(u' '))
            p.words << d, p.expected << Same(d);
        p.words << noun;
        p.expected << forms;
        phrases.push_back(p);
    };
    for (const QString& noun : Spread(Words().masculineThings, 60, 5))
        add(noun, kWordMasculine);
    for (const QString& noun : Spread(Words().feminineThings, 60, 5))
        add(noun, kWordFeminine);
    phrases.push_back({{u"2000"_qs, u"календарный"_qs, u"год"_qs},
                       {Same(u"2000"_qs), RegularAdjectiveForms(u"календарный"_qs, kWordMasculine),
                        Split(u"год|года|году|год|годом|годе")}});
    Check("round thousands in digits + a noun in the nominative singular", phrases, 100);
}

// The plural forms of a noun of a regular hard masculine paradigm (-ы, -ов, -ам,
// -ы, -ами, -ах, a thing's accusative), each read so by the dictionary; empty
// when one is not.
Forms RegularMasculinePluralForms(const QString& word)
{
    const Forms f = {word + u"ы"_qs, word + u"ов"_qs, word + u"ам"_qs, word + u"ы"_qs, word + u"ами"_qs, word + u"ах"_qs};
    const int cases[6] = {kWordNominative, kWordGenitive, kWordDative, kWordAccusative, kWordInstrumental,
                          kWordPrepositional};
    for (int i = 0; i < 6; ++i)
        if (!Reads(f.at(i), kWordNoun, cases[i], true, kWordNoGender))
            return {};
    return f;
}

// Whether the dictionary reads a word in the nominative, as any word.
bool ReadsInTheNominative(const QString& word)
{
    for (const WordReading& r : GetWordReadings(word))
        if (r.grammaticalCase == kWordNominative)
            return true;
    return false;
}

// A round number of thousands in digits before a word the dictionary reads in no
// nominative (a genitive or a dative singular: «1 000 авиаперевозчика», «2000
// году»): the word is already in its case and stays in every case. Before a
// nominative plural («1 000 автотрофы») the plural declines as the head.
TEST(NameSweep, ARoundNumberKeepsAWordAlreadyInAnObliqueCase)
{
    const char16_t* const round[] = {u"1 000", u"2000", u"10 000", u"1 000 000", u"5000", u"120 000"};
    int k = 0;
    const auto numberWords = [&](SweptPhrase& p) {
        for (const QString& d : QString::fromUtf16(round[k++ % std::size(round)]).split(u' '))
            p.words << d, p.expected << Same(d);
    };
    std::vector<SweptPhrase> oblique;
    const auto keep = [&](const QString& word) {
        if (word.isEmpty() || ReadsInTheNominative(word))
            return;
        SweptPhrase p;
        numberWords(p);
        p.words << word;
        p.expected << Same(word);
        oblique.push_back(p);
    };
    for (const QString& word : Spread(Words().genitives, 60, 13))
        keep(word);
    for (const QString& word : Spread(Words().personGenitives, 30, 17))
        keep(word);
    for (const QString& noun : Spread(Words().masculineThings, 60, 19)) {
        const Forms forms = RegularNounForms(noun, kWordMasculine, false);
        if (!forms.isEmpty())
            keep(forms.at(2)); // the dative
    }
    for (const QString& noun : Spread(Words().feminineThings, 40, 23)) {
        const Forms forms = RegularNounForms(noun, kWordFeminine, false);
        if (!forms.isEmpty())
            keep(forms.at(5)); // the prepositional
    }
    Check("round thousands in digits + a word in an oblique case", oblique, 100);

    std::vector<SweptPhrase> plurals;
    for (const QString& noun : Spread(Words().masculineThings, 200, 29)) {
        const Forms forms = RegularMasculinePluralForms(noun);
        if (forms.isEmpty() || Reads(forms.front(), kWordNoun, kWordGenitive, false, kWordNoGender))
            continue; // a genitive singular of the same spelling is the count's own form
        SweptPhrase p;
        numberWords(p);
        p.words << forms.front();
        p.expected << forms;
        plurals.push_back(p);
    }
    Check("round thousands in digits + a noun in the nominative plural", plurals, 30);
}

// A numeral with «с половиной» before the words it counts («три с половиной
// месяца», «пять с половиной часов»): the numeral declines, «с половиной» stays,
// and the counted noun takes what the numeral alone gives it: as written in the
// nominative and accusative, the plural of the case in the others.
TEST(NameSweep, ANumeralWithAHalfGovernsTheWordsItCounts)
{
    const char16_t* const numerals[] = {u"два|двух|двум|два|двумя|двух",     u"три|трёх|трём|три|тремя|трёх",
                                        u"четыре|четырёх|четырём|четыре|четырьмя|четырёх",
                                        u"пять|пяти|пяти|пять|пятью|пяти",   u"шесть|шести|шести|шесть|шестью|шести",
                                        u"десять|десяти|десяти|десять|десятью|десяти"};
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const QString& noun : Spread(Words().masculineThings, 300, 31)) {
        const Forms singular = RegularNounForms(noun, kWordMasculine, false);
        const Forms plural = RegularMasculinePluralForms(noun);
        if (singular.isEmpty() || plural.isEmpty())
            continue;
        const Forms numeral = Split(numerals[k++ % std::size(numerals)]);
        const bool fiveAndMore = k % std::size(numerals) == 0 || k % std::size(numerals) > 3;
        const QString counted = fiveAndMore ? plural.at(1) : singular.at(1);
        // The genitive singular after два, три, четыре must be read so only: a
        // nominative plural of the same spelling would be another count.
        if (!fiveAndMore && Reads(counted, kWordNoun, kWordNominative, true, kWordNoGender))
            continue;
        phrases.push_back({{numeral.front(), u"с"_qs, u"половиной"_qs, counted},
                           {numeral, Same(u"с"_qs), Same(u"половиной"_qs),
                            Forms{counted, plural.at(1), plural.at(2), counted, plural.at(4), plural.at(5)}}});
    }
    Check("numeral + с половиной + counted noun", phrases, 60);
}

TEST(NameSweep, DecadesTakeGodov)
{
    std::vector<SweptPhrase> phrases;
    for (const char16_t* decade : {u"двадцатые", u"тридцатые", u"сороковые", u"пятидесятые", u"шестидесятые",
                                   u"семидесятые", u"восьмидесятые", u"девяностые", u"нулевые", u"десятые"}) {
        const QString s = QString::fromUtf16(decade).chopped(2);
        phrases.push_back({{QString::fromUtf16(decade), u"годы"_qs},
                           {{s + u"ые"_qs, s + u"ых"_qs, s + u"ым"_qs, s + u"ые"_qs, s + u"ыми"_qs, s + u"ых"_qs},
                            Split(u"годы|годов|годам|годы|годами|годах")}});
    }
    Check("decade + годы", phrases, 10);
}

// A woman is never declined as a man, a first name never as a surname. Women's
// first names, listed or not («Сабрина», «Ванесса» the list does not hold), with
// surnames of every ending in both orders: a consonant-final or vowel-final one
// and one in -ых stay, one of a Russian form or in -а after a consonant declines.
// Short and unlisted first names beside a surname of a Russian form, which is the
// surname and tells the sex, in both orders («Саша Петров», «Зайцева Валя»). As
// a phrase and as a full-name field reads it, which agree.
TEST(NameSweep, AWomanAndAShortFirstNameAreReadByTheirForms)
{
    const char16_t* const women[] = {
        u"Сара|Сары|Саре|Сару|Сарой|Саре",           u"Джессика|Джессики|Джессике|Джессику|Джессикой|Джессике",
        u"Кристина|Кристины|Кристине|Кристину|Кристиной|Кристине", u"Регина|Регины|Регине|Регину|Региной|Регине",
        u"Сабрина|Сабрины|Сабрине|Сабрину|Сабриной|Сабрине", u"Ванесса|Ванессы|Ванессе|Ванессу|Ванессой|Ванессе",
        u"Джулия|Джулии|Джулии|Джулию|Джулией|Джулии",  u"Энн",
        u"Мэри",                                          u"Эстер"};
    const char16_t* const herSurnames[] = {
        u"Гуревич", u"Рабинович", u"Браун", u"Уильямс", u"Мюллер", u"Кох", u"Шевчук", u"Грин", u"Черных", u"Дюбуа",
        u"Смирнова|Смирновой|Смирновой|Смирнову|Смирновой|Смирновой",
        u"Голицына|Голицыной|Голицыной|Голицыну|Голицыной|Голицыной",
        u"Ковалевская|Ковалевской|Ковалевской|Ковалевскую|Ковалевской|Ковалевской",
        u"Гайдамака|Гайдамаки|Гайдамаке|Гайдамаку|Гайдамакой|Гайдамаке"};
    const auto forms = [](const char16_t* text) {
        const Forms f = Split(text);
        return f.size() == 1 ? Same(f.front()) : f;
    };
    std::vector<SweptPhrase> phrases;
    int k = 0;
    for (const char16_t* woman : women) {
        const Forms name = forms(woman);
        const bool listed = GetFirstNameGender(name.front()) != -1;
        for (int i = 0; i < 7; ++i) {
            const Forms surname = forms(herSurnames[k++ % std::size(herSurnames)]);
            // A first name the list does not hold comes after a surname of any
            // form, before one of a Russian form only («Сабрина Мюллер» tells
            // nothing: -ина is a surname's ending too).
            if (listed || surname.front().endsWith(u"ова") || surname.front().endsWith(u"ына")
                || surname.front().endsWith(u"ская"))
                phrases.push_back({{name.front(), surname.front()}, {name, surname}});
            phrases.push_back({{surname.front(), name.front()}, {surname, name}});
        }
    }
    // Short and unlisted first names: the surname's form tells the sex.
    const char16_t* const shortNames[] = {
        u"Саша|Саши|Саше|Сашу|Сашей|Саше", u"Слава|Славы|Славе|Славу|Славой|Славе",
        u"Женя|Жени|Жене|Женю|Женей|Жене", u"Валя|Вали|Вале|Валю|Валей|Вале", u"Шура|Шуры|Шуре|Шуру|Шурой|Шуре"};
    // Women's pet names of the list beside a woman's surname in -ина, -ова.
    for (const char16_t* petName : {u"Катя|Кати|Кате|Катю|Катей|Кате", u"Тоня|Тони|Тоне|Тоню|Тоней|Тоне",
                                    u"Нюра|Нюры|Нюре|Нюру|Нюрой|Нюре", u"Маша|Маши|Маше|Машу|Машей|Маше"})
        for (const char16_t* surname : {u"Ильина|Ильиной|Ильиной|Ильину|Ильиной|Ильиной",
                                        u"Фомина|Фоминой|Фоминой|Фомину|Фоминой|Фоминой",
                                        u"Петрова|Петровой|Петровой|Петрову|Петровой|Петровой"}) {
            phrases.push_back({{Split(petName).front(), Split(surname).front()}, {Split(petName), Split(surname)}});
            phrases.push_back({{Split(surname).front(), Split(petName).front()}, {Split(surname), Split(petName)}});
        }
    const struct {
        const char16_t* man;
        const char16_t* woman;
    } surnames[] = {
        {u"Петров|Петрова|Петрову|Петрова|Петровым|Петрове", u"Петрова|Петровой|Петровой|Петрову|Петровой|Петровой"},
        {u"Зайцев|Зайцева|Зайцеву|Зайцева|Зайцевым|Зайцеве", u"Зайцева|Зайцевой|Зайцевой|Зайцеву|Зайцевой|Зайцевой"},
        {u"Голицын|Голицына|Голицыну|Голицына|Голицыным|Голицыне",
         u"Голицына|Голицыной|Голицыной|Голицыну|Голицыной|Голицыной"},
        {u"Ковалевский|Ковалевского|Ковалевскому|Ковалевского|Ковалевским|Ковалевском",
         u"Ковалевская|Ковалевской|Ковалевской|Ковалевскую|Ковалевской|Ковалевской"},
        // -ина tells no sex beside a name of the list, but beside a short name it
        // is her surname: the parts agree in sex.
        {u"Ильин|Ильина|Ильину|Ильина|Ильиным|Ильине", u"Ильина|Ильиной|Ильиной|Ильину|Ильиной|Ильиной"},
        {u"Фомин|Фомина|Фомину|Фомина|Фоминым|Фомине", u"Фомина|Фоминой|Фоминой|Фомину|Фоминой|Фоминой"},
        // «рыбина» is a common noun too.
        {u"Рыбин|Рыбина|Рыбину|Рыбина|Рыбиным|Рыбине", u"Рыбина|Рыбиной|Рыбиной|Рыбину|Рыбиной|Рыбиной"}};
    for (const char16_t* shortName : shortNames) {
        const Forms name = Split(shortName);
        for (const auto& sn : surnames)
            for (const char16_t* surname : {sn.man, sn.woman}) {
                phrases.push_back({{name.front(), Split(surname).front()}, {name, Split(surname)}});
                phrases.push_back({{Split(surname).front(), name.front()}, {Split(surname), name}});
            }
    }
    // A man's first name the list does not hold beside a man's surname; a man's
    // surname in -ин beside it.
    for (const char16_t* man : {u"Эрнест|Эрнеста|Эрнесту|Эрнеста|Эрнестом|Эрнесте",
                                u"Фируз|Фируза|Фирузу|Фируза|Фирузом|Фирузе",
                                u"Леон|Леона|Леону|Леона|Леоном|Леоне"})
        for (const char16_t* surname : {u"Алиев|Алиева|Алиеву|Алиева|Алиевым|Алиеве",
                                        u"Ильин|Ильина|Ильину|Ильина|Ильиным|Ильине"}) {
            phrases.push_back({{Split(man).front(), Split(surname).front()}, {Split(man), Split(surname)}});
            phrases.push_back({{Split(surname).front(), Split(man).front()}, {Split(surname), Split(man)}});
        }
    Check("women's and short first names by their forms", phrases, 200);
    Check("women's and short first names by their forms, as a full-name field", phrases, 200,
          &DeclinedAsAFullNameField);
}

// A capitalised word in -ов, -ев, -ин, -ын alone that the dictionary knows as no
// noun (it may know a possessive adjective or a plural of its letters) declines
// as a man's surname, the accusative a person's; a common noun of that ending
// stays a thing, and a place or a body the dictionary knows keeps a place's
// forms, alone and after «г.»; a Georgian surname stays.
TEST(NameSweep, ASurnameAloneDeclinesAsAMansSurname)
{
    std::vector<SweptPhrase> phrases;
    for (const char16_t* surname :
         {u"Сорокин|Сорокина|Сорокину|Сорокина|Сорокиным|Сорокине",
          u"Ильин|Ильина|Ильину|Ильина|Ильиным|Ильине", u"Голицын|Голицына|Голицыну|Голицына|Голицыным|Голицыне",
          u"Фомин|Фомина|Фомину|Фомина|Фоминым|Фомине", u"Петров|Петрова|Петрову|Петрова|Петровым|Петрове",
          u"Зайцев|Зайцева|Зайцеву|Зайцева|Зайцевым|Зайцеве", u"Медведев|Медведева|Медведеву|Медведева|Медведевым|Медведеве"})
        phrases.push_back({{Split(surname).front()}, {Split(surname)}});
    for (const char16_t* thing : {u"Магазин|Магазина|Магазину|Магазин|Магазином|Магазине",
                                  u"Камин|Камина|Камину|Камин|Камином|Камине",
                                  u"Остров|Острова|Острову|Остров|Островом|Острове",
                                  u"Кремль|Кремля|Кремлю|Кремль|Кремлем|Кремле",
                                  u"Пушкин|Пушкина|Пушкину|Пушкин|Пушкином|Пушкине",
                                  u"Дмитров|Дмитрова|Дмитрову|Дмитров|Дмитровом|Дмитрове",
                                  u"Ростов|Ростова|Ростову|Ростов|Ростовом|Ростове",
                                  u"Саратов|Саратова|Саратову|Саратов|Саратовом|Саратове",
                                  u"Минфин|Минфина|Минфину|Минфин|Минфином|Минфине"})
        phrases.push_back({{Split(thing).front()}, {Split(thing)}});
    phrases.push_back({{u"г."_qs, u"Пушкин"_qs}, {Same(u"г."_qs), Split(u"Пушкин|Пушкина|Пушкину|Пушкин|Пушкином|Пушкине")}});
    phrases.push_back({{u"г."_qs, u"Саров"_qs}, {Same(u"г."_qs), Split(u"Саров|Сарова|Сарову|Саров|Саровом|Сарове")}});
    // A Georgian surname the dictionary does not know stays as written, never a
    // plural by its -и («Гелашвилей»).
    for (const char16_t* georgian : {u"Гелашвили", u"Кипиани", u"Гонгадзе", u"Церетели"})
        phrases.push_back({{QString::fromUtf16(georgian)}, {Same(QString::fromUtf16(georgian))}});
    Check("a surname alone", phrases, 22);
}

// A surname with initials takes the gender its form shows, else the one given (a
// surname field's, `decline --kind 1 --gender`): a woman's consonant-final
// surname stays, a man's declines, each part of a double one that declines.
TEST(NameSweep, AGivenGenderIsNeverIgnored)
{
    struct Row {
        const char16_t* phrase;
        int gender;
        const char16_t* genitive;
        const char16_t* instrumental;
    };
    const Row rows[] = {
        {u"Фельдман М.И.", kPhraseFeminine, u"Фельдман М.И.", u"Фельдман М.И."},
        {u"Шевчук А.С.", kPhraseFeminine, u"Шевчук А.С.", u"Шевчук А.С."},
        {u"Грин А.С.", kPhraseFeminine, u"Грин А.С.", u"Грин А.С."},
        {u"Шевчук-Грин А.С.", kPhraseFeminine, u"Шевчук-Грин А.С.", u"Шевчук-Грин А.С."},
        {u"Фельдман М.И.", kPhraseMasculine, u"Фельдмана М.И.", u"Фельдманом М.И."},
        {u"Грин А.С.", kPhraseMasculine, u"Грина А.С.", u"Грином А.С."},
        {u"Шевчук-Грин А.С.", kPhraseMasculine, u"Шевчука-Грина А.С.", u"Шевчуком-Грином А.С."},
        {u"Бонч-Бруевич В.Д.", kPhraseMasculine, u"Бонч-Бруевича В.Д.", u"Бонч-Бруевичем В.Д."},
        // The form shows the gender whatever is given.
        {u"Склодовская-Кюри М.", kPhraseMasculine, u"Склодовской-Кюри М.", u"Склодовской-Кюри М."},
        {u"Иванова А.С.", kPhraseMasculine, u"Ивановой А.С.", u"Ивановой А.С."},
        {u"Иванов А.С.", kPhraseFeminine, u"Иванова А.С.", u"Ивановым А.С."},
        {u"Шевчук", kPhraseFeminine, u"Шевчук", u"Шевчук"},
        {u"Шевчук", kPhraseMasculine, u"Шевчука", u"Шевчуком"},
        // Her surname in an oblique case (-иной, -ыной) is no man's in -ой: it is
        // kept, never «Сорокиного»; a man's in -ой declines.
        {u"Сорокиной Е.В.", kPhraseMasculine, u"Сорокиной Е.В.", u"Сорокиной Е.В."},
        {u"директору Ильиной А.А.", kPhraseMasculine, u"директору Ильиной А.А.", u"директору Ильиной А.А."},
        {u"Толстой Л.Н.", kPhraseMasculine, u"Толстого Л.Н.", u"Толстым Л.Н."},
    };
    for (const Row& row : rows) {
        const QString phrase = QString::fromUtf16(row.phrase);
        EXPECT_EQ(DeclinePhrase(phrase, kPhraseSurname, row.gender, 2, 1), QString::fromUtf16(row.genitive))
            << phrase.toStdString() << " " << row.gender;
        EXPECT_EQ(DeclinePhrase(phrase, kPhraseSurname, row.gender, 6, 1), QString::fromUtf16(row.instrumental))
            << phrase.toStdString() << " " << row.gender;
    }
}

TEST(NameSweep, AnAdjectiveInBracketsAgrees)
{
    std::vector<SweptPhrase> phrases;
    const QStringList adjectives = Spread(Words().adjectives, 240, 13);
    int a = 0;
    for (int gender : {kWordMasculine, kWordNeuter, kWordFeminine}) {
        const QStringList& pool = gender == kWordMasculine ? Words().masculineThings
            : gender == kWordNeuter                        ? Words().neuterThings
                                                           : Words().feminineThings;
        for (const QString& noun : Spread(pool, 40, 17)) {
            if (a + 1 >= adjectives.size())
                break;
            const Forms first = RegularAdjectiveForms(adjectives.at(a++), gender);
            const Forms second = RegularAdjectiveForms(adjectives.at(a++), gender);
            Forms bracketed;
            for (const QString& f : second)
                bracketed << u'(' + f + u')';
            phrases.push_back({{first.front(), bracketed.front(), noun},
                               {first, bracketed, RegularNounForms(noun, gender, false)}});
        }
    }
    Check("adjective + (adjective) + noun", phrases, 100);
}

} // namespace namesweep
