#pragma once
// Numbers of the field language: the integer and fraction parts of a number
// text, amounts with the user's separators, and numbers, sums and ordinals in
// Russian and English words.
//
// They keep no state and read no member of the field expander `CParser`; where
// the expander's use depends on the parsed field command, the value is passed
// as a parameter instead (documented at each operation).
//
// Common rules:
// - A number text is read from its start: the number token is what
//   FindNumberEnd finds at position 0; whatever follows it is ignored. Its
//   decimal separator is its last ",", or, when it has none, its last ".";
//   every other "," or "." of the integer part separates thousands. Thousands
//   grouped by blanks (also non-breaking blanks and "&nbsp;", as amounts are
//   written) or by two or more points are read whole: ‹1 234 567,89› and
//   ‹1.234.567,89› are both 1234567,89.
// - Fractions are cut, never rounded, except in an amount of money (the figures
//   of FormatAmount and the sums in words), which is rounded to hundredths
//   half away from zero (RoundToHundredths).
// - A text that does not start with a number gives an empty result.
// - A leading minus is a sign: figures keep it ("-1&nbsp;234,00") and words say
//   it ("минус пять", "minus five").
// - Words are given only for what the word tables can state exactly. A number
//   whose digits go beyond the tables (more than 21 digits in Russian, 12 in
//   English and in ordinals, after leading zeros), or whose integer or fraction
//   part holds a character that is no digit (‹12-15›, ‹1,500.25›), is given back
//   as the figures that were read, unchanged, instead of words of other digits.
// - Zero in words is "ноль" / "zero".
// - Word results are plain text with single blanks; FormatAmount gives markup
//   ("&nbsp;").
#include <QChar>
#include <QString>
#include <optional>

// Why a text is not a number to store (NumberReading::refusal).
enum class NumberRefusal {
    None,     // a number
    Empty,    // nothing but blanks
    NoDigits, // no digit at all: «-», «,», «$»
    Sign,     // a minus elsewhere than before the digits, or twice: «5-», «--5»
    Stray,    // a character no number holds: «1e308», «12%», «5000 руб.» where no currency word may stand
    Grouping, // digits not in groups of three, or two decimal separators: «1 2345», «12..3»
    TooLarge, // a whole part of more than kWholeNumberMaxDigits digits (an amount: past 999 999 999 999,99)
    Fraction, // more fraction digits than the use keeps (an amount: kopecks, two)
    Negative, // a sum of money below zero once rounded to kopecks: «-5» (CParserNumbers::ReadMoney)
};

// Where a number is read: a number question's answer, or a sum of money on the
// register card (which may end in a rouble word: «1 500 руб.»).
enum class NumberUse { Number, Amount };

// A number text read whole (CParserNumbers::ReadWholeNumber).
struct NumberReading {
    NumberRefusal refusal = NumberRefusal::Empty;
    QChar stray;           // the first character no number holds (NumberRefusal::Stray)
    bool negative = false;
    QString integer;       // the integer digits without leading zeros; "0" for none
    QString fraction;      // the fraction digits as written (may be empty)
    NumberUse use = NumberUse::Number; // what was read, for the reason's limit

    bool Ok() const { return refusal == NumberRefusal::None; }
    // The value (0 when refused).
    double Value() const;
    // The sum cut to whole hundredths (kopecks), as amounts are written
    // (never rounded); 0 when refused.
    qint64 Hundredths() const;
    // Why it is no number, in Russian for the dialogs («в нём нет цифр») and
    // in English for the developers' tool; empty for a number.
    QString Reason() const;
    QString ReasonInEnglish() const;
    // The number as plain text: a minus for a number below zero, the integer
    // digits, the decimal separator given and the fraction digits when there
    // are any (‹-1234,5›, ‹5› for «5,», ‹0› for «-0»). Empty when refused.
    QString PlainText(QChar decimal) const;
};

