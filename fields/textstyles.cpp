// Text styles: the letter case that the way a field name is written asks for,
// initials and abbreviations (with the codes of US states), and the block
// field's side-by-side cells.
#include "fields/parser.h"

#include <QStringList>
#include <algorithm>

#include "declension/declension.h"
#include "fields/fieldtext.h"
#include "fields/markupcheck.h"
#include "model/numbertext.h"
#include "model/wordtext.h"
#include "platform/programprofile.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

const QChar kStyleBlank = QLatin1Char(' ');
const QChar kStyleDoubleDagger = QChar(0x2021);

// Characters that neither start a word nor end one for the initials.
bool IsInitialsSkip(QChar c)
{
    static const QString kSkip = QStringLiteral("\"'(),./0123456789:;-+&%$#@!*");
    return kSkip.contains(c);
}

struct UsState {
    const char* name;
    const char* code;
};
const UsState kUsStates[] = {
    {"ALASKA", "AK"},         {"ALABAMA", "AL"},       {"ARIZONA", "AZ"},       {"ARKANSAS", "AR"},
    {"CALIFORNIA", "CA"},     {"COLORADO", "CO"},      {"CONNECTICUT", "CT"},   {"DELAWARE", "DE"},
    {"DISTRICTOFCOLUMBIA", "DC"}, {"FLORIDA", "FL"},   {"GEORGIA", "GA"},       {"IDAHO", "ID"},
    {"ILLINOIS", "IL"},       {"INDIANA", "IN"},       {"IOWA", "IA"},          {"KANSAS", "KS"},
    {"KENTUCKY", "KY"},       {"LOUISIANA", "LA"},     {"MAINE", "ME"},         {"MARYLAND", "MD"},
    {"MASSACHUSETTS", "MA"},  {"MICHIGAN", "MI"},      {"MINNESOTA", "MN"},     {"MISSISSIPPI", "MS"},
    {"MISSOURI", "MO"},       {"MONTANA", "MT"},       {"NEBRASKA", "NE"},      {"NEVADA", "NV"},
    {"NEWHAMPSHIRE", "NH"},   {"NEWJERSEY", "NJ"},     {"NEWMEXICO", "NM"},     {"NEWYORK", "NY"},
    {"NORTHCAROLINA", "NC"},  {"NORTHDAKOTA", "ND"},   {"OHIO", "OH"},          {"OKLAHOMA", "OK"},
    {"OREGON", "OR"},         {"PENNSYLVANIA", "PA"},  {"RHODEISLAND", "RI"},   {"SOUTHCAROLINA", "SC"},
    {"SOUTHDAKOTA", "SD"},    {"TENNESSEE", "TN"},     {"TEXAS", "TX"},         {"UTAH", "UT"},
    {"VERMONT", "VT"},        {"VIRGINIA", "VA"},      {"WASHINGTON", "WA"},    {"WESTVIRGINIA", "WV"},
    {"WISCONSIN", "WI"},      {"WYOMING", "WY"},       {"HAWAII", "HI"},
};

// Every letter in capitals, the markup left as it is.
QString AllCapitals(const QString& value) { return markupcheck::ChangeLetterCase(value, true); }
QString AllSmall(const QString& value) { return markupcheck::ChangeLetterCase(value, false); }

