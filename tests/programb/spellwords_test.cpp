// The words of an HTML text as a reader sees them: separators, digits,
// character references read as their characters, markup (inline tags inside a
// word, other tags ending it, attributes, comments, scripts, tags typed as
// text), line breaks of the markup between words, and each word's run in the text; and a
// replacement that changes only the letters of the word.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "common/printqstring.h"
#include "programb/htmlwords.h"

namespace spell_words_test {

// One word the splitter should find. The offsets count UTF-16 units of the raw markup, not
// characters the reader sees, and the run is half-open. In "ко&#1078;а" the reference takes units
// 2 to 8 and the last letter unit 9, so "кожа" has the run 0 to 10 though it has four letters.
struct Expected {
    // The word as read, in UTF-8: references are decoded, and tags and soft hyphens inside the run
    // are left out. "сло&shy;во" gives "слово" with a run of ten units.
    const char* word;
    // Offset of the first letter, so a tag or quotation mark before the word lies outside the run:
    // "<b>слово</b>" starts at 3.
    int start;
    // One past the last unit of the last letter. A letter written as a reference counts up to and
    // including its semicolon, so "caf&eacute;" ends at 3 + 8 = 11; a letter outside the basic
    // plane takes two units.
    int end;
};

struct SplitCase {
    const char* name;
    QString text;
    // In text order, since the test compares by position; an empty list states that the text must
    // yield no word at all.
    std::vector<Expected> words;
};

TEST(SplitHtmlIntoWords, SeparatesWordsAndKeepsTheirRuns)
{
    // The offsets are counted by hand, so a change to a text shifts the run of each word behind
    // it. Inline tags and comments lie within a run: "ош<b>иб</b>ка" is 2 + 3 + 2 + 4 + 2 = 13
    // units and one word, while "<p>ош</p><p>ибка</p>" gives two. A typed tag such as "&lt;b&gt;"
    // yields no word, but "&lt;ФИО&gt;" and an unclosed "&lt;x" do, so those cases mark the border
    // between a typed tag and plain text in angle brackets.
    const SplitCase cases[] = {
        {"hyphen", QStringLiteral("кто-то"), {{"кто", 0, 3}, {"то", 4, 6}}},
        {"digit ends a word", QStringLiteral("A4"), {{"A", 0, 1}}},
        {"digits inside", QStringLiteral("abc123def"), {{"abc", 0, 3}, {"def", 6, 9}}},
        {"e-mail", QStringLiteral("e-mail"), {{"e", 0, 1}, {"mail", 2, 6}}},
        {"no-break space entity", QStringLiteral("a&nbsp;b"), {{"a", 0, 1}, {"b", 7, 8}}},
        {"ampersand entity", QStringLiteral("x &amp; y"), {{"x", 0, 1}, {"y", 8, 9}}},
        {"entities of signs end a word", QStringLiteral("a&quot;b&laquo;c&mdash;d&#171;e&#x2014;f"),
         {{"a", 0, 1}, {"b", 7, 8}, {"c", 15, 16}, {"d", 23, 24}, {"e", 30, 31}, {"f", 39, 40}}},
        {"an unknown name and a lone ampersand", QStringLiteral("a&zzz;b & c&d"),
         {{"a", 0, 1}, {"b", 6, 7}, {"c", 10, 11}, {"d", 12, 13}}},
        {"a letter by its number stays in the word", QStringLiteral("ко&#1078;а &#x416;ук"),
         {{"кожа", 0, 10}, {"Жук", 11, 20}}},
        {"a letter by its name", QStringLiteral("caf&eacute; na&iuml;ve"), {{"café", 0, 11}, {"naïve", 12, 22}}},
        {"numbers out of range and unfinished references", QStringLiteral("a&#1114112;b c&#55296;d e&#1078f"),
         {{"a", 0, 1}, {"b", 11, 12}, {"c", 13, 14}, {"d", 22, 23}, {"e", 24, 25}, {"f", 31, 32}}},
        {"soft hyphen inside a word", QStringLiteral("сло&shy;во"), {{"слово", 0, 10}}},
        {"typed tags are no words", QStringLiteral("&lt;b&gt;тег&lt;/b&gt; &lt;a href=\"x\"&gt;ссылка"),
         {{"тег", 9, 12}, {"ссылка", 41, 47}}},
        {"angle brackets around other text", QStringLiteral("&lt;ФИО&gt; a &lt; b и c &gt; d &lt;x"),
         {{"ФИО", 4, 7}, {"a", 12, 13}, {"b", 19, 20}, {"и", 21, 22}, {"c", 23, 24}, {"d", 30, 31}, {"x", 36, 37}}},
        {"a typed '<' before words is no tag", QStringLiteral("x&lt;y ошибкка z&gt;w &lt;b title=x&gt;да"),
         {{"x", 0, 1}, {"y", 5, 6}, {"ошибкка", 7, 14}, {"z", 15, 16}, {"w", 20, 21}, {"да", 39, 41}}},
        {"entities' names typed as words", QStringLiteral("amp lt nbsp &amp;amp; &amp;lt;"),
         {{"amp", 0, 3}, {"lt", 4, 6}, {"nbsp", 7, 11}, {"amp", 17, 20}, {"lt", 27, 29}}},
        {"cells and headings", QStringLiteral("<table><tr><th>Сто</th><td>ро<b>на</b></td><td>ёлка</td></tr>"
                                              "</table><h1>За</h1>головок"),
         {{"Сто", 15, 18}, {"рона", 27, 34}, {"ёлка", 47, 51}, {"За", 73, 75}, {"головок", 80, 87}}},
        {"apostrophes", QStringLiteral("О&#39;Нил д'Артаньян"), {{"О", 0, 1}, {"Нил", 6, 9}, {"д", 10, 11}, {"Артаньян", 12, 20}}},
        {"a typed tag ends at a real one", QStringLiteral("&lt;b <i>x</i>&gt;"), {{"b", 4, 5}, {"x", 9, 10}}},
        {"inline tags inside a word", QStringLiteral("ош<b>иб</b>ка <span style=\"color:red\">с</span>лово"),
         {{"ошибка", 0, 13}, {"слово", 38, 50}}},
        {"block tags end a word", QStringLiteral("<p>ош</p><p>ибка</p>ош<br>ка<td>x</td>"),
         {{"ош", 3, 5}, {"ибка", 12, 16}, {"ош", 20, 22}, {"ка", 26, 28}, {"x", 32, 33}}},
        {"comments, scripts and styles", QStringLiteral("а<!-- слово -->б <script>var x = \"<p>\";</script>"
                                                       "<style>p{font:Arial}</style>в"),
         {{"аб", 0, 16}, {"в", 76, 77}}},
        {"'>' inside a quoted attribute", QStringLiteral("<span title=\"a>b\">слово</span>"), {{"слово", 18, 23}}},
        // A line break of the markup is white space: it parts words, in
        // text, between tags and in preformatted text alike.
        {"CR LF between letters", QStringLiteral("ab\r\ncd ef"), {{"ab", 0, 2}, {"cd", 4, 6}, {"ef", 7, 9}}},
        {"LF between words", QStringLiteral("слово\nдругое"), {{"слово", 0, 5}, {"другое", 6, 12}}},
        {"CR alone", QStringLiteral("слово\rдругое"), {{"слово", 0, 5}, {"другое", 6, 12}}},
        {"LF between inline tags", QStringLiteral("<b>слово</b>\n<i>другое</i>"), {{"слово", 3, 8}, {"другое", 16, 22}}},
        {"LF in preformatted text", QStringLiteral("<pre>слово\nдругое</pre>"), {{"слово", 5, 10}, {"другое", 11, 17}}},
        {"inline tags without a break stay one word", QStringLiteral("<b>сло</b><i>во</i>"), {{"слово", 3, 15}}},
        {"CR LF after a word", QStringLiteral("ab\r\n cd"), {{"ab", 0, 2}, {"cd", 5, 7}}},
        {"markup and attributes", QStringLiteral("<p class=\"Мир\" style='x:y'>слово</p>"), {{"слово", 27, 32}}},
        {"words at both ends", QStringLiteral("начало <b>x</b> конец"), {{"начало", 0, 6}, {"x", 10, 11}, {"конец", 16, 21}}},
        {"'>' outside a tag", QStringLiteral("a>b"), {{"a", 0, 1}, {"b", 2, 3}}},
        {"blanks, dashes and quotes written as themselves", QStringLiteral("a\u00A0b\tc\u2014d e\u201Ef"),
         {{"a", 0, 1}, {"b", 2, 3}, {"c", 4, 5}, {"d", 6, 7}, {"e", 8, 9}, {"f", 10, 11}}},
        {"quotation marks of every kind", QStringLiteral("\u2039цитата\u203A \u201Eда\u201C «нет» \u201Cyes\u201D 'ок'"),
         {{"цитата", 1, 7}, {"да", 10, 12}, {"нет", 15, 18}, {"yes", 21, 24}, {"ок", 27, 29}}},
        {"a no-break space and a dash written as themselves", QStringLiteral("при\u00A0вет слово\u2014слово как\u2013так"),
         {{"при", 0, 3}, {"вет", 4, 7}, {"слово", 8, 13}, {"слово", 14, 19}, {"как", 20, 23}, {"так", 24, 27}}},
        {"a soft hyphen and joiners written as themselves", QStringLiteral("при\u00ADвет сло\u200Dво"),
         {{"привет", 0, 7}, {"слово", 8, 14}}},
        {"ellipsis, signs and brackets", QStringLiteral("итак\u2026 далее\u2026! (слово) {скобка} \u00ABслово\u00BB\u2122"),
         {{"итак", 0, 4}, {"далее", 6, 11}, {"слово", 15, 20}, {"скобка", 23, 29}, {"слово", 32, 37}}},
        {"a combining mark stays with its letter", QStringLiteral("за\u0301мок \u0301x"),
         {{"за\u0301мок", 0, 6}, {"x", 8, 9}}},
        {"quotes and signs", QStringLiteral("«да» – №5 [x] y@z"), {{"да", 1, 3}, {"x", 11, 12}, {"y", 14, 15}, {"z", 16, 17}}},
        {"no words", QStringLiteral("<br> 12, 34. &nbsp;"), {}},
        {"dash between words", QStringLiteral("(далее \u2014 «Услуги»)"), {{"далее", 1, 6}, {"Услуги", 10, 16}}},
        {"runs without a letter", QStringLiteral("\u2014 \t \u201E \u2014\u2014\t \u2026"), {}},
        {"a letter outside the basic plane", QStringLiteral("\U0001D400\u2014"), {{"\U0001D400", 0, 2}}},
        {"empty", QString(), {}},
    };
    for (const SplitCase& c : cases) {
        // The cases share the same assertions, so only this name tells which of them failed.
        SCOPED_TRACE(c.name);
        const std::vector<SpellWord> words = SplitHtmlIntoWords(c.text);
        // Has to be fatal: the loop below indexes both lists by the same i, and a shorter expected
        // list would be read past its end. It leaves the whole test, so the cases after a wrong
        // count are not run.
        ASSERT_EQ(words.size(), c.words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].word, QString::fromUtf8(c.words[i].word)) << i;
            EXPECT_EQ(words[i].start, c.words[i].start) << i;
            EXPECT_EQ(words[i].end, c.words[i].end) << i;
        }
    }
}

