#pragma once
// The display adjustments of a background picture: grey, a transparent
// colour, transparency, brightness and contrast. Brightness and contrast go
// through 256-entry lookup tables, and the whole adjustment is one pass
// over the rows of the picture.
//
// Colour values (transColor) are RGB values with red in the low byte:
// R + G * 256 + B * 65536.

#include <QImage>

#include <array>
#include <cstdint>

using LookupTable = std::array<std::uint8_t, 256>;

// t[iFrom..iTo] := a straight ramp from vFrom to vTo (16.16 fixed point).
// The four values are taken as bytes (their low 8 bits). Nothing when
// iFrom = iTo or iFrom > iTo.
void makeRamp(LookupTable &t, int iFrom, int vFrom, int iTo, int vTo);
// Contrast k: below 0 the output range shrinks to -k .. 255 + k; from 0 up
// (at most 255) the values below k become 0, those above 255 - k become 255
// and the ones between are stretched.
void contrastTable(LookupTable &t, int contrast);
// Brightness b: below 0 everything darker (white becomes 255 + b); from 0
// up black becomes min(b, 255) and white stays.
void brightnessTable(LookupTable &t, int light);

struct PictureAdjustments {
    bool mono = false;          // grey: (R + G + B) div 3 in each channel
    bool useTransColor = false; // pixels of transColor become transparent
    int transColor = 16777215;
    int alphaPct = 0;           // transparency of the other pixels, 0..100
    int light = 0;
    int contrast = 0;
    bool operator==(const PictureAdjustments &) const = default;
    // Whether the picture is drawn as it is.
    bool none() const
    {
        return !mono && !useTransColor && alphaPct <= 0 && light == 0 && contrast == 0;
    }
};

// The picture with the adjustments, in the order grey, transparency,
// brightness, contrast (the colour compare sees the grey value). The
// transparency is clamped to 0..100 %; the pixels' own alpha is kept and
// scaled by it. The result is premultiplied ARGB32, ready to draw.
QImage adjustPicture(const QImage &source, const PictureAdjustments &adjust);
