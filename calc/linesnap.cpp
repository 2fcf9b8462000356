#include "calc/linesnap.h"

#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <vector>

namespace {

bool takesPartInSnap(const punkttype *p) { return p->selected && isLivePoint(*p); }

bool endsSnapObject(int gkod) { return endsObject(gkod) || gkod == gkObjectEnd; }

// The object's vertices hold node.
bool ownVertex(const std::vector<punkttype *> &line, const punkttype *node)
{
    return std::find(line.begin(), line.end(), node) != line.end();
}

// The last vertex of the line touches a point, or with snapping to lines a
// line, of another object within snapDist.
bool endTouchesOther(punkttype *end, const std::vector<punkttype *> &line)
{
    punkttype *node = nullptr;
    double x = 0, y = 0, z = 0;
    bool ok = false;
    if (snapPkts) {
        snapPkt(end, node, x, y, z, true, false, ok);  // a point on the end counts too
        if (ok && !ownVertex(line, node))
            return true;
    }
    snapPkt(end, node, x, y, z, false, false, ok);
    return ok && !ownVertex(line, node);
}

// The object that begins at start is a line: it ends with code 9.
bool endsOpen(punkttype *start)
{
    const std::vector<punkttype *> points = objectPoints(start);
    return !points.empty() && points.back()->gkod == gkOpenEnd;
}

}  // namespace

int snap_selected()
{
    snapDist2 = snapDist * snapDist;
    int moved = 0;
    int previous = gkOpenEnd;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (!takesPartInSnap(p))
            continue;
        const bool lineStart = p->gkod == gkVertex && endsSnapObject(previous) && endsOpen(p);
        previous = p->gkod;
        if (!lineStart && p->gkod != gkOpenEnd && p->gkod != gkLonePoint)
            continue;
        punkttype *node = nullptr;
        double x = p->xp, y = p->yp, z = p->zp;
        bool ok = false;
        snapPkt(p, node, x, y, z, false, true, ok);
        if (!ok)
            continue;
        p->xp = x;
        p->yp = y;
        p->zp = z;
        notePointListChanged();  // the next snap asks the index about the new position
        ++moved;
    }
    if (moved > 0)
        dataChanged = true;
    return moved;
}

int reverse_selected_lines()
{
    snapDist2 = snapDist * snapDist;
    // The ends first: reversing relinks the list.
    std::vector<punkttype *> ends;
    int previous = gkOpenEnd;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (!takesPartInSnap(p))
            continue;
        if (p->gkod == gkOpenEnd && previous == gkVertex)
            ends.push_back(p);
        previous = p->gkod;
    }
    int reversed = 0;
    for (punkttype *end : ends) {
        punkttype *start = objectStart(end);
        const std::vector<punkttype *> line = objectPoints(start);
        if (line.size() < 2 || line.back() != end)
            continue;
        const bool straightAndSelected = std::all_of(line.begin(), line.end() - 1, [](const punkttype *p) {
            return p->gkod == gkVertex && p->selected;
        });
        if (!straightAndSelected || !endTouchesOther(end, line))
            continue;
        reverseVertexRun(start, end);
        ++reversed;
    }
    if (reversed > 0)
        dataChanged = true;
    return reversed;
}
