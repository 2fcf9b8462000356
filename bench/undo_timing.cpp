// Undo snapshots of a large document against the goals: the snapshot of a
// command that moves every point in at most 50 ms a million points (every
// one of the six, the slowest shown beside the median), five such levels held in
// at most 1.5 times the memory of the document itself, the first snapshot
// after a load in at most 20 ms, and the snapshots of small commands. The
// peer is the goal; the ratio is ours / goal (at most 1.0 meets it).
//
// "first after the build, prepared": the snapshot of the first command after
// the document was built, once the history has copied it ahead while the
// program waited (prepareUndo, as the event loop runs it after a load; its
// slices are shown beside it), the median of three, each after the history
// was reset and the copy made again. "first, at once": the same without that wait,
// the whole copy inside the snapshot.
// "move every point": the snapshot after each of six commands that move
// every point (x and y), the median, with the idle preparation run between
// the commands as the event loop runs it while the user waits (it lays out
// room for the next level's coordinates); five such levels are then held,
// and their memory is the heap they hold beyond the document (the newest
// state's copy of every record included). "the same at once": the six
// commands straight after each other, each level in memory fresh from the
// system.
// "move every other point": the same, with the idle preparation between,
// for six commands that move every other point, so that each change is a
// run of its own in the snapshot (held after the five above).
// "small command (steady)": commands that move 1000 points spread over the
// document and append 10, the median; "drawn line" the median of the
// snapshots taken at the first click of each line drawn by hand afterwards.
// Memory is the heap in use (glibc's mallinfo2) with the large record
// blocks in use (taken from the system beside the heap), so that blocks
// not yet given back to the system do not count.
//
// A point file given by name instead of a number of points is opened into
// the document the way the program opens it (bench/benchdocument.h), and the
// same is timed on it: a file none of the project's code shaped (such as one
// of bench/independent_points.py) shows that the figures do not hang on the
// bench's own document.
//
// "first right after a load": the first snapshot straight after the document
// was opened as the program opens a file (bench/benchpointfile.h: the
// bench's own point file of that many points, or the file given), with
// nothing run between; the load's time, which includes copying ahead for
// that snapshot, is shown beside it, and the copy ahead timed once more on
// its own. Only the first input of a run is timed
// in a fresh process; run the bench once per input for that.
//
// Run: build/bin/undo_timing [points | file.pkt ...]   (default 100000 1000000 4000000)

#include "bench/benchdocument.h"
#include "bench/benchpointfile.h"
#include "bench/benchtiming.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/undo.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/recordpool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double goalMoveAllMsPerMillion = 50.0;
constexpr int firstRuns = 3;
constexpr double goalMs = 20.0;
constexpr double goalMemoryFactor = 1.5;
constexpr int commands = 8;

double heapMiB()
{
    releaseSpareRecordBlocks();
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd + largeRecordBlockBytes()) / (1024.0 * 1024.0);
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
        NewPoint point = activeNewPoint();
        nextPktnr(point.pktnr, pktLast->pktnr, true);
        point.kode = QStringLiteral("K12.0");
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
}

// A command that moves every point.
void moveEveryPoint()
{
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->xp += 0.25;
        p->yp -= 0.5;
    }
}

// A command that moves every other point (those of one of two codes that
// take turns, say): every change a run of its own in the snapshot.
void moveEveryOtherPoint()
{
    bool moved = false;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next, moved = !moved)
        if (!moved)
            p->xp += 0.25;
}

