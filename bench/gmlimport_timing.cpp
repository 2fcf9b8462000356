// The GML import (a WFS answer's file) of a large point layer against
// `ogr2ogr -f CSV` of the same file, in the same run, alternating, each
// figure the median of the rounds; ratio = ours / peer. Every run is a
// process of its own, so its resident peak is its own:
//   time   the whole process: ours reads the file into the point list as
//          the WFS fetch does (a type name, the fetch's origin) and ends;
//          ogr2ogr writes every feature as CSV (GEOMETRY=AS_XYZ). Once with
//          the .gfs that GDAL leaves beside a file it has read (its second
//          read of a file), once without (a fresh answer).
//   peak   ours against the peak of loading the same points from a point
//          file (the import saved as one, its info lines with it), whose
//          goal is that peak + 64 MiB; ogr2ogr's beside it.
// Two files:
//   bench        a WFS 2.0 answer (GML 3.2, gml:pos of three values) that
//                this program writes
//   independent  points that bench/independent_gml_points.py writes as CSV
//                without any of our code, turned into GML 3.2 by
//                `ogr2ogr -f GML` (indented, a gml:boundedBy envelope and a
//                gml:pos of three values per feature)
// bench/packages.txt lists the Debian packages of the peers.
//
// Run: build/bin/gmlimport_timing [points] [rounds]   (default 1000000, 3)
// For a profiler: gmlimport_timing --write file.gml points, then
// gmlimport_timing --import file.gml ns:punkter

#include "bench/benchcodetable.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "gisio/gmlreader.h"
#include "params/tyxpar.h"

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

void setUpDocument()
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    saveViewExtents = true;
    bench::makeCodeTable();
    aktKode = QStringLiteral("K11");
}

// The bench's own file: a WFS 2.0 GetFeature answer of points with two
// attributes, written a feature at a time.
bool writeWfsAnswer(const QString &path, int count)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<wfs:FeatureCollection xmlns:wfs=\"http://www.opengis.net/wfs/2.0\" "
            "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:ns=\"urn:qel:bench\" numberMatched=\"" +
            QByteArray::number(count) + "\" numberReturned=\"" + QByteArray::number(count) + "\">\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        text += "<wfs:member><ns:punkter gml:id=\"punkter." + n + "\"><ns:navn>P" + n + "</ns:navn><ns:kote>" +
                QByteArray::number(10.0 + (i % 1000) * 0.01, 'f', 2) +
                "</ns:kote><ns:geometri><gml:Point gml:id=\"g." + n +
                "\" srsName=\"urn:ogc:def:crs:EPSG::25832\" srsDimension=\"3\"><gml:pos>" +
                QByteArray::number(700000 + (i % 1000) * 0.5, 'f', 3) + ' ' +
                QByteArray::number(6200000 + (i / 1000) * 0.5, 'f', 3) + ' ' +
                QByteArray::number(10.0 + (i % 7) * 0.25, 'f', 3) +
                "</gml:pos></gml:Point></ns:geometri></ns:punkter></wfs:member>\n";
        if (text.size() > (1 << 20)) {
            if (out.write(text) != text.size())
                return false;
            text.clear();
        }
    }
    text += "</wfs:FeatureCollection>\n";
    return out.write(text) == text.size() && out.flush();
}

// Child: the import as the WFS fetch makes it; prints its own milliseconds
// and the points read, and saves them as a point file when asked.
int importChild(const QString &gml, const QString &typeName, const QString &saveAs)
{
    setUpDocument();
    GmlReadRequest request;
    request.fileName = gml;
    request.typeName = typeName;
    request.d3 = true;
    request.fromWfs = true;
    request.wfsOrigin = QStringLiteral("WFS");
    request.progress = [](qint64, qint64) { return true; };
    QElapsedTimer timer;
    timer.start();
    const GmlReadResult result = getGMLFile(request);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    if (!saveAs.isEmpty()) {
        dataFileName = saveAs;
        bool ok = false;
        (void)Save_win(saveMethodWhole, ok, false);
        if (!ok)
            return 1;
    }
    std::printf("%.1f %d %d\n", ms, result.count, numInfo);
    return 0;
}

// Child: the same points loaded from the point file.
int loadChild(const QString &pkt)
{
    setUpDocument();
    loadFileName = pkt;
    QElapsedTimer timer;
    timer.start();
    get_data(false, true);
    std::printf("%.1f %d %d\n", double(timer.nsecsElapsed()) / 1e6, numPkt, numInfo);
    return numPkt > 0 ? 0 : 1;
}

struct Figures {
    std::vector<double> ms, peak;
    void add(const bench::ProcessRun &run)
    {
        if (run.ok) {
            ms.push_back(run.ms);
            peak.push_back(run.peakMiB);
        }
    }
    double medianMs() const { return bench::median(ms); }
    double medianPeak() const { return bench::median(peak); }
};

