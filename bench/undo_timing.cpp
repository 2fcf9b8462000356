// Undo snapshots of a large document against the goals: a snapshot of a
// command in at most 20 ms, and five levels held in at most 1.5 times the
// memory of the document itself. The peer is the goal; the ratio is ours /
// goal (at most 1.0 meets it).
//
// Each command moves 1000 points spread over the document and appends 10;
// its snapshot is taken first, as every command does. "first" is the first
// snapshot after the document was built (the undo history copies every
// record once then); "steady" the median of the snapshots of the following
// commands; "drawn line" the median of the snapshots taken at the first
// click of each line drawn by hand afterwards. Memory is the heap in use
// (glibc's mallinfo2), so that blocks the system has not been given back
// do not count.
//
// Run: build/bin/undo_timing [points ...]   (default 100000 1000000 4000000)

#include "bench/benchdocument.h"
#include "bench/benchtiming.h"
#include "core/pointcodes.h"
#include "engine/undo.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/recordpool.h"

#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double goalMs = 20.0;
constexpr double goalMemoryFactor = 1.5;
constexpr int commands = 8;

double heapMiB()
{
    releaseSpareRecordBlocks();
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double timedSnapshot()
{
    QElapsedTimer timer;
    timer.start();
    copyUndoData(QStringLiteral("Flyt"));
    return timer.nsecsElapsed() / 1e6;
}

// What a command changes: 1000 points moved, 10 appended.
void command(int step)
{
    const int stride = std::max(1, numPkt / 1000);
    int k = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k)
        if (k % stride == step % stride)
            p->xp += 0.5;
    for (int i = 0; i < 10; ++i) {
        nextPktnr(curPktnr, pktLast->pktnr, true);
        curKode = QStringLiteral("K12.0");
        punkttype *after = pktLast;
        insertPkt(after);
    }
}

// What drawing a line by hand adds: two points at the tail, numbered on.
void drawLine()
{
    for (const char *digit : {"1", "9"}) {
        nextPktnr(curPktnr, pktLast->pktnr, true);
        curKode = QStringLiteral("K12.") + QLatin1String(digit);
        curX += 1.0;
        punkttype *after = pktLast;
        insertPkt(after);
    }
}

void printRow(const char *what, double ours, double goal, const char *unit)
{
    std::printf("  %-34s %10.1f %-3s %10.1f %-3s %6.2f\n", what, ours, unit, goal, unit, ours / goal);
}

}  // namespace

int main(int argc, char **argv)
{
    const std::vector<int> counts = bench::pointCounts(argc, argv, {100000, 1000000, 4000000});
    kodeSystem = 3;
    bench::makeCodeTable();
    std::printf("undo snapshots; peer = the goal, ratio = ours / goal\n");
    for (const int points : counts) {
        resetUndo();
        clearDocumentLists();
        const double before = heapMiB();
        bench::buildDocument(points);
        updateSymbology();
        const double document = heapMiB() - before;

        const double first = timedSnapshot();
        std::vector<double> steady;
        for (int step = 1; step <= commands; ++step) {
            command(step);
            steady.push_back(timedSnapshot());
        }
        std::sort(steady.begin(), steady.end());
        // Drawing: the snapshot before each line, at the first click.
        std::vector<double> drawing;
        for (int line = 0; line < commands; ++line) {
            drawing.push_back(timedSnapshot());
            drawLine();
        }
        std::sort(drawing.begin(), drawing.end());
        const double held = heapMiB() - before - document;

        QElapsedTimer timer;
        timer.start();
        undoHistory.restoreNewest();
        --undoLevel;
        const double restore = timer.nsecsElapsed() / 1e6;

        std::printf("%d points: document %.1f MiB, %d levels held\n", points, document, maxUndoLevels);
        std::printf("  %-34s %14s %14s %6s\n", "", "ours", "goal", "ratio");
        printRow("snapshot of a command (steady)", steady[steady.size() / 2], goalMs, "ms");
        printRow("first snapshot after the build", first, goalMs, "ms");
        printRow("snapshot before a drawn line", drawing[drawing.size() / 2], goalMs, "ms");
        printRow("five levels held", held, goalMemoryFactor * document, "MiB");
        std::printf("  %-34s %10.1f ms\n", "restore of the newest level", restore);
    }
    resetUndo();
    clearDocumentLists();
    return 0;
}