// The largest whole part a number to store may have: the register keeps a
// price up to 999 999 999 999,99, and every such sum can be said in words.
constexpr int kWholeNumberMaxDigits = 12;
// The most fraction digits a number may have: a fraction is said in words up
// to its millionths of millionths of … (секстиллионных, 21 digits). A sum of
// money keeps kopecks, two digits.
constexpr int kWholeNumberMaxFractionDigits = 21;
constexpr int kAmountMaxFractionDigits = 2;

class CParserNumbers {
public:
    // ---- figures ---------------------------------------------------------

    // True when the text starts with a number as every number format reads it:
    // plain (‹1234,5›, ‹1234.5›), grouped by blanks, by points (‹1.234.567,89›)
    // or by commas (‹1,234,567.89›), or by the thousands separator of the
    // settings. One point or comma before three digits (‹1.234›) is the
    // decimal separator unless the settings name it the thousands separator.
    // A token whose points and commas make no groups of three (‹12,34.5›) is
    // no number.
    static bool IsNumberText(QString text);

    // The one reader of a number that is stored or computed with: the whole
    // text (blanks at its ends aside) is a number, or it is refused with the
    // reason. A minus only in front; "$" may follow it; digits are required;
    // the integer part is plain digits or grouped as the number formats read
    // groups (ReadGroupedNumber: groups of exactly three digits after the
    // first, one separator throughout: blanks, no-break blanks, points,
    // commas or the settings' separator); then at most one decimal separator
    // ("," or ".") followed by digits. With NumberUse::Amount a rouble word
    // may end it («1 500 руб.», «1500 руб.» alike). A whole part of more than
    // kWholeNumberMaxDigits digits is refused as too large. What it accepts,
    // the number formats (FormatAmount, GetIntegerPart, GetFractionPart) read
    // as the same value under the same separators, once NumberAnswerText has
    // written it for them. Decimal digits of other widths (full-width «１２»)
    // and of other scripts («١٢», «१२») are read as the digits they are
    // (FoldDigits); «-0» is 0; «5,» is 5. A fraction longer
    // than the use keeps (kWholeNumberMaxFractionDigits; an amount's kopecks)
    // is refused, never cut.
    static NumberReading ReadWholeNumber(const QString& text, QChar decimal, QChar thousands,
                                         NumberUse use = NumberUse::Number);
    // The same with the separators of g_userSettings.
    static NumberReading ReadWholeNumber(const QString& text, NumberUse use = NumberUse::Number);

    // A whole number typed into a dialog's field (a count, a size, an
    // offset), read by ReadWholeNumber: digits of any script, grouped
    // thousands and blanks at the ends as it reads them. A whole number within
    // least … most gives its value. A text that is no number, one with a
    // fraction («12,7», «3,0») or a number outside the bounds gives nothing,
    // and in *refusal the message that names the field and says why in
    // Russian («Количество столбцов»: «3x» не число: …). The bounds are
    // checked on the digits read before any value is computed with, so no
    // typed length overflows.
    static std::optional<qint64> ReadFieldInteger(const QString& field, const QString& text, qint64 least, qint64 most,
                                                  QString* refusal);

    // The text of a number answer to keep, for a text ReadWholeNumber takes:
    // the text without its blanks at the ends when the number formats read it
    // as the same number, else the number written plainly with the settings'
    // decimal separator (‹0› for «-0», ‹5› for «5,», ASCII digits for
    // full-width ones). A text it refuses comes back as it is.
    static QString NumberAnswerText(const QString& text);

    // A number as the settings write it, for the examples of the refusals:
    // ‹1 234,56›, ‹1,234.56›, ‹1234,56› without a thousands separator.
    static QString NumberExample();

    // The text with every decimal digit of another width or script (Unicode's
    // decimal digits: full-width ‹１›, mathematical ‹𝟏›, Arabic-Indic ‹١›,
    // Devanagari ‹१›) written as the ASCII digit of its value; other
    // characters as they are. Every reader of a number reads digits so, as
    // fieldtext::HasDigit counts them.
    static QString FoldDigits(const QString& text);

