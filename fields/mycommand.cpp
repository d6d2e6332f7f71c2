// The field command parser and its keyword tables.
#include "fields/mycommand.h"

#include <QStringView>

#include "fields/fieldtext.h"
#include "model/conditionwords.h"
#include "model/numbertext.h"

using fieldtext::UpperChars;

namespace {

// ---- keyword tables ---------------------------------------------------------

// Whole-text keywords of a field without a colon.
struct WholeKeyword {
    // Compared for equality with the upper-cased text without blanks, so a longer name that merely
    // contains a keyword is not caught.
    const char16_t* keyword;
    CommandKind kind;
    int russianWords; // -1: unchanged
};
const WholeKeyword kWholeKeywords[] = {
    {u"ТАБЛИЦАЖУРНАЛА", kCmdRegisterTable, -1},
    {u"ТАБЛИЦАОПИСИДЕЛА", kCmdRegisterTable, -1},
    {u"LISTOFDOCUMENTS", kCmdRegisterTable, -1},
    {u"TABLEOFARCHIVE", kCmdRegisterTable, -1},
    {u"TABLEOFREGISTER", kCmdRegisterTable, -1},
    {u"ТАБЛИЦАКОНТРОЛЯ", kCmdControlTable, -1},
    {u"ПЕРИОДЖУРНАЛА", kCmdPeriod, 1},
    {u"PERIODOFARCHIVE", kCmdPeriod, 0},
    {u"PERIODOFREGISTER", kCmdPeriod, 0},
    {u"КОЛИЧЕСТВОЗАПИСЕЙ", kCmdRecordCount, -1},
    {u"AMOUNTOFRECORDS", kCmdRecordCount, -1},
    {u"NUMBEROFRECORDS", kCmdRecordCount, -1},
    {u"ENDOFTABLE", kCmdTableEnd, -1},
    {u"КОНЕЦТАБЛИЦЫ", kCmdTableEnd, -1},
};

// Structural keywords of a field with a colon, searched in this order.
struct MarkupKeyword {
    // Searched for anywhere in the text. The side of the colon tells start from end: ":TABLE" does
    // not contain "TABLE:".
    const char16_t* keyword;
    const char16_t* alternative; // or null
    CommandKind kind;
    // When false, the name stays the part after the last colon.
    bool nameIsText;             // name becomes the upper-cased text
};
const MarkupKeyword kMarkupKeywords[] = {
    {u"CELL:", u"ЯЧЕЙКА:", kCmdCell, true},
    {u"ROW:", u"СТРОКА:", kCmdRow, true},
    {u"TABLE:", u"ТАБЛИЦА:", kCmdTableStart, true},
    {u":TABLE", u":ТАБЛИЦА", kCmdTableEnd, false},
    {u"FONT:", u"ШРИФТ:", kCmdFontStart, true},
    {u":FONT", u":ШРИФТ", kCmdFontEnd, false},
    {u"BACKGROUND:", u"ФОН:", kCmdBackgroundStart, true},
    {u":BACKGROUND", nullptr, kCmdBackgroundEnd, false},
};

// What a format keyword does.
enum class Effect {
    Format,         // format = value
    NameStyle,      // nameStyle = value
    PartSelector,   // partSelector = value
    InWords,        // ПРОПИСЬЮ: remaps the format and stays in the modifiers
    Initials,       // ИНИЦИАЛЫ: nameStyle 7 and the initial of ИМЯ:/ОТЧЕСТВО:
    EnglishInWords, // INWORDS: format 1, then FRACTION: 10 or ALIQUOT: 11
};

// Rows are found as substrings, so a longer keyword has to stand before one that it ends with:
// "ВАЛЮТАПРОПИСЬЮ:" also holds "ПРОПИСЬЮ:", and "CURRENCYINWORDS:" also holds "INWORDS:". Keep
// this order when adding rows.
struct FormatKeyword {
    const char16_t* keyword;
    const char16_t* alternative; // a second keyword with the same effect, or null
    // Needed where a longer word ends with the keyword: "ФИО:" holds "ИО:" but must not select
    // that row.
    const char16_t* unless;      // the row does not apply when the modifiers hold this
    Effect effect;
    // A format number, a name style or a part selector, depending on the effect. InWords rows do
    // not use it.
    int value;
    int russianWords;            // -1: unchanged
};

// First table: the first row found wins.
const FormatKeyword kFirstTable[] = {
    {u"ВАЛЮТАПРОПИСЬЮ:", nullptr, nullptr, Effect::Format, 14, -1},
    {u"ДРОБЬПРОПИСЬЮ:", nullptr, nullptr, Effect::Format, 5, -1},
    {u"ЦЕЛАЯЧАСТЬ:", nullptr, nullptr, Effect::Format, 9, -1},
    {u"ЦЕЛОЕ:", nullptr, nullptr, Effect::Format, 9, -1},
    {u"ДРОБНАЯЧАСТЬ:", nullptr, nullptr, Effect::Format, 4, -1},
    {u"ДРОБЬ:", nullptr, nullptr, Effect::Format, 4, -1},
    {u"ВАЛЮТА:", nullptr, nullptr, Effect::Format, 12, 1},
    {u"ФОРМАТ:", nullptr, nullptr, Effect::Format, 37, -1},
    {u"СЛИТНО:", nullptr, nullptr, Effect::Format, 40, -1},
    {u"SOLIDWORD:", nullptr, nullptr, Effect::Format, 40, -1},
    {u"DOLLARS:", nullptr, nullptr, Effect::Format, 13, -1},
    {u"ДЛИННАЯ:", nullptr, nullptr, Effect::Format, 3, -1},
    {u"КОРОТКАЯ:", nullptr, nullptr, Effect::Format, 2, -1},
    {u"КРАТКАЯ:", nullptr, nullptr, Effect::Format, 2, -1},
    {u"ДЕНЬ:", nullptr, nullptr, Effect::Format, 25, -1},
    {u"ДЕНЬПРОПИСЬЮ:", nullptr, nullptr, Effect::Format, 26, -1},
    {u"DAYTH:", nullptr, nullptr, Effect::Format, 28, -1},
    {u"ДЕНЬНЕДЕЛИ:", nullptr, nullptr, Effect::Format, 27, -1},
    {u"МЕСЯЦПРОПИСЬЮ:", nullptr, nullptr, Effect::Format, 30, -1},
    {u"МЕСЯЦ:", nullptr, nullptr, Effect::Format, 29, -1},
    {u"ГОД:", nullptr, nullptr, Effect::Format, 31, -1},
    {u"ГОДПРОПИСЬЮ:", nullptr, nullptr, Effect::Format, 32, -1},
    {u"ПРОПИСЬЮ:", nullptr, nullptr, Effect::InWords, 0, -1},
    {u"ИНИЦИАЛЫ:", nullptr, nullptr, Effect::Initials, kStyleInitials, -1},
    {u"АББРЕВИАТУРА:", nullptr, nullptr, Effect::NameStyle, kStyleAbbreviation, -1},
    {u"ФАМИЛИЯ:", nullptr, nullptr, Effect::Format, 34, -1},
    {u"ИМЯ:", nullptr, u".ИМЯ:", Effect::Format, 35, -1},
    {u"ОТЧЕСТВО:", nullptr, nullptr, Effect::Format, 36, -1},
    {u"ПОЛНОЕНАЗВАНИЕ:", nullptr, nullptr, Effect::Format, 8, -1},
    {u"СПИСОК:", nullptr, nullptr, Effect::Format, 39, -1},
    {u"ВНИМАНИЕ:", u"CAUTION:", nullptr, Effect::Format, 89, -1},
    {u"ПРИМЕЧАНИЕ:", u"NOTE:", nullptr, Effect::Format, 90, -1},
    {u"ЧЕРЕЗЗАПЯТУЮ:", nullptr, nullptr, Effect::Format, 42, -1},
    {u"СПИСКОМ:", nullptr, nullptr, Effect::Format, 43, -1},
    {u"ИОФ:", nullptr, nullptr, Effect::PartSelector, kPartFirstPatronymicSurname, -1},
    {u"ИО:", nullptr, u"ФИО:", Effect::PartSelector, kPartFirstPatronymic, -1},
    {u"НАЗВАНИЕ:", nullptr, nullptr, Effect::PartSelector, kPartOrganizationName, -1},
    {u"ОРГФОРМА:", nullptr, nullptr, Effect::PartSelector, kPartLegalForm, -1},
};

// Second table: always applied after the first; the first row found wins.
const FormatKeyword kSecondTable[] = {
    {u"CURRENCYINWORDS:", nullptr, nullptr, Effect::Format, 14, 0},
    {u"DOLLARSINWORDS:", nullptr, nullptr, Effect::Format, 14, 0},
    {u"CURRENCY:", nullptr, nullptr, Effect::Format, 12, 0},
    {u"FORMAT:", nullptr, nullptr, Effect::Format, 38, 0},
    {u"DOLLARS:", nullptr, nullptr, Effect::Format, 13, 0},
    {u"ORDINAL:", nullptr, nullptr, Effect::Format, 17, 0},
    {u"ORDINALINWORDS:", nullptr, nullptr, Effect::Format, 18, 0},
    {u"LONG:", nullptr, nullptr, Effect::Format, 3, -1},
    {u"SHORT:", nullptr, nullptr, Effect::Format, 2, -1},
    {u"CUSTOMDATE:", nullptr, nullptr, Effect::Format, 33, -1},
    {u"DAY:", nullptr, nullptr, Effect::Format, 25, -1},
    {u"DAYINWORDS:", nullptr, nullptr, Effect::Format, 26, -1},
    {u"DAYTH:", nullptr, nullptr, Effect::Format, 28, -1},
    {u"DAYOFWEEK:", nullptr, nullptr, Effect::Format, 27, -1},
    {u"MONTHINWORDS:", nullptr, nullptr, Effect::Format, 30, -1},
    {u"MONTH:", nullptr, nullptr, Effect::Format, 29, -1},
    {u"YEAR:", nullptr, nullptr, Effect::Format, 31, -1},
    {u"YEARINWORDS:", nullptr, nullptr, Effect::Format, 32, -1},
    {u"FIRST:", nullptr, nullptr, Effect::Format, 34, -1},
    {u"MIDDLE:", nullptr, nullptr, Effect::Format, 35, -1},
    {u"LAST:", nullptr, nullptr, Effect::Format, 36, -1},
    {u"INITIALS:", nullptr, nullptr, Effect::NameStyle, kStyleInitials, -1},
    {u"ABBREVIATION:", nullptr, nullptr, Effect::NameStyle, kStyleAbbreviation, -1},
    {u"ABBR:", nullptr, nullptr, Effect::NameStyle, kStyleAbbreviation, -1},
    {u"INWORDS:", nullptr, nullptr, Effect::EnglishInWords, 1, 0},
    {u"ALIQUOT:", nullptr, nullptr, Effect::Format, 9, -1},
    {u"FRACTION:", nullptr, nullptr, Effect::Format, 4, -1},
};

// Third table: the whole remaining modifiers.
struct PronounKeyword {
    // Has to equal all that is left of the modifiers, because a substring search for "HE:" would
    // also hit a word such as "THE:".
    const char16_t* keyword;
    int format;
};
const PronounKeyword kThirdTable[] = {
    {u"HE:", 81},
    {u"HIS:", 82},
    {u"HIM:", 83},
    {u"HIMSELF:", 84},
};

// The case suffixes.
struct CaseSuffix {
    QChar letter;
    FieldCase fieldCase;
};
const CaseSuffix kCaseSuffixes[] = {
    {QChar(u'И'), kCaseNominative},    {QChar(u'Р'), kCaseGenitive},
    {QChar(u'Д'), kCaseDative},        {QChar(u'В'), kCaseAccusative},
    {QChar(u'Т'), kCaseInstrumental},  {QChar(u'П'), kCasePrepositional},
};

// ПРОПИСЬЮ: turns a format into its "in words" form.
int InWordsFormat(int format)
{
    // Maps the number that an earlier keyword has set. Unlisted numbers, 0 for no format included,
    // become 1. As 1 maps to itself, a lone "ПРОПИСЬЮ:" gives the same result when Parse runs the
    // tables twice.
    switch (format) {
    case 4: return 10;
    case 9: return 11;
    case 31: return 32;
    case 29: return 30;
    case 28: return 26;
    case 12: return 14;
    default: return 1;
    }
}

QStringView View(const char16_t* text) { return QStringView(text); }

bool Holds(const QString& text, const char16_t* keyword)
{
    // Without the null test an absent keyword would become an empty view, which every text
    // contains, and the row would match everything.
    return keyword != nullptr && text.contains(View(keyword));
}

void RemoveAll(QString& text, const char16_t* keyword)
{
    // Takes out every occurrence, so a keyword written twice does not match again in the next
    // pass.
    if (keyword != nullptr)
        text.remove(View(keyword).toString());
}

bool IsCapital(QChar c) { return c.isUpper(); }

// The part of a name after its last "." (the whole name when it has none).
QString LastSegment(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

} // namespace

// ---- construction -------------------------------------------------------------

CMyCommand::CMyCommand(CTervikDoc* document) : document(document)
{
    Reset();
}

CMyCommand::~CMyCommand() = default;

void CMyCommand::Reset()
{
    // The starting state is a plain variable. Parse does not call Reset and sets only what the
    // field mentions, so an object used for a second field has to be reset first; otherwise the
    // case or the cell attributes of the former field would remain.
    kind = kCmdVariable;
    nameStyle = 0;
    format = 0;
    fieldCase = kCaseNone;
    animacy = 0;
    partSelector = 0;
    firstNumber = 0;
    secondNumber = 0;
    // Table rows with a value of 0 or 1 replace this default, rows with -1 keep it.
    russianWords = 1;
    name.clear();
    text.clear();
    modifiers.clear();
    for (QString& attribute : cellAttributes)
        attribute.clear();
}

// ---- Parse --------------------------------------------------------------------

void CMyCommand::Parse(const QString& fieldText)
{
    // 1. Preparation.
    text = fieldText;
    // The forms are tried in a fixed order and one that fits ends the parse; what is left over is
    // a name with optional modifiers. Braces are dropped wherever they stand, not just at the
    // ends.
    if (text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}')))
        text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    // A line break becomes one blank: CR LF, and also a lone LF (our editors
    // and sources write LF only) or a lone CR.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        // The pair goes first, otherwise CR LF would give two blanks.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    text = fieldtext::TrimBlanks(text);

    // 2. Quoted text.
    if (text.startsWith(QLatin1Char('"'))) {
        // Tested before the other forms, so a quoted number or a quoted colon stays text. Blanks
        // inside the quotes are kept, and a missing closing quote is accepted.
        text.remove(0, 1);
        if (text.endsWith(QLatin1Char('"')))
            text.chop(1);
        kind = kCmdQuotedText;
        literal = text;
        return;
    }

    // 3. Number.
    if (FindNumberEnd(text, 0) >= 0) {
        // The number stays a text in literal, as it was written; nothing is converted here.
        kind = kCmdNumber;
        literal = text;
        return;
    }

    // 4. Condition.
    if (IsConditionText()) {
        // The blanks between the words of the condition are kept, which is why this test comes
        // before step 6.
        text = fieldtext::TrimLeadingBlanks(text);
        kind = kCmdCondition;
        return;
    }

    // 5. Image.
    if (GetImageKind() != 0)
        return;

    // 6. From here on without blanks.
    text = fieldtext::RemoveBlanks(text);
    // Only the last colon divides the field: "ДЛИННАЯ:Р:Дата" gives the modifiers "ДЛИННАЯ:Р:" and
    // the name "Дата".
    const qsizetype lastColon = text.lastIndexOf(QLatin1Char(':'));
    // A separate copy, since step 9 still reads the name style from the letters as written.
    const QString upperText = UpperChars(text);

    if (lastColon < 0) {
        // 7. No colon.
        if (upperText.contains(QLatin1Char('='))) {
            // Both sides of the "=" go into name: "x = 5" gives "X=5".
            name = upperText;
            kind = kCmdAssignment;
            return;
        }
        // name keeps the written letter case for TakeNameStyle, while text takes the capitals that
        // the keyword table is compared with.
        name = text;
        text = upperText;
        for (const WholeKeyword& keyword : kWholeKeywords) {
            if (text == View(keyword.keyword)) {
                kind = keyword.kind;
                if (keyword.russianWords >= 0)
                    russianWords = keyword.russianWords;
                return;
            }
        }
    } else {
        // 8. Colon.
        if (ParseStyleMarkup(upperText))
            return;
        name = text.mid(lastColon + 1);
        modifiers = text.left(lastColon + 1);
        for (const MarkupKeyword& keyword : kMarkupKeywords) {
            if (!Holds(upperText, keyword.keyword) && !Holds(upperText, keyword.alternative))
                continue;
            // Has to run before name is replaced below, because the attributes are the part after
            // the last colon. "CELL:10%,red" yields the values "10%" and "red" and then the name
            // "CELL:10%,RED".
            if (keyword.kind == kCmdCell)
                ParseCellAttributes(name);
            if (keyword.nameIsText)
                name = upperText;
            kind = keyword.kind;
            return;
        }
    }

    // 9. Name and modifiers.
    modifiers = UpperChars(modifiers);
    // Only the part up to the last colon is searched, so a field without a colon is never a block.
    if (modifiers.contains(QStringLiteral("БЛОК")) || modifiers.contains(QLatin1String("BLOCK"))) {
        name = upperText;
        kind = kCmdBlock;
        return;
    }
    // The order matters. The style is read from the mix of small and capital letters, which the
    // next line removes, and the searches for kinds after it expect capitals.
    TakeNameStyle();
    name = UpperChars(name);
    TakePersonKinds();
    // Page fields end here; their modifiers and index suffix are not read.
    if (TakeNameKinds())
        return;

    // 10. Modifiers or literal markup.
    if (!modifiers.isEmpty()) {
        // One call takes at most one row from each table, so a second call picks up a keyword left
        // behind. "ДРОБЬ:ПРОПИСЬЮ:" sets format 4 in the first call, and the second turns 4 into
        // 10.
        ParseFormatKeywords();
        if (modifiers.contains(QLatin1Char(':')))
            ParseFormatKeywords();
        // A remaining colon means that some modifier is still unread. Once the modifiers are used
        // up, this step and the next are skipped.
        if (modifiers.contains(QLatin1Char(':')))
            ParseCaseSuffix();
        if (modifiers.contains(QLatin1Char(':')))
            KeepFirstModifier();
    } else {
        ParseLiteralMarkup();
    }

    // 11. Index suffix.
    ParseIndexSuffix();
}

bool CMyCommand::IsConditionText() const
{
    // The first letter picks the matcher, Latin "I" for the English words and Cyrillic "Е" for the
    // Russian ones. A text that starts with any other character is no condition.
    const QString head = UpperChars(fieldtext::TrimLeadingBlanks(text).left(5));
    if (head.startsWith(QLatin1Char('I')))
        return MatchEnglishConditionWord(0, head) != 0;
    if (head.startsWith(QChar(u'Е')))
        return MatchRussianConditionWord(0, head) != 0;
    return false;
}

int CMyCommand::GetImageKind()
{
    // Works on the text with its blanks still in place, so name keeps them. The two image kinds
    // have to be non-zero, because Parse takes 0 as no image; in that case kind and name are
    // unchanged.
    const QString key = fieldtext::NameKey(text);
    static const char* const kEndings[] = {"GIF", "JPG", "BMP", "PNG"};
    for (const char* ending : kEndings) {
        // The last three letters decide; no dot before them is required.
        if (key.endsWith(QLatin1String(ending))) {
            kind = kCmdImageFile;
            name = UpperChars(text);
            return kind;
        }
    }
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    // At least four characters have to precede the first colon, the three of the ending and one
    // more. With the key "LOGOPNG:X" the colon is at 7 and mid(4, 4) gives "PNG:"; with "PNG:X" it
    // is at 3 and nothing is taken.
    if (colon >= 4) {
        const QStringView prefix = QStringView(key).mid(colon - 3, 4);
        for (const char* ending : kEndings) {
            if (prefix == QString(QLatin1String(ending) + QLatin1Char(':'))) {
                kind = kCmdImagePrefix;
                // Kept as written, unlike the name of the file form above.
                name = text;
                return kind;
            }
        }
    }
    return 0;
}

bool CMyCommand::ParseStyleMarkup(const QString& upperText)
{
    const qsizetype n = upperText.size();
    // Six characters include the colons. Refusing an empty text here is what makes front() and
    // back() below valid.
    if (n < 1 || n > 6)
        return false;
    // A leading colon means closing tags, even when another colon stands at the end.
    const bool closing = upperText.front() == QLatin1Char(':');
    if (!closing && upperText.back() != QLatin1Char(':'))
        return false;

    // Collected in a local, so a letter outside the three styles leaves the object unchanged and
    // Parse goes on to read the text as modifiers and a name.
    QString tags;
    for (QChar c : upperText) {
        const char* tag = nullptr;
        if (c == QLatin1Char(':'))
            continue;
        if (c == QLatin1Char('B') || c == QChar(u'Ж'))
            tag = "B";
        else if (c == QLatin1Char('I') || c == QChar(u'К'))
            tag = "I";
        else if (c == QLatin1Char('U') || c == QChar(u'Ч'))
            tag = "U";
        else
            return false;
        tags += QLatin1Char('"') + QLatin1String(closing ? "</" : "<") + QLatin1String(tag) +
                QLatin1String(">\"");
    }
    literal = tags;
    kind = kCmdLiteralMarkup;
    return true;
}

void CMyCommand::ParseCellAttributes(const QString& attributes)
{
    // Values count by position, so an empty place keeps its turn: "10%,,red" is read as "10%", an
    // empty value and "red".
    const QString plain = fieldtext::RemoveBlanks(attributes);
    qsizetype start = 0;
    for (int i = 0; i < int(cellAttributes.size()); ++i) {
        const qsizetype comma = plain.indexOf(QLatin1Char(','), start);
        // The last value runs to the end of the text and the slots after it stay as they were.
        // Values beyond the last slot are dropped.
        if (comma < 0) {
            cellAttributes[size_t(i)] = plain.mid(start);
            break;
        }
        cellAttributes[size_t(i)] = plain.mid(start, comma - start);
        start = comma + 1;
    }
}

void CMyCommand::ParseFormatKeywords()
{
    auto applies = [this](const FormatKeyword& row) {
        if (row.unless != nullptr && modifiers.contains(View(row.unless)))
            return false;
        return Holds(modifiers, row.keyword) || Holds(modifiers, row.alternative);
    };
    // Shortens the modifiers as well as setting the result, so the tables searched later see only
    // what is left.
    auto apply = [this](const FormatKeyword& row) {
        switch (row.effect) {
        case Effect::Format:
            format = row.value;
            break;
        case Effect::NameStyle:
            nameStyle = row.value;
            break;
        case Effect::PartSelector:
            partSelector = row.value;
            break;
        case Effect::InWords:
            // Depends on the format set so far, so the keyword that sets it has to be taken in an
            // earlier call. With no format yet, 0 becomes 1.
            format = InWordsFormat(format);
            break;
        case Effect::Initials:
            nameStyle = row.value;
            // The name word is removed together with the initials keyword; left in place, the
            // second call would read "ИМЯ:" as format 35. A word with a dot before it does not
            // count.
            if (modifiers.contains(QStringLiteral("ИМЯ:")) && !modifiers.contains(QStringLiteral(".ИМЯ:"))) {
                partSelector = kPartInitialOfFirstName;
                modifiers.remove(QStringLiteral("ИМЯ:"));
            } else if (modifiers.contains(QStringLiteral("ОТЧЕСТВО:")) &&
                       !modifiers.contains(QStringLiteral(".ОТЧЕСТВО:"))) {
                partSelector = kPartInitialOfPatronymic;
                modifiers.remove(QStringLiteral("ОТЧЕСТВО:"));
            }
            break;
        case Effect::EnglishInWords:
            format = row.value;
            break;
        }
        if (row.russianWords >= 0)
            russianWords = row.russianWords;
        // "ПРОПИСЬЮ:" stays so that KeepFirstModifier can leave it as the remaining modifier:
        // "ДРОБЬ:ПРОПИСЬЮ:" ends as "ПРОПИСЬЮ".
        if (row.effect != Effect::InWords) {
            RemoveAll(modifiers, row.keyword);
            RemoveAll(modifiers, row.alternative);
        }
        if (row.effect == Effect::EnglishInWords) {
            // Taken out here because the second call would otherwise find the keyword's own row
            // and set the format back to 4.
            if (modifiers.contains(QLatin1String("FRACTION:"))) {
                format = 10;
                modifiers.remove(QLatin1String("FRACTION:"));
            } else if (modifiers.contains(QLatin1String("ALIQUOT:"))) {
                format = 11;
                modifiers.remove(QLatin1String("ALIQUOT:"));
            }
        }
    };

    for (const FormatKeyword& row : kFirstTable) {
        if (applies(row)) {
            apply(row);
            break;
        }
    }
    // A row found here overrides the format from the first table: "ДЛИННАЯ:SHORT:" sets 3 and then
    // 2. A keyword listed in both tables, such as "DAYTH:", is already gone by now.
    for (const FormatKeyword& row : kSecondTable) {
        if (applies(row)) {
            apply(row);
            break;
        }
    }
    for (const PronounKeyword& row : kThirdTable) {
        if (modifiers == View(row.keyword)) {
            format = row.format;
            modifiers.clear();
            break;
        }
    }
}

void CMyCommand::ParseCaseSuffix()
{
    // A case letter at the very start has no colon before it and is tested on its own: "Р:" gives
    // the genitive and leaves the modifiers empty.
    if (modifiers.size() >= 2 && modifiers.at(1) == QLatin1Char(':')) {
        for (const CaseSuffix& suffix : kCaseSuffixes) {
            if (modifiers.at(0) == suffix.letter) {
                fieldCase = suffix.fieldCase;
                modifiers.remove(0, 2);
                return;
            }
        }
    }
    // Further in, the letter needs a colon on both sides, so the last letter of a longer word does
    // not count. One colon stays in its place: "X:Д:" gives the dative and leaves "X:". Among
    // several such letters the order of the table decides, not that of the text.
    for (const CaseSuffix& suffix : kCaseSuffixes) {
        const QString inner = QLatin1Char(':') + QString(suffix.letter) + QLatin1Char(':');
        if (modifiers.contains(inner)) {
            fieldCase = suffix.fieldCase;
            modifiers.replace(inner, QStringLiteral(":"));
            return;
        }
    }
}

void CMyCommand::KeepFirstModifier()
{
    // The colon is cut off along with everything behind it: "ПРОПИСЬЮ:X:" leaves "ПРОПИСЬЮ".
    const qsizetype colon = modifiers.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        modifiers.truncate(colon);
}

void CMyCommand::ParseLiteralMarkup()
{
    // Reached only by a field without modifiers. Any name not listed here returns early and keeps
    // the kind it already has.
    if (name.isEmpty())
        literal = QStringLiteral("&nbsp;");
    else if (name == QLatin1String("/") || name == QLatin1String("\\"))
        literal = QStringLiteral("<br>");
    else if (name == QLatin1String("%"))
        literal = QStringLiteral("<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p>");
    else
        return;
    kind = kCmdLiteralMarkup;
}

void CMyCommand::ParseIndexSuffix()
{
    // A name that starts with "[" is left whole, so the cut at the end always leaves something
    // before the bracket.
    if (!name.endsWith(QLatin1Char(']')) || name.startsWith(QLatin1Char('[')))
        return;
    const qsizetype open = name.lastIndexOf(QLatin1Char('['));
    if (open < 0)
        return;
    // The view points into name, so name may be shortened only after both numbers have been read.
    QStringView inside = QStringView(name).mid(open);
    while (inside.startsWith(QLatin1Char('[')))
        inside = inside.mid(1);
    while (inside.endsWith(QLatin1Char(']')))
        inside.chop(1);
    // name is in capitals by now, so "по" is found as well. "Адрес[2по5]" gives 2 and 5 and
    // selects lines, "Адрес[3]" gives 3 and selects a character; both leave the name "АДРЕС".
    const qsizetype by = inside.indexOf(QStringLiteral("ПО"));
    if (by >= 0) {
        // Replaces the style number that TakeNameStyle may have stored here. A part selector taken
        // from the modifiers is overwritten likewise.
        firstNumber = LeadingInteger(inside.left(by));
        secondNumber = LeadingInteger(inside.mid(by + 2));
        partSelector = kPartLines;
    } else {
        firstNumber = LeadingInteger(inside);
        partSelector = kPartCharacter;
    }
    name.truncate(open);
}

// ---- name styles and kinds ------------------------------------------------------

bool CMyCommand::IsSmallThenCapitalName(const QString& name)
{
    // Any first character that is no capital will do, a digit or a sign included: "фИо" fits,
    // "фио" does not.
    if (name.isEmpty() || IsCapital(name.front()))
        return false;
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (name.at(i).isLetter() && IsCapital(name.at(i)))
            return true;
    }
    return false;
}

