// Number texts as figures: integer and fraction parts, formatted amounts, and
// the number in words in the field's language.
#include "fields/numberwords.h"
#include "fields/numberwords_p.h"
#include "fields/fieldtext.h"
#include "model/numbertext.h"
#include "model/usersettings.h"

#include <QRegularExpression>
#include <map>
#include <utility>
#include <vector>

namespace numberwords_detail {

namespace {

// Characters that may follow a grouped number: not a digit, separator, sign,
// currency mark, letter or colon (a word needs a blank before it).
const QString kGroupedEnd = QStringLiteral("(?![0-9.,$\\-:\\p{L}])");

// The pattern of a number grouped by `group` with a fraction after one of the
// characters of `fraction`; made once for each pair.
const QRegularExpression& GroupedPattern(QChar group, const QString& fraction)
{
    thread_local std::map<std::pair<char16_t, QString>, QRegularExpression> patterns;
    const auto key = std::make_pair(group.unicode(), fraction);
    auto found = patterns.find(key);
    if (found == patterns.end()) {
        const QString pattern = QStringLiteral("^(-?\\$?[0-9]{1,3})((?:%1[0-9]{3})+)((?:[%2])[0-9]*)?")
                                    .arg(QRegularExpression::escape(QString(group)),
                                         QRegularExpression::escape(fraction))
                                + kGroupedEnd;
        found = patterns.emplace(key, QRegularExpression(pattern)).first;
    }
    return found->second;
}

} // namespace

QString ReadGroupedNumber(const QString& text, int* consumed)
{
    return ReadGroupedNumber(text, QChar(g_userSettings.decimalSeparator), QChar(g_userSettings.thousandsSeparator),
                             consumed);
}

QString ReadGroupedNumber(const QString& text, QChar decimal, QChar thousands, int* consumed)
{
    if (consumed)
        *consumed = 0;
    // Blanks of every kind group thousands whatever the settings name; a
    // fraction after them takes a comma or a point.
    static const QRegularExpression byBlanks(QStringLiteral(
        "^(-?\\$?[0-9]{1,3})((?:(?: |\\x{00A0}|\\x{202F}|&nbsp;)[0-9]{3})+)([,.][0-9]*)?(?![0-9.,$-])"));
    QRegularExpressionMatch match = byBlanks.match(text);
    if (match.hasMatch()) {
        if (consumed)
            *consumed = int(match.capturedLength(0));
        QString groups = match.captured(2);
        groups.remove(QStringLiteral("&nbsp;"));
        static const QRegularExpression separators(QStringLiteral("[ \\x{00A0}\\x{202F}]"));
        groups.remove(separators);
        return match.captured(1) + groups + match.captured(3);
    }
    // Groups of three digits by points (a comma before the fraction) or by
    // commas (a point before the fraction). Two separators of one kind, or a
    // separator of the other kind after them, can only be groups. One group
    // alone («1.234», «1,234») is a group when the settings name that
    // character as the thousands separator and not as the decimal one;
    // otherwise it is the decimal separator («1,234» is one and 234
    // thousandths with the default settings). The settings' own thousands
    // separator (an apostrophe, say) groups in the same way.
    struct Grouping {
        QChar group;
        QString fraction; // characters that may start the fraction
    };
    std::vector<Grouping> groupings = {{QLatin1Char('.'), QStringLiteral(",")},
                                       {QLatin1Char(','), QStringLiteral(".")}};
    if (!thousands.isNull() && thousands != decimal && thousands != QLatin1Char('<') && !thousands.isSpace()
        && thousands != QLatin1Char('.') && thousands != QLatin1Char(',') && !thousands.isDigit()
        && thousands != QLatin1Char('-') && thousands != QLatin1Char('$'))
        groupings.push_back({thousands, QStringLiteral(",.")});
    for (const Grouping& g : groupings) {
        const bool oneGroupIsGroup = g.group == thousands && g.group != decimal;
        match = GroupedPattern(g.group, g.fraction).match(text);
        if (!match.hasMatch())
            continue;
        const QString groups = match.captured(2);
        const bool hasFraction = match.capturedLength(3) > 0;
        const int groupCount = int(groups.count(g.group));
        if (groupCount < 2 && !hasFraction && !oneGroupIsGroup)
            continue;
        if (consumed)
            *consumed = int(match.capturedLength(0));
        return match.captured(1) + QString(groups).remove(g.group) + match.captured(3);
    }
    return QString();
}

QString NumberToken(QString text)
{
    text.remove(QLatin1Char('"'));
    // Only a digit, a sign, "$", "," or "." starts a number.
    if (text.isEmpty() || !(text.at(0).isDigit() || QStringView(u"-$,.").contains(text.at(0))))
        return QString();
    // "0 %" marks a text that is no number (a percentage).
    if (!text.contains(QStringLiteral("0 %"))) {
        // A number grouped by blanks starts with a number that FindNumberEnd
        // finds (its first group), so the value counts as a number: it is read
        // whole and whatever follows it ("150 000 руб.") is ignored.
        const QString grouped = ReadGroupedNumber(text);
        if (!grouped.isEmpty())
            return grouped;
    }
    const int end = FindNumberEnd(text, 0);
    if (end < 0)
        return QString();
    const QString token = text.left(end + 1);
    // Points and commas that no grouping above explains: the separator before
    // the fraction is the last comma, or the last point when there is no
    // comma; every one before it must close a group of three digits. A token
    // where they do not (‹12,34,567.5›, ‹1,2,3›) is no number, so that it is
    // never read as another, smaller amount.
    int separator = int(token.lastIndexOf(QLatin1Char(',')));
    if (separator < 0)
        separator = int(token.lastIndexOf(QLatin1Char('.')));
    if (separator < 0)
        return token;
    const QString fraction = token.mid(separator + 1);
    if (fraction.contains(QLatin1Char('.')) || fraction.contains(QLatin1Char(',')))
        return QString();
    const QString integer = token.left(separator);
    if (!integer.contains(QLatin1Char('.')) && !integer.contains(QLatin1Char(',')))
        return token;
    static const QRegularExpression groups(QStringLiteral("^-?\\$?[0-9]{1,3}(?:[.,][0-9]{3})+$"));
    return groups.match(integer).hasMatch() ? token : QString();
}

bool IsDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool HasDigit(const QString& text) { return fieldtext::HasDigit(text); }

bool IsZeros(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString StripLeadingZeros(const QString& digits)
{
    int i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

bool TakeSign(QString& text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
        return true;
    }
    return false;
}

QString CutAtPoint(const QString& text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? text : text.left(point);
}

QString CollapseBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !result.isEmpty())
            result += QLatin1Char(' ');
        blank = false;
        result += c;
    }
    return result;
}

