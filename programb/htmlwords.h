#pragma once
// The words of an HTML text as a reader sees them, each mapped back to the
// markup it stands in, so that the spell check shows and replaces a word
// exactly where it stands and never touches an entity or a tag around it.
//
// What a reader sees: markup never gives words (tags with their attributes,
// comments, the content of <script> and <style>); a character reference
// (&amp; &lt; &nbsp; &#1078; &#x436; and the like) is read as the character
// it stands for, and a name this list does not know ends the word.
// An inline tag (<b>, <i>, <u>, <span>, <font>, <a>, ...) inside a word does
// not end it («ош<b>иб</b>ка» is the one word «ошибка»); any other tag (a
// paragraph, a cell, a line break) does. A tag typed as text («<b>», which
// the markup holds as «&lt;b&gt;»: a Latin letter after "<", nothing beyond
// ASCII up to its ">") is no word either; «x<y ошибкка z>» keeps its words.
// A soft hyphen, a zero-width joiner or non-joiner, CR and LF, written as
// themselves or as references, are left out without ending the word.
// In the characters that the reader sees, a word is a run of letters (with
// their combining marks) between two of Unicode's word boundaries (ICU's
// word break iterator): quotation marks of every kind («‹цитата›», „ “ « »),
// dashes, the ellipsis, blanks of every kind (the no-break space too),
// digits and the other signs are never part of a word, so that a
// replacement never touches them; a run without a letter is no word.
#include <QString>
#include <vector>

namespace html_words_detail {
// Text as markup: «<», «>» and «&» written as character references.
QString EscapeMarkup(const QString& text);
} // namespace html_words_detail

// Where one UTF-16 unit of a word stands in the markup: [start, end), the
// character itself or the whole character reference that gives it.
struct SpellLetter {
    int start = 0;
    int end = 0;
};

// One word of the text: its letters as the reader sees them, the run of the
// markup from its first letter to its last, start and end in UTF-16 units
// (end one past the last letter's markup), and where each unit of the word
// stands (letters.size() == word.size()).
struct SpellWord {
    QString word;
    int start = 0;
    int end = 0;
    std::vector<SpellLetter> letters;
};

// True for the common characters that end a word (space and punctuation,
// the ten digits, quotation marks, "/", "\", "•", "–", "@", "№", NUL); every
// character that is neither a letter nor a combining mark ends one too.
bool IsSpellSeparator(QChar c);

// True when the token holds a letter: a token without one (a dash, a tab, a
// low quotation mark) is no word to check.
bool HasLetter(const QString& token);

// Splits the text into the words a reader sees.
std::vector<SpellWord> SplitHtmlIntoWords(const QString& text);

// The markup of the word's run (run: the text from word.start to word.end)
// with the word replaced: only the letters that differ change (the longest
// common beginning and end of the two words stay as they are written); the
// new letters, escaped ("<", ">", "&"), stand where the first changed letter
// stood (after the last kept one when letters are only added); tags, and
// the character references of letters kept, stay as they were.
QString ReplaceWordInRun(const SpellWord& word, const QString& run, const QString& replacement);
