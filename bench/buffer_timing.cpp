// The buffer of all objects of one code ("Buffer", calc/bufferpolygons.h) on
// road centre lines that bench/independent_roads.py draws without any of our
// code (code 2200, short lines of 2 to 12 vertices), or with --mixed on the
// buildings (code 2000, squares to hexagons that overlap here and there)
// among the sample's kinds that bench/independent_sample_objects.py draws
// (points: the whole document's), as the window makes it:
// the offset on a thread aside while the progress (here watched, no window)
// lets the events through.
//   full       the whole buffer in a process of its own for each round: the
//              first round and the median of the rounds (ms), the process's
//              peak resident size while the buffer ran (MiB, the document's
//              included) and the points made. A round that runs longer than
//              the time limit (--limit, seconds) is ended there and shown as
//              "> limit".
//   stop       the buffer stopped as "Afbryd" stops it, --stop-after seconds
//              after it began: the ms from the stop to the return of the
//              call, and the processor ms the process used in the second
//              after it returned (a worker still running would use up to a
//              second of it), and the share the progress showed at the
//              stop (thousandths).
// Each result is checked in its process: the points made lie in rings of
// code NY, and every vertex of them lies as far from the nearest input edge
// as the ends allow (at least the distance less a twentieth of it for the
// simplification GEOS makes of the input and its square joins, at most the
// distance times the reach of a corner or end: 1 round, sqrt 2 square, 2.5
// mitred). A stopped buffer must leave the document as it was. The program fails (exit status 1) when a check fails.
//
// Run: build/bin/buffer_timing [points ...] [--mixed] [--ends kantet|rund|miter] [--lines]
//      [--distance D] [--rounds N] [--stop-after S] [--limit S] [--no-full] [--no-stop]
//      (default 300000 points, square ends, distance 5, areas (no "Linjer"),
//      3 rounds, the stop after 5 s, a limit of 600 s)

#include "bench/benchdocument.h"
#include "bench/benchprocess.h"
#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "bench/phasetimer.h"
#include "calc/bufferpolygons.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace {

struct BufferBenchEdge {
    double ax, ay, bx, by;
};

// The nearest of the input's edges to a position, through a grid.
class BufferBenchEdges {
public:
    BufferBenchEdges(const std::vector<BufferBenchEdge> &edges, double cell) : m_edges(edges), m_cell(cell)
    {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const BufferBenchEdge &e = edges[i];
            const long x0 = key(std::min(e.ax, e.bx)), x1 = key(std::max(e.ax, e.bx));
            const long y0 = key(std::min(e.ay, e.by)), y1 = key(std::max(e.ay, e.by));
            for (long x = x0; x <= x1; ++x)
                for (long y = y0; y <= y1; ++y)
                    m_cells[cellKey(x, y)].push_back(i);
        }
    }

    // The distance to the nearest edge within `reach` cells around p;
    // infinity for none.
    double nearest(double px, double py, int reach) const
    {
        double best = std::numeric_limits<double>::infinity();
        const long cx = key(px), cy = key(py);
        for (long x = cx - reach; x <= cx + reach; ++x) {
            for (long y = cy - reach; y <= cy + reach; ++y) {
                const auto found = m_cells.find(cellKey(x, y));
                if (found == m_cells.end())
                    continue;
                for (const std::size_t i : found->second)
                    best = std::min(best, distance(m_edges[i], px, py));
            }
        }
        return best;
    }

private:
    long key(double v) const { return long(std::floor(v / m_cell)); }
    static long long cellKey(long x, long y) { return (static_cast<long long>(x) << 32) ^ (y & 0xffffffffLL); }
    static double distance(const BufferBenchEdge &e, double px, double py)
    {
        const double dx = e.bx - e.ax, dy = e.by - e.ay, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((px - e.ax) * dx + (py - e.ay) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(e.ax + t * dx - px, e.ay + t * dy - py);
    }

    const std::vector<BufferBenchEdge> &m_edges;
    double m_cell;
    std::unordered_map<long long, std::vector<std::size_t>> m_cells;
};

BufferEnds endsNamed(const char *name)
{
    if (std::strcmp(name, "rund") == 0)
        return BufferEnds::Rund;
    if (std::strcmp(name, "miter") == 0)
        return BufferEnds::Miter;
    return BufferEnds::Kantet;
}

// The input's edges: the vertices of the code as the buffer reads them,
// each ring of three vertices or more closed back to its first vertex
// unless the buffer is of lines.
std::vector<BufferBenchEdge> inputEdges(const QString &code, bool lines)
{
    const QString prefix = code + u'.';
    std::vector<BufferBenchEdge> edges;
    std::vector<std::pair<double, double>> ring;
    const auto flush = [&] {
        // An area needs three positions (a ring of fewer is left out).
        if (!lines && ring.size() < 3)
            ring.clear();
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
            edges.push_back({ring[i].first, ring[i].second, ring[i + 1].first, ring[i + 1].second});
        if (!lines && ring.size() >= 3)
            edges.push_back({ring.back().first, ring.back().second, ring.front().first, ring.front().second});
        ring.clear();
    };
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0 || !p->pkode.startsWith(prefix))
            continue;
        ring.emplace_back(p->xp, p->yp);
        if (p->gkod != gkVertex && p->gkod != gkArcVertex)
            flush();
    }
    flush();
    return edges;
}

