#include "gisio/ogrwriter.h"

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "gisio/ogrsource.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <atomic>
#include <memory>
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

struct OgrVertex {
    double x, y, z;
};

// One feature before it is written: a value per field, its geometry's parts.
struct PendingFeature {
    QStringList values;
    std::vector<std::vector<OgrVertex>> parts;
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
    const punkttype *first = pktFirst;
    while (first && !(first->selected && first->slettet == 0))
        first = first->next;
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
    bool threeD() const
    {
        return m_request.kind == slkPoints3D || m_request.kind == slkLines3D || m_request.kind == slkAreas3D;
    }
    OGRwkbGeometryType layerType() const;

    void planFields();
    void gather();
    QStringList pointValues(const punkttype &point) const;
    OgrVertex position(double xp, double yp, double zp) const;
    void widenToValues();

    bool write(GDALDatasetH dataset, OGRLayerH layer, int firstNumber);
    OGRGeometryH geometryOf(const PendingFeature &feature) const;
    bool prepareAppendFields(OGRLayerH layer, std::vector<int> &indexOf);

    ShapeWriteResult fail(const QString &message)
    {
        err_win(message);
        m_result.ok = false;
        return m_result;
    }

    const ShapeWriteRequest &m_request;
    std::vector<FieldDef> m_fields;
    int m_infoFirst = -1;  // index of the first info field
    int m_infoCount = 0;
    std::vector<PendingFeature> m_features;
    ShapeWriteResult m_result;
};

OGRwkbGeometryType LayerWriter::layerType() const
{
    switch (m_request.kind) {
    case slkPoints: return wkbPoint;
    case slkPoints3D: return wkbPoint25D;
    case slkLines: return wkbLineString;
    case slkLines3D: return wkbLineString25D;
    case slkAreas: return wkbPolygon;
    case slkAreas3D: return wkbPolygon25D;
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
    double u = m_request.swapXY ? yp : xp;
    double v = m_request.swapXY ? xp : yp;
    if (m_request.negateFirst)
        u = -u;
    if (m_request.negateSecond)
        v = -v;
    if (axisOrder == QLatin1String("NE"))
        v = -v;
    return {v, u, threeD() ? zp : 0.0};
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

void LayerWriter::gather()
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
            m_features.push_back(std::move(feature));
        }
        return;
    }
    if (points()) {
        for (const punkttype *point = pktFirst; point; point = point->next) {
            if (!point->selected || point->slettet != 0 || objectCode(point->pkode) != code)
                continue;
            if (point->gkod != gkLonePoint)
                m_result.note = QStringLiteral("Alle data konverteres til punkter.");
            m_features.push_back({pointValues(*point), {{position(point->xp, point->yp, point->zp)}}});
        }
        return;
    }
    std::vector<std::vector<OgrVertex>> parts(1);
    for (const punkttype *point = pktFirst; point; point = point->next) {
        if (!point->selected || point->slettet != 0 || objectCode(point->pkode) != code)
            continue;
        switch (point->gkod) {
        case gkArcVertex:
            m_result.note = QStringLiteral("Cirkelbuer kan ikke konverteres.");
            break;
        case gkLonePoint:
            m_result.note = QStringLiteral("Punkter kan ikke konverteres til linie-/flade-filer");
            break;
        case gkClosedEnd:
        case gkOpenEnd:
            parts.back().push_back(position(point->xp, point->yp, point->zp));
            m_features.push_back({pointValues(*point), std::move(parts)});
            parts.assign(1, {});
            break;
        case gkRingEnd:
            parts.back().push_back(position(point->xp, point->yp, point->zp));
            parts.emplace_back();
            break;
        default:
            if (point->gkod == gkSplineVertex)
                m_result.note = QStringLiteral("Splines konverteres til rette linier.");
            parts.back().push_back(position(point->xp, point->yp, point->zp));
            break;
        }
    }
}

void LayerWriter::widenToValues()
{
    for (const PendingFeature &feature : m_features) {
        for (int i = 0; i < feature.values.size() && i < int(m_fields.size()); ++i) {
            if (m_fields[i].type == OFTString)
                m_fields[i].width = std::max(m_fields[i].width, int(toGdal(feature.values[i]).size()));
        }
    }
}

