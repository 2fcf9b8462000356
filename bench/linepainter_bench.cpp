// The anti-aliased line painter on long lines: 11,000 lines of ten vertices
// spread at random over an 800 x 727 map picture (so that a segment runs
// for about 380 pixels, as on a map of lines across a large survey),
// painted in a pen of width 1 as the redraw paints lines, and of width 3
// (where a line covers the pixels in its middle whole, and those under
// them need not be painted): painted at once on this thread, and kept and
// painted in bands on the band threads. The counter band_px is the pixels
// of the lines' bands (B x length) painted a second.
//
// Each run checks its result: every round gives the same digest of the
// picture, the bands give the picture painting at once gives, and the
// lines cover many of its pixels.

#include "bench/benchguimain.h"
#include "bench/benchpicture.h"
#include "render/deferredpainting.h"
#include "render/ezline.h"

#include <QImage>
#include <QPoint>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int mapWidth = 800, mapHeight = 727;
constexpr int lineCount = 11000, verticesPerLine = 10;
constexpr QRgb background = 0xFFFFFFFFu, ink = 0xFF204080u;
// Lines of this many segments across the map paint far more than this
// share of its pixels.
constexpr double leastPaintedShare = 0.5;

// The lines' vertices, from a fixed linear congruential sequence (the same
// on every platform).
std::vector<QPoint> lineVertices()
{
    std::vector<QPoint> points;
    points.reserve(std::size_t(lineCount) * verticesPerLine);
    std::uint64_t state = 12345;
    const auto next = [&state](int range) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return int((state >> 33) % std::uint64_t(range));
    };
    for (int i = 0; i < lineCount * verticesPerLine; ++i) {
        const int x = next(mapWidth);
        points.emplace_back(x, next(mapHeight));
    }
    return points;
}

// The area of the lines' bands, in pixels.
double bandArea(const std::vector<QPoint> &points, double bandWidth)
{
    double area = 0.0;
    for (std::size_t line = 0; line < points.size(); line += verticesPerLine)
        for (std::size_t i = line; i + 1 < line + verticesPerLine; ++i)
            area += bandWidth * std::hypot(points[i + 1].x() - points[i].x(), points[i + 1].y() - points[i].y());
    return area;
}

void paintLines(const std::vector<QPoint> &points, QImage &map, int width)
{
    TEZLine painter;
    painter.SetProp(ink, width, 1.0, 0.0, true, false, Qt::SolidLine, RasterPenMode::pmCopy);
    for (std::size_t line = 0; line < points.size(); line += verticesPerLine)
        painter.PolyLine(std::span<const QPoint>(points.data() + line, verticesPerLine), &map);
}

long paintedPixels(const QImage &map)
{
    long painted = 0;
    for (int y = 0; y < map.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(map.constScanLine(y));
        for (int x = 0; x < map.width(); ++x)
            painted += row[x] != background;
    }
    return painted;
}

// The picture painted at once, which every run must give.
QByteArray referenceDigest(const std::vector<QPoint> &points, int width)
{
    QImage map(mapWidth, mapHeight, QImage::Format_RGB32);
    map.fill(background);
    paintLines(points, map, width);
    return paintedPixels(map) > leastPaintedShare * mapWidth * mapHeight ? bench::digestOf(map) : QByteArray();
}

// state.range(0): 1 when the lines are kept and painted in bands;
// state.range(1): the pen's width.
void BM_LongLines(benchmark::State &state)
{
    const bool inBands = state.range(0) != 0;
    const int width = int(state.range(1));
    const std::vector<QPoint> points = lineVertices();
    const QByteArray reference = referenceDigest(points, width);
    if (reference.isEmpty()) {
        state.SkipWithError("the lines painted too few pixels");
        return;
    }
    QImage map(mapWidth, mapHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        map.fill(background);
        state.ResumeTiming();
        if (inBands)
            deferPaintingOn(&map);
        paintLines(points, map, width);
        if (inBands)
            deferPaintingOn(nullptr);
        benchmark::DoNotOptimize(map.constBits());
        state.PauseTiming();
        const bool same = bench::digestOf(map) == reference;
        state.ResumeTiming();
        if (!same) {
            state.SkipWithError("the picture differs from the one painted at once");
            return;
        }
    }
    state.counters["band_px"] =
        benchmark::Counter(bandArea(points, width + 2.0), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_LongLines)
    ->ArgNames({"bands", "width"})
    ->ArgsProduct({{0, 1}, {1, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return bench::runDrawingBenchmarks(argc, argv); }
