// Selecting in a window, with cutting of the lines at its edge.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/document.h"
#include "core/pointcodes.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/spatialindex.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

ClipWindow clipWindow;

namespace {

// Pieces shorter than this are not cut, and a cut this near a vertex is no
// cut.
constexpr double cutTolerance = 0.001;

enum Outcode { Left = 1, Right = 2, Below = 4, Above = 8 };

int outcode(double x, double y)
{
    return (x < clipWindow.xmin ? Left : 0) | (x > clipWindow.xmax ? Right : 0) | (y < clipWindow.ymin ? Below : 0) |
           (y > clipWindow.ymax ? Above : 0);
}

bool inWindowOrOnEdge(double x, double y)
{
    return clipWindow.xmin <= x && x <= clipWindow.xmax && clipWindow.ymin <= y && y <= clipWindow.ymax;
}

bool strictlyInside(double x, double y)
{
    return clipWindow.xmin < x && x < clipWindow.xmax && clipWindow.ymin < y && y < clipWindow.ymax;
}

// Moves (ax, ay) along the line towards (bx, by) onto the window edges it
// lies beyond, as long as the two ends share no outside.
void clipEnd(double &ax, double &ay, double bx, double by)
{
    int a = outcode(ax, ay);
    const int b = outcode(bx, by);
    for (int bit : {Left, Right, Below, Above}) {
        if (!(a & bit) || (a & b))
            continue;
        if (bit == Left || bit == Right) {
            const double edge = bit == Left ? clipWindow.xmin : clipWindow.xmax;
            ay += (by - ay) * (edge - ax) / (bx - ax);
            ax = edge;
        } else {
            const double edge = bit == Below ? clipWindow.ymin : clipWindow.ymax;
            ax += (bx - ax) * (edge - ay) / (by - ay);
            ay = edge;
        }
        a = outcode(ax, ay);
    }
}

// The next point the redraw joins a vertex to: the next one that is neither
// deleted nor an orto point.
punkttype *joinedSuccessor(const punkttype &p)
{
    punkttype *s = p.next;
    while (s != nullptr && !selectable(*s))
        s = s->next;
    return s;
}

// Makes the new points of a cut, each after the one before, with the cut
// point's object code, the next point number, the default origin and the
// active height.
class CutPoints {
public:
    explicit CutPoints(const punkttype &cut)
    {
        QString second;
        splitGkod(cut.pkode, m_digit, second);
        m_second = second.trimmed().isEmpty() ? QStringLiteral("0") : second;
        m_base = baseKode(cut.pkode);
    }
    // Inserts after `after` a point at (x, y) that ends a part ("9") or
    // starts one (the cut point's own digit); after becomes it.
    punkttype *insert(punkttype *&after, double x, double y, bool endsPart)
    {
        NewPoint point = activeNewPoint();
        nextPktnr(point.pktnr, after->pktnr, false);
        makeKode(point.kode, m_base, endsPart ? QStringLiteral("9") : m_digit, m_second);
        getOprind(point.oprind);
        point.x = x;
        point.y = y;
        point.z = defaultZ;
        insertPkt(after, point);
        return after;
    }

private:
    QString m_base, m_digit, m_second;
};

// Breaks the piece from p to its successor where it crosses the window
// edge.
void cutAtWindow(punkttype &p, bool overlap)
{
    if ((p.gkod != gkVertex && p.gkod != gkSplineVertex && p.gkod != gkArcVertex))
        return;
    punkttype *successor = joinedSuccessor(p);
    if (successor == nullptr || dist2D(p.xp, p.yp, successor->xp, successor->yp) <= cutTolerance)
        return;
    double ax = p.xp, ay = p.yp, bx = successor->xp, by = successor->yp;
    if (!clip_segment_to_window(ax, ay, bx, by))
        return;
    CutPoints cut(p);
    punkttype *after = &p;
    if (dist2D(ax, ay, p.xp, p.yp) > cutTolerance) {
        cut.insert(after, ax, ay, true);
        if (overlap)
            setSelected(*cut.insert(after, ax, ay, false), true);
        else
            cut.insert(after, ax, ay, false);
    }
    if (dist2D(bx, by, successor->xp, successor->yp) > cutTolerance) {
        punkttype *end = cut.insert(after, bx, by, true);
        if (overlap)
            setSelected(*end, true);
        cut.insert(after, bx, by, false);
    }
}

// The points a window can select or cut, from the spatial index (which
// holds no deleted and no orto points): those near it, the first vertex of
// each piece of line that meets it and every vertex of a curve that meets
// it. In list order as the index gives them, each once.
std::vector<punkttype *> windowCandidates(const SpatialIndex &index, bool cut)
{
    const SpatialRect rect{clipWindow.xmin, clipWindow.ymin, clipWindow.xmax, clipWindow.ymax};
    std::vector<punkttype *> points;
    std::unordered_set<const punkttype *> seen;
    auto take = [&](punkttype *p) {
        if (seen.insert(p).second)
            points.push_back(p);
    };
    for (const SpatialItem *item : index.within(rect)) {
        switch (item->kind) {
        case SpatialItem::Point:
            take(item->end);
            break;
        case SpatialItem::Segment:
            if (cut)
                take(item->start);
            break;
        case SpatialItem::Curve:
            if (cut)
                for (punkttype *p = item->start; p != nullptr; p = p->next) {
                    take(p);
                    if (p == item->end)
                        break;
                }
            break;
        case SpatialItem::ClosingEdge:
            break;  // the closing edge of an area is not cut
        }
    }
    return points;
}

}  // namespace

bool clip_segment_to_window(double &ax, double &ay, double &bx, double &by)
{
    clipEnd(ax, ay, bx, by);
    clipEnd(bx, by, ax, ay);
    return inWindowOrOnEdge(ax, ay) && inWindowOrOnEdge(bx, by);
}

void select_in_window(bool overlap, bool wholeObjects, bool cut, int px1, int py1, int px2, int py2)
{
    if (px1 == px2 && py1 == py2)
        return;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    screenToWorldGrid(px1, py1, x1, y1);
    screenToWorldGrid(px2, py2, x2, y2);
    clipWindow = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};

    // Cutting inserts points, after which the index is worked out again:
    // the candidates are taken out of it first.
    for (punkttype *p : windowCandidates(documentSpatialIndex(), cut)) {
        if (!drawn(*p) || !selectable(*p))
            continue;
        if (strictlyInside(p->xp, p->yp))
            setSelected(*p, true);
        if (cut)
            cutAtWindow(*p, overlap);
    }
    if (wholeObjects)
        select_whole_objects(overlap);
    if (textsShown())
        for (txt_type *t = txtFirst; t != nullptr; t = t->next)
            if (drawn(*t) && t->slettet == 0 && strictlyInside(t->xp, t->yp))
                setSelected(*t, true);
    if (cut)
        dataChanged = true;
}

void resetSelection() { clipWindow = {}; }
