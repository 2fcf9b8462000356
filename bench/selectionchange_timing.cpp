// Changing the selection of a large document: the whole document selected,
// then copied, deleted with undo, undeleted and deleted for good, and the
// table of used codes listed. The peer is the goal of 100 ms per command;
// the ratio is ours / goal (at most 1.0 meets it).
//
// The copy is timed twice: at once after the document was built, and on the
// same document built again after the preparation the event loop runs while
// the program waits for the user (the first undo snapshot and room for the
// next level, then, once everything is selected, room for a point per
// selected object: engine/undo.h), as when a user loads a file, looks at
// it, selects everything and then copies it.
//
// A point file given by name instead of a number of points is opened into
// the document the way the program opens it (bench/benchdocument.h), both
// times, and the same is timed on it: a file none of the project's code
// shaped (such as one of bench/independent_points.py) shows that the
// figures do not hang on the bench's own document.
//
// "copy selected, first after a load": everything selected and copied with
// the command's undo step (both shown) straight after the document was opened as the
// program opens a file (bench/benchpointfile.h: the bench's own point file
// of that many points, or the file given), nothing run between. Only the
// first input of a run is timed in a fresh process.
//
// Beside it the floor under it: as many bytes as its copies hold, fresh
// from the system and written once by plain writes.
//
// "... with the index at its end": the same once more, with the load ended
// as "Åbn" and "Hent" end it, the spatial index brought up to the list
// (its time shown, and the program's resident size then), and the copy
// shown as the memory of its records laid out and the records copied;
// then "the first click after it": the question a click on a copied point
// asks the index (the points near its pixel, the whole document on 1000 x
// 1000 pixels), which must find the point; the copies are then walked, not
// built in. A hover there (points and pieces) after it. Then the idle
// time's work of taking them into the index (what a click that comes while
// it runs waits for at most) and a click after.
// The heap keeps what it frees as Tyxmain's does (platform/heappolicy.h).
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/selectionchange_timing [points | file.pkt ...]
//      (default 1000000)

#include "bench/benchdocument.h"
#include "bench/benchpointfile.h"
#include "bench/benchtiming.h"
#include "bench/phasetimer.h"
#include "bench/benchview.h"
#include "calc/changeselection.h"
#include "calc/selection.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/spatialindex.h"
#include "engine/undo.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "platform/heappolicy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/mman.h>

namespace {

constexpr double goalMs = 100.0;

void printRow(const char *what, double ms)
{
    std::printf("  %-34s %10.3f ms %10.1f ms %8.4f\n", what, ms, goalMs, ms / goalMs);
}

double timedRow(const char *what, const std::function<void()> &work)
{
    const double ms = bench::timedMs(work);
    printRow(what, ms);
    return ms;
}

// A click on a copied point after the copy: the question it asks the
// index. False, and said, when the answer misses the point.
bool clickFinds(const punkttype &copied, const char *label)
{
    int px = 0, py = 0;
    worldToScreenNoClip(copied.xp, copied.yp, px, py);
    SpatialAnswer answer;
    timedRow(label, [&] { answer = documentPointsNearPixel(px, py, pickTolPix); });
    for (const SpatialItem *item : answer)
        if (item->end == &copied)
            return true;
    std::fprintf(stderr, "the click at the copied point %s did not find it\n", qPrintable(copied.pktnr));
    return false;
}

// What the machine takes for as much memory as the copies of the first
// copy hold, fresh from the system and written once, in huge pages where
// offered, the way the program's large blocks are (engine/recordpool.h),
// but by plain writes on this thread: the floor under a first copy that no
// room laid out ahead. False, and said, when the memory cannot be had or
// does not read back.
bool freshMemoryFloor(std::size_t bytes)
{
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    const std::size_t mapped = bytes + hugePage;
    void *raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        std::fprintf(stderr, "no fresh memory of %zu bytes\n", bytes);
        return false;
    }
    auto *memory = reinterpret_cast<unsigned char *>((reinterpret_cast<std::uintptr_t>(raw) + hugePage - 1) /
                                                     hugePage * hugePage);
    madvise(memory, bytes, MADV_HUGEPAGE);
    timedRow("  floor: that much fresh memory", [&] { std::memset(memory, 0x5a, bytes); });
    const bool readBack = memory[0] == 0x5a && memory[bytes - 1] == 0x5a;
    munmap(raw, mapped);
    if (!readBack)
        std::fprintf(stderr, "the fresh memory did not read back what was written\n");
    return readBack;
}

}  // namespace

