#pragma once
// The records in which a survey document is kept: points and line or area
// vertices, texts, info lines, orto references, symbol vertices, view windows
// and the small buffers of meshes and sorting. The lists that link them are
// the object lists' (engine/); the record-line formats are core/'s readers.

#include <QPoint>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The values that stand for "missing" everywhere. Test them with isUndef and
// isUndefInt (core/texthelpers.h), never with ==.
inline constexpr double undefReal = -999.999;
inline constexpr int undefInt = -999;

struct infotype;

// Geometry codes of gkod.
enum GeometryCode : int {
    gkLonePoint = 0,
    gkVertex = 1,
    gkSplineVertex = 2,
    gkArcVertex = 3,
    gkRingEnd = 6,
    gkObjectEnd = 7,
    gkClosedEnd = 8,
    gkOpenEnd = 9,
};

// One point of the point list: a lone point or one vertex of a line, area,
// spline, circle or arc. Plane positions are internal: xp grows towards the
// west, yp towards the north.
//
// A million points are common, so the record is kept small: the rarely given
// rval1 to rval4 live in a table (core/pointvalues.h), and the colour, line
// style and line width a point draws with are those of its code-table row
// (pointStyle, engine/symbology.h), not copies. The fields up to `selected`
// are what an undo snapshot compares, byte for byte (punktComparedBytes):
// they lie side by side without padding. Those from `selected` on are the
// selection and what each full redraw works out again.
struct punkttype {
    QString pktnr;               // point number (a name)
    QString pkode;               // object code followed by the geometry digits
    QString oprind;              // origin text; empty when not given
    double xp = 0.0, yp = 0.0;
    double zp = undefReal;
    infotype *info = nullptr;    // first line of the attached info block
    punkttype *next = nullptr;
    int codeTableIdx = 0;        // row of the code table that gives the symbology
    int bloknr = 0;              // quad key of the position; 0 until computed
    int slettet = 0;             // 0 live; else the delete level that deleted it
    int iRot = 0;                // symbol rotation in tenths of a degree
    int grp = 0;                 // group number; 0 none
    int photoIdx = 0;            // attached photo; 0 or less none
    int valuesIdx = 0;           // place of rval1 to rval4 (core/pointvalues.h)
    std::int8_t gkod = gkLonePoint;  // geometry code derived from pkode
    bool vis = true;             // code switched on and not deleted
    bool orto = false;           // position comes from an ortotype record
    bool plotramme = false;      // belongs to the print frame

    bool selected = false;
    bool scaleOK = true;         // inside the scale range of its code
    bool inside = false;         // set by the redraw
    int xs = 0, ys = 0;          // screen position, set by each full redraw
    int objekt = 0;              // object number, counted by the redraw
    punkttype *prev = nullptr;
};

// The leading bytes of a point that an undo snapshot compares.
inline constexpr std::size_t punktComparedBytes =
    3 * sizeof(QString) + 3 * sizeof(double) + 2 * sizeof(void *) + 7 * sizeof(int) + sizeof(std::int8_t) +
    3 * sizeof(bool);
static_assert(std::is_standard_layout_v<punkttype> && offsetof(punkttype, selected) == punktComparedBytes,
              "the compared fields of a point lie side by side, without padding");
static_assert(sizeof(punkttype) == 168);

// Four screen points, the corners of a drawn text.
using point4Type = std::array<QPoint, 4>;

// One text object of the text list.
struct txt_type {
    QString pkode;               // selects colour, font and box style
    double xp = 0.0, yp = 0.0;
    double zp = undefReal;
    int pcolor = 0;
    double rot = 0.0;
    int size = 100;              // 100 when a record line gives none or <= 0
    int just = 0;                // justification code
    int textboks = 0;            // box style from the code table
    int codeTableIdx = 0;
    QString txt;
    bool selected = false;
    bool vis = true;
    bool scaleOK = true;
    bool plotramme = false;
    int bloknr = 0;
    int quadniv = 0;
    infotype *info = nullptr;
    QString font;                // font name from the code and font tables
    int slettet = 0;
    int grp = 0;
    point4Type txtExtend{};      // screen corners of the drawn text
    txt_type *next = nullptr;
};

// One info line, kept whole as read. A block runs from a line whose seqStart
// is true up to the next such line; objects point to its first line.
struct infotype {
    int infoType = 0;            // record type of the line as read
    QString info;                // the whole record line
    bool seqStart = false;
    infotype *undoP = nullptr;   // copy made while an undo snapshot is taken
    infotype *next = nullptr;
};

// Ties an orto point to the two base points of its base line, by point number.
struct ortotype {
    QString pnr1;
    QString pnr2;
    QString pnr;
    ortotype *next = nullptr;
};

// One vertex of a symbol definition or of a character of the vector font.
struct symbtype {
    QString pkode;
    int gkod = 0;
    double xp = 0.0, yp = 0.0, zp = 0.0;
    symbtype *next = nullptr;
};

// One view window in internal coordinates, rotation in degrees.
struct view_type {
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    double rot = 0.0;
};

// One entry of the object vertex and stroke buffers.
struct coord_type {
    QString pktnr;
    int irot = 0;                // rotation in tenths of a degree
    int kod = 0;                 // geometry code
    double xp = 0.0, yp = 0.0, zp = 0.0;
    double afs = 0.0, afs3d = 0.0;  // plane and space length to the next entry
    double mx = 0.0, my = 0.0;      // unit direction of that segment
    double tx = 0.0, ty = 0.0;      // tangent direction
};

// One row of the sort of record lines in the text editor.
struct pktArrType {
    QString pktnr, pkode, oprind;
    double xp = 0.0, yp = 0.0, zp = 0.0;
    int idx = 0, pnrlen = 0, pkolen = 0;
    double pnrdbl = 0.0;         // numeric sort key
};

// Triangle meshes: a vertex, its colour, and a face (n is the fourth vertex
// of a quadrilateral, or -1 for a triangle).
struct XYZType {
    double x = 0.0, y = 0.0, z = 0.0;
};
struct RGBType {
    double r = 0.0, g = 0.0, b = 0.0;
};
struct TriangleType {
    int i = 0, j = 0, k = 0, n = -1;
};
