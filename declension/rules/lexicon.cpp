/*
 * Answers yes-or-no and look-up questions about single Russian words from fixed lists built into
 * the program. The three large lists are included as data, checked for order while compiling, and
 * searched in two steps: the first two letters pick a group through a table of start indexes, then
 * a binary search runs inside that group. The smaller lists are written in place and searched by
 * whole word, by stem and ending, or by ending alone. Comparisons are by exact code unit, so the
 * caller has to pass words already in small letters. The functions keep no changing state and can
 * be called in any order.
 */
#include "declension/rules/lexicon.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include <QString>

namespace {

// The entries have to stand in strictly rising order of UTF-16 code units, which is not quite the
// dictionary's order: ё (U+0451) comes after я (U+044F). The assertions below stop the build when
// an entry is out of place.
constexpr IndeclinableNoun kIndeclinable[] = {
#include "declension/data/indeclinable.inc"
};

constexpr PluralOnlyNoun kPluralOnly[] = {
#include "declension/data/plural_only.inc"
};

// The words are stored with е for ё, and FindFirstNameEntry relies on that when it rewrites the
// word it is asked for. An entry spelled with ё could not be found.
constexpr FirstNameEntry kFirstNames[] = {
#include "declension/data/first_names.inc"
};

// A listed word (ending in a null character) against a word, in the order of their
// UTF-16 code units: below 0 when the listed word comes first. Letter by letter,
// without measuring the listed word.
constexpr int CompareListed(const char16_t* listed, const char16_t* word, qsizetype size)
{
    // The loop has no bound of its own. It ends at the latest at the null character of the listed
    // word, so it reads nothing beyond that character.
    for (qsizetype i = 0;; ++i) {
        // The word's end is tested before word[i] is read, because a string view need not be
        // followed by a null character. If the listed word goes on, it is the longer one and sorts
        // after its own prefix.
        if (i == size)
            return listed[i] == 0 ? 0 : 1;
        if (listed[i] == 0)
            return -1;
        if (listed[i] != word[i])
            return listed[i] < word[i] ? -1 : 1;
    }
}

constexpr qsizetype ListedLength(const char16_t* listed)
{
    qsizetype n = 0;
    while (listed[n])
        ++n;
    return n;
}

// Whether a list is in the order its binary search takes.
template <typename Entry, std::size_t N>
constexpr bool IsSortedList(const Entry (&list)[N])
{
    // Testing for >= 0 rejects equal neighbours as well as wrong order, so a word entered twice
    // also stops the build.
    for (std::size_t i = 1; i < N; ++i)
        if (CompareListed(list[i - 1].word, list[i].word, ListedLength(list[i].word)) >= 0)
            return false;
    return true;
}

static_assert(IsSortedList(kIndeclinable));
static_assert(IsSortedList(kPluralOnly));
static_assert(IsSortedList(kFirstNames));

// The lists' words are grouped by their first two letters: the first а to я, the
// second ranked in the order of the code units (none, one before а, а to я, one
// after я). A search reads only the group of the word's two letters.
constexpr int kSecondRanks = 35;
// 32 first letters times 35 second ranks gives 1120 groups, numbered 0 to 1119.
constexpr int kGroups = 32 * kSecondRanks;

// The group of a word, -1 when its first letter is none of а to я (no listed word's).
constexpr int GroupOf(const char16_t* letters, qsizetype size)
{
    // ё lies outside а to я in Unicode, so a word beginning with ё gets -1, as do the empty word
    // and a word beginning with a capital or a Latin letter.
    if (size == 0 || letters[0] < u'а' || letters[0] > u'я')
        return -1;
    int second = 0;
    // The ranks are 0 for no second letter, 1 for a character before а such as a hyphen, 2 to 33
    // for а to я, and 34 for a character after я such as ё. They rise with the code units, so a
    // sorted list is also sorted by group. For кафе, к is letter 10 and а has rank 2, which gives
    // group 10 * 35 + 2 = 352.
    if (size > 1)
        second = letters[1] < u'а' ? 1 : letters[1] > u'я' ? kSecondRanks - 1 : 2 + (letters[1] - u'а');
    return (letters[0] - u'а') * kSecondRanks + second;
}

// For each group, the index of its first entry; one more closes the list.
using GroupStarts = std::array<quint16, kGroups + 1>;

// Walks the groups and the list together, so `entry` only moves forward. A group without words
// gets the same start as the next one and thus an empty range. At the last step, group 1120, the
// entries are used up and N is stored as the closing bound.
template <typename Entry, std::size_t N>
constexpr GroupStarts MakeGroupStarts(const Entry (&list)[N])
{
    // The closing bound is N itself, so N, and not just the last index, has to fit in 16 bits.
    static_assert(N < 65536);
    GroupStarts starts{};
    std::size_t entry = 0;
    for (int group = 0; group <= kGroups; ++group) {
        while (entry < N && GroupOf(list[entry].word, ListedLength(list[entry].word)) < group)
            ++entry;
        starts[std::size_t(group)] = quint16(entry);
    }
    return starts;
}

// Whether every listed word begins with а to я and the groups follow one another.
template <typename Entry, std::size_t N>
constexpr bool IsGroupedList(const Entry (&list)[N])
{
    // Starting from 0 makes a first entry of group -1 fail at once. The sort check alone would let
    // through a word that begins with ё or a Latin letter.
    int previous = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const int group = GroupOf(list[i].word, ListedLength(list[i].word));
        if (group < previous)
            return false;
        previous = group;
    }
    return true;
}

