#include "phrasesweeps.h"

#include <QSet>
#include <algorithm>

#include "declension/wordforms.h"

namespace phrasesweep {

constexpr int kWordCaseOfField[8] = {0, kWordNominative, kWordGenitive, kWordDative, kWordAccusative,
                                     kWordAccusative, kWordInstrumental, kWordPrepositional};

QString Folded(QString word)
{
    word = word.toLower();
    word.replace(u'ё', u'е');
    return word;
}

QString Capitalized(const QString& word)
{
    return word.left(1).toUpper() + word.mid(1);
}

// The words of a sweep, sorted by what they are in the dictionary.
struct DictionaryWords {
    // Nouns whose every reading is a noun of one gender and one animacy, read only
    // as the nominative (or the accusative that is the same): [gender][animate].
    QStringList singulars[4][2];
    // Plural nominatives of nouns (no singular nominative reading): [animate].
    QStringList plurals[2];
    // Masculine full adjectives in -ый, -ий, -ой read only as the nominative or
    // the accusative.
    QStringList adjectives;
    // Nouns read only in the genitive: singular [gender] and plural.
    QStringList genitives[4];
    QStringList genitivePlurals;
    // Masculine nouns naming a person by a suffix of occupations.
    QStringList occupations;
    // Genitives of places and bodies («Франции», «Бельгии»).
    QStringList placeGenitives;
    // Adjectives in -ский (masculine nominative).
    QStringList skiyAdjectives;
    // Full participles read only as the masculine nominative (or the accusative
    // that is the same).
    QStringList participles;
    // Nouns of things read only in the instrumental singular.
    QStringList instrumentals;
};

bool AllNouns(const QList<WordReading>& readings)
{
    return std::all_of(readings.begin(), readings.end(), [](const WordReading& r) {
        return r.partOfSpeech == kWordNoun && !r.indeclinable;
    });
}

const DictionaryWords& Words()
{
    static const DictionaryWords words = [] {
        DictionaryWords w;
        ForEachDictionaryWord([&w](const QString& word, const QList<WordReading>& readings) {
            if (readings.isEmpty() || word.size() < 4 || word.contains(u'-'))
                return;
            const WordReading& first = readings.front();
            bool sameGender = true, sameAnimacy = true, sameNumber = true, proper = false;
            QSet<int> cases;
            for (const WordReading& r : readings) {
                sameGender = sameGender && r.gender == first.gender;
                sameAnimacy = sameAnimacy && r.animate == first.animate && r.inanimate == first.inanimate;
                sameNumber = sameNumber && r.plural == first.plural;
                proper = proper || r.properName;
                cases.insert(r.grammaticalCase);
            }
            const bool onlyNominative = cases == QSet<int>{kWordNominative}
                || (cases == QSet<int>{kWordNominative, kWordAccusative} && first.inanimate);
            if (AllNouns(readings)) {
                if (proper) {
                    if (sameNumber && !first.plural && first.gender == kWordFeminine
                        && cases == QSet<int>{kWordGenitive, kWordDative, kWordPrepositional} && word.endsWith(u'и'))
                        w.placeGenitives << Capitalized(word);
                    return;
                }
                if (!sameGender || !sameAnimacy || !sameNumber || (!first.animate && !first.inanimate))
                    return;
                if (onlyNominative && !first.plural && first.gender != kWordNoGender) {
                    w.singulars[first.gender][first.animate ? 1 : 0] << word;
                    if (first.animate && first.gender == kWordMasculine
                        && (word.endsWith(QStringLiteral("тель")) || word.endsWith(QStringLiteral("ист"))
                            || word.endsWith(QStringLiteral("лог")) || word.endsWith(QStringLiteral("вед"))))
                        w.occupations << word;
                }
                if (onlyNominative && first.plural)
                    w.plurals[first.animate ? 1 : 0] << word;
                const bool onlyGenitive = cases == QSet<int>{kWordGenitive}
                    || (cases == QSet<int>{kWordGenitive, kWordAccusative} && first.animate);
                if (onlyGenitive && !first.plural && first.gender != kWordNoGender && first.inanimate)
                    w.genitives[first.gender] << word;
                if (onlyGenitive && first.plural && first.inanimate)
                    w.genitivePlurals << word;
                if (cases == QSet<int>{kWordInstrumental} && !first.plural && first.inanimate)
                    w.instrumentals << word;
                return;
            }
            const bool allAdjectives = std::all_of(readings.begin(), readings.end(), [](const WordReading& r) {
                return r.partOfSpeech == kWordAdjective;
            });
            const bool allParticiples = std::all_of(readings.begin(), readings.end(), [](const WordReading& r) {
                return r.partOfSpeech == kWordParticiple && !r.plural && r.gender == kWordMasculine
                    && (r.grammaticalCase == kWordNominative || (r.grammaticalCase == kWordAccusative && !r.animate));
            });
            if (allParticiples && word.endsWith(QStringLiteral("ый")) && !word.endsWith(QStringLiteral("ся")))
                w.participles << word;
            if (allAdjectives && !proper && (word.endsWith(QStringLiteral("ый")) || word.endsWith(QStringLiteral("ий")))) {
                bool masculineNominative = true;
                for (const WordReading& r : readings)
                    masculineNominative = masculineNominative && !r.plural && r.gender == kWordMasculine
                        && (r.grammaticalCase == kWordNominative
                            || (r.grammaticalCase == kWordAccusative && !r.animate));
                if (masculineNominative) {
                    w.adjectives << word;
                    if (word.endsWith(QStringLiteral("ский")))
                        w.skiyAdjectives << word;
                }
            }
        });
        return w;
    }();
    return words;
}

// Picks `count` words spread over the list (the same ones on every run).
QStringList Spread(const QStringList& list, int count, int offset = 0)
{
    QStringList picked;
    if (list.isEmpty())
        return picked;
    const qsizetype step = std::max<qsizetype>(1, list.size() / std::max(1, count));
    for (int i = 0; i < count && i < list.size(); ++i)
        picked << list.at((offset + i * step) % list.size());
    return picked;
}

bool HasReading(const QString& word, int partOfSpeech, int grammaticalCase, bool plural, int gender)
{
    for (const WordReading& r : GetWordReadings(word))
        if ((partOfSpeech == 0 || r.partOfSpeech == partOfSpeech) && r.grammaticalCase == grammaticalCase
            && r.plural == plural && (gender == 0 || plural || r.gender == gender || r.gender == kWordNoGender))
            return true;
    return false;
}

// The adjective's nominative for the gender (kWordNoGender: plural), checked in the
// dictionary; empty when the dictionary does not read it so.
QString AdjectiveForm(const QString& masculine, int gender, int partOfSpeech = kWordAdjective)
{
    const QString stem = masculine.chopped(2);
    const QChar last = stem.isEmpty() ? QChar() : stem.back();
    const bool soft = masculine.endsWith(QStringLiteral("ий")) && QStringLiteral("гкхжшчщ").indexOf(last) < 0;
    QString form;
    bool plural = false;
    switch (gender) {
    case kWordFeminine:
        form = stem + (soft ? QStringLiteral("яя") : QStringLiteral("ая"));
        break;
    case kWordNeuter:
        form = stem + (soft || QStringLiteral("жшчщ").indexOf(last) >= 0 ? QStringLiteral("ее") : QStringLiteral("ое"));
        break;
    case kWordMasculine:
        return masculine;
    default:
        form = stem + (soft || QStringLiteral("гкхжшчщ").indexOf(last) >= 0 ? QStringLiteral("ие") : QStringLiteral("ые"));
        plural = true;
    }
    if (HasReading(form, partOfSpeech, kWordNominative, plural, gender))
        return form;
    // An adjective of the «лисий» type: -ья, -ье, -ьи after the stem («курячья»).
    form = stem + (gender == kWordFeminine ? QStringLiteral("ья") : gender == kWordNeuter ? QStringLiteral("ье") : QStringLiteral("ьи"));
    return masculine.endsWith(QStringLiteral("ий")) && HasReading(form, kWordAdjective, kWordNominative, plural, gender)
        ? form
        : QString();
}

// The genitive singular of a masculine or neuter adjective, and of a feminine one.
QString AdjectiveGenitive(const QString& masculine, int gender)
{
    const QString stem = masculine.chopped(2);
    const QChar last = stem.isEmpty() ? QChar() : stem.back();
    const bool soft = masculine.endsWith(QStringLiteral("ий")) && QStringLiteral("гкхжшчщ").indexOf(last) < 0;
    const bool hushing = QStringLiteral("жшчщ").indexOf(last) >= 0;
    QString form;
    if (gender == kWordFeminine)
        form = stem + (soft || hushing ? QStringLiteral("ей") : QStringLiteral("ой"));
    else
        form = stem + (soft || hushing ? QStringLiteral("его") : QStringLiteral("ого"));
    return HasReading(form, kWordAdjective, kWordGenitive, false, gender) ? form : QString();
}

SweepExpect Kept()
{
    return {};
}

SweepExpect Agreeing(int partOfSpeech, int gender, bool plural, int animate)
{
    SweepExpect e;
    e.how = SweepWord::Agrees;
    e.partOfSpeech = partOfSpeech;
    e.gender = gender;
    e.plural = plural;
    e.animate = animate;
    return e;
}

SweepExpect Counted()
{
    SweepExpect e;
    e.how = SweepWord::Counted;
    e.partOfSpeech = kWordNoun;
    e.plural = true;
    return e;
}

SweepExpect WithForms(const QStringList& forms)
{
    SweepExpect e;
    e.how = SweepWord::Forms;
    e.forms = forms;
    return e;
}

void Add(SweepClass& sweep, const QStringList& words, const QList<SweepExpect>& expect)
{
    sweep.phrases.push_back({words.join(u' '), expect});
}

const char16_t* const kGenderName[] = {u"", u"m", u"f", u"n"};

SweepClass AdjectiveAndNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("adjective + noun"), {}};
    int offset = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter}) {
        for (int animate : {0, 1}) {
            const QStringList nouns = Spread(w.singulars[gender][animate], 60, 3);
            const QStringList adjectives = Spread(w.adjectives, 120, offset++);
            int a = 0;
            for (const QString& noun : nouns) {
                QString adjective;
                while (adjective.isEmpty() && a < adjectives.size())
                    adjective = AdjectiveForm(adjectives.at(a++), gender);
                if (adjective.isEmpty())
                    break;
                Add(sweep, {adjective, noun},
                    {Agreeing(kWordAdjective, gender, false, animate), Agreeing(kWordNoun, gender, false, animate)});
            }
        }
    }
    for (int animate : {0, 1}) {
        const QStringList nouns = Spread(w.plurals[animate], 60, 5);
        const QStringList adjectives = Spread(w.adjectives, 120, 7 + animate);
        int a = 0;
        for (const QString& noun : nouns) {
            QString adjective;
            while (adjective.isEmpty() && a < adjectives.size())
                adjective = AdjectiveForm(adjectives.at(a++), kWordNoGender);
            if (adjective.isEmpty())
                break;
            Add(sweep, {adjective, noun},
                {Agreeing(kWordAdjective, 0, true, animate), Agreeing(kWordNoun, 0, true, animate)});
        }
    }
    return sweep;
}

SweepClass HeadAndGenitive(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("head + genitive complement"), {}};
    int offset = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter}) {
        for (int animate : {0, 1}) {
            const QStringList heads = Spread(w.singulars[gender][animate], 50, 11 + offset);
            const QStringList singulars = Spread(w.genitives[kWordMasculine] + w.genitives[kWordFeminine], 50, offset);
            const QStringList plurals = Spread(w.genitivePlurals, 50, offset);
            const QStringList adjectives = Spread(w.adjectives, 100, 13 + offset++);
            for (int i = 0; i < heads.size(); ++i) {
                const SweepExpect head = Agreeing(kWordNoun, gender, false, animate);
                if (i < singulars.size())
                    Add(sweep, {heads.at(i), singulars.at(i)}, {head, Kept()});
                if (i < plurals.size())
                    Add(sweep, {heads.at(i), plurals.at(i)}, {head, Kept()});
                // With an adjective before the complement, and one before the head too.
                const QString complement = w.genitives[kWordMasculine].isEmpty()
                    ? QString()
                    : w.genitives[kWordMasculine].at((i * 37 + offset) % w.genitives[kWordMasculine].size());
                const QString complementAdjective = AdjectiveGenitive(adjectives.value(2 * i), kWordMasculine);
                if (!complement.isEmpty() && !complementAdjective.isEmpty())
                    Add(sweep, {heads.at(i), complementAdjective, complement}, {head, Kept(), Kept()});
                const QString headAdjective = AdjectiveForm(adjectives.value(2 * i + 1), gender);
                if (!headAdjective.isEmpty() && i < plurals.size())
                    Add(sweep, {headAdjective, heads.at(i), plurals.at(i)},
                        {Agreeing(kWordAdjective, gender, false, animate), head, Kept()});
            }
        }
    }
    return sweep;
}

