// Opening a large elevation grid as the terrain model against GDAL's own
// tools on the same file in the same run, alternating, each figure the
// median of the rounds; ratio = ours / peer.
//   load        TGrd::Loadfromfile of the GeoTIFF
//   load+relief the load and the grey relief picture ("Åbn grid-fil" without
//               the redraw)
//   gdalinfo    gdalinfo -stats (reads every cell; its .aux.xml is removed
//               before each round so the statistics are computed again)
//   translate   gdal_translate -of GTiff of the file (reads and writes every
//               cell)
// The grid is a Float32 GeoTIFF in tiles of 256 × 256, made here through
// GDAL, with a gentle slope and a few no-data cells. A peer that cannot run
// is shown as "-" (bench/packages.txt: gdal-bin).
//
// Run: build/bin/dtmgrid_timing [cells per side] [rounds]
//      (default 10000 cells per side, 3 rounds; files in a temporary folder)

#include "bench/benchtiming.h"
#include "terrain/elevationgrid.h"
#include "terrain/terrainrelief.h"

#include <cpl_string.h>
#include <gdal.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool writeGrid(const QString &file, int side)
{
    GDALAllRegister();
    char **options = nullptr;
    options = CSLSetNameValue(options, "TILED", "YES");
    options = CSLSetNameValue(options, "BLOCKXSIZE", "256");
    options = CSLSetNameValue(options, "BLOCKYSIZE", "256");
    options = CSLSetNameValue(options, "BIGTIFF", "IF_SAFER");
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), side, side, 1, GDT_Float32, options);
    CSLDestroy(options);
    if (!dataset)
        return false;
    double transform[6] = {500000.0, 0.4, 0.0, 6200000.0, 0.0, -0.4};
    GDALSetGeoTransform(dataset, transform);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    GDALSetRasterNoDataValue(band, -9999.0);
    std::vector<float> line(side);
    bool ok = true;
    for (int r = 0; ok && r < side; ++r) {
        for (int c = 0; c < side; ++c)
            line[c] = (r + c) % 9973 == 0 ? -9999.0f : 20.0f + 0.001f * r + 0.002f * c + float((r * 7 + c) % 13) * 0.01f;
        ok = GDALRasterIO(band, GF_Write, 0, r, side, 1, line.data(), side, 1, GDT_Float32, 0, 0) == CE_None;
    }
    GDALClose(dataset);
    return ok;
}

// Milliseconds of a peer run, -1 when it cannot run or fails.
double runPeer(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1.0;
    bool ok = false;
    const double ms = bench::timedMs([&] {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    });
    return ok ? ms : -1.0;
}

void report(const char *what, double ours, double peer, const char *peerName)
{
    if (peer < 0)
        std::printf("%-12s %9.0f ms   %-14s        -\n", what, ours, peerName);
    else
        std::printf("%-12s %9.0f ms   %-14s %9.0f ms   ratio %.2f\n", what, ours, peerName, peer, ours / peer);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int side = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dem.tif"));
    std::printf("grid %d x %d Float32, %d rounds\n", side, side, rounds);
    if (!writeGrid(file, side)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::vector<double> load, loadRelief, info, translate;
    for (int round = 0; round < rounds; ++round) {
        load.push_back(bench::timedMs([&] {
            TGrd grid;
            grid.Loadfromfile(file);
        }));
        QFile::remove(file + QStringLiteral(".aux.xml"));
        info.push_back(runPeer(QStringLiteral("gdalinfo"), {QStringLiteral("-stats"), file}));
        loadRelief.push_back(bench::timedMs([&] {
            TGrd grid;
            grid.Loadfromfile(file);
            const QImage relief = terrainRelief(grid);
            if (relief.isNull())
                std::fprintf(stderr, "no relief\n");
        }));
        const QString copy = dir.filePath(QStringLiteral("copy.tif"));
        translate.push_back(runPeer(QStringLiteral("gdal_translate"),
                                    {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GTiff"), file, copy}));
        QFile::remove(copy);
    }
    const auto peer = [](const std::vector<double> &values) {
        return std::find(values.begin(), values.end(), -1.0) != values.end() ? -1.0 : bench::median(values);
    };
    report("load", bench::median(load), peer(info), "gdalinfo -stats");
    report("load+relief", bench::median(loadRelief), peer(translate), "gdal_translate");
    return 0;
}
