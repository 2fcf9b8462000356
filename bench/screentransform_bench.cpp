// World to screen for a million positions, as one redraw does it, with the
// window straight and rotated; and the block numbers the redraw gives them.

#include "engine/blocknumbers.h"
#include "engine/screentransform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Both benchmarks walk one fixed grid and set the engine's global view or block variables before
// their timed loop, so neither that set-up nor building the grid is measured.
constexpr int kPoints = 1000000;

struct Position {
    double x, y;
};

const std::vector<Position> &positions()
{
    static const std::vector<Position> all = [] {
        std::vector<Position> v;
        v.reserve(kPoints);
        // Rows of 1000: index 2345 is column 345 of row 2, giving x = 500472.65 and y =
        // 6200001.82.
        for (int i = 0; i < kPoints; ++i)
            v.push_back({500000.0 + (i % 1000) * 1.37, 6200000.0 + (i / 1000) * 0.91});
        return v;
    }();
    return all;
}

void BM_WorldToScreen(benchmark::State &state)
{
    resetViewWindows();
    resetScreenTransform();
    // The grid ends at 501368.63, 6200909.09, inside these bounds.
    curView() = view_type{500000.0, 6200000.0, 501400.0, 6201000.0, static_cast<double>(state.range(0))};
    viewPixW = viewPixH = 1000.0;
    updateView();
    const std::vector<Position> &all = positions();
    for (auto _ : state) {
        long sum = 0;
        for (const Position &p : all) {
            int px = 0, py = 0;
            worldToScreen(p.x, p.y, px, py);
            sum += px + py;
        }
        // Using the sum keeps the optimiser from discarding the conversions.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreen)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_BlockNr(benchmark::State &state)
{
    blkX0 = 499800.0;
    blkY0 = 6199800.0;
    // Measured from the block origin, positions run from 200 to 1568.63 in x and 1109.09 in y, so
    // all stay below one block size.
    blkW = blkH = blkSize = 1800.0;
    const std::vector<Position> &all = positions();
    for (auto _ : state) {
        long sum = 0;
        for (const Position &p : all)
            sum += blockNr(p.y, p.x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_BlockNr)->Unit(benchmark::kMillisecond);

}  // namespace
