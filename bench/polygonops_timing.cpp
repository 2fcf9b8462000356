// The polygon operations and buffers against shapely (GEOS under python),
// on the same two polygons, in the same run, alternating, each figure the
// median of the rounds; ratio = ours / shapely.
//   union, intersection, difference, xor   the first polygon with the second
//   mitre 5 m, round 5 m                   the first polygon grown by 5 m
// Ours is the whole call of calc/polygonopsgeos.h, rings of map positions in
// and out (the even-odd fill, the validity check and the copies included);
// shapely's figure is the operation alone, on polygons it has built
// beforehand. A side whose first round takes longer than 20 s runs that
// round only. The buffers run with the segments per quarter circle that keep
// them within the buffer's arc tolerance, on both sides.
// The heap: python keeps the memory its operations free (its objects pin
// the heap), so from its second run on shapely's operation finds its pages
// ready; a fresh page costs the system a fault, several microseconds each
// on a loaded machine, which makes up most of a 100k-vertex overlay. So
// ours runs twice a round: "GEOS ms" with the heap Tyxmain runs with,
// which keeps what it frees as python's does (platform/heappolicy.h), and
// "GEOS fresh" with the memory given back to the system before every run,
// as the C library's defaults would do. With --kept-heap ours never runs
// on a heap given back ("GEOS fresh" shows "-"), so no round of it or of the
// bare call finds pages the system took back a moment before, as in Tyxmain
// and in shapely's process.
//   first      the first run of the operation in a process started
//              afresh for it, ours and shapely's alternated: each process
//              has read the polygons from the same file and done nothing
//              else (what its reading freed stays in its heap, as it does
//              in python's); ours is this program with --first-run, its
//              heap and the threads it keeps for the polygon work set up
//              as Tyxmain starts with them (startPolygonThreads). The
//              median of one such process a round on each side, and their
//              ratio, beside the medians. (The
//              rounds above are no first runs: the peer's process has made
//              the operations before them by then, and ours has too.)
//   hausdorff  the discrete Hausdorff distance between ours and shapely's
//              result rings (every vertex of each to the nearest edge of
//              the other), against the operation's tolerance
// Two inputs, each at every vertex count:
//   bench        two smooth stars this program makes, 6 mm to 6 cm between
//                vertices, at UTM magnitudes
//   independent  two irregular parcels (three round holes in the first)
//                that bench/independent_polygons.py draws without any of
//                our code, half a metre between vertices
//   GEOS call  the bare GEOS call alone in this process, on geometries built
//              beforehand from the same positions as shapely's (no centre,
//              no check, no copies), with the heap ours runs with; "ours/call"
//              is what our copies, check and result rings add to it, apart
//              from the noise of the python peer. At a million vertices the
//              call runs on the heap our runs just grew and left, which has
//              measured to favour it (ours alone and the call alone, each in
//              a process of its own, came closer): read that column there as
//              an upper bound of what ours adds. Overlays of areas whose
//              rings cross cleanly take the quick road (calc/ringoverlay.h)
//              and call GEOS not at all: there the column compares the two
// shapely is Debian's python3-shapely (bench/packages.txt), run by
// bench/shapely_polygons.py as one process per input and count that reads
// the polygons once, and one more for each first run; shown as "-" when it
// cannot run.
//
// The program fails (exit status 1) when a result of ours is empty or
// differs from shapely's by more than the tolerance, or a first run of ours
// fails or gives a result of another vertex count than the runs in this
// process.
//
// Run: build/bin/polygonops_timing [vertices ...] [--rounds N] [--input bench|independent]
//      [--kept-heap]
//      build/bin/polygonops_timing --first-run TASK FILE   (one first run,
//      as the program runs it for itself: TASK 0-5 in the order above)
//      (default 100000 and 1000000 vertices, 3 rounds, both inputs; files
//      in a temporary folder)

#include "bench/benchtiming.h"
#include "calc/polygonopsgeos.h"
#include "platform/heappolicy.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <geos_c.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Rings = std::vector<PlaneRing>;

constexpr double bufferDistance = 5.0;
// The overlays are compared to a millimetre, as a survey holds positions.
constexpr double overlayTolerance = 0.001;
// A backend slower than this in its first round runs once.
constexpr double longRoundMs = 20000.0;
bool timeFreshHeap = true;  // off with --kept-heap

