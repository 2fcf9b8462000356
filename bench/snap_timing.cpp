// Snapping on a large document, against the goal of a mouse-move tick
// (100 ms). The ratio is ours / goal (at most 1.0 meets it). "walk" is the
// point list walked from the head to the first point in reach of the click,
// what finding the candidate costs without the spatial index.
//
// The document is the bench's own (bench/benchdocument.h) of the number of
// points given, or the point file given instead (a name that is no number),
// opened as the program opens it: for a run on input that the bench did not
// shape, such as a file of bench/independent_points.py.
//
// The view shows the whole document (1500 m square at a million points of
// the bench's own, the extent of a file's points) on 1000 x 1000 pixels,
// the tolerance is 4 pixels and the snap windows take the candidate at once
// ("Acceptér auto"), so a snap is the index question, the tests of its
// candidates and the object number of the snapped point.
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
// The clicks land on the document's own points and segments: a vertex
// spread over the list (in the bench's document the second of its object),
// and the middle of the segment from it to the next point. A document
// without lines says so instead of timing the segment clicks.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/snap_timing [points | file ...]
//      (default 1000000), e.g. taskset -c 2,3 build/bin/snap_timing 4000000 /tmp/ind4m.pkt
//      after python3 bench/independent_points.py 4000000 /tmp/ind4m.pkt /tmp/ind4m.csv

#include "bench/benchdocument.h"
#include "bench/benchtiming.h"
#include "bench/benchview.h"
#include "bench/clicksafteredits.h"
#include "bench/pointpicks.h"
#include "core/codetable.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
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

// A click of the runs: a point of the document, and the middle of the
// segment from it to the next live point (none when no vertex was found).
struct ClickSpot {
    double x = 0.0, y = 0.0;
    bool segment = false;
    double sx = 0.0, sy = 0.0;
};

// The spot of the first vertex at or after live point `from` that has a
// live point after it; the point itself, without segment, when there is none.
ClickSpot clickSpotFrom(const std::vector<const punkttype *> &live, std::size_t from)
{
    ClickSpot spot{live[from]->xp, live[from]->yp};
    for (std::size_t j = from; j + 1 < live.size(); ++j)
        if (live[j]->gkod == gkVertex) {
            spot = {live[j]->xp, live[j]->yp, true, (live[j]->xp + live[j + 1]->xp) / 2,
                    (live[j]->yp + live[j + 1]->yp) / 2};
            break;
        }
    return spot;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<QString> inputs;
    for (int i = 1; i < argc; ++i)
        inputs.push_back(QString::fromLocal8Bit(argv[i]));
    if (inputs.empty())
        inputs = {QStringLiteral("1000000")};
    bench::setUpClicks();
    for (int i = 1; i <= numKode; ++i)
        kodeTab[std::size_t(i)].snapActive = 1;  // as a code-table file gives it
    snapZ = true;
    std::printf("snapping; peer = the goal, ratio = ours / goal; walk = the list walked to the point in reach\n");
    for (const QString &input : inputs) {
        clearDocumentLists();
        const bool builtHere = bench::isBuiltHere(input);
        if (!bench::makeDocument(input))
            return 1;
        updateSymbology();
        const int points = numPkt;
        const bench::DocumentBox box = bench::showWholeDocument(builtHere);
        const double xMin = box.xMin, yMin = box.yMin, xMax = box.xMax;

        notePointListChanged();
        const double build = bench::timedMs([] { documentSpatialIndex(); });

        const std::vector<const punkttype *> live = bench::livePoints();
        if (live.size() < 10) {
            std::fprintf(stderr, "%s: too few points\n", qPrintable(input));
            return 1;
        }

        std::vector<double> toPoint, toSegment, pointToPoint, pointToLine, walks, objectNumbers;
        int snappedPoints = 0, snappedSegments = 0, snappedWorld = 0, snappedLines = 0, segmentClicks = 0;
        for (int k = 0; k < clicks; ++k) {
            // A vertex spread over the list (in the bench's document the
            // second of its object), and the middle of the segment after it.
            std::size_t from = std::size_t((long long)(live.size() - 10) * k / clicks);
            if (builtHere)
                from = from / 5 * 5 + 1;
            const ClickSpot spot = clickSpotFrom(live, from);
            const double x = spot.x, y = spot.y;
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

            // A point of the document snapped to its neighbour.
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
            if (!spot.segment)
                continue;
            ++segmentClicks;

            worldToScreen(spot.sx, spot.sy, px, py);
            snapPkts = false;
            snapLines = true;
            toSegment.push_back(bench::timedMs([&] {
                const SnapResult snap = snapAtPixel(px, py, spot.sx, spot.sy, {});
                snappedSegments += snap.ok && !snap.onPoint ? 1 : 0;
            }));

            // Then to the segment beside it.
            probe.xp = spot.sx;
            probe.yp = spot.sy + 0.005;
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
            worldToScreen(xMin + 0.2 * (xMax - xMin), yMin, px, py);
            drawingClicks.push_back(bench::timedMs([&] {
                const SnapResult snap = snapAtPixel(px, py, 0.0, 0.0, {});
                (void)snap;
            }));
        }

        // Edits of a command, each with its undo snapshot, then a click:
        // the index takes the edit in (one pass over the list) rather than
        // being built again.
        const bench::ClicksAfterEdits edits = bench::timeClicksAfterEdits(numPkt, [](punkttype *target) {
            int px, py;
            worldToScreen(target->xp, target->yp, px, py);
            return std::function<void()>([=] { (void)snapAtPixel(px, py, target->xp, target->yp, {}); });
        });

        std::printf("%s: %d points, %zu index items; snapped %d of %d to points, %d of %d to segments, "
                    "%d of %d point to point, %d of %d point to line\n",
                    qPrintable(input), points, documentSpatialIndex().size(), snappedPoints, clicks,
                    snappedSegments, segmentClicks, snappedWorld, clicks, snappedLines, segmentClicks);
        std::printf("  %-30s %13s %13s %8s %15s\n", "", "ours", "goal", "ratio", "walk");
        printRow("click to point (median)", bench::median(toPoint), bench::median(walks));
        if (segmentClicks > 0)
            printRow("click to segment (median)", bench::median(toSegment), bench::median(walks));
        else
            std::printf("  %-30s no segment in the document\n", "click to segment");
        printRow("point to point (median)", bench::median(pointToPoint), bench::median(walks));
        if (segmentClicks > 0)
            printRow("point to line (median)", bench::median(pointToLine), bench::median(walks));
        else
            std::printf("  %-30s no segment in the document\n", "point to line");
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
