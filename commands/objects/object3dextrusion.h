#pragma once
// The 3D body of one object for "3D objekt": every straight edge becomes a
// wall face of four vertices between the edge and its raised copy, a lone
// point becomes a vertical two-point line, and on request a raised copy of
// the whole object is its top. Pure geometry on copies of the vertices; the
// command (commands/objects/object3d.cpp) appends the result. Heights may be
// undefined (undefReal): a relative raise of an undefined height, and a
// height read from an origin text that holds no number, stay undefined.

#include <QString>

#include <vector>

// One shown vertex of the picked object, in list order.
struct ExtrusionVertex {
    QString pktnr;
    QString oprind;
    double x = 0.0, y = 0.0, z = 0.0;
    int gkod = 0;
};

// The choices of the dialog "3D objekt".
enum class ExtrusionMethod : int {
    Absolute = 0,            // "Absolut": every raised vertex at height h
    Relative = 1,            // "Relativ": raised by h
    AbsoluteFromOrigin = 2,  // "Absolut (fra opr)": at the origin text's height
    RelativeFromOrigin = 3,  // "Relativ (fra opr)": raised by the origin text's value
    Orthogonal = 4,          // "Ortogonal": moved by h along the object's plane normal
};

struct ExtrusionSettings {
    ExtrusionMethod method = ExtrusionMethod::Absolute;
    double h = 10.0;       // "Afstand / Z"
    bool makeTop = false;  // "Generér top på flade-objekter"
};

// Heights are absolute for "Absolut" and "Absolut (fra opr)".
bool extrusionHeightsAbsolute(ExtrusionMethod method);

// One point to be made: the number of its vertex with a suffix (".1" to
// ".4", ".T") and its geometry digit.
struct ExtrudedPoint {
    QString pktnr;
    double x = 0.0, y = 0.0, z = 0.0;
    int digit = 0;
};

// The points of the body in the order they are appended. Wall faces and
// top need a normal under "Ortogonal": an object without an end vertex
// (8 or 9), or whose last three vertices give no plane (coinciding or in
// one line), gets only the vertical lines of its lone points.
std::vector<ExtrudedPoint> extrudeObject(const std::vector<ExtrusionVertex> &object,
                                         const ExtrusionSettings &settings);
