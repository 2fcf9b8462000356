#pragma once
// The read side of the GIS exchange (the module the design calls ogrUtil):
// what a vector data source holds (its layers; a layer's fields, extent and
// feature count; a field's type; a field's distinct values), and the
// features of one layer turned into survey objects at the end of the point
// list: lone points, lines, areas with holes, arcs, each vertex with a point
// code, point number, origin and height, preceded by info lines of type 80
// that hold the source and, on request, the features' attributes. Lines
// come only with objects: a feature that brings none (no geometry, or one
// left out whole) takes its attribute lines with it, and a layer that
// brings none its source lines.
//
// Any source GDAL opens as vector data is read: files, folders, GeoPackage,
// DXF, PostGIS (gisio/ogrsource.h for its names). Every inspection call
// by name opens the source, works and closes it again; a listing opens it
// once for all its layers (gisio/layerlisting.h), and an import keeps each
// source open from the first of its layers it reads to its end
// (ImportSources).
//
// Coordinates: the OGR pair (a, b) becomes internal xp, yp by the swap and
// negate choices (gisio/gisaxes.h); with swap on and no negation OGR
// (east, north), in every axis order.
//
// Geometry codes made: 0 lone point, 1 vertex, 3 arc vertex, 6 end of an
// inner ring, 8 end of an area, 9 end of a line or arc. Polygons are written
// inner rings first (last ring first), the outer ring last; a multipolygon
// is one area, its polygons in order, each as a polygon is written, so that
// its holes stay holes and an area the export wrote as a multipolygon comes
// back as it was; the parts of a compound curve from the last back to the
// first.
//
// Threads: the inspection functions run on the GUI thread; getShapeFile on
// the import task's thread while the task owns the document lists and the
// code table. Messages go through err_win, which hands them to the GUI
// thread.

#include "platform/memoryavailable.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>

class OgrSource;
struct GmlValueScan;
struct punkttype;

// The four corners of an extent, in the source's own coordinates.
struct ShapeExtent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// What one getShapeFile call reads, and how. The design's twenty arguments
// of getShapeFile, named.
struct ShapeReadRequest {
    QString dsName;
    QString dataType;        // the driver's short name; "DXF" codes by DXF layer
    QString layerName;
    QString code;            // object code of the layer's objects
    bool swapXY = true;
    bool negateFirst = false;
    bool negateSecond = false;
    bool oprFromAttribute = false;
    bool zFromAttribute = false;
    bool attributesAsInfo = false;
    QString oprAttribute;
    QString zAttribute;
    QString attributeFilter;  // an OGR attribute query; empty for none
    QString encoding = QStringLiteral("UTF-8");  // "UTF-8" or "ANSI"
    bool useArea = false;
    ShapeExtent area;
};

// The encoding of attribute texts that the import dialog chose last.
extern QString importEncoding;

// The layer names of a source, trimmed, in the source's order. False (and
// no names) when it does not open. Shows nothing.
bool getShapeLayers(const QString &dsName, QStringList &layers);

// A layer's driver short name, declared geometry type name, feature count
// (-1 when OGR cannot tell without reading) and extent (left as it was when
// the layer has none). False with "Kan ikke åbne: " + source or "Kan ikke
// åbne layer " + layer in the error window.
bool getShapeFileInfo(const QString &dsName, const QString &layerName, QString &driver, QString &geomType,
                      qint64 &featureCount, ShapeExtent &extent);
// The same of a source opened before, which stays open, so that a listing
// of many layers opens it once (a GeoPackage reads the schema of every
// layer as it opens, a database connects); dsName names it in the message.
// The extent is read only when asked for: a database reads the whole table
// for it.
bool getShapeLayers(const OgrSource &source, QStringList &layers);
bool getShapeFileInfo(const OgrSource &source, const QString &dsName, const QString &layerName, QString &driver,
                      QString &geomType, qint64 &featureCount, ShapeExtent *extent);
// The declared geometry type name of a layer of an open source, read
// without counting its features; empty when the source has no such layer.
QString getShapeGeomType(const OgrSource &source, const QString &layerName);
// The layer's field names, trimmed, in field order.
bool getShapeFields(const QString &dsName, const QString &layerName, QStringList &fields);
// The OGR type name ("String", "Integer", "Real", ...), width and precision
// of a field; false also when the layer has no such field.
bool getShapeFieldType(const QString &dsName, const QString &layerName, const QString &fieldName, QString &typeName,
                       int &width, int &precision);
