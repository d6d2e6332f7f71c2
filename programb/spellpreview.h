#pragma once
// The passage the spell check shows around a wrong word: the paragraph or
// table cell that holds it, as a block in Tahoma 10 pt without the
// document's justification, line height and top margin, with at most 149
// characters of text before the word ("..." where earlier text was cut) and
// the rest of the paragraph or cell. And the keys the preview keeps from its
// page.
#include <QString>

// The faces of the preview: Tahoma, then its metric stand-ins.
inline const QString kPreviewFaces = QStringLiteral("Tahoma, 'Liberation Sans', 'DejaVu Sans', sans-serif");

// The text before the word from its paragraph's or cell's opening tag on,
// its look changed for the preview, trimmed (TrimPreviewLead).
QString PreparePreviewLead(QString lead);
// Keeps the first tag and at most 149 characters of text before the end
// (markup kept whole), "..." where text was cut.
QString TrimPreviewLead(const QString& lead);
// The text after the word up to the end of its paragraph or cell.
QString CutPreviewTail(const QString& tail);

// What the preview does with a key pressed in it.
struct PreviewKeyVerdict {
    bool refresh = false; // Ctrl and Alt both down: the page is shown again first
    bool swallow = false; // the key never reaches the page
};
// key: a Qt::Key; ctrl and alt: the modifiers held.
PreviewKeyVerdict JudgePreviewKey(int key, bool ctrl, bool alt);
