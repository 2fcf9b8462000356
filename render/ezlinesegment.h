#pragma once
// A segment of the line painter made ready for painting, shared by the
// painter that prepares it (render/ezline.cpp) and the one that paints its
// rows (render/ezlinerows.cpp).

#include "render/ezline.h"

#include <cmath>

// One joint line of a segment: through (jx, jy) with slope m. A pixel's
// side flag is h < 0 for its line value h, inverted when `invert` is set,
// and false on the line (|h| < 0.001).
//
// The line value is the pixel's distance from the line (the plain value
// divided by sqrt(1 + m²), which keeps its sign): a joint line that should
// be vertical has a slope of about 1e16 (the tangent of an angle next to
// 3π/2), and the plain value of a pixel on it would be its row offset, not
// 0, so that the pixels on the line would belong to neither segment.
struct JointLine {
    double jx = 0.0, jy = 0.0, m = 0.0;
    bool invert = false;
    double scale = 1.0;

    JointLine(double x, double y, double slope) : jx(x), jy(y), m(slope), scale(1.0 / std::sqrt(1.0 + slope * slope))
    {
    }

    bool flag(int px, int py, bool exchangedForm) const
    {
        const double h = (exchangedForm ? -(py - jy) * m - (px - jx) : (py - jy) - (px - jx) * m) * scale;
        if (std::fabs(h) < 0.001)
            return false;
        return (h < 0.0) != invert;
    }
};

// A segment made ready for painting: everything its pixels need, worked out
// once, so that its rows can be painted band by band (on several threads)
// with the same result as in one go.
struct TEZLine::Prepared {
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    bool wordPixels = false;
    int blue = 0, green = 0, red = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, L = 0, D = 0;
    bool exchanged = false, point = false, exchangedForm = false;
    bool freeStart = true, freeEnd = true;
    JointLine startJoint{0, 0, 0}, endJoint{0, 0, 0};
    double B = 0, halfB = 0, sqrHalfB = 0;
    double YbaByL = 0, XbaByL = 0, XbaBySqrL = 0, YbaBySqrL = 0;
    // The rows and columns the scan may visit (the segment's box widened
    // by the reach, cut to the image less the reach).
    int rowFirst = 0, rowLast = -1, colLo = 0, colHi = -1;
    int penBlue = 0, penGreen = 0, penRed = 0;
    RasterPenMode mode = RasterPenMode::pmCopy;
    Qt::PenStyle style = Qt::SolidLine;
    double opacity = 1.0;
    bool plainPen = true;
};
