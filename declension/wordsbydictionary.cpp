#include "declension/wordsbydictionary.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include <QList>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"

namespace {

// Comparisons with a literal written out in place: the tests below turn away most
// words the phrase layer asks, and cost no call into the string library.
bool StartsWithLetters(QStringView word, std::u16string_view head)
{
    return word.size() >= qsizetype(head.size())
        && std::u16string_view(word.utf16(), head.size()) == head;
}

bool EndsWithLetters(QStringView word, std::u16string_view tail)
{
    return word.size() >= qsizetype(tail.size())
        && std::u16string_view(word.utf16() + word.size() - qsizetype(tail.size()), tail.size()) == tail;
}

qsizetype IndexOfYo(QStringView word)
{
    for (qsizetype i = 0; i < word.size(); ++i)
        if (word.at(i) == u'ё')
            return i;
    return -1;
}

} // namespace

bool IsIndeclinableInDictionary(QStringView word)
{
    const QList<WordReading>& readings = GetWordReadings(word);
    if (readings.isEmpty())
        return false;
    for (const WordReading& reading : readings)
        if (!reading.indeclinable)
            return false;
    return true;
}

bool IsHalfOfCompound(QStringView lowerWord)
{
    // «пол» before a consonant: «полоса», «поляна» are words of their own.
    if (lowerWord.size() < 6 || !StartsWithLetters(lowerWord, u"пол")
        || QStringView(u"аеёиоуыэюя").contains(lowerWord.at(3)))
        return false;
    bool genitive = false;
    for (const WordReading& reading : GetWordReadings(lowerWord.mid(3)))
        genitive = genitive
            || (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordGenitive && !reading.plural);
    if (!genitive)
        return false;
    // The compound is a neuter singular (or of no gender): «полтины» is the plural
    // of «полтина».
    for (const WordReading& reading : GetWordReadings(lowerWord))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative && !reading.plural
            && (reading.gender == kWordNoGender || reading.gender == kWordNeuter))
            return true;
    return false;
}

QString DeclineHalfOfCompound(const QString& lowerWord, int fieldCase)
{
    const int wordCase = DictionaryCaseOfField(fieldCase);
    if (wordCase == 0 || wordCase == kWordNominative || wordCase == kWordAccusative || lowerWord.size() < 5)
        return lowerWord;
    const QString genitive = lowerWord.mid(3);
    const QString stem = genitive.chopped(1);
    const QChar last = genitive.back();
    // The endings the noun may take in the case, by the ending of its genitive: -а/-я
    // a masculine or neuter noun, -ы/-и a feminine one (-и also of a noun in -ь).
    const bool masculineOrNeuter = last == u'а' || last == u'я';
    if (!masculineOrNeuter && last != u'ы' && last != u'и')
        return lowerWord;
    const bool soft = last == u'я';
    std::vector<const char16_t*> endings;
    switch (wordCase) {
    case kWordGenitive:
        endings = {u""};
        break;
    case kWordDative:
        endings = masculineOrNeuter ? std::vector<const char16_t*>{soft ? u"ю" : u"у"}
                                    : std::vector<const char16_t*>{u"е", u"и"};
        break;
    case kWordInstrumental:
        endings = masculineOrNeuter ? (soft ? std::vector<const char16_t*>{u"ем"}
                                            : std::vector<const char16_t*>{u"ом", u"ем"})
                                    : std::vector<const char16_t*>{u"ой", u"ей", u"ью"};
        break;
    default: // the prepositional
        endings = masculineOrNeuter ? std::vector<const char16_t*>{u"е"}
                                    : std::vector<const char16_t*>{u"е", u"и"};
        break;
    }
    for (const char16_t* ending : endings) {
        const QString candidate = wordCase == kWordGenitive
            ? QStringLiteral("полу") + genitive
            : QStringLiteral("полу") + stem + QString::fromUtf16(ending);
        for (const WordReading& reading : GetWordReadings(candidate))
            if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == wordCase && !reading.plural)
                return candidate;
    }
    return lowerWord;
}

bool IsOnlyNounInDictionary(QStringView lowerWord)
{
    bool noun = false;
    for (const WordReading& reading : GetWordReadings(lowerWord)) {
        if (reading.partOfSpeech != kWordNoun)
            return false;
        noun = noun || reading.grammaticalCase == kWordNominative;
    }
    return noun;
}