// One replacement, checked on the whole text and not just on the run, so a change outside the word
// shows up too.
struct ReplaceCase {
    const char* name;
    QString text;
    // Counted from 0 in the list SplitHtmlIntoWords returns. In "тег &amp; знак." number 1 is
    // "знак", because the ampersand's reference is no word.
    int word; // which word of the text
    // Plain text, not markup: "&amp;" given here means those five characters and must appear in
    // the result as "&amp;amp;".
    QString replacement;
    QString expected;
};

// A replacement changes the word's letters that differ and nothing else: the
// tags and character references inside and around it stay, the new letters
// are escaped; the other words' runs are as before.
TEST(ReplaceWordInRun, ChangesOnlyTheLettersThatDiffer)
{
    // The expected texts follow from the letters the old and new word share at both ends. "ошибка"
    // to "ошибочка" shares "ошиб" and "ка", so "оч" goes in right after "б", inside the bold tag.
    // "ошибка" to "мир" shares nothing, so the new letters stand where the first old one stood and
    // the tags remain, now empty. In "кожа" to "кора" only the third letter differs, and its whole
    // reference gives way to "р".
    const ReplaceCase cases[] = {
        {"a word before tags and an entity", QStringLiteral("Здесь ошибкка &lt;b&gt;тег&lt;/b&gt; &amp; знак."), 1,
         QStringLiteral("ошибка"), QStringLiteral("Здесь ошибка &lt;b&gt;тег&lt;/b&gt; &amp; знак.")},
        {"the word after an entity", QStringLiteral("тег &amp; знак."), 1, QStringLiteral("плюс"),
         QStringLiteral("тег &amp; плюс.")},
        {"the word before an entity", QStringLiteral("знак&nbsp;x"), 0, QStringLiteral("знаки"),
         QStringLiteral("знаки&nbsp;x")},
        {"letters inside a tag", QStringLiteral("ош<b>иб</b>ка"), 0, QStringLiteral("ошибочка"),
         QStringLiteral("ош<b>ибоч</b>ка")},
        {"a letter before a tag", QStringLiteral("ош<b>иб</b>ка"), 0, QStringLiteral("ашибка"),
         QStringLiteral("аш<b>иб</b>ка")},
        {"a letter across a tag", QStringLiteral("ош<b>ыб</b>кка"), 0, QStringLiteral("ошибка"),
         QStringLiteral("ош<b>иб</b>ка")},
        {"the whole word across tags", QStringLiteral("ош<b>иб</b>ка"), 0, QStringLiteral("мир"),
         QStringLiteral("мир<b></b>")},
        {"a letter by its number kept", QStringLiteral("ко&#1078;а"), 0, QStringLiteral("кожи"),
         QStringLiteral("ко&#1078;и")},
        {"a letter by its number replaced", QStringLiteral("ко&#1078;а"), 0, QStringLiteral("кора"),
         QStringLiteral("кора")},
        {"a letter by its name replaced", QStringLiteral("x caf&eacute;!"), 1, QStringLiteral("cafe"),
         QStringLiteral("x cafe!")},
        {"a soft hyphen kept", QStringLiteral("сло&shy;во"), 0, QStringLiteral("словом"),
         QStringLiteral("сло&shy;вом")},
        {"markup in the replacement is escaped", QStringLiteral("<p>слво</p>"), 0, QStringLiteral("a<b>&c"),
         QStringLiteral("<p>a&lt;b&gt;&amp;c</p>")},
        {"a line break of the markup parts words", QStringLiteral("wo\r\nrd ok"), 1, QStringLiteral("rds"),
         QStringLiteral("wo\r\nrds ok")},
        {"quotes in the replacement stay as text", QStringLiteral("<p>слво</p>"), 0, QStringLiteral("«a\"b'c»"),
         QStringLiteral("<p>«a\"b'c»</p>")},
        {"a replacement that looks like an entity", QStringLiteral("<p>слво</p>"), 0, QStringLiteral("&amp;"),
         QStringLiteral("<p>&amp;amp;</p>")},
        {"letters only removed", QStringLiteral("ошибкка."), 0, QStringLiteral("ошибка"), QStringLiteral("ошибка.")},
        {"quotes around the word stay", QStringLiteral("\u2039цитатта\u203A"), 0, QStringLiteral("цитата"),
         QStringLiteral("\u2039цитата\u203A")},
        {"low and high quotes stay", QStringLiteral("\u201Eцетата\u201C"), 0, QStringLiteral("цитата"),
         QStringLiteral("\u201Eцитата\u201C")},
        {"a soft hyphen written as itself stays", QStringLiteral("пре\u00ADвет"), 0, QStringLiteral("привет"),
         QStringLiteral("при\u00ADвет")},
        {"a letter outside the basic plane", QStringLiteral("x\U0001D400y"), 0, QStringLiteral("x\U0001D401y"),
         QStringLiteral("x\U0001D401y")},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SpellWord> words = SplitHtmlIntoWords(c.text);
        // Guards the index below; a splitter that finds too few words ends the test here instead
        // of reading beyond the list.
        ASSERT_LT(c.word, int(words.size()));
        const SpellWord& w = words[size_t(c.word)];
        // A copy, because the replacement works in place while the run must still be cut from the
        // unchanged text.
        QString text = c.text;
        // The word's offsets belong to c.text, so the run handed over is cut with them from that
        // same text. The result may be longer or shorter than the run; it takes the place of
        // exactly the old w.end - w.start units.
        text.replace(w.start, w.end - w.start, ReplaceWordInRun(w, c.text.mid(w.start, w.end - w.start), c.replacement));
        EXPECT_EQ(text, c.expected);
        // What the reader sees now holds the replacement where the word stood
        // (when it is one word).
        const std::vector<SpellWord> after = SplitHtmlIntoWords(text);
        // A replacement with a separator or "<" in it, such as «a"b'c», is split again when the
        // text is read back, so it cannot be looked for as a single word.
        const bool oneWord = !c.replacement.contains(QLatin1Char('<'))
            && std::none_of(c.replacement.begin(), c.replacement.end(), IsSpellSeparator);
        // For a replacement of several words this holds as soon as the new text has any word; for
        // a single one the word must be there letter for letter. Where it stands is settled by the
        // comparison of the whole text above.
        const bool found = std::any_of(after.begin(), after.end(), [&](const SpellWord& a) {
            return a.word == c.replacement || !oneWord;
        });
        EXPECT_TRUE(found);
    }
}