int main(int argc, char **argv)
{
    platform::keepFreedMemory();  // first, as Tyxmain does
    QApplication app(argc, argv);
    std::vector<QString> inputs;
    for (int i = 1; i < argc; ++i)
        inputs.push_back(QString::fromLocal8Bit(argv[i]));
    if (inputs.empty())
        inputs = {QStringLiteral("1000000")};
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    std::printf("selection changes; peer = the goal, ratio = ours / goal\n");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    for (const QString &input : inputs) {
        resetUndo();
        clearDocumentLists();
        if (!bench::loadAsTheProgramDoes(input, dir.path()))
            return 1;
        const int loadedPoints = numPkt;
        std::printf("%s loaded: %d points, %d texts%s\n", qPrintable(input), numPkt, numTxt,
                    input == inputs.front() ? ", fresh process" : "");
        select_all(true);
        // As the command runs it: its undo step, kept, then the copy.
        const double step = timedRow("  its undo step", [] {
            (void)beginUndoStep(QStringLiteral("Kopier"));
            keepUndoStep();
        });
        const double copy = timedRow("  the copy", [] { copy_selected(false); });
        printRow("copy selected, first after a load", step + copy);
        if (numPkt != 2 * loadedPoints || undoLevel != 1) {
            std::fprintf(stderr, "the copy left %d points and %d undo levels\n", numPkt, undoLevel);
            return 1;
        }
        if (!freshMemoryFloor(std::size_t(loadedPoints) * sizeof(punkttype)))
            return 1;

        resetUndo();
        clearDocumentLists();
        if (!bench::loadAsTheProgramDoes(input, dir.path()))
            return 1;
        bench::showWholeDocument(bench::isBuiltHere(input));
        std::printf("%s loaded again, with the index at its end:\n", qPrintable(input));
        // The work of prepareDocumentSpatialIndex, without a progress window.
        timedRow("  the index step", [] { documentSpatialIndex(); });
        std::printf("  %-34s %10.1f MiB\n", "resident then", bench::statusMiB("VmRSS"));
        select_all(true);
        const double stepAgain = timedRow("  its undo step", [] {
            (void)beginUndoStep(QStringLiteral("Kopier"));
            keepUndoStep();
        });
        const double room = timedRow("  the copies' memory laid out", [] { reservePktRecords(std::size_t(numSel)); });
        const double copies = timedRow("  the records copied", [] { copy_selected(false); });
        printRow("copy selected, with the index", stepAgain + room + copies);
        if (numPkt != 2 * loadedPoints || undoLevel != 1) {
            std::fprintf(stderr, "the copy left %d points and %d undo levels\n", numPkt, undoLevel);
            return 1;
        }
        if (!clickFinds(*pktLast, "the first click after it"))
            return 1;
        int px = 0, py = 0;
        worldToScreenNoClip(pktLast->xp, pktLast->yp, px, py);
        SpatialAnswer hovered;
        timedRow("  a hover after it", [&] { hovered = documentItemsNearPixel(px, py, pickTolPix); });
        if (hovered.empty()) {
            std::fprintf(stderr, "the hover at the copied point %s found nothing\n", qPrintable(pktLast->pktnr));
            return 1;
        }
        timedRow("  taken in while idle", [] { prepareDocumentSpatialIndex(nullptr); });
        if (!clickFinds(*pktLast, "a click after that"))
            return 1;

        resetUndo();
        clearDocumentLists();
        if (!bench::makeDocument(input))
            return 1;
        std::printf("%s: %d points, %d texts\n", qPrintable(input), numPkt, numTxt);
        timedRow("select all", [] { select_all(true); });
        timedRow("list used codes", [] { listUsedKoder(false); });
        timedRow("copy selected, at once", [] { copy_selected(false); });
        timedRow("delete selected (undoable)", [] { delete_selected(true); });
        timedRow("undelete", [] { undoDelete(); });
        select_all(true);
        timedRow("delete selected (for good)", [] { delete_selected(false); });
        std::printf("  left: %d points, %d selected\n", numPkt, numSel);

        resetUndo();
        clearDocumentLists();
        if (!bench::makeDocument(input))
            return 1;
        auto prepare = [](const char *what) {
            QElapsedTimer preparation;
            preparation.start();
            int slices = 0;
            while (prepareIdleSlice())
                ++slices;
            std::printf("  %-34s %10.1f ms in %d slices\n", what, preparation.nsecsElapsed() / 1e6, slices + 1);
        };
        prepare("preparation while idle");
        select_all(true);
        prepare("  again once all is selected");
        timedRow("copy selected, after preparation", [] { copy_selected(false); });
        std::printf("  now: %d points\n", numPkt);
    }
    return 0;
}
