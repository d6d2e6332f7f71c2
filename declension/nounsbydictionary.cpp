#include "declension/nounsbydictionary.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <vector>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/phraseclasses.h"
#include "declension/wordforms.h"

namespace {

// What the dictionary reads a noun's nominative as: its number and, for a
// singular, the genders it may have.
struct NounNominative {
    bool plural = false;
    bool properName = false; // the name of a place or a body («Крым», «Дания»)
    bool genders[4] = {false, false, false, false}; // indexed by WordGender
};

// Whether every reading of the word is a common noun that declines, and the word is
// the nominative of one number; the number and genders through `out`. A word that
// is also an adjective, a participle or a pronoun («рабочий», «набережная») or an
// indeclinable is left to the word engine, and so is a word read both as a common
// noun and as a name («Орёл», «орёл»). A name of a place or a body that is only
// that («Крым», «Дания», «Иран») is checked against its own forms: the engine's
// endings take a name in -ния for a plural and leave a short foreign one as written.
bool ReadNounNominative(const QList<WordReading>& readings, NounNominative* out)
{
    bool singular = false;
    bool plural = false;
    bool common = false;
    bool name = false;
    for (const WordReading& r : readings) {
        if (r.partOfSpeech != kWordNoun || r.indeclinable)
            return false;
        (r.properName ? name : common) = true;
        if (name && common)
            return false;
        if (r.grammaticalCase != kWordNominative)
            continue;
        if (r.plural) {
            plural = true;
        } else {
            singular = true;
            out->genders[r.gender] = true;
        }
    }
    if (singular == plural)
        return false; // not a nominative, or the nominative of both numbers
    out->plural = plural;
    out->properName = name;
    return true;
}

// Whether the dictionary reads `form` as the noun in the dictionary's case, in the
// nominative's number and (for a singular) one of its genders.
bool ReadsAsNounForm(QStringView form, int wordCase, const NounNominative& nominative)
{
    for (const WordReading& r : GetWordReadings(form)) {
        if (r.partOfSpeech != kWordNoun || r.properName != nominative.properName || r.grammaticalCase != wordCase
            || r.plural != nominative.plural)
            continue;
        if (nominative.plural || r.gender == kWordNoGender || nominative.genders[r.gender])
            return true;
    }
    return false;
}

bool IsConsonant(QChar c)
{
    return c.isLetter() && !QStringView(u"аеёиоуыэюяйь").contains(c);
}

// A regular paradigm: a stem and, for each oblique case, the endings it may take,
// separated by «|» and tried in order. In the accusative «N» stands for the
// nominative and «G» for the genitive the paradigm chose; in the genitive plural
// «Z» stands for the bare stem and the stem with a vowel put before its last
// consonant («полос», «окон», «свадеб»).
struct ParadigmRow {
    const char16_t* genitive;
    const char16_t* dative;
    const char16_t* accusative;
    const char16_t* instrumental;
    const char16_t* prepositional;
};

constexpr ParadigmRow kMasculineHard{u"а", u"у", u"N|G", u"ом|ем", u"е"};
constexpr ParadigmRow kMasculineSoft{u"я", u"ю", u"N|G", u"ем", u"е"}; // -ь, -й
constexpr ParadigmRow kMasculineIy{u"я", u"ю", u"N|G", u"ем", u"и"};
constexpr ParadigmRow kFeminineA{u"ы|и", u"е", u"у", u"ой|ей|ою", u"е"}; // also a man's noun in -а
constexpr ParadigmRow kFeminineYa{u"и", u"е|и", u"ю", u"ей", u"е|и"};
constexpr ParadigmRow kFeminineSoft{u"и", u"и", u"N", u"ью", u"и"};
constexpr ParadigmRow kNeuterO{u"а", u"у", u"N", u"ом|ем", u"е"};
constexpr ParadigmRow kNeuterE{u"я|а", u"ю|у", u"N", u"ем|ом", u"е|и"};
constexpr ParadigmRow kPluralY{u"ов|Z|ей|ев", u"ам", u"N|G", u"ами", u"ах"};
constexpr ParadigmRow kPluralI{u"ов|ей|ев|Z|ь|й", u"ам|ям", u"N|G", u"ами|ями", u"ах|ях"};
constexpr ParadigmRow kPluralA{u"ов|Z|ей|ев", u"ам", u"N|G", u"ами", u"ах"};
constexpr ParadigmRow kPluralYa{u"ей|ев|ь|й|Z", u"ям", u"N|G", u"ями", u"ях"};

struct Paradigm {
    QString stem;
    const ParadigmRow* row;
};

// A stem without its fleeting vowel: the о, е, ё before the last consonant
// («челнок» → «челнк» is no word, «огонёк» → «огоньк»; the dictionary decides).
QString WithoutFleetingVowel(const QString& stem)
{
    if (stem.size() < 3 || !IsConsonant(stem.back()) || !QStringView(u"оеё").contains(stem.at(stem.size() - 2)))
        return {};
    const QChar before = stem.at(stem.size() - 3);
    QString out = stem.left(stem.size() - 2);
    if (QStringView(u"аеёиоуыэюя").contains(before))
        out += u'й'; // «боец» → «бойц»
    else if (stem.at(stem.size() - 2) != u'о' && before == u'л')
        out += u'ь'; // «палец» → «пальц»
    return out + stem.back();
}

// The paradigms a noun's nominative may follow, the likelier first.
QList<Paradigm> CandidateParadigms(const QString& word, const NounNominative& nominative)
{
    QList<Paradigm> out;
    if (word.size() < 2)
        return out;
    const QChar last = word.back();
    const QString stem = word.chopped(1);
    if (nominative.plural) {
        if (last == u'ы')
            out.append({stem, &kPluralY});
        else if (last == u'и')
            out.append({stem, &kPluralI});
        else if (last == u'а')
            out.append({stem, &kPluralA});
        else if (last == u'я')
            out.append({stem, &kPluralYa});
        return out;
    }
    const bool masculine = nominative.genders[kWordMasculine] || nominative.genders[kWordNoGender];
    const bool feminine = nominative.genders[kWordFeminine] || nominative.genders[kWordNoGender];
    if (IsConsonant(last)) {
        out.append({word, &kMasculineHard});
        if (const QString fleeting = WithoutFleetingVowel(word); !fleeting.isEmpty())
            out.append({fleeting, &kMasculineHard});
    } else if (last == u'й') {
        out.append({stem, stem.endsWith(u'и') ? &kMasculineIy : &kMasculineSoft});
        if (stem.size() > 2 && stem.back() == u'е' && IsConsonant(stem.at(stem.size() - 2)))
            out.append({stem.chopped(1) + u'ь', &kMasculineSoft}); // «муравей» → «муравья»
    } else if (last == u'ь') {
        if (masculine) {
            out.append({stem, &kMasculineSoft});
            if (const QString fleeting = WithoutFleetingVowel(stem); !fleeting.isEmpty())
                out.append({fleeting, &kMasculineSoft});
        }
        if (feminine)
            out.append({stem, &kFeminineSoft});
    } else if (last == u'а') {
        out.append({stem, &kFeminineA});
    } else if (last == u'я') {
        if (!stem.endsWith(u'м')) // «время», «знамя» are the engine's
            out.append({stem, &kFeminineYa});
    } else if (last == u'о') {
        out.append({stem, &kNeuterO});
    } else if (last == u'е' || last == u'ё') {
        out.append({stem, &kNeuterE});
    }
    return out;
}

// The genitive plural's bare stem and the stem with a vowel put in before its last
// consonant.
QStringList ZeroEndingForms(const QString& stem)
{
    QStringList forms{stem};
    if (stem.size() < 3 || !IsConsonant(stem.back()))
        return forms;
    const QChar before = stem.at(stem.size() - 2);
    if (before == u'ь' || before == u'й') {
        forms << stem.left(stem.size() - 2) + u'е' + stem.back(); // «свадьба» → «свадеб»
    } else if (IsConsonant(before)) {
        forms << stem.chopped(1) + u'о' + stem.back() << stem.chopped(1) + u'е' + stem.back();
    }
    return forms;
}

const char16_t* EndingsOfCase(const ParadigmRow& row, int wordCase)
{
    switch (wordCase) {
    case kWordGenitive: return row.genitive;
    case kWordDative: return row.dative;
    case kWordAccusative: return row.accusative;
    case kWordInstrumental: return row.instrumental;
    default: return row.prepositional;
    }
}

// The paradigm's form in the case that the dictionary reads so; empty when none is.
QString ReadForm(const QString& word, const Paradigm& paradigm, int wordCase, const QString& genitive,
                 const NounNominative& nominative, int animate)
{
    QStringList endings = QString::fromUtf16(EndingsOfCase(*paradigm.row, wordCase)).split(u'|');
    if (wordCase == kWordAccusative && animate == 1 && endings.size() == 2 && endings.front() == u"N")
        endings.swapItemsAt(0, 1); // a living being: its genitive first
    for (const QString& ending : endings) {
        QStringList forms;
        if (ending == u"N")
            forms << word;
        else if (ending == u"G")
            forms << genitive;
        else if (ending == u"Z")
            forms = ZeroEndingForms(paradigm.stem);
        else
            forms << paradigm.stem + ending;
        for (const QString& form : forms)
            if (!form.isEmpty() && ReadsAsNounForm(form, wordCase, nominative))
                return form;
    }
    return {};
}

// The form in the case of the first paradigm the dictionary reads in every oblique
// case; empty when none is.
QString FormOfReadParadigm(const QString& word, const NounNominative& nominative, int wantedCase, int animate)
{
    static constexpr int kCases[] = {kWordGenitive, kWordDative, kWordInstrumental, kWordPrepositional,
                                     kWordAccusative};
    for (const Paradigm& paradigm : CandidateParadigms(word, nominative)) {
        QString genitive;
        QString wanted;
        bool read = true;
        for (const int wordCase : kCases) {
            const QString form = ReadForm(word, paradigm, wordCase, genitive, nominative, animate);
            if (form.isEmpty()) {
                read = false;
                break;
            }
            if (wordCase == kWordGenitive)
                genitive = form;
            if (wordCase == wantedCase)
                wanted = form;
        }
        if (read)
            return wanted;
    }
    return {};
}

// What the dictionary says of a word as a noun, and which of the engine's forms it
// confirmed, kept for the words a thread declines: a phrase layer declines the same
// words again and again (a template's field values in every clause), and each
// look-up of the dictionary costs. A word is known by a 64-bit hash of its letters
// (two words of one hash are not to be met among a few thousand); the table holds
// small records and is emptied when half full. The forms the dictionary corrected,
// few, are kept beside it.
quint64 HashOfLetters(QStringView word)
{
    quint64 hash = 14695981039346656037ull;
    for (const QChar c : word) {
        hash ^= c.unicode();
        hash *= 1099511628211ull;
    }
    return hash ^ (quint64(word.size()) << 56);
}

enum FormState : quint8 { kFormUnchecked = 0, kFormConfirmed = 1, kFormCorrected = 2 };

// What the check said of a noun's forms: by the dictionary's case from the genitive
// on, and a second place for the accusative (the engine's accusative of a thing and
// of a living being), the hash of the engine's form last checked and its state.
struct NounChecks {
    NounNominative nominative;
    quint32 engine[6] = {0, 0, 0, 0, 0, 0};
    FormState state[6] = {kFormUnchecked, kFormUnchecked, kFormUnchecked, kFormUnchecked, kFormUnchecked,
                          kFormUnchecked};
};

struct KnownWords {
    static constexpr qsizetype kPlaces = 8192; // a power of two
    // By place: the hash of a word's letters, its lowest byte the flags below and 1;
    // 0 for a free place. Small, so that a word that is no noun costs one read of it.
    static constexpr quint64 kFlags = 0xFF;
    static constexpr quint64 kNoun = 2; // a noun the check takes
    static constexpr quint64 kThing = 4; // the dictionary's animacy of its nominative
    static constexpr quint64 kLivingBeing = 8;
    std::vector<quint64> keys = std::vector<quint64>(kPlaces, 0);
    std::vector<NounChecks> nouns = std::vector<NounChecks>(kPlaces); // for the places of nouns
    qsizetype used = 0;
    QHash<quint64, QString> corrected; // by word, case, the engine's form and the animacy asked
};

KnownWords& KnownWordsOfThread()
{
    thread_local KnownWords known;
    return known;
}

// The place of the word in the table, looked up in the dictionary the first time
// only; its key (the hash and its flags) through `key`.
qsizetype KnownPlace(const QString& lower, quint64* key)
{
    KnownWords& known = KnownWordsOfThread();
    const quint64 hash = HashOfLetters(lower) & ~KnownWords::kFlags;
    const auto home = [hash] { return qsizetype(hash >> 8) & (KnownWords::kPlaces - 1); };
    qsizetype at = home();
    for (quint64 k = known.keys[size_t(at)]; k != 0; k = known.keys[size_t(at)]) {
        if ((k & ~KnownWords::kFlags) == hash) {
            *key = k;
            return at;
        }
        at = (at + 1) & (KnownWords::kPlaces - 1);
    }
    if (known.used >= KnownWords::kPlaces / 2) {
        std::fill(known.keys.begin(), known.keys.end(), 0);
        known.corrected.clear();
        known.used = 0;
        at = home();
    }
    const QList<WordReading> readings = GetWordReadings(lower);
    NounNominative nominative;
    const bool noun = ReadNounNominative(readings, &nominative);
    // The animacy of the noun's nominative readings, as DictionaryNounAnimacy.
    bool animate = false;
    bool inanimate = false;
    for (const WordReading& r : readings) {
        if (r.partOfSpeech != kWordNoun || r.grammaticalCase != kWordNominative)
            continue;
        animate = animate || r.animate;
        inanimate = inanimate || r.inanimate;
    }
    const quint64 animacy = animate == inanimate ? 0 : animate ? KnownWords::kLivingBeing : KnownWords::kThing;
    *key = hash | 1 | (noun ? KnownWords::kNoun : 0) | animacy;
    known.keys[size_t(at)] = *key;
    ++known.used;
    if (noun)
        known.nouns[size_t(at)] = NounChecks{nominative};
    return at;
}

const char* CaseName(int fieldCase)
{
    switch (fieldCase) {
    case 2: return "genitive";
    case 3: return "dative";
    case 4: return "accusative";
    case 6: return "instrumental";
    default: return "prepositional";
    }
}

} // namespace

