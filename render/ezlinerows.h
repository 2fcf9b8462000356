#pragma once
// The pixels of a segment of the line painter (render/ezline.h), made ready
// once and then painted row by row: the painter prepares a segment, and
// its rows are painted here, at once or band by band on several threads
// (render/deferredpainting.h), with the same bytes in any split.
//
// A solid, opaque pmCopy pen on 32-bit pixels paints eight pixels at a time
// where the processor has AVX2 (render/ezlinerows.cpp); every other pen,
// and every other processor, takes the pixel loop. Both give the same
// bytes.

#include "render/linecoverage.h"
#include "render/rasterpenmode.h"

#include <QtGlobal>
#include <Qt>

#include <cmath>
#include <cstddef>
#include <cstdint>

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
struct PreparedSegment {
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

// What a dash pattern leaves of the pen along a stretch of a line: all of
// it (the share is 1 at every place), none (0 at every place), or some.
// Decided with the true sine held 0.01 clear of where the share leaves 1 or
// 0, which the table sine (core/fastsincos.h, within 0.0031 of it) cannot
// cross; so a stretch said to be all or none has that share at every place
// the painter works it out.
enum class DashShare { Some, All, None };
// The share over the places q0 to q1 along the line (pixels from the start
// of the dash pattern) for a dashed style; Some for any other style.
DashShare dashShareOver(Qt::PenStyle style, double q0, double q1);

// The segment's pixels in the rows [rowFrom, rowTo]; rows are painted the
// same in any split, so that bands of an image can be painted on threads
// of their own.
void paintSegmentRows(const PreparedSegment &segment, int rowFrom, int rowTo);

// Where later work of a batch covers pixels whole: per pixel of the rows
// from rowFrom (`stride` cells a row), the last step of the batch that
// covers it whole, -1 for none. A segment of step `step` leaves the pixels
// of a later step alone: such a step writes the pixel's colour without
// regard to what was there, and segments never change alpha, so the pixel
// comes out the same.
struct LaterCover {
    const std::int32_t *lastCover = nullptr;
    qsizetype stride = 0;
    int rowFrom = 0;
    std::int32_t step = 0;
};
// The segment's pixels in the rows [rowFrom, rowTo] that no later step
// covers whole.
void paintSegmentRows(const PreparedSegment &segment, int rowFrom, int rowTo, const LaterCover &later);

// Segments with an end this far off the picture (a view zoomed far in)
// take the pixel loop and cover nothing whole: the columns of their rows,
// worked out once per segment, could be rounded by more than the slack
// they are given.
inline constexpr double farSegmentEnd = 1e7;
// Pixels whose band edge is at least this far beyond full coverage's are
// surely covered whole, however their distance is rounded.
inline constexpr double coveredEdgeMargin = 0.02;

// Whether the segment can cover pixels whole: a solid, opaque pmCopy pen
// on 32-bit pixels with free ends, wide enough for full coverage (a line
// of one pixel has none), which sets the colour of such a pixel whatever
// it held. (Inline: the band painters ask it of every segment of a batch.)
inline bool segmentCoversWhole(const PreparedSegment &p)
{
    return p.wordPixels && p.plainPen && p.mode == RasterPenMode::pmCopy && !p.point && p.freeStart && p.freeEnd &&
           p.B - EdgeCoverage::fullEdge - coveredEdgeMargin > 0.0 && std::fabs(p.x1) < farSegmentEnd &&
           std::fabs(p.x2) < farSegmentEnd && std::fabs(p.y1) < farSegmentEnd && std::fabs(p.y2) < farSegmentEnd;
}
// Sets to `step` the cells still -1 (one a pixel, `stride` a row, the first
// that of column 0 of row rowFrom) of the pixels in the rows [rowFrom,
// rowTo] and the columns below `width` that the segment covers whole;
// returns how many it set. Found with a margin, so that every pixel marked
// surely is covered (pixels near the edge of full coverage may be left
// out). Marked from the last step back, a cell ends with the last step
// that covers it.
std::size_t markSegmentCovered(const PreparedSegment &segment, int rowFrom, int rowTo, std::int32_t *cells,
                               qsizetype stride, int width, std::int32_t step);

// Whether a solid opaque pen on 32-bit pixels paints several pixels at a
// time where the processor can (on by default); off, every pixel takes the
// pixel loop. Both give the same bytes; the tests compare them.
void setVectorLinePainting(bool on);
bool vectorLinePainting();