// A noun alone, of each gender and animacy, singular and plural: its accusative
// follows the animacy the dictionary reads, whatever the endings suggest.
SweepClass OneNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("one noun"), {}};
    for (int animate : {0, 1}) {
        for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter})
            for (const QString& noun : Spread(w.singulars[gender][animate], gender == kWordMasculine ? 120 : 30, 53))
                Add(sweep, {noun}, {Agreeing(kWordNoun, gender, false, animate)});
        for (const QString& noun : Spread(w.plurals[animate], 30, 59))
            Add(sweep, {noun}, {Agreeing(kWordNoun, 0, true, animate)});
        // Every masculine noun in -яр: the endings take persons («столяр») and
        // things («циркуляр») alike.
        for (const QString& noun : w.singulars[kWordMasculine][animate])
            if (noun.endsWith(QStringLiteral("яр")))
                Add(sweep, {noun}, {Agreeing(kWordNoun, kWordMasculine, false, animate)});
    }
    return sweep;
}

// The same phrases ending in a point: they decline as they would without it and
// keep it.
SweepClass HeadAndGenitiveWithFinalPoint(const DictionaryWords& w)
{
    SweepClass sweep = HeadAndGenitive(w);
    sweep.name = QStringLiteral("head + genitive complement + final point");
    std::vector<SweepPhrase> phrases;
    for (size_t i = 0; i < sweep.phrases.size(); i += 4) {
        SweepPhrase phrase = sweep.phrases.at(i);
        phrase.phrase += u'.';
        phrases.push_back(phrase);
    }
    sweep.phrases = phrases;
    return sweep;
}

struct NameForms {
    QStringList words[3]; // each word's six forms
};

// Names with their forms written out: the dictionary holds no persons' names.
const NameForms kNames[] = {
    {{{u"Иванов"_qs, u"Иванова"_qs, u"Иванову"_qs, u"Иванова"_qs, u"Ивановым"_qs, u"Иванове"_qs},
      {u"Пётр"_qs, u"Петра"_qs, u"Петру"_qs, u"Петра"_qs, u"Петром"_qs, u"Петре"_qs},
      {u"Сергеевич"_qs, u"Сергеевича"_qs, u"Сергеевичу"_qs, u"Сергеевича"_qs, u"Сергеевичем"_qs,
       u"Сергеевиче"_qs}}},
    {{{u"Смирнова"_qs, u"Смирновой"_qs, u"Смирновой"_qs, u"Смирнову"_qs, u"Смирновой"_qs, u"Смирновой"_qs},
      {u"Анна"_qs, u"Анны"_qs, u"Анне"_qs, u"Анну"_qs, u"Анной"_qs, u"Анне"_qs},
      {u"Викторовна"_qs, u"Викторовны"_qs, u"Викторовне"_qs, u"Викторовну"_qs, u"Викторовной"_qs,
       u"Викторовне"_qs}}},
    {{{u"Кузнецов"_qs, u"Кузнецова"_qs, u"Кузнецову"_qs, u"Кузнецова"_qs, u"Кузнецовым"_qs, u"Кузнецове"_qs},
      {u"Олег"_qs, u"Олега"_qs, u"Олегу"_qs, u"Олега"_qs, u"Олегом"_qs, u"Олеге"_qs},
      {u"Игоревич"_qs, u"Игоревича"_qs, u"Игоревичу"_qs, u"Игоревича"_qs, u"Игоревичем"_qs, u"Игоревиче"_qs}}},
    {{{u"Белова"_qs, u"Беловой"_qs, u"Беловой"_qs, u"Белову"_qs, u"Беловой"_qs, u"Беловой"_qs},
      {u"Ольга"_qs, u"Ольги"_qs, u"Ольге"_qs, u"Ольгу"_qs, u"Ольгой"_qs, u"Ольге"_qs},
      {u"Андреевна"_qs, u"Андреевны"_qs, u"Андреевне"_qs, u"Андреевну"_qs, u"Андреевной"_qs,
       u"Андреевне"_qs}}},
};

SweepClass PositionComplementName(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("position + complement + name"), {}};
    const QStringList positions = Spread(w.occupations, 120, 1);
    const QStringList complements = Spread(w.genitives[kWordMasculine] + w.genitivePlurals, 120, 2);
    for (int i = 0; i < positions.size() && i < complements.size(); ++i) {
        const NameForms& name = kNames[i % std::size(kNames)];
        Add(sweep, {positions.at(i), complements.at(i), name.words[0].front(), name.words[1].front(), name.words[2].front()},
            {Agreeing(kWordNoun, kWordMasculine, false, 1), Kept(), WithForms(name.words[0]),
             WithForms(name.words[1]), WithForms(name.words[2])});
    }
    return sweep;
}

struct StreetNoun {
    const char16_t* word;
    int gender; // 0: an abbreviation, kept as written
};

const StreetNoun kStreetNouns[] = {
    {u"улица", kWordFeminine}, {u"переулок", kWordMasculine}, {u"проспект", kWordMasculine},
    {u"площадь", kWordFeminine}, {u"набережная", kWordFeminine}, {u"бульвар", kWordMasculine},
    {u"ул.", 0}, {u"пер.", 0}, {u"пр-т", 0}, {u"просп.", 0}, {u"пл.", 0}, {u"наб.", 0}, {u"б-р", 0}, {u"ш.", 0},
};

SweepClass StreetAndName(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("street + genitive name"), {}};
    // Surnames in the genitive, as streets are named; then nouns read only in the
    // genitive plural, written with a capital («Строителей»).
    QStringList names = {u"Гагарина"_qs, u"Ленина"_qs,    u"Чехова"_qs,    u"Пушкина"_qs,  u"Толстого"_qs,
                         u"Горького"_qs, u"Маяковского"_qs, u"Вайнера"_qs, u"Баумана"_qs,  u"Королёва"_qs,
                         u"Суворова"_qs, u"Кутузова"_qs,  u"Лермонтова"_qs, u"Некрасова"_qs, u"Островского"_qs,
                         u"Жукова"_qs,   u"Шевченко"_qs,  u"Петровой"_qs,  u"Крупской"_qs, u"Макарова"_qs};
    for (const QString& plural : Spread(w.genitivePlurals, 20, 9))
        names << Capitalized(plural);
    const QStringList tails[] = {{}, {u"д."_qs, u"12"_qs}, {u"д."_qs, u"5,"_qs, u"кв."_qs, u"4"_qs}};
    int n = 0;
    for (const StreetNoun& street : kStreetNouns) {
        for (int i = 0; i < 10; ++i) {
            const QString& name = names.at(n++ % names.size());
            const QStringList& tail = tails[i % 3];
            QStringList words = {QString::fromUtf16(street.word), tail.isEmpty() ? name : name + u','};
            QList<SweepExpect> expect = {street.gender ? Agreeing(0, street.gender, false, 0) : Kept(), Kept()};
            for (const QString& word : tail)
                words << word, expect << Kept();
            Add(sweep, words, expect);
        }
    }
    return sweep;
}

SweepClass ListsOfNouns(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("list of nouns"), {}};
    QList<std::pair<QString, SweepExpect>> members;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter})
        for (int animate : {0, 1})
            for (const QString& noun : Spread(w.singulars[gender][animate], 40, 17))
                members.append({noun, Agreeing(kWordNoun, gender, false, animate)});
    for (int animate : {0, 1})
        for (const QString& noun : Spread(w.plurals[animate], 40, 19))
            members.append({noun, Agreeing(kWordNoun, 0, true, animate)});
    const qsizetype n = members.size();
    for (qsizetype i = 0; i + 2 < n; i += 3) {
        // Members of different genders and animacy side by side.
        const auto& a = members.at(i);
        const auto& b = members.at((i + n / 3) % n);
        const auto& c = members.at((i + 2 * n / 3 + 1) % n);
        Add(sweep, {a.first + u',', b.first}, {a.second, b.second});
        Add(sweep, {a.first + u',', b.first, u"и"_qs, c.first}, {a.second, b.second, Kept(), c.second});
    }
    return sweep;
}

struct PronounForms {
    const char16_t* forms[4]; // masculine, feminine, neuter, plural
};

const PronounForms kPronouns[] = {
    {{u"наш", u"наша", u"наше", u"наши"}},   {{u"ваш", u"ваша", u"ваше", u"ваши"}},
    {{u"свой", u"своя", u"своё", u"свои"}},  {{u"мой", u"моя", u"моё", u"мои"}},
    {{u"этот", u"эта", u"это", u"эти"}},     {{u"весь", u"вся", u"всё", u"все"}},
    {{u"один", u"одна", u"одно", u"одни"}},  {{u"сам", u"сама", u"само", u"сами"}},
    {{u"каждый", u"каждая", u"каждое", nullptr}},
};

SweepClass PronounAndNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("pronoun + noun"), {}};
    int k = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter, kWordNoGender}) {
        for (int animate : {0, 1}) {
            const QStringList nouns = gender == kWordNoGender ? Spread(w.plurals[animate], 60, 23)
                                                              : Spread(w.singulars[gender][animate], 30, 29);
            const int column = gender == kWordNoGender ? 3 : gender - 1;
            for (const QString& noun : nouns) {
                const PronounForms& pronoun = kPronouns[k++ % std::size(kPronouns)];
                if (!pronoun.forms[column])
                    continue;
                const SweepExpect nounExpect = Agreeing(kWordNoun, gender, gender == kWordNoGender, animate);
                const SweepExpect pronounExpect = Agreeing(0, gender, gender == kWordNoGender, animate);
                Add(sweep, {QString::fromUtf16(pronoun.forms[column]), noun}, {pronounExpect, nounExpect});
                if (gender == kWordNoGender && k % 3 == 0)
                    Add(sweep, {u"все"_qs, u"наши"_qs, noun}, {pronounExpect, pronounExpect, nounExpect});
            }
        }
    }
    return sweep;
}

SweepClass NumbersAndNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("number + noun"), {}};
    // Numbers after which the noun stands in the genitive plural.
    const QStringList numbers = {u"5"_qs, u"10"_qs, u"25"_qs, u"100"_qs, u"10 000"_qs, u"100 000"_qs, u"1 000 000"_qs,
                                 u"2 500"_qs};
    const QStringList plurals = Spread(w.genitivePlurals, 200, 31);
    for (int i = 0; i < plurals.size(); ++i) {
        const QString& number = numbers.at(i % numbers.size());
        QStringList words = number.split(u' ');
        QList<SweepExpect> expect;
        for (int k = 0; k < words.size(); ++k)
            expect << Kept();
        words << plurals.at(i);
        // After a round number of thousands («десять тысяч», «один миллион») the
        // noun stays in the genitive plural in every case.
        expect << (number.endsWith(u"000") ? Kept() : Counted());
        Add(sweep, words, expect);
    }
    // Numerals in words.
    const char16_t* const numerals[] = {u"пять", u"шесть", u"десять", u"двадцать", u"тридцать"};
    for (int i = 0; i < 60 && i < plurals.size(); ++i) {
        SweepExpect numeral = Agreeing(kWordNumeral, 0, false, -1);
        Add(sweep, {QString::fromUtf16(numerals[i % 5]), plurals.at((i * 7 + 3) % plurals.size())},
            {numeral, Counted()});
    }
    // Numbers after which the noun stands in the genitive singular: two to four,
    // alone, at the end of a larger number and of digit groups, and in words (of
    // things: their accusative is their nominative).
    const QStringList twoToFour = {u"2"_qs, u"3"_qs, u"4"_qs, u"22"_qs, u"33"_qs, u"104"_qs, u"2 003"_qs};
    // Only nouns the dictionary has a plural of (its dative on the singular's
    // stem): a noun without one («биотоплива») counts nothing the dictionary
    // could check.
    QStringList countable;
    for (const QString& word :
         Spread(w.genitives[kWordMasculine] + w.genitives[kWordFeminine] + w.genitives[kWordNeuter], 240, 17)) {
        const QString stem = word.chopped(1);
        if (HasReading(stem + u"ам"_qs, kWordNoun, kWordDative, true, 0)
            || HasReading(stem + u"ям"_qs, kWordNoun, kWordDative, true, 0))
            countable << word;
    }
    const QStringList singulars = countable.mid(0, 140);
    for (int i = 0; i < singulars.size(); ++i) {
        QStringList words;
        QList<SweepExpect> expect;
        if (i % 4 == 3) {
            words << QString::fromUtf16(i % 8 == 3 ? u"три" : u"четыре");
            expect << Agreeing(kWordNumeral, 0, false, -1);
        } else {
            words = twoToFour.at(i % twoToFour.size()).split(u' ');
            for (int k = 0; k < words.size(); ++k)
                expect << Kept();
        }
        words << singulars.at(i);
        expect << Counted();
        Add(sweep, words, expect);
    }
    return sweep;
}

