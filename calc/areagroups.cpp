/*
 * Breaks an area of several rings into separate areas by recoding its ring ends in place.
 */
#include "calc/areagroups.h"

#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"

#include <vector>

int dissolve_area_group(punkttype *vertex)
{
    if (!vertex)
        return 0;
    const std::vector<punkttype *> points = objectPoints(objectStart(vertex));
    if (points.empty() || points.back()->gkod != gkClosedEnd)
        return 0;
    int rings = 0;
    for (punkttype *p : points) {
        // The last point is skipped too, as it already ends an area: an outline with two holes
        // gives 2, not 3.
        if (p->gkod != gkRingEnd)
            continue;
        QString digit;
        splitGkodDigits(p->pkode, digit);  // keeps the second digit in gkod2
        setGkod(p, QStringLiteral("8"));
        ++rings;
    }
    if (rings > 0)
        dataChanged = true;
    return rings;
}
