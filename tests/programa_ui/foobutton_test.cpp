// The owner-drawn link buttons, the about box that uses them and the focus dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>
#include <vector>

#include "platform/program.h"
#include "appshell/ui/aboutdlg.h"
#include "appshell/ui/foobutton.h"
#include "model/ui/desktopopener.h"
#include "platform/notifier.h"
#include "programa/ui/hiddendialog.h"

namespace {

// With this size a split button's drop part starts at x = 140 - 18 = 122, and a centred 16x16
// bitmap starts at (62, 8). The tests derive their probe points from this constant, so changing it
// moves them along.
constexpr QSize kButtonSize(140, 32);

// Returns a button with no parent, so the caller's pointer is its only owner. A refused type is
// reported through EXPECT_TRUE but does not stop the test, because a helper that returns a value
// cannot use ASSERT.
std::unique_ptr<FooButton> MakeButton(int type, const QString& text = QStringLiteral("Кнопка"))
{
    auto button = std::make_unique<FooButton>(text);
    button->resize(kButtonSize);
    EXPECT_TRUE(button->SetType(type));
    return button;
}

// Paints the widget off screen, so the drawing tests need not show a window.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents. Filling it first gives pixels the widget leaves alone a
    // fixed value, which the comparisons of two whole images rely on.
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// Masks the alpha byte off both sides, so callers may pass either a bare 0xRRGGBB value or a
// palette colour with its alpha set. Only exact colours match: a pixel blended by antialiasing is
// not counted.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
    return count;
}

// Delivers the event directly, without moving the real pointer. sendEvent returns after the widget
// has handled it, so the hover state can be checked on the next line.
void SendEnter(QWidget& widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&widget, &enter);
}

void SendLeave(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

// ---- types and styles ----

TEST(FooButtonTest, EachTypeSetsItsFlagsAndNoOthers)
{
    struct Row {
        int type;
        bool plain, flat, dropArrow, split, hyperlink;
    };
    // Types 1 and 7 share the same flags (none), as do 2 and 8 (flat only). The toggling that sets
    // 7 and 8 apart is no flag here and has its own tests below.
    const Row rows[] = {
        {0, true, false, false, false, false},  {1, false, false, false, false, false},
        {2, false, true, false, false, false},  {3, false, false, true, false, false},
        {4, false, true, true, false, false},   {5, false, false, false, true, false},
        {6, false, true, false, true, false},   {7, false, false, false, false, false},
        {8, false, true, false, false, false},  {9, false, false, false, false, true},
    };
    // One button runs through all the types, so a flag left over from the type before would show:
    // type 4 sets flat and dropArrow, and type 5 must clear both again.
    FooButton button;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        ASSERT_TRUE(button.SetType(row.type));
        EXPECT_EQ(button.GetType(), row.type);
        EXPECT_EQ(button.IsPlain(), row.plain);
        EXPECT_EQ(button.IsFlat(), row.flat);
        EXPECT_EQ(button.HasDropArrow(), row.dropArrow);
        EXPECT_EQ(button.IsSplit(), row.split);
        EXPECT_EQ(button.IsHyperlink(), row.hyperlink);
        // The lookup by number must agree with what the button reports after SetType.
        const FooButtonTypeFlags flags = FooButtonFlagsOfType(row.type);
        EXPECT_EQ(flags.plain, row.plain);
        EXPECT_EQ(flags.flat, row.flat);
        EXPECT_EQ(flags.dropArrow, row.dropArrow);
        EXPECT_EQ(flags.split, row.split);
        EXPECT_EQ(flags.hyperlink, row.hyperlink);
    }
}

