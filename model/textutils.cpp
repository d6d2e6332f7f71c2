/*
 * Tests, parses and rewrites short texts: dates, numbers, names, condition words, organisation
 * names and simple HTML. The unnamed namespace holds the trimming and character tests that the
 * public functions build on. FindNumberEnd cleans the text and leaves the walk to
 * FindNumberEndInRun, and GroupDigitsWithNbsp builds on its answer. The two condition-word
 * matchers share PrepareConditionMatch, which fills a fixed window of upper-cased characters that
 * they then compare with their words. Some functions reach beyond their arguments:
 * IsValidVariableName shows a message, IsFileReadable opens a file, and the shorter
 * NormalizeOrganizationName passes LookUpAbbreviation to the longer one.
 */
#include "model/textutils.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "model/abbreviation.h"
#include "platform/notifier.h"
#include "platform/russiandate.h"

namespace {

const QChar kBlank = QLatin1Char(' ');
const QChar kDoubleQuote = QLatin1Char('"');
const QChar kDoubleDagger = QChar(0x2021);
const QChar kRightGuillemet = QChar(0x00BB);
const QString kNbsp = QStringLiteral("&nbsp;");

// Strips U+0020 alone; tabs, line breaks and no-break spaces stay, which QString::trimmed() would
// remove.
QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == kBlank)
        ++begin;
    while (end > begin && text.at(end - 1) == kBlank)
        --end;
    return text.mid(begin, end - begin);
}

QString TrimChar(const QString& text, QChar c)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == c)
        ++begin;
    while (end > begin && text.at(end - 1) == c)
        --end;
    return text.mid(begin, end - begin);
}

// Unlike TrimBlanks this strips whatever QChar::isSpace accepts, tabs and line breaks included.
QString TrimLeftSpace(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace())
        ++begin;
    return text.mid(begin);
}

QString TrimRightSpace(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The first character upper-cased, the rest as it stands.
QString UpperFirst(const QString& text)
{
    // Has to come first, because at(0) needs at least one character.
    if (text.isEmpty())
        return text;
    return text.at(0).toUpper() + text.mid(1);
}

// Judges one character without its neighbours, so the limit of one point is kept by
// FindNumberEndInRun, not here.
bool IsNumberChar(QChar c)
{
    return IsDigitChar(c) || c == QLatin1Char('$') || c == QLatin1Char(',') || c == QLatin1Char('-')
           || c == QLatin1Char('.');
}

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
    // Seven characters hold the longest comparisons made: AND, a separator and NOT, or OR, a
    // separator, NOT and the blank after it.
    QChar c[7];
    bool Is(int from, const char* word) const
    {
        // The window is upper-cased, so the word must be given in upper case to match.
        for (int k = 0; word[k]; ++k) {
            if (from + k >= 7 || c[from + k] != QLatin1Char(word[k]))
                return false;
        }
        return true;
    }
    // Cyrillic words need this overload: the other one turns each byte into a Latin-1 character,
    // which cannot stand for a Cyrillic letter.
    bool Is(int from, const QString& word) const
    {
        for (int k = 0; k < word.size(); ++k) {
            if (from + k >= 7 || c[from + k] != word.at(k))
                return false;
        }
        return true;
    }
    // Unlike Is, this does not check the index, so `at` must stay within 0 to 6.
    bool Sep(int at) const { return IsConditionSeparator(c[at]); }
};

// Steps common to both matchers: the character before, the length left, the
// seven characters. False when no word can stand at the position.
bool PrepareConditionMatch(int position, QStringView text, ConditionChars* chars)
{
    if (position < 0 || position >= text.size())
        return false;
    // Keeps a word from matching inside a longer one: in ‹BAND x› the AND at position 1 follows a
    // B and is refused.
    if (position > 0) {
        const QChar before = text.at(position - 1);
        if (before != QLatin1Char('{') && before != kBlank && !IsLineBreakChar(before))
            return false;
    }
    // A two-letter word and the separator after it already take three characters.
    if (text.size() - position < 3)
        return false;
    for (int k = 0; k < 7; ++k) {
        const qsizetype at = position + k;
        chars->c[k] = at < text.size() ? text.at(at).toUpper() : QChar(0);
    }
    return true;
}

} // namespace

