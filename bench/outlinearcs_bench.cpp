// The pixels of arcs as the redraw makes them for every arc object of
// every frame (show_spline): small arcs and circles as a map shows many of
// them, and a flat road curve seen at a millimetre a pixel.

#include "render/splines.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// One map unit is one pixel.
void benchUnitPixels(double x, double y, int &px, int &py)
{
    px = int(std::rint(x));
    py = int(std::rint(y));
}

// A thousand pixels to a map unit, the map's origin at the pixels' (0, 0).
void benchMillimetrePixels(double x, double y, int &px, int &py)
{
    px = int(std::rint(1000 * x));
    py = int(std::rint(-1000 * y));
}

std::vector<coord_type> benchObject(std::initializer_list<std::array<double, 3>> vertices)
{
    std::vector<coord_type> v;
    for (const auto &p : vertices) {
        coord_type c;
        c.xp = p[0];
        c.yp = p[1];
        c.kod = int(p[2]);
        v.push_back(c);
    }
    return v;
}

void runOutline(benchmark::State &state, std::vector<coord_type> object, WorldToPixelFn toPixel)
{
    OutlinePixels pixels;
    std::size_t made = 0;
    for (auto _ : state) {
        show_spline(object, false, pixels, toPixel);
        made += pixels.points.size();
        benchmark::DoNotOptimize(pixels.points.data());
    }
    state.counters["pixels"] = double(made) / double(state.iterations());
}

// A half circle of 100 pixels' radius.
void BM_SmallArc(benchmark::State &state)
{
    runOutline(state, benchObject({{100, 0, 3}, {0, 100, 3}, {-100, 0, 9}}), benchUnitPixels);
}
BENCHMARK(BM_SmallArc);

// A whole circle of 20 pixels' radius, as a manhole or a tree.
void BM_SmallCircle(benchmark::State &state)
{
    runOutline(state, benchObject({{20, 0, 3}, {0, 20, 3}, {-20, 0, 8}}), benchUnitPixels);
}
BENCHMARK(BM_SmallCircle);

// A whole circle of 1000 pixels' radius.
void BM_LargeCircle(benchmark::State &state)
{
    runOutline(state, benchObject({{1000, 0, 3}, {0, 1000, 3}, {-1000, 0, 8}}), benchUnitPixels);
}
BENCHMARK(BM_LargeCircle);

// 100 m rising 1 cm (r = 125 km) at a millimetre a pixel.
void BM_FlatRoadCurve(benchmark::State &state)
{
    runOutline(state, benchObject({{0, 0, 3}, {50, 0.01, 3}, {100, 0, 9}}), benchMillimetrePixels);
}
BENCHMARK(BM_FlatRoadCurve);

}  // namespace
