// "Dan net" and its volume on the terrain model of a million points,
// beside gdal_grid -a linear (a Delaunay triangulation interpolated
// linearly, as ours) and a numpy sum of its grid, in the same run.
//
// Point sets (1 000 000 points each by default):
//   rolling      random points in a square of 1000 m, heights of rolling
//                terrain between about 20 and 80 m; made here
//   independent  the point file of bench/independent_points.py (written
//                without any of our code: a random walk of 2 m steps,
//                heights 5 to 80 m at random, objects of 1 to 12
//                vertices), loaded with get_data, every point selected
// Our side, as the user runs it: "Dan trekanter" on every selected point
// (collectTinInput, buildTin with no maximum side, writeTinTriangles:
// the triangles as objects of the point list), the triangles alone
// selected, then "Dan net" with ten height classes and a base level at
// the middle height: buildTerrainNet over the extents of the selection,
// each corner asked of getTerrainHeight, the cells collected as the
// command collects them before it appends them. "index" is the first
// height question, which builds the document's spatial index over the
// triangles; "per question" is Dan net's time over its height questions
// (four a cell, fewer where a corner has none). The net's spacing makes about 1000 cells along the longer
// side (1 m for rolling).
//
// The peer: the points our model is built from (every selected point,
// the same x, y, z; GDAL gets them all, including those our model merges
// as closer than 1 cm) as a FlatGeobuf file (converted with ogr2ogr from
// a CSV, not timed), gdal_grid -a linear:radius=0:nodata=-9999 on a grid whose
// nodes are the corners of our cells (same extent, same spacing), Float64
// as raw ENVI; then Debian's python3 with numpy reads the grid and sums
// the cells whose four corners hold heights: the mean of the corners
// times the cell's area, above and below the base level. gdal_grid's
// figure includes starting the program, reading the points, the
// triangulation (qhull) and writing the grid; it is given with GDAL's
// default threads (GDAL_NUM_THREADS unset, every core the process may
// use) and with one thread. "gdal read+tin" is gdal_grid onto a grid of
// one node: the start, the reading and the triangulation alone. numpy
// times itself (without the start of python and the import) and is
// given with its process too. Each figure is the median of three runs
// ("Dan trekanter" and the index: one run).
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/terrainnet_timing [points]
// (Debian packages gdal-bin and python3-numpy; bench/packages.txt)

#include "bench/benchcodetable.h"
#include "bench/benchtiming.h"
#include "bench/gridvolumepeer.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"
#include "platform/registry.h"
#include "terrain/delaunay.h"
#include "terrain/terrainnet.h"
#include "terrain/triangulation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int netRounds = 3;
constexpr int heightClassCount = 10;
constexpr int cellsAlongLongerSide = 1000;



void selectAllPoints()
{
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->selected = true;
        ++numSel;
    }
}

// Selects the points from first on (the triangles written) and no other.
void selectFrom(const punkttype *first)
{
    numSel = 0;
    bool in = false;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        in = in || p == first;
        p->selected = in;
        numSel += in;
    }
}



struct VolumeFigures {
    long long cells = 0;
    double volume = 0, over = 0, under = 0;
};

struct PeerFigures {
    double gridMs = -1, gridOneThreadMs = -1, readTinMs = -1, numpyMs = -1, numpyProcessMs = -1;
    VolumeFigures volumes;
};



QStringList gdalGridArguments(const QString &fgb, const bench::NetFrame &f, long long columns, long long rows,
                              const QString &out)
{
    // Pixel centres on the corners of the cells: the extent reaches half a
    // spacing beyond the outer corners.
    const double h = f.spacing / 2.0;
    const auto n = [](double v) { return QString::number(v, 'f', 6); };
    return {QStringLiteral("-q"), QStringLiteral("-a"), QStringLiteral("linear:radius=0:nodata=-9999"),
            QStringLiteral("-ot"), QStringLiteral("Float64"), QStringLiteral("-of"), QStringLiteral("ENVI"),
            QStringLiteral("-txe"), n(f.x0 - h), n(f.x0 + double(columns - 1) * f.spacing + h),
            QStringLiteral("-tye"), n(f.y0 - h), n(f.y0 + double(rows - 1) * f.spacing + h),
            QStringLiteral("-outsize"), QString::number(columns), QString::number(rows), QStringLiteral("-l"),
            QStringLiteral("pts"), fgb, out};
}

