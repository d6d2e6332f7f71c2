// Value formats: address abbreviations with non-breaking blanks (ФОРМАТ:),
// dates and amounts in the Russian and English formats, joined words
// (СЛИТНО:), amounts with the currency, English ordinals, and the name parts
// of a plain text.
#include "fields/valueformats.h"

#include "declension/declension.h"
#include "fields/fieldtext.h"
#include "fields/numberwords.h"
#include "model/numbertext.h"
#include "model/usersettings.h"
#include "model/wordtext.h"

namespace {

// Narrower than QChar::isSpace: a non-breaking blank (U+00A0) is not white here, so it survives
// trimming and joining.
bool IsWhite(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// For a text of white space only, begin runs up to end, the second loop does nothing and the
// result is empty.
QString TrimWhite(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsWhite(text.at(begin)))
        ++begin;
    while (end > begin && IsWhite(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// The kind of the command decides: number, date, and anything else is treated as address text.
QString CValueFormats::FormatRussian(const QString& value, CMyCommand command)
{
    if (command.kind == kCmdNumber)
        return CParserNumbers::FormatAmount(value);
    if (command.kind == kCmdDate) {
        return QStringLiteral("«") + command.date.DayText(0) + QStringLiteral("» ") + command.date.MonthInWords() +
               QLatin1Char(' ') + command.date.Format(QStringLiteral("year")) + QStringLiteral("&nbsp;г.");
    }
    // Each entry must end in a blank, since the replacement cuts off its last character.
    static const char16_t* const kAbbreviations[] = {u"г. ", u"п. ", u"ул. ", u"пр. ",
                                                     u"пер. ", u"д. ", u"кв. ", u"№ "};
    QString result = value;
    for (const char16_t* abbreviation : kAbbreviations) {
        const QString found = QString::fromUtf16(abbreviation);
        // A plain, case-sensitive search, so «ул. Мира, д. 5» becomes «ул.&nbsp;Мира, д.&nbsp;5».
        // An abbreviation without a blank after it stays as it is.
        result.replace(found, found.chopped(1) + QStringLiteral("&nbsp;"));
    }
    return result;
}

// The language of the month comes from command.date; this method only makes its first letter a
// capital.
QString CValueFormats::FormatEnglish(const QString& value, CMyCommand command)
{
    if (command.kind == kCmdNumber)
        return CParserNumbers::FormatAmount(value);
    if (command.kind == kCmdDate) {
        return command.date.DayText(0) + QLatin1Char(' ') + CapitalizeFirstLetter(command.date.MonthInWords()) +
               QLatin1Char(' ') + command.date.Format(QStringLiteral("year"));
    }
    return value;
}

// Trimming first keeps a "&nbsp;" from appearing at either end. Inside, inRun lets only the first
// white character of a run write one: " a \t b " gives "a&nbsp;b".
QString CValueFormats::JoinWithNonBreakingBlanks(const QString& value)
{
    const QString text = TrimWhite(value);
    QString result;
    result.reserve(text.size() + 16);
    bool inRun = false;
    for (QChar c : text) {
        if (IsWhite(c)) {
            if (!inRun)
                result += QStringLiteral("&nbsp;");
            inRun = true;
        } else {
            result.append(c);
            inRun = false;
        }
    }
    return result;
}

QString CValueFormats::FormatCurrencyAmount(const QString& value)
{
    const QString amount = CParserNumbers::FormatAmount(value);
    // The result is markup, as the "&nbsp;" below shows, so the name from the settings is escaped
    // before it is joined to the amount.
    const QString currency = fieldtext::EscapePlainText(g_userSettings.currencyName);
    // Placement 0 puts the name directly before the amount, 1 directly after it; every other value
    // puts it after a non-breaking blank.
    switch (g_userSettings.currencyPlacement) {
    case 0:
        return currency + amount;
    case 1:
        return amount + currency;
    default:
        return amount + QStringLiteral("&nbsp;") + currency;
    }
}

QString CValueFormats::NumberToEnglishOrdinal(const QString& value)
{
    // The number is read as every number format reads a value: a number grouped
    // by blanks («1 234,50», «150 000 руб.») whole.
    const QString integer = CParserNumbers::GetIntegerPart(value);
    QString digits = integer;
    // The sign is dropped only for choosing the suffix; the result is built from integer, so -21
    // gives "-21st".
    if (digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    bool nonZero = false;
    for (QChar c : digits) {
        if (c != QLatin1Char('0'))
            nonZero = true;
    }
    // Zero gets no ordinal: "0" or "000" returns empty, like a text without a number.
    if (digits.isEmpty() || !nonZero)
        return QString();

    const QChar last = digits.back();
    // A tens digit of 1 forces "th": 11 and 112 take it, while 21 gives "st" and 102 "nd". The
    // size test protects one-digit numbers, which have no tens digit.
    const bool teen = digits.size() >= 2 && digits.at(digits.size() - 2) == QLatin1Char('1');
    const char* suffix = "th";
    if (!teen && last == QLatin1Char('1'))
        suffix = "st";
    else if (!teen && last == QLatin1Char('2'))
        suffix = "nd";
    else if (!teen && last == QLatin1Char('3'))
        suffix = "rd";
    return integer + QLatin1String(suffix);
}

QString CValueFormats::GetPlainNamePart(const QString& value, int code)
{
    const QString text = fieldtext::TrimBlanks(value);
    static const QString kNoName = QStringLiteral(" .,-:\"*");
    // Stays true for an empty text too, so a blank value and one like "- . -" both end in an empty
    // result.
    bool onlyMarks = true;
    for (QChar c : text) {
        if (!kNoName.contains(c)) {
            onlyMarks = false;
            break;
        }
    }
    if (onlyMarks)
        return QString();

    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // A single word counts as the first part; the middle and last are empty.
    if (blank < 0)
        return code == 34 ? text : QString();
    // A name with a patronymic of two words («Рафик кызы») or a surname of two
    // («Ван Гог»): the parts as a full name has them.
    const QStringView lastWord = QStringView(text).mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
    // Either particle hands the split to SplitPersonName, because cutting at blanks would tear a
    // two-word part apart.
    if (IsPatronymicParticle(lastWord) || IsSurnameParticle(QStringView(text).left(blank))) {
        const PersonName parts = SplitPersonName(text);
        return code == 34 ? parts.surname : code == 35 ? parts.firstName : code == 36 ? parts.patronymic : QString();
    }
    if (code == 34)
        return text.left(blank);

    // From here rest is everything after the first word, and its last blank divides middle from
    // last. With two words there is no such blank: the second word is the last part (36) and the
    // middle (35) is empty.
    const QString rest = fieldtext::TrimLeadingBlanks(text.mid(blank));
    const qsizetype last = rest.lastIndexOf(QLatin1Char(' '));
    if (last < 0)
        return code == 36 ? rest : QString();
    // All words between the first and the last belong to the middle: for "A B C D" rest is "B C
    // D", last is 3 and the result "B C".
    if (code == 35)
        return fieldtext::TrimLeadingBlanks(rest.left(last));
    if (code == 36)
        return rest.mid(last);
    return QString();
}