QString ConfirmNounForm(const QString& lower, const QString& declined, int fieldCase, int animate)
{
    const int wantedCase = DictionaryCaseOfField(fieldCase);
    if (wantedCase == 0 || wantedCase == kWordNominative || lower.size() < 2)
        return declined;
    quint64 wordKey = 0;
    const qsizetype place = KnownPlace(lower, &wordKey);
    if ((wordKey & KnownWords::kNoun) == 0)
        return declined;
    NounChecks* known = &KnownWordsOfThread().nouns[size_t(place)];
    wordKey &= ~KnownWords::kFlags;
    const quint64 formHash = HashOfLetters(declined);
    const quint32 engine = quint32(formHash) | 1;
    int slot = wantedCase - kWordGenitive;
    if (wantedCase == kWordAccusative && known->engine[slot] != engine && known->engine[slot] != 0)
        slot = 5; // the accusative's other form, or the place to keep it
    // A correction depends on the word, the engine's form, the case and the animacy
    // asked (the accusative of a noun read both as a thing and as a living being).
    const quint64 correctionKey = ((wordKey ^ (formHash * 31)) * 1099511628211ull)
        ^ quint64(wantedCase) ^ (quint64(animate + 2) << 4);
    if (known->engine[slot] == engine) {
        if (known->state[slot] == kFormConfirmed)
            return declined;
        const auto corrected = KnownWordsOfThread().corrected.constFind(correctionKey);
        if (corrected != KnownWordsOfThread().corrected.constEnd())
            return *corrected;
    }
    const NounNominative nominative = known->nominative;
    FormState state = kFormConfirmed;
    QString confirmed = declined;
    if (ReadsAsNounForm(declined, wantedCase, nominative)) {
        // The engine's form is the noun's.
    } else if (wantedCase == kWordAccusative && declined != lower
               && ReadsAsNounForm(declined, kWordGenitive, nominative)) {
        // An accusative the engine gave as the genitive names a person: the
        // dictionary marks some persons as things («цессионарий»), so a living
        // being stays one; a thing it reads as a living being becomes one below.
    } else if (const QString form = FormOfReadParadigm(lower, nominative, wantedCase, animate); !form.isEmpty()) {
        confirmed = form;
        state = kFormCorrected;
        KnownWordsOfThread().corrected.insert(correctionKey, form);
    }
    // The look-ups above do not touch the table of known words: `known` stands.
    known->engine[slot] = engine;
    known->state[slot] = state;
    return confirmed;
}

