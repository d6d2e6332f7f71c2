// Persons' names in a phrase (phrasepersons.h).
#include "declension/phrasepersons.h"

#include <QList>
#include <QStringList>

#include "declension/adjectivesbydictionary.h"
#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/phraseclasses.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasehead.h"
#include "declension/phrasepositions.h"
#include "declension/phrasetext.h"
#include "declension/phrasetrace.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace declension_detail {

namespace {

// Whether a word is written as initials: capital letters, each followed by a point
// («И.», «И.И.»).
bool IsInitialsWord(QStringView word)
{
    if (word.size() < 2 || word.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < word.size(); i += 2) {
        if (!word.at(i).isUpper() || word.at(i + 1) != u'.')
            return false;
    }
    return true;
}

} // namespace

qsizetype FindTrailingInitials(const QString& text)
{
    qsizetype start = -1;
    qsizetype end = text.size();
    while (end > 0) {
        const qsizetype space = text.lastIndexOf(u' ', end - 1);
        if (!IsInitialsWord(QStringView(text).mid(space + 1, end - space - 1)))
            break;
        start = space + 1;
        end = space;
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
    }
    return start;
}

bool EndsWithSurname(const QString& text)
{
    const QString word = text.mid(text.lastIndexOf(u' ') + 1);
    return word.size() >= 2 && word.at(0).isUpper() && word.at(1).isLetter();
}

bool IsShortFormOfAddress(const QString& lowerWord)
{
    if (lowerWord.size() < 3 || lowerWord.size() > 5)
        return false; // the forms below have three to five characters
    return lowerWord == u"г-н" || lowerWord == u"г-жа" || lowerWord == u"гр-н" || lowerWord == u"гр-ка";
}

namespace {

// The gender of a person named after a word: a short form of address says it
// («г-жа», «г-н»), any other word leaves the gender the name shows.
int GenderAfterAddress(const QString& word, int nameGender)
{
    const QString lower = LowerEachChar(word);
    if (lower == u"г-жа" || lower == u"гр-ка")
        return kPhraseFeminine;
    if (lower == u"г-н" || lower == u"гр-н")
        return kPhraseMasculine;
    return nameGender;
}

} // namespace

QString DeclineSurnameParts(const QString& surname, int gender, int fieldCase)
{
    // Each part of a double-barrelled surname is declined on its own.
    // The first part declines when it has a surname's own form (Иванов-Петров,
    // Салтыков-Щедрин, Римский-Корсаков, Немирович-Данченко); another first part
    // stays (Бонч-Бруевич: Бонч-Бруевичем).
    const qsizetype hyphen = surname.indexOf(u'-');
    if (hyphen < 0)
        return DeclineSurname(surname, gender, fieldCase);
    // A man's first part of two syllables or more in a consonant declines as the
    // surname it is (Шевчук-Грин: Шевчука-Грина); a woman's stays by the
    // surname rules.
    const QString first = surname.left(hyphen);
    const QString lowerFirst = LowerEachChar(first);
    int syllables = 0;
    for (const QChar ch : lowerFirst)
        syllables += QStringView(u"аеёиоуыэюя").contains(ch) ? 1 : 0;
    const bool firstDeclines = EndsWithAny(lowerFirst,
                                           {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ий", u"ый", u"ой", u"ич", u"ова",
                                            u"ева", u"ёва", u"ина", u"ына", u"ая"})
        || (gender == kPhraseMasculine && syllables >= 2 && !lowerFirst.isEmpty()
            && !QStringView(u"аеёиоуыэюяйь").contains(lowerFirst.back()) && lowerFirst.back().isLetter());
    return (firstDeclines ? DeclineSurname(first, gender, fieldCase) : first) + u'-'
        + DeclineSurname(surname.mid(hyphen + 1), gender, fieldCase);
}

QString DeclineSurnameWithInitials(const QString& text, qsizetype initialsStart, int fieldCase, int givenGender)
{
    const QString before = TrimRight(text.left(initialsStart));
    const QString initials = text.mid(before.size());
    const qsizetype space = before.lastIndexOf(u' ');
    const QString surname = before.mid(space + 1);
    const QString prefix = TrimRight(before.left(space + 1));

    // The gender the surname's form shows («Иванова», «Склодовская-Кюри»), else the
    // one the caller gives (a surname field's, `decline --gender`), else its
    // last letter.
    const QChar last = surname.isEmpty() ? QChar() : surname.back();
    int nameGender = GetSurnameGender(surname);
    if (nameGender == -1)
        nameGender = givenGender == kPhraseFeminine || givenGender == kPhraseMasculine ? givenGender
            : last == u'а' || last == u'я'                                          ? kPhraseFeminine
                                                                                    : kPhraseMasculine;
    const int gender = GenderAfterAddress(prefix.mid(prefix.lastIndexOf(u' ') + 1), nameGender);

    QString out = DeclineSurnameParts(surname, gender, fieldCase) + initials;
    if (!prefix.isEmpty())
        out = DeclineWordsBeforeName(prefix, gender, fieldCase) + u' ' + out;
    return out;
}

namespace {

// Whether a word always stands before a person's name: a short form of address or
// the legal form of a person in business.
bool IsPersonPrefix(const QString& word)
{
    const QString lower = LowerEachChar(word);
    return IsShortFormOfAddress(lower) || lower == u"гр." || word == u"ИП" || word == u"ПБОЮЛ";
}

} // namespace

bool IsNameWord(const QString& word)
{
    // A word in Latin letters («Smith», «Samsung») is no Russian name: it keeps its form.
    return word.size() >= 2 && word.at(0).isUpper() && word.back().isLetter() && !IsLatinLetter(word.back());
}

bool IsPatronymicWord(QStringView word)
{
    if (word.size() < 5 || !IsCapital(word.at(0)) || !word.back().isLower())
        return false;
    const QString lower = LowerEachChar(word.toString());
    const QString ending = lower.right(3);
    // The short patronymics stressed on the ending (Ильич, Кузьмич, Лукич, Фомич),
    // and a father's name joined to «оглы», «кызы» by a hyphen.
    return ending == u"вич" || ending == u"вна" || ending == u"чна"
        || IsOneOf(lower, {u"ильич", u"кузьмич", u"лукич", u"фомич"}) || EndsAsPatronymic(word);
}

namespace {

// How many words at the end of the words are a patronymic: two for a father's name
// with «оглы» or «кызы» after it («Гасан оглы»), one for a word written as a
// patronymic, none otherwise.
qsizetype TrailingPatronymicWords(const QStringList& words)
{
    const qsizetype n = words.size();
    if (n >= 2 && IsPatronymicParticle(words.at(n - 1)) && IsNameWord(words.at(n - 2)))
        return 2;
    return n >= 1 && IsPatronymicWord(words.at(n - 1)) ? 1 : 0;
}

} // namespace

qsizetype FindPersonName(const QStringList& words)
{
    const qsizetype n = words.size();
    const qsizetype patronymic = TrailingPatronymicWords(words);
    if (patronymic > 0 && n >= patronymic + 2 && IsNameWord(words.at(n - patronymic - 1))
        && IsNameWord(words.at(n - patronymic - 2))) {
        // Every particle before the surname belongs to it and stays as written
        // («Ван Дер Берг», «де ла Круз»), never a word naming the person.
        qsizetype start = n - patronymic - 2;
        while (start > 0 && IsSurnameParticle(words.at(start - 1)))
            --start;
        return start;
    }
    if (n < 2 || n > 4 || !IsPersonPrefix(words.at(0)))
        return -1;
    for (qsizetype i = 1; i < n; ++i) {
        // A word in capitals or an abbreviation is no name to decline.
        if (!IsNameWord(words.at(i)) || !words.at(i).back().isLower())
            return -1;
    }
    return 1;
}

