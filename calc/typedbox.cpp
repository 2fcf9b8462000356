/*
 * Adds a rectangle given by one corner and two sizes, in a newly numbered group.
 */
#include "calc/typedbox.h"

#include "engine/groups.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"

#include <cmath>

void addTypedBox(const QString &axisOrder, double x, double y, double z, double width, double height)
{
    if (std::abs(width) <= 1e-6 || std::abs(height) <= 1e-6)
        return;
    const double dx = axisOrder == QLatin1String("NE") ? -width : width;
    int highest = 0;
    maxGroup(highest);
    // Must precede addQuad, so that the box is created in the new group.
    aktGrp = highest + 1;
    addQuad(x, y, z, x + dx, y, z, x + dx, y + height, z, x, y + height, z, true);
    aktGrp = 0;
}
