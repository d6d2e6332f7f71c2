/*
 * Draws a push button entirely by itself in ten looks, chosen by a type number from 0 to 9.
 * SetType turns the number into flags, and the drawing code consults those flags, going back to
 * the number where toggling or the default frame matters. The mouse handlers only record state
 * (hover, checked, drop part pressed) and ask for a repaint; painting then reads that state and
 * changes none of it. DrawItem runs the steps back to front: frame, bitmap, arrow, text, focus
 * rectangle, default frame. The bitmap step also tells where the text starts.
 */
#include "appshell/ui/foobutton.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The button face, the 3D highlight and shadow and the grey text of the palette.
QColor FaceColour(const QPalette& palette) { return palette.color(QPalette::Button); }
QColor HighlightColour(const QPalette& palette) { return palette.color(QPalette::Light); }
QColor ShadowColour(const QPalette& palette) { return palette.color(QPalette::Dark); }
QColor GreyTextColour(const QPalette& palette) { return palette.color(QPalette::Disabled, QPalette::ButtonText); }

// A one-pixel line from (x, y), len pixels long, horizontal or vertical.
void HLine(QPainter& painter, int x, int y, int len, const QColor& colour)
{
    // Callers derive lengths from the button's size, for example h - 6, so on a very small button
    // they can reach zero or less; nothing is drawn then.
    if (len > 0)
        painter.fillRect(QRect(x, y, len, 1), colour);
}
void VLine(QPainter& painter, int x, int y, int len, const QColor& colour)
{
    if (len > 0)
        painter.fillRect(QRect(x, y, 1, len), colour);
}

// The outline of the rectangle whose corners are (left, top) inclusive and
// (right, bottom) exclusive.
void FrameRect(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour)
{
    // With the corners (0, 0) and (w, h) the lines fall on columns 0 and w - 1 and rows 0 and h -
    // 1.
    HLine(painter, left, top, right - left, colour);
    HLine(painter, left, bottom - 1, right - left, colour);
    VLine(painter, left, top, bottom - top, colour);
    VLine(painter, right - 1, top, bottom - top, colour);
}

// The button text as shown: "&x" marks a mnemonic, "&&" is an ampersand.
QString ShownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and takes the next character as it is, so the second "&" of a pair is
        // not read as a marker again. "&File" gives "File", "A && B" gives "A & B", and a single
        // "&" at the end is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

// Greedy word wrap within width; a word wider than the whole line ends in an
// ellipsis. Line breaks in the text are kept.
QStringList WrapAtWords(const QFontMetrics& metrics, const QString& text, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // The first word of a line is accepted whatever its width; elidedText shortens it when
            // the line is stored.
            if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            lines << metrics.elidedText(line, Qt::ElideRight, width);
            line = word;
        }
        // Also runs for an empty paragraph, which adds an empty line and so keeps blank lines in
        // the text.
        lines << metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines;
}

// The bitmap's dark pixels (leaving out the transparent colour) in one colour.
QImage DarkPixels(const QImage& source, QRgb transparent, const QColor& colour)
{
    // This format has one 32-bit value per pixel, which the cast of the scan line below depends
    // on.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb paint = colour.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            // The masks leave alpha out of the colour comparison. Black has grey value 0 and is
            // repainted; white has 255 and becomes fully transparent, like pixels that are less
            // than half opaque.
            const bool dark = qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != (transparent & 0xFFFFFF)
                              && qGray(pixel) < 128;
            row[x] = dark ? paint : 0;
        }
    }
    return image;
}

} // namespace

