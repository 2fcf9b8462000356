// The full redraw of large documents into a 1920 x 1080 picture, in two
// parts.
//
// The bench's own document: a million points (600,000 lone points with
// font symbols, 50,000 lines and 50,000 areas of four vertices each),
// 10,000 texts, spread over 10 km x 10 km. Prints the milliseconds per
// redraw at the full extent and zoomed in, with anti-aliased lines (the
// default setting) and without.
//
// The user's case: a survey in the codes of the sample project, drawn by
// its code table (sample/demo.kod) with its parameters (sample/tyx.par:
// line types and line widths shown), written by
// bench/independent_coded_survey.py (none of the project's code shaped it):
// dash-dot road centres, the table's other line styles and widths, areas,
// point markers and texts. Each size runs in a fresh process (this program
// with --coded-child) that starts the main window on a copy of the sample
// project, opens the file and redraws the whole document as the window
// shows it after "Tilpas": the first redraw, then the median of the
// repeats. Each picture is checked three ways: the repeats give the same
// pixels; the plain painter (one thread, every pixel by the pixel loop)
// gives the same pixels; and a plain drawing of the same geometry
// (bench/benchcodedmap.h) has no pixel without something drawn within 3
// pixels of it, so that no line or point is left out. Beside it matplotlib
// (python3-matplotlib, Agg, run as a process: bench/matplotlib_codedmap.py;
// only fig.canvas.draw() is timed) draws the same lines with the same
// widths, colours and dash patterns, the fills, the same markers and the
// texts into a picture of the same size; left out, and said so, where
// /usr/bin/python3 cannot import matplotlib.
//
// Run: build/bin/redraw_timing [repeats] [case]   (the bench's own document
//      only: default 5 repeats, all cases; a case number 0 to 2 times that
//      case only, for a profiler)
//      build/bin/redraw_timing --coded [repeats] [points ...]   (the user's
//      case only: default 5 repeats; 100000 1000000 4000000 points)
//      build/bin/redraw_timing --all   (both parts, default settings)
//      On two cores: taskset -c 0,1 build/bin/redraw_timing --coded

#include "bench/benchcodedmap.h"
#include "bench/benchdocument.h"
#include "bench/benchpicture.h"
#include "bench/benchprocess.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "core/codetable.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "mainwindow/rendersettings.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "platform/application.h"
#include "render/deferredpainting.h"
#include "render/ezlinerows.h"
#include "render/fullredraw.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef QEL_BENCH_DIR
#error "QEL_BENCH_DIR names the bench folder"
#endif
#ifndef QEL_SAMPLE_DIR
#error "QEL_SAMPLE_DIR names the sample project"
#endif

namespace {

// The main window's switches at their start values.
RedrawSettings redrawTimingSettings;

constexpr double mapSide = 10000.0;
constexpr int lonePoints = 600000;
constexpr int lines = 50000;
constexpr int areas = 50000;
constexpr int texts = 10000;

enum Row : int { rowArea = 1, rowLine, rowPoint, rowText };

void setUpCodeTable()
{
    const char *codes[] = {"", "ARE", "LIN", "PKT", "TXT"};
    for (int i = 1; i <= rowText; ++i) {
        table_type &r = kodeTab[std::size_t(i)];
        r.kode = QString::fromLatin1(codes[i]);
        r.vis = true;
        r.maxScale = 1e9;
        r.symbColor = 3;
        r.symbType = 1;
        r.symb = QStringLiteral("l");
        r.symbSize = 2.0;
        r.lineColor1 = 2;
        r.lineWidth1 = 1;
        r.shapeLineColor = 1;
        r.shapeLineWidth = 1;
        r.shapeFillColor = 4;
        r.shapeFillStyle = 1;
        r.textColor = 1;
    }
    numKode = rowText;
}

void addPoint(Row row, int gkod, double x, double y)
{
    punkttype *p = newPktRecord();
    p->pktnr = QString::number(numPkt + 1);
    p->pkode = kodeTab[std::size_t(row)].kode + QLatin1Char('.') + QString::number(gkod);
    p->gkod = gkod;
    p->codeTableIdx = row;
    p->xp = x;
    p->yp = y;
    p->zp = 10.0;
    appendPktRecord(p);
    addToExtents(x, y, p->zp);
}

// The document in survey order: each object and each lone point lies near
// the one before it, wandering over the map.
void buildDocument()
{
    QRandomGenerator rnd(17);
    double x = mapSide / 2, y = mapSide / 2;
    auto wander = [&] {
        x = std::clamp(x + rnd.bounded(200.0) - 100.0, 0.0, mapSide);
        y = std::clamp(y + rnd.bounded(200.0) - 100.0, 0.0, mapSide);
    };
    const int pointsPerObject = lonePoints / (lines + areas);
    for (int i = 0; i < lines + areas; ++i) {
        wander();
        const bool area = i % 2 == 1;
        const Row row = area ? rowArea : rowLine;
        addPoint(row, 1, x, y);
        addPoint(row, 1, x + 15, y);
        addPoint(row, 1, x + 15, y + 12);
        addPoint(row, area ? 8 : 9, x, y + 12);
        for (int k = 0; k < pointsPerObject; ++k)
            addPoint(rowPoint, 0, x + rnd.bounded(40.0), y + rnd.bounded(40.0));
    }
    for (int i = 0; i < texts; ++i) {
        txt_type *t = newTxtRecord();
        t->pkode = QStringLiteral("TXT");
        t->codeTableIdx = rowText;
        t->xp = rnd.bounded(mapSide);
        t->yp = rnd.bounded(mapSide);
        t->rot = 180;
        t->size = 300;
        t->txt = QStringLiteral("Skel %1").arg(i);
        appendTxtRecord(t);
    }
    initBlockFrame();
}

// Points that the last redraw placed on the picture (the redraw's own
// count, redrawDrawnCount, also counts those it passed over off the
// picture, which the block culling let through).
int pointsOnPicture(const QImage &picture)
{
    int on = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->inside && p->xs >= 0 && p->ys >= 0 && p->xs < picture.width() && p->ys < picture.height())
            ++on;
    return on;
}

