// The hide conditions of the question dialogs.
#include "fields/conditionevaluator.h"
#include "fields/numberwords.h"

#include "fields/conditionlanguage.h"
#include "fields/fieldtext.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "platform/russiandate.h"

using namespace conditionlanguage;

namespace {

// The date and number codes must equal kCmdDate and kCmdNumber, which the chain tests; it has no
// case for the quoted code, so such a side compares as text unless the other side is a date or
// number.
constexpr int kTypeDate = 51;
constexpr int kTypeNumber = 57;
constexpr int kTypeQuoted = 70;

// The date of a value; nothing when it reads as no date. The date reader skips
// "г." and "года" after the year itself.
std::optional<QDate> ReadValueDate(QString value)
{
    value.remove(QChar(0x00B6));
    value.remove(QLatin1Char('"'));
    return ReadRussianDate(value);
}

} // namespace

CConditionEvaluator::CConditionEvaluator() = default;

CConditionChain CConditionEvaluator::Chain()
{
    // The rules capture this evaluator by pointer, so the chain must not outlive it; the methods
    // here use it only within one call.
    return CConditionChain({
        [this](const QString& operand, int position, int& type, bool leftSide) {
            return EvaluateOperand(operand, position, type, leftSide);
        },
        [this](const QString& whole, const QString& rest, bool negated) {
            return SingleValueHolds(whole, rest, negated);
        },
        [](const QString& left, const QString& right, Comparison comparison) {
            return CompareDates(left, right, comparison);
        },
    });
}

void CConditionEvaluator::SetDialogShell(CShell* shell)
{
    // Only the pointer is kept: the shell must outlive later evaluations or be replaced here
    // first.
    m_shell = shell;
}

int CConditionEvaluator::Evaluate(const QString& text)
{
    m_conditionText = text;
    return Chain().Evaluate(text);
}

QString CConditionEvaluator::ReduceBrackets(const QString& text)
{
    return Chain().ReduceBrackets(text);
}

int CConditionEvaluator::FindConditionWord(const QString& text, const QString& word)
{
    return conditionlanguage::FindConditionWord(text, word);
}

int CConditionEvaluator::EvaluateComparison(const QString& operand)
{
    // Brackets are not reduced on this path unless the operand holds a joining word, which sends
    // it through the chain's Evaluate.
    return Chain().EvaluateComparison(operand);
}

int CConditionEvaluator::SingleValueHolds(const QString& whole, const QString& rest, bool negated)
{
    if (whole.isEmpty() || whole.startsWith(QLatin1String("___")))
        return 0;
    // A lone "!" leaves nothing after the negation and therefore holds.
    if (rest.isEmpty())
        return negated ? 1 : 0;
    int type = 0;
    // Passing the full length as the position makes the whole of rest the "left side".
    const QString value = EvaluateOperand(rest, int(rest.size()), type, true);
    const QString normalized = NormalizeValue(value);
    // Reached for "!" before a bracket, since the chain swaps markers only after НЕ: "!(A = 1)"
    // with A at 1 becomes "!" and a true marker, giving 0. Normalizing has dropped the marker's
    // quotes.
    if (normalized == QLatin1String("#TRUE#"))
        return negated ? 0 : 1;
    if (normalized == QLatin1String("#FALSE#"))
        return negated ? 1 : 0;
    bool holds;
    if (type == kTypeNumber) {
        const bool zero = ReadNumber(normalized) == 0;
        holds = negated ? zero : !zero;
    } else if (type == kTypeDate) {
        // The date is read from the raw value, because normalizing removes the blanks between its
        // parts.
        const std::optional<QDate> date = ReadValueDate(value);
        // The two forms are not opposites: the year 1900 satisfies neither, and an unreadable date
        // satisfies НЕ.
        holds = negated ? (!date || date->year() < 1900) : (date && date->year() > 1900);
    } else if (negated) {
        // Not the mirror of the plain case either: a text value such as "0АБ" holds both with and
        // without НЕ.
        holds = normalized.isEmpty() || normalized.startsWith(QLatin1String("___")) ||
                normalized.startsWith(QLatin1Char('0'));
    } else {
        holds = !normalized.isEmpty() && !normalized.startsWith(QLatin1String("___")) &&
                normalized != QLatin1String("0");
    }
    return holds ? 1 : 0;
}

