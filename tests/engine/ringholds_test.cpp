// The one inside test: an area's rings filled even-odd, whatever the
// keying, against the area's formula (tests/support/keyedareas.h); the
// indexed rings against an exact crossing count on large random rings
// (tests/support/largeareas.h).

#include "engine/ringholds.h"

#include "support/keyedareas.h"
#include "support/largeareas.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace qeltest {
namespace {

// Each area is written out as one flat vertex list per keying, split into rings again by
// keyedRings, and then asked about at a grid of positions. The answer must not depend on the
// keying, so area.holds is the one expectation for them all.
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
            // One ring for the outer boundary and one for each hole. A wrong split stops the test
            // here, before the grid is asked.
            ASSERT_EQ(rings.size(), area.holes.size() + 1) << area.name;
            // The same rings as QPointF, so that both overloads of ringsHold are held to the same
            // formula.
            std::vector<std::vector<QPointF>> qtRings;
            for (const PlaneRing &ring : rings) {
                qtRings.emplace_back();
                for (const PlanePoint &p : ring)
                    qtRings.back().emplace_back(p.x, p.y);
            }
            int wrong = 0;
            for (int i = -2; i <= 21; ++i)
                for (int j = -2; j <= 17; ++j) {
                    // The quarter and the half keep every position off whole-number coordinates: x
                    // runs from -1.75 to 21.25 and y from -1.5 to 17.5, which makes 24 · 20 = 480
                    // positions.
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
    // The second ring ends at (2, 2), the sixth vertex, and not at the copy of (0, 0) behind it.
    EXPECT_EQ(rings[1].back().x, 2.0);
    EXPECT_EQ(rings[1].back().y, 2.0);
    // Without any end code the whole is one ring; nothing, no ring.
    EXPECT_EQ(keyedRings(positions, std::vector<int>(positions.size(), 1)).size(), 1u);
    EXPECT_TRUE(keyedRings({}, {}).empty());
    // A ring whose last vertex repeats its first holds as one without.
    EXPECT_TRUE(ringHolds(PlanePoint{3, 1}, rings[0]));
    // The closing copy only adds an edge of no length. Its two ends are at one height, so no
    // position lies between them and the count of crossings stays the same.
    EXPECT_TRUE(ringHolds(PlanePoint{3, 1}, {{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
    // At height 3 the edges are met at x = 4 and x = 3, both to the right of x = 1: two crossings,
    // so outside. For (3, 1) above only the one at x = 4 lies to the right.
    EXPECT_FALSE(ringHolds(PlanePoint{1, 3}, rings[0]));
}

using Positions = std::vector<KeyedCorner>;

// Positions of each kind on the lattice of the area (largeareas.h).
struct PositionKind {
    const char *name;
    // The generator is passed by reference and shared, so what one kind draws shifts the random
    // positions of the kinds after it.
    std::function<Positions(const LargeArea &, std::mt19937 &)> make;
};

// Draws positions from the ring's bounding box, not from the ring itself, so some can fall outside
// it. The ring needs at least one corner: without any the box stays infinite and cannot be
// converted to whole steps.
Positions randomIn(const LargeArea &area, const std::vector<KeyedCorner> &ring, int count, std::mt19937 &random)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const KeyedCorner &c : ring) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Whole steps of the lattice from the origin, a little beyond the box.
    std::uniform_int_distribution<long> sx(long((minX - 1 - area.originX) / areaLatticeStep),
                                           long((maxX + 1 - area.originX) / areaLatticeStep));
    std::uniform_int_distribution<long> sy(long((minY - 1 - area.originY) / areaLatticeStep),
                                           long((maxY + 1 - area.originY) / areaLatticeStep));
    Positions positions;
    // Within the braces x is drawn before y, an order the language guarantees for braced lists, so
    // a seed gives the same pairs on each run.
    for (int i = 0; i < count; ++i)
        positions.push_back({area.originX + double(sx(random)) * areaLatticeStep,
                             area.originY + double(sy(random)) * areaLatticeStep});
    return positions;
}

const std::vector<PositionKind> &positionKinds()
{
    // Order and names matter to the test below: it takes the kind at index 4 for the one about the
    // holes and the island, and it expects positions on edges from each kind whose name begins
    // with "on ".
    static const std::vector<PositionKind> kinds{
        {"on a corner",
         [](const LargeArea &area, std::mt19937 &) {
             Positions positions;
             for (const std::vector<KeyedCorner> &ring : area.rings)
                 for (std::size_t i = 0; i < ring.size(); i += 3)
                     positions.push_back(ring[i]);
             return positions;
         }},
        {"on the middle of an edge",
         [](const LargeArea &area, std::mt19937 &) {
             Positions positions;
             // Starts at 1 because each edge is taken from the corner before it; the closing edge
             // from the last corner to the first is left out. The halves must be exact, since the
             // test demands that each of these positions is on an edge.
             for (const std::vector<KeyedCorner> &ring : area.rings)
                 for (std::size_t i = 1; i < ring.size(); i += 3)
                     positions.push_back({(ring[i].x + ring[i - 1].x) / 2, (ring[i].y + ring[i - 1].y) / 2});
             return positions;
         }},
        {"at a corner's height, beside it",
         [](const LargeArea &area, std::mt19937 &random) {
             // The height stays exactly the corner's, where a crossing count could take the two
             // edges meeting there twice or not at all. A draw of 0 gives the corner itself.
             std::uniform_int_distribution<int> away(-4096, 4096);
             Positions positions;
             for (const std::vector<KeyedCorner> &ring : area.rings)
                 for (const KeyedCorner &c : ring)
                     positions.push_back({c.x + away(random) * areaLatticeStep, c.y});
             return positions;
         }},
        {"a lattice step from a corner",
         [](const LargeArea &area, std::mt19937 &random) {
             // Nine outcomes per corner: the corner itself and its eight neighbours on the
             // lattice.
             std::uniform_int_distribution<int> step(-1, 1);
             Positions positions;
             for (const std::vector<KeyedCorner> &ring : area.rings)
                 for (const KeyedCorner &c : ring)
                     positions.push_back({c.x + step(random) * areaLatticeStep, c.y + step(random) * areaLatticeStep});
             return positions;
         }},
        {"in the holes, around them and in the island",
         [](const LargeArea &area, std::mt19937 &random) {
             Positions positions;
             // Ring 0 is the outer one and is skipped. Each other ring gives 800 positions from
             // its box, so they fall on both sides of its edges.
             for (std::size_t r = 1; r < area.rings.size(); ++r) {
                 const Positions in = randomIn(area, area.rings[r], 800, random);
                 positions.insert(positions.end(), in.begin(), in.end());
             }
             return positions;
         }},
        {"over the whole area",
         [](const LargeArea &area, std::mt19937 &random) { return randomIn(area, area.rings.front(), 4000, random); }},
    };
    return kinds;
}

// Keyings of a large area: three starts, both directions, with and without
// closing copies, the outer ring first and last; after the object's end the
// copy of its first vertex that the selection polygon gets.
std::vector<AreaKeying> largeAreaKeyings()
{
    // 3 · 2 · 2 · 2 = 24 keyings. The test builds a new index and asks every position again for
    // each, so another value in one of the loops lengthens the run in proportion.
    std::vector<AreaKeying> keyings;
    for (const int start : {0, 1, 37})
        for (const bool reversed : {false, true})
            for (const bool closingCopy : {false, true})
                for (const bool holesFirst : {false, true})
                    keyings.push_back({start, reversed, closingCopy, holesFirst});
    return keyings;
}

// The exact place of each position is worked out once, since it does not depend on the keying.
// Every keying is then indexed and asked about the same positions.
TEST(RingHolds, IndexedRingsOfALargeAreaAnswerAsTheExactCountOffTheEdgesAndAsTheRuleOnThem)
{
    const LargeArea area = randomLargeArea(20261217, 1200, 200, 2000.0);
    const ExactPlaces exactPlace(area);
    std::mt19937 random(7);
    struct Asked {
        KeyedCorner at;
        ExactPlace place;
    };
    // One list per kind, in the order of positionKinds(); the index k below relies on that to name
    // the kind that failed.
    std::vector<std::vector<Asked>> asked;
    for (const PositionKind &kind : positionKinds()) {
        std::vector<Asked> &positions = asked.emplace_back();
        // Indexed by the value of ExactPlace, so its values have to stay within 0 to 2.
        int counts[3] = {0, 0, 0};
        for (const KeyedCorner &at : kind.make(area, random)) {
            positions.push_back({at, exactPlace(at.x, at.y)});
            ++counts[int(positions.back().place)];
        }
        // Each kind reaches the places it is there for.
        const QString name = QString::fromLatin1(kind.name);
        // The blank in the prefix matters: "on a corner" matches, "over the whole area" does not.
        if (name.startsWith(QStringLiteral("on ")))
            EXPECT_EQ(counts[int(ExactPlace::OnEdge)], int(positions.size())) << kind.name;
        else
            EXPECT_TRUE(counts[int(ExactPlace::Inside)] > 100 && counts[int(ExactPlace::Outside)] > 100) << kind.name;
    }
    // The island holds positions (inside three rings: the outer one, its
    // hole and itself).
    LargeArea islandAlone = area;
    islandAlone.rings = {area.rings[area.island]};
    const ExactPlaces inIslandAlone(islandAlone);
    // A position in the hole beside the island is outside the area, and one on the land around the
    // hole is outside the island alone; only positions in the island pass both conditions.
    int inIsland = 0;
    for (const Asked &a : asked[4])
        inIsland += a.place == ExactPlace::Inside && inIslandAlone(a.at.x, a.at.y) == ExactPlace::Inside;
    EXPECT_GT(inIsland, 100);

    for (const AreaKeying &keying : largeAreaKeyings()) {
        std::vector<KeyedAreaVertex> keyed = keyRings(area.ringList(), keying);
        std::vector<PlanePoint> positions;
        std::vector<int> gkods;
        for (const KeyedAreaVertex &v : keyed) {
            positions.push_back({v.x, v.y});
            gkods.push_back(v.gkod);
        }
        // The copy goes into the list for keyedRings but not into keyed, which the crossing rule
        // reads. Were it taken for a ring, the count of rings checked below would be one too high.
        positions.push_back(positions.front());
        gkods.push_back(1);
        const IndexedRings indexed(keyedRings(positions, gkods));
        ASSERT_EQ(indexed.rings().size(), area.rings.size());
        for (std::size_t k = 0; k < asked.size(); ++k) {
            int wrong = 0;
            for (const Asked &a : asked[k]) {
                // On an edge the exact count says neither inside nor outside, so there the index
                // has to agree with the crossing rule applied to the vertices as keyed.
                const bool expected =
                    a.place == ExactPlace::OnEdge ? crossingRule(keyed, a.at.x, a.at.y) : a.place == ExactPlace::Inside;
                wrong += indexed.holds(PlanePoint{a.at.x, a.at.y}) != expected;
            }
            EXPECT_EQ(wrong, 0) << positionKinds()[k].name << ", " << keying.name().toStdString();
        }
    }
}

// These rings are hard to sort into strips by height. The expectation is a plain walk over all
// edges, so the index may save work but must not change an answer, not even for values that are no
// numbers.
TEST(RingHolds, IndexedRingsAnswerAsTheWalkForOddRingsAndPositions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
    // A ring of many corners around the unit circle, then changed.
    const auto circle = [](std::size_t n) {
        PlaneRing ring;
        for (std::size_t i = 0; i < n; ++i)
            ring.push_back({std::cos(2 * std::numbers::pi * double(i) / double(n)),
                            std::sin(2 * std::numbers::pi * double(i) / double(n))});
        return ring;
    };
    // All edges are horizontal, so none has its ends on different sides of a height and the ring
    // holds nothing.
    PlaneRing flat;
    for (int i = 0; i < 100; ++i)
        flat.push_back({double(i % 10), 2.0});
    // Corner 100 of 200 is half a turn round, at about (-1, 0), so only its height changes. At
    // height 2 only the two edges meeting there are left to cross.
    PlaneRing tall = circle(200);
    tall[100] = {-1.0, 1e6};  // one edge spans every strip
    PlaneRing withNan = circle(100), withInf = circle(100);
    // A comparison with this height is false and a crossing computed from it is no number, so the
    // walk counts neither edge at this corner.
    withNan[3].y = nan;
    // Here it matters which end of an edge comes first. With the infinite corner as a, the
    // crossing is infinity minus infinity and is not counted; with it as b, the crossing is at
    // infinity and counts for every finite x. An index that swaps the ends would answer
    // differently.
    withInf[5].x = inf;
    PlaneRing comb;  // teeth of horizontal and vertical edges
    // Tooth i reaches from x = i to i + 0.5. The position (20.25, 2) has the edge at 20.5 and two
    // for each of the 19 teeth after it to its right: 39 crossings, so inside.
    for (int i = 0; i < 40; ++i) {
        comb.push_back({double(i), 0.0});
        comb.push_back({double(i), 3.0});
        comb.push_back({i + 0.5, 3.0});
        comb.push_back({i + 0.5, 0.0});
    }
    comb.push_back({40.0, -1.0});
    comb.push_back({0.0, -1.0});
    PlaneRing zigzag;  // every edge from the bottom to the top
    for (int i = 0; i < 300; ++i)
        zigzag.push_back({i * 0.1, double(i % 2)});
    const struct {
        const char *name;
        PlaneRing ring;
    } rings[] = {{"a circle", circle(500)},
                 {"a flat ring", flat},
                 {"a ring with an edge through every strip", tall},
                 {"a ring with a height that is no number", withNan},
                 {"a ring with an infinite position", withInf},
                 {"a comb", comb},
                 {"a zigzag of edges each through every strip", zigzag},
                 {"a ring of few corners", circle(5)},
                 {"no corners", {}}};
    // Picked for the edges of the rule: corners and their heights, the top of the comb at 3, and
    // coordinates that are infinite or no number, for which no strip can be computed in the
    // ordinary way.
    std::vector<PlanePoint> positions{{0, 0},       {0.5, 0.5}, {2, 0},    {0, 1},    {1, 0},   {-1, 0},
                                      {3, 2},       {-1, 2},    {0.25, 1}, {0.25, 3}, {0.75, 3}, {20.25, 2},
                                      {20.25, 3.5}, {0, 1e5},   {nan, 0},  {0, nan},  {0, inf}, {0, -inf},
                                      {-inf, 0.5},  {inf, 0.5}};
    std::mt19937 random(3);
    // Wide enough for the comb from side to side; divided by 10, the heights run from -0.2 to 4.2,
    // past its top.
    std::uniform_real_distribution<double> spread(-2.0, 42.0);
    for (int i = 0; i < 2000; ++i)
        positions.push_back({spread(random), spread(random) / 10});
    for (const auto &[name, ring] : rings) {
        const IndexedRings indexed({ring});
        std::vector<QPointF> qtRing;
        for (const PlanePoint &p : ring)
            qtRing.emplace_back(p.x, p.y);
        const IndexedRings fromQt(std::vector<std::vector<QPointF>>{qtRing});
        int wrong = 0;
        for (const PlanePoint &p : positions) {
            // The walk of every edge written out.
            bool expected = false;
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                // A ring without corners never gets here: size() - 1 wraps round, but the loop
                // ends before j is used.
                const PlanePoint &a = ring[i], &b = ring[j];
                // An edge counts when exactly one end is above p. That leaves out horizontal
                // edges, and as it is tested first, the division never has a zero below it.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    expected = !expected;
            }
            wrong += indexed.holds(p) != expected;
            // The index holds a single ring, so asking ring 0 alone must give the same as asking
            // them all.
            wrong += indexed.holds(p, 0) != expected;
            wrong += fromQt.holds(p) != expected;
        }
        EXPECT_EQ(wrong, 0) << name;
    }
}

}  // namespace
}  // namespace qeltest
