// Selecting inside a polygon: the work line, drawn by the surveyor or
// copied from an area.

#include "calc/selection.h"
#include "calc/nearvertices.h"
#include "calc/selectwalks.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/ringholds.h"
#include "engine/spatialindex.h"
#include "engine/symbology.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A position this near a vertex of the polygon (its squared distance below
// this) counts as on it.
constexpr double polygonTolerance = 0.001;

SpatialRect workLineBox()
{
    SpatialRect box{workFirst->xp, workFirst->yp, workFirst->xp, workFirst->yp};
    for (const punkttype *v = workFirst; v != nullptr; v = v->next) {
        box.xMin = std::min(box.xMin, v->xp);
        box.yMin = std::min(box.yMin, v->yp);
        box.xMax = std::max(box.xMax, v->xp);
        box.yMax = std::max(box.yMax, v->yp);
    }
    return box;
}

// The work line's rings (a drawn polygon is one; an area copied by
// area_to_select_polygon keeps its ring ends), read once for all the
// positions asked: its rings indexed for the inside test, its vertices
// (calc/nearvertices.h) for the test of a position on a vertex.
class WorkPolygon {
public:
    WorkPolygon()
    {
        std::vector<PlanePoint> vertices;
        std::vector<int> gkods;
        for (const punkttype *v = workFirst; v != nullptr; v = v->next) {
            vertices.push_back({v->xp, v->yp});
            gkods.push_back(v->gkod);
        }
        m_rings = IndexedRings(keyedRings(vertices, gkods));
        m_vertices = NearVertices(std::move(vertices), polygonTolerance);
    }

    bool holds(double x, double y) const
    {
        // A position on a vertex of the polygon (one of the area's own
        // points) is not taken.
        return !m_vertices.near(x, y) && m_rings.holds(PlanePoint{x, y});
    }

private:
    NearVertices m_vertices;
    IndexedRings m_rings;
};

// Whether a code is shown (isKodeVis), looked up once for each code met
// in one command: a code is asked by its text in the code table, and the
// points mostly come in runs of one code.
class ShownCodes {
public:
    bool shown(const QString &code)
    {
        if (m_asked && code == m_lastCode)
            return m_lastShown;
        auto known = m_known.constFind(code);
        if (known == m_known.cend())
            known = m_known.insert(code, isKodeVis(code));
        m_asked = true;
        m_lastCode = code;
        m_lastShown = *known;
        return m_lastShown;
    }

private:
    QHash<QString, bool> m_known;
    bool m_asked = false;
    QString m_lastCode;
    bool m_lastShown = false;
};

}  // namespace

bool inside_work_polygon(double y, double x)
{
    return WorkPolygon().holds(x, y);
}

void select_in_polygon(bool value, bool wholeObjects)
{
    if (workFirst != nullptr) {
        const WorkPolygon polygon;
        ShownCodes codes;
        for (const SpatialItem *item : documentSpatialIndex().pointsWithin(workLineBox())) {
            punkttype *p = item->end;
            if (drawn(*p) && codes.shown(p->pkode) && polygon.holds(p->xp, p->yp))
                setSelected(*p, value);
        }
        if (wholeObjects)
            select_whole_objects(value);
        if (textsShown())
            for (txt_type *t = txtFirst; t != nullptr; t = t->next)
                if (drawn(*t) && codes.shown(t->pkode) && polygon.holds(t->xp, t->yp))
                    setSelected(*t, value);
    }
    clearWorkLine();
}

void area_to_select_polygon(punkttype *start)
{
    clearWorkLine();
    // The first vertex of the ring being copied: the copy at the end closes
    // the last ring (the only one of an area without holes), as each ring
    // before it closes at its ring end.
    const punkttype *first = nullptr;
    bool ringStarts = true;
    for (punkttype *p = start; p != nullptr; p = p->next) {
        // Deleted vertices are no part of the area as it is drawn.
        if (!selectable(*p))
            continue;
        if (ringStarts)
            first = p;
        ringStarts = p->gkod == gkRingEnd;
        appendWorkCopy(*p);
        traceXYZ(QString::number(numWork) + QStringLiteral(" "), p->xp, p->yp, p->zp);
        if (p->gkod == gkClosedEnd)
            break;
    }
    if (first != nullptr)
        addWorkPkt(first->pktnr, first->xp, first->yp, first->zp);
    if (numWork < 3)
        err_win(QStringLiteral("For få punkter defineret !"));
}
