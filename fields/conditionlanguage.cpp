// The shared parts of the condition language.
#include "fields/conditionlanguage.h"

#include <utility>
#include <vector>

#include "fields/fieldtext.h"
#include "fields/numberwords_p.h"
#include "model/conditionwords.h"
#include "model/numbertext.h"

namespace conditionlanguage {

namespace {

const QChar kConditionQuote = QLatin1Char('"');

struct ConditionWord {
    QStringView word; // its length known without reading it
    int code;
};

// The words and the codes that the condition-word matchers give for them.
const ConditionWord kConditionWords[] = {
    {u"AND", 4},     {u"OR", 5},       {u"NOT", 6},     {u"IF", 7},    {u"THEN", 8},
    {u"ELSE", 9},    {u"AND NOT", 10}, {u"OR NOT", 11}, {u"И", 4},     {u"ИЛИ", 5},
    {u"НЕ", 6},      {u"ЕСЛИ", 7},     {u"ТО", 8},      {u"ИНАЧЕ", 9}, {u"И НЕ", 10},
    {u"ИЛИ НЕ", 11},
};

// The joining words in the order in which a chain looks for them, with the
// code that the Russian matcher gives for each and its length with the blank
// before it and the separator after it.
struct JoiningWord {
    int code;
    int length;
};
enum JoinKind { kAndNot = 0, kOrNot = 1, kAnd = 2, kOr = 3 };
constexpr int kJoinKinds = 4;
const JoiningWord kJoiningWords[kJoinKinds] = {
    {10, 6}, // " И НЕ "
    {11, 8}, // " ИЛИ НЕ "
    {4, 3},  // " И "
    {5, 5},  // " ИЛИ "
};

const QChar kJoiningFirstLetter = QChar(u'И');

int JoinKindOfCode(int code)
{
    for (int kind = 0; kind < kJoinKinds; ++kind) {
        if (kJoiningWords[kind].code == code)
            return kind;
    }
    return -1;
}

// The joining words of one chain text, found in one pass over it, so that each
// step of the chain finds the next word without searching the rest of the
// text again.
//
// A step looks at the rest of the text from a start (0, or just after the
// word that ended the step before) and takes the first kind, in the order of
// kJoiningWords, that occurs in the rest outside double quotes; the word
// position is that of the blank before it. As for FindConditionWord on the
// rest, a word that stands at the very start of the rest has no blank before
// it there and makes its kind count as absent for that step. The rest starts
// outside quotes, so the quote state of the whole text holds for every rest.
class CJoiningWords {
public:
    explicit CJoiningWords(QStringView text) : m_text(text)
    {
        bool inQuotes = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == kConditionQuote) {
                inQuotes = !inQuotes;
                continue;
            }
            if (inQuotes || fieldtext::UpperChar(c) != kJoiningFirstLetter)
                continue;
            const int kind = JoinKindOfCode(MatchRussianConditionWord(int(i), text));
            if (kind >= 0)
                m_words[kind].push_back(i);
        }
    }

    // The kind of the step's joining word and the position of the blank
    // before it; -1 when the rest holds none. Starts must not decrease.
    int Next(qsizetype start, qsizetype& position)
    {
        const int atStart = start < m_text.size() && fieldtext::UpperChar(m_text.at(start)) == kJoiningFirstLetter
                                ? MatchRussianConditionWord(0, m_text.mid(start))
                                : 0;
        for (int kind = 0; kind < kJoinKinds; ++kind) {
            if (atStart == kJoiningWords[kind].code)
                continue; // the word at the start of the rest: absent
            const std::vector<qsizetype>& words = m_words[kind];
            size_t& next = m_next[kind];
            while (next < words.size() && words[next] <= start)
                ++next;
            if (next < words.size()) {
                position = words[next] - 1;
                return kind;
            }
        }
        position = -1;
        return -1;
    }

private:
    QStringView m_text;
    std::vector<qsizetype> m_words[kJoinKinds];
    size_t m_next[kJoinKinds] = {};
};

int Combine(int value, int operand, int kind)
{
    switch (kind) {
    case kAndNot:
        return (value != 0 && operand == 0) ? 1 : 0;
    case kOrNot:
        return (value != 0 || operand == 0) ? 1 : 0;
    case kAnd:
        return (value != 0 && operand != 0) ? 1 : 0;
    default:
        return (value != 0 || operand != 0) ? 1 : 0;
    }
}

// Position of `sign` in the text outside double quotes; -1 when absent.
qsizetype IndexOutsideQuotes(const QString& text, QStringView sign)
{
    bool inQuotes = false;
    const QChar first = sign.front();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kConditionQuote) {
            inQuotes = !inQuotes;
            continue;
        }
        if (!inQuotes && c == first && QStringView(text).mid(i).startsWith(sign))
            return i;
    }
    return -1;
}

