// Conditional fields: {ЕСЛИ: … ТО … ИНАЧЕ …} and {IF: … THEN … ELSE …}.
#include "fields/parser.h"

#include "fields/conditionlanguage.h"
#include "fields/fieldtext.h"
#include "model/textutils.h"
#include "platform/russiandate.h"

using namespace conditionlanguage;

namespace {

// Marks a finished step: ExpandCondition loops until the text begins with this character, and what
// follows it is the chosen text. A tilde alone means that no branch held.
const QChar kTilde = QLatin1Char('~');
const QChar kConditionPilcrow = QChar(0x00B6);

// Conditional fields inside conditional fields (an ELSE text that is itself a
// chain, and so on) nest at most this deep; deeper ones show the text in red.
constexpr int kMaxConditionDepth = 512;

// 1 January 1900, the date of a text that does not read as one.
constexpr double kUnreadableDate = 2.0;

// Counts one level of nesting for as long as the object lives, so the count also goes back down
// when an exception leaves the scope. The counter is held by reference and must outlive the guard.
class CConditionDepthGuard {
public:
    explicit CConditionDepthGuard(int& depth) : m_depth(depth)
    {
        // The check comes before the increment: a throwing constructor runs no destructor, so the
        // counter must not have been raised yet. Counting from 0, 512 nested calls get in and the
        // 513th throws.
        if (m_depth >= kMaxConditionDepth)
            throw CExpansionLimitError("conditions nested too deep");
        ++m_depth;
    }
    ~CConditionDepthGuard() { --m_depth; }
    // A copy would lower the counter a second time for a single increment.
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
    // Only one run of colons goes: " :: A" becomes "A", while ": : A" becomes ": A".
    return fieldtext::TrimLeadingBlanks(TrimLeadingChars(fieldtext::TrimLeadingBlanks(text), QLatin1Char(':')));
}

// The date number of a value of a comparison; 1 January 1900 when it reads as
// no date. The date reader itself skips "г." and "года" after the year (so
// "авг." keeps its letters).
double ReadConditionDate(QString value)
{
    // Paragraph marks, no-break blank references and quotes are taken out before the date reader
    // sees the text. Two values that both read as no date end up as the same number.
    value.remove(kConditionPilcrow);
    value.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    value.remove(QLatin1Char('"'));
    return ReadRussianDateNumber(value).value_or(kUnreadableDate);
}

// Answers enter field values as text ("<", ">" and "&" written as
// references); a comparison reads them as the characters the user typed.
QString DecodeTextReferences(QString value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    value.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    value.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    // "&amp;" has to be decoded last: "&amp;lt;" then becomes the text "&lt;", whereas decoding it
    // first would turn it into "<".
    value.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return value;
}

} // namespace

// ---- chains -----------------------------------------------------------------------

QString CParser::ExpandCondition(const QString& text)
{
    // Taken before any other work, so that a chosen text which leads back here through Calculate
    // is counted as one level deeper.
    CConditionDepthGuard guard(m_conditionDepth);

    QString elseText;
    QString chain = text;
    int p = FindConditionWord(text, QStringLiteral("ИНАЧЕ"));
    // The length of the word plus the one character after it, usually a colon or a blank: five
    // letters and one here, four and one for ELSE.
    int skip = 6;
    if (p < 0) {
        p = FindConditionWord(text, QStringLiteral("ELSE"));
        skip = 5;
    }
    if (p >= 0) {
        elseText = text.mid(p + skip);
        // The ELSE part is cut off first, with blanks and colons before it, so the steps below see
        // only the IF and THEN branches.
        chain = fieldtext::TrimTrailingBlanks(
            TrimTrailingChars(fieldtext::TrimTrailingBlanks(text.left(p)), QLatin1Char(':')));
    }

    QString result = chain;
    // Each pass handles the first branch: it gives a tilde with the THEN text, a lone tilde, or
    // the shorter rest of the chain. An empty text comes back no shorter and so also ends the
    // loop.
    while (!result.startsWith(kTilde)) {
        const QString next = ResolveConditionStep(result);
        // Every real step resolves the chain or shortens it; a step that does
        // neither (a text that is no chain) resolves to nothing.
        if (!next.startsWith(kTilde) && next.size() >= result.size())
            result = kTilde;
        else
            result = next;
    }
    result.remove(kTilde);
    result = fieldtext::TrimLeadingBlanks(result);

    // An empty result stands for "no branch held", but a true branch with a blank THEN text looks
    // the same here and takes the ELSE text too.
    QString chosen = result.isEmpty() ? elseText : result;
    chosen.remove(QStringLiteral("&ASSIGN;"));
    if (chosen.isEmpty())
        return QString();
    return Calculate(chosen);
}

