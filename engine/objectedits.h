#pragma once
// The list work of the map's direct editing commands (delete, move, copy
// and rotate a picked point, object, text or group): which records a pick
// stands for, and how they are moved, turned, copied or deleted. The
// commands (commands/objects/movecommands.h names their files) take the
// undo snapshot and redraw; these routines only change the lists, and tell
// the spatial index when they moved points in place. Map coordinates in the
// internal frame. GUI thread only.

#include "engine/objectlists.h"

#include <cstddef>
#include <vector>

namespace platform {
class WorkProgress;
}
struct punkttype;
struct txt_type;

// The first live vertex of the object that vertex belongs to: walking back
// over live points until one whose predecessor ends an object (geometry
// code 0, 8 or 9) or the head of the list.
punkttype *objectStart(punkttype *vertex);
// The live points of the object that begins at start, up to and including
// the vertex that ends it (0, 8 or 9) or the list's last point.
std::vector<punkttype *> objectPoints(punkttype *start);
// Reverses the run of records from first to last (last after first in the
// list) in place: the records are linked the other way round, so numbers,
// codes and info lines stay with their positions, and first and last swap
// their geometry digits (the start takes the end digit). "Vend liniefølge"
// (reverseObject) and "Vend linier" reverse a line this way.
void reverseVertexRun(punkttype *first, punkttype *last);
// The live points and texts of group grp (nothing for group 0).
std::vector<punkttype *> groupPoints(int grp);
std::vector<txt_type *> groupTexts(int grp);

// A point whose position other points share: it is shown, live, not orto,
// and its code can be snapped to.
bool snapsWhenMoved(const punkttype *p);
// The points that snapsWhenMoved and lie within 0.01 of (x, y) in the plane
// (a squared distance below 1e-4), other than those in exclude. From the
// spatial index; ask before anything moves.
std::vector<punkttype *> coincidentPoints(double x, double y, const std::vector<punkttype *> &exclude);

// Moves the points by (dx, dy), and by dz those with a height when moveZ.
void movePoints(const std::vector<punkttype *> &points, double dx, double dy, double dz, bool moveZ);
void moveTexts(const std::vector<txt_type *> &texts, double dx, double dy);
// Turns the points about (cx, cy) by angle (radians, from the first axis
// towards the second), each keeping its distance from the centre.
void rotatePoints(const std::vector<punkttype *> &points, double cx, double cy, double angle);
// Turns the texts' anchors the same way; their own rotation (degrees)
// decreases by the angle in degrees.
void rotateTexts(const std::vector<txt_type *> &texts, double cx, double cy, double angle);

// Copies the points, in their order, to the end of the point list moved by
// (dx, dy), their heights by dz when moveZ: each copy gets the next free
// number after the last point, the source's code, geometry and rotation
// (the last copy's rotation becomes the active one, curIRot), the current
// origin (getOprind) and the active group aktGrp. Only shown sources are
// copied. Returns the copies.
std::vector<punkttype *> copyPoints(const std::vector<punkttype *> &points, double dx, double dy, double dz,
                                    bool moveZ);
// "Kopier valgte": a copy of every selected text and point that is not
// deleted, every field as it is (number, code, origin, info line, group,
// rotation), at the end of its list, moved by the offset (texts in the
// plane only); the copies are selected in place of their sources, numSel
// as it was. Copies that lie side by side, made in blocks of points
// (appendPktCopies), each an end appended for the spatial index. With a
// progress each block is reported (units: the texts and points to copy)
// and false returned once the user stopped it: the copies made so far
// stay for the caller's rollback to take back. Where the memory runs
// short, std::bad_alloc.
bool copySelectionBy(const PktCopyOffset &offset, platform::WorkProgress *progress = nullptr);
// The points "Kopier valgte" copies in one block between two looks of its
// progress.
inline constexpr std::size_t selectionCopyBlock = std::size_t(1) << 18;
// Appends a copy of each text moved by (dx, dy), in the active group.
std::vector<txt_type *> copyTexts(const std::vector<txt_type *> &texts, double dx, double dy);

// Deletes the points and texts as one delete action (one level of
// "&Fortryd slet").
void deleteAll(const std::vector<punkttype *> &points, const std::vector<txt_type *> &texts);
