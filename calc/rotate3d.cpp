/*
 * Turns the selected points in place, one after another, about a unit axis through the first axis
 * point. The loop carries the previous vertex as it was before and after its turn, so that each
 * swept face can be built as soon as its second edge is known.
 */
#include "calc/rotate3d.h"

#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "engine/spacegeometry.h"

#include <cmath>
#include <vector>

namespace {

double heightOrZero3D(double z) { return isUndef(z) ? 0.0 : z; }

void appendSweptPoint(const XYZType &p, const char *digit, const QString &code)
{
    addPkt(p.x, p.y, p.z, QString::fromLatin1(digit), code);
}

}  // namespace

bool rotate3d_selected(double x1, double y1, double z1, double x2, double y2, double z2, double angle,
                       bool drawSwept)
{
    z1 = heightOrZero3D(z1);
    z2 = heightOrZero3D(z2);
    const double d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
    if (d < 1e-6) {
        err_win(QStringLiteral("Punkter er sammenfaldende"));
        return false;
    }
    // Dividing by d gives the unit direction, with y in the x field. The vector v below must use
    // the same order and r comes back in it, which is why r.x goes with y1 and r.y with x1.
    const XYZType axis{(y2 - y1) / d, (x2 - x1) / d, (z2 - z1) / d};
    const bool vertical = std::fabs(axis.x) < 1e-12 && std::fabs(axis.y) < 1e-12;

    // The points to turn, collected first: the swept points appended on
    // the way are not turned.
    std::vector<punkttype *> points;
    for (punkttype *p : selectedLivePoints())
        points.push_back(p);
    XYZType previousA, previousB;
    int treated = 0;
    for (punkttype *p : points) {
        QString code;
        getKode(p->pkode, code);
        // Taken before the point is overwritten, in plain x, y, z order unlike v, and with an
        // undefined height left undefined.
        const XYZType a{p->xp, p->yp, p->zp};
        const XYZType v{p->yp - y1, p->xp - x1, heightOrZero3D(p->zp) - z1};
        XYZType r;
        rotateAroundAxis(r, v, angle, axis);
        p->yp = r.x + y1;
        p->xp = r.y + x1;
        if (!(vertical && isUndef(p->zp)))
            p->zp = r.z + z1;
        p->bloknr = 0;
        const XYZType b{p->xp, p->yp, p->zp};
        ++treated;
        if (drawSwept) {
            if (p->gkod == gkLonePoint) {
                appendSweptPoint(a, "1", code);
                appendSweptPoint(b, "9", code);
            } else if (treated >= 2) {
                // An open line with three selected vertices leaves two faces of five points each,
                // at treated 2 and 3.
                appendSweptPoint(previousA, "1", code);
                appendSweptPoint(previousB, "1", code);
                appendSweptPoint(b, "1", code);
                appendSweptPoint(a, "1", code);
                appendSweptPoint(previousA, "8", code);
            }
        }
        previousA = a;
        previousB = b;
        // The end of an object restarts the count, so that no face joins its last vertex to the
        // next object.
        if (p->gkod == gkLonePoint || p->gkod == gkClosedEnd || p->gkod == gkOpenEnd)
            treated = 0;
    }
    if (!points.empty())
        notePointListChanged();
    return true;
}
