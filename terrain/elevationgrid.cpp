#include "terrain/elevationgrid.h"

#include "core/formatting.h"
#include "core/importedcoordinates.h"
#include "core/records.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/rasterfacts.h"
#include "platform/atomicfile.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

void registerDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

// Silences GDAL's own messages while alive; the caller reports.
struct QuietGdal {
    QuietGdal()
    {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietGdal() { CPLPopErrorHandler(); }
    QuietGdal(const QuietGdal &) = delete;
    QuietGdal &operator=(const QuietGdal &) = delete;
};

[[noreturn]] void fail(const QString &message) { throw GridFileError(message); }

QString lastGdalError()
{
    const char *text = CPLGetLastErrorMsg();
    return text && *text ? QStringLiteral(" (%1)").arg(QString::fromUtf8(text)) : QString();
}

// The whole of a file GDAL's virtual file system reaches (a /vsizip/ entry).
QByteArray ingest(const QString &path)
{
    GByte *bytes = nullptr;
    vsi_l_offset size = 0;
    if (!VSIIngestFile(nullptr, path.toUtf8().constData(), &bytes, &size, -1))
        return {};
    QByteArray text(reinterpret_cast<const char *>(bytes), qsizetype(size));
    VSIFree(bytes);
    return text;
}

// The entry <archive base name>.asc of a zip archive, its name compared in
// any case.
QByteArray readZippedGrid(const QString &archive)
{
    const QString wanted = QFileInfo(archive).completeBaseName() + QStringLiteral(".asc");
    const QString root = QStringLiteral("/vsizip/") + QFileInfo(archive).absoluteFilePath();
    QuietGdal quiet;
    char **entries = VSIReadDir(root.toUtf8().constData());
    QString entry;
    for (char **name = entries; name && *name; ++name) {
        const QString candidate = QString::fromUtf8(*name);
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0) {
            entry = candidate;
            break;
        }
    }
    CSLDestroy(entries);
    if (entry.isEmpty())
        fail(QStringLiteral("Zip-filen %1 indeholder ikke %2.").arg(archive, wanted));
    const QByteArray text = ingest(root + QLatin1Char('/') + entry);
    if (text.isEmpty())
        fail(QStringLiteral("Kan ikke læse %1 i %2.").arg(entry, archive));
    return text;
}

// The header value of a line: its characters from position `from` on (at
// most 50), blanks around them dropped.
QString headerValue(const QByteArray &line, int from) { return QString::fromLatin1(line.mid(from, 50)).trimmed(); }

int headerInt(const QByteArray &line, int from, const char *key)
{
    bool ok = false;
    const int value = headerValue(line, from).toInt(&ok);
    if (!ok)
        fail(QStringLiteral("Fejl i grid-filens hoved: %1 er ikke et heltal.").arg(QLatin1String(key)));
    return value;
}

double headerReal(const QByteArray &line, int from, const char *key)
{
    const std::optional<double> value = finiteNumber(headerValue(line, from));
    if (!value)
        fail(QStringLiteral("Fejl i grid-filens hoved: %1 er ikke et tal.").arg(QLatin1String(key)));
    return *value;
}

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// What the message calls the cells left out, and what became of them.
OutsideWording gridCellWording()
{
    return {{}, QStringLiteral("celler"), QStringLiteral(" og har ingen data"), {}, QStringLiteral("celle")};
}

// The height a cell of the file (row and column from 0, the first row the
// file's first) keeps: the value itself when it is the no-data value or a
// height the document can hold; else the no-data value, and the cell is
// named in outside.
float gridCellHeight(double value, float null, qint64 row, qint64 column, OutsideCoordinates &outside)
{
    const float stored = float(value);
    if (stored == null || isAcceptedHeight(value))
        return stored;
    outside.position(QStringLiteral("række %1 kolonne %2").arg(row + 1).arg(column + 1),
                     OutsideCoordinates::shown(value));
    return null;
}

}  // namespace