// The polygons of a file in the layout of bench/independent_polygons.py.
std::vector<Rings> readPolygons(const QString &path)
{
    std::vector<Rings> polygons;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return polygons;
    const QByteArray data = file.readAll();
    qsizetype at = 0;
    auto takeInt = [&]() {
        std::int32_t value = 0;
        if (at + 4 <= data.size())
            std::memcpy(&value, data.constData() + at, 4);
        at += 4;
        return value;
    };
    const int count = takeInt();
    for (int p = 0; p < count && at < data.size(); ++p) {
        Rings rings;
        const int ringCount = takeInt();
        for (int r = 0; r < ringCount && at < data.size(); ++r) {
            const int n = takeInt();
            if (n < 0 || at + qsizetype(n) * 16 > data.size())
                return {};
            PlaneRing ring(static_cast<std::size_t>(n));
            std::memcpy(ring.data(), data.constData() + at, std::size_t(n) * 16);
            at += qsizetype(n) * 16;
            rings.push_back(std::move(ring));
        }
        polygons.push_back(std::move(rings));
    }
    return polygons;
}

bool writePolygons(const QString &path, const std::vector<Rings> &polygons)
{
    QByteArray data;
    auto putInt = [&](std::int32_t value) { data.append(reinterpret_cast<const char *>(&value), 4); };
    putInt(std::int32_t(polygons.size()));
    for (const Rings &rings : polygons) {
        putInt(std::int32_t(rings.size()));
        for (const PlaneRing &ring : rings) {
            putInt(std::int32_t(ring.size()));
            data.append(reinterpret_cast<const char *>(ring.data()), qsizetype(ring.size() * sizeof(PlanePoint)));
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A smooth star of n vertices around (cx, cy), counter-clockwise.
PlaneRing smoothStar(int n, double cx, double cy, double radius, double phase)
{
    PlaneRing ring;
    ring.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double r = radius * (1 + 0.08 * std::sin(7 * t + phase) + 0.03 * std::sin(23 * t + 2 * phase));
        ring.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return ring;
}

// The discrete Hausdorff distance between two sets of rings: the farthest
// any vertex of one lies from the nearest edge of the other, both ways.
// Edges are found through a uniform grid.
class EdgeGrid {
public:
    explicit EdgeGrid(const Rings &rings) : m_rings(rings)
    {
        std::size_t edges = 0;
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const PlaneRing &ring : rings) {
            edges += ring.size();
            for (const PlanePoint &p : ring) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
        if (edges == 0)
            return;
        m_x0 = minX;
        m_y0 = minY;
        const double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
        m_cell = std::max(std::sqrt(w * h / double(edges)) * 2, 1e-9);
        m_nx = int(w / m_cell) + 1;
        m_ny = int(h / m_cell) + 1;
        m_cells.assign(std::size_t(m_nx) * std::size_t(m_ny), {});
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const PlaneRing &ring = rings[r];
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const PlanePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
                const int x0 = cellX(std::min(a.x, b.x)), x1 = cellX(std::max(a.x, b.x));
                const int y0 = cellY(std::min(a.y, b.y)), y1 = cellY(std::max(a.y, b.y));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        m_cells[std::size_t(y) * std::size_t(m_nx) + std::size_t(x)].push_back({r, i});
            }
        }
    }

    bool empty() const { return m_cells.empty(); }

    double nearest(const PlanePoint &p) const
    {
        const int cx = cellX(p.x), cy = cellY(p.y);
        double best = INFINITY;
        for (int k = 0; k <= std::max(m_nx, m_ny); ++k) {
            for (int y = cy - k; y <= cy + k; ++y) {
                for (int x = cx - k; x <= cx + k; ++x) {
                    if (std::max(std::abs(x - cx), std::abs(y - cy)) != k || x < 0 || y < 0 || x >= m_nx ||
                        y >= m_ny)
                        continue;
                    for (const Edge &e : m_cells[std::size_t(y) * std::size_t(m_nx) + std::size_t(x)])
                        best = std::min(best, distance(p, e));
                }
            }
            // Cells beyond ring k lie at least k cells away.
            if (best <= k * m_cell)
                break;
        }
        return best;
    }

private:
    struct Edge {
        std::size_t ring, index;
    };

    int cellX(double x) const { return std::clamp(int((x - m_x0) / m_cell), 0, m_nx - 1); }
    int cellY(double y) const { return std::clamp(int((y - m_y0) / m_cell), 0, m_ny - 1); }

    double distance(const PlanePoint &p, const Edge &e) const
    {
        const PlaneRing &ring = m_rings[e.ring];
        const PlanePoint &a = ring[e.index], &b = ring[(e.index + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
    }

    const Rings &m_rings;
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    int m_nx = 0, m_ny = 0;
    std::vector<std::vector<Edge>> m_cells;
};

double directedHausdorff(const Rings &from, const EdgeGrid &to)
{
    double worst = 0;
    for (const PlaneRing &ring : from)
        for (const PlanePoint &p : ring)
            worst = std::max(worst, to.nearest(p));
    return worst;
}

// The C library's defaults back, and every free page given back to the
// system.
void freshHeap()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
}

double hausdorff(const Rings &a, const Rings &b)
{
    const EdgeGrid gridA(a), gridB(b);
    if (gridA.empty() || gridB.empty())
        return gridA.empty() && gridB.empty() ? 0.0 : INFINITY;
    return std::max(directedHausdorff(a, gridB), directedHausdorff(b, gridA));
}

std::size_t vertexCount(const Rings &rings)
{
    std::size_t n = 0;
    for (const PlaneRing &ring : rings)
        n += ring.size();
    return n;
}

// bench/shapely_polygons.py, fed one command a line.
class ShapelyPeer {
public:
    explicit ShapelyPeer(const QString &file)
    {
        m_process.start(QStringLiteral("/usr/bin/python3"),  // Debian's, where python3-shapely is
                        {QStringLiteral(QEL_BENCH_DIR "/shapely_polygons.py"), file});
        m_ready = m_process.waitForStarted(-1) && answer() == "ready";
        if (!m_ready)
            std::fprintf(stderr, "shapely cannot run: %s\n", m_process.readAllStandardError().constData());
    }
    ~ShapelyPeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            m_process.waitForFinished(-1);
        }
    }

    bool ready() const { return m_ready; }

    // The milliseconds shapely reports, -1 when it cannot answer.
    double run(const QByteArray &command)
    {
        if (!m_ready)
            return -1.0;
        m_process.write(command + '\n');
        bool ok = false;
        const double ms = answer().toDouble(&ok);
        return ok ? ms : -1.0;
    }

    bool save(const QString &path)
    {
        if (!m_ready)
            return false;
        m_process.write("save " + path.toUtf8() + '\n');
        return answer() == "saved";
    }

private:
    QByteArray answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(-1))
                return {};
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    bool m_ready = false;
};