static_assert(IsGroupedList(kIndeclinable));
static_assert(IsGroupedList(kPluralOnly));
static_assert(IsGroupedList(kFirstNames));

constexpr auto kIndeclinableGroups = MakeGroupStarts(kIndeclinable);
constexpr auto kPluralOnlyGroups = MakeGroupStarts(kPluralOnly);
constexpr auto kFirstNameGroups = MakeGroupStarts(kFirstNames);

// Returns a pointer into the static list, valid for the whole run of the program, or nullptr. The
// groups have to be those made from the same list, otherwise the range searched belongs to other
// words.
template <typename Entry, std::size_t N>
const Entry* Find(const Entry (&list)[N], const GroupStarts& groups, QStringView word)
{
    const char16_t* const letters = word.utf16();
    const qsizetype size = word.size();
    const int group = GroupOf(letters, size);
    // This must come before the indexing below: -1 converted to an unsigned index would lie far
    // outside the array.
    if (group < 0)
        return nullptr;
    const Entry* const begin = list + groups[std::size_t(group)];
    const Entry* const end = list + groups[std::size_t(group) + 1];
    // The second parameter is the searched word again. It is left unnamed because the captured
    // letters and size already hold it.
    const auto less = [&](const Entry& e, QStringView) { return CompareListed(e.word, letters, size) < 0; };
    const Entry* it = std::lower_bound(begin, end, word, less);
    // When the word sorts after its whole group, `it` equals `end`, which may be one past the last
    // entry of the list, so that test has to come before the entry is read.
    return it != end && CompareListed(it->word, letters, size) == 0 ? it : nullptr;
}

} // namespace

const IndeclinableNoun* FindIndeclinableNoun(QStringView word)
{
    return Find(kIndeclinable, kIndeclinableGroups, word);
}

const PluralOnlyNoun* FindPluralOnlyNoun(QStringView word)
{
    return Find(kPluralOnly, kPluralOnlyGroups, word);
}

