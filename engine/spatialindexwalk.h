#pragma once
// How the spatial index (engine/spatialindex.h) forms its items along the
// point list, and what of a point its items depend on: the walk that forms
// them one live point at a time, the state of a point, and the live points
// around one. Inline where a pass over the list calls them for every point.

#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace spatial {

// A pass keeps every this many-th record of the list (documentListMarks).
inline constexpr std::size_t listMarkStep = 16384;

// Forms the items of the live points, one point at a time in list order:
// the point, and the pieces that end at it.
struct ItemWalk {
    punkttype *objectStart = nullptr;
    punkttype *prev = nullptr;  // the live point before
    int vertices = 0;           // of the object so far

    template <class Take>
    void step(punkttype *p, Take take)
    {
        const int g0 = prev == nullptr ? int(gkLonePoint) : int(prev->gkod);
        if (endsObject(g0)) {
            objectStart = p;
            vertices = 0;
        }
        ++vertices;
        take(SpatialItem{SpatialItem::Point, p, p});
        if (g0 == gkVertex)
            take(SpatialItem{SpatialItem::Segment, prev, p});
        // Every closed object closes straight but a whole circle (just the
        // three vertices "3,3,8"; engine/outlinepieces.h).
        const bool wholeCircle = vertices == 3 && g0 == gkArcVertex && objectStart->gkod == gkArcVertex;
        if (p->gkod == gkClosedEnd && !wholeCircle && p != objectStart)
            take(SpatialItem{SpatialItem::ClosingEdge, objectStart, p});
        if ((p->gkod == gkClosedEnd || p->gkod == gkOpenEnd) && (g0 == gkSplineVertex || g0 == gkArcVertex))
            take(SpatialItem{SpatialItem::Curve, objectStart, p});
        prev = p;
    }
};

inline std::uint64_t mixed(std::uint64_t v)
{
    v ^= v >> 31;
    v *= 0x7fb5d329728ea185ull;
    v ^= v >> 27;
    v *= 0x81dadef4bc2dd44dull;
    return v ^ (v >> 33);
}

// What the items of a live point take from the point itself: its position
// and geometry code.
inline std::uint64_t pointState(const punkttype *p)
{
    std::uint64_t x, y;
    std::memcpy(&x, &p->xp, sizeof x);
    std::memcpy(&y, &p->yp, sizeof y);
    return mixed(x ^ mixed(y ^ mixed(std::uint64_t(std::uint8_t(p->gkod)) + 1)));
}

// The live point before p and after it; nil at the ends of the list.
punkttype *liveBefore(const punkttype *p);
punkttype *liveAfter(const punkttype *p);

// The first live point of the object that p belongs to or (when the live
// point before p ends an object) begins.
punkttype *objectStartOf(punkttype *p);

}  // namespace spatial
