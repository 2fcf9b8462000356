// Whether a position lies near one of many vertices: the answer of every
// vertex tried, the squared distance written out, for positions all round
// the vertices just inside and just outside the limit, across the cells the
// test marks, and far from them.

#include "calc/nearvertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace qeltest {
namespace {

// The limit itself is the root of this, about 0.0316, and both the class and the reference below
// are given the squared form.
constexpr double squared = 0.001;

// The comparison is strict, and one with NaN is false, so a vertex or position without a number is
// near nothing. An infinite coordinate gives an infinite or NaN distance and is not near either.
bool nearAnyTried(const std::vector<PlanePoint> &vertices, double x, double y)
{
    for (const PlanePoint &v : vertices)
        if ((x - v.x) * (x - v.x) + (y - v.y) * (y - v.y) < squared)
            return true;
    return false;
}

TEST(NearVertices, AnswersAsEveryVertexTriedDoes)
{
    struct Case {
        const char *what;
        std::vector<PlanePoint> vertices;
    };
    std::mt19937 random(126);
    std::uniform_real_distribution<double> east(560000.0, 560100.0), north(6170000.0, 6170060.0);
    std::vector<PlanePoint> scattered, level, upright, crowded;
    for (int i = 0; i < 300; ++i) {
        // Level neighbours lie 0.37 apart, so their circles of the limit never meet. Upright
        // neighbours lie 0.05 apart, more than one limit but less than two, so a position between
        // them can be near both.
        scattered.push_back({east(random), north(random)});
        level.push_back({560000.0 + i * 0.37, 6170000.0});
        upright.push_back({560000.0, 6170000.0 + i * 0.05});
    }
    // Many vertices a few centimetres apart: several near one position.
    for (int i = 0; i < 400; ++i)
        crowded.push_back({560000.0 + (i % 20) * 0.02, 6170000.0 + (i / 20) * 0.03});
    const Case cases[] = {
        {"vertices scattered over a field", scattered},
        {"vertices on one level line", level},
        {"vertices on one upright line", upright},
        {"vertices a few centimetres apart", crowded},
        {"one vertex", {{560000.5, 6170000.25}}},
        {"a vertex that is no number among others",
         {{std::numeric_limits<double>::quiet_NaN(), 6170000.0}, {560000.0, 6170000.0},
          {560001.0, std::numeric_limits<double>::infinity()}}},
    };
    const double limit = std::sqrt(squared);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NearVertices near(c.vertices, squared);
        int inside = 0, outside = 0;
        std::vector<PlanePoint> positions;
        for (const PlanePoint &v : c.vertices)
            for (int k = 0; k < 16; ++k) {
                // The added 0.1 radian keeps all sixteen directions off the axes, so both
                // coordinates change at every distance but 0.
                const double angle = 2 * std::numbers::pi * k / 16 + 0.1;
                // The closest pair lies about 0.00003 either side of the limit. Doubles near
                // 6170000 are about 1e-9 apart, so rounding the position does not carry it across.
                for (const double d : {0.0, 0.5 * limit, 0.999 * limit, 1.001 * limit, 1.3 * limit, 2 * limit})
                    positions.push_back({v.x + d * std::cos(angle), v.y + d * std::sin(angle)});
            }
        std::uniform_real_distribution<double> aroundX(559990.0, 560110.0), aroundY(6169990.0, 6170070.0);
        for (int i = 0; i < 20000; ++i)
            positions.push_back({aroundX(random), aroundY(random)});
        // 1e300 is finite, but its square overflows to infinity, so the reference answers false
        // there as it does for the infinities and NaN.
        const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
        for (const PlanePoint p : {PlanePoint{nan, 6170000.0}, PlanePoint{560000.0, nan}, PlanePoint{inf, inf},
                                   PlanePoint{-inf, 6170000.0}, PlanePoint{1e300, -1e300}})
            positions.push_back(p);
        for (const PlanePoint &p : positions) {
            const bool expected = nearAnyTried(c.vertices, p.x, p.y);
            ASSERT_EQ(near.near(p.x, p.y), expected) << std::setprecision(17) << p.x << " " << p.y;
            (expected ? inside : outside) += 1;
        }
        // Agreement means little if one answer hardly occurs. A lone finite vertex is sure of only
        // 16 * 3 = 48 positions inside, so the small cases are left out.
        if (c.vertices.size() > 3) {
            EXPECT_GT(inside, 100);
            EXPECT_GT(outside, 100);
        }
    }
}

TEST(NearVertices, NoVerticesAreNearNothing)
{
    const NearVertices none({}, squared);
    EXPECT_FALSE(none.near(0.0, 0.0));
    const NearVertices empty;
    EXPECT_FALSE(empty.near(0.0, 0.0));
}

}  // namespace
}  // namespace qeltest
