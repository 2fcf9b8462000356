// "Flade/&trekanter (3D)" (state 977): the first pick takes a plain polygon
// of at least three corners; its first three give the cutting plane
// through its first vertex. Every later pick takes a face and cuts the
// faces of its group by that plane: the part of each triangle on the side
// away from the normal is appended as new triangles of the active code
// (one undo step per click that appends), the faces themselves stay. A
// polygon whose first three corners lie on one line, or that has corners
// without height, is refused with a message and the first pick stays.

#include "commands/construction/intersect3dplanecut.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/construction/intersect3dpicks.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"
#include "engine/undo.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {


struct PlaneCutPicks : PickSequence {
    std::optional<Plane3D> plane;
};

// The corners of a face run: the closing vertex only when it does not
// repeat the first (0.01 apart or more).
std::vector<XYZType> planeCutFaceCorners(const std::vector<const punkttype *> &run)
{
    std::vector<XYZType> corners;
    for (const punkttype *p : run)
        corners.push_back({p->xp, p->yp, p->zp});
    if (corners.size() > 1) {
        const XYZType &a = corners.front(), &b = corners.back();
        if (std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) <= 0.01)
            corners.pop_back();
    }
    return corners;
}

bool takePlane(const MapEvent &click, PlaneCutPicks &pick)
{
    punkttype *start = pick3DObject(click, true);
    if (!start)
        return false;
    const int count = polygonVertexCount(start);
    traceLog(QStringLiteral("numPolygonPoints: %1").arg(count));
    if (count < 3)
        return false;
    const std::vector<XYZType> corners = firstCorners(start, 3);
    if (!cornersHaveHeights(corners)) {
        err_win(noHeightMessage());
        return false;
    }
    pick.plane = planeThrough(corners[0], corners[1], corners[2]);
    if (!pick.plane) {
        err_win(noPlaneMessage());
        return false;
    }
    return true;
}

void planeCutPick(CommandContext &context, PlaneCutPicks &pick, const MapEvent &click)
{
    if (pick.isFirst()) {
        if (takePlane(click, pick)) {
            pick.advance();
            context.prompt(QStringLiteral("Udpeg trekant i gruppe"));
        }
        return;
    }
    if (punkttype *face = pick3DObject(click, true)) {
        traceLog(QStringLiteral("locate_objekt"));
        traceLog(QStringLiteral("Grp: %1").arg(face->grp));
        const std::vector<Triangle3D> triangles = cutGroupFaces(*pick.plane, face->grp);
        if (!triangles.empty())
            keepUndoStep();
        for (const Triangle3D &t : triangles)
            addTriangle(t[0].x, t[0].y, t[0].z, t[1].x, t[1].y, t[1].z, t[2].x, t[2].y, t[2].z);
    }
    context.redrawMap();
}

}  // namespace

std::vector<Triangle3D> cutGroupFaces(const Plane3D &plane, int grp)
{
    std::vector<Triangle3D> triangles;
    std::vector<const punkttype *> run;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0 || p->grp != grp || (p->gkod != gkVertex && p->gkod != gkClosedEnd)) {
            run.clear();
            continue;
        }
        run.push_back(p);
        if (p->gkod != gkClosedEnd)
            continue;
        const std::vector<XYZType> corners = planeCutFaceCorners(run);
        run.clear();
        if (corners.size() < 3 || corners.size() > 4 || !cornersHaveHeights(corners))
            continue;
        for (const Triangle3D &t : cutFaceByPlane(corners, plane))
            triangles.push_back(t);
    }
    return triangles;
}

void registerPlaneCut3D(CommandContext &context)
{
    auto pick = std::make_shared<PlaneCutPicks>();
    CommandRow row;
    row.state = planeCutState;
    row.subState = anySubState;
    row.name = QStringLiteral("Skær flade/trekanter");
    row.prompt = QStringLiteral("Udpeg punkt i skærings-plan");
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;
    row.picks = pick;
    row.leftClick = [&context, pick](const MapEvent &click) {
        context.movePointer(click.pixel());
        planeCutPick(context, *pick, click);
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Skrtrekanter1"), [&context] { context.startCommand(planeCutState, noSubState); });
}
