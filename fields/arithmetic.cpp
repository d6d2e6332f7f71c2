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

// Names are in lower case because Evaluate folds the text first. An argument outside a function's
// domain, as in sqrt(-1), gives the not-a-number that EvaluateExpressionText writes as "nan".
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
// EvalPrimary recognises abs by this position, so an entry inserted before it in the table must
// move the index too.
constexpr int kAbsFunction = 10; // the index of "abs" above

struct Constant {
    const char* name;
    double value;
};

// Both are doubles, so a result that uses them is no longer an exact fraction.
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

// ---- exact fractions ------------------------------------------------------------

using Int = __int128;

// Every numerator and denominator stays below this in magnitude, so that a
// sign change or a sum of two never overflows; a step whose result would not
// is no longer exact.
constexpr Int kExactLimit = Int(1) << 120;

bool Within(Int x) { return x < kExactLimit && x > -kExactLimit; }

Int Magnitude(Int x) { return x < 0 ? -x : x; }

// Euclid's algorithm on magnitudes. Gcd(0, d) is the magnitude of d, which lets a zero numerator
// reduce to 0/1; the result is 0 only when both arguments are.
Int Gcd(Int a, Int b)
{
    a = Magnitude(a);
    b = Magnitude(b);
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// a * b within the limit, or nothing.
bool Times(Int a, Int b, Int& product) { return !__builtin_mul_overflow(a, b, &product) && Within(product); }

// The decimal digits of a magnitude.
QString Digits(Int x)
{
    // The loop below writes nothing for 0, so it needs its own answer. The sign is the caller's to
    // write.
    if (x == 0)
        return QStringLiteral("0");
    QString digits;
    for (; x > 0; x /= 10)
        digits.prepend(QChar(u'0' + int(x % 10)));
    return digits;
}

} // namespace

// ---- exact values ---------------------------------------------------------------

CArithmeticEvaluator::Operand CArithmeticEvaluator::FromDouble(double number)
{
    // The fraction parts are left alone here and mean nothing while exact is false; arithmetic
    // must test the flag before it reads them.
    Operand value;
    value.number = number;
    value.exact = false;
    return value;
}

namespace {

// The fraction numerator/denominator in lowest terms with a positive
// denominator; false when the denominator is 0 or a part leaves the limit.
bool Reduce(Int& numerator, Int& denominator)
{
    if (denominator == 0 || !Within(numerator) || !Within(denominator))
        return false;
    // The sign is kept in the numerator alone, which the comparisons and the rounding rely on:
    // -6/-4 becomes 6/4 and then 3/2.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Int g = Gcd(numerator, denominator);
    if (g > 1) {
        numerator /= g;
        denominator /= g;
    }
    return true;
}

} // namespace

CArithmeticEvaluator::Operand CArithmeticEvaluator::FromToken(const QByteArray& token)
{
    const double number = ParseDecimalNumber(QString::fromLatin1(token));
    // Digits with at most one point are the decimal they write; anything else
    // ("1.2.3", ".") is only the double ParseDecimalNumber reads.
    if (token.count('.') > 1 || token.count('.') == token.size())
        return FromDouble(number);
    Operand value;
    value.number = number;
    Int numerator = 0;
    Int denominator = 1;
    bool fraction = false;
    // Each digit shifts the numerator, and after the point the denominator as well: "12.50"
    // collects 1250/100, which Reduce brings to 25/2. A number too long for the limit falls back
    // to its double.
    for (const char c : token) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (!Times(numerator, 10, numerator) || (fraction && !Times(denominator, 10, denominator)))
            return FromDouble(number);
        // Adding the digit may step just past the limit, far from the end of the type; Reduce
        // tests the limit again below.
        numerator += c - '0';
    }
    if (!Reduce(numerator, denominator))
        return FromDouble(number);
    value.numerator = numerator;
    value.denominator = denominator;
    return value;
}

void CArithmeticEvaluator::Negate(Operand& value)
{
    value.number = -value.number;
    value.numerator = -value.numerator;
}

