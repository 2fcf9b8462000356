/*
 * Checks the lookup tables for contrast and brightness at hand-picked indices, then the
 * adjustments built on them on a 2 x 2 picture. Tables are filled with a marker value before the
 * function under test writes them, so an entry left unwritten shows up. Each picture test sets one
 * or two adjustments on a fresh default set and reads single pixels back.
 */
#include "pictures/imageadjust.h"

#include <gtest/gtest.h>

namespace {

// The 7 stands for "not written": no value the callers expect equals it.
LookupTable tableOf(void (*fill)(LookupTable &, int), int value)
{
    LookupTable t;
    t.fill(7);
    fill(t, value);
    return t;
}

TEST(ImageAdjust, RampFromZeroToFullIsTheIdentity)
{
    LookupTable t;
    t.fill(7);
    makeRamp(t, 0, 0, 255, 255);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(t[i], i);
    // Nothing written for an empty or reversed range.
    t.fill(7);
    // The arguments are start index, start value, end index, end value; here the end index equals
    // the start, and in the next call it lies below it.
    makeRamp(t, 5, 0, 5, 255);
    makeRamp(t, 9, 0, 4, 255);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(t[i], 7);
}

TEST(ImageAdjust, ContrastTable)
{
    // A positive contrast narrows the input range: 50 stretches indices 50 to 205 over 0 to 255. A
    // negative one narrows the output: -50 puts the ends at 50 and 205.
    const struct {
        int contrast;
        std::vector<std::pair<int, int>> expect;  // index, value
    } cases[] = {
        {0, {{0, 0}, {100, 100}, {255, 255}}},
        {50, {{0, 0}, {50, 0}, {205, 255}, {255, 255}}},
        {255, {{0, 0}, {1, 255}, {128, 255}, {255, 255}}},
        {-50, {{0, 50}, {255, 205}}},
        {-255, {{0, 255}, {255, 1}}},
    };
    for (const auto &c : cases) {
        const LookupTable t = tableOf(contrastTable, c.contrast);
        for (const auto &[index, value] : c.expect)
            EXPECT_EQ(t[index], value) << "contrast " << c.contrast << " at " << index;
    }
    // 50 maps the whole low end to 0 and the high end to 255.
    const LookupTable t = tableOf(contrastTable, 50);
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(t[i], 0);
    for (int i = 205; i <= 255; ++i)
        EXPECT_EQ(t[i], 255);
}

TEST(ImageAdjust, BrightnessTable)
{
    // The ramp's free end moves with the light: index 128 at 100 gives 100 + 128 * 155 / 255 =
    // 177.8, so 178, and at -100 it gives 77.8, so 78.
    const struct {
        int light;
        std::vector<std::pair<int, int>> expect;
    } cases[] = {
        {300, {{0, 255}, {128, 255}, {255, 255}}},
        {100, {{0, 100}, {128, 178}, {255, 255}}},
        {-100, {{0, 0}, {128, 78}, {255, 155}}},
        {-255, {{0, 0}, {128, 0}, {255, 0}}},
    };
    for (const auto &c : cases) {
        const LookupTable t = tableOf(brightnessTable, c.light);
        for (const auto &[index, value] : c.expect)
            EXPECT_EQ(t[index], value) << "light " << c.light << " at " << index;
    }
}

// A 2 x 2 picture: red, white / grey 100, half-transparent blue.
QImage tiny()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 255, 255, 255));
    image.setPixel(0, 1, qRgba(100, 100, 100, 255));
    image.setPixel(1, 1, qRgba(0, 0, 255, 128));
    return image;
}

// The adjusted picture is premultiplied and pixel() returns its stored values, so colours are
// converted back before they are compared.
QRgb straight(const QImage &image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

TEST(ImageAdjust, AdjustmentsOnATinyPicture)
{
    PictureAdjustments grey;
    grey.mono = true;
    const QImage g = adjustPicture(tiny(), grey);
    EXPECT_EQ(g.format(), QImage::Format_ARGB32_Premultiplied);
    // The plain mean of the channels, 255 / 3 = 85; a luminance weighting would give another grey.
    EXPECT_EQ(straight(g, 0, 0), qRgba(85, 85, 85, 255));
    EXPECT_EQ(straight(g, 1, 0), qRgba(255, 255, 255, 255));

    PictureAdjustments hidden;
    hidden.alphaPct = 100;
    const QImage h = adjustPicture(tiny(), hidden);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(qAlpha(h.pixel(x, y)), 0);

    PictureAdjustments half;
    half.alphaPct = 50;  // 255 - 127.5 rounds to even: 128
    const QImage a = adjustPicture(tiny(), half);
    EXPECT_EQ(qAlpha(a.pixel(0, 0)), 128);
    EXPECT_EQ(qAlpha(a.pixel(1, 1)), 128 * 128 / 255);  // its own alpha kept and scaled
    // Beyond 100 % is 100 %.
    half.alphaPct = 250;
    EXPECT_EQ(qAlpha(adjustPicture(tiny(), half).pixel(0, 0)), 0);

    PictureAdjustments white;
    white.useTransColor = true;  // white is the default transparent colour
    const QImage w = adjustPicture(tiny(), white);
    // The whole value is 0, colour included, not just the alpha.
    EXPECT_EQ(w.pixel(1, 0), 0u);
    EXPECT_EQ(straight(w, 0, 0), qRgba(255, 0, 0, 255));

    PictureAdjustments lighter;
    lighter.light = 100;
    lighter.contrast = 50;
    const QImage l = adjustPicture(tiny(), lighter);
    // 100 -> 100 + 100 * 155 / 255 = 160 (brightness), then stretched by the contrast.
    LookupTable b, c;
    brightnessTable(b, 100);
    contrastTable(c, 50);
    EXPECT_EQ(qRed(straight(l, 0, 1)), c[b[100]]);
    EXPECT_EQ(qRed(straight(l, 0, 0)), 255);
    // Green 0 shows the order: contrast first would keep it 0 and brightness then make it 100,
    // whereas here it is c[100].
    EXPECT_EQ(qGreen(straight(l, 0, 0)), c[b[0]]);
}

}  // namespace
