#include "declension/rules/thingsintel.h"

#include <QList>

#include <algorithm>
#include <iterator>
#include <string>

#include "declension/wordforms.h"

namespace {

constexpr qsizetype kLongest = 26;
using Entry = char16_t[kLongest];
constexpr Entry kThings[] = {
#include "declension/data/inanimate_tel.inc"
};

bool Listed(QStringView word)
{
    const auto text = [](const Entry& entry) {
        return QStringView(entry, std::char_traits<char16_t>::length(entry));
    };
    const auto less = [&](const Entry& entry, QStringView w) { return text(entry) < w; };
    const auto* it = std::lower_bound(std::begin(kThings), std::end(kThings), word, less);
    return it != std::end(kThings) && text(*it) == word;
}

// Whether the dictionary reads the word as an animate noun and never as an
// inanimate one.
bool NamesOnlyPerson(QStringView word)
{
    bool animate = false;
    for (const WordReading& reading : GetWordReadings(word)) {
        if (reading.partOfSpeech != kWordNoun)
            continue;
        if (reading.inanimate)
            return false;
        animate = animate || reading.animate;
    }
    return animate;
}

} // namespace

bool IsThingNounInTel(QStringView word)
{
    if (!word.endsWith(u"тель"))
        return false;
    if (Listed(word))
        return true;
    // A compound: a stem, a linking vowel and a listed word of at least seven letters.
    // A word the dictionary reads as a person and never as a thing is no compound of
    // a thing («преподаватель» is not пре + «подаватель»).
    if (NamesOnlyPerson(word))
        return false;
    for (qsizetype i = 3; word.size() - i >= 7; ++i) {
        const QChar link = word[i - 1];
        if ((link == u'о' || link == u'е') && Listed(word.mid(i)))
            return true;
    }
    return false;
}
