// A document of a million points: how long building it, one undo snapshot
// and its restore, 1000 unique point numbers, the symbology refresh and
// freeing it take, and the peak memory of each phase.
//
// Run: build/bin/document_timing [points]   (default 1000000)

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/phasetimer.h"
#include "core/codetable.h"
#include "core/pointcodes.h"
#include "engine/undo.h"
#include "engine/codevisibility.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

using bench::buildDocument;
using bench::makeCodeTable;
using bench::Phase;
using bench::pointsPerInfoBlock;
using bench::pointsPerText;
using bench::statusMiB;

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
        undoHistory.restoreNewest();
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
            NewPoint point = activeNewPoint();
            nextPktnr(point.pktnr, pktLast->pktnr, true);
            point.kode = QStringLiteral("K12.1");
            punkttype *after = pktLast;
            insertPkt(after, point);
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
