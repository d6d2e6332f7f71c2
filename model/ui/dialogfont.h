#pragma once
// Fonts of the dialogs.
#include <QFont>
#include <QString>

// The font a dialog asks for by face and point size ("Tahoma", 8). A face that is not
// installed falls back to an installed face of the same build (the metric-compatible
// stand-ins first); the asked face stays the first choice.
QFont DialogFace(const QString& face, int pointSize);
// The same by pixel height and weight (100 … 900).
QFont DialogFacePixels(const QString& face, int pixelHeight, int weight = 400);

// The process-wide font of program A that the register's contract list puts on its
// list: Tahoma, 14 pixels high, 5 wide, weight 500, Cyrillic. The font is made on
// first use (a font cannot exist before the application object).
class CDialogFont {
public:
    CDialogFont() = default;
    const QFont& Font() const;
    operator const QFont&() const { return Font(); }

    static constexpr int kHeight = 14;
    static constexpr int kWidth = 5;
    static constexpr int kWeight = 500;

private:
    mutable QFont* m_font = nullptr;
};

extern CDialogFont g_dialogFont;
