// The field expander: construction, the two entry points and the scan of
// braces.
#include "fields/parser.h"

#include <functional>
#include <stdexcept>

#include "fields/fieldtext.h"
#include "model/datetext.h"
#include "model/usersettings.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kDoubleDagger = QChar(0x2021);

QString Quoted(const QString& value) { return kQuote + value + kQuote; }

} // namespace

// Counts the nesting of the running expansion for as long as it lives.
class CExpansionGuard {
public:
    explicit CExpansionGuard(CParser& parser) : m_parser(parser)
    {
        if (m_parser.m_depth >= CParser::kMaxExpansionDepth)
            throw CExpansionLimitError("поля вложены слишком глубоко");
        if (m_parser.m_depth == 0)
            m_parser.m_fieldCount = 0; // a new text
        ++m_parser.m_depth;
    }
    ~CExpansionGuard() { --m_parser.m_depth; }
    CExpansionGuard(const CExpansionGuard&) = delete;
    CExpansionGuard& operator=(const CExpansionGuard&) = delete;

private:
    CParser& m_parser;
};

CParser::CParser(CTervikDoc* document, CComposition* composition)
    : document(document),
      m_ownComposition(composition == nullptr ? std::make_unique<CComposition>() : nullptr),
      composition(composition != nullptr ? *composition : *m_ownComposition)
{
}

CParser::~CParser() = default;

QString CParser::Parse(const QString& text)
{
    try {
        return ExpandFields(text);
    } catch (...) {
        return QStringLiteral("<FONT COLOR=red>") + text + QStringLiteral("</FONT>");
    }
}

QString CParser::ParseForPage(const QString& text, int pageNumber, int pageTotal)
{
    this->pageNumber = pageNumber;
    this->pageTotal = pageTotal;
    pageSet = true;
    return Parse(text);
}

QString CParser::ExpandFields(const QString& text)
{
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return text;
    CExpansionGuard guard(*this);
    QString result;
    result.reserve(text.size() * 2);

    int openCount = 0;
    int closeCount = 0;
    qsizetype fieldStart = -1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            if (openCount == 0)
                fieldStart = i + 1;
            ++openCount;
        } else if (c == QLatin1Char('}')) {
            if (openCount == 0) {
                // A stray closing brace: the rest stays as it stands.
                result.append(QStringView(text).mid(i));
                return result;
            }
            if (++closeCount == openCount) {
                const QString inner = text.mid(fieldStart, i - fieldStart);
                // The finished value drops every double quote, so the quotes
                // around a markup value need not be put on it here.
                bool quoted = false;
                QString value = FinishFieldValue(ExpandFieldValue(ExpandNestedFields(inner), quoted));
                // A text composed for editing by hand marks the document's
                // number, which its filing puts in.
                if (document != nullptr && document->m_nComposeMode == ViewModeEditText &&
                    fieldtext::NamesDocumentNumber(inner))
                    value = fieldtext::MarkDocumentNumber(value);
                // A field that opens the text hands its value over whole (a
                // table of a register page is many megabytes).
                if (result.isEmpty())
                    result = std::move(value);
                else
                    result.append(value);
                openCount = 0;
                closeCount = 0;
                fieldStart = -1;
            }
        } else if (openCount == 0) {
            // Copy the run of plain text up to the next brace at once.
            qsizetype end = i + 1;
            while (end < n && text.at(end) != QLatin1Char('{') && text.at(end) != QLatin1Char('}'))
                ++end;
            result.append(QStringView(text).mid(i, end - i));
            i = end - 1;
        }
    }
    if (openCount > 0) {
        // A field that is never closed: the text from its brace on stays.
        result.append(QStringView(text).mid(fieldStart - 1));
    }
    return result;
}

