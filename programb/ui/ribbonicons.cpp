/*
 * Draws the ribbon's pictures in code and hands them out as icons by name. A table maps each name
 * to a function that paints on a 32 x 32 grid, mostly by combining a few shared helpers for
 * sheets, letters, arrows and the like. The first lookup builds the table, which stays unchanged
 * afterwards; the first request for an icon paints its glyph at 16 and 32 pixels and caches the
 * result, and later requests return the cached icon. The helpers leave their pen and brush set on
 * the painter, so a glyph sets its own again before drawing on. Painting uses pixmaps, so the
 * icons need a running GUI application and belong to its GUI thread.
 */
#include "programb/ui/ribbonicons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace progb {

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked for.
using RibbonGlyph = std::function<void(QPainter&)>;

// The palette shared by the glyphs. Some take paler or darker shades from it with lighter() and
// darker(), so a change here also shifts those derived shades.
const QColor kIconInk(0x2B, 0x4A, 0x78);
const QColor kIconPaper(0xFF, 0xFF, 0xFF);
const QColor kIconBlue(0x3C, 0x78, 0xD0);
const QColor kIconGreen(0x3A, 0x9A, 0x48);
const QColor kIconRed(0xC8, 0x3A, 0x32);
const QColor kIconYellow(0xF2, 0xC2, 0x3A);
const QColor kIconGrey(0x8A, 0x94, 0xA2);

// Fills an opaque sheet, so it hides whatever was drawn under it. The fold is 28% of the width:
// for QRectF(5, 2, 22, 28) it is 6.16, and the cut corner runs from (20.84, 2) to (27, 8.16). The
// ink pen and the paper brush stay set on return.
void RibbonSheet(QPainter& p, const QRectF& r)
{
    // A sheet with a folded corner.
    const qreal fold = r.width() * 0.28;
    QPolygonF sheet;
    sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
          << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(kIconInk, 1.2));
    p.setBrush(kIconPaper);
    p.drawPolygon(sheet);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// Draws up to the given number of lines downwards from the top of the rectangle, a step apart. The
// last one stops at the middle, like the end of a paragraph: QRectF(7, 9, 10, 12) with 3 lines
// gives y = 9, 13 and 17, the third ending at x = 12. When the rectangle is too low for them all,
// the rest are dropped, the short one among them.
void RibbonTextLines(QPainter& p, const QRectF& r, int lines, qreal step = 4.0)
{
    p.setPen(QPen(kIconGrey, 1.4));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + i * step;
        // A line exactly on the bottom edge is still drawn. The "lists" glyph relies on this: its
        // rectangle ends at y = 21, where its third line falls.
        if (y > r.bottom())
            break;
        p.drawLine(QPointF(r.left(), y), QPointF(i == lines - 1 ? r.center().x() : r.right(), y));
    }
}

