#include "render/ezline.h"

#include "core/fastsincos.h"
#include "engine/parallelpieces.h"
#include "platform/usablecpus.h"
#include "render/drawcontext.h"
#include "render/ezlinesegment.h"
#include "render/linecoverage.h"
#include "render/pixelstamp.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <exception>
#include <future>
#include <memory>
#include <numbers>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

TEZLine EZLine;

void resetEZLine() { EZLine = TEZLine(); }

void setOutlinePen(TEZLine &line, const DrawCanvas &canvas)
{
    const bool colored = qAlpha(canvas.penColor()) != 0;
    const double width = colored ? std::max(canvas.penWidth(), 1) : 0.0;
    line.SetProp(canvas.penColor(), width, 1.0, 0.0, true, false, canvas.penStyle(), RasterPenMode::pmCopy);
}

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

namespace {

// The work kept while painting is deferred, in its order.
struct DeferredWork {
    enum class Kind { segment, stamp, pixel };
    struct Step {
        Kind kind;
        std::size_t index;
        int rowFirst, rowLast;
    };
    struct KeptStamp {
        PixelStamp stamp;
        int x, y;
    };
    struct KeptPixel {
        int x, y;
        QRgb color;
    };
    std::vector<Step> steps;
    std::vector<TEZLine::Prepared> segments;
    std::vector<KeptStamp> stamps;
    std::vector<KeptPixel> pixels;
    // Some segment kept covers pixels whole.
    bool covering = false;
    // The last step that covers each pixel of the image whole, room for the
    // band painters (kept with the room of the vectors).
    std::unique_ptr<std::int32_t[]> lastCover;
    std::size_t lastCoverSize = 0;
    bool empty() const { return steps.empty(); }
    // Empty, keeping the room of its vectors.
    void clear()
    {
        steps.clear();
        segments.clear();
        stamps.clear();
        pixels.clear();
        covering = false;
    }
};

// The image painting is deferred on, and the work kept for it.
struct DeferredTarget {
    QImage *image = nullptr;
    // The pixel rows of the image as the painters write them.
    uchar *bits = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
    DeferredWork kept;
};
DeferredTarget deferred;
DeferredPaintingHooks deferredHooks;
// The work of the last batch painted, emptied: the next batch is kept in
// its room, so that a long drawing does not take fresh memory (and clear
// it page by page) for every batch.
DeferredWork spareWork;

// Kept steps beyond which they are handed to the band painters (bounds the
// memory kept, and the time the caller waits for a batch).
constexpr std::size_t deferredLimit = std::size_t(1) << 15;
// Rows of a band: a band of a map image stays in a processor's cache
// (bandBytes of it at most), and each thread gets bandsPerThread bands or
// more, so that the threads finish about together. Within that, the
// fewer bands the better: each segment is taken up again in every band it
// crosses.
constexpr int fewestBandRows = 32, mostBandRows = 128, bandsPerThread = 4;
constexpr qsizetype bandBytes = qsizetype(512) << 10;

int bandRowsFor(int height, qsizetype stride, unsigned threads)
{
    const int forThreads = height / int(std::max(1u, threads) * bandsPerThread);
    const int forCache = int(std::min<qsizetype>(mostBandRows, bandBytes / std::max<qsizetype>(stride, 1)));
    return std::clamp(std::min(forThreads, forCache), fewestBandRows, mostBandRows);
}
// Segments in a row that mark nothing new after which a band's pixels
// covered whole are not looked for further back.
constexpr int fruitlessCoverLimit = 64;
// How often the caller waiting for the band painters is handed back.
constexpr auto waitSlice = std::chrono::milliseconds(20);

// A batch of kept work being painted on the band threads while the caller
// keeps the next one.
struct BandBatch {
    DeferredWork work;
    uchar *bits = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
    int bandRows = fewestBandRows;
    std::promise<void> done;

