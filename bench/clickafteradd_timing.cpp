// The first click after "Hent" appended a point file to a large document,
// against the goal of 100 ms; beside it the click after a move of one point
// in the same document, which the index takes in with one pass over the
// list. The ratio is ours / goal (at most 1.0 meets it).
//
// The document and the added file are point files opened as the program
// opens them (for a run on input the bench did not shape, such as files of
// bench/independent_points.py). The view shows the whole document on
// 1000 x 1000 pixels, the tolerance is 4 pixels, and the accept-point
// window confirms at once ("Acceptér auto"). The index is worked out once
// untimed ("index build" is what a build of the whole index costs). Each
// round then:
//  - a click right after a command took its undo snapshot and moved a
//    point in the middle of the list in place (the peer);
//  - "Hent" of the added file: an undo snapshot, then the file appended
//    at the tail as the command appends it (timed: "Hent, the load"), and
//    the document's index brought up to the list as the command ends
//    (timed: "Hent, the index at its end"; before the command did that,
//    the first click paid it); its points shown as a redraw after the
//    command shows them (untimed);
//  - the first click after it, on one of the added points (timed);
//  - a click after a move of a point of the document while the added
//    points are still in (timed: what the items kept beside the grid cost
//    the clicks after later edits);
//  - the added points deleted again as one delete action, and the index
//    brought up to that (untimed), so that each round adds to the same
//    document.
// A file of more than the room beside the grid (half the document's
// items: 3M points added to 4M) is not taken in by an update: the index
// is built again, spread over the processors the process may run on
// ("index build" is then the figure to compare).
// The first round and the median of the rounds are printed. The program
// fails when a click is not confirmed, or confirms another point than the
// first shown one in list order inside the tolerance square, or gives it
// another object number than a walk from the head counts (each checked
// untimed after the click), or when the file added no points.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/clickafteradd_timing document.pkt added.pkt [rounds]
//      (5 rounds by default), e.g. taskset -c 2,3 build/bin/clickafteradd_timing /tmp/k4m.pkt /tmp/a100k.pkt
//      after python3 bench/independent_points.py 4000000 /tmp/k4m.pkt /tmp/k4m.csv
//      and python3 bench/independent_points.py 100000 /tmp/a100k.pkt /tmp/a100k.csv 11;
//      a large add: python3 bench/independent_points.py 1000000 /tmp/a1m.pkt /tmp/a1m.csv 11
//      and taskset -c 2,3 build/bin/clickafteradd_timing /tmp/k4m.pkt /tmp/a1m.pkt;
//      the build on a click: python3 bench/independent_points.py 3000000 /tmp/a3m.pkt /tmp/a3m.csv 11
//      and taskset -c 2,3 build/bin/clickafteradd_timing /tmp/k4m.pkt /tmp/a3m.pkt 3

#include "bench/benchdocument.h"
#include "bench/benchtiming.h"
#include "bench/benchview.h"
#include "bench/pointpicks.h"
#include "commands/hittests.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/spatialindex.h"
#include "params/tyxpar.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double goalMs = 100.0;

void printRow(const char *what, double ours)
{
    std::printf("  %-42s %10.3f ms %10.1f ms %8.4f\n", what, ours, goalMs, ours / goalMs);
}

