/*
 * Checks the conversion between coordinate pairs as the user types them and the internal frame,
 * for several values of the global axisOrder. axisToIntern changes its two arguments in place and
 * axisToIntern2 undoes it, so each test sets the order first and then reads the same variables
 * back.
 */
#include "engine/typedaxisorder.h"

#include "core/planecoords.h"
#include "core/records.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class TypedAxisOrder : public qeltest::BaseLayerTest {};

TEST_F(TypedAxisOrder, TypedPairsIntoTheInternalFrameAndBack)
{
    struct Case {
        const char *order;
        double a, b;                  // typed
        double internalX, internalY;  // after axisToIntern
    };
    // EN swaps the pair and negates the new first value: 100, 200 becomes -200, 100. NE only
    // negates the first. NW and an empty order change nothing.
    const Case cases[] = {
        {"EN", 100, 200, -200, 100},
        {"NE", 100, 200, -100, 200},
        {"NW", 100, 200, 100, 200},
        {"", -5.5, 7.25, -5.5, 7.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromUtf8(c.order);
        double a = c.a, b = c.b;
        axisToIntern(a, b);
        EXPECT_EQ(a, c.internalX);
        EXPECT_EQ(b, c.internalY);
        // Written back to a dialog, the pair reads as it was typed.
        axisToIntern2(a, b);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST_F(TypedAxisOrder, InternalPairIntoTheTypedOrder)
{
    axisOrder = QStringLiteral("EN");
    double x = -200, y = 100;
    axisToIntern2(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
}

TEST_F(TypedAxisOrder, UndefinedPairsStayAsTheyAre)
{
    for (const char *order : {"EN", "NE"}) {
        SCOPED_TRACE(order);
        axisOrder = QString::fromUtf8(order);
        // One undefined value is enough to leave both alone; otherwise EN would move the 5.0 to
        // the other place.
        double a = undefReal, b = 5.0;
        axisToIntern(a, b);
        EXPECT_EQ(a, undefReal);
        EXPECT_EQ(b, 5.0);
        a = 5.0;
        b = undefReal;
        axisToIntern2(a, b);
        EXPECT_EQ(a, 5.0);
        EXPECT_EQ(b, undefReal);
    }
}

}  // namespace