double timeRedraws(QImage &picture, const view_type &view, int repeats)
{
    QElapsedTimer timer;
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        views[1] = view;
        timer.start();
        redrawImage(picture, 0, redrawTimingSettings);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

int runOwnDocument(int argc, char **argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    resetTyxPar();
    bgColorNr = 15;
    setUpCodeTable();
    viewIdx = 1;
    QElapsedTimer timer;
    timer.start();
    buildDocument();
    std::printf("document: %d points, %d texts, built in %.0f ms\n", numPkt, numTxt, timer.nsecsElapsed() / 1e6);

    QImage picture(1920, 1080, QImage::Format_RGB32);
    const view_type full{0.0, 0.0, mapSide, mapSide, 0.0};
    redrawTimingSettings.rebuildBlocks = true;
    views[1] = full;
    timer.start();
    redrawImage(picture, 0, redrawTimingSettings);
    redrawTimingSettings.rebuildBlocks = false;  // the block keys are current
    std::printf("first redraw with block keys:           %8.1f ms\n", timer.nsecsElapsed() / 1e6);

    const double c = mapSide / 2;
    const struct {
        const char *name;
        view_type view;
    } cases[] = {
        {"full extent", full},
        {"zoomed to 1 % of the area (10 % side)", {c - 500, c - 500, c + 500, c + 500, 0.0}},
        {"zoomed to 1 % of the side", {c - 50, c - 50, c + 50, c + 50, 0.0}},
    };
    const int only = argc > 2 ? std::atoi(argv[2]) : -1;
    for (bool aa : {true, false}) {
        redrawTimingSettings.antialias = aa;
        std::printf("%s\n", aa ? "anti-aliased lines (the default):" : "plain lines:");
        for (int i = 0; i < 3; ++i) {
            if (only >= 0 && i != only)
                continue;
            const auto &k = cases[i];
            const double ms = timeRedraws(picture, k.view, repeats);
            std::printf("  %-40s %8.1f ms per redraw (best of %d, %d points on the picture, %d passed the culling)\n",
                        k.name, ms, repeats, pointsOnPicture(picture), redrawDrawnCount);
        }
    }
    resetObjectLists();
    return 0;
}

// The user's case.

constexpr int codedWidth = 1920;
constexpr int codedHeight = 1080;
// A pixel of the plain drawing is left out when nothing is drawn within so
// many pixels of it (the gaps of the dash patterns are at most 3.2 pixels
// long); the picture's edge, where the line painter leaves a line's reach
// alone, is not looked at.
constexpr int plainReach = 3;
constexpr int plainBorder = 12;

// One size in this fresh process: the main window on the project (its map
// of the empty document drawn once, as at start-up), the file opened, its
// whole extent redrawn; prints "first median drawn-pixels
// plain-pixels missed digest same-as-plain-painter texts-shown".
int runCodedChild(int argc, char **argv)
{
    const QString project = QString::fromLocal8Bit(argv[2]);
    const QString file = QString::fromLocal8Bit(argv[3]);
    const int repeats = std::max(1, std::atoi(argv[4]));
    const QString peerFolder = QString::fromLocal8Bit(argv[5]);
    bench::offscreenUnlessNamed();
    platform::QelApplication app(argc, argv);
    std::unique_ptr<TTyxMainForm> form =
        bench::startTyxmainWith({project + QLatin1Char('/'), project + QStringLiteral("/tom.pkt")});
    if (!form)
        return 1;
    RedrawSettings settings = redrawSettings();
    QImage picture(codedWidth, codedHeight, QImage::Format_RGB32);
    // The map of the empty document, as the window shows it at start-up.
    redrawImage(picture, 0, settings);
    if (!bench::loadDocument(file) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(file));
        return 1;
    }
    settings.rebuildBlocks = true;
    const view_type fitted = curView();
    const auto redrawOnce = [&](QImage &target) {
        curView() = fitted;
        const double ms = bench::timedMs([&] { redrawImage(target, 0, settings); });
        settings.rebuildBlocks = false;  // the block keys are current
        return ms;
    };
    const double first = redrawOnce(picture);
    const QByteArray digest = bench::digestOf(picture);
    std::vector<double> times;
    bool same = true;
    rusage before{}, after{}, mainBefore{}, mainAfter{};
    getrusage(RUSAGE_SELF, &before);
    getrusage(RUSAGE_THREAD, &mainBefore);
    for (int r = 0; r < repeats; ++r) {
        times.push_back(redrawOnce(picture));
        same = same && bench::digestOf(picture) == digest;
    }
    getrusage(RUSAGE_SELF, &after);
    getrusage(RUSAGE_THREAD, &mainAfter);
    const auto cpuMs = [](const rusage &u) {
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    // The processor time of the repeats, all threads: on a machine shared
    // with other work the wall-clock time grows with their load, this far
    // less.
    const double processorMs = (cpuMs(after) - cpuMs(before)) / repeats;
    if (qEnvironmentVariableIsSet("QEL_REDRAW_THREADS"))
        std::fprintf(stderr, "per redraw: %.1f ms of processor time, %.1f ms of it on the caller's thread\n",
                     processorMs, (cpuMs(mainAfter) - cpuMs(mainBefore)) / repeats);
    if (!same) {
        std::fprintf(stderr, "the repeats drew different pictures\n");
        return 1;
    }
    // The plain painter: everything on this thread, every pixel of a line
    // by the pixel loop.
    allowDeferredPainting(false);
    setVectorLinePainting(false);
    QImage plainPainted(codedWidth, codedHeight, QImage::Format_RGB32);
    redrawOnce(plainPainted);
    allowDeferredPainting(true);
    setVectorLinePainting(true);
    const bool sameAsPlainPainter = bench::digestOf(plainPainted) == digest;

    // The window shown: the view is made square and drawn from its
    // corner of largest x and y (pixel 0, 0) over the picture.
    const view_type &v = curView();
    const bench::ShownWindow window{v.xmax - viewMapW, v.ymax - viewMapH, v.xmax, v.ymax, codedWidth, codedHeight};
    // The window's pixels are the redraw's to within a pixel.
    double worst = 0.0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->inside) {
            const QPointF at = window.pixel(p->xp, p->yp);
            worst = std::max({worst, std::fabs(at.x() - p->xs), std::fabs(at.y() - p->ys)});
        }
    if (worst > 1.0) {
        std::fprintf(stderr, "the shown window is not the redraw's: %.1f pixels off\n", worst);
        return 1;
    }
    const std::vector<bench::CodedObject> objects = bench::codedObjects();
    const bench::PlainCheck check = bench::checkAgainstPlainDrawing(picture, objects, window, plainReach, plainBorder);
    if (!bench::writePeerFiles(peerFolder, objects, window, !isNej(fillAreas), showPointMarks)) {
        std::fprintf(stderr, "the peer's files could not be written in %s\n", qPrintable(peerFolder));
        return 1;
    }
    int textsShown = 0;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        textsShown += t->scaleOK;
    std::printf("%.3f %.3f %ld %ld %ld %s %d %d %.3f\n", first, bench::median(times), bench::drawnPixels(picture),
                check.plainPixels, check.missed, digest.constData(), int(sameAsPlainPainter), textsShown, processorMs);
    form.reset();
    resetObjectLists();
    return 0;
}