bool MayNamePerson(const QString& text)
{
    const qsizetype firstSpace = FindBlank(text);
    if (firstSpace < 0)
        return false; // a name takes two words at least
    const QStringView first = QStringView(text).left(firstSpace);
    const QStringView last = QStringView(text).mid(text.lastIndexOf(u' ') + 1);
    // The words that stand before a person have five letters at most.
    return IsPatronymicWord(last) || IsPatronymicParticle(last)
        || (first.size() <= 5 && IsPersonPrefix(first.toString()));
}

namespace {

// The parts of a person's name joined again, the empty ones left out.
QString JoinNameParts(const PersonName& name, bool surnameLast)
{
    QStringList parts;
    if (!surnameLast && !name.surname.isEmpty())
        parts << name.surname;
    if (!name.firstName.isEmpty())
        parts << name.firstName;
    if (!name.patronymic.isEmpty())
        parts << name.patronymic;
    if (surnameLast && !name.surname.isEmpty())
        parts << name.surname;
    return parts.join(u' ');
}

} // namespace

QString DeclinePersonName(const QStringList& words, qsizetype nameStart, int fieldCase)
{
    const PersonName name = SplitPersonName(words.mid(nameStart).join(u' '));
    const int gender = GenderAfterAddress(nameStart > 0 ? words.at(nameStart - 1) : QString(),
                                          GetPersonGender(name.surname, name.firstName, name.patronymic));
    QString out = JoinNameParts(DeclinePersonNameParts(name, gender, fieldCase), false);
    const QString prefix = words.mid(0, nameStart).join(u' ');
    if (!prefix.isEmpty())
        out = DeclineWordsBeforeName(prefix, gender, fieldCase) + u' ' + out;
    return out;
}

