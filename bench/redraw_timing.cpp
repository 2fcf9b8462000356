// The full redraw of a large document into a 1920 x 1080 picture: a million
// points (600,000 lone points with font symbols, 50,000 lines and 50,000
// areas of four vertices each), 10,000 texts, spread over 10 km x 10 km.
// Prints the milliseconds per redraw at the full extent and zoomed in, with
// anti-aliased lines (the default setting) and without.
//
// Run: build/bin/redraw_timing [repeats] [case]   (default 5, all cases;
// a case number 0 to 2 times that case only, for a profiler)

#include "bench/offscreen.h"
#include "core/codetable.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/fullredraw.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The main window's switches at their start values.
RedrawSettings redrawTimingSettings;

constexpr double mapSide = 10000.0;
constexpr int lonePoints = 600000;
constexpr int lines = 50000;
constexpr int areas = 50000;
constexpr int texts = 10000;

enum Row : int { rowArea = 1, rowLine, rowPoint, rowText };

void setUpCodeTable()
{
    const char *codes[] = {"", "ARE", "LIN", "PKT", "TXT"};
    for (int i = 1; i <= rowText; ++i) {
        table_type &r = kodeTab[std::size_t(i)];
        r.kode = QString::fromLatin1(codes[i]);
        r.vis = true;
        r.maxScale = 1e9;
        r.symbColor = 3;
        r.symbType = 1;
        r.symb = QStringLiteral("l");
        r.symbSize = 2.0;
        r.lineColor1 = 2;
        r.lineWidth1 = 1;
        r.shapeLineColor = 1;
        r.shapeLineWidth = 1;
        r.shapeFillColor = 4;
        r.shapeFillStyle = 1;
        r.textColor = 1;
    }
    numKode = rowText;
}

void addPoint(Row row, int gkod, double x, double y)
{
    punkttype *p = newPktRecord();
    p->pktnr = QString::number(numPkt + 1);
    p->pkode = kodeTab[std::size_t(row)].kode + QLatin1Char('.') + QString::number(gkod);
    p->gkod = gkod;
    p->codeTableIdx = row;
    p->xp = x;
    p->yp = y;
    p->zp = 10.0;
    appendPktRecord(p);
    addToExtents(x, y, p->zp);
}

// The document in survey order: each object and each lone point lies near
// the one before it, wandering over the map.
void buildDocument()
{
    QRandomGenerator rnd(17);
    double x = mapSide / 2, y = mapSide / 2;
    auto wander = [&] {
        x = std::clamp(x + rnd.bounded(200.0) - 100.0, 0.0, mapSide);
        y = std::clamp(y + rnd.bounded(200.0) - 100.0, 0.0, mapSide);
    };
    const int pointsPerObject = lonePoints / (lines + areas);
    for (int i = 0; i < lines + areas; ++i) {
        wander();
        const bool area = i % 2 == 1;
        const Row row = area ? rowArea : rowLine;
        addPoint(row, 1, x, y);
        addPoint(row, 1, x + 15, y);
        addPoint(row, 1, x + 15, y + 12);
        addPoint(row, area ? 8 : 9, x, y + 12);
        for (int k = 0; k < pointsPerObject; ++k)
            addPoint(rowPoint, 0, x + rnd.bounded(40.0), y + rnd.bounded(40.0));
    }
    for (int i = 0; i < texts; ++i) {
        txt_type *t = newTxtRecord();
        t->pkode = QStringLiteral("TXT");
        t->codeTableIdx = rowText;
        t->xp = rnd.bounded(mapSide);
        t->yp = rnd.bounded(mapSide);
        t->rot = 180;
        t->size = 300;
        t->txt = QStringLiteral("Skel %1").arg(i);
        appendTxtRecord(t);
    }
    initBlockFrame();
}

// Points that the last redraw placed on the picture (the redraw's own
// count, redrawDrawnCount, also counts those it passed over off the
// picture, which the block culling let through).
int pointsOnPicture(const QImage &picture)
{
    int on = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->inside && p->xs >= 0 && p->ys >= 0 && p->xs < picture.width() && p->ys < picture.height())
            ++on;
    return on;
}

double timeRedraws(QImage &picture, const view_type &view, int repeats)
{
    QElapsedTimer timer;
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        views[1] = view;
        timer.start();
        redrawImage(picture, 0, redrawTimingSettings);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    resetTyxPar();
    bgColorNr = 15;
    setUpCodeTable();
    viewIdx = 1;
    QElapsedTimer timer;
    timer.start();
    buildDocument();
    std::printf("document: %d points, %d texts, built in %.0f ms\n", numPkt, numTxt, timer.nsecsElapsed() / 1e6);

    QImage picture(1920, 1080, QImage::Format_RGB32);
    const view_type full{0.0, 0.0, mapSide, mapSide, 0.0};
    redrawTimingSettings.rebuildBlocks = true;
    views[1] = full;
    timer.start();
    redrawImage(picture, 0, redrawTimingSettings);
    redrawTimingSettings.rebuildBlocks = false;  // the block keys are current
    std::printf("first redraw with block keys:           %8.1f ms\n", timer.nsecsElapsed() / 1e6);

    const double c = mapSide / 2;
    const struct {
        const char *name;
        view_type view;
    } cases[] = {
        {"full extent", full},
        {"zoomed to 1 % of the area (10 % side)", {c - 500, c - 500, c + 500, c + 500, 0.0}},
        {"zoomed to 1 % of the side", {c - 50, c - 50, c + 50, c + 50, 0.0}},
    };
    const int only = argc > 2 ? std::atoi(argv[2]) : -1;
    for (bool aa : {true, false}) {
        redrawTimingSettings.antialias = aa;
        std::printf("%s\n", aa ? "anti-aliased lines (the default):" : "plain lines:");
        for (int i = 0; i < 3; ++i) {
            if (only >= 0 && i != only)
                continue;
            const auto &k = cases[i];
            const double ms = timeRedraws(picture, k.view, repeats);
            std::printf("  %-40s %8.1f ms per redraw (best of %d, %d points on the picture, %d passed the culling)\n",
                        k.name, ms, repeats, pointsOnPicture(picture), redrawDrawnCount);
        }
    }
    return 0;
}
