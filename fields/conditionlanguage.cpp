// The shared parts of the condition language.
#include "fields/conditionlanguage.h"

#include "fields/fieldtext.h"
#include "model/textutils.h"

namespace conditionlanguage {

namespace {

const QChar kQuote = QLatin1Char('"');

struct ConditionWord {
    const char16_t* word;
    int code;
};

// The words and the codes that the condition-word matchers give for them.
const ConditionWord kConditionWords[] = {
    {u"AND", 4},     {u"OR", 5},       {u"NOT", 6},     {u"IF", 7},    {u"THEN", 8},
    {u"ELSE", 9},    {u"AND NOT", 10}, {u"OR NOT", 11}, {u"И", 4},     {u"ИЛИ", 5},
    {u"НЕ", 6},      {u"ЕСЛИ", 7},     {u"ТО", 8},      {u"ИНАЧЕ", 9}, {u"И НЕ", 10},
    {u"ИЛИ НЕ", 11},
};

// The joining words in the order in which a chain looks for them.
struct JoiningWord {
    const char16_t* word;
    int length;
};
enum JoinKind { kAndNot = 0, kOrNot = 1, kAnd = 2, kOr = 3 };
const JoiningWord kJoiningWords[] = {
    {u" И НЕ ", 6},
    {u" ИЛИ НЕ ", 8},
    {u" И ", 3},
    {u" ИЛИ ", 5},
};

// The first kind of joining word present and its position; kind -1 when none.
int FindJoiningWord(const QString& text, int& position)
{
    for (int kind = 0; kind < 4; ++kind) {
        const int p = FindConditionWord(text, QString::fromUtf16(kJoiningWords[kind].word));
        if (p >= 0) {
            position = p;
            return kind;
        }
    }
    position = -1;
    return -1;
}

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
qsizetype IndexOutsideQuotes(const QString& text, const QString& sign)
{
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == kQuote) {
            inQuotes = !inQuotes;
            continue;
        }
        if (!inQuotes && QStringView(text).mid(i).startsWith(sign))
            return i;
    }
    return -1;
}

// Every occurrence of `sign` outside double quotes replaced by one blank.
void ReplaceOutsideQuotes(QString& text, const QString& sign)
{
    QString result;
    result.reserve(text.size());
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == kQuote)
            inQuotes = !inQuotes;
        if (!inQuotes && c != kQuote && QStringView(text).mid(i).startsWith(sign)) {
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
        if (w == QStringView(entry.word)) {
            code = entry.code;
            break;
        }
    }
    if (code == 0)
        return -1;
    const QChar first = w.at(0);

    const QString upper = fieldtext::UpperChars(text);
    bool inQuotes = false;
    for (int i = 0; i < int(upper.size()); ++i) {
        const QChar c = upper.at(i);
        if (c == kQuote) {
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes || c != first)
            continue;
        if (MatchEnglishConditionWord(i, upper) == code || MatchRussianConditionWord(i, upper) == code)
            return leadingBlank ? i - 1 : i;
    }
    return -1;
}

bool HasJoiningWord(const QString& text)
{
    int position = -1;
    return FindJoiningWord(text, position) >= 0;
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
    int position = -1;
    int kind = FindJoiningWord(text, position);
    if (kind < 0)
        return comparison(text);

    int value = comparison(text.left(position));
    int pending = kind;
    QString rest = text.mid(position + kJoiningWords[kind].length);
    for (;;) {
        kind = FindJoiningWord(rest, position);
        const QString operand = kind >= 0 ? rest.left(position) : rest;
        value = Combine(value, comparison(operand), pending);
        if (kind < 0)
            return value;
        pending = kind;
        rest = rest.mid(position + kJoiningWords[kind].length);
    }
}

QString ReduceBrackets(QString text, const std::function<int(const QString&)>& condition)
{
    for (;;) {
        const int close = FindBracketOutsideQuotes(text, 1, false);
        if (close < 0)
            return text;
        int open = FindBracketOutsideQuotes(text.left(close + 1), 0, true);
        if (open < 0)
            open = 0;
        const QString group = text.mid(open, close - open + 1);
        const QString inner = group.size() >= 2 ? group.mid(1, group.size() - 2) : QString();
        text.replace(group, condition(inner) == 1 ? kTrueMarker : kFalseMarker);
    }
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
    for (const Sign& entry : kSigns) {
        const QString sign = QString::fromUtf16(entry.sign);
        const bool word = sign.size() > 2;
        const qsizetype p = word ? FindConditionWord(operand, sign) : IndexOutsideQuotes(operand, sign);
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
                if (c == kQuote)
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
    t.remove(kQuote);
    t.remove(QChar(0x2021)); // a user's double quote inside a field value
    return t;
}

double ReadNumber(const QString& value)
{
    QString t = value;
    t.remove(kQuote);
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