namespace {

// A name word written as names are, a capital and small letters («Мария», not «ООО»).
bool IsWrittenAsName(const QString& word)
{
    return IsNameWord(word) && word.back().isLower() && !word.contains(u'.');
}

// Whether a surname and a first name both read as the genitive of a man's name
// and agree in it («Кузнецова Андрея», «Белова Игоря», «Морозова Николая»): a
// surname of a man's form with -а (-ова, -ева, -ёва, -ина, -ына) and the genitive
// of a man's first name the list knows. After a word naming a person such a pair
// is its complement («сын Кузнецова Андрея»), not a woman's name in apposition.
// A first name the list also holds as a woman's («Евгения», «Валентина»,
// «Рената») reads as her name in the nominative, as a full-name field reads it.
bool IsMansNameInGenitive(const QString& surname, const QString& firstName)
{
    return IsWrittenAsName(surname)
        && EndsWithAny(LowerEachChar(surname), {u"ова", u"ева", u"ёва", u"ина", u"ына"})
        && IsGenitiveOfMansFirstName(firstName) && GetFirstNameGender(firstName) != kPhraseFeminine;
}

// Whether a word after a surname of a Russian form is a first name the list does
// not hold («Рахимов Бахтиёр»): the dictionary of common words does not know it,
// it has no man's surname's form, and its ending suits the surname's gender (a consonant
// after a man's surname, -а or -я after a woman's).
bool IsFirstNameAfterSurname(const QString& surname, const QString& word)
{
    // A word of a surname's own form in -ов, -ев, -ский is no first name, nor a
    // plural's genitive in -ых, -ских («Братьев Жемчужниковых»); a woman's name
    // in -ина is («Мадина»).
    if (!HasSurnameForm(surname) || word.size() < 3 || !GetWordReadings(word).isEmpty()
        || IsMansNameInGenitive(surname, word)
        || EndsWithAny(LowerEachChar(word), {u"ых", u"ских", u"цких"})
        || EndsWithAny(LowerEachChar(word), {u"ов", u"ев", u"ёв", u"ова", u"ева", u"ёва", u"ский", u"цкий", u"ская",
                                             u"цкая"}))
        return false;
    const QString lower = LowerEachChar(surname);
    const bool woman = EndsWithAny(lower, {u"ова", u"ева", u"ёва", u"ина", u"ына", u"ская", u"цкая"});
    const QChar last = word.back();
    if (woman)
        return last != u'ь'; // «Дилноза», «Айгерим»
    return !QStringView(u"аеёиоуыэюяь").contains(last);
}

// A person's name in an order other than surname, first name, patronymic: a first
// name, a patronymic and a surname («Ирина Павловна Котова», «Айгюн Рафик кызы
// Гусейнова»); a surname and a first name the list of first names knows
// («Сидорова Мария», «Ковальчук Анна»), or a first name and a surname («Павел
// Лебедев»); a surname and two given names the list knows, in either order
// («Кох Анна Мария», «Анна Мария Кох»). Empty when the words are no such name.
QString DeclineNameInOtherOrder(const QStringList& words, int fieldCase)
{
    const qsizetype n = words.size();
    if (n < 2 || n > 4)
        return {};
    for (const QString& word : words)
        if (!IsWrittenAsName(word) && !IsPatronymicParticle(word))
            return {};
    // Whether the words are such a name; the parts are then read as a full-name
    // field reads them.
    bool named = false;
    if ((n == 3 && IsPatronymicWord(words.at(1))) || (n == 4 && IsPatronymicParticle(words.at(2)))) {
        named = true;
    } else if (n == 2 && !IsPatronymicParticle(words.at(1))) {
        // A first name of the list, or a word of a surname's form beside one of a
        // first name's («Саша Петров», «Зайцев Слава»), as a full-name field reads it.
        named = GetFirstNameGender(words.at(0)) != -1 || GetFirstNameGender(words.at(1)) != -1
            || IsFirstNameAfterSurname(words.at(0), words.at(1))
            || IsSurnameByFormBeside(words.at(0), words.at(1)) != IsSurnameByFormBeside(words.at(1), words.at(0));
    } else if (n == 3 && !IsPatronymicParticle(words.at(2))) {
        // Two given names of one gender the list knows and a surname it does
        // not, before them («Кох Анна Мария») or after them («Анна Мария Кох»):
        // the second given name declines as the first.
        const int gender0 = GetFirstNameGender(words.at(0));
        const int gender1 = GetFirstNameGender(words.at(1));
        const int gender2 = GetFirstNameGender(words.at(2));
        named = (gender0 == -1 && gender1 != -1 && gender1 == gender2)
            || (gender2 == -1 && gender0 != -1 && gender0 == gender1);
    }
    if (!named && n >= 3) {
        // A surname with its particles before a first name and no patronymic («Ван
        // Гог Винсент», «Фон Браун Вернер», «Ван Дер Берг Александр»): the
        // particles stay, the surname and the first name decline. The first name
        // is one of the list: one it does not hold tells no sex («Усама», «Марин»).
        qsizetype particles = 0;
        while (particles + 2 < n && IsSurnameParticle(words.at(particles)))
            ++particles;
        const QString& given = words.back();
        named = particles > 0 && particles + 2 == n && !IsSurnameParticle(words.at(particles))
            && !IsPatronymicParticle(given) && GetFirstNameGender(given) != -1;
    }
    if (!named)
        return {};
    bool surnameLast = false;
    const PersonName name = ReadPersonName(words.join(u' '), &surnameLast);
    if (name.surname.isEmpty() || IsPatronymicParticle(name.surname))
        return {};
    return JoinNameParts(DeclinePersonNameOfItsGender(name, fieldCase), surnameLast);
}

// Whether a vowel stands in the word before `end` (a surname of one syllable in
// -ин, «Грин», is no Russian possessive).
bool HasVowelBefore(const QString& lower, qsizetype end)
{
    for (qsizetype i = 0; i < end; ++i)
        if (QStringView(u"аеёиоуыэюя").contains(lower.at(i)))
            return true;
    return false;
}

// Whether the dictionary reads the word in the nominative singular («голуб» it reads
// only as a plural's genitive: no such word).
bool ReadsInNominativeSingular(const QString& lower)
{
    for (const WordReading& r : GetWordReadings(lower))
        if (r.grammaticalCase == kWordNominative && !r.plural)
            return true;
    return false;
}

// Whether a capitalised word is a foreign name in -о after a consonant that the
// dictionary does not know («Модесто», «Джанкарло», «Пикассо»): such names never
// decline, though the engine's rows would read them as neuters («место»: места).
// A Russian place's form in -ово, -ево, -ино, -ыно is none of them.
bool IsForeignNameInO(const QString& word)
{
    if (word.size() < 4 || word.back() != u'о' || !IsWrittenAsName(word) || word.contains(u'-'))
        return false;
    const QString lower = LowerEachChar(word);
    return lower.endsWith(u'о') && !QStringView(u"аеёиоуыэюяйь").contains(lower.at(lower.size() - 2))
        && !EndsWithAny(lower, {u"ово", u"ево", u"ёво", u"ино", u"ыно"}) && GetWordReadings(lower).isEmpty();
}

// A surname alone: of a woman's own form (-ова, -ева, -ёва, -ына: «Иванова»), the
// nominative of a woman's surname, not the genitive of a man's; of a man's
// (-ов, -ев, -ин, -ын: «Пушкин») where the dictionary knows no thing of its
// letters. Empty for any other word.
QString DeclineLoneSurname(const QString& word, int fieldCase, int animate)
{
    if (word.size() < 2 || !IsWrittenAsName(word) || word.contains(u'-') || word.contains(u' '))
        return {};
    const QString lower = LowerEachChar(word);
    // A first name of the list alone declines as the name it is, of the gender
    // the list gives it, not as a common noun of the same letters («Злата»:
    // Златы, not «злат» of «злато»; «Айгюль»: Айгюли; «Курт»: Курта).
    if (const int listed = GetFirstNameGender(word); listed != -1)
        return DeclineFirstName(word, listed, fieldCase);
    // A Georgian surname (-швили, -дзе, -иани, -ели: «Гелашвили», «Кипиани») the
    // dictionary does not know never declines: read by its endings, -и would be
    // a plural («Гелашвилей»).
    if (EndsWithAny(lower, {u"швили", u"дзе", u"иани", u"ели"}) && lower.size() >= 6
        && GetWordReadings(lower).isEmpty()) {
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("a Georgian surname the dictionary does not know stays as written"));
        return word;
    }
    if (IsForeignNameInO(word)) {
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("a foreign name in -о the dictionary does not know stays as written"));
        return word;
    }
    // A capitalised word the dictionary does not know in the nominative singular,
    // in a hard consonant: a
    // man's name or surname of that ending. One the word engine leaves as written
    // in every case («Колумб») declines as such a name does (Колумба, Колумбом),
    // and an explicit living being («Голуб» with the animacy given) takes a
    // person's accusative (Голуба); without the animacy the accusative is a
    // thing's, as for any word alone.
    // (A thing's accusative and the nominative are the word as written: nothing to
    // look at there.)
    const bool thingsAccusative = (fieldCase == 4 || fieldCase == 5) && animate != 1;
    if (const QChar last = lower.back(); fieldCase >= 2 && fieldCase <= 7 && !thingsAccusative && lower.size() >= 3
        && last.isLetter() && !QStringView(u"аеёиоуыэюяйьъ").contains(last)
        && !EndsWithAny(lower, {u"ов", u"ев", u"ёв", u"ин", u"ын"}) && !ReadsInNominativeSingular(lower)
        && (animate == 1 || DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch) == lower)) {
        if (PhraseTracing())
            PhraseTraceNote(animate == 1 ? QStringLiteral("a capitalised word alone the dictionary does not know, "
                                                          "given as a living being, declines as a man's name")
                                         : QStringLiteral("a capitalised word alone in a consonant that the dictionary "
                                                          "does not know declines as a man's name, a thing's "
                                                          "accusative without the animacy"));
        return DeclineFirstName(word, kPhraseMasculine, fieldCase);
    }
    // A man's surname alone («Ильин», «Голицын»): a word in -ов, -ев, -ёв, -ин,
    // -ын that the dictionary knows as no noun in the nominative singular (a
    // possessive adjective or another noun's plural of the same letters it may
    // know: «Ильин», «Зайцев») declines as a man's surname, the accusative a
    // person's; «Магазин», «Остров» stay things, and a place or a body the
    // dictionary knows («Дмитров», «Ростов», «Пушкин», «Минфин») keeps a place's
    // forms alone: its surname's reading needs a first name beside it or the
    // surname kind. A town after «г.» goes its own way.
    if (word.size() >= 5 && EndsWithAny(lower, {u"ов", u"ев", u"ёв", u"ин", u"ын"})
        && HasVowelBefore(lower, lower.size() - 2)) {
        for (const WordReading& r : GetWordReadings(lower))
            if (r.partOfSpeech == kWordNoun && !r.plural && r.grammaticalCase == kWordNominative)
                return {};
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("a capitalised word in -ов, -ев, -ин, -ын the dictionary knows as no "
                                           "thing declines as a man's surname"));
        return DeclineSurname(word, kPhraseMasculine, fieldCase);
    }
    // Common nouns of the same ending are no surnames («Основа», «Королева»).
    // The dictionary of word forms knows the common nouns of that ending in every
    // form («Вдова», «Хозяева», «Синева», «Полуострова»); the list covers the few
    // it reads otherwise.
    if (word.size() < 5 || !EndsWithAny(lower, {u"ова", u"ева", u"ёва", u"ына"})
        || IsCommonNounOfSurnameForm(lower) || IsKnownCommonNoun(lower))
        return {};
    return DeclineSurname(word, kPhraseFeminine, fieldCase);
}

} // namespace

bool HasSurnameForm(const QString& word)
{
    if (word.size() < 4 || !IsCapital(word.front()) || !word.back().isLower())
        return false;
    const qsizetype hyphen = word.indexOf(u'-');
    const QString first = LowerEachChar(hyphen > 0 ? word.left(hyphen) : word);
    if (first.size() < 4 || (hyphen > 0 && hyphen + 1 >= word.size()))
        return false;
    return HasSurnameEnding(first);
}

