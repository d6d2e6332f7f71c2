/*
 * Turns a text into coloured spans. Scan builds a Scanner for one call: the constructor indexes
 * the braces, Run walks the characters and has a class painted on each one that needs it, and
 * Spans finally joins equal neighbours into ranges. Word and Condition return the index after
 * which Run resumes, because its loop still steps on by one. IsBlockField decides, by the
 * program's profile, whether a name with a colon greys its whole field or is only a label.
 */
#include "editor/markupcolorizer.h"
#include "platform/programprofile.h"

#include <QStringList>
#include <array>

namespace {

// Held in upper case because KeywordLength raises the text's characters before comparing; a
// lower-case entry would never match.
const std::array<QString, 6> kRussianKeywords = {
    QStringLiteral("И"),  QStringLiteral("ИЛИ"), QStringLiteral("НЕ"),
    QStringLiteral("ЕСЛИ"), QStringLiteral("ТО"), QStringLiteral("ИНАЧЕ"),
};
// These only end a name's run and are not painted as keywords: "{a OR b}" is scanned as the names
// "a " and "OR b", which Spans joins into one.
const std::array<QString, 6> kLatinKeywords = {
    QStringLiteral("AND"), QStringLiteral("OR"),   QStringLiteral("NOT"),
    QStringLiteral("IF"),  QStringLiteral("THEN"), QStringLiteral("ELSE"),
};

bool IsLineBreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

class Scanner {
public:
    Scanner(const QString& text, ProgramId program)
        : m_text(text), m_length(int(text.size())), m_program(program), m_classes(size_t(m_length), -1)
    {
        // Nearest "{" at or before each index and nearest "}" at or after it,
        // so that every lookup of the scan is constant and the scan linear.
        m_prevOpen.resize(size_t(m_length));
        // One entry more than the text has characters, so that a lookup just past a final ":"
        // stays in range.
        m_nextClose.resize(size_t(m_length) + 1);
        // -1 stands for no "{" so far, as m_length below stands for no "}" to come. For "a{b}" the
        // tables are -1,1,1,1 and 3,3,3,3,4.
        int open = -1;
        for (int i = 0; i < m_length; ++i) {
            if (m_text[i] == QLatin1Char('{'))
                open = i;
            m_prevOpen[size_t(i)] = open;
        }
        int close = m_length;
        m_nextClose[size_t(m_length)] = m_length;
        for (int i = m_length - 1; i >= 0; --i) {
            if (m_text[i] == QLatin1Char('}'))
                close = i;
            m_nextClose[size_t(i)] = close;
        }
    }

    std::vector<MarkupSpan> Run()
    {
        int opened = 0;
        int closed = 0;
        for (int k = 0; k < m_length; ++k) {
            const QChar c = m_text[k];
            if (c == QLatin1Char('{')) {
                ++opened;
                Paint(k, k + 1, MarkupClass::Markup);
                continue;
            }
            if (c == QLatin1Char('}')) {
                ++closed;
                // Only a full balance ends the field: in "{a{b}c}" the first "}" makes it 2
                // against 1, so "c" is still scanned.
                if (opened == closed)
                    opened = closed = 0;
                Paint(k, k + 1, MarkupClass::Markup);
                continue;
            }
            if (opened == 0 || c == QLatin1Char(' '))
                continue;
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%')) {
                if (At(k + 1) == QLatin1Char('}'))
                    Paint(k, k + 1, MarkupClass::Markup);
            } else if (c == QLatin1Char('"')) {
                // Braces between the quotes are jumped over and not counted. Without a closing
                // quote the literal runs to the end of the text.
                const int close = int(m_text.indexOf(QLatin1Char('"'), k + 1));
                const int last = close < 0 ? m_length - 1 : close;
                Paint(k, last + 1, MarkupClass::Literal);
                k = last;
            } else if (c == QLatin1Char(':')) {
                // Reached only by a colon that Word has not consumed, as in "{5:00}", where ":00"
                // is painted and the scan resumes on the brace.
                const int end = m_nextClose[size_t(k + 1)];
                Paint(k, end, MarkupClass::Markup);
                k = end - 1;
            } else if (c == QLatin1Char('!')) {
                // "!=" is left uncoloured, and so is a "!" that does not come first in its field.
                if (At(k + 1) != QLatin1Char('=') && OpensField(k))
                    k = Condition(k);
            } else if (c.isLetter()) {
                k = Word(k);
            } else if (c.isLetterOrNumber()) {
                // Letters went to Word above, so this run starts at a digit or another numeric
                // character; the blanks and line breaks after it are painted too.
                int end = k + 1;
                while (end < m_length && (m_text[end].isDigit() || m_text[end] == QLatin1Char(' ') || IsLineBreak(m_text[end])))
                    ++end;
                Paint(k, end, MarkupClass::Literal);
                k = end - 1;
            }
        }
        return Spans();
    }

private:
    QChar At(int i) const { return i >= 0 && i < m_length ? m_text[i] : QChar(); }

