// Lengths without a unit in styles composed into a page get "px"; everything
// else of the text stays as written.
#include <gtest/gtest.h>

#include <QString>

#include "common/printqstring.h"
#include "composer/styleunits.h"

TEST(StyleUnits, BareLengthsGetPixels)
{
    const struct {
        const char* declarations;
        const char* expected;
    } cases[] = {
        {"border-top:1 solid gray", "border-top:1px solid gray"},
        {"BORDER-BOTTOM: 2 SOLID #646464;", "BORDER-BOTTOM: 2px SOLID #646464;"},
        {"border:1.5 dotted black; border-left-width:3", "border:1.5px dotted black; border-left-width:3px"},
        {"width:30;height:-4; margin:0 10 0 5", "width:30px;height:-4px; margin:0 10px 0 5px"},
        {"text-indent:12;font-size:14;padding-left:.5", "text-indent:12px;font-size:14px;padding-left:.5px"},
        // Units, percentages, zeros, functions and properties that take
        // numbers stay as they are.
        {"width:30mm;height:50%;top:0;border-top:0 none", "width:30mm;height:50%;top:0;border-top:0 none"},
        {"width:calc(10 + 2px);line-height:1.5;font-weight:700;z-index:3",
         "width:calc(10 + 2px);line-height:1.5;font-weight:700;z-index:3"},
        {"border-top-color:1;top:null;color:#123456", "border-top-color:1;top:null;color:#123456"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleWithUnits(QString::fromUtf8(c.declarations)), QString::fromUtf8(c.expected)) << c.declarations;
}

TEST(StyleUnits, OnlyStylesOfThePageChange)
{
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<DIV STYLE='border-top:1 solid gray'>width:30</DIV>", "<DIV STYLE='border-top:1px solid gray'>width:30</DIV>"},
        {"<div style=\"width:30\">a</div><td style=width:20>b</td>",
         "<div style=\"width:30px\">a</div><td style=width:20px>b</td>"},
        {"<TD  Style = 'height:7'>", "<TD  Style = 'height:7px'>"},
        {"<STYLE type=\"text/css\"> P { margin-top:6 } TD {border:1 solid} </STYLE><P>стиль: 5</P>",
         "<STYLE type=\"text/css\"> P { margin-top:6px } TD {border:1px solid} </STYLE><P>стиль: 5</P>"},
        // Text that only looks like a style, and a page that needs nothing.
        {"<P>mystyle=width:30; style 4</P>", "<P>mystyle=width:30; style 4</P>"},
        {"<DIV style='width:10mm'>x</DIV>", "<DIV style='width:10mm'>x</DIV>"},
        // An attribute without its closing quote ends with the text.
        {"<DIV style='width:10", "<DIV style='width:10px"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageStylesWithUnits(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}