QString SeparatorMarkup(QChar c)
{
    switch (c.unicode()) {
    case u'<': return QStringLiteral("&nbsp;");
    case u'&': return QStringLiteral("&amp;");
    case u'>': return QStringLiteral("&gt;");
    case u'"': return QStringLiteral("&quot;");
    default: return QString(c);
    }
}

bool RoundToHundredths(QString& integer, QString& fraction, bool& negative)
{
    if (!(integer.isEmpty() || IsDigits(integer)) || !(fraction.isEmpty() || IsDigits(fraction)))
        return false;
    QString digits = (integer.isEmpty() ? QStringLiteral("0") : integer) + MakeTwoDigitFraction(fraction);
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    integer = StripLeadingZeros(digits.left(digits.size() - 2));
    fraction = digits.right(2);
    if (integer.isEmpty() && IsZeros(fraction))
        negative = false;
    return true;
}

NumberParts RoundedAmount(NumberParts number)
{
    if (!number.valid || !number.readable)
        return number;
    const bool cut = number.fraction.size() > 2;
    if (RoundToHundredths(number.integer, number.fraction, number.negative) && cut) {
        // Figures that stand for words the words cannot state are the rounded ones too.
        const QChar separator = number.token.contains(QLatin1Char(',')) || !number.token.contains(QLatin1Char('.'))
                                    ? QLatin1Char(',')
                                    : QLatin1Char('.');
        number.token = (number.negative ? QStringLiteral("-") : QString())
                       + (number.integer.isEmpty() ? QStringLiteral("0") : number.integer) + separator
                       + number.fraction;
    }
    return number;
}

