/*
 * Cleans font names for use in style texts and reduces HTML to plain text. The reduction is a
 * single pass with an in-tag flag, followed by blank handling on the result. Nothing is put in
 * place of a tag or line end, so "a<br>b" becomes "ab".
 */
#include "model/htmltext.h"

QString StyleFontFace(const QString& face)
{
    QString result = face;
    result.remove(QLatin1Char('\''));
    result.remove(QLatin1Char('"'));
    result.remove(QLatin1Char('<'));
    result.remove(QLatin1Char('>'));
    return result;
}

QString HtmlToPlainText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inTag = false;
    for (QChar c : text) {
        if (inTag) {
            if (c == QLatin1Char('>'))
                inTag = false;
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out.append(c);
        }
    }
    // Has to come before trimming and collapsing, so these blanks are treated like typed ones:
    // "&nbsp;a&nbsp; b" ends as "a b".
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Trim white space at both ends, then make every run of blanks one blank.
    out = out.trimmed();
    QString collapsed;
    collapsed.reserve(out.size());
    for (QChar c : std::as_const(out)) {
        if (c == QLatin1Char(' ') && collapsed.endsWith(QLatin1Char(' ')))
            continue;
        collapsed.append(c);
    }
    return collapsed;
}
