// Phrases a number governs (phrasenumbers.h).
#include "declension/phrasenumbers.h"

#include <QStringList>

#include "declension/countednouns.h"
#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/nounsbydictionary.h"
#include "declension/numeralwords.h"
#include "declension/phraseclasses.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasehead.h"
#include "declension/phrasetext.h"
#include "declension/phrasetrace.h"
#include "declension/pronounforms.h"
#include "declension/wordforms.h"

namespace declension_detail {

namespace {

// With a trace on, the rule the numbers path took, written where it takes it: a
// path that keeps the words after the number says so, never that it governed them.
void NoteNumberRule(const char* note)
{
    if (PhraseTracing())
        PhraseTraceNote(QString::fromUtf8(note));
}

constexpr char kNumeralGoverns[] = "a numeral in words declines and governs the words it counts";
constexpr char kNumberGoverns[] = "a number in digits (its groups of three digits with it) governs the words it counts";

// A numeral word in the case, its capital kept.
QString DeclineNumeralKeepingCapital(const QString& word, const QString& lower, int fieldCase)
{
    if (IsCapital(word.back()))
        return word; // a word in capitals stays, as every such word does
    const QString declined = DeclineNumeralWord(lower, fieldCase);
    return IsCapital(word.front()) ? CapitalizeFirstLetter(declined) : (declined == lower ? word : declined);
}

// Whether a word after a numeral is an adjective in the plural («рабочих», «полных»,
// «большие»).
bool IsPluralAdjectiveForm(const QString& lower)
{
    return lower.size() >= 4 && EndsWithAny(lower, {u"их", u"ых", u"ие", u"ые"});
}

// The nominative plural of a word written as a numeral asks for it: the genitive
// singular after два to четыре («экземпляра», «дня», «недели»), the genitive
// plural after пять and more («процентов», «дней», «суток»); adjectives in either
// plural form. A form is taken only when the word engine declines it as that
// plural; empty when none is found, and the word then stays as written.
QString CountedNominativePlural(const QString& lower, bool afterFive)
{
    if (IsPluralAdjectiveForm(lower)) {
        if (lower.endsWith(QStringLiteral("их")))
            return lower.chopped(2) + QStringLiteral("ие");
        if (lower.endsWith(QStringLiteral("ых")))
            return lower.chopped(2) + QStringLiteral("ые");
        return lower;
    }
    if (lower.size() < 2)
        return {};
    const auto pluralEnding = [](const QString& stem) {
        const QChar last = stem.isEmpty() ? QChar() : stem.back();
        return QStringView(u"гкхжшчщаеиоуяюэй").contains(last) ? stem + u'и' : stem + u'ы';
    };
    QStringList candidates;
    if (!afterFive) {
        if (lower.endsWith(QStringLiteral("ия")) || lower.endsWith(u'и') || lower.endsWith(u'ы'))
            candidates << lower; // «здания», «недели», «работы»
        else if (lower.endsWith(u'я'))
            candidates << lower.chopped(1) + u'и'; // «дня», «рубля»
        else if (EndsWithAny(lower, {u"анина", u"янина"}))
            candidates << lower.chopped(3) + u'е'; // «гражданина»: «граждане»
        else if (lower.endsWith(u'а'))
            candidates << lower << pluralEnding(lower.chopped(1)); // «места»; «экземпляра», «участка»
        for (const QString& plural : candidates) {
            int gender = 0;
            DeclineWord(plural, 2, &gender, &g_declScratch, &g_declScratch);
            if (gender == kDeclPlural && !(plural == lower && lower.endsWith(u'а') && IsAdjectivalWord(lower)))
                return plural;
        }
        return {};
    }
    // A word the dictionary knows, in no reading a genitive plural, is no count
    // after пять («изоморфизм», «тобогган»): the engine's guess of a plural whose
    // genitive it would be does not overrule the dictionary.
    if (const QList<WordReading>& readings = GetWordReadings(lower); !readings.isEmpty()) {
        bool genitivePlural = false;
        for (const WordReading& r : readings)
            genitivePlural = genitivePlural || (r.plural && r.grammaticalCase == kWordGenitive);
        if (!genitivePlural)
            return {};
    }
    if (EndsWithAny(lower, {u"ов", u"ев", u"ёв"}))
        candidates << pluralEnding(lower.chopped(2)); // «процентов», «месяцев», «участков»
    if (lower.endsWith(QStringLiteral("ей")))
        candidates << lower.chopped(2) + u'и'; // «дней», «рублей»
    const QChar last = lower.back();
    const QChar before = lower.at(lower.size() - 2);
    if (lower == u"лет")
        candidates << QStringLiteral("годы"); // the genitive plural of «год»
    if (last == u'ь') {
        candidates << lower.chopped(1) + u'и'; // «недель»
    } else if (!QStringView(u"аеёиоуыэюяй").contains(last)) {
        // A vowel between the last two consonants drops («суток», «сделок») or
        // stands for й («копеек»).
        if ((before == u'о' || before == u'е') && lower.size() >= 4) {
            const QChar third = lower.at(lower.size() - 3);
            const QString stem = QStringView(u"аеёиоуыэюя").contains(third)
                ? lower.left(lower.size() - 2) + u'й' + last
                : lower.left(lower.size() - 2) + last;
            candidates << stem + u'и' << stem + u'ы';
        }
        candidates << lower + u'ы' << lower + u'и' << lower + u'а'; // «работ», «мест»
        if (EndsWithAny(lower, {u"ан", u"ян"}))
            candidates << lower + u'е'; // «граждан»
    }
    for (const QString& plural : candidates) {
        if (DeclineWord(plural, 2, &g_declScratch, &g_declScratch, &g_declScratch) == lower)
            return plural;
    }
    return {};
}

// Whether the words a numeral counts name living beings: the noun they count, put
// in the nominative plural, as the engine knows it («учредителя»: учредители).
bool CountsLivingBeings(const QStringList& counted, bool afterFive)
{
    for (const QString& word : counted) {
        const QString lower = LowerEachChar(word);
        if (IsPluralAdjectiveForm(lower))
            continue;
        const QString plural = CountedNominativePlural(lower, afterFive);
        if (!plural.isEmpty() && NounNamesLivingBeing(plural))
            return true;
        // A plural of another stem than the engine's guess («брата»: братья,
        // «сына»: сыновья): the counted form itself, where the dictionary reads it
        // as a living being's noun in every reading, one of them the genitive a
        // count asks.
        bool genitive = false;
        for (const WordReading& r : GetWordReadings(lower)) {
            if (r.partOfSpeech != kWordNoun || r.properName || !r.animate)
                return false;
            genitive = genitive || r.grammaticalCase == kWordGenitive;
        }
        return genitive;
    }
    return false;
}

// The words a numeral of the agreement counts (not «один»): as written in the
// nominative and accusative, in the plural of the case in the others; the first
// word that is no adjective is the counted noun, and what follows it keeps its
// case. The genitive plural of «год» after a count is «лет».
QString DeclineCountedWords(const QStringList& rest, int agreement, int fieldCase, int animate)
{
    const bool asWritten = fieldCase < 2 || fieldCase > 7 || fieldCase == 4 || fieldCase == 5;
    QString out;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (!out.isEmpty())
            out += u' ';
        const QString& word = rest.at(i);
        const QString lower = LowerEachChar(word);
        const bool adjective = i + 1 < rest.size() && IsPluralAdjectiveForm(lower);
        const bool afterFive = agreement == kNumeralFiveAndMore;
        const bool declines = !asWritten && !IsCapital(word.back()) && IsLetterChar(word.back());
        // The counted noun in a genitive plural by its plural stem, where the
        // dictionary confirms it («агломераций», «отлетов», «харчевен»).
        QString declined = declines && !adjective && afterFive ? CountedNounInCase(lower, true, fieldCase) : QString();
        // A noun whose usual plural is in -ья beside another the dictionary lists
        // («двух деревьев», «двух стульев»): that plural before the engine's.
        if (declined.isEmpty() && declines && !adjective && !afterFive)
            declined = CountedNounOfPluralInYa(lower, fieldCase);
        if (declined.isEmpty() && declines) {
            const QString plural = CountedNominativePlural(lower, afterFive);
            if (!plural.isEmpty()) {
                declined = plural == u"годы" && fieldCase == 2
                    ? QStringLiteral("лет")
                    : DeclineWord(plural, fieldCase, &g_declScratch, &animate, &g_declScratch);
            }
            // After два to четыре the engine's plural stands where the dictionary
            // confirms it, else the plural stem of the noun gives it («братьев»).
            if (!afterFive && !adjective && (declined.isEmpty() || !IsPluralNounOfCase(declined, fieldCase))) {
                const QString counted = CountedNounInCase(lower, false, fieldCase);
                if (!counted.isEmpty())
                    declined = counted;
            }
        }
        if (declined.isEmpty())
            out += word;
        else
            out += IsCapital(word.front()) ? CapitalizeFirstLetter(declined) : declined;
        if (!adjective) {
            // The counted noun ends the group: the rest keeps its case.
            for (qsizetype j = i + 1; j < rest.size(); ++j)
                out += u' ' + rest.at(j);
            break;
        }
    }
    return out;
}

// An ordinal after cardinal words makes one compound ordinal with them («двадцать
// первое число», «сто третий»): an adjective in the nominative singular, which no
// count of two and more governs.
bool IsOrdinalAfterCardinal(const QString& lower)
{
    return EndsWithAny(lower, {u"ый", u"ий", u"ой", u"ая", u"ое", u"ья", u"ье"}) && IsAdjectivalWord(lower);
}

// «один» or «одни» (as written) before the words it counts (`rest`) in the
// accusative, its animacy the noun's that ends their head; `declined` when the word
// is no such pronoun.
QString DeclineOneBeforeNoun(const QString& word, const QString& rest, int fieldCase, int animate,
                             const QString& declined)
{
    const PhraseHead head = AnalysePhraseHead(rest);
    if (head.words.isEmpty() || !IsAgreeingPronoun(LowerEachChar(word)))
        return declined;
    const HeadWord& last = head.words.back();
    const QString noun = LowerEachChar(rest.mid(last.start, last.end - last.start));
    const int probed = animate == 1 || head.animate || NounNamesLivingBeing(noun) ? 1 : 0;
    const QString pronoun = DeclinePronounBeforeNoun(word, noun, fieldCase, animate, probed);
    return pronoun.isEmpty() ? declined : pronoun;
}

} // namespace

