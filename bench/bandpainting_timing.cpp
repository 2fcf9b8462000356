// The map redraw painted band by band with the canvas's fills kept among
// the lines and marks: filled areas among point symbols (as "Dan
// trekanter" leaves them, with "Fladeudfyldning" on and off), circular
// arcs, and a large file of the sample's kinds of objects. Every input is a point file in the codes of
// the sample project, written by bench/independent_sample_objects.py (none
// of the project's code shaped it), opened in Tyxmain on a copy of the
// sample project.
//
// Each round is a fresh process (this program with --child) that starts
// up as apps/tyxmain does, and the parent takes the time from its start to
// the first complete map; the first round is the one a user waits for,
// then the median of the rounds. In the process the map is then redrawn
// with the fill on and off (the first redraw after the switch, and the
// median of the repeats), and once by the plain painter (nothing kept for
// the band painters: everything painted in the order drawn on one thread)
// with the fill off and on, whose pixels (fill on) the banded redraw must
// give exactly. The threads the band
// painters start are counted for the first map and for each redraw.
//
// The arcs are also drawn by matplotlib (python3-matplotlib, Agg, run as a
// process: bench/matplotlib_arcs.py reads the same point file, only
// fig.canvas.draw() is timed) into a picture of the map's size and view;
// left out, and said so, where /usr/bin/python3 cannot import matplotlib.
//
// Run: build/bin/bandpainting_timing [rounds [repeats]] [kind:count ...]
//      (default 3 rounds, 5 repeats; triangles:10000 arcs:1000
//      arcs:100000 mixed:1000000). On two cores:
//      taskset -c 0,1 build/bin/bandpainting_timing ...
//      With QEL_BANDPAINTING_TRACE set, each redraw's time and drawn
//      pixels go to standard error.

#include "bench/benchpicture.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "core/colors.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "params/tyxpar.h"
#include "platform/application.h"
#include "render/bandthreads.h"
#include "render/deferredpainting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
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

const char *const repeatsVariable = "QEL_BANDPAINTING_REPEATS";
// A map of so many objects covers more than this share of its pixels.
constexpr double leastDrawnShare = 0.005;

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

QByteArray number(double value, int decimals = 3) { return QByteArray::number(value, 'f', decimals); }

// Pixels that differ between two pictures of one size.
long differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return long(a.width()) * a.height();
    long differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differ += (p[x] & 0xFFFFFFu) != (q[x] & 0xFFFFFFu);
    }
    return differ;
}

struct Redraws {
    double first = -1, median = -1;
    std::size_t threads = 0;  // the most any one redraw started
    QImage picture;
};

// After the first complete map: the redraws of the same view in this
// process, with the fill as given.
Redraws redrawsWithFill(TTyxMainForm &form, const QString &fill, int repeats)
{
    fillAreas = fill;
    Redraws r;
    std::vector<double> times;
    for (int i = 0; i <= repeats; ++i) {
        const std::size_t before = BandThreads::threadsStarted();
        const double ms = bench::timedMs([&] { form.redrawMap(); });
        r.threads = std::max(r.threads, BandThreads::threadsStarted() - before);
        if (qEnvironmentVariableIsSet("QEL_BANDPAINTING_TRACE"))
            std::fprintf(stderr, "redraw fill %s: %.1f ms, %ld px\n", qPrintable(fill), ms,
                         bench::drawnPixels(form.Bitmap));
        if (i == 0)
            r.first = ms;
        else
            times.push_back(ms);
    }
    r.median = bench::median(times);
    r.picture = form.Bitmap.copy();
    return r;
}

