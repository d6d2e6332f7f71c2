#include "register/fieldtext.h"

#include "fields/parser.h"
#include "model/htmltext.h"
#include "shell/document/tervikdoc.h"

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

} // namespace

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