QString DeclineCountedPhrase(const QString& text, int fieldCase, int animate)
{
    const qsizetype firstEnd = FindBlank(text);
    if (firstEnd > 11 || (firstEnd < 0 && text.size() > 11) || text.isEmpty())
        return {}; // no numeral word is that long
    const char16_t initial = LowerChar(text.front()).unicode();
    if (!(initial == u'о' || initial == u'д' || initial == u'т' || initial == u'ч' || initial == u'п' || initial == u'ш'
          || initial == u'с' || initial == u'в' || initial == u'н' || initial == u'м'))
        return {}; // the first letters of the numerals
    const QString first = LowerEachChar(firstEnd < 0 ? text : text.left(firstEnd));
    int agreement = GetNumeralAgreement(first);
    if (agreement == kNotNumeral)
        return {};
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    qsizetype k = 0;
    for (; k < words.size(); ++k) {
        const int wordAgreement = GetNumeralAgreement(LowerEachChar(words.at(k)));
        if (wordAgreement == kNotNumeral)
            break;
        agreement = wordAgreement;
    }
    const QStringList rest = words.mid(k);
    // A noun the dictionary reads as counted is no ordinal, whatever its ending
    // («шесть аэрологий»).
    if (!rest.isEmpty() && agreement != kNumeralOne && IsOrdinalAfterCardinal(LowerEachChar(rest.front()))
        && FindCountedNounStem(LowerEachChar(rest.front()), agreement == kNumeralFiveAndMore).isEmpty()) {
        NoteNumberRule("an ordinal after the numeral: the numeral stays as written, the words from the ordinal on "
                       "decline by their head");
        return words.mid(0, k).join(u' ') + u' ' + DeclineByHead(rest.join(u' '), fieldCase, animate);
    }
    // «три с половиной месяца»: the numeral declines and governs the words after
    // «с половиной» as it governs them alone (the oblique cases take the plural of
    // the case, «трём с половиной месяцам»); «с половиной» stays.
    const bool andAHalf = rest.size() > 2 && LowerEachChar(rest.at(0)) == u"с"
        && LowerEachChar(rest.at(1)) == u"половиной"
        && (agreement == kNumeralTwoToFour || agreement == kNumeralFiveAndMore);
    const QString lastNumeral = LowerEachChar(words.at(k - 1));
    const bool collective = IsCollectiveNumeral(lastNumeral);
    const bool persons = !rest.isEmpty() && (agreement == kNumeralTwoToFour || collective)
        && !IsPreposition(LowerEachChar(rest.front())) && (animate == 1 || CountsLivingBeings(rest, collective));
    const bool accusative = fieldCase == 4 || fieldCase == 5;
    // A collective numeral alone names persons («четверо»: четверых, четверым),
    // never the things «четыре» counts.
    const bool personsForms = (persons && (!accusative || k == 1)) || (collective && k == 1 && rest.isEmpty());
    QString out;
    for (qsizetype i = 0; i < k; ++i) {
        if (!out.isEmpty())
            out += u' ';
        const QString& word = words.at(i);
        const QString lower = LowerEachChar(word);
        if (personsForms && !IsCapital(word.back())) {
            const QString declined = DeclineNumeralOfPersons(lower, fieldCase);
            out += IsCapital(word.front()) ? CapitalizeFirstLetter(declined) : (declined == lower ? word : declined);
        } else if (accusative && k == 1 && lower == u"один" && IsChoiceAmongLivingBeings(rest.join(u' '))) {
            // «один из учредителей»: one of them, in the accusative одного.
            NoteNumberRule("«один» before «из» and living beings is one of them: its accusative is its genitive");
            out += DeclineNumeralKeepingCapital(word, lower, 2);
        } else {
            out += DeclineNumeralKeepingCapital(word, lower, fieldCase);
        }
    }
    if (rest.isEmpty()) {
        NoteNumberRule(collective && k == 1 ? "a collective numeral alone names persons: it takes their forms"
                                            : "a numeral in words declines; no words follow it");
        return out;
    }
    const QString restText = rest.join(u' ');
    if (andAHalf) {
        NoteNumberRule(kNumeralGoverns);
        NoteNumberRule("«с половиной» after the numeral stays; the words after it are counted by the numeral");
        return out + u' ' + rest.at(0) + u' ' + rest.at(1) + u' '
            + DeclineCountedWords(rest.mid(2), agreement, fieldCase, animate);
    }
    if (IsPreposition(LowerEachChar(rest.front()))) {
        NoteNumberRule("a numeral in words declines; the preposition after it and its words keep their case");
        return out + u' ' + restText; // «один из учредителей»
    }
    if (agreement == kNumeralNoun) {
        NoteNumberRule("«тысяча», «миллион» decline as nouns; the words they count stay in the genitive");
        return out + u' ' + restText; // «тысяча рублей»
    }
    if (agreement == kNumeralOne) {
        NoteNumberRule("«один» declines and agrees with the words after it, which decline by their head");
        // «один», «одни» alone go with the noun as a pronoun does: before a living
        // being their accusative is the genitive («одного работника»).
        if (k == 1 && accusative)
            out = DeclineOneBeforeNoun(words.front(), restText, fieldCase, animate, out);
        return out + u' ' + DeclineByHead(restText, fieldCase, animate);
    }
    NoteNumberRule(kNumeralGoverns);
    return out + u' ' + DeclineCountedWords(rest, agreement, personsForms && accusative ? 2 : fieldCase, animate);
}

