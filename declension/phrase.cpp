// The phrase layer: decides which words of a field value are declined and which are
// kept, hands each word to the word engine, the surname rules or the numeral rules,
// and glues the words back together. This file chooses the class of a phrase and
// joins the words; each class is a unit of its own (phrase*.cpp).
//
// The order in which the classes are tried; the first that takes the phrase
// declines it:
//   DeclinePhrase: a quoted name keeps its quotes, a person's name or a participle
//     after it declines (phrasequoted.cpp); the words in front of it and any other
//     phrase go on to DeclineUnquotedPhrase.
//   DeclineUnquotedPhrase:
//     1. an adjective in brackets between an adjective and its noun (phrasehead.cpp);
//     2. a second name after a dash (phraseplaces.cpp);
//     3. a list of things between commas (phraselists.cpp);
//     4. a person's name in capitals; a name told by its words: after a form of
//        address, a list of names, a lone surname, a name in another order
//        (phrasepersons.cpp);
//     5. a person named before a comma (phrasepersons.cpp);
//     6. «г.» before a town is set aside; a surname before initials
//        (phrasepersons.cpp); other texts ending in points; a year («2010 г.»);
//     7. a first name and a patronymic; a person's name, after words naming the
//        person too (phrasepersons.cpp, phrasepositions.cpp); initials before a
//        surname (phrasepersons.cpp);
//     8. a surname field: a whole name, else the first word as a surname
//        (phrasepersons.cpp); an amount in words: every word by itself
//        (DeclinePhraseWords);
//     9. a town's name in the plural after «г.» (phraseplaces.cpp);
//    10. a surname after a position (phrasepositions.cpp); a name in apposition to
//        a word naming a person (phrasepersons.cpp);
//    11. DeclineByHead, decades in the genitive after it (phrasenumbers.cpp).
//   DeclineByHead:
//     1. an ordinal in digits, a numeral in words, a number in digits, plural
//        adjectives before a numeral (phrasenumbers.cpp);
//     2. one word (phrasewords.cpp), the name of a place after «г.»
//        (phraseplaces.cpp);
//     3. the head group, its complement kept (phrasehead.cpp).
#include <QList>
#include <QStringList>

#include "declension/adjectivesbydictionary.h"
#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/nounsbydictionary.h"
#include "declension/phraseclasses.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasehead.h"
#include "declension/phraselists.h"
#include "declension/phrasenumbers.h"
#include "declension/phrasepersons.h"
#include "declension/phraseplaces.h"
#include "declension/phrasepositions.h"
#include "declension/phrasequoted.h"
#include "declension/phrasetext.h"
#include "declension/phrasetrace.h"
#include "declension/pronounforms.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace declension_detail {

namespace {

constexpr int kMaxPhraseLength = 256; // longer texts are not phrases; they come back undeclined

// One path of the layer tried on a phrase: with a trace on, its notes stand only
// when it declined the phrase, after the note naming the path.
template <typename Path>
QString TryPath(const char* note, const Path& path)
{
    if (!PhraseTracing())
        return path();
    PhraseTraceAttempt attempt;
    PhraseTraceNote(QString::fromUtf8(note));
    QString out = path();
    if (!out.isEmpty())
        attempt.keep();
    return out;
}

// A note of the path taken, with a trace on.
void TracePath(const char* note)
{
    if (PhraseTracing())
        PhraseTraceNote(QString::fromUtf8(note));
}

// Records how the head path splits the phrase, and why each word of the head it
// keeps stays as written.
void TraceHeadSplit(const QString& text, const PhraseHead& head)
{
    PhraseTraceSplit split;
    split.rule = QString::fromUtf8(head.rule);
    split.animate = head.animate;
    QStringList reasons;
    for (const HeadWord& word : head.words) {
        const QString w = text.mid(word.start, word.end - word.start);
        split.head += (split.head.isEmpty() ? QString() : QStringLiteral(" ")) + w;
        if (word.declined)
            continue;
        split.kept += (split.kept.isEmpty() ? QString() : QStringLiteral(" ")) + w;
        if (word.keptBecause)
            reasons << QStringLiteral("«%1» stays as written: %2").arg(w, QString::fromUtf8(word.keptBecause));
    }
    if (head.tailStart >= 0)
        split.tail = TrimmedText(text.mid(head.tailStart));
    PhraseTraceHeadSplit(split);
    for (const QString& reason : reasons)
        PhraseTraceNote(reason);
}

} // namespace

namespace {

constexpr int kMaxPronounLength = 6; // «каждый», «всякий»: no pronoun that goes with a noun is longer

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
    const QString first = surname.left(hyphen);
    const bool firstDeclines = EndsWithAny(LowerEachChar(first),
                                           {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ий", u"ый", u"ой", u"ич", u"ова",
                                            u"ева", u"ёва", u"ина", u"ына", u"ая"});
    return (firstDeclines ? DeclineSurname(first, gender, fieldCase) : first) + u'-'
        + DeclineSurname(surname.mid(hyphen + 1), gender, fieldCase);
}

QString DeclineSurnameWithInitials(const QString& text, qsizetype initialsStart, int fieldCase)
{
    const QString before = TrimRight(text.left(initialsStart));
    const QString initials = text.mid(before.size());
    const qsizetype space = before.lastIndexOf(u' ');
    const QString surname = before.mid(space + 1);
    const QString prefix = TrimRight(before.left(space + 1));

    const QChar last = surname.isEmpty() ? QChar() : surname.back();
    const int gender = GenderAfterAddress(prefix.mid(prefix.lastIndexOf(u' ') + 1),
                                          last == u'а' || last == u'я' ? kPhraseFeminine : kPhraseMasculine);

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
    return word.size() >= 2 && word.at(0).isUpper() && word.back().isLetter();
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
        const qsizetype start = n - patronymic - 2;
        return start > 0 && IsSurnameParticle(words.at(start - 1)) ? start - 1 : start;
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

QList<WordReading> NominativeHeadReadings(const QString& word)
{
    QList<WordReading> out;
    for (const WordReading& reading : GetWordReadings(word)) {
        if (reading.grammaticalCase == kWordNominative
            && (reading.partOfSpeech == kWordNoun || reading.partOfSpeech == kWordParticiple))
            out.append(reading);
    }
    return out;
}

bool CannotAgreeWithHead(const QString& word, const QList<WordReading>& head)
{
    const QList<WordReading> readings = GetWordReadings(word);
    if (readings.isEmpty() || head.isEmpty())
        return false;
    for (const WordReading& reading : readings) {
        if (reading.grammaticalCase != kWordNominative)
            continue;
        for (const WordReading& h : head) {
            if (reading.plural != h.plural)
                continue;
            const bool agreeing = reading.partOfSpeech != kWordNoun && reading.partOfSpeech != kWordPronoun;
            if (!agreeing || reading.plural || reading.gender == kWordNoGender || h.gender == kWordNoGender
                || reading.gender == h.gender)
                return false;
        }
    }
    return true;
}

namespace {

// Whether the dictionary reads the word as a common noun in the genitive: after the
// head of a position it is its complement, even where it reads the same letters as
// a nominative too («вице-президент банка», «члены правления»).
bool IsGenitiveNoun(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordGenitive && !reading.properName)
            return true;
    return false;
}

} // namespace

qsizetype PositionComplementStart(const QStringList& words)
{
    QList<WordReading> head;
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QString lower = LowerEachChar(words.at(k));
        if (head.isEmpty()) {
            head = NominativeHeadReadings(lower);
            // A hyphenated head («специалист-эксперт», «вице-президент»): the
            // readings of its first part, else of its last.
            if (head.isEmpty() && lower.indexOf(u'-') > 0) {
                head = NominativeHeadReadings(lower.left(lower.indexOf(u'-')));
                if (head.isEmpty())
                    head = NominativeHeadReadings(lower.mid(lower.lastIndexOf(u'-') + 1));
            }
            continue;
        }
        if (IsPreposition(lower) || CannotAgreeWithHead(lower, head) || IsGenitiveNoun(lower))
            return k;
    }
    return -1;
}

QString DeclineWordsBeforeName(const QString& prefix, int gender, int fieldCase)
{
    const QStringList words = prefix.split(u' ', Qt::SkipEmptyParts);
    if (AbbreviatedPositionEnd(LowerEachChar(prefix).split(u' ', Qt::SkipEmptyParts)) >= 0)
        return words.join(u' '); // «пом. генерального директора», «и. о. директора школы»
    const qsizetype complement = PositionComplementStart(words);
    if (complement <= 0)
        return DeclinePhraseWords(prefix, gender, fieldCase, kPhraseGeneral, 1);
    return DeclinePhraseWords(words.mid(0, complement).join(u' '), gender, fieldCase, kPhraseGeneral, 1) + u' '
        + words.mid(complement).join(u' ');
}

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

