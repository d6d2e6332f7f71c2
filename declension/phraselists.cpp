// A list of things joined by commas (phraselists.h).
#include "declension/phraselists.h"

#include <QList>
#include <QStringList>

#include "declension/declension.h"
#include "declension/phraseclasses.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasehead.h"
#include "declension/phrasenumbers.h"
#include "declension/phrasetext.h"
#include "declension/pronounforms.h"
#include "declension/wordforms.h"

namespace declension_detail {

namespace {

// Whether a member of a list after a comma names a thing of its own: an adjective
// (no participle) or an agreeing pronoun and the noun it agrees with in the
// nominative, as the dictionary of word forms reads them («водительское
// удостоверение», «ваша доля»); nothing that describes
// the thing before the comma (a number, a colon, a bracket).
bool IsListMemberAfterComma(const QString& member)
{
    const QStringList words = member.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || IsDescriptionAfterComma(member))
        return false;
    const QString first = LowerEachChar(words.front());
    // A pronoun that agrees with the noun after it («ваша доля», «все наши
    // обязательства») begins a member of its own, maybe with more nouns joined
    // by «и», «или» («все приложения и акт»).
    if (IsAgreeingPronoun(first)) {
        qsizetype noun = 1;
        while (noun < words.size() && IsAgreeingPronoun(LowerEachChar(words.at(noun))))
            ++noun;
        if (noun >= words.size() || !PronounAgreesWithNoun(first, GetWordReadings(LowerEachChar(words.at(noun)))))
            return false;
        return noun + 1 == words.size()
            || (noun + 2 < words.size() && IsConjunction(words.at(noun + 1))
                && IsNounListMember(words.mid(noun + 2).join(u' ')));
    }
    if (!IsAdjectivalWord(first) || IsParticipleForm(first) || IsActiveParticiple(first))
        return false;
    // An adjective with its noun and more nouns joined by «и», «или» («жилой дом
    // и баня»): the adjective goes with the noun right after it.
    QString last = LowerEachChar(words.back());
    if (words.size() >= 4 && IsConjunction(words.at(2)) && IsNounListMember(words.mid(3).join(u' ')))
        last = LowerEachChar(words.at(1));
    QList<WordReading> noun;
    for (const WordReading& reading : GetWordReadings(last))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative)
            noun.append(reading);
    QList<WordReading> adjective;
    for (const WordReading& reading : GetWordReadings(first))
        if (reading.partOfSpeech == kWordAdjective)
            adjective.append(reading);
    return !noun.isEmpty() && CanAgree(adjective, noun, true);
}

// Whether a member of a list is nouns and abbreviations in capitals joined by «и»,
// «или», an abbreviation among them («ИНН и СНИЛС», «акт и ИНН»): each noun
// declines alone, each abbreviation stays.
bool IsMemberWithAbbreviations(const QString& member)
{
    const QStringList words = member.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || words.size() % 2 == 0)
        return false;
    bool abbreviation = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i % 2 == 1) {
            if (!IsConjunction(words.at(i)))
                return false;
        } else if (IsCapitalsAbbreviation(words.at(i))) {
            abbreviation = true;
        } else if (!IsNounListMember(words.at(i))) {
            return false;
        }
    }
    return abbreviation;
}

// The parts of a member joined by «и», «или»; one part when there is no
// conjunction between two words.
QStringList PartsJoinedByConjunctions(const QString& member)
{
    QStringList parts;
    QStringList part;
    for (const QString& word : member.split(u' ', Qt::SkipEmptyParts)) {
        if (IsConjunction(word) && !part.isEmpty()) {
            parts << part.join(u' ');
            part.clear();
            continue;
        }
        part << word;
    }
    parts << part.join(u' ');
    return parts;
}

bool IsNounWithComplement(const QString& member);
QList<int> CasesAfterPreposition(QStringView lower);
bool BeginsMemberAfterComplement(const QString& word, const QList<int>& governed);

