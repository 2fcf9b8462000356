// The convex hull of "&Omfangs-objekt" (calc/convexhull.h) beside CGAL's
// convex_hull_3, and the quadric simplification of "Simplificér"
// (terrain/meshsimplify.h) beside CGAL's Surface_mesh_simplification
// (edge collapse, Lindstrom-Turk cost and placement, stopped at the same
// face count), in the same run. CGAL also builds the hull of the points
// taken to hundredths as ours takes them, to check ours face for face.
//
// Hull data: 1 000 000 random points in a box of 1000 x 1000 x 100 m at
// UTM magnitudes (600 000, 6 200 000), and 1 000 000 random points in a
// ball of radius 500 m (many more hull corners). Ours includes taking the
// points to hundredths, the extreme-point filter and the incremental hull;
// CGAL's builds a Surface_mesh from the same points (exact predicates,
// coordinates relative to the box's corner like ours). Both print their
// face count and volume.
//
// Mesh data: a grid of 708 x 708 cells of 1 m, two triangles a cell
// (1 002 528 faces) over rolling terrain; both reduce it to a tenth. Ours
// takes single-precision vertices relative to the corner (as "Simplificér"
// does); CGAL's a Surface_mesh of doubles. Each figure is the median of
// three runs; one untimed round of each comes first.
//
// Run: build/bin/solids_timing [points]

#include "bench/benchtiming.h"
#include "calc/convexhull.h"
#include "terrain/meshsimplify.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/Count_stop_predicate.h>
#include <CGAL/Surface_mesh_simplification/edge_collapse.h>
#include <CGAL/convex_hull_3.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int solidsRounds = 3;

using SolidsKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SolidsPoint = SolidsKernel::Point_3;
using SolidsMesh = CGAL::Surface_mesh<SolidsPoint>;

std::vector<XYZType> boxPoints(int count, std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<XYZType> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.push_back({600000.0 + 1000.0 * unit(random), 6200000.0 + 1000.0 * unit(random), 100.0 * unit(random)});
    return points;
}

std::vector<XYZType> ballPoints(int count, std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<XYZType> points;
    points.reserve(std::size_t(count));
    while (int(points.size()) < count) {
        const double x = unit(random), y = unit(random), z = unit(random);
        if (x * x + y * y + z * z <= 1.0)
            points.push_back({600500.0 + 500.0 * x, 6200500.0 + 500.0 * y, 500.0 * z});
    }
    return points;
}

void timeHull(const char *what, const std::vector<XYZType> &points)
{
    ConvexHull ours;
    SolidsMesh theirs;
    std::vector<SolidsPoint> cgalPoints;
    cgalPoints.reserve(points.size());
    for (const XYZType &p : points)
        cgalPoints.emplace_back(p.x - 600000.0, p.y - 6200000.0, p.z);
    auto runOurs = [&] { ours = convexHull3D(points); };
    auto runTheirs = [&] {
        theirs.clear();
        CGAL::convex_hull_3(cgalPoints.begin(), cgalPoints.end(), theirs);
    };
    runOurs();
    runTheirs();
    std::vector<double> oursMs, theirsMs;
    for (int r = 0; r < solidsRounds; ++r) {
        oursMs.push_back(bench::timedMs(runOurs));
        theirsMs.push_back(bench::timedMs(runTheirs));
    }
    std::printf("hull of %zu points %s\n", points.size(), what);
    std::printf("  ours  %9.1f ms  %7zu faces  volume %.3f\n", bench::median(oursMs), ours.faces.size(), ours.volume);
    std::printf("  CGAL  %9.1f ms  %7zu faces  volume %.3f\n", bench::median(theirsMs), std::size_t(theirs.number_of_faces()),
                CGAL::to_double(CGAL::Polygon_mesh_processing::volume(theirs)));
    // The same check on the points taken to hundredths of their mean, as
    // ours takes them: the face counts should agree.
    double mx = 0, my = 0, mz = 0;
    for (const XYZType &p : points) {
        mx += p.x / double(points.size());
        my += p.y / double(points.size());
        mz += p.z / double(points.size());
    }
    std::vector<SolidsPoint> hundredths;
    hundredths.reserve(points.size());
    for (const XYZType &p : points)
        hundredths.emplace_back(double(std::llround((p.x - mx) * 100.0)), double(std::llround((p.y - my) * 100.0)),
                                double(std::llround((p.z - mz) * 100.0)));
    SolidsMesh rounded;
    CGAL::convex_hull_3(hundredths.begin(), hundredths.end(), rounded);
    std::printf("  CGAL on the same hundredths: %zu faces  volume %.3f\n", std::size_t(rounded.number_of_faces()),
                CGAL::to_double(CGAL::Polygon_mesh_processing::volume(rounded)) / 1e6);
}

double rolling(double x, double y) { return 50.0 + 20.0 * std::sin(x / 47.0) * std::cos(y / 61.0) + 8.0 * std::sin((x + y) / 23.0); }

void timeSimplification()
{
    constexpr int cells = 708;
    constexpr int side = cells + 1;
    TVertices vertices;
    TFaces faces;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            vertices.push_back({float(i), float(j), float(rolling(i, j))});
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side + 1, d = a + side;
            faces.push_back({a, b, c});
            faces.push_back({a, c, d});
        }
    }
    const int target = int(faces.size() / 10);

    SolidsMesh mesh;
    std::vector<SolidsMesh::Vertex_index> index;
    for (const TPoint3f &v : vertices)
        index.push_back(mesh.add_vertex(SolidsPoint(v.X, v.Y, v.Z)));
    for (const TPoint3i &f : faces)
        mesh.add_face(index[std::size_t(f.X)], index[std::size_t(f.Y)], index[std::size_t(f.Z)]);

    std::size_t oursFaces = 0, theirsFaces = 0;
    auto runOurs = [&] {
        TFaces f = faces;
        TVertices v = vertices;
        simplifyMesh(f, v, target, 7.0, true);
        oursFaces = f.size();
    };
    SolidsMesh work;
    auto prepareTheirs = [&] { work = mesh; };
    auto runTheirs = [&] {
        namespace SMS = CGAL::Surface_mesh_simplification;
        SMS::Count_stop_predicate<SolidsMesh> stop(std::size_t(target) * 3 / 2);  // edges ~ 1.5 x faces
        SMS::edge_collapse(work, stop);
        work.collect_garbage();
        theirsFaces = work.number_of_faces();
    };
    runOurs();
    prepareTheirs();
    runTheirs();
    std::vector<double> oursMs, theirsMs;
    for (int r = 0; r < solidsRounds; ++r) {
        oursMs.push_back(bench::timedMs(runOurs));
        prepareTheirs();
        theirsMs.push_back(bench::timedMs(runTheirs));
    }
    std::printf("simplification of %zu faces to %d\n", faces.size(), target);
    std::printf("  ours  %9.1f ms  %7zu faces left (includes copying the arrays)\n", bench::median(oursMs), oursFaces);
    std::printf("  CGAL  %9.1f ms  %7zu faces left\n", bench::median(theirsMs), theirsFaces);
}

}  // namespace

int main(int argc, char **argv)
{
    const int count = bench::pointCounts(argc, argv, {1000000}).front();
    std::mt19937_64 random(20261214);
    timeHull("in a box", boxPoints(count, random));
    timeHull("in a ball", ballPoints(count, random));
    timeSimplification();
    return 0;
}
