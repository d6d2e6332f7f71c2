#pragma once
// An owner-drawn push button in one of ten looks: plain, standard, flat (raised
// under the mouse), with a drop-down arrow, split with a drop-down part at the
// right, toggle, and hyperlink (blue underlined text, hand cursor).
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>

class QFontMetrics;

// The derived flags of a button type (0 to 9); every flag of an unknown type is false.
struct FooButtonTypeFlags {
    bool plain = false;
    bool flat = false;
    bool dropArrow = false;
    bool split = false;
    bool hyperlink = false;
};
FooButtonTypeFlags FooButtonFlagsOfType(int type);

// Where the text of a button goes: the lines to draw and the block they fill.
struct FooButtonTextLayout {
    bool drawn = false;     // false when there is no text or no room for it
    int leftLimit = 0;      // the horizontal limits of the text space
    int rightLimit = 0;
    QRect block;            // the lines' rectangle, before any pressed shift
    QStringList lines;      // elided (one line) or wrapped and elided at a word
    Qt::Alignment alignment = Qt::AlignLeft;
};

class FooButton : public QPushButton {
    Q_OBJECT
public:
    // The width of a split button's drop-down part, as far as clicks go.
    static constexpr int kSplitHitWidth = 18;
    static constexpr QRgb kDefaultTransparent = 0xFF00FF;
    static constexpr QRgb kHyperlinkColour = 0x0000E0; // RGB (0, 0, 224)

    explicit FooButton(QWidget* parent = nullptr);
    explicit FooButton(const QString& text, QWidget* parent = nullptr);
    ~FooButton() override;

    // Each setter repaints; SetType and SetTextStyle refuse values out of range
    // (and answer false).
    bool SetType(int type);
    bool SetTextStyle(int style);
    void SetFocusStyle(int style);
    // A pixmap that is null (or a path that does not load) draws no bitmap.
    void SetBitmap(const QPixmap& bitmap, QRgb transparent = kDefaultTransparent);
    void SetBitmap(const QString& resourcePath, QRgb transparent = kDefaultTransparent);
    // Only the toggle types 7 and 8 change. No button of the program is filed
    // under a group name, so checking one never unchecks another.
    void SetChecked(bool checked);
    // Takes the default-button flag from the push button's default state;
    // the owner calls it once the button is set up, as when a control is bound.
    void PreSubclassWindow();

    int GetType() const { return m_type; }
    int GetTextStyle() const { return m_textStyle; }
    int GetFocusStyle() const { return m_focusStyle; }
    const QPixmap& GetBitmap() const { return m_bitmap; }
    QRgb GetTransparentColour() const { return m_transparent; }
    bool GetChecked() const { return m_checked; }
    bool IsHoverTracking() const { return m_hoverTracking; }
    bool IsDropPartPressed() const { return m_dropPartPressed; }
    bool IsDefaultButton() const { return m_defaultButton; }
    bool IsPlain() const { return m_flags.plain; }
    bool IsFlat() const { return m_flags.flat; }
    bool HasDropArrow() const { return m_flags.dropArrow; }
    bool IsSplit() const { return m_flags.split; }
    bool IsHyperlink() const { return m_flags.hyperlink; }
    bool HasText() const { return m_textPresent; }
    bool IsTextCentred() const { return m_textCentred; }
    bool IsTextWrapped() const { return m_textWrapped; }

    // Whether a click at x (button coordinates) of a button of the given width
    // falls on the drop-down part of a split button.
    static bool InDropPart(int x, int width);
    // Lays out the text in a client area of the given size: the text starts at
    // textStart (the bitmap's right edge, 0 without one).
    static FooButtonTextLayout LayoutText(const QFontMetrics& metrics, const QString& text, const QSize& client,
                                          int textStart, int textStyle, bool dropArrow, bool split);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DrawItem(QPainter& painter);
    void DrawFrame(QPainter& painter, bool selected, bool disabled);
    int DrawBitmap(QPainter& painter, bool selected, bool disabled);
    void DrawArrow(QPainter& painter, bool selected, bool disabled);
    void DrawText(QPainter& painter, const FooButtonTextLayout& layout, bool selected, bool disabled);
    void DrawFocus(QPainter& painter, const FooButtonTextLayout& layout, int textStart);
    void DrawDefaultFrame(QPainter& painter, bool selected);
    void DrawSplitPartPressed(QPainter& painter, bool disabled);
    void UpdateCursor();
    bool MovesWhenPressed() const;

    int m_type = 1;
    int m_textStyle = 2;
    int m_focusStyle = 0;
    QPixmap m_bitmap;
    QRgb m_transparent = kDefaultTransparent;
    bool m_checked = false;
    bool m_hoverTracking = false;
    bool m_dropPartPressed = false;
    bool m_defaultButton = false;
    FooButtonTypeFlags m_flags;
    bool m_textPresent = true;
    bool m_textCentred = true;
    bool m_textWrapped = false;
};