// Whether a word in small letters is one the dictionary reads as a common noun in
// the genitive (a genitive that is also another form, «оплаты», included).
bool ReadsAsGenitiveNoun(const QString& word)
{
    if (word.isEmpty() || !word.front().isLower() || !IsLetterChar(word.back()))
        return false;
    for (const WordReading& r : GetWordReadings(LowerEachChar(word)))
        if (r.partOfSpeech == kWordNoun && !r.properName && r.grammaticalCase == kWordGenitive)
            return true;
    return false;
}

// A part of a member that declines by itself: a noun, an abbreviation in capitals
// (which stays), an adjective with its noun, a numeral in words with the words
// it counts («две жилые комнаты»), or a noun with its own complement: a
// preposition and its words, an abbreviation in capitals naming whose, a noun in
// the genitive («выписка из ЕГРЮЛ», «свидетельство ОГРН», «порядок оплаты»).
bool IsMemberPart(const QString& part)
{
    if (part.isEmpty())
        return false;
    if (IsCapitalsAbbreviation(part) || (FindBlank(part) < 0 && IsNounListMember(part)))
        return true;
    if (const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        words.size() == 2 && IsNounListMember(words.front())
        && (IsCapitalsAbbreviation(words.back()) || ReadsAsGenitiveNoun(words.back())))
        return true;
    if (IsNounWithComplement(part))
        return true;
    const QString first = LowerEachChar(part.left(FindBlank(part)));
    if (GetNumeralAgreement(first) != kNotNumeral)
        return FindBlank(part) > 0 && !DeclineCountedPhrase(part, 2, 0).isEmpty();
    return FindBlank(part) > 0 && IsListMemberAfterComma(part);
}

// Whether a member after a comma is parts joined by «и», «или» of which one at
// least is more than a noun or an abbreviation («санузел и две жилые комнаты»,
// «СНИЛС и водительское удостоверение»): each part declines by itself, in its own
// gender and number.
bool IsMemberOfJoinedParts(const QString& member)
{
    const QStringList parts = PartsJoinedByConjunctions(member);
    if (parts.size() < 2)
        return false;
    bool longer = false;
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QString& part = parts.at(p);
        if (!IsMemberPart(part))
            return false;
        longer = longer || (FindBlank(part) > 0 && !IsCapitalsAbbreviation(part));
        // A part that ends in a complement (a preposition's words, a genitive):
        // the word after «и» begins a part of its own only where it cannot be
        // joined to that complement («гербицид на имущество и горсть» stays one
        // part: «горсть» may be an accusative after «на»).
        if (p + 1 < parts.size() && FindBlank(part) > 0 && !IsCapitalsAbbreviation(part)) {
            const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
            QList<int> governed;
            for (const QString& word : words)
                if (IsPreposition(LowerEachChar(word)))
                    governed = CasesAfterPreposition(LowerEachChar(word));
            if (governed.isEmpty() && ReadsAsGenitiveNoun(words.back()))
                governed = {kWordGenitive};
            const QString next = parts.at(p + 1).left(FindBlank(parts.at(p + 1)) < 0 ? parts.at(p + 1).size()
                                                                                  : FindBlank(parts.at(p + 1)));
            if (!governed.isEmpty() && !IsCapitalsAbbreviation(next) && !BeginsMemberAfterComplement(next, governed))
                return false;
        }
    }
    return longer;
}

// Each part of a member joined by «и», «или» by itself, in its own gender and
// number; an abbreviation in capitals stays.
QString DeclineJoinedParts(const QString& member, int fieldCase, int animate)
{
    const QStringList joined = PartsJoinedByConjunctions(member);
    const QStringList words = member.split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    QString declined;
    for (const QString& part : joined) {
        at += part.count(u' ') + 1;
        if (!declined.isEmpty())
            declined += u' ';
        const int partGender = GetPhraseGender(part, nullptr);
        declined += IsCapitalsAbbreviation(part) ? part
                                                 : DeclineUnquotedPhrase(part, kPhraseGeneral, partGender, fieldCase, animate);
        if (at < words.size())
            declined += u' ' + words.at(at++); // the conjunction
    }
    return declined;
}

