// "Dan trekanter" of a million points, the triangles written into the
// point list, and points to volume ("Dan trekanter", then "Dan net" with
// its volumes on the triangles) beside gdal_grid -a linear and a numpy sum
// of its grid on the same points; ours and the peer take turns in the same
// run, and each figure is the median of three rounds.
//
// Point sets (1 000 000 points each by default):
//   rolling      random points in a square of 1000 m, heights of rolling
//                terrain between about 20 and 80 m; made here
//   independent  the point file of bench/independent_points.py (written
//                without any of our code: a random walk of 2 m steps,
//                heights 5 to 80 m at random, objects of 1 to 12
//                vertices), loaded with get_data, every point selected
// Each round of ours starts from the point set freshly loaded (not timed).
// "Dan trekanter" is what the command does after its dialog: the points
// and barrier objects collected from the selection (collectTinInput), the
// model (buildTin, no maximum side, while the memory of the records to be
// written is laid out: buildTinLayingOutRoom) and the triangles written as
// objects of the point list (writeTinTriangles), each timed; the undo snapshot,
// which the program lays out ahead while it waits for the user, is not, nor
// is the memory the command lays out while its dialog waits for the user
// (TinRoomAhead, of as many points as are selected; --instant: none, as
// when the user answers the dialog at once and the command waits for it
// all). The program's heap keeps what it frees, as Tyxmain's does
// (platform/heappolicy.h).
// Then the triangles alone are selected (a selection of the user's: not
// timed) and "Dan net" runs as the command does after its questions: the
// extents of the selection, ten height classes, a base level at the middle
// height and a spacing that makes about 1000 cells along the longer side;
// buildTerrainNet asks every corner of getTerrainHeight (the first
// question builds the document's spatial index over the triangles) and the
// cells are collected as the command collects them before it appends them.
//
// The peer, as in terrainnet_timing: the points our model is built from
// (every selected point, the same x, y, z) as a FlatGeobuf file (converted
// with ogr2ogr from a CSV, not timed), gdal_grid
// -a linear:radius=0:nodata=-9999 on a grid whose nodes are the corners of
// our cells, Float64 as raw ENVI, with GDAL's default threads; then
// Debian's python3 with numpy reads the grid and sums the cells whose four
// corners hold heights, above and below the base level (numpy's figure is
// its own, without the start of python). The volumes of both sides are
// printed beside each other.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/tinvolume_timing [points] [--ours] [--instant]
// (--ours: our side alone, for a profiler.) Debian packages gdal-bin and
// python3-numpy (bench/packages.txt).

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
#include "platform/heappolicy.h"
#include "platform/registry.h"
#include "terrain/delaunay.h"
#include "terrain/terrainnet.h"
#include "terrain/triangulation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int volumeRounds = 3;
constexpr int volumeClassCount = 10;
constexpr int volumeCellsAlongSide = 1000;
// --instant: the dialog is answered at once, with no room laid out ahead.
bool volumeInstantAnswer = false;



// Selects the points from first on (nil: all of them) and no other.
void selectVolumePoints(const punkttype *first)
{
    numSel = 0;
    bool in = first == nullptr;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        in = in || p == first;
        p->selected = in;
        numSel += in;
    }
}


// One point set: how to load it in place of the document.
struct VolumeInput {
    const char *name;
    int points = 0;
    QString pktFile;  // empty: the rolling points made here
};

bool loadVolumeInput(const VolumeInput &input)
{
    clearDocumentLists();
    if (input.pktFile.isEmpty()) {
        bench::loadRollingPoints(input.points);
    } else {
        loadFileName = input.pktFile;
        if (!get_data(false, true))
            return false;
    }
    selectVolumePoints(nullptr);
    return true;
}


// Page faults of the process so far: memory the system hands out for the
// first time costs one each (4 KiB, or 2 MiB in a huge page), and under a
// virtual machine the host may first have to hand the page back.
long pageFaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

bool volumeHeightAt(double x, double y, double &z)
{
    int err = terrainHeightFound;
    getTerrainHeight(y, x, z, err);
    return err == terrainHeightFound;
}

struct OurRound {
    double collectMs = 0, tinMs = 0, writeMs = 0, netMs = 0;
    long tinFaults = 0;  // page faults of "Dan trekanter"
    double tin() const { return collectMs + tinMs + writeMs; }
    double all() const { return tin() + netMs; }
    int triangles = 0;
    std::size_t cells = 0, pointsIn = 0;
    NetSums sums;
    NetRequest request;
    std::vector<TinVertex> points;  // the model's input, for the peer
};