namespace {

// Whether a word written as a name is a first name the list knows, in the
// nominative: not the genitive of a man's name that the list may also hold as
// another name («Сергея», «Ивана», «Игоря»), nor a form in -ы, -и. A woman's name
// the list holds that is also a man's genitive («Евгения», «Валентина»,
// «Рената») is hers in the nominative.
bool IsNominativeFirstName(const QString& word)
{
    const int gender = IsWrittenAsName(word) ? GetFirstNameGender(word) : -1;
    if (gender == -1)
        return false;
    const QString lower = LowerEachChar(word);
    if (lower.endsWith(u'ы') || lower.endsWith(u'и'))
        return false;
    return gender == kPhraseFeminine || !IsGenitiveOfMansFirstName(word);
}

// Whether a word of a surname's form is a surname of the gender in the nominative:
// a man's in -ов, -ев, -ёв, -ин, -ын, -ский, -цкий; a woman's in -ова, -ева, -ёва,
// -ина, -ына, -ская, -цкая.
bool IsNominativeSurnameOfGender(const QString& word, int gender)
{
    const QString lower = LowerEachChar(word);
    if (gender == kPhraseMasculine)
        return EndsWithAny(lower, {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ский", u"цкий"});
    if (gender == kPhraseFeminine)
        return EndsWithAny(lower, {u"ова", u"ева", u"ёва", u"ина", u"ына", u"ская", u"цкая"});
    return false;
}

// Whether a word written as a name that neither the list of first names nor the
// dictionary knows has a man's first name's form: a hard consonant at the end, no
// surname's ending («Карлос», «Джон»; not «Иванов», «Гоголь»).
bool IsUnlistedMansName(const QString& word)
{
    if (word.size() < 3 || !IsWrittenAsName(word) || word.contains(u'-') || GetFirstNameGender(word) != -1
        || HasSurnameForm(word) || !GetWordReadings(LowerEachChar(word)).isEmpty())
        return false;
    return !QStringView(u"аеёиоуыэюяйь").contains(LowerEachChar(word).back());
}

// Where a woman's surname and first name in the genitive end the words, with or
// without her patronymic («Григорьевой Алины», «Соколовой Айгули Германовны»):
// a surname of a woman's form in -ой (-овой, -евой, -иной, -ской, -цкой) and the
// genitive in -ы or -и of a woman's first name the list knows (Алины: Алина,
// Марии: Мария, Айгули: Айгуль), written as names; -1 when they do not
// («Российской Федерации» is no name).
qsizetype WomansNameInGenitiveStart(const QStringList& words)
{
    const qsizetype n = words.size();
    qsizetype first = n - 1;
    if (n >= 4 && IsWrittenAsName(words.at(n - 1)) && EndsWithAny(LowerEachChar(words.at(n - 1)), {u"вны", u"чны"}))
        first = n - 2;
    if (first < 2)
        return -1;
    const QString& surname = words.at(first - 1);
    const QString& firstName = words.at(first);
    if (!IsWrittenAsName(surname) || !IsWrittenAsName(firstName)
        || !EndsWithAny(LowerEachChar(surname), {u"овой", u"евой", u"ёвой", u"иной", u"ыной", u"ской", u"цкой"})
        || !EndsWithAny(LowerEachChar(firstName), {u"ы", u"и"}))
        return -1;
    const QString stem = firstName.chopped(1);
    for (const char16_t* ending : {u"а", u"я", u"ь"})
        if (GetFirstNameGender(stem + QString::fromUtf16(ending)) == kPhraseFeminine)
            return first - 1;
    return -1;
}

// Whether a word written as a name before a first name of the list in the
// nominative is the person's surname, of a form other than a Russian surname's
// («Гайдамака Сергей», «Шульц Эмилия», «Кузнец Олесь»): no first name itself,
// no patronymic, and no word the dictionary reads only in an oblique case of a
// thing or a body (a complement such as «Газпрома» before a first name).
bool IsSurnameOfOtherFormBeforeFirstName(const QString& surname, const QString& firstName)
{
    if (!IsWrittenAsName(surname) || !IsNominativeFirstName(firstName) || GetFirstNameGender(surname) != -1
        || IsPatronymicWord(surname) || HasSurnameForm(surname))
        return false;
    bool nominative = false;
    bool obliqueThing = false;
    for (const WordReading& r : GetWordReadings(LowerEachChar(surname))) {
        if (r.grammaticalCase == kWordNominative)
            nominative = true;
        else if (!r.animate || r.properName)
            obliqueThing = true;
    }
    return nominative || !obliqueThing;
}

// Whether a word in small letters names only a man among relatives («сын», «брат»,
// «внук»): the list of relatives holds it and the dictionary reads each of its
// nominative singular readings as a masculine noun. A name of a woman's form
// after it is no apposition to it.
bool NamesMaleRelative(const QString& lower)
{
    if (!NamesRelativeOfPerson(lower))
        return false;
    bool masculine = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech != kWordNoun || r.plural || r.grammaticalCase != kWordNominative)
            continue;
        if (r.gender != kWordMasculine)
            return false;
        masculine = true;
    }
    return masculine;
}

} // namespace

