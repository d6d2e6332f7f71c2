/*
 * Checks the font size and zoom rules behind the editing commands. Sizes come from three sources:
 * the chain of elements around the selection, the BODY rule as the page default, and script values
 * turned into text. The chain search answers 0 when it finds nothing usable, which leaves the
 * choice to the default. The functions are called directly with small values, without a page or a
 * view.
 */
#include <gtest/gtest.h>

#include "htmlview/editcommands.h"
#include "htmlview/fontsize.h"

namespace {
FontChainElement El(const char* tag, const char* style = "", const char* size = "")
{
    FontChainElement e;
    e.tag = QString::fromLatin1(tag);
    e.styleFontSize = QString::fromLatin1(style);
    e.sizeAttribute = QString::fromLatin1(size);
    return e;
}
} // namespace

TEST(FontSize, HtmlSizesInPoints)
{
    // The index is the HTML size. Sizes 1 to 7 have a point value; 0, 8 and -1 lie outside and
    // give 0.
    const int expected[] = {0, 10, 14, 16, 18, 24, 32, 48, 0};
    for (int size = 0; size <= 8; ++size)
        EXPECT_EQ(HtmlFontSizeToPoints(size), expected[size]) << size;
    EXPECT_EQ(HtmlFontSizeToPoints(-1), 0);
}

TEST(FontSize, SelectionSizeFromTheElementChain)
{
    // A chain runs from the innermost element outwards. In the unusable size case "9" has no point
    // value, so the search moves on to the parent FONT, whose "2" gives 14.
    const struct {
        const char* what;
        QList<FontChainElement> chain;
        int points; // 0: the page default applies
    } cases[] = {
        {"FONT of size 5", {El("FONT", "", "5"), El("P"), El("BODY")}, 24},
        {"FONT of size 3", {El("FONT", "", "3"), El("BODY")}, 16},
        {"inline style wins over the size attribute", {El("FONT", "11pt", "3"), El("BODY")}, 11},
        {"inline tags are looked through", {El("B"), El("STRONG"), El("FONT", "", "5"), El("P")}, 24},
        {"lower-case tags from the engine", {El("b"), El("font", "", "2"), El("p")}, 14},
        {"an unusable size goes on to the parent", {El("FONT", "", "9"), El("FONT", "", "2"), El("P")}, 14},
        {"a non-inline element ends the search", {El("SPAN"), El("FONT", "", "5")}, 0},
        {"a paragraph", {El("P"), El("BODY"), El("HTML")}, 0},
        {"no selection", {}, 0},
        {"a FONT without any size, then the top", {El("FONT")}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionFontSizeFromChain(c.chain), c.points) << c.what;
}

TEST(FontSize, DefaultFromTheBodyRule)
{
    EXPECT_EQ(DefaultFontSizeFromRule(QStringLiteral("12pt")), 12);
    // A size this small is not taken over: it gives 16, as a missing rule and a keyword do.
    EXPECT_EQ(DefaultFontSizeFromRule(QStringLiteral("2pt")), 16);
    EXPECT_EQ(DefaultFontSizeFromRule(QString()), 16);
    EXPECT_EQ(DefaultFontSizeFromRule(QStringLiteral("x-large")), 16);
}

TEST(FontSize, TextsAndRanges)
{
    EXPECT_EQ(PointSizeText(14), QStringLiteral("14pt"));
    for (int n : {5, 33, 40, 0, -6})
        EXPECT_FALSE(IsSelectableFontSize(n)) << n;
    // Both ends, 6 and 32, belong to the range.
    for (int n : {6, 14, 32})
        EXPECT_TRUE(IsSelectableFontSize(n)) << n;
    // The lookup ignores letter case. FONT is not in the list, although the chain search passes
    // through a FONT that has no usable size.
    EXPECT_TRUE(TagInList(g_inlineTagList, QStringLiteral("strong")));
    EXPECT_FALSE(TagInList(g_inlineTagList, QStringLiteral("FONT")));
    EXPECT_FALSE(TagInList(g_inlineTagList, QString()));
}

TEST(FontSize, ScriptValuesAsText)
{
    EXPECT_EQ(VariantToText(QVariant(42)), QStringLiteral("42"));
    // True is -1, as in an OLE VARIANT, not 1.
    EXPECT_EQ(VariantToText(QVariant(true)), QStringLiteral("-1"));
    EXPECT_EQ(VariantToText(QVariant(false)), QStringLiteral("0"));
    EXPECT_EQ(VariantToText(QVariant(7.0)), QStringLiteral("7"));
    // A fraction gives an empty text instead of being rounded, while 7.0 counts as a whole number.
    EXPECT_EQ(VariantToText(QVariant(7.5)), QString());
    EXPECT_EQ(VariantToText(QVariant(QStringLiteral("14pt"))), QStringLiteral("14pt"));
    EXPECT_EQ(VariantToText(QVariant()), QString());
    EXPECT_EQ(VariantToText(QVariant(QVariantList{1})), QString());
}

TEST(Zoom, StepsStopAtTheLimits)
{
    EXPECT_EQ(ZoomInStep(100), 101);
    EXPECT_EQ(ZoomInStep(200), 200);
    EXPECT_EQ(ZoomOutStep(100), 99);
    EXPECT_EQ(ZoomOutStep(50), 50);
    EXPECT_EQ(ValidZoom(49), 100);
    // A value out of range is not pulled to the nearest limit but replaced by 100: 201 gives 100,
    // not 200.
    EXPECT_EQ(ValidZoom(201), 100);
    EXPECT_EQ(ValidZoom(150), 150);
}
