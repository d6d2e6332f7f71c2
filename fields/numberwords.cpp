// Russian numbers, sums and ordinals in words.
#include "fields/numberwords.h"

#include <QStringList>

#include "fields/numberwords_p.h"
#include "declension/declension.h"
#include "model/numbertext.h"
#include "model/usersettings.h"

using namespace numberwords_detail;

namespace {

const char16_t* const kUnits[20] = {
    u"", u"один", u"два", u"три", u"четыре", u"пять", u"шесть", u"семь", u"восемь", u"девять",
    u"десять", u"одиннадцать", u"двенадцать", u"тринадцать", u"четырнадцать", u"пятнадцать",
    u"шестнадцать", u"семнадцать", u"восемнадцать", u"девятнадцать"};
const char16_t* const kTens[10] = {
    u"", u"десять", u"двадцать", u"тридцать", u"сорок", u"пятьдесят", u"шестьдесят",
    u"семьдесят", u"восемьдесят", u"девяносто"};
const char16_t* const kHundreds[10] = {
    u"", u"сто", u"двести", u"триста", u"четыреста", u"пятьсот", u"шестьсот", u"семьсот",
    u"восемьсот", u"девятьсот"};

// Group words by power of a thousand (1 thousands … 6 quintillions), in the
// forms after one, after two to four and after five and more.
const char16_t* const kGroups[7][3] = {
    {u"", u"", u""},
    {u"тысяча", u"тысячи", u"тысяч"},
    {u"миллион", u"миллиона", u"миллионов"},
    {u"миллиард", u"миллиарда", u"миллиардов"},
    {u"триллион", u"триллиона", u"триллионов"},
    {u"квадриллион", u"квадриллиона", u"квадриллионов"},
    {u"квинтиллион", u"квинтиллиона", u"квинтиллионов"}};

constexpr int kMaxCardinalDigits = 21;
constexpr int kMaxOrdinalDigits = 12;

// Names of a decimal fraction by the count of its digits (genitive plural; the
// singular after "одна" ends in "ая" instead of "ых").
const char16_t* const kFractionNames[kMaxCardinalDigits + 1] = {
    u"", u"десятых", u"сотых", u"тысячных", u"десятитысячных", u"стотысячных",
    u"миллионных", u"десятимиллионных", u"стомиллионных", u"миллиардных",
    u"десятимиллиардных", u"стомиллиардных", u"триллионных", u"десятитриллионных",
    u"стотриллионных", u"квадриллионных", u"десятиквадриллионных", u"стоквадриллионных",
    u"квинтиллионных", u"десятиквинтиллионных", u"стоквинтиллионных", u"секстиллионных"};

int Digit(QChar c) { return c.unicode() - u'0'; }

// Words of one group of three digits (h, t, u); the units 1 and 2 in the
// feminine when asked.
QStringList GroupWords(int h, int t, int u, bool feminine)
{
    QStringList words;
    if (h)
        words << QString::fromUtf16(kHundreds[h]);
    if (t == 1) {
        words << QString::fromUtf16(kUnits[10 + u]);
        return words;
    }
    if (t)
        words << QString::fromUtf16(kTens[t]);
    if (u == 1 && feminine)
        words << QStringLiteral("одна");
    else if (u == 2 && feminine)
        words << QStringLiteral("две");
    else if (u)
        words << QString::fromUtf16(kUnits[u]);
    return words;
}

// Pads the digits at the front to a multiple of three.
QString PadToGroups(const QString& digits)
{
    QString padded = digits;
    while (padded.size() % 3)
        padded.prepend(QLatin1Char('0'));
    return padded;
}

// Cardinal words of digits (no sign, at most 21 digits, leading zeros allowed);
// empty for zero. The units 1 and 2 of the last group are feminine when asked
// (a feminine noun follows); those of the thousands always are.
QString Cardinal(const QString& digits, bool feminine)
{
    const QString padded = PadToGroups(digits);
    const int groups = padded.size() / 3;
    if (groups > 7)
        return digits; // callers keep to 21 digits; never index past the tables
    QStringList words;
    for (int g = 0; g < groups; ++g) {
        const int power = groups - 1 - g;
        const int h = Digit(padded.at(3 * g));
        const int t = Digit(padded.at(3 * g + 1));
        const int u = Digit(padded.at(3 * g + 2));
        if (h + t + u == 0)
            continue;
        words << GroupWords(h, t, u, power == 1 || (power == 0 && feminine));
        if (power > 0)
            words << QString::fromUtf16(kGroups[power][GetNumberAgreementForm(padded.mid(3 * g, 3))]);
    }
    return words.join(QLatin1Char(' '));
}

// Cardinal words with "ноль" for zero.
QString CardinalOrZero(const QString& digits, bool feminine)
{
    const QString words = Cardinal(digits, feminine);
    return words.isEmpty() ? QStringLiteral("ноль") : words;
}

QString WithSign(bool negative, const QString& words)
{
    return negative ? QStringLiteral("минус ") + words : words;
}

// "… целых … десятых": the integer and fraction digits (fraction of 1 to 21
// digits) spelt out with the agreeing nouns.
QString DecimalWords(const QString& integer, const QString& fraction)
{
    QString name = QString::fromUtf16(kFractionNames[fraction.size()]);
    if (GetNumberAgreementForm(fraction) == 0 && !IsZeros(fraction))
        name = name.left(name.size() - 2) + QStringLiteral("ая");
    const bool one = GetNumberAgreementForm(integer) == 0 && !IsZeros(integer);
    const QString whole = one ? QStringLiteral("целая") : QStringLiteral("целых");
    return CardinalOrZero(integer, true) + QLatin1Char(' ') + whole + QLatin1Char(' ')
        + CardinalOrZero(fraction, true) + QLatin1Char(' ') + name;
}

bool IsFeminineWord(const QString& word)
{
    return GetPhraseGender(word, &g_declScratch) == 0;
}

// The noun form of a currency word that agrees with the digits.
QString CurrencyForm(const QString& digits, const QString& form1, const QString& form2, const QString& form5)
{
    if (IsZeros(digits))
        return form5;
    switch (GetNumberAgreementForm(digits)) {
    case 0: return form1;
    case 1: return form2;
    default: return form5;
    }
}

// ---- ordinals ----

// Ordinal stems; the ending is added by OrdinalEnding.
const char16_t* const kOrdinalUnits[10] = {
    u"", u"перв", u"втор", u"трет", u"четверт", u"пят", u"шест", u"седьм", u"восьм", u"девят"};
const char16_t* const kOrdinalTeens[10] = {
    u"десят", u"одиннадцат", u"двенадцат", u"тринадцат", u"четырнадцат", u"пятнадцат",
    u"шестнадцат", u"семнадцат", u"восемнадцат", u"девятнадцат"};
const char16_t* const kOrdinalTens[10] = {
    u"", u"десят", u"двадцат", u"тридцат", u"сороков", u"пятидесят", u"шестидесят",
    u"семидесят", u"восьмидесят", u"девяност"};
const char16_t* const kOrdinalHundreds[10] = {
    u"", u"сот", u"двухсот", u"трехсот", u"четырехсот", u"пятисот", u"шестисот", u"семисот",
    u"восьмисот", u"девятисот"};
const char16_t* const kOrdinalGroups[4] = {u"", u"тысячн", u"миллионн", u"миллиардн"};

// Forms of a number that join a compound ordinal (двухтысячный,
// двадцатиоднотысячный).
const char16_t* const kJoinUnits[20] = {
    u"", u"одно", u"двух", u"трех", u"четырех", u"пяти", u"шести", u"семи", u"восьми", u"девяти",
    u"десяти", u"одиннадцати", u"двенадцати", u"тринадцати", u"четырнадцати", u"пятнадцати",
    u"шестнадцати", u"семнадцати", u"восемнадцати", u"девятнадцати"};
const char16_t* const kJoinTens[10] = {
    u"", u"", u"двадцати", u"тридцати", u"сорока", u"пятидесяти", u"шестидесяти",
    u"семидесяти", u"восьмидесяти", u"девяноста"};
const char16_t* const kJoinHundreds[10] = {
    u"", u"сто", u"двухсот", u"трехсот", u"четырехсот", u"пятисот", u"шестисот", u"семисот",
    u"восьмисот", u"девятисот"};

// The stem with its ending: mode 1 neuter nominative, mode 2 genitive.
QString OrdinalEnding(const QString& stem, int mode)
{
    if (stem == QStringLiteral("трет"))
        return mode == 1 ? QStringLiteral("третье") : QStringLiteral("третьего");
    return stem + (mode == 1 ? QStringLiteral("ое") : QStringLiteral("ого"));
}

// The ordinal of digits (no sign, no leading zeros, 1 to 12 digits, not zero).
QString Ordinal(const QString& digits, int mode)
{
    const QString padded = PadToGroups(digits);
    const int groups = padded.size() / 3;
    auto groupAt = [&](int power, int place) { // place 0 h, 1 t, 2 u
        return Digit(padded.at(3 * (groups - 1 - power) + place));
    };
    // The lowest group that is not zero carries the ordinal.
    int lowest = 0;
    while (groupAt(lowest, 0) + groupAt(lowest, 1) + groupAt(lowest, 2) == 0)
        ++lowest;
    // Everything above it stays cardinal.
    QString higher = padded.left(3 * (groups - 1 - lowest));
    QStringList words;
    const QString higherWords = Cardinal(higher + QString(3 * (lowest + 1), QLatin1Char('0')), false);
    if (!higherWords.isEmpty())
        words << higherWords;

    const int h = groupAt(lowest, 0);
    const int t = groupAt(lowest, 1);
    const int u = groupAt(lowest, 2);
    if (lowest == 0) {
        if (t == 0 && u == 0) {
            words << OrdinalEnding(QString::fromUtf16(kOrdinalHundreds[h]), mode);
        } else {
            if (h)
                words << QString::fromUtf16(kHundreds[h]);
            if (t == 1) {
                words << OrdinalEnding(QString::fromUtf16(kOrdinalTeens[u]), mode);
            } else if (u == 0) {
                words << OrdinalEnding(QString::fromUtf16(kOrdinalTens[t]), mode);
            } else {
                if (t)
                    words << QString::fromUtf16(kTens[t]);
                words << OrdinalEnding(QString::fromUtf16(kOrdinalUnits[u]), mode);
            }
        }
    } else {
        // One compound word: the group's number joined to тысячн-/миллионн-/…
        QString joined;
        if (!(h == 0 && t == 0 && u == 1)) {
            joined += QString::fromUtf16(kJoinHundreds[h]);
            if (t == 1) {
                joined += QString::fromUtf16(kJoinUnits[10 + u]);
            } else {
                joined += QString::fromUtf16(kJoinTens[t]);
                joined += QString::fromUtf16(kJoinUnits[u]);
            }
        }
        words << OrdinalEnding(joined + QString::fromUtf16(kOrdinalGroups[lowest]), mode);
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

QString CParserNumbers::IntegerToRussianWords(QString text)
{
    text = CutAtPoint(text.trimmed());
    QString digits = text;
    const bool negative = TakeSign(digits);
    if (!HasDigit(digits))
        return QString();
    if (!IsDigits(digits))
        return text; // not a number the words can state: the figures stay
    digits = StripLeadingZeros(digits);
    if (digits.size() > kMaxCardinalDigits)
        return text;
    if (digits.isEmpty())
        return QStringLiteral("ноль");
    return WithSign(negative, Cardinal(digits, false));
}

QString CParserNumbers::NumberToRussianWords(QString text, int mode)
{
    const NumberParts number = mode == 1 ? RoundedAmount(ReadNumber(text)) : ReadNumber(text);
    if (!number.valid)
        return QString();
    if (!number.readable)
        return number.token;
    const QString integer = StripLeadingZeros(number.integer);
    if (integer.size() > kMaxCardinalDigits)
        return number.token;

    if (mode == 0) {
        const QString& fraction = number.fraction;
        if (fraction.isEmpty() || IsZeros(fraction))
            return WithSign(number.negative && !integer.isEmpty(), CardinalOrZero(integer, false));
        if (fraction.size() > kMaxCardinalDigits)
            return number.token;
        return WithSign(number.negative, DecimalWords(integer, fraction));
    }

    if (mode == 1) {
        const CUserSettings& s = g_userSettings;
        const QString fraction = MakeTwoDigitFraction(number.fraction);
        const bool hasKopecks = fraction != QStringLiteral("00");
        const bool negative = number.negative && (!integer.isEmpty() || hasKopecks);
        QString subunitWords;
        if (hasKopecks) {
            const bool feminine = GetNumberAgreementForm(fraction) <= 1 && IsFeminineWord(s.subunitForm1);
            subunitWords = Cardinal(fraction, feminine) + QLatin1Char(' ')
                + CurrencyForm(fraction, s.subunitForm1, s.subunitForm2, s.subunitForm5);
            if (integer.isEmpty())
                return WithSign(negative, subunitWords);
        }
        const bool feminine = !integer.isEmpty() && GetNumberAgreementForm(integer) <= 1 && IsFeminineWord(s.unitForm1);
        QString result = CardinalOrZero(integer, feminine) + QLatin1Char(' ')
            + CurrencyForm(integer, s.unitForm1, s.unitForm2, s.unitForm5);
        if (hasKopecks)
            result += QLatin1Char(' ') + subunitWords;
        return WithSign(negative, result);
    }

    return WithSign(number.negative && !integer.isEmpty(), CardinalOrZero(integer, false));
}

namespace {

// The words of a currency form, split at blanks.
QStringList CurrencyWords(const QString& form) { return form.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// A currency after a count that ends in one («двадцать один рубль»): the singular in
// the case. Words that read the same after one and after five («доллар США», «фунт
// стерлингов», «евро») stay as written.
QString CurrencySingularInCase(const QString& form1, const QString& form5, int fieldCase)
{
    const QStringList one = CurrencyWords(form1);
    const QStringList five = CurrencyWords(form5);
    QStringList out;
    for (qsizetype i = 0; i < one.size(); ++i) {
        const QString& word = one.at(i);
        out << (i < five.size() && five.at(i) == word ? word : DeclineSingleWord(word, fieldCase, 0));
    }
    return out.join(QLatin1Char(' '));
}

// A currency after any other count in the dative, instrumental or prepositional
// plural (the genitive plural is the form after five): adjectives from their
// genitive plural (белорусских → белорусским, белорусскими, белорусских), nouns
// from the form after one (рубль → рублям, копейка → копейкам, доллар → долларам).
QString CurrencyPluralInCase(const QString& form1, const QString& form5, int fieldCase)
{
    if (fieldCase == 2)
        return form5;
    const QStringList one = CurrencyWords(form1);
    const QStringList five = CurrencyWords(form5);
    const int ending = fieldCase == 3 ? 0 : fieldCase == 6 ? 1 : 2;
    static const char16_t* const kHard[3] = {u"ам", u"ами", u"ах"};
    static const char16_t* const kSoft[3] = {u"ям", u"ями", u"ях"};
    static const char16_t* const kAdjective[3] = {u"м", u"ми", u"х"};
    QStringList out;
    for (qsizetype i = 0; i < five.size(); ++i) {
        const QString& plural = five.at(i);
        const QString single = one.value(i);
        if (single == plural) {
            out << plural;
        } else if (plural.endsWith(QStringLiteral("их")) || plural.endsWith(QStringLiteral("ых"))) {
            out << plural.left(plural.size() - 1) + QString::fromUtf16(kAdjective[ending]);
        } else if (single.endsWith(u'ь') || single.endsWith(u'й') || single.endsWith(u'я')) {
            out << single.left(single.size() - 1) + QString::fromUtf16(kSoft[ending]);
        } else if (single.endsWith(u'а') || single.endsWith(u'о')) {
            out << single.left(single.size() - 1) + QString::fromUtf16(kHard[ending]);
        } else {
            out << single + QString::fromUtf16(kHard[ending]);
        }
    }
    return out.join(QLatin1Char(' '));
}

// The currency words after the digits in the case.
QString CurrencyInCase(const QString& digits, const QString& form1, const QString& form2, const QString& form5,
                       int fieldCase)
{
    const bool roundGroup = digits.size() > 3 && IsZeros(digits.right(3));
    if (IsZeros(digits) || roundGroup)
        return form5; // «нулю рублей», «одной тысяче рублей»: the genitive plural stays
    const int agreement = GetNumberAgreementForm(digits);
    if (fieldCase == 4 || fieldCase == 5) // the accusative of things is the nominative
        return agreement == 0 ? CurrencySingularInCase(form1, form5, fieldCase) : CurrencyForm(digits, form1, form2, form5);
    if (agreement == 0)
        return CurrencySingularInCase(form1, form5, fieldCase);
    return CurrencyPluralInCase(form1, form5, fieldCase);
}

// A count with its currency in the case: the numerals through the numeral rules.
QString CountInCase(const QString& digits, const QString& form1, const QString& form2, const QString& form5,
                    int fieldCase)
{
    const bool feminine = !IsZeros(digits) && GetNumberAgreementForm(digits) <= 1 && IsFeminineWord(form1);
    const QString numerals = DeclinePhrase(CardinalOrZero(digits, feminine), kPhraseAmountInWords, kPhraseMasculine,
                                           fieldCase, 0);
    return numerals + QLatin1Char(' ') + CurrencyInCase(digits, form1, form2, form5, fieldCase);
}

} // namespace

QString CParserNumbers::SumToRussianWordsInCase(QString text, int fieldCase)
{
    if (fieldCase < 2 || fieldCase > 7)
        return NumberToRussianWords(text, 1);
    const NumberParts number = RoundedAmount(ReadNumber(text));
    if (!number.valid)
        return QString();
    if (!number.readable)
        return number.token;
    const QString integer = StripLeadingZeros(number.integer);
    if (integer.size() > kMaxCardinalDigits)
        return number.token;
    const CUserSettings& s = g_userSettings;
    const QString fraction = MakeTwoDigitFraction(number.fraction);
    const bool hasKopecks = fraction != QStringLiteral("00");
    const bool negative = number.negative && (!integer.isEmpty() || hasKopecks);
    const QString subunit =
        hasKopecks ? CountInCase(fraction, s.subunitForm1, s.subunitForm2, s.subunitForm5, fieldCase) : QString();
    if (hasKopecks && integer.isEmpty())
        return WithSign(negative, subunit);
    QString result = CountInCase(integer.isEmpty() ? QStringLiteral("0") : integer, s.unitForm1, s.unitForm2,
                                 s.unitForm5, fieldCase);
    if (hasKopecks)
        result += QLatin1Char(' ') + subunit;
    return WithSign(negative, result);
}

QString CParserNumbers::OrdinalToRussianWords(QString text, short mode)
{
    text.remove(QLatin1Char('"'));
    // A date such as 05.03.2024 is read up to its first point: its day.
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text.truncate(comma);
    QString token = NumberToken(CutAtPoint(text));
    if (token.isEmpty())
        return QString();
    QString digits = token;
    const bool negative = TakeSign(digits);
    if (digits.isEmpty())
        return QString();
    const QString tail = mode == 2 ? QStringLiteral(" года") : QString();
    if (!IsDigits(digits))
        return token + tail;
    digits = StripLeadingZeros(digits);
    if (digits.size() > kMaxOrdinalDigits)
        return token + tail;
    if (mode != 1 && mode != 2)
        return WithSign(negative && !digits.isEmpty(), CardinalOrZero(digits, false));
    if (digits.isEmpty())
        return OrdinalEnding(QStringLiteral("нулев"), mode) + tail;
    return WithSign(negative, Ordinal(digits, mode)) + tail;
}

QString CParserNumbers::FractionInWords(QString value, int russianWords)
{
    const NumberParts number = ReadNumber(value);
    if (!number.valid)
        return QString();
    if (!number.readable)
        return number.token;
    const QString integer = StripLeadingZeros(number.integer);
    QString fraction = number.fraction;
    // A zero fraction written with two digits reads as "ноль десятых"; one
    // written with three or more keeps its count ("ноль тысячных").
    if (fraction.isEmpty() || fraction == QStringLiteral("00"))
        fraction = QStringLiteral("0");
    if (integer.size() > kMaxCardinalDigits || fraction.size() > kMaxCardinalDigits)
        return number.token;
    const bool negative = number.negative && !(integer.isEmpty() && IsZeros(fraction));

    if (russianWords == 1)
        return WithSign(negative, DecimalWords(integer, fraction));

    // English words for the two numbers between the Russian nouns.
    const QString name = QString::fromUtf16(kFractionNames[fraction.size()]);
    QString integerText = integer.isEmpty() ? QStringLiteral("0") : integer;
    if (negative)
        integerText.prepend(QLatin1Char('-'));
    return NumberToWords(integerText, 0) + QStringLiteral(" целых ") + NumberToWords(fraction, 0)
        + QLatin1Char(' ') + name;
}
