#pragma once
// The write side of the GIS exchange (ogrUtil's putShapeFile): the selected
// objects of one object code written as one layer through GDAL/OGR, as
// points, lines, areas or texts, with a fixed set of attribute fields.
//
// Fields, in order: the id (String, the running feature number: 0 for the
// first feature of a new layer, the layer's feature count for the first
// appended one); for points, lines and areas the chosen point number, code,
// code text, origin (String) and height (Real 9.3) fields and one String
// field per info line of the first selected vertex's info block; for texts
// ANGLE, SIZE, JUSTIFICATION and TEXT. A declared width is the documented
// one, or wider when a value written needs more, so no driver cuts a value.
// Appending matches the fields by name, adds those the layer lacks and
// widens those too narrow.
//
// Coordinates: OGR X and Y by the swap and negate choices (gisio/gisaxes.h:
// with the defaults the easting and the northing in every axis order, as the
// import reads them back), Z = zp for the 3D kinds. Lines and areas are gathered from the selected
// vertices of the code in list order: 8 or 9 ends a feature, 6 ends a ring
// of an area; lone points are left out, spline vertices become
// straight-line vertices.
//
// An area's rings are written closed (each ends on its first point) and
// sorted by containment, whatever order they are stored in (ringAreas of
// calc/simplerings.h, which the KML export uses too): a ring inside an
// outer ring is its hole, a ring inside a hole an outer ring again, also
// where they touch; each keeps its vertices in their order. An area of one
// outer ring is a polygon, one of several a multipolygon. A new area layer
// is declared a
// polygon layer, or a multipolygon layer when one of its areas has several
// outer rings (a GeoPackage and a GML schema take a multipolygon only
// then); an area appended to a multipolygon layer is written as a
// multipolygon, also of one polygon.
//
// The data source is made in a temporary folder beside the target
// (appending, and writing a layer into an existing GeoPackage, into a copy
// of the old files, copied a piece at a time through the safe save). GDAL
// writes it through a file system of our own that checks every write's
// count, each flush and the close, since some drivers (GML) never look; the
// dataset's close must end without error, and the layer must read back with
// every feature. Only then are the files moved into place: the old files of
// the data source are renamed aside first and renamed back should a later
// move fail, so a failure keeps them as they were, and the message names
// the system's or GDAL's reason. Old files the new data source lacks go.
// The temporary folder goes in every case. Nothing is held in memory beyond
// what the driver itself holds: the objects are read twice, once for the
// fields' widths and the layer's type, and then each feature is written as
// it is made, in transactions of a bounded number of features, so the
// memory of an export does not grow with its number of features.
//
// Failures show their message in the error window. GUI thread.

#include <QString>

// The layer kinds: points, 3D points, lines, 3D lines, areas, 3D areas, texts.
enum ShapeLayerKind : int {
    slkPoints = 1,
    slkPoints3D = 2,
    slkLines = 7,
    slkLines3D = 8,
    slkAreas = 10,
    slkAreas3D = 11,
    slkTexts = 20,
};

struct ShapeWriteRequest {
    QString code;
    QString dsName;
    QString layerName;
    QString driver;      // "ESRI Shapefile", "GML", "GPKG"
    int epsg = 25832;
    bool append = false;
    int kind = slkPoints;
    bool swapXY = true;
    bool negateFirst = false;
    bool negateSecond = false;
    bool pnrField = false;
    bool codeField = false;
    bool codeTextField = false;
    bool oprField = false;
    bool zField = false;
    bool infoFields = false;
    QString idName = QStringLiteral("OBJNO");
    QString pnrName = QStringLiteral("PNR");
    QString codeName = QStringLiteral("KODE");
    QString codeTextName = QStringLiteral("KTEXT");
    QString oprName = QStringLiteral("OPR");
    QString zName = QStringLiteral("Z");
};

struct ShapeWriteResult {
    bool ok = false;
    int features = 0;
    // The last of what could not be written as it was ("Splines konverteres
    // til rette linier.", ...); empty when everything was. Arcs and circles
    // are written along their outline (engine/outlinepieces.h).
    QString note;
};

ShapeWriteResult putShapeFile(const ShapeWriteRequest &request);

// The layer kind of a code's geometry number (1 points, 2 lines, 3 areas,
// 4 texts) with or without 3D; 0 for any other number.
int shapeLayerKind(int geometryNumber, bool threeD);

// A theme as one file-name component: path separators, control characters
// and characters that file systems refuse become "_", leading dots and
// blanks go; an empty result gives the fallback.
QString safeFileNameComponent(const QString &text, const QString &fallback);
// folder + "/" + the safe name + extension, when that path lies inside the
// folder; empty otherwise.
QString exportPath(const QString &folder, const QString &theme, const QString &fallback, const QString &extension);
