// Reading a point file of a million points: writes the file of
// bench/benchpointfile.h, then times get_data and its two steps, and the
// peak memory of each. bench/pointfilepeers_timing sets it against peers.
// The loads of get_data report to a progress window as the commands' loads
// do (on the offscreen platform unless another is named): it shows after
// half a second and serves the events a few times a second; one load
// beside them reports to none.
//
// Run: build/bin/pointfile_timing [points] [file]
//      (default 1000000 points, a file in the temporary folder that is
//      removed afterwards; a named file is kept, and one that exists
//      already is read as it is, whatever made it)

#include "bench/benchcodetable.h"
#include "bench/benchpointfile.h"
#include "bench/offscreen.h"
#include "bench/phasetimer.h"
#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/recordlines.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "platform/progress.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using bench::makeCodeTable;
using bench::numCodes;
using bench::Phase;
using bench::statusMiB;

namespace {

// get_data with the progress window of a command that opens the file.
DocumentLoad loadWithProgress(const QString &file)
{
    platform::WorkProgress progress(QStringLiteral("Åbn"), QString(), QFileInfo(file).size());
    const DocumentLoad load = get_data(false, true, {&progress});
    if (progress.report().done != QFileInfo(file).size())
        std::fprintf(stderr, "the progress ended at %lld of %lld bytes\n", progress.report().done,
                     QFileInfo(file).size());
    return load;
}

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QApplication app(argc, argv);
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (points <= 0) {
        std::fprintf(stderr, "usage: %s [points] [file]\n", argv[0]);
        return 2;
    }
    const bool keepFile = argc > 2;
    const QString file = keepFile ? QString::fromLocal8Bit(argv[2])
                                  : QDir(QDir::tempPath()).filePath(QStringLiteral("pointfile_timing.pkt"));
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    makeCodeTable();

    if (!keepFile || !QFileInfo::exists(file)) {
        Phase phase("write the file");
        if (!bench::writePointFile(file, points)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    std::printf("file of %.1f MiB: %s\n", double(QFileInfo(file).size()) / (1024.0 * 1024.0), qPrintable(file));

    loadFileName = file;
    {
        Phase phase("get_data (first load)");
        loadWithProgress(file);
    }
    std::printf("loaded: %d points, %d texts, %d info lines, read error %s\n", numPkt, numTxt, numInfo,
                readError ? "yes" : "no");
    // Every text was written at the point that follows it.
    if (txtFirst != nullptr && pktFirst != nullptr)
        std::printf("first text at its point: %s\n",
                    txtFirst->xp == pktFirst->xp && txtFirst->yp == pktFirst->yp ? "yes" : "NO");
    {
        Phase phase("get_data (replacing the document)");
        loadWithProgress(file);
    }
    {
        // Beside it the same load that reports to no window: what the
        // progress costs.
        Phase phase("get_data (replacing, no progress window)");
        get_data(false, true);
    }
    {
        Phase phase("get_data (replacing the document again)");
        loadWithProgress(file);
    }
    platform::TextFileReader reader;
    {
        Phase phase("  of which openPointFile");
        openPointFile(file, reader);
    }
    {
        Phase phase("  of which readPointFile");
        (void)readPointFile(reader, file, false, true);
    }
    {
        Phase phase("free the document");
        clearDocumentLists();
    }
    if (!keepFile)
        QFile::remove(file);
    return 0;
}
