#include "gisio/ogrwriter.h"

#include "calc/simplerings.h"
#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/selectedpoints.h"
#include "gisio/exportworkfolder.h"
#include "gisio/gisaxes.h"
#include "gisio/ogrsource.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <ogr_geometry.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The longest field name of a shapefile's table.
constexpr int dbfNameLength = 10;

struct FieldDef {
    QString name;
    OGRFieldType type = OFTString;
    int width = 0;
    int precision = 0;
};

// Arcs and circles are written as chords that lie at most this far inside
// the curve (map units).
constexpr double ogrArcTolerance = 0.001;

struct OgrVertex {
    double x, y, z;
};

// Features written in one transaction at most: the driver commits them
// and the memory of the transaction goes back, so an export's memory does
// not grow with its number of features.
constexpr int featuresPerTransaction = 20000;

// One feature as it is made, before it is written: a value per field, its
// geometry's parts; an area's as the one geometry its rings make (areaOf).
struct PendingFeature {
    QStringList values;
    std::vector<std::vector<OgrVertex>> parts;
    OGRGeometryUniquePtr area;
};

QString objectCode(const QString &pkode)
{
    QString base;
    getKode(pkode, base);
    return base.trimmed();
}

// The info block of a point: its lines up to the next block.
QStringList infoBlockLines(const punkttype *point)
{
    QStringList lines;
    for (const infotype *line = point ? point->info : nullptr; line; line = line->next) {
        if (line != point->info && line->seqStart)
            break;
        lines << line->info;
    }
    return lines;
}

// The ':' of an info line that names a field: at the fifth character or later.
int infoColon(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon >= 4 ? colon : -1;
}

QStringList infoFieldNames()
{
    const punkttype *first = selectedPoints().first();
    QStringList names;
    for (const QString &line : infoBlockLines(first)) {
        traceLog(QStringLiteral("infolink^.info = ") + line);
        if (const int colon = infoColon(line); colon >= 0)
            names << line.mid(3, colon - 3).trimmed().toUpper();
    }
    return names;
}

class LayerWriter {
public:
    explicit LayerWriter(const ShapeWriteRequest &request) : m_request(request) {}

    ShapeWriteResult run();

private:
    bool texts() const { return m_request.kind == slkTexts; }
    bool points() const { return m_request.kind == slkPoints || m_request.kind == slkPoints3D; }
    bool areas() const { return m_request.kind == slkAreas || m_request.kind == slkAreas3D; }
    bool threeD() const
    {
        return m_request.kind == slkPoints3D || m_request.kind == slkLines3D || m_request.kind == slkAreas3D;
    }
    OGRwkbGeometryType layerType() const;

    void planFields();
    // Makes the features of the selected objects of the code one at a time,
    // in list order, and hands each to take; false from take stops the
    // walk and is returned. Without geometry only the values are made, and
    // of an area its geometry only while no area with several outer rings
    // has been met (m_severalOuterRings) and the layer is a new one.
    bool makeFeatures(bool geometry, const std::function<bool(PendingFeature &)> &take);
    // The first walk: the fields widened to the values and whether an area
    // has several outer rings, nothing kept of the features.
    void survey();
    QStringList pointValues(const punkttype &point) const;
    OgrVertex position(double xp, double yp, double zp) const;
    std::vector<OgrVertex> outlineOf(const std::vector<const punkttype *> &part) const;
    OGRGeometryUniquePtr areaOf(const std::vector<std::vector<OgrVertex>> &parts) const;
    void widenToValues(const QStringList &values);

    bool write(GDALDatasetH dataset, OGRLayerH layer, int firstNumber);
    OGRGeometryH geometryOf(PendingFeature &feature, OGRwkbGeometryType layerGeometry) const;
    bool prepareAppendFields(OGRLayerH layer, std::vector<int> &indexOf);

    // Shows the message; when a write to the disk failed on the way, the
    // message says so with the system's reason instead.
    ShapeWriteResult fail(const QString &message)
    {
        const QString disk = m_diskFailure ? m_diskFailure() : QString();
        err_win(disk.isEmpty() ? message
                               : QStringLiteral("Kan ikke skrive: ") + m_request.dsName + QStringLiteral(": ") + disk);
        m_result.ok = false;
        return m_result;
    }

    const ShapeWriteRequest &m_request;
    std::vector<FieldDef> m_fields;
    int m_infoFirst = -1;  // index of the first info field
    int m_infoCount = 0;
    // Some area gathered has several outer rings.
    bool m_severalOuterRings = false;
    ShapeWriteResult m_result;
    // The system's reason for a write to the disk that failed; empty when none did.
    std::function<QString()> m_diskFailure;
};

