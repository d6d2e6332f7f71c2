// Command evaluation: one parsed field command to the text that replaces it.
#include "fields/numberwords.h"
#include "fields/parser.h"

#include "declension/declension.h"
#include "fields/fieldtext.h"
#include "fields/valueformats.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "platform/programprofile.h"
#include "document/tervikdoc.h"

namespace {

// Turns one parsed field command into its replacement text. Markup kinds return ready text at
// once. Any other kind has its value looked up, recognised as a date or a number where it is one,
// converted by format code, styled, and cut to a character or wrapped line if asked; a result that
// reads as a date is put between pilcrows. The order matters: case and format handling depend on
// the detected type, and selection counts characters of the converted text. Option lists are read
// from the document's dialog tree, and both line-wrapping methods share one cutting rule.
const QChar kEvaluatePilcrow = QChar(0x00B6);
// Takes the place of a double quote in option texts. WithoutDateMarks strips plain quotes but
// leaves this sign alone.
const QChar kEvaluateDoubleDagger = QChar(0x2021);

// Works on its own copy. It runs before a date is converted and again before the final marks are
// put on, so marks already in the value are not doubled.
QString WithoutDateMarks(QString value)
{
    value.remove(kEvaluatePilcrow);
    value.remove(QLatin1Char('"'));
    return value;
}


// The kinds that format code 0 sends to FormatNameValue instead of declining them as general
// phrases. A value detected as a date or number has lost its parsed kind by then and no longer
// counts as a name.
bool IsNameKind(int kind)
{
    return kind == kCmdLegalEntity || kind == kCmdFullName || kind == kCmdSurname || kind == kCmdFirstName;
}

// The cut position of a line wrapped at m characters: the last blank among the
// first m characters; else the end of the text when it ends within them; else m.
qsizetype WrapCut(const QString& text, int m)
{
    // A negative width counts as 0.
    const qsizetype width = m < 0 ? 0 : m;
    const qsizetype scanned = qMin(width, text.size());
    // "ab cd ef" at width 5 is cut at 2, and "abcdef" at width 4 is cut at 4. The blank is sought
    // before the end of the text is considered, so "ab cd" at width 10 is also cut at 2. The blank
    // itself stays at the head of the remainder.
    for (qsizetype i = scanned - 1; i >= 0; --i) {
        if (text.at(i) == QLatin1Char(' '))
            return i;
    }
    if (text.size() <= width)
        return text.size();
    return width;
}

} // namespace

