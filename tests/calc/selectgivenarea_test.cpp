// "Udvælg i polygon (given)": the points inside an area with holes are
// selected, and those in its holes or outside it are not, however the area
// was keyed; of a large area (tests/support/largeareas.h) also those on
// its edges as the inside test's rule has them, and none within the
// tolerance of a vertex.

#include "calc/selection.h"

#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/keyedareas.h"
#include "support/largeareas.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <iterator>
#include <random>
#include <vector>

namespace qeltest {
namespace {

class SelectGivenArea : public GuiLayerTest {
protected:
    SelectGivenArea()
    {
        curView() = view_type{-5.0, -5.0, 30.0, 30.0, 0.0};
        viewPixW = viewPixH = 100.0;
        updateView();
    }

    // The area keyed as the list holds it, then a point at each position
    // of the grid; the area's first vertex.
    static punkttype *keyWithGrid(const std::vector<KeyedAreaVertex> &area)
    {
        punkttype *start = nullptr;
        int number = 0;
        for (const KeyedAreaVertex &v : area) {
            punkttype *p = appendPoint(QString::number(++number), QStringLiteral("A1.%1").arg(v.gkod), v.x, v.y);
            if (start == nullptr)
                start = p;
        }
        for (const QPointF &at : grid())
            appendPoint(QString::number(++number), QStringLiteral("K1.0"), at.x(), at.y());
        return start;
    }

    // Off every edge of the areas (keyedareas.h), around them and through.
    static std::vector<QPointF> grid()
    {
        std::vector<QPointF> positions;
        for (int i = -2; i <= 21; ++i)
            for (int j = -2; j <= 17; ++j)
                positions.emplace_back(i + 0.25, j + 0.5);
        return positions;
    }
};

TEST_F(SelectGivenArea, TakesThePointsOfTheAreaAndNoneOfItsHolesHoweverItWasKeyed)
{
    for (const ShapeArea &area : touchingHoleAreas()) {
        for (const AreaKeying &keying : everyKeying(area)) {
            resetObjectLists();
            punkttype *start = keyWithGrid(keyArea(area, keying));
            area_to_select_polygon(start);
            select_in_polygon(true, false);
            QStringList wrong;
            int inside = 0;
            for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
                if (p->pkode != QStringLiteral("K1.0"))
                    continue;
                const bool expected = area.holds(p->xp, p->yp);
                inside += expected;
                if (p->selected != expected)
                    wrong << QStringLiteral("(%1 %2)").arg(p->xp).arg(p->yp);
            }
            EXPECT_GT(inside, 100) << area.name;
            EXPECT_TRUE(wrong.isEmpty()) << area.name << ", " << keying.name().toStdString() << ": " << wrong.size()
                                         << " points wrong: " << wrong.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(workFirst, nullptr);
        }
    }
}

TEST_F(SelectGivenArea, ALargeAreaTakesWhatTheExactCountTakesOnEdgesAsTheRuleAndNothingAtAVertex)
{
    const LargeArea area = randomLargeArea(20261218, 300, 64, 200.0);
    const ExactPlaces exactPlace(area);
    // Corners, positions a few lattice steps from them (a squared distance
    // of 0.000977 is within the tolerance of 0.001, 0.001039 and 0.001009
    // are not), middles of edges, and positions at random over the area and
    // its holes.
    std::vector<QPointF> positions;
    const int offsets[][2] = {{32, 0}, {33, 0}, {22, 23}, {23, 23}, {0, -32}, {0, -33}, {-23, 22}, {-23, -23}};
    std::mt19937 random(11);
    for (const std::vector<KeyedCorner> &ring : area.rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            positions.emplace_back((ring[i].x + ring[(i + 1) % ring.size()].x) / 2,
                                   (ring[i].y + ring[(i + 1) % ring.size()].y) / 2);
            const int *offset = offsets[i % std::size(offsets)];
            positions.emplace_back(ring[i].x + offset[0] * areaLatticeStep, ring[i].y + offset[1] * areaLatticeStep);
            if (i % 2 == 0)
                positions.emplace_back(ring[i].x, ring[i].y);
        }
    std::uniform_int_distribution<long> across(-250 * 1024, 250 * 1024);
    for (int i = 0; i < 4000; ++i)
        positions.emplace_back(area.originX + double(across(random)) * areaLatticeStep,
                               area.originY + double(across(random)) * areaLatticeStep);
    std::vector<ExactPlace> places;
    for (const QPointF &at : positions)
        places.push_back(exactPlace(at.x(), at.y()));

    for (const AreaKeying &keying : {AreaKeying{0, false, false, false}, AreaKeying{1, true, true, false},
                                     AreaKeying{5, false, true, true}, AreaKeying{2, true, false, true}}) {
        resetObjectLists();
        const std::vector<KeyedAreaVertex> keyed = keyRings(area.ringList(), keying);
        punkttype *start = nullptr;
        int number = 0;
        for (const KeyedAreaVertex &v : keyed) {
            punkttype *p = appendPoint(QString::number(++number), QStringLiteral("A1.%1").arg(v.gkod), v.x, v.y);
            if (start == nullptr)
                start = p;
        }
        for (const QPointF &at : positions)
            appendPoint(QString::number(++number), QStringLiteral("K1.0"), at.x(), at.y());
        area_to_select_polygon(start);
        select_in_polygon(true, false);
        int wrong = 0, taken = 0, atVertex = 0, onEdge = 0;
        std::size_t k = 0;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
            if (p->pkode != QStringLiteral("K1.0"))
                continue;
            const double x = p->xp, y = p->yp;
            bool nearVertex = false;
            for (const KeyedAreaVertex &v : keyed)
                nearVertex = nearVertex || (x - v.x) * (x - v.x) + (y - v.y) * (y - v.y) < 0.001;
            const ExactPlace place = places[k++];
            const bool expected =
                !nearVertex && (place == ExactPlace::OnEdge ? crossingRule(keyed, x, y) : place == ExactPlace::Inside);
            wrong += p->selected != expected;
            taken += expected;
            atVertex += nearVertex;
            onEdge += place == ExactPlace::OnEdge && !nearVertex;
        }
        EXPECT_EQ(wrong, 0) << keying.name().toStdString();
        EXPECT_GT(taken, 1000);
        EXPECT_GT(atVertex, 500);
        EXPECT_GT(onEdge, 200);
        EXPECT_EQ(workFirst, nullptr);
    }
}

}  // namespace
}  // namespace qeltest