// Several types share the same flags: 8 looks like 2, and 7 like 1. What sets 7 and 8 apart is the
// checked state, which other methods handle by testing the type number itself.
FooButtonTypeFlags FooButtonFlagsOfType(int type)
{
    FooButtonTypeFlags flags;
    switch (type) {
    case 0: flags.plain = true; break;
    case 2: flags.flat = true; break;
    case 3: flags.dropArrow = true; break;
    case 4: flags.flat = flags.dropArrow = true; break;
    case 5: flags.split = true; break;
    case 6: flags.flat = flags.split = true; break;
    case 8: flags.flat = true; break;
    case 9: flags.hyperlink = true; break;
    default: break; // 1 standard, 7 toggle
    }
    return flags;
}

FooButton::FooButton(QWidget* parent) : FooButton(QString(), parent) {}

FooButton::FooButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    m_flags = FooButtonFlagsOfType(m_type);
    // Without tracking, move events arrive only while a mouse button is held, and mouseMoveEvent
    // could not notice plain hovering.
    setMouseTracking(true);
    UpdateCursor();
}

FooButton::~FooButton() = default;

bool FooButton::SetType(int type)
{
    // A refused type leaves the button exactly as it was.
    if (type < 0 || type > 9)
        return false;
    m_type = type;
    m_flags = FooButtonFlagsOfType(type);
    // Only types 7 and 8 can be checked. A state left over from them would make DrawFrame draw
    // another type as pushed in; a change between 7 and 8 keeps it.
    if (type != 7 && type != 8)
        m_checked = false;
    UpdateCursor();
    update();
    return true;
}

// 0 shows no text, 1 a single line at the left, 2 a single centred line and 3 text wrapped at
// words. Other values are refused and change nothing.
bool FooButton::SetTextStyle(int style)
{
    if (style < 0 || style > 3)
        return false;
    m_textStyle = style;
    m_textPresent = style != 0;
    m_textCentred = style == 2;
    m_textWrapped = style == 3;
    update();
    return true;
}

// 0 suppresses the focus rectangle, any other value allows it, and 2 also enables the default
// frame on types 1, 3 and 5.
void FooButton::SetFocusStyle(int style)
{
    m_focusStyle = style;
    update();
}

void FooButton::SetBitmap(const QPixmap& bitmap, QRgb transparent)
{
    m_bitmap = bitmap;
    m_transparent = transparent;
    update();
}

void FooButton::SetBitmap(const QString& resourcePath, QRgb transparent)
{
    // An empty path sets a null pixmap, which removes the bitmap and lets the text start at the
    // left again.
    SetBitmap(resourcePath.isEmpty() ? QPixmap() : QPixmap(resourcePath), transparent);
}

void FooButton::SetChecked(bool checked)
{
    // For the other types the call leaves the state alone.
    if (m_type == 7 || m_type == 8)
        m_checked = checked;
    update();
}

// Call it after setDefault: it records the default state at this moment, and DrawItem goes by the
// record when it decides on the default frame.
void FooButton::PreSubclassWindow()
{
    if (isDefault())
        m_defaultButton = true;
    update();
}

bool FooButton::InDropPart(int x, int width)
{
    // The last kSplitHitWidth pixel columns count as the drop part; x equal to width already lies
    // outside.
    return x >= width - kSplitHitWidth && x < width;
}

