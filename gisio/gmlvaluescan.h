#pragma once
// The coordinate texts of a GML file that GDAL's GML reader cannot tell
// from a 0: it reads a value such as "nan", "inf" or "-infinity" as 0 (or
// -0), so that a point written "nan 6200000" would land at easting 0, a
// position as real as any other. The scan walks the file once (a stream,
// any size) and keeps every such text with its line, and for each feature
// that holds one what all its coordinate texts say; the GIS import ties
// them to GDAL's features and vertices, or refuses the file
// (gisio/gmlvaluetie.h).
//
// A feature is an element inside featureMember, featureMembers, member or
// cityObjectMember, named by its local name; its values are grouped by its
// properties (the elements right inside it), each group those of its pos,
// posList, coordinates (with their cs, ts and decimal), lowerCorner,
// upperCorner and coord's X, Y and Z elements in the file's order, in any
// namespace or none. A text of no number outside every feature is loose,
// unless it lies in a boundedBy, which GDAL makes no vertex of. A file the
// scan cannot read to its end says where it stopped; an XML declaration of
// a version other than 1.0 ("2.0") is read as GDAL's parser reads it, as
// any other.

#include <QHashFunctions>  // std::hash of QString
#include <QString>

#include <string_view>
#include <unordered_map>
#include <vector>

// A coordinate text of the file that is no finite number.
struct GmlNoNumber {
    std::size_t index = 0;  // into its group's values
    QString text;           // as the file writes it (cut for the message)
    qint64 line = 0;
    double gdalReads = 0.0;  // the number GDAL makes of it (gdalCoordinateValue)
};

// The number GDAL's GML reader makes of a coordinate text: the longest
// start of it that is a decimal number (a sign, digits with a decimal
// point, an exponent of at least one digit), 0 (with its sign) where no
// digit starts it. So "1e" and "1d5" read 1, "1.5.5" 1.5, "nan", "inf" and
// "abc" 0, "-infinity" -0 and "1e400" an infinity.
double gdalCoordinateValue(std::string_view text);

// The values of one property of a feature.
struct GmlValueGroup {
    // Every coordinate value as readOutsideNumber (core/importedcoordinates.h)
    // reads it, NaN for a text that is no number at all.
    std::vector<double> values;
    std::vector<GmlNoNumber> texts;
};

struct GmlScannedFeature {
    // Its place among the features of its name, from 0, and its gml:id
    // (or fid), empty when it has none.
    qint64 ordinal = 0;
    QString id;
    std::vector<GmlValueGroup> groups;
};

// Standard maps, not QHash: Qt grows its hash inside an insertion that may
// not throw, so that where the memory runs out there the program would
// end; these throw std::bad_alloc, which the import's refusal takes.
struct GmlValueScan {
    // The features with a text of no number, by their element's local
    // name, in the file's order.
    std::unordered_map<QString, std::vector<GmlScannedFeature>> features;
    // How many features of each name the file holds.
    std::unordered_map<QString, qint64> counts;
    // Texts of no number that belong to no feature.
    std::vector<GmlNoNumber> loose;
    // Where the scan stopped before the end (0: it read the whole file),
    // and why.
    qint64 stoppedAt = 0;
    QString stopReason;

    bool anyNoNumber() const { return !features.empty() || !loose.empty(); }
};

GmlValueScan scanGmlValues(const QString &fileName);
