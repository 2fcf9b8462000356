// Loading and saving a point file against peers that read (and write) the
// same points as CSV, in the same run, alternating, each figure the median
// of the rounds; ratio = ours / peer.
//   load       get_data into an empty document, against pandas read_csv
//              (bench/pandas_points.py under Debian's /usr/bin/python3),
//              an awk pass that parses every number, and ogr2ogr -f Memory
//   load+save  get_data and Save_win ("&Gem", no backup), against pandas
//              read_csv + to_csv and ogr2ogr -f CSV
//   save       Save_win alone, against pandas to_csv alone
// Beside the medians, the first load of each file in a fresh process: ours
// in a process of its own that does nothing but that load (this program
// started again with --first-load), then pandas' first run; its time and
// its resident peak, against pandas' peak after read_csv and after read_csv
// + to_csv; then ours once more with undo off, without the copy of the first
// undo snapshot that a load makes as it ends, to show that copy's share.
// The medians' rounds follow, ours and the peers alternating.
// Every load of ours is checked against the CSV: the number of points and
// a digest of their numbers, positions and heights, computed from the CSV's
// text here (bench/csvdigest.h), not by our reader.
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
//      "independent" alone; files in a temporary folder). For the first
//      load on two cores: taskset -c 0,1 build/bin/pointfilepeers_timing
//      4000000 1 project

#include "bench/benchcodetable.h"
#include "bench/benchpointfile.h"
#include "bench/benchtiming.h"
#include "bench/csvdigest.h"
#include "bench/phasetimer.h"
#include "core/document.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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
    double peakMiB = -1.0;      // after read_csv and to_csv
    double readPeakMiB = -1.0;  // after read_csv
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
    if (values.size() >= 5) {
        figures.readMs = values[0].toDouble() * 1000.0;
        figures.writeMs = values[1].toDouble() * 1000.0;
        figures.peakMiB = values[2].toDouble();
        figures.readPeakMiB = values[4].toDouble();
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

void printHeader() { std::printf("%-10s %-28s %13s %13s %6s\n", "goal", "peer", "ours", "peer", "ratio"); }

void printRow(const char *goal, const char *peer, double ours, double theirs, const char *unit = "ms")
{
    if (theirs < 0)
        std::printf("%-10s %-28s %10.1f %-3s%10s    %6s\n", goal, peer, ours, unit, "-", "-");
    else
        std::printf("%-10s %-28s %10.1f %-3s%10.1f %-3s%6.2f\n", goal, peer, ours, unit, theirs, unit,
                    ours / theirs);
}

// bench/independent_points.py writes the points (a Python of Debian's,
// standard library only).
bool writeIndependentFiles(int points, const QString &pkt, const QString &csv)
{
    return processMs(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"),
                                                          QString::number(points), pkt, csv})
           >= 0;
}

// The settings every load of the bench reads under.
void setUpLoads()
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    saveViewExtents = true;
    bench::makeCodeTable();
}

// The loaded document matches the CSV: its count and digest.
bool matchesCsv(const bench::PointDigest &expected, int points)
{
    const bench::PointDigest loaded = bench::documentDigest();
    if (numPkt == points && loaded == expected)
        return true;
    std::fprintf(stderr, "loaded %d points of %d, digest %016" PRIx64 " of %" PRId64 " points, CSV's %016" PRIx64
                 " of %" PRId64 "\n",
                 numPkt, points, loaded.sum, loaded.count, expected.sum, expected.count);
    return false;
}

// The process started with --first-load: one load of the file and nothing
// else, with undo on (the load then copies the first undo snapshot as it
// ends) or off (undoOff: no copy); prints its milliseconds, its resident
// peak in MiB, the points and their digest.
int firstLoadProcess(const char *pkt, bool undoOff)
{
    setUpLoads();
    undoOn = !undoOff;
    bench::resetPeak();
    loadFileName = QString::fromLocal8Bit(pkt);
    QElapsedTimer timer;
    timer.start();
    get_data(false, true);
    const double ms = msSince(timer);
    const double peak = bench::statusMiB("VmHWM");
    const bench::PointDigest digest = bench::documentDigest();
    std::printf("%.3f %.3f %d %" PRIu64 "\n", ms, peak, numPkt, digest.sum);
    return 0;
}

const char *const undoOffArgument = "undo-off";

struct FirstLoad {
    double ms = -1.0;
    double peakMiB = -1.0;
};

// Our first load of pkt in a fresh process, checked against the CSV; ms -1
// when it failed or loaded other points.
FirstLoad ourFirstLoad(const QString &pkt, const bench::PointDigest &expected, int points, bool undoOff = false)
{
    QByteArray output;
    FirstLoad first;
    QStringList arguments{QStringLiteral("--first-load"), pkt};
    if (undoOff)
        arguments << QString::fromLatin1(undoOffArgument);
    if (processMs(QCoreApplication::applicationFilePath(), arguments, &output) < 0) {
        std::fprintf(stderr, "the first load of %s failed\n", qPrintable(pkt));
        return first;
    }
    const QList<QByteArray> values = output.trimmed().split(' ');
    if (values.size() < 4 || values[2].toInt() != points || values[3].toULongLong() != expected.sum
        || expected.count != points) {
        std::fprintf(stderr, "the first load of %s gave \"%s\"; the CSV's %" PRId64 " points, digest %" PRIu64 "\n",
                     qPrintable(pkt), output.trimmed().constData(), expected.count, expected.sum);
        return first;
    }
    first.ms = values[0].toDouble();
    first.peakMiB = values[1].toDouble();
    return first;
}

