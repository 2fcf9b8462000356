#pragma once
// What the drawing commands of state 2 carry from click to click: the kind
// being drawn (new_type of commandfacets/commandstate.h) with its vertex count and
// geometry digits, the code of the next vertex, where the next point goes,
// and the right-angle lock's reference. It is the drawing's own: the picks
// of state 2's row (CommandRow::picks), which its rows' lambdas hold; the
// band, the keyed vertex and the new vertex on a line reach it through
// drawDraft. GUI thread only.
//
// Other names the texts of the program use for the same things: aktKote
// for defaultZ (params/tyxpar.h), aktRot for curIRot (engine/objectlists.h),
// snapPktnr for snapSamePktnr (core/snapchoices.h), entryX, entryY, entryZ
// for xInput, yInput, zInput (windows/getcoordform.h).

#include "commands/picksequence.h"

#include <QString>

#include <memory>

class CommandContext;
class CommandTable;
struct punkttype;

struct DrawState : PickSequence {
    // The vertex count that completes the object; openEnded: the user ends it.
    int new_max = 0;
    QString poi_kod;    // geometry digit of the ordinary vertices
    QString end_kod;    // geometry digit of the last vertex
    QString save_kod;   // the vertex code when the command started
    QString save_obj;   // the active code to restore after a new vertex on a line
    QString ny_pko;     // the code of the vertex the current pick inserts
    QString vertexKode; // the composed code of the next vertex
    QString newPktnr;   // the number of the next point
    // The point after which the next vertex goes: the tail of the list, or
    // the picked vertex of a new vertex on a line.
    punkttype *insLink = nullptr;
    int newPx = 0, newPy = 0;  // pixel of the vertex inserted last
    // The line string is drawn as separate two-point lines.
    bool splitLines = false;
    // The right-angle lock's reference was taken from the point snapped at
    // the first vertex.
    bool lockRefSet = false;
    // The first vertex of an area or line string drawn under the lock.
    double areaFirstX = 0, areaFirstY = 0;
    // The leg the right-angle lock squares the next vertex to, from
    // (lockFromX, lockFromY) to (lockToX, lockToY): the object's last two
    // vertices, or the neighbour of the point a first vertex snapped to and
    // that vertex.
    double lockFromX = 0, lockFromY = 0;
    double lockToX = 0, lockToY = 0;
    // Where a rotated point stands: its first pick.
    double rotatedX = 0, rotatedY = 0, rotatedZ = 0;
    // The last pick snapped, to a point (snapNode) or to a line.
    bool snapOk = false;
    bool snapToPoint = false;
    punkttype *snapNode = nullptr;
};

inline constexpr int openEnded = 1000;

// The drawing's state in the table: that of state 2's row, made there at
// the first call (and forgotten, as far as it points into the point list,
// whenever the list frees records).
std::shared_ptr<DrawState> drawDraftOf(CommandTable &table);
DrawState &drawDraft(CommandContext &context);
