#include "model/conditionwords.h"

namespace {

const QChar kBlank = QLatin1Char(' ');
const QChar kDoubleQuote = QLatin1Char('"');

// A line break counts whichever way it is written (CR LF, LF, CR): a word
// may stand after either half and be followed by either half.
bool IsLineBreakChar(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool IsConditionSeparator(QChar c)
{
    return c == kBlank || c == QLatin1Char(':') || IsLineBreakChar(c);
}

// Up to seven characters from the position, upper-cased; past the end a NUL,
// which matches no letter and no separator.
struct ConditionChars {
    QChar c[7];
    bool Is(int from, const char* word) const
    {
        for (int k = 0; word[k]; ++k) {
            if (from + k >= 7 || c[from + k] != QLatin1Char(word[k]))
                return false;
        }
        return true;
    }
    bool Is(int from, const QString& word) const
    {
        for (int k = 0; k < word.size(); ++k) {
            if (from + k >= 7 || c[from + k] != word.at(k))
                return false;
        }
        return true;
    }
    bool Sep(int at) const { return IsConditionSeparator(c[at]); }
};

// Steps common to both matchers: the character before, the length left, the
// seven characters. False when no word can stand at the position.
bool PrepareConditionMatch(int position, QStringView text, ConditionChars* chars)
{
    if (position < 0 || position >= text.size())
        return false;
    if (position > 0) {
        const QChar before = text.at(position - 1);
        if (before != QLatin1Char('{') && before != kBlank && !IsLineBreakChar(before))
            return false;
    }
    if (text.size() - position < 3)
        return false;
    for (int k = 0; k < 7; ++k) {
        const qsizetype at = position + k;
        chars->c[k] = at < text.size() ? text.at(at).toUpper() : QChar(0);
    }
    return true;
}

} // namespace

int MatchEnglishConditionWord(int position, QStringView text)
{
    ConditionChars c;
    if (!PrepareConditionMatch(position, text, &c))
        return 0;
    if (c.Is(0, "IF") && c.Sep(2))
        return 7;
    if (c.Is(0, "OR") && c.Sep(2))
        return c.Is(3, "NOT") && c.c[6] == kBlank ? 11 : 5;
    if (c.Is(0, "AND") && c.Sep(3))
        return c.Is(4, "NOT") ? 10 : 4;
    if (c.Is(0, "NOT") && c.Sep(3))
        return 6;
    if (c.Is(0, "THEN") && c.Sep(4))
        return 8;
    if (c.Is(0, "ELSE") && c.Sep(4))
        return 9;
    return 0;
}

int MatchRussianConditionWord(int position, QStringView text)
{
    ConditionChars c;
    if (!PrepareConditionMatch(position, text, &c))
        return 0;
    static const QString i = QStringLiteral("И");
    static const QString ne = QStringLiteral("НЕ");
    if (c.Is(0, i) && c.Sep(1))
        return c.Is(2, ne) && c.c[4] == kBlank ? 10 : 4;
    if (c.Is(0, QStringLiteral("ИЛИ")) && c.Sep(3))
        return c.Is(4, ne) && c.c[6] == kBlank ? 11 : 5;
    if (c.Is(0, QStringLiteral("ИНАЧЕ")) && c.Sep(5))
        return 9;
    if (c.Is(0, QStringLiteral("ТО")) && c.Sep(2))
        return 8;
    if (c.Is(0, ne) && c.Sep(2))
        return 6;
    if (c.Is(0, QStringLiteral("ЕСЛИ")) && c.Sep(4))
        return 7;
    return 0;
}

int FindBracketOutsideQuotes(const QString& text, int bracket, bool fromEnd)
{
    const QChar wanted = bracket == 0 ? QLatin1Char('(') : QLatin1Char(')');
    bool quoted = false;
    const int n = int(text.size());
    for (int k = 0; k < n; ++k) {
        const int i = fromEnd ? n - 1 - k : k;
        const QChar c = text.at(i);
        if (c == kDoubleQuote)
            quoted = !quoted;
        else if (c == wanted && !quoted)
            return i;
    }
    return -1;
}
