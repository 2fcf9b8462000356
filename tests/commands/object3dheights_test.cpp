// "3&D" of the object menu never raises the undefined height: under every
// method that adds to a height, a vertex without height gives raised
// points, tops and vertical lines without height, and only the absolute
// methods give them one.

#include "commands/objects/object3dextrusion.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class Object3DUndefinedHeights : public qeltest::BaseLayerTest {};

TEST_F(Object3DUndefinedHeights, NoMethodAddsToTheUndefinedHeight)
{
    const struct {
        const char *what;
        ExtrusionMethod method;
        bool absolute;  // the raised points get the height h (5)
    } cases[] = {
        {"Absolut", ExtrusionMethod::Absolute, true},
        {"Relativ", ExtrusionMethod::Relative, false},
        {"Absolut (fra opr)", ExtrusionMethod::AbsoluteFromOrigin, true},
        {"Relativ (fra opr)", ExtrusionMethod::RelativeFromOrigin, false},
        {"Ortogonal", ExtrusionMethod::Orthogonal, false},
    };
    // A closed triangle without heights and a lone point without height;
    // the origin texts hold the number 5.
    const std::vector<ExtrusionVertex> object{
        {QStringLiteral("1"), QStringLiteral("5"), 0, 0, undefReal, gkVertex},
        {QStringLiteral("2"), QStringLiteral("5"), 10, 0, undefReal, gkVertex},
        {QStringLiteral("3"), QStringLiteral("5"), 0, 10, undefReal, gkVertex},
        {QStringLiteral("4"), QStringLiteral("5"), 0, 0, undefReal, gkClosedEnd},
        {QStringLiteral("5"), QStringLiteral("5"), 20, 20, undefReal, gkLonePoint},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ExtrusionSettings settings;
        settings.method = c.method;
        settings.h = 5;
        settings.makeTop = true;
        const std::vector<ExtrudedPoint> points = extrudeObject(object, settings);
        ASSERT_FALSE(points.empty());
        int raised = 0;
        for (const ExtrudedPoint &p : points) {
            SCOPED_TRACE(p.pktnr.toStdString());
            // Copies of the vertices (".1", ".2") keep the undefined height;
            // raised ones (".3", ".4", ".T", a lone point's ".2") are 5 or
            // undefined, never -999.999 + 5.
            EXPECT_TRUE(isUndef(p.z) || std::abs(p.z - 5) < 1e-9) << p.z;
            if (!isUndef(p.z))
                ++raised;
        }
        if (c.absolute)
            EXPECT_GT(raised, 0);
        else
            EXPECT_EQ(raised, 0);
    }
}

}  // namespace