QString ConfirmPlaceNameForm(const QString& lower, const QString& declined, int fieldCase)
{
    const int wantedCase = DictionaryCaseOfField(fieldCase);
    if (wantedCase == 0 || wantedCase == kWordNominative || lower.size() < 2)
        return declined;
    // The nominative as the name's readings alone give it.
    NounNominative nominative;
    nominative.properName = true;
    bool singular = false, plural = false;
    for (const WordReading& r : GetWordReadings(lower)) {
        if (r.partOfSpeech != kWordNoun || !r.properName || r.indeclinable || r.grammaticalCase != kWordNominative)
            continue;
        if (r.plural) {
            plural = true;
        } else {
            singular = true;
            nominative.genders[r.gender] = true;
        }
    }
    if (singular == plural)
        return declined;
    nominative.plural = plural;
    if (ReadsAsNounForm(declined, wantedCase, nominative))
        return declined;
    const QString form = FormOfReadParadigm(lower, nominative, wantedCase, 0);
    return form.isEmpty() ? declined : form;
}

int KnownNounAnimacy(const QString& lower)
{
    if (lower.size() < 2)
        return DictionaryNounAnimacy(lower);
    quint64 key = 0;
    KnownPlace(lower, &key);
    return (key & KnownWords::kLivingBeing) != 0 ? 1 : (key & KnownWords::kThing) != 0 ? 0 : -1;
}

QString ExplainNounFormsByDictionary(const QString& lower, int animate)
{
    QStringList notes;
    for (const int fieldCase : {2, 3, 4, 6, 7}) {
        int wordAnimate = animate;
        const QString engine = DeclineWord(lower, fieldCase, &g_declScratch, &wordAnimate, &g_declScratch);
        const QString confirmed = ConfirmNounForm(lower, engine, fieldCase, animate);
        if (confirmed != engine)
            notes << QStringLiteral("%1 «%2» for «%3»").arg(QLatin1String(CaseName(fieldCase)), confirmed, engine);
    }
    return notes.join(QStringLiteral(", "));
}