OGRwkbGeometryType LayerWriter::layerType() const
{
    switch (m_request.kind) {
    case slkPoints: return wkbPoint;
    case slkPoints3D: return wkbPoint25D;
    case slkLines: return wkbLineString;
    case slkLines3D: return wkbLineString25D;
    // Areas are polygons; a layer with an area of several outer rings holds
    // multipolygons, as a GeoPackage or a GML schema takes them only then.
    case slkAreas: return m_severalOuterRings ? wkbMultiPolygon : wkbPolygon;
    case slkAreas3D: return m_severalOuterRings ? wkbMultiPolygon25D : wkbPolygon25D;
    case slkTexts: return wkbPoint;
    default: return wkbUnknown;
    }
}

void LayerWriter::planFields()
{
    const ShapeWriteRequest &r = m_request;
    m_fields.push_back({r.idName, OFTString, 12});
    if (texts()) {
        m_fields.push_back({QStringLiteral("ANGLE"), OFTString, 3});
        m_fields.push_back({QStringLiteral("SIZE"), OFTString, 8});
        m_fields.push_back({QStringLiteral("JUSTIFICATION"), OFTString, 2});
        m_fields.push_back({QStringLiteral("TEXT"), OFTString, 40});
        return;
    }
    if (r.pnrField)
        m_fields.push_back({r.pnrName, OFTString, 20});
    if (r.codeField)
        m_fields.push_back({r.codeName, OFTString, 8});
    if (r.codeTextField)
        m_fields.push_back({r.codeTextName, OFTString, 20});
    if (r.oprField)
        m_fields.push_back({r.oprName, OFTString, 20});
    if (r.zField)
        m_fields.push_back({r.zName, OFTReal, 9, 3});
    if (r.infoFields) {
        m_infoFirst = int(m_fields.size());
        for (const QString &name : infoFieldNames()) {
            // A name met twice is one field; its later value wins.
            if (std::none_of(m_fields.begin() + m_infoFirst, m_fields.end(),
                             [&](const FieldDef &f) { return f.name == name; }))
                m_fields.push_back({name, OFTString, 80});
        }
        m_infoCount = int(m_fields.size()) - m_infoFirst;
    }
}

OgrVertex LayerWriter::position(double xp, double yp, double zp) const
{
    double x = 0, y = 0;
    ogrFromInternal({m_request.swapXY, m_request.negateFirst, m_request.negateSecond}, xp, yp, x, y);
    return {x, y, threeD() ? zp : 0.0};
}

QStringList LayerWriter::pointValues(const punkttype &point) const
{
    const ShapeWriteRequest &r = m_request;
    QStringList values{QString()};  // the id, numbered when written
    if (r.pnrField)
        values << point.pktnr;
    if (r.codeField)
        values << r.code;
    if (r.codeTextField) {
        int idx = 0;
        bool found = false;
        findKode(r.code, idx, found);
        values << (found ? kodeTab[idx].beskriv.trimmed() : QStringLiteral("Ukendt"));
    }
    if (r.oprField)
        values << point.oprind;
    if (r.zField)
        values << QString::number(point.zp, 'f', 3);
    if (m_infoFirst >= 0) {
        QStringList info(m_infoCount, points() ? QStringLiteral("-") : QString());
        int next = 0;
        const QStringList names = [&] {
            QStringList n;
            for (int i = 0; i < m_infoCount; ++i)
                n << m_fields[m_infoFirst + i].name;
            return n;
        }();
        for (const QString &line : infoBlockLines(&point)) {
            if (next >= m_infoCount)
                break;
            if (const int colon = infoColon(line); colon >= 0) {
                const QString value = line.mid(colon + 1);
                traceLog(QStringLiteral("tmp = ") + value);
                info[next++] = value;
            }
        }
        values << info;
    }
    return values;
}