// Whether a word after a surname of a Russian form is a first name the list does
// not hold («Рахимов Бахтиёр»): the dictionary of common words does not know it,
// it has no man's surname's form, and its ending suits the surname's gender (a consonant
// after a man's surname, -а or -я after a woman's).
bool IsFirstNameAfterSurname(const QString& surname, const QString& word)
{
    // A word of a surname's own form in -ов, -ев, -ский is no first name; a woman's
    // name in -ина is («Мадина»).
    if (!HasSurnameForm(surname) || word.size() < 3 || !GetWordReadings(word).isEmpty()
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
// Лебедев»). Empty when the words are no such name.
QString DeclineNameInOtherOrder(const QStringList& words, int fieldCase)
{
    const qsizetype n = words.size();
    if (n < 2 || n > 4)
        return {};
    for (const QString& word : words)
        if (!IsWrittenAsName(word) && !IsPatronymicParticle(word))
            return {};
    PersonName name;
    bool surnameLast = false;
    if ((n == 3 && IsPatronymicWord(words.at(1))) || (n == 4 && IsPatronymicParticle(words.at(2)))) {
        surnameLast = true;
        name = SplitPersonName(words.join(u' '), true);
    } else if (n == 2 && !IsPatronymicParticle(words.at(1))) {
        const int firstGender0 = GetFirstNameGender(words.at(0));
        const int firstGender1 = GetFirstNameGender(words.at(1));
        if (firstGender1 != -1 && (firstGender0 == -1 || !HasSurnameForm(words.at(1)))) {
            name = {words.at(0), words.at(1), QString()};
        } else if (firstGender0 != -1) {
            surnameLast = true;
            name = {words.at(1), words.at(0), QString()};
        } else if (IsFirstNameAfterSurname(words.at(0), words.at(1))) {
            name = {words.at(0), words.at(1), QString()};
        } else {
            return {};
        }
    } else {
        return {};
    }
    if (name.surname.isEmpty() || IsPatronymicParticle(name.surname))
        return {};
    const int gender = GetPersonGender(name.surname, name.firstName, name.patronymic);
    return JoinNameParts(DeclinePersonNameParts(name, gender, fieldCase), surnameLast);
}

// A surname alone of a woman's own form (-ова, -ева, -ёва, -ына: «Иванова»): the
// nominative of a woman's surname, not the genitive of a man's. Empty for any other
// word.
QString DeclineLoneSurname(const QString& word, int fieldCase)
{
    if (word.size() < 5 || !IsWrittenAsName(word) || word.contains(u'-') || word.contains(u' '))
        return {};
    const QString lower = LowerEachChar(word);
    // A woman's first name in -ь alone declines as a woman's («Айгюль»: Айгюли).
    if (lower.endsWith(u'ь') && GetFirstNameGender(word) == kPhraseFeminine)
        return DeclineFirstName(word, kPhraseFeminine, fieldCase);
    // Common nouns of the same ending are no surnames («Основа», «Королева»).
    // The dictionary of word forms knows the common nouns of that ending in every
    // form («Вдова», «Хозяева», «Синева», «Полуострова»); the list covers the few
    // it reads otherwise.
    if (!EndsWithAny(lower, {u"ова", u"ева", u"ёва", u"ына"}) || GetFirstNameGender(word) != -1
        || IsCommonNounOfSurnameForm(lower) || IsKnownCommonNoun(lower))
        return {};
    return DeclineSurname(word, kPhraseFeminine, fieldCase);
}

// Whether a lower-case word goes with the noun after it: a pronoun of the short-word
// lists, or a word whose accusative follows the animacy of that noun, as the
// adjective-like rules of the engine decline it (эти, мои, свои).
bool IsModifierWord(const QString& lowerWord)
{
    if (IsShortModifierWord(lowerWord))
        return true;
    int gender = 0;
    int inanimate = 0;
    int animate = 1;
    return DeclineWord(lowerWord, 4, &gender, &inanimate, &g_declScratch)
        != DeclineWord(lowerWord, 4, &gender, &animate, &g_declScratch);
}

} // namespace

bool HasHeadNounSuffix(const QString& lower)
{
    if (EndsWithAny(lower, {u"ция", u"ций", u"ля", u"ение", u"ание"}))
        return true;
    return lower.endsWith(u'и') && !IsThirdTypeAdjective(lower) && !IsModifierWord(lower)
        && !IsThirdTypeAdjectiveInDictionary(lower); // «коровьи»
}

namespace {

// The endings of adjectives, participles and ordinal numerals in the nominative.
bool HasAdjectiveEnding(const QString& lower)
{
    return lower.size() >= 3
        && EndsWithAny(lower, {u"ый", u"ий", u"ой", u"ая", u"яя", u"ое", u"ее", u"ые", u"ие"});
}

} // namespace

bool IsAdjectivalWord(const QString& lower)
{
    // третья, третье, третьи; верблюжья (one in -ий has the genitive the rows below
    // ask, without a look-up)
    if (IsThirdTypeAdjective(lower)
        || (EndsWithAny(lower, {u"ья", u"ье", u"ьи"}) && IsThirdTypeAdjectiveInDictionary(lower)))
        return true;
    if (!HasAdjectiveEnding(lower))
        return false;
    const QString genitive = DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch);
    bool adjective = false;
    if (EndsWithAny(lower, {u"ый", u"ий", u"ой", u"ое", u"ее"}))
        adjective = EndsWithAny(genitive, {u"ого", u"его"});
    else if (EndsWithAny(lower, {u"ая", u"яя"}))
        adjective = EndsWithAny(genitive, {u"ой", u"ей"});
    else
        adjective = EndsWithAny(genitive, {u"их", u"ых"});
    // An adjective the engine's rows take for a noun, that the dictionary reads only
    // as an adjective («длинношеее»).
    return adjective || IsOnlyAdjectiveInDictionary(lower);
}

bool IsReflexiveParticiple(const QString& lower)
{
    return lower.size() > 6 && lower.endsWith(QStringLiteral("ся")) && IsAdjectivalWord(lower.chopped(2));
}

bool IsActiveParticiple(const QString& lower)
{
    return EndsWithAny(lower, {u"щий", u"щая", u"щее", u"щие", u"вший", u"вшая", u"вшее", u"вшие"});
}

bool IsParticipleForm(const QString& lower)
{
    if (IsActiveParticiple(lower)) {
        // -ющий, -ящий, -ащий, -ущий, -вший; not «общий», «тощий».
        const qsizetype sh = lower.size() - 4;
        return sh >= 1 && (lower.at(sh + 1) == u'ш' || QStringView(u"юяау").contains(lower.at(sh)));
    }
    const QStringView stem = QStringView(lower).chopped(std::min<qsizetype>(lower.size(), 2));
    return EndsWithAny(stem, {u"ем", u"им", u"анн", u"янн", u"енн", u"ённ"}) && !stem.endsWith(u"ственн")
        && IsAdjectivalWord(lower);
}

bool IsDescriptionAfterComma(QStringView rest)
{
    for (const QChar ch : rest)
        if (ch.isDigit() || ch == u':' || ch == u'(')
            return true;
    return false;
}

namespace {

// Whether a noun after an active participle can be the noun it goes with: not in
// an oblique case by its ending, and of the participle's gender and number as the
// engine knows the noun.
bool NounAgreesWithParticiple(const QString& participle, const QString& noun)
{
    if (EndsWithAny(noun, {u"ом", u"ем", u"ами", u"ями", u"ой", u"ою", u"ею"}))
        return false;
    int gender = 0;
    DeclineWord(noun, 1, &gender, &g_declScratch, &g_declScratch);
    if (gender == 0)
        return true;
    if (EndsWithAny(participle, {u"ий"}))
        return gender == kDeclMasculine;
    if (EndsWithAny(participle, {u"ая"}))
        return gender == kDeclFeminine;
    if (EndsWithAny(participle, {u"ее"}))
        return gender == kDeclNeuter;
    return gender == kDeclPlural;
}

} // namespace

bool IsPronounParticle(QStringView lower) { return IsOneOf(lower, {u"то", u"либо", u"нибудь"}); }

QStringView IndefinitePronounBase(QStringView lower)
{
    const qsizetype hyphen = lower.indexOf(u'-');
    if (hyphen <= 0 || lower.indexOf(u'-', hyphen + 1) >= 0)
        return {};
    if (lower.left(hyphen) == u"кое")
        return lower.mid(hyphen + 1);
    if (IsPronounParticle(lower.mid(hyphen + 1)))
        return lower.left(hyphen);
    return {};
}

namespace {

// A word that stays as written and lets the head go on: an abbreviation, a word in
// capitals, a number, a word ending in a comma («ад, дом»).
bool IsTransparentWord(QStringView word)
{
    if (word.isEmpty())
        return true;
    const QChar last = word.back();
    return last == u'.' || last == u',' || last.isDigit() || IsCapital(last);
}

// An adverb that qualifies the adjective or participle after it and stays as
// written in every case: one in -о («особо», «заведомо»), in -е other than an
// adjective's ending («крайне», «вполне»), a comparative in -ее («более», «менее»,
// «заранее», «наиболее»; a soft adjective in -нее, -жее, -шее, -чее, -щее is one
// only where it cannot agree with a neuter word after it), one in -ски, -цки
// («юридически») or -ью («полностью»), and очень, весьма, вновь, вполне.
enum AdverbForm { kNoAdverb = 0, kAdverb = 1, kAdverbUnlessNeuterFollows = 2 };

AdverbForm GetAdverbForm(const QString& lower)
{
    const char16_t last = lower.isEmpty() ? 0 : lower.back().unicode();
    if (lower.size() < 3
        || !(last == u'о' || last == u'е' || last == u'и' || last == u'ю' || last == u'ь' || last == u'а'))
        return kNoAdverb; // the last letters of the adverbs below
    if (IsInvariableAdverb(lower))
        return kAdverb;
    if (IsThirdTypeAdjective(lower))
        return kNoAdverb; // «третье»
    if (lower.endsWith(u'о') || lower.endsWith(QStringLiteral("ью")))
        return kAdverb;
    if (lower.endsWith(QStringLiteral("цки")))
        return kAdverb;
    if (lower.endsWith(QStringLiteral("ски")) && lower.size() >= 5) {
        // «юридически», «дружески», «братски»; not the nouns with a vowel before
        // -ски («риски», «киоски», «лески»).
        const QChar before = lower.at(lower.size() - 4);
        const bool consonant = !QStringView(u"аеёиоуыэюяй").contains(before);
        return consonant || EndsWithAny(lower, {u"чески", u"жески"}) ? kAdverb : kNoAdverb;
    }
    if (lower.endsWith(QStringLiteral("ее"))) {
        if (!EndsWithAny(lower, {u"нее", u"жее", u"шее", u"чее", u"щее"}) || EndsWithAny(lower, {u"анее", u"енее"}))
            return kAdverb;
        return kAdverbUnlessNeuterFollows;
    }
    return lower.endsWith(u'е') && !EndsWithAny(lower, {u"ое", u"ие", u"ые"}) ? kAdverb : kNoAdverb;
}

// Whether the dictionary of word forms reads the word as a noun in the nominative:
// «бюро», «право» before an adjective are the head, not adverbs.
bool IsNominativeNoun(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative && !reading.properName)
            return true;
    return false;
}

} // namespace

