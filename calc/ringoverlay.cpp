#include "calc/ringoverlay.h"

#include "calc/simplerings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Two crossings on one edge closer than this share of the edge are not
// ordered for certain.
constexpr double ringOverlayOrderGap = 1e-9;

constexpr std::size_t ringOverlayNone = std::numeric_limits<std::size_t>::max();

double ringOverlayCross(const PlanePoint &a, const PlanePoint &b, const PlanePoint &c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Where an edge of each operand cross, with the edges as the rings run once
// turned so that each operand's area lies left of its edges.
struct RingOverlayCrossing {
    std::size_t edge[2];   // each operand's edge (its first corner)
    double along[2];       // how far along it (0 at its first corner, 1 at its last)
    PlanePoint at;
    bool enters[2];        // whether that operand's edge runs into the other area here
};

// A stretch of a ring between two of its crossings, or the whole ring when
// it crosses nothing (from == to == none).
struct RingOverlayPiece {
    std::size_t ring;
    std::size_t from, to;  // the crossings it starts and ends at
    bool wraps;            // runs from the ring's last crossing round to its first
    bool inside;           // runs inside the other area
};

class RingOverlay {
public:
    RingOverlay(SimpleRings &rings, std::vector<int> depths) : m_rings(rings), m_depths(std::move(depths)) {}

    // Turns the rings, finds where each crossing lies and cuts the rings
    // into pieces; false when an order or a side is not certain.
    bool prepare(const std::vector<RingCrossing> &found)
    {
        const std::vector<bool> turned = turnRings();
        m_crossings.reserve(found.size());
        for (const RingCrossing &crossing : found) {
            const std::size_t a = turnedEdge(crossing.first, turned), b = turnedEdge(crossing.second, turned);
            const std::vector<PlanePoint> &c = m_rings.corners();
            const PlanePoint &p = c[a], &q = c[m_rings.next(a)], &r = c[b], &s = c[m_rings.next(b)];
            const double dp = ringOverlayCross(r, s, p), dq = ringOverlayCross(r, s, q);
            const double dr = ringOverlayCross(p, q, r), ds = ringOverlayCross(p, q, s);
            const double alongA = dp / (dp - dq), alongB = dr / (dr - ds);
            if (!(alongA > 0 && alongA < 1 && alongB > 0 && alongB < 1))
                return false;
            m_crossings.push_back({{a, b},
                                   {alongA, alongB},
                                   {p.x + alongA * (q.x - p.x), p.y + alongA * (q.y - p.y)},
                                   {dq > 0, ds > 0}});
        }
        return cutRings();
    }

    // The result rings of the operation (relative to the centre), the
    // difference as `first` minus the other; false when they do not link
    // up or do not prove a valid area.
    bool collect(PolygonOperation operation, int first, PlanePoint centre, std::vector<PlaneRing> &out) const
    {
        auto keeps = [&](int operand, bool inside) {
            switch (operation) {
            case PolygonOperation::Samlet: return !inside;
            case PolygonOperation::Faelles: return inside;
            default: return operand == first ? !inside : inside;
            }
        };
        auto turnsBack = [&](int operand) {
            return operation != PolygonOperation::Samlet && operation != PolygonOperation::Faelles && operand != first;
        };
        std::vector<PlaneRing> rings;
        std::vector<std::size_t> startsAt(m_crossings.size(), ringOverlayNone);
        std::vector<std::size_t> kept;
        for (std::size_t k = 0; k < m_pieces.size(); ++k) {
            const RingOverlayPiece &piece = m_pieces[k];
            const int operand = m_rings.operand(piece.ring);
            if (!keeps(operand, piece.inside))
                continue;
            if (piece.from == ringOverlayNone) {
                rings.emplace_back();
                appendWholeRing(piece.ring, turnsBack(operand), rings.back());
                continue;
            }
            std::size_t &slot = startsAt[turnsBack(operand) ? piece.to : piece.from];
            if (slot != ringOverlayNone)
                return false;
            slot = k;
            kept.push_back(k);
        }
        std::vector<bool> used(m_pieces.size(), false);
        for (const std::size_t begin : kept) {
            if (used[begin])
                continue;
            rings.emplace_back();
            std::size_t k = begin;
            do {
                if (used[k])
                    return false;
                used[k] = true;
                const RingOverlayPiece &piece = m_pieces[k];
                const bool back = turnsBack(m_rings.operand(piece.ring));
                appendPiece(piece, back, rings.back());
                k = startsAt[back ? piece.from : piece.to];
                if (k == ringOverlayNone)
                    return false;
            } while (k != begin);
        }
        return provenArea(rings, centre, out);
    }

private:
    // Each ring turned, where needed, so that its operand's area lies on
    // its left: outer rings counter-clockwise, holes clockwise.
    std::vector<bool> turnRings()
    {
        std::vector<PlanePoint> &c = m_rings.corners();
        std::vector<bool> turned(m_rings.ringCount(), false);
        for (std::size_t r = 0; r < m_rings.ringCount(); ++r) {
            const std::size_t begin = m_rings.start(r), end = m_rings.start(r + 1);
            double twice = 0;
            for (std::size_t i = begin, j = end - 1; i < end; j = i++)
                twice += (c[j].x - c[i].x) * (c[j].y + c[i].y);
            if ((twice > 0) != (m_depths[r] % 2 == 0)) {
                std::reverse(c.begin() + std::ptrdiff_t(begin), c.begin() + std::ptrdiff_t(end));
                turned[r] = true;
            }
        }
        return turned;
    }

    // An edge named by its first corner before its ring was turned, as the
    // turned ring names it: it runs back from the old next corner.
    std::size_t turnedEdge(std::size_t edge, const std::vector<bool> &turned) const
    {
        const std::size_t r = m_rings.ringOf(edge);
        if (!turned[r])
            return edge;
        return m_rings.start(r) + m_rings.start(r + 1) - 1 - m_rings.next(edge);
    }

    bool cutRings()
    {
        const std::size_t ringCount = m_rings.ringCount();
        std::vector<std::vector<std::size_t>> onRing(ringCount);
        for (std::size_t k = 0; k < m_crossings.size(); ++k) {
            for (int operand = 0; operand < 2; ++operand)
                onRing[m_rings.ringOf(m_crossings[k].edge[operand])].push_back(k);
        }
        for (std::size_t r = 0; r < ringCount; ++r) {
            if (onRing[r].empty())
                continue;
            const int operand = m_rings.operand(r);
            std::vector<std::size_t> &list = onRing[r];
            std::sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
                const RingOverlayCrossing &x = m_crossings[a], &y = m_crossings[b];
                return x.edge[operand] != y.edge[operand] ? x.edge[operand] < y.edge[operand]
                                                          : x.along[operand] < y.along[operand];
            });
            for (std::size_t j = 0; j < list.size(); ++j) {
                const RingOverlayCrossing &here = m_crossings[list[j]];
                const RingOverlayCrossing &then = m_crossings[list[(j + 1) % list.size()]];
                // In and out by turns, each crossing certainly apart from the next.
                if (here.enters[operand] == then.enters[operand])
                    return false;
                if (j + 1 < list.size() && here.edge[operand] == then.edge[operand] &&
                    !(then.along[operand] - here.along[operand] > ringOverlayOrderGap))
                    return false;
                m_pieces.push_back({r, list[j], list[(j + 1) % list.size()], j + 1 == list.size(), here.enters[operand]});
            }
        }
        // A ring that crosses nothing lies wholly inside or outside the other
        // area: its first corner tells, counted against every ring there. At
        // most 64 such rings, so that the counting stays a small multiple of
        // the corners.
        const auto crossesNothing = [](const std::vector<std::size_t> &list) { return list.empty(); };
        if (std::count_if(onRing.begin(), onRing.end(), crossesNothing) > 64)
            return false;
        for (std::size_t r = 0; r < ringCount; ++r) {
            if (!onRing[r].empty())
                continue;
            const PlanePoint probe = m_rings.corners()[m_rings.start(r)];
            bool inside = false;
            for (std::size_t q = 0; q < ringCount; ++q) {
                if (m_rings.operand(q) == m_rings.operand(r))
                    continue;
                const int in = m_rings.inside(probe, q);
                if (in < 0)
                    return false;
                inside = inside != (in == 1);
            }
            m_pieces.push_back({r, ringOverlayNone, ringOverlayNone, false, inside});
        }
        return true;
    }

    void appendWholeRing(std::size_t r, bool back, PlaneRing &out) const
    {
        const std::vector<PlanePoint> &c = m_rings.corners();
        const auto begin = c.begin() + std::ptrdiff_t(m_rings.start(r)), end = c.begin() + std::ptrdiff_t(m_rings.start(r + 1));
        if (back)
            out.insert(out.end(), std::make_reverse_iterator(end), std::make_reverse_iterator(begin));
        else
            out.insert(out.end(), begin, end);
    }

    // The piece's crossing where it starts (as it is kept), then its corners
    // up to the one before the crossing where it ends; that crossing starts
    // the next piece.
    void appendPiece(const RingOverlayPiece &piece, bool back, PlaneRing &out) const
    {
        const std::vector<PlanePoint> &c = m_rings.corners();
        const int operand = m_rings.operand(piece.ring);
        const std::size_t fromEdge = m_crossings[piece.from].edge[operand];
        const std::size_t toEdge = m_crossings[piece.to].edge[operand];
        out.push_back(m_crossings[back ? piece.to : piece.from].at);
        if (!piece.wraps && fromEdge == toEdge)
            return;
        if (!back) {
            for (std::size_t k = m_rings.next(fromEdge);; k = m_rings.next(k)) {
                out.push_back(c[k]);
                if (k == toEdge)
                    break;
            }
        } else {
            const std::size_t last = m_rings.next(fromEdge);
            for (std::size_t k = toEdge;; k = m_rings.previous(k)) {
                out.push_back(c[k]);
                if (k == last)
                    break;
            }
        }
    }

    // The rings, proven to meet nowhere, each outer ring counter-clockwise
    // and each hole clockwise, appended as outer rings each followed by its
    // holes, moved back from the centre.
    static bool provenArea(const std::vector<PlaneRing> &rings, PlanePoint centre, std::vector<PlaneRing> &out)
    {
        if (rings.empty())
            return true;
        std::vector<RingSpan> spans;
        std::vector<std::size_t> all;
        for (std::size_t k = 0; k < rings.size(); ++k) {
            if (rings[k].size() < 3)
                return false;
            spans.push_back({&rings[k], rings[k].size(), 0});
            all.push_back(k);
        }
        SimpleRings proof(spans, PlanePoint{0, 0});
        const RingNesting nesting = nestRings(rings, all);
        std::vector<int> depths;
        if (!proof.apartOrCrossing(nullptr) || !proof.depths(depths, &nesting))
            return false;
        std::vector<std::vector<std::size_t>> holes(rings.size());
        for (std::size_t k = 0; k < rings.size(); ++k) {
            const bool outer = depths[k] % 2 == 0;
            if ((ringSignedArea(rings[k]) > 0) != outer)
                return false;
            if (!outer)
                holes[std::size_t(nesting.parent[k])].push_back(k);
        }
        auto moved = [&](const PlaneRing &ring) {
            PlaneRing back(ring.size());
            std::transform(ring.begin(), ring.end(), back.begin(),
                           [&](const PlanePoint &p) { return PlanePoint{p.x + centre.x, p.y + centre.y}; });
            return back;
        };
        for (const std::size_t k : nesting.order) {
            if (depths[k] % 2 != 0)
                continue;
            out.push_back(moved(rings[k]));
            for (const std::size_t h : holes[k])
                out.push_back(moved(rings[h]));
        }
        return true;
    }

    SimpleRings &m_rings;
    std::vector<int> m_depths;
    std::vector<RingOverlayCrossing> m_crossings;
    std::vector<RingOverlayPiece> m_pieces;
};

}  // namespace