// The initials of a full name in the order that command evaluation gave it. A
// patronymic with «оглы» or «кызы» gives one initial, the father's name's.
QString FullNameInitials(QString value, const CMyCommand& command)
{
    value.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    const bool surnameLast = command.partSelector == kPartFirstPatronymicSurname
        || command.partSelector == kPartFirstPatronymic;
    PersonName parts = SplitPersonName(value, surnameLast);
    if (!surnameLast) {
        parts.surname = CParser::GetNamePart(value, 34);
        parts.firstName = CParser::GetNamePart(value, 35);
        parts.patronymic = CParser::GetNamePart(value, 36);
    }
    // One initial a name, the first word's (a father's name with «оглы» gives its
    // own); after «ибн», «бин», «бинт» the father's name's; a double name gives
    // one a part, joined by the hyphen («М.-Л.»).
    auto initial = [&command](const QString& text) {
        QString word = text;
        if (const qsizetype blank = word.indexOf(kStyleBlank); blank > 0 && IsFathersNameParticle(word.left(blank)))
            word = word.mid(blank + 1);
        const qsizetype blank = word.indexOf(kStyleBlank);
        word = blank < 0 ? word : word.left(blank);
        if (word.contains(QLatin1Char('-')) && !word.endsWith(QLatin1Char('-'))) {
            QStringList parts;
            for (const QString& part : word.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                parts << CParser::MakeInitials(part, kStyleInitials, command.name);
            return parts.join(QLatin1Char('-'));
        }
        return CParser::MakeInitials(word, kStyleInitials, command.name);
    };
    const QString nbsp = QStringLiteral("&nbsp;");
    const QString& surname = parts.surname;
    const QString& firstName = parts.firstName;
    const QString& patronymic = parts.patronymic;

    switch (command.partSelector) {
    case kPartFirstPatronymicSurname:
        if (!patronymic.isEmpty() && !surname.isEmpty())
            return initial(firstName) + nbsp + initial(patronymic) + kStyleBlank + surname;
        if (!patronymic.isEmpty())
            return initial(firstName) + nbsp + initial(patronymic); // «Али ибн Рашид»: «А. Р.»
        if (!surname.isEmpty())
            return initial(firstName) + kStyleBlank + surname;
        return firstName;
    case kPartFirstPatronymic:
        if (!patronymic.isEmpty())
            return initial(firstName) + nbsp + initial(patronymic);
        if (!firstName.isEmpty())
            return initial(firstName);
        return value;
    case kPartInitialOfFirstName:
        return initial(firstName);
    case kPartInitialOfPatronymic:
        return initial(patronymic);
    default: {
        // A name without a surname («Али ибн Рашид») gives its initials alone.
        const QString before = surname.isEmpty() ? QString() : surname + kStyleBlank;
        if (!patronymic.isEmpty())
            return before + initial(firstName) + nbsp + initial(patronymic);
        if (!firstName.isEmpty())
            return before + initial(firstName);
        return surname;
    }
    }
}

// Whether the character stands for a quote in a value after its lookup: the lookup
// writes a quote of the answer as the double dagger (written out as «&quot;» when
// the field is finished), and a quote entity stands here for one character too.
bool IsQuoteMark(QChar c)
{
    return c == kStyleDoubleDagger || c == QChar(u'\uE000');
}

// English title case of a value whose quotes the lookup has already escaped: each
// word is judged without the quotes before it, so a quoted word keeps its capital
// («"Quoted Title" of It»), and the quotes are written back as they were.
QString TitleCaseOfEscapedValue(const QString& value)
{
    static const QString kQuote = QStringLiteral("&quot;");
    if (!value.contains(kQuote) && !value.contains(kStyleDoubleDagger))
        return CParserNumbers::CapitalizeEnglishTitle(value);
    // A quote entity stands for one character of the private use area, which the
    // title case leaves alone and never takes for a letter or a blank.
    const QChar entity(u'\uE000');
    QString plain = value;
    plain.remove(entity);
    plain.replace(kQuote, QString(entity));
    QString titled = CParserNumbers::CapitalizeEnglishTitle(plain);
    static const QStringList minor = {QStringLiteral("and"), QStringLiteral("of"), QStringLiteral("or"),
                                      QStringLiteral("to"),  QStringLiteral("a"),  QStringLiteral("an"),
                                      QStringLiteral("the")};
    // A word that begins with quotes: its first letter as the word alone takes it.
    for (qsizetype i = 0; i < titled.size(); ++i) {
        if (!IsQuoteMark(titled.at(i)) || (i > 0 && titled.at(i - 1) != u' ' && !IsQuoteMark(titled.at(i - 1))))
            continue;
        qsizetype letter = i;
        while (letter < titled.size() && IsQuoteMark(titled.at(letter)))
            ++letter;
        qsizetype end = letter;
        while (end < titled.size() && titled.at(end).isLetter())
            ++end;
        const QString word = titled.mid(letter, end - letter);
        const bool first = titled.left(i).trimmed().isEmpty();
        if (!word.isEmpty() && (first || !minor.contains(word)))
            titled[letter] = titled.at(letter).toUpper();
        i = std::max(i, end - 1);
    }
    titled.replace(entity, kQuote);
    return titled;
}

} // namespace

QString CParser::ApplyNameStyle(const QString& value, int style, CMyCommand command)
{
    switch (style) {
    case kStyleAllCapitals:
        return AllCapitals(value);
    case kStyleFirstCapital: {
        // Quotes the value lookup escaped before the first word stay
        // in front of its capital.
        qsizetype begin = 0;
        for (;;) {
            if (begin < value.size() && value.at(begin) == kStyleDoubleDagger)
                ++begin;
            else if (QStringView(value).mid(begin).startsWith(QLatin1String("&quot;")))
                begin += 6;
            else
                break;
        }
        return value.left(begin) + CapitalizeFirstLetter(value.mid(begin));
    }
    case kStyleSmallThenCapital:
        return AllSmall(value);
    case kStyleCapitalEnds:
        return TitleCaseOfEscapedValue(value);
    case kStyleAbbreviation:
    case kStyleInitials:
        break;
    default:
        return value;
    }

    if (command.kind == kCmdFullName && style == kStyleInitials) {
        QString result = value.startsWith(QLatin1Char('[')) ? value : FullNameInitials(value, command);
        if (command.firstNumber == kStyleAllCapitals)
            result = AllCapitals(result);
        else if (command.firstNumber == kStyleSmallThenCapital)
            result = AllSmall(result);
        return result;
    }
    if (command.kind == kCmdLegalEntity)
        return value;
    return MakeInitials(value, style, command.name);
}

