// "Dan trekanter" with "Benyt omfangspolygon": the triangles kept are those
// whose centroid lies in the boundary area (its holes outside), however the
// boundary was keyed: from any vertex, either way round, with or without a
// copy of each ring's first vertex at its end (a keyed area has none).

#include "terrain/delaunay.h"

#include "support/keyedareas.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

namespace qeltest {
namespace {

// Scattered over the areas of keyedareas.h and around them.
std::vector<TinVertex> scatteredPoints()
{
    std::mt19937 random(113);
    std::uniform_real_distribution<double> x(-3.0, 23.0), y(-3.0, 19.0);
    std::vector<TinVertex> points;
    for (int i = 0; i < 400; ++i)
        points.push_back({x(random), y(random), 0.0});
    return points;
}

TinBarrier boundaryOf(const std::vector<KeyedAreaVertex> &area)
{
    TinBarrier barrier;
    for (const KeyedAreaVertex &v : area) {
        barrier.vertices.push_back({v.x, v.y, 0.0});
        barrier.gkods.push_back(v.gkod);
    }
    return barrier;
}

std::set<std::array<int, 3>> sortedTriangles(const TinModel &model)
{
    std::set<std::array<int, 3>> triangles;
    for (std::array<int, 3> t : model.triangles) {
        std::sort(t.begin(), t.end());
        triangles.insert(t);
    }
    return triangles;
}

TEST(BoundaryKeying, KeepsTheTrianglesWhoseCentroidLiesInTheAreaHoweverItWasKeyed)
{
    const std::vector<TinVertex> points = scatteredPoints();
    for (const ShapeArea &area : touchingHoleAreas()) {
        for (const AreaKeying &keying : everyKeying(area)) {
            const std::vector<TinBarrier> barriers{boundaryOf(keyArea(area, keying))};
            TinSettings settings;
            settings.maxSide = 1e9;
            const TinModel all = buildTin(points, barriers, settings);
            settings.useBoundary = true;
            const TinModel kept = buildTin(points, barriers, settings);
            ASSERT_EQ(kept.vertices.size(), all.vertices.size());
            const std::set<std::array<int, 3>> keptTriangles = sortedTriangles(kept);
            QStringList wrong;
            int inside = 0;
            for (const std::array<int, 3> &t : sortedTriangles(all)) {
                const double cx = (all.vertices[t[0]].x + all.vertices[t[1]].x + all.vertices[t[2]].x) / 3.0;
                const double cy = (all.vertices[t[0]].y + all.vertices[t[1]].y + all.vertices[t[2]].y) / 3.0;
                const bool expected = area.holds(cx, cy);
                inside += expected;
                if (keptTriangles.contains(t) != expected)
                    wrong << QStringLiteral("(%1 %2)").arg(cx).arg(cy);
            }
            EXPECT_GT(inside, 200) << area.name;
            EXPECT_TRUE(wrong.isEmpty()) << area.name << ", " << keying.name().toStdString() << ": " << wrong.size() << " of "
                                         << all.triangles.size()
                                         << " triangles on the wrong side, centroids: " << wrong.join(QLatin1Char(' ')).toStdString();
        }
    }
}

}  // namespace
}  // namespace qeltest
