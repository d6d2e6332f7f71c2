#include "programb/htmlwords.h"

#include <algorithm>

#include <unicode/ubrk.h>

namespace html_words_detail {

// The Latin-1 letters' names from U+00C0 on (U+00D7 and U+00F7 are signs).
const char* const kLatin1Letters[] = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",
    "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave",
    "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",
    "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",
    "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct NamedCharacter {
    const char* name;
    char32_t code;
};

// The other names a document may hold; a name not here is read as a sign.
const NamedCharacter kNamed[] = {
    {"amp", 0x26},      {"lt", 0x3C},       {"gt", 0x3E},      {"quot", 0x22},     {"apos", 0x27},
    {"nbsp", 0xA0},     {"shy", 0xAD},      {"laquo", 0xAB},   {"raquo", 0xBB},    {"ldquo", 0x201C},
    {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"mdash", 0x2014},  {"ndash", 0x2013},  {"hellip", 0x2026}, {"minus", 0x2212}, {"copy", 0xA9},
    {"reg", 0xAE},      {"trade", 0x2122},  {"sect", 0xA7},    {"deg", 0xB0},      {"plusmn", 0xB1},
    {"middot", 0xB7},   {"bull", 0x2022},   {"numero", 0x2116}, {"thinsp", 0x2009}, {"ensp", 0x2002},
    {"emsp", 0x2003},   {"zwnj", 0x200C},   {"zwj", 0x200D},   {"lrm", 0x200E},    {"rlm", 0x200F},
    {"para", 0xB6},     {"euro", 0x20AC},   {"acute", 0xB4},   {"OElig", 0x152},   {"oelig", 0x153},
};

// Tags that a word runs through: they change the look of letters, not where
// a word ends.
const char* const kInlineTags[] = {"a",     "abbr", "b",      "big", "cite", "code",   "del", "em",  "font",
                                   "i",     "ins",  "kbd",    "mark", "q",   "s",      "samp", "small", "span",
                                   "strike", "strong", "sub", "sup",  "tt",  "u",      "var"};

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

char32_t NamedCode(const QString& name)
{
    for (int i = 0; i < int(std::size(kLatin1Letters)); ++i)
        if (name == QLatin1String(kLatin1Letters[i]))
            return char32_t(0xC0 + i);
    for (const NamedCharacter& n : kNamed)
        if (name == QLatin1String(n.name))
            return n.code;
    return 0;
}