qsizetype AbbreviatedPositionEnd(const QStringList& lowerWords)
{
    const qsizetype n = lowerWords.size();
    qsizetype k = 0;
    if (n > 1 && lowerWords.at(0) == u"вр.")
        k = 1;
    qsizetype end = -1;
    if (k + 1 < n && lowerWords.at(k) == u"и.о.")
        end = k;
    else if (k + 2 < n && lowerWords.at(k) == u"и." && lowerWords.at(k + 1) == u"о.")
        end = k + 1;
    else if (k == 0 && n > 1 && IsOneOf(lowerWords.at(0), {u"пом.", u"зам.", u"зав.", u"нач.", u"рук."}))
        end = 0;
    return end;
}

bool IsAbbreviatedHeadBeforeComplement(const QString& word, const QString& nextLower)
{
    if (word.size() < 3 || word.back() != u'.' || !word.front().isLower() || word.contains(u' '))
        return false;
    for (qsizetype i = 0; i + 1 < word.size(); ++i)
        if (!IsLetterChar(word.at(i)) || IsCapital(word.at(i)))
            return false;
    bool oblique = false;
    bool nominative = false;
    for (const WordReading& reading : GetWordReadings(nextLower)) {
        if (reading.partOfSpeech != kWordNoun && reading.partOfSpeech != kWordAdjective)
            continue;
        nominative = nominative || reading.grammaticalCase == kWordNominative;
        oblique = oblique || reading.grammaticalCase == kWordGenitive || reading.grammaticalCase == kWordDative
            || reading.grammaticalCase == kWordInstrumental || reading.grammaticalCase == kWordPrepositional;
    }
    if (!oblique)
        return false;
    if (!nominative)
        return true;
    return NamesPersonAsNoun(LowerEachChar(word.chopped(1)));
}

namespace {

// A proper name after an abbreviation that is already in the genitive: a noun in
// -ии, -ы, -и («России», «Москвы», «Казани») or an adjective in -ской, -цкой, -ого,
// -его before the noun it goes with («Российской Федерации»).
bool IsGenitiveNameAfterAbbreviation(const QString& word, bool beforeAnotherWord)
{
    if (word.size() < 3 || !IsCapital(word.front()) || !word.back().isLower())
        return false;
    const QString lower = LowerEachChar(word);
    if (beforeAnotherWord && EndsWithAny(lower, {u"ской", u"цкой", u"ого", u"его"}))
        return true;
    return EndsWithAny(lower, {u"ии", u"ы", u"и"});
}

} // namespace

bool IsObliqueComplement(const QString& word)
{
    if (word.isEmpty() || !word.front().isLower() || !IsLetterChar(word.back()))
        return false;
    const QList<WordReading>& readings = GetWordReadings(LowerEachChar(word));
    bool oblique = false;
    for (const WordReading& reading : readings) {
        if (reading.grammaticalCase == kWordNominative || reading.properName
            || (reading.partOfSpeech != kWordNoun && reading.partOfSpeech != kWordAdjective))
            return false;
        oblique = oblique || reading.grammaticalCase == kWordGenitive;
    }
    return oblique;
}

bool CanAgree(const QList<WordReading>& a, const QList<WordReading>& b, bool nominative)
{
    for (const WordReading& ra : a) {
        if ((ra.grammaticalCase == kWordNominative) != nominative)
            continue;
        for (const WordReading& rb : b) {
            if (rb.grammaticalCase == ra.grammaticalCase && rb.plural == ra.plural
                && (ra.plural || ra.gender == kWordNoGender || rb.gender == kWordNoGender || ra.gender == rb.gender))
                return true;
        }
    }
    return false;
}

bool NamesPersonAsNoun(const QString& lower)
{
    for (const WordReading& reading : GetWordReadings(lower))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative && reading.animate)
            return true;
    return false;
}

namespace {

// The last word of the head when word k cannot be nominative in agreement with the
// modifier right before it: the modifiers before k that agree with k in another
// case go with k into the complement, the one before them is the head. -1 when the
// dictionary does not tell (a word unknown, every modifier agreeing with k).
template <typename LowerAt>
qsizetype SubstantivisedHeadEnd(qsizetype k, const LowerAt& lowerAt)
{
    const QList<WordReading> word = GetWordReadings(lowerAt(k));
    const QList<WordReading> before = GetWordReadings(lowerAt(k - 1));
    if (word.isEmpty() || before.isEmpty() || CanAgree(before, word, true))
        return -1;
    qsizetype j = k - 1;
    while (j >= 0) {
        const QList<WordReading> readings = GetWordReadings(lowerAt(j));
        if (readings.isEmpty())
            return -1;
        if (!CanAgree(readings, word, false))
            break;
        --j;
    }
    return j;
}

// The noun a participle goes with after its own complement («выданная
// нотариусом доверенность», «заключённый между сторонами договор», «переданные по
// акту документы»): the index of the first word after `k` the dictionary reads as
// a nominative noun agreeing with the participle, when every word from `k` up to it
// is a preposition or a word the dictionary reads in no nominative (at most four);
// -1 otherwise (a word unknown, a nominative that does not agree, a name).
template <typename WordAt, typename LowerAt>
qsizetype ParticipleComplementEnd(qsizetype k, qsizetype count, const QString& participle, const WordAt& wordAt,
                                  const LowerAt& lowerAt)
{
    // The endings of full participles in the nominative, before the dictionary is
    // asked: most modifiers are adjectives and end here.
    if (!EndsWithAny(participle, {u"нный", u"нная", u"нное", u"нные", u"тый", u"тая", u"тое", u"тые", u"мый",
                                  u"мая", u"мое", u"мые", u"щий", u"щая", u"щее", u"щие", u"вший", u"вшая",
                                  u"вшее", u"вшие"}))
        return -1;
    QList<WordReading> nominative;
    for (const WordReading& r : GetWordReadings(participle))
        if (r.partOfSpeech == kWordParticiple && r.grammaticalCase == kWordNominative)
            nominative.append(r);
    if (nominative.isEmpty())
        return -1;
    for (qsizetype j = k; j < count && j < k + 5; ++j) {
        const QString word = wordAt(j);
        if (word.isEmpty() || !word.back().isLetter() || !word.front().isLower())
            return -1;
        const QString lower = lowerAt(j);
        if (IsPreposition(lower)) {
            if (j + 1 >= count)
                return -1;
            continue;
        }
        const QList<WordReading> readings = GetWordReadings(lower);
        if (readings.isEmpty())
            return -1;
        bool readAsNominative = false;
        for (const WordReading& r : readings)
            readAsNominative = readAsNominative || r.grammaticalCase == kWordNominative;
        if (!readAsNominative)
            continue;
        QList<WordReading> nouns;
        for (const WordReading& r : readings)
            if (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative)
                nouns.append(r);
        const bool afterPreposition = IsPreposition(lowerAt(j - 1));
        return j > k && !afterPreposition && CanAgree(nominative, nouns, true) ? j : -1;
    }
    return -1;
}

} // namespace