    void Paint(int from, int to, MarkupClass cls)
    {
        for (int i = std::max(from, 0); i < to && i < m_length; ++i)
            m_classes[size_t(i)] = int8_t(cls);
    }

    // The nearest character before `k` that is not a blank or a line break is "{".
    bool OpensField(int k) const
    {
        for (int i = k - 1; i >= 0; --i) {
            const QChar c = m_text[i];
            if (c != QLatin1Char(' ') && !IsLineBreak(c))
                return c == QLatin1Char('{');
        }
        return false;
    }

    // The length of a keyword standing at `p` (0 when none): after the start
    // of the text, "{", a blank or a line break, and before a blank, ":" or a
    // line break.
    template <size_t N> int KeywordLength(int p, const std::array<QString, N>& words) const
    {
        if (p > 0) {
            const QChar before = m_text[p - 1];
            if (before != QLatin1Char('{') && before != QLatin1Char(' ') && !IsLineBreak(before))
                return 0;
        }
        for (const QString& word : words) {
            const int n = int(word.size());
            // A keyword needs a character after it, so one that ends the text does not count. This
            // also keeps the read of that character in range.
            if (p + n >= m_length)
                continue;
            const QChar after = m_text[p + n];
            if (after != QLatin1Char(' ') && after != QLatin1Char(':') && !IsLineBreak(after))
                continue;
            bool same = true;
            for (int i = 0; i < n && same; ++i)
                same = m_text[p + i].toUpper() == word[i];
            if (same)
                return n;
        }
        return 0;
    }

    bool KeywordAt(int p) const { return KeywordLength(p, kRussianKeywords) > 0 || KeywordLength(p, kLatinKeywords) > 0; }

    // The end (exclusive) of a name's run from `k`: letters, digits, "_", ".",
    // line breaks and blanks; a blank that is the text's last character or is
    // followed by a keyword or a digit ends the run and belongs to it.
    int RunEnd(int k, bool* endedAtBlank) const
    {
        *endedAtBlank = false;
        int j = k;
        while (j < m_length) {
            const QChar c = m_text[j];
            if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || IsLineBreak(c)) {
                ++j;
            } else if (c == QLatin1Char(' ')) {
                ++j;
                // The end test comes first, since the other two read the character at j. In
                // "{Сумма И Цена}" the run from "С" stops before "И" and keeps the blank.
                if (j == m_length || KeywordAt(j) || m_text[j].isDigit()) {
                    *endedAtBlank = true;
                    break;
                }
            } else {
                break;
            }
        }
        return j;
    }

    // A word at `k`; returns the index of its last scanned character.
    int Word(int k)
    {
        // The character after the keyword is painted and skipped with it, so a ":" there does not
        // start a format part.
        if (const int n = KeywordLength(k, kRussianKeywords)) {
            Paint(k, k + n + 1, MarkupClass::Keyword);
            return k + n;
        }
        bool endedAtBlank = false;
        const int end = RunEnd(k, &endedAtBlank);
        if (!endedAtBlank && end < m_length && m_text[end] == QLatin1Char(':')) {
            // The enclosing braces are looked up from both sides of the colon. For "{Блок:x}" they
            // are 0 and 7: 0 to 6 turn grey, the opening brace again included, and Run paints the
            // closing one.
            const int open = end > 0 ? m_prevOpen[size_t(end - 1)] : -1;
            const int close = m_nextClose[size_t(end + 1 <= m_length ? end + 1 : m_length)];
            if (open >= 0 && close < m_length && BlockField(open, close)) {
                Paint(open, close, MarkupClass::Markup);
                return close - 1;
            }
            // Returning the colon's own index keeps Run from taking it as a format part, so in
            // "{a:b}" the "b" is still scanned as a name.
            Paint(k, end + 1, MarkupClass::Label);
            return end;
        }
        Paint(k, end, MarkupClass::Name);
        return end - 1;
    }

    // A condition from "!" to the first "}" that closes more braces than were
    // opened after "!"; returns the index before that brace, so that the brace
    // is scanned (and painted) as a brace next.
    int Condition(int k)
    {
        int depth = 0;
        for (int m = k + 1; m < m_length; ++m) {
            const QChar c = m_text[m];
            if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                // In "{!a{b}c}" the inner pair only raises and lowers the depth; the last brace
                // ends the condition. Run never counts the inner pair, which leaves its counters
                // balanced.
                if (depth == 0) {
                    Paint(k, m + 1, MarkupClass::Condition);
                    return m - 1;
                }
                --depth;
            }
        }
        // No closing brace: the rest of the text is the condition, and the returned index ends
        // Run's loop.
        Paint(k, m_length, MarkupClass::Condition);
        return m_length;
    }

    bool BlockField(int open, int close)
    {
        // A field with several labels asks once per label; remembering the last pair avoids
        // copying and testing the same text again. The first call cannot hit the initial -1, as
        // Word passes only an open of 0 or more.
        if (open == m_cachedOpen && close == m_cachedClose)
            return m_cachedBlock;
        m_cachedOpen = open;
        m_cachedClose = close;
        m_cachedBlock = CMarkupColorizer::IsBlockField(m_text.mid(open + 1, close - open - 1), m_program);
        return m_cachedBlock;
    }

    std::vector<MarkupSpan> Spans() const
    {
        std::vector<MarkupSpan> spans;
        int i = 0;
        while (i < m_length) {
            const int8_t cls = m_classes[size_t(i)];
            int j = i + 1;
            // Joins by class alone, not by token: the braces of "}{" become one span of length 2.
            while (j < m_length && m_classes[size_t(j)] == cls)
                ++j;
            if (cls >= 0)
                spans.push_back({i, j - i, MarkupClass(cls)});
            i = j;
        }
        return spans;
    }

    // A reference, so the text must outlive the Scanner; Scan uses it up within one expression.
    const QString& m_text;
    // Must stay declared before m_classes, whose size is initialised from it: members are
    // initialised in declaration order.
    const int m_length;
    const ProgramId m_program;
    // One class per character, -1 for uncoloured; a later Paint overwrites an earlier one.
    std::vector<int8_t> m_classes;
    std::vector<int> m_prevOpen;
    std::vector<int> m_nextClose;
    int m_cachedOpen = -1;
    int m_cachedClose = -1;
    bool m_cachedBlock = false;
};

} // namespace

