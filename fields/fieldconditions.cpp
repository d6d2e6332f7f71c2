// Conditional fields: {ЕСЛИ: … ТО … ИНАЧЕ …} and {IF: … THEN … ELSE …}.
#include "fields/fieldconditions.h"
#include "fields/numberwords.h"

#include "fields/conditionlanguage.h"
#include "fields/fieldtext.h"
#include "fields/parser.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "platform/russiandate.h"

using namespace conditionlanguage;

namespace {

// Resolves a conditional field to one of its texts and calculates that text. ExpandCondition
// splits off the ELSE text and takes the rest clause by clause; each step either drops a failed
// clause or returns a text starting with "~", which ends the loop. Conditions are judged by a
// CConditionChain whose callbacks return here for operand values, single values and date
// comparisons. Operands are fields themselves and go through the owning parser, which can lead
// back into ExpandCondition, so the nesting depth is counted in m_depth.
const QChar kTilde = QLatin1Char('~');
const QChar kConditionPilcrow = QChar(0x00B6);

// Conditional fields inside conditional fields (an ELSE text that is itself a
// chain, and so on) nest at most this deep; deeper ones show the text in red.
constexpr int kMaxConditionDepth = 512;

// 1 January 1900, the date of a text that does not read as one.
constexpr double kUnreadableDate = 2.0;

// Counts one level of nesting for as long as it lives, so the level is given back on every way
// out, exceptions included. It keeps a reference, so the counter must outlive it.
class CConditionDepthGuard {
public:
    explicit CConditionDepthGuard(int& depth) : m_depth(depth)
    {
        // Tested before counting: when the constructor throws, the destructor does not run, and
        // the counter must not have moved. At depth 511 one more level is accepted; at 512 it is
        // refused.
        if (m_depth >= kMaxConditionDepth)
            throw CExpansionLimitError("условия вложены слишком глубоко");
        ++m_depth;
    }
    ~CConditionDepthGuard() { --m_depth; }
    CConditionDepthGuard(const CConditionDepthGuard&) = delete;
    CConditionDepthGuard& operator=(const CConditionDepthGuard&) = delete;

private:
    int& m_depth;
};

QString TrimLeadingChars(QString text, QChar c)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == c)
        ++i;
    return text.mid(i);
}

QString TrimTrailingChars(QString text, QChar c)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == c)
        --end;
    return text.left(end);
}

// Blanks, then ":" characters, then blanks removed at the start.
QString TrimLeadingColons(const QString& text)
{
    // " ::  A" becomes "A", but ": : A" becomes ": A", because only one run of colons is removed.
    return fieldtext::TrimLeadingBlanks(TrimLeadingChars(fieldtext::TrimLeadingBlanks(text), QLatin1Char(':')));
}

// The date number of a value of a comparison; 1 January 1900 when it reads as
// no date. The date reader itself skips "г." and "года" after the year (so
// "авг." keeps its letters).
double ReadConditionDate(QString value)
{
    // EvaluateCommand returns dates between pilcrows, and EvaluateOperand leaves them in the
    // value.
    value.remove(kConditionPilcrow);
    value.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    value.remove(QLatin1Char('"'));
    // Two unreadable texts both give 2.0 and so compare as the same day.
    return ReadRussianDateNumber(value).value_or(kUnreadableDate);
}

// Answers enter field values as text ("<", ">" and "&" written as
// references); a comparison reads them as the characters the user typed.
QString DecodeTextReferences(QString value)
{
    // Without "&" there is nothing to decode.
    if (!value.contains(QLatin1Char('&')))
        return value;
    value.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    value.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    // Has to come last: "&amp;lt;" then becomes the text "&lt;", whereas decoding it first would
    // turn it into "<".
    value.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return value;
}

} // namespace

// ---- chains -----------------------------------------------------------------------

CFieldConditions::CFieldConditions(CParser& parser) : m_parser(parser) {}