TEST(FooButtonTest, StartsWithTheDefaults)
{
    FooButton button;
    EXPECT_EQ(button.GetType(), 1);
    EXPECT_EQ(button.GetTextStyle(), 2);
    EXPECT_TRUE(button.HasText());
    EXPECT_TRUE(button.IsTextCentred());
    EXPECT_FALSE(button.IsTextWrapped());
    EXPECT_EQ(button.GetFocusStyle(), 0);
    EXPECT_TRUE(button.GetBitmap().isNull());
    // Only the colour part is compared; the alpha byte of the stored value is left open.
    EXPECT_EQ(button.GetTransparentColour() & 0xFFFFFF, 0xFF00FFu);
    EXPECT_FALSE(button.GetChecked());
    EXPECT_FALSE(button.IsHoverTracking());
    EXPECT_FALSE(button.IsDropPartPressed());
    EXPECT_FALSE(button.IsDefaultButton());
}

TEST(FooButtonTest, OutOfRangeTypesAndTextStylesAreRefused)
{
    FooButton button;
    // Both values differ from the defaults (type 1, text style 2), so a refusal that fell back to
    // the defaults would be caught as well as one that took the bad value.
    ASSERT_TRUE(button.SetType(4));
    ASSERT_TRUE(button.SetTextStyle(3));
    // Valid types are 0 to 9, so -1 and 10 are the nearest values outside on each side.
    for (int bad : {-1, 10, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(button.SetType(bad));
        EXPECT_EQ(button.GetType(), 4);
        EXPECT_TRUE(button.IsFlat());
        EXPECT_TRUE(button.HasDropArrow());
    }
    // Valid text styles are 0 to 3, so 4 is the first one past the end.
    for (int bad : {-1, 4}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(button.SetTextStyle(bad));
        EXPECT_EQ(button.GetTextStyle(), 3);
        EXPECT_TRUE(button.IsTextWrapped());
    }
    // The free lookup has no way to refuse, so a number out of range must come back without the
    // flat flag.
    EXPECT_FALSE(FooButtonFlagsOfType(10).flat);
}

TEST(FooButtonTest, TextStyleSetsTheTextFlags)
{
    struct Row {
        int style;
        bool present, centred, wrapped;
    };
    // Wrapping excludes centring: style 3 is the only wrapped one and does not report centred.
    // Style 0 means no text, which clears the other two flags too.
    const Row rows[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, false, true}};
    FooButton button;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        ASSERT_TRUE(button.SetTextStyle(row.style));
        EXPECT_EQ(button.HasText(), row.present);
        EXPECT_EQ(button.IsTextCentred(), row.centred);
        EXPECT_EQ(button.IsTextWrapped(), row.wrapped);
    }
}

// ---- toggles ----

TEST(FooButtonTest, ToggleTypesFlipCheckedOnAReleaseInside)
{
    for (int type : {7, 8}) {
        SCOPED_TRACE(type);
        auto button = MakeButton(type);
        const QPoint inside(20, 10);
        QTest::mouseClick(button.get(), Qt::LeftButton, {}, inside);
        EXPECT_TRUE(button->GetChecked());
        QTest::mouseClick(button.get(), Qt::LeftButton, {}, inside);
        EXPECT_FALSE(button->GetChecked());
        // Pressed inside, released outside: no change.
        QTest::mousePress(button.get(), Qt::LeftButton, {}, inside);
        // After two clicks the button is unchecked, and x = 160 lies 20 pixels past its right
        // edge. A release that still toggled would leave it checked.
        QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(kButtonSize.width() + 20, 10));
        EXPECT_FALSE(button->GetChecked());
    }
    // Other types never check, by click or by call.
    for (int type : {0, 1, 2, 5, 9}) {
        SCOPED_TRACE(type);
        auto button = MakeButton(type);
        QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(20, 10));
        // One check after both attempts is enough: if the click had checked the button, this call
        // would not clear it again.
        button->SetChecked(true);
        EXPECT_FALSE(button->GetChecked());
    }
}

TEST(FooButtonTest, ChangingTheTypeKeepsCheckedOnlyBetweenToggleTypes)
{
    auto button = MakeButton(7);
    button->SetChecked(true);
    ASSERT_TRUE(button->GetChecked());
    ASSERT_TRUE(button->SetType(8));
    EXPECT_TRUE(button->GetChecked());
    ASSERT_TRUE(button->SetType(1));
    EXPECT_FALSE(button->GetChecked());
    // The state was dropped on the way through type 1, so returning to a toggle type starts
    // unchecked and does not bring the old value back.
    ASSERT_TRUE(button->SetType(7));
    EXPECT_FALSE(button->GetChecked());
}