void CArithmeticEvaluator::Add(Operand& value, const Operand& operand, bool subtract)
{
    // The double is computed alongside the fraction at every step, so a usable value remains when
    // exactness is lost.
    value.number = subtract ? value.number - operand.number : value.number + operand.number;
    if (!value.exact || !operand.exact) {
        value.exact = false;
        return;
    }
    // Dividing by the common factor first keeps the products small. For 1/6 + 1/4 the factor is 2,
    // giving 2 + 3 over 12 instead of 4 + 6 over 24.
    const Int g = Gcd(value.denominator, operand.denominator);
    Int left = 0, right = 0, denominator = 0;
    if (!Times(value.numerator, operand.denominator / g, left) || !Times(operand.numerator, value.denominator / g, right)
        || !Times(value.denominator / g, operand.denominator, denominator)) {
        value.exact = false;
        return;
    }
    Int numerator = subtract ? left - right : left + right;
    if (!Reduce(numerator, denominator)) {
        value.exact = false;
        return;
    }
    value.numerator = numerator;
    value.denominator = denominator;
}

void CArithmeticEvaluator::Multiply(Operand& value, const Operand& operand)
{
    value.number *= operand.number;
    if (!value.exact || !operand.exact) {
        value.exact = false;
        return;
    }
    // Cancelling crosswise before multiplying avoids leaving the limit needlessly: 4/9 * 3/8 has
    // the factors 4 and 3 and becomes 1/3 * 1/2 = 1/6. Neither factor can be 0, because
    // denominators are not.
    const Int g1 = Gcd(value.numerator, operand.denominator);
    const Int g2 = Gcd(operand.numerator, value.denominator);
    Int numerator = 0, denominator = 0;
    if (!Times(value.numerator / g1, operand.numerator / g2, numerator)
        || !Times(value.denominator / g2, operand.denominator / g1, denominator) || !Reduce(numerator, denominator)) {
        value.exact = false;
        return;
    }
    // The parts are stored only after both are computed, since Power passes the same object as
    // value and operand to square it.
    value.numerator = numerator;
    value.denominator = denominator;
}

void CArithmeticEvaluator::Divide(Operand& value, const Operand& operand)
{
    // Taken before the fraction work, because Multiply overwrites value.number with a product by
    // the reciprocal, whose own number is not set. The last line of the function puts the quotient
    // back.
    const double number = value.number / operand.number;
    if (!operand.exact || operand.numerator == 0) {
        // A division by zero is the double's infinity or not-a-number.
        value.number = number;
        value.exact = false;
        return;
    }
    Operand reciprocal;
    reciprocal.numerator = operand.denominator;
    reciprocal.denominator = operand.numerator;
    // Turning a negative fraction over puts the sign below the line: -3/4 gives 4/-3, which must
    // become -4/3 to keep the denominator positive.
    if (reciprocal.denominator < 0) {
        reciprocal.numerator = -reciprocal.numerator;
        reciprocal.denominator = -reciprocal.denominator;
    }
    Multiply(value, reciprocal);
    value.number = number;
}

void CArithmeticEvaluator::Remainder(Operand& value, const Operand& operand)
{
    const double number = std::fmod(value.number, operand.number);
    if (!value.exact || !operand.exact || operand.numerator == 0) {
        value.number = number;
        value.exact = false;
        return;
    }
    // value - q * operand, q the quotient cut toward zero (the sign of the
    // remainder is the left operand's, as fmod's).
    Int top = 0, bottom = 0;
    // The quotient of two fractions is top over bottom. For 7.5 % 2 that is 15/4, cut to 3, and
    // 15/2 - 3 * 2 leaves 3/2. For -7 % 3 it is -2, leaving -1.
    if (!Times(value.numerator, operand.denominator, top) || !Times(value.denominator, operand.numerator, bottom)) {
        value.number = number;
        value.exact = false;
        return;
    }
    Operand quotient;
    quotient.numerator = top / bottom;
    Multiply(quotient, operand);
    Add(value, quotient, true);
    // Multiply and Add changed the double on the way, so fmod's result is restored here.
    value.number = number;
}

