// The noun a number counts, put in the plural of a case by its plural stem, each
// form confirmed by the dictionary of word forms.
#include "declension/countednouns.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include "declension/wordforms.h"

namespace {

bool IsStemVowel(QChar ch)
{
    return QStringView(u"аеёиоуыэюя").contains(ch);
}

// Whether the dictionary reads the word as a noun in the number and the case.
bool ReadsAsNoun(QStringView word, bool plural, int dictionaryCase)
{
    for (const WordReading& r : GetWordReadings(word))
        if (r.partOfSpeech == kWordNoun && r.plural == plural && r.grammaticalCase == dictionaryCase)
            return true;
    return false;
}

// Whether the written form is the one the number asks: the genitive plural after
// пять and more; the genitive singular or the nominative plural after два to
// четыре. `gender` gets the gender of the singular the dictionary reads (none for
// a plural only).
bool IsFormTheNumberAsks(const QString& lower, bool afterFive, int* gender)
{
    if (afterFive)
        return ReadsAsNoun(lower, true, kWordGenitive);
    bool found = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech != kWordNoun)
            continue;
        if (!r.plural && r.grammaticalCase == kWordGenitive) {
            if (!found || *gender == kWordNoGender)
                *gender = r.gender;
            found = true;
        } else if (r.plural && r.grammaticalCase == kWordNominative) {
            found = true;
        }
    }
    return found;
}

// A candidate plural stem: its endings' softness, and the genitive plural of a
// rival word with the same dative that rules the stem out when the dictionary
// knows it («гостам» is the dative of «гост», whose genitive is «гостов», not
// «гостей»).
struct StemCandidate {
    QString stem;
    bool soft = false;
    QString rival;
};

// The stems a genitive plural may have before its plural endings, the likeliest
// first: «отлетов» отлет-, «месяцев» месяц-, «братьев» брать-, «статей» стать-,
// «аллей» алле-, «рублей» рубл-, «ножей» нож-, «агломераций» агломераци-, «бесчеловечий»
// бесчеловечь-, «недель» недел-, «кустод» кустод-, and a fleeting vowel of the
// zero ending dropped, or standing for ь or й: «харчевен» харчевн-, «мялен»
// мяльн-, «копеек» копейк-.
QList<StemCandidate> StemsOfGenitivePlural(const QString& lower)
{
    QList<StemCandidate> stems;
    if (lower.size() < 3)
        return stems;
    const QChar last = lower.back();
    const auto both = [&stems](const QString& stem) {
        stems << StemCandidate{stem, false, {}} << StemCandidate{stem, true, {}};
    };
    if (lower.endsWith(u"ов")) {
        stems << StemCandidate{lower.chopped(2), false, {}};
    } else if (lower.endsWith(u"ев") || lower.endsWith(u"ёв")) {
        both(lower.chopped(2));
    } else if (lower.endsWith(u"ей")) {
        // Then «статей», «семей»: стать-, семь- before стат-, сем- (стать, сема),
        // unless the stem with ь has a genitive of its own in -ий («гостий»);
        // the stem without ь, soft or hard, unless it has one in -ев or -ов
        // («судов»); стать- at last («судей»: судь-).
        const QString stem = lower.chopped(2);
        const QString withSoftSign = stem + u'ь';
        stems << StemCandidate{lower.chopped(1), true, {}}; // «аллей», «идей»: алле-, иде- (аллея, идея)
        stems << StemCandidate{withSoftSign, true, stem + QStringLiteral("ий")}
              << StemCandidate{stem, true, stem + QStringLiteral("ев")}
              << StemCandidate{stem, false, stem + QStringLiteral("ов")} << StemCandidate{withSoftSign, true, {}};
    } else if (lower.endsWith(u"ий")) {
        stems << StemCandidate{lower.chopped(1), true, {}} << StemCandidate{lower.chopped(2) + u'ь', true, {}};
    } else if (last == u'ь') {
        stems << StemCandidate{lower.chopped(1), true, {}};
    } else if (!IsStemVowel(last) && last != u'й') {
        stems << StemCandidate{lower, false, {}};
        const QChar before = lower.at(lower.size() - 2);
        if ((before == u'о' || before == u'е' || before == u'ё') && lower.size() >= 4) {
            const QString head = lower.left(lower.size() - 2);
            if (!IsStemVowel(head.back())) {
                both(head + last); // «сделок» сделк-, «харчевен» харчевн-
                both(head + u'ь' + last); // «мялен» мяльн-, «каротелек» каротельк-
            } else {
                stems << StemCandidate{head + u'й' + last, false, {}}; // «копеек» копейк-
            }
        }
    }
    return stems;
}