// ---- split buttons ----

TEST(FooButtonTest, SplitPressInTheRightmost18PixelsPressesTheDropPart)
{
    const int w = kButtonSize.width();
    struct Row {
        int type;
        int x;
        bool dropPart;
    };
    // With w = 140 the boundary falls between x = 121 (main part) and x = 122 (drop part). The
    // rows for types 1 and 3 press at x = 135, inside that strip, and must still not report a drop
    // part, since neither type is split. Type 3 only shows an arrow.
    const Row rows[] = {
        {5, w - 1, true}, {5, w - 18, true}, {5, w - 19, false}, {5, 3, false},
        {6, w - 5, true}, {6, w - 30, false}, {1, w - 5, false}, {3, w - 5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " x " << row.x);
        // InDropPart is pure geometry and ignores the type, so it is checked against the position
        // alone, even for rows whose button has no drop part.
        EXPECT_EQ(FooButton::InDropPart(row.x, w), row.x >= w - 18);
        auto button = MakeButton(row.type);
        // Starts as the opposite of the expected value, so the later check also fails if the click
        // handler never runs.
        bool seenOnClick = !row.dropPart;
        int clicks = 0;
        QObject::connect(button.get(), &QPushButton::clicked, [&] {
            ++clicks;
            // Read inside the handler because that is the moment a caller needs it: the flag has
            // to outlive the release until clicked has been emitted, and is cleared after that.
            seenOnClick = button->IsDropPartPressed();
        });
        QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(row.x, 10));
        EXPECT_EQ(button->IsDropPartPressed(), row.dropPart);
        QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(row.x, 10));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(seenOnClick, row.dropPart) << "the click handler tells the part clicked";
        EXPECT_FALSE(button->IsDropPartPressed()) << "cleared after the release";
    }
}

// ---- hover and cursor ----

TEST(FooButtonTest, FlatButtonsTrackTheMouseUntilItLeaves)
{
    for (int type = 0; type <= 9; ++type) {
        SCOPED_TRACE(type);
        auto button = MakeButton(type);
        SendEnter(*button);
        // The flat types are 2, 4, 6 and 8; for the others entering must leave tracking off.
        EXPECT_EQ(button->IsHoverTracking(), button->IsFlat());
        SendLeave(*button);
        EXPECT_FALSE(button->IsHoverTracking());
    }
}

TEST(FooButtonTest, FlatButtonShowsItsRaisedBorderOnlyUnderTheMouse)
{
    auto button = MakeButton(2);
    const QPalette& palette = button->palette();
    // These colours are compared with the alpha included, so the corner pixels must be painted
    // fully opaque to match.
    const QRgb face = palette.color(QPalette::Button).rgb();
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    // If the palette gave both colours the same value, a raised border could not be told from a
    // sunken one and the checks below would prove nothing.
    ASSERT_NE(light, dark);
    const QPoint bottomRight(kButtonSize.width() - 1, kButtonSize.height() - 1);

    EXPECT_EQ(Render(*button).pixel(0, 0), face);
    SendEnter(*button);
    QImage raised = Render(*button);
    EXPECT_EQ(raised.pixel(0, 0), light);
    EXPECT_EQ(raised.pixel(bottomRight), dark);
    // Pressing swaps the two border colours: the top left corner goes from light to dark and the
    // bottom right one from dark to light.
    button->setDown(true);
    QImage sunk = Render(*button);
    EXPECT_EQ(sunk.pixel(0, 0), dark);
    EXPECT_EQ(sunk.pixel(bottomRight), light);
    button->setDown(false);
    SendLeave(*button);
    EXPECT_EQ(Render(*button).pixel(0, 0), face);
}