PhraseHead AnalysePhraseHead(const QString& text)
{
    PhraseHead head;
    QList<HeadWord> all;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == u' ') {
            ++i;
            continue;
        }
        qsizetype end = FindBlank(text, i);
        if (end < 0)
            end = text.size();
        all.append({i, end, true});
        i = end;
    }
    const auto lowerAt = [&](qsizetype k) {
        return LowerEachChar(text.mid(all.at(k).start, all.at(k).end - all.at(k).start));
    };
    const auto wordAt = [&](qsizetype k) { return text.mid(all.at(k).start, all.at(k).end - all.at(k).start); };
    // The head ends after word k: the rest is kept.
    const auto endAfter = [&](qsizetype k, const char* rule) {
        head.words = all.mid(0, k + 1);
        head.tailStart = all.at(k).end < text.size() ? all.at(k).end : -1;
        head.rule = rule;
        return head;
    };

    QString modifier; // the last agreeing word before the noun, in lower case
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QString word = wordAt(k);
        const QString lower = lowerAt(k);
        if (k > 0 && IsConjunction(lower) && k + 1 < all.size()) {
            modifier.clear();
            continue; // «ежи и ужи», «услуги или работы»: another head follows
        }
        // A participle's own complement before the noun it goes with stays as
        // written; the participle agrees with that noun.
        if (k > 0 && !modifier.isEmpty() && all.at(k - 1).declined && lowerAt(k - 1) == modifier) {
            const qsizetype noun = ParticipleComplementEnd(k, all.size(), modifier, wordAt, lowerAt);
            if (noun > k) {
                for (qsizetype j = k; j < noun; ++j) {
                    all[j].declined = false;
                    all[j].keptBecause = "the complement of the participle before it";
                }
                k = noun - 1;
                continue;
            }
        }
        if (k > 0 && IsPreposition(lower))
            return endAfter(k - 1, "a preposition begins the complement");
        // The particle after a pronoun stays, and the pronoun goes on to its noun
        // («тот же срок»: того же срока); so does a possessive that never changes
        // before its noun («её представитель»: её представителя).
        if (k + 1 < all.size()
            && ((k > 0 && lower == u"же" && IsAgreeingPronoun(lowerAt(k - 1))) || IsInvariablePossessive(lower))) {
            all[k].declined = false;
            all[k].keptBecause = lower == u"же" ? "a particle after a pronoun"
                                                : "a possessive that never changes; the noun after it heads the phrase";
            continue;
        }
        // A street's abbreviation with a hyphen («пр-т», «б-р») before the
        // adjectives naming the street up to a comma: it stays, they decline.
        if (k + 1 < all.size() && !IsTransparentWord(word) && IsStreetAbbreviation(word)) {
            const qsizetype last = StreetAdjectivesBeforeComma(k + 1, all.size(), wordAt, StreetAbbreviationGender(word));
            if (last > k) {
                all[k].declined = false;
                all[k].keptBecause = "the abbreviation of a street noun";
                all[last].beforeComma = true;
                return endAfter(last, "the adjectives naming a street decline up to the comma; the address after it keeps its form");
            }
        }
        if (IsTransparentWord(word)) {
            all[k].declined = word.endsWith(u',');
            // A participial phrase after a comma («договор, заключенный между
            // сторонами»): the noun before the comma and the participle decline, the
            // participle's own complements keep their case.
            if (word.endsWith(u',') && word.size() > 2 && k + 1 < all.size()) {
                const QString noun = LowerEachChar(word.chopped(1));
                QString next = lowerAt(k + 1);
                if (next.endsWith(QStringLiteral("ся")) && next.size() > 5)
                    next.chop(2); // a reflexive participle: «находящаяся»
                // What describes the thing after a comma (a number, an area, a
                // year, a category with a colon) stays as written.
                if (IsLetterChar(noun.back()) && !IsAdjectivalWord(noun) && !IsParticipleForm(next)
                    && IsDescriptionAfterComma(QStringView(text).mid(all.at(k).end))) {
                    all[k].beforeParticiple = true;
                    return endAfter(k, "a description after a comma keeps its form");
                }
                if (IsLetterChar(noun.back()) && !IsAdjectivalWord(noun) && !IsShortModifierWord(noun)
                    && (IsActiveParticiple(next) || IsAdjectivalWord(next))) {
                    all[k].beforeParticiple = true;
                    return endAfter(k + 1, "a participle after a comma agrees with the noun before it; its complements keep their case");
                }
            }
            // The name after a street's abbreviation is the street's own name: one in
            // the genitive or the nominative keeps its form («ул. Гагарина», «пер.
            // Чехова, д. 2»), as after the full noun; an adjective agrees with the
            // street noun the abbreviation stands for and declines («ул. Тверская»).
            if (k + 1 < all.size() && IsStreetAbbreviation(word)) {
                QString name = wordAt(k + 1);
                if (name.endsWith(u','))
                    name.chop(1);
                if (!name.isEmpty() && IsCapital(name.front()) && name.back().isLower()
                    && (!IsAdjectivalWord(LowerEachChar(name)) || IsGenitiveOfMansFirstName(name)))
                    return endAfter(k, "the name after a street's abbreviation keeps its form");
                // Adjectives naming the street up to a comma («ул. Первомайская, д.
                // 8»): they decline, the address after the comma stays.
                if (const qsizetype last = StreetAdjectivesBeforeComma(k + 1, all.size(), wordAt, StreetAbbreviationGender(word));
                    last > k) {
                    all[last].beforeComma = true;
                    return endAfter(last, "the adjectives naming a street decline up to the comma; the address after it keeps its form");
                }
            }
            // A position written short («пом.», «и. о.»): it stays, and what follows is
            // its complement.
            if (k + 1 < all.size() && k <= 2) {
                QStringList lowerWords;
                for (qsizetype j = 0; j < all.size() && j <= k + 1; ++j)
                    lowerWords << lowerAt(j);
                if (AbbreviatedPositionEnd(lowerWords) == k)
                    return endAfter(k, "a position written short stays, and its complement keeps its case");
            }
            // A head noun written short («зам.», «нач.», «пом.») before a word the
            // dictionary reads in an oblique case: the abbreviation stays and so
            // does its complement («зам. директора», «зав. кафедрой»).
            if (k == 0 && k + 1 < all.size() && IsAbbreviatedHeadBeforeComplement(word, lowerAt(k + 1)))
                return endAfter(k, "an abbreviated head stays, and its complement keeps its case");
            // A common noun after an abbreviation in capitals that the dictionary
            // reads in an oblique case only is its complement («ИНН заёмщика»).
            if (k + 1 < all.size() && IsCapitalsAbbreviation(word) && IsObliqueComplement(wordAt(k + 1)))
                return endAfter(k, "a complement after an abbreviation keeps its case");
            // A name after an abbreviation in capitals that is already in the
            // genitive («МВД России», «ФНС Российской Федерации») keeps its case.
            if (k + 1 < all.size() && IsCapitalsAbbreviation(word)
                && IsGenitiveNameAfterAbbreviation(wordAt(k + 1), k + 2 < all.size()))
                return endAfter(k, "a name in the genitive after an abbreviation keeps its case");
            continue;
        }
        // A word that cannot be nominative in agreement with the modifier before it:
        // the modifiers stand for the head («рабочий цеха», «заведующий кафедрой»,
        // «военнослужащий войсковой части»), and the complement keeps its case.
        if (!modifier.isEmpty() && all.at(k - 1).declined && lowerAt(k - 1) == modifier) {
            const qsizetype headEnd = SubstantivisedHeadEnd(k, lowerAt);
            if (headEnd >= 0) {
                const bool participle = IsActiveParticiple(lowerAt(headEnd));
                head = endAfter(headEnd, participle
                                    ? "an active participle is the head and keeps its object"
                                    : "a word that cannot agree with the modifier before it begins the complement");
                head.animate = participle || NamesPersonAsNoun(lowerAt(headEnd));
                return head;
            }
        }
        if (k + 1 == all.size() && all.at(k).end == text.size() && !IsActiveParticiple(lower)
            && (modifier.isEmpty() || !IsActiveParticiple(modifier))) {
            // The last word ends the head whatever it is: the whole phrase declines.
            head.words = all;
            head.rule = k == 0 ? "one word" : "the head ends the phrase";
            return head;
        }
        // An indefinite pronoun of «кто» or «что» before an adjective is the word the
        // adjective goes with («что-то важное», «кто-то важный»): both decline, and a
        // кто-pronoun names a person («кого-то важного» in the accusative).
        if (k + 1 < all.size() && IsAdjectivalWord(lowerAt(k + 1))) {
            const QStringView pronoun = IndefinitePronounBase(lower);
            if (pronoun == u"кто" || pronoun == u"что") {
                head.animate = head.animate || pronoun == u"кто";
                modifier = lower;
                continue;
            }
        }
        // A word the dictionary reads only as going with a noun («наши», «эти»,
        // «свои») is no head noun, whatever its ending.
        // An agreeing pronoun of the closed class («весь», «наша», «эти») before
        // another word goes with it, never heads the phrase («весь» no village).
        const bool agreeingPronoun = IsAgreeingPronoun(lower);
        bool noun = !agreeingPronoun && HasHeadNounSuffix(lower)
            && !(lower.size() <= kMaxPronounLength && IsReadOnlyAsModifier(lower));
        // The pronouns that agree without an adjective's ending have five letters at
        // most and end in -ш, -й, -т, -ь, -е, -и (наш, свой, этот, весь, все, эти).
        // An indefinite pronoun with its particle that goes with a noun
        // («какая-либо сторона», «какой-нибудь документ»): its base declines.
        const QStringView indefinite = IndefinitePronounBase(lower);
        const bool indefiniteModifier = !indefinite.isEmpty() && k + 1 < all.size()
            && IsAdjectivalWord(indefinite.toString());
        if (indefiniteModifier)
            noun = false;
        const bool pronounLike = agreeingPronoun || indefiniteModifier || IsShortModifierWord(lower)
            || (lower.size() <= 5 && EndsWithAny(lower, {u"ш", u"й", u"т", u"ь", u"е", u"и"}) && IsModifierWord(lower));
        AdverbForm adverb = pronounLike || k + 1 >= all.size() ? kNoAdverb : GetAdverbForm(lower);
        if (adverb != kNoAdverb && IsNominativeNoun(lower))
            adverb = kNoAdverb; // a noun of an adverb's ending: «бюро», «право»
        if (adverb != kNoAdverb) {
            // An adverb before its adjective or participle stays as written:
            // «временно исполняющий», «весьма существенное», «юридически значимое».
            const QString next = lowerAt(k + 1);
            if ((adverb == kAdverb || !EndsWithAny(next, {u"ое", u"ее"})) && IsAdjectivalWord(next)) {
                all[k].declined = false;
                all[k].keptBecause = "an adverb before its adjective or participle";
                continue;
            }
        }
        // A pronoun the endings do not tell («наши», «свои», «одни», «этот») goes
        // with the noun after it as the dictionary reads it (pronouns are short:
        // longer words are not looked up).
        // A word of an adjective's ending the dictionary reads only as a noun
        // («набережная») is the head noun itself before a name («набережная
        // Макарова»); the dictionary is asked only there.
        const bool nounBeforeName = k + 1 < all.size() && IsCapital(wordAt(k + 1).front())
            && IsOnlyNounInDictionary(lower);
        // A reflexive participle goes with the noun after it as any adjective
        // («оставшийся срок», «образовавшаяся задолженность»).
        const bool reflexiveModifier = k + 1 < all.size() && IsReflexiveParticiple(lower);
        if (!noun && !nounBeforeName
            && (pronounLike || IsAdjectivalWord(lower) || reflexiveModifier
                || (lower.size() <= kMaxPronounLength && IsReadOnlyAsModifier(lower)))) {
            modifier = lower;
            continue;
        }
        if (!modifier.isEmpty() && IsActiveParticiple(modifier) && !NounAgreesWithParticiple(modifier, lower)) {
            head = endAfter(k - 1, "an active participle is the head and keeps its object");
            head.animate = true;
            return head;
        }
        // The head noun. A generic place noun takes the proper name after it along.
        qsizetype last = k;
        const char* rule = noun ? "the head noun ends in -ция, -ций, -ля, -ение, -ание or -и"
                                : "the first noun after its modifiers is the head";
        if (IsGenericPlaceNoun(lower)) {
            qsizetype name = k + 1;
            while (name < all.size() && IsAdjectivalWord(lowerAt(name)) && IsCapital(wordAt(name).front()))
                ++name;
            if (name < all.size() && IsDecliningProperName(wordAt(name))) {
                last = name;
                all[name].place = true;
                rule = "a generic place noun and the proper name after it";
            }
        }
        if (last + 1 < all.size() && IsConjunction(lowerAt(last + 1)) && last + 2 < all.size()) {
            k = last;
            modifier.clear();
            continue;
        }
        if (word.endsWith(u',')) {
            k = last;
            continue;
        }
        if (last + 1 >= all.size() && all.at(last).end >= text.size()) {
            head.words = all;
            head.rule = rule;
            return head;
        }
        if (last + 1 >= all.size())
            return endAfter(last, rule);
        if (IsPreposition(lowerAt(last + 1)))
            return endAfter(last, "a preposition begins the complement");
        if (last == k && !noun)
            return endAfter(last, "the complement after the head noun keeps its case");
        return endAfter(last, rule);
    }
    // No noun: the modifiers stand for the head (a substantivised adjective or
    // participle: «конкурсный управляющий», «управляющие»).
    head.words = all;
    head.rule = modifier.isEmpty() ? "the whole phrase is its head" : "an adjective or participle is the head";
    head.animate = head.animate || (!modifier.isEmpty() && IsActiveParticiple(modifier));
    return head;
}