SweepClass CitizenAndCountry(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("citizen + country"), {}};
    QList<QStringList> countries = {{u"Российской"_qs, u"Федерации"_qs}, {u"Республики"_qs, u"Беларусь"_qs},
                                    {u"Республики"_qs, u"Казахстан"_qs}, {u"Кыргызской"_qs, u"Республики"_qs},
                                    {u"Республики"_qs, u"Узбекистан"_qs}, {u"Украины"_qs}};
    for (const QString& place : Spread(w.placeGenitives, 40, 1))
        countries << QStringList{place};
    for (const QString& adjective : Spread(w.skiyAdjectives, 60, 2)) {
        const QString genitive = AdjectiveGenitive(adjective, kWordFeminine);
        if (!genitive.isEmpty())
            countries << QStringList{Capitalized(genitive), u"Республики"_qs};
    }
    const std::pair<const char16_t*, int> heads[] = {{u"гражданин", kWordMasculine}, {u"гражданка", kWordFeminine}};
    for (const QStringList& country : countries) {
        for (const auto& [head, gender] : heads) {
            QStringList words = {QString::fromUtf16(head)};
            QList<SweepExpect> expect = {Agreeing(kWordNoun, gender, false, 1)};
            for (const QString& word : country)
                words << word, expect << Kept();
            Add(sweep, words, expect);
        }
    }
    return sweep;
}

// Whether `form` is a form of the word `original` (both folded): the test's own
// knowledge of Russian paradigms, independent of the engine. The closed words
// (pronouns, numerals) by their forms written out here; nouns and adjectives by
// a stem they share under the endings of their class, the stem allowed to lose
// or gain a fleeting vowel before its last consonant («договор»: «договора»;
// «отец»: «отца»; «лев»: «льва»; «письма»: «писем»).
const QStringList kClosedParadigms[] = {
    {u"наш"_qs, u"наша"_qs, u"наше"_qs, u"наши"_qs, u"нашего"_qs, u"нашей"_qs, u"нашему"_qs, u"нашим"_qs, u"нашу"_qs,
     u"нашею"_qs, u"наших"_qs, u"нашими"_qs, u"нашем"_qs},
    {u"ваш"_qs, u"ваша"_qs, u"ваше"_qs, u"ваши"_qs, u"вашего"_qs, u"вашей"_qs, u"вашему"_qs, u"вашим"_qs, u"вашу"_qs,
     u"вашею"_qs, u"ваших"_qs, u"вашими"_qs, u"вашем"_qs},
    {u"свой"_qs, u"своя"_qs, u"свое"_qs, u"свои"_qs, u"своего"_qs, u"своей"_qs, u"своему"_qs, u"своим"_qs,
     u"свою"_qs, u"своею"_qs, u"своих"_qs, u"своими"_qs, u"своем"_qs},
    {u"мой"_qs, u"моя"_qs, u"мое"_qs, u"мои"_qs, u"моего"_qs, u"моей"_qs, u"моему"_qs, u"моим"_qs, u"мою"_qs,
     u"моею"_qs, u"моих"_qs, u"моими"_qs, u"моем"_qs},
    {u"этот"_qs, u"эта"_qs, u"это"_qs, u"эти"_qs, u"этого"_qs, u"этой"_qs, u"этому"_qs, u"этим"_qs, u"эту"_qs,
     u"этою"_qs, u"этих"_qs, u"этими"_qs, u"этом"_qs},
    {u"весь"_qs, u"вся"_qs, u"все"_qs, u"всего"_qs, u"всей"_qs, u"всему"_qs, u"всем"_qs, u"всю"_qs, u"всею"_qs,
     u"всех"_qs, u"всеми"_qs},
    {u"один"_qs, u"одна"_qs, u"одно"_qs, u"одни"_qs, u"одного"_qs, u"одной"_qs, u"одному"_qs, u"одним"_qs,
     u"одну"_qs, u"одною"_qs, u"одних"_qs, u"одними"_qs, u"одном"_qs},
    {u"сам"_qs, u"сама"_qs, u"само"_qs, u"сами"_qs, u"самого"_qs, u"самой"_qs, u"самому"_qs, u"самим"_qs,
     u"саму"_qs, u"самое"_qs, u"самою"_qs, u"самих"_qs, u"самими"_qs, u"самом"_qs},
    {u"пять"_qs, u"пяти"_qs, u"пятью"_qs},
    {u"шесть"_qs, u"шести"_qs, u"шестью"_qs},
    {u"десять"_qs, u"десяти"_qs, u"десятью"_qs},
    {u"двадцать"_qs, u"двадцати"_qs, u"двадцатью"_qs},
    {u"тридцать"_qs, u"тридцати"_qs, u"тридцатью"_qs},
    {u"три"_qs, u"трех"_qs, u"трем"_qs, u"тремя"_qs},
    {u"четыре"_qs, u"четырех"_qs, u"четырем"_qs, u"четырьмя"_qs},
};

const char16_t* const kNounEndings[] = {
    u"",     u"а",    u"я",    u"о",    u"е",    u"ь",    u"й",    u"ы",    u"и",    u"у",    u"ю",    u"ом",
    u"ем",   u"ой",   u"ей",   u"ою",   u"ею",   u"ам",   u"ям",   u"ами",  u"ями",  u"ах",   u"ях",   u"ов",
    u"ев",   u"ью",   u"ья",   u"ье",   u"ьи",   u"ьев",  u"ьям",  u"ьями", u"ьях",  u"ия",   u"ие",   u"ий",
    u"ии",   u"ию",   u"ием",  u"иям",  u"иями", u"иях",  u"ией",  u"иею",  u"мя",   u"мени", u"менем", u"мена",
    u"мен",  u"менам", u"менами", u"менах", u"ери", u"ерью", u"ерей", u"ерям", u"ерями", u"ерях",
    // -анин, -янин: «гражданин», «граждане»; -ёнок, -онок: «котёнок», «котята».
    u"ин",   u"ина",  u"ину",  u"ином", u"ине",  u"енок", u"енка", u"енку", u"енком", u"енке", u"ята", u"ят",
    u"ятам", u"ятами", u"ятах", u"онок", u"онка", u"онку", u"онком", u"онке", u"ата", u"ат", u"атам",
    u"атами", u"атах",
};

const char16_t* const kAdjectiveEndings[] = {
    u"ый",  u"ий",  u"ой",  u"ая",  u"яя",  u"ое",   u"ее",   u"ые",  u"ие",  u"ого",  u"его", u"ому", u"ему",
    u"ым",  u"им",  u"ом",  u"ем",  u"ую",  u"юю",   u"ых",   u"их",  u"ыми", u"ими",  u"ою",  u"ею",  u"ей",
    u"ья",  u"ье",  u"ьи",  u"ьего", u"ьему", u"ьим", u"ьем", u"ью",  u"ьей", u"ьих",  u"ьими",
};

template <size_t N>
QSet<QString> StemsUnder(const QString& word, const char16_t* const (&endings)[N])
{
    QSet<QString> stems;
    for (const char16_t* e : endings) {
        const QString ending = QString::fromUtf16(e);
        if (word.size() > ending.size() + 1 && word.endsWith(ending))
            stems.insert(word.chopped(ending.size()));
    }
    return stems;
}

// Two stems of one word: the same, or one with a fleeting vowel the other lacks
// or writes as ь, й before its last consonant or two.
bool SameStem(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString& longer = a.size() >= b.size() ? a : b;
    const QString& shorter = a.size() >= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1 || shorter.size() < 2)
        return false;
    qsizetype p = 0;
    while (p < shorter.size() && longer.at(p) == shorter.at(p))
        ++p;
    if (p < 1 || p < longer.size() - 3)
        return false;
    if (longer.size() == shorter.size()) {
        if (longer.mid(p + 1) != shorter.mid(p + 1))
            return false;
        const QChar x = longer.at(p), y = shorter.at(p);
        const QString soft = u"ьй"_qs, vowels = u"оеяи"_qs;
        return (soft.contains(x) && vowels.contains(y)) || (soft.contains(y) && vowels.contains(x));
    }
    return longer.mid(p + 1) == shorter.mid(p) && u"оеи"_qs.contains(longer.at(p));
}

template <size_t N>
bool SharesStem(const QString& original, const QString& form, const char16_t* const (&endings)[N])
{
    const QSet<QString> formStems = StemsUnder(form, endings);
    for (const QString& a : StemsUnder(original, endings))
        for (const QString& b : formStems)
            if (SameStem(a, b))
                return true;
    return false;
}

bool IsFormOfWord(const QString& original, const QString& form, int partOfSpeech)
{
    const QString o = Folded(original);
    const QString f = Folded(form);
    if (o == f)
        return true;
    for (const QStringList& paradigm : kClosedParadigms)
        if (paradigm.contains(o))
            return paradigm.contains(f);
    if (partOfSpeech == kWordNumeral || partOfSpeech == kWordPronoun)
        return false; // a closed word the table above does not hold
    // «пол-» and a genitive: «полу-» and the noun in the case («полгорода»: «полугороду»).
    if (o.startsWith(u"пол"_qs) && !o.startsWith(u"полу"_qs) && f.startsWith(u"полу"_qs) && o.size() > 5)
        return IsFormOfWord(o.mid(3), f.mid(4), kWordNoun);
    const bool noun = partOfSpeech == 0 || partOfSpeech == kWordNoun;
    // A noun of an adjective's form declines as one («целковый», «набережная»).
    const bool adjective = true;
    return (noun && SharesStem(o, f, kNounEndings)) || (adjective && SharesStem(o, f, kAdjectiveEndings));
}

// An ordinal written with digits before a noun: the short endings of the six
// cases (nominative first) as usage writes them, for a singular of each gender and
// a plural, a thing's and a living being's.
QStringList OrdinalForms(const QString& number, int gender, bool living)
{
    QStringList endings;
    switch (gender) {
    case kWordMasculine:
        endings = {u"й"_qs, u"го"_qs, u"му"_qs, living ? u"го"_qs : u"й"_qs, u"м"_qs, u"м"_qs};
        break;
    case kWordFeminine:
        endings = {u"я"_qs, u"й"_qs, u"й"_qs, u"ю"_qs, u"й"_qs, u"й"_qs};
        break;
    case kWordNeuter:
        endings = {u"е"_qs, u"го"_qs, u"му"_qs, u"е"_qs, u"м"_qs, u"м"_qs};
        break;
    default:
        endings = {u"е"_qs, u"х"_qs, u"м"_qs, living ? u"х"_qs : u"е"_qs, u"ми"_qs, u"х"_qs};
    }
    QStringList forms;
    for (const QString& ending : endings)
        forms << number + u'-' + ending;
    return forms;
}

SweepClass OrdinalsInDigits(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("ordinal in digits + noun"), {}};
    const QStringList numbers = {u"1"_qs, u"2"_qs, u"3"_qs, u"5"_qs, u"10"_qs, u"21"_qs, u"100"_qs};
    int n = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter, kWordNoGender}) {
        for (int animate : {0, 1}) {
            const QStringList nouns = gender == kWordNoGender ? Spread(w.plurals[animate], 30, 37)
                                                              : Spread(w.singulars[gender][animate], 30, 41);
            for (const QString& noun : nouns) {
                const QStringList forms = OrdinalForms(numbers.at(n++ % numbers.size()), gender, animate == 1);
                Add(sweep, {forms.front(), noun},
                    {WithForms(forms), Agreeing(kWordNoun, gender, gender == kWordNoGender, animate)});
            }
        }
    }
    return sweep;
}

SweepClass ParticipleComplementNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("participle + complement + noun"), {}};
    const QStringList complements = Spread(w.instrumentals, 200, 3);
    int p = 0, c = 0;
    const QStringList participles = Spread(w.participles, 400, 5);
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter, kWordNoGender}) {
        for (int animate : {0, 1}) {
            const QStringList nouns = gender == kWordNoGender ? Spread(w.plurals[animate], 25, 43)
                                                              : Spread(w.singulars[gender][animate], 25, 47);
            for (const QString& noun : nouns) {
                QString participle;
                while (participle.isEmpty() && p < participles.size())
                    participle = AdjectiveForm(participles.at(p++), gender, kWordParticiple);
                if (participle.isEmpty() || complements.isEmpty())
                    break;
                const bool plural = gender == kWordNoGender;
                Add(sweep, {participle, complements.at(c++ % complements.size()), noun},
                    {Agreeing(kWordParticiple, gender, plural, animate), Kept(),
                     Agreeing(kWordNoun, gender, plural, animate)});
            }
        }
    }
    return sweep;
}