TEST(FooButtonTest, OnlyTheHyperlinkShowsTheHandCursor)
{
    // The parent matters here: a child without a cursor of its own takes its parent's. The dialog
    // also owns the button, so nothing deletes it by hand.
    QWidget dialog;
    auto* button = new FooButton(QStringLiteral("ссылка"), &dialog);
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor)) << "the dialog's cursor";
    ASSERT_TRUE(button->SetType(9));
    EXPECT_TRUE(button->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // Leaving the hyperlink type has to unset the cursor, not just set an arrow. Qt clears
    // WA_SetCursor only on unsetCursor, and while it is set the button would go on overriding its
    // parent's cursor.
    ASSERT_TRUE(button->SetType(2));
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor));
    EXPECT_NE(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST(FooButtonTest, PreSubclassWindowTakesTheDefaultButtonFlag)
{
    FooButton plain;
    plain.PreSubclassWindow();
    EXPECT_FALSE(plain.IsDefaultButton());
    FooButton defaulted;
    // The order counts: PreSubclassWindow picks up the default flag as it stands at the call, so
    // setDefault comes first.
    defaulted.setDefault(true);
    defaulted.PreSubclassWindow();
    EXPECT_TRUE(defaulted.IsDefaultButton());
}

// ---- text layout ----

TEST(FooButtonTest, TextLayoutLimitsAndPlacement)
{
    const QFontMetrics metrics(QApplication::font());
    const QSize client(200, 30);
    const QString word = QStringLiteral("Да");
    const int wordWidth = metrics.horizontalAdvance(word);
    struct Row {
        const char* name;
        int textStart, style;
        bool drop, split;
        int left, right;
    };
    // With a client width of 200, left-aligned and wrapped text starts 5 pixels after textStart (0
    // gives 5, 21 gives 26, 10 gives 15), while centred text gets no such inset. On the right a
    // drop arrow takes 6 pixels (194) and a split part 12 (188).
    const Row rows[] = {
        {"centred", 0, 2, false, false, 0, 200},     {"left-aligned", 0, 1, false, false, 5, 200},
        {"after a bitmap", 21, 1, false, false, 26, 200}, {"drop arrow", 0, 2, true, false, 0, 194},
        {"split", 0, 2, false, true, 0, 188},        {"wrapped split", 10, 3, false, true, 15, 188},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FooButtonTextLayout layout =
            FooButton::LayoutText(metrics, word, client, row.textStart, row.style, row.drop, row.split);
        ASSERT_TRUE(layout.drawn);
        EXPECT_EQ(layout.leftLimit, row.left);
        EXPECT_EQ(layout.rightLimit, row.right);
        ASSERT_EQ(layout.lines, QStringList{word});
        EXPECT_EQ(layout.block.height(), metrics.height());
        EXPECT_EQ(layout.block.top(), (client.height() - metrics.height()) / 2);
        // Centring is done between the two limits, not across the whole client area, so an arrow
        // or a split part shifts the text to the left.
        if (row.style == 2)
            EXPECT_EQ(layout.block.left(), row.left + (row.right - row.left - layout.block.width()) / 2);
        else
            EXPECT_EQ(layout.block.left(), row.left);
        // Allows the block to be one pixel narrower than the measured advance of the word.
        EXPECT_GE(layout.block.width(), wordWidth - 1);
    }
}

TEST(FooButtonTest, TextLayoutDrawsNothingWithoutTextOrRoom)
{
    const QFontMetrics metrics(QApplication::font());
    // Text style 0 draws nothing, however much room there is.
    EXPECT_FALSE(FooButton::LayoutText(metrics, QStringLiteral("Текст"), {100, 20}, 0, 0, false, false).drawn);
    // Left-aligned text would start at 95 + 5 = 100, which is already the right limit, so no width
    // is left.
    EXPECT_FALSE(FooButton::LayoutText(metrics, QStringLiteral("Текст"), {100, 20}, 95, 1, false, false).drawn);
    // The split part takes 12 pixels, so a client 12 wide leaves 0 and nothing is drawn, while 13
    // leaves a single pixel and that already counts as room.
    EXPECT_FALSE(FooButton::LayoutText(metrics, QStringLiteral("Текст"), {12, 20}, 0, 2, false, true).drawn);
    EXPECT_TRUE(FooButton::LayoutText(metrics, QStringLiteral("Текст"), {13, 20}, 0, 2, false, true).drawn);
}

TEST(FooButtonTest, LongSingleLineTextEndsInAnEllipsis)
{
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("Очень длинная надпись на узкой кнопке");
    // The same width gives different room: style 1 has 55 pixels (5 to 60) and style 2 has all 60.
    // The cut line must fit its own limits in both cases.
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        const FooButtonTextLayout layout = FooButton::LayoutText(metrics, text, {60, 24}, 0, style, false, false);
        ASSERT_TRUE(layout.drawn);
        ASSERT_EQ(layout.lines.size(), 1);
        const QString& line = layout.lines.front();
        EXPECT_NE(line, text);
        // Either form is accepted, the single ellipsis character or three dots.
        EXPECT_TRUE(line.endsWith(QChar(0x2026)) || line.endsWith(QStringLiteral("..."))) << line.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(line), layout.rightLimit - layout.leftLimit);
    }
    // "&" marks a mnemonic and is not shown; a short text is not elided.
    const FooButtonTextLayout shortText =
        FooButton::LayoutText(metrics, QStringLiteral("&Да && нет"), {200, 24}, 0, 2, false, false);
    // The doubled ampersand is the escape for a real one, so one of the pair stays in the text.
    EXPECT_EQ(shortText.lines, QStringList{QStringLiteral("Да & нет")});
}