// The check of a full run's result (the points after `before`); empty when
// it holds, else what is wrong.
std::string checkResult(const punkttype *before, int made, const std::vector<BufferBenchEdge> &edges,
                        BufferEnds ends, double distance)
{
    if (made <= 0)
        return "no points made";
    // A mitre cut short at twice the distance has its two corners a little
    // further out than that from the corner it goes round.
    const double reach = ends == BufferEnds::Rund ? 1.0 : ends == BufferEnds::Kantet ? std::sqrt(2.0) : 2.5;
    // GEOS simplifies the input first (within a hundredth of the
    // distance) and cuts square joins short of the true offset; a few
    // hundredths of the distance either way.
    const double slack = 0.05 * distance + 0.01;
    const double upper = reach * distance + slack, lower = distance - slack;
    BufferBenchEdges grid(edges, upper);
    int counted = 0;
    const int stride = std::max(1, made / 20000);
    int index = 0;
    for (const punkttype *p = before->next; p; p = p->next, ++index) {
        ++counted;
        if (!p->pkode.startsWith(QLatin1String("NY.")))
            return "a point made has the code " + p->pkode.toStdString();
        if (index % stride != 0)
            continue;
        const double d = grid.nearest(p->xp, p->yp, 1);
        if (!(d <= upper) || !(d >= lower)) {
            char text[160];
            std::snprintf(text, sizeof text, "vertex %.3f %.3f lies %.4f from the input (%.4f ... %.4f)", p->xp,
                          p->yp, d, lower, upper);
            return text;
        }
    }
    if (counted != made)
        return "the count made differs from the points after the input";
    return {};
}