int IsDigitChar(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0; }

bool IsDateText(const QString& text)
{
    // The length limits below count what is left after these removals, so quotes and "&nbsp;" do
    // not use up the 32 characters.
    QString t = text;
    t.remove(QChar(0x00AB)).remove(kRightGuillemet).remove(QChar(0x00B6)).remove(kDoubleQuote).remove(kNbsp);
    if (t.isEmpty() || t.size() < 6 || t.size() > 32)
        return false;
    // A short text with a single point could be a plain number: ‹1234.56› is refused here, while
    // ‹1.5.2020› has two points and goes on to the reader.
    if (t.size() < 11) {
        const qsizetype points = t.count(QLatin1Char('.'));
        const qsizetype dashes = t.count(QLatin1Char('-'));
        const qsizetype commas = t.count(QLatin1Char(','));
        bool hasLetter = false;
        for (QChar c : t)
            hasLetter = hasLetter || c.isLetter();
        if (points == 1 || dashes == 1 || (commas > 0 && !hasLetter))
            return false;
    }
    if (t.contains(QLatin1Char(':')))
        return false;
    // Must precede the steps below, whose month and year endings are written in lower case.
    t = t.toLower();
    // Leaving out the first letter of the month is enough for the match: ‹5 Февраля 2020 г.›
    // reaches the date reader as ‹5 февраль 2020 ›.
    t.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    if (t.endsWith(QStringLiteral("г.")))
        t.remove(QStringLiteral("г."));
    if (t.endsWith(QStringLiteral("года")))
        t.remove(QStringLiteral("года"));
    return ReadRussianDate(t).has_value();
}

int FindNumberEnd(const QString& text, int start)
{
    if (text.contains(QStringLiteral("0 %")))
        return -1;
    QString t = text;
    // From here on positions refer to the text without quotes: ‹"12"› gives 1, although the 2
    // stands at index 2 of the argument. A caller that cuts the text by the result must drop the
    // quotes itself, as GroupDigitsWithNbsp does.
    t.remove(kDoubleQuote);
    if (t.isEmpty())
        return -1;
    if (start < 0)
        start = 0;
    if (start > t.size())
        return -1;
    return FindNumberEndInRun(t, start);
}

int FindNumberEndInRun(QStringView t, int start)
{
    const int n = int(t.size());
    int count = 0;
    bool seenPoint = false;
    for (int i = start; i < n; ++i) {
        const QChar c = t.at(i);
        if (IsNumberChar(c)) {
            if (c == QLatin1Char('.')) {
                // A second point refuses the whole run instead of ending it, so ‹12.05.2020› is
                // not read as 12.05.
                if (seenPoint)
                    return -1;
                seenPoint = true;
            }
            ++count;
            continue;
        }
        if (c == kBlank) {
            if (count == 0)
                return -1;
            // The first character after the whole run of blanks decides: ‹12  %› gives 1, while
            // ‹12  руб› gives -1 because a letter follows.
            int j = i + 1;
            while (j < n && t.at(j) == kBlank)
                ++j;
            if (j == n)
                return i - 1;
            const QChar next = t.at(j);
            if (next == QLatin1Char(':') || next.isLetter())
                return -1;
            return i - 1;
        }
        if (c == QLatin1Char(':') || c.isLetter())
            return -1;
        // Any other character, such as a bracket, ends a number only if one has begun: ‹12)› gives
        // 1, ‹)12› gives -1.
        return count > 0 ? i - 1 : -1;
    }
    return n - 1;
}

