#include "render/ezline.h"

#include "render/deferredpainting.h"
#include "render/drawcontext.h"
#include "render/ezlinerows.h"
#include "render/linecoverage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace {

using std::numbers::pi;
// The slope of a vertical direction.
constexpr double verticalSlope = 1e30;

double slopeOf(double dx, double dy) { return dx == 0.0 ? verticalSlope : dy / dx; }
int signOf(double v) { return v >= 0.0 ? 1 : -1; }

// The slope of the joint line between a segment of slope a and its
// neighbour of slope b; sx, sy are the signs of the neighbour's x and y
// steps, sa the sign of the segment's y step.
double jointSlope(double a, double b, int sx, int sy, int sa)
{
    double thetaB = std::atan(b) + 2.0 * pi - (sx == -1 ? pi : 0.0);
    if (b >= verticalSlope)
        thetaB = sy == -1 ? 1.5 * pi : -1.5 * pi;
    double thetaA = std::atan(a) + 2.0 * pi;
    if (a >= verticalSlope)
        thetaA = sa == -1 ? 1.5 * pi : -1.5 * pi;
    const double m = (thetaA + thetaB) / 2.0 + (a > 0.0 ? pi / 2.0 : 0.0);
    return std::tan(m);
}

bool paintsWithStyle(Qt::PenStyle style)
{
    return style == Qt::SolidLine || style == Qt::DashLine || style == Qt::DotLine || style == Qt::DashDotLine ||
           style == Qt::DashDotDotLine;
}

// The painter's mode for the same raster operation (pmNop has none).
QPainter::CompositionMode compositionOf(RasterPenMode mode)
{
    switch (mode) {
    case RasterPenMode::pmBlack: return QPainter::RasterOp_ClearDestination;
    case RasterPenMode::pmWhite: return QPainter::RasterOp_SetDestination;
    case RasterPenMode::pmNot: return QPainter::RasterOp_NotDestination;
    case RasterPenMode::pmNotCopy: return QPainter::RasterOp_NotSource;
    case RasterPenMode::pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case RasterPenMode::pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case RasterPenMode::pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case RasterPenMode::pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case RasterPenMode::pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case RasterPenMode::pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case RasterPenMode::pmMask: return QPainter::RasterOp_SourceAndDestination;
    case RasterPenMode::pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case RasterPenMode::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case RasterPenMode::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Whether the side flag of a joint line of slope m is inverted, for a
// segment of slope k whose end points were exchanged or not.
bool invertsFlag(double m, double k, bool exchanged)
{
    bool invert = false;
    if (exchanged) {
        if (k != 0.0 && k < verticalSlope && m > -1.0 / k)
            invert = !invert;
    } else if (m <= 0.0) {
        if (k != 0.0 && k > m)
            invert = !invert;
        if (k < 0.0)
            invert = !invert;
    } else {
        if (k <= 0.0)
            invert = !invert;
        if (k > m)
            invert = !invert;
    }
    return invert;
}

}  // namespace

// The pixel rows of the image and how its pixels hold blue, green and red:
// as one 32-bit word 0xAARRGGBB, or as three bytes at the given offsets.
struct TEZLine::Target {
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0, height = 0;
    bool wordPixels = false;
    int blue = 0, green = 0, red = 0;

    bool open(QImage *image)
    {
        if (!image || image->isNull())
            return false;
        switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            wordPixels = true;
            break;
        case QImage::Format_RGB888:
            red = 0, green = 1, blue = 2;
            break;
        case QImage::Format_BGR888:
            blue = 0, green = 1, red = 2;
            break;
        default:
            return false;
        }
        // While a painter is active on the image it paints into the image's
        // present buffer; bits() could detach the image from that buffer
        // (when it is shared), so the painter's buffer itself is written.
        bits = image->paintingActive() ? const_cast<uchar *>(image->constBits()) : image->bits();
        bytesPerLine = image->bytesPerLine();
        width = image->width();
        height = image->height();
        return bits != nullptr;
    }
};

// A segment as the joint painter hands it to the segment painter.
struct TEZLine::Segment {
    QPoint p1, p2;
    bool freeStart = true, freeEnd = true;
    double startSlope = 0.0, endSlope = 0.0;
    double k = 0.0;  // slope of p2 - p1
};

