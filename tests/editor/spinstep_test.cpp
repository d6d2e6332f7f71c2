// The calculator's spin: one step of the number typed at the end of the expression.
#include <gtest/gtest.h>

#include "questions/calculatormodel.h"

namespace {

TEST(SpinStepTest, StepsTheCurrentNumber)
{
    struct Case {
        const char* start;
        bool up;
        const char* result;
    } const cases[] = {
        {"12+7", true, "12+8"},
        {"12+7", false, "12+6"},
        {"2*0,50", true, "2*1,50"},
        {"2*1,50", false, "2*0,50"},
        {"0", false, "0"},
        {"0,5", false, "0,5"},
        {"", true, "1"},
        {"", false, ""},
        {"5-", true, "5-1"},
        {"1999999999", true, "2000000000"},
        {"2000000000", true, "2000000000"},
        {"2000000000", false, "2000000000"},
        {"99999999999999999999", true, "99999999999999999999"},
        // leading zeros: those of the stepped number only
        {"007", true, "008"},
        {"009", true, "0010"},
        {"2*007", true, "2*008"},
        {"05+7", true, "05+8"},
        {"0", true, "1"},
        // a point is a decimal separator like the comma
        {"3.5", true, "4.5"},
        {"1+3.25", false, "1+2.25"},
        {"1,5+03.5", true, "1,5+4.5"},
    };
    CCalculatorModel calc;
    for (const Case& c : cases) {
        calc.expression = QString::fromUtf8(c.start);
        calc.StepCurrentNumber(c.up);
        EXPECT_EQ(calc.expression, QString::fromUtf8(c.result)) << c.start << (c.up ? " up" : " down");
    }
}

} // namespace