// Picks the language by the first letter. The Cyrillic and Latin letters that look alike are
// different characters, so each case is tested by itself. Any other beginning returns the text
// unchanged, which ExpandCondition takes as the end of the chain.
QString CParser::ResolveConditionStep(const QString& text)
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

// Splits off the first branch and evaluates it. From "IF: A = 1 THEN x IF: B = 2 THEN y" the
// condition is "A = 1" and the text "x"; if it holds the result is "~x", otherwise the chain that
// starts at the second IF.
QString CParser::ResolveEnglishCondition(const QString& text)
{
    const QString t = fieldtext::TrimLeadingBlanks(text);
    const int ifPos = FindConditionWord(t, QStringLiteral("IF"));
    if (ifPos < 0)
        return QString(kTilde);
    QString rest = TrimLeadingColons(t.mid(ifPos + 3));

    QString next;
    const int q = FindConditionWord(rest, QStringLiteral("IF"));
    if (q >= 0) {
        // The word is put back in front because the next step looks for it again. The result is
        // still shorter than the input, since the first IF is gone, and the loop in
        // ExpandCondition depends on that.
        next = QStringLiteral("IF: ") + rest.mid(q + 3);
        rest = fieldtext::TrimTrailingBlanks(rest.left(q));
    } else {
        rest = fieldtext::TrimTrailingBlanks(rest);
    }

    QString thenText;
    QString condition = rest;
    const int then = FindConditionWord(rest, QStringLiteral("THEN"));
    if (then >= 0) {
        thenText = rest.mid(then + 5);
        // Without a THEN the whole branch is the condition and the text stays empty, so a true
        // condition gives a lone tilde.
        condition = TrimLeadingColons(fieldtext::TrimTrailingBlanks(rest.left(then)));
    }

    if (EvaluateCondition(condition) == 1)
        return kTilde + thenText;
    next = fieldtext::TrimLeadingBlanks(next);
    return next.isEmpty() ? QString(kTilde) : next;
}

// The same steps as ResolveEnglishCondition with the Russian words; the offsets 5 and 3 are the
// lengths of ЕСЛИ and ТО plus one character. A change to one method usually belongs in the other
// as well.
QString CParser::ResolveRussianCondition(const QString& text)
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

int CParser::FindConditionWord(const QString& text, const QString& word)
{
    // The namespace has to be named: inside the class the plain name finds this member first, and
    // the call would go round forever.
    return conditionlanguage::FindConditionWord(text, word);
}

// ---- conditions ---------------------------------------------------------------

int CParser::EvaluateCondition(const QString& text)
{
    QString t = text;
    if (FindBracketOutsideQuotes(t, 0, false) >= 0) {
        t = ReduceBrackets(t);
        const int reduced = ReducedPairResult(fieldtext::NameKey(t));
        // A negative value means the text is more than markers and a joining word, as in "(A) И B
        // = 2", so it goes on to the chain with its markers in place.
        if (reduced >= 0)
            return reduced;
    }
    t = ReplaceNegatedMarkers(fieldtext::UpperChars(t));
    return EvaluateChain(t, [this](const QString& operand) { return EvaluateComparison(operand); });
}

QString CParser::ReduceBrackets(const QString& text)
{
    // Each inner text goes through the full EvaluateCondition, so joining words inside brackets
    // work as they do outside.
    return conditionlanguage::ReduceBrackets(text,
                                             [this](const QString& inner) { return EvaluateCondition(inner); });
}