bool runPeer(const QTemporaryDir &dir, const QString &fgb, const bench::NetFrame &f, double base, PeerFigures &peer)
{
    const QString gdalGrid = QStringLiteral("gdal_grid");
    const QString grid = dir.filePath(QStringLiteral("grid.bin"));
    QProcessEnvironment oneThread = QProcessEnvironment::systemEnvironment();
    oneThread.insert(QStringLiteral("GDAL_NUM_THREADS"), QStringLiteral("1"));
    std::vector<double> all, one, readTin, numpy, numpyProcess;
    for (int r = 0; r < netRounds; ++r) {
        readTin.push_back(bench::processMs(gdalGrid, gdalGridArguments(fgb, f, 1, 1, dir.filePath(QStringLiteral("one.bin")))));
        one.push_back(bench::processMs(gdalGrid, gdalGridArguments(fgb, f, f.nx + 1, f.ny + 1, grid), nullptr, oneThread));
        all.push_back(bench::processMs(gdalGrid, gdalGridArguments(fgb, f, f.nx + 1, f.ny + 1, grid)));
        if (all.back() < 0 || one.back() < 0 || readTin.back() < 0)
            return false;
        QByteArray output;
        numpyProcess.push_back(bench::processMs(QStringLiteral("/usr/bin/python3"),
                                         {QStringLiteral("-c"), QString::fromLatin1(bench::numpyVolumeSum), grid,
                                          QString::number(f.nx), QString::number(f.ny),
                                          QString::number(f.spacing, 'g', 17), QString::number(base, 'g', 17)},
                                         &output));
        const QList<QByteArray> words = output.simplified().split(' ');
        if (numpyProcess.back() < 0 || words.size() != 5)
            return false;
        peer.volumes = {words[0].toLongLong(), words[1].toDouble(), words[2].toDouble(), words[3].toDouble()};
        numpy.push_back(words[4].toDouble());
    }
    peer.gridMs = bench::median(all);
    peer.gridOneThreadMs = bench::median(one);
    peer.readTinMs = bench::median(readTin);
    peer.numpyMs = bench::median(numpy);
    peer.numpyProcessMs = bench::median(numpyProcess);
    return true;
}

// Ten classes from the lowest to the highest corner height, coded 1 to 10.
HeightClasses tenClasses(double zmin, double zmax)
{
    HeightClasses classes;
    classes.low = zmin;
    classes.width = (zmax - zmin) / heightClassCount;
    for (int i = 1; i <= heightClassCount; ++i)
        classes.codes << QString::number(i);
    return classes;
}

long long heightQuestions = 0;

bool terrainNetCorner(double x, double y, double &z)
{
    ++heightQuestions;
    int err = terrainHeightFound;
    getTerrainHeight(y, x, z, err);
    return err == terrainHeightFound;
}

