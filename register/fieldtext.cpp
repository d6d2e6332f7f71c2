#include "register/fieldtext.h"

#include "fields/mycommand.h"
#include "fields/parser.h"
#include "model/htmltext.h"
#include "document/tervikdoc.h"

namespace {

// The character that a reference names, decoded from its inner text (without
// "&" and ";"); null when it names none that the card decodes.
char32_t CardFieldReferenceChar(QStringView name)
{
    if (name == u"amp")
        return U'&';
    if (name == u"lt")
        return U'<';
    if (name == u"gt")
        return U'>';
    if (name == u"quot")
        return U'"';
    if (name == u"apos")
        return U'\'';
    if (name.size() < 2 || name.front() != u'#')
        return 0;
    const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
    const QStringView digits = name.mid(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    // Digits only (toUInt would take a sign or blanks), and a character that
    // text may hold: no NUL, no surrogate halves, nothing beyond Unicode.
    for (QChar c : digits) {
        if (!(c.isDigit() || (hex && QStringView(u"abcdefABCDEF").contains(c))) || c.unicode() > 0x7F)
            return 0;
    }
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return char32_t(value);
}

// A field name of letters, digits, blanks and "_" only, with a letter.
bool IsPlainFieldName(const QString& name)
{
    bool letter = false;
    for (QChar c : name) {
        if (c.isLetter())
            letter = true;
        else if (!c.isDigit() && c != QLatin1Char(' ') && c != QLatin1Char('_'))
            return false;
    }
    return letter;
}

// The kinds that read a value by the field's name.
bool IsNamedValueKind(CommandKind kind)
{
    return kind == kCmdVariable || kind == kCmdLegalEntity || kind == kCmdFullName || kind == kCmdSurname
           || kind == kCmdFirstName;
}

} // namespace

bool DocumentDefinesField(CTervikDoc& document, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!IsPlainFieldName(trimmed))
        return true;
    CParser parser(&document);
    CMyCommand command = parser.ParsedCommand(trimmed);
    if (!IsNamedValueKind(command.kind) || !command.modifiers.trimmed().isEmpty())
        return true;
    return parser.IsDialogVariable(command) || !parser.GetSystemVariable(command).isEmpty()
           || !parser.GetCalcVariableValue(command.name).isEmpty();
}

QString WithoutUndefinedFields(CTervikDoc& document, const QString& text)
{
    QString out;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), from);
        if (open < 0)
            break;
        // The brace that closes this field, fields inside it included.
        qsizetype close = open + 1;
        int depth = 1;
        bool nested = false;
        for (; close < text.size(); ++close) {
            if (text.at(close) == QLatin1Char('{')) {
                ++depth;
                nested = true;
            } else if (text.at(close) == QLatin1Char('}') && --depth == 0) {
                break;
            }
        }
        if (close >= text.size())
            break; // an unclosed field stays for the field language
        out += text.mid(from, open - from);
        if (nested || DocumentDefinesField(document, text.mid(open + 1, close - open - 1)))
            out += text.mid(open, close - open + 1);
        from = close + 1;
    }
    out += text.mid(from);
    return out;
}

QString EvaluateFieldText(CTervikDoc& document, const QString& text)
{
    const int highlight = document.highlightFields;
    document.highlightFields = 0;
    QString result;
    {
        CParser parser(&document);
        result = parser.Parse(text);
    }
    document.highlightFields = highlight;
    return result;
}

QString FieldPlainText(CTervikDoc& document, const QString& text)
{
    return DecodeCharacterReferences(HtmlToPlainText(EvaluateFieldText(document, text)));
}

QString DecodeCharacterReferences(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i + 1);
            if (end > i + 1 && end - i <= 12) {
                const char32_t decoded = CardFieldReferenceChar(QStringView(text).mid(i + 1, end - i - 1));
                if (decoded != 0) {
                    out.append(QString::fromUcs4(&decoded, 1));
                    i = end + 1;
                    continue;
                }
            }
        }
        out.append(c);
        ++i;
    }
    return out;
}