// The redraws after the first complete map, in the window's event loop as
// the user's would be; prints their line and ends the process.
[[noreturn]] void measureRedraws(TTyxMainForm &form, int repeats)
{
    const Redraws on = redrawsWithFill(form, QStringLiteral("J"), repeats);
    const Redraws off = redrawsWithFill(form, QStringLiteral("N"), repeats);
    allowDeferredPainting(false);
    const double plainOffMs = bench::timedMs([&] { form.redrawMap(); });
    fillAreas = QStringLiteral("J");
    const double plainMs = bench::timedMs([&] { form.redrawMap(); });
    const QImage plain = form.Bitmap.copy();
    allowDeferredPainting(true);
    // Where the map put the document, for the peer: the pixel of the first
    // point (in the map's own plane values) and the pixels per unit of each.
    const double x0 = pktFirst ? pktFirst->xp : 0.0, y0 = pktFirst ? pktFirst->yp : 0.0;
    double c0 = 0, r0 = 0, cx = 0, rx = 0, cy = 0, ry = 0;
    screen_detail::worldToPixel(x0, y0, c0, r0);
    screen_detail::worldToPixel(x0 + 1.0, y0, cx, rx);
    screen_detail::worldToPixel(x0, y0 + 1.0, cy, ry);
    say(QByteArray("redraws ") + number(on.first) + ' ' + number(on.median) + ' ' + number(off.first) + ' ' +
        number(off.median) + ' ' + QByteArray::number(qulonglong(on.threads)) + ' ' +
        QByteArray::number(qulonglong(off.threads)) + ' ' + number(plainMs) + ' ' +
        QByteArray::number(qlonglong(differingPixels(on.picture, plain))) + ' ' +
        QByteArray::number(qlonglong(differingPixels(on.picture, off.picture))) + ' ' + number(x0, 4) + ' ' +
        number(y0, 4) + ' ' + number(c0, 6) + ' ' + number(r0, 6) + ' ' + number(cx - c0, 9) + ' ' +
        number(rx - r0, 9) + ' ' + number(cy - c0, 9) + ' ' + number(ry - r0, 9) + ' ' + number(plainOffMs));
    std::_Exit(0);  // closing down is not part of it
}

// Prints "drawn <threads of the first map> <drawn px> <digest> <w> <h>",
// then "redraws <on first> <on median> <off first> <off median> <threads
// on> <threads off> <plain ms> <px differing from plain> <px the fill
// changes> <x0> <y0> <col0> <row0> <dcol/dx> <drow/dx> <dcol/dy>
// <drow/dy> <plain ms, fill off>" (the first point and how the map places
// the document).
int runChild(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    const int repeats = std::max(1, qEnvironmentVariableIntValue(repeatsVariable));
    std::unique_ptr<TTyxMainForm> form = bench::startTyxmain();
    if (!form)
        return 1;
    form->show();
    form->RestoreMenusReg();
    form->activateWindow();
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (modalBusy || form->mapUnfinished || form->Bitmap.isNull())
            return;
        const QImage &map = form->Bitmap;
        say(QByteArray("drawn ") + QByteArray::number(qulonglong(BandThreads::threadsStarted())) + ' ' +
            QByteArray::number(qlonglong(bench::drawnPixels(map))) + ' ' + bench::digestOf(map) + ' ' +
            QByteArray::number(map.width()) + ' ' + QByteArray::number(map.height()));
        tick.stop();
        measureRedraws(*form, repeats);
    });
    tick.start();
    return QApplication::exec();
}

struct Round {
    double drawnMs = -1;
    std::size_t firstMapThreads = 0;
    long drawnPx = 0;
    QString digest;
    int width = 0, height = 0;
    double onFirst = -1, onMedian = -1, offFirst = -1, offMedian = -1, plainMs = -1, plainOffMs = -1;
    std::size_t onThreads = 0, offThreads = 0;
    long plainDiffer = -1, fillChanged = 0;
    // The first point, its pixel, and the pixels per unit of x and of y.
    QStringList placing;
};