GridFileError::GridFileError(const QString &message) : std::runtime_error(message.toStdString()) {}

void TGrd::allocate()
{
    if (width <= 0 || height <= 0)
        fail(QStringLiteral("Grid-filen har ingen celler (%1 x %2).").arg(width).arg(height));
    if (!(cellsize > 0.0f) || !std::isfinite(cellsize) || !(cellsizeY > 0.0f) || !std::isfinite(cellsizeY))
        fail(QStringLiteral("Grid-filens cellestørrelse skal være positiv."));
    // In 64 bits: the margin row and column take a size near the largest
    // int past it.
    if ((std::int64_t(width) + 1) * (std::int64_t(height) + 1) > cellLimit)
        fail(QStringLiteral("Grid-filen er for stor (%1 x %2 celler).").arg(width).arg(height));
    pts.assign(std::size_t(width + 1) * std::size_t(height + 1), null);
    maxz = -std::numeric_limits<float>::infinity();
    minz = std::numeric_limits<float>::infinity();
}

void TGrd::noteHeight(float v)
{
    // The no-data value takes part in neither bound (a no-data value of 9999
    // would otherwise become the top of every relief).
    if (std::fabs(double(v) - double(null)) < 1e-6)
        return;
    if (v > maxz && v < 1000000.0f)
        maxz = v;
    if (v < minz && v > -1000000.0f)
        minz = v;
}

void TGrd::Loadfromfile(const QString &filename)
{
    traceLog(QStringLiteral("Tgrd.Loadfromfile Start"));
    const QString suffix = QFileInfo(filename).suffix().toUpper();
    leftOut.clear();
    OutsideCoordinates outside(gridCellWording());
    try {
        if (suffix == QLatin1String("TIF") || suffix == QLatin1String("TIFF")) {
            readRaster(filename, outside);
        } else if (suffix == QLatin1String("ZIP")) {
            fname = filename;
            readAscii(readZippedGrid(filename), outside);
        } else {
            QFile file(filename);
            if (!file.open(QIODevice::ReadOnly))
                fail(QStringLiteral("Kan ikke åbne grid-filen %1.").arg(filename));
            fname = filename;
            readAscii(file.readAll(), outside);
        }
    } catch (const std::bad_alloc &) {
        // Within the cell limit, yet more than this machine has free.
        fail(QStringLiteral("Der er ikke hukommelse nok til grid-filen %1 (%2 x %3 celler).")
                 .arg(filename)
                 .arg(width)
                 .arg(height));
    } catch (const std::length_error &) {
        fail(QStringLiteral("Grid-filen %1 er for stor (%2 x %3 celler).").arg(filename).arg(width).arg(height));
    }
    leftOut = outside.message();
    traceLog(QStringLiteral("Tgrd.Loadfromfile %1 %2").arg(minz).arg(maxz));
}