namespace {

// Whether an amount in words ends in a form of «тысяча», «миллион», «миллиард»
// («сто двадцать тысяч»): a noun that governs the counted word in the genitive
// plural in every case.
bool EndsWithThousands(const QString& amount)
{
    const QString last = LowerEachChar(amount.mid(amount.lastIndexOf(u' ') + 1));
    return last.startsWith(u"тысяч") || last.startsWith(u"миллион") || last.startsWith(u"миллиард")
        || last.startsWith(u"триллион");
}

// A whole number of thousands, millions… in digits without blanks («10000»,
// «2000000»): read aloud it ends in «тысяч», «миллионов».
bool IsRoundThousands(const QString& digits)
{
    return digits.size() > 3 && digits.endsWith(u"000");
}

// Whether the dictionary reads a word in small letters in the case, as any part
// of speech («год», «календарный», «автотрофы» in the nominative). A word it
// does not know is read in no case.
bool ReadsInTheCase(const QString& lower, int dictionaryCase)
{
    for (const WordReading& r : GetWordReadings(lower))
        if (r.grammaticalCase == dictionaryCase)
            return true;
    return false;
}

} // namespace

QString DeclineNumberedPhrase(const QString& text, int fieldCase, int animate)
{
    const qsizetype end = FindBlank(text);
    if (end <= 0 || !text.front().isDigit())
        return {};
    QString number = text.left(end);
    // Groups of three digits after single blanks belong to the number («10 000»,
    // «1 000 000»): the last group tells the form of the noun.
    qsizetype numberEnd = end;
    const auto isDigits = [](QStringView part) {
        for (const QChar ch : part)
            if (!ch.isDigit())
                return false;
        return !part.isEmpty();
    };
    if (number.size() <= 3 && isDigits(number)) {
        while (numberEnd + 4 <= text.size() && text.at(numberEnd) == u' '
               && isDigits(QStringView(text).mid(numberEnd + 1, 3))
               && (numberEnd + 4 == text.size() || text.at(numberEnd + 4) == u' ')) {
            number += text.mid(numberEnd + 1, 3);
            numberEnd += 4;
        }
    }
    bool fraction = false;
    for (const QChar ch : number) {
        if (ch == u',' || ch == u'.')
            fraction = true;
        else if (!ch.isDigit())
            return {};
    }
    if (!number.back().isDigit())
        return {};
    if (fraction) {
        NoteNumberRule("a fraction in digits counts nothing: the words stay as written");
        return text;
    }
    const int form = GetNumberAgreementForm(number);
    if (form != 1 && form != 2)
        return {};
    const QStringList words = QStringList{number} + text.mid(numberEnd).split(u' ', Qt::SkipEmptyParts);
    // The number in words in brackets after the digits.
    qsizetype k = 1;
    qsizetype bracketEnd = 1;
    if (k < words.size() && words.at(k).startsWith(u'(')) {
        bracketEnd = k;
        while (bracketEnd < words.size() && !words.at(bracketEnd).endsWith(u')'))
            ++bracketEnd;
        if (bracketEnd == words.size())
            return {};
        ++bracketEnd;
    }
    const QStringList rest = words.mid(bracketEnd);
    if (rest.isEmpty())
        return {};
    const QString counted = LowerEachChar(rest.front());
    if ((number.size() == 4 && counted == u"года" && rest.size() > 1)    // a year: «2010 года выпуска»
        || (number.size() <= 2 && IsMonthInGenitive(counted))) {         // a date: «3 марта 2024 г.»
        NoteNumberRule("a year or a date in digits counts nothing: the words stay as written");
        return text;
    }
    const int agreement = form == 1 ? kNumeralTwoToFour : kNumeralFiveAndMore;
    bool roundThousands = false;
    {
        // The counted noun must be in the form the number asks for.
        qsizetype n = 0;
        while (n + 1 < rest.size() && IsPluralAdjectiveForm(LowerEachChar(rest.at(n))))
            ++n;
        const QString lower = LowerEachChar(rest.at(n));
        const bool afterFive = agreement == kNumeralFiveAndMore;
        // After thousands in words the counted noun stays as written, whatever it is.
        QString bracket = words.mid(1, bracketEnd - 1).join(u' ');
        bracket.remove(u'(').remove(u')');
        // A round number of thousands in digits («10 000», «2 000 000») is read
        // «десять тысяч», «два миллиона»: the same, for a noun written in the
        // genitive plural those words govern, and for a word already in another
        // oblique case («1 000 авиаперевозчика»), which stays as written, a
        // genitive too where it could also be a nominative («2000 года»,
        // «10 000 беладонны»). A word the dictionary reads in the nominative and
        // not in the genitive («2000 год», «1000 автомобилист», «1 000 автотрофы»)
        // is no count of thousands: the phrase declines by its head.
        roundThousands = bracketEnd == 1 && IsRoundThousands(number)
            && (IsPluralNounOfCase(lower, 2) || !ReadsInTheCase(lower, kWordNominative)
                || ReadsInTheCase(lower, kWordGenitive));
        const bool afterThousands = bracketEnd > 1 ? EndsWithThousands(bracket) : roundThousands;
        if (IsCapital(rest.at(n).back()) || !IsLetterChar(rest.at(n).back())
            || (!afterThousands && CountedNominativePlural(lower, afterFive).isEmpty()
                && FindCountedNounStem(lower, afterFive).isEmpty()))
            return {};
    }
    const bool persons = agreement == kNumeralTwoToFour && (animate == 1 || CountsLivingBeings(rest, false));
    const bool accusativeOfPersons = persons && (fieldCase == 4 || fieldCase == 5) && number.size() == 1;
    const int countedCase = accusativeOfPersons ? 2 : fieldCase;
    QString out = text.left(numberEnd);
    if (!persons && bracketEnd > 1) {
        // The number in words declines as an amount in words does: «(десятью
        // тысячами)», the thousands with it.
        QString inner = words.mid(1, bracketEnd - 1).join(u' ');
        qsizetype from = 0;
        while (from < inner.size() && inner.at(from) == u'(')
            ++from;
        qsizetype to = inner.size();
        while (to > from && inner.at(to - 1) == u')')
            --to;
        const QString amount = inner.mid(from, to - from);
        bool allNumerals = !amount.isEmpty();
        for (const QString& word : amount.split(u' ', Qt::SkipEmptyParts))
            allNumerals = allNumerals && GetNumeralAgreement(LowerEachChar(word)) != kNotNumeral;
        if (allNumerals) {
            if (EndsWithThousands(amount))
                NoteNumberRule("a number in digits with its amount in words in brackets: the amount declines, the "
                               "noun it counts after thousands stays in the genitive plural");
            else
                NoteNumberRule(kNumberGoverns);
            out += u' ' + inner.left(from)
                + DeclineUnquotedPhrase(amount, kPhraseAmountInWords, kPhraseMasculine, countedCase, animate)
                + inner.mid(to);
            // After «тысяч», «миллионов» the counted noun stays in the genitive
            // plural: «(ста двадцати тысячам) рублей».
            if (EndsWithThousands(amount))
                return out + u' ' + rest.join(u' ');
            return out + u' ' + DeclineCountedWords(rest, agreement, countedCase, animate);
        }
    }
    if (roundThousands) {
        NoteNumberRule("a round number of thousands in digits: the noun after it stays as written (the genitive "
                       "plural thousands govern, or a word already in another oblique case)");
        return out + u' ' + rest.join(u' '); // «10 000 рублей» in every case
    }
    for (qsizetype i = 1; i < bracketEnd; ++i) {
        const QString& word = words.at(i);
        qsizetype from = 0;
        while (from < word.size() && word.at(from) == u'(')
            ++from;
        qsizetype to = word.size();
        while (to > from && word.at(to - 1) == u')')
            --to;
        const QString inner = word.mid(from, to - from);
        const QString lower = LowerEachChar(inner);
        QString declined = inner;
        if (GetNumeralAgreement(lower) != kNotNumeral)
            declined = persons ? DeclineNumeralOfPersons(lower, countedCase) : DeclineNumeralWord(lower, countedCase);
        out += u' ' + word.left(from) + declined + word.mid(to);
    }
    NoteNumberRule(kNumberGoverns);
    return out + u' ' + DeclineCountedWords(rest, agreement, countedCase, animate);
}