// Whatever the replacement, the characters of the markup that are no letter
// of the word (quotation marks, dashes, blanks, signs, tags, references of
// other characters) are all kept, in their order: the replacement stands in
// for the word's letters only.
TEST(ReplaceWordInRun, NeverRemovesWhatIsNoLetterOfTheWord)
{
    // Between them the texts put signs next to words and inside them, both as themselves and as
    // references, with tags in the middle of a word. Replacing "ошибка" in the third must leave
    // "&laquo;Щ<b></b>&raquo;" at its start.
    const QString texts[] = {
        QStringLiteral("\u2039цитата\u203A \u201Eда\u201C «нет» \u2014 итак\u2026"),
        QStringLiteral("при\u00A0вет слово\u2014слово при\u00ADвет"),
        QStringLiteral("&laquo;ош<b>иб</b>ка&raquo; &#8249;x&#8250; д'Артаньян a>b"),
        QStringLiteral("(далее \u2014 «Услуги»), [x] y@z №5"),
    };
    for (const QString& text : texts) {
        const std::vector<SpellWord> words = SplitHtmlIntoWords(text);
        // Without a word the loop below would check nothing and the test would pass for no reason.
        ASSERT_FALSE(words.empty());
        for (const SpellWord& w : words) {
            SCOPED_TRACE(text.toStdString() + " / " + w.word.toStdString());
            // Each word starts from a fresh copy: its offsets were measured in the unchanged text
            // and would no longer fit after an earlier replacement.
            QString result = text;
            // "Щ" occurs in none of the texts, so no letter of a word can be kept as shared. With
            // "а", the last letter of "цитата" could stay in place, and the expectation built
            // below, with the new letter at the first one's position, would not fit.
            result.replace(w.start, w.end - w.start,
                           ReplaceWordInRun(w, text.mid(w.start, w.end - w.start), QStringLiteral("Щ")));
            // What is expected: the text without the word's letters, the new
            // letter where the first one stood.
            QString expected;
            for (int i = 0; i < int(text.size()); ++i) {
                // The letters' offsets count from the start of the whole text, as i does, not from
                // the start of the run. The new letter is added before the old one at this
                // position is tested and dropped.
                if (i == w.letters.front().start)
                    expected += QStringLiteral("Щ");
                // Each letter covers a half-open range. One written as a reference covers all of
                // its characters, so they drop out together, while a tag between two letters
                // belongs to neither and is kept.
                const bool letter = std::any_of(w.letters.begin(), w.letters.end(),
                                                [&](const SpellLetter& l) { return i >= l.start && i < l.end; });
                if (!letter)
                    expected += text.at(i);
            }
            // Compares the full text, so a sign that was moved, doubled or changed fails as well
            // as one that was lost.
            EXPECT_EQ(result, expected);
        }
    }
}

