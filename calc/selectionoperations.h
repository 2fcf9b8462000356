#pragma once
// Mirroring, scaling and moving the whole selection, and copying it in a
// regular array: the selected points (orto points excepted, whose position
// follows their base line) and the selected texts. None of these takes the
// undo step or redraws; the commands do. Internal plane coordinates.
// GUI thread only.

#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace platform {
class WorkProgress;
}

// The mirror image of p in the line through a and b; p itself when a and b
// coincide (within 1e-6).
QPointF mirroredPosition(QPointF p, QPointF a, QPointF b);

// Mirrors every selected point and text in the line through (x1, y1) and
// (x2, y2); heights and the texts' rotations stay. Marks the data changed.
// The line's points must not coincide (the command refuses that).
void mirror_selected(double x1, double y1, double x2, double y2);

// Scales the selection about (cx, cy, cz): x by fx, y by fy and, where a
// point has a height, the height by fz (an undefined height stays
// undefined). A text's size (whole points) becomes size·fy rounded. Nothing
// selected: noPointsSelected() and false.
bool scale_selected(double cx, double cy, double cz, double fx, double fy, double fz);

// Moves the selection by (dx, dy) and the heights of the points that have
// one by dz; texts keep their height. Marks the data changed.
void move_selected(double dx, double dy, double dz);

// nx × ny × nz instances of the selection, the selection itself the first,
// at the offsets (i·dx, j·dy, k·dz) (i < nx, j < ny, k < nz); the copies are
// appended, and the selection ends on the last copy. A count below 1 counts
// as 1; 1 × 1 × 1 copies nothing. The selection is read once and each copy
// made from it, so the work grows with the copies made. The progress (if
// any) hears of each copy in records; when it says stop, the routine
// returns at once with complete false and the copies made so far in the
// lists (the caller puts the document back, engine/longwork.h).
struct MatrixCopyResult {
    bool complete = false;
    // The records read and made: the document once, then each copy's.
    qint64 recordsVisited = 0;
};
MatrixCopyResult matrix_selected(int nx, int ny, int nz, double dx, double dy, double dz,
                                 platform::WorkProgress *progress = nullptr);

// The points and texts that matrix_selected would make of the selection:
// (nx·ny·nz − 1) times the selected points and texts.
qint64 matrixCopyRecords(int nx, int ny, int nz);