QString DeclineAdjectivesBeforeNumeral(const QString& text, int fieldCase, int animate)
{
    const qsizetype firstEnd = FindBlank(text);
    if (firstEnd < 2 || !(text.at(firstEnd - 1) == u'е' || text.at(firstEnd - 1) == u'и'))
        return {}; // «-ые», «-ие», «все», «эти»: most phrases end here
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // The numeral first (a cheap test of a word's length and letters), then the
    // adjectives before it.
    qsizetype j = 1;
    int agreement = kNotNumeral;
    for (; j + 1 < words.size(); ++j) {
        agreement = GetNumeralAgreement(LowerEachChar(words.at(j)));
        if (agreement != kNotNumeral)
            break;
    }
    if (agreement != kNumeralTwoToFour && agreement != kNumeralFiveAndMore)
        return {};
    for (qsizetype i = 0; i < j; ++i) {
        const QString lower = LowerEachChar(words.at(i));
        if (!(IsOneOf(lower, {u"все", u"эти", u"те"})
              || (EndsWithAny(lower, {u"ые", u"ие"}) && IsAdjectivalWord(lower))))
            return {};
    }
    const QString counted = DeclineCountedPhrase(words.mid(j).join(u' '), fieldCase, animate);
    if (counted.isEmpty())
        return {};
    const bool accusative = fieldCase == 4 || fieldCase == 5;
    const bool persons = accusative && !counted.startsWith(words.at(j) + u' ');
    QString out;
    for (qsizetype i = 0; i < j; ++i)
        out += DeclineSingleWord(words.at(i), fieldCase, persons || (!accusative && animate == 1) ? 1 : 0) + u' ';
    return out + counted;
}