bool NamesRelativeOfPerson(QStringView lowerWord)
{
    // The relation by the lexicon's one list; where the dictionary knows the word
    // it then confirms an animate noun, so that a word of another meaning on the
    // same stem («мата», «теста») is not taken. A word it does not hold
    // («удочеритель»), or no dictionary, leaves the list to decide alone.
    if (!IsRelativeNounForm(lowerWord))
        return false;
    const QList<WordReading>& readings = GetWordReadings(lowerWord);
    if (readings.isEmpty())
        return true;
    for (const WordReading& reading : readings)
        if (reading.partOfSpeech == kWordNoun && reading.animate)
            return true;
    return false;
}

bool IsGenitiveOfMansFirstName(const QString& word)
{
    if (word.size() < 4 || !word.front().isUpper() || !word.back().isLower())
        return false;
    const QChar last = word.back();
    const QString stem = word.chopped(1);
    // A man's name in -а or -я: Никиты, Фомы (Никита, Фома), Ильи, Луки (Илья,
    // Лука); never a name the list knows as written («Нелли»).
    if (last == u'ы' || last == u'и') {
        if (GetFirstNameGender(word) != -1)
            return false;
        if (last == u'и' && GetFirstNameGender(stem + u'я') == kPhraseMasculine)
            return true;
        const bool afterVelar = QStringView(u"гкхжшчщ").contains(stem.back());
        return (last == u'ы' || afterVelar) && GetFirstNameGender(stem + u'а') == kPhraseMasculine;
    }
    if (last != u'а' && last != u'я')
        return false;
    // A man's name the list holds as written is its own nominative: «Лёва» is no
    // form of «Лев» (Льва).
    if (GetFirstNameGender(word) == kPhraseMasculine)
        return false;
    if (last == u'а') {
        if (GetFirstNameGender(stem) == kPhraseMasculine)
            return true;
        // A vowel the other forms drop: Павла (Павел), Льва (Лев); never a
        // woman's name the list knows («Ольга» is no form of «Олег»).
        const qsizetype n = stem.size();
        if (n < 3 || QStringView(u"аеёиоуыэюяйь").contains(stem.back()) || GetFirstNameGender(word) != -1)
            return false;
        const QString withVowel = n == 3 && stem.at(1) == u'ь' ? stem.left(1) + u'е' + stem.back()
                                                               : stem.left(n - 1) + u'е' + stem.back();
        return GetFirstNameGender(withVowel) == kPhraseMasculine;
    }
    // Андрея, Игоря: the nominative ends in -й or -ь.
    return GetFirstNameGender(stem + u'й') == kPhraseMasculine || GetFirstNameGender(stem + u'ь') == kPhraseMasculine;
}

QString DeclineKeptWordWithYo(const QString& lower, const QString& declined, int fieldCase, int* animate)
{
    // The engine gives the word back as written, or spelt with е: of the word's
    // length, which settles most words before the ё is looked for.
    if (fieldCase == 1 || declined.size() != lower.size())
        return declined;
    const qsizetype yo = IndexOfYo(lower);
    if (yo < 0)
        return declined;
    QString plain = lower;
    plain.replace(u'ё', u'е');
    if (declined != lower && declined != plain)
        return declined;
    const int wanted = DictionaryCaseOfField(fieldCase);
    if (wanted == 0)
        return declined;
    int plainAnimate = animate ? *animate : 0;
    QString form = DeclineWord(plain, fieldCase, &g_declScratch, &plainAnimate, &g_declScratch);
    if (form == plain || form.size() <= yo || form.at(yo) != u'е')
        return declined;
    bool read = false;
    for (const WordReading& reading : GetWordReadings(form))
        read = read || reading.grammaticalCase == wanted;
    if (!read)
        return declined;
    form[yo] = u'ё';
    if (animate)
        *animate = plainAnimate;
    return form;
}

bool IsPersonInTelByDictionary(QStringView lowerWord)
{
    if (!EndsWithLetters(lowerWord, u"тель") && !EndsWithLetters(lowerWord, u"тели"))
        return false;
    bool person = false;
    for (const WordReading& reading : GetWordReadings(lowerWord)) {
        if (reading.partOfSpeech != kWordNoun)
            continue;
        if (reading.inanimate || reading.properName || (!reading.plural && reading.gender != kWordMasculine))
            return false; // a thing, a name, or a woman («нетель»)
        person = person || reading.animate;
    }
    return person;
}

int ProbeAnimacy(const QString& lower)
{
    int animate = 0;
    DeclineWord(lower, 0, &g_declScratch, &animate, &g_declScratch);
    if (animate != 1 && IndexOfYo(lower) >= 0) {
        QString plain = lower;
        plain.replace(u'ё', u'е');
        DeclineWord(plain, 0, &g_declScratch, &animate, &g_declScratch);
    }
    if (animate != 1 && IsPersonInTelByDictionary(lower))
        animate = 1;
    return animate;
}