// The first runs, ours then pandas', each in a process of its own; then
// ours once more with undo off, which shows what the copy of the first undo
// snapshot adds.
bool printFirstRuns(const QString &pkt, const QString &csv, const QString &pandasOut,
                    const bench::PointDigest &expected, int points)
{
    const FirstLoad ours = ourFirstLoad(pkt, expected, points);
    if (ours.ms < 0)
        return false;
    const PandasFigures pandas = pandasRun(csv, pandasOut);
    const FirstLoad withoutUndo = ourFirstLoad(pkt, expected, points, true);
    if (withoutUndo.ms < 0)
        return false;
    std::printf("first load in a fresh process\n");
    printHeader();
    printRow("load", "pandas read_csv", ours.ms, pandas.readMs);
    printRow("peak", "pandas read_csv", ours.peakMiB, pandas.readPeakMiB, "MiB");
    printRow("peak", "pandas read_csv + to_csv", ours.peakMiB, pandas.peakMiB, "MiB");
    printRow("undo off", "pandas read_csv", withoutUndo.ms, pandas.readMs);
    printRow("undo off", "peak, pandas read_csv", withoutUndo.peakMiB, pandas.readPeakMiB, "MiB");
    std::printf("(ours %.1f MB, %.0f bytes a point, at its peak; goal 250 MB at 1M; the undo copy %.1f MiB)\n",
                ours.peakMiB * 1.048576, ours.peakMiB * (1 << 20) / points, ours.peakMiB - withoutUndo.peakMiB);
    return true;
}

// The files just written go to the disk before any of them is read: the
// system would otherwise write them back during the first loads.
void flushToDisk(const QStringList &files)
{
    for (const QString &file : files) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

bench::PointDigest digestOfCsv(const QString &csv)
{
    return bench::csvDigest(QFile::encodeName(csv).toStdString());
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
    flushToDisk({pkt, csv});
    const bench::PointDigest expected = digestOfCsv(csv);
    if (!printFirstRuns(pkt, csv, pandasOut, expected, points))
        return false;
    loadFileName = pkt;
    std::vector<double> load, pandasRead, awk, ogrMemory;
    for (int round = 0; round < rounds; ++round) {
        clearDocumentLists();
        QElapsedTimer timer;
        timer.start();
        get_data(false, true);
        load.push_back(msSince(timer));
        if (round == 0 && !matchesCsv(expected, points))
            return false;
        // pandas writes the CSV back too; only its read is set against ours.
        const PandasFigures pandas = pandasRun(csv, pandasOut);
        if (pandas.readMs >= 0)
            pandasRead.push_back(pandas.readMs);
        if (const double ms = awkRun(csv); ms >= 0)
            awk.push_back(ms);
        if (const double ms = ogrRun(QStringLiteral("Memory"), csv, folder.filePath(QStringLiteral("mem"))); ms >= 0)
            ogrMemory.push_back(ms);
    }
    std::printf("median of %d rounds\n", rounds);
    printHeader();
    printRow("load", "pandas read_csv", bench::median(load), bench::median(pandasRead));
    printRow("load", "awk, every number", bench::median(load), bench::median(awk));
    printRow("load", "ogr2ogr -f Memory", bench::median(load), bench::median(ogrMemory));
    clearDocumentLists();
    return true;
}

// The project's file: load, save and both against the peers.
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
    flushToDisk({pkt, csv});
    const bench::PointDigest expected = digestOfCsv(csv);
    if (!printFirstRuns(pkt, csv, pandasOut, expected, points))
        return false;

    loadFileName = pkt;
    std::vector<double> load, save, loadSave, pandasRead, pandasWrite, pandasBoth, awk, ogrMemory, ogrCsv;
    for (int round = 0; round < rounds; ++round) {
        clearDocumentLists();
        QElapsedTimer timer;
        timer.start();
        get_data(false, true);
        load.push_back(msSince(timer));
        if (round == 0 && !matchesCsv(expected, points))
            return false;
        dataFileName = saved;
        bool ok = false;
        timer.start();
        (void)Save_win(saveMethodWhole, ok, false);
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
        }
        if (const double ms = awkRun(csv); ms >= 0)
            awk.push_back(ms);
        if (const double ms = ogrRun(QStringLiteral("Memory"), csv, folder.filePath(QStringLiteral("mem"))); ms >= 0)
            ogrMemory.push_back(ms);
        if (const double ms = ogrRun(QStringLiteral("CSV"), csv, folder.filePath(QStringLiteral("ogr.csv"))); ms >= 0)
            ogrCsv.push_back(ms);
    }

    std::printf("median of %d rounds\n", rounds);
    printHeader();
    printRow("load", "pandas read_csv", bench::median(load), bench::median(pandasRead));
    printRow("load", "awk, every number", bench::median(load), bench::median(awk));
    printRow("load", "ogr2ogr -f Memory", bench::median(load), bench::median(ogrMemory));
    printRow("load+save", "pandas read_csv + to_csv", bench::median(loadSave), bench::median(pandasBoth));
    printRow("load+save", "ogr2ogr -f CSV", bench::median(loadSave), bench::median(ogrCsv));
    printRow("save", "pandas to_csv", bench::median(save), bench::median(pandasWrite));
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--first-load") == 0)
        return firstLoadProcess(argv[2], argc == 4 && std::strcmp(argv[3], undoOffArgument) == 0);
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
    setUpLoads();
    std::printf("ratio = ours / peer\n");
    if (project && !runProject(folder, points, rounds))
        return 1;
    if (independent && !runIndependent(folder, points, rounds))
        return 1;
    return 0;
}