namespace {

// An ordinal written with digits and a short ending in the nominative («3-й»,
// «5-я», «10-е», «90-е», «2-ая»): the gender it shows (kDeclPlural for -ые, -ие,
// -и; kDeclNeuter for -е, which a plural noun makes plural), and the length of its
// digits through `digits`; 0 for any other word.
int DigitOrdinalGender(const QString& word, qsizetype* digits)
{
    qsizetype n = 0;
    while (n < word.size() && word.at(n).isDigit())
        ++n;
    if (n == 0 || n + 1 >= word.size() || word.at(n) != u'-')
        return 0;
    const QStringView ending = QStringView(word).mid(n + 1);
    *digits = n;
    if (IsOneOf(ending, {u"й", u"ый", u"ий", u"ой"}))
        return kDeclMasculine;
    if (IsOneOf(ending, {u"я", u"ая", u"яя", u"ья"}))
        return kDeclFeminine;
    if (IsOneOf(ending, {u"е", u"ое", u"ее", u"ье"}))
        return kDeclNeuter;
    if (IsOneOf(ending, {u"ые", u"ие", u"и", u"ьи"}))
        return kDeclPlural;
    return 0;
}

// The short ending of an ordinal written with digits, as usage writes it: one
// letter after a vowel of the full word, two after a consonant («5-й», «5-го»,
// «5-му», «5-м», «5-ми», «5-х»; «5-я», «5-ю»; «5-е»).
QString DigitOrdinalEnding(int gender, int fieldCase, bool living)
{
    const bool accusative = fieldCase == 4 || fieldCase == 5;
    switch (gender) {
    case kDeclFeminine:
        return fieldCase == 1 ? u"я"_qs : accusative ? u"ю"_qs : u"й"_qs;
    case kDeclPlural:
        switch (fieldCase) {
        case 1: return u"е"_qs;
        case 3: return u"м"_qs;
        case 6: return u"ми"_qs;
        default: return accusative && !living ? u"е"_qs : u"х"_qs;
        }
    default: // masculine, neuter
        switch (fieldCase) {
        case 1: return gender == kDeclNeuter ? u"е"_qs : u"й"_qs;
        case 2: return u"го"_qs;
        case 3: return u"му"_qs;
        case 6:
        case 7: return u"м"_qs;
        default: return gender == kDeclNeuter ? u"е"_qs : living ? u"го"_qs : u"й"_qs;
        }
    }
}

} // namespace

