// The GIS import of a large point layer: a GeoPackage of N points (two
// attributes) read into the point list by getShapeFile, against
// `ogr2ogr -f CSV` of the same layer in the same run (GDAL reading the same
// file and writing every feature as text). Medians of three runs.
//
//   gisimport_timing [points...]        (default 1000000)

#include "benchtiming.h"

#include "core/codetable.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Builds the test layer through GDAL's C API: points without a coordinate system, each with two
// text fields. main calls it outside the timed sections, so its cost is in neither figure.
void writeGeoPackage(const QString &path, int count)
{
    // GDALGetDriverByName finds a driver only once it is registered, so this comes before the
    // create.
    registerOgrDrivers();
    // Zero width, height and bands with GDT_Unknown ask for a dataset that holds vector layers and
    // no raster.
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GPKG"), path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, "punkter", nullptr, wkbPoint25D, nullptr);
    for (const char *name : {"navn", "kote"}) {
        OGRFieldDefnH field = OGR_Fld_Create(name, OFTString);
        OGR_L_CreateField(layer, field, 0);
        // The layer keeps its own copy of the definition, so this one is freed here.
        OGR_Fld_Destroy(field);
    }
    // One transaction spans all the inserts; otherwise SQLite could commit them one by one, which
    // is far slower.
    GDALDatasetStartTransaction(dataset, FALSE);
    for (int i = 0; i < count; ++i) {
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
        OGR_F_SetFieldString(feature, 0, QByteArray("P").append(QByteArray::number(i)).constData());
        OGR_F_SetFieldString(feature, 1, QByteArray::number(10.0 + (i % 1000) * 0.01, 'f', 2).constData());
        OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint25D);
        // A grid of 1000 points a row, half a unit apart: i = 1234 gives x 700117, y 6200000.5,
        // and its kote text is 12.34.
        OGR_G_SetPoint(point, 0, 700000 + (i % 1000) * 0.5, 6200000 + (i / 1000) * 0.5, 10.0);
        // The feature takes ownership of the point, so destroying the feature below frees both.
        OGR_F_SetGeometryDirectly(feature, point);
        if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE)
            std::fprintf(stderr, "feature %d not written\n", i);
        OGR_F_Destroy(feature);
    }
    GDALDatasetCommitTransaction(dataset);
    GDALClose(dataset);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%10s %14s %14s %8s\n", "points", "getShapeFile", "ogr2ogr CSV", "ratio");
    for (const int count : bench::pointCounts(argc, argv, {1000000})) {
        const QString source = dir.filePath(QStringLiteral("punkter%1.gpkg").arg(count));
        writeGeoPackage(source, count);
        ShapeReadRequest request;
        request.dsName = source;
        request.dataType = QStringLiteral("GPKG");
        request.layerName = QStringLiteral("punkter");
        request.code = QStringLiteral("100");
        std::vector<double> ours, peer;
        for (int run = 0; run < 3; ++run) {
            // Empties the lists before the clock starts, so that numPkt afterwards counts this
            // run's points alone.
            resetObjectLists();
            ours.push_back(bench::timedMs([&] { getShapeFile(request); }));
            if (numPkt != count)
                std::fprintf(stderr, "read %d points of %d\n", numPkt, count);
            const QString csv = dir.filePath(QStringLiteral("ud%1.csv").arg(run));
            // Blocks until ogr2ogr exits, so the peer's time includes starting its process, while
            // getShapeFile runs inside this one.
            peer.push_back(bench::timedMs([&] {
                QProcess::execute(QStringLiteral("ogr2ogr"),
                                  {QStringLiteral("-f"), QStringLiteral("CSV"), csv, source,
                                   QStringLiteral("punkter"), QStringLiteral("-lco"), QStringLiteral("GEOMETRY=AS_XYZ")});
            }));
        }
        resetObjectLists();
        // A ratio under 1 means getShapeFile was faster: 500 ms against 1000 ms prints 0.50.
        const double a = bench::median(ours), b = bench::median(peer);
        std::printf("%10d %11.0f ms %11.0f ms %8.2f\n", count, a, b, a / b);
    }
    return 0;
}