// Centres the text in the rectangle. An empty family means Liberation Sans; if a family is not
// installed, Qt substitutes another font, so the letter shapes can differ between systems.
void RibbonLetters(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixelSize,
                   bool bold = true, bool italic = false, bool underline = false, const QString& family = QString())
{
    QFont font(family.isEmpty() ? QStringLiteral("Liberation Sans") : family);
    // The size is in grid units, because the painter is already scaled: 17 comes out as 17 pixels
    // in the 32-pixel picture and as 8.5 in the 16-pixel one.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The handle is drawn before the lens so that the lens covers its inner end. It runs diagonally
// from 0.7 to 1.7 radii on each axis: with centre (13, 13) and radius 9 it ends at (28.3, 28.3),
// so a larger radius or a centre further right soon leaves the grid.
void RibbonMagnifier(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(QPen(kIconInk, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.7, radius * 1.7));
    p.setPen(QPen(kIconInk, 1.6));
    p.setBrush(QColor(0xD8, 0xEA, 0xFA));
    p.drawEllipse(centre, radius, radius);
}

// Painted from back to front: the body (y 12 to 23) overlaps the foot of the paper behind it, and
// the printed sheet (from y 19) then overlaps the body.
void RibbonPrinter(QPainter& p)
{
    p.setPen(QPen(kIconInk, 1.2));
    p.setBrush(kIconPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(kIconGrey);
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(kIconPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
    RibbonTextLines(p, QRectF(11, 23, 10, 5), 2, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kIconGreen);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

// The paler back, with its tab, goes first; the front then covers it from y = 14 down, leaving
// only a strip of the back visible above.
void RibbonFolder(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(kIconInk, 1.2));
    p.setBrush(colour.lighter(130));
    QPolygonF back;
    back << QPointF(3, 8) << QPointF(12, 8) << QPointF(14, 11) << QPointF(29, 11) << QPointF(29, 27)
         << QPointF(3, 27);
    p.drawPolygon(back);
    p.setBrush(colour);
    QPolygonF front;
    front << QPointF(3, 14) << QPointF(29, 14) << QPointF(29, 27) << QPointF(3, 27);
    p.drawPolygon(front);
}

// The three short strokes cross the cover's left edge at x = 7, from 5 to 9, so they look like
// rings holding the spine.
void RibbonBinder(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(kIconInk, 1.2));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(7, 3, 19, 26), 2, 2);
    p.setBrush(kIconPaper);
    p.drawRect(QRectF(11, 7, 11, 6));
    p.setPen(QPen(kIconInk, 2));
    for (int y : {10, 16, 22})
        p.drawLine(QPointF(5, y), QPointF(9, y));
}

// Stacks three drums 7 units apart, painted from the lowest up. Each upper body thus covers the
// back half of the lid below it; in the opposite order the lower lids would lie over the upper
// drums. The whole stack spans x 5 to 27 and y 3 to 30.
void RibbonDatabase(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(kIconInk, 1.2));
    p.setBrush(colour);
    for (int i = 2; i >= 0; --i) {
        const qreal top = 6 + i * 7;
        QPainterPath drum;
        drum.moveTo(5, top);
        drum.lineTo(5, top + 7);
        // Path angles are in degrees, counter-clockwise from the right. The arc starts at the left
        // end, where the side line stopped at top + 7, and makes a half turn through the bottom to
        // the right side, so no extra joining line appears.
        drum.arcTo(QRectF(5, top + 4, 22, 6), 180, 180);
        drum.lineTo(27, top);
        p.drawPath(drum);
        p.drawEllipse(QRectF(5, top - 3, 22, 6));
    }
}

