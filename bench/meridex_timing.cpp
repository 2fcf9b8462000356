// Meridex against PROJ's own command line, on the same points in the same
// run: N points of UTM zone 32 (EPSG:25832) to geographic (EPSG:4326).
//   meridex  one GDALCoordTrans call per point through the bound library
//            (libmeridex.so from the program folder, as the programs load
//            it), the way every caller transforms: point by point
//   cs2cs    PROJ's cs2cs on a text file of the same points, written to a
//            text file: the whole process (start, reading, writing)
//   first    the first call of a pair of codes, which builds the two
//            spatial references and the transformation (later calls of
//            the same pair reuse them)
// Each figure is the median of the rounds, run alternately; ratio =
// meridex / cs2cs. The results of both are compared point by point (the
// largest difference in degrees). cs2cs comes with Debian's proj-bin
// (bench/packages.txt); when it cannot run its figures are "-".
//
// Run: build/bin/meridex_timing [points] [rounds]   (default 1000000, 3)

#include "bench/benchtiming.h"
#include "engine/meridexbinding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Point {
    double x, y;
};

// Spread over Denmark's part of zone 32, the same every run, on a
// millimetre grid: the text cs2cs reads ("%.3f") gives back exactly these
// doubles.
std::vector<Point> makePoints(int count)
{
    std::vector<Point> points(count);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) / double(1ull << 53);
    };
    const auto millimetres = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    for (Point &p : points)
        p = {millimetres(440000.0 + 290000.0 * next()), millimetres(6040000.0 + 360000.0 * next())};
    return points;
}

bool writePoints(const QString &file, const std::vector<Point> &points)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    text.reserve(qsizetype(points.size()) * 28);
    char line[64];
    for (const Point &p : points)
        text.append(line, std::snprintf(line, sizeof line, "%.3f %.3f\n", p.x, p.y));
    return out.write(text) == text.size();
}

// Milliseconds of cs2cs over the file; -1 when it cannot run.
double cs2csMs(const QString &input, const QString &output)
{
    QProcess process;
    process.setStandardOutputFile(output);
    QElapsedTimer timer;
    timer.start();
    // EPSG:4326 in its own order: latitude, then longitude.
    process.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.12f"),
                                            QStringLiteral("EPSG:25832"), QStringLiteral("EPSG:4326"), input});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1.0;
    return double(timer.nsecsElapsed()) / 1e6;
}

// The largest difference in degrees between cs2cs's output and ours; -1
// when the file does not hold one line per point.
double largestDifference(const QString &output, const std::vector<Point> &ours)
{
    QFile in(output);
    if (!in.open(QIODevice::ReadOnly))
        return -1.0;
    double worst = 0.0;
    std::size_t i = 0;
    while (!in.atEnd()) {
        const QList<QByteArray> fields = in.readLine().simplified().split(' ');
        if (fields.size() < 2 || i >= ours.size())
            return -1.0;
        const double latitude = fields[0].toDouble(), longitude = fields[1].toDouble();
        // The library gives 4326 in its own order too: latitude in x.
        worst = std::max({worst, std::fabs(latitude - ours[i].x), std::fabs(longitude - ours[i].y)});
        ++i;
    }
    return i == ours.size() ? worst : -1.0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: meridex_timing [points] [rounds]\n");
        return 2;
    }
    loadMeridex();
    if (!meridexLoaded) {
        std::fprintf(stderr, "libmeridex.so is not in the program folder\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("utm32.txt"));
    const QString output = dir.filePath(QStringLiteral("geo.txt"));
    const std::vector<Point> points = makePoints(count);
    if (!dir.isValid() || !writePoints(input, points)) {
        std::fprintf(stderr, "cannot write the points in %s\n", qPrintable(dir.path()));
        return 1;
    }

    std::printf("Meridex %s (PROJ %s) against cs2cs: %d points EPSG:25832 -> EPSG:4326, %d rounds\n",
                meridexFileName, qPrintable(meridexProjVersion()), count, rounds);

    // The first call of a pair builds its transformation.
    QElapsedTimer timer;
    double x = 0, y = 0, z = 0;
    timer.start();
    const std::int32_t firstStatus = GDALCoordTransProc(points[0].x, points[0].y, 0.0, 25832, 4326, &x, &y, &z);
    const double firstMs = double(timer.nsecsElapsed()) / 1e6;
    if (firstStatus != meridexOk) {
        std::fprintf(stderr, "GDALCoordTrans failed: %d\n", int(firstStatus));
        return 1;
    }

    std::vector<Point> geographic(points.size());
    std::vector<double> meridexMs, cs2csRuns;
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        failed = 0;
        timer.start();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (GDALCoordTransProc(points[i].x, points[i].y, 0.0, 25832, 4326, &geographic[i].x, &geographic[i].y,
                                   &z) != meridexOk)
                ++failed;
        }
        meridexMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        const double peer = cs2csMs(input, output);
        if (peer >= 0)
            cs2csRuns.push_back(peer);
    }

    const double ours = bench::median(meridexMs);
    const double peer = bench::median(cs2csRuns);
    std::printf("%-10s %10.1f ms  %8.3f us/point  %12.0f points/s%s\n", "meridex", ours, 1000.0 * ours / count,
                count / (ours / 1000.0), failed ? "  (failures!)" : "");
    if (peer >= 0) {
        std::printf("%-10s %10.1f ms  %8.3f us/point  %12.0f points/s\n", "cs2cs", peer, 1000.0 * peer / count,
                    count / (peer / 1000.0));
        std::printf("%-10s %10.2f  (meridex / cs2cs)\n", "ratio", ours / peer);
        const double worst = largestDifference(output, geographic);
        if (worst >= 0)
            std::printf("%-10s %10.2e degrees, largest difference of the results\n", "agree", worst);
        else
            std::printf("%-10s %10s  cs2cs's output does not hold one line per point\n", "agree", "-");
    } else {
        std::printf("%-10s %10s  (cs2cs could not run: apt-get install proj-bin)\n", "cs2cs", "-");
    }
    std::printf("%-10s %10.3f ms  the first call of the pair\n", "first", firstMs);
    return failed ? 1 : 0;
}