bool NounNamesLivingBeing(const QString& lower, bool inAccusative)
{
    if (IsThingNounOfPhrases(lower))
        return false;
    // In the accusative, a noun the dictionary reads as a thing in every reading
    // («обязательства», «стороны», «циркуляр») names none, whatever the engine's
    // endings suggest (the other cases do not ask: no look-up).
    // A noun it reads as a living being in every reading names one («алеман»,
    // «кувейтец»), whatever the engine's endings suggest.
    if (inAccusative) {
        const int known = KnownNounAnimacy(lower);
        if (known == 0)
            return false;
        if (known == 1)
            return true;
    }
    const int probed = ProbeAnimacy(lower);
    if (probed == 1 || IsMasculinePersonNounInA(lower))
        return true;
    if (!inAccusative || !EndsWithAny(lower, {u"а", u"я", u"и", u"ы", u"е"}))
        return false;
    int inanimate = 0;
    const QString accusative = DeclineWord(lower, 4, &g_declScratch, &inanimate, &g_declScratch);
    return accusative != lower && !accusative.endsWith(u'у') && !accusative.endsWith(u'ю')
        && accusative == DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch);
}

namespace {

// Word k of the head group when it is an agreeing pronoun before the noun of its
// group (the last word before a conjunction or the group's end), in the case; empty
// otherwise.
QString DeclinePronounInGroup(const QString& text, const PhraseHead& head, qsizetype k, int fieldCase, int animate,
                              int wordAnimate)
{
    // Pronouns have two to four letters: longer words are not copied.
    const qsizetype length = head.words.at(k).end - head.words.at(k).start;
    if (length < 2 || length > 4 || k + 1 >= head.words.size())
        return {};
    const auto wordText = [&](qsizetype i) {
        return text.mid(head.words.at(i).start, head.words.at(i).end - head.words.at(i).start);
    };
    const QString word = wordText(k);
    if (!IsAgreeingPronoun(LowerEachChar(word)))
        return {};
    qsizetype last = k;
    while (last + 1 < head.words.size() && !head.words.at(last).beforeParticiple
           && !IsConjunction(LowerEachChar(wordText(last + 1))))
        ++last;
    if (last == k)
        return {};
    QString noun = LowerEachChar(wordText(last));
    if (head.words.at(last).beforeParticiple)
        noun.chop(1);
    return DeclinePronounBeforeNoun(word, noun, fieldCase, animate, wordAnimate);
}

} // namespace

QString DeclineHeadGroup(const QString& text, const PhraseHead& head, int fieldCase, int animate)
{
    if (head.animate)
        animate = 1;
    QString out;
    bool afterParticipleNoun = false;
    for (qsizetype k = 0; k < head.words.size(); ++k) {
        const HeadWord& word = head.words.at(k);
        const QString w = text.mid(word.start, word.end - word.start);
        if (!out.isEmpty())
            out += u' ';
        if (!word.declined) {
            out += w;
            continue;
        }
        // The animacy of this word's group: probed on the last word of the group
        // (up to the next conjunction, or the noun before a participle's comma),
        // the noun the words in front go with; a participle after the comma takes
        // that noun's.
        int wordAnimate = animate;
        if (wordAnimate != 1 && !afterParticipleNoun) {
            qsizetype last = k;
            while (last + 1 < head.words.size() && !head.words.at(last).beforeParticiple
                   && !head.words.at(last + 1).place
                   && !IsConjunction(LowerEachChar(text.mid(head.words.at(last + 1).start,
                                                           head.words.at(last + 1).end - head.words.at(last + 1).start))))
                ++last;
            if (last > k || word.beforeParticiple) {
                const HeadWord& noun = head.words.at(last);
                QString nounText = text.mid(noun.start, noun.end - noun.start);
                if (noun.beforeParticiple)
                    nounText.chop(1);
                // The accusative of a feminine or neuter adjective does not
                // depend on animacy: the engine's word is enough there.
                const bool accusative = (fieldCase == 4 || fieldCase == 5)
                    && (word.beforeParticiple || !EndsWithAny(w, {u"ая", u"яя", u"ья", u"ое", u"ее", u"ье"}));
                if (nounText.size() > 1 && NounNamesLivingBeing(LowerEachChar(nounText), accusative))
                    wordAnimate = 1;
            }
        }
        if (word.beforeComma) {
            out += DeclineSingleWord(w.chopped(1), fieldCase, wordAnimate) + u',';
            continue;
        }
        if (word.beforeParticiple) {
            out += DeclineSingleWord(w.chopped(1), fieldCase, wordAnimate) + u',';
            afterParticipleNoun = true;
            animate = wordAnimate;
            continue;
        }
        if (afterParticipleNoun && w.size() > 5 && w.endsWith(QStringLiteral("ся"))) {
            // A reflexive participle declines before its -ся: «находящуюся».
            out += DeclineSingleWord(w.chopped(2), fieldCase, wordAnimate) + QStringLiteral("ся");
            continue;
        }
        // An agreeing pronoun takes its form from its own table, in the gender
        // and number it shows and the animacy of the noun it goes with.
        if (const QString pronoun = DeclinePronounInGroup(text, head, k, fieldCase, animate, wordAnimate);
            !pronoun.isEmpty()) {
            out += pronoun;
            continue;
        }
        // Before a thing, the accusative of a pronoun or an adjective of the
        // masculine, the neuter or the plural is its nominative («наши
        // обязательства», «одни сутки»), which the endings alone do not tell.
        if ((fieldCase == 4 || fieldCase == 5) && wordAnimate != 1 && k + 1 < head.words.size()
            && KeepsNominativeBeforeThing(LowerEachChar(w))) {
            out += w;
            continue;
        }
        // The noun that ends the group: one the dictionary reads as a thing in
        // every reading keeps its nominative in the accusative where a thing's does («циркуляр»,
        // «обязательства»), whatever animacy the endings would give it.
        const bool endsGroup = k + 1 == head.words.size()
            || IsConjunction(LowerEachChar(text.mid(head.words.at(k + 1).start,
                                                    head.words.at(k + 1).end - head.words.at(k + 1).start)));
        if ((fieldCase == 4 || fieldCase == 5) && animate != 1 && endsGroup && !word.place
            && IsLetterChar(w.back()) && w.front().isLower()) {
            const QString lower = LowerEachChar(w);
            if (KeepsNominativeAsThing(lower)) {
                out += w;
                continue;
            }
        }
        out += word.place ? DeclinePlaceName(w, fieldCase) : DeclineSingleWord(w, fieldCase, wordAnimate);
    }
    return out;
}

QString DeclineByHead(const QString& text, int fieldCase, int animate, bool placeName)
{
    if (!placeName) {
        if (const QString ordinal = DeclineDigitOrdinalPhrase(text, fieldCase, animate); !ordinal.isEmpty())
            return ordinal;
        QString counted = TryPath("a numeral in words declines and governs the words it counts",
                                  [&] { return DeclineCountedPhrase(text, fieldCase, animate); });
        if (counted.isEmpty())
            counted = TryPath("a number in digits (its groups of three digits with it) governs the words it counts",
                              [&] { return DeclineNumberedPhrase(text, fieldCase, animate); });
        if (counted.isEmpty())
            counted = TryPath("plural adjectives before a numeral decline with the count",
                              [&] { return DeclineAdjectivesBeforeNumeral(text, fieldCase, animate); });
        if (!counted.isEmpty())
            return counted;
    }
    // One word: no head to look for, unless it is a participle standing for a person
    // (its nominative ends in -й, -я or -е).
    const QChar last = text.isEmpty() ? QChar() : text.back();
    const bool mayBeParticiple = last == u'й' || last == u'я' || last == u'е' || IsCapital(last);
    if (FindBlank(text) < 0 && !(mayBeParticiple && IsActiveParticiple(LowerEachChar(text)))) {
        if (PhraseTracing())
            PhraseTraceHeadSplit({text, {}, {}, placeName ? u"one word: the name of a place"_qs : u"one word"_qs});
        return placeName ? DeclinePlaceName(text, fieldCase) : DeclineSingleWord(text, fieldCase, animate);
    }
    PhraseHead head = AnalysePhraseHead(text);
    if (placeName) {
        // After «г.» the head noun is the name of a place.
        for (HeadWord& word : head.words)
            word.place = word.declined && !IsAdjectivalWord(LowerEachChar(text.mid(word.start, word.end - word.start)));
    }
    if (PhraseTracing())
        TraceHeadSplit(text, head);
    QString out = DeclineHeadGroup(text, head, fieldCase, animate);
    if (head.tailStart >= 0)
        out += text.mid(head.tailStart);
    return out;
}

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

