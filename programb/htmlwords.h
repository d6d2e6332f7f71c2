#pragma once
// The words of an HTML text as the spell check walks them: markup, entity
// names of the no-break space and the angle brackets, digits and punctuation
// never give words, nor a run without a letter (a dash standing alone); every
// other run does.
#include <QString>
#include <vector>

// One word of the text: its letters (CR and LF inside the run dropped) and its
// run in the text, start and end in UTF-16 units (end one past the last
// letter), so that the word is shown and replaced exactly where it stands.
struct SpellWord {
    QString word;
    int start = 0;
    int end = 0;
};

// True for the characters that end a word (space and punctuation, the ten
// digits, quotation marks, "/", "\", "•", "–", "@", "№", NUL).
bool IsSpellSeparator(QChar c);

// True when the token holds a letter: a token without one (a dash, a tab, a
// low quotation mark) is no word to check.
bool HasLetter(const QString& token);

// Splits the text into its words. '<' starts a tag (and ends a word), '>'
// ends it; nothing inside a tag is a word. "nbsp", "lt", "gt" and runs
// without a letter are dropped.
std::vector<SpellWord> SplitHtmlIntoWords(const QString& text);
