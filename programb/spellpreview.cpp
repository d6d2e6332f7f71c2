/*
 * Rewrites the HTML on both sides of a misspelled word by plain text search, without parsing it.
 * PreparePreviewLead cuts the text before the word at its last block tag, swaps the first match of
 * certain styles for the preview's own and hands the result to TrimPreviewLead. CutPreviewTail
 * ends the text after the word at a closing tag, and JudgePreviewKey sorts the keys. The functions
 * share no state.
 */
#include "programb/spellpreview.h"

#include <QtCore/qnamespace.h>
#include <algorithm>

namespace spell_preview_detail {

// The page gives its text back with its own letter case (tags and styles in
// lower case): every search ignores case.
void ReplaceFirst(QString& s, const QString& from, const QString& to)
{
    const qsizetype at = s.indexOf(from, 0, Qt::CaseInsensitive);
    if (at >= 0)
        s.replace(at, from.size(), to);
}

} // namespace spell_preview_detail

QString PreparePreviewLead(QString s)
{
    using spell_preview_detail::ReplaceFirst;
    const qsizetype d = s.lastIndexOf(QLatin1String("<DIV "), -1, Qt::CaseInsensitive);
    const qsizetype t = s.lastIndexOf(QLatin1String("<TD "), -1, Qt::CaseInsensitive);
    // The later of the two tags is the nearer to the word: a <TD at 80 after a <DIV at 20 makes
    // the text start at 80.
    if (d >= 0)
        s = s.mid(t > d ? t : d);
    const QString margins = QStringLiteral("MARGIN-TOP:-12px;MARGIN-LEFT:-4px;");
    const bool hadMarginTop = s.contains(QLatin1String("MARGIN-TOP:"), Qt::CaseInsensitive);
    ReplaceFirst(s, QStringLiteral("MARGIN-TOP:"), margins);
    // Without a top margin to replace, the margins take the place of VERTICAL-ALIGN.
    if (!hadMarginTop)
        ReplaceFirst(s, QStringLiteral("VERTICAL-ALIGN:"), margins);
    // An unknown property name makes the engine ignore the declaration.
    ReplaceFirst(s, QStringLiteral("LINE-HEIGHT:"), QStringLiteral("LINE-NOHEIGHT:"));
    // The old value is left behind the new one, as in "FONT-SIZE: 10pt; 12pt", where it has no
    // property name and is dropped.
    ReplaceFirst(s, QStringLiteral("FONT-SIZE:"), QStringLiteral("FONT-SIZE: 10pt; "));
    // Tahoma, with its stand-ins where it is not installed: a face list that
    // runs out falls back to the engine's serif face.
    ReplaceFirst(s, QStringLiteral("FONT-FAMILY:"), QStringLiteral("FONT-FAMILY: ") + kPreviewFaces + QStringLiteral("; "));
    // The old face moves into data-face, which has no effect on the look.
    ReplaceFirst(s, QStringLiteral("FONT face="),
                 QStringLiteral("FONT face=\"") + kPreviewFaces + QStringLiteral("\" data-face="));
    ReplaceFirst(s, QStringLiteral("<TD "), QStringLiteral("<DIV "));
    ReplaceFirst(s, QStringLiteral("justify;"), QStringLiteral("left;"));
    ReplaceFirst(s, QStringLiteral("=justify"), QStringLiteral("=left"));
    return TrimPreviewLead(s);
}

QString TrimPreviewLead(const QString& s)
{
    const qsizetype gt = s.indexOf(QLatin1Char('>'));
    if (gt < 0)
        return s;
    const QString head = s.left(gt + 1);
    const QString rest = s.mid(gt + 1);
    // The size counts markup too, so a longer text may still pass through the loop uncut.
    if (rest.size() <= 150)
        return s;
    // Backwards: markup stays whole, the 149 characters of text nearest the
    // word stay, "..." stands in for the 150th and everything before it.
    QString kept; // reversed
    bool inMarkup = false;
    bool cut = false;
    int counted = 0;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const QChar c = rest.at(i);
        // Read backwards, '>' opens a tag and '<' ends it; tags beyond the cut are still kept.
        if (inMarkup) {
            kept += c;
            if (c == QLatin1Char('<'))
                inMarkup = false;
            continue;
        }
        if (c == QLatin1Char('>')) {
            inMarkup = true;
            kept += c;
            continue;
        }
        ++counted;
        if (counted < 150) {
            kept += c;
        } else if (!cut) {
            kept += QStringLiteral("...");
            cut = true;
        }
    }
    // The dots read the same both ways, so the reversal leaves them intact.
    std::reverse(kept.begin(), kept.end());
    return head + kept;
}

QString CutPreviewTail(const QString& s)
{
    const qsizetype div = s.indexOf(QLatin1String("</DIV>"), 0, Qt::CaseInsensitive);
    const qsizetype td = s.indexOf(QLatin1String("</TD>"), 0, Qt::CaseInsensitive);
    qsizetype cut = -1;
    if (div >= 0 && td >= 0)
        cut = qMin(div, td);
    else
        cut = qMax(div, td);
    return cut >= 0 ? s.left(cut) : s;
}

PreviewKeyVerdict JudgePreviewKey(int key, bool ctrl, bool alt)
{
    PreviewKeyVerdict verdict;
    verdict.refresh = ctrl && alt;
    // Ctrl takes precedence over Alt: Ctrl+Alt+B asks for a refresh but reaches the page, while
    // Alt+B is swallowed.
    if (ctrl) {
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_A: case Qt::Key_D: case Qt::Key_F:
        case Qt::Key_H: case Qt::Key_I: case Qt::Key_N: case Qt::Key_O: case Qt::Key_P:
        case Qt::Key_F3: case Qt::Key_F4:
            verdict.swallow = true;
            return verdict;
        default:
            break;
        }
    } else if (alt) {
        verdict.swallow = true;
        return verdict;
    }
    // Also reached with Ctrl held, so Ctrl+F5 is swallowed although the switch does not list it.
    if (key == Qt::Key_Escape || (key >= Qt::Key_F1 && key <= Qt::Key_F14))
        verdict.swallow = true;
    return verdict;
}
