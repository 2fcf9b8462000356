// The GIS export of a large selection to a GeoPackage (putShapeFile) against
// ogr2ogr writing the same features to a GeoPackage from a CSV, in the same
// run and alternated: time and resident peak of each. Each of our runs is a
// process of its own that opens the point file, selects everything and
// exports: its peak is that process's high-water mark during the export
// (reset just before it), given whole and over what the process held with
// the document loaded; ogr2ogr's is the peak of its process, as
// /usr/bin/time reads it.
//
// The input is made by bench/independent_gis_export.py, not by the bench:
// a point file of one object code (lone points of 4100, or areas of 4200
// with a hole each) and a CSV of the same features with a WKT column. The
// bench checks its own result: the feature count of each GeoPackage, read
// by ogrinfo, must be the number of lines of the CSV.
//
// Run: python3 bench/independent_gis_export.py points 1000000 /tmp/gx1m.pkt /tmp/gx1m.csv
//      python3 bench/independent_gis_export.py areas 100000 /tmp/gxa100k.pkt /tmp/gxa100k.csv
//      QT_QPA_PLATFORM=offscreen taskset -c 0,1 build/bin/gisexport_timing points /tmp/gx1m.pkt /tmp/gx1m.csv [runs]
//      QT_QPA_PLATFORM=offscreen taskset -c 0,1 build/bin/gisexport_timing areas /tmp/gxa100k.pkt /tmp/gxa100k.csv [runs]

#include "bench/benchdocument.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "core/planecoords.h"
#include "engine/objectlists.h"
#include "gisio/ogrwriter.h"
#include "params/tyxpar.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A line of /proc/self/status in MiB ("VmHWM", "VmRSS").
double statusMiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + key.size()) / 1024.0;
    return -1.0;
}

// Sets the high-water mark of the resident size back to the present size.
bool resetPeak()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return bool(refs);
}

// The features of the CSV: its lines after the header.
long long csvFeatures(const QString &csv)
{
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    long long lines = 0;
    while (!file.atEnd())
        if (!file.readLine().isEmpty())
            ++lines;
    return lines - 1;
}

// The feature count ogrinfo reads from the layer; -1 when it gives none.
long long ogrinfoFeatures(const QString &gpkg, const QString &layer)
{
    const bench::ProcessRun run =
        bench::runProcess(QStringLiteral("ogrinfo"), {QStringLiteral("-so"), QStringLiteral("-ro"), gpkg, layer});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Feature Count: (\\d+)")).match(QString::fromUtf8(run.output));
    return run.ok && m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

void selectAll()
{
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->selected = p->slettet == 0 && !p->orto;
        numSel += p->selected ? 1 : 0;
    }
}

// One export in this process: prints "ms peak before features" (MiB).
int exportOnce(bool areas, const QString &pkt, const QString &target)
{
    axisOrder = QStringLiteral("NE");
    clearDocumentLists();
    if (!bench::loadDocument(pkt) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(pkt));
        return 1;
    }
    selectAll();
    ShapeWriteRequest request;
    request.code = areas ? QStringLiteral("4200") : QStringLiteral("4100");
    request.kind = areas ? slkAreas : slkPoints3D;
    request.layerName = QStringLiteral("lag");
    request.driver = QStringLiteral("GPKG");
    request.pnrField = request.codeField = request.oprField = request.zField = true;
    request.dsName = target;
    if (!resetPeak()) {
        std::fprintf(stderr, "cannot reset the resident peak\n");
        return 1;
    }
    const double before = statusMiB("VmRSS");
    ShapeWriteResult result;
    const double ms = bench::timedMs([&] { result = putShapeFile(request); });
    const double peak = statusMiB("VmHWM");
    std::printf("%f %f %f %d\n", ms, peak, before, result.ok ? result.features : -1);
    return 0;
}