QString CParser::ExpandNestedFields(const QString& fieldText)
{
    if (!fieldText.contains(QLatin1Char('{')) && !fieldText.contains(QLatin1Char('}')))
        return fieldText;

    CExpansionGuard guard(*this);
    QString result;
    result.reserve(fieldText.size() * 2);

    int openCount = 0;
    int closeCount = 0;
    qsizetype fieldStart = -1;
    bool inQuotes = false;
    const qsizetype n = fieldText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fieldText.at(i);
        if (c == kQuote)
            inQuotes = !inQuotes;
        if (c == QLatin1Char('{')) {
            if (openCount == 0)
                fieldStart = i + 1;
            ++openCount;
        } else if (c == QLatin1Char('}')) {
            if (openCount == 0) {
                result.append(QStringView(fieldText).mid(i));
                return result;
            }
            if (++closeCount == openCount) {
                const QString inner = fieldText.mid(fieldStart, i - fieldStart);
                const QString value = ExpandField(ExpandNestedFields(inner));
                if (!value.isEmpty())
                    result.append(inQuotes ? Quoted(value) : value);
                openCount = 0;
                closeCount = 0;
                fieldStart = -1;
            }
        } else if (openCount == 0) {
            result.append(c);
        }
    }
    if (openCount > 0)
        result.append(QStringView(fieldText).mid(fieldStart - 1));
    return result;
}

QString CParser::ExpandField(const QString& fieldText)
{
    bool quoted = false;
    const QString value = ExpandFieldValue(fieldText, quoted);
    return quoted ? Quoted(value) : value;
}

QString CParser::ExpandFieldValue(const QString& fieldText, bool& quoted)
{
    quoted = false;
    if (m_depth == 0)
        m_fieldCount = 0; // called on its own, not inside a text
    if (++m_fieldCount > kMaxFieldsPerText)
        throw CExpansionLimitError("слишком много полей в одном тексте");

    const QString t = fieldtext::TrimBlanks(fieldText);
    if (t.isEmpty()) {
        quoted = true;
        return QStringLiteral("&nbsp;");
    }
    if (t.size() == 1) {
        switch (t.at(0).unicode()) {
        case u'/':
        case u'\\':
            quoted = true;
            return QStringLiteral("<br />");
        case u'.':
            quoted = true;
            return QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
        case u'-':
            quoted = true;
            return QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;-&nbsp;");
        case u'|':
            return QStringLiteral("&#8204;");
        case u'%':
            composition.pageBreakRequested = 1;
            return QString();
        default:
            return t;
        }
    }
    if (t.at(0) == QLatin1Char('!'))
        return QString();

    // Most fields are names and go to the calculation, which reads the
    // command itself: the command is copied only for the kinds evaluated here.
    const CMyCommand& parsed = CachedCommand(t);
    switch (parsed.kind) {
    case kCmdBlock:
    case kCmdRegisterTable:
    case kCmdCell:
    case kCmdRow:
    case kCmdTableStart:
    case kCmdTableEnd:
        quoted = true;
        return EvaluateCommand(CommandToEvaluate(parsed));
    case kCmdImageFile:
    case kCmdImagePrefix:
    case kCmdRecordCount:
    case kCmdPeriod:
    case kCmdCondition:
    case kCmdFontStart:
    case kCmdFontEnd:
    case kCmdBackgroundStart:
    case kCmdBackgroundEnd:
        return EvaluateCommand(CommandToEvaluate(parsed));
    case kCmdLiteralMarkup:
        return parsed.literal;
    default:
        return Calculate(t);
    }
}

const CMyCommand& CParser::CachedCommand(const QString& fieldText)
{
    const auto* last = composition.lastParsedCommand.entry;
    if (last != nullptr && last->first == fieldText)
        return last->second;
    auto& cache = composition.parsedCommands;
    auto found = cache.find(fieldText);
    if (found == cache.end()) {
        if (cache.size() >= CComposition::kMaxParsedCommands) {
            composition.lastParsedCommand.entry = nullptr;
            cache.clear();
        }
        CMyCommand parsed(nullptr);
        parsed.Parse(fieldText);
        found = cache.emplace(fieldText, std::move(parsed)).first;
    }
    // Entries stay where they are until the map is emptied.
    composition.lastParsedCommand.entry = &*found;
    return found->second;
}

CMyCommand CParser::CommandToEvaluate(const CMyCommand& parsed) const
{
    CMyCommand command = parsed;
    command.document = document;
    return command;
}

CMyCommand CParser::ParsedCommand(const QString& fieldText) { return CommandToEvaluate(CachedCommand(fieldText)); }

