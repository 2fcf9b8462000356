/*
 * Gives terrain heights to points, either as new points in another code or by overwriting the
 * heights of the selected ones, and words the height at one place for display.
 * projectHeightsToCopies asks the questions and opens the undo step; projectCodeHeights then walks
 * the list, takes each height through heightAt and adds the points that sideCrossings finds along
 * a line. The radius picks the source all the way down: above 0 means inverse distance, 0 the
 * terrain model. A height counts only when the look-up reports terrainHeightFound.
 */
#include "terrain/heightprojection.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/selectedpoints.h"
#include "engine/undo.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/spatialindex.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <cmath>

namespace {

// Serves twice: a segment shorter than this has no crossings, and a crossing within this distance
// of the one kept before it is dropped.
constexpr double crossingTolerance = 0.000001;

// The point after p that is not deleted, or nullptr.
const punkttype *nextLive(const punkttype *p)
{
    for (p = p->next; p != nullptr; p = p->next)
        if (p->slettet == 0)
            return p;
    return nullptr;
}

bool takesPart(const punkttype &p, const QString &code)
{
    // The codes are compared exactly, so the caller trims code first.
    if (p.slettet != 0 || baseKode(p.pkode) != code)
        return false;
    return p.gkod == gkLonePoint || p.gkod == 1 || p.gkod == gkClosedEnd || p.gkod == gkOpenEnd;
}

// The height at the point's place: the terrain model's, or with a radius
// the inverse-distance estimate from points of other codes than its own.
bool heightAt(const punkttype &p, double radius, double &z)
{
    int err = terrainHeightMissing;
    if (radius > 0.0)
        idwHeight(p.yp, p.xp, radius, baseKode(p.pkode), false, z, err);
    else
        getTerrainHeight(p.yp, p.xp, z, err);
    return err == terrainHeightFound;
}

QString digitOf(const punkttype &p) { return QString::number(p.gkod); }

}  // namespace

// Solves a + t (b - a) = r + u (s - r) for each side and interpolates the height at share u of the
// side. From (0, 0) to (10, 0) against a side from (4, -1) at height 10 to (4, 3) at height 14,
// the denominator is 40, t = 16/40 = 0.4 and u = 10/40 = 0.25, which gives the point (4, 0) at
// height 11.
std::vector<SideCrossing> sideCrossings(double ax, double ay, double bx, double by)
{
    std::vector<std::pair<double, SideCrossing>> found;  // by the share of a to b
    const double dx = bx - ax;
    const double dy = by - ay;
    if (std::hypot(dx, dy) < crossingTolerance)
        return {};
    const SpatialRect box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    for (const SpatialItem *item : documentSpatialIndex().piecesWithin(box, SpatialIndex::Pieces::themselves)) {
        if (item->kind != SpatialItem::Segment && item->kind != SpatialItem::ClosingEdge)
            continue;
        const punkttype &r = *item->start;
        const punkttype &s = *item->end;
        // One end decides whether a side is selected: the start of a segment, but the end of a
        // closing edge.
        if (!(item->kind == SpatialItem::Segment ? r.selected : s.selected))
            continue;
        const double ex = s.xp - r.xp;
        const double ey = s.yp - r.yp;
        const double denominator = dx * ey - dy * ex;
        if (denominator == 0.0)
            continue;  // parallel
        const double t = ((r.xp - ax) * ey - (r.yp - ay) * ex) / denominator;
        const double u = ((r.xp - ax) * dy - (r.yp - ay) * dx) / denominator;
        // Both ends of both segments are excluded, so a line passing exactly through a corner of a
        // side gets no point from that side.
        if (t <= 0.0 || t >= 1.0 || u <= 0.0 || u >= 1.0)
            continue;
        found.push_back({t, {ax + t * dx, ay + t * dy, r.zp + u * (s.zp - r.zp)}});
    }
    // Sorting puts the crossings in order from a and brings those at the same place, as from a
    // side two triangles share, next to each other for the test below.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<SideCrossing> crossings;
    double lastX = ax;
    double lastY = ay;
    for (const auto &[t, c] : found) {
        if (std::hypot(c.x - lastX, c.y - lastY) <= crossingTolerance)
            continue;
        crossings.push_back(c);
        lastX = c.x;
        lastY = c.y;
    }
    return crossings;
}