bool LayerWriter::makeFeatures(bool geometry, const std::function<bool(PendingFeature &)> &take)
{
    const QString &code = m_request.code;
    if (texts()) {
        for (const txt_type *text = txtFirst; text; text = text->next) {
            if (!text->selected || text->slettet != 0 || objectCode(text->pkode) != code)
                continue;
            PendingFeature feature;
            feature.values << QString() << QString::number(text->rot, 'f', 2) << QString::number(text->size)
                           << QString::number(text->just) << text->txt;
            feature.parts.push_back({position(text->xp, text->yp, 0.0)});
            if (!take(feature))
                return false;
        }
        return true;
    }
    if (points()) {
        for (const punkttype *point : selectedPoints()) {
            if (objectCode(point->pkode) != code)
                continue;
            if (point->gkod != gkLonePoint)
                m_result.note = QStringLiteral("Alle data konverteres til punkter.");
            PendingFeature feature{pointValues(*point), {{position(point->xp, point->yp, point->zp)}}, nullptr};
            if (!take(feature))
                return false;
        }
        return true;
    }
    // The vertices of each part of the object being gathered; a part's
    // outline (its arcs and circles stroked) is written.
    std::vector<std::vector<const punkttype *>> parts(1);
    auto outlines = [this, &parts] {
        std::vector<std::vector<OgrVertex>> written;
        for (const std::vector<const punkttype *> &part : parts)
            written.push_back(outlineOf(part));
        return written;
    };
    for (const punkttype *point : selectedPoints()) {
        if (objectCode(point->pkode) != code)
            continue;
        switch (point->gkod) {
        case gkLonePoint:
            m_result.note = QStringLiteral("Punkter kan ikke konverteres til linie-/flade-filer");
            break;
        case gkClosedEnd:
        case gkOpenEnd: {
            parts.back().push_back(point);
            PendingFeature feature;
            feature.values = pointValues(*point);
            // An area of one ring is one polygon: the layer's type is asked
            // of areas of several only, until one has several outer rings.
            const bool layerTypeOpen = !m_severalOuterRings && !m_request.append && parts.size() > 1;
            if (areas() && (geometry || layerTypeOpen)) {
                feature.area = areaOf(outlines());
                if (wkbFlatten(feature.area->getGeometryType()) == wkbMultiPolygon)
                    m_severalOuterRings = true;
            } else if (geometry) {
                feature.parts = outlines();
            }
            if (!take(feature))
                return false;
            parts.assign(1, {});
            break;
        }
        case gkRingEnd:
            parts.back().push_back(point);
            parts.emplace_back();
            break;
        default:
            if (point->gkod == gkSplineVertex)
                m_result.note = QStringLiteral("Splines konverteres til rette linier.");
            parts.back().push_back(point);
            break;
        }
    }
    return true;
}

void LayerWriter::survey()
{
    makeFeatures(false, [this](PendingFeature &feature) {
        widenToValues(feature.values);
        return true;
    });
}

std::vector<OgrVertex> LayerWriter::outlineOf(const std::vector<const punkttype *> &part) const
{
    std::vector<CurveVertex> curve;
    curve.reserve(part.size());
    for (const punkttype *p : part)
        curve.push_back({p->xp, p->yp, p->gkod});
    const bool closed = !part.empty() && (part.back()->gkod == gkClosedEnd || part.back()->gkod == gkRingEnd);
    std::vector<OgrVertex> written;
    for (const StrokedOutlinePoint &p : strokeOutlinePoints(curve, closed, ogrArcTolerance)) {
        // A point stroked on an arc takes the height of the arc's end.
        const punkttype &vertex = *part[p.vertex];
        written.push_back(position(p.at.x(), p.at.y(), vertex.zp));
    }
    return written;
}

void LayerWriter::widenToValues(const QStringList &values)
{
    for (int i = 0; i < values.size() && i < int(m_fields.size()); ++i) {
        if (m_fields[i].type == OFTString)
            m_fields[i].width = std::max(m_fields[i].width, int(toGdal(values[i]).size()));
    }
}

// The closed rings of an area as polygons, sorted by containment
// (ringAreas of calc/simplerings.h): a ring inside an outer ring is its
// hole, a ring inside a hole an outer ring again. One outer ring gives a
// polygon, several a multipolygon; each ring keeps its vertices in their
// order.
OGRGeometryUniquePtr LayerWriter::areaOf(const std::vector<std::vector<OgrVertex>> &parts) const
{
    std::vector<PlaneRing> plane;
    plane.reserve(parts.size());
    for (const std::vector<OgrVertex> &part : parts) {
        PlaneRing ring;
        ring.reserve(part.size());
        for (const OgrVertex &v : part)
            ring.push_back({v.x, v.y});
        plane.push_back(std::move(ring));
    }
    const auto ogrRing = [&](std::size_t index) {
        const std::vector<OgrVertex> &part = parts[index];
        traceLog(QStringLiteral("putShapeFile, OGR_G_SetPointCount %1").arg(part.size() - 1));
        auto ring = new OGRLinearRing;
        for (const OgrVertex &v : part) {
            if (threeD())
                ring->addPoint(v.x, v.y, v.z);
            else
                ring->addPoint(v.x, v.y);
        }
        ring->closeRings();
        return ring;
    };
    const std::vector<RingArea> areas = ringAreas(plane);
    traceLog(QStringLiteral("putShapeFile, OGR_G_GetGeometryCount %1").arg(areas.size()));
    std::vector<std::unique_ptr<OGRPolygon>> polygons;
    for (const RingArea &area : areas) {
        auto polygon = std::make_unique<OGRPolygon>();
        polygon->addRingDirectly(ogrRing(area.outer));
        for (const std::size_t hole : area.holes)
            polygon->addRingDirectly(ogrRing(hole));
        polygons.push_back(std::move(polygon));
    }
    if (polygons.empty()) {
        OGRGeometryUniquePtr empty(new OGRPolygon);
        empty->set3D(threeD());
        return empty;
    }
    if (polygons.size() == 1)
        return OGRGeometryUniquePtr(polygons.front().release());
    auto multi = std::make_unique<OGRMultiPolygon>();
    for (std::unique_ptr<OGRPolygon> &polygon : polygons)
        multi->addGeometryDirectly(polygon.release());
    return OGRGeometryUniquePtr(multi.release());
}

