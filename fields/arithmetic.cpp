// The arithmetic expression evaluator.
#include "fields/arithmetic.h"
#include "fields/numberwords_p.h"
#include "model/numbertext.h"

#include <charconv>
#include <cmath>
#include <numbers>


namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

struct Function {
    const char* name;
    double (*apply)(double);
};

const Function kFunctions[] = {
    {"cos", [](double x) { return std::cos(x / kDegreesPerRadian); }},
    {"sin", [](double x) { return std::sin(x / kDegreesPerRadian); }},
    {"tan", [](double x) { return std::tan(x / kDegreesPerRadian); }},
    {"asin", [](double x) { return std::asin(x) * kDegreesPerRadian; }},
    {"acos", [](double x) { return std::acos(x) * kDegreesPerRadian; }},
    {"atan", [](double x) { return std::atan(x) * kDegreesPerRadian; }},
    {"exp", [](double x) { return std::exp(x); }},
    {"log", [](double x) { return std::log(x); }},
    {"log10", [](double x) { return std::log10(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"abs", [](double x) { return std::fabs(x); }},
};

struct Constant {
    const char* name;
    double value;
};

const Constant kConstants[] = {
    {"pi", std::numbers::pi},
    {"e", std::numbers::e},
};

const Function* FindFunction(const QByteArray& name)
{
    for (const Function& function : kFunctions) {
        if (name == function.name)
            return &function;
    }
    return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

// ---- entry points -----------------------------------------------------------

void CArithmeticEvaluator::EvaluateExpression(QByteArray text, double& value)
{
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    m_text = std::move(text);
    m_cursor = 0;
    m_nesting = 0;
    value = 0;
    GetToken();
    EvalAssignment(value);
}

QString CArithmeticEvaluator::EvaluateExpressionText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    double value = 0;
    EvaluateExpression(bytes, value);
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // The value's shortest decimal text (1000.01 / 2 is 500.005, not the
    // 500.00499… the binary double holds), rounded to hundredths half away
    // from zero as a typed sum is.
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return QString::asprintf("%.2f", value);
    QString integer = QString::fromLatin1(digits, int(written.ptr - digits));
    bool negative = numberwords_detail::TakeSign(integer);
    const qsizetype point = integer.indexOf(QLatin1Char('.'));
    QString fraction = point < 0 ? QString() : integer.mid(point + 1);
    if (point >= 0)
        integer.truncate(point);
    numberwords_detail::RoundToHundredths(integer, fraction, negative);
    return (negative ? QStringLiteral("-") : QString()) + (integer.isEmpty() ? QStringLiteral("0") : integer)
           + QLatin1Char('.') + fraction;
}

bool CArithmeticEvaluator::HasVariable(const QByteArray& name) const
{
    return m_variables.find(name) != m_variables.end();
}

double CArithmeticEvaluator::VariableValue(const QByteArray& name) const
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? 0.0 : it->second;
}

// ---- the scanner --------------------------------------------------------------

bool CArithmeticEvaluator::IsDelimiter(char c) const
{
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '(':
    case ')':
    case ',':
    case '=':
        return true;
    default:
        return false;
    }
}

bool CArithmeticEvaluator::TokenIs(char c) const
{
    return m_tokenKind == TokenKind::Delimiter && m_token.size() == 1 && m_token.at(0) == c;
}

void CArithmeticEvaluator::GetToken()
{
    const qsizetype n = m_text.size();
    m_token.clear();
    m_tokenKind = TokenKind::None;
    while (m_cursor < n && IsBlank(m_text.at(m_cursor)))
        ++m_cursor;
    if (m_cursor >= n)
        return;

    const char c = m_text.at(m_cursor);
    const qsizetype start = m_cursor;
    if (IsDelimiter(c)) {
        m_tokenKind = TokenKind::Delimiter;
        ++m_cursor;
    } else if (IsDigit(c) || c == '.') {
        m_tokenKind = TokenKind::Number;
        while (m_cursor < n && (IsDigit(m_text.at(m_cursor)) || m_text.at(m_cursor) == '.'))
            ++m_cursor;
    } else if (IsLower(c) || c == '_') {
        m_tokenKind = TokenKind::Name;
        while (m_cursor < n) {
            const char d = m_text.at(m_cursor);
            if (!IsLower(d) && !IsDigit(d) && d != '_')
                break;
            ++m_cursor;
        }
    } else {
        ++m_cursor; // a character of no rule: a token of kind none
    }
    m_token = m_text.mid(start, m_cursor - start);
    while (m_cursor < n && IsBlank(m_text.at(m_cursor)))
        ++m_cursor;
}

