// "Areal (auto)" ("Arealberegning"): the selected texts name areas of the
// selected lines. For each text the closed polygon of lines around it
// (calc/areasfromlines.h) becomes a new area of the active code, with a
// text of its area under the name; the names and areas go to the result
// protocol, and a message says how many areas were made. Lines of any
// number of segments and any number of names are taken. The new areas and
// texts are one undo step.

#include "commands/measurecommands.h"

#include "calc/areasfromlines.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "commands/commandcontext.h"
#include "commands/measurepicks.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

namespace {

const QString autoAreaName() { return QStringLiteral("Arealberegning"); }

const punkttype *nextLivePoint(const punkttype *p)
{
    for (p = p->next; p && p->slettet != 0; p = p->next) {
    }
    return p;
}

// The segments of the selected lines; arcs and splines count as straight,
// which is said once.
std::vector<NetworkSegment> selectedSegments()
{
    std::vector<NetworkSegment> segments;
    bool curvesTold = false;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (!p->selected || p->slettet != 0 || p->orto)
            continue;
        const bool curve = p->gkod == gkSplineVertex || p->gkod == gkArcVertex;
        if (curve && !std::exchange(curvesTold, true))
            err_win(QStringLiteral("Der er spline/cirkelbuer i data !"));
        const punkttype *next = nextLivePoint(p);
        if ((p->gkod == gkVertex || curve) && next && dist2D(p->xp, p->yp, next->xp, next->yp) > traceTolerance)
            segments.push_back({{p->xp, p->yp}, {next->xp, next->yp}});
    }
    return segments;
}

// The area of the polygon as a new object, and its size as a text under
// the name.
void makeNamedArea(const TracedPolygon &polygon, const txt_type &name)
{
    for (std::size_t i = 0; i < polygon.corners.size(); ++i) {
        const bool last = i + 1 == polygon.corners.size();
        appendMeasurePoint(last ? QStringLiteral("8") : QStringLiteral("1"), polygon.corners[i].x(),
                           polygon.corners[i].y(), defaultZ);
    }
    newTxt = txt_type{};
    newTxt.txt = fmtReal9(polygon.area) + QStringLiteral(" m²");
    makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.xp = name.xp;
    newTxt.yp = name.yp - name.size * 0.011;
    newTxt.zp = undefReal;
    newTxt.size = name.size;
    newTxt.rot = name.rot;
    newTxt.just = name.just;
    addTxt();
    result_write(name.txt.leftJustified(20) + newTxt.txt.leftJustified(20));
}

void areasFromNamedLines(CommandContext &context)
{
    if (mainwin::drawingOpen()) {
        err_win(QStringLiteral("Afbryd først [") + trimBlanks(mainwin::act_funktion()) +
                QStringLiteral("] funktion (højreklik)"));
        return;
    }
    mainwin::setAct_funktion(autoAreaName());
    mainwin::wr_status(autoAreaName());
    TinfoFrm::info_win(QStringLiteral(" 1. Tekster skal benyttes som ID i flade.# 2. ID og linier skal være valgte.#"
                                      " 3. Nye arealer får aktuel kode."),
                       false);
    if (numSel == 0) {
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return;
    }
    result_function(autoAreaName());
    const std::vector<NetworkSegment> segments = selectedSegments();
    std::vector<const txt_type *> names;
    for (const txt_type *t = txtFirst; t; t = t->next)
        if (t->selected && t->slettet == 0)
            names.push_back(t);
    result_write(QStringLiteral("Id").leftJustified(20) + QStringLiteral("Areal").leftJustified(20));
    beginUndoStep(autoAreaName());
    int made = 0;
    for (const txt_type *name : names) {
        const TracedPolygon polygon = tracePolygonAround(segments, {name->xp, name->yp});
        if (polygon.failure != TraceFailure::None) {
            const QString report = traceFailureText(polygon.failure, name->txt);
            err_win(report, true);
            result_write(report);
            continue;
        }
        makeNamedArea(polygon, *name);
        ++made;
    }
    if (made > 0)
        keepUndoStep();
    else
        dropUndoStep();
    msgBox(QStringLiteral("%1 af %2 arealer beregnet").arg(made).arg(names.size()));
    context.redrawMap();
}

}  // namespace

void registerAutoArea(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Arealauto1"), [&context] { areasFromNamedLines(context); });
}