QString DeclineDigitOrdinalPhrase(const QString& text, int fieldCase, int animate)
{
    const qsizetype end = FindBlank(text);
    if (end < 3 || !text.front().isDigit())
        return {};
    qsizetype digits = 0;
    int gender = DigitOrdinalGender(text.left(end), &digits);
    const QString rest = TrimLeft(text.mid(end));
    if (gender == 0 || rest.isEmpty() || !IsLetterChar(rest.front()))
        return {};
    if (PhraseTracing())
        PhraseTraceHeadSplit({text, {}, {},
                              QStringLiteral("«%1» is an ordinal in digits: it takes the short ending of the case, "
                                             "in the gender and number of the words after it, which decline by "
                                             "their head")
                                  .arg(text.left(end))});
    // The noun that ends the head of the words after the ordinal, and the animacy
    // the dictionary reads in it (1 a living being, 0 a thing, -1 not known).
    const PhraseHead head = AnalysePhraseHead(rest);
    QString noun;
    if (!head.words.isEmpty())
        noun = LowerEachChar(rest.mid(head.words.back().start, head.words.back().end - head.words.back().start));
    const int known = noun.size() > 1 && IsLetterChar(noun.back()) ? KnownNounAnimacy(noun) : -1;
    const bool accusative = fieldCase == 4 || fieldCase == 5;
    QString declined = DeclineByHead(rest, fieldCase, accusative && known == 1 ? 1 : animate);
    // Years named by an ordinal are «годов», not the «лет» of a count («90-х годов»).
    if (rest.startsWith(QStringLiteral("годы")) && declined.startsWith(QStringLiteral("лет")))
        declined = QStringLiteral("годов") + declined.mid(3);
    if (gender == kDeclNeuter && !noun.isEmpty()) {
        // «-е» before a plural noun is the plural's («90-е годы»).
        bool plural = false, singular = false;
        for (const WordReading& r : GetWordReadings(noun)) {
            if (r.grammaticalCase != kWordNominative)
                continue;
            plural = plural || r.plural;
            singular = singular || !r.plural;
        }
        if (plural && !singular)
            gender = kDeclPlural;
    }
    // A living being's accusative is its genitive («1-го ответчика», «2-х лиц»; «2-й
    // этаж», «5-е годы»): as the dictionary reads the noun, else as the words after
    // the ordinal decline. A lone masculine noun or plural the dictionary reads as a
    // thing keeps its nominative, as after an adjective.
    bool living = animate == 1;
    if (!living && accusative && (gender == kDeclMasculine || gender == kDeclPlural)) {
        if (known == 1) {
            living = true;
        } else if (known == 0) {
            if (FindBlank(rest) < 0 && !EndsWithAny(noun, {u"а", u"я"}))
                declined = rest;
        } else {
            const PhraseTracePause probe;
            living = declined != rest && declined == DeclineByHead(rest, 2, animate);
        }
    }
    // Where the case's ending is the nominative's (the nominative, a thing's
    // accusative), the ordinal stays as written («10-ый этаж»).
    const QString ending = DigitOrdinalEnding(gender, fieldCase, living);
    const QString ordinal = ending == DigitOrdinalEnding(gender, 1, false) ? text.left(end)
                                                                            : text.left(digits + 1) + ending;
    return ordinal + u' ' + declined;
}

