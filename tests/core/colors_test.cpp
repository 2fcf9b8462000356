/*
 * Checks how colour numbers and stored colour values turn into a QRgb. userColor looks a number up
 * in the loaded colour table, and its result goes to getColor, which applies black printing, the
 * palette and the swap against the background, or to getColorPlain, which leaves out printing and
 * background. The outcome depends on the shared globals colorTabOn, bgColorNr, printBlack and
 * numColor, so the cases set the ones they rely on before each call.
 */
#include "core/colors.h"

#include "params/colortable.h"
#include "params/tyxpar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);

class Colors : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        bgColorNr = 4;  // yellow: no swap unless a case says so
    }

    // A loaded table: position k holds number nr and colour value (stored
    // layout 0x00BBGGRR) value.
    struct Position {
        int k;
        int nr;
        int value;
    };
    static void loadTable(std::initializer_list<Position> positions, int count)
    {
        // Fills only the listed positions, and count is set apart from them. A case can thus place
        // an entry beyond the count and check that it is ignored.
        for (const Position &p : positions) {
            colorNr[p.k] = p.nr;
            colorVal[p.k] = rgbFromColorValue(p.value);
        }
        numColor = count;
        colorTabOn = true;
    }
};

TEST_F(Colors, PaletteMatchesTheStoredValues)
{
    // Number, the value as the files store it (blue byte highest), R, G, B.
    const struct {
        int nr;
        int stored;
        int r, g, b;
    } cases[] = {
        {0, 0x000000, 0, 0, 0},         {1, 0xFF0000, 0, 0, 255},       {2, 0x008000, 0, 128, 0},
        {3, 0x0000FF, 255, 0, 0},       {4, 0x00FFFF, 255, 255, 0},     {5, 0xFF00FF, 255, 0, 255},
        {6, 0x000080, 128, 0, 0},       {7, 0xFFFF00, 0, 255, 255},     {8, 0x808080, 128, 128, 128},
        {9, 0xC0C0C0, 192, 192, 192},   {10, 0x800000, 0, 0, 128},      {11, 0x008080, 128, 128, 0},
        {12, 0x800080, 128, 0, 128},    {13, 0x808000, 0, 128, 128},    {14, 0x00FF00, 0, 255, 0},
        {15, 0xFFFFFF, 255, 255, 255},  {16, 0xC0DCC0, 192, 220, 192},  {17, 0xF0CAA6, 166, 202, 240},
        {18, 0xF0FBFF, 255, 251, 240},  {19, 0xA4A0A0, 160, 160, 164},  {20, 0x0080FF, 255, 128, 0},
        {21, 0xD0FFFF, 255, 255, 208},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        // Red and blue change places between the two forms: number 20 is stored as 0x0080FF, with
        // blue 00, green 80 and red FF, and becomes (255, 128, 0).
        const QRgb expected = qRgb(c.r, c.g, c.b);
        EXPECT_EQ(getColorPlain(c.nr), expected);
        EXPECT_EQ(rgbFromColorValue(c.stored), expected);
        EXPECT_EQ(colorValueFromRgb(expected), c.stored);
        EXPECT_FALSE(isNoColor(expected));
    }
    EXPECT_TRUE(isNoColor(getColorPlain(noColorNr)));
    EXPECT_EQ(colorValueFromRgb(getColorPlain(noColorNr)), 0x1FFFFFFF);
}

TEST_F(Colors, StoredValueConversion)
{
    EXPECT_TRUE(isNoColor(rgbFromColorValue(0x1FFFFFFF)));
    EXPECT_EQ(colorValueFromRgb(qRgba(10, 20, 30, 0)), 0x1FFFFFFF);  // any transparent colour
    // Only an alpha of 0 means no colour. A half transparent colour loses its alpha and is stored
    // as blue 56, green 34, red 12.
    EXPECT_EQ(colorValueFromRgb(qRgba(0x12, 0x34, 0x56, 0x80)), 0x563412);
    // The high byte carries no colour.
    EXPECT_EQ(rgbFromColorValue(0x020000FF), red);
    // All bits set is plain white once the high byte is dropped; only 0x1FFFFFFF, with the same
    // lower bytes, is read as no colour.
    EXPECT_EQ(rgbFromColorValue(-1), white);
}

struct GetColorCase {
    const char *name;
    bool table;  // colorTabOn
    int bg;      // bgColorNr
    int nr;
    QRgb expected;
};

