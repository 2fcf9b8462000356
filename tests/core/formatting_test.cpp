/*
 * Checks the number, date and time formatters against literal expected texts, largely in tables
 * that a loop walks with the case named in a trace. The fixed formatters take just a value: their
 * widths are built in, and their decimals come from the global fixedDecimals, which a test may
 * change and resetFixedDecimals sets back. fmtReal and fmtInt take the width from the caller, and
 * the compact forms give text without padding. Undefined values and values that round to zero
 * follow rules of their own.
 */
#include "core/formatting.h"

#include "core/records.h"
#include "support/baselayer.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

// Each case starts from the default decimals of the fixed formatters.
class Formatting : public qeltest::BaseLayerTest {};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST_F(Formatting, FixedFormattersWithTheDefaults)
{
    // A width is a minimum, not a limit: 1234.5 in fmtReal8 gives 1234.5000, nine characters,
    // uncut. -999.9989 lies about 1e-4 from undefReal, far outside the 1e-6 within which a value
    // counts as undefined, so it is written as a number.
    const struct {
        const char *name;
        QString (*format)(double);
        double value;
        QString text;
    } cases[] = {
        // width 12, entry 49 (3)
        {"fmtXY", fmtXY, 6123456.7891, " 6123456.789"},
        {"fmtXY", fmtXY, -550.25, "    -550.250"},
        {"fmtXY", fmtXY, 0.0, "       0.000"},
        {"fmtXY", fmtXY, 123456789012.5, "123456789012.500"},  // wider than the field
        // width 12, entry 169 (5)
        {"fmtCoord", fmtCoord, 12.3456789, "    12.34568"},
        {"fmtCoord", fmtCoord, -9.5, "    -9.50000"},
        // width 12, entry 124 (3)
        {"fmtZ", fmtZ, 1234.5, "    1234.500"},
        {"fmtZ", fmtZ, -1.5, "      -1.500"},
        {"fmtZ", fmtZ, -0.0001, "       0.000"},  // no "-0.000"
        {"fmtZ", fmtZ, -999.9989, "    -999.999"},  // not undefined
        {"fmtZ0", fmtZ0, 12.25, "      12.250"},
        // width 8, entry 47 (4)
        {"fmtReal8", fmtReal8, 123.45678, "123.4568"},
        {"fmtReal8", fmtReal8, 1.5, "  1.5000"},
        {"fmtReal8", fmtReal8, 1234.5, "1234.5000"},
        // width 6, entry 46 (2)
        {"fmtReal6", fmtReal6, 1.234, "  1.23"},
        {"fmtReal6", fmtReal6, 123456.789, "123456.79"},
        // width 9, entry 48 (3)
        {"fmtReal9", fmtReal9, 12.3456, "   12.346"},
        {"fmtReal9", fmtReal9, -0.5, "   -0.500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        EXPECT_EQ(c.format(c.value), c.text);
    }
}

TEST_F(Formatting, UndefinedValuesAreDashes)
{
    // The dashes fill the width, except in fmtZ0, which writes an undefined value as 0.0 without
    // padding.
    const struct {
        const char *name;
        QString (*format)(double);
        QString text;
    } cases[] = {
        {"fmtXY", fmtXY, QString(12, '-')},      {"fmtCoord", fmtCoord, QString(12, '-')},
        {"fmtZ", fmtZ, QString(12, '-')},        {"fmtZ0", fmtZ0, "0.0"},
        {"fmtReal8", fmtReal8, QString(8, '-')}, {"fmtReal6", fmtReal6, QString(6, '-')},
        {"fmtReal9", fmtReal9, QString(9, '-')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format(undefReal), c.text);
        EXPECT_EQ(c.format(-999.9989995), c.text);  // within 1e-6 of undefReal
    }
    fixedDecimals.xy = 5;
    EXPECT_EQ(fmtXY(undefReal), QString(12, '-'));
    // Without a positive width there is no room for dashes, so the text is empty. The compact
    // forms ignore the width and give one dash.
    EXPECT_EQ(fmtReal(undefReal, 5, 2), "-----");
    EXPECT_EQ(fmtReal(undefReal, 0, 2), "");
    EXPECT_EQ(fmtReal(undefReal, -3, 2), "");
    EXPECT_EQ(fmtInt(undefInt, 4), "----");
    EXPECT_EQ(fmtInt(undefInt, 0), "");
    EXPECT_EQ(fmtRealCompact(undefReal, 10, 3), "-");
    EXPECT_EQ(fmtIntCompact(undefInt, 10), "-");
}

TEST_F(Formatting, DecimalsComeFromFixedDecimals)
{
    fixedDecimals.xy = 2;
    EXPECT_EQ(fmtXY(1.25), blanks(8) + "1.25");
    EXPECT_EQ(xyDecimals(), 2);
    fixedDecimals.xy = 0;
    EXPECT_EQ(fmtXY(1.25), blanks(11) + "1");
    fixedDecimals.coord = 2;
    EXPECT_EQ(fmtCoord(1.254), blanks(8) + "1.25");
    // z is shared: fmtZ, fmtZ0 and zDecimals all follow it.
    fixedDecimals.z = 1;
    EXPECT_EQ(fmtZ(7.24), blanks(9) + "7.2");
    EXPECT_EQ(fmtZ0(7.26), blanks(9) + "7.3");
    EXPECT_EQ(zDecimals(), 1);
    fixedDecimals.real8 = 1;
    EXPECT_EQ(fmtReal8(99.94), blanks(4) + "99.9");
    fixedDecimals.real6 = 0;
    EXPECT_EQ(fmtReal6(1.6), blanks(5) + "2");
    fixedDecimals.real9 = 6;
    EXPECT_EQ(fmtReal9(1.0), " 1.000000");
    // Beyond maxDecimals the field takes maxDecimals.
    fixedDecimals.real9 = 99;
    // The zeros outgrow the width of 9, so no blanks come first.
    EXPECT_EQ(fmtReal9(1.0), "1." + QString(maxDecimals, QLatin1Char('0')));
    resetFixedDecimals();
    EXPECT_EQ(fmtXY(1.25), blanks(7) + "1.250");
}

TEST_F(Formatting, FmtRealAndFmtInt)
{
    // Negative decimals count as 0, and 20 are cut to 15. -0.04 with one decimal rounds to zero
    // and loses its sign. -3.75, an exact half in binary, gives -3.8.
    const struct {
        double value;
        int width, decimals;
        const char *text;
    } reals[] = {
        {1234.5, 12, 3, "    1234.500"}, {1.005, 0, 1, "1.0"},       {-3.75, 7, 1, "   -3.8"},
        {2.5, 3, 0, "  3"},              {3.5, 3, 0, "  4"},  // exact halves away from zero         {1.5, -6, 1, "1.5   "},
        {1.0, 0, -2, "1"},               {12345.678, 4, 2, "12345.68"}, {-0.04, 5, 1, "  0.0"},
        {0.1, 1, 20, "0.100000000000000"},
    };
    for (const auto &c : reals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fmtReal(c.value, c.width, c.decimals), QLatin1String(c.text));
    }
    EXPECT_EQ(fmtReal(1.0, 100000, 0).size(), maxFieldWidth);

