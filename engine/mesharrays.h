#pragma once
// The triangle mesh read by the mesh imports: vertices, optional vertex
// colours and faces, held beside the point list and drawn by the full
// redraw with the symbology of the mesh's code. The mesh is not part of the
// document lists: undo does not touch it, and new data or a loaded file
// empties it. GUI thread only.

#include "core/records.h"

#include <QString>

#include <vector>

// Vertices, numbered from 0.
extern std::vector<XYZType> meshVertices;
// One colour per vertex, or empty when the mesh has none.
extern std::vector<RGBType> meshColors;
// Faces: vertex numbers from 0; n is -1 for a triangle, else the fourth
// vertex of a quad.
extern std::vector<TriangleType> meshFaces;
// The code whose symbology the map gives the mesh (the active code at the
// import).
extern QString meshCode;

// Empties the three arrays and the code.
void clearMesh();