void CArithmeticEvaluator::Power(Operand& value, const Operand& exponent)
{
    const double number = std::pow(value.number, exponent.number);
    constexpr Int kMostExponent = 1 << 16;
    // Only whole exponents up to 65536 in magnitude are raised exactly. Zero to a negative power
    // would divide by zero, so it is left to std::pow with the rest.
    if (!value.exact || !exponent.exact || exponent.denominator != 1 || Magnitude(exponent.numerator) > kMostExponent
        || (value.numerator == 0 && exponent.numerator < 0)) {
        value.number = number;
        value.exact = false;
        return;
    }
    Operand base = value;
    Operand result; // 1
    result.numerator = 1;
    // Squares the base once per binary digit of the exponent and multiplies in those whose digit
    // is 1: 3^5 takes 3, skips 9 and takes 81, giving 243.
    for (Int n = Magnitude(exponent.numerator); n > 0 && result.exact; n >>= 1) {
        if (n & 1)
            Multiply(result, base);
        // No squaring after the last digit: 2^64 would otherwise compute 2^128, leave the limit
        // and lose an exact result that is already complete.
        if (n > 1)
            Multiply(base, base);
        // A further digit always remains after a squaring, so an inexact base would reach the
        // result anyway; marking it now ends the loop.
        if (!base.exact)
            result.exact = false;
    }
    // The result cannot be 0 here, as a zero base with a negative exponent was turned away above.
    // 2^-3 becomes 1 / 8.
    if (result.exact && exponent.numerator < 0) {
        Operand one;
        one.numerator = 1;
        Divide(one, result);
        result = one;
    }
    result.number = number;
    value = result;
}

// ---- entry points -----------------------------------------------------------

CArithmeticEvaluator::Operand CArithmeticEvaluator::Evaluate(QByteArray text)
{
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    // Folding ASCII letters makes names case-insensitive, and the scanner knows only lower-case
    // ones.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    // Text, cursor and nesting start afresh, but m_variables is kept, so after "a=2" a later "a*3"
    // on the same evaluator gives 6. The grammar functions expect the current token to be read
    // already, hence the GetToken before the first of them.
    m_text = std::move(text);
    m_cursor = 0;
    m_nesting = 0;
    Operand value;
    GetToken();
    EvalAssignment(value);
    return value;
}

void CArithmeticEvaluator::EvaluateExpression(QByteArray text, double& value)
{
    value = Evaluate(std::move(text)).number;
}

QString CArithmeticEvaluator::EvaluateExpressionText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // A character outside ASCII becomes "?", which no rule of the scanner accepts, so the
    // expression ends there.
    for (QChar c : text)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    const Operand result = Evaluate(bytes);
    if (result.exact) {
        // The exact value rounded to hundredths half away from zero.
        Int hundredths = 0;
        const Int magnitude = Magnitude(result.numerator);
        // Scaling by 100 can overflow although the fraction is within its limit; the double's path
        // below then writes the result.
        if (!__builtin_mul_overflow(magnitude, Int(100), &hundredths)) {
            Int rounded = hundredths / result.denominator;
            // Compares twice the rest with the denominator, so no half is lost: 1.005 is 201/200,
            // 20100 / 200 leaves 100, and the result is "1.01", although the nearest double lies
            // below 1.005.
            if ((hundredths % result.denominator) * 2 >= result.denominator)
                ++rounded;
            // A negative value that rounds to zero loses its sign: -0.004 is written "0.00".
            const bool negative = result.numerator < 0 && rounded != 0;
            return (negative ? QStringLiteral("-") : QString()) + Digits(rounded / 100) + QLatin1Char('.')
                   + Digits(rounded % 100).rightJustified(2, QLatin1Char('0'));
        }
    }
    const double value = result.number;
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // A value no fraction states (a function's, or one whose integers grew
    // past the limit): the double's shortest decimal text, rounded to
    // hundredths half away from zero as a typed sum is.
    char digits[400];
    // Fixed notation can need over 300 digits on either side of the point, which the buffer's size
    // allows for.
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

// Returns 0 for an unknown name too; HasVariable tells that from a stored 0. Both compare names
// exactly, and Evaluate stores them in lower case.
double CArithmeticEvaluator::VariableValue(const QByteArray& name) const
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? 0.0 : it->second.number;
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
    // The kind is tested as well as the character, and the size before at(0), since the token is
    // empty at the end of the text.
    return m_tokenKind == TokenKind::Delimiter && m_token.size() == 1 && m_token.at(0) == c;
}

// Reads one token and leaves the cursor on the next character that is not blank. EvalAssignment
// and EvalPrimary look at that character for "=" or "(", so the blanks after a token have to be
// skipped here too.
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