bool IsUpperCaseText(const QString& text)
{
    bool hasLetter = false;
    for (QChar c : text) {
        // Digits, blanks and punctuation have no say, so ‹ООО-1› counts as upper case while ‹123›
        // does not, having no letter.
        if (!c.isLetter())
            continue;
        hasLetter = true;
        if (!c.isUpper())
            return false;
    }
    return hasLetter;
}

int FindPartSeparator(QStringView text)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kDoubleQuote) {
            quoted = !quoted;
            continue;
        }
        // A comma that ends the text separates nothing and is passed over. In ‹1,5, кг› the comma
        // at 1 precedes a digit, so the answer is 3. After an unpaired quote the remaining commas
        // all count as quoted.
        if (c == QLatin1Char(',') && !quoted && i + 1 < text.size() && !IsDigitChar(text.at(i + 1)))
            return int(i);
    }
    return -1;
}

double ParseDecimalNumber(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    qsizetype i = 0;
    double sign = 1.0;
    if (text.at(0) == QLatin1Char('-')) {
        sign = -1.0;
        i = 1;
    } else if (text.at(0) == QLatin1Char('+')) {
        i = 1;
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'), i);
    const qsizetype integerEnd = point < 0 ? text.size() : point;
    double value = 0.0;
    // Characters are not checked, so the text must already use a point: with a comma, ‹1,5› would
    // run through 1, 6 and 65.
    for (; i < integerEnd; ++i)
        value = value * 10.0 + double(text.at(i).unicode() - 48);
    // The fraction is gathered as a whole number and divided once, which avoids adding up rounded
    // tenths and hundredths: ‹-12.05› gives 12, then 5 / 100, and the sign is applied last.
    if (point >= 0) {
        double fraction = 0.0;
        double divisor = 1.0;
        for (qsizetype k = point + 1; k < text.size(); ++k) {
            // Digits past the precision of a double add nothing; stop before the
            // divisor overflows.
            if (divisor > 1e300)
                break;
            fraction = fraction * 10.0 + double(text.at(k).unicode() - 48);
            divisor *= 10.0;
        }
        value += fraction / divisor;
    }
    return sign * value;
}

int LeadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulated as a negative number, whose range reaches INT_MIN.
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < text.size() && IsDigitChar(text.at(i)); ++i) {
        // Each pass starts no lower than INT_MIN, so ten times the value still fits a long long,
        // however many digits follow.
        value = value * 10 - (text.at(i).unicode() - u'0');
        if (value < kMin)
            return negative ? int(kMin) : int(kMax);
    }
    // ‹2147483648› passes the check in the loop as -2147483648, which has no positive counterpart
    // in int; here it becomes 2147483647.
    if (!negative && value < -kMax)
        return int(kMax);
    return int(negative ? value : -value);
}

int CutToInt(double value, int fallback)
{
    // Converting a double that int cannot hold is undefined behaviour, hence the test before the
    // cast. The limits lie one beyond the range because the cast cuts toward zero: -2147483648.9
    // still gives -2147483648.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return fallback;
    return int(value);
}

bool IsValidVariableName(const QString& name, bool digitsForbidden)
{
    // The tests run on a trimmed, upper-cased copy, so ‹x or y› is refused just like ‹X OR Y›, and
    // outer white space does not count against a name.
    const QString n = name.trimmed().toUpper();
    static const QString forbidden = QStringLiteral(".,:;`!@?#$%^&*()+-=|'\"[]\\/<>~{}");
    bool refused = n.isEmpty();
    for (qsizetype i = 0; !refused && i < n.size(); ++i) {
        const QChar c = n.at(i);
        if (forbidden.contains(c) || (digitsForbidden && IsDigitChar(c)))
            refused = true;
    }
    if (!refused) {
        const char* const words[] = {"NOT", "AND", "OR"};
        for (const char* w : words) {
            const QString word = QLatin1String(w);
            // The blanks are part of the comparison, so ‹A OR B› is refused while ‹ORDER› passes.
            if (n.contains(kBlank + word + kBlank) || n.endsWith(kBlank + word) || n.startsWith(word + kBlank))
                refused = true;
        }
    }
    if (refused) {
        // The checks above only set the flag, so the user sees one message however many reasons
        // there are. A caller need not report the refusal again.
        ShowMessage(QStringLiteral("Недопустимое имя переменной"), MsgButtons::Ok);
        return false;
    }
    return true;
}

