#pragma once
// Triangle objects of the point list and indexed meshes: the triangles
// and quadrilaterals of a group as vertex and face arrays (coincident
// corners merged) for the simplification, and faces back as triangle
// objects; the imported mesh (engine/mesharrays.h) as triangle,
// quadrilateral and point objects. The callers take the undo snapshot and
// redraw. GUI thread only.

#include "terrain/meshsimplify.h"

namespace platform {
class WorkProgress;
}

// Single precision holds projected coordinates (millions of metres) only
// to about half a metre: the float vertices are taken relative to an origin
// near the mesh (its first corner, in whole units).
struct MeshOrigin {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The faces of the closed objects of the group among the live points (not
// deleted, not orto), walked in list order: an object's last vertex (code
// 8) v with the corners before it, newest first, p1, p2, p3, p4 gives the
// face (p2, p1, v), and a second face (v, p3, p2) when the object has a
// fourth corner that is not v itself. Corners within 0.01 in space of a
// corner stored before are that vertex; vertices are 32-bit floats,
// relative to *origin when one is given (which receives the origin).
void toTriangles(int group, TFaces &faces, TVertices &vertices, MeshOrigin *origin = nullptr);

// One triangle object per face, appended in face order: corners 1 and 2
// coded makeKode(aktKode, "1", "0"), corner 3 "8", numbered on from the
// last point. aktGrp becomes group and stays so. Faces that name a
// vertex the array does not hold are passed over.
// Vertices are relative to origin. With a progress, each face is a unit of
// it; false when it stopped the work (the faces before stay appended).
bool addMeshTriangles(int group, const TFaces &faces, const TVertices &vertices, const MeshOrigin &origin = {},
                      platform::WorkProgress *progress = nullptr);

// "Simplificér" on a group: asks "Indtast faktor" (2; the mesh is reduced
// to (faces - 1) div factor), simplifies, asks "Indtast gruppenr. for nye
// trekanter" (the highest group in use + 1) and appends the result there.
// The group's own triangles stay. A cancelled question changes nothing; a
// factor outside 1 to (faces - 1) div 4 (at least 1), beyond which nothing
// is simplified, is refused by the field's name. The simplification and the
// new triangles show their progress; stopped with "Afbryd", the document
// and the active group are as they were.
void simplifyTriangles(int group);

// One object per face of the imported mesh in the active code: a triangle
// (addTriangle) or a closed quadrilateral (addQuad). Faces that name a
// vertex the mesh does not hold are passed over.
void facesToObjects();

// One lone point in the active code per vertex of the imported mesh; when
// there is one colour per vertex, the point carries it in rval1 to rval3.
void verticesToPkts();
