// "Tr&iangulér" of the object menu (951): each pick on a line or area cuts
// its outline into triangles by ear clipping (calc/earclipping.h),
// appended in the active code as one new group; the outline stays. One undo
// step per pick, until a right click, Esc or "&Afbryd".

#include "commands/drawing/solids.h"

#include "calc/earclipping.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/errorwindow.h"
#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/undo.h"
#include "windows/acceptpointwindow.h"

#include <cmath>

namespace {


// The shown corners of the picked object, without the closing copy of its
// first corner.
std::vector<XYZType> triangulateOutline(punkttype *link)
{
    std::vector<XYZType> corners;
    for (const punkttype *p : objectPoints(objectStart(link))) {
        if (!p->vis || !p->scaleOK)
            continue;
        if (p->gkod == gkClosedEnd && !corners.empty() && std::hypot(p->xp - corners[0].x, p->yp - corners[0].y) < 0.000001)
            break;
        corners.push_back({p->xp, p->yp, p->zp});
    }
    return corners;
}

void triangulatePickedObject(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    const bool found = pickObject(click, link, true, true, true) && link;
    context.movePointer(click.pixel());
    if (!found) {
        if (!acceptAborted)
            err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    const std::vector<XYZType> outline = triangulateOutline(link);
    const EarClipping clipped = clipEars(outline);
    if (!clipped.triangles.empty()) {
        std::vector<SolidFace> faces;
        for (const auto &t : clipped.triangles)
            faces.push_back({outline[std::size_t(t[0])], outline[std::size_t(t[1])], outline[std::size_t(t[2])]});
        keepUndoStep();
        appendSolidFaces(faces);
        context.redrawMap();
    }
    if (!clipped.complete)
        err_win(QStringLiteral("Objektet krydser sig selv: kun en del er trianguleret !"));
}

}  // namespace

void registerTriangulateCommand(CommandContext &context)
{
    CommandRow row;
    row.state = triangulateState;
    row.subState = noSubState;
    row.name = QStringLiteral("Triangulér");
    row.prompt = QStringLiteral("Udpeg objekt");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { triangulatePickedObject(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Triangulr1"),
                            [&context] { context.startCommand(triangulateState, noSubState); });
}