// One fresh process on a fresh copy of the sample project with the file.
bool oneRound(const QTemporaryDir &work, const QString &file, int repeats, Round &r)
{
    static int serial = 0;
    ++serial;
    const QString project = work.filePath(QStringLiteral("project%1").arg(serial));
    const QString home = work.filePath(QStringLiteral("home%1").arg(serial));
    const QString data = project + QStringLiteral("/objects.pkt");
    struct Gone {
        QString folder;
        ~Gone() { QDir(folder).removeRecursively(); }
    } gone{project};
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project) || !QFile::link(file, data) ||
        !QDir().mkpath(home))
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QString::fromLatin1(repeatsVariable), QString::number(repeats));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(project);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), project + QLatin1Char('/'), data});
    QByteArray pending;
    while (child.waitForReadyRead(1800000)) {
        pending += child.readAll();
        int end = 0;
        while ((end = int(pending.indexOf('\n'))) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 6 && f[0] == "drawn") {
                r.drawnMs = timer.nsecsElapsed() / 1e6;
                r.firstMapThreads = f[1].toULongLong();
                r.drawnPx = f[2].toLong();
                r.digest = QString::fromLatin1(f[3]);
                r.width = f[4].toInt();
                r.height = f[5].toInt();
            } else if (f.size() == 19 && f[0] == "redraws") {
                r.onFirst = f[1].toDouble();
                r.onMedian = f[2].toDouble();
                r.offFirst = f[3].toDouble();
                r.offMedian = f[4].toDouble();
                r.onThreads = f[5].toULongLong();
                r.offThreads = f[6].toULongLong();
                r.plainMs = f[7].toDouble();
                r.plainDiffer = f[8].toLong();
                r.fillChanged = f[9].toLong();
                for (int i = 10; i < 18; ++i)
                    r.placing << QString::fromLatin1(f[i]);
                r.plainOffMs = f[18].toDouble();
                child.waitForFinished(10000);
                return r.drawnMs >= 0;
            }
        }
    }
    child.kill();
    child.waitForFinished();
    return false;
}

bool runPython(const QStringList &arguments, QStringList &fields)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), arguments);  // Debian's
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    fields = QString::fromLatin1(process.readAllStandardOutput()).trimmed().split(u' ', Qt::SkipEmptyParts);
    return true;
}

bool matplotlibThere()
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import matplotlib")});
    return probe.waitForFinished(-1) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