// Finds the ELSE text, runs the chain until it is resolved, and passes the chosen text to the
// parser's Calculate. Throws CExpansionLimitError when nested too deeply.
QString CFieldConditions::ExpandCondition(const QString& text)
{
    CConditionDepthGuard guard(m_depth);

    QString elseText;
    QString chain = text;
    int p = FindConditionWord(text, QStringLiteral("ИНАЧЕ"));
    // The length of the word plus the one character after it, a blank or colon: 5 + 1 here, 4 + 1
    // for ELSE. The English word is tried only when the Russian one is not found.
    int skip = 6;
    if (p < 0) {
        p = FindConditionWord(text, QStringLiteral("ELSE"));
        skip = 5;
    }
    if (p >= 0) {
        elseText = text.mid(p + skip);
        chain = fieldtext::TrimTrailingBlanks(
            TrimTrailingChars(fieldtext::TrimTrailingBlanks(text.left(p)), QLatin1Char(':')));
    }

    QString result = chain;
    // With A false and B true, "IF: A THEN x IF: B THEN y" first shrinks to its second clause and
    // then becomes "~y". An empty chain turns into "~" at the first step.
    while (!result.startsWith(kTilde)) {
        const QString next = ResolveConditionStep(result);
        // Every real step resolves the chain or shortens it; a step that does
        // neither (a text that is no chain) resolves to nothing.
        if (!next.startsWith(kTilde) && next.size() >= result.size())
            result = kTilde;
        else
            result = next;
    }
    // Removes every tilde, also those inside the chosen text.
    result.remove(kTilde);
    result = fieldtext::TrimLeadingBlanks(result);

    // An empty result selects the ELSE text, whether no clause held or the one that held has an
    // empty THEN text.
    QString chosen = result.isEmpty() ? elseText : result;
    chosen.remove(QStringLiteral("&ASSIGN;"));
    if (chosen.isEmpty())
        return QString();
    return m_parser.Calculate(chosen);
}

QString CFieldConditions::ResolveConditionStep(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QChar first = fieldtext::UpperChar(text.at(0));
    if (first == QChar(u'Е') || first == QChar(u'И'))
        return ResolveRussianCondition(text);
    if (first == QLatin1Char('I') || first == QLatin1Char('E'))
        return ResolveEnglishCondition(text);
    return text;
}

// Tests the first clause only. A second IF marks where that clause ends, and everything from there
// on is rebuilt as the remaining chain. The offsets 3 and 5 are the lengths of IF and THEN plus
// one following character.
QString CFieldConditions::ResolveEnglishCondition(const QString& text)
{
    const QString t = fieldtext::TrimLeadingBlanks(text);
    const int ifPos = FindConditionWord(t, QStringLiteral("IF"));
    if (ifPos < 0)
        return QString(kTilde);
    QString rest = TrimLeadingColons(t.mid(ifPos + 3));

    QString next;
    const int q = FindConditionWord(rest, QStringLiteral("IF"));
    if (q >= 0) {
        next = QStringLiteral("IF: ") + rest.mid(q + 3);
        rest = fieldtext::TrimTrailingBlanks(rest.left(q));
    } else {
        rest = fieldtext::TrimTrailingBlanks(rest);
    }

    QString thenText;
    // Without THEN the whole clause is the condition and its chosen text is empty.
    QString condition = rest;
    const int then = FindConditionWord(rest, QStringLiteral("THEN"));
    if (then >= 0) {
        thenText = rest.mid(then + 5);
        condition = TrimLeadingColons(fieldtext::TrimTrailingBlanks(rest.left(then)));
    }

    if (EvaluateCondition(condition) == 1)
        return kTilde + thenText;
    next = fieldtext::TrimLeadingBlanks(next);
    // A bare "~" means that no clause is left, and ExpandCondition then falls back to the ELSE
    // text.
    return next.isEmpty() ? QString(kTilde) : next;
}

// Same steps as ResolveEnglishCondition, with offsets 5 and 3 for ЕСЛИ and ТО plus one character.
// From "ЕСЛИ: A ТО x ЕСЛИ: B ТО y" it returns "~x" when A holds, else the chain starting at B.
QString CFieldConditions::ResolveRussianCondition(const QString& text)
{
    const int ifPos = FindConditionWord(text, QStringLiteral("ЕСЛИ"));
    if (ifPos < 0)
        return QString(kTilde);
    QString rest = TrimLeadingColons(text.mid(ifPos + 5));

    QString next;
    const int q = FindConditionWord(rest, QStringLiteral("ЕСЛИ"));
    if (q >= 0) {
        next = QStringLiteral("ЕСЛИ: ") + rest.mid(q + 5);
        rest = fieldtext::TrimTrailingBlanks(rest.left(q));
    } else {
        rest = fieldtext::TrimTrailingBlanks(rest);
    }

    QString thenText;
    QString condition = rest;
    const int then = FindConditionWord(rest, QStringLiteral("ТО"));
    if (then >= 0) {
        thenText = rest.mid(then + 3);
        condition = TrimLeadingColons(fieldtext::TrimTrailingBlanks(rest.left(then)));
    }

    if (EvaluateCondition(condition) == 1)
        return kTilde + thenText;
    next = fieldtext::TrimLeadingBlanks(next);
    return next.isEmpty() ? QString(kTilde) : next;
}