NumberParts ReadNumber(const QString& text)
{
    NumberParts parts;
    parts.token = NumberToken(text);
    if (parts.token.isEmpty())
        return parts;
    QString integer = CParserNumbers::GetIntegerPart(parts.token);
    QString fraction = CParserNumbers::GetFractionPart(parts.token);
    integer.remove(QLatin1Char(' '));
    fraction.remove(QLatin1Char(' ')).remove(QLatin1Char('$'));
    parts.negative = TakeSign(integer);
    parts.integer = integer;
    parts.fraction = fraction;
    // A token without any digit ("-", "$", ",") is no number.
    if (!HasDigit(parts.token))
        return parts;
    parts.valid = true;
    parts.readable = (integer.isEmpty() || IsDigits(integer)) && (fraction.isEmpty() || IsDigits(fraction));
    return parts;
}

} // namespace numberwords_detail

using namespace numberwords_detail;

bool CParserNumbers::IsNumberText(QString text) { return !NumberToken(std::move(text)).isEmpty(); }

namespace {

// Why a text that is no whole number is refused.
NumberRefusal ClassifyRefusal(const QString& text, QChar thousands, QChar* stray)
{
    if (!HasDigit(text))
        return NumberRefusal::NoDigits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-')) {
            if (i != 0)
                return NumberRefusal::Sign;
            continue;
        }
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringView(u" .,$\u00A0\u202F").contains(c)
            || (c == thousands && !thousands.isNull()))
            continue;
        if (QStringView(text).mid(i).startsWith(QLatin1String("&nbsp;"))) {
            i += 5;
            continue;
        }
        *stray = c;
        return NumberRefusal::Stray;
    }
    return NumberRefusal::Grouping;
}

// The text without a rouble word after the sum («1 500 руб.», «1500р.»,
// «1 500 ₽»), trimmed.
QString WithoutRoubleWord(QString text)
{
    static const QRegularExpression currency(
        QStringLiteral("(?:\\s|&nbsp;)*(?:руб(?:\\.|лей|ля|ль)?|р\\.|\\x{20BD})$"),
        QRegularExpression::CaseInsensitiveOption);
    text.remove(currency);
    return text.trimmed();
}

} // namespace

QString CParserNumbers::FoldDigits(const QString& text)
{
    bool plain = true;
    for (QChar c : text)
        if (c.unicode() > 0x7F) {
            plain = false;
            break;
        }
    if (plain)
        return text;
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (code > 0x7F && QChar::category(code) == QChar::Number_DecimalDigit) {
            const int value = QChar::digitValue(code);
            if (value >= 0 && value <= 9) {
                folded += QChar(u'0' + value);
                i += length - 1;
                continue;
            }
        }
        folded += text.mid(i, length);
        i += length - 1;
    }
    return folded;
}

NumberReading CParserNumbers::ReadWholeNumber(const QString& text, QChar decimal, QChar thousands, NumberUse use)
{
    NumberReading reading;
    reading.use = use;
    QString whole = FoldDigits(text).trimmed();
    if (whole.isEmpty())
        return reading;
    if (use == NumberUse::Amount) {
        whole = WithoutRoubleWord(whole);
        if (whole.isEmpty()) {
            reading.refusal = NumberRefusal::NoDigits;
            return reading;
        }
    }
    // Grouped thousands as the number formats read them, when they take the
    // whole text; otherwise plain digits.
    int consumed = 0;
    const QString grouped = ReadGroupedNumber(whole, decimal, thousands, &consumed);
    const QString plain = !grouped.isEmpty() && consumed == whole.size() ? grouped : whole;
    // «,75» is 0,75, as the page writes it; «5,» is 5.
    static const QRegularExpression number(QStringLiteral("^(-?)\\$?([0-9]*)(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch match = number.match(plain);
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0)) {
        reading.refusal = ClassifyRefusal(whole, thousands, &reading.stray);
        return reading;
    }
    reading.integer = StripLeadingZeros(match.captured(2));
    if (reading.integer.isEmpty())
        reading.integer = QStringLiteral("0");
    reading.fraction = match.captured(3);
    // «-0» and «-0,00» are zero, which has no sign.
    reading.negative = match.capturedLength(1) > 0 && !(reading.integer == QLatin1String("0") && IsZeros(reading.fraction));
    const int fractionLimit = use == NumberUse::Amount ? kAmountMaxFractionDigits : kWholeNumberMaxFractionDigits;
    if (reading.integer.size() > kWholeNumberMaxDigits)
        reading.refusal = NumberRefusal::TooLarge;
    else if (reading.fraction.size() > fractionLimit)
        reading.refusal = NumberRefusal::Fraction;
    else
        reading.refusal = NumberRefusal::None;
    return reading;
}

