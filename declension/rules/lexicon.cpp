#include "declension/rules/lexicon.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <QString>

namespace {

constexpr IndeclinableNoun kIndeclinable[] = {
#include "declension/data/indeclinable.inc"
};

constexpr PluralOnlyNoun kPluralOnly[] = {
#include "declension/data/plural_only.inc"
};

constexpr FirstNameEntry kFirstNames[] = {
#include "declension/data/first_names.inc"
};

template <typename Entry, std::size_t N>
const Entry* Find(const Entry (&list)[N], QStringView word)
{
    const auto less = [](const Entry& e, QStringView w) { return QStringView(e.word) < w; };
    const Entry* it = std::lower_bound(std::begin(list), std::end(list), word, less);
    return it != std::end(list) && QStringView(it->word) == word ? it : nullptr;
}

} // namespace

const IndeclinableNoun* FindIndeclinableNoun(QStringView word)
{
    return Find(kIndeclinable, word);
}

const PluralOnlyNoun* FindPluralOnlyNoun(QStringView word)
{
    return Find(kPluralOnly, word);
}

const FirstNameEntry* FindFirstNameEntry(QStringView lowerWord)
{
    if (!lowerWord.contains(u'ё'))
        return Find(kFirstNames, lowerWord);
    QString plain = lowerWord.toString();
    plain.replace(u'ё', u'е');
    return Find(kFirstNames, plain);
}

bool IsCommonNounOfSurnameForm(QStringView lowerWord)
{
    // Sorted, for the binary search.
    static constexpr std::u16string_view kNouns[] = {
        u"голова", u"дерева", u"дрова", u"корова", u"королева", u"кружева", u"молдова",
        u"обнова", u"основа", u"острова", u"подкова", u"полова", u"слова", u"снова",
    };
    const std::u16string_view word(lowerWord.utf16(), std::size_t(lowerWord.size()));
    return std::binary_search(std::begin(kNouns), std::end(kNouns), word);
}

namespace {

bool InSortedList(QStringView lowerWord, const std::u16string_view* begin, const std::u16string_view* end)
{
    const std::u16string_view word(lowerWord.utf16(), std::size_t(lowerWord.size()));
    return std::binary_search(begin, end, word);
}

// The word as a string view: compared with a literal without measuring it.
std::u16string_view View(QStringView word)
{
    return std::u16string_view(word.utf16(), std::size_t(word.size()));
}

} // namespace

bool IsThirdTypeAdjective(QStringView lowerWord, qsizetype* stemLength)
{
    // Sorted, for the binary search.
    static constexpr std::u16string_view kStems[] = {
        u"бож", u"волч", u"девич", u"заяч", u"казач", u"коз", u"кошач", u"лис", u"медвеж",
        u"овеч", u"олен", u"охотнич", u"птич", u"рыб", u"собач", u"трет", u"человеч",
    };
    if (lowerWord.size() < 5)
        return false;
    const std::u16string_view ending = View(lowerWord.right(2));
    if (ending != std::u16string_view(u"ий") && ending[0] != u'ь')
        return false;
    if (ending[0] == u'ь' && ending[1] != u'я' && ending[1] != u'е' && ending[1] != u'и')
        return false;
    const qsizetype stem = lowerWord.size() - 2;
    if (!InSortedList(lowerWord.left(stem), std::begin(kStems), std::end(kStems)))
        return false;
    if (stemLength)
        *stemLength = stem;
    return true;
}

bool IsMasculinePersonNounInA(QStringView lowerWord)
{
    // Sorted, for the binary search.
    static constexpr std::u16string_view kNouns[] = {
        u"дедушка", u"дядя", u"мужчина", u"папа", u"слуга", u"староста", u"судья", u"юноша",
    };
    return InSortedList(lowerWord, std::begin(kNouns), std::end(kNouns));
}

bool IsThingNounOfPhrases(QStringView lowerWord)
{
    if (lowerWord.size() != 8)
        return false;
    const std::u16string_view word = View(lowerWord);
    return word == std::u16string_view(u"носитель") || word == std::u16string_view(u"носители");
}

bool IsInvariableAdverb(QStringView lowerWord)
{
    if (lowerWord.size() < 5 || lowerWord.size() > 6)
        return false;
    const std::u16string_view word = View(lowerWord);
    return word == std::u16string_view(u"очень") || word == std::u16string_view(u"весьма")
        || word == std::u16string_view(u"вновь") || word == std::u16string_view(u"вполне");
}