// The words at the end of a list's last member that the dictionary reads in an
// oblique case only, after a noun or an abbreviation: its complement, which keeps
// its case («СНИЛС и ИНН заёмщика»: «заёмщика»). Empty when there is none.
QString TrailingComplement(const QString& member)
{
    QStringList words = member.split(u' ', Qt::SkipEmptyParts);
    qsizetype start = words.size();
    while (start > 1 && IsObliqueComplement(words.at(start - 1)))
        --start;
    // A preposition's noun is no complement of the member's noun: it goes with the
    // preposition («выписка из реестра»).
    if (start == words.size() || start < 1 || IsPreposition(LowerEachChar(words.at(start - 1))))
        return {};
    // A numeral's counted words are no complement either: they go with the
    // numeral («…, шкаф и два стула»).
    if (GetNumeralAgreement(LowerEachChar(words.at(start - 1))) != kNotNumeral)
        return {};
    return words.mid(start).join(u' ');
}

// The cases a preposition governs (the dictionary's), none for another word.
QList<int> CasesAfterPreposition(QStringView lower)
{
    if (IsOneOf(lower, {u"без", u"для", u"до", u"из", u"от", u"у"}))
        return {kWordGenitive};
    if (IsOneOf(lower, {u"к", u"ко"}))
        return {kWordDative};
    if (IsOneOf(lower, {u"в", u"во", u"на"}))
        return {kWordPrepositional, kWordAccusative};
    // «о» with an accusative («о стену») does not name what a document is about.
    if (IsOneOf(lower, {u"о", u"об"}))
        return {kWordPrepositional};
    if (IsOneOf(lower, {u"за", u"под"}))
        return {kWordInstrumental, kWordAccusative};
    if (IsOneOf(lower, {u"над", u"перед"}))
        return {kWordInstrumental};
    if (lower == u"по")
        return {kWordDative, kWordPrepositional, kWordAccusative};
    if (lower == u"при")
        return {kWordPrepositional};
    if (IsOneOf(lower, {u"про", u"через"}))
        return {kWordAccusative};
    if (IsOneOf(lower, {u"с", u"со"}))
        return {kWordInstrumental, kWordGenitive};
    if (lower == u"между")
        return {kWordInstrumental, kWordGenitive};
    return {};
}

// Whether a word after «и», «или» that follows a preposition's complement begins
// a member of its own: the dictionary reads it as a noun or an adjective in the
// nominative and in none of the cases the preposition governs, so it cannot be
// joined to the complement («о регистрации и выписка»: «выписка» is no
// prepositional; «на поставку и монтаж» stays a complement: «монтаж» may be an
// accusative).
bool BeginsMemberAfterComplement(const QString& word, const QList<int>& governed)
{
    if (word.isEmpty() || !word.front().isLower() || !IsLetterChar(word.back()))
        return false;
    bool nominative = false;
    for (const WordReading& r : GetWordReadings(LowerEachChar(word))) {
        if (r.partOfSpeech != kWordNoun && r.partOfSpeech != kWordAdjective)
            continue;
        if (governed.contains(r.grammaticalCase))
            return false;
        nominative = nominative || (r.grammaticalCase == kWordNominative && !r.properName);
    }
    return nominative;
}

// Whether a member of a list after a comma is a noun with its own complement: a
// noun in small letters the dictionary reads in the nominative, then a
// preposition and its noun, or a word the dictionary reads in an oblique case
// only («выписка из реестра», «член совета»); nothing that describes the thing
// before the comma (a number, a colon, a bracket).
bool IsNounWithComplement(const QString& member)
{
    const QStringList words = member.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || IsDescriptionAfterComma(member) || !IsNounListMember(words.front()))
        return false;
    const QString second = LowerEachChar(words.at(1));
    return (IsPreposition(second) && words.size() > 2) || IsObliqueComplement(words.at(1));
}

