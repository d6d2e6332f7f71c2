// English numbers, sums and ordinals in words, and English title case.
#include "fields/numberwords.h"

#include <QStringList>

#include "fields/numberwords_p.h"
#include "model/numbertext.h"
#include "model/usersettings.h"
#include "model/wordtext.h"

using namespace numberwords_detail;

namespace {

// Indexed up to 19 because Cardinal moves a tens digit of 1 into the units: 13 arrives as tens 0,
// units 13. The empty entry at 0 lets the callers test a word for emptiness instead of testing the
// digit.
const char* const kEnglishUnits[20] = {
    "", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
    "eighteen", "nineteen"};
const char* const kEnglishTens[10] = {
    "", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kEnglishHundreds[10] = {
    "", "one hundred", "two hundred", "three hundred", "four hundred", "five hundred",
    "six hundred", "seven hundred", "eight hundred", "nine hundred"};
// Highest group first, matching groups 0 to 2 in Cardinal; the last three digits have no group
// word. The blanks on both sides separate a group word from its neighbours.
const char* const kGroupWords[3] = {" billion ", " million ", " thousand "};

const char* const kOrdinalOnes[10] = {
    "", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"};
const char* const kEnglishOrdinalTeens[10] = {
    "tenth", "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth", "sixteenth",
    "seventeenth", "eighteenth", "nineteenth"};
const char* const kEnglishOrdinalTens[10] = {
    "", "tenth", "twentieth", "thirtieth", "fortieth", "fiftieth", "sixtieth", "seventieth",
    "eightieth", "ninetieth"};

// Four groups of three digits. The arrays and loops in Cardinal are sized for exactly this, so
// raising it also needs more groups and more entries in kGroupWords.
constexpr int kMaxDigits = 12;

// The English words of the currencies the installation lists in Russian, by the
// Russian word for one unit: a sum in English words never takes Russian words
// («twenty-one roubles», not «twenty-one рублей»).
struct EnglishCurrency {
    // Must be written as EnglishCurrencyWords normalises the setting: lower case, single blanks,
    // "е" for "ё". An entry in another spelling would never match.
    const char16_t* russianUnit;
    const char* unit1;
    const char* unit5;
    const char* subunit1;
    const char* subunit5;
};

// The whole name is compared, so the order of entries does not matter: "доллар" does not catch
// "доллар сша". The English words are read as Latin-1, so a new entry must stay within that set.
constexpr EnglishCurrency kEnglishCurrencies[] = {
    {u"рубль", "rouble", "roubles", "kopeck", "kopecks"},
    {u"российский рубль", "rouble", "roubles", "kopeck", "kopecks"},
    {u"доллар сша", "US dollar", "US dollars", "cent", "cents"},
    {u"доллар", "dollar", "dollars", "cent", "cents"},
    {u"евро", "euro", "euros", "cent", "cents"},
    {u"гривна", "hryvnia", "hryvnias", "kopiyka", "kopiykas"},
    {u"тенге", "tenge", "tenge", "tiyn", "tiyn"},
    {u"белорусский рубль", "Belarusian rouble", "Belarusian roubles", "kopeck", "kopecks"},
    {u"фунт стерлингов", "pound sterling", "pounds sterling", "penny", "pence"},
    {u"юань", "yuan", "yuan", "fen", "fen"},
    {u"швейцарский франк", "Swiss franc", "Swiss francs", "centime", "centimes"},
};

bool HasCyrillic(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// The currency words of a sum in English: the user's words where they are not
// Russian ones, else the English words of the currency they name; a currency
// this does not know keeps the user's words.
struct SumCurrencyWords {
    QString unit1, unit5, subunit1, subunit5;
};

// One Cyrillic letter in any of the four forms leads to the table, but only unitForm1 is looked up
// there. A match replaces all four forms, including any the user wrote in Latin letters.
SumCurrencyWords EnglishCurrencyWords(const CUserSettings& s)
{
    SumCurrencyWords words{s.unitForm1, s.unitForm5, s.subunitForm1, s.subunitForm5};
    if (!HasCyrillic(s.unitForm1 + s.unitForm5 + s.subunitForm1 + s.subunitForm5))
        return words;
    const QString russian = s.unitForm1.simplified().toLower().replace(u'ё', u'е');
    for (const EnglishCurrency& c : kEnglishCurrencies) {
        if (russian == QStringView(c.russianUnit))
            return {QString::fromLatin1(c.unit1), QString::fromLatin1(c.unit5), QString::fromLatin1(c.subunit1),
                    QString::fromLatin1(c.subunit5)};
    }
    return words;
}

// Does no checking: the character must already be known to be an ASCII digit, since the result is
// used as a table index.
int EnglishDigit(QChar c) { return c.unicode() - u'0'; }

QString Word(const char* text) { return QString::fromLatin1(text); }

// Words of up to 12 digits (no sign); empty for zero.
QString Cardinal(QString digits)
{
    // Padding on the left lines the digits up with the fixed groups: "1105" becomes 000 000 001
    // 105. Digits past the twelfth would be silently ignored, so callers check the length first.
    while (digits.size() < kMaxDigits)
        digits.prepend(QLatin1Char('0'));
    int h[4], t[4], u[4];
    bool zero[4];
    for (int g = 0; g < 4; ++g) {
        h[g] = EnglishDigit(digits.at(3 * g));
        t[g] = EnglishDigit(digits.at(3 * g + 1));
        u[g] = EnglishDigit(digits.at(3 * g + 2));
        zero[g] = h[g] + t[g] + u[g] == 0;
        // Ten to nineteen are single words, so the tens are emptied and the units take the value.
        // This also prevents a hyphen, which needs both tens and units.
        if (t[g] == 1) {
            t[g] = 0;
            u[g] += 10;
        }
    }
    const bool lastEmpty = zero[3];
    QString result;
    for (int g = 0; g < 3; ++g) {
        if (zero[g])
            continue;
        const QString hundreds = Word(kEnglishHundreds[h[g]]);
        const QString tens = Word(kEnglishTens[t[g]]);
        const QString units = Word(kEnglishUnits[u[g]]);
        result += hundreds;
        if (!hundreds.isEmpty() && (!tens.isEmpty() || !units.isEmpty()))
            result += QStringLiteral(" and ");
        result += tens;
        if (!tens.isEmpty() && !units.isEmpty())
            result += QLatin1Char('-');
        result += units;
        result += Word(kGroupWords[g]);
        // Commas depend on the last group alone: 1105 gives "one thousand, one hundred and five",
        // while 1200000 gives "one million two hundred thousand". The blank ending the group word
        // is cut first so that the comma follows the word directly.
        if (!lastEmpty) {
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            result += QStringLiteral(", ");
        }
    }
    const QString hundreds = Word(kEnglishHundreds[h[3]]);
    const QString tens = Word(kEnglishTens[t[3]]);
    const QString units = Word(kEnglishUnits[u[3]]);
    // Lets a final group below one hundred take "and" after a higher group: 1005 gives "one
    // thousand, and five", but 5 alone stays "five".
    const bool higher = !zero[0] || !zero[1] || !zero[2];
    result += hundreds;
    if ((!tens.isEmpty() || !units.isEmpty()) && (!hundreds.isEmpty() || higher))
        result += QStringLiteral(" and ");
    result += tens;
    if (!tens.isEmpty() && !units.isEmpty())
        result += QLatin1Char('-');
    result += units;
    // The pieces bring their own blanks, so two can meet, as between ", " and " and ".
    return CollapseBlanks(result);
}

// Cardinal returns nothing for an empty text as well as for zeros, so both become "zero" here.
QString CardinalOrZero(const QString& digits)
{
    const QString words = Cardinal(digits);
    return words.isEmpty() ? QStringLiteral("zero") : words;
}

QString WithEnglishSign(bool negative, const QString& words)
{
    return negative ? QStringLiteral("minus ") + words : words;
}

// The ordinal of digits (no sign, no leading zeros, 1 to 12 digits, not zero).
QString Ordinal(const QString& n)
{
    // Only the last word becomes an ordinal. The digits it covers are replaced by zeros and the
    // rest goes through Cardinal: 121 is split into 120 and 1, giving "one hundred and
    // twenty-first", and 112 into 100 and 12, giving "one hundred twelfth".
    const int length = n.size();
    const int u = EnglishDigit(n.at(length - 1));
    const int t = length >= 2 ? EnglishDigit(n.at(length - 2)) : 0;
    if (t == 1) {
        const QString word = Word(kEnglishOrdinalTeens[u]);
        if (length >= 3)
            return Cardinal(n.left(length - 2) + QStringLiteral("00")) + QLatin1Char(' ') + word;
        return word;
    }
    if (t >= 2) {
        if (u != 0)
            return Cardinal(n.left(length - 1) + QLatin1Char('0')) + QLatin1Char('-') + Word(kOrdinalOnes[u]);
        const QString word = Word(kEnglishOrdinalTens[t]);
        if (length >= 3)
            return Cardinal(n.left(length - 2) + QStringLiteral("00")) + QLatin1Char(' ') + word;
        return word;
    }
    if (u != 0) {
        const QString word = Word(kOrdinalOnes[u]);
        if (length >= 2)
            return Cardinal(n.left(length - 1) + QLatin1Char('0')) + QLatin1Char(' ') + word;
        return word;
    }
    // Here the number ends in 00, so its last word is hundred, thousand, million or billion, and
    // each of these simply takes "th".
    return Cardinal(n) + QStringLiteral("th");
}

} // namespace

QString CParserNumbers::IntegerToEnglishWords(QString text, int)
{
    text = CutAtPoint(text.trimmed());
    QString digits = text;
    const bool negative = TakeSign(digits);
    if (!HasDigit(digits))
        return QString();
    if (!IsDigits(digits))
        return text; // not a number the words can state: the figures stay
    // Zeros are stripped before the length check, so padding does not count towards the limit. An
    // empty result means zero, which is returned without a sign even for "-0".
    digits = StripLeadingZeros(digits);
    if (digits.size() > kMaxDigits)
        return text;
    if (digits.isEmpty())
        return QStringLiteral("zero");
    return WithEnglishSign(negative, Cardinal(digits));
}

QString CParserNumbers::EnglishDecimalsToWords(QString digits)
{
    QStringList words;
    // Digits are named singly, so zeros keep their place; other characters are skipped.
    for (QChar c : digits) {
        if (c == QLatin1Char('0'))
            words << QStringLiteral("zero");
        else if (c > QLatin1Char('0') && c <= QLatin1Char('9'))
            words << Word(kEnglishUnits[EnglishDigit(c)]);
    }
    if (words.isEmpty())
        return QString();
    return QStringLiteral(" point ") + words.join(QLatin1Char(' '));
}

QString CParserNumbers::NumberToEnglishWords(QString text, int mode)
{
    // Money is rounded before it is split, so a carry reaches the units: 0,999 is worded as 1,00.
    const NumberParts number = mode == 1 ? RoundedAmount(ReadNumber(text)) : ReadNumber(text);
    if (!number.valid)
        return QString();
    if (mode == 2)
        return IntegerToEnglishWords(number.token);
    if (!number.readable)
        return number.token;
    const QString integer = StripLeadingZeros(number.integer);
    if (integer.size() > kMaxDigits)
        return number.token;
    const QString& fraction = number.fraction;

    if (mode == 0) {
        // The sign is dropped when the whole value is zero.
        if (fraction.isEmpty() || IsZeros(fraction))
            return WithEnglishSign(number.negative && !integer.isEmpty(), CardinalOrZero(integer));
        const QString whole = integer.isEmpty() ? QStringLiteral("nought") : Cardinal(integer);
        return WithEnglishSign(number.negative, whole + EnglishDecimalsToWords(fraction));
    }

    if (mode == 1) {
        const SumCurrencyWords s = EnglishCurrencyWords(g_userSettings);
        const QString cents = MakeTwoDigitFraction(fraction);
        const bool hasCents = cents != QStringLiteral("00");
        const bool negative = number.negative && (!integer.isEmpty() || hasCents);
        // Relies on the leading zeros being gone. Only exactly one takes the singular; 0 and 21
        // take the other form.
        const QString unit = integer == QStringLiteral("1") ? s.unit1 : s.unit5;
        if (!hasCents)
            return WithEnglishSign(negative, CardinalOrZero(integer) + QLatin1Char(' ') + unit);
        const QString subunit = cents == QStringLiteral("01") ? s.subunit1 : s.subunit5;
        const QString centWords = Cardinal(cents) + QLatin1Char(' ') + subunit;
        // Without whole units only the subunits are said: 0,50 gives "fifty cents".
        if (integer.isEmpty())
            return WithEnglishSign(negative, centWords);
        return WithEnglishSign(negative, Cardinal(integer) + QLatin1Char(' ') + unit + QStringLiteral(" and ") + centWords);
    }

    // Any other mode: the integer in words, the fraction digits as they are.
    return WithEnglishSign(number.negative && !integer.isEmpty(), CardinalOrZero(integer)) + fraction;
}

QString CParserNumbers::OrdinalToEnglishWords(QString text)
{
    const QString token = NumberToken(text);
    if (token.isEmpty())
        return QString();
    QString digits = GetIntegerPart(token);
    const bool negative = TakeSign(digits);
    if (digits.isEmpty())
        return QString();
    if (!IsDigits(digits))
        return token;
    digits = StripLeadingZeros(digits);
    // Ordinal requires a number other than zero, so zero must leave here.
    if (digits.isEmpty())
        return QString();
    if (digits.size() > kMaxDigits)
        return token;
    return WithEnglishSign(negative, Ordinal(digits));
}

QString CParserNumbers::CapitalizeEnglishTitle(QString text)
{
    return MakeEnglishTitleCase(text);
}