// What drawing a line by hand adds: two points at the tail, numbered on.
void drawLine()
{
    static double x = 0.0;
    for (const char *digit : {"1", "9"}) {
        NewPoint point = activeNewPoint();
        nextPktnr(point.pktnr, pktLast->pktnr, true);
        point.kode = QStringLiteral("K12.") + QLatin1String(digit);
        x += 1.0;
        point.x = x;
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
}

// Timings one after another: "12.3 45.6 ...".
std::string listed(const std::vector<double> &values)
{
    std::string text;
    char one[32];
    for (const double value : values) {
        std::snprintf(one, sizeof one, text.empty() ? "%.1f" : " %.1f", value);
        text += one;
    }
    return text + " ms";
}

void printRow(const char *what, double ours, double goal, const char *unit)
{
    std::printf("  %-38s %10.1f %-3s %10.1f %-3s %6.2f\n", what, ours, unit, goal, unit, ours / goal);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<QString> inputs;
    for (int i = 1; i < argc; ++i)
        inputs.push_back(QString::fromLocal8Bit(argv[i]));
    if (inputs.empty())
        inputs = {QStringLiteral("100000"), QStringLiteral("1000000"), QStringLiteral("4000000")};
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    std::printf("undo snapshots; peer = the goal, ratio = ours / goal\n");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    for (const QString &input : inputs) {
        resetUndo();
        clearDocumentLists();
        double loadMs = 0.0;
        if (!bench::loadAsTheProgramDoes(input, dir.path(), &loadMs))
            return 1;
        const double firstAfterLoad = timedSnapshot();
        if (undoLevel != 1 || undoHistory.size() != 1) {
            std::fprintf(stderr, "no undo level after the load of %s\n", qPrintable(input));
            return 1;
        }
        const int loadedPoints = numPkt;
        // What the load spent copying ahead: the same copy once more.
        resetUndo();
        const double copyAheadMs = bench::timedMs(prepareUndoAtOnce);
        if (prepareUndo()) {
            std::fprintf(stderr, "records left to copy after the load of %s\n", qPrintable(input));
            return 1;
        }
        resetUndo();
        clearDocumentLists();
        malloc_trim(0);  // the built document takes its memory from the system, as without the load

        const double before = heapMiB();
        if (!bench::makeDocument(input))
            return 1;
        updateSymbology();
        const double document = heapMiB() - before;
        const int points = numPkt;
        const double goalMoveAllMs = goalMoveAllMsPerMillion * std::max(1.0, points / 1e6);

        // The first snapshot at once, with the whole copy in it.
        const double firstAtOnce = timedSnapshot();
        // The same after the preparation that the event loop runs, from a
        // fresh history each time.
        int slices = 0;
        double slowestSlice = 0.0;
        double prepared = 0.0;
        std::vector<double> firsts;
        for (int run = 0; run < firstRuns; ++run) {
            resetUndo();
            slices = 0;
            slowestSlice = 0.0;
            QElapsedTimer preparation;
            preparation.start();
            for (bool more = true; more; ++slices)
                slowestSlice = std::max(slowestSlice, bench::timedMs([&more] { more = prepareUndo(); }));
            prepared = preparation.nsecsElapsed() / 1e6;
            firsts.push_back(timedSnapshot());
        }
        const double first = bench::median(firsts);

        std::vector<double> steady;
        for (int step = 1; step <= commands; ++step) {
            command(step);
            steady.push_back(timedSnapshot());
        }
        // Drawing: the snapshot before each line, at the first click.
        std::vector<double> drawing;
        for (int line = 0; line < commands; ++line) {
            drawing.push_back(timedSnapshot());
            drawLine();
        }

        // Six commands that move every point, after a first snapshot; the
        // levels held are then five such commands. Once one after another
        // at once, once with the idle preparation between them, as the
        // event loop runs it while the user waits between two commands.
        std::vector<double> movesAtOnce;
        resetUndo();
        timedSnapshot();
        for (int move = 0; move <= maxUndoLevels; ++move) {
            moveEveryPoint();
            movesAtOnce.push_back(timedSnapshot());
        }
        resetUndo();
        const double beforeMoves = heapMiB();
        timedSnapshot();
        std::vector<double> moves;
        int roomSlices = 0;
        for (int move = 0; move <= maxUndoLevels; ++move) {
            while (prepareIdleSlice())
                ++roomSlices;
            moveEveryPoint();
            moves.push_back(timedSnapshot());
        }
        const double held = heapMiB() - beforeMoves;
        // Six that move every other point, with the idle preparation
        // between them.
        std::vector<double> halfMoves;
        for (int move = 0; move <= maxUndoLevels; ++move) {
            while (prepareIdleSlice()) {
            }
            moveEveryOtherPoint();
            halfMoves.push_back(timedSnapshot());
        }

        QElapsedTimer timer;
        timer.start();
        undoHistory.restoreNewest();
        --undoLevel;
        const double restore = timer.nsecsElapsed() / 1e6;

        std::printf("%s%d points: document %.1f MiB, %d levels held\n",
                    bench::isBuiltHere(input) ? "" : qPrintable(input + QStringLiteral(", ")), points, document, maxUndoLevels);
        std::printf("  %-38s %14s %14s %6s\n", "", "ours", "goal", "ratio");
        printRow("snapshot of a move of every point", bench::median(moves), goalMoveAllMs, "ms");
        std::printf("  %-38s %s (room laid out in %d slices)\n", "  the six", listed(moves).c_str(),
                    roomSlices);
        printRow("  the slowest of the six", *std::max_element(moves.begin(), moves.end()), goalMoveAllMs, "ms");
        printRow("  the same at once, no idle between", bench::median(movesAtOnce), goalMoveAllMs, "ms");
        printRow("five such levels held", held, goalMemoryFactor * document, "MiB");
        printRow("snapshot of a move of every other point", bench::median(halfMoves), goalMoveAllMs, "ms");
        std::printf("  %-38s %s\n", "  the six", listed(halfMoves).c_str());
        printRow("first after the build, prepared", first, goalMs, "ms");
        std::printf("  %-38s %s\n", "  the three", listed(firsts).c_str());
        printRow("first right after a load", firstAfterLoad, goalMs, "ms");
        std::printf("  %-38s %10.1f ms, %d points%s\n", "  the load, copying ahead included", loadMs, loadedPoints,
                    input == inputs.front() ? ", fresh process" : "");
        std::printf("  %-38s %10.1f ms\n", "  of it copying ahead (timed again)", copyAheadMs);
        printRow("first after the build, at once", firstAtOnce, goalMs, "ms");
        printRow("snapshot of a small command", bench::median(steady), goalMs, "ms");
        printRow("snapshot before a drawn line", bench::median(drawing), goalMs, "ms");
        std::printf("  %-38s %10.1f ms in %d slices, the longest %.1f ms\n", "preparation while idle", prepared,
                    slices, slowestSlice);
        std::printf("  %-38s %10.1f ms\n", "restore of the newest level", restore);
    }
    resetUndo();
    clearDocumentLists();
    return 0;
}
