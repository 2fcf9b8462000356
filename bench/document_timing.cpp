// A document of a million points: how long building it, one undo snapshot
// and its restore, 1000 unique point numbers, the symbology refresh and
// freeing it take, and the peak memory of each phase.
//
// With --idle: the memory the program holds while it waits after opening a
// point file, against the heap of the document itself. The file is loaded
// here first, and the heap it takes (glibc's mallinfo2 with the large record
// blocks in use, as bench/undo_timing.cpp counts it) is the document's.
// Then Tyxmain (the program beside this one, offscreen) opens the file on a
// copy of the sample project; once its resident size has settled after the
// load, it waits the seconds given, and its resident size (VmRSS) then is
// what the program holds idle. Goal: at most 2.5 times the document. The
// file is one written here of the points given (bench/benchpointfile.h), or
// a file given by name (bench/independent_points.py makes one that none of
// the project's code shaped).
//
// Run: build/bin/document_timing [points]   (default 1000000)
//      build/bin/document_timing --idle (points | file.pkt) [seconds]   (default 10 s)

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/benchpointfile.h"
#include "bench/benchproject.h"
#include "bench/phasetimer.h"
#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/codevisibility.h"
#include "engine/documentpools.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/recordpool.h"
#include "engine/undo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif

using bench::buildDocument;
using bench::makeCodeTable;
using bench::Phase;
using bench::pointsPerInfoBlock;
using bench::pointsPerText;
using bench::statusMiB;

namespace {

constexpr double goalIdleFactor = 2.5;

// The heap in use with the large record blocks in use, in MiB.
double documentHeapMiB()
{
    releaseSpareRecordBlocks();
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd + largeRecordBlockBytes()) / (1024.0 * 1024.0);
}

int idleMemory(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s --idle (points | file.pkt) [seconds]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("project"));
    const QString home = work.filePath(QStringLiteral("home"));
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QDir().mkpath(home)) {
        std::fprintf(stderr, "cannot copy the sample project\n");
        return 1;
    }
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    QString file = QString::fromLocal8Bit(argv[2]);
    bool isNumber = false;
    const int points = file.toInt(&isNumber);
    if (isNumber) {
        file = project + QStringLiteral("/bench.pkt");
        if (points <= 0 || !bench::writePointFile(file, points)) {
            std::fprintf(stderr, "cannot write %d points to %s\n", points, qPrintable(file));
            return 1;
        }
    } else {
        file = QFileInfo(file).absoluteFilePath();
    }

    const double before = documentHeapMiB();
    loadFileName = file;
    get_data(false, true);
    const double document = documentHeapMiB() - before;
    std::printf("%s: %d points, %d texts, %d info lines; the document's heap %.1f MiB\n", qPrintable(file), numPkt,
                numTxt, numInfo, document);
    clearDocumentLists();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(project);  // the sample names its tables by bare file names
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString tyxmain = QCoreApplication::applicationDirPath() + QStringLiteral("/tyxmain");
    QElapsedTimer since;
    since.start();
    program.start(tyxmain, {project + QLatin1Char('/'), file});
    if (!program.waitForStarted(30000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(tyxmain));
        return 1;
    }
    const qint64 pid = program.processId();
    // The load is over once the resident size has stayed within 1 MiB for a
    // second.
    double last = -1.0, settledAt = -1.0;
    int steady = 0;
    while (settledAt < 0.0 && since.elapsed() < 300000 && program.state() == QProcess::Running) {
        QThread::msleep(250);
        const double now = statusMiB("VmRSS", pid);
        steady = std::abs(now - last) < 1.0 ? steady + 1 : 0;
        last = now;
        if (steady >= 4 && now > 0.0)
            settledAt = since.elapsed() / 1000.0;
    }
    QThread::msleep(static_cast<unsigned long>(seconds) * 1000);
    const double idle = statusMiB("VmRSS", pid);
    const double peak = statusMiB("VmHWM", pid);
    program.kill();
    program.waitForFinished();
    if (idle <= 0.0) {
        std::fprintf(stderr, "the program ended before it was measured\n");
        return 1;
    }
    std::printf("the program idle %d s after its resident size settled (at %.1f s): %.1f MiB (peak %.1f MiB)\n",
                seconds, settledAt, idle, peak);
    std::printf("  %-34s %14s %14s %6s\n", "", "ours", "goal", "ratio");
    std::printf("  %-34s %10.2f x  %10.2f x  %6.2f\n", "idle resident / document's heap", idle / document,
                goalIdleFactor, idle / document / goalIdleFactor);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--idle") == 0)
        return idleMemory(argc, argv);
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