NumberReading CParserNumbers::ReadWholeNumber(const QString& text, NumberUse use)
{
    return ReadWholeNumber(text, QChar(g_userSettings.decimalSeparator), QChar(g_userSettings.thousandsSeparator),
                           use);
}

std::optional<qint64> CParserNumbers::ReadFieldInteger(const QString& field, const QString& text, qint64 least,
                                                      qint64 most, QString* refusal)
{
    const NumberReading reading = ReadWholeNumber(text);
    if (reading.refusal == NumberRefusal::Empty) {
        if (refusal)
            *refusal = QStringLiteral("«%1»: поле пусто. Введите число от %2 до %3.").arg(field).arg(least).arg(most);
        return std::nullopt;
    }
    QString why;
    if (!reading.Ok())
        why = reading.refusal == NumberRefusal::TooLarge
                  ? QStringLiteral("оно должно быть от %1 до %2").arg(least).arg(most)
                  : reading.Reason();
    else if (!reading.fraction.isEmpty())
        why = QStringLiteral("здесь нужно целое число, без дробной части");
    if (why.isEmpty()) {
        // At most kWholeNumberMaxDigits (12) digits: the value fits.
        const qint64 magnitude = reading.integer.toLongLong();
        const qint64 value = reading.negative ? -magnitude : magnitude;
        if (value >= least && value <= most)
            return value;
        why = QStringLiteral("оно должно быть от %1 до %2").arg(least).arg(most);
    }
    if (refusal)
        *refusal = QStringLiteral("«%1»: «%2» не подходит: %3.").arg(field, text.trimmed(), why);
    return std::nullopt;
}

QString NumberReading::PlainText(QChar decimal) const
{
    if (!Ok())
        return QString();
    return (negative ? QStringLiteral("-") : QString()) + integer
           + (fraction.isEmpty() ? QString() : decimal + fraction);
}

QString CParserNumbers::NumberAnswerText(const QString& text)
{
    const NumberReading reading = ReadWholeNumber(text);
    if (!reading.Ok())
        return text;
    const QString trimmed = FoldDigits(text).trimmed();
    // What the number formats read of the text as it stands.
    QString integer = GetIntegerPart(trimmed);
    const bool negative = TakeSign(integer);
    integer = StripLeadingZeros(integer);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    const QString fraction = GetFractionPart(trimmed);
    const bool same = negative == reading.negative && integer == reading.integer
                      && fraction == (reading.fraction.isEmpty() ? QStringLiteral("0") : reading.fraction);
    if (same)
        return trimmed;
    const QChar decimal(g_userSettings.decimalSeparator);
    return reading.PlainText(decimal == QLatin1Char('.') ? decimal : QLatin1Char(','));
}

QString CParserNumbers::AmountInKopecks(const QString& text)
{
    NumberReading reading = ReadWholeNumber(text);
    if (!reading.Ok() || reading.fraction.size() <= kAmountMaxFractionDigits)
        return text;
    RoundToHundredths(reading.integer, reading.fraction, reading.negative);
    if (reading.integer.isEmpty())
        reading.integer = QStringLiteral("0");
    const QChar decimal(g_userSettings.decimalSeparator);
    return reading.PlainText(decimal == QLatin1Char('.') ? decimal : QLatin1Char(','));
}