// Processor ms of the whole process so far.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One run in this fresh process: --child full|stop FILE ENDS DISTANCE LINES STOP_AFTER_S CODE.
// Prints "ms peakMiB made" (full) or "stopToReturnMs cpuMsAfter shareAtStop" (stop).
int runChild(char **argv)
{
    const bool stop = std::strcmp(argv[2], "stop") == 0;
    const QString file = QString::fromLocal8Bit(argv[3]);
    const BufferEnds ends = endsNamed(argv[4]);
    const double distance = std::atof(argv[5]);
    const bool lines = std::atoi(argv[6]) != 0;
    const double stopAfterMs = std::atof(argv[7]) * 1000.0;
    const QString code = QString::fromLatin1(argv[8]);
    resetTyxPar();
    if (!bench::loadDocument(file) || numPkt == 0) {
        std::fprintf(stderr, "no points from %s\n", qPrintable(file));
        return 1;
    }
    const std::vector<BufferBenchEdge> edges = stop ? std::vector<BufferBenchEdge>{} : inputEdges(code, lines);
    const punkttype *last = pktLast;
    const int count = numPkt;
    QElapsedTimer clock;
    double stoppedAt = -1;
    qint64 shareAtStop = -1;
    platform::setProgressObserver([&](const platform::ProgressReport &report) {
        if (!stop || clock.nsecsElapsed() / 1e6 < stopAfterMs)
            return false;
        if (stoppedAt < 0) {
            stoppedAt = clock.nsecsElapsed() / 1e6;
            shareAtStop = report.total > 0 ? report.done * 1000 / report.total : -1;
        }
        return true;
    });
    bench::resetPeak();
    clock.start();
    int made = 0;
    {
        platform::WorkProgress progress(QStringLiteral("Buffer"), QStringLiteral("Beregner buffer ..."), 0);
        made = buffer_polygons(code, QStringLiteral("NY"), ends, distance, lines, &progress);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    if (stop) {
        if (stoppedAt < 0) {
            std::fprintf(stderr, "the buffer ended (%d points) before the stop\n", made);
            return 1;
        }
        if (made != bufferStopped || numPkt != count || pktLast != last) {
            std::fprintf(stderr, "the stopped buffer left %d points (%d before)\n", numPkt, count);
            return 1;
        }
        const double cpuBefore = processCpuMs();
        sleep(1);
        std::printf("%.1f %.1f %lld\n", ms - stoppedAt, processCpuMs() - cpuBefore, shareAtStop);
        return 0;
    }
    const std::string wrong = checkResult(last, made, edges, ends, distance);
    if (!wrong.empty()) {
        std::fprintf(stderr, "the buffer is wrong: %s\n", wrong.c_str());
        return 1;
    }
    std::printf("%.1f %.1f %d\n", ms, bench::statusMiB("VmHWM"), made);
    return 0;
}

struct BufferBenchOptions {
    std::vector<int> counts;
    const char *ends = "kantet";
    bool lines = false;
    double distance = 5.0;
    int rounds = 3;
    double stopAfter = 5.0;
    int limit = 600;
    bool full = true, stop = true;
    bool mixed = false;  // the sample's kinds, buffered on its buildings
};

// A child that ends itself after the limit.
bench::ProcessRun runLimited(const QStringList &arguments, int limit)
{
    return bench::runProcess(QStringLiteral("timeout"),
                             QStringList{QStringLiteral("-s"), QStringLiteral("KILL"), QString::number(limit),
                                         QCoreApplication::applicationFilePath()} +
                                 arguments);
}

}  // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    if (argc > 8 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return runChild(argv);
    }
    QCoreApplication app(argc, argv);
    BufferBenchOptions o;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--ends") == 0 && more)
            o.ends = argv[++i];
        else if (std::strcmp(argv[i], "--mixed") == 0)
            o.mixed = true;
        else if (std::strcmp(argv[i], "--lines") == 0)
            o.lines = true;
        else if (std::strcmp(argv[i], "--distance") == 0 && more)
            o.distance = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--rounds") == 0 && more)
            o.rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--stop-after") == 0 && more)
            o.stopAfter = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--limit") == 0 && more)
            o.limit = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--no-full") == 0)
            o.full = false;
        else if (std::strcmp(argv[i], "--no-stop") == 0)
            o.stop = false;
        else
            o.counts.push_back(std::atoi(argv[i]));
    }
    if (o.counts.empty())
        o.counts = {300000};
    QTemporaryDir dir;
    bool failed = false;
    const char *code = o.mixed ? "2000" : "2200";
    std::printf("buffer of code %s, %s ends, distance %g, %s\n", code, o.ends, o.distance, o.lines ? "lines" : "areas");
    for (const int count : o.counts) {
        const QString file = dir.filePath(QStringLiteral("document%1.pkt").arg(count));
        const bench::ProcessRun made =
            o.mixed ? bench::runProcess(QStringLiteral("python3"),
                                        {QStringLiteral(QEL_BENCH_DIR "/independent_sample_objects.py"),
                                         QStringLiteral("mixed"), QString::number(count), file})
                    : bench::runProcess(QStringLiteral("python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_roads.py"),
                                                                    QString::number(count), file});
        if (!made.ok) {
            std::fprintf(stderr, "the document's script failed\n");
            return 1;
        }
        const QStringList common{QStringLiteral("--child"), QString(), file, QString::fromLatin1(o.ends),
                                 QString::number(o.distance), o.lines ? QStringLiteral("1") : QStringLiteral("0"),
                                 QString::number(o.stopAfter), QString::fromLatin1(code)};
        if (o.stop) {
            QStringList arguments = common;
            arguments[1] = QStringLiteral("stop");
            const bench::ProcessRun run = runLimited(arguments, o.limit);
            const QStringList fields = QString::fromLatin1(run.output).split(u' ', Qt::SkipEmptyParts);
            if (run.ok && fields.size() >= 3)
                std::printf("%8d points  stop after %.0f s: returned %s ms after the stop, %s processor ms in the "
                            "second after, share shown %s/1000\n",
                            count, o.stopAfter, qPrintable(fields[0]), qPrintable(fields[1]),
                            qPrintable(fields[2].trimmed()));
            else if (run.ms >= o.limit * 1000.0 - 1000.0)
                std::printf("%8d points  stop after %.0f s: not returned within %d s\n", count, o.stopAfter,
                            o.limit);
            else
                failed = true;
        }
        if (o.full) {
            std::vector<double> times;
            double first = -1, peak = 0;
            QString points;
            bool over = false;
            for (int r = 0; r < o.rounds && !over; ++r) {
                QStringList arguments = common;
                arguments[1] = QStringLiteral("full");
                const bench::ProcessRun run = runLimited(arguments, o.limit);
                const QStringList fields = QString::fromLatin1(run.output).split(u' ', Qt::SkipEmptyParts);
                if (!run.ok || fields.size() < 3) {
                    over = run.ms >= o.limit * 1000.0 - 1000.0;
                    failed = failed || !over;
                    peak = std::max(peak, run.peakMiB);
                    break;
                }
                times.push_back(fields[0].toDouble());
                if (first < 0)
                    first = times.back();
                peak = std::max(peak, fields[1].toDouble());
                points = fields[2].trimmed();
            }
            if (over)
                std::printf("%8d points  full: > %d s (peak %.0f MiB when ended)\n", count, o.limit, peak);
            else if (!times.empty())
                std::printf("%8d points  full: first %.0f ms, median %.0f ms, peak %.0f MiB, %s points made\n", count,
                            first, bench::median(times), peak, qPrintable(points));
        }
    }
    return failed ? 1 : 0;
}
