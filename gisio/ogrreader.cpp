#include "gisio/ogrreader.h"

#include "core/codetable.h"
#include "core/codetablesavecheck.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/importedcoordinates.h"
#include "core/leftout.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/coderows.h"
#include "engine/infoblocks.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "gisio/gisaxes.h"
#include "gisio/gmlvaluescan.h"
#include "gisio/gmlvaluetie.h"
#include "gisio/ogrsource.h"

#include <QCollator>

#include <cpl_error.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

QString importEncoding = QStringLiteral("UTF-8");

namespace {

const QString cannotOpen = QStringLiteral("Kan ikke åbne: ");

QString cannotOpenLayer(const QString &layerName)
{
    return QStringLiteral("Kan ikke åbne layer %1").arg(layerName);
}

// Opens the source and finds the layer, showing the failure.
OGRLayerH openLayer(const OgrSource &source, const QString &dsName, const QString &layerName)
{
    if (!source.isOpen()) {
        err_win(cannotOpen + redactPassword(dsName));
        return nullptr;
    }
    OGRLayerH layer = source.layer(layerName);
    if (!layer)
        err_win(cannotOpenLayer(layerName));
    return layer;
}

// Clears the spatial and attribute filters of a layer when it goes.
struct LayerFiltersCleared {
    OGRLayerH layer;
    ~LayerFiltersCleared()
    {
        OGR_L_SetSpatialFilter(layer, nullptr);
        OGR_L_SetAttributeFilter(layer, nullptr);
    }
};

// Why a read that went through appended no vertex.
QString whyNoVertex(const QStringList &gdalErrors, int features, bool filtered, bool leftOut)
{
    if (!gdalErrors.isEmpty())
        return QStringLiteral("GDAL stoppede læsningen: ") + gdalErrors.join(QLatin1Char(' '));
    if (features == 0)
        return filtered ? QStringLiteral("ingen objekter opfylder filteret") : QStringLiteral("laget har ingen objekter");
    if (leftOut)
        return QStringLiteral("ingen af objekternes koordinater kan indlæses");
    return QStringLiteral("objekterne har ingen geometri, der kan indlæses");
}

QString geometryTypeName(OGRLayerH layer)
{
    return fromGdal(OGRGeometryTypeToName(OGR_L_GetGeomType(layer)));
}

// One vertex as OGR gives it.
struct ShapeVertex {
    double x = 0, y = 0, z = 0;
};

// A vertex whose GML text is no finite number, though GDAL gave it one:
// its position (or only its height) is left out, shown as the file wrote it.
struct UnreadVertex {
    OgrVertexRef at;
    bool position = true;
    QString text;
};

// The state of one getShapeFile call.
struct LayerReader {
    const ShapeReadRequest &request;
    QString code;
    // The height attribute of the feature read last, once one was read.
    bool zFromAttributeSeen = false;
    double attributeZ = undefReal;
    // The feature at hand (from 1), and what was left out.
    qint64 feature = 0;
    OutsideCoordinates outside{};
    std::vector<ShapeVertex> taken{};  // room kept from curve to curve
    // The vertices of the feature at hand whose GML texts are no numbers.
    std::vector<UnreadVertex> unread{};

    const UnreadVertex *unreadAt(OGRGeometryH geometry, int index) const
    {
        for (const UnreadVertex &u : unread)
            if (u.at.geometry == geometry && u.at.index == index)
                return &u;
        return nullptr;
    }

    // A vertex with the origin of its feature (curOprind).
    void add(int gkod, const ShapeVertex &v)
    {
        addShapePoint(code, gkod, v.x, v.y, v.z, curOprind, request.swapXY, request.negateFirst, request.negateSecond);
    }