void TGrd::readAscii(const QByteArray &text, OutsideCoordinates &outside)
{
    // The six header lines by position; the keys are not compared.
    QList<QByteArray> header;
    qsizetype pos = 0;
    qsizetype sixthLine = 0;
    while (header.size() < 6 && pos < text.size()) {
        sixthLine = pos;
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        QByteArray line = text.mid(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        header.append(line);
        pos = end + 1;
    }
    if (header.size() < 5)
        fail(QStringLiteral("Grid-filen er for kort til sit hoved."));
    width = headerInt(header[0], 5, "ncols");
    height = headerInt(header[1], 5, "nrows");
    originX = headerReal(header[2], 9, "xllcorner");
    OriginY = headerReal(header[3], 9, "yllcorner");
    const bool centres = header[3].toUpper().contains("YLLCENTER");
    cellsize = float(headerReal(header[4], 8, "cellsize"));
    cellsizeY = cellsize;
    qsizetype dataStart = pos;
    null = 0.0f;
    if (header.size() == 6) {
        if (header[5].toUpper().contains("NODATA")) {
            null = float(headerReal(header[5], 12, "nodata_value"));
        } else {
            // No no-data line: the sixth line is the first row of heights.
            dataStart = sixthLine;
        }
    }
    if (centres) {
        originX -= double(cellsize) / 2.0;
        OriginY -= double(cellsize) / 2.0;
    }
    allocate();

    // The heights as one stream, the northernmost row first.
    int row = height - 1;
    int column = 0;
    const char *p = text.constData() + dataStart;
    const char *const end = text.constData() + text.size();
    while (row >= 0) {
        while (p < end && isBlankChar(*p))
            ++p;
        if (p == end)
            break;
        const char *start = p;
        while (p < end && !isBlankChar(*p))
            ++p;
        // A number in any form, "nan" and "inf" too, is read; one that is
        // no height is left out.
        const OutsideNumber number = readOutsideNumber(std::string_view(start, std::size_t(p - start)));
        if (!number.read)
            fail(QStringLiteral("Fejl i grid-filen: \"%1\" er ikke en højde.")
                     .arg(QString::fromLatin1(start, int(std::min<qsizetype>(p - start, 30)))));
        const float value = gridCellHeight(number.value, null, height - 1 - row, column, outside);
        cell(row, column) = value;
        noteHeight(value);
        if (++column == width) {
            column = 0;
            --row;
        }
    }
}

void TGrd::readRaster(const QString &filename, OutsideCoordinates &outside)
{
    registerDrivers();
    QuietGdal quiet;
    GDALDatasetH dataset =
        GDALOpenEx(filename.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset)
        fail(QStringLiteral("GDAL kan ikke åbne %1%2.").arg(filename, lastGdalError()));
    struct Closer {
        GDALDatasetH dataset;
        ~Closer() { GDALClose(dataset); }
    } closer{dataset};
    if (GDALGetRasterCount(dataset) < 1)
        fail(QStringLiteral("%1 har intet bånd.").arg(filename));
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    width = GDALGetRasterXSize(dataset);
    height = GDALGetRasterYSize(dataset);
    double transform[6];
    rasterGeoTransform(dataset, transform);
    const RasterPlacement placement = rasterPlacement(transform, width, height);
    if (placement.rotated)
        fail(QStringLiteral("%1 er drejet i forhold til kortets akser og kan ikke læses som grid.").arg(filename));
    cellsize = float(placement.cellWidth);
    cellsizeY = float(placement.cellHeight);
    // The corner that is not the geotransform's own is reached through the
    // stored single-precision cell sizes.
    originX = placement.eastToWest ? transform[0] - double(cellsize) * width : transform[0];
    OriginY = placement.southUp ? transform[3] : transform[3] - double(cellsizeY) * height;
    // A geotransform of "nan" or "inf" places no grid.
    if (!std::isfinite(originX) || !std::isfinite(OriginY))
        fail(QStringLiteral("%1 har ingen endelig placering og kan ikke læses som grid.").arg(filename));
    int hasNoData = FALSE;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    // A NaN no-data value (common in float rasters) could never be compared
    // equal: such cells take -9999 instead.
    const bool nanNoData = hasNoData && std::isnan(noData);
    null = !hasNoData ? 9999.0f : nanNoData ? -9999.0f : float(noData);
    allocate();
    // Samples stored pixel by pixel are decoded for every band to read the
    // first (a few hundred bytes can promise thousands of bands): all of
    // them count against the cell limit.
    const int bands = GDALGetRasterCount(dataset);
    const char *interleave = GDALGetMetadataItem(dataset, "INTERLEAVE", "IMAGE_STRUCTURE");
    if (bands > 1 && interleave != nullptr && qstrcmp(interleave, "PIXEL") == 0 &&
        std::int64_t(width) * std::int64_t(height) * bands > cellLimit)
        fail(QStringLiteral("Grid-filen %1 er for stor (%2 x %3 celler i %4 bånd).")
                 .arg(filename)
                 .arg(width)
                 .arg(height)
                 .arg(bands));

    // Strips of whole block rows across the raster; GDAL converts any band
    // type to doubles (so that a value too large for the grid's floats is
    // named as the file holds it) and clips the last strip at the raster's
    // edge.
    int blockX = 0;
    int blockY = 0;
    GDALGetBlockSize(band, &blockX, &blockY);
    const int strip = std::clamp(blockY, 1, height);
    std::vector<double> buffer(std::size_t(width) * std::size_t(strip));
    for (int top = 0; top < height; top += strip) {
        const int lines = std::min(strip, height - top);
        if (GDALRasterIO(band, GF_Read, 0, top, width, lines, buffer.data(), width, lines, GDT_Float64, 0, 0)
            != CE_None)
            fail(QStringLiteral("Fejl ved læsning af %1%2.").arg(filename, lastGdalError()));
        for (int l = 0; l < lines; ++l) {
            const double *source = buffer.data() + std::size_t(l) * std::size_t(width);
            // Raster lines run from the north unless the raster is south-up,
            // columns from the west unless it runs east to west.
            float *target = &cell(placement.southUp ? top + l : height - 1 - top - l, 0);
            for (int m = 0; m < width; ++m) {
                const float v = nanNoData && std::isnan(source[m])
                                    ? null
                                    : gridCellHeight(source[m], null, top + l, m, outside);
                target[placement.eastToWest ? width - 1 - m : m] = v;
                noteHeight(v);
            }
        }
    }
}

namespace {

// The place of t (in cells from the first centre) between two centres of a
// line of n: the first of them and the fraction past it, which is below 0
// or above 1 in the outer half cells, where the two outermost centres
// extrapolate alike at both ends. A line of one cell holds its height.
void gridSpan(double t, int n, int &first, double &fraction)
{
    if (n < 2) {
        first = 0;
        fraction = 0.0;
        return;
    }
    first = std::clamp(int(std::floor(t)), 0, n - 2);
    fraction = t - first;
}

}  // namespace

double TGrd::getTerrainZ(double ytr, double xtr) const
{
    const double cs = double(cellsize);
    const double csY = double(cellsizeY);
    // Inside the grid or on its outer edge, alike on all four sides.
    if (pts.empty() || !(xtr >= originX) || !(ytr >= OriginY) || !(xtr <= right()) || !(ytr <= top()))
        return undefReal;
    int p = 0, q = 0;
    double fx = 0.0, fy = 0.0;
    gridSpan((xtr - originX) / cs - 0.5, width, p, fx);
    gridSpan((ytr - OriginY) / csY - 0.5, height, q, fy);
    const int p1 = width > 1 ? p + 1 : p;
    const int q1 = height > 1 ? q + 1 : q;
    const float z00 = cell(q, p);
    const float z01 = cell(q, p1);
    const float z10 = cell(q1, p);
    const float z11 = cell(q1, p1);
    if (isNull(z00) || isNull(z01) || isNull(z10) || isNull(z11))
        return undefReal;
    return z00 + (z01 - z00) * fx + (z10 - z00) * fy + (double(z00) - z01 - z10 + z11) * fx * fy;
}

void TGrd::savefile(const QString &filename) const
{
    if (cellsizeY != cellsize)
        fail(QStringLiteral("%1 kan ikke gemmes som ASCII-grid: cellerne er %2 x %3 og ikke kvadratiske. Gem som .tif.")
                 .arg(filename, trimBlanks(fmtXY(cellsize)), trimBlanks(fmtXY(cellsizeY))));
    platform::AtomicFileWriter writer(filename);
    if (!writer.open())
        fail(QStringLiteral("Kan ikke skrive %1: %2").arg(filename, writer.errorString()));
    QByteArray out;
    out += "ncols        " + QByteArray::number(width) + "\r\n";
    out += "nrows        " + QByteArray::number(height) + "\r\n";
    out += "xllcorner    " + trimBlanks(fmtXY(originX)).toLatin1() + "\r\n";
    out += "yllcorner    " + trimBlanks(fmtXY(OriginY)).toLatin1() + "\r\n";
    out += "cellsize     " + trimBlanks(fmtXY(cellsize)).toLatin1() + "\r\n";
    out += "nodata_value  -9999\r\n";
    writer.write(out);
    for (int row = height - 1; row >= 0; --row) {
        out.clear();
        for (int column = 0; column < width; ++column) {
            const float v = cell(row, column);
            out += ' ';
            out += isNull(v) ? QByteArray("-9999") : trimBlanks(fmtZ(v)).toLatin1();
        }
        out += "\r\n";
        if (!writer.write(out))
            break;
    }
    if (!writer.commit())
        fail(QStringLiteral("Kan ikke skrive %1: %2").arg(filename, writer.errorString()));
}

void TGrd::saveNewTiffFile(const QString &fname, const QString &srs) const
{
    registerDrivers();
    QuietGdal quiet;
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver || pts.empty())
        fail(QStringLiteral("Kan ikke skrive %1: der er intet grid at gemme.").arg(fname));
    // GDAL makes the file in memory; its bytes then go through the safe
    // save, which replaces the target only when all of them were written
    // and otherwise gives the system's reason.
    const QByteArray made = QByteArrayLiteral("/vsimem/qelgrid-") +
                            QByteArray::number(reinterpret_cast<quintptr>(this), 16) + QByteArrayLiteral(".tif");
    struct MemoryFile {
        const QByteArray &name;
        ~MemoryFile() { VSIUnlink(name.constData()); }
    } forget{made};
    GDALDatasetH dataset = GDALCreate(driver, made.constData(), width, height, 1, GDT_Float32, nullptr);
    if (!dataset)
        fail(QStringLiteral("Kan ikke oprette %1%2.").arg(fname, lastGdalError()));
    bool ok = true;
    double transform[6] = {originX, double(cellsize), 0.0, top(), 0.0, -double(cellsizeY)};
    ok = GDALSetGeoTransform(dataset, transform) == CE_None;
    const QString system = srs.trimmed();
    if (ok && !system.isEmpty() && system != QLatin1String("-")) {
        OGRSpatialReferenceH reference = OSRNewSpatialReference(nullptr);
        char *wkt = nullptr;
        ok = OSRSetFromUserInput(reference, system.toUtf8().constData()) == OGRERR_NONE
             && OSRExportToWkt(reference, &wkt) == OGRERR_NONE && GDALSetProjection(dataset, wkt) == CE_None;
        CPLFree(wkt);
        OSRDestroySpatialReference(reference);
    }
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    if (ok)
        ok = GDALSetRasterNoDataValue(band, double(null)) == CE_None;
    for (int i = 0; ok && i < height; ++i) {
        auto *line = const_cast<float *>(pts.data() + index(i, 0));
        ok = GDALRasterIO(band, GF_Write, 0, height - 1 - i, width, 1, line, width, 1, GDT_Float32, 0, 0) == CE_None;
    }
    const QString reason = lastGdalError();
    GDALClose(dataset);
    ok = ok && CPLGetLastErrorType() != CE_Failure;
    if (!ok)
        fail(QStringLiteral("Kan ikke skrive %1%2.").arg(fname, reason));
    vsi_l_offset length = 0;
    const GByte *bytes = VSIGetMemFileBuffer(made.constData(), &length, FALSE);
    if (!bytes)
        fail(QStringLiteral("Kan ikke skrive %1%2.").arg(fname, lastGdalError()));
    platform::AtomicFileWriter writer(fname);
    if (!writer.open() || !writer.write(QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(length))) ||
        !writer.commit())
        fail(cannotSaveMessage(fname, writer.errorString()));
}
