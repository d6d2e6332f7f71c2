// A person's position in a phrase (phrasepositions.h).
#include "declension/phrasepositions.h"

#include <QList>
#include <QStringList>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasehead.h"
#include "declension/phrasepersons.h"
#include "declension/phrasetext.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace declension_detail {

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
    QString position = TrimRight(text.left(space));
    // Initials before the surname stay as written («директор по развитию Н. В.
    // Ершова»): the position is the words before them.
    QString initials;
    for (qsizetype blank = position.lastIndexOf(u' '); blank > 0; blank = position.lastIndexOf(u' ')) {
        const QString word = position.mid(blank + 1);
        if (word.size() < 2 || word.size() > 4 || word.back() != u'.' || !IsCapital(word.front()))
            break;
        initials = word + u' ' + initials;
        position = TrimRight(position.left(blank));
    }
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
    return DeclineByHead(position, fieldCase, 1) + u' ' + initials + DeclineSurnameParts(surname, gender, fieldCase);
}

} // namespace declension_detail