// ogr2ogr's resident peak in MiB, as /usr/bin/time wrote it to file; -1 when none.
double timeFilePeakMiB(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1.0;
    bool ok = false;
    const double kib = f.readAll().trimmed().split('\n').last().toDouble(&ok);
    return ok ? kib / 1024.0 : -1.0;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 6 && std::string(argv[1]) == "--once")
        return exportOnce(std::string(argv[2]) == "areas", QString::fromLocal8Bit(argv[3]),
                          QString::fromLocal8Bit(argv[4]));
    if (argc < 4 || (std::string(argv[1]) != "points" && std::string(argv[1]) != "areas")) {
        std::fprintf(stderr, "usage: %s points|areas file.pkt file.csv [runs]\n", argv[0]);
        return 2;
    }
    const bool areas = std::string(argv[1]) == "areas";
    const QString pkt = QString::fromLocal8Bit(argv[2]);
    const QString csv = QString::fromLocal8Bit(argv[3]);
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    const long long expected = csvFeatures(csv);
    if (expected <= 0) {
        std::fprintf(stderr, "no features in %s\n", qPrintable(csv));
        return 1;
    }
    QTemporaryDir dir;
    const QString layer = QStringLiteral("lag");
    std::printf("GIS export to GeoPackage of %lld %s\n", expected, areas ? "areas with a hole" : "points");
    std::printf("  %-4s %12s %12s %12s %12s %12s %8s %8s\n", "run", "ours ms", "peak MiB", "over doc", "ogr2ogr ms",
                "peak MiB", "time", "memory");
    std::vector<double> ourMs, ourPeak, ourOver, peerMs, peerPeak;
    bool good = true;
    for (int run = 0; run < runs; ++run) {
        const QString ours = dir.filePath(QStringLiteral("ours%1.gpkg").arg(run));
        const bench::ProcessRun once = bench::runProcess(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--once"), QString::fromLatin1(argv[1]), pkt, ours, QString::number(run)});
        const QStringList figures = QString::fromUtf8(once.output).trimmed().split(QLatin1Char(' '));
        const double ms = figures.value(0).toDouble(), peak = figures.value(1).toDouble(),
                     before = figures.value(2).toDouble();
        const long long written = figures.value(3).toLongLong();
        const long long read = ogrinfoFeatures(ours, layer);
        if (!once.ok || figures.size() != 4 || written != expected || read != expected) {
            std::fprintf(stderr, "run %d: ours wrote %lld features, ogrinfo reads %lld, expected %lld\n", run, written,
                         read, expected);
            good = false;
        }
        QFile::remove(ours);

        const QString peerFile = dir.filePath(QStringLiteral("peer%1.gpkg").arg(run));
        const QString timeFile = dir.filePath(QStringLiteral("peer%1.time").arg(run));
        const bench::ProcessRun peer = bench::runProcess(
            QStringLiteral("/usr/bin/time"),
            {QStringLiteral("-o"), timeFile, QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("ogr2ogr"),
             QStringLiteral("-f"), QStringLiteral("GPKG"), peerFile, csv, QStringLiteral("-nln"), layer,
             QStringLiteral("-a_srs"), QStringLiteral("EPSG:25832"), QStringLiteral("-oo"),
             QStringLiteral("GEOM_POSSIBLE_NAMES=WKT"), QStringLiteral("-oo"), QStringLiteral("KEEP_GEOM_COLUMNS=NO")});
        const double peerMiB = timeFilePeakMiB(timeFile);
        const long long theirs = ogrinfoFeatures(peerFile, layer);
        if (!peer.ok || theirs != expected || peerMiB <= 0) {
            std::fprintf(stderr, "run %d: ogr2ogr wrote %lld features, expected %lld\n", run, theirs, expected);
            good = false;
        }
        QFile::remove(peerFile);
        ourMs.push_back(ms);
        ourPeak.push_back(peak);
        ourOver.push_back(peak - before);
        peerMs.push_back(peer.ms);
        peerPeak.push_back(peerMiB);
        std::printf("  %-4d %12.0f %12.1f %12.1f %12.0f %12.1f %8.2f %8.2f\n", run + 1, ms, peak, peak - before,
                    peer.ms, peerMiB, ms / peer.ms, (peak - before) / peerMiB);
        std::fflush(stdout);
    }
    const double m = bench::median(ourMs), p = bench::median(peerMs);
    std::printf("  %-4s %12.0f %12.1f %12.1f %12.0f %12.1f %8.2f %8.2f\n", "med", m, bench::median(ourPeak),
                bench::median(ourOver), p, bench::median(peerPeak), m / p,
                bench::median(ourOver) / bench::median(peerPeak));
    std::printf("  (time and memory: ours / ogr2ogr, memory as ours over the document)\n");
    return good ? 0 : 1;
}
