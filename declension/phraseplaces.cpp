// Names of places in a phrase (phraseplaces.h).
#include "declension/phraseplaces.h"

#include <QList>
#include <QStringList>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/phraseclasses.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasetext.h"
#include "declension/phrasetrace.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"

namespace declension_detail {

bool IsGenericPlaceNoun(QStringView lower) { return IsGenericPlaceNounWord(lower); }

bool IsDecliningProperName(const QString& word)
{
    if (word.size() < 2 || !IsCapital(word.front()) || !word.back().isLower())
        return false;
    QString part = word;
    const QStringList parts = word.split(u'-');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (IsPreposition(parts.at(i))) {
            part = parts.at(i - 1);
            break;
        }
    }
    if (part.isEmpty())
        return false; // «Ро--на»: no part before the tail
    const QChar last = LowerChar(part.back());
    return !QStringView(u"оеиуюыэ").contains(last) && IsLetterChar(last);
}

namespace {

// A town's name in -ск, -цк with a capital (Петропавловск, Смоленск, Братск), which
// the word engine may leave as it is.
bool IsTownInSk(const QString& word)
{
    return word.size() >= 4 && IsCapital(word.front()) && EndsWithAny(word, {u"ск", u"цк"});
}

// A masculine noun ending in a hard consonant, in the case (not the accusative,
// which is the nominative for a thing).
QString DeclineHardMasculineNoun(const QString& word, int fieldCase)
{
    switch (fieldCase) {
    case 2: return word + u'а';
    case 3: return word + u'у';
    case 6: return word + QStringLiteral("ом");
    case 7: return word + u'е';
    default: return word;
    }
}

// A proper name written with ё, in the case: the word engine declines it as
// written with е, and the ё comes back where the form keeps the letters up to it
// («Волочёк»: Волочка, «Орёл»: Орла, «Королёв»: Королёва).
QString DeclineNameWithYo(const QString& name, int fieldCase)
{
    const qsizetype yo = name.indexOf(u'ё');
    if (yo < 0 || name.indexOf(u'-') >= 0)
        return DeclineSingleWord(name, fieldCase, 0);
    const QString asWritten = DeclineSingleWord(name, fieldCase, 0);
    if (asWritten != name || fieldCase == 4 || fieldCase == 5 || fieldCase < 2 || fieldCase > 7)
        return asWritten;
    QString plain = name;
    plain.replace(u'ё', u'е');
    QString declined = DeclineSingleWord(plain, fieldCase, 0);
    if (declined.size() > yo && declined.left(yo + 1) == plain.left(yo + 1))
        declined[yo] = u'ё';
    return declined;
}

} // namespace

QString DeclineDoubleTownInO(const QString& word, int fieldCase)
{
    // Most words have no hyphen and end otherwise: spared the split.
    if (word.size() < 11 || !word.endsWith(u'о') || !word.contains(u'-'))
        return {};
    const QStringList parts = word.split(u'-');
    if (parts.size() != 2)
        return {};
    const auto townInO = [](const QString& part) {
        return part.size() >= 5 && IsCapital(part.front()) && part.back().isLower()
            && EndsWithAny(LowerEachChar(part), {u"ово", u"ево", u"ёво", u"ино", u"ыно"});
    };
    if (!townInO(parts.at(0)) || !townInO(parts.at(1)))
        return {};
    const auto declined = [fieldCase](const QString& part) -> QString {
        switch (fieldCase) {
        case 2: return part.chopped(1) + u'а';
        case 3: return part.chopped(1) + u'у';
        case 6: return part.chopped(1) + QStringLiteral("ом");
        case 7: return part.chopped(1) + u'е';
        default: return part;
        }
    };
    return declined(parts.at(0)) + u'-' + declined(parts.at(1));
}

QString DeclinePlaceName(const QString& name, int fieldCase)
{
    if (const QString town = DeclineDoubleTownInO(name, fieldCase); !town.isEmpty()) {
        if (PhraseTracing())
            PhraseTraceNote(QStringLiteral("a town of two names in -о joined by a hyphen: both parts decline"));
        return town;
    }
    int gender = 0;
    DeclineWord(LowerEachChar(name), 1, &gender, &g_declScratch, &g_declScratch);
    if ((fieldCase == 4 || fieldCase == 5) && gender != kDeclFeminine)
        return name;
    // A town in -ов, -ев, -ин, -ын declines as a noun, not as a surname or a
    // possessive: Пушкина, Пушкином; Ростовом (each part before a preposition).
    QStringList parts = name.split(u'-');
    bool townNoun = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString lower = LowerEachChar(parts.at(i));
        if (i > 0 && IsPreposition(lower))
            break;
        if (!parts.at(i).isEmpty() && IsCapital(parts.at(i).front())
            && EndsWithAny(lower, {u"ов", u"ев", u"ёв", u"ин", u"ын"})) {
            parts[i] = DeclineTownNoun(parts.at(i), fieldCase);
            townNoun = true;
        }
    }
    if (townNoun)
        return parts.join(u'-');
    // A town in -ск, -цк takes the endings of a hard masculine noun where the word
    // engine leaves it as it is («Петропавловск-Камчатский»: Петропавловска-
    // Камчатского); the adjective after it agrees.
    if (parts.size() > 1 || IsTownInSk(parts.front())) {
        bool town = false;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0 && IsPreposition(LowerEachChar(parts.at(i))))
                break;
            if (IsTownInSk(parts.at(i))) {
                parts[i] = DeclineHardMasculineNoun(parts.at(i), fieldCase);
                town = true;
            } else if (town) {
                parts[i] = DeclineSingleWord(parts.at(i), fieldCase, 0);
            }
        }
        if (town)
            return parts.join(u'-');
    }
    return DeclineNameWithYo(name, fieldCase);
}

