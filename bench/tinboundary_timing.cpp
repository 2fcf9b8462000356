// The terrain model of "Dan trekanter" with a boundary polygon ("Benyt
// omfangspolygon": only the triangles whose centroid lies inside it are
// kept) beside the same model without it, in the same run; ratio = with /
// without, so that ratio - 1 is what the boundary adds.
//
// Input: a point file that bench/independent_select_area.py writes (a
// Python of Debian's, none of our code): a closed area of 1000 vertices and
// 1 000 000 lone points at random over its box, opened as the program
// opens a file. The points are the model's points; the area is the one
// barrier object, its edges kept as triangle sides both times, and with
// the boundary it bounds the model too (terrain/delaunay.h: buildTin, the
// whole call timed).
//   first   one process started afresh for each figure (this program with
//           --first-run), the two alternated; the median over the rounds
//   median  both again and again in this process, alternated; the median
// Check: as the area's edges are triangle sides, the triangles kept lie
// wholly inside it, and their areas sum to the area of the polygon
// (reckoned here by the shoelace formula from the file's vertices) within
// a millionth; without the boundary there are more triangles. Otherwise
// the program fails (exit status 1).
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/tinboundary_timing [points [vertices]] [--rounds N]
//      (default 1000000 points, a boundary of 1000 vertices, 5 rounds)
//      build/bin/tinboundary_timing --first-run FILE with|without
//      (one first run: prints milliseconds, triangles and their area)

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "terrain/delaunay.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double ms = -1.0;
    long triangles = -1;
    double area = -1.0;
};

struct Input {
    std::vector<TinVertex> points;
    std::vector<TinBarrier> barriers;
};

// The lone points and the one area of the document opened.
bool readInput(const QString &file, Input &input)
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    if (!bench::loadDocument(file) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(file));
        return false;
    }
    TinBarrier area;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->gkod == 0) {
            input.points.push_back({p->xp, p->yp, p->zp});
        } else if (!area.closed()) {
            area.vertices.push_back({p->xp, p->yp, p->zp});
            area.gkods.push_back(p->gkod);
        }
    }
    if (!area.closed()) {
        std::fprintf(stderr, "no closed area in %s\n", qPrintable(file));
        return false;
    }
    input.barriers.push_back(std::move(area));
    return true;
}