FooButtonTextLayout FooButton::LayoutText(const QFontMetrics& metrics, const QString& text, const QSize& client,
                                          int textStart, int textStyle, bool dropArrow, bool split)
{
    FooButtonTextLayout layout;
    const bool centred = textStyle == 2;
    // A button 100 wide without a bitmap, in style 1, has the limits 5 and 100 and so 95 pixels
    // for text. A split button gives up 12 on the right, which leaves 83.
    layout.leftLimit = textStart + (centred ? 0 : 5);
    layout.rightLimit = client.width() - (split ? 12 : dropArrow ? 6 : 0);
    const int space = layout.rightLimit - layout.leftLimit;
    const QString shown = ShownText(text);
    // The limits are already filled in at this point, because DrawFocus uses the right one even
    // when there is no text to draw.
    if (textStyle < 1 || textStyle > 3 || space < 1 || shown.isEmpty())
        return layout;

    const int lineHeight = metrics.height();
    if (textStyle == 3) {
        layout.lines = WrapAtWords(metrics, shown, space);
    } else {
        QString line = shown;
        line.replace(u'\n', u' ');
        layout.lines << metrics.elidedText(line, Qt::ElideRight, space);
    }
    int width = 0;
    for (const QString& line : layout.lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    width = std::min(width, space);
    const int height = lineHeight * int(layout.lines.size());
    int x = layout.leftLimit;
    // Centres within the space left beside the bitmap, not within the whole button: 40 pixels of
    // text in a space of 100 that begins at 0 start at 30.
    if (centred && width < space)
        x += (space - width) / 2;
    layout.block = QRect(x, (client.height() - height) / 2, width, height);
    layout.alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    layout.drawn = true;
    return layout;
}

// Tells whether bitmap and text shift by one pixel under a press. They stay put while only the
// drop part is pressed, since the main part is not being pushed.
bool FooButton::MovesWhenPressed() const
{
    return !m_flags.plain && !m_flags.hyperlink && !m_dropPartPressed;
}

void FooButton::UpdateCursor()
{
    if (m_flags.hyperlink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void FooButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Plain, hyperlink and idle flat buttons draw no frame, so the background has to be filled
    // here.
    painter.fillRect(rect(), FaceColour(palette()));
    DrawItem(painter);
}

void FooButton::DrawItem(QPainter& painter)
{
    const bool selected = isDown();
    const bool disabled = !isEnabled();
    const bool focused = hasFocus();

    DrawFrame(painter, selected, disabled);
    const int textStart = DrawBitmap(painter, selected, disabled);
    if (m_flags.dropArrow || m_flags.split)
        DrawArrow(painter, selected, disabled);

    QFont face = font();
    if (m_flags.hyperlink)
        face.setUnderline(true);
    painter.setFont(face);
    // Measures with the same font the painter uses, so the wrapping and shortening fit what
    // DrawText draws.
    const FooButtonTextLayout layout = LayoutText(QFontMetrics(face, this), text(), size(), textStart, m_textStyle,
                                                  m_flags.dropArrow, m_flags.split);
    if (m_textPresent)
        DrawText(painter, layout, selected, disabled);

    if (!m_flags.plain && !m_flags.flat && m_focusStyle != 0 && focused)
        DrawFocus(painter, layout, textStart);
    if ((m_type == 1 || m_type == 3 || m_type == 5) && m_focusStyle == 2 && (focused || m_defaultButton))
        DrawDefaultFrame(painter, selected);
}

void FooButton::DrawFrame(QPainter& painter, bool selected, bool disabled)
{
    if (m_flags.plain || m_flags.hyperlink)
        return;
    // A checked flat button takes this path too and looks pushed in even without the mouse over
    // it.
    if (!m_flags.flat || m_checked) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect();
        // initFrom copies states such as focus and mouse-over from the widget. They are cleared so
        // that the frame shows only checked, pressed and enabled; focus is drawn separately.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised
                          | QStyle::State_MouseOver);
        if (m_checked)
            option.state |= QStyle::State_On | QStyle::State_Sunken;
        else if (selected && !m_flags.split)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        if (disabled)
            option.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
        if (m_flags.split && m_dropPartPressed)
            DrawSplitPartPressed(painter, disabled);
        return;
    }
    if (!m_hoverTracking)
        return;
    // A flat button under the mouse: raised, or sunk while pressed.
    const QPalette& pal = palette();
    const int w = width(), h = height();
    painter.fillRect(rect(), FaceColour(pal));
    const QColor topLeft = selected ? ShadowColour(pal) : HighlightColour(pal);
    const QColor bottomRight = selected ? HighlightColour(pal) : ShadowColour(pal);
    // The top and left lines stop one pixel short, which leaves the top right and bottom left
    // corners to the other colour.
    HLine(painter, 0, 0, w - 1, topLeft);
    VLine(painter, 0, 0, h - 1, topLeft);
    VLine(painter, w - 1, 0, h, bottomRight);
    HLine(painter, 0, h - 1, w, bottomRight);
    if (m_flags.split && m_dropPartPressed)
        DrawSplitPartPressed(painter, disabled);
}