// Every occurrence of `sign` outside double quotes replaced by one blank.
void ReplaceOutsideQuotes(QString& text, QStringView sign)
{
    QString result;
    result.reserve(text.size());
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == kConditionQuote)
            inQuotes = !inQuotes;
        if (!inQuotes && c == sign.front() && c != kConditionQuote && QStringView(text).mid(i).startsWith(sign)) {
            result.append(QLatin1Char(' '));
            i += sign.size();
            continue;
        }
        result.append(c);
        ++i;
    }
    text = result;
}

} // namespace

int FindConditionWord(const QString& text, const QString& word)
{
    QString w = word;
    const bool leadingBlank = w.startsWith(QLatin1Char(' '));
    if (leadingBlank)
        w = fieldtext::TrimBlanks(w);
    int code = 0;
    for (const ConditionWord& entry : kConditionWords) {
        if (w == entry.word) {
            code = entry.code;
            break;
        }
    }
    if (code == 0)
        return -1;
    const QChar first = w.at(0);

    // The matchers read the letters in any case themselves: the text is not
    // upper-cased as a whole.
    bool inQuotes = false;
    for (int i = 0; i < int(text.size()); ++i) {
        const QChar c = text.at(i);
        if (c == kConditionQuote) {
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes || fieldtext::UpperChar(c) != first)
            continue;
        if (MatchEnglishConditionWord(i, text) == code || MatchRussianConditionWord(i, text) == code)
            return leadingBlank ? i - 1 : i;
    }
    return -1;
}

bool HasJoiningWord(const QString& text)
{
    qsizetype position = -1;
    return CJoiningWords(text).Next(0, position) >= 0;
}

int ReducedPairResult(const QString& text)
{
    if (!text.contains(QLatin1Char('#')))
        return -1;
    const QString& t = kTrueMarker;
    const QString& f = kFalseMarker;
    const QString ne = QStringLiteral("НЕ");
    const QString and_ = QStringLiteral("И");
    const QString andNot = QStringLiteral("ИНЕ");
    const QString or_ = QStringLiteral("ИЛИ");
    const QString orNot = QStringLiteral("ИЛИНЕ");
    struct Row {
        QString text;
        int result;
    };
    const Row rows[] = {
        {ne + t, 0},          {ne + f, 1},
        {f + and_ + f, 0},    {f + and_ + t, 0},    {t + and_ + f, 0},    {t + and_ + t, 1},
        {f + andNot + f, 0},  {f + andNot + t, 0},  {t + andNot + f, 1},  {t + andNot + t, 0},
        {f + or_ + f, 0},     {f + or_ + t, 1},     {t + or_ + f, 1},     {t + or_ + t, 1},
        {f + orNot + f, 1},   {f + orNot + t, 0},   {t + orNot + t, 1},   {t + orNot + f, 1},
    };
    for (const Row& row : rows) {
        if (text == row.text)
            return row.result;
    }
    return -1;
}

QString ReplaceNegatedMarkers(QString text)
{
    if (!text.contains(QLatin1Char('#')))
        return text;
    const QString ne = QStringLiteral("НЕ ");
    text.replace(ne + kFalseMarker, kTrueMarker);
    text.replace(ne + kTrueMarker, kFalseMarker);
    return text;
}

int EvaluateChain(const QString& text, const std::function<int(const QString&)>& comparison)
{
    CJoiningWords words(text);
    qsizetype position = -1;
    int kind = words.Next(0, position);
    if (kind < 0)
        return comparison(text);

    int value = comparison(text.left(position));
    int pending = kind;
    qsizetype start = position + kJoiningWords[kind].length;
    for (;;) {
        kind = words.Next(start, position);
        const QString operand = kind >= 0 ? text.mid(start, position - start) : text.mid(start);
        value = Combine(value, comparison(operand), pending);
        if (kind < 0)
            return value;
        pending = kind;
        start = position + kJoiningWords[kind].length;
    }
}

QString ReduceBrackets(QString text, const std::function<int(const QString&)>& condition)
{
    if (FindBracketOutsideQuotes(text, 1, false) < 0)
        return text;
    // One pass: the text is copied, the copy's position of every "(" outside
    // double quotes is kept, and each ")" outside them turns the group it
    // closes (from the last "(" still open; from the start of the text when
    // none is) into the marker of its inner text. Groups are thereby reduced
    // innermost first, each in place; a quoted text is never changed.
    QString out;
    out.reserve(text.size());
    std::vector<qsizetype> opens;
    bool inQuotes = false;
    for (const QChar c : std::as_const(text)) {
        if (c == kConditionQuote) {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == QLatin1Char('(')) {
            opens.push_back(out.size());
        } else if (!inQuotes && c == QLatin1Char(')')) {
            qsizetype open = 0;
            if (!opens.empty()) {
                open = opens.back();
                opens.pop_back();
            }
            // The group is out[open..] and this ")"; its inner text lacks the
            // group's first and last characters.
            const QString inner = out.size() > open ? out.mid(open + 1) : QString();
            out.truncate(open);
            out += condition(inner) == 1 ? kTrueMarker : kFalseMarker;
            continue;
        }
        out.append(c);
    }
    return out;
}