    // Of a map with many lines most pixels are painted over many times:
    // the band's pixels that a step covers whole are found first, and a
    // segment leaves the pixels a later step covers whole alone.
    void paintBand(std::size_t band) const
    {
        const int from = int(band) * bandRows, to = std::min(height - 1, from + bandRows - 1);
        const bool covers = work.covering && width > 0;
        std::int32_t *const lastCover = covers ? work.lastCover.get() + std::size_t(from) * std::size_t(width) : nullptr;
        if (covers) {
            // Marked from the last step back; once that many segments in a
            // row have marked nothing new, the band is as covered as it gets
            // (earlier segments would only mark what later ones leave, and
            // leaving a pixel unmarked only means painting it).
            std::fill(lastCover, lastCover + std::size_t(to - from + 1) * std::size_t(width), -1);
            int fruitless = 0;
            for (std::size_t s = work.steps.size(); s-- > 0 && fruitless < fruitlessCoverLimit;) {
                const DeferredWork::Step &step = work.steps[s];
                if (step.kind != DeferredWork::Kind::segment || step.rowLast < from || step.rowFirst > to)
                    continue;
                const TEZLine::Prepared &segment = work.segments[step.index];
                if (!TEZLine::coversWhole(segment))
                    continue;
                if (TEZLine::markCovered(segment, from, to, lastCover, width, width, std::int32_t(s)) > 0)
                    fruitless = 0;
                else
                    ++fruitless;
            }
        }
        for (std::size_t s = 0; s < work.steps.size(); ++s) {
            const DeferredWork::Step &step = work.steps[s];
            if (step.rowLast < from || step.rowFirst > to)
                continue;
            switch (step.kind) {
            case DeferredWork::Kind::segment:
                if (covers)
                    TEZLine::paintRows(work.segments[step.index], from, to,
                                       TEZLine::LaterCover{lastCover, width, from, std::int32_t(s)});
                else
                    TEZLine::paintRows(work.segments[step.index], from, to);
                break;
            case DeferredWork::Kind::stamp: {
                const DeferredWork::KeptStamp &kept = work.stamps[step.index];
                kept.stamp.setDownRows(bits, stride, kept.x, kept.y, from, to);
                break;
            }
            case DeferredWork::Kind::pixel: {
                const DeferredWork::KeptPixel &kept = work.pixels[step.index];
                reinterpret_cast<QRgb *>(bits + kept.y * stride)[kept.x] = kept.color;
                break;
            }
            }
        }
    }
    std::size_t bands() const { return std::size_t((height + bandRows - 1) / bandRows); }
    // Every band, on several threads; returns when all are painted.
    void paintAll() const
    {
        const std::size_t count = bands();
        // Each band is painted once, by whichever thread takes it first.
        std::vector<std::atomic<bool>> taken(count);
        const auto once = [&](std::size_t band) {
            if (!taken[band].exchange(true))
                paintBand(band);
        };
        try {
            spreadOverThreads(count, platform::usableCpus(), once);
        } catch (...) {
            // No thread could be started: the bands left are painted here.
        }
        for (std::size_t band = 0; band < count; ++band)
            once(band);
    }
};

// The batch in flight, the thread that leads its painting and its end.
std::unique_ptr<BandBatch> inFlight;
std::thread inFlightLead;
std::future<void> inFlightDone;
// A hook is running: it is not called again from within itself.
bool inHook = false;

// Calls the hook unless one is running or failed already; keeps what it
// throws.
void callHook(const std::function<void()> &hook, std::exception_ptr &failure)
{
    if (inHook || failure || !hook)
        return;
    inHook = true;
    try {
        hook();
    } catch (...) {
        failure = std::current_exception();
    }
    inHook = false;
}

// Waits until the batch in flight is painted, handing the caller back now
// and then; then nothing is being painted. What the hook throws is thrown
// once the batch is painted; a call made from within the hook may finish
// the batch itself.
void finishInFlight()
{
    std::exception_ptr failure;
    while (inFlight && inFlightDone.wait_for(waitSlice) != std::future_status::ready)
        callHook(deferredHooks.whileWaiting, failure);
    if (inFlight) {
        if (inFlightLead.joinable())
            inFlightLead.join();
        spareWork = std::move(inFlight->work);
        spareWork.clear();
        inFlight.reset();
        callHook(deferredHooks.allPainted, failure);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Hands the kept work to the band painters, once the batch before it is
// painted; the caller goes on at once.
void launchKept()
{
    while (inFlight)
        finishInFlight();
    if (deferred.kept.empty())
        return;
    auto batch = std::make_unique<BandBatch>();
    std::swap(batch->work, deferred.kept);
    std::swap(deferred.kept, spareWork);
    batch->bits = deferred.bits;
    batch->stride = deferred.stride;
    batch->width = deferred.width;
    batch->height = deferred.height;
    batch->bandRows = bandRowsFor(deferred.height, deferred.stride, platform::usableCpus());
    const std::size_t pixels = std::size_t(deferred.width) * std::size_t(std::max(deferred.height, 0));
    if (batch->work.covering && batch->work.lastCoverSize < pixels) {
        batch->work.lastCover = std::make_unique_for_overwrite<std::int32_t[]>(pixels);
        batch->work.lastCoverSize = pixels;
    }
    BandBatch &work = *batch;
    inFlightDone = work.done.get_future();
    try {
        inFlightLead = std::thread([&work] {
            work.paintAll();
            work.done.set_value();
        });
    } catch (const std::system_error &) {
        // No thread to lead it: painted here.
        work.paintAll();
        work.done.set_value();
    }
    inFlight = std::move(batch);
}

void keepStep(DeferredWork::Kind kind, std::size_t index, int rowFirst, int rowLast)
{
    if (deferred.kept.steps.capacity() == 0)
        deferred.kept.steps.reserve(deferredLimit);
    deferred.kept.steps.push_back({kind, index, rowFirst, rowLast});
    if (deferred.kept.steps.size() >= deferredLimit)
        launchKept();
}

}  // namespace

void setDeferredPaintingHooks(DeferredPaintingHooks hooks) { deferredHooks = std::move(hooks); }

void deferPaintingOn(QImage *image)
{
    paintDeferred();
    deferred.image = nullptr;
    deferred.bits = nullptr;
    if (image == nullptr || image->isNull()) {
        // The room kept for batches goes back with the deferral.
        deferred.kept = DeferredWork();
        spareWork = DeferredWork();
        return;
    }
    deferred.image = image;
    deferred.bits = image->paintingActive() ? const_cast<uchar *>(image->constBits()) : image->bits();
    deferred.stride = image->bytesPerLine();
    deferred.width = image->width();
    deferred.height = image->height();
}

bool hasDeferredPainting() { return !deferred.kept.empty() || inFlight != nullptr; }

bool hasDeferredPaintingFor(const QImage &image) { return &image == deferred.image && hasDeferredPainting(); }

void paintDeferred()
{
    launchKept();
    while (inFlight)
        finishInFlight();
}

bool deferStamp(const QImage &image, const PixelStamp &stamp, int x, int y)
{
    if (&image != deferred.image || !stamp.fits(image, x, y))
        return false;
    deferred.kept.stamps.push_back({stamp, x, y});
    keepStep(DeferredWork::Kind::stamp, deferred.kept.stamps.size() - 1, y + stamp.top(), y + stamp.bottom());
    return true;
}

bool deferPixel(const QImage &image, int x, int y, QRgb color)
{
    const QImage::Format format = image.format();
    if (&image != deferred.image || qAlpha(color) != 255 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) || x < 0 || y < 0 ||
        x >= image.width() || y >= image.height())
        return false;
    deferred.kept.pixels.push_back({x, y, color});
    keepStep(DeferredWork::Kind::pixel, deferred.kept.pixels.size() - 1, y, y);
    return true;
}

double TEZLine::paintSegment(const Target &target, const Segment &seg, double D)
{
    Prepared prepared;
    const double result = prepareSegment(target, seg, D, prepared);
    if (prepared.rowFirst > prepared.rowLast)
        return result;
    if (deferred.image != nullptr && target.bits == deferred.bits) {
        // A batch holds deferredLimit steps at most: its room is taken at
        // once rather than grown (and copied) step by step.
        if (deferred.kept.segments.capacity() == 0)
            deferred.kept.segments.reserve(deferredLimit);
        deferred.kept.segments.push_back(prepared);
        deferred.kept.covering = deferred.kept.covering || coversWhole(prepared);
        keepStep(DeferredWork::Kind::segment, deferred.kept.segments.size() - 1, prepared.rowFirst,
                 prepared.rowLast);
    } else
        paintRows(prepared, prepared.rowFirst, prepared.rowLast);
    return result;
}

double TEZLine::prepareSegment(const Target &target, const Segment &seg, double D, Prepared &out)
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

    EZAV.L = L;
    EZAV.sqrL = L * L;
    EZAV.Yab = y1 - y2;
    EZAV.Yba = y2 - y1;
    EZAV.Xba = x2 - x1;

    Prepared &p = out;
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
    // A solid opaque pen blends with the coverage itself.
    p.plainPen = FPenS == Qt::SolidLine && FTrans == 1.0;
    // The coverage table (and the sine table) exist before a band thread reads them.
    edgeCoverage();
    return result;
}

