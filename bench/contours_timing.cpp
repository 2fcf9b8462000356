// Contour lines of a large triangulated surface, beside gdal_contour on the
// equivalent grid, in the same run.
//
// The surface: n x n cells of 1 m, two triangles each (n = 708 gives a
// little over 1 000 000 triangles), heights of rolling terrain between
// about 20 and 80 m; contours every metre. GDAL gets the same heights as a
// GeoTIFF of (n + 1) x (n + 1) cells whose centres are the corners of the
// triangles (made with gdal_translate before the timing), and
// gdal_contour -i 1 writes a shapefile. Each figure is the median of three
// runs.
//
// "ours, tracing" is the levels, crossings and chaining on triangles
// already copied out of the point list; "ours, command" is the whole work
// of the contour command after its questions: the selected triangles taken
// from the point list (3 000 000 vertices), traced, and the lines appended
// to the point list. gdal_contour's figure includes reading the grid and
// writing its file, and starting the program.
//
// Besides, the terrain height at 100 000 positions over the same triangles
// (the first question builds the spatial index of the point list).
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/contours_timing [cells per side]

#include "bench/benchtiming.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"
#include "terrain/contourtracing.h"
#include "terrain/makecontours.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int rounds = 3;
// Terrain heights asked of the triangles in the point list.
constexpr int heightQuestions = 100000;

double terrain(double x, double y)
{
    return 50.0 + 20.0 * std::sin(x / 47.0) * std::cos(y / 61.0) + 8.0 * std::sin((x + y) / 23.0) + 0.01 * x;
}

std::vector<ContourTriangle> surface(int n)
{
    std::vector<ContourTriangle> triangles;
    triangles.reserve(std::size_t(n) * std::size_t(n) * 2);
    auto tri = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return ContourTriangle{{x1, x2, x3}, {y1, y2, y3}, {terrain(x1, y1), terrain(x2, y2), terrain(x3, y3)}};
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            triangles.push_back(tri(i, j, i + 1, j, i + 1, j + 1));
            triangles.push_back(tri(i, j, i + 1, j + 1, i, j + 1));
        }
    return triangles;
}

// The triangles as objects of the point list: three corners, the last
// coded 8, all selected.
void loadTriangles(const std::vector<ContourTriangle> &triangles)
{
    clearDocumentLists();
    QString corner, last;
    makeKode(corner, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, QStringLiteral("K1"), QStringLiteral("8"), QStringLiteral("0"));
    curPktnr = QStringLiteral("1");
    int number = 0;
    for (const ContourTriangle &t : triangles)
        for (int c = 0; c < 3; ++c) {
            curKode = c == 2 ? last : corner;
            curPktnr = QString::number(++number);
            curX = t.x[c];
            curY = t.y[c];
            curZ = t.z[c];
            punkttype *after = pktLast;
            insertPkt(after);
        }
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->selected = true;
        ++numSel;
    }
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeGrid(const QString &file, int n)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "ncols " + QByteArray::number(n + 1) + "\nnrows " + QByteArray::number(n + 1) +
                      "\nxllcorner -0.5\nyllcorner -0.5\ncellsize 1\n";
    for (int r = n; r >= 0; --r) {
        for (int c = 0; c <= n; ++c)
            text += QByteArray::number(terrain(c, r), 'f', 4) + ' ';
        text += '\n';
    }
    return out.write(text) == text.size();
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 708;
    const QString gdalContour = QStandardPaths::findExecutable(QStringLiteral("gdal_contour"));
    const QString gdalTranslate = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));
    if (n < 2 || gdalContour.isEmpty() || gdalTranslate.isEmpty()) {
        std::fprintf(stderr, "usage: contours_timing [cells per side >= 2]; needs gdal_contour and gdal_translate\n");
        return 1;
    }
    const std::vector<ContourTriangle> triangles = surface(n);
    double zmin = 1e300, zmax = -1e300;
    for (const ContourTriangle &t : triangles)
        for (double z : t.z) {
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
    const std::vector<double> levels = contourLevels(zmin, zmax, 1.0, 0);
    std::printf("Contours every 1 m of %zu triangles (%d x %d cells), %zu levels, against gdal_contour\n",
                triangles.size(), n, n, levels.size());

    std::vector<double> tracing;
    std::size_t lineCount = 0, vertexCount = 0;
    for (int r = 0; r < rounds; ++r) {
        std::vector<std::vector<ContourLine>> lines;
        tracing.push_back(bench::timedMs([&] { lines = traceContours(triangles, levels); }));
        lineCount = vertexCount = 0;
        for (const auto &level : lines)
            for (const ContourLine &line : level) {
                ++lineCount;
                vertexCount += line.vertices.size();
            }
    }

    aktKode = QStringLiteral("K1");
    ContourRequest request{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"), 1.0, 0};
    std::vector<double> command;
    int appended = 0;
    for (int r = 0; r < rounds; ++r) {
        loadTriangles(triangles);
        const int before = numPkt;
        command.push_back(bench::timedMs([&] { appendContours(request); }));
        appended = numPkt - before;
    }
    // Heights from the same triangles in the point list: the first question
    // builds the spatial index, the others ask it.
    double indexMs = 0.0, heightsMs = 0.0;
    int found = 0;
    {
        double z = 0.0;
        int err = 0;
        indexMs = bench::timedMs([&] { getTerrainHeight(0.5, 0.5, z, err); });
        heightsMs = bench::timedMs([&] {
            for (int k = 0; k < heightQuestions; ++k) {
                const double x = std::fmod(k * 0.6180339887, 1.0) * n, y = std::fmod(k * 0.7548776662, 1.0) * n;
                getTerrainHeight(y, x, z, err);
                found += err == terrainHeightFound;
            }
        });
    }
    clearDocumentLists();

    QTemporaryDir dir;
    const QString asc = dir.filePath(QStringLiteral("surface.asc"));
    const QString tif = dir.filePath(QStringLiteral("surface.tif"));
    if (!writeGrid(asc, n) || !run(gdalTranslate, {QStringLiteral("-q"), asc, tif})) {
        std::fprintf(stderr, "cannot make the grid in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::vector<double> gdal;
    for (int r = 0; r < rounds; ++r) {
        const QString out = dir.filePath(QStringLiteral("contours%1.shp").arg(r));
        bool ok = true;
        gdal.push_back(bench::timedMs([&] {
            ok = run(gdalContour, {QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral("1"), QStringLiteral("-a"),
                                   QStringLiteral("elev"), tif, out});
        }));
        if (!ok) {
            std::fprintf(stderr, "gdal_contour failed\n");
            return 1;
        }
    }
    const double ours = bench::median(tracing), whole = bench::median(command), peer = bench::median(gdal);
    std::printf("  ours, tracing   %9.1f ms  (%zu lines, %zu vertices)\n", ours, lineCount, vertexCount);
    std::printf("  ours, command   %9.1f ms  (%d points appended)\n", whole, appended);
    std::printf("  gdal_contour    %9.1f ms\n", peer);
    std::printf("  terrain height: index %.1f ms, then %.2f us per position (%d of %d found)\n", indexMs,
                heightsMs * 1000.0 / heightQuestions, found, heightQuestions);
    std::printf("  ratio ours / gdal_contour: tracing %.2f, command %.2f\n", ours / peer, whole / peer);
    return 0;
}
