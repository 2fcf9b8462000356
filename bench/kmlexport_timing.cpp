// The KML export of a large document against `ogr2ogr -f KML` of the same
// points (from their CSV, reprojected to WGS 84 by GDAL), in the same run,
// alternating, each figure the median of the rounds; ratio = ours / peer.
// Every run is a process of its own, so its resident peak is its own:
//   peak   ours: the whole process (load, then export of everything) against
//          the peak of the load alone + 64 MiB (the export must stay within
//          that); ogr2ogr's whole process beside it
//   time   the export alone (writeKml of every object, placemark names and
//          descriptions on), and ogr2ogr's whole process
// Two documents:
//   bench        the point file of bench/benchpointfile.h (lines of a few
//                vertices, texts, info blocks)
//   independent  the point file that bench/independent_points.py writes
//                without any of our code (lone points, lines and areas)
// The peer writes a point placemark for every point of the CSV; ours writes
// a placemark per object, its vertices in it.
// bench/packages.txt lists the Debian packages of the peers.
//
// Run: build/bin/kmlexport_timing [points] [rounds]   (default 1000000, 3)

#include "bench/benchcodetable.h"
#include "bench/benchpointfile.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "bench/phasetimer.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "gisio/kmlwriter.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Child: loads the point file, then exports every object; prints the load's
// peak, the export's milliseconds and placemarks, and the peak of the whole.
int exportChild(const QString &pkt, const QString &kml)
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    bench::makeCodeTable();
    loadMeridex();
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
    loadFileName = pkt;
    get_data(false, true);
    const double loadPeak = bench::statusMiB("VmHWM");
    for (punkttype *p = pktFirst; p; p = p->next) {
        p->selected = true;
        ++numSel;
    }
    KmlExportOptions options;
    options.fileName = kml;
    options.docName = QStringLiteral("Bench");
    options.nameKind = 1;
    options.descriptionKind = 1;
    options.iconHref = defaultKmlIconHref();
    options.region = true;
    QElapsedTimer timer;
    timer.start();
    const KmlExportResult result = writeKml(options);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("%.1f %.1f %d %d %.1f\n", loadPeak, ms, numPkt, result.placemarks, bench::statusMiB("VmHWM"));
    return 0;
}

double ogrKml(const QString &csv, const QString &out, const char *x, const char *y, bench::ProcessRun &run)
{
    QFile::remove(out);
    run = bench::runProcess(
        QStringLiteral("ogr2ogr"),
        {QStringLiteral("-f"), QStringLiteral("KML"), out, csv, QStringLiteral("-s_srs"), QStringLiteral("EPSG:25832"),
         QStringLiteral("-t_srs"), QStringLiteral("EPSG:4326"), QStringLiteral("-oo"),
         QStringLiteral("X_POSSIBLE_NAMES=") + QLatin1String(x), QStringLiteral("-oo"),
         QStringLiteral("Y_POSSIBLE_NAMES=") + QLatin1String(y), QStringLiteral("-oo"),
         QStringLiteral("Z_POSSIBLE_NAMES=z")});
    return run.ok ? run.ms : -1.0;
}

bool runDocument(const QString &self, const QTemporaryDir &folder, const char *what, const QString &pkt,
                 const QString &csv, const char *x, const char *y, int rounds)
{
    const QString kml = folder.filePath(QStringLiteral("%1.kml").arg(QLatin1String(what)));
    const QString peerKml = folder.filePath(QStringLiteral("%1-ogr.kml").arg(QLatin1String(what)));
    std::vector<double> loadPeak, exportMs, peak, peerMs, peerPeak;
    QList<QByteArray> last;
    for (int round = 0; round < rounds; ++round) {
        const bench::ProcessRun run = bench::runProcess(self, {QStringLiteral("--export"), pkt, kml});
        last = run.output.trimmed().split(' ');
        if (!run.ok || last.size() < 5) {
            std::fprintf(stderr, "%s: the export failed\n", what);
            return false;
        }
        loadPeak.push_back(last[0].toDouble());
        exportMs.push_back(last[1].toDouble());
        peak.push_back(run.peakMiB);
        bench::ProcessRun peer;
        if (ogrKml(csv, peerKml, x, y, peer) >= 0) {
            peerMs.push_back(peer.ms);
            peerPeak.push_back(peer.peakMiB);
        }
    }
    std::printf("\n%s document: %s points, %s placemarks, point file %.1f MiB, KML %.1f MiB (ogr2ogr's %.1f MiB)\n",
                what, last[2].constData(), last[3].constData(), double(QFileInfo(pkt).size()) / (1 << 20),
                double(QFileInfo(kml).size()) / (1 << 20), double(QFileInfo(peerKml).size()) / (1 << 20));
    const auto row = [](const char *goal, const char *peer, double a, double b, const char *unit) {
        if (b < 0)
            std::printf("%-6s %-32s %10.1f %-3s %10s     %6s\n", goal, peer, a, unit, "-", "-");
        else
            std::printf("%-6s %-32s %10.1f %-3s %10.1f %-3s %6.2f\n", goal, peer, a, unit, b, unit, a / b);
    };
    std::printf("%-6s %-32s %14s %14s %6s\n", "goal", "peer", "ours", "peer", "ratio");
    row("peak", "our load's peak + 64 MiB", bench::median(peak), bench::median(loadPeak) + 64.0, "MiB");
    row("peak", "ogr2ogr -f KML", bench::median(peak), bench::median(peerPeak), "MiB");
    row("time", "ogr2ogr -f KML (whole process)", bench::median(exportMs), bench::median(peerMs), "ms");
    std::printf("       (our load's peak %.1f MiB; ours the whole process, load and export)\n",
                bench::median(loadPeak));
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--export") == 0)
        return exportChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (points <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [points] [rounds]\n", argv[0]);
        return 2;
    }
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    std::printf("median of %d rounds, each run a process of its own, ratio = ours / peer\n", rounds);

    const QString pkt = folder.filePath(QStringLiteral("bench.pkt"));
    const QString csv = folder.filePath(QStringLiteral("bench.csv"));
    if (!bench::writePointFile(pkt, points, csv)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pkt));
        return 1;
    }
    if (!runDocument(self, folder, "bench", pkt, csv, "east", "north", rounds))
        return 1;

    const QString ipkt = folder.filePath(QStringLiteral("independent.pkt"));
    const QString icsv = folder.filePath(QStringLiteral("independent.csv"));
    const bench::ProcessRun made =
        bench::runProcess(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"),
                                                               QString::number(points), ipkt, icsv});
    if (!made.ok) {
        std::fprintf(stderr, "bench/independent_points.py cannot write %s\n", qPrintable(ipkt));
        return 1;
    }
    return runDocument(self, folder, "independent", ipkt, icsv, "east", "north", rounds) ? 0 : 1;
}