// The head reaches 3 units past the end point, so callers must leave room for it. From (14, 20) to
// (26, 20) the direction is (1, 0) and the head has its tip at (29, 20) and its base corners at
// (23, 24) and (23, 16). No pen is set on return, so a caller that goes on to draw lines must set
// one.
void RibbonArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour)
{
    p.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The lower bound of 1 keeps equal end points from dividing by zero; the direction is then
    // zero and the head shrinks to a point.
    const QPointF d = (to - from) / std::max<qreal>(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    QPolygonF head;
    head << to + d * 3 << to - d * 3 + n * 4 << to - d * 3 - n * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

// Draws five text lines at y = 6 to 26. The alignment is 0 left, 1 centre, 2 right, 3 justified;
// other values draw as left. A 14-unit line runs from 4 to 18, from 9 to 23 or from 14 to 28 for
// the first three.
void RibbonAlignment(QPainter& p, int alignment)
{
    p.setPen(QPen(kIconInk, 2.4));
    const qreal widths[] = {22, 14, 22, 14, 22};
    for (int i = 0; i < 5; ++i) {
        // Justified lines all take the full 24 units and keep the left edge at 4, so both margins
        // are straight.
        const qreal w = alignment == 3 ? 24 : widths[i];
        qreal left = 4;
        if (alignment == 1)
            left = 16 - w / 2;
        else if (alignment == 2)
            left = 28 - w;
        const qreal y = 6 + i * 5;
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

// Builds the table of names and painting functions. Each function gets a fresh painter scaled to
// the grid and must keep its drawing within 0 to 32 on both axes, since anything beyond is cut off
// by the pixmap. Within a glyph the order of calls is the stacking order.
QHash<QString, RibbonGlyph> MakeRibbonGlyphs()
{
    QHash<QString, RibbonGlyph> g;
    g[QStringLiteral("application")] = [](QPainter& p) {
        // The gradient's centre lies up and left of the disc's own centre (16, 16), which gives
        // the ball a highlight there.
        QRadialGradient orb(QPointF(12, 10), 18);
        orb.setColorAt(0, QColor(0xFF, 0xF4, 0xD0));
        orb.setColorAt(1, QColor(0xE0, 0x8A, 0x20));
        p.setPen(QPen(kIconInk, 1));
        p.setBrush(orb);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        RibbonSheet(p, QRectF(10, 7, 12, 17));
    };
    g[QStringLiteral("start")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(4, 3, 18, 24));
        RibbonTextLines(p, QRectF(7, 9, 10, 12), 3);
        QPolygonF play;
        play << QPointF(16, 14) << QPointF(29, 21.5) << QPointF(16, 29);
        p.setPen(QPen(kIconInk, 1));
        p.setBrush(kIconGreen);
        p.drawPolygon(play);
    };
    g[QStringLiteral("lastdialog")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconPaper);
        p.drawRect(QRectF(3, 5, 26, 21));
        p.setBrush(kIconBlue);
        p.drawRect(QRectF(3, 5, 26, 5));
        RibbonArrow(p, QPointF(8, 18), QPointF(19, 18), kIconGreen);
        // The arrow's tip reaches x = 22, just short of this bar, so the two read as "go to the
        // end".
        p.setPen(QPen(kIconGreen, 2.5));
        p.drawLine(QPointF(24, 13), QPointF(24, 23));
    };
    g[QStringLiteral("dialogeditor")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconPaper);
        p.drawRect(QRectF(3, 5, 24, 20));
        p.setBrush(kIconBlue);
        p.drawRect(QRectF(3, 5, 24, 5));
        // Without this the input field below would be filled with the blue of the title bar.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7, 14, 12, 4));
        p.setPen(QPen(kIconYellow.darker(130), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 29), QPointF(29, 16));
        // The red tip repaints the last stretch of the yellow stroke: both lie on the line x + y =
        // 45, so they must be moved together.
        p.setPen(QPen(kIconRed, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(27, 18), QPointF(29, 16));
    };
    g[QStringLiteral("library")] = [](QPainter& p) {
        RibbonFolder(p, kIconYellow);
        RibbonSheet(p, QRectF(9, 4, 12, 14));
    };
    g[QStringLiteral("binders")] = [](QPainter& p) { RibbonBinder(p, kIconBlue); };
    g[QStringLiteral("binder")] = [](QPainter& p) {
        RibbonBinder(p, kIconBlue);
        RibbonSheet(p, QRectF(17, 13, 12, 16));
    };
    g[QStringLiteral("recent")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(3, 3, 18, 24));
        p.setPen(QPen(kIconInk, 1.4));
        p.setBrush(kIconPaper);
        p.drawEllipse(QPointF(21, 21), 9, 9);
        p.setPen(QPen(kIconInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, 21), QPointF(21, 15));
        p.drawLine(QPointF(21, 21), QPointF(25, 23));
    };
    g[QStringLiteral("print")] = [](QPainter& p) { RibbonPrinter(p); };
    g[QStringLiteral("printsetup")] = [](QPainter& p) {
        RibbonPrinter(p);
        p.setPen(QPen(kIconInk, 1));
        p.setBrush(kIconYellow);
        p.drawEllipse(QPointF(25, 25), 6, 6);
        p.setBrush(kIconPaper);
        p.drawEllipse(QPointF(25, 25), 2, 2);
    };
    g[QStringLiteral("preview")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(3, 2, 20, 26));
        RibbonTextLines(p, QRectF(6, 8, 12, 14), 4);
        RibbonMagnifier(p, QPointF(19, 18), 6);
    };
    g[QStringLiteral("pagesetup")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(5, 2, 22, 28));
        p.setPen(QPen(kIconBlue, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(9, 7, 13, 18));
    };
    g[QStringLiteral("export")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(3, 3, 18, 24));
        RibbonTextLines(p, QRectF(6, 10, 10, 12), 3);
        RibbonArrow(p, QPointF(14, 20), QPointF(26, 20), kIconGreen);
    };
    g[QStringLiteral("word")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(5, 2, 22, 28));
        RibbonLetters(p, QRectF(5, 8, 22, 20), QStringLiteral("W"), kIconBlue, 17);
    };
    g[QStringLiteral("excel")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(5, 2, 22, 28));
        RibbonLetters(p, QRectF(5, 8, 22, 20), QStringLiteral("X"), kIconGreen, 17);
    };
    g[QStringLiteral("browser")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.4));
        p.setBrush(QColor(0xBF, 0xDD, 0xF6));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 3, 12, 26));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        // The chords at y = 9 and 23 are shortened to fit the circle: 7 units off centre with
        // radius 13, its half-width is about 10.95, so ends at 6 and 26 stay inside the outline.
        p.drawLine(QPointF(6, 9), QPointF(26, 9));
        p.drawLine(QPointF(6, 23), QPointF(26, 23));
    };
    g[QStringLiteral("save")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconBlue);
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
        p.setBrush(kIconPaper);
        p.drawRect(QRectF(8, 3, 16, 10));
        p.setBrush(kIconGrey);
        p.drawRect(QRectF(9, 19, 14, 10));
    };
    // The capture copies the "save" function out of the table at this moment, so that entry must
    // already be set. Placed earlier, the lookup would insert an empty function, and calling it
    // would throw when the icon is painted.
    g[QStringLiteral("saveas")] = [save = g[QStringLiteral("save")]](QPainter& p) {
        save(p);
        p.setPen(QPen(kIconYellow.darker(130), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 30), QPointF(30, 17));
    };
    g[QStringLiteral("find")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(3, 2, 18, 24));
        RibbonTextLines(p, QRectF(6, 8, 10, 14), 4);
        RibbonMagnifier(p, QPointF(18, 17), 7);
    };
    g[QStringLiteral("styles")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 2, 32, 28), QStringLiteral("Аа"), kIconInk, 17, false, false, false,
                      QStringLiteral("Liberation Serif"));
    };
    g[QStringLiteral("changestyle")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 0, 26, 24), QStringLiteral("Аа"), kIconInk, 15, false, false, false,
                      QStringLiteral("Liberation Serif"));
        p.setPen(QPen(kIconYellow.darker(130), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 29), QPointF(29, 16));
    };
    g[QStringLiteral("about")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconBlue);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        RibbonLetters(p, QRectF(3, 3, 26, 26), QStringLiteral("i"), kIconPaper, 20, true, false, false,
                      QStringLiteral("Liberation Serif"));
    };
    g[QStringLiteral("help")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconBlue);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        RibbonLetters(p, QRectF(2, 2, 28, 28), QStringLiteral("?"), kIconPaper, 22);
    };
    g[QStringLiteral("datasources")] = [](QPainter& p) {
        RibbonFolder(p, kIconYellow);
        // Shrinks the database into the folder's lower right: its x range 5 to 27 becomes 15 to
        // 28.2, and its y range 3 to 30 becomes 11.8 to 28. Pen widths shrink along with it. The
        // restore puts the full grid back for anything drawn afterwards.
        p.save();
        p.translate(12, 10);
        p.scale(0.6, 0.6);
        RibbonDatabase(p, kIconBlue);
        p.restore();
    };
    g[QStringLiteral("databases")] = [](QPainter& p) { RibbonDatabase(p, kIconBlue.lighter(140)); };
    g[QStringLiteral("structure")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.4));
        // The trunk and branches come before the boxes so that the root box hides the trunk's
        // upper end. Each branch height (14, 20, 26) is the middle of a 6-unit box whose top is 3
        // less (11, 17, 23); the two lists must change together.
        p.drawLine(QPointF(7, 8), QPointF(7, 26));
        for (int y : {14, 20, 26})
            p.drawLine(QPointF(7, y), QPointF(13, y));
        p.setBrush(kIconYellow);
        p.drawRect(QRectF(3, 3, 9, 6));
        p.setBrush(kIconPaper);
        for (int y : {11, 17, 23})
            p.drawRect(QRectF(14, y, 15, 6));
    };
    g[QStringLiteral("variables")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 2, 32, 28), QStringLiteral("x="), kIconBlue, 17, true, true);
    };
    g[QStringLiteral("date")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconPaper);
        p.drawRect(QRectF(4, 6, 24, 22));
        p.setBrush(kIconRed);
        p.drawRect(QRectF(4, 6, 24, 6));
        RibbonLetters(p, QRectF(4, 12, 24, 16), QStringLiteral("15"), kIconInk, 11);
    };
    g[QStringLiteral("regional")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconYellow);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        RibbonLetters(p, QRectF(3, 3, 26, 26), QStringLiteral("₽"), kIconInk, 17);
    };
    g[QStringLiteral("lists")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(4, 2, 24, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(kIconBlue);
        // The dots share their heights with the text lines drawn next, which start at 9 and step
        // by 6.
        for (int y : {9, 15, 21})
            p.drawEllipse(QPointF(9, y), 1.8, 1.8);
        RibbonTextLines(p, QRectF(13, 9, 10, 12), 3, 6);
    };
    g[QStringLiteral("clauses")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(4, 2, 24, 28));
        RibbonLetters(p, QRectF(4, 4, 24, 24), QStringLiteral("§"), kIconInk, 17, true);
    };
    g[QStringLiteral("zoomin")] = [](QPainter& p) {
        RibbonMagnifier(p, QPointF(13, 13), 9);
        p.setPen(QPen(kIconInk, 2.2));
        p.drawLine(QPointF(9, 13), QPointF(17, 13));
        p.drawLine(QPointF(13, 9), QPointF(13, 17));
    };
    g[QStringLiteral("zoomout")] = [](QPainter& p) {
        RibbonMagnifier(p, QPointF(13, 13), 9);
        p.setPen(QPen(kIconInk, 2.2));
        p.drawLine(QPointF(9, 13), QPointF(17, 13));
    };
    g[QStringLiteral("zoom100")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(4, 2, 24, 28));
        RibbonLetters(p, QRectF(4, 8, 24, 18), QStringLiteral("1:1"), kIconInk, 10);
    };
    g[QStringLiteral("looks")] = [](QPainter& p) {
        const QColor colours[] = {QColor(0x9E, 0xBE, 0xE6), QColor(0x40, 0x40, 0x48), QColor(0xC8, 0xCC, 0xD4),
                                  QColor(0x8C, 0xB4, 0xB8)};
        p.setPen(QPen(kIconInk, 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            // The remainder picks the column and the quotient the row, with a pitch of 13 for
            // 11-unit squares and so a gap of 2. For i = 3 the square starts at (17, 17) and ends
            // at 28.
            p.drawRect(QRectF(4 + (i % 2) * 13, 4 + (i / 2) * 13, 11, 11));
        }
    };
    g[QStringLiteral("hideribbon")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconPaper);
        p.drawRect(QRectF(3, 4, 26, 24));
        p.setBrush(kIconBlue.lighter(150));
        p.drawRect(QRectF(3, 4, 26, 8));
        // The arrow points up, with its tip at y = 14, just under the blue band that ends at 12.
        RibbonArrow(p, QPointF(16, 24), QPointF(16, 17), kIconInk);
    };
    g[QStringLiteral("spelling")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 0, 32, 18), QStringLiteral("АБВ"), kIconInk, 11);
        p.setPen(QPen(kIconGreen, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 22), QPointF(14, 28));
        p.drawLine(QPointF(14, 28), QPointF(27, 17));
    };
    g[QStringLiteral("synchronise")] = [](QPainter& p) {
        p.setPen(QPen(kIconGreen, 3));
        p.setBrush(Qt::NoBrush);
        // Unlike path arcs, drawArc takes sixteenths of a degree, hence the factor 16. The arcs
        // cover 30 to 180 and 210 to 360 degrees, leaving two gaps of 30 degrees that the
        // arrowheads fill partly.
        p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 150 * 16);
        p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kIconGreen);
        QPolygonF a, b;
        a << QPointF(25, 3) << QPointF(29, 12) << QPointF(20, 11);
        // This is the first head turned half round the centre (16, 16): (25, 3) becomes (7, 29),
        // and so on. Move one and the other must follow.
        b << QPointF(7, 29) << QPointF(3, 20) << QPointF(12, 21);
        p.drawPolygon(a);
        p.drawPolygon(b);
    };
    g[QStringLiteral("paste")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(QColor(0xC8, 0x96, 0x5A));
        p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
        p.setBrush(kIconGrey);
        p.drawRect(QRectF(9, 3, 10, 5));
        RibbonSheet(p, QRectF(14, 12, 15, 18));
    };
    g[QStringLiteral("cut")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 2.4));
        p.drawLine(QPointF(9, 4), QPointF(21, 22));
        p.drawLine(QPointF(23, 4), QPointF(11, 22));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kIconRed, 2.4));
        p.drawEllipse(QPointF(9, 25), 4, 4);
        p.drawEllipse(QPointF(23, 25), 4, 4);
    };
    g[QStringLiteral("copy")] = [](QPainter& p) {
        RibbonSheet(p, QRectF(3, 3, 16, 20));
        // The second sheet must come last: its opaque paper covers the corner of the first and
        // makes it the front one.
        RibbonSheet(p, QRectF(13, 9, 16, 20));
    };
    g[QStringLiteral("undo")] = [](QPainter& p) {
        p.setPen(QPen(kIconBlue, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // A negative span runs clockwise: from the top, at (17, 9), down the right side and past
        // the bottom, ending at 250 degrees. The head stands left of the start, at the same
        // height.
        p.drawArc(QRectF(7, 9, 20, 18), 90 * 16, -200 * 16);
        QPolygonF head;
        head << QPointF(3, 9) << QPointF(13, 3) << QPointF(13, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(kIconBlue);
        p.drawPolygon(head);
    };
    g[QStringLiteral("exit")] = [](QPainter& p) {
        p.setPen(QPen(kIconInk, 1.2));
        p.setBrush(kIconGrey.lighter(140));
        p.drawRect(QRectF(4, 3, 14, 26));
        RibbonArrow(p, QPointF(12, 16), QPointF(25, 16), kIconRed);
    };
    g[QStringLiteral("bold")] = [](QPainter& p) { RibbonLetters(p, QRectF(0, 0, 32, 32), QStringLiteral("Ж"), kIconInk, 26); };
    g[QStringLiteral("italic")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 0, 32, 32), QStringLiteral("К"), kIconInk, 26, false, true, false,
                      QStringLiteral("Liberation Serif"));
    };
    g[QStringLiteral("underline")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 0, 32, 30), QStringLiteral("Ч"), kIconInk, 24, false, false, true);
    };
    g[QStringLiteral("superscript")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 6, 22, 26), QStringLiteral("x"), kIconInk, 22, false);
        RibbonLetters(p, QRectF(16, 0, 16, 16), QStringLiteral("2"), kIconBlue, 15);
    };
    g[QStringLiteral("subscript")] = [](QPainter& p) {
        RibbonLetters(p, QRectF(0, 0, 22, 26), QStringLiteral("x"), kIconInk, 22, false);
        RibbonLetters(p, QRectF(16, 16, 16, 16), QStringLiteral("2"), kIconBlue, 15);
    };
    g[QStringLiteral("alignleft")] = [](QPainter& p) { RibbonAlignment(p, 0); };
    g[QStringLiteral("aligncenter")] = [](QPainter& p) { RibbonAlignment(p, 1); };
    g[QStringLiteral("alignright")] = [](QPainter& p) { RibbonAlignment(p, 2); };
    g[QStringLiteral("justify")] = [](QPainter& p) { RibbonAlignment(p, 3); };
    return g;
}

