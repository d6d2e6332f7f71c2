// Calculation fields: names, quoted texts, numbers, arithmetic, lists of parts
// and assignments of calculated variables.
#include "fields/parser.h"

#include <cmath>

#include "fields/fieldtext.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "model/usersettings.h"
#include "model/wordtext.h"
#include "platform/russiandate.h"
#include "document/tervikdoc.h"

namespace {

const QChar kCalcQuote = QLatin1Char('"');
const QChar kCalcPilcrow = QChar(0x00B6);

bool IsCalcDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsArithmeticSign(QChar c)
{
    switch (c.unicode()) {
    case u'%':
    case u'*':
    case u'+':
    case u'-':
    case u'/':
    case u'\\':
    case u'^':
        return true;
    default:
        return false;
    }
}

// A letter; the Russian letters, which most names are made of, without asking
// the Unicode tables.
bool IsNameLetter(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё')
        return true;
    return c.isLetter();
}

bool BeginsName(QChar c)
{
    return IsNameLetter(c) || c == QLatin1Char('[') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

bool ContinuesName(QChar c)
{
    if (IsNameLetter(c) || IsCalcDigit(c))
        return true;
    switch (c.unicode()) {
    case u'.':
    case u'_':
    case u'[':
    case u']':
    case u':':
    case u'!':
    case u'?':
    case u' ':
        return true;
    default:
        return false;
    }
}

// The numbers of one calculation text. The number at a position is looked for
// in the run of text up to the next double quote, so that quotes elsewhere in
// the text do not shift it, and a run that holds "0 %" holds no number (as
// FindNumberEnd reads a text). The next double quote and the next "0 %" are
// kept from one position to the next, so that reading the numbers of a text
// from left to right looks at each character a few times, never at the whole
// rest of the text for each number.
class CNumberRuns {
public:
    explicit CNumberRuns(QStringView text) : m_text(text) {}

    // Index (from `start`) of the last character of the number that begins at
    // `start`, or -1.
    qsizetype NumberEndAt(qsizetype start)
    {
        const qsizetype stop = Next(m_quote, QStringView(u"\""), start);
        if (start >= stop)
            return -1;
        if (Next(m_percent, QStringView(u"0 %"), start) + 3 <= stop)
            return -1;
        const int end = FindNumberEndInRun(m_text.left(stop), int(start));
        return end < 0 ? -1 : end - start;
    }

private:
    struct Found {
        qsizetype from = -1; // where the search began
        qsizetype at = -1;   // what it found; the size of the text when nothing
    };
    // The first occurrence of `what` at or after `from`.
    qsizetype Next(Found& found, QStringView what, qsizetype from)
    {
        if (found.from < 0 || from < found.from || (found.at < from && found.at < m_text.size())) {
            const qsizetype at = m_text.indexOf(what, from);
            found.at = at < 0 ? m_text.size() : at;
            found.from = from;
        }
        return found.at;
    }

    QStringView m_text;
    Found m_quote;
    Found m_percent;
};

// Index of the "]" that closes the "[" at `open` before any double quote; -1
// when there is none.
qsizetype BracketEnd(const QString& text, qsizetype open)
{
    for (qsizetype k = open + 1; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char(']'))
            return k;
        if (c == kCalcQuote)
            return -1;
    }
    return -1;
}

void TrimTrailing(QString& text, QChar c)
{
    while (text.endsWith(c))
        text.chop(1);
}

} // namespace

QString CParser::Calculate(const QString& text)
{
    // The parts are read in place: a separator stands outside double quotes,
    // so every rest after one begins outside them.
    QString result;
    qsizetype start = 0;
    for (;;) {
        const QStringView rest = QStringView(text).mid(start);
        const int separator = FindPartSeparator(rest);
        if (separator < 0) {
            result += CalculatePart(rest.toString());
            return result;
        }
        result += CalculatePart(rest.left(separator).toString());
        start += separator + 1;
    }
}

