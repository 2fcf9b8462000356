#pragma once
// The boxes of the spatial index's items (engine/spatialindex.h), worked
// out from the records they name, and whether an item meets a rectangle.
// The small ones are inline: a build asks a box of every item three times.

#include "core/records.h"
#include "engine/spatialindex.h"

#include <algorithm>

namespace spatial {

inline void grow(SpatialRect &r, double x, double y)
{
    r.xMin = std::min(r.xMin, x);
    r.yMin = std::min(r.yMin, y);
    r.xMax = std::max(r.xMax, x);
    r.yMax = std::max(r.yMax, y);
}

inline SpatialRect pointRect(const punkttype *p) { return {p->xp, p->yp, p->xp, p->yp}; }

inline bool meets(const SpatialRect &a, const SpatialRect &b)
{
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// Whether the straight piece from (ax, ay) to (bx, by) meets the rectangle
// (edges included): its box meets it and the rectangle's corners do not all
// lie strictly on one side of its line.
inline bool pieceMeets(double ax, double ay, double bx, double by, const SpatialRect &r)
{
    if (std::max(ax, bx) < r.xMin || std::min(ax, bx) > r.xMax || std::max(ay, by) < r.yMin ||
        std::min(ay, by) > r.yMax)
        return false;
    const double dx = bx - ax, dy = by - ay;
    const auto side = [&](double x, double y) { return dx * (y - ay) - dy * (x - ax); };
    const double s1 = side(r.xMin, r.yMin), s2 = side(r.xMax, r.yMin), s3 = side(r.xMin, r.yMax),
                 s4 = side(r.xMax, r.yMax);
    return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}

inline bool isStraightPiece(const SpatialItem &item)
{
    return item.kind == SpatialItem::Segment || item.kind == SpatialItem::ClosingEdge;
}

// Whether the item meets the rectangle by its box, and a straight piece,
// when asked, by itself.
inline bool itemMeets(const SpatialItem &item, const SpatialRect &itemBox, const SpatialRect &rect,
                      bool piecesThemselves)
{
    if (!meets(itemBox, rect))
        return false;
    return !piecesThemselves || !isStraightPiece(item) ||
           pieceMeets(item.start->xp, item.start->yp, item.end->xp, item.end->yp, rect);
}

// The box of the curve object from first to last (live points only): its
// vertices, the circles through each three consecutive arc vertices, and
// for a spline a margin of a quarter of its extent.
SpatialRect curveRect(const punkttype *first, const punkttype *last);

// The box of an item worked out from its records.
inline SpatialRect boxFromRecords(const SpatialItem &item)
{
    switch (item.kind) {
    case SpatialItem::Point:
        return pointRect(item.end);
    case SpatialItem::Segment:
    case SpatialItem::ClosingEdge: {
        SpatialRect r = pointRect(item.start);
        grow(r, item.end->xp, item.end->yp);
        return r;
    }
    case SpatialItem::Curve:
        break;
    }
    return curveRect(item.start, item.end);
}

}  // namespace spatial