SweepClass StreetAdjectiveBeforeComma(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("street adjective before a comma"), {}};
    const std::pair<const char16_t*, int> streets[] = {
        {u"ул.", kWordFeminine}, {u"пл.", kWordFeminine},  {u"наб.", kWordFeminine}, {u"пер.", kWordMasculine},
        {u"пр-т", kWordMasculine}, {u"просп.", kWordMasculine}, {u"б-р", kWordMasculine}, {u"ш.", kWordNeuter}};
    const QStringList adjectives = Spread(w.adjectives, 400, 11);
    const QStringList tails[] = {{u"д."_qs, u"8"_qs}, {u"д."_qs, u"5,"_qs, u"кв."_qs, u"4"_qs}};
    int a = 0;
    for (const auto& [street, gender] : streets) {
        for (int i = 0; i < 20; ++i) {
            QString adjective;
            while (adjective.isEmpty() && a < adjectives.size())
                adjective = AdjectiveForm(adjectives.at(a++), gender);
            if (adjective.isEmpty())
                break;
            QStringList words = {QString::fromUtf16(street), Capitalized(adjective) + u','};
            QList<SweepExpect> expect = {Kept(), Agreeing(kWordAdjective, gender, false, 0)};
            for (const QString& word : tails[i % 2])
                words << word, expect << Kept();
            Add(sweep, words, expect);
        }
    }
    return sweep;
}

// The lemmas of the phrase's own word: of the original's readings as the part of
// speech (0: any) in one of the cases, the number and the gender asked (gender 0:
// any); all the word's lemmas when none reads so, none when the dictionary does
// not hold the word.
QSet<quint32> OwnLemmas(const QString& original, int partOfSpeech, const QList<int>& cases, int plural, int gender)
{
    QSet<quint32> own, any;
    for (const WordLemmaReading& r : GetWordLemmaReadings(original)) {
        any.insert(r.lemma);
        if ((partOfSpeech == 0 || r.reading.partOfSpeech == partOfSpeech) && cases.contains(r.reading.grammaticalCase)
            && (plural < 0 || r.reading.plural == (plural == 1))
            && (gender == 0 || r.reading.plural || r.reading.gender == 0 || r.reading.gender == gender))
            own.insert(r.lemma);
    }
    return own.isEmpty() ? any : own;
}

// The readings of `word` that are forms of one of the lemmas; every reading when
// `own` is empty (a word the dictionary does not hold: nothing to tell by).
QList<WordReading> ReadingsOfOwnWord(const QString& word, const QSet<quint32>& own)
{
    QList<WordReading> readings;
    for (const WordLemmaReading& r : GetWordLemmaReadings(word))
        if ((own.isEmpty() || own.contains(r.lemma)) && !readings.contains(r.reading))
            readings << r.reading;
    return readings;
}

bool HasOwnReading(const QList<WordReading>& readings, int partOfSpeech, int grammaticalCase, bool plural, int gender)
{
    for (const WordReading& r : readings)
        if ((partOfSpeech == 0 || r.partOfSpeech == partOfSpeech) && r.grammaticalCase == grammaticalCase
            && r.plural == plural && (gender == 0 || plural || r.gender == gender || r.gender == kWordNoGender))
            return true;
    return false;
}

// A participle, its complement of two words (an instrumental and a genitive, or
// «из» and a genitive) and its noun: the genitives are feminine nouns in -ости,
// -ии, which the dictionary also reads as plural nominatives («отделом полиции»,
// «из собственности»), so that only agreement tells the noun.
SweepClass ParticipleLongComplementNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("participle + complement of two words + noun"), {}};
    QStringList genitives;
    for (const QString& noun : w.singulars[kWordFeminine][0]) {
        const QString genitive = noun.endsWith(QStringLiteral("ость")) ? noun.chopped(1) + u'и'
            : noun.endsWith(QStringLiteral("ия"))                      ? noun.chopped(1) + u'и'
                                                                       : QString();
        if (!genitive.isEmpty() && HasReading(genitive, kWordNoun, kWordGenitive, false, kWordFeminine)
            && HasReading(genitive, kWordNoun, kWordNominative, true, 0))
            genitives << genitive;
    }
    genitives = Spread(genitives, 100, 7);
    const QStringList instrumentals = Spread(w.instrumentals, 100, 11);
    const QStringList participles = Spread(w.participles, 300, 17);
    int p = 0, c = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter, kWordNoGender}) {
        const QStringList nouns = gender == kWordNoGender ? Spread(w.plurals[0], 30, 61)
                                                          : Spread(w.singulars[gender][0], 30, 67);
        for (const QString& noun : nouns) {
            QString participle;
            while (participle.isEmpty() && p < participles.size())
                participle = AdjectiveForm(participles.at(p++), gender, kWordParticiple);
            if (participle.isEmpty() || genitives.isEmpty() || instrumentals.isEmpty())
                break;
            const bool plural = gender == kWordNoGender;
            const QString& genitive = genitives.at(c % genitives.size());
            const QString first = c % 2 == 0 ? instrumentals.at(c % instrumentals.size()) : u"из"_qs;
            ++c;
            Add(sweep, {participle, first, genitive, noun},
                {Agreeing(kWordParticiple, gender, plural, 0), Kept(), Kept(), Agreeing(kWordNoun, gender, plural, 0)});
        }
    }
    return sweep;
}

SweepClass ParticiplePrepositionalComplementNoun(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("participle + prepositional complement + noun"), {}};
    const QList<QStringList> complements = {{u"в"_qs, u"собственности"_qs}, {u"на"_qs, u"территории"_qs},
                                            {u"в"_qs, u"пользовании"_qs},   {u"по"_qs, u"адресу"_qs},
                                            {u"в"_qs, u"залоге"_qs},        {u"у"_qs, u"банка"_qs}};
    const QStringList participles = Spread(w.participles, 400, 9);
    int p = 0, c = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter, kWordNoGender}) {
        for (int animate : {0, 1}) {
            const QStringList nouns = gender == kWordNoGender ? Spread(w.plurals[animate], 16, 53)
                                                              : Spread(w.singulars[gender][animate], 16, 59);
            const QStringList adjectives = Spread(w.adjectives, 40, 61 + gender + animate);
            int a = 0;
            for (int i = 0; i < nouns.size(); ++i) {
                QString participle;
                while (participle.isEmpty() && p < participles.size())
                    participle = AdjectiveForm(participles.at(p++), gender, kWordParticiple);
                if (participle.isEmpty())
                    break;
                const bool plural = gender == kWordNoGender;
                const QStringList& complement = complements.at(c++ % complements.size());
                QStringList words = {participle};
                QList<SweepExpect> expect = {Agreeing(kWordParticiple, gender, plural, animate)};
                for (const QString& word : complement)
                    words << word, expect << Kept();
                // Every other phrase with an adjective before the noun.
                QString adjective;
                while (i % 2 == 1 && adjective.isEmpty() && a < adjectives.size())
                    adjective = AdjectiveForm(adjectives.at(a++), gender);
                if (!adjective.isEmpty())
                    words << adjective, expect << Agreeing(kWordAdjective, gender, plural, animate);
                words << nouns.at(i);
                expect << Agreeing(kWordNoun, gender, plural, animate);
                Add(sweep, words, expect);
            }
        }
    }
    return sweep;
}

SweepClass AbbreviationAndGenitive(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("abbreviation + genitive complement"), {}};
    const QStringList abbreviations = {u"ИНН"_qs, u"ИНН и КПП"_qs, u"ОГРН"_qs, u"БИК"_qs, u"ИНН, КПП и БИК"_qs};
    // The genitives of masculine and neuter nouns that the dictionary reads as
    // another word's nominative too («банка»), and those read in the genitive only.
    QStringList genitives;
    ForEachDictionaryWord([&genitives](const QString& word, const QList<WordReading>& readings) {
        if (genitives.size() >= 600 || word.size() < 4 || word.contains(u'-'))
            return;
        bool genitive = false, otherNominative = false;
        for (const WordReading& r : readings) {
            genitive = genitive || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordGenitive && !r.plural
                                    && r.gender == kWordMasculine && !r.properName && !r.indeclinable);
            otherNominative = otherNominative
                || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative && r.gender == kWordFeminine);
        }
        if (genitive && otherNominative)
            genitives << word;
    });
    genitives = Spread(genitives, 60, 3) + Spread(w.genitives[kWordMasculine] + w.genitives[kWordNeuter], 60, 5);
    int n = 0;
    for (const QString& genitive : genitives) {
        QStringList words = abbreviations.at(n++ % abbreviations.size()).split(u' ');
        QList<SweepExpect> expect;
        for (qsizetype k = 0; k < words.size(); ++k)
            expect << Kept();
        words << genitive;
        expect << Kept();
        Add(sweep, words, expect);
    }
    return sweep;
}

SweepClass MembersWithComplements(const DictionaryWords& w)
{
    SweepClass sweep{QStringLiteral("members with their own complements"), {}};
    // Complements of prepositions that govern no nominative and no accusative,
    // so that a noun read only in the nominative (and the accusative that is the
    // same) after «и» begins a member of its own.
    const QList<QStringList> complements = {{u"о"_qs, u"регистрации"_qs}, {u"из"_qs, u"реестра"_qs},
                                            {u"с"_qs, u"приложениями"_qs}, {u"об"_qs, u"оплате"_qs},
                                            {u"к"_qs, u"договору"_qs},     {u"для"_qs, u"нотариуса"_qs}};
    QList<std::pair<QString, SweepExpect>> members;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter})
        for (const QString& noun : Spread(w.singulars[gender][0], 40, 71 + gender))
            members.append({noun, Agreeing(kWordNoun, gender, false, 0)});
    const qsizetype n = members.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto& a = members.at(i);
        const auto& b = members.at((i + n / 2 + 1) % n);
        const QStringList& x = complements.at(i % complements.size());
        const QStringList& y = complements.at((i + 1) % complements.size());
        // The first member with its complement, then the second with or without one.
        QStringList words = {a.first};
        QList<SweepExpect> expect = {a.second};
        for (const QString& word : x)
            words << word, expect << Kept();
        words << u"и"_qs << b.first;
        expect << Kept() << b.second;
        if (i % 4 == 0)
            for (const QString& word : y)
                words << word, expect << Kept();
        Add(sweep, words, expect);
    }
    return sweep;
}

// The word without the punctuation after it, and that punctuation.
std::pair<QString, QString> SplitPunctuation(const QString& token)
{
    qsizetype end = token.size();
    while (end > 0 && (token.at(end - 1) == u',' || token.at(end - 1) == u';' || token.at(end - 1) == u'.'))
        --end;
    return {token.left(end), token.mid(end)};
}

QString CaseIndexName(int fieldCase)
{
    return QString::number(fieldCase);
}

// The neighbouring shapes of the golden file: phrases next to each class, so that
// a change that moves a phrase onto another path shows as a changed form there.
// Only their output is kept (nothing judges them here): every changed form is
// judged when the file is written again.

struct FirstNameRow {
    const char16_t* word;
    int gender;
};

// The project's list of first names.
constexpr FirstNameRow kFirstNameRows[] = {
#include "declension/data/first_names.inc"
};

struct FirstName {
    QString name;
    int gender;
};

const QList<FirstName>& FirstNameList()
{
    static const QList<FirstName> names = [] {
        QList<FirstName> list;
        for (const FirstNameRow& row : kFirstNameRows)
            list.append({QString::fromUtf16(row.word), row.gender});
        return list;
    }();
    return names;
}

bool IsHushing(QChar c)
{
    return u"гкхжшчщ"_qs.contains(c);
}

// A first name's genitive by its ending; empty for an ending this does not know.
QString FirstNameGenitive(const QString& name, int gender)
{
    const QChar last = name.back();
    const QChar before = name.size() > 1 ? name.at(name.size() - 2) : QChar();
    if (last == u'а')
        return name.chopped(1) + (IsHushing(before) ? u'и' : u'ы');
    if (last == u'я')
        return name.chopped(1) + u'и';
    if (last == u'й' && gender == 1)
        return name.chopped(1) + u'я';
    if (last == u'ь')
        return name.chopped(1) + (gender == 1 ? u'я' : u'и');
    if (gender == 1 && !u"аеёиоуыэюя"_qs.contains(last))
        return name + u'а';
    return {};
}