std::optional<std::vector<PlaneRing>> quickRingOverlay(const std::vector<PlaneRing> &subject,
                                                       const std::vector<PlaneRing> &clip,
                                                       PolygonOperation operation, PlanePoint centre)
{
    std::vector<RingSpan> spans;
    std::size_t counts[2] = {0, 0};
    for (int operand = 0; operand < 2; ++operand) {
        for (const PlaneRing &ring : operand == 0 ? subject : clip) {
            if (const std::size_t n = closedRingLength(ring)) {
                spans.push_back({&ring, n, operand});
                ++counts[operand];
            }
        }
    }
    if (counts[0] == 0 || counts[1] == 0)
        return std::nullopt;
    SimpleRings rings(spans, centre);
    std::vector<RingCrossing> found;
    std::vector<int> depths;
    if (!rings.apartOrCrossing(&found) || !rings.depths(depths))
        return std::nullopt;
    RingOverlay overlay(rings, std::move(depths));
    if (!overlay.prepare(found))
        return std::nullopt;
    std::vector<PlaneRing> result;
    if (operation == PolygonOperation::IkkeFaelles) {
        // The two differences, which meet only at crossings: each proves
        // valid alone, and their polygons together are the exclusive or.
        if (!overlay.collect(PolygonOperation::Klip, 0, centre, result) ||
            !overlay.collect(PolygonOperation::Klip, 1, centre, result))
            return std::nullopt;
    } else if (!overlay.collect(operation, 0, centre, result)) {
        return std::nullopt;
    }
    return result;
}