// A character reference at text[at] ('&'): its end (one past ';') and the
// character it stands for (0 for a name not known, or a number out of
// range). False when the '&' starts no reference and stands for itself.
bool ReadReference(const QString& text, int at, int& end, char32_t& code)
{
    const int size = int(text.size());
    int j = at + 1;
    code = 0;
    if (j < size && text.at(j) == QLatin1Char('#')) {
        ++j;
        const bool hex = j < size && (text.at(j) == QLatin1Char('x') || text.at(j) == QLatin1Char('X'));
        if (hex)
            ++j;
        const int digits = j;
        char32_t value = 0;
        bool tooBig = false;
        for (; j < size; ++j) {
            const QChar c = text.at(j);
            int digit = -1;
            if (IsAsciiDigit(c))
                digit = c.unicode() - u'0';
            else if (hex && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                digit = c.toLower().unicode() - u'a' + 10;
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + char32_t(digit);
            if (value > 0x10FFFF)
                tooBig = true, value = 0x110000;
        }
        if (j == digits || j >= size || text.at(j) != QLatin1Char(';'))
            return false;
        end = j + 1;
        code = tooBig || (value >= 0xD800 && value <= 0xDFFF) ? 0 : value;
        return true;
    }
    if (j >= size || !IsAsciiLetter(text.at(j)))
        return false;
    while (j < size && (IsAsciiLetter(text.at(j)) || IsAsciiDigit(text.at(j))))
        ++j;
    if (j >= size || text.at(j) != QLatin1Char(';'))
        return false;
    end = j + 1;
    code = NamedCode(text.mid(at + 1, j - at - 1));
    return true;
}

// The end of a tag from text[at] ('<'): one past its '>' (the text's end
// when none comes); a '>' inside a quoted attribute value does not end it.
int TagEnd(const QString& text, int at)
{
    const int size = int(text.size());
    if (text.mid(at, 4) == QLatin1String("<!--")) {
        const qsizetype close = text.indexOf(QLatin1String("-->"), at + 4);
        return close < 0 ? size : int(close) + 3;
    }
    QChar quote;
    QChar previous;
    for (int j = at + 1; j < size; ++j) {
        const QChar c = text.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if ((c == QLatin1Char('"') || c == QLatin1Char('\'')) && previous == QLatin1Char('='))
            quote = c;
        else if (c == QLatin1Char('>'))
            return j + 1;
        if (!c.isSpace())
            previous = c;
    }
    return size;
}

// The tag's name in small letters and whether it closes ("</b>" gives "b").
QString TagName(const QString& text, int at, bool& closing)
{
    int j = at + 1;
    closing = j < int(text.size()) && text.at(j) == QLatin1Char('/');
    if (closing)
        ++j;
    const int from = j;
    while (j < int(text.size()) && (IsAsciiLetter(text.at(j)) || IsAsciiDigit(text.at(j))))
        ++j;
    return text.mid(from, j - from).toLower();
}

bool IsInlineTag(const QString& name)
{
    return std::any_of(std::begin(kInlineTags), std::end(kInlineTags),
                       [&](const char* tag) { return name == QLatin1String(tag); });
}

// At text[from], right after a "<" the reader sees: the end of a tag typed
// as text («<b>», «</b>», «<a href=x>»), one past its ">" (raw or "&gt;"),
// or -1 when what follows reads as no tag: no Latin letter after "<" or
// "</", or a character beyond ASCII (a Russian word is no part of a tag, so
// «x<y ошибкка z>» keeps its words), a real tag or another typed "<" before
// the ">". The search ends there, so that each character is looked at for
// one typed "<" only and a long text stays linear.
int TypedTagEnd(const QString& text, int from)
{
    const int size = int(text.size());
    int j = from;
    if (j < size && text.at(j) == QLatin1Char('/'))
        ++j;
    if (j >= size || !IsAsciiLetter(text.at(j)))
        return -1;
    for (; j < size; ++j) {
        const QChar c = text.at(j);
        if (c == QLatin1Char('>'))
            return j + 1;
        if (c == QLatin1Char('<') || c.unicode() > 0x7F)
            return -1;
        if (c == QLatin1Char('&')) {
            const QStringView next = QStringView(text).mid(j, 4);
            if (next.compare(QLatin1String("&gt;"), Qt::CaseInsensitive) == 0)
                return j + 4;
            if (next.compare(QLatin1String("&lt;"), Qt::CaseInsensitive) == 0)
                return -1;
        }
    }
    return -1;
}

bool IsLetterOrMark(char32_t c) { return QChar::isLetter(c) || QChar::isMark(c); }

// Characters left out of a word without ending it: a soft hyphen, the
// zero-width joiner and non-joiner.
bool IsInvisibleInWord(char32_t c) { return c == 0xAD || c == 0x200C || c == 0x200D; }

QString EscapeMarkup(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace html_words_detail

bool IsSpellSeparator(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return true;
    switch (u) {
    case u' ': case u'.': case u':': case u',': case u';': case u'_': case u'-': case u'!':
    case u'?': case u'=': case u'(': case u')': case u'&': case u'%': case u'$':
    case 0x00A7: case u'"': case u'+': case u'*': case u'~': case u'#':
    case 0x201C: case 0x201D: case u'\'': case 0x2019: case u'/': case u'\\': case 0x2022:
    case u'[': case u']': case 0x00AB: case 0x00BB: case 0x2013: case u'@': case 0x2116:
    case 0x0000:
        return true;
    default:
        return false;
    }
}

bool HasLetter(const QString& token)
{
    for (qsizetype i = 0; i < token.size(); ++i) {
        // A letter outside the basic plane comes as a surrogate pair.
        const char32_t c = token.at(i).isHighSurrogate() && i + 1 < token.size() && token.at(i + 1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(token.at(i), token.at(i + 1))
                               : token.at(i).unicode();
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

namespace html_words_detail {

// The characters a reader sees, each with the markup it stands in; a place
// where markup ends a word holds a blank that no markup gives.
struct ReaderText {
    QString text;
    std::vector<SpellLetter> spans;
    void Add(QChar c, int start, int end)
    {
        text += c;
        spans.push_back({start, end});
    }
    void Break()
    {
        if (!text.isEmpty() && text.back() != QLatin1Char(' '))
            Add(QLatin1Char(' '), -1, -1);
    }
};

// The character at text[i] (a surrogate pair read whole) and its length.
char32_t CodeAt(const QString& text, int i, int& units)
{
    units = 1;
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < int(text.size()) && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    return c.unicode();
}

ReaderText ReadAsReader(const QString& text)
{
    ReaderText reader;
    reader.text.reserve(text.size());
    reader.spans.reserve(size_t(text.size()));
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            const int end = TagEnd(text, i);
            bool closing = false;
            const QString name = TagName(text, i, closing);
            const bool comment = text.mid(i, 4) == QLatin1String("<!--");
            if (!comment && !IsInlineTag(name))
                reader.Break();
            i = end;
            if (!closing && (name == QLatin1String("script") || name == QLatin1String("style"))) {
                // Their content is no text a reader sees; their closing tag is read as a tag.
                const qsizetype close = text.indexOf(QLatin1String("</") + name, i, Qt::CaseInsensitive);
                i = close < 0 ? size : int(close);
            }
        } else if (c == QLatin1Char('&')) {
            int end = 0;
            char32_t code = 0;
            if (!ReadReference(text, i, end, code) || code == 0) {
                // A lone '&' and a name this list does not know end the word.
                reader.Break();
                i = ReadReference(text, i, end, code) ? end : i + 1;
                continue;
            }
            if (!IsInvisibleInWord(code)) {
                const QString units = QString::fromUcs4(&code, 1);
                for (const QChar unit : units)
                    reader.Add(unit, i, end);
            }
            if (code == U'<') {
                const int typed = TypedTagEnd(text, end);
                if (typed >= 0) {
                    reader.Break();
                    end = typed;
                }
            }
            i = end;
        } else {
            int units = 1;
            const char32_t code = CodeAt(text, i, units);
            // A line break of the markup (CR, LF) is white space a reader
            // sees as a blank (or, in preformatted text, as a line break):
            // it ends the word. The invisible characters are left out
            // without ending it.
            if (code == U'\r' || code == U'\n') {
                reader.Break();
            } else if (!IsInvisibleInWord(code)) {
                for (int k = 0; k < units; ++k)
                    reader.Add(text.at(i + k), i, i + units);
            }
            i += units;
        }
    }
    return reader;
}

// The places between words by Unicode's rules (ICU's word break iterator),
// one flag a unit of the text: true where a boundary stands before it.
std::vector<bool> WordBoundaries(const QString& text)
{
    std::vector<bool> boundary(size_t(text.size()) + 1, false);
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* words = ubrk_open(UBRK_WORD, "ru", reinterpret_cast<const UChar*>(text.utf16()),
                                      int32_t(text.size()), &status);
    if (U_FAILURE(status) || words == nullptr) {
        // Without the iterator every unit stands apart from its neighbours
        // only where the letters end (the letter rule still holds).
        if (words)
            ubrk_close(words);
        return boundary;
    }
    for (int32_t at = ubrk_first(words); at != UBRK_DONE; at = ubrk_next(words))
        boundary[size_t(at)] = true;
    ubrk_close(words);
    return boundary;
}

} // namespace html_words_detail

std::vector<SpellWord> SplitHtmlIntoWords(const QString& text)
{
    using namespace html_words_detail;
    const ReaderText reader = ReadAsReader(text);
    const std::vector<bool> boundary = WordBoundaries(reader.text);
    std::vector<SpellWord> words;
    SpellWord current;
    const auto finish = [&]() {
        if (HasLetter(current.word)) {
            current.start = current.letters.front().start;
            current.end = current.letters.back().end;
            words.push_back(std::move(current));
        }
        current = SpellWord();
    };
    // A word is a run of letters (with their combining marks) between two
    // of Unicode's word boundaries: quotation marks, dashes, blanks of any
    // kind, digits and signs are never part of it.
    const int size = int(reader.text.size());
    for (int i = 0; i < size;) {
        if (boundary[size_t(i)])
            finish();
        int units = 1;
        const char32_t code = CodeAt(reader.text, i, units);
        if (IsLetterOrMark(code) && reader.spans[size_t(i)].start >= 0) {
            for (int k = 0; k < units; ++k) {
                current.word += reader.text.at(i + k);
                current.letters.push_back(reader.spans[size_t(i + k)]);
            }
        } else {
            finish();
        }
        i += units;
    }
    finish();
    return words;
}

QString ReplaceWordInRun(const SpellWord& word, const QString& run, const QString& replacement)
{
    const QString& old = word.word;
    const int n = int(old.size());
    const int m = int(replacement.size());
    if (n == 0 || int(word.letters.size()) != n)
        return html_words_detail::EscapeMarkup(replacement);
    int prefix = 0;
    while (prefix < n && prefix < m && old.at(prefix) == replacement.at(prefix))
        ++prefix;
    if (prefix > 0 && prefix < n && old.at(prefix).isLowSurrogate())
        --prefix;
    int suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && old.at(n - 1 - suffix) == replacement.at(m - 1 - suffix))
        ++suffix;
    if (suffix > 0 && suffix < n && old.at(n - suffix).isLowSurrogate())
        --suffix;
    const QString inserted = html_words_detail::EscapeMarkup(replacement.mid(prefix, m - suffix - prefix));

    // Positions in the run; the letters' spans in order (a unit pair from one
    // reference shares its span).
    std::vector<SpellLetter> removed;
    for (int k = prefix; k < n - suffix; ++k) {
        const SpellLetter span{word.letters[k].start - word.start, word.letters[k].end - word.start};
        if (removed.empty() || removed.back().start != span.start)
            removed.push_back(span);
    }
    int insertAt = 0;
    if (!removed.empty())
        insertAt = removed.front().start;
    else if (prefix > 0)
        insertAt = word.letters[prefix - 1].end - word.start;
    else
        insertAt = word.letters[0].start - word.start;

    QString result;
    result.reserve(run.size() + inserted.size());
    size_t next = 0; // the next removed span
    bool done = false;
    const int size = int(run.size());
    for (int pos = 0; pos < size;) {
        if (!done && pos == insertAt) {
            result += inserted;
            done = true;
        }
        if (next < removed.size() && pos == removed[next].start) {
            pos = removed[next].end;
            ++next;
            continue;
        }
        result += run.at(pos);
        ++pos;
    }
    if (!done)
        result += inserted;
    return result;
}
