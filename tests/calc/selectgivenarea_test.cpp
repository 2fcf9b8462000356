// "Udvælg i polygon (given)": the points inside an area with holes are
// selected, and those in its holes or outside it are not, however the area
// was keyed.

#include "calc/selection.h"

#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/keyedareas.h"

#include <QPointF>
#include <QString>
#include <QStringList>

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

}  // namespace
}  // namespace qeltest