void FooButton::DrawSplitPartPressed(QPainter& painter, bool disabled)
{
    QStyleOptionButton option;
    option.initFrom(this);
    // Starts at w - 14, the column of the separator's light line, which DrawArrow leaves out while
    // this part is pressed.
    option.rect = QRect(width() - 14, 0, 14, height() - 1);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_Raised | QStyle::State_MouseOver);
    option.state |= QStyle::State_On | QStyle::State_Sunken;
    if (disabled)
        option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
}

int FooButton::DrawBitmap(QPainter& painter, bool selected, bool disabled)
{
    if (m_bitmap.isNull())
        return 0;
    const QPalette& pal = palette();
    const int bw = m_bitmap.width(), bh = m_bitmap.height();
    // Beside text the bitmap stands 5 pixels from the left edge; alone it is centred.
    const int x = m_textPresent ? 5 : (width() - bw) / 2;
    const int y = (height() - bh) / 2;
    const QPoint at = (MovesWhenPressed() && selected) ? QPoint(x + 1, y + 1) : QPoint(x, y);
    if (disabled) {
        const QImage source = m_bitmap.toImage();
        painter.fillRect(QRect(at, m_bitmap.size()), FaceColour(pal));
        // The light copy lies one pixel lower and further right and is drawn first; the dark copy
        // over it gives the engraved look of a disabled button.
        painter.drawImage(at + QPoint(1, 1), DarkPixels(source, m_transparent, HighlightColour(pal)));
        painter.drawImage(at, DarkPixels(source, m_transparent, ShadowColour(pal)));
    } else {
        QPixmap shown = m_bitmap;
        // Masks a copy, since the disabled branch needs the original pixels of m_bitmap.
        shown.setMask(shown.createMaskFromColor(QColor::fromRgb(m_transparent), Qt::MaskInColor));
        painter.drawPixmap(at, shown);
    }
    // Leaves out the pressed shift, because DrawText adds its own and the text would otherwise
    // move twice.
    return x + bw;
}

void FooButton::DrawArrow(QPainter& painter, bool selected, bool disabled)
{
    const QPalette& pal = palette();
    const QColor colour = disabled              ? GreyTextColour(pal)
                          : m_flags.hyperlink   ? pal.color(QPalette::Link)
                                                : pal.color(QPalette::ButtonText);
    const int o = (selected || m_dropPartPressed) ? 1 : 0;
    const int w = width(), h = height();
    // Three shrinking rows form a triangle that points down. In a button of 100 by 30 at rest they
    // lie at y 22, 23 and 24, starting at x 90, 91 and 92, with lengths 5, 3 and 1.
    for (int i = 0; i < 3; ++i)
        HLine(painter, w + o - 10 + i, h + o - 8 + i, 5 - 2 * i, colour);
    if (m_flags.split && !m_dropPartPressed) {
        // A sunken separator in front of the drop-down part.
        VLine(painter, w - 15, 3, h - 6, ShadowColour(pal));
        VLine(painter, w - 14, 3, h - 6, HighlightColour(pal));
    }
}

