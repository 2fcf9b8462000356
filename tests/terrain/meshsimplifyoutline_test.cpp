// "Simplificér" keeps the outline of a mesh: flat grids of 10 m cells,
// simplified to half their triangles, keep every corner where it was and
// every outline edge on the outline, so the area and the perimeter are
// those of the grid's own shape.

#include "terrain/meshsimplify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

struct OutlinePoint {
    double x, y;
};

// The grid of 10 m cells (two triangles each) over the cells whose lower
// left corner (i, j) keep accepts, at height z(x, y).
template <class Keep, class Height>
void outlineGrid(int n, Keep keep, Height z, TFaces &faces, TVertices &vertices)
{
    std::map<std::pair<int, int>, int> index;
    const auto vertex = [&](int i, int j) {
        const auto found = index.find({i, j});
        if (found != index.end())
            return found->second;
        vertices.push_back({float(10 * i), float(10 * j), float(z(10.0 * i, 10.0 * j))});
        return index[{i, j}] = int(vertices.size()) - 1;
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (keep(i, j)) {
                const int a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
                faces.push_back({a, b, c});
                faces.push_back({a, c, d});
            }
}

// Distance of p from the segment a-b.
double outlineDistance(OutlinePoint p, OutlinePoint a, OutlinePoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(MeshSimplifyOutline, TheOutlineKeepsItsCornersAndItsSides)
{
    const auto flat = [](double, double) { return 0.0; };
    const auto tilted = [](double x, double y) { return 40.0 + 0.1 * x - 0.05 * y; };
    const auto all = [](int, int) { return true; };
    // An L: the upper right quarter of the square left out.
    const auto ell = [](int i, int j) { return i < 5 || j < 5; };
    const struct {
        const char *what;
        bool lShape;
        bool isTilted;
        std::vector<OutlinePoint> outline;  // the corners in order
        double area;
    } cases[] = {
        {"a flat 100 m square", false, false, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10000.0},
        {"a tilted 100 m square", false, true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10000.0},
        {"a flat L", true, false, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, 7500.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TFaces faces;
        TVertices vertices;
        if (c.lShape)
            outlineGrid(10, ell, flat, faces, vertices);
        else if (c.isTilted)
            outlineGrid(10, all, tilted, faces, vertices);
        else
            outlineGrid(10, all, flat, faces, vertices);
        const int before = int(faces.size());
        // "Simplificér" with the factor 2.
        simplifyMesh(faces, vertices, (before - 1) / 2, 7.0, true);
        EXPECT_LE(int(faces.size()), (before - 1) / 2 + 2) << "simplified to about half";

        // Every corner of the outline is still a vertex, where it was.
        for (const OutlinePoint &corner : c.outline) {
            double nearest = 1e300;
            for (const TPoint3f &v : vertices)
                nearest = std::fmin(nearest, std::hypot(v.X - corner.x, v.Y - corner.y));
            EXPECT_LT(nearest, 1e-9) << "corner " << corner.x << " " << corner.y;
        }
        // The edges that one triangle alone holds lie on the outline's
        // sides and add up to its perimeter; the triangles cover its area.
        std::map<std::pair<int, int>, int> uses;
        double area = 0.0;
        for (const TPoint3i &f : faces) {
            const int v[3] = {f.X, f.Y, f.Z};
            for (int k = 0; k < 3; ++k)
                ++uses[std::minmax(v[k], v[(k + 1) % 3])];
            const TPoint3f &a = vertices[std::size_t(f.X)], &b = vertices[std::size_t(f.Y)],
                           &d = vertices[std::size_t(f.Z)];
            area += std::fabs((double(b.X) - a.X) * (double(d.Y) - a.Y) - (double(d.X) - a.X) * (double(b.Y) - a.Y))
                    / 2;
        }
        double perimeter = 0.0, expectedPerimeter = 0.0;
        const std::size_t n = c.outline.size();
        for (std::size_t k = 0; k < n; ++k)
            expectedPerimeter +=
                std::hypot(c.outline[(k + 1) % n].x - c.outline[k].x, c.outline[(k + 1) % n].y - c.outline[k].y);
        for (const auto &[edge, count] : uses) {
            if (count != 1)
                continue;
            const TPoint3f &a = vertices[std::size_t(edge.first)], &b = vertices[std::size_t(edge.second)];
            perimeter += std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
            bool onASide = false;
            for (std::size_t k = 0; k < n && !onASide; ++k)
                onASide = outlineDistance({a.X, a.Y}, c.outline[k], c.outline[(k + 1) % n]) < 1e-9 &&
                          outlineDistance({b.X, b.Y}, c.outline[k], c.outline[(k + 1) % n]) < 1e-9;
            EXPECT_TRUE(onASide) << a.X << " " << a.Y << " - " << b.X << " " << b.Y;
        }
        EXPECT_NEAR(perimeter, expectedPerimeter, 1e-9);
        EXPECT_NEAR(area, c.area, 1e-9 * c.area);
    }
}

}  // namespace
