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
//     3. a list of things between commas; members joined by «и» with their own
//        complements (phraselists.cpp);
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
#include <QStringList>
#include <algorithm>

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
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace declension_detail {

namespace {

constexpr int kMaxPhraseLength = 256; // longer texts are not phrases; they come back undeclined

// One path of the layer tried on a phrase: with a trace on, its notes stand only
// when it declined the phrase, after the note naming the path (none for a path
// that names the rule it took itself, where it takes it).
template <typename Path>
QString TryPath(const char* note, const Path& path)
{
    if (!PhraseTracing())
        return path();
    PhraseTraceAttempt attempt;
    if (note)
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

qsizetype FinalPointSetAside(const QString& text)
{
    // «…, 5 000 руб.», «здание склада (строение 2).»: the point ends an
    // abbreviation or the sentence; the words before it decline as they would
    // without it. Initials («Иванов И. И.»), an abbreviation with points inside
    // («т.д.», «И.И.»), a date and a year («2010 г.») keep their own paths.
    if (text.size() < 3 || !text.endsWith(u'.') || text.endsWith(QStringLiteral("..")))
        return -1;
    const qsizetype point = text.size() - 1;
    const qsizetype blank = text.lastIndexOf(u' ', point);
    const QStringView last = QStringView(text).mid(blank + 1, point - blank - 1);
    // A date or a number with points inside («01.02.2024», «1.2») before the
    // point that ends the sentence is no abbreviation: the point is set aside.
    const auto isDateOrNumber = [](QStringView word) {
        if (word.isEmpty() || !word.front().isDigit() || !word.back().isDigit())
            return false;
        for (const QChar c : word)
            if (!c.isDigit() && c != u'.')
                return false;
        return true;
    };
    if (last.isEmpty() || (last.contains(u'.') && !(blank > 0 && isDateOrNumber(last))))
        return -1;
    if (last.size() == 1 && (IsCapital(last.front()) || last.front() == u'г' || blank < 0))
        return -1; // an initial; a year before «г.»; a letter alone
    return point;
}

// «каждый из участников», «один из учредителей», «любой из наследников»: a head
// of pronouns or adjectives alone before «из» and the nouns it picks one from,
// which the dictionary reads as living beings; in the accusative it is one of them
// (каждого из участников).
bool PicksFromLivingBeings(const QString& text, const PhraseHead& head)
{
    if (head.tailStart < 0 || head.words.isEmpty())
        return false;
    for (const HeadWord& word : head.words) {
        const QString lower = LowerEachChar(text.mid(word.start, word.end - word.start));
        if (!IsAgreeingPronoun(lower) && !IsAdjectivalWord(lower))
            return false;
    }
    return IsChoiceAmongLivingBeings(TrimmedText(text.mid(head.tailStart)));
}

// An adjective the dictionary reads only as one, in the nominative, before the one
// word after it («Старая Купавна», «Новая Ладога»): a place or a thing named by an
// adjective that agrees with its noun, never a first name and a patronymic, whatever
// the noun's ending («-вна»).
bool IsAdjectiveBeforeItsNoun(const QStringList& words)
{
    if (words.size() != 2)
        return false;
    bool adjective = false;
    for (const WordReading& r : GetWordReadings(LowerEachChar(words.at(0)))) {
        if (r.partOfSpeech == kWordNoun)
            return false;
        adjective = adjective
            || ((r.partOfSpeech == kWordAdjective || r.partOfSpeech == kWordParticiple)
                && r.grammaticalCase == kWordNominative);
    }
    return adjective;
}

// «то же» before a neuter noun or its adjective («то же имущество», «то же самое
// помещение»): «то» is the neuter of «тот» there, not the particle it is far more
// often, and declines as «тот» does (того же имущества, тем же имуществом); the
// words after «же» decline by their head. Empty for any other phrase.
QString DeclineSameNeuter(const QString& text, int fieldCase, int animate)
{
    if (text.size() < 7 || !(text.startsWith(QStringLiteral("то же ")) || text.startsWith(QStringLiteral("То же "))))
        return {};
    const QString rest = TrimmedText(text.mid(6));
    const QString next = LowerEachChar(rest.left(FindBlank(rest) < 0 ? rest.size() : FindBlank(rest)));
    bool neuter = false;
    for (const WordReading& r : GetWordReadings(next))
        neuter = neuter
            || ((r.partOfSpeech == kWordNoun || r.partOfSpeech == kWordAdjective || r.partOfSpeech == kWordPronoun)
                && r.grammaticalCase == kWordNominative && !r.plural && r.gender == kWordNeuter);
    if (!neuter)
        return {};
    static const char16_t* const kForms[8] = {u"то", u"то", u"того", u"тому", u"то", u"то", u"тем", u"том"};
    if (fieldCase < 0 || fieldCase > 7)
        return {};
    QString pronoun = QString::fromUtf16(kForms[fieldCase]);
    if (text.front().isUpper())
        pronoun[0] = pronoun.at(0).toUpper();
    return pronoun + QStringLiteral(" же ") + DeclineByHead(rest, fieldCase, animate);
}

// Whether the dictionary reads the word as the name of a place in the nominative.
bool ReadsAsPlaceName(const QString& lower)
{
    for (const WordReading& r : GetWordReadings(lower))
        if (r.partOfSpeech == kWordNoun && r.properName && r.grammaticalCase == kWordNominative)
            return true;
    return false;
}

// A place named by an adjective and a noun, both capitalised («Старая Русса»,
// «Сергиев Посад», «Набережные Челны»): both decline, the noun as the thing it
// names whatever other reading the dictionary has of it («Русса»). The first word
// is one the dictionary reads only as an adjective in the nominative; a possessive
// in -ов, -ев, -ин, which is a surname's form as well («Гусев Март»), or a word of
// an adjective's ending the dictionary reads as a noun («Набережные»), only before
// a word it reads as a place's name. Empty for any other phrase.
//
// A region in the genitive after the name («Сергиев Посад Московской области»)
// keeps its case: words the dictionary reads in the genitive, the first of them
// in no nominative.
QString DeclineAdjectiveAndPlaceNoun(const QString& text, int fieldCase)
{
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || words.join(u' ') != text)
        return {};
    for (qsizetype i = 0; i < 2; ++i)
        if (words.at(i).size() < 3 || !IsCapital(words.at(i).front()) || !words.at(i).back().isLower()
            || words.at(i).contains(u'-'))
            return {};
    QString region;
    if (words.size() > 2) {
        for (qsizetype i = 2; i < words.size(); ++i) {
            const QList<WordReading>& readings = GetWordReadings(LowerEachChar(words.at(i)));
            const bool genitive = std::any_of(readings.begin(), readings.end(), [](const WordReading& r) {
                return r.grammaticalCase == kWordGenitive && !r.properName;
            });
            const bool nominative = std::any_of(readings.begin(), readings.end(), [](const WordReading& r) {
                return r.grammaticalCase == kWordNominative;
            });
            if (!genitive || (i == 2 && nominative) || !IsLetterChar(words.at(i).back()))
                return {};
        }
        region = u' ' + words.mid(2).join(u' ');
        words = words.mid(0, 2);
    }
    const QString first = LowerEachChar(words.at(0));
    const QString second = LowerEachChar(words.at(1));
    bool adjective = false, noun = false;
    for (const WordReading& r : GetWordReadings(first)) {
        if (r.grammaticalCase != kWordNominative)
            continue;
        (r.partOfSpeech == kWordNoun ? noun : adjective) |= r.partOfSpeech == kWordNoun || r.partOfSpeech == kWordAdjective;
    }
    const bool possessive = EndsWithAny(first, {u"ов", u"ев", u"ин", u"ын"});
    const bool adjectivalNoun = noun && !adjective && EndsWithAny(first, {u"ые", u"ие"});
    // A possessive the dictionary does not hold («Гаврилов») before a place's
    // name is the place's adjective as well.
    const bool unknownPossessive = possessive && GetWordReadings(first).isEmpty();
    if (!(adjective && !noun) && !adjectivalNoun && !unknownPossessive)
        return {};
    if ((possessive || adjectivalNoun) && !ReadsAsPlaceName(second))
        return {};
    if (!possessive && !adjectivalNoun && !IsAdjectivalWord(first))
        return {};
    // The noun as the place's name where the engine keeps it as written («Нижняя
    // Тура»: Туры, not the genitive «тура» of «тур»).
    // A name in -ов, -ев, -ин, -ын is a town's noun, not a surname (Ломовом).
    QString name = EndsWithAny(second, {u"ов", u"ев", u"ин", u"ын"}) ? DeclinePlaceName(words.at(1), fieldCase)
                                                                       : DeclineSingleWord(words.at(1), fieldCase, 0);
    if (name == words.at(1) && fieldCase >= 2 && fieldCase <= 7) {
        const QString form = ConfirmPlaceNameForm(second, second, fieldCase);
        if (form != second)
            name = words.at(1).left(1) + form.mid(1);
    }
    // An unknown possessive takes a possessive's endings, never a surname's or a
    // town's (Гавриловым Посадом, о Гавриловом Посаде).
    QString adjectiveForm = words.at(0);
    if (!unknownPossessive)
        adjectiveForm = DeclineSingleWord(words.at(0), fieldCase, 0);
    else if (fieldCase >= 2 && fieldCase <= 7 && fieldCase != 4 && fieldCase != 5)
        adjectiveForm += QString::fromUtf16(
            fieldCase == 2 ? u"а" : fieldCase == 3 ? u"у" : fieldCase == 6 ? u"ым" : u"ом");
    return adjectiveForm + u' ' + name + region;
}

} // namespace

QString DeclineByHead(const QString& text, int fieldCase, int animate, bool placeName)
{
    if (!placeName) {
        if (const QString ordinal = DeclineDigitOrdinalPhrase(text, fieldCase, animate); !ordinal.isEmpty())
            return ordinal;
        // The numbers paths note the rule they take as they take it.
        QString counted = TryPath(nullptr, [&] { return DeclineCountedPhrase(text, fieldCase, animate); });
        if (counted.isEmpty())
            counted = TryPath(nullptr, [&] { return DeclineNumberedPhrase(text, fieldCase, animate); });
        if (counted.isEmpty())
            counted = TryPath("plural adjectives before a numeral decline with the count",
                              [&] { return DeclineAdjectivesBeforeNumeral(text, fieldCase, animate); });
        if (!counted.isEmpty())
            return counted;
    }
    // After «г.» too: a town's name of two words declines both or neither.
    const QString place = TryPath("a place named by an adjective and a noun, both capitalised: both decline",
                                  [&] { return DeclineAdjectiveAndPlaceNoun(text, fieldCase); });
    if (!place.isEmpty())
        return place;
    if (!placeName) {
        const QString same = TryPath("«то» before «же» and a neuter word is the neuter of «тот» and declines",
                                     [&] { return DeclineSameNeuter(text, fieldCase, animate); });
        if (!same.isEmpty())
            return same;
    }
    // One word: no head to look for, unless it is a participle standing for a person
    // (its nominative ends in -й, -я or -е).
    const QChar last = text.isEmpty() ? QChar() : text.back();
    const bool mayBeParticiple = last == u'й' || last == u'я' || last == u'е' || IsCapital(last);
    if (FindBlank(text) < 0 && !(mayBeParticiple && IsActiveParticiple(LowerEachChar(text)))) {
        if (PhraseTracing())
            PhraseTraceHeadSplit({text, {}, {}, placeName ? u"one word: the name of a place"_qs : u"one word"_qs});
        if (placeName)
            return DeclinePlaceName(text, fieldCase);
        if (const QString town = DeclineDoubleTownInO(text, fieldCase); !town.isEmpty()) {
            TracePath("a town of two names in -о joined by a hyphen: both parts decline");
            return town;
        }
        return DeclineSingleWord(text, fieldCase, animate);
    }
    PhraseHead head = AnalysePhraseHead(text);
    if (placeName) {
        // After «г.» the head noun is the name of a place.
        for (HeadWord& word : head.words)
            word.place = word.declined && !IsAdjectivalWord(LowerEachChar(text.mid(word.start, word.end - word.start)));
    }
    if (PhraseTracing())
        TraceHeadSplit(text, head);
    if ((fieldCase == 4 || fieldCase == 5) && animate != 1 && PicksFromLivingBeings(text, head)) {
        TracePath("a pronoun before «из» takes the animacy of the nouns it picks from");
        animate = 1;
    }
    QString out = DeclineHeadGroup(text, head, fieldCase, animate);
    if (head.tailStart >= 0)
        out += text.mid(head.tailStart);
    return out;
}

QString DeclineUnquotedPhrase(QString text, int kind, int gender, int fieldCase, int animate)
{
    if (const qsizetype point = FinalPointSetAside(text); point > 0) {
        const QString words = TrimRight(text.left(point));
        QString out = DeclineUnquotedPhrase(words, kind, gender, fieldCase, animate);
        TracePath("the final point is set aside: the words before it decline as they would without it");
        // An abbreviation before the point («руб.», «кв.»: a word in small letters
        // the dictionary does not know) stays as written.
        const QString lastWord = words.mid(words.lastIndexOf(u' ') + 1);
        if (!out.endsWith(lastWord) && IsLetterChar(lastWord.front()) && lastWord.front().isLower()
            && GetWordReadings(LowerEachChar(lastWord)).isEmpty()) {
            TracePath("the abbreviation before the point stays as written");
            out = out.left(out.lastIndexOf(u' ') + 1) + lastWord;
        }
        return out + u'.';
    }
    if (kind == kPhraseGeneral && HasChar(text, u'(')) {
        const QString bracketed = TryPath("an adjective in brackets declines with the adjective before it",
                                          [&] { return DeclineBracketedAdjective(text, fieldCase, animate); });
        if (!bracketed.isEmpty())
            return bracketed;
    }
    if (kind == kPhraseGeneral && HasChar(text, u'\u2014')) {
        const QString named = TryPath("the name after the dash names the same place and takes the case",
                                      [&] { return DeclineNameAfterDash(text, fieldCase, animate); });
        if (!named.isEmpty())
            return named;
    }
    if (kind == kPhraseGeneral && HasChar(text, u',') && !text.startsWith(QStringLiteral("г."))) {
        const QString list = TryPath("a list: each member between commas declines whole, in its own gender",
                                     [&] { return DeclineListOfThings(text, fieldCase, animate); });
        if (!list.isEmpty())
            return list;
    }
    if (kind == kPhraseGeneral && HasChar(text, u' ')) {
        const QString members = TryPath("members joined by «и» with their own complements: each declines whole, "
                                        "its complements keep their case",
                                        [&] { return DeclineMembersWithComplements(text, fieldCase, animate); });
        if (!members.isEmpty())
            return members;
    }
    if (kind == kPhraseGeneral) {
        const QString capitals = TryPath("a person's name in capitals declines by its own rules",
                                         [&] { return DeclineNameInCapitals(text, fieldCase); });
        if (!capitals.isEmpty())
            return capitals;
        const QString named = TryPath("a person's name: the surname, the first name and the patronymic decline "
                                      "by their own rules",
                                      [&] { return DeclineNameByItsWords(text, fieldCase, animate); });
        if (!named.isEmpty())
            return named;
    }
    if (kind != kPhraseAmountInWords && !text.startsWith(QStringLiteral("г.")) && HasChar(text, u',')) {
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
            return DeclineSurnameWithInitials(text, initials, fieldCase, kind == kPhraseSurname ? gender : -1);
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
    } else if (kind != kPhraseAmountInWords && !cityPrefix && MayNamePerson(text)
               && !IsAdjectiveBeforeItsNoun(text.split(u' ', Qt::SkipEmptyParts))) {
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
        if (!named.isEmpty()) {
            TracePath("a whole name given as a surname: the surname, the first names and the patronymic decline by "
                      "their own rules, a surname no rule declines stays as written");
            return named;
        }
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
            named = TryPath(nullptr, [&] { return DeclineHeadAndNameInApposition(text, fieldCase); });
        text = named.isEmpty() ? DecadesInGenitive(text, DeclineByHead(text, fieldCase, animate, cityPrefix), fieldCase)
                               : named;
    }
    text += tail;
    if (cityPrefix)
        text = QStringLiteral("г.&nbsp;") + text;
    return text;
}

} // namespace declension_detail