// ---- conditions ---------------------------------------------------------------

CConditionChain CFieldConditions::Chain()
{
    // Built anew for each evaluation. Two of the callbacks capture this object, so the chain must
    // not outlive it.
    return CConditionChain({
        [this](const QString& operand, int position, int& type, bool leftSide) {
            return EvaluateOperand(operand, position, type, leftSide);
        },
        [this](const QString&, const QString& rest, bool negated) { return SingleValueHolds(rest, negated); },
        [](const QString& left, const QString& right, Comparison comparison) {
            return CompareNumbers(ReadConditionDate(left), ReadConditionDate(right), comparison);
        },
    });
}

int CFieldConditions::EvaluateCondition(const QString& text)
{
    return Chain().Evaluate(text);
}

QString CFieldConditions::ReduceBrackets(const QString& text)
{
    return Chain().ReduceBrackets(text);
}

int CFieldConditions::EvaluateComparison(const QString& operand)
{
    return Chain().EvaluateComparison(operand);
}

int CFieldConditions::SingleValueHolds(const QString& rest, bool negated)
{
    // A missing value counts as empty: it fails, and its negation holds.
    if (rest.isEmpty())
        return negated ? 1 : 0;
    // An evaluated bracket after "!": !(A) is the negation of A.
    const QString trimmed = fieldtext::TrimBlanks(rest);
    // Must precede the value test below, which only asks whether the text is empty or "0";
    // "#FALSE#" is neither and would count as true. Negated, "#TRUE#" gives 0 and "#FALSE#" gives
    // 1.
    if (trimmed == kTrueMarker || trimmed == kFalseMarker)
        return ((trimmed == kTrueMarker) != negated) ? 1 : 0;
    int type = 0;
    // Passing the full length as the position makes the whole text the left side. The type is not
    // used here.
    const QString value = NormalizeValue(EvaluateOperand(rest, int(rest.size()), type, true));
    // A date is a value, also the first of January 2002.
    const bool empty = value.isEmpty() || value == QLatin1String("0");
    return (negated ? empty : !empty) ? 1 : 0;
}

QString CFieldConditions::EvaluateOperand(const QString& operand, int position, int& type, bool leftSide)
{
    // For "A=5" with position 1, the left side is "A" and the right side is "5".
    const QString side = fieldtext::TrimBlanks(leftSide ? operand.left(position) : operand.mid(position + 1));
    // The type is left untouched here, as it is for a number literal below, so the caller must
    // have set it beforehand.
    if (side.isEmpty())
        return QString();

    CMyCommand command = m_parser.ParsedCommand(side);
    if (command.kind == kCmdNumber)
        return fieldtext::TrimBlanks(command.literal); // the type stays as it was
    if (command.kind == kCmdQuotedText) {
        const QString literal = fieldtext::TrimBlanks(DecodeTextReferences(command.literal));
        // A quoted date compares as a date. Other quoted text stays text even when it consists of
        // digits.
        if (IsDateText(literal)) {
            type = kCmdDate;
            return literal;
        }
        type = kCmdQuotedText;
        return literal;
    }

    // EvaluateCommand works on a copy, so the type it detects does not show in this command; the
    // result is therefore tested again for a date and for a number.
    QString value = DecodeTextReferences(m_parser.EvaluateCommand(command));
    if (IsDateText(value)) {
        type = kCmdDate;
        value = fieldtext::TrimBlanks(value);
        // Guillemets, as round the day in «05» января, are dropped from dates only.
        value.remove(QChar(0x00AB));
        value.remove(QChar(0x00BB));
        return value;
    }
    // A value that is neither date nor number keeps the parsed kind as its type.
    type = CParserNumbers::IsNumberText(value) ? int(kCmdNumber) : int(command.kind);
    return fieldtext::TrimBlanks(value);
}