    // The number at the start of the text with its thousands grouped (by
    // blanks, points, commas or the settings' separator, as IsNumberText reads
    // them) written without the group separators, and the count of characters
    // it took: ‹1.234.567,89 руб.› gives ‹1234567,89›, ‹1 500.50› ‹1500.50›.
    // Empty when the text does not start with a grouped number.
    static QString UngroupedNumber(const QString& text, int* consumed = nullptr);

    // The integer digits of the number at the start of the text ("$" and double
    // quotes are dropped first; a leading minus stays): ‹1.234.567,89› gives
    // ‹1234567›, ‹$1,500› gives ‹1›. Empty when the text does not start with a
    // number.
    static QString GetIntegerPart(QString text);

    // The fraction digits: everything after the last "," of the number token,
    // else after its last "."; "0" when it has neither; empty when the text does
    // not start with a number. ‹1,500.25› gives ‹500.25›.
    static QString GetFractionPart(QString text);

    // The amount with the user's thousands separator between groups of three
    // digits (none when the setting is 0; "<" is written "&nbsp;"), the user's
    // decimal separator and exactly two fraction digits, rounded half away
    // from zero: ‹1234567,891› gives ‹1&nbsp;234&nbsp;567,89›, ‹0,999›
    // ‹1,00›; a rounded zero has no sign. A minus sign is kept in
    // front and never separated from the digits (‹-1234› gives
    // ‹-1&nbsp;234,00›); an empty integer part is written 0. Empty when the text
    // does not start with a number.
    static QString FormatAmount(QString text);

    // A typed sum of money as the document keeps it: a number with more
    // fraction digits than kopecks, rounded to kopecks half away from zero
    // and written plainly with the settings' decimal separator (‹0,999› gives
    // ‹1,00›, ‹100,005› ‹100,01›, ‹-1,235› ‹-1,24›); any other text (one with
    // kopecks or fewer, one that is no number) comes back as it is.
    static QString AmountInKopecks(const QString& text);

    // The one reader of a sum of money, wherever a sum enters a document or
    // a record: the answer to a number question the document states as
    // money (typed on the page, given to the tool, or stored in a template),
    // the price on program A's register card and a sum on a binder's card.
    // The text is read whole as ReadWholeNumber reads a number, a rouble word
    // may end it («1 500 руб.»), and it is rounded to kopecks half away from
    // zero («0,999» is 1,00, «100,005» 100,01). Once rounded the sum is held
    // to 0 … 999 999 999 999,99: a sum below zero is refused
    // (NumberRefusal::Negative; «-0,004» rounds to 0 and is taken), one past
    // the largest too (TooLarge: «999 999 999 999,995»). On success integer
    // and fraction hold the rounded sum (two fraction digits) and
    // Hundredths() its kopecks. The use is NumberUse::Amount.
    static NumberReading ReadMoney(const QString& text);
    // The text a sum ReadMoney takes is kept as: the number as the number
    // formats read it (NumberAnswerText, the rouble word dropped), in kopecks
    // (AmountInKopecks): «1 500» and «1 500 руб.» are kept as «1 500»,
    // «0,999» as «1,00». A text ReadMoney refuses comes back as it is.
    static QString MoneyAnswerText(const QString& text);
    // What every place that takes a sum says when ReadMoney refuses it, in
    // Russian; `where` names the field in the genitive («поля «Цена»»,
    // «вопроса «Сумма займа»»): ‹«-5» не подходит как сумма для поля «Цена»:
    // сумма не бывает меньше нуля.
    //
    // Введите сумму от 0 до 999 999 999 999,99, например 1 234,56.›
    static QString MoneyRefusal(const QString& where, const QString& text, const NumberReading& reading);

    // ---- words in the field's language ------------------------------------

    // The plain number in words (mode 0) of the text, read up to and including
    // its first blank (a number with thousands grouped by blanks is read
    // whole). `russianWords` is the field command's language flag (the
    // expander passes its CMyCommand::russianWords):
    // 1 Russian words, anything else English.
    static QString NumberToWords(QString text, int russianWords);