OGRGeometryH LayerWriter::geometryOf(const PendingFeature &feature) const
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
    OGRGeometryH polygon = OGR_G_CreateGeometry(threeD() ? wkbPolygon25D : wkbPolygon);
    for (auto part = feature.parts.rbegin(); part != feature.parts.rend(); ++part) {
        if (part->empty())
            continue;
        traceLog(QStringLiteral("putShapeFile, OGR_G_SetPointCount %1").arg(part->size() - 1));
        OGR_G_AddGeometryDirectly(polygon, ring(wkbLinearRing, *part));
    }
    traceLog(QStringLiteral("putShapeFile, OGR_G_GetGeometryCount %1").arg(OGR_G_GetGeometryCount(polygon)));
    return polygon;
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
    const bool transaction = GDALDatasetStartTransaction(dataset, FALSE) == OGRERR_NONE;
    int number = firstNumber;
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    for (PendingFeature &feature : m_features) {
        feature.values[0] = QString::number(number++);
        OGRFeatureH out = OGR_F_Create(definition);
        for (size_t i = 0; i < m_fields.size() && i < size_t(feature.values.size()); ++i) {
            if (indexOf[i] >= 0)
                OGR_F_SetFieldString(out, indexOf[i], toGdal(feature.values[int(i)]).constData());
        }
        if (OGR_F_SetGeometryDirectly(out, geometryOf(feature)) != OGRERR_NONE) {
            OGR_F_Destroy(out);
            if (transaction)
                GDALDatasetRollbackTransaction(dataset);
            fail(QStringLiteral("Kan ikke oprette geometri for feature."));
            return false;
        }
        const OGRErr err = OGR_L_CreateFeature(layer, out);
        OGR_F_Destroy(out);
        if (err != OGRERR_NONE) {
            if (transaction)
                GDALDatasetRollbackTransaction(dataset);
            fail(texts() || points() ? QStringLiteral("Kan ikke skrive feature til layer.")
                                     : QStringLiteral("Kan ikke skrive feature til layer. err=%1").arg(err));
            return false;
        }
        ++m_result.features;
    }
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

// A folder in GDAL's memory file system where a data source is made whole
// before its files are saved; removed with everything in it when the
// object goes.
class MemoryFolder {
public:
    MemoryFolder()
    {
        static std::atomic<int> counter{0};
        m_path = QStringLiteral("/vsimem/qelgis_%1_%2").arg(quintptr(this)).arg(++counter);
        VSIMkdir(toGdal(m_path).constData(), 0755);
    }
    ~MemoryFolder() { VSIRmdirRecursive(toGdal(m_path).constData()); }
    MemoryFolder(const MemoryFolder &) = delete;
    MemoryFolder &operator=(const MemoryFolder &) = delete;

    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    QStringList names() const
    {
        QStringList list;
        char **entries = VSIReadDir(toGdal(m_path).constData());
        for (char **e = entries; e && *e; ++e) {
            const QString name = fromGdal(*e);
            if (name != QLatin1String(".") && name != QLatin1String(".."))
                list << name;
        }
        CSLDestroy(entries);
        return list;
    }

    // Copies a file of the disk in; false when it cannot be read.
    bool copyIn(const QString &file, QString &reason) const
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            reason = in.errorString();
            return false;
        }
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            reason = in.errorString();
            return false;
        }
        VSILFILE *out = VSIFOpenL(toGdal(filePath(QFileInfo(file).fileName())).constData(), "wb");
        const bool written = out && VSIFWriteL(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
        if (out)
            VSIFCloseL(out);
        if (!written)
            reason = QStringLiteral("Out of memory");
        return written;
    }

private:
    QString m_path;
};

// The files of a data source on disk, the source itself first; just the
// name when GDAL cannot open it.
QStringList dataSourceFiles(const QString &dsName)
{
    QStringList files;
    if (GDALDatasetH source = GDALOpenEx(toGdal(dsName).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                         nullptr, nullptr)) {
        char **list = GDALGetFileList(source);
        for (char **f = list; f && *f; ++f)
            files << fromGdal(*f);
        CSLDestroy(list);
        GDALClose(source);
    }
    if (files.isEmpty() && QFileInfo::exists(dsName))
        files << dsName;
    return files;
}

