// The full redraw of long lines: lines of ten vertices spread over a square
// of 5 x 5 km, so that every segment runs for kilometres, with lone points
// between them, drawn at the whole document into a 1600 x 900 picture (a
// map window's size) with the main window's switches at their start values,
// against matplotlib drawing the same lines as a LineCollection into a
// picture of the same size (python3-matplotlib, Agg, run as a process:
// bench/matplotlib_lines.py; only fig.canvas.draw() is timed).
//
// Each input runs in a fresh process (this program with --child): the first
// redraw there is the one a user waits for after opening the file, then the
// median of the repeats. Two inputs: a point file written here, and one of
// bench/independent_lines.py, which none of the project's code shaped. Each
// side checks its own result: the pixels that are not background must be
// many (a drawing that was refused or came out empty fails the run), and
// every repeat must give the same digest of the picture.
//
// Run: build/bin/linesredraw_timing [repeats] [points ...]
//      (default 5 repeats; 1000000 4000000 points)

#include "bench/benchcodetable.h"
#include "bench/benchdocument.h"
#include "bench/benchlinesfile.h"
#include "bench/benchpicture.h"
#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "core/codetable.h"
#include "core/colors.h"
#include "core/formatting.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "render/fullredraw.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef QEL_BENCH_DIR
#error "QEL_BENCH_DIR names the bench folder"
#endif

namespace {

constexpr int pictureWidth = 1600;
constexpr int pictureHeight = 900;
using bench::side;
using bench::verticesPerLine;
// A drawing of this many lines across the map covers far more of the
// picture than this share of its pixels.
constexpr double leastDrawnShare = 0.05;

// The lines of the document for the peer: every vertex as x, y (float64)
// and the vertex count of every line (int32), lone points left out.
bool writeLinesForPeer(const QString &xyFile, const QString &countsFile)
{
    std::vector<double> xy;
    std::vector<qint32> counts;
    qint32 run = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->gkod == gkLonePoint)
            continue;
        xy.push_back(p->xp);
        xy.push_back(p->yp);
        ++run;
        if (p->gkod == gkOpenEnd || p->gkod == gkClosedEnd) {
            counts.push_back(run);
            run = 0;
        }
    }
    QFile a(xyFile), b(countsFile);
    if (!a.open(QIODevice::WriteOnly) || !b.open(QIODevice::WriteOnly))
        return false;
    a.write(reinterpret_cast<const char *>(xy.data()), qint64(xy.size() * sizeof(double)));
    b.write(reinterpret_cast<const char *>(counts.data()), qint64(counts.size() * sizeof(qint32)));
    return !counts.empty();
}

// One input in this fresh process: loads it, shows the whole document and
// redraws it; prints "first median drawn digest xmin ymin xmax ymax".
int runChild(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int repeats = std::max(1, std::atoi(argv[3]));
    resetTyxPar();
    bgColorNr = 15;
    bench::makeCodeTable();
    // Shown at every scale, in colours other than the background's.
    for (int i = 1; i <= numKode; ++i) {
        table_type &row = kodeTab[std::size_t(i)];
        row.minScale = 0;
        row.maxScale = 1e9;
        row.lineColor1 = 1 + i % 14;
        row.lineWidth1 = 1;
        row.symbColor = 1 + (i + 3) % 14;
    }
    if (!bench::loadDocument(file) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(file));
        return 1;
    }
    if (argc > 5 && !writeLinesForPeer(QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]))) {
        std::fprintf(stderr, "no lines in %s\n", qPrintable(file));
        return 1;
    }
    double xMin = 0, yMin = 0, zMin = 0, xMax = 0, yMax = 0, zMax = 0;
    getExtents(xMin, yMin, zMin, xMax, yMax, zMax);
    viewIdx = 1;
    RedrawSettings settings;
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    const auto redrawOnce = [&] {
        views[1] = view_type{xMin, yMin, xMax, yMax, 0.0};
        const double ms = bench::timedMs([&] { redrawImage(picture, 0, settings); });
        settings.rebuildBlocks = false;  // the block keys are current
        return ms;
    };
    const double first = redrawOnce();
    const QByteArray digest = bench::digestOf(picture);
    const long drawn = bench::drawnPixels(picture);
    std::vector<double> times;
    bool same = true;
    for (int r = 0; r < repeats; ++r) {
        times.push_back(redrawOnce());
        same = same && bench::digestOf(picture) == digest;
    }
    if (!same) {
        std::fprintf(stderr, "the repeats drew different pictures\n");
        return 1;
    }
    // The window the redraw showed, centred on the document (the screen
    // view is made square).
    const double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2;
    std::printf("%.3f %.3f %ld %s %.6f %.6f %.6f %.6f\n", first, bench::median(times), drawn, digest.constData(),
                cx - viewMapW / 2, cy - viewMapH / 2, cx + viewMapW / 2, cy + viewMapH / 2);
    return 0;
}

