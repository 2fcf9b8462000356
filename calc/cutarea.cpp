#include "calc/cutarea.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/pointnumbers.h"
#include "engine/ringholds.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A position on the cut line within this distance of a vertex is the vertex.
constexpr double onVertexTol = 1e-6;

using Pos = PlanePoint;

using Ring = std::vector<punkttype *>;

// The live vertices of the object from start to its end, split into rings
// (a ring ends at code 6 or 8; a line is one open ring). closed tells
// whether the last ring was closed.
std::vector<Ring> ringsOf(punkttype *start, bool &closed)
{
    std::vector<Ring> rings(1);
    closed = false;
    for (punkttype *p = start; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        rings.back().push_back(p);
        if (p->gkod == gkRingEnd) {
            rings.emplace_back();
            continue;
        }
        if (endsObject(p->gkod))
            break;
    }
    if (rings.back().empty())
        rings.pop_back();
    closed = !rings.empty() && rings.back().back()->gkod == gkClosedEnd;
    return rings;
}

bool ringIsClosed(const Ring &ring)
{
    return ring.back()->gkod == gkClosedEnd || ring.back()->gkod == gkRingEnd;
}

// Where the line through a and b crosses the cut line, when it does.
bool crossing(const Pos &a, const Pos &b, const Pos &p1, const Pos &p2, Pos &at)
{
    const std::array<double, 4> xs{a.x, b.x, p1.x, p2.x};
    const std::array<double, 4> ys{a.y, b.y, p1.y, p2.y};
    int err = geomOk;
    lineIntersect(xs, ys, at.x, at.y, err);
    return err == geomOk;
}

// at lies on the segment from a to b: strictly between its ends, or (with
// ends) within onVertexTol of them too.
bool onSegment(const Pos &at, const Pos &a, const Pos &b, bool ends)
{
    const double length = dist2D(a.x, a.y, b.x, b.y);
    const double da = dist2D(at.x, at.y, a.x, a.y), db = dist2D(at.x, at.y, b.x, b.y);
    if (ends)
        return da <= length + onVertexTol && db <= length + onVertexTol;
    return da < length && db < length;
}

// Inserts the vertex at `at` on the edge from a to b after `after`, coded
// like `like`, with a's origin, rotation and group. a's rotation becomes
// the active rotation of new points.
punkttype *insertVertex(punkttype *after, const punkttype &a, const punkttype &b, const punkttype &like,
                        const Pos &at)
{
    curIRot = a.iRot;
    NewPoint vertex = activeNewPoint();
    nextPktnr(vertex.pktnr, a.pktnr, true);
    vertex.kode = like.pkode;
    curOprind = a.oprind;
    vertex.oprind = curOprind;
    vertex.x = at.x;
    vertex.y = at.y;
    if (!isUndef(a.zp) && !isUndef(b.zp)) {
        const double length = dist2D(a.xp, a.yp, b.xp, b.yp);
        vertex.z = a.zp + (b.zp - a.zp) * dist2D(a.xp, a.yp, at.x, at.y) / length;
    }
    punkttype *link = after;
    insertPkt(link, vertex);
    link->grp = a.grp;
    return link;
}

}  // namespace

CutResult cut_area_by_line(punkttype *start, double x1, double y1, double x2, double y2)
{
    CutResult result;
    if (!start)
        return result;
    const Pos p1{x1, y1}, p2{x2, y2};
    bool closed = false;
    const std::vector<Ring> rings = ringsOf(start, closed);

    // The outline before the cut, for the inside test of the pieces.
    std::vector<std::vector<Pos>> outline;
    for (const Ring &ring : rings) {
        outline.emplace_back();
        for (const punkttype *v : ring)
            outline.back().push_back({v->xp, v->yp});
    }

    std::vector<Pos> cuts{p1};
    for (const Ring &ring : rings) {
        const bool ringClosed = ringIsClosed(ring);
        const std::size_t edges = ringClosed ? ring.size() : ring.size() - 1;
        for (std::size_t i = 0; i < edges; ++i) {
            punkttype *a = ring[i];
            const bool closingEdge = i + 1 == ring.size();
            punkttype *b = closingEdge ? ring.front() : ring[i + 1];
            const Pos pa{a->xp, a->yp}, pb{b->xp, b->yp};
            Pos at;
            if (!crossing(pa, pb, p1, p2, at))
                continue;
            if (onSegment(at, pa, pb, false) && onSegment(at, p1, p2, false)) {
                if (closingEdge) {
                    // The new vertex ends the ring; the old end becomes a
                    // plain vertex before it.
                    const punkttype endCode = *a;
                    insertVertex(a, *a, *b, endCode, at);
                    QString digit;
                    splitGkodDigits(a->pkode, digit);
                    setGkod(a, QStringLiteral("1"));
                } else {
                    insertVertex(a, *a, *b, *a, at);
                }
                ++result.newVertices;
                cuts.push_back(at);
            } else if (dist2D(at.x, at.y, pa.x, pa.y) <= onVertexTol && onSegment(at, p1, p2, true)) {
                cuts.push_back(pa);
            }
        }
    }
    if (result.newVertices > 0)
        notePointListChanged();
    cuts.push_back(p2);
    if (cuts.size() == 2 || !closed)
        return result;

    std::stable_sort(cuts.begin(), cuts.end(), [&](const Pos &a, const Pos &b) {
        return dist2DSqr(a.x, a.y, p1.x, p1.y) < dist2DSqr(b.x, b.y, p1.x, p1.y);
    });
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Pos &a = cuts[i], &b = cuts[i + 1];
        if (dist2D(a.x, a.y, b.x, b.y) <= onVertexTol)
            continue;
        if (!ringsHold(Pos{(a.x + b.x) / 2, (a.y + b.y) / 2}, outline))
            continue;
        addLine2(a.x, a.y, defaultZ, b.x, b.y, defaultZ);
        ++result.newLines;
    }
    return result;
}
