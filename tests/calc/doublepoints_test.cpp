// "Dobbeltpkt." among lines that cross the map: the points that lie on
// another are selected as a check of every pair of points selects them, and
// the command's questions to the spatial index look at a few items a point,
// not at every line that passes near it.

#include "calc/doublepoints.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QString>

#include <cmath>
#include <random>
#include <vector>

namespace qeltest {
namespace {

class DoublePointsAmongLongLines : public GuiLayerTest {
protected:
    struct Placed {
        double x, y;
    };

    // Points over a square of 3 km, every 7th a vertex of a line of four
    // vertices anywhere on it (its pieces run for kilometres); every 10th
    // other point lies within a millimetre of one before it, every 11th
    // just beyond one. The positions in list order.
    static std::vector<Placed> placeAmongLongLines(int count)
    {
        std::mt19937 random(131);
        std::uniform_real_distribution<double> anywhere(0.0, 3000.0), within(-0.0006, 0.0006);
        std::vector<Placed> placed;
        int vertex = 0;
        for (int i = 0; i < count; ++i) {
            const QString nr = QString::number(i + 1);
            if (i % 7 == 0) {
                const bool last = ++vertex % 4 == 0;
                const Placed at{anywhere(random), anywhere(random)};
                appendPoint(nr, last ? QStringLiteral("L1.9") : QStringLiteral("L1.1"), at.x, at.y);
                placed.push_back(at);
                continue;
            }
            Placed at{anywhere(random), anywhere(random)};
            if (i % 10 == 0 && !placed.empty()) {
                const Placed &on = placed[std::size_t(i / 2)];
                at = {on.x + within(random), on.y + within(random)};
            } else if (i % 11 == 0 && !placed.empty()) {
                const Placed &beside = placed[std::size_t(i / 3)];
                at = {beside.x + 0.0011, beside.y};
            }
            appendPoint(nr, QStringLiteral("K1.0"), at.x, at.y);
            placed.push_back(at);
        }
        return placed;
    }

    // What the command selects, from every pair: each point in list order
    // that is not yet selected selects every other within the distance,
    // and itself too unless notFirst.
    static std::vector<bool> selectedByEveryPair(const std::vector<Placed> &placed, double plane, bool notFirst)
    {
        std::vector<bool> selected(placed.size(), false);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (selected[i])
                continue;
            for (std::size_t j = 0; j < placed.size(); ++j) {
                if (j == i || !(std::hypot(placed[i].x - placed[j].x, placed[i].y - placed[j].y) < plane))
                    continue;
                selected[j] = true;
                if (!notFirst)
                    selected[i] = true;
            }
        }
        return selected;
    }
};

TEST_F(DoublePointsAmongLongLines, SelectsWhatEveryPairSelectsAndLooksAtAFewItemsAPoint)
{
    constexpr int points = 4200;
    const std::vector<Placed> placed = placeAmongLongLines(points);
    ASSERT_EQ(numPkt, points);
    for (const bool notFirst : {true, false}) {
        SCOPED_TRACE(notFirst ? "the first of two left" : "both of two");
        select_all(false);
        DoubleOptions options;
        options.notFirst = notFirst;
        const std::vector<bool> expected = selectedByEveryPair(placed, options.plane, notFirst);
        const std::size_t lookedBefore = documentSpatialIndex().itemsLookedAt();
        selectDoublePoints(options);
        const std::size_t lookedAt = documentSpatialIndex().itemsLookedAt() - lookedBefore;

        std::vector<bool> selected;
        int selectedCount = 0;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
            selected.push_back(p->selected);
            selectedCount += p->selected ? 1 : 0;
        }
        EXPECT_EQ(selected, expected);
        EXPECT_GT(selectedCount, points / 20) << "the document has doubles";
        // About two items a cell of the grid; a point's question reads one
        // cell, or up to four where it lies on their corner.
        EXPECT_LE(lookedAt, std::size_t(8 * points)) << "the questions looked at the lines crossing the map";
    }
}

}  // namespace
}  // namespace qeltest