bool TakeNegation(QString& operand)
{
    if (operand.startsWith(QLatin1Char('!'))) {
        if (operand.size() > 1 && operand.at(1) == QLatin1Char('='))
            return false;
        operand = fieldtext::TrimLeadingBlanks(operand.mid(1));
        return true;
    }
    if (operand.size() >= 3 && fieldtext::UpperChars(operand.left(3)) == QStringLiteral("НЕ ")) {
        operand = fieldtext::TrimLeadingBlanks(operand.mid(3));
        return true;
    }
    return false;
}

Comparison FindComparisonSign(QString& operand, int& position)
{
    struct Sign {
        const char16_t* sign;
        Comparison comparison;
    };
    static const Sign kSigns[] = {
        {u">=", Comparison::GreaterOrEqual}, {u"=>", Comparison::GreaterOrEqual},
        {u"=<", Comparison::LessOrEqual},    {u"<=", Comparison::LessOrEqual},
        {u">", Comparison::Greater},         {u"<", Comparison::Less},
        {u"!=", Comparison::NotEqual},       {u" НЕ ", Comparison::NotEqual},
        {u"=", Comparison::Equal},
    };
    static const QString kNotWord = QStringLiteral(" НЕ ");
    for (const Sign& entry : kSigns) {
        const QStringView sign(entry.sign);
        const bool word = sign.size() > 2;
        const qsizetype p = word ? FindConditionWord(operand, kNotWord) : IndexOutsideQuotes(operand, sign);
        if (p < 0)
            continue;
        if (word) {
            // Every blank, НЕ and the separator after it (as the matchers find
            // the word, in any letter case) become one blank.
            const QString upper = fieldtext::UpperChars(operand);
            QString result;
            result.reserve(operand.size());
            bool inQuotes = false;
            for (qsizetype i = 0; i < operand.size();) {
                const QChar c = upper.at(i);
                if (c == kConditionQuote)
                    inQuotes = !inQuotes;
                if (!inQuotes && c == QLatin1Char(' ') && MatchRussianConditionWord(int(i) + 1, upper) == 6) {
                    result.append(QLatin1Char(' '));
                    i += 4;
                    continue;
                }
                result.append(operand.at(i));
                ++i;
            }
            operand = result;
        } else if (sign.size() == 2) {
            ReplaceOutsideQuotes(operand, sign);
        }
        position = int(p);
        return entry.comparison;
    }
    position = -1;
    return Comparison::None;
}

QString NormalizeValue(const QString& value)
{
    QString t = fieldtext::UpperChars(fieldtext::RemoveBlanks(value));
    t.remove(kConditionQuote);
    t.remove(QChar(0x2021)); // a user's double quote inside a field value
    return t;
}

double ReadNumber(const QString& value)
{
    QString t = value;
    t.remove(kConditionQuote);
    // Thousands grouped by blanks are read whole and what follows the number
    // is ignored ("150 000 руб." is 150000), as the number codes read it.
    const QString grouped = numberwords_detail::ReadGroupedNumber(t);
    if (!grouped.isEmpty())
        t = grouped;
    t.remove(QStringLiteral("&nbsp;"));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QLatin1Char('$'));
    const int end = FindNumberEnd(t, 0);
    if (end >= 0)
        t.truncate(end + 1);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Every point but the last separates thousands.
    const qsizetype last = t.lastIndexOf(QLatin1Char('.'));
    if (last > 0) {
        const QString head = t.left(last).remove(QLatin1Char('.'));
        t = head + t.mid(last);
    }
    return ParseDecimalNumber(t);
}

bool CompareTexts(const QString& left, const QString& right, Comparison comparison)
{
    switch (comparison) {
    case Comparison::Equal:
        return left == right;
    case Comparison::NotEqual:
        return left != right;
    case Comparison::Greater:
    case Comparison::GreaterOrEqual:
        return right.contains(left);
    case Comparison::Less:
    case Comparison::LessOrEqual:
        return left.contains(right);
    default:
        return false;
    }
}

bool CompareNumbers(double left, double right, Comparison comparison)
{
    switch (comparison) {
    case Comparison::Equal:
        return left == right;
    case Comparison::NotEqual:
        return left != right;
    case Comparison::Greater:
        return left > right;
    case Comparison::GreaterOrEqual:
        return left >= right;
    case Comparison::Less:
        return left < right;
    case Comparison::LessOrEqual:
        return left <= right;
    default:
        return false;
    }
}

} // namespace conditionlanguage