double medianOf(const std::vector<Round> &runs, double Round::*field)
{
    std::vector<double> values;
    for (const Round &r : runs)
        values.push_back(r.*field);
    return bench::median(values);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each input's figures as they come
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const bool repeatsGiven = argc > 2 && std::atoi(argv[2]) > 0;
    const int repeats = repeatsGiven ? std::atoi(argv[2]) : 5;
    QStringList inputs;
    for (int i = repeatsGiven ? 3 : 2; i < argc; ++i)
        inputs << QString::fromLocal8Bit(argv[i]);
    if (inputs.isEmpty())
        inputs = {QStringLiteral("triangles:10000"), QStringLiteral("arcs:1000"), QStringLiteral("arcs:100000"),
                  QStringLiteral("mixed:1000000")};
    const bool peer = matplotlibThere();
    QTemporaryDir work;
    std::printf("the sample project with a point file of independent_sample_objects.py; %d rounds, each a fresh "
                "process; redraws: first after the switch and median of %d\n",
                rounds, repeats);
    if (!peer)
        std::printf("matplotlib cannot be imported by /usr/bin/python3: the arcs' peer is left out "
                    "(python3-matplotlib, bench/packages.txt)\n");
    bool failed = false;
    for (const QString &input : inputs) {
        const QStringList kindCount = input.split(u':');
        if (kindCount.size() != 2) {
            std::printf("%s: give kind:count\n", qPrintable(input));
            return 1;
        }
        const QString &kind = kindCount[0];
        const QString file = work.filePath(QStringLiteral("%1%2.pkt").arg(kind, kindCount[1]));
        QStringList written;
        if (!runPython({QStringLiteral(QEL_BENCH_DIR "/independent_sample_objects.py"), kind, kindCount[1], file},
                       written) ||
            written.isEmpty()) {
            std::printf("%s: independent_sample_objects.py did not run\n", qPrintable(input));
            return 1;
        }
        std::vector<Round> runs;
        for (int round = 0; round < rounds; ++round) {
            Round r;
            const bool ran = oneRound(work, file, repeats, r);
            const bool enough = r.drawnPx > long(leastDrawnShare * r.width * r.height);
            if (!ran || !enough || r.plainDiffer != 0 || (!runs.empty() && r.digest != runs.front().digest)) {
                std::printf("%s round %d: failed (ran %d, %ld px drawn, %ld px differ from the plain painter, digest "
                            "%s)\n",
                            qPrintable(input), round + 1, int(ran), r.drawnPx, r.plainDiffer, qPrintable(r.digest));
                failed = true;
                break;
            }
            if (kind == QLatin1String("triangles") && r.fillChanged < long(leastDrawnShare * r.width * r.height)) {
                std::printf("%s: the fill changed only %ld px\n", qPrintable(input), r.fillChanged);
                failed = true;
                break;
            }
            runs.push_back(r);
        }
        if (runs.empty())
            continue;
        const Round &f = runs.front();
        std::printf("\n%s (%s point lines), map %d x %d, %ld px drawn, digest %s\n", qPrintable(input),
                    qPrintable(written.front()), f.width, f.height, f.drawnPx, qPrintable(f.digest));
        std::printf("  %-40s %10s %10s\n", "", "first", "median");
        std::printf("  %-40s %7.0f ms %7.0f ms\n", "start to first complete map", f.drawnMs,
                    medianOf(runs, &Round::drawnMs));
        std::printf("  %-40s %7.1f ms %7.1f ms\n", "redraw, fill on", f.onFirst, medianOf(runs, &Round::onMedian));
        std::printf("  %-40s %7.1f ms %7.1f ms\n", "redraw, fill off", f.offFirst, medianOf(runs, &Round::offMedian));
        std::printf("  %-40s %10.2f %10.2f\n", "fill on / fill off", f.onFirst / f.offFirst,
                    medianOf(runs, &Round::onMedian) / medianOf(runs, &Round::offMedian));
        std::printf("  %-40s %7.1f ms (fill on), %.1f ms (fill off), its pixels %s\n", "plain painter, once",
                    f.plainMs, f.plainOffMs, f.plainDiffer == 0 ? "the same" : "DIFFER");
        std::printf("  %-40s first map %zu, a redraw %zu (fill on) %zu (fill off)\n", "threads started",
                    f.firstMapThreads, f.onThreads, f.offThreads);
        std::printf("  %-40s %ld px\n", "pixels the fill changes", f.fillChanged);
        if (kind != QLatin1String("arcs") || !peer)
            continue;
        QStringList fields;
        if (!runPython(QStringList{QStringLiteral(QEL_BENCH_DIR "/matplotlib_arcs.py"), file, QString::number(f.width),
                                   QString::number(f.height), QString::number(repeats)} +
                           f.placing,
                       fields) ||
            fields.size() < 3) {
            std::printf("  matplotlib did not run\n");
            failed = true;
            continue;
        }
        const double peerFirst = fields[0].toDouble(), peerMedian = fields[1].toDouble();
        const long peerDrawn = fields[2].toLong();
        if (peerDrawn < long(leastDrawnShare * f.width * f.height) / 4) {
            std::printf("  matplotlib drew too little (%ld px), placing %s\n", peerDrawn, qPrintable(f.placing.join(u' ')));
            failed = true;
        }
        std::printf("  %-40s %7.1f ms %7.1f ms, %ld px drawn\n", "matplotlib, the arcs", peerFirst, peerMedian,
                    peerDrawn);
        std::printf("  %-40s %10.2f %10.2f\n", "ours (fill on) / matplotlib", f.onFirst / peerFirst,
                    medianOf(runs, &Round::onMedian) / peerMedian);
    }
    return failed ? 1 : 0;
}
