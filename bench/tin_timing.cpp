// The terrain model of "Dan trekanter" (terrain/delaunay.h: merging close
// points, the constrained triangulation, the side and boundary filters)
// beside CGAL's constrained Delaunay triangulation used directly, and
// beside qhull's qdelaunay (Delaunay only, run as a process), in the same
// run.
//
// Data: 1 000 000 random points in a square of 1000 m, and a grid of
// 1000 x 1000 points 1 m apart; heights of rolling terrain. With break
// lines: 1000 more short polylines of four legs of about 5 m each, their
// vertices among the points (as the selected vertices of break-line objects
// are). Each figure is the median of three runs (qhull: one run).
//
// "CGAL alone" is the same triangulation (x-y projection, exact predicates,
// constraint hierarchy) built from the points inserted as a range and the
// legs inserted as one range of constraints over their end points (CGAL
// sorts and locates them itself); nothing is copied out. One round of each
// comes first, shown as the first run of the process. "ours" includes the
// merging of points closer than 1 cm, the index bookkeeping and copying
// the triangles out as index triples. qdelaunay's figure includes starting
// the program, reading the points as text and writing its triangles.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/tin_timing [points per side of the grid]

#include "bench/benchtiming.h"
#include "terrain/delaunay.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int rounds = 3;

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Traits = CGAL::Projection_traits_xy_3<Kernel>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Traits, CGAL::Default, CGAL::Exact_predicates_tag>;
using CdtPlus = CGAL::Constrained_triangulation_plus_2<Cdt>;

double terrain(double x, double y)
{
    return 50.0 + 20.0 * std::sin(x / 47.0) * std::cos(y / 61.0) + 8.0 * std::sin((x + y) / 23.0);
}

std::vector<TinVertex> randomPoints(int count, double size, std::mt19937 &random)
{
    std::uniform_real_distribution<double> coordinate(0.0, size);
    std::vector<TinVertex> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = coordinate(random), y = coordinate(random);
        points.push_back({x, y, terrain(x, y)});
    }
    return points;
}

std::vector<TinVertex> gridPoints(int side)
{
    std::vector<TinVertex> points;
    points.reserve(std::size_t(side) * side);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            points.push_back({double(i), double(j), terrain(i, j)});
    return points;
}

// Short polylines of four legs, turning at random, inside the square.
std::vector<TinBarrier> breakLines(int count, double size, std::mt19937 &random)
{
    std::uniform_real_distribution<double> coordinate(10.0, size - 10.0);
    std::uniform_real_distribution<double> turn(-1.0, 1.0);
    std::vector<TinBarrier> lines;
    for (int i = 0; i < count; ++i) {
        TinBarrier line;
        double x = coordinate(random), y = coordinate(random), heading = 3.0 * turn(random);
        for (int k = 0; k < 5; ++k) {
            line.vertices.push_back({x, y, terrain(x, y)});
            line.gkods.push_back(k < 4 ? 1 : 9);
            heading += turn(random);
            x = std::clamp(x + 5.0 * std::cos(heading), 0.0, size);
            y = std::clamp(y + 5.0 * std::sin(heading), 0.0, size);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::size_t cgalAlone(const std::vector<TinVertex> &points, const std::vector<TinBarrier> &lines)
{
    std::vector<Traits::Point_2> cloud;
    cloud.reserve(points.size());
    for (const TinVertex &p : points)
        cloud.emplace_back(p.x, p.y, p.z);
    std::vector<Traits::Point_2> ends;
    std::vector<std::pair<std::size_t, std::size_t>> legs;
    for (const TinBarrier &line : lines)
        for (std::size_t k = 0; k < line.vertices.size(); ++k) {
            const TinVertex &v = line.vertices[k];
            ends.emplace_back(v.x, v.y, v.z);
            if (k > 0)
                legs.emplace_back(ends.size() - 2, ends.size() - 1);
        }
    CdtPlus tin;
    tin.insert(cloud.begin(), cloud.end());
    tin.insert_constraints(ends.begin(), ends.end(), legs.begin(), legs.end());
    return tin.number_of_faces();
}

// qdelaunay on the points as text; -1 when it cannot run.
double qhullMs(const std::vector<TinVertex> &points, std::size_t &triangles)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("qdelaunay"));
    QTemporaryDir dir;
    if (program.isEmpty() || !dir.isValid())
        return -1.0;
    const QString input = dir.filePath(QStringLiteral("points.txt"));
    const QString output = dir.filePath(QStringLiteral("triangles.txt"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly))
            return -1.0;
        QByteArray text = "2\n" + QByteArray::number(qulonglong(points.size())) + "\n";
        text.reserve(points.size() * 40);
        for (const TinVertex &p : points)
            text += QByteArray::number(p.x, 'f', 6) + ' ' + QByteArray::number(p.y, 'f', 6) + '\n';
        file.write(text);
    }
    bool ok = false;
    const double ms = bench::timedMs([&] {
        QProcess process;
        process.setStandardInputFile(input);
        process.start(program, {QStringLiteral("Qt"), QStringLiteral("i"), QStringLiteral("TO"), output});
        ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    });
    QFile result(output);
    triangles = result.open(QIODevice::ReadOnly) ? result.readLine().trimmed().toULongLong() : 0;
    return ok ? ms : -1.0;
}

