// The arithmetic expression evaluator: grammar, functions, constants and the
// variables of one evaluator.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cmath>
#include <numbers>
#include <vector>

#include "fields/arithmetic.h"

namespace {

struct Case {
    const char* text;
    const char* expected;
};

void CheckTexts(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        CArithmeticEvaluator evaluator;
        EXPECT_EQ(evaluator.EvaluateExpressionText(QString::fromUtf8(c.text)).toStdString(), c.expected)
            << "expression: " << c.text;
    }
}

double Value(CArithmeticEvaluator& evaluator, const QByteArray& text)
{
    double value = -12345;
    evaluator.EvaluateExpression(text, value);
    return value;
}

TEST(ArithmeticTest, GrammarAndPrecedence)
{
    CheckTexts({
        {"2+3*4", "14.00"},
        {"(2+3)*4", "20.00"},
        {"10-2-3", "5.00"},    // left-associative
        {"100/10/5", "2.00"},
        {"10/4", "2.50"},
        {"7%3", "1.00"},
        {"-7%3", "-1.00"},     // fmod: the sign of the left operand
        {"2^3^2", "8.00"},     // one "^" only
        {"-2^2", "4.00"},      // the sign binds tighter than "^"
        {"--2", "-2.00"},
        {"+5", "5.00"},
        {"1234.5", "1234.50"},
        {"-1234.5", "-1234.50"},
        {".5+5.", "5.50"},
        {" 2 + 3 ", "5.00"},
        {"\t2\t*\t3", "6.00"},
        {"2*(3+(4-1))", "12.00"},
    });
}

TEST(ArithmeticTest, WhatFitsNoRuleEndsTheExpression)
{
    CheckTexts({
        {"", "0.00"},
        {"   ", "0.00"},
        {"2+", "2.00"},
        {"2*", "0.00"},        // the missing operand counts as 0
        {"3 4", "3.00"},
        {"1,5", "1.00"},       // the comma is no decimal separator
        {"2*(3+4", "14.00"},   // a missing ")" is not reported
        {"2*(3+4]", "14.00"},
        {"Сумма+1", "0.00"},   // Cyrillic arrives as "?"
        {"5+Сумма", "5.00"},
        {"foo(2)+1", "0.00"},  // no such function: the expression ends at "("
        {"abs(-2,5)", "2.00"}, // one argument: the comma closes the call
        {"-(2-2)", "0.00"},    // no negative zero
    });
}

// The value is written to hundredths rounded half away from zero from its
// shortest decimal text, as a typed sum of money is rounded: 1000.01/2 is
// 500.005 although the double holds 500.00499…
TEST(ArithmeticTest, ValuesRoundToHundredthsHalfAwayFromZero)
{
    CheckTexts({
        {"1000.01/2", "500.01"},
        {"-1000.01/2", "-500.01"},
        {"64999.99*50/100", "32500.00"},
        {"333.34/2", "166.67"},
        {"0.125", "0.13"},
        {"-0.125", "-0.13"},
        {"0.124999", "0.12"},
        {"-0.004", "0.00"},
        {"0.1+0.2", "0.30"},
        {"999.995", "1000.00"},
        {"7.125*1", "7.13"},
        {"100000000000000000000", "100000000000000000000.00"},
    });
}

// Sums, products, quotients, remainders and whole powers are computed on the
// decimal values the text writes, so that a half hundredth rounds away from
// zero wherever it comes from (the doubles hold 19.604999…, 0.524999…). A
// value no fraction states is the double's.
TEST(ArithmeticTest, ValuesAreComputedOnTheirDecimalValue)
{
    CheckTexts({
        {"130.70*15/100", "19.61"},
        {"0.35*1.5", "0.53"},
        {"100.35*1.5", "150.53"},
        {"1000.15*1.5", "1500.23"},
        {"-130.70*15/100", "-19.61"},
        {"0.1*0.05", "0.01"},
        {"100/3*3", "100.00"},
        {"1/3+1/3+1/3", "1.00"},
        {"2/3", "0.67"},
        {"-2/3", "-0.67"},
        {"1/8", "0.13"},
        {"-1/8", "-0.13"},
        {"11.25%7", "4.25"},
        {"-11.25%7", "-4.25"},
        {"0.3%0.1", "0.00"},          // the doubles give 0.09999…
        {"1.05^2", "1.10"},           // 1.1025
        {"2^-2", "0.25"},
        {"(0.5)^-1", "2.00"},
        {"abs(-0.125)", "0.13"},
        {"x=0.035", "0.04"},
        // Numbers no fraction of 128-bit integers holds: the doubles decide.
        {"99999999999999999999999999999999999999999*0", "0.00"},
        {"2^0.5", "1.41"},
        {"sqrt(2)*sqrt(2)", "2.00"},
        {"1.2.3*1", "1.18"},        // read as ParseDecimalNumber reads it
        // Division and remainder by zero stay the doubles' results.
        {"1/0", "inf"},
        {"0/0", "nan"},
        {"5%0", "nan"},
        {"0^-1", "inf"},
    });
    // A variable keeps its exact value from one evaluation to the next.
    CArithmeticEvaluator evaluator;
    evaluator.EvaluateExpressionText(QStringLiteral("a=130.70*15"));
    EXPECT_EQ(evaluator.EvaluateExpressionText(QStringLiteral("a/100")), QStringLiteral("19.61"));
    EXPECT_DOUBLE_EQ(evaluator.VariableValue("a"), 1960.5);
}