// The stem of a genitive singular or a nominative plural: «экземпляра»
// экземпляр-, «дня» дн-, «агломерации» агломераци-, «места» мест-; after a
// consonant and -а also with -овь before it and with ь after it («сына»:
// сыновья; «брата», «стула»: братья, стулья).
QList<StemCandidate> StemsOfGenitiveSingular(const QString& lower)
{
    QList<StemCandidate> stems;
    if (lower.size() < 3 || !QStringView(u"аяиы").contains(lower.back()))
        return stems;
    // After -я, and after -и but for г, к, х and the hushing letters, the soft
    // endings first («поля»: полям, not «полам» of «пол»).
    const QString stem = lower.chopped(1);
    const bool softFirst = lower.endsWith(u'я')
        || (lower.endsWith(u'и') && !QStringView(u"гкхжшчщ").contains(stem.back()));
    const bool consonantAndA = lower.size() >= 4 && lower.endsWith(u'а') && !IsStemVowel(stem.back());
    if (consonantAndA)
        stems << StemCandidate{stem + QStringLiteral("овь"), true, {}}; // «сына»: сыновья, not «сыны»
    stems << StemCandidate{stem, softFirst, {}} << StemCandidate{stem, !softFirst, {}};
    if (consonantAndA) {
        stems << StemCandidate{stem + u'ь', true, {}};
        // A plural in -ья whose stem ends in another consonant: «друга» друзья,
        // «сука» сучья.
        if (stem.endsWith(u'г'))
            stems << StemCandidate{stem.chopped(1) + QStringLiteral("зь"), true, {}};
        else if (stem.endsWith(u'к'))
            stems << StemCandidate{stem.chopped(1) + QStringLiteral("чь"), true, {}};
    }
    return stems;
}

// The first stem whose dative plural the dictionary reads as a noun and whose
// rival it does not know, with the softness of its endings.
CountedNounStem FirstStemWithDative(const QList<StemCandidate>& stems)
{
    for (const StemCandidate& candidate : stems) {
        const QString dative = candidate.stem + (candidate.soft ? QStringLiteral("ям") : QStringLiteral("ам"));
        if (ReadsAsNoun(dative, true, kWordDative)
            && (candidate.rival.isEmpty() || !ReadsAsNoun(candidate.rival, true, kWordGenitive)))
            return {candidate.stem, candidate.soft};
    }
    return {};
}

// The genitive plural of a stem found from a genitive singular, as the dictionary
// confirms it: -ов, -ев, -ей, -й after и, a zero ending with or without a soft
// sign and with a fleeting vowel before its last consonant.
QString GenitivePluralOfStem(const CountedNounStem& found, int gender)
{
    const QString& stem = found.stem;
    QStringList endings; // -ов, -ей, -ев
    QStringList zero; // no ending: bare or with ь, -ий, a fleeting vowel
    if (found.soft) {
        endings << stem + QStringLiteral("ей") << stem + QStringLiteral("ев");
        if (stem.endsWith(u'и') || stem.endsWith(u'ь'))
            zero << stem.chopped(1) + QStringLiteral("ий"); // «здания» зданий, «подклювья» подклювий
        if (stem.endsWith(u'ь'))
            endings << stem.chopped(1) + QStringLiteral("ей"); // «сыновья» сыновей
        zero << stem + u'ь'; // «недели» недель
    } else {
        endings << stem + QStringLiteral("ов") << stem + QStringLiteral("ей") << stem + QStringLiteral("ев");
        zero << stem; // «места» мест
    }
    if (stem.size() >= 3 && !IsStemVowel(stem.back())) {
        const QChar last = stem.back();
        const QChar before = stem.at(stem.size() - 2);
        const QString head = stem.left(stem.size() - 2);
        if (before == u'й' || before == u'ь') {
            zero << head + u'е' + last; // «копейки» копеек, «мяльни» мялен
        } else if (!IsStemVowel(before)) {
            zero << head + before + u'о' + last << head + before + u'е' + last; // «сделки», «харчевни»
        }
    }
    // A masculine noun mostly ends in -ов, -ев, -ей («экземпляров», «дней»), a
    // feminine or a neuter one in none («недель», «мест», «сделок»).
    const QStringList candidates = gender == kWordMasculine ? endings + zero : zero + endings;
    for (const QString& form : candidates)
        if (ReadsAsNoun(form, true, kWordGenitive))
            return form;
    return {};
}

