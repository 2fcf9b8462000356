/*
 * Turns a coordinate pair in place between dialog order and internal frame, reading the global
 * axisOrder afresh on each call.
 */
#include "engine/typedaxisorder.h"

#include "core/planecoords.h"
#include "core/texthelpers.h"

void axisToIntern(double &a, double &b)
{
    if (isUndef(a) || isUndef(b))
        return;
    if (axisOrder == QLatin1String("NE")) {
        a = -a;
    } else if (axisOrder == QLatin1String("EN")) {
        // Kept because a is overwritten first: typed (500, 6000) becomes (-6000, 500).
        const double typedA = a;
        a = -b;
        b = typedA;
    }
}

void axisToIntern2(double &a, double &b)
{
    if (isUndef(a) || isUndef(b))
        return;
    if (axisOrder == QLatin1String("NE")) {
        a = -a;
    } else if (axisOrder == QLatin1String("EN")) {
        // The way back: (-6000, 500) gives (500, 6000) again.
        const double internalX = a;
        a = b;
        b = -internalX;
    }
}
