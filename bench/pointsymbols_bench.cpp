// Drawing 100,000 point symbols of each kind onto a 1000 x 1000 map bitmap,
// as one redraw of a map full of symbols does: the plain marker, a
// character of the symbol font, a PNG picture with transparency, a vector
// symbol of the symbol file (an area and a line) and an SVG icon. Symbols
// are 20 pixels high, upright or each turned by a different angle (PNG and
// SVG symbols are never turned).

#include "bench/offscreen.h"
#include "core/codetable.h"
#include "core/picturecache.h"
#include "core/pointcodes.h"
#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"
#include "render/drawcontext.h"
#include "render/pointsymbols.h"
#include "render/symbolimages.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSymbols = 100000;
constexpr int kMapSide = 1000;

QTemporaryDir *symbolDir = nullptr;

void addSymbolVertex(const char *code, double u, double v)
{
    auto *vertex = new symbtype;
    vertex->pkode = QString::fromLatin1(code);
    QString gkod, gkod2;
    splitGkod(vertex->pkode, gkod, gkod2);
    vertex->gkod = gkod.toInt();
    vertex->xp = u;
    vertex->yp = v;
    (symbLast ? symbLast->next : symbFirst) = vertex;
    symbLast = vertex;
    ++numSymb;
}

// The symbol files: one PNG, one SVG and the vector symbol "HUS" (a square
// area with a line over it).
void writeSymbolFiles()
{
    QImage png(32, 32, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 4; y < 28; ++y)
        for (int x = 4; x < 28; ++x)
            png.setPixel(x, y, qRgba(200, 40, 40, (x + y) % 2 ? 255 : 128));
    png.save(symbolDir->filePath(QStringLiteral("symbol.png")));
    platform::writeTextLines(symbolDir->filePath(QStringLiteral("png.lis")), {QStringLiteral("symbol.png")});
    platform::writeTextLines(
        symbolDir->filePath(QStringLiteral("symbol.svg")),
        {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"),
         QStringLiteral("<path d=\"M12 2 L22 22 L2 22 Z\" fill=\"#2060c0\" stroke=\"#000\" stroke-width=\"1.5\"/>"),
         QStringLiteral("<circle cx=\"12\" cy=\"15\" r=\"3\" fill=\"#fff\"/></svg>")});
    platform::writeTextLines(symbolDir->filePath(QStringLiteral("svg.lis")), {QStringLiteral("symbol.svg")});

    resetSymbolFiles();
    addSymbolVertex("HUS.0", 0, 0);
    addSymbolVertex("HUS.1", -0.4, -0.4);
    addSymbolVertex("HUS.1", 0.4, -0.4);
    addSymbolVertex("HUS.1", 0.4, 0.2);
    addSymbolVertex("HUS.8", -0.4, 0.2);
    addSymbolVertex("HUS.1", -0.5, 0.2);
    addSymbolVertex("HUS.1", 0.0, 0.5);
    addSymbolVertex("HUS.9", 0.5, 0.2);
    symbFileLoaded = true;
}

void setUpSymbols()
{
    resetTyxPar();
    resetMainState();
    resetCodeTable();
    resetPointSymbolCache();
    resetPictureCache();
    kodeSystem = 3;
    showPointMarks = false;
    bgColorNr = 15;
    writeSymbolFiles();
    pictSymbListFile = symbolDir->filePath(QStringLiteral("png.lis"));
    loadSymbolImages(pictSymbListFile);
    loadSvgIcons(symbolDir->filePath(QStringLiteral("svg.lis")));

    const struct {
        int type;
        const char *symb;
    } rows[] = {{0, ""}, {1, "l"}, {2, "0"}, {3, "HUS"}, {4, "0"}};
    for (int i = 0; i < 5; ++i) {
        table_type &row = kodeTab[std::size_t(i + 1)];
        row.kode = QString::number(i + 1);
        row.symbType = rows[i].type;
        (rows[i].type == 3 ? row.cell : row.symb) = QString::fromLatin1(rows[i].symb);
        row.symbSize = 20.0;
        row.lineColor1 = 1;
        row.lineWidth1 = 2;
        row.shapeLineColor = 3;
        row.shapeLineWidth = 1;
        row.shapeFillColor = 4;
        row.shapeFillStyle = 1;
    }
    numKode = 5;

    resetViewWindows();
    resetScreenTransform();
    curView() = view_type{0.0, 0.0, double(kMapSide), double(kMapSide), 0.0};
    viewPixW = viewPixH = kMapSide;
    updateView();
    drawXMin = drawYMin = 0;
    drawXMax = drawYMax = kMapSide;
    pixPerUnit = 1.0;
}

// state.range(0): the symbol type (0 marker, 1 font, 2 PNG, 3 vector, 4 SVG);
// state.range(1): 1 when the symbols are turned.
void BM_PointSymbols(benchmark::State &state)
{
    setUpSymbols();
    const int tabidx = int(state.range(0)) + 1;
    const bool turned = state.range(1) != 0;
    QImage map(kMapSide, kMapSide, QImage::Format_RGB32);
    map.fill(Qt::white);
    DrawCanvas canvas(map);
    for (auto _ : state) {
        for (int i = 0; i < kSymbols; ++i) {
            const int x = 15 + (i * 37) % (kMapSide - 30);
            const int y = 15 + (i * 53 / 7) % (kMapSide - 30);
            plot_symb(canvas, tabidx, turned ? (i * 7) % 3600 : 0, x, y, 3, false, kMapSide - x, kMapSide - y);
        }
        benchmark::DoNotOptimize(map.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
    canvas.end();
    resetSymbolFiles();
    resetSvgIcons();
    resetSymbolImages();
}

BENCHMARK(BM_PointSymbols)
    ->ArgNames({"type", "turned"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    symbolDir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