int CParser::EvaluateComparison(const QString& operand)
{
    const QString trimmed = fieldtext::TrimBlanks(operand);
    // Markers are answered first, because below they would be read as ordinary quoted texts.
    if (trimmed == kTrueMarker)
        return 1;
    if (trimmed == kFalseMarker)
        return 0;
    // An operand that still holds a joining word is a chain itself. This comes before the negation
    // is taken off, so that a leading НЕ applies to its own comparison and not to the whole chain.
    if (HasJoiningWord(operand))
        return EvaluateCondition(operand);

    QString t = fieldtext::TrimLeadingBlanks(operand);
    const bool negated = TakeNegation(t);
    int p = -1;
    // Changes t as well as p: a longer sign shrinks to one blank. EvaluateOperand can therefore
    // always take the left side up to p and the right side from p + 1.
    const Comparison comparison = FindComparisonSign(t, p);

    if (comparison == Comparison::None) {
        // An empty condition is false, and a lone "!" is true.
        if (t.isEmpty())
            return negated ? 1 : 0;
        // An evaluated bracket after "!": !(A) is the negation of A.
        const QString rest = fieldtext::TrimBlanks(t);
        if (rest == kTrueMarker || rest == kFalseMarker)
            return ((rest == kTrueMarker) != negated) ? 1 : 0;
        int type = 0;
        // Without a sign the operand is tested for having a value. Passing the full length as the
        // position makes the whole text the left side.
        const QString value = NormalizeValue(EvaluateOperand(t, int(t.size()), type, true));
        // A date is a value, also the first of January 2002.
        const bool empty = value.isEmpty() || value == QLatin1String("0");
        return (negated ? empty : !empty) ? 1 : 0;
    }

    int leftType = 0;
    int rightType = 0;
    const QString left = EvaluateOperand(t, p, leftType, true);
    const QString right = EvaluateOperand(t, p, rightType, false);

    bool holds;
    // The left type goes first: a number on the left compares as numbers even against a date, and
    // a date on the left compares as dates even against a number.
    const bool numbers = leftType == kCmdNumber || (leftType != kCmdDate && rightType == kCmdNumber);
    const bool dates = !numbers && (leftType == kCmdDate || rightType == kCmdDate);
    if (numbers)
        holds = CompareNumbers(ReadNumber(left), ReadNumber(right), comparison);
    else if (dates)
        holds = CompareNumbers(ReadConditionDate(left), ReadConditionDate(right), comparison);
    else
        holds = CompareTexts(NormalizeValue(left), NormalizeValue(right), comparison);
    // Differs from the plain result only when a negation was taken off: a comparison that fails
    // after НЕ gives 1.
    return (holds != negated) ? 1 : 0;
}

QString CParser::EvaluateOperand(const QString& operand, int position, int& type, bool leftSide)
{
    const QString side = fieldtext::TrimBlanks(leftSide ? operand.left(position) : operand.mid(position + 1));
    // An empty side leaves type at the caller's 0, so the other side decides how the two are
    // compared.
    if (side.isEmpty())
        return QString();

    CMyCommand command = ParsedCommand(side);
    if (command.kind == kCmdNumber)
        return fieldtext::TrimBlanks(command.literal); // the type stays as it was
    if (command.kind == kCmdQuotedText) {
        const QString literal = fieldtext::TrimBlanks(DecodeTextReferences(command.literal));
        if (IsDateText(literal)) {
            type = kCmdDate;
            return literal;
        }
        // Digits in quotes stay a text here, so a quoted side does not by itself make the
        // comparison numeric.
        type = kCmdQuotedText;
        return literal;
    }

    QString value = DecodeTextReferences(EvaluateCommand(command));
    if (IsDateText(value)) {
        type = kCmdDate;
        value = fieldtext::TrimBlanks(value);
        // Takes out the angle quotes around a day, so «5» мая 2020 goes on as 5 мая 2020.
        value.remove(QChar(0x00AB));
        value.remove(QChar(0x00BB));
        return value;
    }
    type = FindNumberEnd(value, 0) >= 0 ? int(kCmdNumber) : int(command.kind);
    return fieldtext::TrimBlanks(value);
}
