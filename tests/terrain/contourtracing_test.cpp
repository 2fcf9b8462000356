#include "terrain/contourtracing.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The tilted plane of the comparison with gdal_contour.
double plane(double x, double y) { return 0.3 * x + 0.2 * y + 10.0; }

// A square of side n · cell from the origin, two triangles per cell, the
// heights on the plane.
std::vector<ContourTriangle> planeTriangles(int n, double cell)
{
    std::vector<ContourTriangle> triangles;
    auto tri = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return ContourTriangle{{x1, x2, x3}, {y1, y2, y3}, {plane(x1, y1), plane(x2, y2), plane(x3, y3)}};
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double x = i * cell, y = j * cell;
            triangles.push_back(tri(x, y, x + cell, y, x + cell, y + cell));
            triangles.push_back(tri(x, y, x + cell, y + cell, x, y + cell));
        }
    }
    return triangles;
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

TEST(ContourLevels, IntervalAndSubdivisionsGiveTheLevelsAndTheMainOnes)
{
    const std::vector<double> levels = contourLevels(10.2, 12.9, 1.0, 1);
    ASSERT_EQ(levels.size(), 6u);
    const double expected[] = {10, 10.5, 11, 11.5, 12, 12.5};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_NEAR(levels[i], expected[i], 1e-12);
        EXPECT_EQ(isMainContour(levels[i], 1.0), i % 2 == 0) << levels[i];
    }
    EXPECT_EQ(contourLevelCount(10.2, 12.9, 1.0, 1), 6.0);
    // The first level is the nearest multiple, halves to even.
    EXPECT_EQ(contourLevels(2.5, 4.0, 1.0, 0).front(), 2.0);
    EXPECT_EQ(contourLevels(3.5, 5.0, 1.0, 0).front(), 4.0);
    EXPECT_TRUE(contourLevels(5.0, 5.0, 1.0, 0).empty());
    EXPECT_TRUE(isMainContour(12.5, 2.5));
    EXPECT_FALSE(isMainContour(13.0, 2.5));
}

TEST(ContourTracing, ACornerOnTheLevelCountsAsJustAboveIt)
{
    // Corner S at the level: S counts as 0.001 above it, so Q lies alone
    // below, and the one crossing runs from next to S (on S→Q) to the
    // middle of R→Q, not along a degenerate edge.
    const std::vector<ContourTriangle> triangles{{{0, 10, 10}, {0, 0, 10}, {0, 5, 10}}};
    auto lines = traceContours(triangles, {5.0});
    ASSERT_EQ(lines[0].size(), 1u);
    const ContourLine &line = lines[0][0];
    ASSERT_EQ(line.vertices.size(), 2u);
    EXPECT_NEAR(line.vertices[0].x(), 10.0 - 10.0 * 0.001 / 5.001, 1e-9);
    EXPECT_EQ(line.vertices[0].y(), 0.0);
    EXPECT_NEAR(line.vertices[1].x(), 5.0, 1e-12);
    EXPECT_NEAR(line.vertices[1].y(), 5.0, 1e-12);
    // A level on no triangle gives nothing.
    EXPECT_TRUE(traceContours(triangles, {20.0})[0].empty());
}

TEST(ContourTracing, SegmentsJoinIntoOneLineAndRingsClose)
{
    // A plane: each level crosses the whole square as one line.
    const std::vector<double> levels = contourLevels(10.0, 60.0, 2.0, 0);
    const auto lines = traceContours(planeTriangles(20, 5.0), levels);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] <= 10.0)
            continue;
        ASSERT_EQ(lines[i].size(), 1u) << levels[i];
        // Off the level only where a corner on it was raised.
        for (const QPointF &p : lines[i][0].vertices)
            EXPECT_NEAR(plane(p.x(), p.y()), levels[i], 2e-3);
    }
    // A pyramid of four triangles round a peak: the level is one ring.
    const ContourTriangle pyramid[] = {{{0, 10, 5}, {0, 0, 5}, {0, 0, 10}},
                                       {{10, 10, 5}, {0, 10, 5}, {0, 0, 10}},
                                       {{10, 0, 5}, {10, 10, 5}, {0, 0, 10}},
                                       {{0, 0, 5}, {10, 0, 5}, {0, 0, 10}}};
    const auto ring = traceContours({std::begin(pyramid), std::end(pyramid)}, {5.0});
    ASSERT_EQ(ring[0].size(), 1u);
    const auto &v = ring[0][0].vertices;
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v.front().x(), v.back().x(), 1e-9);
    EXPECT_NEAR(v.front().y(), v.back().y(), 1e-9);
}

