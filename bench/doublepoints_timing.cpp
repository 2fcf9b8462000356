// "Dobbeltpkt." among lines that cross the map, beside the same document
// with short lines, in the same run; ratio = long / short (the goal is at
// most 1.5: a point's question costs no look at the lines that pass near).
//
// Input: point files that bench/independent_double_points.py writes (a
// Python of Debian's, none of our code): points over a square of 3 km,
// one in 7 a vertex of a line of four vertices, anywhere on the square
// ("long": its pieces cross the map) or within 3 m of its first vertex
// ("short"); every 10th other point lies on one before it. Ours opens a
// file as the program opens it, with the spatial index brought up to the
// list as "Hent" leaves it.
//
// Ours is the command's work after its window: every double selected with
// the window's defaults (selectDoublePoints).
//   first   one process started afresh for each figure (this program with
//           --first-run), long and short alternated; the first round's
//           figure and the median over the rounds
//   median  again and again in this process, the median of the rounds
// Each count of points selected must equal the script's count of points
// that lie on one before them, or the program fails (exit status 1), as it
// does when a side cannot run.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/doublepoints_timing [points ...] [--rounds N]
//      (default 60000 and 200000 points, 3 rounds)
//      build/bin/doublepoints_timing --first-run FILE   (one first run:
//      prints milliseconds and count)

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/benchprocess.h"
#include "bench/countedrun.h"
#include "bench/benchtiming.h"
#include "calc/doublepoints.h"
#include "calc/selection.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Run = bench::CountedRun;

Run selectDoubles()
{
    select_all(false);
    Run run;
    run.ms = bench::timedMs([] { selectDoublePoints(DoubleOptions{}); });
    run.count = bench::selectedPointRecords();
    run.ok = true;
    return run;
}

bool openFile(const QString &file)
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    clearDocumentLists();
    if (!bench::loadDocument(file) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(file));
        return false;
    }
    // As "Hent" leaves it.
    prepareDocumentSpatialIndex(nullptr);
    return true;
}

// A file of the script: its name and the count it says the command selects.
struct Input {
    QString file;
    long expected = -1;
};

Input writeInput(const QString &dir, const char *layout, int points)
{
    Input input;
    input.file = QStringLiteral("%1/%2_%3.pkt").arg(dir, QString::fromLatin1(layout)).arg(points);
    const bench::ProcessRun made = bench::runProcess(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_double_points.py"),
                                             QString::fromLatin1(layout), QString::number(points), input.file});
    const QList<QByteArray> fields = made.output.trimmed().split(' ');
    if (made.ok && fields.size() == 2 && fields[0].toInt() == points)
        input.expected = fields[1].toLong();
    return input;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--first-run") == 0) {
        if (!openFile(QString::fromLocal8Bit(argv[2])))
            return 1;
        const Run run = selectDoubles();
        bench::printCountedRun(run);
        return 0;
    }
    int rounds = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {60000, 200000};
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("\"Dobbeltpkt.\" among long lines beside short lines (bench/independent_double_points.py), %d "
                "rounds; ratio = long / short, goal at most 1.5\n",
                rounds);
    bool fine = true;
    for (const int points : sizes) {
        const Input longLines = writeInput(dir.path(), "long", points);
        const Input shortLines = writeInput(dir.path(), "short", points);
        if (longLines.expected < 0 || shortLines.expected < 0) {
            std::fprintf(stderr, "bench/independent_double_points.py failed\n");
            return 1;
        }
        std::vector<Run> longFirst, shortFirst;
        for (int r = 0; r < rounds; ++r) {
            const auto first = [&](const Input &input, std::vector<Run> &runs) {
                runs.push_back(bench::parseCountedRun(bench::runProcess(self, {QStringLiteral("--first-run"), input.file})));
            };
            // Sides alternated.
            if (r % 2 == 0) {
                first(longLines, longFirst);
                first(shortLines, shortFirst);
            } else {
                first(shortLines, shortFirst);
                first(longLines, longFirst);
            }
        }
        std::vector<Run> longHere, shortHere;
        for (const auto &[input, runs] : {std::pair{&longLines, &longHere}, std::pair{&shortLines, &shortHere}}) {
            if (!openFile(input->file))
                return 1;
            for (int r = 0; r < rounds; ++r)
                runs->push_back(selectDoubles());
        }
        const auto check = [&](const char *side, const std::vector<Run> &runs, long expected) {
            for (const Run &run : runs) {
                if (!run.ok || run.count != expected) {
                    std::fprintf(stderr, "%s: %s, %ld points selected where the script says %ld\n", side,
                                 run.ok ? "counted" : "did not run", run.count, expected);
                    fine = false;
                }
            }
        };
        check("long lines, first runs", longFirst, longLines.expected);
        check("short lines, first runs", shortFirst, shortLines.expected);
        check("long lines, in this process", longHere, longLines.expected);
        check("short lines, in this process", shortHere, shortLines.expected);
        std::printf("%d points: %ld and %ld selected (as the script says: %s)\n", points, longLines.expected,
                    shortLines.expected, fine ? "yes" : "NO");
        std::printf("  %-34s %12s %12s %8s\n", "", "long ms", "short ms", "ratio");
        const auto row = [](const char *what, double longMs, double shortMs) {
            std::printf("  %-34s %12.1f %12.1f %8.3f\n", what, longMs, shortMs, longMs / shortMs);
        };
        row("first run, fresh process (1st)", longFirst.front().ms, shortFirst.front().ms);
        row("first run, fresh process (median)", bench::medianMs(longFirst), bench::medianMs(shortFirst));
        row("median in this process", bench::medianMs(longHere), bench::medianMs(shortHere));
        std::fflush(stdout);
    }
    return fine ? 0 : 1;
}