struct CodedFigures {
    bool ok = false;
    double first = -1, median = -1;
    long drawn = 0, plainPixels = 0, missed = -1;
    QString digest;
    bool sameAsPlainPainter = false;
    int texts = 0;
    double processorMs = -1;
};

QList<QByteArray> outputFields(const bench::ProcessRun &run)
{
    return run.ok ? run.output.trimmed().split(' ') : QList<QByteArray>{};
}

CodedFigures oursOn(const QString &project, const QString &file, int repeats, const QString &peerFolder)
{
    CodedFigures f;
    const QList<QByteArray> fields = outputFields(bench::runProcess(
        QStringLiteral("/proc/self/exe"),  // this program
        {QStringLiteral("--coded-child"), project, file, QString::number(repeats), peerFolder}));
    if (fields.size() < 9)
        return f;
    f.first = fields[0].toDouble();
    f.median = fields[1].toDouble();
    f.drawn = fields[2].toLong();
    f.plainPixels = fields[3].toLong();
    f.missed = fields[4].toLong();
    f.digest = QString::fromLatin1(fields[5]);
    f.sameAsPlainPainter = fields[6] == "1";
    f.texts = fields[7].toInt();
    f.processorMs = fields[8].toDouble();
    f.ok = true;
    return f;
}

CodedFigures peerOn(const QString &peerFolder, int repeats)
{
    CodedFigures f;
    const QList<QByteArray> fields = outputFields(bench::runProcess(
        QStringLiteral("/usr/bin/python3"),  // Debian's, where python3-matplotlib is
        {QStringLiteral(QEL_BENCH_DIR "/matplotlib_codedmap.py"), peerFolder, QString::number(repeats)}));
    if (fields.size() < 3)
        return f;
    f.first = fields[0].toDouble();
    f.median = fields[1].toDouble();
    f.drawn = fields[2].toLong();
    f.ok = true;
    return f;
}

