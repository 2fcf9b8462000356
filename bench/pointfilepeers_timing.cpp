// Loading and saving a point file against peers that read (and write) the
// same points as CSV, in the same run, alternating, each figure the median
// of the rounds; ratio = ours / peer.
//   load       get_data into an empty document, against pandas read_csv
//              (bench/pandas_points.py under Debian's /usr/bin/python3),
//              an awk pass that parses every number, and ogr2ogr -f Memory
//   peak       the resident peak of the first load, against the 250 MB goal
//   load+save  get_data and Save_win ("&Gem", no backup), against pandas
//              read_csv + to_csv and ogr2ogr -f CSV
//   save       Save_win alone, against pandas to_csv alone
// Two files, each with its CSV:
//   project      the point file of bench/benchpointfile.h (113-byte point
//                lines); the CSV holds its points (not its texts and info
//                lines)
//   independent  a point file that bench/independent_points.py writes
//                without any of our code: 157-byte point lines (every extra
//                value and integer given), numeric codes; its CSV holds
//                every field of the point lines. Load and peak only.
// A peer that cannot run is shown as "-" (bench/packages.txt lists the
// Debian packages).
//
// Run: build/bin/pointfilepeers_timing [points] [rounds] [files]
//      (default 1000000 points, 5 rounds, files "both"; or "project" or
//      "independent" alone, each then measured in a process of its own;
//      files in a temporary folder)

#include "bench/benchcodetable.h"
#include "bench/benchpointfile.h"
#include "bench/benchtiming.h"
#include "bench/phasetimer.h"
#include "core/document.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "params/tyxpar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Milliseconds of a whole process; -1 when it cannot run or fails.
double processMs(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1.0;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (output)
        *output = process.readAllStandardOutput();
    return ms;
}

struct PandasFigures {
    double readMs = -1.0;
    double writeMs = -1.0;
    double peakMiB = -1.0;
};

// pandas times itself, without the start of python and the import.
PandasFigures pandasRun(const QString &csv, const QString &out)
{
    QByteArray output;
    PandasFigures figures;
    if (processMs(QStringLiteral("/usr/bin/python3"),  // Debian's, where python3-pandas is
                  {QStringLiteral(QEL_BENCH_DIR "/pandas_points.py"), csv, out}, &output)
        < 0)
        return figures;
    const QList<QByteArray> values = output.trimmed().split(' ');
    if (values.size() >= 3) {
        figures.readMs = values[0].toDouble() * 1000.0;
        figures.writeMs = values[1].toDouble() * 1000.0;
        figures.peakMiB = values[2].toDouble();
    }
    return figures;
}

// Parses every number of every row.
double awkRun(const QString &csv)
{
    return processMs(QStringLiteral("awk"),
                     {QStringLiteral("-F,"), QStringLiteral("NR > 1 { s += $3 + $4 + $5 } END { print s }"), csv});
}

double ogrRun(const QString &format, const QString &csv, const QString &out)
{
    QFile::remove(out);
    return processMs(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), format, QStringLiteral("-oo"),
                                                 QStringLiteral("AUTODETECT_TYPE=YES"), out, csv});
}

double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

void printRow(const char *goal, const char *peer, double ours, double theirs)
{
    if (theirs < 0)
        std::printf("%-10s %-28s %10.1f ms %10s    %6s\n", goal, peer, ours, "-", "-");
    else
        std::printf("%-10s %-28s %10.1f ms %10.1f ms %6.2f\n", goal, peer, ours, theirs, ours / theirs);
}

// bench/independent_points.py writes the points (a Python of Debian's,
// standard library only).
bool writeIndependentFiles(int points, const QString &pkt, const QString &csv)
{
    return processMs(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"),
                                                          QString::number(points), pkt, csv})
           >= 0;
}

// The resident peak of one load into an empty document, the document's
// memory of before given back first.
double loadPeakMiB(const QString &pkt)
{
    clearDocumentLists();
    malloc_trim(0);
    bench::resetPeak();
    loadFileName = pkt;
    get_data(false, true);
    return bench::statusMiB("VmHWM");
}

void printPeak(double peakMiB, double pandasPeakMiB, int points)
{
    char pandas[32] = "-";
    if (pandasPeakMiB >= 0)
        std::snprintf(pandas, sizeof pandas, "%.1f MB", pandasPeakMiB * 1.048576);
    std::printf("%-10s %-28s %10.1f MB %13s   (goal 250 MB at 1M; ours %.1f MiB, %.0f bytes a point)\n", "peak",
                "pandas read + to_csv", peakMiB * 1.048576, pandas, peakMiB, peakMiB * (1 << 20) / points);
}

