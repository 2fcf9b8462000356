// A document of a million points: how long building it, one undo snapshot
// and its restore, 1000 unique point numbers, the symbology refresh and
// freeing it take, and the peak memory of each phase.
//
// Run: build/bin/document_timing [points]   (default 1000000)

#include "bench/benchcodetable.h"
#include "bench/phasetimer.h"
#include "core/codetable.h"
#include "core/pointcodes.h"
#include "core/undo.h"
#include "engine/codevisibility.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

using bench::makeCodeTable;
using bench::numCodes;
using bench::Phase;
using bench::statusMiB;

namespace {

constexpr int verticesPerObject = 5;
constexpr int pointsPerInfoBlock = 1000;
constexpr int pointsPerText = 100;

// Points come in the way the point-file reader adds them: records filled
// and appended at the tail, info blocks now and then, texts among them.
void buildDocument(int points)
{
    const QString origin = QStringLiteral("GPS");
    for (int i = 0; i < points; ++i) {
        if (i % pointsPerInfoBlock == 0) {
            addInfoLine(2, QStringLiteral("Blok %1").arg(i / pointsPerInfoBlock));
            addInfoLine(4, QStringLiteral("Maalt med GPS"));
        }
        const int object = i / verticesPerObject;
        const bool lastVertex = i % verticesPerObject == verticesPerObject - 1;
        punkttype *p = newPktRecord();
        p->pktnr = QString::number(i + 1);
        p->pkode = QStringLiteral("K%1.%2").arg(11 + object % numCodes).arg(lastVertex ? 9 : 1);
        p->oprind = origin;
        p->xp = 500000.0 + (i % 1000) * 1.5;
        p->yp = 6100000.0 + (i / 1000) * 1.5;
        p->zp = 10.0 + (i % 37) * 0.1;
        p->info = infoBlock;
        appendPktRecord(p);
        infoOpen = false;
        if (i % pointsPerText == 0) {
            txt_type *t = newTxtRecord();
            t->pkode = QStringLiteral("K11");
            t->txt = QStringLiteral("Tekst %1").arg(i);
            t->xp = p->xp;
            t->yp = p->yp;
            t->info = infoBlock;
            appendTxtRecord(t);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (points <= 0) {
        std::fprintf(stderr, "usage: %s [points]\n", argv[0]);
        return 2;
    }
    kodeSystem = 3;
    makeCodeTable();
    std::printf("document of %d points (%zu bytes per point record), %d texts, %d info lines\n", points,
                sizeof(punkttype), points / pointsPerText + (points % pointsPerText ? 1 : 0),
                2 * ((points + pointsPerInfoBlock - 1) / pointsPerInfoBlock));
    std::printf("start: resident %.1f MiB\n", statusMiB("VmRSS"));

    {
        Phase phase("build (reader appends)");
        buildDocument(points);
    }
    {
        Phase phase("updateSymbology");
        updateSymbology();
    }
    {
        Phase phase("undo snapshot (copyUndoData)");
        copyUndoData(QStringLiteral("Flyt"));
    }
    // The command changes the document; the restore replaces it.
    pktFirst->xp += 1.0;
    {
        Phase phase("undo restore");
        restoreListSnapshot(undoSnapshots[size_t(undoLevel)]);
        --undoLevel;
    }
    {
        Phase phase("nextPktnr unique, first (index)");
        QString result;
        nextPktnr(result, QStringLiteral("1"), true);
    }
    {
        Phase phase("nextPktnr unique x1000");
        QRandomGenerator random(42);
        QString result;
        for (int k = 0; k < 1000; ++k)
            nextPktnr(result, QString::number(random.bounded(points) + 1), true);
    }
    {
        Phase phase("insertPkt x1000 at the tail");
        for (int k = 0; k < 1000; ++k) {
            nextPktnr(curPktnr, pktLast->pktnr, true);
            curKode = QStringLiteral("K12.1");
            punkttype *after = pktLast;
            insertPkt(after);
        }
    }
    {
        Phase phase("five undo snapshots held");
        for (int k = 0; k < maxUndoLevels; ++k)
            copyUndoData(QStringLiteral("Kommando"));
    }
    {
        // Every command from now on: the oldest level goes, a new one comes.
        Phase phase("snapshot with five held (steady)");
        copyUndoData(QStringLiteral("Kommando"));
    }
    {
        Phase phase("free (document and snapshots)");
        resetUndo();
        clearDocumentLists();
    }
    std::printf("end: resident %.1f MiB, points %d\n", statusMiB("VmRSS"), numPkt);
    return 0;
}