// Whether a word in small letters is a form of a generic place noun: a proper name
// after it names a place, not a person («в городе Пушкин»).
bool IsPlaceNounForm(const QString& lower) { return IsFormOfPlaceNoun(lower); }

// Whether a word in small letters is a form of a noun after which a surname's form
// is the genitive of a person's name, not a person in the case of the phrase: a
// street named for a person («улица Пушкина», «улицы Гагарина») and a relative of
// a person («сын Петрова», «вдова Сидорова»).
bool IsNounOfAPersonsGenitive(const QString& lower) { return IsNounBeforeAPersonsGenitive(lower); }

// Whether a surname of a man's genitive form (-ова, -ина, -ского) follows a noun
// naming a man in the genitive, read so only («гражданина Орлова», «покупателя
// Смирнова»): the surname stands in that noun's case, part of the complement.
bool IsMansGenitiveAfterPersonsGenitive(const QString& before, const QString& surname)
{
    if (!EndsWithAny(LowerEachChar(surname), {u"ова", u"ева", u"ёва", u"ина", u"ына", u"ского", u"цкого"}))
        return false;
    bool genitive = false;
    for (const WordReading& reading : GetWordReadings(before)) {
        if (reading.partOfSpeech != kWordNoun || reading.grammaticalCase == kWordNominative)
            return false;
        genitive = genitive
            || (reading.grammaticalCase == kWordGenitive && !reading.plural && reading.animate
                && reading.gender == kWordMasculine);
    }
    return genitive;
}

} // namespace

QString DeclinePositionAndSurname(const QString& text, int fieldCase)
{
    const qsizetype space = text.lastIndexOf(u' ');
    if (space <= 0)
        return {};
    const QString surname = text.mid(space + 1);
    if (!HasSurnameForm(surname))
        return {};
    const QString position = TrimRight(text.left(space));
    const QString before = position.mid(position.lastIndexOf(u' ') + 1);
    for (const QChar ch : before) {
        if (!IsLetterChar(ch) || IsCapital(ch))
            return {}; // a capital, an abbreviation, a number or a comma before it
    }
    if (before.isEmpty() || IsPreposition(before) || IsConjunction(before) || IsPlaceNounForm(before))
        return {};
    if ((IsNounOfAPersonsGenitive(before) || NamesRelativeOfPerson(before)) &&
        EndsWithAny(LowerEachChar(surname), {u"ова", u"ева", u"ёва", u"ина", u"ына", u"ского", u"цкого"}))
        return {}; // the genitive of a man's surname: «сын Петрова», «улица Гагарина»
    if (IsMansGenitiveAfterPersonsGenitive(before, surname))
        return {}; // «дочь гражданина Орлова»: the surname goes with «гражданина»
    for (const QChar ch : position) {
        if (!(IsLetterChar(ch) && !IsCapital(ch)) && ch != u' ' && ch != u'-')
            return {}; // the position is written in small letters only
    }
    const PhraseHead head = AnalysePhraseHead(position);
    bool person = head.animate;
    for (qsizetype k = head.words.size() - 1; k >= 0 && !person; --k) {
        const HeadWord& word = head.words.at(k);
        if (!word.declined)
            continue;
        int probed = 0;
        DeclineWord(position.mid(word.start, word.end - word.start), 0, &g_declScratch, &probed, &g_declScratch);
        person = probed == 1;
        break;
    }
    if (!person)
        return {};
    const int gender = GetPersonGender(surname, QString(), QString());
    return DeclineByHead(position, fieldCase, 1) + u' ' + DeclineSurnameParts(surname, gender, fieldCase);
}

namespace {

// Whether a word written as a name is a first name the list knows, in the
// nominative: not the genitive of a man's name that the list may also hold as
// another name («Сергея», «Ивана», «Игоря»), nor a form in -ы, -и.
bool IsNominativeFirstName(const QString& word)
{
    if (!IsWrittenAsName(word) || GetFirstNameGender(word) == -1)
        return false;
    const QString lower = LowerEachChar(word);
    if (lower.endsWith(u'ы') || lower.endsWith(u'и'))
        return false;
    return !IsGenitiveOfMansFirstName(word);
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

} // namespace

QString DeclineHeadAndNameInApposition(const QString& text, int fieldCase)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = words.size();
    if (n < 2)
        return {};
    qsizetype nameStart = -1;
    PersonName name;
    // A first name before a patronymic: one the list knows, or one of a Russian
    // name's endings (a consonant, -й, -ь, -а, -я); «кот Ли Сергеевич» is no name
    // in apposition.
    const auto mayBeFirstName = [](const QString& word) {
        return IsNominativeFirstName(word)
            || (IsWrittenAsName(word) && !QStringView(u"еёиоуыэю").contains(LowerEachChar(word).back()));
    };
    if (n >= 3 && IsPatronymicWord(words.at(n - 1)) && mayBeFirstName(words.at(n - 2))
        && !IsWrittenAsName(words.at(n - 3))) {
        nameStart = n - 2;
        name = {QString(), words.at(n - 2), words.at(n - 1)};
    } else if (n >= 3 && HasSurnameForm(words.at(n - 2)) && !IsNominativeFirstName(words.at(n - 2))
               && ((IsNominativeFirstName(words.at(n - 1))
                    && GetPersonGender(words.at(n - 2), QString(), QString()) == GetFirstNameGender(words.at(n - 1)))
                   || IsFirstNameAfterSurname(words.at(n - 2), words.at(n - 1)))) {
        // A surname and a first name of its gender («Юсупов Рустам», «Юсупов Карлос»).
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
        int probed = 0;
        DeclineWord(lower, 0, &g_declScratch, &probed, &g_declScratch);
        person = probed == 1 || NamesPersonAsNoun(lower) || NamesRelativeOfPerson(lower);
        break;
    }
    if (!person)
        return {};
    const int gender = GetPersonGender(name.surname, name.firstName, name.patronymic);
    return DeclineByHead(position, fieldCase, 1) + u' '
        + JoinNameParts(DeclinePersonNameParts(name, gender, fieldCase), false);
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
    const QList<WordReading> head = NominativeHeadReadings(words.front());
    if (!CannotAgreeWithHead(LowerEachChar(words.at(1)), head))
        return {};
    for (qsizetype k = 1; k + 2 < n; ++k) {
        if (!IsWrittenAsName(words.at(k)))
            return {};
    }
    const QString name = DeclineNameInOtherOrder(words.mid(n - 2), fieldCase);
    if (name.isEmpty())
        return {};
    return DeclineSingleWord(words.front(), fieldCase, 1) + u' ' + words.mid(1, n - 3).join(u' ') + u' ' + name;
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
    if (words.size() > 4)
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

QString DeclineNameByItsWords(const QString& text, int fieldCase)
{
    if (text.isEmpty())
        return {};
    if (!IsCapital(text.front()))
        return DeclineNameAfterAddress(text, fieldCase);
    if (text.contains(u',') || text.contains(QStringLiteral(" и ")))
        return DeclineNameList(text, fieldCase);
    if (FindBlank(text) < 0)
        return DeclineLoneSurname(text, fieldCase);
    if (text.count(u' ') > 3)
        return {}; // a name takes four words at most
    return DeclineNameInOtherOrder(text.split(u' ', Qt::SkipEmptyParts), fieldCase);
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

QString DeclineBracketedAdjective(const QString& text, int fieldCase, int animate)
{
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word.size() < 4 || !word.startsWith(u'(') || !word.endsWith(u')'))
            continue;
        const QString inner = word.mid(1, word.size() - 2);
        if (inner.contains(u'(') || !IsAdjectivalWord(LowerEachChar(inner))
            || !IsAdjectivalWord(LowerEachChar(words.at(i - 1))))
            return {};
        QStringList without = words;
        without.removeAt(i);
        const QString phrase = without.join(u' ');
        const QStringList declined = DeclineUnquotedPhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, nullptr),
                                                           fieldCase, animate)
                                         .split(u' ', Qt::SkipEmptyParts);
        const QString withNoun = inner + u' ' + words.mid(i + 1).join(u' ');
        const QStringList innerDeclined = DeclineUnquotedPhrase(withNoun, kPhraseGeneral,
                                                                GetPhraseGender(withNoun, nullptr), fieldCase, animate)
                                              .split(u' ', Qt::SkipEmptyParts);
        if (declined.size() != without.size() || innerDeclined.isEmpty())
            return {};
        QStringList out = declined;
        out.insert(i, u'(' + innerDeclined.front() + u')');
        return out.join(u' ');
    }
    return {};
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
    const PersonName name = SplitPersonName(words.join(u' '));
    return JoinNameParts(
        DeclinePersonNameParts(name, GetPersonGender(name.surname, name.firstName, name.patronymic), fieldCase), false);
}