    // The vertex of a geometry; false, and told, when its position is no
    // coordinate the document can hold (a height that is none is left out).
    bool take(OGRGeometryH geometry, int index, ShapeVertex &v)
    {
        OGR_G_GetPointZM(geometry, index, &v.x, &v.y, &v.z, nullptr);
        const UnreadVertex *notRead = unread.empty() ? nullptr : unreadAt(geometry, index);
        if (notRead && notRead->position) {
            outside.position(OutsideCoordinates::feature(feature), notRead->text);
            return false;
        }
        if (!isAcceptedCoordinate(v.x) || !isAcceptedCoordinate(v.y)) {
            outside.position(OutsideCoordinates::feature(feature),
                             OutsideCoordinates::shown(isAcceptedCoordinate(v.x) ? v.y : v.x));
            return false;
        }
        if (zFromAttributeSeen) {
            v.z = attributeZ;
        } else if (notRead) {
            outside.height(OutsideCoordinates::feature(feature), notRead->text);
            v.z = undefReal;
        } else if (!isAcceptedHeight(v.z)) {
            outside.height(OutsideCoordinates::feature(feature), OutsideCoordinates::shown(v.z));
            v.z = undefReal;
        }
        return true;
    }

    // The vertices of a curve that the document can hold, into vertices;
    // false when one was left out.
    bool collect(OGRGeometryH geometry, std::vector<ShapeVertex> &vertices)
    {
        vertices.clear();
        bool whole = true;
        const int count = OGR_G_GetPointCount(geometry);
        for (int i = 0; i < count; ++i) {
            ShapeVertex v;
            if (take(geometry, i, v))
                vertices.push_back(v);
            else
                whole = false;
        }
        return whole;
    }

    // Whether the vertices left of a curve that lost some still make it:
    // two for a line, three apart from the closing one for a ring, all of
    // an arc.
    enum class Kind { Line, Ring, Arc };
    static bool stillWhole(const std::vector<ShapeVertex> &vertices, Kind kind)
    {
        if (kind == Kind::Arc)
            return false;
        if (kind == Kind::Line)
            return vertices.size() >= 2;
        std::size_t apart = vertices.size();
        if (apart > 1 && vertices.front().x == vertices.back().x && vertices.front().y == vertices.back().y)
            --apart;
        return apart >= 3;
    }

    // The vertices each with code, the last with lastCode.
    void appendVertices(const std::vector<ShapeVertex> &vertices, int gkod, int lastCode)
    {
        for (std::size_t i = 0; i < vertices.size(); ++i)
            add(i + 1 == vertices.size() ? lastCode : gkod, vertices[i]);
    }

    // The points of a curve, each with code, the last with lastCode; a
    // curve that lost too many is left out and counted.
    void curve(OGRGeometryH geometry, int gkod, int lastCode, Kind kind)
    {
        if (!collect(geometry, taken) && !stillWhole(taken, kind)) {
            outside.object();
            return;
        }
        appendVertices(taken, gkod, lastCode);
    }

    void point(OGRGeometryH geometry)
    {
        ShapeVertex v;
        if (take(geometry, 0, v))
            add(gkLonePoint, v);
    }

    // The rings of a polygon that are kept, holes first (the last first),
    // then the outer ring, into rings. A hole that lost too many is left
    // out alone; an outer ring, with its holes.
    void polygonRings(OGRGeometryH geometry, std::vector<std::vector<ShapeVertex>> &rings)
    {
        const int count = OGR_G_GetGeometryCount(geometry);
        if (count <= 0)
            return;
        std::vector<std::vector<ShapeVertex>> kept(static_cast<std::size_t>(count));
        std::vector<bool> keep(static_cast<std::size_t>(count), true);
        for (int ring = 0; ring < count; ++ring) {
            std::vector<ShapeVertex> &vertices = kept[std::size_t(ring)];
            if (!collect(OGR_G_GetGeometryRef(geometry, ring), vertices) && !stillWhole(vertices, Kind::Ring)) {
                keep[std::size_t(ring)] = false;
                outside.object();
            }
        }
        if (!keep[0])
            return;
        for (int ring = count - 1; ring >= 0; --ring)
            if (keep[std::size_t(ring)])
                rings.push_back(std::move(kept[std::size_t(ring)]));
    }

    // The rings of one area: each ends with 6, the last with 8.
    void area(const std::vector<std::vector<ShapeVertex>> &rings)
    {
        for (std::size_t ring = 0; ring < rings.size(); ++ring)
            appendVertices(rings[ring], gkVertex, ring + 1 == rings.size() ? gkClosedEnd : gkRingEnd);
    }

    // A polygon is one area, its outer ring last.
    void polygon(OGRGeometryH geometry)
    {
        std::vector<std::vector<ShapeVertex>> rings;
        polygonRings(geometry, rings);
        area(rings);
    }