struct PersonName {
    QStringList nominative; // surname, first name, patronymic
    QStringList genitive;
};

// Persons of both genders from first names of the project's list and surnames
// of the commonest endings; the patronymic from a man's name of a plain ending.
// The names are written out, so that a name added to the list changes no phrase.
QList<PersonName> Persons(int gender, int count)
{
    const QStringList surnames = {u"Иванов"_qs, u"Смирнов"_qs, u"Кузнецов"_qs, u"Соколов"_qs, u"Лебедев"_qs,
                                  u"Никитин"_qs, u"Зайцев"_qs, u"Григорьев"_qs, u"Фомин"_qs, u"Медведев"_qs,
                                  u"Ковалевский"_qs, u"Белозерский"_qs};
    const QStringList fathers = {u"Амир"_qs,    u"Ашот"_qs,  u"Виктор"_qs, u"Герман"_qs, u"Егор"_qs,   u"Ильшат"_qs,
                                 u"Климент"_qs, u"Марат"_qs, u"Нурлан"_qs, u"Рамиз"_qs,  u"Родион"_qs, u"Семен"_qs};
    const QStringList names = gender == 1
        ? QStringList{u"азат"_qs, u"айдар"_qs, u"айрат"_qs, u"александр"_qs, u"алексей"_qs, u"алик"_qs,
                      u"алишер"_qs, u"альберт"_qs, u"амир"_qs, u"анатолий"_qs, u"анвар"_qs, u"андрей"_qs}
        : QStringList{u"агния"_qs, u"ада"_qs, u"аделина"_qs, u"айгуль"_qs, u"айгюль"_qs, u"айсель"_qs,
                      u"алена"_qs, u"алина"_qs, u"алиса"_qs, u"алия"_qs, u"алла"_qs, u"альбина"_qs};
    QList<PersonName> persons;
    int s = 0;
    for (const QString& first : names) {
        if (persons.size() >= count)
            break;
        const QString genitive = FirstNameGenitive(first, gender);
        const QString& surname = surnames.at(s++ % surnames.size());
        const QString& father = fathers.at(persons.size() % fathers.size());
        PersonName person;
        if (gender == 1) {
            person.nominative = {surname, Capitalized(first), father + u"ович"_qs};
            person.genitive = {surname.endsWith(u"ий"_qs) ? surname.chopped(2) + u"ого"_qs : surname + u'а',
                               Capitalized(genitive), father + u"овича"_qs};
        } else {
            const bool sky = surname.endsWith(u"ий"_qs);
            person.nominative = {sky ? surname.chopped(2) + u"ая"_qs : surname + u'а', Capitalized(first),
                                 father + u"овна"_qs};
            person.genitive = {sky ? surname.chopped(2) + u"ой"_qs : surname + u"ой"_qs, Capitalized(genitive),
                               father + u"овны"_qs};
        }
        persons << person;
    }
    return persons;
}

// A relative, guardian, representative or position, then a person's name in the
// nominative (in apposition) and in the genitive (whose relative), of both
// genders, with and without a patronymic.
void RelativesAndNames(const DictionaryWords& w, QStringList& out)
{
    QStringList heads = {u"отец"_qs,     u"мать"_qs,       u"сын"_qs,      u"дочь"_qs,       u"брат"_qs,
                         u"сестра"_qs,   u"муж"_qs,        u"жена"_qs,     u"супруг"_qs,     u"супруга"_qs,
                         u"вдова"_qs,    u"внук"_qs,       u"внучка"_qs,   u"опекун"_qs,     u"попечитель"_qs,
                         u"представитель"_qs, u"законный представитель"_qs, u"наследник"_qs, u"наследница"_qs,
                         u"директор"_qs, u"генеральный директор"_qs, u"главный бухгалтер"_qs, u"заведующая"_qs,
                         u"доверенное лицо"_qs};
    heads << Spread(w.occupations, 8, 5);
    const QList<PersonName> men = Persons(1, 12);
    const QList<PersonName> women = Persons(2, 12);
    int n = 0;
    for (const QString& head : heads) {
        for (const QList<PersonName>* persons : {&men, &women}) {
            if (persons->isEmpty())
                continue;
            const PersonName& a = persons->at(n++ % persons->size());
            const PersonName& b = persons->at(n++ % persons->size());
            out << head + u' ' + a.nominative.join(u' ') << head + u' ' + a.nominative.mid(0, 2).join(u' ')
                << head + u' ' + b.genitive.join(u' ') << head + u' ' + b.genitive.mid(0, 2).join(u' ');
        }
    }
}

// Names read as nouns or as the other sex: every first name of the list that
// the dictionary also reads as a common word («Злата», «Вера», «Роман»), alone,
// with a surname of its gender in both orders and after a relative of its sex;
// foreign first names of both sexes with foreign surnames (a consonant-final one
// declines for a man and stays for a woman), in both orders; surnames that look
// like nouns or end in -их, -ых; names after a position or a relative, with a
// surname of any form, initials, a man's name in -а, -я, and in the genitive.
void NamesOfBothSexes(QStringList& out)
{
    for (const FirstName& f : FirstNameList()) {
        if (GetWordReadings(f.name).isEmpty())
            continue;
        const QString name = Capitalized(f.name);
        const bool man = f.gender == 1;
        out << name << name + (man ? u" Орлов"_qs : u" Орлова"_qs) << (man ? u"Орлов "_qs : u"Орлова "_qs) + name
            << (man ? u"сын "_qs : u"падчерица "_qs) + name;
    }
    const QStringList men = {u"Карл"_qs,   u"Томас"_qs, u"Фридрих"_qs, u"Генрих"_qs, u"Хуан"_qs,  u"Жан-Поль"_qs,
                             u"Олесь"_qs,  u"Ян"_qs,    u"Мустафа"_qs, u"Никита"_qs, u"Илья"_qs,  u"Пьер"_qs,
                             u"Людвиг"_qs, u"Франц"_qs};
    const QStringList women = {u"Лусия"_qs, u"Эмилия"_qs, u"Злата"_qs, u"Эмма"_qs,   u"Луиза"_qs,
                               u"Кармен"_qs, u"Марта"_qs,  u"Хельга"_qs, u"Любовь"_qs, u"Надежда"_qs};
    const QStringList surnames = {u"Маркс"_qs, u"Манн"_qs,  u"Энгельс"_qs, u"Шульц"_qs,     u"Перес"_qs,
                                  u"Лопес"_qs, u"Дюбуа"_qs, u"Кузнец"_qs,  u"Гайдамака"_qs, u"Рерих"_qs,
                                  u"Черных"_qs, u"Долгих"_qs, u"Мельник"_qs};
    int k = 0;
    for (const QStringList* given : {&men, &women})
        for (const QString& first : *given) {
            for (int i = 0; i < 3; ++i) {
                const QString& surname = surnames.at(k++ % surnames.size());
                out << first + u' ' + surname << surname + u' ' + first;
            }
        }
    out << u"Лопес Хуан Карлос"_qs << u"Хуан Карлос Лопес"_qs << u"Рерих Николай Константинович"_qs
        << u"Николай Константинович Рерих"_qs << u"Шульц Эмилия Карловна"_qs << u"Манн Томас Генрихович"_qs;
    const QStringList heads = {u"кладовщик"_qs, u"усыновитель"_qs, u"сын"_qs, u"мать"_qs, u"директор по развитию"_qs,
                               u"падчерица"_qs, u"внук"_qs, u"главный бухгалтер"_qs, u"опекун"_qs, u"дочь"_qs};
    const QStringList names = {u"Гайдамака Сергей"_qs, u"Марков Ян"_qs,      u"Мустафа"_qs,     u"Шульц Эмилия"_qs,
                               u"Н. В. Ершова"_qs,     u"Н. В. Ершов"_qs,    u"Кузнец Олесь"_qs, u"Манн Томас"_qs,
                               u"Злата"_qs,            u"Кузнецова Андрея"_qs, u"Никита"_qs,    u"Лусия Перес"_qs,
                               u"Черных Иван"_qs,      u"Мельник Анна"_qs};
    for (int h = 0; h < heads.size(); ++h)
        for (int i = 0; i < names.size(); ++i)
            if ((h + i) % 3 == 0)
                out << heads.at(h) + u' ' + names.at(i);
}

// Round and other numbers, in digits and in words, before nouns of every form:
// a singular and a plural nominative, a singular and a plural genitive, of each
// gender, things and living beings.
void NumbersBeforeNouns(const DictionaryWords& w, QStringList& out)
{
    const QStringList numbers = {u"1"_qs,      u"2"_qs,      u"5"_qs,         u"11"_qs,      u"21"_qs,
                                 u"22"_qs,     u"100"_qs,    u"101"_qs,       u"1000"_qs,    u"1 000"_qs,
                                 u"2 000"_qs,  u"1 500"_qs,  u"10 000"_qs,    u"1 000 000"_qs, u"3 000 001"_qs,
                                 u"один"_qs,   u"два"_qs,    u"три"_qs,       u"пять"_qs,    u"сто"_qs,
                                 u"тысяча"_qs, u"две тысячи"_qs, u"десять тысяч"_qs, u"полтора"_qs, u"полторы"_qs};
    QStringList nouns;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter})
        for (int animate : {0, 1}) {
            nouns << Spread(w.singulars[gender][animate], 1, 61 + gender);
            if (animate == 0)
                nouns << Spread(w.genitives[gender], 1, 67 + gender);
        }
    nouns << Spread(w.plurals[0], 1, 71) << Spread(w.plurals[1], 1, 73) << Spread(w.genitivePlurals, 2, 79);
    for (int i = 0; i < numbers.size(); ++i)
        for (int k = 0; k < nouns.size(); ++k)
            if ((i + k) % 2 == 0)
                out << numbers.at(i) + u' ' + nouns.at(k);
}

// Towns of one to three words, singular, plural and hyphenated, after the words
// that name a settlement.
void Towns(QStringList& out)
{
    QStringList towns = {u"Москва"_qs,          u"Тверь"_qs,            u"Сочи"_qs,
                         u"Пушкин"_qs,          u"Мытищи"_qs,           u"Химки"_qs,
                         u"Великие Луки"_qs,    u"Нижний Новгород"_qs,  u"Набережные Челны"_qs,
                         u"Старый Оскол"_qs,    u"Минеральные Воды"_qs, u"Красная Поляна"_qs,
                         u"Ростов-на-Дону"_qs,  u"Петропавловск-Камчатский"_qs, u"Комсомольск-на-Амуре"_qs,
                         u"Усть-Илимск"_qs,     u"Павловский Посад"_qs, u"Ханты-Мансийск"_qs,
                         u"Большие Вязёмы"_qs,  u"Верхний Уфалей"_qs,   u"Сергиев Посад"_qs,
                         u"Вышний Волочёк"_qs,  u"Гусь-Хрустальный"_qs, u"Новая Ляля"_qs};
    towns << u"Рыбная Слобода Вторая"_qs << u"Малые Кармаклы"_qs;
    const QStringList before = {u"город"_qs, u"г."_qs, u"село"_qs, u"поселок"_qs, u"деревня"_qs};
    int n = 0;
    for (const QString& town : towns)
        for (int k = 0; k < 2; ++k)
            out << before.at(n++ % before.size()) + u' ' + town;
}

// Lists whose members carry their own complements: a genitive, a preposition and
// its noun, on the first member, on a later one, or on each.
void ListsWithComplements(const DictionaryWords& w, QStringList& out)
{
    const QStringList complements = {u"о регистрации"_qs, u"из реестра"_qs,   u"на имущество"_qs,
                                     u"о праве собственности"_qs, u"с приложениями"_qs, u"к договору"_qs,
                                     u"по месту жительства"_qs, u"об оплате"_qs};
    QStringList heads;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter})
        heads << Spread(w.singulars[gender][0], 6, 83 + gender);
    heads << u"свидетельство"_qs << u"выписка"_qs << u"справка"_qs << u"договор"_qs << u"акт"_qs << u"заявление"_qs;
    const QStringList genitives = Spread(w.genitives[kWordFeminine] + w.genitives[kWordMasculine], 24, 89);
    const qsizetype n = heads.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString& a = heads.at(i);
        const QString& b = heads.at((i + 7) % n);
        const QString& c = heads.at((i + 13) % n);
        const QString& x = complements.at(i % complements.size());
        const QString& y = complements.at((i + 3) % complements.size());
        const QString g = genitives.value(int(i) % std::max<qsizetype>(1, genitives.size()));
        out << a + u' ' + x + u" и "_qs + b + u' ' + y << a + u" и "_qs + b + u' ' + y
            << a + u' ' + g + u" и "_qs + b + u' ' + y << a + u", "_qs + b + u' ' + x + u" и "_qs + c
            << a + u' ' + x + u", "_qs + b + u" и "_qs + c + u' ' + g;
    }
}