QString CParser::CalculatePart(const QString& input)
{
    QString part = input;
    part.remove(QLatin1Char('\n'));
    part.remove(QLatin1Char('\r'));

    // Signs outside double quotes make the part arithmetic, and the last "="
    // an assignment; the index suffix of a name ("[-1]") holds no sign.
    bool arithmetic = false;
    qsizetype assignment = -1;
    bool inQuotes = false;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part.at(i);
        if (c == kCalcQuote) {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = BracketEnd(part, i);
            if (close >= 0)
                i = close;
        } else if (IsArithmeticSign(c)) {
            arithmetic = true;
        } else if (c == QLatin1Char('=')) {
            assignment = i;
        }
    }

    // Names replaced by their values; a failing lookup marks the text in red
    // (an expansion that does not end still fails the whole text).
    auto substitute = [this](const QString& text) {
        try {
            return SubstituteNames(text);
        } catch (const CExpansionLimitError&) {
            throw;
        } catch (...) {
            return QStringLiteral("<FONT COLOR=RED>") + text + QStringLiteral("</FONT>");
        }
    };

    if (assignment >= 0) {
        QString expression = substitute(part.mid(assignment + 1));
        if (arithmetic)
            expression = ComputeArithmetic(expression);
        AssignCalcVariable(part.left(assignment), expression);
        return QStringLiteral("&ASSIGN;");
    }
    QString value = substitute(part);
    if (arithmetic)
        value = ComputeArithmetic(value);
    return value;
}

QString CParser::SubstituteNames(const QString& input)
{
    QString text = input;
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));

    QString result;
    result.reserve(text.size() * 2 + 2);
    result.append(kCalcQuote);

    auto appendValue = [this, &result](const QString& name) {
        const QString trimmed = fieldtext::TrimLeadingBlanks(name);
        if (trimmed.isEmpty())
            return;
        const CMyCommand& parsed = CachedCommand(trimmed);
        if (parsed.kind == kCmdNumber || parsed.kind == kCmdQuotedText)
            result.append(parsed.literal); // ".5": a number, not a name
        else
            result.append(EvaluateCommand(CommandToEvaluate(parsed)));
    };

    CNumberRuns numbers(text);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == kCalcQuote) {
            const qsizetype close = text.indexOf(kCalcQuote, i + 1);
            if (close < 0) {
                result.append(QStringView(text).mid(i + 1));
                break;
            }
            result.append(QStringView(text).mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (IsCalcDigit(c)) {
            const qsizetype end = numbers.NumberEndAt(i);
            if (end >= 0) {
                result.append(QStringView(text).mid(i, end + 1));
                i += end + 1;
                continue;
            }
        } else if (!BeginsName(c)) {
            result.append(c);
            ++i;
            continue;
        }

        // A name: it ends at a double quote, at a character that continues no
        // name, or at a number after one of its blanks. An index suffix in
        // square brackets belongs to it whole ("[-1]", "[2ПО10]").
        qsizetype j = i;
        while (j < n) {
            const QChar d = text.at(j);
            if (d == QLatin1Char('[')) {
                const qsizetype close = BracketEnd(text, j);
                if (close >= 0) {
                    j = close + 1;
                    continue;
                }
            }
            if (j > i) {
                if (!ContinuesName(d))
                    break;
                if (IsCalcDigit(d) && text.at(j - 1) == QLatin1Char(' ') && numbers.NumberEndAt(j) >= 0)
                    break;
            }
            ++j;
        }
        appendValue(text.mid(i, j - i));
        i = j; // the character that ended the name is handled in its own right
    }
    result.append(kCalcQuote);
    return result;
}

QString CParser::ComputeArithmetic(const QString& text)
{
    const QString moved = ApplyDateArithmetic(text);
    if (!moved.isEmpty())
        return moved;

    const bool group = text.contains(QLatin1Char(',')) && g_userSettings.thousandsSeparator == u',';
    const bool comma = g_userSettings.decimalSeparator == u',';
    QString t = text;
    if (comma)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        t.remove(QLatin1Char(','));
    t.remove(kCalcQuote);
    t = ReplaceDatesWithDayNumbers(t);
    // The blanks a number's thousands may be grouped by (as the number
    // formats read «1 234,56»): a blank, a no-break and a narrow no-break
    // space.
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    TrimTrailing(t, QLatin1Char('+'));
    TrimTrailing(t, QLatin1Char('-'));
    TrimTrailing(t, QLatin1Char('*'));
    TrimTrailing(t, QLatin1Char('/'));

    QString value = fieldtext::TrimBlanks(arithmetic.EvaluateExpressionText(t));
    // A result that is no finite number (a division by zero, a percentage
    // text in a product) has no figures to write: the field stays empty.
    if (value == QLatin1String("inf") || value == QLatin1String("-inf") || value == QLatin1String("nan"))
        return QString();
    if (group)
        value = CParserNumbers::FormatAmount(value);
    if (comma)
        value.replace(QLatin1Char('.'), QLatin1Char(','));
    if (value.endsWith(QLatin1String(".00")))
        value.remove(QStringLiteral(".00"));
    else if (value.endsWith(QLatin1String(",00")))
        value.remove(QStringLiteral(",00"));
    return value;
}