    // A multipolygon is one area too, as the export writes an area of
    // several outer rings: its polygons in order, each as a polygon gives
    // its rings. Its holes stay holes, and the feature's info lines belong
    // to the one object.
    void multiPolygon(OGRGeometryH geometry)
    {
        std::vector<std::vector<ShapeVertex>> rings;
        for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i)
            polygonRings(OGR_G_GetGeometryRef(geometry, i), rings);
        area(rings);
    }

    void convert(OGRGeometryH geometry)
    {
        if (!geometry || OGR_G_IsEmpty(geometry))
            return;
        switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
        case wkbPoint:
            point(geometry);
            break;
        case wkbMultiPoint:
            for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i) {
                OGRGeometryH member = OGR_G_GetGeometryRef(geometry, i);
                if (!OGR_G_IsEmpty(member))
                    point(member);
            }
            break;
        case wkbLineString:
            curve(geometry, gkVertex, gkOpenEnd, Kind::Line);
            break;
        case wkbMultiLineString:
            for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i)
                curve(OGR_G_GetGeometryRef(geometry, i), gkVertex, gkOpenEnd, Kind::Line);
            break;
        case wkbPolygon:
            polygon(geometry);
            break;
        case wkbMultiPolygon:
            multiPolygon(geometry);
            break;
        case wkbCompoundCurve:
            for (int part = OGR_G_GetGeometryCount(geometry) - 1; part >= 0; --part) {
                OGRGeometryH member = OGR_G_GetGeometryRef(geometry, part);
                const bool arc = wkbFlatten(OGR_G_GetGeometryType(member)) == wkbCircularString;
                curve(member, arc ? gkArcVertex : gkVertex, gkOpenEnd, arc ? Kind::Arc : Kind::Line);
            }
            break;
        default:
            break;
        }
    }
};

// The read (one getShapeFile) that was told the table is full.
thread_local bool codeTableFullTold = false;

}  // namespace

int firstLayerCode() { return int(std::lround(std::pow(10.0, kodeLength - 1))); }

bool getShapeLayers(const QString &dsName, QStringList &layers)
{
    layers.clear();
    traceLog(QStringLiteral("getShapeLayers: ") + redactPassword(dsName));
    const OgrSource source(dsName);
    return getShapeLayers(source, layers);
}

bool getShapeLayers(const OgrSource &source, QStringList &layers)
{
    layers.clear();
    if (!source.isOpen())
        return false;
    const int count = source.layerCount();
    traceLog(QStringLiteral("getShapeLayers, layerCount = %1").arg(count));
    for (int i = 0; i < count; ++i) {
        const QString name = fromGdal(OGR_L_GetName(GDALDatasetGetLayer(source.handle(), i))).trimmed();
        traceLog(QStringLiteral("getShapeLayers, layerName = ") + name);
        layers << name;
    }
    return true;
}

bool getShapeFileInfo(const QString &dsName, const QString &layerName, QString &driver, QString &geomType,
                      qint64 &featureCount, ShapeExtent &extent)
{
    traceLog(QStringLiteral("getShapeFileInfo, dsName, layerName = ") + redactPassword(dsName) + QLatin1Char(' ') +
             layerName);
    registerOgrDrivers();
    traceLog(QStringLiteral("getShapeFileInfo, driversCount = %1").arg(GDALGetDriverCount()));
    const OgrSource source(dsName);
    return getShapeFileInfo(source, dsName, layerName, driver, geomType, featureCount, &extent);
}

bool getShapeFileInfo(const OgrSource &source, const QString &dsName, const QString &layerName, QString &driver,
                      QString &geomType, qint64 &featureCount, ShapeExtent *extent)
{
    if (source.isOpen()) {
        traceLog(QStringLiteral("getShapeFileInfo, driver = ") + source.driverName());
        traceLog(QStringLiteral("getShapeFileInfo, layerCount = %1").arg(source.layerCount()));
    }
    OGRLayerH layer = openLayer(source, dsName, layerName);
    if (!layer)
        return false;
    driver = source.driverName();
    OGREnvelope envelope;
    if (extent && OGR_L_GetExtent(layer, &envelope, 0) == OGRERR_NONE)
        *extent = {envelope.MinX, envelope.MinY, envelope.MaxX, envelope.MaxY};
    featureCount = OGR_L_GetFeatureCount(layer, 0);
    geomType = geometryTypeName(layer);
    traceLog(QStringLiteral("getShapeFileInfo, Entities = %1").arg(featureCount));
    traceLog(QStringLiteral("getShapeFileInfo, ShapeType = ") + geomType);
    return true;
}