const FirstNameEntry* FindFirstNameEntry(QStringView lowerWord)
{
    // The copy below is made only for a word with ё. Other words are searched as they stand,
    // without allocating.
    if (!lowerWord.contains(u'ё'))
        return Find(kFirstNames, kFirstNameGroups, lowerWord);
    // For семён the search runs on семен. The result points into the list and not into `plain`, so
    // it stays valid after this string is gone, and its `word` shows the spelling with е.
    QString plain = lowerWord.toString();
    plain.replace(u'ё', u'е');
    return Find(kFirstNames, kFirstNameGroups, plain);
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

// The range has to be sorted by code units, with ё after я. For the short lists that use it no
// assertion checks this, so a new word has to be put in its right place by hand.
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
    // The shortest stems have three letters and the endings two, as in божий. The test also
    // guarantees that `ending` has the two characters indexed below.
    if (lowerWord.size() < 5)
        return false;
    const std::u16string_view ending = View(lowerWord.right(2));
    // Lets through -ий and anything that begins with a soft sign; the next test narrows the latter
    // to -ья, -ье and -ьи.
    if (ending != std::u16string_view(u"ий") && ending[0] != u'ь')
        return false;
    if (ending[0] == u'ь' && ending[1] != u'я' && ending[1] != u'е' && ending[1] != u'и')
        return false;
    const qsizetype stem = lowerWord.size() - 2;
    // The ending alone proves little: синий passes the tests above, but its stem син is not
    // listed. For третья the length is 6, the stem is the first 4 letters, трет, and 4 is written
    // through `stemLength`.
    if (!InSortedList(lowerWord.left(stem), std::begin(kStems), std::end(kStems)))
        return false;
    // Written only on success, so after a false result the caller's variable has the value it had
    // before.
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
    // Both words have eight letters, so most others are turned away without comparing letters. A
    // word of another length added below would also need a change here.
    if (lowerWord.size() != 8)
        return false;
    const std::u16string_view word = View(lowerWord);
    return word == std::u16string_view(u"носитель") || word == std::u16string_view(u"носители");
}

bool IsInvariableAdverb(QStringView lowerWord)
{
    // The listed words have five letters (очень, вновь) or six (весьма, вполне); a longer or
    // shorter addition needs these bounds widened.
    if (lowerWord.size() < 5 || lowerWord.size() > 6)
        return false;
    const std::u16string_view word = View(lowerWord);
    return word == std::u16string_view(u"очень") || word == std::u16string_view(u"весьма")
        || word == std::u16string_view(u"вновь") || word == std::u16string_view(u"вполне");
}

namespace {

bool OneOf(QStringView word, std::initializer_list<std::u16string_view> words)
{
    for (const std::u16string_view w : words)
        if (word == QStringView(w.data(), qsizetype(w.size())))
            return true;
    return false;
}

// On a match `rest` views what follows the stem inside the caller's characters, and it is empty
// when the word is the stem itself. On a mismatch `rest` is left as it was.
bool StartsWith(QStringView word, std::u16string_view stem, QStringView* rest)
{
    const QStringView s(stem.data(), qsizetype(stem.size()));
    if (!word.startsWith(s))
        return false;
    *rest = word.mid(s.size());
    return true;
}

} // namespace

bool IsGenericPlaceNounWord(QStringView lowerWord)
{
    return OneOf(lowerWord, {u"город", u"село", u"поселок", u"посёлок", u"деревня", u"станица", u"хутор", u"аул",
                             u"река"});
}

bool IsFormOfPlaceNoun(QStringView lowerWord)
{
    QStringView rest;
    // For these stems the beginning of the word decides, and `rest` is not looked at. The forms of
    // село and аул are listed whole below: a stem as short as сел would also take селёдка.
    for (const std::u16string_view stem : {std::u16string_view(u"город"), std::u16string_view(u"посел"),
                                           std::u16string_view(u"посёл"), std::u16string_view(u"деревн"),
                                           std::u16string_view(u"станиц"), std::u16string_view(u"хутор")}) {
        if (StartsWith(lowerWord, stem, &rest))
            return true;
    }
    return OneOf(lowerWord, {u"село", u"села", u"селу", u"селом", u"селе", u"аул", u"аула", u"аулу", u"аулом", u"ауле"});
}