TEST(ArithmeticTest, FunctionsAndConstants)
{
    CheckTexts({
        {"SQRT(16)", "4.00"}, // the text is lower-cased
        {"abs(-3)", "3.00"},
        {"log10(1000)", "3.00"},
        {"log(1)", "0.00"},
        {"exp(0)", "1.00"},
        {"exp(1)", "2.72"},
        {"sin(30)", "0.50"},
        {"sin(90)", "1.00"},
        {"cos(60)", "0.50"},
        {"cos(180)", "-1.00"},
        {"tan(45)", "1.00"},
        {"asin(1)", "90.00"},
        {"acos(0)", "90.00"},
        {"atan(1)", "45.00"},
        {"pi*2", "6.28"},
        {"e", "2.72"},
        {"PI", "3.14"},
        {"sqrt(abs(-16))+1", "5.00"},
    });

    // The constants and the degree conversions are exact, not 3.14.
    CArithmeticEvaluator evaluator;
    EXPECT_DOUBLE_EQ(Value(evaluator, "pi"), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Value(evaluator, "e"), std::numbers::e);
    EXPECT_NEAR(Value(evaluator, "pi"), 3.14159265358979, 1e-14);
    EXPECT_NEAR(Value(evaluator, "e"), 2.71828182845905, 1e-14);
    EXPECT_NEAR(Value(evaluator, "sin(30)"), 0.5, 1e-15);
    EXPECT_NEAR(Value(evaluator, "sin(90)"), 1.0, 1e-15);
    EXPECT_NEAR(Value(evaluator, "asin(1)"), 90.0, 1e-12);
    EXPECT_NEAR(Value(evaluator, "atan(1)"), 45.0, 1e-12);
    EXPECT_NEAR(Value(evaluator, "acos(-1)"), 180.0, 1e-12);
}

TEST(ArithmeticTest, InfinitiesAndNotANumber)
{
    CheckTexts({
        {"1/0", "inf"},
        {"-1/0", "-inf"},
        {"0/0", "nan"},
        {"sqrt(-1)", "nan"},
        {"5%0", "nan"},
        {"log(0)", "-inf"},
    });
}

TEST(ArithmeticTest, VariablesLiveInTheirEvaluator)
{
    CArithmeticEvaluator evaluator;
    EXPECT_EQ(Value(evaluator, "x=5"), 5);
    EXPECT_EQ(Value(evaluator, "X*2"), 10);
    EXPECT_EQ(Value(evaluator, "x = x + 1"), 6);
    EXPECT_EQ(Value(evaluator, "x="), 0); // removes x
    EXPECT_FALSE(evaluator.HasVariable("x"));
    EXPECT_EQ(Value(evaluator, "x*2"), 0);

    EXPECT_EQ(Value(evaluator, "(y=3)*2"), 6);
    EXPECT_EQ(evaluator.VariableValue("y"), 3);
    EXPECT_EQ(Value(evaluator, "a=b=3"), 0); // the right side is a sum: b has no value
    EXPECT_EQ(evaluator.VariableValue("a"), 0);
    EXPECT_FALSE(evaluator.HasVariable("b"));

    // A variable hides the constant of its name.
    EXPECT_EQ(Value(evaluator, "pi=3"), 3);
    EXPECT_EQ(Value(evaluator, "pi*2"), 6);

    // Another evaluator has variables of its own.
    CArithmeticEvaluator other;
    EXPECT_EQ(Value(other, "y"), 0);
    EXPECT_NEAR(Value(other, "pi"), std::numbers::pi, 1e-15);
}

TEST(ArithmeticTest, NoLimitOnVariablesOrNames)
{
    CArithmeticEvaluator evaluator;
    for (int i = 1; i <= 60; ++i) {
        const QByteArray text = "v" + QByteArray::number(i) + "=" + QByteArray::number(i);
        EXPECT_EQ(Value(evaluator, text), i);
    }
    EXPECT_EQ(evaluator.VariableCount(), 60);
    EXPECT_EQ(Value(evaluator, "v51+v60"), 111); // the 51st and later are kept

    // A long name is the whole name, not its first 15 letters.
    EXPECT_EQ(Value(evaluator, "abcdefghijklmnopq=1"), 1);
    EXPECT_TRUE(evaluator.HasVariable("abcdefghijklmnopq"));
    EXPECT_FALSE(evaluator.HasVariable("abcdefghijklmno"));
    EXPECT_EQ(Value(evaluator, "abcdefghijklmnopr"), 0);

    evaluator.ClearVariables();
    EXPECT_EQ(evaluator.VariableCount(), 0);
}

TEST(ArithmeticTest, TheEnvironmentIsNotRead)
{
    qputenv("tervikarith", "42");
    CArithmeticEvaluator evaluator;
    EXPECT_EQ(Value(evaluator, "_tervikarith+1"), 1);
    EXPECT_EQ(Value(evaluator, "_x=5"), 5);  // stored, but "_" names are never read
    EXPECT_EQ(Value(evaluator, "_x"), 0);
    qunsetenv("tervikarith");
}

TEST(ArithmeticTest, DeepNestingEndsTheExpression)
{
    CArithmeticEvaluator evaluator;
    EXPECT_EQ(Value(evaluator, "((((((1+1))))))*3"), 6);
    const QByteArray deep = QByteArray(200000, '(') + "1";
    EXPECT_EQ(Value(evaluator, deep), 0);
    const QByteArray calls = QByteArray("sqrt(").repeated(100000) + "16";
    EXPECT_EQ(Value(evaluator, calls), 0);
    // A zero byte ends the text.
    EXPECT_EQ(Value(evaluator, QByteArray("2+3\0+100", 8)), 5);
}

} // namespace