QString DecadesInGenitive(const QString& text, const QString& declined, int fieldCase)
{
    if (fieldCase != 2 || !text.contains(QStringLiteral("годы")))
        return declined;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    QStringList out = declined.split(u' ', Qt::SkipEmptyParts);
    if (out.size() != words.size())
        return declined;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString before = LowerEachChar(words.at(i - 1));
        const bool decade = EndsWithAny(before, {u"десятые", u"двадцатые", u"тридцатые", u"сороковые", u"девяностые", u"сотые",
                                                u"тысячные", u"нулевые"})
            || (before.endsWith(QStringLiteral("-е")) && before.front().isDigit());
        if (decade && LowerEachChar(words.at(i)) == u"годы" && out.at(i) == u"лет")
            out[i] = QStringLiteral("годов");
    }
    return out.join(u' ');
}

QString ExplainCountedNounOfPhrase(const QString& text)
{
    bool inBrackets = false;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith(u'('))
            inBrackets = true;
        if (inBrackets) {
            inBrackets = !word.endsWith(u')');
            continue;
        }
        const QString lower = LowerEachChar(word);
        if (word.front().isDigit() || GetNumeralAgreement(lower) != kNotNumeral || IsPluralAdjectiveForm(lower))
            continue;
        QString note = ExplainCountedNoun(lower, true);
        if (note.isEmpty())
            note = ExplainCountedNoun(lower, false);
        return note.isEmpty() ? QString() : QStringLiteral("; ") + note;
    }
    return {};
}

} // namespace declension_detail