bool CMyCommand::IsCapitalEndsName(const QString& name)
{
    // A digit at the end is not part of the pattern: "ФиО2" is judged as "ФиО".
    QString trimmed = name;
    for (char digit = '1'; digit <= '9'; ++digit) {
        while (trimmed.endsWith(QLatin1Char(digit)))
            trimmed.chop(1);
    }
    if (trimmed.isEmpty())
        return false;
    if (!IsCapital(trimmed.front()) || !IsCapital(trimmed.back()))
        return false;
    // A capital in second place is refused, so "ФИО" is left to IsAllCapitalName while "ФиО" fits.
    // A single capital letter fits too.
    return trimmed.size() < 2 || !IsCapital(trimmed.at(1));
}

bool CMyCommand::IsAllCapitalName(const QString& name)
{
    // Digits and signs are passed over, so a name without letters fits, and so does an empty one.
    for (QChar c : name) {
        if (c.isLetter() && !IsCapital(c))
            return false;
    }
    return true;
}

void CMyCommand::TakeNameStyle()
{
    // The part after the last dot decides, and the first test that fits wins. A single capital
    // letter would pass both the second and the third test and gets the style of the second. When
    // none fits, nameStyle is unchanged.
    const QString segment = LastSegment(name);
    if (IsSmallThenCapitalName(segment)) {
        nameStyle = kStyleSmallThenCapital;
        // Searches the whole name, not just the segment. For these words firstNumber carries the
        // style as well.
        if (name.contains(QStringLiteral("фИо")) || name.contains(QStringLiteral("фИзлицо")))
            firstNumber = kStyleSmallThenCapital;
    } else if (IsCapitalEndsName(segment)) {
        nameStyle = kStyleCapitalEnds;
    } else if (IsAllCapitalName(segment)) {
        nameStyle = kStyleAllCapitals;
        if (name.contains(QStringLiteral("ФИО")) || name.contains(QStringLiteral("ФИЗЛИЦО")))
            firstNumber = kStyleAllCapitals;
    } else if (!segment.isEmpty() && IsCapital(segment.front())) {
        nameStyle = kStyleFirstCapital;
    }
}