// The plural form of the stem for the dictionary case, checked in the dictionary:
// the endings of the stem's softness; the instrumental also in -ьми («детьми»,
// «людьми»).
QString PluralFormOfStem(const CountedNounStem& found, int dictionaryCase)
{
    QStringList candidates;
    const QString vowel = found.soft ? QStringLiteral("я") : QStringLiteral("а");
    switch (dictionaryCase) {
    case kWordDative:
        candidates << found.stem + vowel + u'м';
        break;
    case kWordInstrumental:
        // «дочерьми», «детьми», «людьми» before «дочерями».
        candidates << found.stem + QStringLiteral("ьми") << found.stem + vowel + QStringLiteral("ми");
        break;
    case kWordPrepositional:
        candidates << found.stem + vowel + u'х';
        break;
    default:
        break;
    }
    for (const QString& form : candidates)
        if (ReadsAsNoun(form, true, dictionaryCase))
            return form;
    return {};
}

} // namespace

CountedNounStem FindCountedNounStem(const QString& lower, bool afterFive)
{
    // «лет» is the genitive plural of «год» after a count, not of «лето»: the
    // callers decline it by «годы».
    int gender = kWordNoGender;
    if (lower.size() < 3 || lower == u"лет" || !IsFormTheNumberAsks(lower, afterFive, &gender))
        return {};
    CountedNounStem found = FirstStemWithDative(afterFive ? StemsOfGenitivePlural(lower) : StemsOfGenitiveSingular(lower));
    found.gender = gender;
    return found;
}

QString CountedNounOfPluralInYa(const QString& lower, int fieldCase)
{
    const int dictionaryCase = DictionaryCaseOfField(fieldCase);
    if (dictionaryCase == 0 || dictionaryCase == kWordNominative || dictionaryCase == kWordAccusative
        || lower.size() < 4 || !lower.endsWith(u'а') || IsStemVowel(lower.at(lower.size() - 2)))
        return {};
    int gender = kWordNoGender;
    if (!IsFormTheNumberAsks(lower, false, &gender))
        return {};
    // The dictionary groups both plurals under one word and tells neither the
    // usual one: a neuter noun's plural in -ья is the usual one («деревья»,
    // «перья», «крылья»; «дерева», «крыла» are old). Of the masculine nouns the
    // plural in -ья is the usual one of these alone; «листья» and «листы», «зубья»
    // and «зубы» name other things, and the plural in -ы of those stands.
    static const char16_t* const kMasculineInYa[] = {u"стула", u"колоса", u"клина", u"бруса", u"прута",
                                                     u"лоскута"};
    bool listed = false;
    for (const char16_t* word : kMasculineInYa)
        listed = listed || lower == QStringView(word);
    if (gender != kWordNeuter && !listed)
        return {};
    const CountedNounStem found{lower.chopped(1) + u'ь', true, gender};
    if (!ReadsAsNoun(QString(found.stem + u'я'), true, kWordNominative))
        return {};
    return dictionaryCase == kWordGenitive ? GenitivePluralOfStem(found, gender) : PluralFormOfStem(found, dictionaryCase);
}

QString CountedNounInCase(const QString& lower, bool afterFive, int fieldCase)
{
    const int dictionaryCase = DictionaryCaseOfField(fieldCase);
    if (dictionaryCase == 0)
        return {};
    const CountedNounStem found = FindCountedNounStem(lower, afterFive);
    if (found.isEmpty())
        return {};
    if (dictionaryCase == kWordNominative || dictionaryCase == kWordAccusative)
        return lower;
    if (dictionaryCase == kWordGenitive)
        return afterFive ? lower : GenitivePluralOfStem(found, found.gender);
    return PluralFormOfStem(found, dictionaryCase);
}

bool IsMonthInGenitive(const QString& lower)
{
    // The twelve months: a closed class, listed; the dictionary reads them as
    // nouns that a number may count.
    static const char16_t* const kMonths[] = {u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
                                              u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря"};
    for (const char16_t* month : kMonths)
        if (lower == QStringView(month))
            return true;
    return false;
}

bool IsPluralNounOfCase(const QString& form, int fieldCase)
{
    const int dictionaryCase = DictionaryCaseOfField(fieldCase);
    return dictionaryCase != 0 && ReadsAsNoun(form, true, dictionaryCase);
}

QString ExplainCountedNoun(const QString& lower, bool afterFive)
{
    const CountedNounStem found = FindCountedNounStem(lower, afterFive);
    if (found.isEmpty())
        return {};
    if (afterFive)
        return QStringLiteral("the dictionary reads «%1» as the genitive plural a count asks; its plural stem «%2-» "
                              "gives the plural of the case («%3»)")
            .arg(lower, found.stem, found.stem + (found.soft ? QStringLiteral("ям") : QStringLiteral("ам")));
    return QStringLiteral("the dictionary reads «%1» as the genitive singular or nominative plural a count asks; "
                          "where it does not know the engine's plural, the plural stem «%2-» gives it («%3»)")
        .arg(lower, found.stem, found.stem + (found.soft ? QStringLiteral("ям") : QStringLiteral("ам")));
}