// ---- the grammar --------------------------------------------------------------

void CArithmeticEvaluator::EvalAssignment(double& value)
{
    if (m_tokenKind == TokenKind::Name && m_cursor < m_text.size() && m_text.at(m_cursor) == '=') {
        const QByteArray name = m_token;
        GetToken(); // the "="
        GetToken(); // the first token of the right side
        if (m_token.isEmpty()) {
            m_variables.erase(name);
            return;
        }
        EvalSum(value);
        m_variables[name] = value;
        return;
    }
    EvalSum(value);
}

void CArithmeticEvaluator::EvalSum(double& value)
{
    EvalProduct(value);
    while (TokenIs('+') || TokenIs('-')) {
        const char op = m_token.at(0);
        GetToken();
        double operand = 0;
        EvalProduct(operand);
        value = op == '+' ? value + operand : value - operand;
    }
}

void CArithmeticEvaluator::EvalProduct(double& value)
{
    EvalPower(value);
    while (TokenIs('*') || TokenIs('/') || TokenIs('%')) {
        const char op = m_token.at(0);
        GetToken();
        double operand = 0;
        EvalPower(operand);
        if (op == '*')
            value *= operand;
        else if (op == '/')
            value /= operand;
        else
            value = std::fmod(value, operand);
    }
}

void CArithmeticEvaluator::EvalPower(double& value)
{
    EvalSigned(value);
    if (TokenIs('^')) {
        GetToken();
        double exponent = 0;
        EvalSigned(exponent);
        value = std::pow(value, exponent);
    }
}

void CArithmeticEvaluator::EvalSigned(double& value)
{
    char sign = 0;
    if (TokenIs('+') || TokenIs('-')) {
        sign = m_token.at(0);
        GetToken();
    }
    EvalPrimary(value);
    if (sign == '-')
        value = -value;
}

void CArithmeticEvaluator::EvalPrimary(double& value)
{
    if (TokenIs('(')) {
        if (m_nesting >= kMaxNesting)
            return; // too deep: the expression ends here
        ++m_nesting;
        GetToken();
        EvalAssignment(value);
        GetToken(); // the ")" or whatever stands there
        --m_nesting;
        return;
    }
    if (m_tokenKind == TokenKind::Number) {
        value = ParseDecimalNumber(QString::fromLatin1(m_token));
        GetToken();
        return;
    }
    if (m_tokenKind != TokenKind::Name)
        return; // no value, nothing scanned

    if (m_cursor < m_text.size() && m_text.at(m_cursor) == '(') {
        const Function* function = FindFunction(m_token);
        GetToken(); // the name
        if (function == nullptr || m_nesting >= kMaxNesting)
            return; // the expression ends at the "("
        ++m_nesting;
        GetToken(); // the "("
        double argument = 0;
        EvalAssignment(argument);
        GetToken(); // the ")" or whatever stands there
        --m_nesting;
        value = function->apply(argument);
        return;
    }

    double named = 0;
    if (ReadName(m_token, named))
        value = named;
    GetToken();
}

bool CArithmeticEvaluator::ReadName(const QByteArray& name, double& value) const
{
    if (name.startsWith('_'))
        return false;
    const auto it = m_variables.find(name);
    if (it != m_variables.end()) {
        value = it->second;
        return true;
    }
    for (const Constant& constant : kConstants) {
        if (name == constant.name) {
            value = constant.value;
            return true;
        }
    }
    return false;
}
