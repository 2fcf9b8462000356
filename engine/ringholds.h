#pragma once
// Whether a position lies inside rings of plane positions: the one inside
// test of the program. An area's rings (its outer ring, holes, islands in
// holes, the areas of a group) are filled even-odd: a position lies in the
// area when an odd number of its rings hold it. That needs no order of the
// rings, no direction of their turn, no particular start vertex, and holds
// for holes that touch their outer ring or each other at an edge, a corner
// or a shared vertex (a position off the rings' edges).
//
// Each ring closes from its last position back to its first; a repeated
// first position at its end changes nothing. A ray from the position p
// towards growing x crosses the edge from position i back to position
// i - 1 (a to b) when exactly one of its ends lies above p (half-open: an
// edge counts once where two meet at the ray's height) and p.x is less
// than the x where it crosses, reckoned in doubles as
// (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x. A position on an edge may
// so fall either way, but always the same way for the same ring.
//
// A ring asked for many positions is best asked through IndexedRings (or
// RingStrips): the same answers, bit for bit, from the edges at the
// position's height only.
//
// Pure functions of their arguments; any thread.

#include "engine/ringinterior.h"

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

bool ringHolds(const PlanePoint &p, const PlaneRing &ring);
bool ringHolds(QPointF p, const std::vector<QPointF> &ring);

// Even-odd over the rings.
bool ringsHold(const PlanePoint &p, const std::vector<PlaneRing> &rings);
bool ringsHold(QPointF p, const std::vector<std::vector<QPointF>> &rings);

// The rings of a keyed object, as the list keys them: its positions in
// list order, each with its geometry code (core/records.h). A ring ends at
// a ring end (code 6) and at the object's end (code 8); positions after
// the object's end (a copy of a first position put there to close a
// polygon) belong to no ring. Each ring is closed back to its own first
// position whether or not it was keyed with a copy of it.
std::vector<PlaneRing> keyedRings(std::span<const PlanePoint> positions, std::span<const int> gkods);

// The edges of one ring by horizontal strips of its height: an edge can
// cross the ray only at the heights from its lower end up to its upper
// one, so it is filed in every strip from that of its lower end to that of
// its upper one, and a position is tried against the edges of its own
// strip alone. There is a strip for every edge (fewer where long edges
// would be filed in too many). Made of a ring and asked only with that
// ring, unchanged.
class RingStrips {
public:
    // None for a ring with a position that is no finite number or with
    // more than 2^32 positions (such a ring is walked whole).
    static std::optional<RingStrips> of(const PlaneRing &ring);

    // ringHolds(p, ring), bit for bit.
    bool holds(const PlanePoint &p, const PlaneRing &ring) const;

private:
    std::size_t stripOf(double y) const;

    double m_low = 0, m_high = 0;  // the ring's heights
    double m_scale = 0;
    std::size_t m_count = 0;
    std::vector<std::size_t> m_starts;  // each strip's first edge in m_edges, then the end
    std::vector<std::uint32_t> m_edges;  // edge i runs from position i back to i - 1
};

// Rings read once for many positions: ringsHold and ringHolds, bit for
// bit, each ring of at least indexedRingFrom positions answering from its
// RingStrips, a smaller one walked whole (which is quicker there).
class IndexedRings {
public:
    static constexpr std::size_t indexedRingFrom = 32;

    IndexedRings() = default;
    explicit IndexedRings(std::vector<PlaneRing> rings);
    explicit IndexedRings(const std::vector<std::vector<QPointF>> &rings);

    // ringsHold(p, rings()).
    bool holds(const PlanePoint &p) const;
    // ringHolds(p, rings()[ring]).
    bool holds(const PlanePoint &p, std::size_t ring) const;

    const std::vector<PlaneRing> &rings() const { return m_rings; }

private:
    std::vector<PlaneRing> m_rings;
    std::vector<std::optional<RingStrips>> m_strips;
};
