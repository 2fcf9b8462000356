#include "core/expression.h"
#include "core/records.h"
#include "core/texthelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// One text and what evalExpr must give for it: the value within tol, or
// exactly undefReal when expected is undefReal.
struct ExpressionCase {
    const char *text;  // UTF-8
    double expected;
    double tol = 1e-12;
};

constexpr double bad = undefReal;

const std::vector<ExpressionCase> kExpressionCases = {
    // Arithmetic with the usual precedence and associativity.
    {"12.5+3.25", 15.75},
    {"2*3+4", 10},
    {"2+3*4", 14},
    {"1-2", -1},
    {"10-2-3", 5},
    {"8/4/2", 1},
    {"10-2+3", 11},
    {"8/4*2", 4},
    {"2*(3+4)-1", 13},
    {"(1+2)*3+4", 13},
    {"1+2*(3+4)", 15},
    {"(2+3)*(4-1)", 15},
    {"2*(3+(4-1)*2)", 18},
    {"((2))", 2},
    {"100/3", 100.0 / 3.0},
    {"0/5", 0},
    {"2^3", 8},
    {"2^3^2", 512},         // right-associative
    {"(2^3)^2", 64},
    {"2*3^2", 18},
    {"2^0", 1},
    {"0^2", 0},
    {"4^0.5", 2},
    {"(-2)^2", 4},
    {"(-2)^3", -8},
    {"2^-1", 0.5},
    // Signs: at most one, before any operand.
    {"-2+3", 1},
    {"-3*2", -6},
    {"2*-3", -6},
    {"2/-4", -0.5},
    {"2--3", 5},
    {"2+-3", -1},
    {"+3", 3},
    {"-(1+2)", -3},
    {"-2^2", -4},           // the power binds tighter than the sign
    // Numbers.
    {"1e3", 1000},
    {"1e-3", 0.001},
    {"1E+3", 1000},
    {"2.5e2", 250},
    {".5", 0.5},
    {"5.", 5},
    {"007", 7},
    // Normalisation: blanks removed, A to Z folded.
    {"1 000", 1000},
    {" 2 * 3 ", 6},
    {"SQRT(16)", 4},
    {"Cos(0)", 1},
    {"s q r t ( 1 6 )", 4},
    {"1E3", 1000},
    // Each function, angles in radians.
    {"sin(0)", 0},
    {"sin(1)", std::sin(1.0)},
    {"sin(3.14159265358979/2)", 1},
    {"cos(0)", 1},
    {"cos(3.14159265358979)", -1},
    {"tan(1)", std::tan(1.0)},
    {"tan(0)", 0},
    {"arctan(1)", std::numbers::pi / 4},
    {"log(1000)", 3},
    {"log(0.01)", -2},
    {"ln(1)", 0},
    {"ln(exp(2))", 2},
    {"exp(1)", std::numbers::e},
    {"exp(0)", 1},
    {"sqrt(16)+1", 5},
    {"sqrt(0)", 0},
    {"2*sqrt(2)", 2 * std::sqrt(2.0)},
    {"sqrt(2)^2", 2},
    {"-sqrt(4)", -2},
    {"sqrt(3*3+4*4)", 5},
    // Syntax errors.
    {"--3", bad},
    {"+-3", bad},
    {"-+3", bad},
    {"2---3", bad},
    {"1,5", bad},
    {"abc", bad},
    {"", bad},
    {"   ", bad},
    {"(1+2", bad},
    {"1+2)", bad},
    {"((1)", bad},
    {"foo(1)", bad},
    {"1+", bad},
    {"*2", bad},
    {"()", bad},
    {"2**3", bad},
    {"2^^3", bad},
    {"2^", bad},
    {"2(3)", bad},
    {"(1)(2)", bad},
    {"2sin(1)", bad},       // nothing separates the 2 from the name
    {"sin", bad},
    {"sin()", bad},
    {"sin(1", bad},
    {"sqrt 16", bad},       // blanks go: 'sqrt16' is no call
    {"pi", bad},
    {"1..2", bad},
    {"1.2.3", bad},
    {".", bad},
    {"1e", bad},
    {"1e+", bad},
    {"e3", bad},
    {"1\t+2", bad},         // a TAB is not removed
    {"1;2", bad},
    {"\xc3\x98", bad},      // a non-ASCII letter
    // Division by zero, domain errors and overflow.
    {"1/0", bad},
    {"0/0", bad},
    {"1/(2-2)", bad},
    {"sqrt(-1)", bad},
    {"ln(0)", bad},
    {"ln(-1)", bad},
    {"log(0)", bad},
    {"log(-10)", bad},
    {"(-8)^(1/3)", bad},
    {"0^-1", bad},
    {"exp(1000)", bad},
    {"1e999", bad},
    {"1e308*10", bad},
    {"1e308+1e308", bad},
};

TEST(Expression, Cases)
{
    for (const ExpressionCase &c : kExpressionCases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        const double v = evalExpr(QString::fromUtf8(c.text));
        if (c.expected == undefReal)
            EXPECT_EQ(v, undefReal);
        else
            EXPECT_NEAR(v, c.expected, c.tol);
    }
}

TEST(Expression, FailuresTestAsUndefined)
{
    EXPECT_TRUE(isUndef(evalExpr("1/0")));
    EXPECT_FALSE(isUndef(evalExpr("1/3")));
}

TEST(Expression, NoStateSurvivesAFailure)
{
    EXPECT_EQ(evalExpr("(1+"), undefReal);
    EXPECT_DOUBLE_EQ(evalExpr("1+2"), 3);
    EXPECT_EQ(evalExpr("foo(2)"), undefReal);
    EXPECT_DOUBLE_EQ(evalExpr("sqrt(9)"), 3);
}

TEST(Expression, DeepNestingWorksAndAbsurdNestingFails)
{
    const int deep = 200;
    const QString nested = QString(deep, '(') + "1+1" + QString(deep, ')');
    EXPECT_DOUBLE_EQ(evalExpr(nested), 2);

    const int absurd = 100000;
    EXPECT_EQ(evalExpr(QString(absurd, '(') + "1" + QString(absurd, ')')), undefReal);
    EXPECT_EQ(evalExpr(QString("2") + QString("^2").repeated(absurd)), undefReal);
}

}  // namespace