// The command is a copy: the kind, format and date set below stay inside this call, and the caller
// goes on seeing the parsed kind.
QString CParser::EvaluateCommand(CMyCommand command)
{
    // The register table and control list fields show the binder where the
    // program files in binders.
    const bool binders = CurrentProfile().filesInBinders;

    // 1. Markup kinds.
    switch (command.kind) {
    // Results of this switch bypass declension, name style, selection and date marks, which are
    // meant for values and not for markup.
    case kCmdBlock:
        return BuildBlockCell(command.name);
    case kCmdImageFile:
    case kCmdImagePrefix:
        return BuildImage(command.name, command.kind);
    case kCmdRegisterTable:
        if (document == nullptr)
            return QString();
        if (binders)
            return document->BuildBinderTable();
        // The pointer refers to the parser's own filter and is passed only for a register extract;
        // otherwise it is null.
        return document->BuildRegisterTable(composition.m_isRegisterExtract != 0 ? &composition.m_registerFilter
                                                                                 : nullptr);
    case kCmdRecordCount:
        return document != nullptr ? document->CountRecordsInPeriod() : QString();
    case kCmdPeriod:
        if (document == nullptr)
            return QString();
        return command.russianWords == 1 ? document->FormatPeriodRussian() : document->FormatPeriodEnglish();
    case kCmdLiteralMarkup:
        return command.literal;
    case kCmdCondition:
        return conditions.ExpandCondition(command.text);
    case kCmdCell:
        return tables.BuildTableCell(command);
    case kCmdRow:
        return tables.BuildTableRow(command);
    case kCmdTableStart:
        return tables.BuildTableStart(command);
    case kCmdTableEnd:
        return tables.BuildTableEnd(command);
    case kCmdPageNumber:
        // Both page fields stay empty until pageSet says that the page numbers are there.
        return pageSet ? QString::number(pageNumber) : QString();
    case kCmdPageTotal:
        return pageSet ? QString::number(pageTotal) : QString();
    case kCmdControlTable:
        if (document == nullptr)
            return QString();
        return binders ? document->BuildBinderTable() : document->BuildControlList();
    case kCmdFontStart:
        return BuildFontStart(command);
    case kCmdFontEnd:
        return QStringLiteral("</font>");
    case kCmdBackgroundStart:
        return BuildBackgroundStart(command);
    case kCmdBackgroundEnd:
        return QStringLiteral("</span>");
    default:
        break;
    }

    // 2. The value path: the value, as the lookup may leave case and animacy.
    QString value = GetFieldValue(command);

    // Type detection.
    if (fieldtext::HasDigit(value) && IsDateValue(value)) {
        // The date test comes before the number test, and the detected type replaces the parsed
        // kind, so the steps below go by what the value is. The marks are removed first because
        // DateOfText and the conversions get the bare text. Format codes 25 to 31 read
        // command.date, filled here.
        value = WithoutDateMarks(value);
        command.kind = kCmdDate;
        command.date = DateOfText(value);
    } else if (CParserNumbers::IsNumberText(value)) {
        command.kind = kCmdNumber;
    }
    const bool isDate = command.kind == kCmdDate;
    const bool isNumber = command.kind == kCmdNumber;
    // Read only after the lookup, because GetFieldValue may change the case.
    const int fieldCase = command.fieldCase;

    // A case suffix on a number or a date asks for words in that case.
    // A sum in words keeps its currency: its numerals and currency words take the case.
    const bool sumInCase = isNumber && command.format == 14 && command.russianWords == 1;
    // Code 4, the fraction part, becomes 10, the fraction part in words; any other code becomes 1,
    // the whole value in words. A Russian sum in words (code 14) is left out and hands its case to
    // AmountInWords.
    if ((isNumber || isDate) && fieldCase != kCaseNone && !sumInCase)
        command.format = command.format == 4 ? 10 : 1;

    // For numerals already spelled out: the phrase is declined as an amount, with animacy 0
    // whatever the command holds.
    auto declineAmount = [fieldCase](const QString& words) {
        if (fieldCase == kCaseNone || words.isEmpty())
            return words;
        return DeclinePhrase(words, kPhraseAmountInWords, kPhraseMasculine, fieldCase, 0);
    };
    // Holds the command by reference, so it uses the animacy that the lookup left there.
    auto declineGeneral = [fieldCase, &command](const QString& text) {
        if (fieldCase == kCaseNone || text.isEmpty())
            return text;
        return DeclinePhrase(text, kPhraseGeneral, kPhraseFeminine, fieldCase, command.animacy);
    };

    // Format codes.
    switch (command.format) {
    case 0:
        // A number or date with a case suffix does not get here, since its format was changed to 1
        // or 10 above. Without a case, declineGeneral returns the value unchanged.
        if (IsNameKind(command.kind))
            value = FormatNameValue(value, command);
        else
            value = declineGeneral(value);
        break;
    case 1:
        // For a date the case reaches only the day ordinal; DateToRussianWords keeps the month and
        // year in a fixed form. A value that is neither date nor number passes through undeclined.
        if (isDate)
            value = DateToRussianWords(value, fieldCase);
        else if (isNumber)
            value = declineAmount(NumberInWords(value, command.russianWords));
        break;
    case 2:
    case 3:
        if (isDate)
            value = FormatDateRegional(value, command.format);
        break;
    case 4:
        if (isNumber)
            value = CParserNumbers::GetFractionPart(value);
        break;
    case 5:
        if (isNumber)
            value = CParserNumbers::FractionInWords(value, command.russianWords);
        break;
    case 8:
        if (command.kind == kCmdLegalEntity)
            value = FormatNameValue(value, command);
        break;
    case 9:
        if (isNumber)
            value = CParserNumbers::GetIntegerPart(value);
        break;
    case 10:
        // The part is cut out first, then spelled, then declined; declension works on words, not
        // on digits.
        if (isNumber)
            value = declineAmount(NumberInWords(CParserNumbers::GetFractionPart(value), command.russianWords));
        break;
    case 11:
        if (isNumber)
            value = declineAmount(NumberInWords(CParserNumbers::GetIntegerPart(value), command.russianWords));
        break;
    case 12:
    case 13:
        if (isNumber)
            value = CValueFormats::FormatCurrencyAmount(value);
        break;
    case 14:
        // A case can arrive here only with russianWords 1, because other sums with a case were
        // moved to code 1 above. It goes into AmountInWords and not through declineAmount.
        if (isNumber)
            value = AmountInWords(value, command.russianWords, fieldCase);
        break;
    case 17:
        if (isNumber)
            value = CValueFormats::NumberToEnglishOrdinal(value);
        break;
    case 18:
        if (isNumber)
            value = CParserNumbers::OrdinalToEnglishWords(value);
        break;
    case 25:
        if (isDate)
            value = command.date.DayText(0);
        break;
    case 26:
        if (isDate)
            value = command.date.DayText(2);
        break;
    case 27:
        if (isDate)
            value = command.date.DayOfWeekText();
        break;
    case 28:
        if (isDate)
            value = command.date.DayText(1);
        break;
    case 29:
        if (isDate)
            value = command.date.Format(QStringLiteral("MONTH"));
        break;
    case 30:
        if (isDate)
            value = command.date.MonthInWords();
        break;
    case 31:
        if (isDate)
            value = command.date.Format(QStringLiteral("year"));
        break;
    case 34:
    case 35:
    case 36:
        // A full name is formatted with the whole command. Other values, numbers included, go
        // through the plain name splitter, while a date is left as it is.
        if (command.kind == kCmdFullName)
            value = FormatNameValue(value, command);
        else if (!isDate)
            value = CValueFormats::GetPlainNamePart(value, command.format);
        break;
    case 37:
        // The case is applied before the Russian formatting; the English formatting of code 38
        // applies none here.
        value = CValueFormats::FormatRussian(declineGeneral(value), command);
        break;
    case 38:
        value = CValueFormats::FormatEnglish(value, command);
        break;
    case 40:
        value = CValueFormats::JoinWithNonBreakingBlanks(value);
        break;
    case 42:
    case 43:
        value = OptionListValue(command, value);
        break;
    case 81:
    case 82:
    case 83:
    case 84:
        value = GetEnglishPronoun(command, value);
        break;
    default:
        // 32, 33, 39, 89, 90: no conversion here.
        break;
    }

    // Style stage.
    value = ApplyNameStyle(value, command.nameStyle, command);

    // Selection.
    if (command.partSelector == kPartCharacter) {
        // Characters count from 1: for "ABC", 2 gives "B" and 4 gives an empty text. Zero or less
        // keeps the whole value. Blanks are then removed, so a chosen blank also ends up as
        // "&nbsp;".
        const int n = command.firstNumber;
        if (n > 0)
            value = n <= value.size() ? QString(value.at(n - 1)) : QString();
        value = fieldtext::RemoveBlanks(value);
        if (value.isEmpty())
            value = QStringLiteral("&nbsp;");
    } else if (command.partSelector == kPartLines) {
        // The first number is the line, counted from 1, and the second is the width in characters.
        value = GetWrappedLine(value, command.firstNumber, command.secondNumber);
    }

    // Date marks.
    // A date text holds digits; most values do not.
    if (fieldtext::HasDigit(value) && IsDateValue(value))
        return kEvaluatePilcrow + WithoutDateMarks(value) + kEvaluatePilcrow;
    // A date spelled in words holds no digit and leaves here unmarked. The marks on the other
    // dates are what ApplyDateArithmetic searches for, as in "¶05.01.2024¶ + 10".
    return value;
}