OGRGeometryH LayerWriter::geometryOf(PendingFeature &feature, OGRwkbGeometryType layerGeometry) const
{
    auto ring = [&](OGRwkbGeometryType type, const std::vector<OgrVertex> &vertices) {
        OGRGeometryH geometry = OGR_G_CreateGeometry(type);
        for (const OgrVertex &v : vertices) {
            if (threeD())
                OGR_G_AddPoint(geometry, v.x, v.y, v.z);
            else
                OGR_G_AddPoint_2D(geometry, v.x, v.y);
        }
        return geometry;
    };
    if (texts() || points())
        return ring(threeD() ? wkbPoint25D : wkbPoint, feature.parts.front());
    if (m_request.kind == slkLines || m_request.kind == slkLines3D) {
        std::vector<OgrVertex> all;
        for (const auto &part : feature.parts)
            all.insert(all.end(), part.begin(), part.end());
        return ring(threeD() ? wkbLineString25D : wkbLineString, all);
    }
    // An area as the layer holds it: a multipolygon layer (a GeoPackage
    // made by other tools, say) takes an area of one outer ring as a
    // multipolygon of one polygon.
    OGRGeometry *area = feature.area.release();
    if (wkbFlatten(layerGeometry) == wkbMultiPolygon && wkbFlatten(area->getGeometryType()) == wkbPolygon)
        area = OGRGeometryFactory::forceToMultiPolygon(area);
    return OGRGeometry::ToHandle(area);
}

bool LayerWriter::prepareAppendFields(OGRLayerH layer, std::vector<int> &indexOf)
{
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    indexOf.clear();
    for (const FieldDef &def : m_fields) {
        // By name; a shapefile keeps ten characters of it.
        int index = OGR_FD_GetFieldIndex(definition, toGdal(def.name).constData());
        if (index < 0 && m_request.driver == QLatin1String("ESRI Shapefile"))
            index = OGR_FD_GetFieldIndex(definition, toGdal(def.name.left(dbfNameLength)).constData());
        if (index < 0) {
            OGRFieldDefnH field = OGR_Fld_Create(toGdal(def.name).constData(), def.type);
            OGR_Fld_SetWidth(field, def.width);
            OGR_Fld_SetPrecision(field, def.precision);
            const OGRErr err = OGR_L_CreateField(layer, field, 1);
            OGR_Fld_Destroy(field);
            if (err != OGRERR_NONE)
                return false;
            index = OGR_FD_GetFieldCount(definition) - 1;
        } else {
            OGRFieldDefnH existing = OGR_FD_GetFieldDefn(definition, index);
            const int width = OGR_Fld_GetWidth(existing);
            if (width > 0 && def.type == OFTString && OGR_Fld_GetType(existing) == OFTString && width < def.width) {
                OGRFieldDefnH wider = OGR_Fld_Create(OGR_Fld_GetNameRef(existing), OFTString);
                OGR_Fld_SetWidth(wider, def.width);
                const OGRErr err = OGR_L_AlterFieldDefn(layer, index, wider, ALTER_WIDTH_PRECISION_FLAG);
                OGR_Fld_Destroy(wider);
                if (err != OGRERR_NONE)
                    return false;
            }
        }
        indexOf.push_back(index);
    }
    return true;
}