void printRow(const char *name, double oursMs, std::size_t ourTriangles, double cgalMs, std::size_t cgalTriangles)
{
    std::printf("%-34s ours %8.0f ms (%zu triangles)   CGAL alone %8.0f ms (%zu)   ratio %.2f\n", name, oursMs,
                ourTriangles, cgalMs, cgalTriangles, oursMs / cgalMs);
}

// False when either made no triangle: a refusal is a fault, not a figure.
bool compare(const char *name, const std::vector<TinVertex> &points, const std::vector<TinBarrier> &lines,
             bool withQhull)
{
    TinSettings settings;
    settings.maxSide = 1e9;
    std::vector<double> ours, cgal;
    std::size_t ourTriangles = 0, cgalTriangles = 0;
    // The two take turns at going first, so that neither always finds the
    // memory the other has just given back.
    auto runOurs = [&] {
        ours.push_back(bench::timedMs([&] { ourTriangles = buildTin(points, lines, settings).triangles.size(); }));
    };
    auto runCgal = [&] { cgal.push_back(bench::timedMs([&] { cgalTriangles = cgalAlone(points, lines); })); };
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            runOurs();
            runCgal();
        } else {
            runCgal();
            runOurs();
        }
    }
    const double oursMs = bench::median(ours);
    const double cgalMs = bench::median(cgal);
    printRow(name, oursMs, ourTriangles, cgalMs, cgalTriangles);
    if (withQhull) {
        std::size_t qhullTriangles = 0;
        const double ms = qhullMs(points, qhullTriangles);
        if (ms < 0)
            std::printf("%-34s qdelaunay not run (qhull-bin, bench/packages.txt)\n", "");
        else
            std::printf("%-34s qdelaunay %8.0f ms (%zu triangles, text in and out)\n", "", ms, qhullTriangles);
    }
    std::fflush(stdout);
    return ourTriangles > 0 && cgalTriangles > 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int side = bench::pointCounts(argc, argv, {1000}).front();
    const double size = side;
    std::mt19937 random(20261214);
    const std::vector<TinVertex> scattered = randomPoints(side * side, size, random);
    const std::vector<TinVertex> grid = gridPoints(side);
    const std::vector<TinBarrier> lines = breakLines(1000, size, random);
    auto withLineVertices = [&lines](std::vector<TinVertex> points) {
        for (const TinBarrier &line : lines)
            points.insert(points.end(), line.vertices.begin(), line.vertices.end());
        return points;
    };
    std::printf("%d random points, a grid of %d x %d, 1000 break lines of 4 legs\n", side * side, side, side);
    // The first round of each in this process, shown on its own: its first
    // large allocations fault their pages in, which later rounds do not pay.
    TinSettings first;
    first.maxSide = 1e9;
    std::size_t firstTriangles = 0, firstCgalTriangles = 0;
    const double firstMs = bench::timedMs([&] { firstTriangles = buildTin(scattered, {}, first).triangles.size(); });
    const double firstCgalMs = bench::timedMs([&] { firstCgalTriangles = cgalAlone(scattered, {}); });
    printRow("random points, first run", firstMs, firstTriangles, firstCgalMs, firstCgalTriangles);
    bool made = firstTriangles > 0 && firstCgalTriangles > 0;
    made = compare("random points (median)", scattered, {}, true) && made;
    made = compare("random points, break lines", withLineVertices(scattered), lines, false) && made;
    made = compare("grid", grid, {}, true) && made;
    made = compare("grid, break lines", withLineVertices(grid), lines, false) && made;
    if (!made) {
        std::fprintf(stderr, "a triangulation made no triangle\n");
        return 1;
    }
    return 0;
}