    // A negative width sets the text to the left: 5 in width -3 is followed by two blanks.
    const struct {
        int value, width;
        const char *text;
    } ints[] = {{7, 4, "   7"}, {-12, 4, " -12"}, {12345, 3, "12345"}, {0, 1, "0"}, {5, -3, "5  "}, {-998, 4, "-998"}};
    for (const auto &c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fmtInt(c.value, c.width), QLatin1String(c.text));
    }
}

TEST_F(Formatting, CompactForms)
{
    // A value that rounds to a whole number at the given decimals is written without them: 12.0004
    // and 11.9996 both give 12, while 12.002 keeps all three. Halves go to the even neighbour
    // here, 1.5 and 2.5 both to 2, unlike fmtReal, which makes 2.5 into 3.
    const struct {
        double value;
        int width, decimals;
        const char *text;
    } cases[] = {
        {12.0004, 10, 3, "12"},    {11.9996, 10, 3, "12"},   {11.6, 10, 3, "11.600"},
        {-3.2, 10, 3, "-3.200"},   {0.5, 10, 0, "0"},        {1.5, 10, 0, "2"},
        {2.5, 10, 0, "2"},         {-2.5, 10, 0, "-2"},      {-0.0001, 10, 3, "0"},
        {12.002, 10, 3, "12.002"}, {6123456.25, 12, 2, "6123456.25"}, {1e12, 10, 3, "1000000000000"},
        {12.5, 0, 3, "12.500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fmtRealCompact(c.value, c.width, c.decimals), QLatin1String(c.text));
    }
    EXPECT_EQ(fmtIntCompact(-12, 10), "-12");
    EXPECT_EQ(fmtIntCompact(7, 10), "7");
    EXPECT_EQ(fmtIntCompact(0, 0), "0");
}

TEST_F(Formatting, DecimalPointWhateverTheLocale)
{
    const QLocale saved;
    // Danish writes a comma as decimal sign and points between thousands, so a formatter that
    // followed the locale would fail below.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    const char *savedC = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string the pointer refers
    // to.
    const std::string savedNumeric = savedC ? savedC : "C";
    std::setlocale(LC_NUMERIC, "da_DK.UTF-8");  // may not exist; then nothing changes

    EXPECT_EQ(fmtXY(1234567.5), " 1234567.500");
    EXPECT_EQ(fmtReal(-1234.5, 0, 2), "-1234.50");
    EXPECT_EQ(fmtRealCompact(1234.5, 10, 1), "1234.5");
    EXPECT_EQ(fmtInt(1234567, 0), "1234567");
    EXPECT_EQ(fmtIntCompact(1234567, 0), "1234567");
    EXPECT_EQ(dateStr(QDate(2025, 3, 7)), "2025.03.07");

    // Both locales are process-wide; left Danish, they would reach the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, savedNumeric.c_str());
    QLocale::setDefault(saved);
}

TEST_F(Formatting, DatesAndTimes)
{
    const struct {
        int y, m, d;
        const char *text;
    } dates[] = {{2025, 3, 7, "2025.03.07"}, {2026, 1, 1, "2026.01.01"}, {1999, 12, 31, "1999.12.31"},
                 {2024, 2, 29, "2024.02.29"}};
    for (const auto &c : dates) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dateStr(QDate(c.y, c.m, c.d)), QLatin1String(c.text));
    }
    const struct {
        int h, m;
        const char *text;
    } times[] = {{0, 0, " 0:00"}, {9, 5, " 9:05"}, {14, 30, "14:30"}, {23, 59, "23:59"}, {10, 0, "10:00"}};
    for (const auto &c : times) {
        SCOPED_TRACE(c.text);
        // The 42 seconds are dropped, not rounded: 23:59:42 stays 23:59.
        EXPECT_EQ(timeStr(QTime(c.h, c.m, 42)), QLatin1String(c.text));
    }

    // Today and now, in the same forms.
    const QDate before = QDate::currentDate();
    // Midnight may pass between the calls, so the text may match the day read before or the one
    // read after.
    const QString today = dateStr();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today == dateStr(before) || today == dateStr(after));
    const QString now = timeStr();
    EXPECT_EQ(now.size(), 5);
    EXPECT_EQ(now[2], QLatin1Char(':'));
}

TEST_F(Formatting, DegreesMinutesSeconds)
{
    // Seconds may come out slightly negative: 0.9999999999 counts as 1 degree, and the 1e-10
    // degree it falls short is -0.00000036 seconds. For -12.25 the parts still add up: -12 - 14/60
    // - 60/3600 = -12.25.
    const struct {
        double x;
        double d, m, s;
        double tolerance;
    } cases[] = {
        {12.5, 12, 30, 0, 1e-9},
        {0.9999999999, 1, 0, -0.00000036, 1e-9},
        {29.9999999, 30, 0, -0.00036, 1e-6},  // a hair below a whole degree counts as it
        {55.6761, 55, 40, 33.96, 1e-7},
        {10.25, 10, 15, 0, 1e-9},
        {0.0, 0, 0, 0, 0},
        {12.0166666667, 12, 1, 0.0000001, 1e-5},
        {-12.25, -12, -14, -60, 1e-6},  // truncated toward zero: negative parts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        // Starting at 99 shows up an output that degToDMS leaves unset.
        double d = 99, m = 99, s = 99;
        degToDMS(c.x, d, m, s);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_NEAR(s, c.s, c.tolerance);
    }
}

}  // namespace
