#include "core/planecoords.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaneCoords, EachAxisOrderReadsAndWritesBack)
{
    struct {
        const char *order;
        double first, second, xp, yp;
    } cases[] = {
        {"NE", 6100.0, 550.0, -550.0, 6100.0},
        {"EN", 550.0, 6100.0, -550.0, 6100.0},
        {"NW", 1000.0, 2000.0, 2000.0, 1000.0},
        {"", 1000.0, 2000.0, 2000.0, 1000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        double xp = 0, yp = 0;
        fileToInternal(c.order, c.first, c.second, xp, yp);
        EXPECT_EQ(xp, c.xp);
        EXPECT_EQ(yp, c.yp);
        double first = 0, second = 0;
        internalToFile(c.order, xp, yp, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

}  // namespace