QString DeclineHeadAndNameInApposition(const QString& text, int fieldCase)
{
    // Cheap signs first: the words in front of the name are in small letters
    // (checked whole below), and the name, or the surname before it, starts
    // with a capital.
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    if (first >= text.size() || FindBlank(text, first) < 0
        || !((IsLetterChar(text.at(first)) && !IsCapital(text.at(first))) || text.at(first) == u'-'))
        return {};
    bool capital = false;
    for (qsizetype i = first + 1; i < text.size() && !capital; ++i)
        capital = IsCapital(text.at(i));
    if (!capital)
        return {};
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = words.size();
    if (n < 2)
        return {};
    qsizetype nameStart = -1;
    bool surnameLast = false;
    bool genitiveComplement = false;
    PersonName name;
    // A first name before a patronymic: one the list knows, or one of a Russian
    // name's endings (a consonant, -й, -ь, -а, -я); «кот Ли Сергеевич» is no name
    // in apposition.
    const auto mayBeFirstName = [](const QString& word) {
        return IsNominativeFirstName(word)
            || (IsWrittenAsName(word) && !QStringView(u"еёиоуыэю").contains(LowerEachChar(word).back()));
    };
    if (n >= 4 && IsPatronymicWord(words.at(n - 2)) && mayBeFirstName(words.at(n - 3))
        && !IsWrittenAsName(words.at(n - 4)) && HasSurnameForm(words.at(n - 1))
        && IsNominativeSurnameOfGender(words.at(n - 1),
                                       GetPersonGender(QString(), words.at(n - 3), words.at(n - 2)))) {
        // A first name, a patronymic and a surname («брат Иван Петрович Сидоров»).
        nameStart = n - 3;
        surnameLast = true;
        name = {words.at(n - 1), words.at(n - 3), words.at(n - 2)};
    } else if (n >= 3 && IsPatronymicWord(words.at(n - 1)) && mayBeFirstName(words.at(n - 2))
        && !IsWrittenAsName(words.at(n - 3))) {
        nameStart = n - 2;
        name = {QString(), words.at(n - 2), words.at(n - 1)};
    } else if (n >= 3 && IsMansNameInGenitive(words.at(n - 2), words.at(n - 1))) {
        // The complement of the words in front, as written: «сын Кузнецова Андрея».
        nameStart = n - 2;
        genitiveComplement = true;
    } else if (n >= 4 && IsWrittenAsName(words.at(n - 1))
               && EndsWithAny(LowerEachChar(words.at(n - 1)), {u"вича", u"ича"})
               && IsMansNameInGenitive(words.at(n - 3), words.at(n - 2))) {
        // The same with his patronymic: «заведующая Никитина Алика Ильшатовича».
        nameStart = n - 3;
        genitiveComplement = true;
    } else if (const qsizetype start = WomansNameInGenitiveStart(words); start >= 1) {
        // A woman's name in the genitive: «заведующая Григорьевой Алины Маратовны».
        nameStart = start;
        genitiveComplement = true;
    } else if (n >= 3 && HasSurnameForm(words.at(n - 1)) && !IsNominativeFirstName(words.at(n - 1))
               && ((IsNominativeFirstName(words.at(n - 2))
                    && IsNominativeSurnameOfGender(words.at(n - 1), GetFirstNameGender(words.at(n - 2))))
                   || (IsUnlistedMansName(words.at(n - 2))
                       && IsNominativeSurnameOfGender(words.at(n - 1), kPhraseMasculine))
                   || (IsSurnameByFormBeside(words.at(n - 1), words.at(n - 2))
                       && !IsSurnameByFormBeside(words.at(n - 2), words.at(n - 1))
                       && IsNominativeSurnameOfGender(words.at(n - 1), GetSurnameGender(words.at(n - 1)))))) {
        // A first name and a surname of its gender («Руслан Ахмедов», «Анна
        // Ахмедова», «Карлос Юсупов»).
        nameStart = n - 2;
        surnameLast = true;
        name = {words.at(n - 1), words.at(n - 2), QString()};
    } else if (n >= 3 && HasSurnameForm(words.at(n - 2)) && !IsNominativeFirstName(words.at(n - 2))
               && ((IsNominativeFirstName(words.at(n - 1))
                    && GetPersonGender(words.at(n - 2), QString(), QString()) == GetFirstNameGender(words.at(n - 1)))
                   || IsFirstNameAfterSurname(words.at(n - 2), words.at(n - 1)))) {
        // A surname and a first name of its gender («Юсупов Рустам», «Юсупов Карлос»).
        nameStart = n - 2;
        name = {words.at(n - 2), words.at(n - 1), QString()};
    } else if (n >= 3 && (IsNominativeFirstName(words.at(n - 2)) || IsUnlistedMansName(words.at(n - 2)))
               && IsWrittenAsName(words.at(n - 1))
               && GetFirstNameGender(words.at(n - 1)) == -1 && GetWordReadings(LowerEachChar(words.at(n - 1))).isEmpty()) {
        // A first name of the list, or a man's name of a first name's form, and a
        // surname of another form the dictionary does not know («падчерица Юлия
        // Смит», «опекун Юрген Беккер»): the first name tells the sex, as a full
        // name alone.
        nameStart = n - 2;
        surnameLast = true;
        name = {words.at(n - 1), words.at(n - 2), QString()};
    } else if (n >= 3 && IsSurnameOfOtherFormBeforeFirstName(words.at(n - 2), words.at(n - 1))) {
        // A surname of another form and a first name («кладовщик Гайдамака Сергей»,
        // «мать Шульц Эмилия»): the first name tells the sex.
        nameStart = n - 2;
        name = {words.at(n - 2), words.at(n - 1), QString()};
    } else if (IsNominativeFirstName(words.at(n - 1)) || IsUnlistedMansName(words.at(n - 1))) {
        nameStart = n - 1;
        name = {QString(), words.at(n - 1), QString()};
    }
    if (nameStart < 1)
        return {};
    const QString position = words.mid(0, nameStart).join(u' ');
    for (const QChar ch : position) {
        if (!(IsLetterChar(ch) && !IsCapital(ch)) && ch != u' ' && ch != u'-')
            return {}; // the words in front are written in small letters only
    }
    const PhraseHead head = AnalysePhraseHead(position);
    bool person = head.animate;
    for (qsizetype k = head.words.size() - 1; k >= 0 && !person; --k) {
        const HeadWord& word = head.words.at(k);
        if (!word.declined)
            continue;
        const QString lower = LowerEachChar(position.mid(word.start, word.end - word.start));
        // The dictionary's animacy first: a noun it reads only as a thing
        // («улица», «площадь») names no person, whatever the engine's ending says
        // («-ица» as «девица»); the engine's guess for a word it does not know.
        const int known = DictionaryNounAnimacy(lower);
        int probed = 0;
        if (known == -1)
            DeclineWord(lower, 0, &g_declScratch, &probed, &g_declScratch);
        person = known == 1 || (known == -1 && probed == 1) || NamesPersonAsNoun(lower) || NamesRelativeOfPerson(lower);
        break;
    }
    // Adjectives or participles alone before a first name and a surname of one
    // gender stand for the person («усыновлённая Ева Сомова», «несовершеннолетний
    // Саша Петров»).
    if (!person && !genitiveComplement && !name.firstName.isEmpty() && !name.surname.isEmpty()
        && !head.words.isEmpty()) {
        person = true;
        for (const HeadWord& word : head.words)
            person = person && word.declined
                && IsAdjectivalWord(LowerEachChar(position.mid(word.start, word.end - word.start)));
    }
    if (!person)
        return {};
    if (genitiveComplement) {
        // The words in front decline by their head, whatever its form («заведующая»
        // is an adjective's, not one that agrees with the capitalised words after it).
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("a man's name in the genitive after a word naming a person is its "
                                           "complement: the words in front decline, the name stays as written"));
        return DeclineByHead(position, fieldCase, 0) + u' ' + words.mid(nameStart).join(u' ');
    }
    const int gender = GetPersonGender(name.surname, name.firstName, name.patronymic);
    // A man's relative with a name after it that reads as a man's genitive too
    // («сын Рахимова Бахтиёра»: a surname in -ова, -ева, -ина and a first name the
    // list does not hold as a woman's): the name is his complement in the
    // genitive, not his name. A name only a woman's nominative can be («сын
    // Ковалевская Алла», «отец Кузнецова Аделина», «брат Зайцева Алена») agrees.
    if (gender == kPhraseFeminine && !head.words.isEmpty() && name.patronymic.isEmpty() && !surnameLast
        && !name.surname.isEmpty() && !name.firstName.isEmpty()
        && EndsWithAny(LowerEachChar(name.surname), {u"ова", u"ева", u"ёва", u"ина", u"ына"})
        && GetFirstNameGender(name.firstName) != kPhraseFeminine) {
        const HeadWord& last = head.words.back();
        if (NamesMaleRelative(LowerEachChar(position.mid(last.start, last.end - last.start)))) {
            if (PhraseTracing())
                PhraseTraceNote(QStringLiteral("a man's relative takes no woman's name in apposition: the name "
                                               "reads as a man's in the genitive, his complement, and stays as written"));
            return DeclineByHead(position, fieldCase, 0) + u' ' + words.mid(nameStart).join(u' ');
        }
    }
    if (PhraseTracing())
        PhraseTraceNote(QStringLiteral("a name in apposition to a word naming a person agrees with it"));
    return DeclineByHead(position, fieldCase, 1) + u' '
        + JoinNameParts(DeclinePersonNameParts(name, gender, fieldCase), surnameLast);
}