QString getShapeGeomType(const OgrSource &source, const QString &layerName)
{
    OGRLayerH layer = source.layer(layerName);
    return layer ? geometryTypeName(layer) : QString();
}

bool getShapeFields(const QString &dsName, const QString &layerName, QStringList &fields)
{
    fields.clear();
    OgrSource source(dsName);
    OGRLayerH layer = openLayer(source, dsName, layerName);
    if (!layer)
        return false;
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i) {
        OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, i);
        const QString name = fromGdal(OGR_Fld_GetNameRef(field)).trimmed();
        fields << name;
        traceLog(QStringLiteral("%1|%2|%3|%4")
                     .arg(name, 12)
                     .arg(fromGdal(OGR_GetFieldTypeName(OGR_Fld_GetType(field))), 12)
                     .arg(OGR_Fld_GetWidth(field), 7)
                     .arg(OGR_Fld_GetPrecision(field), 11)
                     .trimmed());
    }
    return true;
}

bool getShapeFieldType(const QString &dsName, const QString &layerName, const QString &fieldName, QString &typeName,
                       int &width, int &precision)
{
    OgrSource source(dsName);
    OGRLayerH layer = openLayer(source, dsName, layerName);
    if (!layer)
        return false;
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    const int index = OGR_FD_GetFieldIndex(definition, toGdal(fieldName).constData());
    if (index < 0)
        return false;
    OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, index);
    typeName = fromGdal(OGR_GetFieldTypeName(OGR_Fld_GetType(field)));
    width = OGR_Fld_GetWidth(field);
    precision = OGR_Fld_GetPrecision(field);
    return true;
}

bool getShapeUniqValues(const QString &dsName, const QString &layerName, const QString &fieldName,
                        const QString &driver, QStringList &values)
{
    values.clear();
    traceLog(QStringLiteral("getShapeUniqValues "));
    for (const QString &text : {redactPassword(dsName), layerName, fieldName, driver})
        traceLog(text);
    OgrSource source(dsName);
    OGRLayerH layer = openLayer(source, dsName, layerName);
    if (!layer)
        return false;
    const int index = OGR_FD_GetFieldIndex(OGR_L_GetLayerDefn(layer), toGdal(fieldName).constData());
    traceLog(QStringLiteral("fidx %1").arg(index));
    if (index < 0)
        return false;
    traceLog(QStringLiteral("Entities = %1").arg(OGR_L_GetFeatureCount(layer, 0)));
    // A standard set, not a QSet: Qt grows its hash inside an insertion
    // that may not throw, so that where the memory runs out there the
    // program would end; this one throws std::bad_alloc.
    std::unordered_set<QString> seen;
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        const QString value = valueFromGdal(OGR_F_GetFieldAsString(feature, index), importEncoding);
        OGR_F_Destroy(feature);
        if (seen.insert(value.toUpper()).second)
            values << value;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(values.begin(), values.end(), collator);
    return true;
}

QString convertLayerToCode(const QString &layerName, int &counter)
{
    int idx = 0;
    bool found = false;
    findFeatureKode(importFeatureName(layerName), idx, found);
    if (found)
        return kodeTab[idx].kode;
    do {
        ++counter;
        findKode(QString::number(counter), idx, found);
    } while (found);
    traceLog(QStringLiteral("convertLayerToCode %1 %2").arg(counter).arg(idx));
    const QString code = QString::number(counter);
    if (!addImportCodeRow(code, layerName, true)) {
        if (!codeTableFullTold)
            err_win(QStringLiteral("Kodetabellen er fuld (%1 koder): lag %2 får koden %3 uden række i tabellen.")
                        .arg(maxKodeRows)
                        .arg(layerName, code));
        codeTableFullTold = true;
    }
    return code;
}