QString StripTrailingDigits(const QString& text)
{
    const QString t = TrimRightSpace(text);
    qsizetype end = t.size();
    while (end > 1 && IsDigitChar(t.at(end - 1)))
        --end;
    return t.left(end);
}

int GetTrailingNumber(const QString& text)
{
    // Trims and stops just as StripTrailingDigits does, so the two split a name at the same place:
    // ‹физлицо12› into ‹физлицо› and 12. Leading zeros are lost, ‹лицо07› giving 7.
    const QString t = TrimRightSpace(text);
    qsizetype begin = t.size();
    while (begin > 1 && IsDigitChar(t.at(begin - 1)))
        --begin;
    if (begin >= t.size())
        return 0;
    qint64 value = 0;
    for (qsizetype i = begin; i < t.size(); ++i) {
        value = value * 10 + (t.at(i).unicode() - '0');
        // Testing after each digit also keeps the qint64 from overflowing on a long run of digits.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return int(value);
}

QString CapitalizeFirstLetter(const QString& text)
{
    QString t = text;
    // Acts on each quote in the text that two blanks follow, not just on the leading one.
    t.replace(QStringLiteral("\"  "), QStringLiteral("\""));
    if (!t.isEmpty() && t.at(0) == kDoubleQuote) {
        qsizetype begin = 0;
        // A run of opening quotes comes out as a single one: ‹""ромашка"› gives ‹"Ромашка"›.
        while (begin < t.size() && t.at(begin) == kDoubleQuote)
            ++begin;
        return kDoubleQuote + UpperFirst(TrimLeftSpace(t.mid(begin)));
    }
    return UpperFirst(TrimLeftSpace(t));
}

QString MakeEnglishTitleCase(const QString& text)
{
    // Lowering everything first lets the list of minor words match ‹OF› or ‹The› as well.
    QString t = TrimBlanks(text).toLower();
    QString prefix;
    // The opening quotes are set aside so that the first word starts with its own first character;
    // a run of them returns as one.
    if (!t.isEmpty() && (t.at(0) == kDoubleQuote || t.at(0) == QLatin1Char('\''))) {
        const QChar p = t.at(0);
        prefix = p;
        qsizetype begin = 0;
        while (begin < t.size() && t.at(begin) == p)
            ++begin;
        t = t.mid(begin);
    }
    static const QStringList minor = {QStringLiteral("and"), QStringLiteral("of"), QStringLiteral("or"),
                                      QStringLiteral("to"),  QStringLiteral("a"),  QStringLiteral("an"),
                                      QStringLiteral("the")};
    QString result;
    QString word;
    bool firstWord = true;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        word += c;
        const bool atDash = c == QLatin1Char('-');
        // A word ends at a blank, a dash or the last character, which has already been added to
        // it. In ‹new-york› the first piece is ‹new-›, which gets no blank after it, so the result
        // is ‹New-York›.
        if (c != kBlank && !atDash && i != t.size() - 1)
            continue;
        const QString w = TrimBlanks(word);
        word.clear();
        if (w.isEmpty()) { // a second blank in a row
            result += kBlank;
            continue;
        }
        if (!firstWord && minor.contains(w)) {
            result += w + kBlank;
        } else {
            result += UpperFirst(w);
            if (!atDash)
                result += kBlank;
        }
        firstWord = false;
    }
    // Removes the blank that was added after the last word.
    return prefix + TrimBlanks(result);
}

