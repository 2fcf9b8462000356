// The formatters against the way they formatted before they wrote their
// digits with to_chars: QString::number in the C locale, an exact half
// rounded away from zero, a result that rounds to zero without its sign.
#include "core/formatting.h"

#include "core/records.h"
#include "params/zupopar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The digits of the former field, before its width: QString::number in the
// C locale, a result that rounds to zero without its sign.
QString formerDigits(double x, int decimals)
{
    QString text = QString::number(x, 'f', std::clamp(decimals, 0, maxDecimals));
    if (text.startsWith(QLatin1Char('-'))
        && std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c == u'0' || c == u'.'; }))
        text.remove(0, 1);
    return text;
}

// The former field of those digits in a width.
QString formerFixedField(double x, const QString &digits, int width)
{
    width = std::clamp(width, -maxFieldWidth, maxFieldWidth);
    if (std::fabs(x - undefReal) < 1e-6)
        return QString(std::max(width, 0), QLatin1Char('-'));
    return width >= 0 ? digits.rightJustified(width, QLatin1Char(' ')) : digits.leftJustified(-width, QLatin1Char(' '));
}

// Values where the digits are easy to get wrong: exact halves at every
// number of decimals, their neighbours, negative zero, large and tiny
// magnitudes, the undefined value, and the extremes of double.
std::vector<double> awkwardValues()
{
    std::vector<double> values = {0.0,     -0.0,    0.5,      -0.5,     1.5,      2.5,        -2.5,
                                  0.125,   -0.125,  0.375,    2.675,    1.005,    0.0005,     -0.0005,
                                  1e-7,    -1e-7,   5e-324,   -5e-324,  1e15,     1e16 + 2.0, 1e21,
                                  1e22,    1e100,   -1e300,   undefReal, -999.9995, 6100000.0005,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Exact halves in the last place and just beside them.
    for (int decimals = 0; decimals <= maxDecimals; ++decimals)
        for (double base : {0.0, 1.0, 7.0, 123456.0, 6100000.0, 562949953421312.0})
            for (int k : {1, 3, 5, 7, 9, 25, 125}) {
                const double half = base + std::ldexp(double(k), -(decimals + 1));
                for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
                    values.push_back(v);
                    values.push_back(-v);
                }
            }
    // Survey-like values with a few decimals, and random bit patterns.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> coordinate(-7e6, 7e6);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(coordinate(random));
        values.push_back(std::round(coordinate(random) * 1000.0) / 1000.0);
        values.push_back(std::round(coordinate(random) * 2000.0) / 2000.0);  // many halves of the last place
        double bits = 0.0;
        const std::uint64_t pattern = random();
        std::memcpy(&bits, &pattern, sizeof bits);
        values.push_back(bits);
    }
    return values;
}

TEST(FormattingExact, FixedFieldsAreTheFormerTextForEveryKindOfValue)
{
    const std::vector<double> values = awkwardValues();
    int compared = 0;
    // The digits of each value and number of decimals are worked out once
    // and set in each width.
    for (int decimals : {0, 1, 2, 3, 4, 5, 8, 12, 15, 16, -1})
        for (double x : values) {
            const QString digits = formerDigits(x, decimals);
            for (int width : {0, 6, 12, -10}) {
                ASSERT_EQ(fmtReal(x, width, decimals), formerFixedField(x, digits, width))
                    << "value " << x << " (" << std::hexfloat << x << std::defaultfloat << "), width " << width
                    << ", decimals " << decimals;
                ++compared;
            }
        }
    EXPECT_GT(compared, 300000);
}

TEST(FormattingExact, AppendingAFieldAddsExactlyTheField)
{
    for (double x : {12.5, -0.0004, undefReal, 6123456.7891}) {
        QString line = QStringLiteral("6 ");
        appendFixedField(line, x, 12, 3);
        EXPECT_EQ(line, QStringLiteral("6 ") + fmtReal(x, 12, 3));
    }
}

TEST(FormattingExact, CoordinateFormattersKeepTheirDecimalsAndWidths)
{
    resetZupoPar();
    EXPECT_EQ(fmtXY(0.0005), "       0.001");
    EXPECT_EQ(fmtXY(-0.0005), "      -0.001");
    EXPECT_EQ(fmtXY(-0.0004), "       0.000");
    EXPECT_EQ(fmtZ(2.0625), "       2.063");
    EXPECT_EQ(fmtReal(2.5, 3, 0), "  3");
    EXPECT_EQ(fmtReal(-2.5, 3, 0), " -3");
    EXPECT_EQ(fmtReal(999.5, 3, 0), "1000");
    EXPECT_EQ(fmtReal(-9.95, 5, 1), " -9.9");  // not an exact half: -9.9499999...
}

}  // namespace
