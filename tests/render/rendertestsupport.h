#pragma once
// Shared pieces of the drawing tests: a white 200 x 200 map bitmap drawn on
// through a DrawCanvas, a view of 100 x 100 map units on it (2 pixels per
// unit, no rotation), every setting the drawing routines read at its
// default (the windows and commands layer at its start state), and small
// pixel probes.

#include "core/codetable.h"
#include "core/colors.h"
#include "core/picturecache.h"
#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/drawprimitives.h"
#include "render/labels.h"
#include "render/pointsymbols.h"
#include "render/symbolimages.h"
#include "support/guilayer.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace rendertest {

inline constexpr int mapSide = 200;
inline constexpr QRgb white = 0xFFFFFFFFu;
inline constexpr QRgb black = 0xFF000000u;
inline constexpr QRgb blue = 0xFF0000FFu;   // colour 1
inline constexpr QRgb green = 0xFF008000u;  // colour 2
inline constexpr QRgb red = 0xFFFF0000u;    // colour 3
inline constexpr QRgb silver = 0xFFC0C0C0u; // colour 9

// The colour of a pixel, opaque.
inline QRgb pixel(const QImage &image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// How many pixels of the rectangle have the colour.
inline int countColor(const QImage &image, const QRect &rect, QRgb color)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += pixel(image, x, y) == color ? 1 : 0;
    return n;
}

// The box of all pixels that differ from the colour (empty when none).
inline QRect boxNotOf(const QImage &image, QRgb color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) != color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box of all pixels of the colour (empty when none).
inline QRect boxOf(const QImage &image, QRgb color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A white map bitmap with a canvas on it, the view set up and every
// drawing setting at its default.
class MapFixture : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        // The map's background is white, so colour 15 draws black.
        bgColorNr = whiteColorNr;
        image = QImage(mapSide, mapSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(white);
        views[1] = view_type{0.0, 0.0, 100.0, 100.0, 0.0};
        viewIdx = 1;
        viewPixW = mapSide;
        viewPixH = mapSide;
        updateView();
        drawXMin = 0;
        drawYMin = 0;
        drawXMax = mapSide;
        drawYMax = mapSide;
        pixPerUnit = 2.0;
        canvas.begin(image);
        drawCanvas = &canvas;
    }
    void TearDown() override { canvas.end(); }

    // Ends drawing so that the image holds everything drawn.
    const QImage &drawn()
    {
        canvas.end();
        return image;
    }

    QImage image;
    DrawCanvas canvas;
};

}  // namespace rendertest
