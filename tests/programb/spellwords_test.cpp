// The words of an HTML text: separators, digits, entity names, markup and its
// attributes, CR LF inside a word, and each word's run in the text.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "programb/htmlwords.h"

namespace spell_words_test {

struct Expected {
    const char* word;
    int start;
    int end;
};

struct SplitCase {
    const char* name;
    QString text;
    std::vector<Expected> words;
};

TEST(SplitHtmlIntoWords, SeparatesWordsAndKeepsTheirRuns)
{
    const SplitCase cases[] = {
        {"hyphen", QStringLiteral("кто-то"), {{"кто", 0, 3}, {"то", 4, 6}}},
        {"digit ends a word", QStringLiteral("A4"), {{"A", 0, 1}}},
        {"digits inside", QStringLiteral("abc123def"), {{"abc", 0, 3}, {"def", 6, 9}}},
        {"e-mail", QStringLiteral("e-mail"), {{"e", 0, 1}, {"mail", 2, 6}}},
        {"no-break space entity", QStringLiteral("a&nbsp;b"), {{"a", 0, 1}, {"b", 7, 8}}},
        {"ampersand entity", QStringLiteral("x &amp; y"), {{"x", 0, 1}, {"amp", 3, 6}, {"y", 8, 9}}},
        {"angle entities", QStringLiteral("&lt;b&gt;"), {{"b", 4, 5}}},
        {"CR LF inside a word", QStringLiteral("ab\r\ncd ef"), {{"abcd", 0, 6}, {"ef", 7, 9}}},
        {"CR LF after a word", QStringLiteral("ab\r\n cd"), {{"ab", 0, 2}, {"cd", 5, 7}}},
        {"markup and attributes", QStringLiteral("<p class=\"Мир\" style='x:y'>слово</p>"), {{"слово", 27, 32}}},
        {"words at both ends", QStringLiteral("начало <b>x</b> конец"), {{"начало", 0, 6}, {"x", 10, 11}, {"конец", 16, 21}}},
        {"'>' outside a tag", QStringLiteral("a>b"), {{"a>b", 0, 3}}},
        {"word characters", QStringLiteral("a\u00A0b\tc\u2014d e\u201Ef"), {{"a\u00A0b\tc\u2014d", 0, 7}, {"e\u201Ef", 8, 11}}},
        {"quotes and signs", QStringLiteral("«да» – №5 [x] y@z"), {{"да", 1, 3}, {"x", 11, 12}, {"y", 14, 15}, {"z", 16, 17}}},
        {"no words", QStringLiteral("<br> 12, 34. &nbsp;"), {}},
        {"dash between words", QStringLiteral("(далее \u2014 «Услуги»)"), {{"далее", 1, 6}, {"Услуги", 10, 16}}},
        {"runs without a letter", QStringLiteral("\u2014 \t \u201E \u2014\u2014\t \u2026"), {}},
        {"a letter outside the basic plane", QStringLiteral("\U0001D400\u2014"), {{"\U0001D400\u2014", 0, 3}}},
        {"empty", QString(), {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SpellWord> words = SplitHtmlIntoWords(c.text);
        ASSERT_EQ(words.size(), c.words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].word, QString::fromUtf8(c.words[i].word)) << i;
            EXPECT_EQ(words[i].start, c.words[i].start) << i;
            EXPECT_EQ(words[i].end, c.words[i].end) << i;
        }
    }
}

} // namespace spell_words_test