void TEZLine::SetProp(QRgb Color, double LineWidth, double Transparancy, double StartDistance, bool AntiAlias,
                      bool CutOff, Qt::PenStyle PenStyle, RasterPenMode PenMode)
{
    FColor = Color;
    FWidth = LineWidth;
    FTrans = Transparancy;
    FStartDis = StartDistance;
    FAA = AntiAlias;
    FCutOff = CutOff;
    FPenS = PenStyle;
    FPenM = PenMode;
}

double TEZLine::PolyLine(std::span<const QPoint> Arr, QImage *Bitmap)
{
    Target target;
    if (!target.open(Bitmap))
        return FStartDis;
    const std::size_t n = Arr.size();
    if (n < 2)
        return FStartDis;
    if (!FAA) {
        // The painter of the image draws the polyline aliased.
        if (FPenM == RasterPenMode::pmNop || Bitmap->paintingActive())
            return FStartDis;
        DrawCanvas canvas(*Bitmap);
        canvas.setPenColor(FColor | 0xFF000000u);
        canvas.setPenWidth(int(FWidth));
        canvas.setPenStyle(FPenS);
        canvas.painter().setCompositionMode(compositionOf(FPenM));
        canvas.polyline(Arr);
        return FStartDis;
    }
    if (n == 2)
        return jointSegment(target, nullptr, Arr[0], Arr[1], nullptr, FStartDis);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPoint *before = i > 0 ? &Arr[i - 1] : nullptr;
        const QPoint *after = i + 2 < n ? &Arr[i + 2] : nullptr;
        FStartDis = jointSegment(target, before, Arr[i], Arr[i + 1], after, FStartDis);
    }
    return FStartDis;
}

double TEZLine::PolyPolyLine(std::span<const QPoint> Arr, std::span<const int> POLY, QImage *Bitmap)
{
    Target target;
    if (!target.open(Bitmap))
        return FStartDis;
    std::size_t s = 0;
    for (const int size : POLY) {
        if (s >= Arr.size())
            break;
        const std::size_t m = std::min(std::size_t(std::max(size, 0)), Arr.size() - s);
        const QPoint *ring = Arr.data() + s;
        s += m;
        if (m < 2)
            continue;
        for (std::size_t i = 0; i + 1 < m; ++i) {
            const QPoint *before = i > 0 ? &ring[i - 1] : nullptr;
            const QPoint *after = i + 2 < m ? &ring[i + 2] : nullptr;
            FStartDis = jointSegment(target, before, ring[i], ring[i + 1], after, FStartDis);
        }
        // The closing segment, joined to the ring's last-but-one point and
        // to its second point.
        jointSegment(target, &ring[m - 2], ring[m - 1], ring[0], &ring[1], FStartDis);
    }
    return FStartDis;
}

double TEZLine::jointSegment(const Target &target, const QPoint *P0, const QPoint &P1, const QPoint &P2,
                             const QPoint *P3, double D)
{
    Segment seg;
    seg.p1 = P1;
    seg.p2 = P2;
    seg.k = slopeOf(double(P2.x()) - P1.x(), double(P2.y()) - P1.y());
    const int sa = signOf(double(P2.y()) - P1.y());
    seg.freeStart = P0 == nullptr;
    seg.freeEnd = P3 == nullptr;
    // Without cut-off both ends are free and the joint lines are not needed.
    if (!FCutOff)
        return paintSegment(target, seg, D);
    if (P0) {
        const double dx = double(P1.x()) - P0->x(), dy = double(P1.y()) - P0->y();
        seg.startSlope = jointSlope(seg.k, slopeOf(dx, dy), signOf(dx), signOf(dy), sa);
    }
    if (P3) {
        const double dx = double(P3->x()) - P2.x(), dy = double(P3->y()) - P2.y();
        seg.endSlope = jointSlope(seg.k, slopeOf(dx, dy), signOf(dx), signOf(dy), sa);
    }
    return paintSegment(target, seg, D);
}

double TEZLine::paintSegment(const Target &target, const Segment &seg, double D)
{
    PreparedSegment prepared;
    const double result = prepareSegment(target, seg, D, prepared);
    if (prepared.rowFirst > prepared.rowLast)
        return result;
    if (!deferSegment(prepared))
        paintSegmentRows(prepared, prepared.rowFirst, prepared.rowLast);
    return result;
}