void giveImportedGeometry(const punkttype *first)
{
    struct Objects {
        int points = 0, lines = 0, areas = 0;
    };
    // One count per object: its last vertex carries the end code.
    std::unordered_map<QString, Objects> byCode;  // not a QHash, as above
    for (const punkttype *p = first; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        if (p->gkod != gkLonePoint && p->gkod != gkOpenEnd && p->gkod != gkClosedEnd)
            continue;
        Objects &objects = byCode[baseKode(p->pkode).trimmed()];
        if (p->gkod == gkLonePoint)
            ++objects.points;
        else if (p->gkod == gkOpenEnd)
            ++objects.lines;
        else
            ++objects.areas;
    }
    for (const auto &[code, o] : byCode) {
        int idx = 0;
        bool found = false;
        findKode(code, idx, found);
        if (!found || kodeTab[idx].geomType != 0)
            continue;
        kodeTab[idx].geomType = o.areas >= o.lines && o.areas >= o.points ? 3 : o.lines >= o.points ? 2 : 1;
        kodeTabChanged = true;
    }
}

bool addImportCodeRow(const QString &code, const QString &layerName, bool themed)
{
    table_type row = kodeTab[0];
    row.kode = code;
    row.vis = true;
    row.beskriv = fittedDescription(layerName);
    row.feature = themed ? importFeatureName(layerName) : QString();
    if (!kodeSurvivesSave(row)) {
        // A code typed in the list that the table's file cannot carry.
        err_win(QStringLiteral("Koden %1 kan ikke gemmes i kodetabellen og får ingen række.").arg(shownKode(code)));
        return true;
    }
    return addCodeRow(std::move(row)) > 0;
}

QString importFeatureName(const QString &layerName) { return fittedFeature(layerName); }

void addShapePoint(const QString &code, int gkod, double a, double b, double z, const QString &oprind, bool swapXY,
                   bool negateFirst, bool negateSecond)
{
    NewPoint point = activeNewPoint();
    internalFromOgr({swapXY, negateFirst, negateSecond}, a, b, point.x, point.y);
    point.z = z;
    point.oprind = oprind;
    makeKode(point.kode, code, QString::number(gkod), QStringLiteral("0"));
    if (numPkt <= 0 || !pktLast)
        point.pktnr = QStringLiteral("1");
    else
        nextPktnr(point.pktnr, pktLast->pktnr, false);
    insAfter = pktLast;
    insertPkt(insAfter, point);
}

struct ImportSources::ImportSource {
    explicit ImportSource(const QString &dsName) : source(dsName) {}
    OgrSource source;
    std::unique_ptr<GmlValueScan> gmlScan;
};

ImportSources::ImportSources() = default;
ImportSources::~ImportSources() = default;

OgrSource *ImportSources::opened(const QString &dsName) const
{
    const auto found = m_sources.find(dsName);
    return found != m_sources.end() ? &found->second->source : nullptr;
}

ImportSources::ImportSource &ImportSources::entry(const QString &dsName)
{
    std::unique_ptr<ImportSource> &slot = m_sources[dsName];
    if (!slot)
        slot = std::make_unique<ImportSource>(dsName);
    return *slot;
}

OgrSource &ImportSources::open(const QString &dsName) { return entry(dsName).source; }

const GmlValueScan &ImportSources::gmlScan(const QString &dsName)
{
    ImportSource &source = entry(dsName);
    if (!source.gmlScan)
        source.gmlScan = std::make_unique<GmlValueScan>(scanGmlValues(dsName));
    return *source.gmlScan;
}

ShapeReadOutcome getShapeFile(const ShapeReadRequest &request)
{
    ImportSources sources;
    return getShapeFile(request, sources);
}

