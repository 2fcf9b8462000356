#include "render/deferredpainting.h"

#include "platform/usablecpus.h"
#include "render/bandthreads.h"
#include "render/ezlinerows.h"
#include "render/maskblend.h"
#include "render/pixelstamp.h"

#include <QPainter>
#include <QPainterPath>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The work kept while painting is deferred, in its order.
struct DeferredWork {
    enum class Kind { segment, stamp, pixel, shape, blend };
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
    // A polygon set the canvas draws with Qt: its points and ring sizes
    // are kept in shapePoints and shapeRings.
    struct KeptShape {
        std::size_t pointsFrom, pointCount;
        std::size_t ringsFrom, ringCount;
        bool rings;  // drawn as a ring set (else as one polygon)
        QPen pen;
        QBrush brush;
    };
    std::vector<Step> steps;
    std::vector<PreparedSegment> segments;
    std::vector<KeptStamp> stamps;
    std::vector<KeptPixel> pixels;
    std::vector<KeptShape> shapes;
    std::vector<BlendMask> blends;
    std::vector<QPoint> shapePoints;
    std::vector<int> shapeRings;
    // Some segment kept covers pixels whole.
    bool covering = false;
    // About the pixels the kept work visits: what it costs to paint.
    std::size_t cost = 0;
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
        shapes.clear();
        blends.clear();
        shapePoints.clear();
        shapeRings.clear();
        covering = false;
        cost = 0;
    }
};

// The image painting is deferred on, and the work kept for it.
struct DeferredTarget {
    QImage *image = nullptr;
    // The pixel rows of the image as the painters write them.
    uchar *bits = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
    QImage::Format format = QImage::Format_RGB32;
    DeferredWork kept;
};
DeferredTarget deferred;
DeferredPaintingHooks deferredHooks;
bool deferringAllowed = true;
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
// Kept work that costs less than callerPaintsBelow to paint (about so many
// pixel visits) is painted on the caller's thread at once: handing it to the band
// painters and waiting for them costs more than painting it. A small map is
// one such batch. Measured in bench/bandpainting_timing on two cores, the
// median redraw of a map of 10 000 points in the sample's codes (batches
// of 0.1 to 0.3 million) took 34 ms handed over and 17 ms painted on the
// caller; 400 points as triangles (batches of 0.8 to 2.2 million), 13 ms
// handed over and 7 to 8 ms all on the caller; 100 000 points (batches of
// 1.5 to 2 million) about the same either way.
std::size_t callerPaintsBelow = defaultCallerPaintsBelow;
// A band's pixels covered whole are looked for only where at least this
// many kept segments that cover pixels whole cross the band: clearing the
// band's marks costs more than a few segments save.
constexpr int fewestCoveringForMarks = 64;
// How often the caller waiting for the band painters is handed back.
constexpr auto waitSlice = std::chrono::milliseconds(20);

// Draws kept shapes with a painter of its own on the image's pixel rows,
// opened at the first shape (most batches have none), clipped to the rows
// of a band or to none.
class ShapePainter {
public:
    ShapePainter(uchar *bits, qsizetype stride, int width, int height, QImage::Format format,
                 std::optional<QRect> clip = std::nullopt)
        : m_bits(bits), m_stride(stride), m_width(width), m_height(height), m_format(format), m_clip(clip)
    {
    }
    void draw(const DeferredWork &work, const DeferredWork::KeptShape &shape)
    {
        if (!m_painter) {
            m_image.emplace(m_bits, m_width, m_height, m_stride, m_format);
            m_painter.emplace(&*m_image);
            if (m_clip)
                m_painter->setClipRect(*m_clip);
        }
        m_painter->setPen(shape.pen);
        m_painter->setBrush(shape.brush);
        drawPolygonSet(*m_painter, std::span(work.shapePoints).subspan(shape.pointsFrom, shape.pointCount),
                       std::span(work.shapeRings).subspan(shape.ringsFrom, shape.ringCount), shape.rings, m_path);
    }

private:
    uchar *m_bits;
    qsizetype m_stride;
    int m_width, m_height;
    QImage::Format m_format;
    std::optional<QRect> m_clip;
    // The painter ends before the image it paints on.
    std::optional<QImage> m_image;
    std::optional<QPainter> m_painter;
    QPainterPath m_path;
};

