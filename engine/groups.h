#pragma once
// Groups of points and texts: every point and text carries a group number
// grp, 0 meaning none. These routines serve the group commands of the main
// window and the commands that put generated objects into a new group.
// Deleted objects are never counted, changed or selected. GUI thread only.

#include <vector>

struct GroupPair {
    int grp = 0;
    int count = 0;
};

// Filled by countGroups: entries 1 to numGroups (entry 0 unused), ascending
// by group number. The table grows with the number of groups in use.
extern std::vector<GroupPair> groupPairs;
extern int numGroups;

// Every group number in use (0 included) and how many live points and texts
// carry it.
void countGroups();
// Sorts groupPairs lo to hi by group number.
void sortGroups(int lo, int hi);
// Gives grp to every selected live point and text (0 takes them out of
// their group).
void setGroupSelected(int grp);
// Selects every live point and text of group grp (nothing for 0) and counts
// the newly selected ones into numSel.
void selectGroup(int grp);
// The highest group number of the live objects; 0 when none is above 0.
void maxGroup(int &n);
// Gives grp to the shown points of object curObjNr (engine/objectlists.h);
// hidden and out-of-scale points keep their group.
void setGroupNthObject(int grp);

// Table empty. For tests.
void resetGroups();