bool LayerWriter::write(GDALDatasetH dataset, OGRLayerH layer, int firstNumber)
{
    std::vector<int> indexOf;
    if (m_request.append) {
        if (!prepareAppendFields(layer, indexOf)) {
            fail(QStringLiteral("Kan ikke oprette attribut."));
            return false;
        }
    } else {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const FieldDef &def = m_fields[i];
            OGRFieldDefnH field = OGR_Fld_Create(toGdal(def.name).constData(), def.type);
            OGR_Fld_SetWidth(field, def.width);
            OGR_Fld_SetPrecision(field, def.precision);
            const OGRErr err = OGR_L_CreateField(layer, field, TRUE);  // the driver may shorten the name
            OGR_Fld_Destroy(field);
            if (err != OGRERR_NONE && i == 0) {
                fail(QStringLiteral("Kan ikke oprette attribut."));
                return false;
            }
            // The driver may have shortened the name (a shapefile keeps ten characters).
            indexOf.push_back(err == OGRERR_NONE ? OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(layer)) - 1 : -1);
        }
    }
    // Each feature is written as it is made, in transactions of a bounded
    // number of features (where the driver has them).
    bool transaction = GDALDatasetStartTransaction(dataset, FALSE) == OGRERR_NONE;
    int inTransaction = 0;
    int number = firstNumber;
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    const OGRwkbGeometryType layerGeometry = OGR_L_GetGeomType(layer);
    auto failed = [&](const QString &message) {
        if (transaction)
            GDALDatasetRollbackTransaction(dataset);
        fail(message);
        return false;
    };
    const bool written = makeFeatures(true, [&](PendingFeature &feature) {
        feature.values[0] = QString::number(number++);
        OGRFeatureH out = OGR_F_Create(definition);
        for (size_t i = 0; i < m_fields.size() && i < size_t(feature.values.size()); ++i) {
            if (indexOf[i] >= 0)
                OGR_F_SetFieldString(out, indexOf[i], toGdal(feature.values[int(i)]).constData());
        }
        if (OGR_F_SetGeometryDirectly(out, geometryOf(feature, layerGeometry)) != OGRERR_NONE) {
            OGR_F_Destroy(out);
            return failed(QStringLiteral("Kan ikke oprette geometri for feature."));
        }
        const OGRErr err = OGR_L_CreateFeature(layer, out);
        OGR_F_Destroy(out);
        if (err != OGRERR_NONE)
            return failed(texts() || points() ? QStringLiteral("Kan ikke skrive feature til layer.")
                                              : QStringLiteral("Kan ikke skrive feature til layer. err=%1").arg(err));
        ++m_result.features;
        if (transaction && ++inTransaction == featuresPerTransaction) {
            inTransaction = 0;
            transaction = false;
            if (GDALDatasetCommitTransaction(dataset) != OGRERR_NONE)
                return failed(QStringLiteral("Kan ikke skrive feature til layer."));
            transaction = GDALDatasetStartTransaction(dataset, FALSE) == OGRERR_NONE;
        }
        return true;
    });
    if (!written)
        return false;
    if (transaction && GDALDatasetCommitTransaction(dataset) != OGRERR_NONE) {
        fail(QStringLiteral("Kan ikke skrive feature til layer."));
        return false;
    }
    return true;
}