QString DeclineUnquotedPhrase(QString text, int kind, int gender, int fieldCase, int animate)
{
    if (kind == kPhraseGeneral && text.contains(u'(')) {
        const QString bracketed = TryPath("an adjective in brackets declines with the adjective before it",
                                          [&] { return DeclineBracketedAdjective(text, fieldCase, animate); });
        if (!bracketed.isEmpty())
            return bracketed;
    }
    if (kind == kPhraseGeneral && text.contains(u'\u2014')) {
        const QString named = TryPath("the name after the dash names the same place and takes the case",
                                      [&] { return DeclineNameAfterDash(text, fieldCase, animate); });
        if (!named.isEmpty())
            return named;
    }
    if (kind == kPhraseGeneral && text.contains(u',') && !text.startsWith(QStringLiteral("г."))) {
        const QString list = TryPath("a list: each member between commas declines whole, in its own gender",
                                     [&] { return DeclineListOfThings(text, fieldCase, animate); });
        if (!list.isEmpty())
            return list;
    }
    if (kind == kPhraseGeneral) {
        const QString capitals = TryPath("a person's name in capitals declines by its own rules",
                                         [&] { return DeclineNameInCapitals(text, fieldCase); });
        if (!capitals.isEmpty())
            return capitals;
        const QString named = TryPath("a person's name: the surname, the first name and the patronymic decline "
                                      "by their own rules",
                                      [&] { return DeclineNameByItsWords(text, fieldCase); });
        if (!named.isEmpty())
            return named;
    }
    if (kind != kPhraseAmountInWords && !text.startsWith(QStringLiteral("г.")) && text.contains(u',')) {
        const QString named = TryPath("a person named before a comma declines, the words after the comma keep "
                                      "their form",
                                      [&] { return DeclinePersonBeforeComma(text, fieldCase); });
        if (!named.isEmpty())
            return named;
    }
    const qsizetype length = text.size();
    bool cityPrefix = false;
    if (text.startsWith(QStringLiteral("г."))) {
        cityPrefix = true;
        text = TrimLeft(text.mid(2));
    }

    qsizetype initialsSpace = -1;
    if (text.endsWith(u'.') && text.size() > 2) {
        const qsizetype initials = FindTrailingInitials(text);
        if (initials > 0 && !cityPrefix && EndsWithSurname(TrimRight(text.left(initials)))) {
            TracePath("a surname before initials declines, the initials stay");
            return DeclineSurnameWithInitials(text, initials, fieldCase);
        } else if (text.left(length - 2).endsWith(u'.')) {
            // Other texts ending in two points (a city with a final point, «т.д.»):
            // the word before the first blank is taken as a surname and the rest
            // is kept as written.
            initialsSpace = text.indexOf(u' ');
            const QString before = TrimRight(initialsSpace >= 0 ? text.left(initialsSpace) : QString());
            const QChar last = before.isEmpty() ? QChar() : before.back();
            gender = last == u'а' || last == u'я' ? kPhraseFeminine : kPhraseMasculine;
            kind = kPhraseSurname;
        } else if (text.endsWith(QStringLiteral(" г."))) {
            // A year («2010 г.»).
            if (kind == kPhraseAmountInWords)
                return DeclinePhraseWords(text, gender, fieldCase, kind, animate);
            return DeclineByHead(text, fieldCase, animate);
        } else {
            while (text.endsWith(u'.'))
                text.chop(1);
            return TrimRight(text);
        }
    } else if (text == QStringLiteral("вкл")) {
        return text;
    } else if (kind != kPhraseAmountInWords && !cityPrefix && MayNamePerson(text)) {
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        // A first name and a patronymic without a surname («Иван Иванович»).
        if (words.size() == 2 && IsNameWord(words.at(0)) && IsPatronymicWord(words.at(1))) {
            TracePath("a first name and a patronymic decline by their own rules");
            return DeclineFirstNameAndPatronymic(words.join(u' '), fieldCase);
        }
        const qsizetype name = FindPersonName(words);
        if (name >= 0) {
            TracePath(name > 0 ? "a person's name after words naming the person: those words decline up to their "
                                 "complement, which keeps its case; the name declines by its own rules"
                               : "a person's name: the surname, the first name and the patronymic decline by their "
                                 "own rules");
            return DeclinePersonName(words, name, fieldCase);
        }
    } else if (kind != kPhraseAmountInWords && !cityPrefix && text.size() > 3 && text.at(1) == u'.'
               && IsCapital(text.at(0))) {
        // Initials before a surname («И. И. Иванов», «И.И. Иванова»): a person.
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        qsizetype initials = 0;
        for (const QString& w : words) {
            if (w.size() < 2 || w.back() != u'.' || !IsCapital(w.front()))
                break;
            ++initials;
        }
        if (initials > 0 && initials + 1 == words.size() && IsNameWord(words.back())
            && words.back().back().isLower() && EndsWithSurname(words.back())) {
            const QString surname = words.back();
            TracePath("initials before a surname: the initials stay, the surname declines");
            const int nameGender = surname.back() == u'а' || surname.back() == u'я' ? kPhraseFeminine : kPhraseMasculine;
            return words.mid(0, initials).join(u' ') + u' ' + DeclineSurnameParts(surname, nameGender, fieldCase);
        }
    }

    // The complement after the head keeps its case: the head is declined up to the
    // blank that ends it, and the rest follows as written.
    QString tail;
    if (kind == kPhraseSurname && initialsSpace == -1 && !cityPrefix) {
        // A whole name given as a surname («Гарсиа Хуан Карлос»): each part by its
        // own rules, as a full-name field declines it.
        const QString named = DeclineWholeNameAsSurname(text, fieldCase);
        if (!named.isEmpty())
            return named;
    }
    if (kind == kPhraseSurname) {
        const int split = initialsSpace != -1 ? -1 : SuffixHeadEnd(text);
        if (split != -1) {
            tail = text.mid(split - 2);
            text = text.left(split - 2);
        }
        QString rest;
        if (initialsSpace != -1) {
            rest = u' ' + text.mid(initialsSpace + 1);
            text = text.left(initialsSpace);
        }
        TracePath("the first word declines as a surname, the rest stays as written");
        text = DeclineSurnameParts(text, gender, fieldCase) + rest;
    } else if (kind == kPhraseAmountInWords || initialsSpace != -1) {
        TracePath("every word declines by itself (an amount in words)");
        text = DeclinePhraseWords(text, gender, fieldCase, kind, animate);
    } else {
        if (cityPrefix && IsPluralTownName(text)) {
            TracePath("a town's name in the plural stays after «г.»");
            return QStringLiteral("г.&nbsp;") + text + tail; // «г. Набережные Челны»
        }
        QString named = cityPrefix ? QString()
                                   : TryPath("the surname after a position declines with it",
                                             [&] { return DeclinePositionAndSurname(text, fieldCase); });
        if (named.isEmpty() && !cityPrefix)
            named = TryPath("a name in apposition to a word naming a person agrees with it",
                            [&] { return DeclineHeadAndNameInApposition(text, fieldCase); });
        text = named.isEmpty() ? DecadesInGenitive(text, DeclineByHead(text, fieldCase, animate, cityPrefix), fieldCase)
                               : named;
    }
    text += tail;
    if (cityPrefix)
        text = QStringLiteral("г.&nbsp;") + text;
    return text;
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

void ExplainDictionaryDecisions(const QString& text, const PhraseHead& head, PhraseSplit* split)
{
    QStringList notes;
    for (const HeadWord& word : head.words) {
        if (!word.declined)
            continue;
        const QString lower = LowerEachChar(text.mid(word.start, word.end - word.start));
        if (IsAdjectivalWord(lower) && IsOnlyNounInDictionary(lower))
            notes << QStringLiteral("the dictionary reads «%1» only as a noun: it is the head").arg(lower);
        if (IsIndeclinableInDictionary(lower))
            notes << QStringLiteral("the dictionary reads «%1» as indeclinable: it stays").arg(lower);
        if (IsHalfOfCompound(lower))
            notes << QStringLiteral("«%1» is «пол» and a genitive: it stays in the nominative and the accusative, "
                                    "«полу» and the noun in the case the dictionary reads in the others").arg(lower);
        if (lower.contains(u'ё')
            && DeclineKeptWordWithYo(lower, lower, 2, nullptr) != lower)
            notes << QStringLiteral("«%1» declines as spelt with е, its ё kept").arg(lower);
        if (IsReflexiveParticiple(lower))
            notes << QStringLiteral("«%1» is a reflexive participle: it goes with the noun and declines before its -ся")
                         .arg(lower);
        if (!IsThirdTypeAdjective(lower) && IsThirdTypeAdjectiveInDictionary(lower))
            notes << QStringLiteral("the dictionary reads «%1» as an adjective of the «лисий» type: -ь- before the "
                                    "endings («%2»)")
                         .arg(lower, DeclineSingleWord(lower, 2, 0));
        else if (const QString engine = DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch),
                 checked = CheckAdjectiveByDictionary(lower, engine, 2, 0);
                 checked != engine)
            notes << QStringLiteral("the dictionary reads «%1» as an adjective: genitive «%2» for the engine's «%3»")
                         .arg(lower, checked, engine);
        if (const QString forms = ExplainNounFormsByDictionary(lower, head.animate ? 1 : 0); !forms.isEmpty())
            notes << QStringLiteral("the dictionary reads «%1» as a noun and its regular paradigm in every case: %2")
                         .arg(lower, forms);
    }
    if (head.words.size() > 1) {
        const HeadWord& last = head.words.back();
        const QString lower = LowerEachChar(text.mid(last.start, last.end - last.start));
        if (!head.animate && ProbeAnimacy(lower) != 1 && IsOnlyNounInDictionary(lower)
            && KnownNounAnimacy(lower) == 1)
            notes << QStringLiteral("the dictionary reads «%1» as a living being: the words before it take the "
                                    "accusative of a living being")
                         .arg(lower);
    }
    if (!head.words.isEmpty() && split->tail.size() > 0 && FindBlank(split->tail) < 0) {
        const HeadWord& last = head.words.back();
        const QString lower = LowerEachChar(text.mid(last.start, last.end - last.start));
        if (NamesRelativeOfPerson(lower) && HasSurnameForm(split->tail))
            notes << QStringLiteral("«%1» names a relative: the surname after it is a man's genitive").arg(lower);
    }
    if (!notes.isEmpty())
        split->rule += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
}

void ExplainAgreeingPronouns(const QString& text, const PhraseHead& head, PhraseSplit* split)
{
    QStringList notes;
    for (qsizetype k = 0; k < head.words.size(); ++k) {
        if (!head.words.at(k).declined)
            continue;
        const QString word = text.mid(head.words.at(k).start, head.words.at(k).end - head.words.at(k).start);
        if (DeclinePronounInGroup(text, head, k, 2, 0, 0).isEmpty())
            continue;
        notes << QStringLiteral("«%1» is a pronoun that agrees with its noun: its forms are the pronouns' own, "
                                "in the gender and number it shows, the accusative by the noun's animacy")
                     .arg(LowerEachChar(word));
    }
    for (const HeadWord& word : head.words) {
        const QString lower = LowerEachChar(text.mid(word.start, word.end - word.start));
        if (!word.declined && IsInvariablePossessive(lower))
            notes << QStringLiteral("«%1» is a possessive that never changes: the noun after it heads the phrase")
                         .arg(lower);
    }
    if (!notes.isEmpty())
        split->rule += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
}

} // namespace declension_detail