// Abbreviations before a genitive complement whose spelling is also another
// word's nominative («ИНН и КПП банка»: «банка», a jar), found by the lemmas.
void AbbreviationsAndHomographs(QStringList& out)
{
    QStringList homographs;
    ForEachDictionaryWord([&homographs](const QString& word, const QList<WordReading>& readings) {
        if (homographs.size() >= 400 || word.size() < 4 || word.contains(u'-'))
            return;
        bool genitive = false, nominative = false;
        for (const WordReading& r : readings) {
            genitive = genitive || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordGenitive && !r.plural
                                    && r.gender == kWordMasculine && r.inanimate && !r.properName);
            nominative = nominative || (r.partOfSpeech == kWordNoun && r.grammaticalCase == kWordNominative
                                        && !r.plural && r.gender == kWordFeminine && !r.properName);
        }
        if (!genitive || !nominative)
            return;
        QSet<quint32> genitiveLemmas, nominativeLemmas;
        for (const WordLemmaReading& r : GetWordLemmaReadings(word))
            (r.reading.grammaticalCase == kWordGenitive ? genitiveLemmas : nominativeLemmas).insert(r.lemma);
        if (!genitiveLemmas.intersects(nominativeLemmas))
            homographs << word;
    });
    homographs = Spread(homographs, 30, 1);
    if (!homographs.contains(u"банка"_qs))
        homographs.prepend(u"банка"_qs);
    const QStringList abbreviations = {u"ИНН и КПП"_qs, u"ОГРН"_qs, u"реквизиты"_qs, u"адрес и телефон"_qs,
                                       u"ИНН"_qs};
    int n = 0;
    for (const QString& word : homographs)
        out << abbreviations.at(n++ % abbreviations.size()) + u' ' + word;
}

// A participle with a complement of a preposition and its noun before its noun,
// with an adjective before the noun or without; a number with a half before its
// noun.
void ParticiplesAndHalves(const DictionaryWords& w, QStringList& out)
{
    const QStringList complements = {u"в собственности"_qs, u"на территории"_qs, u"в пользовании"_qs,
                                     u"по адресу"_qs, u"в залоге"_qs};
    const QStringList participles = Spread(w.participles, 40, 13);
    int p = 0, k = 0;
    for (int gender : {kWordMasculine, kWordFeminine, kWordNeuter, kWordNoGender}) {
        const QStringList nouns = gender == kWordNoGender ? Spread(w.plurals[0], 6, 97)
                                                          : Spread(w.singulars[gender][0], 6, 101);
        const QStringList adjectives = Spread(w.adjectives, 12, 103 + gender);
        for (int i = 0; i < nouns.size(); ++i) {
            QString participle;
            while (participle.isEmpty() && p < participles.size())
                participle = AdjectiveForm(participles.at(p++), gender, kWordParticiple);
            if (participle.isEmpty())
                break;
            const QString adjective = AdjectiveForm(adjectives.value(i), gender);
            const QString& complement = complements.at(k++ % complements.size());
            out << participle + u' ' + complement + u' ' + nouns.at(i);
            if (!adjective.isEmpty())
                out << participle + u' ' + complement + u' ' + adjective + u' ' + nouns.at(i);
        }
    }
    out << u"находящиеся в собственности земельные участки"_qs << u"выданная нотариусом доверенность"_qs;
    const QStringList halves = {u"два с половиной"_qs, u"три с половиной"_qs, u"пять с половиной"_qs,
                                u"десять с половиной"_qs, u"2,5"_qs};
    const QStringList counted = {u"месяца"_qs, u"года"_qs, u"недели"_qs, u"часа"_qs, u"тысячи рублей"_qs,
                                 u"метра"_qs};
    for (int i = 0; i < halves.size(); ++i)
        for (int c = 0; c < counted.size(); ++c)
            if ((i + c) % 2 == 0 || c == 0)
                out << halves.at(i) + u' ' + counted.at(c);
}

// A phrase with and without its final point: a head with its genitive, an amount
// «в размере … руб.», a bracketed building, a list; the point ends an
// abbreviation or the sentence.
void FinalPoints(const DictionaryWords& w, QStringList& out)
{
    const QStringList heads = Spread(w.singulars[kWordFeminine][0], 6, 7) + Spread(w.singulars[kWordNeuter][0], 6, 11)
        + Spread(w.singulars[kWordMasculine][0], 6, 17);
    const QStringList genitives = Spread(w.genitives[kWordMasculine] + w.genitives[kWordFeminine], 18, 19);
    QStringList phrases;
    for (qsizetype i = 0; i < heads.size(); ++i)
        phrases << heads.at(i) + u' ' + genitives.value(i);
    phrases << u"оплата в размере 5 000 руб"_qs << u"задаток в сумме 10 000 руб"_qs
            << u"неустойка в размере 0,1 % от суммы долга за каждый день просрочки"_qs
            << u"здание склада (строение 2)"_qs << u"нежилое помещение (комната 5)"_qs
            << u"квартира площадью 54 кв. м"_qs << u"договор поставки"_qs << u"генеральный директор"_qs
            << u"земельный участок, жилой дом и баня"_qs << u"срок 3 мес"_qs << u"договор"_qs;
    for (const QString& phrase : phrases)
        out << phrase << phrase + u'.';
}

// Hyphenated nouns the dictionary knows as one word (units: «киловатт-час»), alone
// and after an adjective; towns of two parts; nouns whose nominative has ё
// («осётр», «ёж»: the dictionary writes е, so they are written here); nouns of
// things in -р whose endings resemble persons' («циркуляр», «окуляр»).
void CompoundsTownsAndSingleWords(QStringList& out)
{
    QStringList compounds, thingsInR;
    ForEachDictionaryWord([&](const QString& word, const QList<WordReading>& readings) {
        if (readings.isEmpty() || word.size() < 5)
            return;
        bool nominative = true;
        for (const WordReading& r : readings)
            nominative = nominative && r.partOfSpeech == kWordNoun && !r.plural && !r.properName && !r.indeclinable
                && r.gender == kWordMasculine
                && (r.grammaticalCase == kWordNominative || (r.grammaticalCase == kWordAccusative && r.inanimate));
        if (!nominative)
            return;
        if (word.count(u'-') == 1)
            compounds << word;
        else if (readings.front().inanimate && (word.endsWith(QStringLiteral("яр")) || word.endsWith(QStringLiteral("ер"))))
            thingsInR << word;
    });
    compounds = Spread(compounds, 30, 3);
    compounds << u"киловатт-час"_qs << u"ампер-час"_qs << u"вольт-ампер"_qs << u"человеко-час"_qs
              << u"машино-место"_qs << u"счет-фактура"_qs << u"пристав-исполнитель"_qs;
    for (const QString& word : compounds)
        out << word << u"один "_qs + word;
    out << u"стоимость одного киловатт-часа"_qs << u"тариф за киловатт-час"_qs;
    thingsInR = Spread(thingsInR, 20, 5);
    thingsInR << u"циркуляр"_qs << u"окуляр"_qs << u"столяр"_qs << u"маляр"_qs << u"школяр"_qs;
    for (const QString& word : thingsInR)
        out << word << u"ваш "_qs + word;
    out << u"осётр"_qs << u"ёж"_qs << u"ёрш"_qs << u"котёл"_qs << u"орёл"_qs << u"вертолёт"_qs << u"ребёнок"_qs
        << u"счёт"_qs << u"остриё"_qs << u"бельё"_qs << u"берёза"_qs << u"сёстры"_qs << u"живой осётр"_qs
        << u"банковский счёт"_qs;
    for (const QString& town : {u"Гусь-Хрустальный"_qs, u"Нижний Тагил"_qs, u"Великие Луки"_qs, u"Сергиев Посад"_qs,
                                u"Йошкар-Ола"_qs, u"Старый Оскол"_qs, u"Павловский Посад"_qs, u"Вышний Волочёк"_qs,
                                u"Каменск-Уральский"_qs, u"Нижний Новгород"_qs, u"Минеральные Воды"_qs})
        out << town << u"город "_qs + town;
}

// The classes one step on: a participle with its complement (an instrumental, a
// preposition and its noun) before its noun; a list whose later member is an
// adjective used as a noun or carries its own genitive; «такой же» before a noun;
// «каждый из», «один из», «любой из» before persons and things.
void ParticiplesListsAndPronouns(const DictionaryWords& w, QStringList& out)
{
    out << u"выданный отделом полиции паспорт"_qs << u"возникшие из договора споры"_qs
        << u"принадлежащая продавцу на праве собственности квартира"_qs
        << u"заключенный сторонами договор"_qs << u"выданная нотариусом доверенность"_qs
        << u"подписанное директором соглашение"_qs << u"возникший из договора спор"_qs
        << u"поступившие от покупателя денежные средства"_qs << u"утвержденный общим собранием устав"_qs;
    const QStringList nouns = Spread(w.singulars[kWordMasculine][0], 6, 29) + Spread(w.singulars[kWordFeminine][0], 6, 31);
    const QStringList genitives = Spread(w.genitives[kWordMasculine] + w.genitives[kWordFeminine], 12, 37);
    for (qsizetype i = 0; i + 1 < nouns.size(); i += 2)
        out << nouns.at(i) + u' ' + genitives.value(i) + u" и "_qs + nouns.at(i + 1) + u' ' + genitives.value(i + 1);
    out << u"кухня, ванная и коридор"_qs << u"прихожая, кухня и ванная"_qs << u"гостиная и спальня"_qs
        << u"отчёт оценщика и заключение эксперта"_qs << u"акт приёма и передаточный акт"_qs
        << u"столовая, коридор и кладовая"_qs;
    for (const QString& noun : {u"срок"_qs, u"сумма"_qs, u"имущество"_qs, u"условия"_qs, u"порядок"_qs})
        out << (noun.endsWith(u'а') ? u"такая же "_qs : noun.endsWith(u'о') ? u"такое же "_qs
                : noun.endsWith(u'я') ? u"такие же "_qs : u"такой же "_qs) + noun;
    for (const QString& pronoun : {u"каждый из"_qs, u"один из"_qs, u"любой из"_qs, u"каждая из"_qs, u"одна из"_qs})
        for (const QString& noun : {u"участников"_qs, u"учредителей"_qs, u"наследников"_qs, u"договоров"_qs,
                                    u"сторон"_qs, u"объектов"_qs})
            out << pronoun + u' ' + noun;
}

// A later list member that is an adjective with its noun and more nouns joined by
// «и», «или»: the adjective goes with the noun right after it, whatever the gender
// of the last one.
void ListsWithAdjectiveMembers(QStringList& out)
{
    out << u"холодильник, стиральная машина и телевизор"_qs << u"земельный участок, жилой дом и баня"_qs
        << u"стол, кухонный гарнитур и диван"_qs << u"квартира, отдельная комната и кладовая"_qs
        << u"гараж, хозяйственная постройка и сарай"_qs << u"дом, летняя кухня или погреб"_qs
        << u"договор, кассовые чеки и квитанция"_qs << u"паспорт, страховое свидетельство и полис"_qs
        << u"сарай, жилое строение и баня"_qs << u"шкаф, письменный стол"_qs;
}

// Nouns ending in a stressed ё, alone, after an adjective and in a list: the
// instrumental's ending keeps the ё (бельём).
void NounsInFinalJo(QStringList& out)
{
    out << u"бельё"_qs << u"постельное бельё"_qs << u"ружьё"_qs << u"жильё и мебель"_qs
        << u"сырьё, материалы и оборудование"_qs << u"Бельё"_qs << u"копьё."_qs << u"остриё"_qs;
}