bool HasSurnameEnding(QStringView lowerWord)
{
    for (const std::u16string_view ending : {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ова", u"ева", u"ёва", u"ина", u"ына",
                                             u"ский", u"цкий", u"ской", u"цкой", u"ская", u"цкая"}) {
        if (lowerWord.endsWith(QStringView(ending.data(), qsizetype(ending.size()))))
            return true;
    }
    return false;
}

bool IsNounBeforeAPersonsGenitive(QStringView lowerWord)
{
    QStringView ending;
    // The empty ending accepts улиц, the genitive plural. With улицами the rest is ами, which is
    // listed; уличный does not begin with the stem at all.
    return StartsWith(lowerWord, u"улиц", &ending)
        && OneOf(ending, {u"", u"а", u"ы", u"и", u"у", u"е", u"ой", u"ом", u"ью", u"ей", u"ю", u"ею", u"ам", u"ами",
                          u"ах"});
}

bool IsRelativeNounForm(QStringView lowerWord)
{
    // The stems of the nouns of family, in-laws, godparents, guardianship and
    // inheritance, each with the endings of its forms.
    static constexpr std::u16string_view kStems[] = {
        u"отец", u"отц", u"мать", u"матер", u"сын", u"дочь", u"дочер", u"брат", u"сестр", u"сестер", u"муж",
        u"жен", u"супруг", u"вдов", u"вдовец", u"вдовц", u"дед", u"дедушк", u"бабушк", u"бабк", u"внук", u"внучк",
        u"дяд", u"тёт", u"тет", u"племянник", u"племянниц", u"тест", u"тёщ", u"тещ", u"свёкор", u"свекор",
        u"свёкр", u"свекр", u"свекров", u"зят", u"невестк", u"невесток", u"снох", u"шурин", u"девер", u"золовк",
        u"свояк", u"своячениц", u"отчим", u"мачех", u"пасынок", u"пасынк", u"падчериц", u"опекун", u"попечител",
        u"усыновител", u"удочерител", u"наследник", u"наследниц", u"правопреемник", u"родственник",
        u"родственниц", u"кузен", u"кузин", u"кум", u"сват", u"крестник", u"крестниц", u"сожител", u"сожительниц", u"жених",
        u"невест", u"иждивен", u"иждивенц"};
    static constexpr std::u16string_view kEndings[] = {
        u"", u"а", u"я", u"ы", u"и", u"у", u"ю", u"е", u"ой", u"ою", u"ей", u"ом", u"ем", u"ём", u"ь", u"ью",
        u"ья", u"ьи", u"ьев", u"ьям", u"ьями", u"ьях", u"ов", u"ев", u"ам", u"ами", u"ах", u"ям", u"ями", u"ях",
        u"ец"};
    // «пра-» as many times as written: «прадед», «прапрадед», «праправнучка».
    QStringView word = lowerWord;
    // Each round tries the stems first and removes one пра- only if none fits. The word прапрадед
    // becomes прадед, then дед, which matches with the empty ending. Trying the stems first lets
    // правопреемник match as a whole, although it too begins with пра.
    for (;;) {
        QStringView rest;
        for (const std::u16string_view stem : kStems) {
            // A stem that fits with an unlisted ending does not end the search: дедушка begins
            // with дед, but ушка is no ending, and the later stem дедушк with а matches.
            if (!StartsWith(word, stem, &rest))
                continue;
            for (const std::u16string_view ending : kEndings)
                if (rest == QStringView(ending.data(), qsizetype(ending.size())))
                    return true;
        }
        // Six letters are the least that leave three after the prefix, as in прадед. Every round
        // shortens the word by three, so the loop ends.
        if (!word.startsWith(u"пра") || word.size() < 6)
            return false;
        word = word.mid(3);
    }
}
