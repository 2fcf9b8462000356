/*
 * Keeps the running box of the data in six globals and computes fresh boxes from the live texts
 * and points. addToExtents widens the globals one position at a time; zoomAll replaces them with
 * the box that fitBox gathers, copies them into the current window and then squares it.
 * getExtents, getSelExtents and getZRange work on a local Box and leave the globals alone. Both
 * kinds of box share widen and the reversed limits that mark a box as empty. Pictures and the grid
 * menu are reached through hooks, which may be empty.
 */
#include "engine/extents.h"

#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "engine/listheads.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"

#include <utility>

double extXMin = emptyExtMin, extXMax = emptyExtMax;
double extYMin = emptyExtMin, extYMax = emptyExtMax;
double extZMin = emptyExtMin, extZMax = emptyExtMax;
int numUsedPict = 0;

namespace {

ExtentHooks hooks;

constexpr double defaultExtSide = 110.0;

// The two tests are independent, not if/else, because the first value put into an empty range must
// set both ends: 5 turns 99999999 and -99999999 into 5 and 5.
void widen(double v, double &lo, double &hi)
{
    if (v < lo)
        lo = v;
    if (v > hi)
        hi = v;
}

// A box that starts empty.
struct Box {
    double xmin = emptyExtMin, ymin = emptyExtMin, zmin = emptyExtMin;
    double xmax = emptyExtMax, ymax = emptyExtMax, zmax = emptyExtMax;

    void addXY(double x, double y)
    {
        widen(x, xmin, xmax);
        widen(y, ymin, ymax);
    }
    void addZ(double z)
    {
        if (!isUndef(z))
            widen(z, zmin, zmax);
    }
    // Looking at x is enough, since addXY widens x and y together; a box that was given heights
    // alone still counts as empty.
    bool isEmpty() const { return xmin > xmax; }
    void get(double &x1, double &y1, double &z1, double &x2, double &y2, double &z2) const
    {
        x1 = xmin, y1 = ymin, z1 = zmin;
        x2 = xmax, y2 = ymax, z2 = zmax;
    }
};

bool isLive(const punkttype &p)
{
    return isLivePoint(p);
}

bool isLive(const txt_type &t)
{
    return t.slettet == 0;
}

// Live points and texts (only the selected ones with selectedOnly) and the
// pictures in use, as zoomAll takes them; counts the pictures.
Box fitBox(bool selectedOnly)
{
    Box box;
    for (const txt_type *t = txtFirst; t; t = t->next) {
        if (isLive(*t) && (!selectedOnly || t->selected)) {
            box.addXY(t->xp, t->yp);
            box.addZ(0.0);
        }
    }
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (isLive(*p) && (!selectedOnly || p->selected)) {
            box.addXY(p->xp, p->yp);
            box.addZ(p->zp);
        }
    }
    // Counted afresh on every call, so the number is also updated when zoomAll then returns
    // without moving the window. The pictures are added whatever selectedOnly says.
    numUsedPict = 0;
    if (hooks.usedPictureRects) {
        for (const view_type &rect : hooks.usedPictureRects()) {
            box.addXY(rect.xmax, rect.ymax);
            box.addXY(rect.xmin, rect.ymin);
            box.addZ(0.0);
            ++numUsedPict;
        }
    }
    return box;
}

}  // namespace

void setExtentHooks(ExtentHooks newHooks)
{
    hooks = std::move(newHooks);
}

void resetExtents()
{
    extXMin = extYMin = extZMin = emptyExtMin;
    extXMax = extYMax = extZMax = emptyExtMax;
}

void defaultExtents()
{
    extYMin = 0.0;
    extYMax = defaultExtSide;
    if (axisOrder == QLatin1String("NE")) {
        extXMin = -defaultExtSide;
        extXMax = 0.0;
    } else {
        extXMin = 0.0;
        extXMax = defaultExtSide;
    }
}

void addToExtents(double x, double y, double z)
{
    widen(x, extXMin, extXMax);
    widen(y, extYMin, extYMax);
    if (!isUndef(z))
        widen(z, extZMin, extZMax);
}

void zoomAll(bool selectedOnly)
{
    // The box is gathered before saveLastView, so the early return leaves the window history and
    // the extents untouched.
    const Box box = fitBox(selectedOnly);
    if (selectedOnly && box.isEmpty())
        return;
    saveLastView();
    box.get(extXMin, extYMin, extZMin, extXMax, extYMax, extZMax);
    // Replaces x and y only; the heights stay the empty range just copied from the box.
    if (box.isEmpty())
        defaultExtents();
    extentsToView();
    squareView();
    checkGridMenu();
}

void extentsToView()
{
    view_type &v = curView();
    v.xmin = extXMin;
    v.ymin = extYMin;
    v.xmax = extXMax;
    v.ymax = extYMax;
    v.rot = 0.0;
}

void extentsToAllViews()
{
    // Window numbers start at 1, so views[0] is not written.
    for (int k = 1; k <= nextViewIdx; ++k) {
        view_type &view = views[size_t(k)];
        view.xmin = extXMin;
        view.ymin = extYMin;
        view.xmax = extXMax;
        view.ymax = extYMax;
    }
}

void checkGridMenu()
{
    const view_type &v = curView();
    // With gridDist 100 and a window 150 wide and 80 high, 100 > 80 switches the grid off. Nothing
    // here switches it on again when the window grows.
    if (gridDist > v.ymax - v.ymin || gridDist > v.xmax - v.xmin)
        gridShow = false;
    if (hooks.setGridMenuChecked)
        hooks.setGridMenuChecked(gridShow);
}

void getExtents(double &xmin, double &ymin, double &zmin, double &xmax, double &ymax, double &zmax)
{
    Box box;
    for (const txt_type *t = txtFirst; t; t = t->next) {
        if (isLive(*t))
            box.addXY(t->xp, t->yp);
    }
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (isLive(*p)) {
            box.addXY(p->xp, p->yp);
            box.addZ(p->zp);
        }
    }
    box.get(xmin, ymin, zmin, xmax, ymax, zmax);
}

void getSelExtents(double &xmin, double &ymin, double &zmin, double &xmax, double &ymax, double &zmax,
                   bool &ok)
{
    Box box;
    // ok reports numSel alone, while the walks below still test every record for being live and
    // selected.
    ok = numSel != 0;
    if (ok) {
        for (const txt_type *t = txtFirst; t; t = t->next) {
            if (isLive(*t) && t->selected)
                box.addXY(t->xp, t->yp);
        }
        for (const punkttype *p = pktFirst; p; p = p->next) {
            if (isLive(*p) && p->selected) {
                box.addXY(p->xp, p->yp);
                box.addZ(p->zp);
            }
        }
    }
    box.get(xmin, ymin, zmin, xmax, ymax, zmax);
}

void getZRange(double x1, double y1, double x2, double y2, double &zmin, double &zmax, bool &ok)
{
    Box box;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        // The edges count as inside. The corners must come sorted: with x1 > x2 no point passes
        // and ok becomes false.
        if (isLive(*p) && p->xp >= x1 && p->xp <= x2 && p->yp >= y1 && p->yp <= y2)
            box.addZ(p->zp);
    }
    zmin = box.zmin;
    zmax = box.zmax;
    // A single height, say 12, gives the range 12 to 12, which is valid; hence <= and not <.
    ok = box.zmin <= box.zmax;
}

void resetExtentGlobals()
{
    resetExtents();
    numUsedPict = 0;
    hooks = ExtentHooks{};
}