int SuffixHeadEnd(const QString& text)
{
    const QString lower = LowerEachChar(text);
    qsizetype wordStart = 0;
    for (qsizetype i = FindBlank(lower); i >= 0; i = FindBlank(lower, i + 1)) {
        const QString word = lower.mid(wordStart, i - wordStart);
        const bool first = wordStart == 0;
        wordStart = i + 1;
        const qsizetype nextEnd = FindBlank(lower, i + 1);
        const QStringView next = QStringView(lower).mid(i + 1, (nextEnd < 0 ? lower.size() : nextEnd) - i - 1);
        if (IsConjunction(next) || word.isEmpty() || (!first && IsConjunction(word)))
            continue;
        if (HasHeadNounSuffix(word))
            return int(i + 2);
    }
    return -1;
}

namespace {

// Whether the words name a person by a form the phrase layer declines as a name: a
// surname with a first name and a patronymic, maybe after words in front of it; a
// first name with a patronymic; a surname with initials after or before it; a
// surname after a position.
bool NamesPerson(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    if (MayNamePerson(text)) {
        if (words.size() == 2 && IsNameWord(words.at(0)) && IsPatronymicWord(words.at(1)))
            return true;
        if (FindPersonName(words) >= 0)
            return true;
    }
    if (!DeclineNameInOtherOrder(words, 1).isEmpty())
        return true;
    if (text.endsWith(u'.')) {
        const qsizetype initials = FindTrailingInitials(text);
        return initials > 0 && EndsWithSurname(TrimRight(text.left(initials)));
    }
    const QString& last = words.back();
    bool initialsFirst = true;
    for (qsizetype i = 0; i + 1 < words.size() && initialsFirst; ++i)
        initialsFirst = words.at(i).size() >= 2 && words.at(i).back() == u'.' && IsCapital(words.at(i).front());
    if (initialsFirst && IsNameWord(last) && last.back().isLower())
        return true;
    return !DeclinePositionAndSurname(text, 1).isEmpty();
}

// A participle after a person's name and a comma, in the case and as naming a
// person («действующий»: «действующего» in the accusative, «действующую»); a
// reflexive participle declines before its -ся. Any other word stays as written.
QString DeclineParticipleOfPerson(const QString& word, int fieldCase)
{
    QString lower = LowerEachChar(word);
    const bool reflexive = lower.size() > 5 && lower.endsWith(QStringLiteral("ся"));
    if (reflexive)
        lower.chop(2);
    const bool participle = IsActiveParticiple(lower)
        || (EndsWithAny(lower, {u"емый", u"имый", u"емая", u"имая", u"нный", u"нная"}) && IsAdjectivalWord(lower));
    if (!participle)
        return word;
    if (reflexive)
        return DeclineSingleWord(word.chopped(2), fieldCase, 1) + QStringLiteral("ся");
    return DeclineSingleWord(word, fieldCase, 1);
}

} // namespace

QString DeclinePersonBeforeComma(const QString& text, int fieldCase)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma <= 0)
        return {};
    const QString name = TrimRight(text.left(comma));
    if (!NamesPerson(name))
        return {};
    QString out = DeclineUnquotedPhrase(name, kPhraseGeneral, kPhraseMasculine, fieldCase, 1)
        + text.mid(name.size(), comma + 1 - name.size());
    const QString rest = text.mid(comma + 1);
    qsizetype begin = 0;
    while (begin < rest.size() && rest.at(begin) == u' ')
        ++begin;
    qsizetype end = FindBlank(rest, begin);
    if (end < 0)
        end = rest.size();
    return out + rest.left(begin) + DeclineParticipleOfPerson(rest.mid(begin, end - begin), fieldCase) + rest.mid(end);
}

namespace {

// A form of address, its complement and a surname with a first name after it
// («гражданин Республики Узбекистан Рахимов Бахтиёр», «гражданин Российской
// Федерации Иванов Пётр»): the form of address and the name decline, the
// complement between them (words the dictionary reads in an oblique case, not
// agreeing with the form of address) keeps its case. Empty for any other text.
QString DeclineNameAfterAddressAndComplement(const QStringList& words, int fieldCase)
{
    const qsizetype n = words.size();
    if (n < 4)
        return {};
    // A patronymic at the end: the name of three words is found as any other.
    if (IsPatronymicWord(words.back()) || IsPatronymicParticle(words.back()))
        return {};
    // A country written in capitals («США», «ФРГ») is a complement too.
    const auto abbreviation = [](const QString& word) {
        if (word.size() < 2 || word.size() > 5)
            return false;
        for (const QChar ch : word)
            if (!IsCapital(ch))
                return false;
        return true;
    };
    const QList<WordReading> head = NominativeHeadReadings(words.front());
    if (!abbreviation(words.at(1)) && !CannotAgreeWithHead(LowerEachChar(words.at(1)), head))
        return {};
    for (qsizetype k = 1; k + 2 < n; ++k) {
        if (!IsWrittenAsName(words.at(k)) && !abbreviation(words.at(k)))
            return {};
    }
    // The name is its last two words, or three when they are a name of three
    // («гражданин Германии Ханс Петер Мюллер»); it declines as it does alone.
    for (const qsizetype nameWords : {3, 2}) {
        if (n - nameWords < 2)
            continue;
        const QString name = nameWords == 3 ? DeclineNameInOtherOrder(words.mid(n - 3), fieldCase)
                                            : DeclineNameByItsWords(words.mid(n - 2).join(u' '), fieldCase);
        if (!name.isEmpty())
            return DeclineSingleWord(words.front(), fieldCase, 1) + u' ' + words.mid(1, n - nameWords - 1).join(u' ')
                + u' ' + name;
    }
    return {};
}

// A name of one to three words after a form of address written in full
// («гражданка Смирнова», «господин Ли Вэй», «гражданин Петров Пётр»): the form of
// address declines as naming a person and tells the gender; the name declines as
// the name it is. Empty for any other text.
QString DeclineNameAfterAddress(const QString& text, int fieldCase)
{
    if (text.size() < 9 || text.front() != u'г')
        return {};
    if (!text.startsWith(QStringLiteral("гражданин ")) && !text.startsWith(QStringLiteral("гражданка "))
        && !text.startsWith(QStringLiteral("господин ")) && !text.startsWith(QStringLiteral("госпожа ")))
        return {}; // most phrases: no split into words
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || words.size() > 7)
        return {};
    const QString& address = words.front();
    const bool woman = address == u"гражданка" || address == u"госпожа";
    if (!woman && address != u"гражданин" && address != u"господин")
        return {};
    if (words.size() > 4 || (words.size() == 4 && !IsWrittenAsName(words.at(1))))
        return DeclineNameAfterAddressAndComplement(words, fieldCase);
    const QStringList nameWords = words.mid(1);
    for (const QString& word : nameWords)
        if (!IsWrittenAsName(word))
            return {};
    // An adjective and a noun in the genitive are the complement, not a name with
    // a surname's ending («гражданин Российской Федерации»).
    if (IsGenitiveGroupAfterHead(address, nameWords))
        return {};
    // A word of no name's form that cannot agree with the form of address begins
    // its complement («гражданка Республики Беларусь»).
    const QString first = nameWords.front();
    if (!HasSurnameForm(first) && GetFirstNameGender(first) == -1
        && CannotAgreeWithHead(LowerEachChar(first), NominativeHeadReadings(address)))
        return DeclineNameAfterAddressAndComplement(words, fieldCase);
    const int gender = woman ? kPhraseFeminine : kPhraseMasculine;
    QString name = DeclineNameInOtherOrder(nameWords, fieldCase);
    if (name.isEmpty())
        name = JoinNameParts(DeclinePersonNameParts(SplitPersonName(nameWords.join(u' ')), gender, fieldCase), false);
    return DeclineSingleWord(address, fieldCase, 1) + u' ' + name;
}

