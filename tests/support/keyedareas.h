#pragma once
// Areas with holes whose inside is a formula, and every way a surveyor may
// key them: each ring from every start vertex, in both directions, with and
// without a copy of its first vertex at its end, the outer ring first or
// last. The walks that decide inside and outside of a keyed area are
// checked against the formula, which knows nothing of rings or keying.
//
// The rings are rectangles and diamonds with corners on whole numbers, so
// that a position with a quarter in x and a half in y lies on none of
// their edges (a diamond's edges have x + y or x - y whole).

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace qeltest {

struct KeyedCorner {
    double x = 0.0, y = 0.0;
};

struct ShapeRing {
    std::vector<KeyedCorner> corners;          // anticlockwise, as written
    std::function<bool(double, double)> holds;  // strictly inside
};

// A rectangle from its lower-left corner anticlockwise, with any further
// corners on its edges (where a hole meets it at a shared vertex) put in
// their places along the way.
inline ShapeRing rectangleRing(double x0, double y0, double x1, double y1, std::vector<KeyedCorner> onEdges = {})
{
    std::vector<KeyedCorner> corners{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // The distance along the outline from the lower-left corner.
    const auto along = [=](const KeyedCorner &c) {
        if (c.y == y0)
            return c.x - x0;
        if (c.x == x1)
            return (x1 - x0) + (c.y - y0);
        if (c.y == y1)
            return (x1 - x0) + (y1 - y0) + (x1 - c.x);
        return 2 * (x1 - x0) + (y1 - y0) + (y1 - c.y);
    };
    for (const KeyedCorner &extra : onEdges) {
        auto at = corners.begin() + 1;
        while (at != corners.end() && along(*at) < along(extra))
            ++at;
        corners.insert(at, extra);
    }
    return {corners, [=](double x, double y) { return x0 < x && x < x1 && y0 < y && y < y1; }};
}

// The square turned by 45 degrees around (cx, cy), its corners r away.
inline ShapeRing diamondRing(double cx, double cy, double r)
{
    return {{{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}},
            [=](double x, double y) { return std::abs(x - cx) + std::abs(y - cy) < r; }};
}

// An outer ring and its holes.
struct ShapeArea {
    const char *name;
    ShapeRing outer;
    std::vector<ShapeRing> holes;

    // The area as the even-odd fill has it: in the outer ring and in no
    // hole (the holes do not overlap).
    bool holds(double x, double y) const
    {
        if (!outer.holds(x, y))
            return false;
        for (const ShapeRing &hole : holes)
            if (hole.holds(x, y))
                return false;
        return true;
    }
};

// Holes that meet the outer ring or each other.
inline std::vector<ShapeArea> touchingHoleAreas()
{
    return {
        {"a hole along the outer ring's edge", rectangleRing(0, 0, 20, 16), {rectangleRing(0, 4, 6, 10)}},
        {"a hole in the outer ring's corner", rectangleRing(0, 0, 20, 16), {rectangleRing(14, 10, 20, 16)}},
        {"a hole on a vertex of the outer ring", rectangleRing(0, 0, 20, 16, {{10, 0}}), {diamondRing(10, 4, 4)}},
        {"two holes along one edge", rectangleRing(0, 0, 20, 16),
         {rectangleRing(3, 3, 10, 9), rectangleRing(10, 5, 16, 13)}},
        {"two holes at a corner and one on a vertex", rectangleRing(0, 0, 20, 16, {{20, 8}}),
         {rectangleRing(2, 2, 8, 8), rectangleRing(8, 8, 12, 14), diamondRing(16, 8, 4)}},
    };
}

// One way of keying an area.
struct AreaKeying {
    int start = 0;             // each ring begins at its corner start (modulo its count)
    bool reversed = false;     // each ring runs clockwise
    bool closingCopy = false;  // each ring ends with a copy of its first corner
    bool holesFirst = false;   // the outer ring comes last

    QString name() const
    {
        return QStringLiteral("start %1%2%3%4")
            .arg(start)
            .arg(reversed ? QStringLiteral(", clockwise") : QString())
            .arg(closingCopy ? QStringLiteral(", closing copies") : QString())
            .arg(holesFirst ? QStringLiteral(", holes first") : QString());
    }
};

inline std::vector<AreaKeying> everyKeying(const ShapeArea &area)
{
    std::size_t most = area.outer.corners.size();
    for (const ShapeRing &hole : area.holes)
        most = std::max(most, hole.corners.size());
    std::vector<AreaKeying> keyings;
    for (int start = 0; start < int(most); ++start)
        for (const bool reversed : {false, true})
            for (const bool closingCopy : {false, true})
                for (const bool holesFirst : {false, true})
                    keyings.push_back({start, reversed, closingCopy, holesFirst});
    return keyings;
}

// A vertex as keyed: its position and geometry code (1 along a ring, 6 at
// the end of a ring, 8 at the end of the area).
struct KeyedAreaVertex {
    double x = 0.0, y = 0.0;
    int gkod = 1;
};

// Rings keyed one after the other, the first of them the outer ring.
inline std::vector<KeyedAreaVertex> keyRings(std::vector<const std::vector<KeyedCorner> *> rings,
                                             const AreaKeying &keying)
{
    if (keying.holesFirst)
        std::rotate(rings.begin(), rings.begin() + 1, rings.end());
    std::vector<KeyedAreaVertex> vertices;
    for (const std::vector<KeyedCorner> *corners : rings) {
        const int n = int(corners->size());
        std::vector<KeyedCorner> walk;
        for (int k = 0; k < n; ++k) {
            const int at = keying.reversed ? keying.start - k : keying.start + k;
            walk.push_back((*corners)[std::size_t(((at % n) + n) % n)]);
        }
        if (keying.closingCopy)
            walk.push_back(walk.front());
        for (const KeyedCorner &c : walk)
            vertices.push_back({c.x, c.y, 1});
        vertices.back().gkod = 6;
    }
    vertices.back().gkod = 8;
    return vertices;
}

inline std::vector<KeyedAreaVertex> keyArea(const ShapeArea &area, const AreaKeying &keying)
{
    std::vector<const std::vector<KeyedCorner> *> rings{&area.outer.corners};
    for (const ShapeRing &hole : area.holes)
        rings.push_back(&hole.corners);
    return keyRings(std::move(rings), keying);
}

}  // namespace qeltest
