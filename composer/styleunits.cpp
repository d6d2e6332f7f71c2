/*
 * Adds "px" to bare nonzero numbers of length properties, in one declaration list or throughout an
 * HTML text. Both entry points go through AppendFixed, which cuts the list at semicolons, asks
 * IsLengthProperty about the name and has ValueWithUnits rewrite the value. Results are appended
 * to the caller's string, and a changed flag travels back so that a page needing no unit is
 * returned as it came. The scan is purely textual, so semicolons, colons and braces count wherever
 * they stand.
 */
#include "composer/styleunits.h"

#include <QStringView>

namespace {

// Expects a name already trimmed. Whole names are compared, so "line-height" does not pass as
// "height".
bool IsLengthProperty(QStringView name)
{
    static const char* const exact[] = {
        "border", "border-top", "border-right", "border-bottom", "border-left", "border-width", "border-spacing",
        "outline", "outline-width", "width", "height", "min-width", "max-width", "min-height", "max-height",
        "margin", "padding", "top", "right", "bottom", "left", "text-indent", "font-size", "letter-spacing",
        "word-spacing"};
    for (const char* e : exact) {
        if (name.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    }
    static const char* const prefixes[] = {"margin-", "padding-"};
    for (const char* p : prefixes) {
        if (name.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    }
    // border-top-width and the like (not border-top-color or -style).
    return name.startsWith(QLatin1String("border-"), Qt::CaseInsensitive) &&
           name.endsWith(QLatin1String("-width"), Qt::CaseInsensitive);
}

bool IsTokenEdge(QChar c)
{
    // "!" and "/" end a token as a blank does: "5!important" becomes "5px!important", and in
    // "10/12" each number gets its own unit.
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char('!');
}

// The value with "px" after each bare number other than zero.
QString ValueWithUnits(QStringView value, bool* changed)
{
    // One parenthesis anywhere leaves the whole value alone, also the numbers outside it, because
    // the tokens below know nothing of nesting.
    if (value.contains(QLatin1Char('(')))
        return value.toString();
    QString out;
    out.reserve(value.size() + 8);
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (i < n) {
        // Edges are copied one by one, so the spacing and commas of the value survive exactly.
        if (IsTokenEdge(value.at(i))) {
            out += value.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < n && !IsTokenEdge(value.at(end)))
            ++end;
        const QStringView token = value.mid(i, end - i);
        out += token;
        // A number: an optional sign, digits with at most one point.
        qsizetype k = token.startsWith(QLatin1Char('-')) || token.startsWith(QLatin1Char('+')) ? 1 : 0;
        // A lone sign has nothing after it and is no number. "-.5" passes and gets the unit; "."
        // has no digit, "0.0" no nonzero digit, and "1.5.2" fails at its second point.
        bool digits = false, point = false, number = k < token.size(), nonZero = false;
        for (; k < token.size() && number; ++k) {
            const QChar c = token.at(k);
            // isDigit() also accepts digits of other scripts; the bound keeps to ASCII.
            if (c.isDigit() && c.unicode() < 0x80) {
                digits = true;
                nonZero = nonZero || c != QLatin1Char('0');
            } else if (c == QLatin1Char('.') && !point) {
                point = true;
            } else {
                number = false;
            }
        }
        if (number && digits && nonZero) {
            out += QLatin1String("px");
            *changed = true;
        }
        i = end;
    }
    return out;
}

// The declarations of a style attribute or block, with the units added, onto
// out; false when nothing needed a unit.
bool AppendFixed(QString& out, QStringView declarations)
{
    // Only a number with a digit from 1 to 9 can get a unit, so a list such as
    // "border:0;color:red" is copied without being split.
    bool anyDigit = false;
    for (const QChar c : declarations)
        anyDigit = anyDigit || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    if (!anyDigit) {
        out += declarations;
        return false;
    }
    bool changed = false;
    QString fixed;
    fixed.reserve(declarations.size() + 16);
    qsizetype start = 0;
    // "<=" allows one last, empty pass after a trailing semicolon. "width:30;" has 9 characters:
    // the second pass starts at 9, adds nothing and ends the loop with start at 10.
    while (start <= declarations.size()) {
        qsizetype end = declarations.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = declarations.size();
        const QStringView declaration = declarations.mid(start, end - start);
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        // A declaration with no colon, or with nothing before it, is copied as written. Trimming
        // serves the lookup only: " width : 30" keeps its blanks and becomes " width : 30px".
        if (colon > 0 && IsLengthProperty(declaration.left(colon).trimmed())) {
            fixed += declaration.left(colon + 1);
            fixed += ValueWithUnits(declaration.mid(colon + 1), &changed);
        } else {
            fixed += declaration;
        }
        if (end < declarations.size())
            fixed += QLatin1Char(';');
        start = end + 1;
    }
    if (changed)
        out += fixed;
    else
        out += declarations;
    return changed;
}

} // namespace

QString StyleWithUnits(const QString& declarations)
{
    QString out;
    AppendFixed(out, declarations);
    return out;
}

QString PageStylesWithUnits(const QString& html)
{
    // Each "style" found is judged by the character before it: "<" means an element, white space a
    // possible attribute, and anything else, as in "font-style" or "</style", is passed over.
    static const QLatin1String kStyle("style");
    qsizetype at = html.indexOf(kStyle, 0, Qt::CaseInsensitive);
    if (at < 0)
        return html;
    const QStringView text(html);
    const qsizetype n = html.size();
    QString out;
    bool changed = false;
    qsizetype copied = 0; // text before this is in out
    // Brings the output up to a position. After a rewritten stretch `copied` is set past it by
    // hand, or the old text would be copied as well.
    auto copyTo = [&](qsizetype to) {
        out += text.mid(copied, to - copied);
        copied = to;
    };
    for (; at >= 0; at = html.indexOf(kStyle, at, Qt::CaseInsensitive)) {
        const qsizetype after = at + kStyle.size();
        const QChar before = at > 0 ? html.at(at - 1) : QChar();
        if (before == QLatin1Char('<')) {
            // A STYLE element: the declarations between each pair of braces.
            const qsizetype open = html.indexOf(QLatin1Char('>'), after);
            // A tag that is not finished ends the search; what was rewritten before it is kept and
            // the rest is copied below.
            if (open < 0)
                break;
            qsizetype close = html.indexOf(QLatin1String("</style"), open, Qt::CaseInsensitive);
            if (close < 0)
                close = n;
            for (qsizetype brace = html.indexOf(QLatin1Char('{'), open); brace >= 0 && brace < close;
                 brace = html.indexOf(QLatin1Char('{'), brace + 1)) {
                // A block without its own "}" stops at the end of the element, so text after the
                // element is not taken for declarations.
                qsizetype end = html.indexOf(QLatin1Char('}'), brace + 1);
                if (end < 0 || end > close)
                    end = close;
                copyTo(brace + 1);
                // AppendFixed stands first in the "||" because it also writes the text; behind a
                // true `changed` it would be skipped and the block lost.
                changed = AppendFixed(out, text.mid(brace + 1, end - brace - 1)) || changed;
                copied = end;
                brace = end;
            }
            at = close;
            continue;
        }
        if (before.isNull() || !before.isSpace()) {
            at = after;
            continue;
        }
        // An attribute: style = 'value', "value" or value.
        qsizetype i = after;
        while (i < n && html.at(i).isSpace())
            ++i;
        if (i >= n || html.at(i) != QLatin1Char('=')) {
            at = after;
            continue;
        }
        ++i;
        while (i < n && html.at(i).isSpace())
            ++i;
        qsizetype start = i, end = i;
        if (i < n && (html.at(i) == QLatin1Char('\'') || html.at(i) == QLatin1Char('"'))) {
            start = i + 1;
            // Only the quote that opened the value closes it, so the other kind may stand inside.
            end = html.indexOf(html.at(i), start);
            if (end < 0)
                end = n;
        } else {
            while (end < n && !html.at(end).isSpace() && html.at(end) != QLatin1Char('>'))
                ++end;
        }
        copyTo(start);
        changed = AppendFixed(out, text.mid(start, end - start)) || changed;
        copied = end;
        at = end;
    }
    if (!changed)
        return html;
    copyTo(n);
    return out;
}