// A list of persons' names joined by commas and «и» («Иванов, Петров и Сидоров»,
// «Иванов Иван Иванович, Петрова Анна Сергеевна»): each member declines as the name
// it is. Empty when a member is no name.
QString DeclineNameList(const QString& text, int fieldCase)
{
    struct Member {
        QStringList words;
        QString separator; // "," or " и" after the member, empty after the last
    };
    QList<Member> members(1);
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"и") {
            if (members.back().words.isEmpty())
                return {};
            members.back().separator = QStringLiteral(" и");
            members.append(Member{});
            continue;
        }
        const bool comma = word.endsWith(u',');
        members.back().words << (comma ? word.chopped(1) : word);
        if (comma) {
            members.back().separator = QStringLiteral(",");
            members.append(Member{});
        }
    }
    if (members.size() < 2 || members.back().words.isEmpty())
        return {};

    QString out;
    for (const Member& member : members) {
        const QString phrase = member.words.join(u' ');
        QString declined;
        if (member.words.size() == 1) {
            if (!HasSurnameForm(phrase))
                return {};
            declined = DeclineSurnameParts(phrase, GetPersonGender(phrase, QString(), QString()), fieldCase);
        } else {
            if (phrase.contains(u'.') || !NamesPerson(phrase))
                return {};
            declined = DeclineUnquotedPhrase(phrase, kPhraseGeneral, kPhraseMasculine, fieldCase, 1);
        }
        out += declined + member.separator;
        if (!member.separator.isEmpty())
            out += u' ';
    }
    return out;
}

} // namespace

namespace {

// Whether a word written as a name is no word of the dictionary of common words:
// a name the lists do not hold («Шульц», «Эмма», «Рашид»), not a noun or an
// adjective written with a capital («Новый», «Банк»).
bool IsUnknownNameWord(const QString& word)
{
    return IsWrittenAsName(word) && GetWordReadings(LowerEachChar(word)).isEmpty();
}

// A person's name the lists alone do not tell, read as a full-name field reads
// it: a name with a particle inside («Али ибн Рашид», «Вернер фон Браун»), or a
// surname and a first name neither the lists nor the dictionary of common words
// know, the first name of a name's form («Шульц Эмма», «Шульц Томас»). Empty for
// any other words.
QString DeclineNameAsAFullNameField(const QStringList& words, int fieldCase)
{
    const qsizetype n = words.size();
    if (n < 2 || n > 4)
        return {};
    // A particle in small letters inside the words («ибн», «фон», «де») is the
    // sign of a name; without one every word must be a name of the lists or no
    // word of the dictionary.
    bool particle = false;
    for (qsizetype i = 1; i + 1 < n && !particle; ++i)
        particle = !IsCapital(words.at(i).front())
            && (IsFathersNameParticle(words.at(i)) || IsSurnameParticle(words.at(i)));
    // A woman's first name no list or dictionary knows (-а, -я after a consonant,
    // -ия) after a surname the dictionary may know in another sense («Черных
    // Ванесса», «Гайдамака Ванесса»), so long as it knows the surname as no
    // adjective or thing in the nominative singular («Старая Русса» is none).
    const auto womansNameForm = [](const QString& word) {
        const QString lower = LowerEachChar(word);
        if (lower.size() < 3)
            return false;
        const QChar last = lower.back();
        const QChar before = lower.at(lower.size() - 2);
        return (last == u'а' || last == u'я')
            && (!QStringView(u"аеёиоуыэюя").contains(before) || (last == u'я' && before == u'и'));
    };
    const auto mayBeSurname = [](const QString& word) {
        if (!IsWrittenAsName(word) || GetFirstNameGender(word) != -1)
            return false;
        for (const WordReading& r : GetWordReadings(LowerEachChar(word)))
            if (r.grammaticalCase == kWordNominative && !r.plural && !r.properName
                && (r.partOfSpeech != kWordNoun || !r.animate))
                return false;
        return true;
    };
    const bool herName = !particle && n == 2 && IsUnknownNameWord(words.at(1)) && womansNameForm(words.at(1))
        && mayBeSurname(words.at(0));
    for (qsizetype i = 0; i < n; ++i) {
        const QString& word = words.at(i);
        if (herName && i == 0)
            continue;
        if (particle && i > 0 && i + 1 < n && !IsCapital(word.front())
            && (IsFathersNameParticle(word) || IsSurnameParticle(word)))
            continue;
        if (particle ? !IsWrittenAsName(word) : !IsUnknownNameWord(word) && GetFirstNameGender(word) == -1)
            return {};
    }
    if (!particle) {
        // Two words only, both unknown; the second of a first name's form: -а, -я
        // after a consonant, or a consonant.
        if (n != 2 || (!herName && !IsUnknownNameWord(words.at(0))) || !IsUnknownNameWord(words.at(1)))
            return {};
        const QString second = LowerEachChar(words.at(1));
        const QChar last = second.back();
        if (!womansNameForm(words.at(1)) && QStringView(u"аеёиоуыэюяйь").contains(last))
            return {};
        // The second word is the surname by its form («Шульц Иванова»): not this
        // path; one in -ина beside a surname of another form is her first name
        // («Мюллер Кристина»).
        if (IsSurnameByFormBeside(words.at(1), words.at(0)))
            return {};
    }
    bool surnameLast = false;
    const PersonName name = ReadPersonName(words.join(u' '), &surnameLast);
    if (name.firstName.isEmpty())
        return {};
    return JoinNameParts(DeclinePersonNameOfItsGender(name, fieldCase), surnameLast);
}

} // namespace

QString DeclineNameByItsWords(const QString& text, int fieldCase, int animate)
{
    if (text.isEmpty())
        return {};
    if (!IsCapital(text.front()))
        return DeclineNameAfterAddress(text, fieldCase);
    if (text.contains(u',') || text.contains(QStringLiteral(" и ")))
        return DeclineNameList(text, fieldCase);
    if (FindBlank(text) < 0)
        return DeclineLoneSurname(text, fieldCase, animate);
    if (text.count(u' ') > 3)
        return {}; // a name takes four words at most
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // A man's name already in the genitive («Кузнецова Андрея») stays as written.
    if (words.size() == 2 && IsMansNameInGenitive(words.at(0), words.at(1)))
        return words.join(u' ');
    // A foreign man's name in -о no list holds before a surname neither the lists
    // nor the dictionary know («Джанкарло Росси», «Модесто Мюллер»): his name
    // stays, his surname declines as a man's.
    // In either order («Коллоди Модесто»), the name in -о before a surname of
    // another form.
    for (const qsizetype first : {0, 1}) {
        const QString& given = words.at(first);
        const QString& surname = words.at(1 - first);
        if (words.size() != 2 || !IsForeignNameInO(given) || GetFirstNameGender(given) != -1
            || !IsUnknownNameWord(surname) || GetFirstNameGender(surname) != -1
            || (first == 1 && IsForeignNameInO(surname)))
            continue;
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("a foreign man's name in -о stays, his surname declines as a man's"));
        return JoinNameParts(DeclinePersonNameParts({surname, given, QString()}, kPhraseMasculine, fieldCase),
                             first == 0);
    }
    // A man's name in -ий before a patronymic («Мефодий Петрович», «Евстафий
    // Саввич») is a first name, never a surname before a first name: it declines
    // as «Георгий» (Мефодии), the patronymic as one (Саввичем).
    if (const QString first = LowerEachChar(words.at(0)); words.size() == 2 && first.size() >= 4
        && first.endsWith(u"ий") && !first.endsWith(u"ский") && !first.endsWith(u"цкий")
        && IsPatronymicWord(words.at(1)))
        return DeclineFirstNameAndPatronymic(words.join(u' '), fieldCase);
    // An adjective the dictionary reads as nothing else before a word in -ов,
    // -ев, -ин, -ын that is no first name names a town («Нижний Ломов»), not a
    // person: the place's path declines it.
    if (words.size() == 2 && EndsWithAny(words.at(1), {u"ов", u"ев", u"ин", u"ын"})
        && GetFirstNameGender(words.at(1)) < 0 && IsOnlyAdjectiveInDictionary(LowerEachChar(words.at(0))))
        return {};
    const QString named = DeclineNameInOtherOrder(words, fieldCase);
    return named.isEmpty() ? DeclineNameAsAFullNameField(words, fieldCase) : named;
}

