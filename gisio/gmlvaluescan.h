#pragma once
// The coordinate texts of a GML file that GDAL's GML reader cannot tell
// from a 0: it reads a value such as "nan", "inf" or "-infinity" as 0 (or
// -0), so that a point written "nan 6200000" would land at easting 0, a
// position as real as any other. The scan walks the file once (a stream,
// any size) and keeps, for each feature whose coordinates hold a value
// that is not finite, what its texts say; the GIS import then leaves those
// positions out and names them (gisio/ogrreader.cpp).
//
// A feature is an element inside featureMember, featureMembers or member,
// named by its local name as GDAL names its layer; its values are those of
// its pos, posList, coordinates and X, Y, Z elements of the GML namespace,
// in the file's order, without those of boundedBy. A file with a document type declaration, or
// one that is not well formed, gives what was scanned before it.

#include <QString>

#include <unordered_map>
#include <utility>
#include <vector>

struct GmlScannedFeature {
    // Its place among the features of its layer, from 0, and its gml:id
    // (or fid), empty when it has none.
    qint64 ordinal = 0;
    QString id;
    // Every coordinate value as readOutsideNumber (core/importedcoordinates.h)
    // reads it, NaN for a text that is no number at all.
    std::vector<double> values;
    // The texts of the values that are not finite, by index into values.
    std::vector<std::pair<std::size_t, QString>> texts;
};

// The features with a value that is not finite, by layer, in the file's
// order. A standard map, not a QHash: Qt grows its hash inside an insertion
// that may not throw, so that where the memory runs out there the program
// would end; this one throws std::bad_alloc, which the import's refusal
// takes.
using GmlValueScan = std::unordered_map<QString, std::vector<GmlScannedFeature>>;

GmlValueScan scanGmlValues(const QString &fileName);