NumberReading CParserNumbers::ReadMoney(const QString& text)
{
    NumberReading reading = ReadWholeNumber(text, NumberUse::Amount);
    // More digits than kopecks are rounded, never refused.
    if (reading.refusal == NumberRefusal::Fraction)
        reading.refusal = NumberRefusal::None;
    if (!reading.Ok())
        return reading;
    RoundToHundredths(reading.integer, reading.fraction, reading.negative);
    if (reading.integer.isEmpty())
        reading.integer = QStringLiteral("0");
    if (reading.integer.size() > kWholeNumberMaxDigits)
        reading.refusal = NumberRefusal::TooLarge;
    else if (reading.negative)
        reading.refusal = NumberRefusal::Negative;
    return reading;
}

QString CParserNumbers::MoneyAnswerText(const QString& text)
{
    const NumberReading money = ReadMoney(text);
    if (!money.Ok())
        return text;
    const QString kept = AmountInKopecks(NumberAnswerText(WithoutRoubleWord(FoldDigits(text).trimmed())));
    // What the number formats could not read alike (a fraction longer than
    // a number keeps) is written plainly.
    if (ReadWholeNumber(kept, NumberUse::Amount).Ok())
        return kept;
    const QChar decimal(g_userSettings.decimalSeparator);
    return money.PlainText(decimal == QLatin1Char('.') ? decimal : QLatin1Char(','));
}

QString CParserNumbers::MoneyRefusal(const QString& where, const QString& text, const NumberReading& reading)
{
    return QStringLiteral("«%1» не подходит как сумма для %2: %3.\n\nВведите сумму от 0 до 999 999 999 999,99, "
                          "например %4.")
        .arg(text.trimmed(), where, reading.Reason(), NumberExample());
}

QString CParserNumbers::NumberExample()
{
    const QChar decimal(g_userSettings.decimalSeparator);
    const QChar point = decimal == QLatin1Char('.') ? decimal : QLatin1Char(',');
    QChar group(g_userSettings.thousandsSeparator);
    if (group == QLatin1Char('<'))
        group = QLatin1Char(' ');
    return QStringLiteral("1") + (group.isNull() ? QString() : QString(group)) + QStringLiteral("234") + point
           + QStringLiteral("56");
}

double NumberReading::Value() const
{
    if (!Ok())
        return 0;
    const QString text = (negative ? QStringLiteral("-") : QString()) + integer
                         + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    return text.toDouble();
}

qint64 NumberReading::Hundredths() const
{
    if (!Ok())
        return 0;
    const qint64 hundredths = integer.toLongLong() * 100 + MakeTwoDigitFraction(fraction).toLongLong();
    return negative ? -hundredths : hundredths;
}

QString NumberReading::Reason() const
{
    switch (refusal) {
    case NumberRefusal::None: return QString();
    case NumberRefusal::Empty: return QStringLiteral("ответ пуст");
    case NumberRefusal::NoDigits: return QStringLiteral("в нём нет цифр");
    case NumberRefusal::Sign: return QStringLiteral("минус стоит не перед цифрами или не один");
    case NumberRefusal::Stray:
        return stray.isLetter() ? QStringLiteral("в нём есть буквы, а число пишут цифрами, без слов и единиц")
                                : QStringLiteral("в нём есть знак «%1», которого в числе не бывает").arg(stray);
    case NumberRefusal::Grouping:
        return QStringLiteral("цифры разбиты на группы не по три или в нём больше одного десятичного разделителя");
    case NumberRefusal::TooLarge:
        return use == NumberUse::Amount
                   ? QStringLiteral("оно больше 999 999 999 999,99: такой суммы не хранит реестр")
                   : QStringLiteral("в нём больше %1 цифр до запятой: такого числа не пишут прописью")
                         .arg(kWholeNumberMaxDigits);
    case NumberRefusal::Fraction:
        return use == NumberUse::Amount
                   ? QStringLiteral("в нём больше двух цифр после запятой: сумму хранят в копейках")
                   : QStringLiteral("в нём больше %1 цифры после запятой: такой дроби не пишут прописью")
                         .arg(kWholeNumberMaxFractionDigits);
    case NumberRefusal::Negative: return QStringLiteral("сумма не бывает меньше нуля");
    }
    return QString();
}