QString RemoveEnglishWeekday(const QString& text)
{
    QString t = text;
    const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // ‹Monday, May 5› becomes ‹, May 5› here, and the trimming below makes it ‹May 5›.
    for (const char* day : days)
        t.remove(QLatin1String(day), Qt::CaseSensitive);
    qsizetype end = t.size();
    while (end > 0 && t.at(end - 1) == QLatin1Char(','))
        --end;
    qsizetype begin = 0;
    while (begin < end && t.at(begin) == QLatin1Char(','))
        ++begin;
    return t.mid(begin, end - begin).trimmed();
}

int GetCapitalizationStyle(const QString& text)
{
    const QString t = TrimLeftSpace(text);
    for (QChar c : t) {
        if (c == kDoubleQuote || c == QLatin1Char('\'') || c == QLatin1Char('*') || c == QLatin1Char(',')
            || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return 0;
    }
    if (t.size() < 3 || !t.at(0).isUpper())
        return 0;
    // ‹ИПетров› has the pattern capital, capital, small and gives 1; ‹Петров› and ‹ООО› both give
    // 2.
    if (t.at(1).isUpper() && t.at(2).isLower())
        return 1;
    return 2;
}

QString GetFirstWord(const QString& text)
{
    const QString t = text.trimmed();
    // Only U+0020 ends the word; a tab or line break inside the text stays part of it.
    const qsizetype blank = t.indexOf(kBlank);
    return blank < 0 ? t : t.left(blank);
}

QString MakeTwoDigitFraction(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("00");
    // The digit stands for tenths, so the zero goes behind it.
    if (text.size() == 1)
        return text + QLatin1Char('0');
    return text.left(2);
}

int GetDateLocale() { return 1024; }

int MatchEnglishConditionWord(int position, QStringView text)
{
    ConditionChars c;
    if (!PrepareConditionMatch(position, text, &c))
        return 0;
    if (c.Is(0, "IF") && c.Sep(2))
        return 7;
    // The NOT counts only with a blank in the last place of the window: ‹OR NOT x› gives 11, ‹OR
    // NOTE› gives 5.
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
    // ‹ИЛИ› also begins with И but fails here, as its second character is no separator. ‹И НЕ x›
    // gives 10, and ‹И НЕТ› gives 4 because Т stands where the blank must be.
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

QString ReplaceSpacesWithBars(const QString& text)
{
    const QString t = TrimBlanks(text);
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == kBlank) {
            // Only the first blank of a run writes a bar, so ‹ООО  Ромашка› gives ‹ООО|Ромашка›.
            // The test looks at the source text, where the blanks are still unchanged.
            if (i > 0 && t.at(i - 1) == kBlank)
                continue;
            out += QLatin1Char('|');
        } else {
            out += c;
        }
    }
    return out;
}

QString NormalizeOrganizationName(const QString& text, int mode)
{
    return NormalizeOrganizationName(text, mode, [](const QString& word) { return LookUpAbbreviation(word); });
}

QString NormalizeOrganizationName(const QString& text, int mode,
                                  const std::function<QString(const QString&)>& lookUp)
{
    // 1. The first word and the rest after the blank that ends it.
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == kBlank)
        ++begin;
    const qsizetype blank = text.indexOf(kBlank, begin);
    // A single word, or nothing but blanks, has no separate legal form and comes back unchanged.
    if (begin >= text.size() || blank < 0)
        return text;
    const QString firstWord = text.mid(begin, blank - begin);
    const QString rest = text.mid(blank + 1);
    if (rest.isEmpty())
        return text;

    auto hasQuote = [](const QString& s) {
        return s.contains(kDoubleQuote) || s.contains(kDoubleDagger) || s.contains(kRightGuillemet);
    };

    // 2. The legal form in front.
    if (IsUpperCaseText(firstWord) && !firstWord.startsWith(kDoubleDagger)) {
        const QString form = lookUp ? lookUp(firstWord) : firstWord;
        // A word that the look-up gives back is not taken for a legal form, and the text stays
        // whole. An empty `lookUp` has the same effect.
        if (form == firstWord)
            return text;
        switch (mode) {
        case 1:
            return form;
        case 2:
            return rest;
        case 3:
            return form + kBlank + rest;
        default:
            return firstWord + kBlank + rest;
        }
    }

    // 3. The legal form behind the last comma.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    // ‹Ромашка, ООО› gets this far because its first word has small letters. The last comma splits
    // it into ‹Ромашка› and ‹ООО›, which are then joined in the opposite order.
    const QString name = text.left(comma).trimmed();
    QString tail = TrimBlanks(TrimChar(TrimBlanks(text.mid(comma + 1)), QLatin1Char(',')));

    if (IsUpperCaseText(tail)) {
        // 4. An abbreviation.
        if (mode == 3 && lookUp)
            tail = lookUp(tail);
        if (!hasQuote(tail))
            return tail + kBlank + name;
        return text;
    }
    // 5. A full form behind a quoted name.
    if (!name.isEmpty() && (name.endsWith(kDoubleDagger) || name.endsWith(kRightGuillemet)) && !hasQuote(tail))
        return tail + kBlank + name;
    return text;
}