std::vector<MarkupSpan> CMarkupColorizer::Scan(const QString& text, ProgramId program)
{
    return Scanner(text, program).Run();
}

MarkupStyle CMarkupColorizer::Style(MarkupClass cls)
{
    switch (cls) {
    case MarkupClass::Keyword:
        return {0x0000BA, true};
    case MarkupClass::Literal:
        return {0x007A00, false};
    case MarkupClass::Markup:
        return {0x7A7A7A, false};
    case MarkupClass::Name:
        return {0x0000FF, false};
    case MarkupClass::Label:
        return {0x7A7AFF, false};
    case MarkupClass::Condition:
        return {0x910000, false};
    }
    return {0, false};
}

// Blanks and letter case do not matter: "таб лица: 3" becomes "ТАБЛИЦА:3" and matches. "Ж:1" does
// not, as "Ж:" must be the whole text or follow another colon.
bool CMarkupColorizer::IsBlockField(const QString& fieldText, ProgramId program)
{
    QString text;
    text.reserve(fieldText.size());
    for (QChar c : fieldText)
        if (c != QLatin1Char(' '))
            text.append(c.toUpper());
    // The order matters in both lists: a profile knows the first so many entries, so those only
    // the first resource set knows stand last, and a new entry means changing the counts too.
    static const QStringList equalA = {QStringLiteral("Ж:"), QStringLiteral("К:"), QStringLiteral("П:"),
                                       QStringLiteral("Ч:")};
    static const QStringList containedA = {
        QStringLiteral(":Ж:"),    QStringLiteral(":К:"),      QStringLiteral(":П:"),
        QStringLiteral("БЛОК:"),  QStringLiteral("ТАБЛИЦА:"), QStringLiteral("ЯЧЕЙКА:"),
        QStringLiteral("СТРОКА:"), QStringLiteral("ШРИФТ:"),   QStringLiteral("ФОН:"),
    };
    // How many of each list the profile's resource set knows: the second knows
    // neither "Ч:" nor the font and background fields.
    static const int known[2][2] = {{4, 9}, {3, 7}};
    // The resource set is used directly as the row and must be 0 or 1.
    const int equalCount = known[ProfileOf(program).resourceSet][0];
    const int containedCount = known[ProfileOf(program).resourceSet][1];
    for (int i = 0; i < equalCount; ++i)
        if (text == equalA[i])
            return true;
    for (int i = 0; i < containedCount; ++i)
        if (text.contains(containedA[i]))
            return true;
    return false;
}
