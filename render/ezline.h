#pragma once
// The line painter of the map: wide, anti-aliased polylines and closed rings
// painted straight into the pixel rows of an image, with a pen colour, a
// width in pixels (fractions allowed), a dash style, a raster pen mode, an
// opacity and clean joints between consecutive segments.
//
// With "Linje &kantudjævning" (RedrawSettings::antialias) on, the full redraw hands
// every line and every area outline to the one instance EZLine: it sets the
// pen with SetProp and draws with PolyLine (lines, areas without holes) or
// PolyPolyLine (areas with holes) onto the map image.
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
// never detaches it. GUI thread only.

#include "render/linecoverage.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <Qt>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

class DrawCanvas;

// How the pen byte Q meets the pixel byte P (the raster operations of a
// Windows pen): pmBlack 0, pmWhite 255, pmNop P (the pixel is left alone),
// pmNot not P, pmCopy Q, pmNotCopy not Q, pmMergePenNot Q or not P,
// pmMaskPenNot Q and not P, pmMergeNotPen not Q or P, pmMaskNotPen not Q
// and P, pmMerge Q or P, pmNotMerge not (Q or P), pmMask Q and P, pmNotMask
// not (Q and P), pmXor Q xor P, pmNotXor not (Q xor P).
enum class RasterPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

// Working values of the last segment made ready for painting: L (length),
// sqrL (L²), Yab (y1 - y2), Yba (y2 - y1), Xba (x2 - x1). Rdis, Pdis,
// Rreal and E are not used: a segment's pixels may be painted later, band
// by band.
struct TEZAV {
    double Rdis = 0.0, Pdis = 0.0, Rreal = 0.0, L = 0.0, sqrL = 0.0, Yab = 0.0, Yba = 0.0, Xba = 0.0, E = 0.0;
};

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
    // One segment with the joint slopes worked out; the new distance.
    double paintSegment(const Target &target, const Segment &segment, double D);

public:
    struct Prepared;
    // What a segment's pixels need with the current pen (its rows empty
    // when nothing is painted); the new distance.
    double prepareSegment(const Target &target, const Segment &segment, double D, Prepared &out);
    // The segment's pixels in the rows [rowFrom, rowTo]; rows are painted
    // the same in any split, so that bands of an image can be painted on
    // threads of their own.
    static void paintRows(const Prepared &segment, int rowFrom, int rowTo);
    // Where later work of a batch covers pixels whole: per pixel of the
    // rows from rowFrom (`stride` cells a row), the last step of the batch
    // that covers it whole, -1 for none. A segment of step `step` leaves
    // the pixels of a later step alone: such a step writes the pixel's
    // colour without regard to what was there, and segments never change
    // alpha, so the pixel comes out the same.
    struct LaterCover {
        const std::int32_t *lastCover = nullptr;
        qsizetype stride = 0;
        int rowFrom = 0;
        std::int32_t step = 0;
    };
    // The segment's pixels in the rows [rowFrom, rowTo] that no later step
    // covers whole.
    static void paintRows(const Prepared &segment, int rowFrom, int rowTo, const LaterCover &later);
    // Whether the segment can cover pixels whole: a solid, opaque pmCopy
    // pen on 32-bit pixels with free ends, wide enough for full coverage
    // (a line of one pixel has none), which sets the colour of such a pixel
    // whatever it held.
    static bool coversWhole(const Prepared &segment);
    // Sets to `step` the cells still -1 (one a pixel, `stride` a row, the
    // first that of column 0 of row rowFrom) of the pixels in the rows
    // [rowFrom, rowTo] and the columns below `width` that the segment
    // covers whole; returns how many it set. Found with a margin, so that
    // every pixel marked surely is covered (pixels near the edge of full
    // coverage may be left out). Marked from the last step back, a cell
    // ends with the last step that covers it.
    static std::size_t markCovered(const Prepared &segment, int rowFrom, int rowTo, std::int32_t *cells,
                                   qsizetype stride, int width, std::int32_t step);
    // Whether a solid opaque pen on 32-bit pixels paints several pixels at
    // a time where the processor can (on by default); off, every pixel
    // takes the pixel loop. Both give the same bytes; the tests compare
    // them.
    static void setVectorPainting(bool on);
    static bool vectorPainting();

private:

    TEZAV EZAV;
    QRgb FColor = 0xFFFF0000u;
    double FWidth = 2.0;
    bool FAA = true;
    Qt::PenStyle FPenS = Qt::SolidLine;
    RasterPenMode FPenM = RasterPenMode::pmCopy;
    double FTrans = 1.0;
    double FStartDis = 0.0;
    bool FCutOff = true;
};

// The main window's line painter, shared by the full redraw.
extern TEZLine EZLine;

class PixelStamp;

// Deferred painting of one image: while it is on, the segments every line
// painter paints onto that image, and the stamps and pixels a canvas sets
// down on it, are kept in their order instead of painted. Kept work is
// painted in batches: the image is cut into bands of rows, and the bands
// are painted on several threads, each painting in its band everything
// kept in the order it was kept. A pixel therefore comes out as if
// everything had been painted at once, and a band stays in the processor's
// cache while it is painted. Segments far outside the image are clipped to
// the rows and columns where they can paint.
//
// When kept work reaches a limit, it is handed to the band threads and the
// caller goes on keeping the next batch while they paint; the next batch
// waits for the one before it. Everything kept is painted, and waited for,
// when anything else is drawn on the image (every drawing call of a
// DrawCanvas on it paints what is kept first) and when deferral ends. The caller
// touches the image's pixels only when nothing is being painted
// (hasDeferredPainting false, or in DeferredPaintingHooks::allPainted).
// Called on the GUI thread (the bands are the painter's own threads).
//
// Starts deferring on the image (nullptr: stops), painting what was kept
// for another image first.
void deferPaintingOn(QImage *image);
// Paints everything kept and waits for it (deferral stays on).
void paintDeferred();
// Whether work for some image is kept or being painted; for this image.
bool hasDeferredPainting();
bool hasDeferredPaintingFor(const QImage &image);
// What the caller of the deferred painting is told while it waits for the
// band threads.
struct DeferredPaintingHooks {
    // Called every few hundredths of a second while the caller waits (a
    // batch begun is always painted whole).
    std::function<void()> whileWaiting;
    // Called when a batch is done and nothing is being painted: the image
    // may be read (shown as far as it is drawn).
    std::function<void()> allPainted;
};
// Installs the hooks (empty: none). What a hook throws comes out of the
// call that waited, once the batch it waited for is painted.
void setDeferredPaintingHooks(DeferredPaintingHooks hooks);
// Keeps the stamp set down at (x, y), or its one pixel: true when the image
// is the one deferred and the stamp lies wholly on it (as PixelStamp::setDown
// would set it down); false, and nothing kept, otherwise.
bool deferStamp(const QImage &image, const PixelStamp &stamp, int x, int y);
bool deferPixel(const QImage &image, int x, int y, QRgb color);

// The pen of the redraw's anti-aliased lines and outlines, taken from the
// canvas's pen: its colour, width (0 counts as the 1 pixel it draws) and
// style, opaque, dash phase 0, cut-off off, pmCopy. A pen without colour
// paints nothing.
void setOutlinePen(TEZLine &line, const DrawCanvas &canvas);

// EZLine back to its defaults. For tests.
void resetEZLine();
