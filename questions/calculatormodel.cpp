#include "questions/calculatormodel.h"

#include "fields/numberwords.h"
#include "model/usersettings.h"
#include "platform/appcontext.h"


CCalculatorModel& g_calculatorDlg = AppContext().Part<CCalculatorModel>();

namespace {

bool IsOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/')
        || c == QLatin1Char('(') || c == QLatin1Char(')');
}

qsizetype LastOperator(const QString& text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (IsOperator(text[i]))
            return i;
    return -1;
}

// The decimal separator the calculator writes: the settings' point, else a
// comma, so that the number formats read its numbers as it means them
// («1,234» is one and 234 thousandths only where the comma is the decimal
// separator).
QChar CalculatorDecimal()
{
    return g_userSettings.decimalSeparator == u'.' ? QLatin1Char('.') : QLatin1Char(',');
}

} // namespace

void CCalculatorModel::SetInitialText(const QString& text)
{
    int consumed = 0;
    const QString grouped = CParserNumbers::UngroupedNumber(text, &consumed);
    const QString source = grouped.isEmpty() ? text : grouped + text.mid(consumed);
    QString out;
    out.reserve(source.size());
    for (QChar c : source) {
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = CalculatorDecimal();
        // Blanks, quotes and signs below "(" go, and so does every character
        // from ":" up: letters of any alphabet (the "руб." of an amount),
        // non-breaking spaces and currency signs among them.
        const ushort code = c.unicode();
        if ((code >= 32 && code <= 39) || code >= 58)
            continue;
        out.append(c);
    }
    expression = out;
}

QString CCalculatorModel::GetCurrentNumber(const QString& text)
{
    return text.mid(LastOperator(text) + 1);
}

QString CCalculatorModel::GetTextBeforeCurrentNumber(const QString& text)
{
    return text.left(LastOperator(text) + 1);
}

int CCalculatorModel::DigitCount() const
{
    QString number = GetCurrentNumber(expression);
    number.remove(QLatin1Char(','));
    number.remove(QLatin1Char('.'));
    return int(number.size());
}

void CCalculatorModel::OnCalculatorKey(int code)
{
    if (code >= 1 && code <= 9) {
        expression += QChar(u'0' + code);
        return;
    }
    switch (code) {
    case 19:
        expression += QLatin1Char('0');
        break;
    case 10:
        expression += QLatin1Char('+');
        break;
    case 11:
        expression += QLatin1Char('-');
        break;
    case 12:
        expression += QLatin1Char('*');
        break;
    case 13:
        expression += QLatin1Char('/');
        break;
    case 14:
        expression += QLatin1Char('(');
        break;
    case 15:
        expression += QLatin1Char(')');
        break;
    case 16:
        expression.clear();
        break;
    case 17:
        if (!GetCurrentNumber(expression).isEmpty())
            expression += QLatin1Char('.');
        break;
    case 20: {
        const QString number = GetCurrentNumber(expression);
        if (!number.isEmpty() && number != QLatin1String(","))
            expression += QLatin1Char(',');
        break;
    }
    case 21:
        if (!expression.isEmpty())
            expression.chop(1);
        break;
    case 22:
        if (!expression.isEmpty())
            expression = GetTextBeforeCurrentNumber(expression);
        break;
    case 18:
        Evaluate();
        break;
    default:
        break;
    }
}

void CCalculatorModel::Evaluate()
{
    if (LastOperator(expression) < 0)
        return;
    QString text = expression;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // The evaluator reads 8-bit text; a character it cannot hold ends the expression.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    double value = 0;
    m_evaluator.EvaluateExpression(bytes, value);
    QString result = QString::asprintf("%f", value);
    if (result.contains(QLatin1Char('.'))) {
        while (result.endsWith(QLatin1Char('0')))
            result.chop(1);
        if (result.endsWith(QLatin1Char('.')))
            result.chop(1);
    }
    result.replace(QLatin1Char('.'), CalculatorDecimal());
    expression = result;
}

bool CCalculatorModel::HoldsANumber(QString* why) const
{
    if (expression.trimmed().isEmpty())
        return true;
    const NumberReading reading = CParserNumbers::ReadWholeNumber(expression);
    if (reading.Ok())
        return true;
    if (why) {
        const QString lower = expression.toLower();
        if (lower.contains(QLatin1String("inf")) || lower.contains(QLatin1String("nan")))
            *why = QStringLiteral("результат вычисления не конечное число (деление на ноль?)");
        else if (LastOperator(expression) > 0)
            *why = QStringLiteral("это выражение: нажмите «=», чтобы вычислить его");
        else
            *why = reading.Reason();
    }
    return false;
}

void CCalculatorModel::StepCurrentNumber(bool up)
{
    const QString before = GetTextBeforeCurrentNumber(expression);
    const QString number = GetCurrentNumber(expression);
    qsizetype digits = 0;
    while (digits < number.size() && number[digits].isDigit() && number[digits].unicode() < 0x80)
        ++digits;
    const QString integerText = number.left(digits);
    // A number at the bound, or too long to read, stays as it is.
    bool read = true;
    const long long value = integerText.isEmpty() ? 0 : integerText.toLongLong(&read);
    if (!read || value >= 2000000000LL)
        return;
    const long long stepped = up ? value + 1 : value - 1;
    if (stepped < 0)
        return;
    // The fraction from the first comma or point on stays (the calculator reads
    // both as the decimal separator); anything else after the digits goes.
    qsizetype separator = -1;
    for (qsizetype i = 0; i < number.size() && separator < 0; ++i)
        if (number[i] == QLatin1Char(',') || number[i] == QLatin1Char('.'))
            separator = i;
    const QString fraction = separator >= 0 ? number.mid(separator) : QString();
    // A whole number written with leading zeros keeps them (007 → 008).
    QString zeros;
    if (separator < 0)
        for (qsizetype i = 0; i + 1 < number.size() && number[i] == QLatin1Char('0'); ++i)
            zeros += QLatin1Char('0');
    expression = before + zeros + QString::number(stepped) + fraction;
}