QString CParser::MakeInitials(const QString& text, int style, const QString& name)
{
    if (text.startsWith(QLatin1Char('[')))
        return text;
    const QString state = GetUsStateCode(name, text);
    if (!state.isEmpty())
        return state;
    if (IsUpperCaseText(text))
        return text;

    QString result;
    bool wordStart = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (IsInitialsSkip(c))
            continue;
        if (wordStart && c != kStyleBlank) {
            bool longEnough = false;
            if (i + 2 < n)
                longEnough = text.at(i + 1) != kStyleBlank && text.at(i + 2) != kStyleBlank;
            else if (i + 1 < n)
                longEnough = text.at(i + 1) != kStyleBlank;
            if (longEnough) {
                result.append(c);
                if (style == kStyleInitials)
                    result.append(QLatin1Char('.'));
            }
        }
        wordStart = c == kStyleBlank;
    }

    result = markupcheck::ChangeLetterCase(result, true);
    result.remove(kStyleDoubleDagger);
    result.remove(QLatin1Char('"'));
    qsizetype begin = 0;
    while (begin < result.size() && (result.at(begin).isSpace() || result.at(begin) == QLatin1Char('.')))
        ++begin;
    return result.mid(begin);
}

QString CParser::GetUsStateCode(const QString& name, const QString& text)
{
    if (!fieldtext::NameKey(name).contains(QLatin1String("STATE")))
        return QString();
    QString key = fieldtext::NameKey(text);
    key.remove(QLatin1Char('"'));
    for (const UsState& state : kUsStates) {
        if (key == QLatin1String(state.name))
            return QLatin1String(state.code);
    }
    return QString();
}

QString CParser::BuildBlockCell(const QString& text)
{
    // The width: the leading integer after the first colon, as a percentage.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString widthText = fieldtext::TrimBlanks(colon < 0 ? text : text.mid(colon + 1)).trimmed();
    // A percentage of the line: kept within 0 to 100.
    const int width = std::clamp(LeadingInteger(widthText), 0, 100);
    const bool numbered = text.contains(QLatin1String("WITHNUMBEROFCLAUSE"));

    if (document != nullptr)
        composition.openBlock = 1;

    auto holds = [&text](const char16_t* a, const char16_t* b) {
        return text.contains(QStringView(a)) || text.contains(QStringView(b));
    };
    QString underline;
    if (holds(u"UNDERLINE", u"ПОДЧЕРК"))
        underline = QStringLiteral("border-bottom-style:solid;border-bottom-color:black;border-bottom-width:1px;");
    QString alignment;
    if (holds(u"RIGHT", u"ПРАВ"))
        alignment = QStringLiteral("text-align:right;");
    else if (holds(u"LEFT", u"ЛЕВ"))
        alignment = QStringLiteral("text-align:left;");
    else if (holds(u"CENTER", u"ЦЕНТР"))
        alignment = QStringLiteral("text-align:center;");
    QString italic;
    if (holds(u"ITALIC", u"КУРСИВ"))
        italic = QStringLiteral("font-style:italic;");
    else if (holds(u"NORMAL", u"НОРМА"))
        italic = QStringLiteral("font-style:normal;");
    QString weight;
    if (CurrentProfile().blockFieldWeightWords) {
        if (holds(u"BOLD", u"ЖИР"))
            weight = QStringLiteral("font-weight:bold;");
        else if (holds(u"НОРМА", u"NORMAL"))
            weight = QStringLiteral("font-weight:normal;");
    }

    const QString cellStart = QStringLiteral("</SPAN><SPAN STYLE='cursor:hand;vertical-align:top;width:");
    QString result;
    if (numbered) {
        // The cell's number is the composition's clause counter one up, as the
        // calculation {NUMBEROFCLAUSE=NUMBEROFCLAUSE+1} counts it. A field's
        // value is never scanned for fields again, so the counting is done
        // here and the number written: no field text reaches the page.
        Calculate(QStringLiteral("NUMBEROFCLAUSE=NUMBEROFCLAUSE+1"));
        QString number = FinishFieldValue(Calculate(QStringLiteral("NUMBEROFCLAUSE"))).trimmed();
        bool counted = false;
        number.toInt(&counted);
        if (!counted)
            number = QStringLiteral("1"); // nothing to count in (no document)
        result = QStringLiteral("</SPAN><SPAN STYLE='cursor:hand;vertical-align:top;width:5%;text-align:right;'>")
                 + number + QStringLiteral(".&nbsp;&nbsp;") + cellStart;
    } else if (document != nullptr && document->m_nComposeMode == ViewModeChangeTemplate) {
        result = cellStart;
    } else {
        result = QStringLiteral("</SPAN><SPAN STYLE='cursor:default;vertical-align:top;width:");
    }
    result += QString::asprintf("%d%%;", width);
    result += alignment + italic + weight + underline + QStringLiteral("'>");
    return result;
}