// A member of a list in the case, in its own gender; a member of one noun with
// the animacy the dictionary is sure of, as the nouns of a list take it («договор
// и грузоперевозчик»: a thing).
QString DeclineListMember(const QString& member, int fieldCase, int animate)
{
    if (!HasChar(member, u' ') && IsNounListMember(member)) {
        const QString lower = LowerEachChar(member);
        if ((fieldCase == 4 || fieldCase == 5) && KeepsNominativeAsThing(lower))
            return member;
        const int known = DictionaryNounAnimacy(lower);
        return DeclineUnquotedPhrase(member, kPhraseGeneral, GetPhraseGender(member, nullptr), fieldCase,
                                     known == 1 ? 1 : animate);
    }
    int memberAnimate = animate;
    const int memberGender = GetPhraseGender(member, &memberAnimate);
    return DeclineUnquotedPhrase(member, kPhraseGeneral, memberGender, fieldCase, animate);
}

} // namespace

QString DeclineMembersWithComplements(const QString& text, int fieldCase, int animate)
{
    // Most phrases join nothing by «и», «или»: they are not split into words.
    if (!text.contains(QStringLiteral(" и ")) && !text.contains(QStringLiteral(" или ")))
        return {};
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 4 || words.join(u' ') != text)
        return {};
    // A later part that is a numeral in words with the words it counts («санузел и
    // две жилые комнаты»): each part declines by itself, the numeral governing its
    // own words.
    if (IsMemberOfJoinedParts(text)) {
        bool counted = false;
        const QStringList parts = PartsJoinedByConjunctions(text);
        for (qsizetype p = 1; p < parts.size(); ++p)
            counted = counted || GetNumeralAgreement(LowerEachChar(parts.at(p).left(FindBlank(parts.at(p))))) != kNotNumeral;
        if (counted && words.front().front().isLower())
            return DeclineJoinedParts(text, fieldCase, animate);
    }
    QList<int> governed;
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        const QString lower = LowerEachChar(words.at(i));
        if (IsPreposition(lower)) {
            governed = CasesAfterPreposition(lower);
            continue;
        }
        // A first member of a noun and its complement in an oblique case, without a
        // preposition («отчёт оценщика и заключение эксперта»): a word after «и»
        // that the dictionary reads in none of the complement's cases begins a
        // member of its own («отчёт оценщика и эксперта» stays one member).
        QList<int> complementCases = governed;
        if (governed.isEmpty() && IsConjunction(lower) && i >= 2
            && IsNounWithComplement(words.mid(0, i).join(u' '))) {
            // A noun's complement without a preposition is a genitive, a dative
            // or an instrumental (the accusative an animate genitive shares is
            // none here).
            for (const WordReading& r : GetWordReadings(LowerEachChar(words.at(i - 1))))
                if (!complementCases.contains(r.grammaticalCase) && r.grammaticalCase != kWordAccusative)
                    complementCases << r.grammaticalCase;
            if (complementCases.contains(kWordNominative))
                complementCases.clear();
        }
        // A noun and an abbreviation in capitals after it («свидетельство ОГРН и
        // устав»): the abbreviation names whose, as a genitive does; a noun in the
        // nominative after «и» begins a member of its own.
        if (governed.isEmpty() && IsConjunction(lower) && i == 2 && IsNounListMember(words.at(0))
            && IsCapitalsAbbreviation(words.at(1)))
            complementCases = {kWordGenitive};
        if (complementCases.isEmpty() || !IsConjunction(lower) || IsPreposition(LowerEachChar(words.at(i - 1)))
            || !BeginsMemberAfterComplement(words.at(i + 1), complementCases))
            continue;
        // The first member before the rest, so that a trace tells them in order.
        const QString first = DeclineListMember(words.mid(0, i).join(u' '), fieldCase, animate);
        const QString rest = DeclineListMember(words.mid(i + 1).join(u' '), fieldCase, animate);
        return first + u' ' + words.at(i) + u' ' + rest;
    }
    return {};
}