// The selected options of the variable named by the command, as a comma list
// (42) or as indented lines (43); the looked-up value when no variable of the
// dialog tree has that name.
QString CParser::OptionListValue(const CMyCommand& command, const QString& value) const
{
    if (document == nullptr)
        return value;
    // Points into the document's dialog tree and owns nothing. The search deliberately runs
    // through every page without stopping at a match.
    const CPar* match = nullptr;
    const QString key = fieldtext::UpperChars(command.name);
    for (const auto& page : document->body.dialogTree.sections) {
        for (const auto& variable : page->paragraphs) {
            if (fieldtext::NameKey(variable->header.text1) == key)
                match = variable.get(); // the last one wins
        }
    }
    if (match == nullptr)
        return value;

    // Option texts are answers: escaped as text, their quotes kept as quotes.
    auto optionText = [](const QString& text) {
        QString t = fieldtext::EscapePlainText(text);
        t.replace(QLatin1Char('"'), kEvaluateDoubleDagger);
        return t;
    };

    if (command.format == 42) {
        // Selected options are first joined with "|", and the last "|" then decides where "и"
        // goes: A, B and C become "A|B|C" and then "A, B и C".
        QString list;
        for (const auto& option : match->items) {
            if (option->flag != 0)
                list += fieldtext::TrimBlanks(optionText(option->text2)) + QLatin1Char('|');
        }
        while (list.endsWith(QLatin1Char('|')))
            list.chop(1);
        // No separator is left when one option or none is selected; the text is returned as it
        // stands.
        const qsizetype last = list.lastIndexOf(QLatin1Char('|'));
        if (last < 0)
            return list;
        QString result = list.left(last);
        result.replace(QLatin1Char('|'), QStringLiteral(", "));
        return result + QStringLiteral(" и ") + list.mid(last + 1);
    }

    // Closes the open div before starting its own, so the list relies on a div being open around
    // the field and leaves one open after it. Indent, line height and alignment are those in force
    // at this moment.
    const QString blockStart = QStringLiteral("</div><div style='text-indent:") + composition.currentIndent +
                               QStringLiteral("mm;line-height:") + composition.currentLineHeight +
                               QStringLiteral("in;") + composition.currentAlignment + QStringLiteral("'>");
    QString result;
    for (const auto& option : match->items) {
        if (option->flag != 0)
            result += blockStart + QStringLiteral("-&nbsp;") + optionText(option->text2) + QLatin1Char(';');
    }
    // With nothing selected, no block is opened and the surrounding div stays untouched.
    if (result.isEmpty())
        return result;
    while (result.endsWith(QLatin1Char(';')))
        result.chop(1);
    // The last item ends with a full stop instead of a semicolon, and a fresh block takes the text
    // that follows the field.
    return result + QLatin1Char('.') + blockStart;
}

// What remains after the first line, starting with the blank at the cut if there was one;
// GetWrappedLine trims it.
QString CParser::RemoveWrappedLine(QString text, int m)
{
    if (text.isEmpty())
        return text;
    const qsizetype cut = WrapCut(text, m);
    return text.size() > cut ? text.mid(cut) : QString();
}

QString CParser::GetWrappedLine(QString text, int n, int m)
{
    for (int i = 1; i < n && !text.isEmpty(); ++i) {
        QString rest = fieldtext::TrimBlanks(RemoveWrappedLine(text, m));
        if (rest == text)
            break; // a width that cuts nothing: every further line is the same
        text = std::move(rest);
    }
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    return text.left(WrapCut(text, m));
}