// A batch of kept work being painted on the band threads while the caller
// keeps the next one.
struct BandBatch {
    DeferredWork work;
    uchar *bits = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
    QImage::Format format = QImage::Format_RGB32;
    int bandRows = fewestBandRows;

    // Of a map with many lines most pixels are painted over many times:
    // the band's pixels that a step covers whole are found first, and a
    // segment leaves the pixels a later step covers whole alone.
    void paintBand(std::size_t band) const
    {
        const int from = int(band) * bandRows, to = std::min(height - 1, from + bandRows - 1);
        const bool covers = work.covering && width > 0 && enoughCoveringIn(from, to);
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
                const PreparedSegment &segment = work.segments[step.index];
                if (!segmentCoversWhole(segment))
                    continue;
                if (markSegmentCovered(segment, from, to, lastCover, width, width, std::int32_t(s)) > 0)
                    fruitless = 0;
                else
                    ++fruitless;
            }
        }
        ShapePainter shapes(bits, stride, width, height, format, QRect(0, from, width, to - from + 1));
        for (std::size_t s = 0; s < work.steps.size(); ++s) {
            const DeferredWork::Step &step = work.steps[s];
            if (step.rowLast < from || step.rowFirst > to)
                continue;
            switch (step.kind) {
            case DeferredWork::Kind::segment:
                if (covers)
                    paintSegmentRows(work.segments[step.index], from, to,
                                     LaterCover{lastCover, width, from, std::int32_t(s)});
                else
                    paintSegmentRows(work.segments[step.index], from, to);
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
            case DeferredWork::Kind::shape:
                shapes.draw(work, work.shapes[step.index]);
                break;
            case DeferredWork::Kind::blend:
                blendMaskRows(work.blends[step.index], bits, stride, from, to);
                break;
            }
        }
    }
    std::size_t bands() const { return std::size_t((height + bandRows - 1) / bandRows); }

    bool enoughCoveringIn(int from, int to) const
    {
        int found = 0;
        for (std::size_t s = work.steps.size(); s-- > 0;) {
            const DeferredWork::Step &step = work.steps[s];
            if (step.kind != DeferredWork::Kind::segment || step.rowLast < from || step.rowFirst > to ||
                !segmentCoversWhole(work.segments[step.index]))
                continue;
            if (++found >= fewestCoveringForMarks)
                return true;
        }
        return false;
    }
};

// Paints the kept work here and now, each step whole in its order (as
// painting it when it was drawn would have), and empties it.
void paintKeptHere(DeferredWork &work, const DeferredTarget &target)
{
    uchar *const bits = target.bits;
    const qsizetype stride = target.stride;
    ShapePainter shapes(bits, stride, target.width, target.height, target.format);
    for (const DeferredWork::Step &step : work.steps) {
        switch (step.kind) {
        case DeferredWork::Kind::segment:
            paintSegmentRows(work.segments[step.index], step.rowFirst, step.rowLast);
            break;
        case DeferredWork::Kind::stamp: {
            const DeferredWork::KeptStamp &kept = work.stamps[step.index];
            kept.stamp.setDownRows(bits, stride, kept.x, kept.y, step.rowFirst, step.rowLast);
            break;
        }
        case DeferredWork::Kind::pixel: {
            const DeferredWork::KeptPixel &kept = work.pixels[step.index];
            reinterpret_cast<QRgb *>(bits + kept.y * stride)[kept.x] = kept.color;
            break;
        }
        case DeferredWork::Kind::shape:
            shapes.draw(work, work.shapes[step.index]);
            break;
        case DeferredWork::Kind::blend:
            blendMaskRows(work.blends[step.index], bits, stride, step.rowFirst, step.rowLast);
            break;
        }
    }
    work.clear();
}

// The batch in flight, and the threads that paint its bands.
std::unique_ptr<BandBatch> inFlight;
BandThreads bandThreads;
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

// The drawing was given up (DeferredPaintingHooks::givenUp).
bool drawingGivenUp() { return deferredHooks.givenUp && deferredHooks.givenUp(); }

