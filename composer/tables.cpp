// Tables in composed pages. Template texts build tables out of several fields
// (table start, rows, cells, table end), and a table may open in one clause and
// close in a later one. Every clause becomes a block of its own, so each
// expanded fragment is repaired into a well-nested sequence of text and
// complete tables before it is placed on the page.
//
// The markers are recognised exactly and case-sensitively: "<TABLE " opens a
// table, "</TD></TR></TABLE>" is the closing this repair recognises and
// writes, "</TABLE>" is any table end, "<TR" and "<TD" start rows and cells.
#include <vector>

#include "composer/composer.h"

namespace {

const QString kOpening = QStringLiteral("<TABLE ");
const QString kClosing = QStringLiteral("</TD></TR></TABLE>");
const QString kAnyEnd = QStringLiteral("</TABLE>");
const QString kOpenMissing = QStringLiteral("<TABLE WIDTH=100%>");

bool HasRowOrCell(const QString& text)
{
    return text.contains(QStringLiteral("<TR")) || text.contains(QStringLiteral("<TD"));
}

// Whether the fragment holds "TABLE", "<TR" or "<TD", in one pass over its
// "T"s (which Russian clause texts seldom hold) instead of one search each.
bool HasTableMarkup(QStringView text)
{
    for (qsizetype i = text.indexOf(u'T'); i >= 0; i = text.indexOf(u'T', i + 1)) {
        if (text.mid(i).startsWith(u"TABLE"))
            return true;
        if (i > 0 && text[i - 1] == u'<' && i + 1 < text.size() && (text[i + 1] == u'R' || text[i + 1] == u'D'))
            return true;
    }
    return false;
}

struct Piece {
    QString text;
    bool table; // begins with a table opening (kept without its "<" while split)
};

// Every closing that stands before the first opening removed, also one that
// the removal of others joins together ("</TD></TR></TA" + closing + "BLE>"),
// in one pass: the text is copied character by character and a closing that
// completes at the end of the copy is taken off again, until an opening
// completes there; the rest is copied as it stands. The closing has no prefix
// that is also its suffix, so the order of removals does not change the result.
QString DropClosingsBeforeFirstOpening(const QString& text)
{
    if (!text.contains(kClosing))
        return text;
    QString out;
    out.reserve(text.size());
    const QStringView closing(kClosing);
    const QStringView opening(kOpening);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        const QStringView copied(out);
        if (copied.endsWith(opening)) {
            out.append(QStringView(text).mid(i + 1));
            break;
        }
        if (copied.endsWith(closing))
            out.chop(closing.size());
    }
    return out;
}

} // namespace

QString CPageComposer::NormalizeTables(const QString& fragment)
{
    // Nothing to repair in a fragment without table markup.
    if (!HasTableMarkup(fragment))
        return fragment;

    // 1. A closing before every opening belongs to a table opened in an earlier
    //    fragment: it is dropped.
    const QString text = DropClosingsBeforeFirstOpening(fragment);

    // 2. Split: the text before the first opening, then one piece per table
    //    opening. Only the pieces that begin at an opening are tables; the
    //    text before the first one never is, whatever it begins with.
    std::vector<Piece> pieces;
    qsizetype at = text.indexOf(kOpening);
    if (at < 0) {
        pieces.push_back({text, false});
    } else {
        pieces.push_back({text.left(at), false});
        qsizetype start = at + 1; // after the "<": the piece begins with "TABLE "
        for (;;) {
            const qsizetype next = text.indexOf(kOpening, start);
            if (next < 0) {
                pieces.push_back({text.mid(start), true});
                break;
            }
            pieces.push_back({text.mid(start, next - start), true});
            start = next + 1;
        }
    }

    // 3. The text before the first opening: a table end or rows and cells
    //    whose table opened elsewhere get an opening of their own.
    for (Piece& piece : pieces) {
        if (piece.table)
            continue;
        if (piece.text.contains(kAnyEnd)) {
            piece.text.prepend(kOpenMissing);
            if (!piece.text.contains(QStringLiteral("<TR"))) {
                piece.text.insert(18, QStringLiteral("<TR>"));
                if (!piece.text.contains(QStringLiteral("<TD")))
                    piece.text.insert(22, QStringLiteral("<TD>"));
            }
        } else if (HasRowOrCell(piece.text)) {
            piece.text.prepend(kOpenMissing);
        }
    }

    // 4. Each piece is closed once: an open table is closed at its end, extra
    //    closings after the first are dropped, and rows or cells left after the
    //    first closing get a table of their own.
    QString result;
    result.reserve(text.size() + 64);
    for (Piece& piece : pieces) {
        QString p = piece.table ? QLatin1Char('<') + piece.text : piece.text;
        const qsizetype a = p.indexOf(kOpening);
        const qsizetype b = p.indexOf(kClosing);
        if (a >= 0 && b < 0) {
            p += kClosing;
        } else if (a >= 0 && b >= 0) {
            QString rest = p.mid(b + kClosing.size());
            p.truncate(b + kClosing.size());
            rest.remove(kClosing);
            if (HasRowOrCell(rest))
                rest = kOpenMissing + rest + kClosing;
            p += rest;
        }
        result += p;
    }
    return result;
}