// With a trace on: which words of the phrase came out as written in the case and
// which changed, and into what, word by word.
static void TraceWordOutcomes(const QString& text, QString out, int fieldCase)
{
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    const QStringList given = text.split(u' ', Qt::SkipEmptyParts);
    const QStringList got = out.split(u' ', Qt::SkipEmptyParts);
    PhraseTraceWords words;
    for (qsizetype i = 0; i < given.size(); ++i)
        (given.size() == got.size() && given.at(i) == got.at(i) ? words.kept : words.changed) << given.at(i);
    PhraseTraceWordsOutcome(words);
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
        TracePath("a quoted name keeps its quotes and its words; the words in front of it decline");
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

// An amount in words with the words it counts («двадцать один рубль пятьдесят
// копеек»): each numeral with the currency words after it declines as a count in
// words does (двадцатью одним рублем пятьюдесятью копейками), as a field puts a sum
// in words with its currency into the case. Empty when every word is a numeral (a
// field's numerals alone: each word declines by itself) or the text does not begin
// with one.
static QString DeclineAmountWithCountedWords(const QString& text, int fieldCase)
{
    using namespace declension_detail;
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const bool minus = !words.isEmpty() && words.front() == u"минус";
    if (minus)
        words.removeFirst();
    if (words.isEmpty() || GetNumeralAgreement(LowerEachChar(words.front())) == kNotNumeral)
        return {};
    QStringList segments;
    bool counted = false;
    bool afterNumerals = false;
    for (const QString& word : words) {
        const bool numeral = GetNumeralAgreement(LowerEachChar(word)) != kNotNumeral;
        if (numeral && (segments.isEmpty() || afterNumerals))
            segments << word;
        else
            segments.back() += u' ' + word;
        afterNumerals = !numeral;
        counted = counted || !numeral;
    }
    if (!counted)
        return {};
    QStringList out;
    for (const QString& segment : segments) {
        const QString declined = DeclineCountedPhrase(segment, fieldCase, 0);
        if (declined.isEmpty())
            return {};
        out << declined;
    }
    return (minus ? QStringLiteral("минус ") : QString()) + out.join(u' ');
}

QString DeclinePhraseWords(const QString& input, int /*gender*/, int fieldCase, int kind, int animate)
{
    using namespace declension_detail;
    const QString text = TrimmedText(input);
    const bool amount = kind == kPhraseAmountInWords;
    if (amount && fieldCase >= 2 && fieldCase <= 7) {
        if (const QString counted = DeclineAmountWithCountedWords(text, fieldCase); !counted.isEmpty())
            return counted;
    }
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

PhraseSplit ExplainPhraseSplit(const QString& phrase)
{
    using namespace declension_detail;
    QString text = TrimmedText(phrase);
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
    if (const qsizetype point = FinalPointSetAside(text); point > 0)
        text = TrimRight(text.left(point)); // the phrase declines without its final point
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
    if (HasChar(text, u',') && !text.startsWith(QStringLiteral("г.")) && !DeclineListOfThings(text, 2, 0).isEmpty()) {
        split = PhraseSplit{};
        split.head = text;
        split.rule = QStringLiteral("a list: each member between commas declines whole, in its own gender")
            + ExplainListMembers(text);
        return split;
    }
    if (!DeclineMembersWithComplements(text, 2, 0).isEmpty()) {
        split = PhraseSplit{};
        split.head = text;
        split.rule = QStringLiteral("members joined by «и» with their own complements: each declines whole, "
                                    "its complements keep their case");
        return split;
    }
    if (HasChar(text, u'\u2014') && !DeclineNameAfterDash(text, 2, 0).isEmpty()) {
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