// Saves every file of the memory folder into the target folder through the
// safe save: all are written beside their targets first, and only when
// every one was written whole do they replace the old files; otherwise the
// old files stay and reason holds the system's. Old files of the data
// source that the new one does not have are removed afterwards.
bool saveMemoryFolder(const MemoryFolder &memory, const QStringList &names, const QString &targetFolder,
                      const QStringList &oldFiles, QString &reason)
{
    std::vector<std::unique_ptr<platform::AtomicFileWriter>> writers;
    for (const QString &name : names) {
        vsi_l_offset length = 0;
        const GByte *data = VSIGetMemFileBuffer(toGdal(memory.filePath(name)).constData(), &length, FALSE);
        auto writer = std::make_unique<platform::AtomicFileWriter>(QDir(targetFolder).filePath(name));
        if (!writer->open()
            || !writer->write(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(data ? length : 0)))) {
            reason = writer->errorString();
            writer->cancel();
            for (auto &w : writers)
                w->cancel();
            return false;
        }
        writers.push_back(std::move(writer));
    }
    for (auto &w : writers) {
        if (!w->commit()) {
            reason = w->errorString();
            for (auto &rest : writers)
                rest->cancel();
            return false;
        }
    }
    for (const QString &old : oldFiles) {
        const QFileInfo info(old);
        if (info.absolutePath() == QDir(targetFolder).absolutePath() && !names.contains(info.fileName()))
            QFile::remove(old);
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
    const OGRwkbGeometryType type = layerType();
    if (type == wkbUnknown)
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
    gather();
    widenToValues();

    CPLPushErrorHandler(CPLQuietErrorHandler);
    struct PopHandler {
        ~PopHandler() { CPLPopErrorHandler(); }
    } popHandler;

    // The data source is made whole in memory (a copy of the old one when
    // the layer goes into it), read back, and only then saved over the old
    // files, so a driver that does not notice a write that failed (a full
    // disk) can never leave a cut-short file in their place.
    const QFileInfo target(r.dsName);
    const bool exists = target.exists();
    const bool intoExisting = r.append || (exists && r.driver == QLatin1String("GPKG"));
    const QStringList oldFiles = exists ? dataSourceFiles(r.dsName) : QStringList();
    MemoryFolder memory;
    const QString inMemory = memory.filePath(target.fileName());
    int expected = 0;
    if (intoExisting) {
        for (const QString &file : oldFiles) {
            QString reason;
            if (QFileInfo(file).absolutePath() == target.absolutePath() && !memory.copyIn(file, reason))
                return fail(QStringLiteral("Kan ikke åbne: ") + r.dsName + QStringLiteral(": ") + reason);
        }
        OgrSource source(inMemory, true);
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
        if (!source.close())
            return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName + gdalReason());
        expected = first + m_result.features;
    } else {
        GDALDatasetH dataset = GDALCreate(driver, toGdal(inMemory).constData(), 0, 0, 0, GDT_Unknown, nullptr);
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
        if (CPLGetLastErrorType() >= CE_Failure)
            return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName + gdalReason());
        expected = m_result.features;
    }

    // Read back: the layer holds every feature.
    const QStringList names = memory.names();
    {
        OgrSource check(inMemory);
        OGRLayerH layer = check.isOpen() ? check.layer(r.layerName) : nullptr;
        if (!layer && check.isOpen() && check.layerCount() == 1)
            layer = GDALDatasetGetLayer(check.handle(), 0);
        if (!layer || OGR_L_GetFeatureCount(layer, 1) != expected)
            return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName +
                        QStringLiteral(": laget kunne ikke læses tilbage."));
    }
    QString reason;
    if (!saveMemoryFolder(memory, names, target.absolutePath(), oldFiles, reason))
        return fail(QStringLiteral("Kan ikke skrive: ") + r.dsName + QStringLiteral(": ") + reason);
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
