/*
 * Triangulates an outline by cutting off one ear after another. clipEars shifts the corners to the
 * middle of their bounding box, drops repeated ones and turns the ring counter-clockwise, which
 * the side tests of EarRing rely on. EarRing then links the corners into a ring, flags the ears
 * and unlinks one per triangle. Each corner carries its number in the outline, so dropping and
 * reversing do not disturb the result.
 */
#include "calc/earclipping.h"

#include <algorithm>
#include <cmath>

namespace {

struct EarCorner {
    double x = 0.0, y = 0.0;  // relative to the bounding box's middle
    int index = 0;            // number in the outline
    int prev = 0, next = 0;   // ring links (positions in the ring array)
    bool ear = false;
};

// Corners stay in the array when cut off and only leave the links, so positions remain valid
// throughout.
class EarRing {
public:
    EarRing(std::vector<EarCorner> corners, double tolerance) : m_c(std::move(corners)), m_tol(tolerance) {}

    EarClipping clip()
    {
        EarClipping result;
        int n = int(m_c.size());
        if (n < 3)
            return result;
        for (int i = 0; i < n; ++i) {
            m_c[i].prev = (i + n - 1) % n;
            m_c[i].next = (i + 1) % n;
        }
        // A separate pass, since each test walks the whole ring and needs every link in place.
        for (int i = 0; i < n; ++i)
            m_c[i].ear = diagonalOk(m_c[i].prev, m_c[i].next);
        int head = 0;
        while (n > 3) {
            int tip = head;
            bool found = false;
            for (int k = 0; k < n; ++k, tip = m_c[tip].next) {
                if (m_c[tip].ear) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                // The triangles cut so far stay in the result.
                result.complete = false;
                return result;
            }
            const int v1 = m_c[tip].prev, v3 = m_c[tip].next;
            const int v0 = m_c[v1].prev, v4 = m_c[v3].next;
            result.triangles.push_back({m_c[v1].index, m_c[tip].index, m_c[v3].index});
            // The tip is unlinked before the flags are computed, because both tests below must see
            // the smaller ring. Only v1 and v3 have new neighbours, so only their flags are
            // renewed.
            m_c[v1].next = v3;
            m_c[v3].prev = v1;
            --n;
            m_c[v1].ear = diagonalOk(v0, v3);
            m_c[v3].ear = diagonalOk(v1, v4);
            // The tip has left the ring, so the search goes on from a corner still in it. In a
            // square 0 1 2 3, cutting tip 0 gives (3, 0, 1), and the rest from 1 gives (1, 2, 3).
            head = v3;
        }
        const int a = head, b = m_c[a].next, c = m_c[b].next;
        // A flat remainder adds no triangle yet counts as complete; one turning clockwise does
        // not.
        if (sign(a, b, c) > 0)
            result.triangles.push_back({m_c[a].index, m_c[b].index, m_c[c].index});
        else if (sign(a, b, c) < 0)
            result.complete = false;
        return result;
    }

private:
    int sign(int a, int b, int e) const
    {
        const EarCorner &A = m_c[a], &B = m_c[b], &E = m_c[e];
        // Twice the signed area of the triangle, positive when e lies left of a-b; the tolerance
        // is therefore an area too.
        const double s = (B.x - A.x) * (E.y - A.y) - (E.x - A.x) * (B.y - A.y);
        return s > m_tol ? 1 : (s < -m_tol ? -1 : 0);
    }
    bool left(int a, int b, int e) const { return sign(a, b, e) > 0; }
    bool leftOrOn(int a, int b, int e) const { return sign(a, b, e) >= 0; }
    bool collinear(int a, int b, int e) const { return sign(a, b, e) == 0; }

    // e lies on the segment a-b.
    bool onSegment(int a, int b, int e) const
    {
        if (!collinear(a, b, e))
            return false;
        const EarCorner &A = m_c[a], &B = m_c[b], &E = m_c[e];
        // Compares along x unless the segment is vertical, where x cannot tell the order.
        if (A.x != B.x)
            return (A.x <= E.x && E.x <= B.x) || (A.x >= E.x && E.x >= B.x);
        return (A.y <= E.y && E.y <= B.y) || (A.y >= E.y && E.y >= B.y);
    }
    bool crossProper(int a, int b, int e, int g) const
    {
        // Touching and collinear cases are left to onSegment.
        if (collinear(a, b, e) || collinear(a, b, g) || collinear(e, g, a) || collinear(e, g, b))
            return false;
        return left(a, b, e) != left(a, b, g) && left(e, g, a) != left(e, g, b);
    }
    bool segmentsMeet(int a, int b, int e, int g) const
    {
        return crossProper(a, b, e, g) || onSegment(a, b, e) || onSegment(a, b, g) || onSegment(e, g, a) ||
               onSegment(e, g, b);
    }
    // No edge of the ring that does not end at a or b meets a-b.
    bool edgesClear(int a, int b) const
    {
        int w = a;
        do {
            const int w1 = m_c[w].next;
            if (w != a && w1 != a && w != b && w1 != b && segmentsMeet(a, b, w, w1))
                return false;
            w = w1;
        } while (w != a);
        return true;
    }
    bool inWedge(int a, int b) const
    {
        const int a0 = m_c[a].prev, a1 = m_c[a].next;
        // At a convex or flat corner b must lie strictly between the two edges; at a reflex one it
        // must merely not lie in the wedge outside.
        if (leftOrOn(a, a1, a0))
            return left(a, b, a0) && left(b, a, a1);
        return !(leftOrOn(a, b, a1) && leftOrOn(b, a, a0));
    }
    bool diagonalOk(int a, int b) const { return inWedge(a, b) && inWedge(b, a) && edgesClear(a, b); }

    std::vector<EarCorner> m_c;
    double m_tol;
};

}  // namespace

EarClipping clipEars(const std::vector<XYZType> &outline)
{
    if (outline.empty())
        return {};
    double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (const XYZType &p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    // The lower bound keeps the tolerances above zero when all corners coincide.
    const double extent = std::max({maxX - minX, maxY - minY, 1e-9});
    // Corners closer than this are one position.
    const double same = extent * 1e-12;
    std::vector<EarCorner> corners;
    for (int i = 0; i < int(outline.size()); ++i) {
        EarCorner c;
        c.x = outline[std::size_t(i)].x - cx;
        c.y = outline[std::size_t(i)].y - cy;
        c.index = i;
        // Compares with the last corner kept, so a run of tiny steps cannot vanish as a whole.
        if (!corners.empty() && std::abs(c.x - corners.back().x) <= same && std::abs(c.y - corners.back().y) <= same)
            continue;
        corners.push_back(c);
    }
    // Drops a closing copy of the first corner as well.
    while (corners.size() > 1 && std::abs(corners.front().x - corners.back().x) <= same &&
           std::abs(corners.front().y - corners.back().y) <= same)
        corners.pop_back();
    // Counter-clockwise.
    double area = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const EarCorner &a = corners[i], &b = corners[(i + 1) % corners.size()];
        // Adds up to twice the signed area: 2 for a counter-clockwise unit square.
        area += (b.x + a.x) * (b.y - a.y);
    }
    if (area < 0)
        std::reverse(corners.begin(), corners.end());
    EarRing ring(std::move(corners), extent * extent * 1e-13);
    return ring.clip();
}