OGRSpatialReferenceH spatialReference(int epsg)
{
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    if (OSRImportFromEPSG(srs, epsg) != OGRERR_NONE) {
        OSRDestroySpatialReference(srs);
        return nullptr;
    }
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

// GDAL writes the export through this file system: "/vsiqelchecked" before
// an ordinary path. It hands every call on to the ordinary files and checks
// each write's count, the flushes and the close; the first failure of a file
// under a watched folder is kept with the system's reason. Several drivers
// (GML among them) never look at what their writes returned, so without it
// a full disk would go unnoticed until the file was read again.
constexpr char checkedVsiPrefix[] = "/vsiqelchecked";

struct CheckedVsiFile {
    VSILFILE *file;
    QString path;
};

std::mutex checkedVsiMutex;
// Watched folder -> the first failure under it ("" while none).
std::map<QString, QString> checkedVsiFailures;

const char *checkedVsiReal(const char *name)
{
    // The handler hands the name on with its prefix taken off.
    const size_t prefix = sizeof(checkedVsiPrefix) - 1;
    return std::strncmp(name, checkedVsiPrefix, prefix) == 0 ? name + prefix : name;
}

void checkedVsiFailed(const QString &path, int error)
{
    const QString reason = error ? QString::fromLocal8Bit(std::strerror(error))
                                 : QStringLiteral("filen blev ikke skrevet helt");
    const std::lock_guard lock(checkedVsiMutex);
    for (auto &[folder, failure] : checkedVsiFailures) {
        if (failure.isEmpty() && path.startsWith(folder + QLatin1Char('/')))
            failure = reason;
    }
}

void *checkedVsiOpen(void *, const char *name, const char *access)
{
    const char *real = checkedVsiReal(name);
    VSILFILE *file = VSIFOpenExL(real, access, FALSE);
    if (!file) {
        if (std::strpbrk(access, "wa"))
            checkedVsiFailed(QString::fromUtf8(real), errno);
        return nullptr;
    }
    return new CheckedVsiFile{file, QString::fromUtf8(real)};
}

size_t checkedVsiWrite(void *handle, const void *buffer, size_t size, size_t count)
{
    auto *f = static_cast<CheckedVsiFile *>(handle);
    errno = 0;
    const size_t written = VSIFWriteL(buffer, size, count, f->file);
    if (written != count)
        checkedVsiFailed(f->path, errno);
    return written;
}

int checkedVsiFlush(void *handle)
{
    auto *f = static_cast<CheckedVsiFile *>(handle);
    errno = 0;
    const int result = VSIFFlushL(f->file);
    if (result != 0)
        checkedVsiFailed(f->path, errno);
    return result;
}

int checkedVsiTruncate(void *handle, vsi_l_offset size)
{
    auto *f = static_cast<CheckedVsiFile *>(handle);
    errno = 0;
    const int result = VSIFTruncateL(f->file, size);
    if (result != 0)
        checkedVsiFailed(f->path, errno);
    return result;
}

int checkedVsiClose(void *handle)
{
    auto *f = static_cast<CheckedVsiFile *>(handle);
    errno = 0;
    const int result = VSIFCloseL(f->file);
    if (result != 0)
        checkedVsiFailed(f->path, errno);
    delete f;
    return result;
}

void registerCheckedVsi()
{
    static std::once_flag once;
    std::call_once(once, [] {
        VSIFilesystemPluginCallbacksStruct *cb = VSIAllocFilesystemPluginCallbacksStruct();
        cb->open = checkedVsiOpen;
        cb->write = checkedVsiWrite;
        cb->flush = checkedVsiFlush;
        cb->truncate = checkedVsiTruncate;
        cb->close = checkedVsiClose;
        cb->read = [](void *h, void *buffer, size_t size, size_t count) {
            return VSIFReadL(buffer, size, count, static_cast<CheckedVsiFile *>(h)->file);
        };
        cb->seek = [](void *h, vsi_l_offset offset, int whence) {
            return VSIFSeekL(static_cast<CheckedVsiFile *>(h)->file, offset, whence);
        };
        cb->tell = [](void *h) { return VSIFTellL(static_cast<CheckedVsiFile *>(h)->file); };
        cb->eof = [](void *h) { return VSIFEofL(static_cast<CheckedVsiFile *>(h)->file); };
        cb->stat = [](void *, const char *name, VSIStatBufL *buf, int flags) {
            return VSIStatExL(checkedVsiReal(name), buf, flags);
        };
        cb->unlink = [](void *, const char *name) { return VSIUnlink(checkedVsiReal(name)); };
        cb->rename = [](void *, const char *from, const char *to) {
            return VSIRename(checkedVsiReal(from), checkedVsiReal(to));
        };
        cb->mkdir = [](void *, const char *name, long mode) { return VSIMkdir(checkedVsiReal(name), mode); };
        cb->rmdir = [](void *, const char *name) { return VSIRmdir(checkedVsiReal(name)); };
        cb->read_dir = [](void *, const char *name, int maxFiles) {
            return VSIReadDirEx(checkedVsiReal(name), maxFiles);
        };
        VSIInstallPluginHandler(checkedVsiPrefix, cb);
        VSIFreeFilesystemPluginCallbacksStruct(cb);
    });
}

// Watches the files written under a folder through the checked file system
// while the object lives.
class CheckedFolder {
public:
    explicit CheckedFolder(const QString &folder) : m_folder(QDir(folder).absolutePath())
    {
        registerCheckedVsi();
        const std::lock_guard lock(checkedVsiMutex);
        checkedVsiFailures[m_folder].clear();
    }
    ~CheckedFolder()
    {
        const std::lock_guard lock(checkedVsiMutex);
        checkedVsiFailures.erase(m_folder);
    }
    CheckedFolder(const CheckedFolder &) = delete;
    CheckedFolder &operator=(const CheckedFolder &) = delete;

    // The name GDAL writes a file of the folder by.
    QString gdalPath(const QString &name) const
    {
        return QLatin1String(checkedVsiPrefix) + QDir(m_folder).filePath(name);
    }
    QString filePath(const QString &name) const { return QDir(m_folder).filePath(name); }
    // The system's reason for the first write under the folder that failed;
    // empty when every one went through.
    QString failure() const
    {
        const std::lock_guard lock(checkedVsiMutex);
        return checkedVsiFailures.at(m_folder);
    }

private:
    QString m_folder;
};

// The files of an existing data source that lie in its own folder; just the
// name itself when GDAL cannot open it.
QStringList dataSourceFiles(const QString &dsName)
{
    const QString folder = QFileInfo(dsName).absolutePath();
    QStringList files;
    if (GDALDatasetH source = GDALOpenEx(toGdal(dsName).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                         nullptr, nullptr)) {
        char **list = GDALGetFileList(source);
        for (char **f = list; f && *f; ++f) {
            const QFileInfo info(fromGdal(*f));
            if (info.absolutePath() == folder && info.isFile())
                files << info.absoluteFilePath();
        }
        CSLDestroy(list);
        GDALClose(source);
    }
    if (files.isEmpty() && QFileInfo(dsName).isFile())
        files << QFileInfo(dsName).absoluteFilePath();
    files.removeDuplicates();
    return files;
}

// Copies a file into the folder through the safe save; false with the
// system's reason when it could not be read or written whole.
bool copyFileInto(const QString &file, const QString &folder, QString &reason)
{
    return platform::copyFileSafely(file, QDir(folder).filePath(QFileInfo(file).fileName()), reason);
}

// The system's reason for the last failed call, as text.
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool renameFile(const QString &from, const QString &to, QString &reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    reason = systemReason(errno);
    return false;
}

// Moves the new files (names in the work folder) into the target folder.
// The old files of the data source, and any file the new ones replace, are
// first renamed aside into the work folder and renamed back should a later
// move fail, so the target folder holds either every old file or every new
// one. What was set aside goes with the work folder.
bool placeFiles(const QString &work, const QStringList &names, const QString &targetFolder,
                const QStringList &oldFiles, QString &reason, bool &keepWork)
{
    const QDir target(targetFolder);
    const QDir aside(QDir(work).filePath(QStringLiteral("old")));
    if (!QDir().mkpath(aside.path())) {
        reason = QStringLiteral("kan ikke oprette ") + aside.path();
        return false;
    }
    QStringList replaced;
    for (const QString &old : oldFiles)
        replaced << QFileInfo(old).fileName();
    for (const QString &name : names) {
        if (QFileInfo(target.filePath(name)).exists() || QFileInfo(target.filePath(name)).isSymLink())
            replaced << name;
    }
    replaced.removeDuplicates();

    QStringList setAside;
    QStringList placed;
    // Puts the old files back; should one not go back, the work folder is
    // kept, and the reason says where it lies.
    const auto undo = [&] {
        for (const QString &name : placed)
            QFile::remove(target.filePath(name));
        bool restored = true;
        for (const QString &name : setAside) {
            QString ignored;
            restored = renameFile(aside.filePath(name), target.filePath(name), ignored) && restored;
        }
        if (!restored) {
            keepWork = true;
            reason += QStringLiteral(" (de gamle filer ligger i ") + aside.path() + QLatin1Char(')');
        }
    };
    for (const QString &name : replaced) {
        if (!renameFile(target.filePath(name), aside.filePath(name), reason)) {
            undo();
            return false;
        }
        setAside << name;
    }
    for (const QString &name : names) {
        if (!renameFile(QDir(work).filePath(name), target.filePath(name), reason)) {
            undo();
            return false;
        }
        placed << name;
    }
    return true;
}

// GDAL's reason for the last failure, after ": "; empty when it gave none.
QString gdalReason()
{
    const QString text = fromGdal(CPLGetLastErrorMsg()).trimmed();
    return text.isEmpty() ? QString() : QStringLiteral(": ") + text;
}

ShapeWriteResult LayerWriter::run()
{
    const ShapeWriteRequest &r = m_request;
    if (layerType() == wkbUnknown)
        return fail(QStringLiteral("Fejl i geometri-type: %1").arg(r.kind));
    traceLog(QStringLiteral("putShapeFile, pkode = +") + r.code + QLatin1Char('+'));
    traceLog(QStringLiteral("putShapeFile, inType = %1").arg(r.kind));
    traceLog(QStringLiteral("putShapeFile, dsName, layerName = ") + r.dsName + QLatin1Char(' ') + r.layerName);
    registerOgrDrivers();
    traceLog(QStringLiteral("putShapeFile, driversCount = %1").arg(GDALGetDriverCount()));
    GDALDriverH driver = GDALGetDriverByName(toGdal(r.driver).constData());
    if (!driver)
        return fail(QStringLiteral("Kan ikke åbne driver: ") + r.driver);

    planFields();
    survey();
    const OGRwkbGeometryType type = layerType();

    CPLPushErrorHandler(CPLQuietErrorHandler);
    struct PopHandler {
        ~PopHandler() { CPLPopErrorHandler(); }
    } popHandler;

    // The data source is made in a folder beside the target (appending, and
    // a layer into an existing GeoPackage, into a copy of the old files),
    // every write checked, read back, and only then moved into place; so a
    // failure keeps the old files as they were and says why.
    const QFileInfo target(r.dsName);
    const bool exists = target.exists();
    const bool intoExisting = r.append || (exists && r.driver == QLatin1String("GPKG"));
    const QStringList oldFiles = exists ? dataSourceFiles(r.dsName) : QStringList();
    removeAbandonedExportFolders(target.absolutePath());
    QTemporaryDir work(exportWorkFolderTemplate(target.absolutePath()));
    if (!work.isValid())
        return fail(QStringLiteral("Kan ikke oprette: ") + r.dsName + QStringLiteral(": ") + work.errorString());
    const CheckedFolder checked(work.path());
    m_diskFailure = [&checked] { return checked.failure(); };
    const struct Forget {
        LayerWriter *writer;
        ~Forget() { writer->m_diskFailure = nullptr; }
    } forget{this};
    const QString made = checked.gdalPath(target.fileName());
    const auto writeFailure = [&] { return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName + gdalReason()); };
    int expected = 0;
    if (intoExisting) {
        for (const QString &file : oldFiles) {
            QString reason;
            if (!copyFileInto(file, work.path(), reason))
                return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName + QStringLiteral(": ") + reason);
        }
        OgrSource source(made, true);
        if (!source.isOpen())
            return fail(QStringLiteral("Kan ikke åbne: ") + r.dsName);
        OGRLayerH layer = source.layer(r.layerName);
        int first = 0;
        if (r.append) {
            if (!layer)
                return fail(QStringLiteral("Kan ikke åbne layer %1").arg(r.layerName));
            const qint64 count = OGR_L_GetFeatureCount(layer, 1);
            traceLog(QStringLiteral("getShapeFile, Entities = %1").arg(count));
            first = int(std::max<qint64>(count, 0));
        } else {
            for (int i = 0; layer && i < source.layerCount(); ++i) {
                if (GDALDatasetGetLayer(source.handle(), i) == layer) {
                    GDALDatasetDeleteLayer(source.handle(), i);
                    break;
                }
            }
            OGRSpatialReferenceH srs = spatialReference(r.epsg);
            layer = GDALDatasetCreateLayer(source.handle(), toGdal(r.layerName).constData(), srs, type, nullptr);
            if (srs)
                OSRDestroySpatialReference(srs);
            if (!layer)
                return fail(QStringLiteral("Kan ikke oprette layer %1 i datasource.").arg(r.layerName));
        }
        if (!write(source.handle(), layer, first))
            return m_result;
        // GDALClose gives no status here; a failure shows in the last error.
        if (!source.close() || !checked.failure().isEmpty())
            return writeFailure();
        expected = first + m_result.features;
    } else {
        GDALDatasetH dataset = GDALCreate(driver, toGdal(made).constData(), 0, 0, 0, GDT_Unknown, nullptr);
        if (!dataset)
            return fail(QStringLiteral("Kan ikke oprette: ") + r.dsName + gdalReason());
        OGRSpatialReferenceH srs = spatialReference(r.epsg);
        OGRLayerH layer = GDALDatasetCreateLayer(dataset, toGdal(r.layerName).constData(), srs, type, nullptr);
        if (srs)
            OSRDestroySpatialReference(srs);
        if (!layer) {
            GDALClose(dataset);
            return fail(QStringLiteral("Kan ikke oprette layer %1 i datasource.").arg(r.layerName));
        }
        traceLog(QStringLiteral("putShapeFile, GDALDatasetCreateLayer"));
        const bool written = write(dataset, layer, 0);
        CPLErrorReset();
        GDALClose(dataset);
        if (!written)
            return m_result;
        if (CPLGetLastErrorType() >= CE_Failure || !checked.failure().isEmpty())
            return writeFailure();
        expected = m_result.features;
    }

    // The files made; reading back may add a driver's own files (a GML's
    // .gfs), which are not part of the export.
    const QStringList names = QDir(work.path()).entryList(QDir::Files | QDir::Hidden);
    // Read back, by the ordinary path: the layer holds every feature.
    {
        OgrSource check(checked.filePath(target.fileName()));
        OGRLayerH layer = check.isOpen() ? check.layer(r.layerName) : nullptr;
        if (!layer && check.isOpen() && check.layerCount() == 1)
            layer = GDALDatasetGetLayer(check.handle(), 0);
        if (!layer || OGR_L_GetFeatureCount(layer, 1) != expected)
            return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName +
                        QStringLiteral(": laget kunne ikke læses tilbage."));
    }
    QString reason;
    bool keepWork = false;
    if (!placeFiles(work.path(), names, target.absolutePath(), oldFiles, reason, keepWork)) {
        work.setAutoRemove(!keepWork);
        return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName + QStringLiteral(": ") + reason);
    }
    m_result.ok = true;
    return m_result;
}

}  // namespace

ShapeWriteResult putShapeFile(const ShapeWriteRequest &request) { return LayerWriter(request).run(); }

int shapeLayerKind(int geometryNumber, bool threeD)
{
    switch (geometryNumber) {
    case 1: return threeD ? slkPoints3D : slkPoints;
    case 2: return threeD ? slkLines3D : slkLines;
    case 3: return threeD ? slkAreas3D : slkAreas;
    case 4: return slkTexts;
    default: return 0;
    }
}

QString safeFileNameComponent(const QString &text, const QString &fallback)
{
    QString name;
    for (const QChar c : text.trimmed()) {
        const bool refused = c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += refused ? QLatin1Char('_') : c;
    }
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    name = name.trimmed();
    return name.isEmpty() ? fallback : name;
}

QString exportPath(const QString &folder, const QString &theme, const QString &fallback, const QString &extension)
{
    const QString base = QDir(folder).absolutePath();
    const QString path = QDir(base).filePath(safeFileNameComponent(theme, fallback) + extension);
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(base + QLatin1Char('/')) || clean.mid(base.size() + 1).contains(QLatin1Char('/')))
        return {};
    return clean;
}
