#pragma once
// The GML import (GML 2 and 3, CityGML, WFS GetFeature answers): the
// geometries of a GML file appended to the point list as lone points, lines
// and areas, with the feature attributes and property values as info lines
// of type 80 before them. The file is walked once, a block at a time, with
// the XML tokenizer (gisio/xmltokenizer.h) by the local names of its
// elements (prefixes and namespaces play no part, no schema is read);
// coordinates are taken in the file's axis order and not transformed: first
// value east (xp = -first), second north. Info lines and point numbers of
// Latin-1 have their characters packed side by side (core/textarena.h).
//
// Features: with the type name "-" the whole file is read with the active
// code; otherwise an element whose upper-cased local name occurs in the
// upper-cased type name starts a feature, coded by the code table's feature
// (findFeatureKode), else by its name cut to kodeLength characters (with
// featureNameToCode), else by the request's code.
//
// Rings: every ring of a polygon becomes a closed area of its own (a hole
// is an area of the polygon's code, not a hole of it); the repeated closing
// position is dropped. A point whose values cannot be read is skipped and
// counted; the values of a line or ring stop at the first tuple that cannot
// be read. Values are read as the point file's fields are (digit by digit),
// and in the forms they cannot take (exponents, "inf", "nan") as numbers
// too: a value that is no coordinate the document can hold
// (core/importedcoordinates.h) leaves its position out (a line keeps its
// other vertices while two are left, a ring while three are), or makes the
// point one without a height; outside names them by their lines.
//
// The 3D material table (CityGML textures): every polygon gets a code of its
// own (100, 101, ...); a polygon whose id is the target of a parameterized
// texture (app:target uri="#id" after an app:imageURI) gets a row naming
// the picture. At most gmlMaterialRows rows: further matches are refused
// and counted.
//
// Refused: a file with a document type declaration, a file larger than
// gmlMaxFileBytes, one that is not well formed (what was appended before
// the fault stays; the message says so). Refused whole, with nothing of it
// left in the document (refused set): a file with an element whose text,
// or whose tag, is larger than gmlMaxTextBytes (the message names the file
// and the element), and a file there is not memory enough to import.
//
// GUI thread (appends to the document lists).

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

inline constexpr qint64 gmlMaxFileBytes = 1024LL * 1024 * 1024;
inline constexpr int gmlMaterialRows = 1024;
// The most bytes the text of one element may take: the coordinates of a
// ring of a million vertices take some 40 MB.
inline constexpr qsizetype gmlMaxTextBytes = 64LL * 1024 * 1024;

struct GmlReadRequest {
    QString fileName;
    QString typeName = QStringLiteral("-");
    QString kode = QStringLiteral("-");
    bool d3 = true;                  // tuples of three values; false: two, height aktKote
    bool featureNameToCode = true;
    bool make3DCodeTable = false;
    bool fromWfs = false;            // keep the origin the caller gives in wfsOrigin
    QString wfsOrigin;
    // Hears now and then how many bytes of the file are read; false stops
    // the import there (what was appended stays for the caller to put
    // back) with stopped set in the result.
    std::function<bool(qint64 read, qint64 size)> progress;
};

// One row of the 3D material table: a PLANE material of one polygon code.
struct Material3dRow {
    QString code;
    QString file;  // the texture picture's file name, without folder
};

struct GmlReadResult {
    bool ok = false;
    QString error;             // empty when the whole file was read
    int count = 0;             // points and vertices appended
    int skippedPoints = 0;     // points whose values could not be read
    int holes = 0;             // inner rings made areas of their own
    int refusedTextures = 0;   // texture matches beyond the table's rows
    bool stopped = false;      // the progress said stop
    bool refused = false;      // refused whole: the document is as before
    bool noMemory = false;     // refused so, because the memory ran short
    QString outside;           // positions and heights left out, by line; empty for none
    QList<Material3dRow> materials;
};

GmlReadResult getGMLFile(const GmlReadRequest &request);

// The lines of the 3D code table, one 3D material line per row.
QStringList material3dLines(const QList<Material3dRow> &rows);
// Writes them (Windows-1252, CR LF, atomically); false with error set.
bool write3DCodeTable(const QString &fileName, const QList<Material3dRow> &rows, QString &error);

// The message after an import: counts, skipped points, positions and heights
// left out, holes and refused textures.
QString gmlImportSummary(const GmlReadResult &result);

// Why a read that appended nothing did not (for nothingReadMessage,
// core/nothingread.h): the file's fault or the service's words, the points
// or positions left out, or that the file holds no geometry (of the theme,
// when one was asked for).
QString gmlNothingReason(const GmlReadResult &result, const QString &typeName);
