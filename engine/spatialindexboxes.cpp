/*
 * Works out a curve's box in one walk over its linked points, growing it by live vertices and
 * whole arc circles, then by a margin if a spline vertex was passed.
 */
#include "engine/spatialindexboxes.h"

#include "engine/objectlists.h"

#include <cmath>

namespace {

// Grows r by the circle through three points (nothing when they lie on a line).
void growByCircle(SpatialRect &r, const punkttype *a, const punkttype *b, const punkttype *c)
{
    const double bx = b->xp - a->xp, by = b->yp - a->yp, cx = c->xp - a->xp, cy = c->yp - a->yp;
    const double d = 2.0 * (bx * cy - by * cx);
    if (d == 0.0)
        return;
    // Centre relative to a: (0,0), (1,1), (2,0) give d = -4, centre (1,0), radius 1.
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    const double radius = std::hypot(ux, uy);
    spatial::grow(r, a->xp + ux - radius, a->yp + uy - radius);
    spatial::grow(r, a->xp + ux + radius, a->yp + uy + radius);
}

}  // namespace

SpatialRect spatial::curveRect(const punkttype *first, const punkttype *last)
{
    SpatialRect r = pointRect(first);
    bool spline = false;
    const punkttype *before = nullptr, *prev = nullptr;
    for (const punkttype *p = first;; p = p->next) {
        if (!isLivePoint(*p)) {
            // A last point that is not live must still end the walk.
            if (p == last)
                break;
            continue;
        }
        grow(r, p->xp, p->yp);
        if (prev != nullptr && prev->gkod == gkSplineVertex)
            spline = true;
        // A set before means prev is set too, so prev is safe to read.
        if (before != nullptr && prev->gkod == gkArcVertex)
            growByCircle(r, before, prev, p);
        before = prev;
        prev = p;
        if (p == last)
            break;
    }
    if (spline) {
        // The longer side counts, so a flat 8 by 0 box still grows by 2 all round.
        const double margin = 0.25 * std::max(r.xMax - r.xMin, r.yMax - r.yMin);
        r = {r.xMin - margin, r.yMin - margin, r.xMax + margin, r.yMax + margin};
    }
    return r;
}
