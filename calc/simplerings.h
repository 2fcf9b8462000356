#pragma once
// Quick proofs, in floating point, about the rings of polygon operands: that
// no two edges of an operand meet, that the edges of two operands only cross
// cleanly (and where), how the rings nest and whether a position lies in a
// ring. Each decision takes a sign only when its rounding cannot flip it;
// where it cannot tell (edges that touch or run on one line, corners that
// backtrack, a position on another ring, no numbers) or when the work
// outgrows a small multiple of the edges, there is no proof and the caller
// takes the slow road (GEOS and its own checks).

#include "calc/polygonopsgeos.h"
#include "engine/ringholds.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

// The area of a ring, positive when it runs counter-clockwise
// (the ring closes from its last position back to its first).
double ringSignedArea(const PlaneRing &ring);

// The positions of a closed ring without a repeated first position at the
// end; 0 when fewer than three remain.
std::size_t closedRingLength(const PlaneRing &ring);

// The box of a ring's positions (none of a ring without positions or
// numbers: then it holds no position).
struct RingBox {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool contains(const PlanePoint &p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    static RingBox of(const PlaneRing &ring);
};

// Boxes packed in a tree (sort-tile-recursive, a node for every fanOut
// boxes or nodes below) that finds the boxes holding a position in about
// the logarithm of their count, beside the boxes found.
class RingBoxTree {
public:
    // The boxes must outlive the tree.
    explicit RingBoxTree(const std::vector<RingBox> &boxes);

    // Calls visit(i) for every box i that holds p (RingBox::contains), in
    // no particular order.
    template <typename Visit>
    void stab(const PlanePoint &p, Visit &&visit) const
    {
        if (m_items.empty())
            return;
        const std::size_t top = m_levels.size() - 1;
        for (const Node &node : m_levels[top])
            stabNode(node, top, p, visit);
    }

private:
    static constexpr std::size_t fanOut = 16;

    struct Node {
        RingBox box;
        std::size_t first, last;  // its nodes in the level below, or its items
    };

    static std::vector<Node> group(std::size_t n, const std::function<const RingBox &(std::size_t)> &boxOf);

    template <typename Visit>
    void stabNode(const Node &node, std::size_t level, const PlanePoint &p, Visit &visit) const
    {
        if (!node.box.contains(p))
            return;
        if (level == 0) {
            for (std::size_t i = node.first; i < node.last; ++i) {
                if (m_boxes[m_items[i]].contains(p))
                    visit(m_items[i]);
            }
            return;
        }
        for (std::size_t i = node.first; i < node.last; ++i)
            stabNode(m_levels[level - 1][i], level - 1, p, visit);
    }

    const std::vector<RingBox> &m_boxes;
    std::vector<std::size_t> m_items;         // the boxes in the order of the leaves
    std::vector<std::vector<Node>> m_levels;  // from the leaves up; the last one is the top
};

// How rings nest: the rings by falling area, each ring's parent (the
// smallest larger ring around a position strictly inside it,
// ringInteriorPoint of engine/ringinterior.h, -1 for none) and how many
// rings lie around it. Rings that do not cross each other nest this way as
// their even-odd fill, also where they touch: odd depths are holes of their
// parents, even depths areas of their own. Indices are into usable. The
// rings whose boxes hold a ring's inside position come from a tree of the
// boxes, and a ring of many positions asked often answers from an index of
// its edges, so the work grows with the positions times the logarithm of
// their count (and the rings around each position), not with the square of
// the rings. Gives up part-way once polygonWorkStopped() (the caller looks
// at it too).
struct RingNesting {
    std::vector<std::size_t> order;
    std::vector<int> parent, depth;
};
RingNesting nestRings(const std::vector<PlaneRing> &rings, const std::vector<std::size_t> &usable);

// The rings of one object as the areas of their even-odd fill, as a GIS
// file or a virtual globe takes them: each outer ring (inside an even
// number of the others, nestRings) with its holes (the rings right inside
// it), the outer rings by falling area, the holes in their order. Each
// index is into rings; a ring of fewer than three positions apart from a
// repeated first one is left out. The positions of each ring stay as they
// are (the caller closes a ring or turns it as its format wants).
struct RingArea {
    std::size_t outer = 0;
    std::vector<std::size_t> holes;
};
std::vector<RingArea> ringAreas(const std::vector<PlaneRing> &rings);

// One ring as the proofs read it: its first `length` positions (closed by
// the first again), belonging to operand 0 or 1.
struct RingSpan {
    const PlaneRing *ring = nullptr;
    std::size_t length = 0;
    int operand = 0;
};

// Where an edge of operand 0 crosses an edge of operand 1, each edge named
// by its first corner in SimpleRings::corners().
struct RingCrossing {
    std::size_t first, second;
};

// The corners of the rings (relative to a centre) with the proofs. The
// edges run in chains that keep the signs of their x and y steps; edges of
// one chain cannot meet but at a shared corner, and the chains' boxes are
// compared pairwise and halved where they overlap, down to edge pairs.
class SimpleRings {
public:
    SimpleRings(const std::vector<RingSpan> &spans, PlanePoint centre);