bool runOurs(const VolumeInput &input, OurRound &round)
{
    if (!loadVolumeInput(input))
        return false;
    const punkttype *lastInput = pktLast;
    TinSettings settings;
    settings.maxSide = 1e9;
    TinInput tinInput;
    TinModel model;
    // While the dialog waits for the user.
    TinRoomAhead room(std::size_t(numSel), 4);
    if (!volumeInstantAnswer)
        room.wait();
    const long faultsBefore = pageFaultsSoFar();
    round.collectMs =
        bench::timedMs([&] { tinInput = collectTinInput(QStringLiteral("-"), QStringLiteral("-"), false); });
    round.tinMs = bench::timedMs([&] { model = buildTinLayingOutRoom(tinInput, settings, 4, nullptr, &room); });
    round.writeMs =
        bench::timedMs([&] { round.triangles = writeTinTriangles(model, QStringLiteral("TIN"), QString()); });
    round.tinFaults = pageFaultsSoFar() - faultsBefore;
    round.pointsIn = tinInput.points.size();
    round.points = std::move(tinInput.points);
    model = {};
    if (round.triangles == 0 || lastInput == nullptr)
        return false;
    selectVolumePoints(lastInput->next);

    std::vector<NetCell> cells;
    NetRequest &request = round.request;
    round.netMs = bench::timedMs([&] {
        double zmin = 0, zmax = 0;
        bool ok = false;
        getSelExtents(request.xmin, request.ymin, zmin, request.xmax, request.ymax, zmax, ok);
        const double longer = std::max(request.xmax - request.xmin, request.ymax - request.ymin);
        request.spacing = std::max(1.0, std::nearbyint(longer / volumeCellsAlongSide));
        request.classes.low = zmin;
        request.classes.width = (zmax - zmin) / volumeClassCount;
        for (int i = 1; i <= volumeClassCount; ++i)
            request.classes.codes << QString::number(i);
        request.baseDefined = true;
        request.base = std::nearbyint((zmin + zmax) / 2.0);
        request.activeCode = QStringLiteral("NET");
        round.sums =
            buildTerrainNet(request, volumeHeightAt, [&cells](const NetCell &cell) { cells.push_back(cell); });
    });
    round.cells = cells.size();
    return true;
}



struct PeerRound {
    double gridMs = -1, numpyMs = -1;
    long long cells = 0;
    double volume = 0, over = 0, under = 0;
    double all() const { return gridMs + numpyMs; }
};

bool runPeer(const QTemporaryDir &dir, const QString &fgb, const bench::NetFrame &f, double base, PeerRound &peer)
{
    const QString grid = dir.filePath(QStringLiteral("grid.bin"));
    // Pixel centres on the corners of the cells: the extent reaches half a
    // spacing beyond the outer corners.
    const double h = f.spacing / 2.0;
    const auto n = [](double v) { return QString::number(v, 'f', 6); };
    const long long columns = f.nx + 1, rows = f.ny + 1;
    peer.gridMs = bench::processMs(
        QStringLiteral("gdal_grid"),
        {QStringLiteral("-q"), QStringLiteral("-a"), QStringLiteral("linear:radius=0:nodata=-9999"),
         QStringLiteral("-ot"), QStringLiteral("Float64"), QStringLiteral("-of"), QStringLiteral("ENVI"),
         QStringLiteral("-txe"), n(f.x0 - h), n(f.x0 + double(columns - 1) * f.spacing + h), QStringLiteral("-tye"),
         n(f.y0 - h), n(f.y0 + double(rows - 1) * f.spacing + h), QStringLiteral("-outsize"),
         QString::number(columns), QString::number(rows), QStringLiteral("-l"), QStringLiteral("pts"), fgb, grid});
    if (peer.gridMs < 0)
        return false;
    QByteArray output;
    if (bench::processMs(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QString::fromLatin1(bench::numpyVolumeSum), grid, QString::number(f.nx),
                         QString::number(f.ny), QString::number(f.spacing, 'g', 17), QString::number(base, 'g', 17)},
                        &output) < 0)
        return false;
    const QList<QByteArray> words = output.simplified().split(' ');
    if (words.size() != 5)
        return false;
    peer.cells = words[0].toLongLong();
    peer.volume = words[1].toDouble();
    peer.over = words[2].toDouble();
    peer.under = words[3].toDouble();
    peer.numpyMs = words[4].toDouble();
    return true;
}

template <class T, class F>
double medianOf(const std::vector<T> &rounds, F &&figure)
{
    std::vector<double> values;
    for (const T &r : rounds)
        values.push_back(figure(r));
    return bench::median(values);
}