// The field's values over all features, sorted without regard to case, a
// value equal to a listed one (case aside) not listed again.
bool getShapeUniqValues(const QString &dsName, const QString &layerName, const QString &fieldName,
                        const QString &driver, QStringList &values);

// What one getShapeFile brought: whether the layer was read, how many
// vertices it appended and, when none, why (Danish, GDAL's own texts whole
// where they are the reason; refused: the refusal, which was shown).
struct ShapeReadOutcome {
    bool read = false;
    qint64 vertices = 0;
    QString whyNothing;
    explicit operator bool() const { return read; }
};

// The memory the import keeps free while GDAL opens a source or reads a
// feature (platform/memoryavailable.h): more than one of those calls takes
// of a source's drivers, whose libraries (json-c under GeoJSON) end the
// program where an allocation fails. Below it the import refuses, as where
// its own memory runs short.
inline constexpr std::uint64_t gisReadMarginBytes = std::uint64_t(64) << 20;

// The data sources of one import: each opened once, the first time one of
// its layers is read, and closed when the import ends, so that a source of
// many layers is opened once for all of them (a GeoPackage reads every
// layer's schema when it opens, a database connects). A GML file's own
// coordinate texts are scanned once as well. A source that does not open
// is not tried again. Lives on the thread that reads.
class ImportSources {
public:
    ImportSources();
    ~ImportSources();
    ImportSources(const ImportSources &) = delete;
    ImportSources &operator=(const ImportSources &) = delete;

    // The source of that name, opened before; nullptr when it was not.
    OgrSource *opened(const QString &dsName) const;
    // Opens it (isOpen() tells whether GDAL could).
    OgrSource &open(const QString &dsName);
    // The scan of the GML file of that name (gisio/gmlvaluescan.h).
    const GmlValueScan &gmlScan(const QString &dsName);
    // The memory kept free while GDAL reads: gisReadMarginBytes.
    platform::MemoryMargin &margin() { return m_margin; }

private:
    struct ImportSource;
    ImportSource &entry(const QString &dsName);
    std::map<QString, std::unique_ptr<ImportSource>> m_sources;
    platform::MemoryMargin m_margin{gisReadMarginBytes};
};

// Appends the layer's features to the point list (see the top). Not read
// when the source or the layer does not open, or the file is refused
// (with the message shown). Where the memory runs short, ours or GDAL's,
// std::bad_alloc is thrown with the features read so far in the lists: the
// caller takes them back (DocumentBuild, engine/objectlists.h). The source
// comes from sources, opened there when it is not yet; without them it is
// opened for this layer alone. The layer is left without filters.
ShapeReadOutcome getShapeFile(const ShapeReadRequest &request, ImportSources &sources);
ShapeReadOutcome getShapeFile(const ShapeReadRequest &request);

// The code of the code-table row whose feature is the layer name; else the
// next code above counter that the table does not hold, added as a row (a
// copy of row 0, shown, described and themed by the layer name) while the
// table has room; a full table gives the code without a row and says so
// once per read. counter keeps the last code handed out.
QString convertLayerToCode(const QString &layerName, int &counter);

// Adds a code-table row for an imported layer (engine/coderows.h): a copy
// of row 0 with the code, shown, described by the layer name as far as the
// description holds it and, when themed, with the theme
// importFeatureName(layerName); a row an import adds is always one the
// table can save: a code the table's file cannot carry gets no row, and
// says so. False, with nothing added, when the table is full.
bool addImportCodeRow(const QString &code, const QString &layerName, bool themed);

// The theme a row made for the layer carries (the name fitted to the theme
// column, core/codetablesavecheck.h): what the row is found by again.
QString importFeatureName(const QString &layerName);

// Gives the code-table row of each code among the objects from first to
// the end of the point list the geometry of most of that code's objects
// when the row has none (0): 1 lone points, 2 lines, 3 areas (a tie goes to
// the later of these), so that the GIS export writes them back. A code
// without a row, and a row with a geometry, stay as they are; a row that
// changes sets kodeTabChanged.
void giveImportedGeometry(const punkttype *first);

// Appends one vertex of object code and geometry code at OGR (a, b) with
// height z and the origin, after the last point, numbered after the last
// point's number.
void addShapePoint(const QString &code, int gkod, double a, double b, double z, const QString &oprind, bool swapXY,
                   bool negateFirst, bool negateSecond);

// Where the layer-code counter starts: 10^(kodeLength - 1) (100 for a code
// length of 3, so the first code tried is 101).
int firstLayerCode();
