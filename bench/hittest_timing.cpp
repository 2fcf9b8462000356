// The hit tests of a map click and the window selections on a large
// document, against the goal of 100 ms each. The peer is the goal; the
// ratio is ours / goal (at most 1.0 meets it).
//
// The document is the bench's own (bench/benchdocument.h) of the number of
// points given, or the point file given instead (a name that is no number),
// opened as the program opens it: for a run on input that the bench did not
// shape, such as a file of bench/independent_points.py.
//
// The view shows the whole document (1500 m square at a million points of
// the bench's own, the extent of a file's points) on 1000 x 1000 pixels,
// the tolerance is 4 pixels, and the accept-point window confirms at once
// ("Acceptér auto"), so a pick is the index question and the tests of its
// candidates. "build" is the index worked out after the point list changed
// (the first question after a command pays it); the picks are the median of
// clicks spread over the document, on an existing vertex and on the middle
// of a segment; the windows are the window selections of a square of 1 %
// of the document's area. "points under the cursor" is the question of
// each hover-timer tick and of the info click: the points within the
// tolerance of a resting cursor, unconfirmed. "after a move", "after a
// delete" and "after an insert" are point picks right after a command took
// its undo snapshot and moved a point in place, deleted one or inserted one
// in the middle of the list (the index takes the edit in, and the pick
// numbers the point it offers), the first of five and the median. The
// program fails when a pick is not confirmed, or confirms another point
// than the first shown one in list order inside the tolerance square, or
// gives it another object number than a walk from the head counts (each
// checked untimed after the pick). The picks land on the document's own
// points and segments: a vertex spread over the list (in the bench's
// document the second of its object) and the middle of the segment from it
// to the next point; a document without lines says so instead of timing
// the line picks.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/hittest_timing [points | file ...]
//      (default 1000000), e.g. taskset -c 2,3 build/bin/hittest_timing 4000000 /tmp/ind4m.pkt
//      after python3 bench/independent_points.py 4000000 /tmp/ind4m.pkt /tmp/ind4m.csv

#include "bench/benchdocument.h"
#include "bench/benchtiming.h"
#include "bench/benchview.h"
#include "bench/clicksafteredits.h"
#include "bench/pointpicks.h"
#include "calc/selection.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/spatialindex.h"
#include "engine/viewwindows.h"
#include "commands/hittests.h"
#include "params/tyxpar.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using bench::clickAt;
using bench::clickPixel;
using bench::pickedRightly;

constexpr double goalMs = 100.0;
constexpr int clicks = 21;

void printRow(const char *what, double ours)
{
    std::printf("  %-34s %10.3f ms %10.1f ms %8.4f\n", what, ours, goalMs, ours / goalMs);
}