void FooButton::DrawText(QPainter& painter, const FooButtonTextLayout& layout, bool selected, bool disabled)
{
    if (!layout.drawn)
        return;
    const QPalette& pal = palette();
    const QPoint shift = (MovesWhenPressed() && selected) ? QPoint(1, 1) : QPoint(0, 0);
    const QFontMetrics metrics(painter.font(), this);
    const int lineHeight = metrics.height();
    auto drawLines = [&](const QPoint& offset, const QColor& colour) {
        painter.setPen(colour);
        const QRect block = layout.block.translated(offset);
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            const QRect line(block.left(), block.top() + int(i) * lineHeight, block.width(), lineHeight);
            painter.drawText(line, int(layout.alignment | Qt::AlignVCenter | Qt::TextSingleLine), layout.lines[i]);
        }
    };
    if (disabled) {
        drawLines(shift + QPoint(1, 1), HighlightColour(pal));
        drawLines(shift, GreyTextColour(pal));
    } else {
        drawLines(shift, m_flags.hyperlink ? QColor::fromRgb(kHyperlinkColour) : pal.color(QPalette::ButtonText));
    }
}

void FooButton::DrawFocus(QPainter& painter, const FooButtonTextLayout& layout, int textStart)
{
    // Starts behind the bitmap and ends before the arrow, 4 pixels inside the text area.
    const int left = textStart + 4, right = layout.rightLimit - 4;
    const int top = 4, bottom = height() - 4;
    if (right - left < 1 || bottom - top < 1)
        return;
    QPen pen(palette().color(QPalette::ButtonText));
    pen.setWidth(0);
    pen.setDashPattern({1.0, 1.0});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers one pixel more than the given width and height, hence
    // the - 1.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    painter.restore();
}

void FooButton::DrawDefaultFrame(QPainter& painter, bool selected)
{
    const int w = width(), h = height();
    if (selected) {
        // The top and left lines fall outside the button at -1, so only those at w - 2 and h - 2
        // show, inside the black border drawn below.
        FrameRect(painter, -1, -1, w - 1, h - 1, Qt::black);
    } else {
        VLine(painter, w - 2, 1, h - 2, Qt::black);
        HLine(painter, 1, h - 2, w - 2, Qt::black);
        HLine(painter, 1, 1, w - 3, Qt::white);
        VLine(painter, 1, 1, h - 3, Qt::white);
        VLine(painter, w - 3, 2, h - 4, ShadowColour(palette()));
        HLine(painter, 2, h - 3, w - 4, ShadowColour(palette()));
    }
    FrameRect(painter, 0, 0, w, h, Qt::black);
}

void FooButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Set before the base class handles the press, so the flag is already right when pressed()
        // is emitted.
        m_dropPartPressed = m_flags.split && InDropPart(event->position().toPoint().x(), width());
        update();
    }
    QPushButton::mousePressEvent(event);
}

void FooButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    // Toggled before the base class emits clicked(), so that slots see the new state. Releasing
    // the mouse outside the button leaves the state unchanged.
    if ((m_type == 7 || m_type == 8) && rect().contains(event->position().toPoint()))
        m_checked = !m_checked;
    // The click is reported from here, while the drop part flag still tells
    // which part was clicked.
    QPushButton::mouseReleaseEvent(event);
    m_dropPartPressed = false;
    update();
}

void FooButton::mouseMoveEvent(QMouseEvent* event)
{
    // Catches a button that turns flat while the mouse is already over it, for which no new enter
    // event comes.
    if (m_flags.flat && !m_hoverTracking) {
        m_hoverTracking = true;
        update();
    }
    QPushButton::mouseMoveEvent(event);
}

void FooButton::enterEvent(QEnterEvent* event)
{
    if (m_flags.flat && !m_hoverTracking) {
        m_hoverTracking = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void FooButton::leaveEvent(QEvent* event)
{
    // Only a button that watches the mouse hears that it left.
    if (m_hoverTracking) {
        m_hoverTracking = false;
        m_dropPartPressed = false;
        update();
    }
    QPushButton::leaveEvent(event);
}

void FooButton::focusInEvent(QFocusEvent* event)
{
    // The focus rectangle and the default frame both depend on hasFocus, so gaining focus needs a
    // repaint, and so does losing it.
    update();
    QPushButton::focusInEvent(event);
}

void FooButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QPushButton::focusOutEvent(event);
}