int runCoded(int argc, char **argv, int firstArgument)
{
    const int repeats = argc > firstArgument ? std::max(1, std::atoi(argv[firstArgument])) : 5;
    const std::vector<int> counts = bench::pointCounts(argc, argv, {100000, 1000000, 4000000}, firstArgument + 1);
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("sample"));
    const QString home = work.filePath(QStringLiteral("home"));
    const QString peerFolder = work.filePath(QStringLiteral("peer"));
    if (!work.isValid() || !bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QDir().mkpath(home) ||
        !QDir().mkpath(peerFolder))
        return 1;
    // An empty start file, so that the main window comes up at once; and a
    // home of its own, so that no settings of the user's are read.
    QFile empty(project + QStringLiteral("/tom.pkt"));
    if (!empty.open(QIODevice::WriteOnly) || empty.write(" 8 Tom\r\n") < 0)
        return 1;
    empty.close();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    std::printf("the sample's code table: a survey of bench/independent_coded_survey.py at the whole document, "
                "%d x %d; first redraw in a fresh process and median of %d; ratio = ours / peer (medians)\n",
                codedWidth, codedHeight, repeats);
    std::printf("  (ours cpu: the processor time of one of our repeats, all threads together)\n");
    std::printf("  %-10s %11s %11s %11s %11s %11s %6s  %s\n", "points", "ours first", "ours median", "ours cpu",
                "peer first", "peer median", "ratio", "checks");
    bool failed = false;
    for (const int count : counts) {
        const QString file = work.filePath(QStringLiteral("survey%1.pkt").arg(count));
        const bench::ProcessRun made =
            bench::runProcess(QStringLiteral("python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_coded_survey.py"),
                                                          QString::number(count), file});
        if (!made.ok) {
            std::printf("  %-10d the survey could not be written\n", count);
            return 1;
        }
        const CodedFigures ours = oursOn(project, file, repeats, peerFolder);
        if (!ours.ok) {
            std::printf("  %-10d our redraw failed\n", count);
            failed = true;
            continue;
        }
        const bool good = ours.missed == 0 && ours.sameAsPlainPainter && ours.plainPixels > 0;
        failed = failed || !good;
        const CodedFigures peer = peerOn(peerFolder, repeats);
        const QString checks = QStringLiteral("%1 of %2 plain px left out, %3 the plain painter's pixels, %4 px "
                                              "drawn, %5 texts; digest %6")
                                   .arg(ours.missed)
                                   .arg(ours.plainPixels)
                                   .arg(ours.sameAsPlainPainter ? QStringLiteral("same as") : QStringLiteral("NOT"))
                                   .arg(ours.drawn)
                                   .arg(ours.texts)
                                   .arg(ours.digest);
        if (peer.ok)
            std::printf("  %-10d %8.1f ms %8.1f ms %8.1f ms %8.1f ms %8.1f ms %6.2f  %s; peer drew %ld px\n", count,
                        ours.first, ours.median, ours.processorMs, peer.first, peer.median,
                        ours.median / peer.median, qPrintable(checks), peer.drawn);
        else
            std::printf("  %-10d %8.1f ms %8.1f ms %8.1f ms %11s %11s %6s  %s; matplotlib did not run\n", count,
                        ours.first, ours.median, ours.processorMs, "-", "-", "-", qPrintable(checks));
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 5 && std::strcmp(argv[1], "--coded-child") == 0)
        return runCodedChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--coded") == 0)
        return runCoded(argc, argv, 2);
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    int result = 0;
    {
        bench::offscreenUnlessNamed();
        QGuiApplication app(argc, argv);
        result = runOwnDocument(all ? 1 : argc, argv);
    }
    if (all)
        result = std::max(result, runCoded(1, argv, 1));
    return result;
}