bool compareVolumes(const VolumeInput &input, const QTemporaryDir &dir, bool oursOnly)
{
    std::printf("\n== %s\n", input.name);
    std::fflush(stdout);
    std::vector<OurRound> ours;
    std::vector<PeerRound> peers;
    QString fgb;
    bench::NetFrame frame;
    double base = 0;
    // The peer's input comes from our first round (the points the model is
    // built from), so ours goes first in the first round and the two take
    // turns after that.
    for (int r = 0; r < volumeRounds; ++r) {
        auto ourTurn = [&] {
            OurRound round;
            if (!runOurs(input, round))
                return false;
            std::printf("  ours  round %d: Dan trekanter %.0f ms (collect %.0f, buildTin %.0f, write %.0f; "
                        "%ld page faults), Dan net %.0f ms; in all %.0f ms\n",
                        r + 1, round.tin(), round.collectMs, round.tinMs, round.writeMs, round.tinFaults, round.netMs,
                        round.all());
            std::fflush(stdout);
            if (ours.empty()) {
                frame = bench::netFrameOf(round.request);
                base = round.request.base;
                if (!oursOnly && !bench::writeGridPeerPoints(dir, round.points, fgb))
                    return false;
            }
            round.points = {};
            ours.push_back(std::move(round));
            clearDocumentLists();
            return true;
        };
        auto peerTurn = [&] {
            if (oursOnly)
                return true;
            PeerRound peer;
            if (!runPeer(dir, fgb, frame, base, peer))
                return false;
            std::printf("  peer  round %d: gdal_grid %.0f ms + numpy %.0f ms = %.0f ms\n", r + 1, peer.gridMs,
                        peer.numpyMs, peer.all());
            std::fflush(stdout);
            peers.push_back(peer);
            return true;
        };
        const bool ok = r % 2 == 0 ? ourTurn() && peerTurn() : peerTurn() && ourTurn();
        if (!ok) {
            std::fprintf(stderr, "a round failed (gdal-bin, python3-numpy?) in %s\n", qPrintable(dir.path()));
            return false;
        }
    }
    const OurRound &last = ours.back();
    std::printf("  %zu points in, %d triangles; net of %lld x %lld cells of %g m, base level %g\n",
                last.pointsIn, last.triangles, frame.nx, frame.ny, frame.spacing, base);
    const double tinMs = medianOf(ours, [](const OurRound &o) { return o.tin(); });
    const double allMs = medianOf(ours, [](const OurRound &o) { return o.all(); });
    std::printf("  medians (ms): Dan trekanter %.0f (collect %.0f, buildTin %.0f, write %.0f), Dan net %.0f\n",
                tinMs, medianOf(ours, [](const OurRound &o) { return o.collectMs; }),
                medianOf(ours, [](const OurRound &o) { return o.tinMs; }),
                medianOf(ours, [](const OurRound &o) { return o.writeMs; }),
                medianOf(ours, [](const OurRound &o) { return o.netMs; }));
    std::printf("  Dan trekanter of %s: %.0f ms (goal 2000 ms)\n", input.name, tinMs);
    if (oursOnly)
        return true;
    const PeerRound &peer = peers.back();
    const double peerMs = medianOf(peers, [](const PeerRound &p) { return p.all(); });
    std::printf("  %-22s %12s %14s %14s %14s\n", "volumes", "cells", "volume m3", "over m3", "under m3");
    std::printf("  %-22s %12zu %14.1f %14.1f %14.1f\n", "ours (Dan net)", last.cells, last.sums.volume,
                last.sums.overVolume, last.sums.underVolume);
    std::printf("  %-22s %12lld %14.1f %14.1f %14.1f\n", "gdal_grid + numpy", peer.cells, peer.volume, peer.over,
                peer.under);
    std::printf("  points to volume: ours %.0f ms, gdal_grid + numpy %.0f ms (gdal_grid %.0f, numpy %.0f); "
                "ratio %.2f (goal 1.00)\n",
                allMs, peerMs, medianOf(peers, [](const PeerRound &p) { return p.gridMs; }),
                medianOf(peers, [](const PeerRound &p) { return p.numpyMs; }), allMs / peerMs);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    platform::keepFreedMemory();  // first, as Tyxmain does
    QCoreApplication app(argc, argv);
    int points = 1000000;
    bool oursOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ours") == 0)
            oursOnly = true;
        else if (std::strcmp(argv[i], "--instant") == 0)
            volumeInstantAnswer = true;
        else
            points = std::atoi(argv[i]);
    }
    QTemporaryDir dir;
    if (points < 3 || !dir.isValid() ||
        (!oursOnly && QStandardPaths::findExecutable(QStringLiteral("gdal_grid")).isEmpty())) {
        std::fprintf(stderr, "needs gdal_grid and ogr2ogr (gdal-bin), python3-numpy and a temporary folder\n");
        return 1;
    }
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    std::printf("\"Dan trekanter\" of %d points, and points to volume against gdal_grid -a linear + numpy; "
                "median of %d, taking turns; %s\n",
                points, volumeRounds,
                volumeInstantAnswer ? "the dialog answered at once" : "room laid out while the dialog waits");

    if (!compareVolumes({"rolling", points, {}}, dir, oursOnly))
        return 1;
    const QString pkt = dir.filePath(QStringLiteral("independent.pkt"));
    if (bench::processMs(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"), QString::number(points), pkt,
                         dir.filePath(QStringLiteral("independent.csv"))}) < 0) {
        std::fprintf(stderr, "bench/independent_points.py failed\n");
        return 1;
    }
    if (!compareVolumes({"independent", points, pkt}, dir, oursOnly))
        return 1;
    clearDocumentLists();
    return 0;
}