// A point pick at p, timed; false when it was not confirmed or confirmed
// another point or object number than a walk finds (checked untimed).
bool timedPick(const punkttype *p, std::vector<double> &times)
{
    bench::clickAt(p->xp, p->yp);
    punkttype *picked = nullptr;
    bool ok = false;
    times.push_back(bench::timedMs([&] { select_point(bench::clickPixel, picked, true, ok); }));
    return ok && bench::pickedRightly(picked, curObjNr);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: clickafteradd_timing document.pkt added.pkt [rounds]\n");
        return 2;
    }
    const QString document = QString::fromLocal8Bit(argv[1]);
    const QString added = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    bench::setUpClicks();

    if (!bench::makeDocument(document))
        return 1;
    updateSymbology();
    const int documentPoints = numPkt;
    bench::showWholeDocument(false);
    notePointListChanged();
    const double build = bench::timedMs([] { documentSpatialIndex(); });

    std::vector<double> afterMove, loads, indexAtEnd, afterAdd, afterLaterMove;
    int wrong = 0, addedPoints = 0;
    for (int round = 0; round < rounds; ++round) {
        // The peer: a click after a move in the middle of the list.
        punkttype *moved = pktFirst;
        for (int i = 0; i < documentPoints / 2 + 17 * round; ++i)
            moved = moved->next;
        while (!isLivePoint(*moved))
            moved = moved->next;
        notePointListSnapshot();
        moved->xp += 0.3;
        notePointListChanged();
        wrong += timedPick(moved, afterMove) ? 0 : 1;

        // "Hent": the command's undo snapshot, then the file appended.
        punkttype *const lastBefore = pktLast;
        const int before = numPkt;
        notePointListSnapshot();
        loadFileName = added;
        bool loaded = false;
        loads.push_back(bench::timedMs([&loaded] { loaded = get_data(true, false).done; }));
        if (!loaded || numPkt == before) {
            std::fprintf(stderr, "%s added no points\n", qPrintable(added));
            return 1;
        }
        indexAtEnd.push_back(bench::timedMs([] { prepareDocumentSpatialIndex(nullptr); }));
        addedPoints = numPkt - before;
        updateSymbology();
        // A live point in the middle of those added.
        punkttype *target = lastBefore->next;
        for (int i = 0; i < addedPoints / 2 + 17 * round && target->next != nullptr; ++i)
            target = target->next;
        while (!isLivePoint(*target))
            target = target->next;
        wrong += timedPick(target, afterAdd) ? 0 : 1;

        // A later edit, the added points still in.
        punkttype *again = pktFirst;
        for (int i = 0; i < documentPoints / 3 + 13 * round; ++i)
            again = again->next;
        while (!isLivePoint(*again))
            again = again->next;
        notePointListSnapshot();
        again->xp -= 0.2;
        notePointListChanged();
        wrong += timedPick(again, afterLaterMove) ? 0 : 1;

        // The added points go again.
        beginDeleteAction();
        for (punkttype *p = lastBefore->next; p != nullptr; p = p->next)
            markPktDeleted(p);
        documentSpatialIndex();
    }

    std::printf("first click after adding a point file; peer = the goal, ratio = ours / goal\n");
    std::printf("%s: %d points, %d added from %s, %d rounds\n", qPrintable(document), documentPoints, addedPoints,
                qPrintable(added), rounds);
    std::printf("  %-42s %13s %13s %8s\n", "", "ours", "goal", "ratio");
    std::printf("  %-42s %10.3f ms\n", "Hent, the load (first)", loads.front());
    std::printf("  %-42s %10.3f ms\n", "Hent, the load (median)", bench::median(loads));
    std::printf("  %-42s %10.3f ms\n", "Hent, the index at its end (first)", indexAtEnd.front());
    std::printf("  %-42s %10.3f ms\n", "Hent, the index at its end (median)", bench::median(indexAtEnd));
    printRow("first click after the add (first)", afterAdd.front());
    printRow("first click after the add (median)", bench::median(afterAdd));
    printRow("click after a move (first)", afterMove.front());
    printRow("click after a move (median)", bench::median(afterMove));
    printRow("click after a move, the added in (first)", afterLaterMove.front());
    printRow("click after a move, the added in (median)", bench::median(afterLaterMove));
    std::printf("  %-42s %10.1f ms\n", "index build", build);
    if (wrong != 0) {
        std::fprintf(stderr, "%d clicks found nothing, another point or another object number than a walk\n", wrong);
        return 1;
    }
    clearDocumentLists();
    resetMainWindowHooks();
    return 0;
}