// Our side and the peer's on the selected points of the document.
bool compareOnSelection(const char *name, const QTemporaryDir &dir)
{
    std::printf("\n== %s: %d points\n", name, numPkt);
    std::fflush(stdout);
    const punkttype *lastInput = pktLast;
    TinSettings settings;
    settings.maxSide = 1e9;
    TinInput input;
    TinModel model;
    int written = 0;
    double collectMs = 0, tinMs = 0, writeMs = 0;
    collectMs = bench::timedMs([&] { input = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false); });
    tinMs = bench::timedMs([&] { model = buildTin(input.points, input.barriers, settings); });
    writeMs = bench::timedMs([&] { written = writeTinTriangles(model, QStringLiteral("TIN"), QString()); });
    std::printf("  Dan trekanter: collect %.0f ms, buildTin %.0f ms, write %.0f ms = %.0f ms; %zu points in, "
                "%d merged, %d triangles\n",
                collectMs, tinMs, writeMs, collectMs + tinMs + writeMs, input.points.size(), model.duplicates, written);
    if (written == 0 || lastInput == nullptr)
        return false;
    selectFrom(lastInput->next);

    NetRequest request;
    double zmin = 0, zmax = 0;
    bool ok = false;
    getSelExtents(request.xmin, request.ymin, zmin, request.xmax, request.ymax, zmax, ok);
    if (!ok)
        return false;
    const double longer = std::max(request.xmax - request.xmin, request.ymax - request.ymin);
    request.spacing = std::max(1.0, std::nearbyint(longer / cellsAlongLongerSide));
    request.classes = tenClasses(zmin, zmax);
    request.baseDefined = true;
    request.base = std::nearbyint((zmin + zmax) / 2.0);
    request.activeCode = QStringLiteral("NET");
    const bench::NetFrame frame = bench::netFrameOf(request);

    double z = 0;
    int err = 0;
    const double indexMs = bench::timedMs([&] { getTerrainHeight(request.ymin, request.xmin, z, err); });
    std::vector<double> net;
    NetSums sums;
    std::size_t cellCount = 0;
    for (int r = 0; r < netRounds; ++r) {
        std::vector<NetCell> cells;
        heightQuestions = 0;
        net.push_back(bench::timedMs([&] {
            sums = buildTerrainNet(request, terrainNetCorner, [&cells](const NetCell &cell) { cells.push_back(cell); });
        }));
        cellCount = cells.size();
    }
    const double netMs = bench::median(net);

    QString fgb;
    PeerFigures peer;
    if (!bench::writeGridPeerPoints(dir, input.points, fgb) || !runPeer(dir, fgb, frame, request.base, peer)) {
        std::fprintf(stderr, "gdal_grid or numpy failed (gdal-bin, python3-numpy) in %s\n", qPrintable(dir.path()));
        return false;
    }
    std::printf("  net: spacing %g m, %lld x %lld cells from (%.3f, %.3f), base level %g, %d classes\n",
                request.spacing, frame.nx, frame.ny, frame.x0, frame.y0, request.base, heightClassCount);
    std::printf("  %-28s %12s %14s %14s %14s\n", "volumes", "cells", "volume m3", "over m3", "under m3");
    std::printf("  %-28s %12zu %14.1f %14.1f %14.1f\n", "ours (Dan net)", cellCount, sums.volume, sums.overVolume,
                sums.underVolume);
    std::printf("  %-28s %12lld %14.1f %14.1f %14.1f\n", "gdal_grid + numpy", peer.volumes.cells, peer.volumes.volume,
                peer.volumes.over, peer.volumes.under);
    std::printf("  %-28s %12s %14.2e\n", "relative difference", "",
                (sums.volume - peer.volumes.volume) / peer.volumes.volume);
    std::printf("  times (ms)\n");
    std::printf("    ours: index %.0f + Dan net %.0f = %.0f (%.2f us per question, %lld questions); with Dan "
                "trekanter %.0f\n",
                indexMs, netMs, indexMs + netMs, netMs * 1000.0 / double(std::max(1LL, heightQuestions)),
                heightQuestions, collectMs + tinMs + writeMs + indexMs + netMs);
    std::printf("    peer: gdal_grid %.0f (one thread %.0f; read+tin alone %.0f), numpy %.0f (process %.0f)\n",
                peer.gridMs, peer.gridOneThreadMs, peer.readTinMs, peer.numpyMs, peer.numpyProcessMs);
    const double oursNet = indexMs + netMs;
    const double peerNet = peer.gridMs + peer.numpyMs;
    const double peerNetOne = peer.gridOneThreadMs + peer.numpyMs;
    std::printf("    ratio ours / peer, net and volume (index + Dan net / gdal_grid + numpy): %.2f (one thread %.2f)\n",
                oursNet / peerNet, oursNet / peerNetOne);
    std::printf("    ratio ours / peer, points to volume (Dan trekanter + index + Dan net / same): %.2f (one thread "
                "%.2f)\n",
                (collectMs + tinMs + writeMs + oursNet) / peerNet, (collectMs + tinMs + writeMs + oursNet) / peerNetOne);
    const double peerInterpolation = peer.gridOneThreadMs - peer.readTinMs;
    if (peerInterpolation > 0)
        std::printf("    ratio ours / peer, interpolation alone (index + Dan net / gdal_grid less read+tin, one "
                    "thread): %.2f\n",
                    oursNet / peerInterpolation);
    else
        std::printf("    interpolation alone: gdal_grid's is within the noise of its read+tin run\n");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int points = bench::pointCounts(argc, argv, {1000000}).front();
    QTemporaryDir dir;
    if (points < 3 || !dir.isValid() || QStandardPaths::findExecutable(QStringLiteral("gdal_grid")).isEmpty()) {
        std::fprintf(stderr, "needs gdal_grid and ogr2ogr (gdal-bin), python3-numpy and a temporary folder\n");
        return 1;
    }
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    std::printf("\"Dan net\" and its volume against gdal_grid -a linear + numpy; median of %d\n", netRounds);

    bench::loadRollingPoints(points);
    selectAllPoints();
    if (!compareOnSelection("rolling", dir))
        return 1;
    clearDocumentLists();

    const QString pkt = dir.filePath(QStringLiteral("independent.pkt"));
    if (bench::processMs(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"), QString::number(points), pkt,
                   dir.filePath(QStringLiteral("independent.csv"))}) < 0) {
        std::fprintf(stderr, "bench/independent_points.py failed\n");
        return 1;
    }
    loadFileName = pkt;
    if (!get_data(false, true))
        return 1;
    selectAllPoints();
    if (!compareOnSelection("independent", dir))
        return 1;
    clearDocumentLists();
    return 0;
}