    // The number with its fraction spelt out (format code ДРОБЬПРОПИСЬЮ:):
    // ‹3,5› gives ‹три целых пять десятых›, ‹4› gives ‹четыре целых ноль
    // десятых›, ‹0,5› gives ‹ноль целых пять десятых›. The fraction is named by
    // the count of its digits as written (десятых, сотых, тысячных,
    // десятитысячных, …) and never cut. `russianWords` as for NumberToWords:
    // with 0 the two numbers are written in English words between the Russian
    // nouns (the expander passes its CMyCommand::russianWords). Empty when the
    // value does not start with a number.
    static QString FractionInWords(QString value, int russianWords);

    // ---- Russian -----------------------------------------------------------

    // The cardinal words of a whole number of up to 21 digits (a text holding a
    // point is read up to that point): 1000 gives ‹одна тысяча›, 0 ‹ноль›, -5
    // ‹минус пять›. Empty for a text without digits.
    static QString IntegerToRussianWords(QString text);

    // A number text in words. Mode 0: the plain number with its fraction,
    // ‹одна целая пять десятых›, ‹две целых сто двадцать пять тысячных›; a
    // fraction of zeros is not said. Mode 1: a sum of money with the currency
    // word forms of g_userSettings, rounded to two fraction digits as
    // FormatAmount rounds them: ‹двадцать
    // один рубль двадцать две копейки›, ‹пятьдесят копеек› for 0,50, ‹ноль
    // рублей› for 0. Any other mode: the integer part in words.
    static QString NumberToRussianWords(QString text, int mode);

    // A sum of money in words (as NumberToRussianWords mode 1) in a field case
    // (2 genitive, 3 dative, 4 and 5 accusative, 6 instrumental, 7 prepositional;
    // anything else the nominative): the numerals and the currency words agree in
    // the case, ‹двадцати одного рубля двадцати двух копеек›, ‹пятью рублями›. After
    // a round thousand, million … and after zero the currency stays in the genitive
    // plural (‹одной тысячи рублей›, ‹нулю рублей›).
    static QString SumToRussianWordsInCase(QString text, int fieldCase);

    // The ordinal of a number or of a date's day (a text is read up to its first
    // "," or "."; 05.03.2024 reads as 05), for up to 12 digits. Mode 1 (day):
    // neuter nominative, ‹первое›, ‹тридцать первое›. Mode 2 (year): genitive
    // followed by " года", ‹две тысячи сорокового года›, ‹двухтысячного года›.
    // Zero gives ‹нулевое› / ‹нулевого года›. Any other mode: the cardinal words.
    // Numbers beyond 12 digits come back as figures (mode 2: followed by
    // " года").
    static QString OrdinalToRussianWords(QString text, short mode);

    // ---- English -----------------------------------------------------------

    // The words of a whole number of up to 12 digits, with " and " after
    // hundreds and before a final group below one hundred, hyphens between tens
    // and units and a comma after a group word that is followed by more:
    // 1105 gives ‹one thousand, one hundred and five›, 0 ‹zero›. A text holding a
    // point is read up to that point. Empty for a text without digits. The int
    // is not used.
    static QString IntegerToEnglishWords(QString text, int unused = 0);

    // " point " and the words of the digits one by one (‹05› gives
    // ‹ point zero five›); empty for a text without digits.
    static QString EnglishDecimalsToWords(QString digits);

    // A number text in words. Mode 0: the plain number with its decimals
    // (‹one point five›, ‹nought point two five›). Mode 1: a sum of money with
    // the unit and subunit forms for one and for five of g_userSettings
    // (‹twenty-one dollars and fifty cents›). Mode 2: the whole token read as one
    // whole number. Any other mode: the integer part in words followed by the
    // fraction digits as figures.
    static QString NumberToEnglishWords(QString text, int mode);

    // The ordinal words of the integer part (‹first›, ‹twenty-first›,
    // ‹one hundredth›); empty for 0 and for a text without a number.
    static QString OrdinalToEnglishWords(QString text);

    // Title case: every word capitalised except "and", "of", "or", "to", "a",
    // "an" and "the" after the first word.
    static QString CapitalizeEnglishTitle(QString text);
};