    // Whether no two edges of one operand meet except neighbours of one ring
    // at their common corner, and every two edges of different operands
    // either stay apart or cross cleanly (each sign certain); such crossings
    // are listed in crossings (which may be null for one operand). False
    // too once polygonWorkStopped().
    bool apartOrCrossing(std::vector<RingCrossing> *crossings);

    // Each ring's count of rings of its own operand around its first
    // corner, every count certain; with `expected`, also that each ring lies
    // in its parent there and at its depth. Call after apartOrCrossing()
    // proved that the rings meet nowhere. False when a count cannot be told
    // or the work would outgrow the budget.
    bool depths(std::vector<int> &out, const RingNesting *expected = nullptr);

    // 1 when p lies certainly inside ring r, 0 certainly outside, -1 when
    // rounding cannot tell.
    int inside(const PlanePoint &p, std::size_t r) const;

    // The side of c from the line a-b: 1 left, -1 right, 0 when the
    // determinant is too close to zero for its rounding to tell.
    static int side(const PlanePoint &a, const PlanePoint &b, const PlanePoint &c)
    {
        const double left = (b.x - a.x) * (c.y - a.y), right = (b.y - a.y) * (c.x - a.x);
        const double det = left - right, bound = 1e-15 * (std::abs(left) + std::abs(right));
        return det > bound ? 1 : det < -bound ? -1 : 0;
    }

    std::size_t ringCount() const { return m_starts.size() - 1; }
    std::vector<PlanePoint> &corners() { return m_points; }
    const std::vector<PlanePoint> &corners() const { return m_points; }
    // Ring r's corners are [start(r), start(r + 1)).
    std::size_t start(std::size_t r) const { return m_starts[r]; }
    std::size_t ringOf(std::size_t corner) const { return m_ringOf[corner]; }
    int operand(std::size_t ring) const { return m_operand[ring]; }
    // The corner after this one around its ring, and the one before.
    std::size_t next(std::size_t e) const
    {
        const std::size_t r = m_ringOf[e];
        return e + 1 == m_starts[r + 1] ? m_starts[r] : e + 1;
    }
    std::size_t previous(std::size_t e) const
    {
        const std::size_t r = m_ringOf[e];
        return e == m_starts[r] ? m_starts[r + 1] - 1 : e - 1;
    }

private:
    struct Chain {
        std::size_t first, last;  // its edges
        int sx, sy;
    };

    // The corner after a run of edges of one chain (which never wraps).
    const PlanePoint &endOf(std::size_t last) const { return m_points[next(last)]; }
    // A run of edges of one chain spans the box of its two ends.
    double minX(std::size_t first, std::size_t last) const;
    double maxX(std::size_t first, std::size_t last) const;
    double minY(std::size_t first, std::size_t last) const;
    double maxY(std::size_t first, std::size_t last) const;

    bool apart(const Chain &a, std::size_t a0, std::size_t a1, const Chain &b, std::size_t b0, std::size_t b1);
    bool edgesApart(const Chain &a, std::size_t i, const Chain &b, std::size_t j);
    bool neighboursApart(const Chain &first, const Chain &second, std::size_t e) const;

    std::vector<PlanePoint> m_points;
    std::vector<std::size_t> m_ringOf;  // the ring of each corner
    std::vector<std::size_t> m_starts;  // each ring's first corner, then the end
    std::vector<int> m_operand;         // of each ring
    std::vector<RingCrossing> *m_crossings = nullptr;
    std::size_t m_budget = 0;
};
