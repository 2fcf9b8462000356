// The menu "&3D skæringer": four commands of two object picks each. The
// first pick takes a line (or, for the projection, a point), the second a
// face; the second pick computes and appends the new points as lone points
// (or a two-point line) of the active code after the last point, one undo
// step per click that appends, and the command starts over with its first
// pick. A line is read from the first two vertices of the picked object, a
// face from its first three (and the fourth of a four-cornered polygon).
// Objects with too few vertices, faces whose first three corners lie on one
// line and corners without height are refused with a message; the pick
// then stays where it was.

#include "commands/construction/intersect3d.h"

#include "calc/intersect3d.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/construction/intersect3dpicks.h"
#include "commands/construction/intersect3dplanecut.h"
#include "commands/objectpick.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectcreation.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/objecttests.h"
#include "engine/undo.h"

#include <memory>
#include <optional>
#include <utility>

namespace {


// The picks of one command: which comes next, and what the first kept
// (positions, not records, so that an undo between the picks cannot leave
// them pointing at freed points).
struct Intersect3DPicks : PickSequence {
    std::vector<XYZType> first;
};

void appendLonePoint(const XYZType &p) { addPkt(p.x, p.y, p.z, QStringLiteral("0"), QStringLiteral("-")); }

// The first pick of a line: its first two vertices into pick.first; false,
// with the refusal's message, when the object cannot give them.
bool pickLine(const MapEvent &click, Intersect3DPicks &pick)
{
    punkttype *start = pick3DObject(click, false);
    if (!start)
        return false;
    std::vector<XYZType> line = firstCorners(start, 2);
    if (line.size() < 2) {
        err_win(tooFewForLineMessage());
        return false;
    }
    if (!cornersHaveHeights(line)) {
        err_win(noHeightMessage());
        return false;
    }
    pick.first = std::move(line);
    return true;
}

// The face a second pick found, its corners and plane; none, with the
// refusal's message, when it cannot give them.
struct PickedFace {
    std::vector<XYZType> corners;
    Plane3D plane;
};
std::optional<PickedFace> pickFace(const MapEvent &click)
{
    punkttype *start = pick3DObject(click, false);
    if (!start)
        return std::nullopt;
    std::vector<XYZType> corners = pickedFaceCorners(start);
    if (corners.size() < 3) {
        err_win(tooFewForFaceMessage());
        return std::nullopt;
    }
    if (!cornersHaveHeights(corners)) {
        err_win(noHeightMessage());
        return std::nullopt;
    }
    const std::optional<Plane3D> plane = planeThrough(corners[0], corners[1], corners[2]);
    if (!plane) {
        err_win(noPlaneMessage());
        return std::nullopt;
    }
    return PickedFace{std::move(corners), *plane};
}

// "Linje/&flade (3D)": the point where the line meets the face's plane,
// appended also outside the face; the status line says which.
void lineFacePick(CommandContext &context, Intersect3DPicks &pick, const MapEvent &click)
{
    context.movePointer(click.pixel());
    if (pick.isFirst()) {
        if (pickLine(click, pick)) {
            pick.advance();
            context.prompt(QStringLiteral("Udpeg flade"));
        }
        return;
    }
    const std::optional<PickedFace> face = pickFace(click);
    if (!face)
        return;
    const std::optional<XYZType> s = lineMeetsPlane(face->plane, pick.first[0], pick.first[1]);
    if (!s) {
        context.showStatus(QStringLiteral("Linje og flade er parallelle"));
    } else {
        keepUndoStep();
        appendLonePoint(*s);
        context.redrawMap();
        context.showStatus(insideFace(*s, face->corners) ? QStringLiteral("Inde") : QStringLiteral("Ude"));
    }
    pick.restart();
    context.prompt(QStringLiteral("Udpeg linje"));
}

// "&Linje/linje (3D)": one lone point where the lines meet, else their
// common perpendicular as a two-point line.
void lineLinePick(CommandContext &context, Intersect3DPicks &pick, const MapEvent &click)
{
    context.movePointer(click.pixel());
    if (pick.isFirst()) {
        if (pickLine(click, pick)) {
            pick.advance();
            context.prompt(QStringLiteral("Udpeg linje"));
        }
        return;
    }
    const std::vector<XYZType> line1 = pick.first;
    if (!pickLine(click, pick))
        return;
    const std::vector<XYZType> line2 = std::exchange(pick.first, line1);
    const std::optional<ClosestApproach> k = closestApproach(line1[0], line1[1], line2[0], line2[1]);
    if (k) {
        keepUndoStep();
        if (k->distance < 1e-6) {
            appendLonePoint(k->onFirst);
        } else {
            addPkt(k->onFirst.x, k->onFirst.y, k->onFirst.z, QStringLiteral("1"), QStringLiteral("-"));
            addPkt(k->onSecond.x, k->onSecond.y, k->onSecond.z, QStringLiteral("9"), QStringLiteral("-"));
        }
    }
    context.redrawMap();
    if (!k)
        context.showStatus(QStringLiteral("Linjerne er parallelle"));
    pick.restart();
}

// "&Proj. punkt/flade (3D)": the foot of the picked point on the face's
// plane.
void pointFacePick(CommandContext &context, Intersect3DPicks &pick, const MapEvent &click)
{
    context.movePointer(click.pixel());
    if (pick.isFirst()) {
        punkttype *point = nullptr;
        const bool found = pickObject(click, point, true, false, false) && point;
        clearWorkLine();
        if (!found)
            return;
        if (isUndef(point->zp)) {
            err_win(noHeightMessage());
            return;
        }
        pick.first = {{point->xp, point->yp, point->zp}};
        pick.advance();
        context.prompt(QStringLiteral("Udpeg flade"));
        return;
    }
    const std::optional<PickedFace> face = pickFace(click);
    if (!face)
        return;
    keepUndoStep();
    appendLonePoint(footOnPlane(face->plane, pick.first[0]));
    context.redrawMap();
    pick.restart();
    context.prompt(QStringLiteral("Udpeg punkt"));
}

// The points where the line passes through a face of three or four
// corners of group grp, in list order. A face begins at a vertex of
// geometry code 1 after one of 8, 9 or 0 (9 before the head of the list).
std::vector<XYZType> lineThroughGroupFaces(const XYZType &l1, const XYZType &l2, int grp)
{
    std::vector<XYZType> hits;
    int before = gkOpenEnd;
    for (punkttype *p = pktFirst; p; p = p->next) {
        const bool starts = p->gkod == gkVertex
                            && (before == gkClosedEnd || before == gkOpenEnd || before == gkLonePoint);
        before = p->gkod;
        if (!starts || p->slettet != 0 || p->grp != grp)
            continue;
        const int count = polygonVertexCount(p);
        if (count != 3 && count != 4)
            continue;
        const std::vector<XYZType> corners = firstCorners(p, std::size_t(count));
        if (!cornersHaveHeights(corners))
            continue;
        const std::optional<Plane3D> plane = planeThrough(corners[0], corners[1], corners[2]);
        if (!plane)
            continue;
        const std::optional<XYZType> s = lineMeetsPlane(*plane, l1, l2);
        if (s && insideFace(*s, corners))
            hits.push_back(*s);
    }
    return hits;
}

// "Linje/flade - &Gruppe (3D)": a point in every face of the picked face's
// group that the line passes through.
void lineGroupPick(CommandContext &context, Intersect3DPicks &pick, const MapEvent &click)
{
    context.movePointer(click.pixel());
    if (pick.isFirst()) {
        if (pickLine(click, pick)) {
            pick.advance();
            context.prompt(QStringLiteral("Udpeg flade i gruppe"));
        }
        return;
    }
    punkttype *face = pick3DObject(click, true);
    if (!face)
        return;
    const std::vector<XYZType> hits = lineThroughGroupFaces(pick.first[0], pick.first[1], face->grp);
    if (!hits.empty())
        keepUndoStep();
    for (const XYZType &s : hits)
        appendLonePoint(s);
    context.redrawMap();
    pick.restart();
    context.prompt(QStringLiteral("Udpeg linjefølge"));
}

using Intersect3DStep = void (*)(CommandContext &, Intersect3DPicks &, const MapEvent &);

void addIntersect3DCommand(CommandContext &context, int state, const char *name, const char *prompt,
                           const char *menuItem, Intersect3DStep step)
{
    auto pick = std::make_shared<Intersect3DPicks>();
    CommandRow row;
    row.state = state;
    row.subState = anySubState;
    row.name = QString::fromUtf8(name);
    row.prompt = QString::fromUtf8(prompt);
    row.writesProtocol = true;
    row.undo = UndoStep::EachClick;
    row.picks = pick;
    row.leftClick = [&context, pick, step](const MapEvent &click) { step(context, *pick, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QString::fromLatin1(menuItem), [&context, state] { context.startCommand(state, noSubState); });
}

}  // namespace

void registerIntersect3D(CommandContext &context)
{
    addIntersect3DCommand(context, lineFaceState, "Skæring linje/flade (3D)", "Udpeg linjefølge", "Linjeflade1",
                          lineFacePick);
    addIntersect3DCommand(context, lineLineState, "Skæring linje/linje (3D)", "Udpeg linjefølge", "LinjeLinje3D1",
                          lineLinePick);
    addIntersect3DCommand(context, pointFaceState, "Proj. punkt/flade (3D)", "Udpeg punkt", "Projlinjeflade3D1",
                          pointFacePick);
    addIntersect3DCommand(context, lineFaceGroupState, "Skæring linje/flade - Gruppe (3D)", "Udpeg linjefølge",
                          "LinjefladeGruppe3D1", lineGroupPick);
}
