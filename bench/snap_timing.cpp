// Snapping on a large document, against the goal of a mouse-move tick
// (100 ms). The ratio is ours / goal (at most 1.0 meets it). "walk" is the
// point list walked from the head to the first point in reach of the click,
// what finding the candidate costs without the spatial index.
//
// The view shows the whole document (1500 m square at a million points) on
// 1000 x 1000 pixels, the tolerance is 4 pixels and the snap windows take
// the candidate at once ("Acceptér auto"), so a snap is the index question,
// the tests of its candidates and the object number of the snapped point.
// "to point" snaps a click on a vertex (points on), "to segment" a click in
// the middle of a segment (points off, lines on); both include the object
// number of what they snapped to (curObjNr), which is counted from the head
// of the list over the shown points and is shown apart as well. "point to
// point" and "point to line" snap a point of the document in world units
// (snapPkt). Each figure is the median of clicks spread over the document;
// the index build (paid by the first question after the point list
// changed) is shown apart, and "click while drawing" is a snapping click
// after a vertex was appended, which the index takes in beside its grid.
// "click after a move / a delete / an insert" is a snapping click after a
// command took its undo snapshot and moved a point in place, deleted one
// or inserted one in the middle of the list: the index finds the change in
// one pass over the list and works out only the objects around it.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/snap_timing [points ...]
//      (default 1000000)

#include "bench/benchdocument.h"
#include "bench/benchtiming.h"
#include "bench/clicksafteredits.h"
#include "core/codetable.h"
#include "core/mainwindowhooks.h"
#include "core/pointcodes.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "engine/spatialindex.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double goalMs = 100.0;
constexpr int clicks = 21;

void printRow(const char *what, double ours, double walk)
{
    std::printf("  %-30s %10.3f ms %10.1f ms %8.4f %12.3f ms\n", what, ours, goalMs, ours / goalMs, walk);
}