TEST(FooButtonTest, WrappedTextBreaksAtWordsAndIsCentredVertically)
{
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("один два три четыре пять шесть");
    // The left inset takes 5 of the 10 extra pixels, so a line can hold these two words with 5 to
    // spare, but not the whole text of six words. The width follows the font, so wrapping happens
    // whatever font the machine has.
    const int width = metrics.horizontalAdvance(QStringLiteral("четыре пять")) + 10;
    const QSize client(width, 200);
    const FooButtonTextLayout layout = FooButton::LayoutText(metrics, text, client, 0, 3, false, false);
    ASSERT_TRUE(layout.drawn);
    ASSERT_GT(layout.lines.size(), 1);
    // Joining the lines with single blanks must give back the text exactly, which also shows that
    // no word is lost, repeated or cut.
    EXPECT_EQ(layout.lines.join(u' '), text) << "breaks only at the blanks";
    // The room for a line is the client width less the 5 pixel inset on the left.
    for (const QString& line : layout.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width - 5);
    EXPECT_EQ(layout.block.height(), metrics.height() * layout.lines.size());
    EXPECT_EQ(layout.block.top(), (client.height() - layout.block.height()) / 2);
    // A single word wider than the space is cut with an ellipsis.
    const FooButtonTextLayout longWord =
        FooButton::LayoutText(metrics, QStringLiteral("Неудобопроизносимое слово"), {50, 40}, 0, 3, false, false);
    ASSERT_TRUE(longWord.drawn);
    EXPECT_NE(longWord.lines.front(), QStringLiteral("Неудобопроизносимое"));
}

// ---- drawing ----

