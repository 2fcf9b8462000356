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

// A record line read in each axis order gives, for outside tools, the
// easting and northing the line holds; in "NW" (west values) the easting is
// the west value negated. And back to the same internal position.
TEST(PlaneCoords, OutsideToolsGetEastingAndNorthingInEveryAxisOrder)
{
    struct {
        const char *order;
        double first, second;  // as the record line holds them
        double east, north;
    } cases[] = {
        {"NE", 6100000.0, 556830.275, 556830.275, 6100000.0},
        {"EN", 556830.275, 1169644.584, 556830.275, 1169644.584},
        {"NW", 6100000.0, 200000.5, -200000.5, 6100000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        double xp = 0, yp = 0;
        fileToInternal(c.order, c.first, c.second, xp, yp);
        const EastNorth outside = toEastNorth(xp, yp);
        EXPECT_EQ(outside.east, c.east);
        EXPECT_EQ(outside.north, c.north);
        double x = 0, y = 0;
        fromEastNorth(outside.east, outside.north, x, y);
        EXPECT_EQ(x, xp);
        EXPECT_EQ(y, yp);
    }
}

// Two corners in either order give the box's edges; x grows east.
TEST(PlaneCoords, BoxOfTwoInternalCorners)
{
    for (const bool swapped : {false, true}) {
        const double x1 = -550.0, y1 = 6100.0, x2 = -750.0, y2 = 6250.0;
        const EastNorthBox box = swapped ? eastNorthBox(x2, y2, x1, y1) : eastNorthBox(x1, y1, x2, y2);
        EXPECT_EQ(box.west, 550.0);
        EXPECT_EQ(box.east, 750.0);
        EXPECT_EQ(box.south, 6100.0);
        EXPECT_EQ(box.north, 6250.0);
    }
}

}  // namespace