void CMyCommand::TakePersonKinds()
{
    // Expects name in capitals. Only the last segment counts here, whereas TakeNameKinds then
    // searches the whole name and may replace the kind: "ФИО.ЮРЛИЦО" is a legal entity after this
    // step and a full name after the next.
    const QString segment = LastSegment(name);
    static const struct {
        const char16_t* keyword;
        CommandKind kind;
    } kPersons[] = {
        {u"ФИЗЛИЦО", kCmdFullName},
        {u"ФИЗИЧЕСКОЕЛИЦО", kCmdFullName},
        {u"ЮРЛИЦО", kCmdLegalEntity},
        {u"ЮРИДИЧЕСКОЕЛИЦО", kCmdLegalEntity},
    };
    for (const auto& person : kPersons) {
        if (segment.contains(View(person.keyword))) {
            kind = person.kind;
            return;
        }
    }
}

bool CMyCommand::TakeNameKinds()
{
    // The first word in this order wins, wherever it stands in the name. If none is found, the
    // kind from TakePersonKinds stays.
    if (name.contains(QStringLiteral("ФИО")))
        kind = kCmdFullName;
    else if (name.contains(QStringLiteral("ФАМИЛИЯ")))
        kind = kCmdSurname;
    else if (name.contains(QStringLiteral("ИМЯ")))
        kind = kCmdFirstName;
    else if (name.contains(QLatin1String("PAGENUMBER")) || name.contains(QStringLiteral("НОМЕРСТРАНИЦЫ")))
        kind = kCmdPageNumber;
    else if (name.contains(QLatin1String("PAGETOTAL")) || name.contains(QStringLiteral("КОЛИЧЕСТВОСТРАНИЦ")))
        kind = kCmdPageTotal;
    // True makes Parse stop. The person kinds return false, because their modifiers, such as the
    // case letter, are still to be read.
    return kind == kCmdPageNumber || kind == kCmdPageTotal;
}
