// The one inside test: an area's rings filled even-odd, whatever the
// keying, against the area's formula (tests/support/keyedareas.h).

#include "engine/ringholds.h"

#include "support/keyedareas.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <vector>

namespace qeltest {
namespace {

TEST(RingHolds, TheKeyedRingsHoldWhatTheAreaHoldsHoweverItWasKeyed)
{
    for (const ShapeArea &area : touchingHoleAreas()) {
        for (const AreaKeying &keying : everyKeying(area)) {
            std::vector<PlanePoint> positions;
            std::vector<int> gkods;
            for (const KeyedAreaVertex &v : keyArea(area, keying)) {
                positions.push_back({v.x, v.y});
                gkods.push_back(v.gkod);
            }
            const std::vector<PlaneRing> rings = keyedRings(positions, gkods);
            ASSERT_EQ(rings.size(), area.holes.size() + 1) << area.name;
            std::vector<std::vector<QPointF>> qtRings;
            for (const PlaneRing &ring : rings) {
                qtRings.emplace_back();
                for (const PlanePoint &p : ring)
                    qtRings.back().emplace_back(p.x, p.y);
            }
            int wrong = 0;
            for (int i = -2; i <= 21; ++i)
                for (int j = -2; j <= 17; ++j) {
                    const double x = i + 0.25, y = j + 0.5;
                    wrong += ringsHold(PlanePoint{x, y}, rings) != area.holds(x, y);
                    wrong += ringsHold(QPointF(x, y), qtRings) != area.holds(x, y);
                }
            EXPECT_EQ(wrong, 0) << area.name << ", " << keying.name().toStdString();
        }
    }
}

TEST(RingHolds, KeyedRingsEndAtRingEndsAndAtTheObjectsEnd)
{
    const std::vector<PlanePoint> positions{{0, 0}, {4, 0}, {4, 4}, {1, 1}, {2, 1}, {2, 2}, {0, 0}};
    // A ring end after the third vertex, the object's end after the sixth:
    // the copy of the object's first vertex behind it is no ring's.
    const std::vector<int> gkods{1, 1, 6, 1, 1, 8, 9};
    const std::vector<PlaneRing> rings = keyedRings(positions, gkods);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].size(), 3u);
    ASSERT_EQ(rings[1].size(), 3u);
    EXPECT_EQ(rings[1].back().x, 2.0);
    EXPECT_EQ(rings[1].back().y, 2.0);
    // Without any end code the whole is one ring; nothing, no ring.
    EXPECT_EQ(keyedRings(positions, std::vector<int>(positions.size(), 1)).size(), 1u);
    EXPECT_TRUE(keyedRings({}, {}).empty());
    // A ring whose last vertex repeats its first holds as one without.
    EXPECT_TRUE(ringHolds(PlanePoint{3, 1}, rings[0]));
    EXPECT_TRUE(ringHolds(PlanePoint{3, 1}, {{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
    EXPECT_FALSE(ringHolds(PlanePoint{1, 3}, rings[0]));
}

}  // namespace
}  // namespace qeltest