TEST(FooButtonTest, EveryTypeAndStateRenders)
{
    QPixmap bitmap(16, 16);
    // This is the default transparent colour, so the bitmap needs no further setup to have its
    // border left out.
    bitmap.fill(QColor(0xFF, 0x00, 0xFF));
    {
        QPainter painter(&bitmap);
        painter.fillRect(4, 4, 8, 8, Qt::black);
    }
    // Forty buttons are drawn, a new one for each pair, so no state carries over from one variant
    // to the next. The variant number doubles as the text style, which means variant 0 has no text
    // and variant 3 wraps it.
    for (int type = 0; type <= 9; ++type) {
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(testing::Message() << "type " << type << " variant " << variant);
            auto button = MakeButton(type, QStringLiteral("Длинная надпись на кнопке, которая не помещается"));
            button->SetFocusStyle(2);
            button->SetTextStyle(variant % 4);
            if (variant == 1)
                button->setEnabled(false);
            if (variant == 2) {
                button->SetBitmap(bitmap);
                // This has an effect only for types 7 and 8; the others ignore the call and are
                // drawn unchecked.
                button->SetChecked(true);
                SendEnter(*button);
            }
            // Combines pressed, disabled and a bitmap, so leaving out the transparent colour is
            // tested on the disabled drawing path too.
            if (variant == 3) {
                button->setDown(true);
                button->SetBitmap(bitmap);
                button->setEnabled(false);
            }
            const QImage image = Render(*button);
            EXPECT_FALSE(image.isNull());
            // The bitmap's transparent colour is never painted.
            EXPECT_EQ(CountPixels(image, 0xFF00FF), 0);
        }
    }
}

TEST(FooButtonTest, BitmapLeavesOutItsTransparentColourAndAMissingOneDrawsNothing)
{
    QPixmap bitmap(16, 16);
    bitmap.fill(QColor(0xFF, 0x00, 0xFF));
    {
        QPainter painter(&bitmap);
        painter.fillRect(4, 4, 8, 8, QColor(0x12, 0x34, 0x56));
    }
    // A plain button with no text leaves the bitmap as the only thing using this colour, so the
    // pixel count below can be exact.
    auto button = MakeButton(0, QString());
    button->SetTextStyle(0);
    button->SetBitmap(bitmap);
    const QImage image = Render(*button);
    // The square is 8 by 8, so 64 matching pixels mean it was drawn at its own size, unscaled and
    // with no colour changed.
    EXPECT_EQ(CountPixels(image, 0x123456), 64);
    EXPECT_EQ(CountPixels(image, 0xFF00FF), 0);
    // Centred without a text.
    EXPECT_EQ(image.pixel((kButtonSize.width() - 16) / 2 + 4, (kButtonSize.height() - 16) / 2 + 4) & 0xFFFFFF,
              0x123456u);

    // Loading by name replaces the bitmap even when the load fails: the old one must be gone, not
    // kept as a fallback.
    button->SetBitmap(QStringLiteral(":/no/such/bitmap.bmp"));
    EXPECT_TRUE(button->GetBitmap().isNull());
    EXPECT_EQ(CountPixels(Render(*button), 0x123456), 0);
}

TEST(FooButtonTest, HyperlinkTextIsBlueAndDoesNotMoveWhenPressed)
{
    auto button = MakeButton(9, QStringLiteral("tervik.example"));
    QFont font = button->font();
    // The colour counts need exact matches. Large bold strokes have fully covered pixels, which
    // antialiasing leaves in the pure text colour; thin strokes might have none.
    font.setPointSize(14);
    font.setBold(true);
    button->setFont(font);
    const QImage normal = Render(*button);
    EXPECT_GT(CountPixels(normal, FooButton::kHyperlinkColour), 0);
    button->setDown(true);
    EXPECT_EQ(Render(*button), normal) << "no frame change, no movement";
    button->setDown(false);

    // Disabled: embossed in the highlight and grey text colours, no blue.
    button->setEnabled(false);
    const QImage disabled = Render(*button);
    EXPECT_EQ(CountPixels(disabled, FooButton::kHyperlinkColour), 0);
    // The grey is taken from the palette's disabled group, since the active group's text colour is
    // a different entry.
    EXPECT_GT(CountPixels(disabled, button->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb()), 0);

    // A standard button's text moves when pressed.
    auto standard = MakeButton(1, QStringLiteral("tervik.example"));
    const QImage up = Render(*standard);
    standard->setDown(true);
    EXPECT_NE(Render(*standard), up);
}

