/*
 * Gives SQLite case-insensitive comparison and LIKE matching over UTF-16 text. Both paths rest on
 * the same two steps, reading one code point and folding it, so a collated "=" and a LIKE agree on
 * which letters are equal. The collation folds while it walks both strings; LIKE folds pattern and
 * text into vectors first, parses the pattern into items and matches the text against those.
 * Nothing is kept between calls, and RegisterTextFunctions has to run on a connection before its
 * queries can use either.
 */
#include "platform/dbcollation.h"

#include <sqlite3.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The caller must ensure i < n; i moves on by one unit, or by two for a surrogate pair. A lone
// surrogate comes back as its own value, so malformed text neither stops the walk nor reads past
// n.
char32_t NextCodePoint(const char16_t* s, int n, int& i)
{
    const char16_t c = s[i++];
    if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i]))
        return QChar::surrogateToUcs4(c, s[i++]);
    return c;
}

// One code point folds to exactly one, so "ß" does not become "ss" and a length counted in
// characters is kept.
char32_t FoldCodePoint(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// The order is that of the folded code point values, with a prefix before the longer text. So "Ё"
// folds to U+0451 and sorts after "Я", which folds to U+044F.
int CompareFolded(const char16_t* a, int na, const char16_t* b, int nb)
{
    int i = 0;
    int j = 0;
    while (i < na && j < nb) {
        const char32_t ca = FoldCodePoint(NextCodePoint(a, na, i));
        const char32_t cb = FoldCodePoint(NextCodePoint(b, nb, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return 0;
}

int NoCaseCollation(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    return CompareFolded(static_cast<const char16_t*>(a), bytesA / 2,
                         static_cast<const char16_t*>(b), bytesB / 2);
}

std::vector<char32_t> FoldedCodePoints(const char16_t* s, int n)
{
    std::vector<char32_t> out;
    out.reserve(n);
    int i = 0;
    while (i < n)
        out.push_back(FoldCodePoint(NextCodePoint(s, n, i)));
    return out;
}

// One element of a LIKE pattern.
struct PatternItem {
    enum Kind { Any, One, Digit, Set, Literal } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges; // folded
};

// The pattern must be folded already, and the escape character too, or the two would not compare
// equal; a null escape means the two-argument LIKE. An escape character at the very end has
// nothing to protect and gets its ordinary reading.
std::vector<PatternItem> ParsePattern(const std::vector<char32_t>& p, const char32_t* escape)
{
    std::vector<PatternItem> items;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        PatternItem item;
        item.kind = PatternItem::Literal;
        if (escape && c == *escape && i + 1 < n) {
            item.ch = p[++i];
        } else if (c == '*' || c == '%') {
            if (!items.empty() && items.back().kind == PatternItem::Any)
                continue;
            item.kind = PatternItem::Any;
        } else if (c == '?' || c == '_') {
            item.kind = PatternItem::One;
        } else if (c == '#') {
            item.kind = PatternItem::Digit;
        } else if (c == '[') {
            size_t close = i + 1;
            if (close < n && p[close] == '!')
                ++close;
            if (close < n && p[close] == ']') // "[]" or "[!]": ] is the first member
                ++close;
            while (close < n && p[close] != ']')
                ++close;
            // Only the "[" turns literal; the characters after it are parsed as usual, wildcards
            // included.
            if (close >= n) {
                item.ch = c;
            } else {
                item.kind = PatternItem::Set;
                size_t k = i + 1;
                if (p[k] == '!') {
                    item.negated = true;
                    ++k;
                }
                while (k < close) {
                    char32_t lo = p[k];
                    char32_t hi = lo;
                    // A hyphen makes a range only with a member on both sides: "[a-z]" is one
                    // range, while "[a-]" holds "a" and "-" themselves.
                    if (k + 2 < close && p[k + 1] == '-') {
                        hi = p[k + 2];
                        k += 3;
                    } else {
                        ++k;
                    }
                    if (hi < lo)
                        std::swap(lo, hi);
                    item.ranges.emplace_back(lo, hi);
                }
                i = close;
            }
        } else {
            item.ch = c;
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool ItemMatches(const PatternItem& item, char32_t c)
{
    switch (item.kind) {
    case PatternItem::One:
        return true;
    case PatternItem::Digit:
        return c >= '0' && c <= '9';
    case PatternItem::Literal:
        return item.ch == c;
    case PatternItem::Set: {
        bool in = false;
        for (const auto& r : item.ranges) {
            if (c >= r.first && c <= r.second) {
                in = true;
                break;
            }
        }
        return in != item.negated;
    }
    case PatternItem::Any:
        break;
    }
    return false;
}

// Every item but Any matches one character, so the classic backtrack-to-the-last-star
// walk is exact and takes at most text × pattern steps.
bool MatchPattern(const std::vector<PatternItem>& items, const std::vector<char32_t>& text)
{
    // Example: "*ab" on "aab" matches the first "a" and fails at the second; the star then takes
    // one character, and "ab" matches from there.
    size_t p = 0;
    size_t s = 0;
    size_t starP = SIZE_MAX;
    size_t starS = 0;
    while (s < text.size()) {
        if (p < items.size() && items[p].kind == PatternItem::Any) {
            starP = p++;
            starS = s;
        } else if (p < items.size() && ItemMatches(items[p], text[s])) {
            ++p;
            ++s;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < items.size() && items[p].kind == PatternItem::Any)
        ++p;
    return p == items.size();
}

// like(pattern, text [, escape]): the engine calls it for "text LIKE pattern".
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // The text is asked for before its byte count, both in UTF-16: a count in another encoding
    // could convert the value and leave the pointer invalid.
    const auto* pat = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int patLen = sqlite3_value_bytes16(argv[0]) / 2;
    const auto* txt = static_cast<const char16_t*>(sqlite3_value_text16(argv[1]));
    const int txtLen = sqlite3_value_bytes16(argv[1]) / 2;
    // NULL arguments have returned above, so a null pointer here means that the conversion ran out
    // of memory.
    if (!pat || !txt) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto* esc = static_cast<const char16_t*>(sqlite3_value_text16(argv[2]));
        const int escLen = sqlite3_value_bytes16(argv[2]) / 2;
        const std::vector<char32_t> e = esc ? FoldedCodePoints(esc, escLen) : std::vector<char32_t>{};
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    const auto items = ParsePattern(FoldedCodePoints(pat, patLen), argc == 3 ? &escape : nullptr);
    sqlite3_result_int(ctx, MatchPattern(items, FoldedCodePoints(txt, txtLen)) ? 1 : 0);
}

} // namespace

int RegisterTextFunctions(sqlite3* db)
{
    int rc = sqlite3_create_collation_v2(db, kNoCaseCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                         &NoCaseCollation, nullptr);
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // SQLite runs the LIKE operator through the function named "like" and tells functions apart by
    // argument count, so the form with ESCAPE needs its own registration. The first failure skips
    // the rest and is returned.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, &LikeFunction, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, &LikeFunction, nullptr,
                                        nullptr, nullptr);
    return rc;
}