// Women's names in both orders with foreign and Russian surnames of every ending
// (a consonant-final one stays for a woman); short and unlisted first names with
// a surname of a Russian form, which tells their sex; surnames alone, beside
// towns after «г.» and capitalised things; double surnames with initials.
void WomenShortNamesAndLoneSurnames(QStringList& out)
{
    const QStringList women = {u"Сара"_qs, u"Кристина"_qs, u"Регина"_qs, u"Джессика"_qs, u"Мэри"_qs, u"Энн"_qs,
                               u"Анна"_qs, u"Ева"_qs,      u"Марина"_qs, u"Эстер"_qs};
    const QStringList surnames = {u"Гуревич"_qs, u"Браун"_qs,     u"Уильямс"_qs, u"Мюллер"_qs,   u"Кох"_qs,
                                  u"Шевчук"_qs,  u"Смирнова"_qs,  u"Никитина"_qs, u"Сомова"_qs, u"Ковалевская"_qs,
                                  u"Черных"_qs,  u"Гайдамака"_qs, u"Дюбуа"_qs,   u"Рабинович"_qs, u"Грин"_qs};
    int k = 0;
    for (const QString& first : women)
        for (int i = 0; i < 4; ++i) {
            const QString& surname = surnames.at(k++ % surnames.size());
            out << first + u' ' + surname << surname + u' ' + first;
        }
    const QStringList shortNames = {u"Саша"_qs, u"Слава"_qs, u"Женя"_qs, u"Валя"_qs, u"Леон"_qs,
                                    u"Фируз"_qs, u"Ильяз"_qs, u"Густав"_qs, u"Шура"_qs, u"Лёша"_qs};
    const QStringList men = {u"Петров"_qs, u"Зайцев"_qs, u"Кузнецов"_qs, u"Иванов"_qs, u"Алиев"_qs, u"Ильин"_qs};
    k = 0;
    for (const QString& first : shortNames)
        for (int i = 0; i < 2; ++i) {
            const QString& man = men.at(k++ % men.size());
            out << first + u' ' + man << man + u' ' + first << first + u' ' + man + u'а';
        }
    out << u"Леон Фейхтвангер"_qs << u"Карл Густав Лунд"_qs << u"Лунд Карл Густав"_qs << u"усыновлённая Ева Сомова"_qs
        << u"усыновлённый Саша Петров"_qs << u"Саша Петрова"_qs << u"Петрова Саша"_qs << u"Женя Иванова"_qs;
    for (const QString& word : {u"Пушкин"_qs, u"Сорокин"_qs, u"Ильин"_qs, u"Голицын"_qs, u"Фомин"_qs, u"Петров"_qs,
                                u"Зайцев"_qs, u"Королёв"_qs, u"Смирнова"_qs, u"Кремль"_qs, u"Рубин"_qs, u"Магазин"_qs,
                                u"Камин"_qs, u"Ростов"_qs, u"Саров"_qs})
        out << word;
    out << u"г. Пушкин"_qs << u"г. Ростов"_qs << u"г. Саров"_qs << u"г. Королёв"_qs;
    out << u"Шевчук-Грин А.С."_qs << u"Иванов-Петров И.И."_qs << u"Бонч-Бруевич В.Д."_qs << u"Склодовская-Кюри М."_qs
        << u"Салтыков-Щедрин М.Е."_qs << u"Шевчук-Грин Андрей Сергеевич"_qs << u"Фельдман М.И."_qs << u"Грин А.С."_qs;
    // Men's names in -а, -я and women's in a consonant beside a surname whose form
    // tells no sex; Georgian and Armenian names; a man's name in -а after «сын».
    out << u"Миша Шевчук"_qs << u"Шевчук Мыкола"_qs << u"Коля Гуревич"_qs << u"Муса Кох"_qs << u"Юдифь Браун"_qs
        << u"Ассоль Грин"_qs << u"Гульнур Шевчук"_qs << u"Гелашвили Нино"_qs << u"Гелашвили Гоча"_qs << u"Кипиани Ираклий"_qs
        << u"Пашинян Арам"_qs << u"Пашинян Анаит"_qs << u"Гелашвили"_qs << u"сын Лёва"_qs << u"сын Лев"_qs << u"генеральному директору Сорокиной Е.В."_qs
        << u"Ильиной А.А."_qs << u"Толстой Л.Н."_qs << u"Кипиани Ираклий"_qs << u"Ираклий Орлов"_qs;
}

// Shapes one step on, each beside its neighbours that must stay as they are:
// possessives in -ин of kinship (from nouns in -ушка, -енька, -ка and short ones);
// the first member of an address before a comma (an adjective and its noun);
// list members of different genders and numbers with their complements; a
// participle after a comma and before its noun; adjectives naming a person, alone
// and with a complement; counted nouns whose plural has another stem; towns of two
// words alone, after «г.» and with a region; words in -ич (patronymics after names
// in -ий, nouns of persons and birds); nouns the dictionary lacks ending in a
// consonant; collective numerals alone and before a noun.
void KinshipAddressesListsAndCounts(QStringList& out)
{
    for (const QString& phrase :
         {u"бабушкина квартира"_qs, u"дедушкин участок"_qs, u"бабушкин дом"_qs, u"дедушкина дача"_qs,
          u"бабушкино имущество"_qs, u"дедушкины вещи"_qs, u"тётушкин сундук"_qs, u"матушкина шкатулка"_qs,
          u"дядюшкин гараж"_qs, u"маменькин сынок"_qs, u"сестрин дом"_qs, u"дядин гараж"_qs, u"тётин дом"_qs,
          u"мамин"_qs, u"папин"_qs, u"бабушкин"_qs, u"дедушкина"_qs, u"папина машина"_qs, u"мамино кольцо"_qs})
        out << phrase;
    for (const QString& phrase :
         {u"Ставропольский край, город Пятигорск"_qs, u"Московская область, городской округ Химки"_qs,
          u"Краснодарский край, город Сочи"_qs, u"Свердловская область, город Екатеринбург"_qs,
          u"Ленинградская область, Всеволожский район"_qs, u"Алтайский край, город Барнаул"_qs,
          u"Московская область, Одинцовский район, деревня Жуковка"_qs, u"Республика Татарстан, город Казань"_qs,
          u"Пермский край, город Пермь"_qs, u"Ставропольский край"_qs, u"Московская область"_qs})
        out << phrase;
    out << u"цена, сроки и порядок оплаты"_qs << u"устав, свидетельство ОГРН и выписка из ЕГРЮЛ"_qs
        << u"цена, срок и порядок оплаты"_qs << u"сроки, цена и порядок оплаты"_qs
        << u"паспорт, свидетельство ИНН и справка из банка"_qs << u"договор, акты и счета"_qs
        << u"стоимость, условия и порядок расчетов"_qs << u"предмет, сроки и место поставки"_qs;
    out << u"решение суда, вступившее в законную силу"_qs << u"приговор суда, вступивший в законную силу"_qs
        << u"постановление, вынесенное судьей"_qs << u"квартира, принадлежащая продавцу"_qs
        << u"договор, заключенный сторонами"_qs << u"проживающий в городе Омске гражданин"_qs
        << u"проживающая в городе Омске гражданка"_qs << u"зарегистрированный по месту жительства гражданин"_qs
        << u"работающий в организации сотрудник"_qs;
    out << u"дежурный по части"_qs << u"рабочий по комплексному обслуживанию здания"_qs << u"дежурный"_qs
        << u"рабочий"_qs << u"дежурная по этажу"_qs << u"уполномоченный по правам ребенка"_qs
        << u"заведующий складом"_qs << u"управляющий домом"_qs << u"рабочий стол"_qs << u"дежурный режим"_qs;
    for (const QString& noun : {u"стула"_qs, u"друга"_qs, u"дерева"_qs, u"крыла"_qs, u"пера"_qs, u"мужа"_qs,
                                u"князя"_qs, u"брата"_qs, u"сына"_qs, u"стола"_qs, u"соседа"_qs})
        out << u"два "_qs + noun << u"3 "_qs + noun;
    for (const QString& town : {u"Гаврилов Посад"_qs, u"Нижняя Тура"_qs, u"Гаврилов Ям"_qs, u"Мариинский Посад"_qs,
                                u"Нижний Ломов"_qs, u"Великий Устюг"_qs, u"Советская Гавань"_qs, u"Красный Холм"_qs,
                                u"Старая Русса"_qs, u"Верхняя Тура"_qs})
        out << town << u"г. "_qs + town;
    out << u"Сергиев Посад Московской области"_qs << u"Нижняя Тура Свердловской области"_qs
        << u"Гаврилов Посад Ивановской области"_qs << u"г. Сергиев Посад"_qs;
    out << u"Мефодий Петрович"_qs << u"Мефодий Саввич"_qs << u"Василий Саввич"_qs << u"Евстафий Ильич"_qs
        << u"Мефодий"_qs << u"Геннадий Кузьмич"_qs << u"кузьмич"_qs << u"паныч"_qs << u"лукич"_qs << u"бабич"_qs
        << u"дергач"_qs << u"москвич"_qs << u"кирпич"_qs << u"сыч"_qs << u"москвичи"_qs;
    for (const QString& word : {u"фастфуд"_qs, u"бранч"_qs, u"клатч"_qs, u"лонгслив"_qs, u"дедлайн"_qs,
                                u"коворкинг"_qs, u"кешбэк"_qs, u"лайфхак"_qs, u"свитшот"_qs, u"скетч"_qs})
        out << word;
    // Words in Latin letters keep their form, alone, as a name's shape and after a noun.
    out << u"Samsung"_qs << u"iPhone"_qs << u"Lenovo"_qs << u"Google"_qs << u"Microsoft"_qs << u"John Smith"_qs
        << u"Smith John"_qs << u"Samsung Electronics"_qs << u"ноутбук Lenovo"_qs << u"договор с Microsoft"_qs
        << u"Иван Smith"_qs << u"Самсунг"_qs;
    // A surname with its particles before a first name, with and without a patronymic.
    out << u"Фон Браун Вернер"_qs << u"Ван Гог Иван"_qs << u"Ван Дер Берг Александр"_qs
        << u"Ван Дер Берг Александр Михайлович"_qs << u"Де Голль Шарль"_qs << u"Де Ла Рош Жан"_qs
        << u"Ван Хоф Мария"_qs << u"Аль Харби Ахмед"_qs << u"Да Винчи Леонардо"_qs << u"Ла Скала"_qs
        << u"фон Браун Вернер"_qs << u"Вернер фон Браун"_qs;
    // Women's short and foreign first names beside a consonant surname, in both orders.
    out << u"Лиза Кох"_qs << u"Кох Лиза"_qs << u"Софи Лоран"_qs << u"Лоран Софи"_qs << u"Натали Браун"_qs
        << u"гражданка Италии Софи Лоран"_qs << u"Лиза Петрова"_qs << u"Лиза"_qs << u"Софи"_qs;
    out << u"четверо"_qs << u"двое"_qs << u"трое"_qs << u"пятеро"_qs << u"четверо детей"_qs << u"двое сыновей"_qs
        << u"трое суток"_qs << u"иваново"_qs << u"Иваново"_qs << u"одинцово"_qs;
}