// Waits until the batch in flight is painted, handing the caller back now
// and then; then nothing is being painted. What the hook throws is thrown
// once the batch is painted; a call made from within the hook may finish
// the batch itself. A drawing given up meanwhile ends the batch once the
// bands begun are painted.
void finishInFlight()
{
    std::exception_ptr failure;
    bool painted = true;
    try {
        while (inFlight && !bandThreads.waitFor(waitSlice)) {
            callHook(deferredHooks.whileWaiting, failure);
            if (painted && inFlight && drawingGivenUp()) {
                bandThreads.stop();
                painted = false;
            }
        }
    } catch (...) {
        // A band failed: the batch is over all the same, but not painted.
        painted = false;
        failure = std::current_exception();
    }
    if (inFlight) {
        spareWork = std::move(inFlight->work);
        spareWork.clear();
        inFlight.reset();
        if (painted)
            callHook(deferredHooks.allPainted, failure);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Hands the kept work to the band painters, once the batch before it is
// painted; the caller goes on at once. Work that costs little is painted
// here instead.
void launchKept()
{
    while (inFlight)
        finishInFlight();
    if (deferred.kept.empty())
        return;
    if (drawingGivenUp()) {
        deferred.kept.clear();
        return;
    }
    if (deferred.kept.cost < callerPaintsBelow) {
        paintKeptHere(deferred.kept, deferred);
        std::exception_ptr failure;
        callHook(deferredHooks.allPainted, failure);
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    auto batch = std::make_unique<BandBatch>();
    std::swap(batch->work, deferred.kept);
    std::swap(deferred.kept, spareWork);
    batch->bits = deferred.bits;
    batch->stride = deferred.stride;
    batch->width = deferred.width;
    batch->height = deferred.height;
    batch->format = deferred.format;
    batch->bandRows = bandRowsFor(deferred.height, deferred.stride, platform::usableCpus());
    const std::size_t pixels = std::size_t(deferred.width) * std::size_t(std::max(deferred.height, 0));
    if (batch->work.covering && batch->work.lastCoverSize < pixels) {
        batch->work.lastCover = std::make_unique_for_overwrite<std::int32_t[]>(pixels);
        batch->work.lastCoverSize = pixels;
    }
    const BandBatch &work = *batch;
    bandThreads.start(work.bands(), [&work](std::size_t band) { work.paintBand(band); });
    inFlight = std::move(batch);
}

void keepStep(DeferredWork::Kind kind, std::size_t index, int rowFirst, int rowLast, std::size_t cost)
{
    deferred.kept.cost += cost;
    if (deferred.kept.steps.capacity() == 0)
        deferred.kept.steps.reserve(deferredLimit);
    deferred.kept.steps.push_back({kind, index, rowFirst, rowLast});
    if (deferred.kept.steps.size() >= deferredLimit)
        launchKept();
}

}  // namespace

void setDeferredPaintingHooks(DeferredPaintingHooks hooks) { deferredHooks = std::move(hooks); }

void allowDeferredPainting(bool allowed) { deferringAllowed = allowed; }

void setCallerPaintsBelow(std::size_t cost) { callerPaintsBelow = cost; }

bool deferredPaintingAllowed() { return deferringAllowed; }

void deferPaintingOn(QImage *image)
{
    paintDeferred();
    deferred.image = nullptr;
    deferred.bits = nullptr;
    if (image == nullptr || image->isNull() || !deferringAllowed) {
        // The room of the batches is kept for the next drawing: taking it
        // afresh costs a page fault on every page the next batch fills (on
        // the 19 602 triangles of the bench, a redraw without the fill
        // took 400 ms with fresh room and 72 ms with the room kept).
        return;
    }
    deferred.image = image;
    deferred.bits = image->paintingActive() ? const_cast<uchar *>(image->constBits()) : image->bits();
    deferred.stride = image->bytesPerLine();
    deferred.width = image->width();
    deferred.height = image->height();
    deferred.format = image->format();
}

void releaseDeferredRoom() noexcept
{
    dropDeferred();
    deferred.kept = DeferredWork();
    spareWork = DeferredWork();
}

void dropDeferred() noexcept
{
    // The batch begun is painted whole: its threads read the work it holds.
    while (inFlight) {
        try {
            if (!bandThreads.waitFor(waitSlice))
                continue;
        } catch (...) {
            // The batch failed: nothing more to wait for.
        }
        spareWork = std::move(inFlight->work);
        spareWork.clear();
        inFlight.reset();
    }
    deferred.kept.clear();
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
    const int rows = stamp.bottom() - stamp.top() + 1;
    keepStep(DeferredWork::Kind::stamp, deferred.kept.stamps.size() - 1, y + stamp.top(), y + stamp.bottom(),
             std::size_t(std::max(rows, 1)) * std::size_t(std::max(rows, 1)));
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
    keepStep(DeferredWork::Kind::pixel, deferred.kept.pixels.size() - 1, y, y, 1);
    return true;
}

void drawPolygonSet(QPainter &painter, std::span<const QPoint> points, std::span<const int> ringSizes, bool rings,
                    QPainterPath &path)
{
    if (!rings) {
        if (!points.empty())
            painter.drawPolygon(points.data(), int(points.size()), Qt::OddEvenFill);
        return;
    }
    path.clear();
    path.setFillRule(Qt::OddEvenFill);
    std::size_t start = 0;
    for (const int size : ringSizes) {
        if (size <= 0)
            continue;
        const std::size_t end = std::min(points.size(), start + std::size_t(size));
        if (start >= end)
            break;
        path.moveTo(points[start]);
        for (std::size_t i = start + 1; i < end; ++i)
            path.lineTo(points[i]);
        path.closeSubpath();
        start = end;
    }
    if (!path.isEmpty())
        painter.drawPath(path);
}

bool deferShape(const QImage &image, std::span<const QPoint> points, std::span<const int> ringSizes, bool rings,
                const QPen &pen, const QBrush &brush)
{
    if (&image != deferred.image)
        return false;
    if (points.empty())
        return true;
    int top = points.front().y(), bottom = top, left = points.front().x(), right = left;
    for (const QPoint &p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        left = std::min(left, p.x());
        right = std::max(right, p.x());
    }
    // The rows a pen can reach beyond the points: half its width, twice
    // that at a mitred corner, and a pixel for rounding.
    const int reach = pen.style() == Qt::NoPen ? 1 : 2 * std::max(1, pen.width()) + 2;
    const qint64 rowFirst = std::max<qint64>(0, qint64(top) - reach);
    const qint64 rowLast = std::min<qint64>(deferred.height - 1, qint64(bottom) + reach);
    if (rowFirst > rowLast)
        return true;  // no row of the image to paint
    DeferredWork &kept = deferred.kept;
    kept.shapes.push_back({kept.shapePoints.size(), points.size(), kept.shapeRings.size(),
                           rings ? ringSizes.size() : 0, rings, pen, brush});
    kept.shapePoints.insert(kept.shapePoints.end(), points.begin(), points.end());
    if (rings)
        kept.shapeRings.insert(kept.shapeRings.end(), ringSizes.begin(), ringSizes.end());
    const qint64 columns =
        std::clamp<qint64>(qint64(right) - left + 2 * reach + 1, 1, std::max(deferred.width, 1));
    keepStep(DeferredWork::Kind::shape, kept.shapes.size() - 1, int(rowFirst), int(rowLast),
             std::size_t(rowLast - rowFirst + 1) * std::size_t(columns) + points.size());
    return true;
}

bool deferBlend(const QImage &image, BlendMask &&blend)
{
    const QRect box(blend.topLeft, blend.mask.size());
    const QImage::Format format = image.format();
    if (&image != deferred.image || !QRect(0, 0, deferred.width, deferred.height).contains(box) ||
        blend.mask.format() != QImage::Format_Grayscale8 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied))
        return false;
    deferred.kept.blends.push_back(std::move(blend));
    keepStep(DeferredWork::Kind::blend, deferred.kept.blends.size() - 1, box.top(), box.bottom(),
             std::size_t(box.width()) * std::size_t(box.height()));
    return true;
}

bool deferSegment(const PreparedSegment &segment)
{
    if (deferred.image == nullptr || segment.bits != deferred.bits)
        return false;
    // A batch holds deferredLimit steps at most: its room is taken at once
    // rather than grown (and copied) step by step.
    if (deferred.kept.segments.capacity() == 0)
        deferred.kept.segments.reserve(deferredLimit);
    deferred.kept.segments.push_back(segment);
    deferred.kept.covering = deferred.kept.covering || segmentCoversWhole(segment);
    // Each row of the segment visits a few columns beside the line; a flat
    // segment visits its columns in few rows.
    const std::size_t rows = std::size_t(std::max(0, segment.rowLast - segment.rowFirst + 1));
    const std::size_t columns = std::size_t(std::max(0, segment.colHi - segment.colLo + 1));
    const std::size_t reach = std::size_t(2 * std::ceil(segment.halfB) + 4);
    keepStep(DeferredWork::Kind::segment, deferred.kept.segments.size() - 1, segment.rowFirst, segment.rowLast,
             std::max(rows, columns) * reach);
    return true;
}
