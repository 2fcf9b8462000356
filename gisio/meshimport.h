#pragma once
// Reading a triangle mesh from the lines of an ASCII PLY or a Wavefront OBJ
// file: vertices, vertex colours (PLY, by the header's property names) and
// faces. A face of four corners is a quadrilateral in OBJ and two triangles
// in PLY; faces of five or more corners are fanned into triangles. A face
// that names a vertex the file does not hold is refused with its line
// number, as are lines that hold no numbers where numbers belong. A vertex
// whose easting, northing or height is no value the document can hold (not
// finite, or beyond the coordinate range: core/importedcoordinates.h) is
// left out with every face that uses it, and leftOut names them. Pure:
// the import commands (commands/exchange/solidsmeshimport.cpp) fill the mesh arrays
// (engine/mesharrays.h) from the result. Any thread.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <vector>

struct ImportedMesh {
    std::vector<XYZType> vertices;
    std::vector<RGBType> colors;  // one per vertex, or empty
    std::vector<TriangleType> faces;
    // The Danish message naming the vertices left out and counting the
    // faces left out with them; empty when the file held none.
    QString leftOut;
};

// false with the message in error: "Filen er ikke i PLY-format.",
// "Binært PLY-format er ikke understøttet." or a fault of a numbered line.
bool readPlyMesh(const QStringList &lines, ImportedMesh &mesh, QString &error);
// false with the message of a numbered line in error.
bool readObjMesh(const QStringList &lines, ImportedMesh &mesh, QString &error);

// The readers give the vertices as the file holds them: (easting, northing,
// height), as every outside tool writes a mesh (the program writes none of
// its own). This turns them into the internal frame, where x grows towards
// the west: x = -easting, y = northing, the height as it is; the GIS reader
// and the world files take an easting the same way in every axis order.
void meshToInternalFrame(ImportedMesh &mesh);