QString DeclineNameInCapitals(const QString& text, int fieldCase)
{
    for (const QChar ch : text) {
        if (ch.isLower())
            return {}; // most phrases: a small letter early on
    }
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || words.size() > 4)
        return {};
    QStringList small;
    bool patronymic = false;
    for (const QString& word : words) {
        if (word.size() < 2)
            return {};
        for (const QChar ch : word) {
            if (ch != u'-' && !IsCapital(ch))
                return {};
        }
        QString lower = word.toLower();
        for (qsizetype i = 0; i < lower.size(); ++i) {
            if (i == 0 || lower.at(i - 1) == u'-')
                lower[i] = lower.at(i).toUpper();
        }
        patronymic = patronymic || EndsAsPatronymic(lower) || IsPatronymicParticle(word.toLower());
        small << lower;
    }
    if (!patronymic)
        return {};
    const QString name = small.join(u' ');
    if (!NamesPerson(name))
        return {};
    int animate = 1;
    const int gender = GetPhraseGender(name, &animate);
    return DeclineUnquotedPhrase(name, kPhraseGeneral, gender, fieldCase, 1)
        .toUpper()
        .replace(QStringLiteral("&NBSP;"), QStringLiteral("&nbsp;"));
}

QString DeclineWholeNameAsSurname(const QString& text, int fieldCase)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || words.size() > 4)
        return {};
    for (const QString& word : words)
        if (!IsWrittenAsName(word) && !IsPatronymicParticle(word) && !IsSurnameParticle(word))
            return {};
    // A surname with its particle («Ван Гог») is one surname.
    if (IsSurnameParticle(words.front()) && words.size() == 2)
        return {};
    // A first name and a patronymic («Мария Ивановна»).
    if (words.size() == 2 && IsPatronymicWord(words.back()))
        return DeclineFirstNameAndPatronymic(words.join(u' '), fieldCase);
    return JoinNameParts(DeclinePersonNameOfItsGender(SplitPersonName(words.join(u' ')), fieldCase), false);
}

namespace {

// Whether the third part of a name is a second given name, not a patronymic («Гарсиа
// Хуан Карлос»): one word written as a name, with no patronymic's ending and no
// «оглы», «кызы»; it declines as a first name.
bool IsSecondGivenName(const QString& part)
{
    return FindBlank(part) < 0 && IsWrittenAsName(part) && !EndsAsPatronymic(part) && !IsPatronymicParticle(part);
}

} // namespace

PhraseSplit ExplainPersonName(const QString& text)
{
    PhraseSplit split;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || text.contains(u','))
        return split;
    split.animate = true;
    const QString address = words.front();
    if ((address == u"гражданин" || address == u"гражданка" || address == u"господин" || address == u"госпожа")
        && !DeclineNameAfterAddressAndComplement(words, 1).isEmpty()) {
        split.head = address + u' ' + words.mid(words.size() - 2).join(u' ');
        split.tail = words.mid(1, words.size() - 3).join(u' ');
        split.rule = QStringLiteral("a form of address and the name after its complement decline; the complement "
                                    "between them keeps its case");
        return split;
    }
    // Words in front of the name («вице-президент банка Петрова Анна Ивановна»):
    // they decline up to their complement, which keeps its case.
    if (DeclineNameByItsWords(text, 1).isEmpty() && !text.endsWith(u'.') && !text.startsWith(QStringLiteral("г."))
        && MayNamePerson(text)) {
        const qsizetype name = FindPersonName(words);
        if (name > 0) {
            const QStringList prefix = words.mid(0, name);
            const qsizetype complement = PositionComplementStart(prefix);
            split.head = (complement > 0 ? prefix.mid(0, complement) : prefix).join(u' ') + u' '
                + words.mid(name).join(u' ');
            if (complement > 0) {
                split.tail = prefix.mid(complement).join(u' ');
                split.rule = QStringLiteral("a person's name after words naming the person: those words decline up "
                                            "to their complement, which keeps its case; the name declines by its "
                                            "own rules");
            } else {
                split.rule = QStringLiteral("a person's name after words naming the person: those words decline "
                                            "with it; the name declines by its own rules");
            }
            return split;
        }
    }
    const bool named = !DeclineNameByItsWords(text, 1).isEmpty()
        || (MayNamePerson(text) && FindPersonName(words) == 0);
    if (!named)
        return split;
    split.head = words.join(u' ');
    split.rule = QStringLiteral("a person's name: the surname, the first name and the patronymic decline by their "
                                "own rules");
    return split;
}

} // namespace declension_detail

PersonName DeclinePersonNameParts(const PersonName& name, int gender, int fieldCase)
{
    using namespace declension_detail;
    const auto declines = [](const QString& part) { return !part.isEmpty() && !part.endsWith(u'.'); };
    PersonName out = name;
    if (declines(name.surname)) {
        // A surname of several words («Ван Гог», «фон Браун») declines its last word.
        const qsizetype blank = name.surname.lastIndexOf(u' ');
        out.surname = name.surname.left(blank + 1)
            + DeclineSurnameParts(name.surname.mid(blank + 1), gender, fieldCase);
    }
    if (declines(name.firstName))
        out.firstName = DeclineFirstName(name.firstName, gender, fieldCase);
    const qsizetype blank = name.patronymic.indexOf(u' ');
    if (blank > 0 && IsFathersNameParticle(QStringView(name.patronymic).left(blank))) {
        // «ибн Рашид»: the particle stays, the father's name declines as a man's.
        const QString father = name.patronymic.mid(blank + 1).trimmed();
        if (declines(father) && FindBlank(father) < 0)
            out.patronymic = name.patronymic.left(blank + 1) + DeclineFirstName(father, kPhraseMasculine, fieldCase);
    } else if (declines(name.patronymic))
        out.patronymic = IsSecondGivenName(name.patronymic) ? DeclineFirstName(name.patronymic, gender, fieldCase)
                                                            : DeclinePatronymic(name.patronymic, fieldCase);
    return out;
}

PersonName DeclinePersonNameOfItsGender(const PersonName& name, int fieldCase)
{
    return DeclinePersonNameParts(name, GetPersonGender(name.surname, name.firstName, name.patronymic), fieldCase);
}
