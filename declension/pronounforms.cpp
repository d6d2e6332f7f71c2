#include "declension/pronounforms.h"

#include <QList>
#include <array>
#include <iterator>

#include "declension/phraseclasses.h"
#include "declension/wordforms.h"

namespace {

// The forms of one pronoun: columns masculine, feminine, neuter, plural; rows the
// nominative, genitive, dative, accusative, instrumental and prepositional. The
// accusative of the masculine and the plural is null: it is the genitive before a
// living being and the nominative before a thing.
struct Paradigm {
    std::array<std::array<const char16_t*, 6>, 4> forms;
};

// Written with ё where the word has it; a pronoun written without ё gets е back.
const Paradigm kParadigms[] = {
    {{{{u"мой", u"моего", u"моему", nullptr, u"моим", u"моём"},
       {u"моя", u"моей", u"моей", u"мою", u"моей", u"моей"},
       {u"моё", u"моего", u"моему", u"моё", u"моим", u"моём"},
       {u"мои", u"моих", u"моим", nullptr, u"моими", u"моих"}}}},
    {{{{u"твой", u"твоего", u"твоему", nullptr, u"твоим", u"твоём"},
       {u"твоя", u"твоей", u"твоей", u"твою", u"твоей", u"твоей"},
       {u"твоё", u"твоего", u"твоему", u"твоё", u"твоим", u"твоём"},
       {u"твои", u"твоих", u"твоим", nullptr, u"твоими", u"твоих"}}}},
    {{{{u"свой", u"своего", u"своему", nullptr, u"своим", u"своём"},
       {u"своя", u"своей", u"своей", u"свою", u"своей", u"своей"},
       {u"своё", u"своего", u"своему", u"своё", u"своим", u"своём"},
       {u"свои", u"своих", u"своим", nullptr, u"своими", u"своих"}}}},
    {{{{u"наш", u"нашего", u"нашему", nullptr, u"нашим", u"нашем"},
       {u"наша", u"нашей", u"нашей", u"нашу", u"нашей", u"нашей"},
       {u"наше", u"нашего", u"нашему", u"наше", u"нашим", u"нашем"},
       {u"наши", u"наших", u"нашим", nullptr, u"нашими", u"наших"}}}},
    {{{{u"ваш", u"вашего", u"вашему", nullptr, u"вашим", u"вашем"},
       {u"ваша", u"вашей", u"вашей", u"вашу", u"вашей", u"вашей"},
       {u"ваше", u"вашего", u"вашему", u"ваше", u"вашим", u"вашем"},
       {u"ваши", u"ваших", u"вашим", nullptr, u"вашими", u"ваших"}}}},
    {{{{u"сам", u"самого", u"самому", nullptr, u"самим", u"самом"},
       {u"сама", u"самой", u"самой", u"саму", u"самой", u"самой"},
       {u"само", u"самого", u"самому", u"само", u"самим", u"самом"},
       {u"сами", u"самих", u"самим", nullptr, u"самими", u"самих"}}}},
    {{{{u"весь", u"всего", u"всему", nullptr, u"всем", u"всём"},
       {u"вся", u"всей", u"всей", u"всю", u"всей", u"всей"},
       {u"всё", u"всего", u"всему", u"всё", u"всем", u"всём"},
       {u"все", u"всех", u"всем", nullptr, u"всеми", u"всех"}}}},
    {{{{u"этот", u"этого", u"этому", nullptr, u"этим", u"этом"},
       {u"эта", u"этой", u"этой", u"эту", u"этой", u"этой"},
       {u"это", u"этого", u"этому", u"это", u"этим", u"этом"},
       {u"эти", u"этих", u"этим", nullptr, u"этими", u"этих"}}}},
    {{{{u"тот", u"того", u"тому", nullptr, u"тем", u"том"},
       {u"та", u"той", u"той", u"ту", u"той", u"той"},
       {nullptr, u"того", u"тому", nullptr, u"тем", u"том"}, // «то»: a particle far more often
       {u"те", u"тех", u"тем", nullptr, u"теми", u"тех"}}}},
    {{{{u"иной", u"иного", u"иному", nullptr, u"иным", u"ином"},
       {u"иная", u"иной", u"иной", u"иную", u"иной", u"иной"},
       {u"иное", u"иного", u"иному", u"иное", u"иным", u"ином"},
       {u"иные", u"иных", u"иным", nullptr, u"иными", u"иных"}}}},
    {{{{u"один", u"одного", u"одному", nullptr, u"одним", u"одном"},
       {u"одна", u"одной", u"одной", u"одну", u"одной", u"одной"},
       {u"одно", u"одного", u"одному", u"одно", u"одним", u"одном"},
       {u"одни", u"одних", u"одним", nullptr, u"одними", u"одних"}}}},
};

// Whether two words are the same with ё and е taken as one letter.
bool SameIgnoringYo(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode() == u'ё' ? u'е' : a.at(i).unicode();
        const char16_t y = b.at(i).unicode() == u'ё' ? u'е' : b.at(i).unicode();
        if (x != y)
            return false;
    }
    return true;
}