bool runFile(const QString &self, const QTemporaryDir &folder, const char *what, const QString &gml,
             const QString &typeName, int points, int rounds)
{
    const QString pkt = folder.filePath(QStringLiteral("%1.pkt").arg(QLatin1String(what)));
    const QString gfs = QFileInfo(gml).path() + QLatin1Char('/') + QFileInfo(gml).completeBaseName() +
                        QStringLiteral(".gfs");
    const bench::ProcessRun saved = bench::runProcess(self, {QStringLiteral("--import"), gml, typeName, pkt});
    const QList<QByteArray> counts = saved.output.trimmed().split(' ');
    if (!saved.ok || counts.value(1).toInt() != points) {
        std::fprintf(stderr, "%s: imported %s points of %d\n", what, counts.value(1).constData(), points);
        return false;
    }
    std::printf("\n%s file, %d points: GML %.1f MiB (%s info lines), point file %.1f MiB\n", what, points,
                double(QFileInfo(gml).size()) / (1 << 20), counts.value(2).constData(),
                double(QFileInfo(pkt).size()) / (1 << 20));
    Figures ours, load, ogrFresh, ogrSecond;
    std::vector<double> oursImportMs;
    const QString csv = folder.filePath(QStringLiteral("ogr.csv"));
    const auto ogr = [&] {
        QFile::remove(csv);
        return bench::runProcess(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("CSV"), csv, gml,
                                                             QStringLiteral("-lco"),
                                                             QStringLiteral("GEOMETRY=AS_XYZ")});
    };
    for (int round = 0; round < rounds; ++round) {
        const bench::ProcessRun run = bench::runProcess(self, {QStringLiteral("--import"), gml, typeName});
        ours.add(run);
        if (run.ok)
            oursImportMs.push_back(run.output.trimmed().split(' ').value(0).toDouble());
        QFile::remove(gfs);
        ogrFresh.add(ogr());
        ogrSecond.add(ogr());
        load.add(bench::runProcess(self, {QStringLiteral("--load"), pkt}));
    }
    const auto row = [](const char *goal, const char *peer, double a, double b, const char *unit) {
        if (b < 0)
            std::printf("%-6s %-34s %10.1f %-3s %10s     %6s\n", goal, peer, a, unit, "-", "-");
        else
            std::printf("%-6s %-34s %10.1f %-3s %10.1f %-3s %6.2f\n", goal, peer, a, unit, b, unit, a / b);
    };
    std::printf("%-6s %-34s %14s %14s %6s\n", "goal", "peer", "ours", "peer", "ratio");
    row("time", "ogr2ogr -f CSV, with its .gfs", ours.medianMs(), ogrSecond.medianMs(), "ms");
    row("time", "ogr2ogr -f CSV, fresh file", ours.medianMs(), ogrFresh.medianMs(), "ms");
    std::printf("       (our import alone %.1f ms; the point file loads in %.1f ms)\n", bench::median(oursImportMs),
                load.medianMs());
    row("peak", "point file load + 64 MiB", ours.medianPeak(), load.medianPeak() + 64.0, "MiB");
    row("peak", "ogr2ogr -f CSV", ours.medianPeak(), ogrSecond.medianPeak(), "MiB");
    std::printf("       (the point file's load peak %.1f MiB)\n", load.medianPeak());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--import") == 0)
        return importChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (argc >= 3 && std::strcmp(argv[1], "--load") == 0)
        return loadChild(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && std::strcmp(argv[1], "--write") == 0)  // the bench's own file alone, for a profiler
        return writeWfsAnswer(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (points <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [points] [rounds]\n", argv[0]);
        return 2;
    }
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    std::printf("median of %d rounds, each run a process of its own, ratio = ours / peer\n", rounds);

    const QString own = folder.filePath(QStringLiteral("wfs.gml"));
    if (!writeWfsAnswer(own, points)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(own));
        return 1;
    }
    if (!runFile(self, folder, "bench", own, QStringLiteral("ns:punkter"), points, rounds))
        return 1;

    const QString csv = folder.filePath(QStringLiteral("independent.csv"));
    const QString gml = folder.filePath(QStringLiteral("independent.gml"));
    const bench::ProcessRun made = bench::runProcess(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(QEL_BENCH_DIR "/independent_gml_points.py"), QString::number(points), csv});
    const bench::ProcessRun converted = bench::runProcess(
        QStringLiteral("ogr2ogr"),
        {QStringLiteral("-f"), QStringLiteral("GML"), gml, csv, QStringLiteral("-nln"), QStringLiteral("punkter"),
         QStringLiteral("-a_srs"), QStringLiteral("EPSG:25832"), QStringLiteral("-oo"),
         QStringLiteral("X_POSSIBLE_NAMES=x"), QStringLiteral("-oo"), QStringLiteral("Y_POSSIBLE_NAMES=y"),
         QStringLiteral("-oo"), QStringLiteral("Z_POSSIBLE_NAMES=z"), QStringLiteral("-oo"),
         QStringLiteral("KEEP_GEOM_COLUMNS=NO")});
    if (!made.ok || !converted.ok) {
        std::fprintf(stderr, "bench/independent_gml_points.py and ogr2ogr -f GML cannot make %s\n", qPrintable(gml));
        return 1;
    }
    return runFile(self, folder, "independent", gml, QStringLiteral("ogr:punkter"), points, rounds) ? 0 : 1;
}