struct Task {
    const char *name;
    QByteArray peerCommand;
    double tolerance;  // of the comparison with shapely
    bool buffer;
    PolygonOperation operation;
    BufferEnds ends;
};

struct Figures {
    std::vector<double> geos, geosFresh, shapely, call;
    double hausdorff = -1;
    std::size_t geosVertices = 0, shapelyVertices = 0;
};

Rings runGeos(const Task &task, const Rings &a, const Rings &b)
{
    PolygonOpsResult result = task.buffer ? geosBufferRings(a, bufferDistance, task.ends, false, ringsCentre(a))
                                          : geosClipRings(a, true, b, task.operation, ringsCentre(a));
    if (result.outOfRange)
        std::fprintf(stderr, "%s: GEOS refused the positions\n", task.name);
    // Handed on, not copied: a copy would be timed as ours.
    return std::move(result.paths);
}

// The two polygons as GEOS geometries, positions as they are, and the bare
// GEOS call of a task on them, as shapely makes it.
class BareGeos {
public:
    BareGeos(const Rings &a, const Rings &b) : m_handle(GEOS_init_r())
    {
        m_a = polygon(a);
        m_b = polygon(b);
    }
    ~BareGeos()
    {
        GEOSGeom_destroy_r(m_handle, m_a);
        GEOSGeom_destroy_r(m_handle, m_b);
        GEOS_finish_r(m_handle);
    }
    BareGeos(const BareGeos &) = delete;
    BareGeos &operator=(const BareGeos &) = delete;

