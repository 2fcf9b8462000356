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
// that is no position (not two or three numbers), or one that cannot be
// converted, is skipped and counted. A longitude beyond +-180, a latitude
// beyond +-90, or a value that is no finite number, leaves its position
// out; a height that is no coordinate the document can hold
// (core/importedcoordinates.h) makes the point one without a height. A
// line keeps its other positions while two are left, a ring while three
// are, else it is left out; outside names them by their lines.
//
// The file is read with the XML tokenizer (gisio/xmltokenizer.h), a block
// at a time, and the text of coordinates is read tuple by tuple as it
// stands: element names are compared by their local name without regard to
// case. Refused: a file with a document type declaration, a file larger
// than kmlMaxFileBytes, one that is not well formed (what was appended
// before the fault stays, and the message says so). Refused whole, with
// nothing of it left in the document (refused set): a file with an element
// whose text, or whose tag, is larger than kmlMaxTextBytes (the message
// names the file and the element), and a file there is not memory enough
// to import.
//
// GUI thread (appends to the document lists).

#include <QList>
#include <QString>

inline constexpr qint64 kmlMaxFileBytes = 512LL * 1024 * 1024;
// The most bytes the text of one element may take, as for GML: some 1.5
// million positions of full precision with heights.
inline constexpr qsizetype kmlMaxTextBytes = 64LL * 1024 * 1024;

struct KmlImportResult {
    bool ok = false;
    QString error;     // empty when the whole file was read
    int points = 0;    // lone points
    int lines = 0;
    int areas = 0;
    int skipped = 0;   // geometries left out
    int vertices = 0;  // points and vertices appended
    bool refused = false;  // refused whole: the document is as before
    QString outside;   // positions and heights left out, by line; empty for none
};

KmlImportResult readKml(const QString &fileName);
