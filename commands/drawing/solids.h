#pragma once
// The 3D solids of the drawing menus and the mesh commands:
//   "&Kasse (b,l,h)" (942), "&Pyramide (b,l,h)" (943), "Kugle" (945),
//   "Spiral" (946), "&Cylinder" (952)           commands/drawing/solidsplace.cpp
//   "Kasse (3 pkt)", "Pyramide (3 pkt)", "Kugle (4 pkt)", "Tilfældige
//   punkter i kasse (3 pkt)" (state 12, sub-states 26 to 29)
//                                               commands/drawing/solidspicked.cpp
//   "&Omfangs-objekt" (the convex hull of the selected points)
//                                               commands/drawing/hullcommand.cpp
//   "Omdrejnings-objekt" (950, the selection turned about a picked axis,
//   leaving the swept faces)                    commands/drawing/solidsrevolution.cpp
//   "Tr&iangulér" (951, ear clipping of a picked outline)
//                                               commands/objects/triangulatecommand.cpp
//   "&Ply 3D - Beta", "&Obj 3D - Beta"          commands/exchange/solidsmeshimport.cpp
// Each solid is one new group (the highest in use + 1; the active group is
// 0 afterwards) of faces in the active code (calc/solids.h). GUI thread
// only.

#include "calc/solids.h"
#include "commands/pick3d.h"

#include <QString>

#include <optional>
#include <utility>

namespace platform {
class WorkProgress;
}

class CommandContext;
struct MapEvent;

void registerSolidsPlacement(CommandContext &context);
void registerSolidsPicked(CommandContext &context);
void registerHullCommand(CommandContext &context);
void registerSolidsRevolution(CommandContext &context);

// The faces as closed triangles and quadrilaterals of the active code, in
// one new group.
void appendSolidFaces(const std::vector<SolidFace> &faces);
// The points as lone points of the active code, in one new group. The
// progress (if any) hears of each point; false when it said stop (the
// points made so far stay for the caller to put back).
bool appendSolidPoints(const std::vector<XYZType> &points, platform::WorkProgress *progress = nullptr);