bool CConditionEvaluator::CompareDates(const QString& left, const QString& right, Comparison comparison)
{
    // A date that cannot be read equals nothing and is neither greater nor
    // less than anything.
    const std::optional<QDate> a = ReadValueDate(left);
    const std::optional<QDate> b = ReadValueDate(right);
    if (!a || !b)
        return comparison == Comparison::NotEqual;
    // Julian day numbers put days in numeric order, and a double holds them exactly.
    return CompareNumbers(double(a->toJulianDay()), double(b->toJulianDay()), comparison);
}

QString CConditionEvaluator::EvaluateOperand(const QString& operand, int position, int& type, bool leftSide)
{
    QString side;
    if (leftSide)
        side = operand.left(position);
    else if (position + 1 < operand.size())
        side = operand.mid(position + 1);

    QString value;
    switch (ClassifyOperand(side)) {
    case kTypeNumber:
        // The type stays at the caller's 0, so the other side picks the comparison: in "X > 5" an
        // X holding a number compares as numbers, but an X holding plain text compares as text.
        value = side;
        break;
    case kTypeQuoted:
        // The quotes stay on here; NormalizeValue, ReadNumber and ReadValueDate each strip them
        // later.
        value = side;
        type = kTypeQuoted;
        break;
    default:
        value = GetVariableValue(side);
        // The number test runs first, so a value that passes both tests counts as a number.
        if (CParserNumbers::IsNumberText(value))
            type = kTypeNumber;
        else if (IsDateText(value))
            type = kTypeDate;
        else
            type = 0;
        break;
    }
    return value.trimmed();
}

int CConditionEvaluator::ClassifyOperand(const QString& text)
{
    // The cleaning serves the classification only; EvaluateOperand goes on with the side as
    // written.
    QString t = text;
    t.remove(QLatin1Char('{'));
    t.remove(QLatin1Char('}'));
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    t = t.trimmed();
    if (t.startsWith(QLatin1Char('"')))
        return kTypeQuoted;
    return FindNumberEnd(t, 0) >= 0 ? kTypeNumber : 0;
}

QString CConditionEvaluator::GetVariableValue(const QString& name)
{
    if (m_shell == nullptr)
        return QString();
    // A name written in braces, as in a field, is the same name.
    QString key = fieldtext::NameKey(name);
    key.remove(QLatin1Char('{'));
    key.remove(QLatin1Char('}'));
    key.remove(QLatin1Char('\n'));
    key.remove(QLatin1Char('\r'));
    // The first variable with the name decides, even when it is hidden; a later one of the same
    // name is not consulted. Pages, variables and options are dereferenced untested, so none may
    // be null.
    for (const auto& page : m_shell->sections) {
        for (const auto& variable : page->paragraphs) {
            if (fieldtext::NameKey(variable->header.text1) != key)
                continue;
            if (variable->header.number == 1)
                return QString();
            QString value = variable->header.text2;
            value.remove(QLatin1Char('"'));
            if (variable->header.kind == 6 || variable->header.kind == 7) {
                // The option is matched by its exact text, letter case included, against the value
                // without quotes.
                for (const auto& option : variable->items) {
                    if (option->number == 1 && option->text2 == value)
                        return QString();
                }
            }
            return value;
        }
    }
    return QString();
}

bool HideConditionNamesVariable(const QString& condition, const QString& variableName)
{
    // This is a substring test, so a variable "ДОМ" is also found in a condition on "ДОМАШНИЙ";
    // that only adds an evaluation. An empty name matches every condition.
    return fieldtext::NameKey(condition).contains(fieldtext::NameKey(variableName));
}
