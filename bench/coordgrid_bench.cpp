// Drawing the coordinate grid over a 1600 x 1000 map bitmap at its densest
// (grid lines 10 pixels apart, the closest that is drawn): as crosses, as
// lines and as lines with their values, unrotated and turned by 30 degrees;
// and zoomed in to 200 pixels per grid distance, where the dotted sub-net
// is drawn too.

#include "bench/benchguimain.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/coordgrid.h"
#include "render/drawcontext.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr double kGrid = 10.0;

// The view: the map shows a square of the side (map units) on the
// bitmap's height, as the screen redraw squares it.
void setUpView(double side, double rot)
{
    views[1] = view_type{600000.0, 6100000.0, 600000.0 + side, 6100000.0 + side, rot};
    viewIdx = 1;
    viewPixW = viewPixH = kHeight;
    drawXMin = drawYMin = 0;
    drawXMax = kWidth;
    drawYMax = kHeight;
    updateView();
    pixPerUnit = kHeight / side;
    setDeviceResolution(96, 96);
}

void BM_CoordGrid(benchmark::State &state)
{
    const int mode = int(state.range(0));  // 0 crosses, 1 lines, 2 lines and values
    const bool turned = state.range(1) != 0;
    const bool zoomedIn = state.range(2) != 0;
    resetTyxPar();
    gridShow = true;
    gridDist = kGrid;
    gridAsLines = mode > 0;
    crossColor = 8;
    setUpView(zoomedIn ? 5 * kGrid : 100 * kGrid, turned ? 30.0 : 0.0);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawCanvas canvas(image);
    for (auto _ : state) {
        koordkryds(canvas, mode == 2);
        benchmark::ClobberMemory();
    }
    canvas.end();
}

BENCHMARK(BM_CoordGrid)
    ->ArgNames({"mode", "turned", "zoomedIn"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return bench::runDrawingBenchmarks(argc, argv); }
