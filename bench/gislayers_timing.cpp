// The GIS import of a GeoPackage of many point layers, every layer a row
// of its own code as the import dialog lists them, against
// `ogr2ogr -f GPKG` copying the same file, in the same run. The file is
// made without any of our code: bench/independent_gis_layers.py writes a
// CSV per layer, ogr2ogr turns the folder into the GeoPackage.
//
// Every run is a process of its own; the first round's figures (a fresh
// process, the file first read after it was written) and the median of the
// rounds are printed, ratio = ours / peer:
//   empty        the import (the background task's work, importLayers)
//                into an empty document
//   1M document  the same into a document of a million points that
//                bench/independent_points.py writes as a point file
//                (loaded before the clock starts): the import's time should
//                not grow with the document
//   ogr2ogr      `ogr2ogr -f GPKG` of the file, the whole process
// Each import is checked: every point of every layer imported, each layer
// in a group of its own, the groups following the highest in use.
// bench/packages.txt lists the Debian packages of the peer.
//
// Run: build/bin/gislayers_timing [layers] [points-per-layer] [rounds]
//      (default 479, 1000, 3)

#include "bench/benchcodetable.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "gisio/gisimporttask.h"
#include "gisio/ogrreader.h"
#include "params/tyxpar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

void setUpDocument()
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    saveViewExtents = true;
    bench::makeCodeTable();
}

// Child: loads the point file when one is named, then imports every layer
// of the GeoPackage, one row and code each; prints the import's
// milliseconds, the points it added, the groups they are in and whether
// those groups follow the highest in use before, one a layer.
int importChild(const QString &gpkg, const QString &pkt)
{
    setUpDocument();
    if (!pkt.isEmpty()) {
        loadFileName = pkt;
        get_data(false, true);
        if (numPkt <= 0)
            return 1;
    }
    int highestBefore = 0;
    maxGroup(highestBefore);
    const int pointsBefore = numPkt;
    const punkttype *lastBefore = pktLast;
    QStringList layers;
    if (!getShapeLayers(gpkg, layers) || layers.isEmpty())
        return 1;
    ImportParameters parameters;
    for (int i = 0; i < layers.size(); ++i) {
        QStringList row(importColumns, QString());
        row[icCode] = QString::number(5001 + i);
        row[icSource] = gpkg;
        row[icDriver] = QStringLiteral("GPKG");
        row[icLayer] = layers[i];
        row[icOprOn] = row[icZOn] = row[icFilterOn] = QStringLiteral("0");
        parameters.rows << row;
    }
    QElapsedTimer timer;
    timer.start();
    const QString refused = importLayers(parameters, [](const QString &) {});
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        return 1;
    }
    std::set<int> groups;
    for (const punkttype *p = lastBefore ? lastBefore->next : pktFirst; p; p = p->next)
        groups.insert(p->grp);
    const bool following = !groups.empty() && *groups.begin() == highestBefore + 1 &&
                           *groups.rbegin() == highestBefore + int(groups.size());
    std::printf("%.1f %d %d %d\n", ms, numPkt - pointsBefore, int(groups.size()), following ? 1 : 0);
    return 0;
}

struct Runs {
    std::vector<double> ms;
    void add(double value) { ms.push_back(value); }
    double first() const { return ms.empty() ? -1.0 : ms.front(); }
    double median() const { return bench::median(ms); }
};

// One import in a process of its own, checked; its milliseconds, or -1.
double importRun(const QString &self, const QString &gpkg, const QString &pkt, int layers, int points)
{
    QStringList arguments{QStringLiteral("--import"), gpkg};
    if (!pkt.isEmpty())
        arguments << pkt;
    const bench::ProcessRun run = bench::runProcess(self, arguments);
    const QList<QByteArray> figures = run.output.trimmed().split(' ');
    if (!run.ok || figures.size() != 4 || figures[1].toInt() != layers * points || figures[2].toInt() != layers ||
        figures[3] != "1") {
        std::fprintf(stderr, "import%s: %s (expected %d points in %d groups after the highest)\n",
                     pkt.isEmpty() ? "" : " into the document", run.output.trimmed().constData(), layers * points,
                     layers);
        return -1.0;
    }
    return figures[0].toDouble();
}

void row(const char *what, double ours, double peer)
{
    std::printf("%-28s %10.0f ms %10.0f ms %6.2f\n", what, ours, peer, ours / peer);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--import") == 0)
        return importChild(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    const int layers = argc > 1 ? std::atoi(argv[1]) : 479;
    const int points = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    if (layers <= 0 || layers > maxKodeRows - bench::numCodes || points <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [layers (at most %d)] [points-per-layer] [rounds]\n", argv[0],
                     maxKodeRows - bench::numCodes);
        return 2;
    }
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    const QString csvFolder = folder.filePath(QStringLiteral("lag"));
    const QString gpkg = folder.filePath(QStringLiteral("lag.gpkg"));
    const bench::ProcessRun made = bench::runProcess(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_gis_layers.py"),
                                             QString::number(layers), QString::number(points), csvFolder});
    const bench::ProcessRun converted = bench::runProcess(
        QStringLiteral("ogr2ogr"),
        {QStringLiteral("-f"), QStringLiteral("GPKG"), gpkg, csvFolder, QStringLiteral("-a_srs"),
         QStringLiteral("EPSG:25832"), QStringLiteral("-oo"), QStringLiteral("X_POSSIBLE_NAMES=x"),
         QStringLiteral("-oo"), QStringLiteral("Y_POSSIBLE_NAMES=y"), QStringLiteral("-oo"),
         QStringLiteral("Z_POSSIBLE_NAMES=z"), QStringLiteral("-oo"), QStringLiteral("KEEP_GEOM_COLUMNS=NO")});
    QDir(csvFolder).removeRecursively();
    const QString pkt = folder.filePath(QStringLiteral("dokument.pkt"));
    const bench::ProcessRun document = bench::runProcess(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"),
                                             QStringLiteral("1000000"), pkt, folder.filePath(QStringLiteral("dokument.csv"))});
    if (!made.ok || !converted.ok || !document.ok) {
        std::fprintf(stderr, "bench/independent_gis_layers.py, ogr2ogr or bench/independent_points.py failed\n");
        return 1;
    }
    std::printf("%d point layers of %d points (GeoPackage %.1f MiB); each run a process of its own, ratio = ours / "
                "ogr2ogr\n",
                layers, points, double(QFileInfo(gpkg).size()) / (1 << 20));
    Runs empty, loaded, peer;
    const QString copy = folder.filePath(QStringLiteral("kopi.gpkg"));
    for (int round = 0; round < rounds; ++round) {
        const double intoEmpty = importRun(self, gpkg, QString(), layers, points);
        const double intoLoaded = importRun(self, gpkg, pkt, layers, points);
        QFile::remove(copy);
        const bench::ProcessRun ogr =
            bench::runProcess(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("GPKG"), copy, gpkg});
        if (intoEmpty < 0 || intoLoaded < 0 || !ogr.ok)
            return 1;
        empty.add(intoEmpty);
        loaded.add(intoLoaded);
        peer.add(ogr.ms);
    }
    std::printf("%-28s %13s %13s %6s\n", "", "ours", "ogr2ogr GPKG", "ratio");
    row("first run, empty document", empty.first(), peer.first());
    row("first run, 1M document", loaded.first(), peer.first());
    row("median, empty document", empty.median(), peer.median());
    row("median, 1M document", loaded.median(), peer.median());
    return 0;
}