bool CParser::IsDateValue(const QString& value)
{
    // A text of fewer than six characters is no date (the date reader only
    // takes characters out before it measures): not looked up.
    if (value.size() < 6)
        return false;
    auto& cache = composition.dateTexts;
    const auto found = cache.find(value);
    if (found != cache.end())
        return found->second;
    if (cache.size() >= CComposition::kMaxParsedCommands)
        cache.clear();
    const bool date = IsDateText(value);
    cache.emplace(value, date);
    return date;
}

namespace {

QString Remembered(std::unordered_map<QString, QString, CComposition::TextHash>& cache, const QString& key,
                   const std::function<QString()>& compute)
{
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() >= CComposition::kMaxParsedCommands)
            cache.clear();
        found = cache.emplace(key, compute()).first;
    }
    return found->second;
}

} // namespace

QString CParser::NumberInWords(const QString& value, int russianWords)
{
    // English words may follow the user's settings: not kept.
    if (russianWords != 1)
        return CParserNumbers::NumberToWords(value, russianWords);
    // A number is read with the separators of the settings: they are part of the key.
    const QString key = QStringLiteral("0|") + QChar(g_userSettings.thousandsSeparator) +
                        QChar(g_userSettings.decimalSeparator) + QLatin1Char('|') + value;
    return Remembered(composition.numberWords, key,
                      [&] { return CParserNumbers::NumberToWords(value, russianWords); });
}

QString CParser::AmountInWords(const QString& value, int russianWords, int fieldCase)
{
    if (russianWords != 1)
        return CParserNumbers::NumberToEnglishWords(value, 1);
    // The amount names its currency in the settings' forms.
    const CUserSettings& s = g_userSettings;
    const QChar separator(0x1F);
    const QString* const parts[] = {&s.unitForm1,    &s.unitForm2,    &s.unitForm5,
                                    &s.subunitForm1, &s.subunitForm2, &s.subunitForm5};
    // The key in one buffer, not a chain of temporary texts.
    QString key;
    qsizetype length = 8 + value.size();
    for (const QString* part : parts)
        length += part->size() + 1;
    key.reserve(length);
    key += QLatin1StringView("1|");
    key += QChar(g_userSettings.thousandsSeparator);
    key += QChar(g_userSettings.decimalSeparator);
    for (const QString* part : parts) {
        key += *part;
        key += separator;
    }
    key += QString::number(fieldCase);
    key += separator;
    key += value;
    return Remembered(composition.numberWords, key,
                      [&] { return CParserNumbers::SumToRussianWordsInCase(value, fieldCase); });
}

CDaty CParser::DateOfText(const QString& text)
{
    auto& cache = composition.readDates;
    auto found = cache.find(text);
    if (found == cache.end()) {
        if (cache.size() >= CComposition::kMaxParsedCommands)
            cache.clear();
        CDaty date;
        date.SetDateText(text);
        found = cache.emplace(text, date).first;
    }
    return found->second;
}

// The post-processing of a finished top-level field value.
QString CParser::FinishFieldValue(QString value) const
{
    // Double quotes and pilcrows are taken out in one pass over the value, in
    // place, noting on the way whether it holds double daggers and ampersands
    // (a register page's table is many megabytes: one pass, no copy).
    bool dagger = false;
    bool ampersand = false;
    const qsizetype n = value.size();
    const QChar* const read = value.constData();
    qsizetype first = 0;
    for (; first < n; ++first) {
        const char16_t c = read[first].unicode();
        if (c == u'"' || c == u'\u00B6')
            break;
        dagger |= c == u'\u2021';
        ampersand |= c == u'&';
    }
    if (first < n) {
        QChar* const chars = value.data(); // the value is normally its own: no copy
        qsizetype kept = first;
        for (qsizetype i = first + 1; i < n; ++i) {
            const QChar c = chars[i];
            const char16_t u = c.unicode();
            dagger |= u == u'\u2021';
            ampersand |= u == u'&';
            chars[kept] = c;
            kept += u != u'"' && u != u'\u00B6' ? 1 : 0;
        }
        value.truncate(kept);
    }
    if (dagger)
        value.replace(kDoubleDagger, QStringLiteral("&quot;"));
    if (ampersand || dagger)
        value.remove(QStringLiteral("&ASSIGN;"));
    if (document != nullptr && document->highlightFields == 1)
        value = fieldtext::HighlightedFieldValue(value);
    return value;
}
