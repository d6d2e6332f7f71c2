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