// Builds the table on the first call and returns the same one ever after. RibbonIcon depends on
// that: it compares an iterator from one call with the end taken from another, which is valid only
// within a single hash.
const QHash<QString, RibbonGlyph>& RibbonGlyphs()
{
    static const QHash<QString, RibbonGlyph> glyphs = MakeRibbonGlyphs();
    return glyphs;
}

// Paints one glyph into a square pixmap of the given side in pixels.
QPixmap RibbonPicture(const RibbonGlyph& glyph, int size)
{
    QPixmap picture(size, size);
    // A new pixmap's contents are undefined, so it is cleared first; the parts a glyph leaves
    // unpainted then let the button show through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Maps the grid to the picture: at size 16 the factor is 0.5, so grid point 28 lands at pixel
    // 14. It has to precede the glyph, whose coordinates are all in grid units.
    painter.scale(size / 32.0, size / 32.0);
    glyph(painter);
    return picture;
}

} // namespace

// Tells whether a name has a glyph, without painting anything. Names are compared exactly, case
// included. RibbonIcon returns a null icon for just those names where this is false.
bool HasRibbonPicture(const QString& image) { return RibbonGlyphs().contains(image); }

QIcon RibbonIcon(const QString& image)
{
    // Lives until the program ends and has no lock, so calls must come from one thread. Entries
    // are not dropped, which is fine for a small fixed set of names.
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(image);
    if (cached != cache.constEnd())
        return *cached;
    QIcon icon;
    const auto glyph = RibbonGlyphs().constFind(image);
    // An unknown name leaves the icon null. It is cached all the same, so asking again costs a
    // single lookup.
    if (glyph != RibbonGlyphs().constEnd()) {
        // Both sizes are painted from the shapes, not resized from each other, so line edges stay
        // sharp in each. For sizes in between, QIcon scales down one of these; it does not enlarge
        // beyond 32.
        icon.addPixmap(RibbonPicture(*glyph, 16));
        icon.addPixmap(RibbonPicture(*glyph, 32));
    }
    cache.insert(image, icon);
    return icon;
}

} // namespace progb
