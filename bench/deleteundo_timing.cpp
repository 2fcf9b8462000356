// Everything selected, "Slet" and then "Fortryd", and the same with
// "Fortryd slet", on a large document: the update of the spatial index that
// the program's idle time makes after the points came back, beside a fresh
// build of the index over the same list (the peer); the ratio is ours /
// the build's, and at most 1.0 is the goal.
//
// Each round opens the point file into an empty document as the program
// opens it (bench/benchdocument.h, which prepares the first undo snapshot
// as a load ends) and brings the index up to it as a load's last step does.
// Then, as the commands run: all selected, the undo step kept and the
// selection deleted ("Slet valgte"), the index brought up to the list as
// the redraw after it does, and the points brought back, by the newest undo
// level ("Fortryd") or by the delete level ("Fortryd slet"). Timed: the
// bring-up after the delete, and the idle time's work until the index is
// up to the list again. The peer is a build of a SpatialIndex of its own
// over the list then. The bench checks that the document's index answers
// as the fresh one in the whole document and in blocks over it, and that
// every point came back.
//
// Printed for each, the first round (a fresh process; the file read before
// by nothing but this program) and the median of the rounds.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/deleteundo_timing file.pkt [rounds]
//      (3 rounds by default), for example on two cores:
//      python3 bench/independent_points.py 1000000 /tmp/p1m.pkt /tmp/p1m.csv
//      taskset -c 2,3 build/bin/deleteundo_timing /tmp/p1m.pkt

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/benchpointfile.h"
#include "bench/benchtiming.h"
#include "bench/benchview.h"
#include "calc/changeselection.h"
#include "calc/selection.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"
#include "engine/undo.h"
#include "platform/heappolicy.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <vector>

namespace {

struct Figures {
    std::vector<double> bringUp, idle, build;
};

// The items of an answer, as (kind, start, end).
std::vector<std::tuple<int, const punkttype *, const punkttype *>> itemsOf(const SpatialAnswer &answer)
{
    std::vector<std::tuple<int, const punkttype *, const punkttype *>> items;
    items.reserve(answer.size());
    for (const SpatialItem *item : answer)
        items.emplace_back(int(item->kind), item->start, item->end);
    return items;
}

// The document's index against a fresh one in the whole document and in
// sixteen blocks over it. False, and said, where they differ.
bool answersAsAFreshIndex(const SpatialIndex &fresh)
{
    const SpatialIndex &ours = documentSpatialIndex();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (isLivePoint(*p)) {
            x0 = std::min(x0, p->xp);
            y0 = std::min(y0, p->yp);
            x1 = std::max(x1, p->xp);
            y1 = std::max(y1, p->yp);
        }
    std::vector<SpatialRect> rects{{-1e300, -1e300, 1e300, 1e300}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double x = x0 + (x1 - x0) * (0.1 + 0.22 * i), y = y0 + (y1 - y0) * (0.1 + 0.22 * j);
            rects.push_back({x, y, x + (x1 - x0) * 0.05, y + (y1 - y0) * 0.05});
        }
    for (const SpatialRect &rect : rects)
        if (itemsOf(ours.within(rect)) != itemsOf(fresh.within(rect))) {
            std::fprintf(stderr, "the index answers otherwise than a fresh one in %g %g %g %g\n", rect.xMin, rect.yMin,
                         rect.xMax, rect.yMax);
            return false;
        }
    return true;
}

// One round of a way back: false, and said, where it fails.
bool round(const QString &file, const QString &dir, const char *wayBack, Figures &figures)
{
    resetUndo();
    clearDocumentLists();
    if (!bench::loadAsTheProgramDoes(file, dir))
        return false;
    bench::showWholeDocument(false);
    prepareDocumentSpatialIndex(nullptr);
    const int loaded = numPkt;

    select_all(true);
    {
        UndoStepScope step(QStringLiteral("Slet valgte"));
        keepUndoStep();
        delete_selected(true);
    }
    figures.bringUp.push_back(bench::timedMs([] { documentSpatialIndex(); }));
    const bool undone = wayBack == QStringLiteral("Fortryd")
                            ? !undoNewest([](const QString &) { return true; }).isRefused()
                            : !undeleteCommand().isRefused();
    if (!undone || numPkt != loaded) {
        std::fprintf(stderr, "\"%s\" left %d points of %d\n", wayBack, numPkt, loaded);
        return false;
    }
    figures.idle.push_back(bench::timedMs([] {
        for (int slice = 0; slice < 100 && documentSpatialIndexDueWhileIdle(); ++slice)
            prepareDocumentSpatialIndexWhileIdle();
    }));
    if (documentSpatialIndexBehind()) {
        std::fprintf(stderr, "the idle time left the index behind the list\n");
        return false;
    }
    SpatialIndex fresh;
    figures.build.push_back(bench::timedMs([&fresh] { fresh.build(); }));
    return answersAsAFreshIndex(fresh);
}

void printRow(const char *what, const std::vector<double> &ours, const std::vector<double> &peer)
{
    const double first = ours.front(), median = bench::median(ours);
    const double peerFirst = peer.front(), peerMedian = bench::median(peer);
    std::printf("  %-28s %9.1f ms %9.1f ms %6.2f %9.1f ms %9.1f ms %6.2f\n", what, first, peerFirst, first / peerFirst,
                median, peerMedian, median / peerMedian);
}

}  // namespace

int main(int argc, char **argv)
{
    platform::keepFreedMemory();  // first, as Tyxmain does
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: deleteundo_timing file.pkt [rounds]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    std::printf("Slet of everything and its way back, %s; peer = a fresh build of the index, ratio = ours / peer\n",
                qPrintable(file));
    std::printf("  %-28s %12s %12s %6s %12s %12s %6s\n", "", "first", "peer first", "ratio", "median",
                "peer median", "ratio");
    bool goal = true;
    for (const char *wayBack : {"Fortryd", "Fortryd slet"}) {
        Figures figures;
        for (int r = 0; r < rounds; ++r)
            if (!round(file, dir.path(), wayBack, figures))
                return 1;
        std::printf("%s, %d points:\n", wayBack, numPkt);
        printRow("bring-up after Slet", figures.bringUp, figures.build);
        printRow("idle update after it", figures.idle, figures.build);
        goal = goal && bench::median(figures.idle) <= bench::median(figures.build) * 1.05;
    }
    std::printf("  goal (the idle update no slower than a fresh build, 5 %% for noise): %s\n", goal ? "met" : "not met");
    return 0;
}