struct Figures {
    double first = -1, median = -1;
    long drawn = 0;
    QString digest;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Runs a program and reads the figures of its one output line.
bool runProcess(const QString &program, const QStringList &arguments, QStringList &fields)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    fields = QString::fromLatin1(process.readAllStandardOutput()).trimmed().split(u' ', Qt::SkipEmptyParts);
    return true;
}

bool oursOn(const QString &file, int repeats, const QString &xyFile, const QString &countsFile, Figures &f)
{
    QStringList fields;
    if (!runProcess(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), file, QString::number(repeats), xyFile, countsFile}, fields) ||
        fields.size() < 8)
        return false;
    f.first = fields[0].toDouble();
    f.median = fields[1].toDouble();
    f.drawn = fields[2].toLong();
    f.digest = fields[3];
    f.xMin = fields[4].toDouble();
    f.yMin = fields[5].toDouble();
    f.xMax = fields[6].toDouble();
    f.yMax = fields[7].toDouble();
    return true;
}

// matplotlib in a process of its own; false when it cannot run.
bool peerOn(const QString &xyFile, const QString &countsFile, const Figures &window, int repeats, Figures &f)
{
    QStringList fields;
    if (!runProcess(QStringLiteral("/usr/bin/python3"),  // Debian's, where python3-matplotlib is
                    {QStringLiteral(QEL_BENCH_DIR "/matplotlib_lines.py"), xyFile, countsFile,
                     QString::number(window.xMin, 'f', 6), QString::number(window.yMin, 'f', 6),
                     QString::number(window.xMax, 'f', 6), QString::number(window.yMax, 'f', 6),
                     QString::number(pictureWidth), QString::number(pictureHeight), QString::number(repeats)},
                    fields) ||
        fields.size() < 3)
        return false;
    f.first = fields[0].toDouble();
    f.median = fields[1].toDouble();
    f.drawn = fields[2].toLong();
    return true;
}

bool enoughDrawn(long drawn) { return drawn > long(leastDrawnShare * pictureWidth * pictureHeight); }

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<int> counts = bench::pointCounts(argc, argv, {1000000, 4000000}, 2);
    QTemporaryDir work;
    const QString xyFile = work.filePath(QStringLiteral("lines.xy"));
    const QString countsFile = work.filePath(QStringLiteral("lines.counts"));
    std::printf("lines of %d vertices over %.0f x %.0f m at the whole document, %d x %d; first redraw in a fresh "
                "process and median of %d; ratio = ours / peer\n",
                verticesPerLine, side, side, pictureWidth, pictureHeight, repeats);
    std::printf("  %-34s %12s %12s %12s %12s %6s %10s\n", "", "ours first", "ours median", "peer first",
                "peer median", "ratio", "drawn px");
    bool failed = false;
    for (const int count : counts) {
        const auto inputs = bench::writeLinesInputs(work, count);
        if (inputs.empty())
            return 1;
        for (const auto &[name, file] : inputs) {
            Figures ours, peer;
            if (!oursOn(file, repeats, xyFile, countsFile, ours) || !enoughDrawn(ours.drawn)) {
                std::printf("  %d points, %s: our redraw failed or drew too little (%ld px)\n", count, name,
                            ours.drawn);
                failed = true;
                continue;
            }
            const bool peerRan = peerOn(xyFile, countsFile, ours, repeats, peer);
            if (peerRan && !enoughDrawn(peer.drawn)) {
                std::printf("  %d points, %s: the peer drew too little (%ld px)\n", count, name, peer.drawn);
                failed = true;
            }
            const QString label = QStringLiteral("%1 points, %2").arg(count).arg(QLatin1String(name));
            if (peerRan)
                std::printf("  %-34s %9.1f ms %9.1f ms %9.1f ms %9.1f ms %6.2f %10ld\n", qPrintable(label),
                            ours.first, ours.median, peer.first, peer.median, ours.median / peer.median,
                            ours.drawn);
            else
                std::printf("  %-34s %9.1f ms %9.1f ms %12s %12s %6s %10ld\n", qPrintable(label), ours.first,
                            ours.median, "-", "-", "-", ours.drawn);
            std::printf("  %-34s digest %s; peer drew %ld px\n", "", qPrintable(ours.digest), peer.drawn);
        }
    }
    return failed ? 1 : 0;
}