int FindBracketOutsideQuotes(const QString& text, int bracket, bool fromEnd)
{
    const QChar wanted = bracket == 0 ? QLatin1Char('(') : QLatin1Char(')');
    bool quoted = false;
    const int n = int(text.size());
    for (int k = 0; k < n; ++k) {
        // From the end, the quotes are counted from the end too, and both directions agree on what
        // is quoted as long as the quotes are paired. In ‹a(b)"(c)"› the last unquoted '(' is at
        // 1.
        const int i = fromEnd ? n - 1 - k : k;
        const QChar c = text.at(i);
        if (c == kDoubleQuote)
            quoted = !quoted;
        else if (c == wanted && !quoted)
            return i;
    }
    return -1;
}

bool IsFileReadable(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    // Opening the file tests the access rights as well as its existence. The answer holds only for
    // this moment, so a later open can still fail.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

QString HtmlToPlainText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inTag = false;
    for (QChar c : text) {
        // The text of a tag is dropped up to its '>'; a '<' that is never closed drops everything
        // after it.
        if (inTag) {
            if (c == QLatin1Char('>'))
                inTag = false;
            continue;
        }
        if (c == QLatin1Char('<')) {
            inTag = true;
            continue;
        }
        out += c;
    }
    out.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Comes before the trimming and collapsing, so that these blanks are treated like the others:
    // ‹&nbsp;a&nbsp; b› gives ‹a b›.
    out.replace(kNbsp, QStringLiteral(" "));
    out = out.trimmed();
    // One pass only halves a run, four blanks becoming two, so it repeats until no pair is left.
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out;
}

QString GroupDigitsWithNbsp(const QString& text)
{
    QString t = text;
    t.remove(kDoubleQuote);
    const int end = FindNumberEnd(t, 0);
    if (end < 0)
        return kNbsp;
    // FindNumberEnd returns the index of the last character, so the length is one more.
    const QString number = t.left(end + 1);
    // Sign and currency mark in front, the first run of digits grouped, the rest kept.
    qsizetype digitsBegin = 0;
    while (digitsBegin < number.size() && !IsDigitChar(number.at(digitsBegin)))
        ++digitsBegin;
    qsizetype digitsEnd = digitsBegin;
    while (digitsEnd < number.size() && IsDigitChar(number.at(digitsEnd)))
        ++digitsEnd;
    QString out = number.left(digitsBegin);
    const qsizetype count = digitsEnd - digitsBegin;
    for (qsizetype k = 0; k < count; ++k) {
        // A separator goes in wherever a multiple of three digits remains: of the 7 digits in
        // ‹1234567›, before k = 1 and k = 4. Leaving out k = 0 keeps ‹123456› from starting with
        // one.
        if (k > 0 && (count - k) % 3 == 0)
            out += kNbsp;
        out += number.at(digitsBegin + k);
    }
    out += number.mid(digitsEnd);
    out = out.trimmed();
    return out.isEmpty() ? kNbsp : out;
}
