#pragma once
// The line painter of the map: wide, anti-aliased polylines and closed rings
// painted straight into the pixel rows of an image, with a pen colour, a
// width in pixels (fractions allowed), a dash style, a raster pen mode, an
// opacity and clean joints between consecutive segments.
//
// With "Linje &kantudjævning" (RedrawSettings::antialias) on, the full redraw hands
// every line and every area outline to a line painter with the pen of its
// canvas (render/outlinepen.h), which draws with PolyLine (lines, areas
// without holes) or PolyPolyLine (areas with holes) onto the map image.
//
// How a pixel is painted: its distance d from the segment (from the nearer
// end point beyond the ends, which gives round ends) sets its coverage in a
// band B = w + 2 pixels wide (w the nominal width, 2 x width - 1 below one
// pixel): full where d <= w/2 - 0.5, fading with a sine to nothing at
// w/2 + 1. The dash style scales the coverage by the position along the
// line, the opacity scales it again, and the pixel's blue, green and red
// bytes become (R x a + P x (255 - a)) div 256, where R is the raster result
// of the pen and pixel bytes and a the opacity 0..255 (so a full-coverage
// pixel of pen byte 255 is written as 254). Alpha is left as it is.
//
// With cut-off on, consecutive segments are cut along a joint line through
// their common point (the bisector of their angle), so that every pixel of
// a joint is painted once, by the nearer segment; with it off every segment
// has round ends and the ends overlap. (The joint line is a whole line: at
// a turn of nearly 180 degrees it runs along both segments, and a short
// segment leaves the part of a long one beyond its end half painted.)
//
// Pixels closer to the image border than the reach trunc(w/2 + 2) of the
// line are never painted (the scan box is the image less the reach).
//
// Targets: QImage in Format_RGB32, Format_ARGB32, Format_ARGB32_Premultiplied,
// Format_RGB888 or Format_BGR888; nothing is painted on other formats. The
// painter may write into an image while a QPainter is active on it (the
// redraw's canvas): it writes into the very buffer the painter paints on and
// never detaches it. While painting is deferred on the image
// (render/deferredpainting.h), the segments are kept and painted later, in
// bands on several threads (render/ezlinerows.h paints their rows). GUI
// thread only.

#include "render/rasterpenmode.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <Qt>

#include <span>

struct PreparedSegment;

class TEZLine {
public:
    // Red pen of width 2, anti-aliased, solid, pmCopy, opaque, start
    // distance 0, cut-off on.
    TEZLine() = default;

    // All pen fields at once. The colour's alpha is not used. Transparancy
    // is the opacity factor (1.0 opaque; a pixel's opacity, coverage x dash
    // factor x opacity factor, is held within 0..255); StartDistance the
    // dash phase in pixels. The pen style's Qt::SolidLine stands for both the solid and
    // the inside-frame Windows pen; Qt::NoPen is the clear pen.
    void SetProp(QRgb Color, double LineWidth, double Transparancy, double StartDistance, bool AntiAlias,
                 bool CutOff, Qt::PenStyle PenStyle, RasterPenMode PenMode);

    // The open polyline through the points. Two points: one segment with
    // round ends, StartDistance unchanged. Three or more: joined segments,
    // StartDistance advanced by the length of each. Returns the running
    // distance (StartDistance + the length drawn); StartDistance itself
    // when the image is missing or empty or there are fewer than two
    // points. With anti-aliasing off the polyline is drawn by a QPainter in
    // a pen of width trunc(LineWidth) (which needs the image not to be
    // painted on already) and StartDistance is returned.
    double PolyLine(std::span<const QPoint> Arr, QImage *Bitmap);

    // Closed rings one after another in Arr, ring k of POLY[k] points; the
    // first segment of a ring has a free start, the closing segment from
    // the ring's last point back to its first is added and joined to the
    // ring's second point. StartDistance advances over every segment but
    // the closing ones, which continue it. Points past the rings, and
    // rings past the points, are left out. With anti-aliasing off nothing
    // is painted, but the distance advances all the same; without a
    // paintable image nothing happens. Returns StartDistance.
    double PolyPolyLine(std::span<const QPoint> Arr, std::span<const int> POLY, QImage *Bitmap);

    QRgb LineColor() const { return FColor; }
    void setLineColor(QRgb color) { FColor = color; }
    double LineWidth() const { return FWidth; }
    void setLineWidth(double width) { FWidth = width; }
    bool AntiAlias() const { return FAA; }
    void setAntiAlias(bool on) { FAA = on; }
    Qt::PenStyle PenStyle() const { return FPenS; }
    void setPenStyle(Qt::PenStyle style) { FPenS = style; }
    RasterPenMode PenMode() const { return FPenM; }
    void setPenMode(RasterPenMode mode) { FPenM = mode; }
    double PenTransparency() const { return FTrans; }
    void setPenTransparency(double opacity) { FTrans = opacity; }
    double StartDistance() const { return FStartDis; }
    void setStartDistance(double distance) { FStartDis = distance; }
    bool UseCutoff() const { return FCutOff; }
    void setUseCutoff(bool on) { FCutOff = on; }

private:
    struct Target;
    struct Segment;

    // One segment P1-P2 between its optional neighbours P0 and P3 (nullptr:
    // a free end), starting at the running distance D; the new distance.
    double jointSegment(const Target &target, const QPoint *P0, const QPoint &P1, const QPoint &P2,
                        const QPoint *P3, double D);
    // One segment with the joint slopes worked out, painted at once or kept
    // for the band threads (render/deferredpainting.h); the new distance.
    double paintSegment(const Target &target, const Segment &segment, double D);
    // What a segment's pixels need with the current pen (its rows empty
    // when nothing is painted; render/ezlinerows.h); the new distance.
    double prepareSegment(const Target &target, const Segment &segment, double D, PreparedSegment &out);

    QRgb FColor = 0xFFFF0000u;
    double FWidth = 2.0;
    bool FAA = true;
    Qt::PenStyle FPenS = Qt::SolidLine;
    RasterPenMode FPenM = RasterPenMode::pmCopy;
    double FTrans = 1.0;
    double FStartDis = 0.0;
    bool FCutOff = true;
};