TEST_F(Colors, GetColorRules)
{
    // With the table off, numbers wrap at 23: 38 gives 15, white, and 45 gives 22, no colour. With
    // the table on, numbers from 23 up are stored values, so 23 is a dark red of 0x17. The swap
    // touches only white on white and black on black, and comes after the wrap.
    const GetColorCase cases[] = {
        {"palette red", false, 4, 3, red},
        {"26 mod 23 is red", false, 4, 26, red},
        {"23 is black again", false, 4, 23, black},
        {"38 is white", false, 4, 38, white},
        {"45 is no colour", false, 4, 45, noColorRgb},
        {"negative number draws black", false, 4, -999, black},
        {"negative, table on", true, 4, -5, black},
        {"table on: 23 is a value", true, 4, 23, qRgb(0x17, 0, 0)},
        {"table on: 24 is a value", true, 4, 24, qRgb(0x18, 0, 0)},
        {"table on: stored red", true, 4, 0x0000FF, red},
        {"table on: stored no colour", true, 4, 0x1FFFFFFF, noColorRgb},
        {"white on white is black", false, 15, 15, black},
        {"black on white stays black", false, 15, 0, black},
        {"black on black is white", false, 0, 0, white},
        {"white on black stays white", false, 0, 15, white},
        {"yellow background swaps nothing: 0", false, 4, 0, black},
        {"yellow background swaps nothing: 15", false, 4, 15, white},
        {"yellow on yellow stays yellow", false, 4, 4, yellow},
        {"swap after the modulo: 38 on white", false, 15, 38, black},
        {"table on: 38 is no background number", true, 15, 38, qRgb(38, 0, 0)},
        {"table on: white on white", true, 15, 15, black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        colorTabOn = c.table;
        bgColorNr = c.bg;
        EXPECT_EQ(getColor(c.nr), c.expected);
    }
}

TEST_F(Colors, PrintBlackMakesEverythingBlack)
{
    printBlack = true;
    // Black printing wins over everything else, so even no colour, as number or as stored value,
    // comes out black.
    for (int nr : {0, 3, 15, noColorNr, 26, -7, 0x00FF00, 0x1FFFFFFF}) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(getColor(nr), black);
    }
    printBlack = false;
    EXPECT_EQ(getColor(3), red);
}

TEST_F(Colors, PlainColourIgnoresPrintAndBackground)
{
    printBlack = true;
    for (int bg : {0, 15, 4}) {
        SCOPED_TRACE(bg);
        bgColorNr = bg;
        EXPECT_EQ(getColorPlain(15), white);
        EXPECT_EQ(getColorPlain(0), black);
        EXPECT_EQ(getColorPlain(26), red);  // the modulo still holds
    }
    // The same 26 was 26 - 23 = 3, red, while the table was off; now it is a stored value with red
    // 26.
    colorTabOn = true;
    EXPECT_EQ(getColorPlain(26), qRgb(26, 0, 0));
}

TEST_F(Colors, UserColorLooksUpNumbersAbove24)
{
    const int orange = 0x0080FF;
    // Number 120 stands at positions 30 and 31, so the lower one decides. Number 24 has an entry
    // but is below the lookup range, and 200 sits at position 40, past the count of 39.
    loadTable({{22, 24, 0x00FF00}, {30, 120, orange}, {31, 120, 0xFF0000}, {40, 200, 0x00FF00}}, 39);
    EXPECT_EQ(userColor(120), orange);  // the first matching position wins
    EXPECT_EQ(getColor(userColor(120)), qRgb(255, 128, 0));
    EXPECT_EQ(userColor(24), 24);    // 24 and below are never looked up
    EXPECT_EQ(userColor(121), 121);  // no match
    EXPECT_EQ(userColor(200), 200);  // only positions 1 to numColor count
    EXPECT_EQ(userColor(3), 3);

    // The arrays still hold the entry for 120; the count alone makes the lookup fail and return
    // the number itself.
    numColor = 0;  // no table read
    EXPECT_EQ(userColor(120), 120);
}

TEST_F(Colors, TableColoursComeOutAsStored)
{
    // Colour values that are also small numbers: black stays black (and
    // swaps against a black background like palette black), while a very
    // dark red is neither a palette colour nor "no colour".
    loadTable({{25, 30, 0x000000}, {26, 31, 0x00000F}, {27, 32, 0x000016}, {28, 33, 0x1FFFFFFF}}, 28);
    const struct {
        int nr;
        int bg;
        QRgb expected;
    } cases[] = {
        {30, 4, black},
        {30, 0, white},
        {31, 4, qRgb(15, 0, 0)},
        {31, 15, qRgb(15, 0, 0)},
        {32, 4, qRgb(22, 0, 0)},
        {33, 4, noColorRgb},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        bgColorNr = c.bg;
        // The two calls are checked as a pair. Stored value 15 must come out as (15, 0, 0),
        // although getColor takes a bare 15 for palette white, so userColor's result has to keep
        // the two apart.
        EXPECT_EQ(getColor(userColor(c.nr)), c.expected);
        // Number 30 is expected black on both backgrounds, since the swap to white on black
        // belongs to getColor only.
        EXPECT_EQ(getColorPlain(userColor(c.nr)), c.nr == 30 ? black : c.expected);
    }
}

}  // namespace