int StreetAbbreviationGender(QStringView word)
{
    if (IsOneOf(word, {u"ул.", u"пл.", u"наб."}))
        return kWordFeminine;
    if (word == u"ш.")
        return kWordNeuter;
    return kWordMasculine;
}

namespace {

// A feminine name in -а that the word engine keeps as written («Югра») in the
// case, when the dictionary of word forms knows the form the ending makes and
// reads it in that case; the name as it is otherwise.
QString DeclineFeminineNameInA(const QString& name, int fieldCase)
{
    const QString lower = LowerEachChar(name);
    if (lower.size() < 3 || !lower.endsWith(u'а'))
        return name;
    const QChar before = lower.at(lower.size() - 2);
    const bool soft = QStringView(u"гкхжшщч").contains(before);
    int wanted = 0;
    QString ending;
    switch (fieldCase) {
    case 2: wanted = kWordGenitive, ending = soft ? QStringLiteral("и") : QStringLiteral("ы"); break;
    case 3: wanted = kWordDative, ending = QStringLiteral("е"); break;
    case 4:
    case 5: wanted = kWordAccusative, ending = QStringLiteral("у"); break;
    case 6: wanted = kWordInstrumental, ending = QStringLiteral("ой"); break;
    case 7: wanted = kWordPrepositional, ending = QStringLiteral("е"); break;
    default: return name;
    }
    bool feminine = false;
    for (const WordReading& reading : GetWordReadings(lower))
        feminine = feminine || (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == kWordNominative
                                && reading.gender == kWordFeminine && !reading.plural);
    if (!feminine)
        return name;
    const QString form = name.chopped(1) + ending;
    for (const WordReading& reading : GetWordReadings(form))
        if (reading.partOfSpeech == kWordNoun && reading.grammaticalCase == wanted && !reading.plural)
            return form;
    return name;
}

} // namespace

bool IsPluralTownName(const QString& name)
{
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    for (const QString& word : words) {
        if (!IsCapital(word.front()) || !IsLetterChar(word.back()))
            return false;
        const QString lower = LowerEachChar(word);
        const QList<WordReading>& readings = GetWordReadings(lower);
        bool plural = readings.isEmpty() && (lower.endsWith(u'ы') || lower.endsWith(u'и'));
        for (const WordReading& reading : readings)
            plural = plural || (reading.plural && reading.grammaticalCase == kWordNominative);
        if (!plural)
            return false;
    }
    return true;
}

namespace {

// The words before a dash when only their first word declines and the name after
// it, written with a capital, stays as written («Республика Северная Осетия»:
// Республики Северная Осетия); empty otherwise.
QString DeclineNameKeptAfterGenericNoun(const QString& head, int gender, int fieldCase, int animate)
{
    const qsizetype blank = FindBlank(head);
    if (blank <= 0)
        return {};
    const QString name = head.mid(blank);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !IsCapital(trimmed.front()))
        return {};
    const QString declined = DeclineUnquotedPhrase(head, kPhraseGeneral, gender, fieldCase, animate);
    return declined.endsWith(name) ? declined : QString();
}

} // namespace

QString DeclineNameAfterDash(const QString& text, int fieldCase, int animate)
{
    const QString dash = QStringLiteral(" \u2014 ");
    const qsizetype at = text.lastIndexOf(dash);
    if (at <= 0)
        return {};
    const QString head = text.left(at);
    const QString second = text.mid(at + dash.size());
    if (FindBlank(second) >= 0 || !IsDecliningProperName(second) || head.contains(dash))
        return {};
    int headAnimate = animate;
    const int headGender = GetPhraseGender(head, &headAnimate);
    // A generic noun and a name that stays after it («Республика Северная Осетия —
    // Алания»): the second name belongs to that name and stays with it.
    const QString keptName = DeclineNameKeptAfterGenericNoun(head, headGender, fieldCase, animate);
    if (!keptName.isEmpty())
        return keptName + dash + second;
    // A name in -ия is a feminine noun in the singular («Алания»: Алании,
    // Аланией), not the plural of a noun in -ие that the endings would make of it.
    const QString singular = DeclineFeminineNameInIya(second, fieldCase);
    if (!singular.isEmpty())
        return DeclineUnquotedPhrase(head, kPhraseGeneral, headGender, fieldCase, animate) + dash + singular;
    QString declined = DeclinePlaceName(second, fieldCase);
    if (declined == second)
        declined = DeclineFeminineNameInA(second, fieldCase);
    return DeclineUnquotedPhrase(head, kPhraseGeneral, headGender, fieldCase, animate) + dash + declined;
}

} // namespace declension_detail
