// "Udvælg i polygon (given)" of a large area over many points, beside
// shapely's prepared contains of the same points in the same area, in the
// same run; ratio = ours / shapely.
//
// Input: a point file that bench/independent_select_area.py writes (a
// Python of Debian's, none of our code): an area of 10 000 vertices with 5
// holes, then 1 000 000 lone points at random over its box, none within
// 0.1 m of a vertex. Ours opens it as the program opens a file; shapely's
// side (bench/shapely_contains.py) reads the same file.
//
// Ours is the command's work after the pick: the area copied into the
// selection polygon (area_to_select_polygon) and every shown point inside
// it selected (select_in_polygon), the spatial index already built as a
// redraw leaves it. shapely's is prep(polygon).contains(Point(x, y)) over
// the points in a python loop ("loop"), and shapely.vectorized.contains
// over numpy arrays of them ("vectorized", the same prepared predicate
// without python between the points), the polygon and the coordinates
// built beforehand.
//   first   one process started afresh for each figure (ours: this
//           program with --first-run), sides alternated; the median over
//           the rounds
//   median  ours again and again in this process, the median of the rounds
// Each count of points selected must equal shapely's count of points
// inside, or the program fails (exit status 1), as it does when a side
// cannot run.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/selectpolygon_timing [points [vertices [holes]]] [--rounds N]
//      (default 1000000 points, 10000 vertices, 5 holes, 5 rounds)
//      build/bin/selectpolygon_timing --first-run FILE   (one first run:
//      prints milliseconds and count)

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/benchprocess.h"
#include "bench/countedrun.h"
#include "bench/benchtiming.h"
#include "calc/selection.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Run = bench::CountedRun;

// The area's first vertex: the file's first point.
punkttype *areaStart() { return pktFirst; }

// The command's work on the document open, timed.
Run selectInArea()
{
    select_all(false);
    Run run;
    run.ms = bench::timedMs([] {
        area_to_select_polygon(areaStart());
        select_in_polygon(true, false);
    });
    run.count = bench::selectedPointRecords();
    run.ok = true;
    return run;
}

bool openFile(const QString &file)
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    if (!bench::loadDocument(file) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(file));
        return false;
    }
    // As a redraw leaves it before the user picks the area.
    notePointListChanged();
    documentSpatialIndex();
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--first-run") == 0) {
        QApplication app(argc, argv);
        if (!openFile(QString::fromLocal8Bit(argv[2])))
            return 1;
        const Run run = selectInArea();
        bench::printCountedRun(run);
        return 0;
    }
    QApplication app(argc, argv);
    int rounds = 5;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    const int points = sizes.size() > 0 ? sizes[0] : 1000000;
    const int vertices = sizes.size() > 1 ? sizes[1] : 10000;
    const int holes = sizes.size() > 2 ? sizes[2] : 5;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString file = dir.filePath(QStringLiteral("area.pkt"));
    const QString benchDir = QStringLiteral(QEL_BENCH_DIR);
    const bench::ProcessRun made =
        bench::runProcess(QStringLiteral("/usr/bin/python3"),
                          {benchDir + QStringLiteral("/independent_select_area.py"), QString::number(vertices),
                           QString::number(holes), QString::number(points), file});
    if (!made.ok) {
        std::fprintf(stderr, "bench/independent_select_area.py failed\n");
        return 1;
    }
    std::printf("\"Udvælg i polygon (given)\": an area of %d vertices with %d holes over %d points "
                "(bench/independent_select_area.py), %d rounds\n",
                vertices, holes, points, rounds);
    std::fflush(stdout);

    const QString self = QCoreApplication::applicationFilePath();
    const auto shapely = [&](const char *mode) {
        return bench::parseCountedRun(bench::runProcess(QStringLiteral("/usr/bin/python3"),
                                          {benchDir + QStringLiteral("/shapely_contains.py"), file,
                                           QString::fromLatin1(mode)}));
    };
    std::vector<Run> oursFirst, loop, vectorized;
    for (int r = 0; r < rounds; ++r) {
        const auto ours = [&] {
            oursFirst.push_back(bench::parseCountedRun(bench::runProcess(self, {QStringLiteral("--first-run"), file})));
        };
        if (r % 2 == 0)
            ours();
        vectorized.push_back(shapely("vectorized"));
        loop.push_back(shapely("loop"));
        if (r % 2 == 1)
            ours();
    }

    if (!openFile(file))
        return 1;
    std::vector<Run> oursHere;
    for (int r = 0; r < rounds; ++r)
        oursHere.push_back(selectInArea());

    bool fine = true;
    const long expected = vectorized.front().count;
    const auto check = [&](const char *side, const std::vector<Run> &runs) {
        for (const Run &run : runs) {
            if (!run.ok || run.count != expected) {
                std::fprintf(stderr, "%s: %s, %ld points inside where shapely finds %ld\n", side,
                             run.ok ? "counted" : "did not run", run.count, expected);
                fine = false;
            }
        }
    };
    check("shapely vectorized", vectorized);
    check("shapely loop", loop);
    check("ours, first runs", oursFirst);
    check("ours, in this process", oursHere);
    const double first = bench::medianMs(oursFirst), here = bench::medianMs(oursHere);
    const double loopMs = bench::medianMs(loop), vectorizedMs = bench::medianMs(vectorized);
    std::printf("  points inside: %ld (ours and shapely alike: %s)\n", expected, fine ? "yes" : "NO");
    std::printf("  %-34s %10s %14s %14s %8s %8s\n", "", "ours ms", "shapely loop", "vectorized", "/loop",
                "/vector");
    std::printf("  %-34s %10.1f %14.1f %14.1f %8.3f %8.3f\n", "first run, fresh process (median)", first, loopMs,
                vectorizedMs, first / loopMs, first / vectorizedMs);
    std::printf("  %-34s %10.1f %14s %14s %8.3f %8.3f\n", "median in this process", here, "", "", here / loopMs,
                here / vectorizedMs);
    return fine ? 0 : 1;
}