// The first shown point whose pixel lies within the tolerance of (px, py),
// found by walking the whole list: the cost the index saves.
const punkttype *walkForPoint(int px, int py)
{
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK || p->slettet != 0)
            continue;
        int x, y;
        worldToScreen(p->xp, p->yp, x, y);
        if (px - pickTolPix < x && x < px + pickTolPix && py - pickTolPix < y && y < py + pickTolPix)
            return p;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::vector<int> counts = bench::pointCounts(argc, argv, {1000000});
    kodeSystem = 3;
    bench::makeCodeTable();
    for (int i = 1; i <= numKode; ++i)
        kodeTab[std::size_t(i)].snapActive = 1;  // as a code-table file gives it
    MainWindowHooks hooks;
    hooks.autoAcceptOn = [] { return true; };
    setMainWindowHooks(hooks);
    pickTolPix = 4;
    snapZ = true;
    std::printf("snapping; peer = the goal, ratio = ours / goal; walk = the list walked to the point in reach\n");
    for (const int points : counts) {
        clearDocumentLists();
        bench::buildDocument(points);
        updateSymbology();
        const double xMin = 500000.0, yMin = 6100000.0;
        const double side = 1000 * 1.5;
        const double height = std::max((points / 1000) * 1.5, 1.5);
        curView() = view_type{xMin, yMin, xMin + side, yMin + height, 0.0};
        viewPixW = viewPixH = 1000.0;
        updateView();

        notePointListChanged();
        const double build = bench::timedMs([] { documentSpatialIndex(); });

        std::vector<double> toPoint, toSegment, pointToPoint, pointToLine, walks, objectNumbers;
        int snappedPoints = 0, snappedSegments = 0, snappedWorld = 0, snappedLines = 0;
        for (int k = 0; k < clicks; ++k) {
            // A vertex in the middle of an object, and the middle of the
            // segment after it.
            const int i = int((long long)(points - 10) * k / clicks) / 5 * 5 + 1;
            const double x = xMin + (i % 1000) * 1.5, y = yMin + (i / 1000) * 1.5;
            int px, py;
            worldToScreen(x, y, px, py);
            snapPkts = true;
            snapLines = false;
            punkttype *snapped = nullptr;
            toPoint.push_back(bench::timedMs([&] {
                const SnapResult snap = snapAtPixel(px, py, x, y, {});
                snapped = snap.node;
                snappedPoints += snap.onPoint ? 1 : 0;
            }));
            objectNumbers.push_back(bench::timedMs([&] { snappedPoints += objectNr(snapped) > 0 ? 0 : -1000; }));
            walks.push_back(bench::timedMs([&] { snappedPoints += walkForPoint(px, py) != nullptr ? 0 : -1000; }));

            worldToScreen(x + 0.75, y, px, py);
            snapPkts = false;
            snapLines = true;
            toSegment.push_back(bench::timedMs([&] {
                const SnapResult snap = snapAtPixel(px, py, x + 0.75, y, {});
                snappedSegments += snap.ok && !snap.onPoint ? 1 : 0;
            }));

            // A point of the document snapped to its neighbour, then to
            // the segment through it.
            punkttype probe;
            probe.xp = x + 0.004;
            probe.yp = y;
            snapPkts = true;
            pointToPoint.push_back(bench::timedMs([&] {
                punkttype *node = nullptr;
                double sx = 0, sy = 0, sz = 0;
                bool ok = false;
                snapPkt(&probe, node, sx, sy, sz, false, false, ok);
                snappedWorld += ok ? 1 : 0;
            }));
            probe.xp = x + 0.75;
            probe.yp = y + 0.005;
            snapPkts = false;
            pointToLine.push_back(bench::timedMs([&] {
                punkttype *node = nullptr;
                double sx = 0, sy = 0, sz = 0;
                bool ok = false;
                snapPkt(&probe, node, sx, sy, sz, false, false, ok);
                snappedLines += ok ? 1 : 0;
            }));
        }

        // Drawing by hand: each click follows a vertex that the click
        // before appended, so its snap pays for the index as well.
        std::vector<double> drawingClicks;
        snapPkts = true;
        snapLines = true;
        for (int k = 0; k < 5; ++k) {
            NewPoint vertex = activeNewPoint();
            nextPktnr(vertex.pktnr, pktLast->pktnr, true);
            vertex.kode = QStringLiteral("K12.1");
            vertex.x = xMin + k * 1.5;
            vertex.y = yMin + 0.7;
            punkttype *after = pktLast;
            insertPkt(after, vertex);
            int px, py;
            worldToScreen(xMin + 300.0, yMin + 0.0, px, py);
            drawingClicks.push_back(bench::timedMs([&] {
                const SnapResult snap = snapAtPixel(px, py, 0.0, 0.0, {});
                (void)snap;
            }));
        }

        // Edits of a command, each with its undo snapshot, then a click:
        // the index takes the edit in (one pass over the list) rather than
        // being built again.
        const bench::ClicksAfterEdits edits = bench::timeClicksAfterEdits(points, [](punkttype *target) {
            int px, py;
            worldToScreen(target->xp, target->yp, px, py);
            return std::function<void()>([=] { (void)snapAtPixel(px, py, target->xp, target->yp, {}); });
        });

        std::printf("%d points: %zu index items; snapped %d of %d to points, %d to segments, %d point to point, "
                    "%d point to line\n",
                    points, documentSpatialIndex().size(), snappedPoints, clicks, snappedSegments, snappedWorld,
                    snappedLines);
        std::printf("  %-30s %13s %13s %8s %15s\n", "", "ours", "goal", "ratio", "walk");
        printRow("click to point (median)", bench::median(toPoint), bench::median(walks));
        printRow("click to segment (median)", bench::median(toSegment), bench::median(walks));
        printRow("point to point (median)", bench::median(pointToPoint), bench::median(walks));
        printRow("point to line (median)", bench::median(pointToLine), bench::median(walks));
        std::printf("  %-30s %10.3f ms   (a walk from the head, part of both clicks)\n",
                    "object number of the snap", bench::median(objectNumbers));
        std::printf("  %-30s %10.1f ms\n", "index build", build);
        printRow("click while drawing (median)", bench::median(drawingClicks), bench::median(walks));
        printRow("click after a move (median)", bench::median(edits.afterMove), bench::median(walks));
        printRow("click after a delete (median)", bench::median(edits.afterDelete), bench::median(walks));
        printRow("click after an insert (median)", bench::median(edits.afterInsert), bench::median(walks));
    }
    clearDocumentLists();
    resetMainWindowHooks();
    return 0;
}