    void run(const Task &task, int quadSegments) const
    {
        GEOSGeometry *made = nullptr;
        if (task.buffer) {
            GEOSBufferParams *params = GEOSBufferParams_create_r(m_handle);
            GEOSBufferParams_setJoinStyle_r(m_handle, params,
                                            task.ends == BufferEnds::Rund ? GEOSBUF_JOIN_ROUND : GEOSBUF_JOIN_MITRE);
            GEOSBufferParams_setMitreLimit_r(m_handle, params, 2.0);
            GEOSBufferParams_setQuadrantSegments_r(m_handle, params, quadSegments);
            made = GEOSBufferWithParams_r(m_handle, m_a, params, bufferDistance);
            GEOSBufferParams_destroy_r(m_handle, params);
        } else {
            switch (task.operation) {
            case PolygonOperation::Klip: made = GEOSDifference_r(m_handle, m_a, m_b); break;
            case PolygonOperation::Faelles: made = GEOSIntersection_r(m_handle, m_a, m_b); break;
            case PolygonOperation::IkkeFaelles: made = GEOSSymDifference_r(m_handle, m_a, m_b); break;
            case PolygonOperation::Samlet: made = GEOSUnion_r(m_handle, m_a, m_b); break;
            }
        }
        if (made)
            GEOSGeom_destroy_r(m_handle, made);
    }

private:
    // The first ring the shell, the others its holes (the layout both
    // inputs have).
    GEOSGeometry *polygon(const Rings &rings) const
    {
        std::vector<GEOSGeometry *> closed;
        for (const PlaneRing &ring : rings) {
            std::vector<double> xy;
            xy.reserve(2 * ring.size() + 2);
            for (const PlanePoint &p : ring) {
                xy.push_back(p.x);
                xy.push_back(p.y);
            }
            xy.push_back(ring.front().x);
            xy.push_back(ring.front().y);
            closed.push_back(GEOSGeom_createLinearRing_r(
                m_handle, GEOSCoordSeq_copyFromBuffer_r(m_handle, xy.data(), unsigned(ring.size() + 1), 0, 0)));
        }
        return GEOSGeom_createPolygon_r(m_handle, closed.front(), closed.data() + 1, unsigned(closed.size() - 1));
    }

    GEOSContextHandle_t m_handle;
    GEOSGeometry *m_a = nullptr, *m_b = nullptr;
};

void printRatio(double ours, double theirs)
{
    if (ours < 0 || theirs <= 0)
        std::printf(" %7s", "-");
    else
        std::printf(" %7.2f", ours / theirs);
}

void printMs(double ms)
{
    if (ms < 0)
        std::printf(" %10s", "-");
    else
        std::printf(" %10.1f", ms);
}

int benchQuadSegments() { return geosQuadrantSegments(bufferDistance, bufferArcTolerance); }

std::vector<Task> benchTasks()
{
    const QByteArray quad = QByteArray::number(benchQuadSegments()) + ' ' + QByteArray::number(bufferDistance);
    return {
        {"union", "union", overlayTolerance, false, PolygonOperation::Samlet, BufferEnds::Rund},
        {"intersection", "intersection", overlayTolerance, false, PolygonOperation::Faelles, BufferEnds::Rund},
        {"difference", "difference", overlayTolerance, false, PolygonOperation::Klip, BufferEnds::Rund},
        {"xor", "xor", overlayTolerance, false, PolygonOperation::IkkeFaelles, BufferEnds::Rund},
        {"mitre 5 m", "mitre " + quad, bufferArcTolerance, true, PolygonOperation::Samlet, BufferEnds::Miter},
        {"round 5 m", "round " + quad, bufferArcTolerance, true, PolygonOperation::Samlet, BufferEnds::Rund},
    };
}

// The first run of a task in a process of its own, started afresh, that
// has read the polygons of the file and nothing else: what this program
// prints with --first-run, the milliseconds (-1 when it cannot run) and the
// result's vertices.
struct FirstRun {
    double ms = -1.0;
    std::size_t vertices = 0;
};

FirstRun firstRunOfOurs(std::size_t task, const QString &file)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--first-run"), QString::number(task), file});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    const QList<QByteArray> words = process.readAllStandardOutput().simplified().split(' ');
    bool ok = false;
    const double ms = words.value(0).toDouble(&ok);
    return ok ? FirstRun{ms, std::size_t(words.value(1).toULongLong())} : FirstRun{};
}