QString DeclineListOfThings(const QString& text, int fieldCase, int animate)
{
    const QStringList members = text.split(u',');
    if (members.size() < 2 || members.front().trimmed().isEmpty())
        return {};
    for (qsizetype i = 1; i < members.size(); ++i) {
        if (!members.at(i).startsWith(u' '))
            return {};
        QString member = members.at(i).trimmed();
        // The last member may have a complement that keeps its case («… и ИНН
        // заёмщика»): the member is judged without it.
        if (i + 1 == members.size())
            member = member.left(member.size() - TrailingComplement(member).size()).trimmed();
        // An abbreviation in capitals («СНИЛС», «ИНН») is a member that stays.
        // A numeral in words with the words it counts («…, две жилые комнаты») is a
        // member too.
        const bool counted = FindBlank(member) > 0
            && GetNumeralAgreement(LowerEachChar(member.left(FindBlank(member)))) != kNotNumeral && IsMemberPart(member);
        if (IsListMemberAfterComma(member) || IsCapitalsAbbreviation(member) || IsMemberWithAbbreviations(member)
            || IsMemberOfJoinedParts(member) || counted)
            continue;
        // A noun with its own complement («…, выписка из реестра») declines whole
        // as any member does, when the first member is a thing or a person named
        // by a noun in small letters.
        if (IsNounWithComplement(member) && members.front().trimmed().front().isLower())
            continue;
        // Nouns after a comma («договор, акт», «муж, жена и дочь») are members of
        // their own when the first member is a thing or a person named by a noun
        // in small letters, not a person's name.
        if (!IsNounListMember(member) || !members.front().trimmed().front().isLower())
            return {};
    }
    QStringList out;
    const QString complement = TrailingComplement(members.back().trimmed());
    for (qsizetype m = 0; m < members.size(); ++m) {
        QString phrase = members.at(m).trimmed();
        if (m + 1 == members.size() && !complement.isEmpty())
            phrase = phrase.left(phrase.size() - complement.size()).trimmed(); // it follows as written
        if (IsCapitalsAbbreviation(phrase)) {
            out << phrase;
            continue;
        }
        int memberAnimate = animate;
        const int memberGender = GetPhraseGender(phrase, &memberAnimate);
        if (IsNounListMember(phrase) || IsMemberWithAbbreviations(phrase)) {
            // Nouns joined by «и», «или»: each declines alone, its animacy the
            // dictionary's where the dictionary is sure of it («скраб» a thing,
            // «хожалый» a person).
            QStringList words = phrase.split(u' ', Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < words.size(); i += 2) {
                if (IsCapitalsAbbreviation(words.at(i)))
                    continue; // «СНИЛС» stays
                const QString lower = LowerEachChar(words.at(i));
                const int known = DictionaryNounAnimacy(lower);
                if ((fieldCase == 4 || fieldCase == 5) && KeepsNominativeAsThing(lower))
                    continue;
                words[i] = DeclineUnquotedPhrase(words.at(i), kPhraseGeneral, GetPhraseGender(words.at(i), nullptr),
                                                 fieldCase, known == 1 ? 1 : animate);
            }
            out << words.join(u' ');
            continue;
        }
        if (m > 0 && IsMemberOfJoinedParts(phrase)) {
            out << DeclineJoinedParts(phrase, fieldCase, animate); // «санузла и двух жилых комнат»
            continue;
        }
        out << DeclineUnquotedPhrase(phrase, kPhraseGeneral, memberGender, fieldCase, animate);
    }
    if (!complement.isEmpty())
        out.last() += u' ' + complement;
    return out.join(QStringLiteral(", "));
}

QString ExplainListMembers(const QString& text)
{
    QString notes;
    for (const QString& member : text.split(u',').mid(1)) {
        if (IsMemberWithAbbreviations(member.trimmed()))
            notes += QStringLiteral("; in «%1» the nouns decline, the abbreviations in capitals stay")
                         .arg(member.trimmed());
    }
    return notes;
}

} // namespace declension_detail