QString NumberReading::ReasonInEnglish() const
{
    switch (refusal) {
    case NumberRefusal::None: return QString();
    case NumberRefusal::Empty: return QStringLiteral("it is empty");
    case NumberRefusal::NoDigits: return QStringLiteral("it has no digits");
    case NumberRefusal::Sign: return QStringLiteral("a minus stands elsewhere than once before the digits");
    case NumberRefusal::Stray:
        return stray.isLetter() ? QStringLiteral("it holds letters; a number is written in figures, without words "
                                                 "or units")
                                : QStringLiteral("it holds \"%1\", which no number holds").arg(stray);
    case NumberRefusal::Grouping:
        return QStringLiteral("its digits are not grouped by three, or it has more than one decimal separator");
    case NumberRefusal::TooLarge:
        return use == NumberUse::Amount
                   ? QStringLiteral("it is larger than 999 999 999 999,99, the most a register price holds")
                   : QStringLiteral("its whole part has more than %1 digits, more than a number in words holds")
                         .arg(kWholeNumberMaxDigits);
    case NumberRefusal::Fraction:
        return use == NumberUse::Amount
                   ? QStringLiteral("it has more than two digits after the point; a sum is kept in kopecks")
                   : QStringLiteral("it has more than %1 digits after the point, more than a fraction in words "
                                    "holds")
                         .arg(kWholeNumberMaxFractionDigits);
    case NumberRefusal::Negative: return QStringLiteral("it is below zero, which no sum of money is");
    }
    return QString();
}

QString CParserNumbers::UngroupedNumber(const QString& text, int* consumed)
{
    return ReadGroupedNumber(text, consumed);
}

QString CParserNumbers::GetIntegerPart(QString text)
{
    text.remove(QLatin1Char('$'));
    QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    int separator = token.lastIndexOf(QLatin1Char(','));
    if (separator < 0)
        separator = token.lastIndexOf(QLatin1Char('.'));
    if (separator >= 0)
        token.truncate(separator);
    token.remove(QLatin1Char('.'));
    token.remove(QLatin1Char(','));
    return token;
}

QString CParserNumbers::GetFractionPart(QString text)
{
    const QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    int separator = token.lastIndexOf(QLatin1Char(','));
    if (separator < 0)
        separator = token.lastIndexOf(QLatin1Char('.'));
    if (separator < 0)
        return QStringLiteral("0");
    return token.mid(separator + 1);
}

QString CParserNumbers::FormatAmount(QString text)
{
    const QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    QString integer = GetIntegerPart(token);

    // The sign stays in front of the digits; only the digits are grouped.
    bool negative = TakeSign(integer);
    QString fraction = GetFractionPart(token);
    RoundToHundredths(integer, fraction, negative);
    if (integer.isEmpty())
        integer = QStringLiteral("0");

    const QChar thousands(g_userSettings.thousandsSeparator);
    QChar decimal(g_userSettings.decimalSeparator);
    if (decimal.isNull())
        decimal = QLatin1Char(',');

    QString grouped;
    const int n = integer.size();
    for (int i = 0; i < n; ++i) {
        grouped += integer.at(i);
        const int fromRight = n - 1 - i; // characters still to come
        if (!thousands.isNull() && fromRight > 0 && fromRight % 3 == 0)
            grouped += SeparatorMarkup(thousands);
    }
    QString result;
    if (negative)
        result += QLatin1Char('-');
    result += grouped;
    result += SeparatorMarkup(decimal);
    result += MakeTwoDigitFraction(fraction);
    return result;
}

QString CParserNumbers::NumberToWords(QString text, int russianWords)
{
    // The number is read up to its first blank, so that a word after it
    // ("1000 рублей") does not make it no number; a number whose thousands are
    // grouped by blanks is read whole.
    text.remove(QLatin1Char('"'));
    const QString grouped = ReadGroupedNumber(text);
    if (!grouped.isEmpty()) {
        text = grouped;
    } else {
        const int blank = text.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            text.truncate(blank + 1);
    }
    if (russianWords == 1)
        return NumberToRussianWords(text, 0);
    return NumberToEnglishWords(text, 0);
}
