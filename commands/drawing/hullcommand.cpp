// "&Omfangs-objekt": the convex hull of the selected points (calc/
// convexhull.h) as triangles of the active code in one new group, one undo
// step, and its volume shown as "Vol = ...".

#include "commands/drawing/solids.h"

#include "calc/convexhull.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "engine/undo.h"
#include "platform/dialogs.h"

namespace {

void showHullMessage(WindowChrome &chrome, const QString &text)
{
    platform::messageBox(QMessageBox::NoIcon, QStringLiteral("Omfangs-objekt"), text, QMessageBox::Ok,
                         QMessageBox::NoButton, chrome.dialogParent());
}

void buildHullOfSelection(CommandContext &context)
{
    UndoStepScope step(QStringLiteral("Omfangs-objekt"));
    if (numSel < 4) {
        err_win(QStringLiteral("Der er ikke valgt nok punkter (>3)"));
        return;
    }
    std::vector<XYZType> points;
    for (const punkttype *p : selectedLivePoints())
        points.push_back({p->xp, p->yp, isUndef(p->zp) ? 0.0 : p->zp});
    const ConvexHull hull = convexHull3D(points);
    if (hull.shape != HullShape::Solid) {
        showHullMessage(context, QStringLiteral("Alle punkter er i samme plan/linie!"));
        return;
    }
    std::vector<SolidFace> faces;
    faces.reserve(hull.faces.size());
    for (const auto &f : hull.faces)
        faces.push_back({points[std::size_t(f[0])], points[std::size_t(f[1])], points[std::size_t(f[2])]});
    keepUndoStep();
    appendSolidFaces(faces);
    context.redrawMap();
    showHullMessage(context, QStringLiteral("Vol = ") + fmtXY(hull.volume));
}

}  // namespace

void registerHullCommand(CommandContext &context)
{
    // A menu command on the selection: refused by the frame without one,
    // and with fewer than four selected by the command.
    context.commandTable().addMenuCommand({.item = QStringLiteral("Omfangsobjekt1"),
                                           .name = QStringLiteral("Omfangs-objekt"),
                                           .needsSelection = true,
                                           .run = [&context] { buildHullOfSelection(context); }});
}