int projectCodeHeights(const QString &sourceCode, const QString &targetCode, double radius)
{
    const QString code = trimBlanks(sourceCode);
    const punkttype *last = pktLast;  // the points made here are not visited
    if (last == nullptr)
        return 0;
    getOprind(curOprind);
    NewPoint point = activeNewPoint();
    point.oprind = curOprind;
    int made = 0;
    for (const punkttype *p = pktFirst;; p = p->next) {
        if (takesPart(*p, code)) {
            double z = p->zp;
            // The look-up gets z by reference and may have written to it, so the point's own
            // height is set again when none is found.
            if (!heightAt(*p, radius, z))
                z = p->zp;
            makeKode(point.kode, targetCode, digitOf(*p), QStringLiteral("0"));
            point.x = p->xp;
            point.y = p->yp;
            point.z = z;
            appendNumberedPoint(point);
            ++made;
            // The crossings are appended before the walk reaches the next vertex, so its copy
            // comes after them and the draped line keeps its order.
            const punkttype *next = p->gkod == 1 && radius <= 0.0 ? nextLive(p) : nullptr;
            if (next != nullptr) {
                makeKode(point.kode, targetCode, QStringLiteral("1"), QStringLiteral("0"));
                for (const SideCrossing &c : sideCrossings(p->xp, p->yp, next->xp, next->yp)) {
                    point.x = c.x;
                    point.y = c.y;
                    point.z = c.z;
                    appendNumberedPoint(point);
                    ++made;
                }
            }
        }
        if (p == last)
            break;
    }
    return made;
}

bool projectHeightsToCopies()
{
    double radius = 0.0;
    if (numSel == 0) {
        TinfoFrm::info_win(QStringLiteral("Der er ikke valgt 3-kanter!#"
                                          "- Der dannes grid med koter beregnet ud fra invers afstand vægt (IDW)"),
                           false);
        // Any radius above 0 switches to inverse distance; the user's answer below replaces this
        // 10. With a selection the radius stays 0 and that question is not asked.
        radius = 10.0;
    }
    bool ok = false;
    QString source;
    input_win(source, QString(), QStringLiteral("Indtast kode for punkter"), ok);
    if (!ok)
        return false;
    if (radius > 0.0) {
        const std::optional<double> searched =
            inputNumber(QStringLiteral("Max. søgeafstand fra kote-punkter"), 10.0, lengthRange);
        if (!searched)
            return false;
        radius = *searched;
    }
    QString target;
    input_win(target, aktKode, QStringLiteral("Indtast kode for projicerede punkter"), ok);
    if (!ok)
        return false;
    // Both sides are trimmed, so codes that differ only in surrounding blanks count as the same.
    if (trimBlanks(target) == trimBlanks(source)) {
        err_win(QStringLiteral("Kode for projicerede punkter skal være en anden end kode for punkter !"));
        return false;
    }
    // The step opens after the last question, so a cancelled one leaves before it, and it is kept
    // only when at least one point was made.
    UndoStepScope step(QStringLiteral("Projicér koter"));
    if (projectCodeHeights(source, trimBlanks(target), radius) <= 0)
        return false;
    keepUndoStep();
    return true;
}

int projectSelectedHeights()
{
    int changed = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected)
            continue;
        double z = 0.0;
        int err = terrainHeightMissing;
        // The look-up takes the y coordinate before the x.
        getTerrainHeight(p->yp, p->xp, z, err);
        if (err != terrainHeightFound)
            continue;
        p->zp = z;
        ++changed;
    }
    // The heights are written straight into the records, so the change is announced here, once for
    // the whole walk. A point whose new height equals its old one counts as changed too.
    if (changed > 0) {
        dataChanged = true;
        notePointListChanged();
    }
    return changed;
}

namespace {

// Whether the look-up has a triangle to read: a live selected closing
// vertex with two vertices before it (engine/terrainheight.h).
bool readoutHasSelectedTriangle()
{
    for (const punkttype *p : selectedPoints())
        if (p->gkod == gkClosedEnd && p->prev != nullptr && p->prev->prev != nullptr)
            return true;
    return false;
}

}  // namespace

QString heightReadout(double x, double y)
{
    double z = 0.0;
    int err = terrainHeightMissing;
    getTerrainHeight(y, x, z, err);
    // Reached only after a failed look-up: with neither a loaded grid nor a selected triangle
    // there was nothing to read, otherwise the place itself has no height.
    if (err != terrainHeightFound && !dtmLoaded && !readoutHasSelectedTriangle())
        return QStringLiteral("Kote: ingen - der er ikke valgt trekanter");
    if (err != terrainHeightFound)
        return QStringLiteral("Kote: ingen - stedet ligger uden for terrænmodellen");
    return QStringLiteral("Kote: ") + trimBlanks(fmtZ(z));
}