// The paradigm and column whose nominative the word is; the first match (the
// plural «все» before the neuter «всё» is told apart by the caller). Every word of
// a phrase is asked: the first letter picks the paradigms to compare.
const Paradigm* FindParadigm(QStringView lower, int* column)
{
    if (lower.size() < 2 || lower.size() > 4)
        return nullptr;
    // The first letters of the nominatives, one a paradigm, in the table's order.
    static constexpr char16_t kFirstLetters[] = u"мтснвсвэтио";
    static_assert(std::size(kFirstLetters) - 1 == std::size(kParadigms));
    const char16_t first = lower.front().unicode();
    for (size_t i = 0; i < std::size(kParadigms); ++i) {
        if (kFirstLetters[i] != first)
            continue;
        const Paradigm& paradigm = kParadigms[i];
        for (int c = 0; c < 4; ++c) {
            const char16_t* nominative = paradigm.forms[c][0];
            if (nominative && SameIgnoringYo(lower, QStringView(nominative))) {
                *column = c;
                return &paradigm;
            }
        }
    }
    return nullptr;
}

} // namespace

PronounNumber AgreeingPronounNumber(QStringView lower)
{
    if (lower.size() < 2 || lower.size() > 4)
        return PronounNumber::None;
    if (lower == u"все")
        return PronounNumber::NeuterOrPlural;
    int column = 0;
    if (!FindParadigm(lower, &column))
        return PronounNumber::None;
    static constexpr PronounNumber kColumns[4] = {PronounNumber::Masculine, PronounNumber::Feminine,
                                                  PronounNumber::Neuter, PronounNumber::Plural};
    return kColumns[column];
}

QString DeclineAgreeingPronoun(QStringView lower, int fieldCase, int animate, PronounNumber number)
{
    if (fieldCase < 1 || fieldCase > 7)
        return {};
    int column = 0;
    const Paradigm* paradigm = FindParadigm(lower, &column);
    if (!paradigm)
        return {};
    switch (number) {
    case PronounNumber::Masculine: column = 0; break;
    case PronounNumber::Feminine: column = 1; break;
    case PronounNumber::Neuter: column = 2; break;
    case PronounNumber::Plural: column = 3; break;
    case PronounNumber::None:
    case PronounNumber::NeuterOrPlural:
        if (lower == u"все")
            column = 3; // «все» without a noun that says otherwise: the plural
        break;
    }
    static constexpr int kRows[8] = {0, 0, 1, 2, 3, 3, 4, 5}; // field case → row
    const char16_t* form = paradigm->forms[column][kRows[fieldCase]];
    if (!form) {
        // The accusative of the masculine and the plural: by the noun's animacy;
        // the neuter «то» is no pronoun here.
        if (kRows[fieldCase] != 3 || column == 2)
            return {};
        form = paradigm->forms[column][animate == 1 ? 1 : 0];
    }
    QString out = QString::fromUtf16(form);
    if (!lower.contains(u'ё'))
        out.replace(u'ё', u'е');
    return out;
}

namespace {

// Whether the dictionary reads the noun in the nominative only as a neuter singular.
bool IsOnlyNeuterSingular(const QString& nounLower)
{
    bool neuter = false;
    for (const WordReading& r : GetWordReadings(nounLower)) {
        if (r.partOfSpeech != kWordNoun || r.grammaticalCase != kWordNominative)
            continue;
        if (r.plural || r.gender != kWordNeuter)
            return false;
        neuter = true;
    }
    return neuter;
}

} // namespace

QString DeclinePronounBeforeNoun(const QString& word, const QString& nounLower, int fieldCase, int callerAnimate,
                                 int probedAnimate)
{
    if (word.size() < 2 || word.size() > 4)
        return {};
    for (const QChar ch : word)
        if (!ch.isLetter())
            return {};
    const QString lower = word.toLower();
    const PronounNumber number = AgreeingPronounNumber(lower);
    if (number == PronounNumber::None)
        return {};
    const PronounNumber resolved = number == PronounNumber::NeuterOrPlural && IsOnlyNeuterSingular(nounLower)
        ? PronounNumber::Neuter
        : number == PronounNumber::NeuterOrPlural ? PronounNumber::Plural
                                                  : number;
    int animate = callerAnimate == 1 ? 1 : probedAnimate;
    const bool accusative = fieldCase == 4 || fieldCase == 5;
    if (accusative && callerAnimate != 1
        && (resolved == PronounNumber::Masculine || resolved == PronounNumber::Plural)) {
        const int known = DictionaryNounAnimacy(nounLower);
        if (known != -1)
            animate = known;
    }
    QString out = DeclineAgreeingPronoun(lower, fieldCase, animate, resolved);
    if (!out.isEmpty() && word.front().isUpper())
        out[0] = out.at(0).toUpper();
    return out;
}

bool PronounAgreesWithNoun(QStringView lower, const QList<WordReading>& nounReadings)
{
    const PronounNumber number = AgreeingPronounNumber(lower);
    if (number == PronounNumber::None)
        return false;
    for (const WordReading& r : nounReadings) {
        if (r.partOfSpeech != kWordNoun || r.grammaticalCase != kWordNominative)
            continue;
        const bool agrees = r.plural
            ? number == PronounNumber::Plural || number == PronounNumber::NeuterOrPlural
            : r.gender == kWordNoGender
                || (r.gender == kWordMasculine && number == PronounNumber::Masculine)
                || (r.gender == kWordFeminine && number == PronounNumber::Feminine)
                || (r.gender == kWordNeuter
                    && (number == PronounNumber::Neuter || number == PronounNumber::NeuterOrPlural));
        if (agrees)
            return true;
    }
    return false;
}

bool IsInvariablePossessive(QStringView lower)
{
    return lower == u"его" || lower == u"её" || lower == u"ее" || lower == u"их";
}