// The independent file: our load against the peers' reads of its CSV.
bool runIndependent(const QTemporaryDir &folder, int points, int rounds)
{
    const QString pkt = folder.filePath(QStringLiteral("independent.pkt"));
    const QString csv = folder.filePath(QStringLiteral("independent.csv"));
    const QString pandasOut = folder.filePath(QStringLiteral("independent-pandas.csv"));
    if (!writeIndependentFiles(points, pkt, csv)) {
        std::fprintf(stderr, "bench/independent_points.py cannot write %s\n", qPrintable(pkt));
        return false;
    }
    std::printf("\nindependent file (bench/independent_points.py), %d points: point file %.1f MiB, CSV %.1f MiB\n",
                points, double(QFileInfo(pkt).size()) / (1 << 20), double(QFileInfo(csv).size()) / (1 << 20));
    const double peakMiB = loadPeakMiB(pkt);
    if (numPkt != points) {
        std::fprintf(stderr, "loaded %d points of %d\n", numPkt, points);
        return false;
    }
    std::vector<double> load, pandasRead, awk, ogrMemory;
    double pandasPeak = -1.0;
    for (int round = 0; round < rounds; ++round) {
        clearDocumentLists();
        QElapsedTimer timer;
        timer.start();
        get_data(false, true);
        load.push_back(msSince(timer));
        // pandas writes the CSV back too; only its read is set against ours.
        const PandasFigures pandas = pandasRun(csv, pandasOut);
        if (pandas.readMs >= 0) {
            pandasRead.push_back(pandas.readMs);
            pandasPeak = pandas.peakMiB;
        }
        if (const double ms = awkRun(csv); ms >= 0)
            awk.push_back(ms);
        if (const double ms = ogrRun(QStringLiteral("Memory"), csv, folder.filePath(QStringLiteral("mem"))); ms >= 0)
            ogrMemory.push_back(ms);
    }
    std::printf("%-10s %-28s %13s %13s %6s\n", "goal", "peer", "ours", "peer", "ratio");
    printRow("load", "pandas read_csv", bench::median(load), bench::median(pandasRead));
    printRow("load", "awk, every number", bench::median(load), bench::median(awk));
    printRow("load", "ogr2ogr -f Memory", bench::median(load), bench::median(ogrMemory));
    printPeak(peakMiB, pandasPeak, points);
    clearDocumentLists();
    return true;
}

// The project's file: load, save and both against the peers; the peak of
// the first load (the first in the process, when this file comes first).
bool runProject(const QTemporaryDir &folder, int points, int rounds)
{
    const QString pkt = folder.filePath(QStringLiteral("points.pkt"));
    const QString csv = folder.filePath(QStringLiteral("points.csv"));
    const QString saved = folder.filePath(QStringLiteral("saved.pkt"));
    const QString pandasOut = folder.filePath(QStringLiteral("pandas.csv"));
    if (!bench::writePointFile(pkt, points, csv)) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(folder.path()));
        return false;
    }
    std::printf("project file (bench/benchpointfile.h), %d points: point file %.1f MiB, CSV %.1f MiB\n", points,
                double(QFileInfo(pkt).size()) / (1 << 20), double(QFileInfo(csv).size()) / (1 << 20));

    loadFileName = pkt;
    double peakMiB = 0.0;
    std::vector<double> load, save, loadSave, pandasRead, pandasWrite, pandasBoth, awk, ogrMemory, ogrCsv;
    double pandasPeak = -1.0;
    for (int round = 0; round < rounds; ++round) {
        clearDocumentLists();
        if (round == 0)
            bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        get_data(false, true);
        load.push_back(msSince(timer));
        if (round == 0)
            peakMiB = bench::statusMiB("VmHWM");
        if (numPkt != points) {
            std::fprintf(stderr, "loaded %d points of %d\n", numPkt, points);
            return false;
        }
        dataFileName = saved;
        bool ok = false;
        timer.start();
        Save_win(saveMethodWhole, ok, false);
        save.push_back(msSince(timer));
        if (!ok) {
            std::fprintf(stderr, "cannot save %s\n", qPrintable(saved));
            return false;
        }
        loadSave.push_back(load.back() + save.back());

        const PandasFigures pandas = pandasRun(csv, pandasOut);
        if (pandas.readMs >= 0) {
            pandasRead.push_back(pandas.readMs);
            pandasWrite.push_back(pandas.writeMs);
            pandasBoth.push_back(pandas.readMs + pandas.writeMs);
            pandasPeak = pandas.peakMiB;
        }
        if (const double ms = awkRun(csv); ms >= 0)
            awk.push_back(ms);
        if (const double ms = ogrRun(QStringLiteral("Memory"), csv, folder.filePath(QStringLiteral("mem"))); ms >= 0)
            ogrMemory.push_back(ms);
        if (const double ms = ogrRun(QStringLiteral("CSV"), csv, folder.filePath(QStringLiteral("ogr.csv"))); ms >= 0)
            ogrCsv.push_back(ms);
    }

    std::printf("%-10s %-28s %13s %13s %6s\n", "goal", "peer", "ours", "peer", "ratio");
    printRow("load", "pandas read_csv", bench::median(load), bench::median(pandasRead));
    printRow("load", "awk, every number", bench::median(load), bench::median(awk));
    printRow("load", "ogr2ogr -f Memory", bench::median(load), bench::median(ogrMemory));
    printRow("load+save", "pandas read_csv + to_csv", bench::median(loadSave), bench::median(pandasBoth));
    printRow("load+save", "ogr2ogr -f CSV", bench::median(loadSave), bench::median(ogrCsv));
    printRow("save", "pandas to_csv", bench::median(save), bench::median(pandasWrite));
    printPeak(peakMiB, pandasPeak, points);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const char *files = argc > 3 ? argv[3] : "both";
    const bool both = std::strcmp(files, "both") == 0;
    const bool project = both || std::strcmp(files, "project") == 0;
    const bool independent = both || std::strcmp(files, "independent") == 0;
    if (points <= 0 || rounds <= 0 || (!project && !independent)) {
        std::fprintf(stderr, "usage: %s [points] [rounds] [both|project|independent]\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder;
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    saveViewExtents = true;
    bench::makeCodeTable();
    std::printf("median of %d rounds, ratio = ours / peer\n", rounds);
    if (project && !runProject(folder, points, rounds))
        return 1;
    if (independent && !runIndependent(folder, points, rounds))
        return 1;
    return 0;
}