// Shapes next to the compounds, places, dates, pronouns, participles and lists:
// compounds whose parts both decline and those whose first part stays, alone and
// with a complement; places named by an adjective and a feminine noun in -вна,
// -на; nouns in -ния, names of countries and persons among them; single words of
// their own declension; towns of each shape, alone and after «город»; a date or a
// number before the final point; «тот же» before nouns of each gender; a
// participle with an agent before its noun; lists whose later member is of
// another gender or number.
void CompoundsPlacesAndListMembers(QStringList& out)
{
    for (const QString& compound :
         {u"член-корреспондент"_qs, u"член-корреспондент РАН"_qs, u"член-корреспондент Российской академии наук"_qs,
          u"избранный член-корреспондент"_qs, u"инженер-конструктор"_qs, u"врач-терапевт"_qs,
          u"юрист-консультант"_qs, u"вагон-ресторан"_qs, u"школа-интернат"_qs, u"диван-кровать"_qs,
          u"плащ-палатка"_qs, u"завод-изготовитель"_qs, u"город-герой"_qs, u"ракета-носитель"_qs,
          u"офис-менеджер"_qs, u"офис-менеджер компании"_qs, u"кран-балка"_qs, u"кран-балка грузоподъемностью 5 т"_qs,
          u"генерал-майор"_qs, u"вице-президент"_qs, u"пресс-секретарь"_qs, u"интернет-магазин"_qs,
          u"бизнес-центр"_qs, u"штаб-квартира"_qs, u"заводы-изготовители"_qs, u"банк-кредитор"_qs,
          u"женщина-врач"_qs, u"организация-заказчик"_qs, u"мать-одиночка"_qs, u"человек-оркестр"_qs,
          u"члены-корреспонденты"_qs, u"премьер-министр"_qs, u"лейб-медик"_qs, u"унтер-офицер"_qs})
        out << compound;
    for (const QString& town : {u"Ростов-на-Дону"_qs, u"Комсомольск-на-Амуре"_qs, u"Каменск-Уральский"_qs,
                                u"Гусь-Хрустальный"_qs, u"Усть-Каменогорск"_qs, u"Великий Новгород"_qs,
                                u"Белая Калитва"_qs, u"Минеральные Воды"_qs})
        out << town;
    out << u"стол, шкаф и два кресла"_qs << u"стол, шкаф и два дивана"_qs << u"журнал, акт и три договора аренды"_qs
        << u"стол, шкаф и стул"_qs << u"два сына"_qs << u"два брата"_qs << u"два кресла"_qs << u"две стороны"_qs
        << u"квартира и два сына"_qs;
    for (const QString& place : {u"Старая Купавна"_qs, u"Новая Купавна"_qs, u"Красная Пахра"_qs, u"Старая Русса"_qs,
                                 u"Малая Вишера"_qs, u"Большая Ижора"_qs, u"Верхняя Салда"_qs, u"Новая Ладога"_qs,
                                 u"Анна Петровна"_qs, u"Мария Ивановна"_qs, u"Ольга Ильинична"_qs})
        out << place << u"поселок "_qs + place;
    out << u"г. Старая Купавна"_qs << u"деревня Новая Купавна"_qs;
    for (const QString& word : {u"Дания"_qs, u"Кения"_qs, u"Мелания"_qs, u"Стефания"_qs, u"Германия"_qs, u"Испания"_qs,
                                u"Британия"_qs, u"Албания"_qs, u"компания"_qs, u"линия"_qs, u"Евгения"_qs,
                                u"заявления"_qs, u"здания"_qs, u"любовь"_qs, u"подмастерье"_qs, u"Шульце"_qs,
                                u"Крым"_qs, u"Иран"_qs, u"Лион"_qs, u"Берн"_qs, u"Рейн"_qs, u"Павел"_qs})
        out << word;
    out << u"Королевство Дания"_qs << u"гражданин Кении"_qs << u"ученик и подмастерье"_qs;
    for (const QString& town :
         {u"Набережные Челны"_qs, u"Петропавловск-Камчатский"_qs, u"Старая Русса"_qs, u"Иваново"_qs, u"Кирово-Чепецк"_qs,
          u"Ханты-Мансийск"_qs, u"Соль-Илецк"_qs, u"Нарьян-Мар"_qs, u"Люберцы"_qs, u"Сергиев Посад"_qs,
          u"Великие Луки"_qs, u"Бологое"_qs, u"Одинцово"_qs, u"Пушкино"_qs, u"Мытищи"_qs})
        out << town << u"город "_qs + town;
    for (const QString& phrase : {u"договор от 01.02.2024"_qs, u"акт от 15.03.2023"_qs, u"доверенность от 01.02.2024"_qs,
                                  u"квартира № 15"_qs, u"помещение 2"_qs, u"дом 5"_qs, u"соглашение № 3"_qs})
        out << phrase << phrase + u'.';
    out << u"то же имущество"_qs << u"тот же срок"_qs << u"та же сумма"_qs << u"те же условия"_qs
        << u"тот же самый договор"_qs << u"то же самое помещение"_qs;
    out << u"выданная отделом ЗАГС справка"_qs << u"выданный отделом УФМС паспорт"_qs
        << u"составленный нотариусом акт"_qs << u"подписанное сторонами соглашение"_qs
        << u"утвержденные собранием правила"_qs << u"выданное органом опеки разрешение"_qs;
    out << u"мамины квартиры"_qs << u"папин дом"_qs << u"мамина квартира"_qs << u"полдни"_qs << u"полдень"_qs;
    out << u"паспорт и водительское удостоверение"_qs << u"паспорт, СНИЛС и водительское удостоверение"_qs
        << u"свидетельства ОГРН и устав"_qs << u"свидетельство ОГРН и устав"_qs
        << u"кухня, санузел и две жилые комнаты"_qs << u"договор и передаточный акт"_qs
        << u"устав и учредительный договор"_qs << u"квитанция и кассовый чек"_qs;
    out << u"участковый уполномоченный полиции"_qs << u"участковый уполномоченный"_qs
        << u"уполномоченный по правам человека"_qs;
}

} // namespace phrasesweep

const std::vector<SweepClass>& PhraseSweeps()
{
    static const std::vector<SweepClass> sweeps = [] {
        const phrasesweep::DictionaryWords& w = phrasesweep::Words();
        return std::vector<SweepClass>{phrasesweep::AdjectiveAndNoun(w), phrasesweep::HeadAndGenitive(w),  phrasesweep::PositionComplementName(w),
                                       phrasesweep::StreetAndName(w),    phrasesweep::ListsOfNouns(w),     phrasesweep::PronounAndNoun(w),
                                       phrasesweep::NumbersAndNoun(w),   phrasesweep::CitizenAndCountry(w),
                                       phrasesweep::OrdinalsInDigits(w), phrasesweep::ParticipleComplementNoun(w),
                                       phrasesweep::StreetAdjectiveBeforeComma(w),
                                       phrasesweep::ParticiplePrepositionalComplementNoun(w),
                                       phrasesweep::AbbreviationAndGenitive(w),
                                       phrasesweep::MembersWithComplements(w),
                                       phrasesweep::HeadAndGenitiveWithFinalPoint(w), phrasesweep::OneNoun(w),
                                       phrasesweep::ParticipleLongComplementNoun(w)};
    }();
    return sweeps;
}

const QStringList& GoldenNeighbourPhrases()
{
    static const QStringList phrases = [] {
        const phrasesweep::DictionaryWords& w = phrasesweep::Words();
        QStringList out;
        phrasesweep::RelativesAndNames(w, out);
        phrasesweep::NamesOfBothSexes(out);
        phrasesweep::NumbersBeforeNouns(w, out);
        phrasesweep::Towns(out);
        phrasesweep::ListsWithComplements(w, out);
        phrasesweep::AbbreviationsAndHomographs(out);
        phrasesweep::ParticiplesAndHalves(w, out);
        phrasesweep::FinalPoints(w, out);
        phrasesweep::CompoundsTownsAndSingleWords(out);
        phrasesweep::ParticiplesListsAndPronouns(w, out);
        phrasesweep::ListsWithAdjectiveMembers(out);
        phrasesweep::NounsInFinalJo(out);
        phrasesweep::WomenShortNamesAndLoneSurnames(out);
        phrasesweep::KinshipAddressesListsAndCounts(out);
        phrasesweep::CompoundsPlacesAndListMembers(out);
        return out;
    }();
    return phrases;
}

bool IsFormOfSweepWord(const QString& original, const QString& form, int partOfSpeech)
{
    return phrasesweep::IsFormOfWord(original, form, partOfSpeech);
}

QString CheckSweepPhrase(const SweepPhrase& phrase, int fieldCase, const QString& declined)
{
    QString text = declined;
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QChar(0x00A0), u' ');
    const QStringList got = text.split(u' ', Qt::SkipEmptyParts);
    const QStringList given = phrase.phrase.split(u' ', Qt::SkipEmptyParts);
    if (got.size() != given.size())
        return QStringLiteral("%1 words instead of %2").arg(got.size()).arg(given.size());
    const int wordCase = phrasesweep::kWordCaseOfField[fieldCase];
    const int caseIndex = int(std::find(std::begin(kSweepCases), std::end(kSweepCases), fieldCase) - kSweepCases);
    for (qsizetype i = 0; i < given.size(); ++i) {
        const SweepExpect& e = phrase.words.at(i);
        const auto [word, after] = phrasesweep::SplitPunctuation(got.at(i));
        const auto [original, originalAfter] = phrasesweep::SplitPunctuation(given.at(i));
        const auto wrong = [&](const QString& why) {
            return QStringLiteral("«%1» %2").arg(got.at(i), why);
        };
        if (after != originalAfter)
            return wrong(QStringLiteral("lost or changed its punctuation"));
        switch (e.how) {
        case SweepWord::Kept:
            if (word != original)
                return wrong(QStringLiteral("should stay «%1»").arg(original));
            break;
        case SweepWord::Forms:
            if (phrasesweep::Folded(word) != phrasesweep::Folded(e.forms.value(caseIndex)) || word.left(1) != original.left(1))
                return wrong(QStringLiteral("should be «%1»").arg(e.forms.value(caseIndex)));
            break;
        case SweepWord::Counted:
            if (fieldCase == 1 || fieldCase == 4 || fieldCase == 5) {
                if (word != original)
                    return wrong(QStringLiteral("should stay «%1»").arg(original));
            } else {
                // A plural in the case of the counted noun itself, as the dictionary
                // groups its forms.
                const QSet<quint32> own
                    = phrasesweep::OwnLemmas(original, kWordNoun, {kWordGenitive}, -1, 0);
                if (!phrasesweep::HasOwnReading(phrasesweep::ReadingsOfOwnWord(word, own), kWordNoun, wordCase, true, 0))
                    return wrong(QStringLiteral("is no plural of «%1» in case %2")
                                     .arg(original, phrasesweep::CaseIndexName(fieldCase)));
            }
            break;
        case SweepWord::Agrees: {
            if (fieldCase == 1) {
                if (word != original)
                    return wrong(QStringLiteral("should stay «%1»").arg(original));
                break;
            }
            // A form of the phrase's own word, its capital kept: a reading of the
            // form must be one of a lemma the original is read by as the word the
            // phrase has there (a form of another word of the same spelling, «банки»
            // of «банк» for «банка», is no form of it).
            if (word.left(1) != original.left(1))
                return wrong(QStringLiteral("lost its capital"));
            const QList<int> nominative = {kWordNominative, kWordAccusative};
            const QSet<quint32> own = phrasesweep::OwnLemmas(original, e.partOfSpeech, nominative,
                                                             e.partOfSpeech == kWordNumeral ? -1 : int(e.plural),
                                                             e.plural ? 0 : e.gender);
            const QList<WordReading> ownReadings = phrasesweep::ReadingsOfOwnWord(word, own);
            if (ownReadings.isEmpty() && !GetWordReadings(word).isEmpty())
                return wrong(QStringLiteral("is another word than «%1»").arg(original));
            if (own.isEmpty() && !phrasesweep::IsFormOfWord(original, word, e.partOfSpeech))
                return wrong(QStringLiteral("is another word than «%1»").arg(original));
            bool found = false;
            for (const WordReading& r : ownReadings) {
                if ((e.partOfSpeech != 0 && r.partOfSpeech != e.partOfSpeech) || r.grammaticalCase != wordCase)
                    continue;
                if (e.partOfSpeech != kWordNumeral && r.plural != e.plural)
                    continue;
                if (!e.plural && e.gender != 0 && r.gender != 0 && r.gender != e.gender)
                    continue;
                // The accusative tells the living being from the thing where the
                // reading does (adjectives and pronouns).
                if (wordCase == kWordAccusative && e.animate >= 0 && r.partOfSpeech != kWordNoun
                    && (r.animate || r.inanimate) && r.animate != (e.animate == 1))
                    continue;
                found = true;
                break;
            }
            // The accusative of a living being is the genitive for a masculine or a
            // plural modifier; the dictionary lists some adjectives with the genitive
            // only («двухтысячного»).
            if (!found && wordCase == kWordAccusative && e.animate == 1 && e.partOfSpeech != kWordNoun
                && (e.plural || e.gender == kWordMasculine)) {
                for (const WordReading& r : ownReadings)
                    found = found
                        || (r.partOfSpeech != kWordNoun && (e.partOfSpeech == 0 || r.partOfSpeech == e.partOfSpeech)
                            && r.grammaticalCase == kWordGenitive && r.plural == e.plural
                            && (e.plural || r.gender == 0 || r.gender == e.gender));
            }
            // A masculine noun (not in -а, -я) and a plural take the nominative in
            // the accusative as things, the genitive as living beings, as the
            // dictionary reads the noun's animacy.
            if (found && wordCase == kWordAccusative && e.partOfSpeech == kWordNoun && e.animate >= 0
                && (e.plural || (e.gender == kWordMasculine && !original.endsWith(u'а') && !original.endsWith(u'я')))) {
                const bool asNominative = phrasesweep::Folded(word) == phrasesweep::Folded(original);
                if (e.animate == 0 && !asNominative)
                    return wrong(QStringLiteral("should stay «%1»: the dictionary reads a thing").arg(original));
                if (e.animate == 1 && !phrasesweep::HasOwnReading(ownReadings, kWordNoun, kWordGenitive, e.plural, e.gender))
                    return wrong(QStringLiteral("is no genitive: the dictionary reads a living being"));
            }
            if (!found)
                return wrong(QStringLiteral("has no reading in case %1 (%2%3)")
                                 .arg(phrasesweep::CaseIndexName(fieldCase),
                                      e.plural ? QStringLiteral("plural") : QString::fromUtf16(phrasesweep::kGenderName[e.gender]),
                                      e.animate == 1 ? QStringLiteral(", living") : QString()));
            break;
        }
        }
    }
    return {};
}
