#pragma once
// "Flade/&trekanter (3D)" (state 977, "Skær flade/trekanter"): the first
// pick takes the plane of a face, every later pick cuts the triangles and
// quadrilaterals of the picked face's group by it (commands/construction/intersect3d.h
// registers it).

#include "calc/intersect3d.h"

#include <vector>

class CommandContext;
struct punkttype;

// The triangles that take the place of the undeleted faces of three or
// four corners of group grp (runs of vertices of geometry code 1 ending at
// an 8, the closing vertex not counted when it repeats the first) cut by
// the plane, in list order. Faces with a corner without height, or of more
// corners, are left out.
std::vector<Triangle3D> cutGroupFaces(const Plane3D &plane, int grp);

void registerPlaneCut3D(CommandContext &context);
