// The preview's zoom steps and typed zoom, and the print ranges.
#include <gtest/gtest.h>

#include "editor/previewrules.h"

namespace {

// Zoom runs from 1 to 10000 for both ways of setting it.
TEST(PreviewRulesTest, Zoom)
{
    struct Step {
        int current, step;
        // A step that would leave the range gives no value instead of the limit, so the caller can
        // tell that nothing changed: 10000 + 1 is empty, while 9999 + 1 is 10000.
        std::optional<int> result;
    } const steps[] = {{94, 1, 95}, {94, -1, 93}, {10000, 1, std::nullopt}, {1, -1, std::nullopt},
                       {9999, 1, 10000}, {2, -1, 1}};
    for (const Step& s : steps)
        EXPECT_EQ(StepZoom(s.current, s.step), s.result) << s.current << " " << s.step;

    struct Typed {
        const char* text;
        // Typed text must be a whole number in range. Blanks around it and full-width digits are
        // accepted; a fraction, an exponent or an empty field is not.
        std::optional<int> result;
    } const typed[] = {{"150", 150}, {"0", std::nullopt}, {"12a", std::nullopt}, {"1.5", std::nullopt},
                       {"", std::nullopt}, {"10001", std::nullopt}, {"-5", std::nullopt}, {"1", 1},
                       {"10000", 10000}, {" 50 ", 50}, {"\uFF15\uFF10", 50}, {"1e1", std::nullopt},
                       {"99999999999999999999", std::nullopt}};
    for (const Typed& t : typed) {
        QString refusal;
        EXPECT_EQ(TypedZoom(QString::fromUtf8(t.text), &refusal), t.result) << t.text;
        // A refusal names the field; a zoom taken has none.
        EXPECT_EQ(refusal.startsWith(QStringLiteral("«Масштаб»: ")), !t.result.has_value()) << t.text;
    }
}

TEST(PreviewRulesTest, Ranges)
{
    using K = PrintRangeChoice;
    struct Case {
        // The numbers are the first and last page asked for, then the page shown. With 5 pages, 4
        // to 9 is cut to 4 to 5 and still printed with a warning, while 6 to 8 has no page to
        // print and is refused. A shown page of 9 falls back to page 1.
        PrintRangeChoice choice;
        int pages;
        bool print;
        int first, last;
        const char* alert;
    } const cases[] = {
        {{K::AllPages, 0, 0, 1}, 5, true, 1, 5, ""},
        {{K::PageRange, 2, 4, 1}, 5, true, 2, 4, ""},
        {{K::PageRange, 3, 2, 1}, 5, false, 3, 2, "Ошибка: начальная страница больше конечной."},
        {{K::PageRange, 6, 8, 1}, 5, false, 6, 8, "Ошибка: начальная страница больше числа страниц документа."},
        {{K::PageRange, 4, 9, 1}, 5, true, 4, 5,
         "Внимание: конечная страница больше числа страниц документа. Будут напечатаны страницы до последней."},
        // The current page prints the page shown, never an empty job.
        {{K::CurrentPage, 0, 0, 3}, 5, true, 3, 3, ""},
        {{K::CurrentPage, 0, 0, 9}, 5, true, 1, 1, ""},
    };
    for (const Case& c : cases) {
        const PrintRange r = ResolvePrintRange(c.choice, c.pages);
        EXPECT_EQ(r.print, c.print) << c.choice.from << "-" << c.choice.to;
        // Compared for every row, so a plain job must also stay silent.
        EXPECT_EQ(r.alert, QString::fromUtf8(c.alert));
        if (r.print) {
            EXPECT_EQ(r.first, c.first);
            EXPECT_EQ(r.last, c.last);
        }
    }
}

} // namespace
