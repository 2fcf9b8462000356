#pragma once
// The KML import: the geometries of a KML file appended to the point list
// with the active code (aktKode): every Point a lone point, every
// LineString a line, every Polygon an area whose inner rings become its
// holes (ring ends 6 first, the outer ring last, ending with 8), the
// members of a MultiGeometry like stand-alone geometries. Names, styles,
// descriptions and folders are not read.
//
// Coordinates are "lon,lat[,h]" tuples in decimal degrees separated by
// white space; 2D pairs are read as pairs (the height is then undefined).
// Each position is converted into the project's system through Meridex
// (engine/geoconversion.h); the repeated closing position of a ring is
// dropped, as the point list closes areas itself. A geometry with a tuple
// that is no position, or one that cannot be converted, is skipped and
// counted.
//
// The file is read with QXmlStreamReader: element names are compared by
// their local name without regard to case; a file with a document type
// declaration, a file larger than kmlMaxFileBytes or one that is not well
// formed is refused (what was appended before the fault stays, and the
// message says so).
//
// GUI thread (appends to the document lists).

#include <QList>
#include <QString>

inline constexpr qint64 kmlMaxFileBytes = 512LL * 1024 * 1024;

struct KmlImportResult {
    bool ok = false;
    QString error;     // empty when the whole file was read
    int points = 0;    // lone points
    int lines = 0;
    int areas = 0;
    int skipped = 0;   // geometries left out
    int vertices = 0;  // points and vertices appended
};

KmlImportResult readKml(const QString &fileName);

// The tuples of a coordinates text as (longitude, latitude, height) with
// the height undefReal for a pair; false when a tuple is no position.
struct KmlPosition {
    double longitude = 0.0, latitude = 0.0, height = 0.0;
};
bool parseKmlCoordinates(const QString &text, QList<KmlPosition> &positions);