TEST(FooButtonTest, DefaultFrameOnlyForStandardDropAndSplitTypesWithFocusStyle2)
{
    for (int type = 0; type <= 9; ++type) {
        SCOPED_TRACE(type);
        auto button = MakeButton(type);
        button->setDefault(true);
        // Has to follow setDefault, because the button learns that it is the default one only in
        // this call.
        button->PreSubclassWindow();
        button->SetFocusStyle(2);
        const QImage image = Render(*button);
        // Flat variants of the drop and split types (4 and 6) get no frame, nor do the toggles or
        // the hyperlink, even though all ten buttons are default ones with the same focus style.
        const bool framed = type == 1 || type == 3 || type == 5;
        const int mid = kButtonSize.width() / 2;
        const auto black = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; };
        EXPECT_EQ(black(mid, 0), framed);
        EXPECT_EQ(black(0, kButtonSize.height() / 2), framed);
        // The lower edge is probed one row above the last, at y = 30 for this height.
        EXPECT_EQ(black(mid, kButtonSize.height() - 2), framed);
        if (framed) {
            // Just inside the black line at the top comes a white one, the highlight of the raised
            // button.
            EXPECT_EQ(image.pixel(mid, 1) & 0xFFFFFF, 0xFFFFFFu);
        }
    }
}

// ---- about box ----

// The links go through the desktop's opener; `opens` tells whether a program
// takes the address.
class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installing an opener hands back the one it replaces, which is kept for TearDown. The
        // lambda holds a pointer to this fixture, so it must not stay installed once the test is
        // over.
        previous = SetDesktopUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            // Read at each call, so a test can change the answer between two clicks.
            return opens;
        });
    }
    void TearDown() override { SetDesktopUrlOpener(previous); }
    std::vector<QUrl> opened;
    bool opens = true;
    DesktopUrlOpener previous;
};

TEST_F(AboutDlgTest, ProgramABoxOpensTheWebPageAndTheSupportMail)
{
    CAboutDlg dialog(ProgramId::A);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе ТЕРВИК Договор"));
    auto* product = dialog.findChild<QLabel*>(QStringLiteral("id1029"));
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->text().contains(QStringLiteral("ТЕРВИК Договор")));
    ASSERT_NE(dialog.findChild<QLabel*>(QStringLiteral("id1273")), nullptr);
    // Each program's box has its own mail link: id1018 here and id1279 in program B's, and neither
    // box may contain the other's.
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("id1279")), nullptr);

    struct Row {
        const char* id;
        QUrl url;
    };
    const Row rows[] = {{"id1278", QUrl(QStringLiteral("https://tervik.example/"))},
                        {"id1018", QUrl(QStringLiteral("mailto:support@tervik.example"))}};
    // The box has to be visible first, or the checks that a link leaves it open and that the
    // button closes it would mean nothing.
    dialog.show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto* link = dialog.findChild<FooButton*>(QString::fromLatin1(row.id));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetType(), 9);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        // Cleared for each link, so exactly one recorded address shows that this click opened one
        // page and not two.
        opened.clear();
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, link->height() / 2));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front(), row.url);
        EXPECT_TRUE(dialog.isVisible());
    }

    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("id1"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AboutDlgTest, ProgramBBoxNamesTheProgramInTheMailSubject)
{
    CAboutDlg dialog(ProgramId::B);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе ") + ApplicationTitle(ProgramId::B));
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("id1018")), nullptr);
    auto* mail = dialog.findChild<FooButton*>(QStringLiteral("id1279"));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->GetType(), 9);
    QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(3, mail->height() / 2));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened.front().path(), QStringLiteral("support@tervik.example"));
    // The title has Cyrillic letters and blanks, which are percent-encoded in the address.
    // Decoding fully compares the subject as the mail program will show it, independent of how it
    // was escaped.
    EXPECT_EQ(QUrlQuery(opened.front()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              ApplicationTitle(ProgramId::B));
}

