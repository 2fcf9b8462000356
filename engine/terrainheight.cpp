#include "engine/terrainheight.h"

#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/spacegeometry.h"
#include "engine/spatialindex.h"

#include <algorithm>
#include <cmath>
#include <vector>

std::unique_ptr<ElevationGrid> dtmGrid;
bool dtmLoaded = false;
bool snapDTM = false;

namespace {

// How far outside the box of its corners a position may lie and still be
// tested against a triangle.
constexpr double boxMargin = 0.001;

// The last vertex (code 8) of the object that a piece of the index touches
// at p, when it lies within the next three points of the same object.
punkttype *closingVertexFrom(punkttype *p)
{
    for (int step = 0; step < 4 && p != nullptr; ++step, p = p->next) {
        if (p->gkod == gkClosedEnd)
            return p;
        if (endsObject(p->gkod))
            return nullptr;
    }
    return nullptr;
}

// The height of the plane through the triangle Q, S, R at (x, y) when R is
// a selected closing vertex whose triangle holds the position and whose
// heights are defined.
bool heightInTriangle(const punkttype *r, double x, double y, double &z)
{
    if (!r->selected || r->gkod != gkClosedEnd || r->prev == nullptr || r->prev->prev == nullptr)
        return false;
    const punkttype *s = r->prev;
    const punkttype *q = s->prev;
    const double xMin = std::min({q->xp, s->xp, r->xp}) - boxMargin;
    const double xMax = std::max({q->xp, s->xp, r->xp}) + boxMargin;
    const double yMin = std::min({q->yp, s->yp, r->yp}) - boxMargin;
    const double yMax = std::max({q->yp, s->yp, r->yp}) + boxMargin;
    if (x < xMin || x > xMax || y < yMin || y > yMax)
        return false;
    if (isUndef(q->zp) || isUndef(s->zp) || isUndef(r->zp))
        return false;
    // Barycentric weights: the plane through the three corners, which is
    // the height along the line from Q through the position to the edge
    // S-R. A triangle without area has no plane. A position on an edge
    // counts even when the last bits of the coordinates put it a hair
    // outside (numbers read from files and typed carry such bits, and at a
    // survey's eastings and northings a net's positions sum them over
    // thousands of spacings), so that a model's outer edges keep their
    // heights: a corner's weight times twice the area is the position's
    // distance from the opposite edge times that edge's length.
    const double det = (s->xp - q->xp) * (r->yp - q->yp) - (r->xp - q->xp) * (s->yp - q->yp);
    if (std::fabs(det) < 1e-12)
        return false;
    const double ws = ((x - q->xp) * (r->yp - q->yp) - (r->xp - q->xp) * (y - q->yp)) / det;
    const double wr = ((s->xp - q->xp) * (y - q->yp) - (x - q->xp) * (s->yp - q->yp)) / det;
    const double area2 = std::fabs(det);
    const auto outside = [area2](double weight, const punkttype *a, const punkttype *b) {
        return weight * area2 < -terrainOnEdge * std::hypot(b->xp - a->xp, b->yp - a->yp);
    };
    if (outside(ws, q, r) || outside(wr, q, s) || outside(1.0 - ws - wr, s, r))
        return false;
    z = q->zp + ws * (s->zp - q->zp) + wr * (r->zp - q->zp);
    return true;
}

}  // namespace

void getTerrainHeight(double y, double x, double &z, int &err)
{
    err = terrainHeightMissing;
    z = 0.0;
    if (dtmLoaded) {
        const EastNorth at = toEastNorth(x, y);
        const double h = dtmGrid ? dtmGrid->getTerrainZ(at.north, at.east) : undefReal;
        if (!isUndef(h)) {
            z = h;
            err = terrainHeightFound;
        }
        return;
    }
    // Every point of a triangle lies in the box of one of its edges, so the
    // pieces at the position name every triangle that may hold it.
    std::vector<const punkttype *> tried;
    // Asked with the margin of the triangle test, for the positions a hair
    // outside an edge that still count.
    for (const SpatialItem *item :
         documentSpatialIndex().piecesWithin({x - boxMargin, y - boxMargin, x + boxMargin, y + boxMargin})) {
        for (punkttype *from : {item->end, item->start}) {
            const punkttype *r = closingVertexFrom(from);
            if (r == nullptr || std::find(tried.begin(), tried.end(), r) != tried.end())
                continue;
            tried.push_back(r);
            double h = 0.0;
            if (heightInTriangle(r, x, y, h)) {
                z = h;
                err = terrainHeightFound;
                return;
            }
        }
    }
}

bool selectedTriangleWithin(double x1, double y1, double x2, double y2)
{
    // The edges' boxes cover their triangle, so a triangle that reaches
    // into the rectangle has a piece there.
    for (const SpatialItem *item : documentSpatialIndex().piecesWithin({x1, y1, x2, y2})) {
        for (punkttype *from : {item->end, item->start}) {
            const punkttype *r = closingVertexFrom(from);
            if (r == nullptr || !r->selected || r->prev == nullptr || r->prev->prev == nullptr)
                continue;
            const punkttype *s = r->prev;
            if (!isUndef(r->zp) && !isUndef(s->zp) && !isUndef(s->prev->zp))
                return true;
        }
    }
    return false;
}

void idwHeight(double y, double x, double radius, const QString &skipCode, bool exact, double &z, int &err)
{
    err = terrainHeightMissing;
    z = 0.0;
    const QString skip = skipCode.trimmed();
    const bool skipping = skipCode != QLatin1String("-");
    constexpr int maxNeighbours = 10;
    int used = 0;
    double weights = 0.0, sum = 0.0;
    QString base;
    // Point items come in list order.
    for (const SpatialItem *item : documentSpatialIndex().pointsNear(x, y, radius)) {
        const punkttype *p = item->end;
        if (p->slettet != 0 || isUndef(p->zp) || std::fabs(p->xp - x) > radius || std::fabs(p->yp - y) > radius)
            continue;
        if (exact) {
            z = p->zp;
            err = terrainHeightFound;
            return;
        }
        if (skipping) {
            getKode(p->pkode, base);
            if (base == skip)
                continue;
        }
        const double d2 = (p->xp - x) * (p->xp - x) + (p->yp - y) * (p->yp - y);
        const double w = d2 < 0.01 ? 1000.0 : 1.0 / d2;
        weights += w;
        sum += w * p->zp;
        if (++used == maxNeighbours)
            break;
    }
    if (used > 0) {
        z = sum / weights;
        err = terrainHeightFound;
    }
}

void resetTerrainHeight()
{
    dtmGrid.reset();
    dtmLoaded = false;
    snapDTM = false;
}