// The first vertex at or after live point `from` that has a live point
// after it (the segment to that one is the line pick's); -1 when none.
long long vertexFrom(const std::vector<const punkttype *> &live, std::size_t from)
{
    for (std::size_t j = from; j + 1 < live.size(); ++j)
        if (live[j]->gkod == gkVertex)
            return (long long)j;
    return -1;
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
    std::printf("hit tests; peer = the goal, ratio = ours / goal\n");
    for (const QString &input : inputs) {
        clearDocumentLists();
        const bool builtHere = bench::isBuiltHere(input);
        if (!bench::makeDocument(input))
            return 1;
        updateSymbology();
        const int points = numPkt;
        const bench::DocumentBox box = bench::showWholeDocument(builtHere);
        const double xMin = box.xMin, yMin = box.yMin, xMax = box.xMax, yMax = box.yMax;
        const double side = xMax - xMin, height = yMax - yMin;

        notePointListChanged();
        const double build = bench::timedMs([] { documentSpatialIndex(); });

        const std::vector<const punkttype *> live = bench::livePoints();
        if (live.size() < 10) {
            std::fprintf(stderr, "%s: too few points\n", qPrintable(input));
            return 1;
        }

        std::vector<double> pointPicks, linePicks, hovers;
        std::size_t hovered = 0;
        int confirmedPoints = 0, confirmedLines = 0, wrongPicks = 0;
        for (int k = 0; k < clicks; ++k) {
            // A vertex spread over the list (in the bench's document the
            // second of its object), and the middle of the segment after it.
            std::size_t from = std::size_t((long long)(live.size() - 10) * k / clicks);
            if (builtHere)
                from = from / 5 * 5 + 1;
            const long long vertex = vertexFrom(live, from);
            const punkttype *at = live[vertex < 0 ? from : std::size_t(vertex)];
            const double x = at->xp, y = at->yp;
            clickAt(x, y);
            punkttype *picked = nullptr;
            pointPicks.push_back(bench::timedMs([&] {
                bool ok = false;
                select_point(clickPixel, picked, true, ok);
                confirmedPoints += ok ? 1 : 0;
            }));
            wrongPicks += pickedRightly(picked, curObjNr) ? 0 : 1;
            hovers.push_back(bench::timedMs([&] { hovered += pointsAtPixel(clickPixel.x(), clickPixel.y()).size(); }));
            if (vertex < 0)
                continue;
            const punkttype *after = live[std::size_t(vertex) + 1];
            const double mx = (x + after->xp) / 2, my = (y + after->yp) / 2;
            clickAt(mx, my);
            linePicks.push_back(bench::timedMs([&] {
                punkttype *snap = nullptr;
                double wx = mx, wy = my, wz = 0.0;
                bool ok = false;
                select_line(clickPixel, snap, wx, wy, wz, ok, true);
                confirmedLines += ok ? 1 : 0;
            }));
        }
        // A point pick right after a command moved a point in place (after
        // its undo snapshot) or deleted one in the middle of the list: the
        // index takes the edit in with one pass over the list.
        int confirmedAfterEdits = 0;
        punkttype *pickedAfterEdit = nullptr;
        const bench::ClicksAfterEdits edits = bench::timeClicksAfterEdits(
            numPkt,
            [&](punkttype *target) {
                return std::function<void()>([&, target] {
                    clickAt(target->xp, target->yp);
                    bool ok = false;
                    select_point(clickPixel, pickedAfterEdit, true, ok);
                    confirmedAfterEdits += ok ? 1 : 0;
                });
            },
            [&] { wrongPicks += pickedRightly(pickedAfterEdit, curObjNr) ? 0 : 1; });

        // The window selections of "Vælg i vindue", each from an empty
        // selection: "Indenfor", "Overlap" and "Helt indenfor" (the last two
        // walk the objects of the whole list), then "Indenfor" with cutting,
        // which breaks the lines at the edge (and so changes the document:
        // it runs last).
        const double windowSide = 0.1 * side;
        const double cx = xMin + side / 2, cy = yMin + height / 2;
        int wx1, wy1, wx2, wy2;
        worldToScreen(cx - windowSide / 2, cy - windowSide / 2, wx1, wy1);
        worldToScreen(cx + windowSide / 2, cy + windowSide / 2, wx2, wy2);
        struct WindowRun {
            const char *what;
            bool overlap, whole, cut;
            double ms = 0.0;
            int selected = 0;
        } windowRuns[] = {
            {"window 1 % of the area, Indenfor", true, false, false},
            {"window 1 %, Overlap", true, true, false},
            {"window 1 %, Helt indenfor", false, true, false},
            {"window 1 %, Indenfor with cutting", true, false, true},
        };
        for (WindowRun &run : windowRuns) {
            select_all(false);
            documentSpatialIndex();  // built after the last change, as after a redraw
            run.ms = bench::timedMs([&] { select_in_window(run.overlap, run.whole, run.cut, wx1, wy1, wx2, wy2); });
            run.selected = numSel;
        }

        std::printf("%s: %d points, %zu index items; %d of %d point picks and %d of %zu line picks confirmed; "
                    "%zu points under %d resting cursors; %d, %d, %d and %d points selected by the windows\n",
                    qPrintable(input), points, documentSpatialIndex().size(), confirmedPoints, clicks, confirmedLines,
                    linePicks.size(), hovered, clicks,
                    windowRuns[0].selected, windowRuns[1].selected, windowRuns[2].selected, windowRuns[3].selected);
        std::printf("  %d of %zu point picks after an edit confirmed\n", confirmedAfterEdits,
                    edits.afterMove.size() + edits.afterDelete.size() + edits.afterInsert.size());
        std::printf("  %-34s %13s %13s %8s\n", "", "ours", "goal", "ratio");
        printRow("point pick (median)", bench::median(pointPicks));
        if (!linePicks.empty())
            printRow("line pick (median)", bench::median(linePicks));
        else
            std::printf("  %-34s no segment in the document\n", "line pick");
        printRow("points under the cursor (median)", bench::median(hovers));
        for (const WindowRun &run : windowRuns)
            printRow(run.what, run.ms);
        printRow("point pick after a move (first)", edits.afterMove.front());
        printRow("point pick after a move (median)", bench::median(edits.afterMove));
        printRow("point pick after a delete (first)", edits.afterDelete.front());
        printRow("point pick after a delete (median)", bench::median(edits.afterDelete));
        printRow("point pick after an insert (first)", edits.afterInsert.front());
        printRow("point pick after an insert (median)", bench::median(edits.afterInsert));
        std::printf("  %-34s %10.1f ms\n", "index build", build);
        // Every pick lands on a point or segment of the document: one that
        // was not confirmed is a fault, not a figure.
        const std::size_t afterEdits = edits.afterMove.size() + edits.afterDelete.size() + edits.afterInsert.size();
        if (confirmedPoints != clicks || confirmedLines != int(linePicks.size()) ||
            confirmedAfterEdits != int(afterEdits)) {
            std::fprintf(stderr, "%s: a pick found nothing\n", qPrintable(input));
            return 1;
        }
        if (wrongPicks != 0) {
            std::fprintf(stderr, "%s: %d point picks confirmed another point or object number than a walk finds\n",
                         qPrintable(input), wrongPicks);
            return 1;
        }
    }
    clearDocumentLists();
    resetMainWindowHooks();
    return 0;
}