void CArithmeticEvaluator::EvalAssignment(Operand& value)
{
    if (m_tokenKind == TokenKind::Name && m_cursor < m_text.size() && m_text.at(m_cursor) == '=') {
        // Copied because the next GetToken replaces m_token.
        const QByteArray name = m_token;
        GetToken(); // the "="
        GetToken(); // the first token of the right side
        // Nothing after the "=" removes the variable and leaves value as the caller passed it.
        if (m_token.isEmpty()) {
            m_variables.erase(name);
            return;
        }
        EvalSum(value);
        // The whole operand is stored, so a variable set to 0.1 stays exactly 1/10 in later
        // expressions. Parentheses lead back to this function: "a=(b=3)+1" stores 3 in b and 4 in
        // a.
        m_variables[name] = value;
        return;
    }
    EvalSum(value);
}

void CArithmeticEvaluator::EvalSum(Operand& value)
{
    EvalProduct(value);
    // The loop groups from the left, so 10-4-3 is 3. EvalProduct has already taken any stronger
    // operators next to each operand.
    while (TokenIs('+') || TokenIs('-')) {
        const char op = m_token.at(0);
        GetToken();
        Operand operand;
        EvalProduct(operand);
        Add(value, operand, op == '-');
    }
}

void CArithmeticEvaluator::EvalProduct(Operand& value)
{
    EvalPower(value);
    while (TokenIs('*') || TokenIs('/') || TokenIs('%')) {
        const char op = m_token.at(0);
        GetToken();
        Operand operand;
        EvalPower(operand);
        if (op == '*')
            Multiply(value, operand);
        else if (op == '/')
            Divide(value, operand);
        else
            Remainder(value, operand);
    }
}

void CArithmeticEvaluator::EvalPower(Operand& value)
{
    // The sign belongs to the base, so -2^2 is 4, and the exponent may have one too: 2^-1 is 0.5.
    EvalSigned(value);
    if (TokenIs('^')) {
        GetToken();
        Operand exponent;
        EvalSigned(exponent);
        Power(value, exponent);
    }
}

void CArithmeticEvaluator::EvalSigned(Operand& value)
{
    char sign = 0;
    if (TokenIs('+') || TokenIs('-')) {
        sign = m_token.at(0);
        GetToken();
    }
    EvalPrimary(value);
    if (sign == '-')
        Negate(value);
}

void CArithmeticEvaluator::EvalPrimary(Operand& value)
{
    if (TokenIs('(')) {
        // Limits the recursion. The "(" stays the current token, and as it is no operator the
        // loops of the callers end one after another.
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
        value = FromToken(m_token);
        GetToken();
        return;
    }
    if (m_tokenKind != TokenKind::Name)
        return; // no value, nothing scanned

    if (m_cursor < m_text.size() && m_text.at(m_cursor) == '(') {
        // Looked up before GetToken, which replaces the name with the "(".
        const Function* function = FindFunction(m_token);
        GetToken(); // the name
        if (function == nullptr || m_nesting >= kMaxNesting)
            return; // the expression ends at the "("
        ++m_nesting;
        GetToken(); // the "("
        Operand argument;
        EvalAssignment(argument);
        GetToken(); // the ")" or whatever stands there
        --m_nesting;
        if (function == &kFunctions[kAbsFunction] && argument.exact) {
            // The magnitude of an exact value is exact.
            value = argument;
            value.number = function->apply(argument.number);
            value.numerator = Magnitude(argument.numerator);
            return;
        }
        value = FromDouble(function->apply(argument.number));
        return;
    }

    // Read into a separate operand, so that an unknown name leaves value untouched; the name
    // itself is skipped either way.
    Operand named;
    if (ReadName(m_token, named))
        value = named;
    GetToken();
}

bool CArithmeticEvaluator::ReadName(const QByteArray& name, Operand& value) const
{
    if (name.startsWith('_'))
        return false;
    // Variables come before constants, so "pi=3" replaces pi until "pi=" removes the variable
    // again.
    const auto it = m_variables.find(name);
    if (it != m_variables.end()) {
        value = it->second;
        return true;
    }
    for (const Constant& constant : kConstants) {
        if (name == constant.name) {
            value = FromDouble(constant.value);
            return true;
        }
    }
    return false;
}