// The same for shapely: a peer started afresh, whose first command it is.
double firstRunOfShapely(const Task &task, const QString &file)
{
    ShapelyPeer peer(file);
    return peer.run(task.peerCommand);
}

// The child of firstRunOfOurs: the heap and the threads kept for the
// polygon work as Tyxmain starts with them, the polygons read (what the
// reading freed stays in the heap, as what a load frees stays in Tyxmain's
// and as python keeps what its reading freed), then the task once.
int firstRun(std::size_t taskIndex, const QString &file)
{
    platform::keepFreedMemory();
    startPolygonThreads();
    const std::vector<Task> tasks = benchTasks();
    const std::vector<Rings> polygons = readPolygons(file);
    if (taskIndex >= tasks.size() || polygons.size() < 2)
        return 1;
    Rings result;
    const double ms = bench::timedMs([&] { result = runGeos(tasks[taskIndex], polygons[0], polygons[1]); });
    std::printf("%.3f %zu\n", ms, vertexCount(result));
    return 0;
}

// Whether every result of ours was there and matched shapely's.
bool measure(const char *inputName, const Rings &a, const Rings &b, const QString &file, const QString &resultFile,
             int rounds)
{
    const int quadSegments = benchQuadSegments();
    const std::vector<Task> tasks = benchTasks();
    // The first runs, each side in fresh processes, alternated; each of
    // ours must give the result the runs below give.
    std::vector<std::vector<double>> ourFirsts(tasks.size()), theirFirsts(tasks.size());
    std::vector<std::vector<std::size_t>> ourFirstVertices(tasks.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            if (round == 0 || ourFirsts[t].front() < longRoundMs) {
                const FirstRun run = firstRunOfOurs(t, file);
                ourFirsts[t].push_back(run.ms);
                ourFirstVertices[t].push_back(run.vertices);
            }
            if (round == 0 || theirFirsts[t].front() < longRoundMs)
                theirFirsts[t].push_back(firstRunOfShapely(tasks[t], file));
        }
    }
    ShapelyPeer peer(file);
    const BareGeos bare(a, b);
    std::vector<Figures> figures(tasks.size());
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        const Task &task = tasks[t];
        Figures &f = figures[t];
        Rings geosResult;
        for (int round = 0; round < rounds; ++round) {
            // Fresh first: the run after it, untimed, grows the kept heap
            // again to what the operation needs.
            if (timeFreshHeap && (round == 0 || f.geosFresh.front() < longRoundMs)) {
                freshHeap();
                f.geosFresh.push_back(bench::timedMs([&] { runGeos(task, a, b); }));
                platform::keepFreedMemory();
            }
            if (round == 0 || f.geos.front() < longRoundMs) {
                runGeos(task, a, b);
                f.geos.push_back(bench::timedMs([&] { geosResult = runGeos(task, a, b); }));
            }
            if (round == 0 || f.call.front() < longRoundMs) {
                bare.run(task, quadSegments);
                f.call.push_back(bench::timedMs([&] { bare.run(task, quadSegments); }));
            }
            if (round == 0 || f.shapely.front() < longRoundMs)
                f.shapely.push_back(peer.run(task.peerCommand));
        }
        f.geosVertices = vertexCount(geosResult);
        if (peer.save(resultFile)) {
            const std::vector<Rings> theirs = readPolygons(resultFile);
            Rings theirRings;
            for (const Rings &rings : theirs)
                theirRings.insert(theirRings.end(), rings.begin(), rings.end());
            f.shapelyVertices = vertexCount(theirRings);
            f.hausdorff = hausdorff(geosResult, theirRings);
        }
    }
    std::printf("\n%s input, %zu + %zu vertices (%zu rings + %zu), round buffer %d segments a quarter circle\n",
                inputName, vertexCount(a), vertexCount(b), a.size(), b.size(), quadSegments);
    std::printf("%-13s %10s %10s %10s %7s %7s %10s %10s %7s %11s %9s %9s %9s %10s %9s\n", "task", "GEOS ms",
                "GEOS fresh", "shapely ms", "GEOS/s", "fresh/s", "GEOS first", "shap first", "first/s", "hausdorff",
                "tolerance", "ours pts", "shap pts", "GEOS call", "ours/call");
    bool allMatch = true;
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        const Figures &f = figures[t];
        const double geos = bench::median(f.geos), fresh = bench::median(f.geosFresh);
        const double shapely = std::any_of(f.shapely.begin(), f.shapely.end(), [](double v) { return v < 0; })
                                   ? -1.0
                                   : bench::median(f.shapely);
        std::printf("%-13s", tasks[t].name);
        printMs(geos);
        printMs(fresh);
        printMs(shapely);
        printRatio(geos, shapely);
        printRatio(fresh, shapely);
        const bool firstFailed =
            std::any_of(ourFirsts[t].begin(), ourFirsts[t].end(), [](double v) { return v < 0; }) ||
            std::any_of(ourFirstVertices[t].begin(), ourFirstVertices[t].end(),
                        [&](std::size_t v) { return v != f.geosVertices; });
        const double ourFirst = firstFailed ? -1.0 : bench::median(ourFirsts[t]);
        const double theirFirst =
            std::any_of(theirFirsts[t].begin(), theirFirsts[t].end(), [](double v) { return v < 0; })
                ? -1.0
                : bench::median(theirFirsts[t]);
        printMs(ourFirst);
        printMs(theirFirst);
        printRatio(ourFirst, theirFirst);
        if (f.hausdorff < 0)
            std::printf(" %11s %9g %9zu %9s", "-", tasks[t].tolerance, f.geosVertices, "-");
        else
            std::printf(" %11.2e %9g %9zu %9zu", f.hausdorff, tasks[t].tolerance, f.geosVertices, f.shapelyVertices);
        const double call = bench::median(f.call);
        printMs(call);
        std::printf("  ");
        printRatio(geos, call);
        const bool empty = f.geosVertices == 0,
                   differs = f.hausdorff > tasks[t].tolerance || (firstFailed && !empty);
        std::printf("%s\n", empty ? "  EMPTY" : differs ? "  DIFFERS" : "");
        allMatch = allMatch && !empty && !differs;
    }
    std::fflush(stdout);
    return allMatch;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--first-run")
        return firstRun(std::size_t(std::atoi(argv[2])), QString::fromLocal8Bit(argv[3]));
    std::vector<int> counts;
    int rounds = 3;
    std::string input = "both";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--input" && i + 1 < argc)
            input = argv[++i];
        else if (arg == "--kept-heap")
            timeFreshHeap = false;
        else if (std::atoi(argv[i]) > 0)
            counts.push_back(std::atoi(argv[i]));
        else {
            std::fprintf(stderr, "usage: %s [vertices ...] [--rounds N] [--input bench|independent] [--kept-heap]\n",
                         argv[0]);
            return 2;
        }
    }
    if (counts.empty())
        counts = {100000, 1000000};
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString resultFile = folder.filePath(QStringLiteral("shapely-result.bin"));
    std::printf("median of %d rounds, ours and shapely alternated; ratio = ours / shapely\n", rounds);
    platform::keepFreedMemory();
    bool allMatch = true;
    for (const int n : counts) {
        if (input == "both" || input == "bench") {
            // UTM magnitudes; the second star overlaps the first by about half.
            const double x0 = 712345.678, y0 = 6123456.789, radius = 1000;
            const Rings a{smoothStar(n, x0, y0, radius, 0)};
            const Rings b{smoothStar(n, x0 + 0.3 * radius, y0 + 0.1 * radius, radius, 1)};
            const QString file = folder.filePath(QStringLiteral("bench-%1.bin").arg(n));
            if (!writePolygons(file, {a, b})) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            allMatch = measure("bench", a, b, file, resultFile, rounds) && allMatch;
        }
        if (input == "both" || input == "independent") {
            const QString file = folder.filePath(QStringLiteral("independent-%1.bin").arg(n));
            QProcess writer;
            writer.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(QEL_BENCH_DIR "/independent_polygons.py"), QString::number(n), file});
            const std::vector<Rings> polygons =
                writer.waitForFinished(-1) && writer.exitCode() == 0 ? readPolygons(file) : std::vector<Rings>{};
            if (polygons.size() < 2) {
                std::fprintf(stderr, "bench/independent_polygons.py cannot write %s\n", qPrintable(file));
                return 1;
            }
            allMatch = measure("independent", polygons[0], polygons[1], file, resultFile, rounds) && allMatch;
        }
    }
    if (!allMatch)
        std::fprintf(stderr, "a result of ours is empty or differs from shapely's\n");
    return allMatch ? 0 : 1;
}