// A long text is read in time in proportion to its length, also one run of
// text without a real tag where a typed "<" comes every few letters (each
// looks ahead for its ">" only up to the next "<"): 200 pages' worth within a
// ceiling a quadratic reading would exceed many times over.
TEST(SplitHtmlIntoWords, ALongTextIsReadInLinearTime)
{
    struct Case {
        const char* name;
        QString piece;
        // Words that one copy of the piece adds. This can be multiplied only because each piece
        // ends in a blank or a line break, so the last word of one copy never joins the first of
        // the next.
        int wordsPerPiece;
    };
    const Case cases[] = {
        {"paragraphs", QStringLiteral("<p>Договор &laquo;ош<b>иб</b>ка&raquo; и&nbsp;слово.</p>\r\n"), 4},
        {"typed '<' without '>' in one run", QStringLiteral("a&lt;b "), 2},
        {"typed '<' and raw '<' signs", QStringLiteral("a &lt;b c &amp; "), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        // Enough copies to pass 600000 units: the division rounds down and the added one makes up
        // for it. The seven units of "a&lt;b " give 85714 + 1 = 85715 copies, which is 600005
        // units.
        const int pieces = 200 * 3000 / int(c.piece.size()) + 1;
        text.reserve(qsizetype(pieces) * c.piece.size());
        for (int i = 0; i < pieces; ++i)
            text += c.piece;
        // Started after the text is built, so only the splitting is timed; a steady clock is not
        // moved by changes to the system time.
        const auto started = std::chrono::steady_clock::now();
        const std::vector<SpellWord> words = SplitHtmlIntoWords(text);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Shows that the text was read to its end: a splitter that gave up early would be quick,
        // but short of words. For "a&lt;b " it must find 85715 * 2 = 171430.
        EXPECT_EQ(int(words.size()), pieces * c.wordsPerPiece);
        // The ceiling is wide so that a slow machine still passes. If each of the 85715 typed "<"
        // looked through the rest of the text, about 300000 units on average, that would come to
        // some 26 thousand million steps.
        EXPECT_LT(seconds, 10.0);
    }
}

} // namespace spell_words_test