// The same plane through gdal_contour on a grid of the same cells: the same
// levels, and every vertex of GDAL's lines on ours.
TEST(ContourTracing, ATiltedPlaneGivesTheLinesOfGdalContour)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gdal_contour"));
    ASSERT_FALSE(program.isEmpty()) << "gdal_contour (gdal-bin) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int n = 20;
    constexpr double cell = 5.0;
    // GDAL's grid holds the heights at the cell centres.
    const QString grid = dir.filePath(QStringLiteral("plane.asc"));
    {
        QFile file(grid);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out << "ncols " << n << "\nnrows " << n << "\nxllcorner 0\nyllcorner 0\ncellsize " << cell << "\n";
        for (int r = n - 1; r >= 0; --r) {
            for (int c = 0; c < n; ++c)
                out << QString::number(plane((c + 0.5) * cell, (r + 0.5) * cell), 'f', 6) << ' ';
            out << '\n';
        }
    }
    const QString output = dir.filePath(QStringLiteral("contours.geojson"));
    QProcess gdal;
    gdal.start(program, {QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral("2"), QStringLiteral("-a"),
                         QStringLiteral("elev"), QStringLiteral("-f"), QStringLiteral("GeoJSON"), grid, output});
    ASSERT_TRUE(gdal.waitForFinished(30000));
    ASSERT_EQ(gdal.exitCode(), 0) << gdal.readAllStandardError().toStdString();
    QFile result(output);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    std::map<double, std::vector<QPointF>> gdalVertices;
    for (const QJsonValue &feature : QJsonDocument::fromJson(result.readAll()).object()[u"features"].toArray()) {
        const double level = feature[u"properties"][u"elev"].toDouble();
        for (const QJsonValue &c : feature[u"geometry"][u"coordinates"].toArray())
            gdalVertices[level].emplace_back(c[0].toDouble(), c[1].toDouble());
    }
    ASSERT_GE(gdalVertices.size(), 20u);

    const std::vector<double> levels = contourLevels(plane(0, 0), plane(n * cell, n * cell), 2.0, 0);
    const auto lines = traceContours(planeTriangles(n, cell), levels);
    int compared = 0;
    for (const auto &[gdalLevel, vertices] : gdalVertices) {
        const double level = gdalLevel;
        const auto at = std::find_if(levels.begin(), levels.end(), [level](double l) { return std::fabs(l - level) < 1e-9; });
        ASSERT_NE(at, levels.end()) << "GDAL's level " << level << " is one of ours";
        const std::vector<ContourLine> &ours = lines[std::size_t(at - levels.begin())];
        ASSERT_FALSE(ours.empty()) << level;
        for (const QPointF &p : vertices) {
            // Beyond the outer cell centres GDAL carries the edge values out
            // flat to the raster's border: not the plane any more.
            const double inner = cell / 2.0, outer = n * cell - cell / 2.0;
            if (p.x() < inner - 1e-9 || p.x() > outer + 1e-9 || p.y() < inner - 1e-9 || p.y() > outer + 1e-9)
                continue;
            ++compared;
            double nearest = 1e9;
            for (const ContourLine &line : ours)
                for (std::size_t i = 1; i < line.vertices.size(); ++i)
                    nearest = std::min(nearest, distanceToSegment(p, line.vertices[i - 1], line.vertices[i]));
            EXPECT_LT(nearest, 0.01) << "level " << level << " at " << p.x() << " " << p.y();
        }
    }
    EXPECT_GT(compared, 100);
    // And every level of ours through the cell centres is one of GDAL's.
    for (double level : levels) {
        if (level <= plane(cell / 2, cell / 2) || level >= plane(n * cell - cell / 2, n * cell - cell / 2))
            continue;
        const bool found = std::any_of(gdalVertices.begin(), gdalVertices.end(),
                                       [level](const auto &entry) { return std::fabs(entry.first - level) < 1e-9; });
        EXPECT_TRUE(found) << "level " << level;
    }
}

}  // namespace