ShapeReadOutcome getShapeFile(const ShapeReadRequest &request, ImportSources &sources)
{
    const QString dsShown = redactPassword(request.dsName);
    traceLog(QStringLiteral("getShapeFile, dsName, layerName = ") + dsShown + QLatin1Char(' ') + request.layerName);
    int counter = firstLayerCode();
    codeTableFullTold = false;
    // A code per DXF layer may add many rows: the records get theirs once.
    const CodeRowBatch rows;
    registerOgrDrivers();
    traceLog(QStringLiteral("getShapeFile, driversCount = %1").arg(GDALGetDriverCount()));
    // Each call that may read much of the source leaves GDAL its margin.
    platform::MemoryMargin &margin = sources.margin();
    OgrSource *opened = sources.opened(request.dsName);
    if (!opened) {
        margin.check();
        opened = &sources.open(request.dsName);
        if (opened->isOpen()) {
            traceLog(QStringLiteral("getShapeFile, driver = ") + opened->driverLongName());
            traceLog(QStringLiteral("getShapeFile, layerCount = %1").arg(opened->layerCount()));
        }
    }
    OgrSource &source = *opened;
    const auto refused = [](const QString &why) {
        err_win(why);
        return ShapeReadOutcome{false, 0, why};
    };
    if (!source.isOpen())
        return refused(cannotOpen + dsShown);
    OGRLayerH layer = source.layer(request.layerName);
    if (!layer)
        return refused(cannotOpenLayer(request.layerName));
    // The source stays open for the import's next layers: this one's
    // filters go with this read.
    const LayerFiltersCleared filtersCleared{layer};

    OGREnvelope envelope;
    margin.check();
    if (OGR_L_GetExtent(layer, &envelope, 0) == OGRERR_NONE) {
        traceLog(QStringLiteral("getShapeFile, geomEnvelope MinX= %1").arg(envelope.MinX));
        traceLog(QStringLiteral("getShapeFile, geomEnvelope MinY= %1").arg(envelope.MinY));
        traceLog(QStringLiteral("getShapeFile, geomEnvelope MaxX= %1").arg(envelope.MaxX));
        traceLog(QStringLiteral("getShapeFile, geomEnvelope MaxY= %1").arg(envelope.MaxY));
    }
    // GDAL's GML reader makes 0 of a coordinate text such as "nan": the
    // file's own texts tell which vertices those are, read before a filter
    // leaves features out; where they cannot tell, nothing of the file is
    // read.
    const bool filtered = request.useArea || !request.attributeFilter.trimmed().isEmpty();
    GmlLayerTie gmlTie =
        source.driverName() == QLatin1String("GML")
            ? tieGmlValues(sources.gmlScan(request.dsName), source.handle(), layer, dsShown, filtered)
            : GmlLayerTie{};
    if (!gmlTie.refusal().isEmpty())
        return refused(gmlTie.refusal());
    if (request.useArea) {
        traceLog(QStringLiteral("getShapeFile, spFilter);"));
        OGR_L_SetSpatialFilterRect(layer, request.area.minX, request.area.minY, request.area.maxX, request.area.maxY);
    }
    // A filter that GDAL refuses, at once or when it first runs it (a
    // database checks it only then), reads nothing.
    margin.check();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    OGRErr filterError = OGRERR_NONE;
    if (!request.attributeFilter.trimmed().isEmpty()) {
        traceLog(QStringLiteral("getShapeFile, attFilter);"));
        filterError = OGR_L_SetAttributeFilter(layer, toGdal(request.attributeFilter).constData());
    }
    const qint64 featureCount = OGR_L_GetFeatureCount(layer, 0);
    CPLPopErrorHandler();
    if (filterError != OGRERR_NONE || CPLGetLastErrorType() >= CE_Failure)
        return refused(QStringLiteral("Fejl i filter: ") + request.attributeFilter);
    traceLog(QStringLiteral("getShapeFile, Entities = %1").arg(featureCount));
    traceLog(QStringLiteral("getShapeFile, ShapeType = ") + geometryTypeName(layer));

    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    const int fieldCount = OGR_FD_GetFieldCount(definition);
    traceLog(QStringLiteral("getShapeFile, DBFFieldCount = %1").arg(fieldCount));
    QStringList fieldNames, fieldKeys;
    for (int i = 0; i < fieldCount; ++i) {
        OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, i);
        fieldNames << fromGdal(OGR_Fld_GetNameRef(field));
        fieldKeys << fieldNames.last().trimmed().toUpper();
        traceLog(QStringLiteral("getShapeFile, DBFFields[i].Name = ") + fieldNames.last());
        traceLog(QStringLiteral("getShapeFile, DBFFields[i].FType = ") +
                 fromGdal(OGR_GetFieldTypeName(OGR_Fld_GetType(field))));
        traceLog(QStringLiteral("getShapeFile, DBFFields[i].Len = %1").arg(OGR_Fld_GetWidth(field)));
        traceLog(QStringLiteral("getShapeFile, DBFFields[i].Dec = %1").arg(OGR_Fld_GetPrecision(field)));
    }
    const QString oprKey = request.oprAttribute.trimmed().toUpper();
    const QString zKey = request.zAttribute.trimmed().toUpper();
    const bool dxf = request.dataType == QLatin1String("DXF");

    // The lines of a layer, and of a feature, that bring no object go again.
    const InfoLinesMark layerLines = markInfoLines();
    addInfoLine(80, QStringLiteral("CAD/GIS Import"));
    addInfoLine(80, QStringLiteral("Data: ") + dsShown);
    addInfoLine(80, QStringLiteral("Type: ") + request.dataType);
    addInfoLine(80, QStringLiteral("Layer: ") + request.layerName);

    LayerReader reader{request, request.code};
    int featureNumber = 0;
    const int pointsBefore = numPkt;
    // GDAL's own words where it stops reading the layer.
    GdalErrors readErrors;
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = (margin.check(), OGR_L_GetNextFeature(layer))) {
        // Freed however the feature is left (no memory for its points).
        const std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, void (*)(OGRFeatureH)> held(feature,
                                                                                              &OGR_F_Destroy);
        ++featureNumber;
        const InfoLinesMark featureLines = markInfoLines();
        const int pointsAtFeature = numPkt;
        reader.feature = featureNumber;
        curOprind = QString::number(featureNumber);
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        reader.unread.clear();
        if (const std::vector<GmlUnreadVertex> *unread =
                geometry ? gmlTie.unread(feature, featureNumber - 1) : nullptr) {
            std::vector<OgrVertexRef> refs;
            ogrVertexRefs(geometry, refs);
            for (const GmlUnreadVertex &u : *unread)
                if (u.vertex < refs.size())
                    reader.unread.push_back({refs[u.vertex], u.position, u.text});
        }
        if (traceOn) {
            traceLog(QStringLiteral("GetGeometryCount %1").arg(geometry ? OGR_G_GetGeometryCount(geometry) : 0));
            traceLog(QStringLiteral("Feature geometry type is (%1)")
                         .arg(geometry ? fromGdal(OGR_G_GetGeometryName(geometry)) : QString()));
        }
        for (int i = 0; i < fieldCount; ++i) {
            const QString value = valueFromGdal(OGR_F_GetFieldAsString(feature, i), request.encoding);
            if (request.attributesAsInfo)
                addInfoLine(80, QStringLiteral("%1: %2").arg(fieldNames[i], value));
            if (request.oprFromAttribute && fieldKeys[i] == oprKey)
                curOprind = value;
            if (request.zFromAttribute && fieldKeys[i] == zKey) {
                int pos = 0, err = 0;
                double z = undefReal;
                getReal(value, z, pos, err);
                if (err != 0) {
                    // A number in a form the field reader does not take
                    // (an exponent, "inf", "nan") is still a number.
                    const QByteArray text = value.trimmed().toUtf8();
                    const OutsideNumber number = readOutsideNumber(std::string_view(text.constData(), text.size()));
                    z = number.read ? number.value : undefReal;
                }
                if (!isUndef(z) && !isAcceptedHeight(z)) {
                    reader.outside.height(OutsideCoordinates::feature(featureNumber), OutsideCoordinates::shown(z));
                    z = undefReal;
                }
                reader.attributeZ = z;
                reader.zFromAttributeSeen = true;
            }
            if (dxf && fieldKeys[i] == QLatin1String("LAYER"))
                reader.code = convertLayerToCode(value, counter);
        }
        reader.convert(geometry);
        if (numPkt == pointsAtFeature)
            dropInfoLinesSince(featureLines);
    }
    // GDAL ends the features early where it finds no memory for the next:
    // the layer was not read whole, as where our own memory runs short.
    if (CPLGetLastErrorType() >= CE_Failure && CPLGetLastErrorNo() == CPLE_OutOfMemory)
        throw std::bad_alloc();
    if (reader.outside.any())
        reportLeftOut(QStringLiteral("Lag %1").arg(request.layerName), {reader.outside.message()});
    if (numPkt == pointsBefore)
        dropInfoLinesSince(layerLines);
    ShapeReadOutcome outcome{true, numPkt - pointsBefore, QString()};
    if (outcome.vertices == 0)
        outcome.whyNothing = whyNoVertex(source.openErrors() + readErrors.texts(), featureNumber, filtered,
                                         reader.outside.any());
    return outcome;
}