Run model(const Input &input, bool boundary)
{
    TinSettings settings;
    settings.maxSide = 1e9;
    settings.useBoundary = boundary;
    Run run;
    TinModel made;
    run.ms = bench::timedMs([&] { made = buildTin(input.points, input.barriers, settings); });
    run.triangles = long(made.triangles.size());
    double twice = 0;
    for (const auto &t : made.triangles) {
        const TinVertex &a = made.vertices[t[0]], &b = made.vertices[t[1]], &c = made.vertices[t[2]];
        twice += (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    }
    run.area = twice / 2;
    run.ok = true;
    return run;
}

// The area of the polygon the file keys: its rings (ending at geometry
// code 6 and 8) by the shoelace formula, the holes taken off.
double polygonArea(const TinBarrier &area)
{
    double total = 0;
    std::size_t first = 0;
    for (std::size_t end = 0; end < area.vertices.size(); ++end) {
        if (area.gkods[end] != 6 && area.gkods[end] != 8)
            continue;
        double twice = 0;
        const double x0 = area.vertices[first].x, y0 = area.vertices[first].y;
        for (std::size_t i = first; i <= end; ++i) {
            const TinVertex &a = area.vertices[i], &b = area.vertices[i == end ? first : i + 1];
            twice += (a.x - x0) * (b.y - y0) - (b.x - x0) * (a.y - y0);
        }
        total += first == 0 ? std::abs(twice / 2) : -std::abs(twice / 2);
        first = end + 1;
    }
    return total;
}

Run parseRun(const bench::ProcessRun &process)
{
    Run run;
    const QList<QByteArray> fields = process.output.trimmed().split(' ');
    if (!process.ok || fields.size() != 3)
        return run;
    bool ok[3] = {false, false, false};
    run.ms = fields[0].toDouble(&ok[0]);
    run.triangles = fields[1].toLong(&ok[1]);
    run.area = fields[2].toDouble(&ok[2]);
    run.ok = ok[0] && ok[1] && ok[2];
    return run;
}

double medianMs(const std::vector<Run> &runs)
{
    std::vector<double> ms;
    for (const Run &r : runs)
        ms.push_back(r.ms);
    return bench::median(ms);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--first-run") == 0) {
        Input input;
        if (!readInput(QString::fromLocal8Bit(argv[2]), input))
            return 1;
        const Run run = model(input, std::strcmp(argv[3], "with") == 0);
        std::printf("%.3f %ld %.6f\n", run.ms, run.triangles, run.area);
        return 0;
    }
    int rounds = 5;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    const int points = sizes.size() > 0 ? sizes[0] : 1000000;
    const int vertices = sizes.size() > 1 ? sizes[1] : 1000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString file = dir.filePath(QStringLiteral("boundary.pkt"));
    const bench::ProcessRun made = bench::runProcess(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_select_area.py"),
                                             QString::number(vertices), QStringLiteral("0"), QString::number(points), file});
    if (!made.ok) {
        std::fprintf(stderr, "bench/independent_select_area.py failed\n");
        return 1;
    }
    std::printf("\"Dan trekanter\" of %d points with a boundary of %d vertices and without "
                "(bench/independent_select_area.py), %d rounds\n",
                points, vertices, rounds);
    std::fflush(stdout);

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<Run> withFirst, withoutFirst;
    for (int r = 0; r < rounds; ++r) {
        const auto first = [&](const char *mode, std::vector<Run> &runs) {
            runs.push_back(parseRun(bench::runProcess(self, {QStringLiteral("--first-run"), file, QString::fromLatin1(mode)})));
        };
        if (r % 2 == 0) {
            first("with", withFirst);
            first("without", withoutFirst);
        } else {
            first("without", withoutFirst);
            first("with", withFirst);
        }
    }

    Input input;
    if (!readInput(file, input))
        return 1;
    std::vector<Run> withHere, withoutHere;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            withHere.push_back(model(input, true));
            withoutHere.push_back(model(input, false));
        } else {
            withoutHere.push_back(model(input, false));
            withHere.push_back(model(input, true));
        }
    }

    const double expectedArea = polygonArea(input.barriers.front());
    bool fine = true;
    const auto check = [&](const char *side, const std::vector<Run> &withRuns, const std::vector<Run> &withoutRuns) {
        for (std::size_t i = 0; i < withRuns.size(); ++i) {
            const Run &with = withRuns[i], &without = withoutRuns[i];
            if (!with.ok || !without.ok || std::abs(with.area - expectedArea) > 1e-6 * expectedArea
                || without.triangles <= with.triangles) {
                std::fprintf(stderr, "%s: %s; kept %ld triangles of %.3f m2 where the polygon has %.3f m2, %ld without\n",
                             side, with.ok && without.ok ? "wrong" : "did not run", with.triangles, with.area,
                             expectedArea, without.triangles);
                fine = false;
            }
        }
    };
    check("first runs", withFirst, withoutFirst);
    check("in this process", withHere, withoutHere);
    std::printf("  triangles kept: %ld of %ld, their area %.3f m2, the polygon's %.3f m2 (alike: %s)\n",
                withHere.front().triangles, withoutHere.front().triangles, withHere.front().area, expectedArea,
                fine ? "yes" : "NO");
    std::printf("  %-34s %14s %14s %8s\n", "", "with ms", "without ms", "ratio");
    const double wf = medianMs(withFirst), of = medianMs(withoutFirst);
    const double wh = medianMs(withHere), oh = medianMs(withoutHere);
    std::printf("  %-34s %14.1f %14.1f %8.3f\n", "first run, fresh process (median)", wf, of, wf / of);
    std::printf("  %-34s %14.1f %14.1f %8.3f\n", "median in this process", wh, oh, wh / oh);
    return fine ? 0 : 1;
}