double TEZLine::prepareSegment(const Target &target, const Segment &seg, double D, PreparedSegment &out)
{
    double x1 = seg.p1.x(), y1 = seg.p1.y(), x2 = seg.p2.x(), y2 = seg.p2.y();
    const double L = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const double result = D + L;
    if (!FAA || FWidth < 0.01 || FPenM == RasterPenMode::pmNop || !paintsWithStyle(FPenS) || !(FTrans > 0.0))
        return result;
    const double w = FWidth < 1.0 ? 2.0 * FWidth - 1.0 : FWidth;

    // Segments wholly outside the image widened by the margin.
    const double margin = std::rint(w / 2.0 + 2.0);
    const double right = target.width + margin, bottom = target.height + margin;
    if ((x1 >= right && x2 >= right) || (x1 < -margin && x2 < -margin) || (y1 >= bottom && y2 >= bottom) ||
        (y1 < -margin && y2 < -margin))
        return result;

    // The joints lie on the points as the caller gave them.
    JointLine startJoint{x1, y1, seg.startSlope};
    JointLine endJoint{x2, y2, seg.endSlope};

    // Rows run downwards: the segment is turned so that y1 <= y2 (and a
    // horizontal one runs right to left).
    const bool exchanged = (x1 >= x2 && y1 > y2) || (x1 <= x2 && y1 >= y2);
    if (exchanged) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const bool cut = FCutOff;
    const bool freeStart = seg.freeStart || !cut, freeEnd = seg.freeEnd || !cut;
    const double k = seg.k;
    if (!freeStart)
        startJoint.invert = invertsFlag(startJoint.m, k, exchanged);
    if (!freeEnd)
        endJoint.invert = invertsFlag(endJoint.m, k, exchanged);

    // The band reaches one pixel beyond the nominal half width on each
    // side; the scan box is the segment's box widened by the reach, cut to
    // the image less the reach.
    const double B = w + 2.0;
    const double halfB = B / 2.0;
    const int reach = int(halfB + 1.0);
    const int xLo = reach, xHi = target.width - reach - 1;
    const int yLo = reach, yHi = target.height - reach - 1;
    if (xHi < xLo || yHi < yLo)
        return result;
    const auto clampX = [&](double x) { return int(std::clamp(x, double(xLo), double(xHi))); };
    const auto clampY = [&](double y) { return int(std::clamp(y, double(yLo), double(yHi))); };

    PreparedSegment &p = out;
    p.bits = target.bits;
    p.bytesPerLine = target.bytesPerLine;
    p.wordPixels = target.wordPixels;
    p.blue = target.blue;
    p.green = target.green;
    p.red = target.red;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2, p.L = L, p.D = D;
    p.exchanged = exchanged;
    p.exchangedForm = exchanged && k < verticalSlope;
    p.freeStart = freeStart;
    p.freeEnd = freeEnd;
    p.startJoint = startJoint;
    p.endJoint = endJoint;
    p.B = B;
    p.halfB = halfB;
    p.sqrHalfB = halfB * halfB;
    p.point = L == 0.0;
    // Per pixel: Pdis = (dx1 Yba - dy1 Xba) / L, r = (dx1 Xba + dy1 Yba) / L².
    const double Xba = x2 - x1, Yba = y2 - y1, sqrL = L * L;
    p.YbaByL = p.point ? 0.0 : Yba / L;
    p.XbaByL = p.point ? 0.0 : Xba / L;
    p.XbaBySqrL = p.point ? 0.0 : Xba / sqrL;
    p.YbaBySqrL = p.point ? 0.0 : Yba / sqrL;
    p.rowFirst = std::max(clampY(y1) - reach, yLo);
    p.rowLast = std::min(clampY(y2) + reach, yHi);
    p.colLo = std::max(clampX(std::min(x1, x2)) - reach, xLo);
    p.colHi = std::min(clampX(std::max(x1, x2)) + reach, xHi);
    p.penBlue = qBlue(FColor);
    p.penGreen = qGreen(FColor);
    p.penRed = qRed(FColor);
    p.mode = FPenM;
    p.style = FPenS;
    p.opacity = FTrans;
    // A solid opaque pen blends with the coverage itself; so does a dashed
    // one where its pattern leaves the whole segment, and where it leaves
    // none of it nothing is painted.
    p.plainPen = FPenS == Qt::SolidLine && FTrans == 1.0;
    if (FPenS != Qt::SolidLine && FTrans == 1.0) {
        const double slack = 1e-6 * (std::fabs(D) + L + halfB + 1.0);
        const DashShare share = dashShareOver(FPenS, D - halfB - slack, D + L + halfB + slack);
        if (share == DashShare::None)
            p.rowLast = p.rowFirst - 1;
        p.plainPen = share == DashShare::All;
    }
    // The coverage table (and the sine table) exist before a band thread reads them.
    edgeCoverage();
    return result;
}

