/*
 * Turns a click into plain coordinates for the 3D commands: the pick yields an object's first
 * vertex, positions are copied from there, and callers check count and heights before computing.
 */
#include "commands/construction/intersect3dpicks.h"

#include "commands/mapevent.h"
#include "commands/objectpick.h"
#include "core/texthelpers.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"

punkttype *pick3DObject(const MapEvent &click, bool refuseLone)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, true, true, false) && link;
    // Runs before the miss is handled, so a failed search leaves no work line either.
    clearWorkLine();
    if (!found)
        return nullptr;
    punkttype *start = objectStart(link);
    if (!start || (refuseLone && start->gkod == gkLonePoint))
        return nullptr;
    return start;
}

std::vector<XYZType> firstCorners(punkttype *start, std::size_t n)
{
    std::vector<XYZType> corners;
    for (const punkttype *p : objectPoints(start)) {
        if (corners.size() == n)
            break;
        corners.push_back({p->xp, p->yp, p->zp});
    }
    return corners;
}

std::vector<XYZType> pickedFaceCorners(punkttype *start)
{
    // A polygon of six corners yields three, so a later inside test sees only that first triangle;
    // fewer than three come back as they are, for the caller to refuse.
    return firstCorners(start, polygonVertexCount(start) == 4 ? 4 : 3);
}

bool cornersHaveHeights(const std::vector<XYZType> &corners)
{
    // An empty list passes, so callers test the count separately.
    for (const XYZType &c : corners) {
        if (isUndef(c.z))
            return false;
    }
    return true;
}

QString tooFewForLineMessage() { return QStringLiteral("Objektet har for få punkter til en linje !"); }
QString tooFewForFaceMessage() { return QStringLiteral("Objektet har for få punkter til en flade !"); }
QString noPlaneMessage() { return QStringLiteral("Fladens tre første punkter ligger på en ret linje !"); }
QString noHeightMessage() { return QStringLiteral("Objektet har punkter uden kote !"); }
