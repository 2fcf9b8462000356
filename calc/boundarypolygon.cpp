#include "calc/boundarypolygon.h"

#include "calc/constructedpoints.h"
#include "calc/selection.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/spatialindex.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double minStep = 0.5;

// The start is a drawn point like every later boundary point: a point
// hidden at this scale would start a trace that cannot go on.
punkttype *startPoint()
{
    punkttype *best = nullptr;
    double bestDistance = 0.0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK || p->orto)
            continue;
        const double d = std::hypot(p->xp, p->yp);
        if (best == nullptr || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// Lies within minStep of a boundary point found after the start.
bool nearTrace(const punkttype &q)
{
    if (workFirst == nullptr)
        return false;
    for (const punkttype *w = workFirst->next; w != nullptr; w = w->next) {
        if (dist2D(q.xp, q.yp, w->xp, w->yp) <= minStep)
            return true;
    }
    return false;
}

// The next boundary point from here, reached from (fromX, fromY); nullptr
// when none lies within the limits.
punkttype *nextBoundaryPoint(const punkttype &here, double fromX, double fromY, double maxStep, double minAngle)
{
    const double back = bearing(here.xp - fromX, here.yp - fromY);
    punkttype *winner = nullptr;
    double smallest = 10.0;
    for (const SpatialItem *item : documentSpatialIndex().pointsNear(here.xp, here.yp, maxStep)) {
        punkttype *q = item->start;
        if (!q->vis || !q->scaleOK || nearTrace(*q))
            continue;
        const double d = dist2D(q->xp, q->yp, here.xp, here.yp);
        if (d <= minStep || d >= maxStep)
            continue;
        double a = bearing(here.xp - q->xp, here.yp - q->yp) - back;
        if (a < 0.0)
            a += 2.0 * std::numbers::pi;
        if (a < smallest && a > minAngle) {
            smallest = a;
            winner = q;
        }
    }
    return winner;
}

}  // namespace

void boundary_polygon(const std::function<void()> &showTrace)
{
    // A step above 0, at most what the document can hold.
    const std::optional<double> typedStep = inputNumber(QStringLiteral(" Max. afstand: "), 100.0, lengthRange);
    if (!typedStep)
        return;
    const double maxStep = *typedStep;
    // Degrees: the turn at a boundary point is from 0 up to a whole turn,
    // the bound of the least turn asked for.
    const std::optional<double> minAngleDegrees =
        inputNumber(QStringLiteral(" Min. vinkel: "), 90.0, NumberRange::from(0.0, 360.0), 6, 3);
    if (!minAngleDegrees)
        return;
    const double minAngle = *minAngleDegrees * std::numbers::pi / 180.0;

    punkttype *start = startPoint();
    if (start == nullptr) {
        err_win(QStringLiteral("Der er ingen synlige punkter !"));
        return;
    }
    clearWorkLine();
    setSelected(*start, true);
    appendWorkCopy(*start);
    // The boundary points in trace order: the redraw that shows them clears
    // the work line.
    std::vector<const punkttype *> trace = {start};

    double fromX = 0.0;
    double fromY = 0.0;
    const punkttype *here = start;
    for (bool first = true;; first = false) {
        punkttype *next = nextBoundaryPoint(*here, fromX, fromY, maxStep, first ? 0.0 : minAngle);
        if (next == nullptr) {
            err_win(QStringLiteral("Fejl !"));
            clearWorkLine();
            return;
        }
        setSelected(*next, true);
        appendWorkCopy(*next);
        trace.push_back(next);
        if (next == start)
            break;
        fromX = here->xp;
        fromY = here->yp;
        here = next;
    }

    if (showTrace)
        showTrace();
    if (TacceptForm::accept_2(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" Opret polygon J/N ?"))) {
        UndoStepScope step(mainwin::act_funktion());
        keepUndoStep();
        clearWorkLine();
        for (const punkttype *p : trace)
            appendWorkCopy(*p);
        work_line_to_object(false, false);
    }
    clearWorkLine();
}
