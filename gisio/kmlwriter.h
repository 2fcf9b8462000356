#pragma once
// The KML export: the selected lone points, lines and areas of the point
// list as one KML 2.2 document (UTF-8, CR LF) for a virtual-globe viewer.
// Points become Point placemarks, lines LineString placemarks and areas
// Polygon placemarks with their holes, an area of several outer rings a
// MultiGeometry of a Polygon for each (the rings sorted by containment as
// the GIS export sorts them, calc/simplerings.h: whichever order they are
// keyed in, a ring inside an outer ring is its hole); each carries the
// code table's colours, a name and a description. Arcs and circles (arc vertices, code
// 3) are written as their shape, stroked with chords at most 1 cm inside the
// curve (at most 3600 chords to a whole circle). Optional: a screen overlay, a Region,
// a LookAt camera, one Folder per code-table row and one GroundOverlay per
// visible background picture.
//
// Positions: KML coordinates are "lon,lat[,h]" in decimal degrees. A data
// model position (xp, yp) is the project position (north yp, east -xp),
// converted to EPSG 4326 through the Meridex library (engine/geoconversion.h).
//
// Every text written (names, codes, origins, info lines, file references)
// is XML-escaped; picture addresses in descriptions are percent-encoded and
// only http, https and file addresses are taken. The file is written beside
// the target through the safe save (platform/atomicfile.h) and moved into
// place only when every byte was written; otherwise the old file stays and
// the error names the system's reason.
//
// GUI thread (reads the document lists and the code table).

#include <QString>

struct KmlBounds {
    double north = 90.0, south = -90.0, east = 180.0, west = -180.0;
    bool any = false;  // false: no item, the box is the whole globe
};

struct KmlExportOptions {
    QString fileName;
    QString docName;
    int altitudeMode = 0;       // 0 on the ground, 1 absolute heights, 2 extruded
    double objectHeight = 3.5;  // line and area heights when extruded
    int descriptionKind = 0;    // 0 point number, 1 code, 2 info lines, 3 info lines as pictures
    int nameKind = 0;           // 0 none, 1 point number, 2 code, 3 origin, 4 height
    QString minLodPixels = QStringLiteral("128");
    QString screenOverlayHref;
    QString iconHref;
    bool groundOverlays = false;
    bool codeFolders = false;
    bool lookAt = false;
    bool screenOverlay = false;
    double camX = 0.0, camY = 0.0, camAltitude = 0.0, camRange = 1000.0;
    int camTilt = 0, camHeading = 0;
    bool region = false;
};

struct KmlExportResult {
    bool ok = false;
    QString error;       // why nothing was written
    KmlBounds bounds;
    int placemarks = 0;
    int unfinished = 0;  // lines and areas without their end vertex, left out
};

// The default point icon.
QString defaultKmlIconHref();

// Writes the document. Fails, writing nothing, when the project's system
// cannot be converted to geographic coordinates or the file cannot be saved.
KmlExportResult writeKml(const KmlExportOptions &options);

// The KML colour (aabbggrr) of a colour number of the code table; "no
// colour" is fully transparent.
QString kmlColor(int colorNumber);

// A number in the general format: at most 15 significant digits, "." as
// separator, an exponent written "E-6" only where fixed notation would not do.
QString kmlNumber(double value);

// Longitude and latitude in degrees of a data-model position; false when it
// cannot be converted.
bool toGeographic(double x, double y, double &longitude, double &latitude);

// Text escaped for XML content and attribute values.
QString xmlEscaped(const QString &text);

// An address for an img src: http, https or file addresses and local paths,
// percent-encoded; empty for anything else.
QString safeImageSource(const QString &text);