QString CParser::ReplaceDatesWithDayNumbers(const QString& text)
{
    QString t = text;
    t.remove(QStringLiteral("&nbsp;"));
    t.remove(QChar(0x00AB));
    t.remove(QChar(0x00BB));
    for (qsizetype d = t.indexOf(kCalcPilcrow); d >= 0; d = t.indexOf(kCalcPilcrow)) {
        const qsizetype close = t.indexOf(kCalcPilcrow, d + 1);
        const qsizetype length = close < 0 ? t.size() - d : close - d + 1;
        const QString date = close < 0 ? t.mid(d + 1) : t.mid(d + 1, close - d - 1);
        t.replace(d, length, DateToDayNumber(date));
    }
    return t;
}

QString CParser::DateToDayNumber(const QString& text)
{
    // The date reader reads "февраля" and skips "г." and "года" after the
    // year itself ("авг." keeps its letters).
    const std::optional<double> day = ReadRussianDateNumber(RemoveEnglishWeekday(text));
    if (!day)
        return QStringLiteral("0");
    return QString::asprintf("%d", int(std::trunc(*day)));
}

void CParser::AssignCalcVariable(const QString& name, const QString& value)
{
    if (document == nullptr)
        return;
    const QString key = fieldtext::UpperChars(ReplaceSpacesWithBars(name));
    if (key.isEmpty())
        return; // "=x" names nothing
    CPar& list = document->body.calcVariables;
    CPun* variable = nullptr;
    for (const auto& item : list.items) {
        if (item->text1 == key) {
            variable = item.get();
            break;
        }
    }
    if (variable == nullptr) {
        variable = list.items.Add();
        variable->text1 = key;
    }
    variable->text2 = value;
    // A sum of money is the kopecks it shows: a number assigned to a variable
    // the document states as money is kept in kopecks, as a money question's
    // answer is read ({с=1,005} is 1,01 in its figures, its words and every
    // sum computed from it).
    if (StatesAsMoney(name)) {
        qsizetype begin = 0;
        qsizetype end = value.size();
        while (begin < end && value.at(begin) == kCalcQuote)
            ++begin;
        while (end > begin && value.at(end - 1) == kCalcQuote)
            --end;
        const QString number = value.mid(begin, end - begin).trimmed();
        const QString kopecks = CParserNumbers::AmountInKopecks(number);
        if (kopecks != number)
            variable->text2 = kopecks;
    }

    // The pronoun code of the question variable whose value begins with the
    // same word, so that agreement words can follow the calculated one.
    if (value.contains(QLatin1Char('<')) || FindNumberEnd(value, 0) >= 0 || IsDateValue(value))
        return;
    QString unquoted = value;
    unquoted.remove(kCalcQuote);
    const QString word = GetFirstWord(unquoted);
    if (word.isEmpty())
        return;
    auto firstWordMatches = [&word](const CPar& candidate) {
        const QString& stored = candidate.header.text2;
        const qsizetype blank = stored.indexOf(QLatin1Char(' '));
        return (blank < 0 ? stored : stored.left(blank)) == word;
    };
    for (const auto& page : document->body.dialogTree.sections) {
        for (const auto& candidate : page->paragraphs) {
            if (firstWordMatches(*candidate)) {
                variable->real2 = candidate->header.real2;
                return;
            }
            for (const auto& subPage : candidate->shell.sections) {
                for (const auto& sub : subPage->paragraphs) {
                    if (firstWordMatches(*sub)) {
                        variable->real2 = sub->header.real2;
                        return;
                    }
                }
            }
        }
    }
}
