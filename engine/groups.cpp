/*
 * Works on the group numbers carried by points and texts, and counts them into a table. The table
 * is a snapshot: the routines that assign groups don't update it, so countGroups must run again
 * after them. Apart from setGroupNthObject, which walks the points itself, the routines reach the
 * objects through one shared walk over both lists.
 */
#include "engine/groups.h"

#include "engine/objectlists.h"

#include <algorithm>
#include <unordered_map>

std::vector<GroupPair> groupPairs(1);
int numGroups = 0;

namespace {

template <class Visit>
void forEachLiveObject(Visit visit)
{
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0)
            visit(*p);
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->slettet == 0)
            visit(*t);
}

}  // namespace

void countGroups()
{
    // Counted by hash, not by searching the pairs, so that many groups over
    // a large document stay fast.
    // A standard map, not a QHash: where the memory runs out it throws
    // std::bad_alloc instead of ending the program.
    std::unordered_map<int, int> counts;
    forEachLiveObject([&counts](const auto &object) { ++counts[object.grp]; });
    groupPairs.assign(1, GroupPair{});
    // The map has no useful order, hence the sort below. Groups 3, 0, 3 end as entry 1 {0, 1} and
    // entry 2 {3, 2}, with numGroups 2.
    for (const auto &[group, count] : counts)
        groupPairs.push_back(GroupPair{group, count});
    numGroups = int(groupPairs.size()) - 1;
    if (numGroups > 0)
        sortGroups(1, numGroups);
}

void sortGroups(int lo, int hi)
{
    // Both bounds are inclusive, so hi must be an existing entry; a range of fewer than two
    // entries needs no sorting.
    if (lo < 1 || hi >= int(groupPairs.size()) || lo >= hi)
        return;
    std::sort(groupPairs.begin() + lo, groupPairs.begin() + hi + 1,
              [](const GroupPair &a, const GroupPair &b) { return a.grp < b.grp; });
}

void setGroupSelected(int grp)
{
    forEachLiveObject([grp](auto &object) {
        if (object.selected)
            object.grp = grp;
    });
}

void selectGroup(int grp)
{
    if (grp == 0)
        return;
    forEachLiveObject([grp](auto &object) {
        // Passing over objects already selected keeps them from being counted twice in numSel.
        if (object.grp == grp && !object.selected) {
            object.selected = true;
            ++numSel;
        }
    });
}

void maxGroup(int &n)
{
    n = 0;
    forEachLiveObject([&n](const auto &object) { n = std::max(n, object.grp); });
}

void setGroupNthObject(int grp)
{
    int counter = 0;
    int prevGkod = gkLonePoint;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        // A new object begins at the shown point that follows an ending one, so the test looks at
        // the previous point's digit. Skipped points leave prevGkod as it was.
        if (endsObject(prevGkod))
            ++counter;
        // The counter only grows, so no later point can belong to the object.
        if (counter > curObjNr)
            break;
        prevGkod = p->gkod;
        if (counter == curObjNr)
            p->grp = grp;
    }
}

void resetGroups()
{
    groupPairs.assign(1, GroupPair{});
    numGroups = 0;
}