// With no browser and no mail program the links tell the user so, with the
// address, and the box stays open; with one, nothing is said.
TEST_F(AboutDlgTest, LinksTellTheUserWhenNoProgramOpensThem)
{
    MessageRecorder messages;
    CAboutDlg dialog(ProgramId::A);
    dialog.show();
    struct Row {
        const char* id;
        bool opens;
        const char* message; // null: none
    };
    // Each link is tried with both outcomes. The mail message shows the bare address, without the
    // mailto: prefix that is passed to the opener.
    const Row rows[] = {
        {"id1278", false,
         "Не удалось открыть страницу: нет программы, которая её открывает.\n\nАдрес: https://tervik.example/"},
        {"id1018", false, "Не удалось написать письмо: нет почтовой программы.\n\nАдрес: support@tervik.example"},
        {"id1278", true, nullptr},
        {"id1018", true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + (row.opens ? " opens" : " does not open"));
        opens = row.opens;
        messages.Clear();
        opened.clear();
        auto* link = dialog.findChild<FooButton*>(QString::fromLatin1(row.id));
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, link->height() / 2));
        // The opener is asked once in either case: a refusal leads to the message, not to a second
        // try.
        EXPECT_EQ(opened.size(), 1u);
        if (row.message) {
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_EQ(messages.Texts().at(0), QString::fromUtf8(row.message));
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty());
        }
        EXPECT_TRUE(dialog.isVisible());
    }
}

// Both programs' boxes name the third-party data they carry (the dictionary
// of word forms from OpenCorpora, CC BY-SA 3.0) and the notice file that the
// build puts beside the dictionary in the installation data folder.
TEST_F(AboutDlgTest, BothBoxesNameTheThirdPartyDataAndItsNotice)
{
    for (const ProgramId program : {ProgramId::A, ProgramId::B}) {
        SCOPED_TRACE(int(program));
        CAboutDlg dialog(program);
        auto* notice = dialog.findChild<QLabel*>(QStringLiteral("thirdPartyNotices"));
        ASSERT_NE(notice, nullptr);
        const QString text = notice->text();
        for (const char* part : {"word_forms.dat", "OpenCorpora", "© OpenCorpora contributors", "CC BY-SA 3.0",
                                 "https://creativecommons.org/licenses/by-sa/3.0/"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << ": " << text.toStdString();
        // Plain text keeps the label from interpreting the notice as markup, so it appears exactly
        // as written.
        EXPECT_EQ(notice->textFormat(), Qt::PlainText);

        // The file the box names lies beside the dictionary and says the same.
        const qsizetype at = text.lastIndexOf(QStringLiteral(": "));
        const QString path = text.mid(at + 2);
        EXPECT_TRUE(path.endsWith(QStringLiteral("/word_forms.NOTICE"))) << path.toStdString();
        QFile file(path);
        // Opened for real, so the test needs the data folder to be in place and fails here if the
        // box names a file that does not exist.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString content = QString::fromUtf8(file.readAll());
        for (const char* part : {"OpenCorpora", "© OpenCorpora contributors", "CC BY-SA 3.0",
                                 "https://creativecommons.org/licenses/by-sa/3.0/"})
            EXPECT_TRUE(content.contains(QString::fromUtf8(part))) << part;
        EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath() + QStringLiteral("/word_forms.dat")).isFile());
    }
}

// ---- focus dialog ----

TEST(HiddenDialogTest, ModalRunEndsAtOnceRejected)
{
    CHiddenDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CHiddenDialog"));
    auto* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Подготовка..."));

    // exec() blocks until the dialog closes. If it never closed by itself, this timer would fire
    // inside the dialog's own event loop and end it with 1000, so the test would fail on the
    // result instead of hanging.
    bool failsafeFired = false;
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [&] {
        failsafeFired = true;
        dialog.done(1000);
    });
    // Started once for both runs, so the 5 seconds cover the whole loop.
    failsafe.start(5000);
    // The second run shows that the dialog closes itself on every exec() and not just the first
    // time after it is built.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        // A loose bound for slow machines, yet well below the failsafe's 5 seconds.
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_FALSE(failsafeFired);
}

} // namespace