// With a trace on: which words of the phrase came out as written in the case and
// which changed, and into what, word by word.
static void TraceWordOutcomes(const QString& text, QString out, int fieldCase)
{
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    const QStringList given = text.split(u' ', Qt::SkipEmptyParts);
    const QStringList got = out.split(u' ', Qt::SkipEmptyParts);
    if (fieldCase == 1 || given.size() != got.size()) {
        PhraseTraceNote(QStringLiteral("the phrase comes out as «%1»").arg(out));
        return;
    }
    QStringList kept, changed;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given.at(i) == got.at(i))
            kept << given.at(i);
        else
            changed << QStringLiteral("«%1» → «%2»").arg(given.at(i), got.at(i));
    }
    if (!changed.isEmpty())
        PhraseTraceNote(QStringLiteral("changed: ") + changed.join(QStringLiteral(", ")));
    if (!kept.isEmpty())
        PhraseTraceNote(QStringLiteral("as written in this case: «%1»").arg(kept.join(u' ')));
}

QString DeclinePhrase(const QString& input, int kind, int gender, int fieldCase, int animate)
{
    using namespace declension_detail;
    // With a trace on, the outermost call notes each word's outcome at the end.
    thread_local int tracedDepth = 0;
    if (tracedDepth == 0 && PhraseTracing()) {
        ++tracedDepth;
        const QString out = DeclinePhrase(input, kind, gender, fieldCase, animate);
        --tracedDepth;
        TraceWordOutcomes(TrimmedText(input), out, fieldCase);
        return out;
    }
    const QString text = TrimmedText(input);
    if (text.size() >= kMaxPhraseLength)
        return text;
    // A quoted name («ООО "Ромашка"», «компания «Вега»») keeps its quotes and is not
    // declined: only the words in front of it are.
    const qsizetype quote = FindQuotedName(text);
    if (quote >= 0) {
        const QString head = TrimRight(text.left(quote));
        if (head.isEmpty())
            return text;
        const QString quoted = text.mid(head.size());
        const QString withPerson = kind == kPhraseGeneral ? DeclinePersonAfterQuotedName(quoted, fieldCase) : quoted;
        return DeclineUnquotedPhrase(head, kind, gender, fieldCase, animate)
            + (withPerson != quoted ? withPerson
                                    : DeclineParticipleAfterQuotedName(quoted, head, fieldCase, animate));
    }
    return DeclineUnquotedPhrase(text, kind, gender, fieldCase, animate);
}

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
    if (declines(name.patronymic))
        out.patronymic = IsSecondGivenName(name.patronymic) ? DeclineFirstName(name.patronymic, gender, fieldCase)
                                                            : DeclinePatronymic(name.patronymic, fieldCase);
    return out;
}

QString DeclinePhraseWords(const QString& input, int /*gender*/, int fieldCase, int kind, int animate)
{
    using namespace declension_detail;
    const QString text = TrimmedText(input);
    const bool amount = kind == kPhraseAmountInWords;
    qsizetype space = FindBlank(text);
    if (space < 0)
        return amount ? DeclineNumeralWord(text, fieldCase) : DeclineSingleWord(text, fieldCase, animate);

    QString word = text.left(space).trimmed();
    QString rest = text.mid(space + 1).trimmed();
    int probed = 0;
    QString out;
    out.reserve(text.size() + 16); // declined words grow by a few letters
    for (;;) {
        if (amount) {
            out += DeclineNumeralWord(word, fieldCase);
            out += u' ';
        } else {
            // The animacy of the rest of the phrase: the engine judges it by its last
            // word, the noun the words in front of it go with.
            if (probed != 1 && rest.size() > 2) {
                const QString probe = CharAt(rest, rest.size() - 2) == u' ' ? rest.left(rest.size() - 2) : rest;
                DeclineWord(probe, 0, &g_declScratch, &probed, &g_declScratch);
                if (probed != 1 && (probe.contains(u'ё') || probe.endsWith(u"тель") || probe.endsWith(u"тели")))
                    probed = ProbeAnimacy(LowerEachChar(probe)); // «деловых партнёров», «нового метрдотеля»
                if (probed == 1)
                    animate = 1;
            }
            // An agreeing pronoun takes its form from its table («наша
            // сотрудница»: нашей сотрудницы), the word after it its noun.
            const QString pronoun = word.size() > 4 ? QString()
                                                    : DeclinePronounBeforeNoun(word, LowerEachChar(rest.left(FindBlank(rest))),
                                                                               fieldCase, animate, animate);
            out += pronoun.isEmpty() ? DeclineSingleWord(word, fieldCase, animate) : pronoun;
            out += u' ';
            if (animate == 1)
                probed = 1;
        }
        space = FindBlank(rest);
        if (space < 0)
            break;
        word = rest.left(space).trimmed();
        rest = rest.mid(space + 1).trimmed();
        if (animate == 1 || probed == 1)
            animate = probed = 1;
    }
    if (amount) {
        out += DeclineNumeralWord(rest, fieldCase);
        return out;
    }
    if (probed == 1)
        animate = 1;
    out += DeclineSingleWord(rest, fieldCase, animate);
    return out;
}

int GetPhraseGender(const QString& phrase, int* animate)
{
    using namespace declension_detail;
    QString text = phrase;
    const int split = FindHeadWordEnd(phrase);
    if (split != -1)
        text = phrase.left(split - 2); // the head, without the blank that ends it
    int gender = kDeclMasculine;
    DeclineWord(LowerEachChar(text), 0, &gender, animate ? animate : &g_declScratch, &g_declScratch);
    switch (gender) {
    case kDeclFeminine: return kPhraseFeminine;
    case kDeclNeuter: return kPhraseNeuter;
    case kDeclPlural: return kPhrasePlural;
    default: return kPhraseMasculine;
    }
}

int FindHeadWordEnd(const QString& phrase)
{
    using namespace declension_detail;
    const PhraseHead head = AnalysePhraseHead(phrase);
    return head.tailStart < 0 ? -1 : int(head.tailStart + 2);
}

PhraseSplit ExplainPhraseSplit(const QString& phrase)
{
    using namespace declension_detail;
    const QString text = TrimmedText(phrase);
    // What the decliner records as it declines the phrase in the genitive.
    PhraseTraceScope trace;
    {
        int animate = 0;
        const int gender = GetPhraseGender(text, &animate);
        DeclinePhrase(text, kPhraseGeneral, gender, 2, 0);
    }
    const QStringList taken = trace.notes();
    const PhraseTraceSplit* const tracedHead = trace.split();
    const PhraseTracePause analysis; // the analysis below declines only to compare
    if (PhraseSplit named = ExplainPersonName(text); !named.rule.isEmpty()) {
        named.taken = taken;
        return named;
    }
    const PhraseHead head = AnalysePhraseHead(text);
    PhraseSplit split;
    split.taken = taken;
    split.rule = QString::fromUtf8(head.rule);
    for (const HeadWord& word : head.words) {
        if (!split.head.isEmpty())
            split.head += u' ';
        split.head += text.mid(word.start, word.end - word.start);
        if (!word.declined)
            split.kept += (split.kept.isEmpty() ? QString() : QStringLiteral(" ")) + text.mid(word.start, word.end - word.start);
    }
    if (head.tailStart >= 0)
        split.tail = TrimmedText(text.mid(head.tailStart));
    split.animate = head.animate;
    // The paths taken before the head is looked for.
    if (text.contains(u',') && !text.startsWith(QStringLiteral("г.")) && !DeclineListOfThings(text, 2, 0).isEmpty()) {
        split = PhraseSplit{};
        split.head = text;
        split.rule = QStringLiteral("a list: each member between commas declines whole, in its own gender")
            + ExplainListMembers(text);
        return split;
    }
    if (text.contains(u'\u2014') && !DeclineNameAfterDash(text, 2, 0).isEmpty()) {
        split.rule += QStringLiteral("; the name after the dash names the same place and takes the case");
        return split;
    }
    if (!text.isEmpty() && text.front().isDigit() && !DeclineNumberedPhrase(text, 2, 0).isEmpty()) {
        split = PhraseSplit{};
        split.head = text;
        split.rule = QStringLiteral("a number in digits (its groups of three digits with it) governs the words it counts");
        // A year before «года», a day before a month and a fraction count
        // nothing: the phrase stays in every case, the dative too.
        if (DeclineNumberedPhrase(text, 3, 0) == text)
            split.rule += QStringLiteral("; here it counts nothing (a year, a date, a fraction): the words stay as written");
        else
            split.rule += ExplainCountedNounOfPhrase(text);
        return split;
    }
    if (!text.isEmpty() && !text.front().isDigit() && !DeclineCountedPhrase(text, 2, 0).isEmpty()) {
        split = PhraseSplit{};
        split.head = text;
        split.rule = QStringLiteral("a numeral in words declines and governs the words it counts")
            + ExplainCountedNounOfPhrase(text);
        return split;
    }
    // The head path: the head, the words of it kept and the tail are the ones the
    // decliner took.
    if (tracedHead) {
        split.head = tracedHead->head;
        split.kept = tracedHead->kept;
        split.tail = tracedHead->tail;
        split.rule = tracedHead->rule;
        split.animate = split.animate || tracedHead->animate;
    }
    ExplainDictionaryDecisions(text, head, &split);
    ExplainAgreeingPronouns(text, head, &split);
    if (!DeclinePositionAndSurname(text, 1).isEmpty()) {
        // The last word of the tail is a surname that declines with the position.
        split.rule += QStringLiteral("; the surname after a position declines with it");
        split.animate = true;
    }
    return split;
}
