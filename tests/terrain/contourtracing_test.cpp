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
#include <functional>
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

// The vertices of each line gdal_contour draws at the interval through an
// n × n grid of square cells from the origin, with heights(x, y) at the
// cell centres (held as 32-bit floats, as GDAL holds them), by level.
std::map<double, std::vector<std::vector<QPointF>>> gdalContourLines(int n, double cell,
                                                                      const std::function<double(double, double)> &heights,
                                                                      double interval)
{
    std::map<double, std::vector<std::vector<QPointF>>> lines;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gdal_contour"));
    EXPECT_FALSE(program.isEmpty()) << "gdal_contour (gdal-bin) is needed";
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    if (program.isEmpty() || !dir.isValid())
        return lines;
    const QString grid = dir.filePath(QStringLiteral("grid.asc"));
    {
        QFile file(grid);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out << "ncols " << n << "\nnrows " << n << "\nxllcorner 0\nyllcorner 0\ncellsize "
            << QString::number(cell, 'g', 17) << "\n";
        for (int r = n - 1; r >= 0; --r) {
            for (int c = 0; c < n; ++c)
                out << QString::number(heights((c + 0.5) * cell, (r + 0.5) * cell), 'g', 9) << ' ';
            out << '\n';
        }
    }
    const QString output = dir.filePath(QStringLiteral("contours.geojson"));
    QProcess gdal;
    gdal.start(program, {QStringLiteral("-q"), QStringLiteral("-i"), QString::number(interval), QStringLiteral("-a"),
                         QStringLiteral("elev"), QStringLiteral("-f"), QStringLiteral("GeoJSON"), grid, output});
    EXPECT_TRUE(gdal.waitForFinished(30000));
    EXPECT_EQ(gdal.exitCode(), 0) << gdal.readAllStandardError().toStdString();
    QFile result(output);
    EXPECT_TRUE(result.open(QIODevice::ReadOnly));
    for (const QJsonValue &feature : QJsonDocument::fromJson(result.readAll()).object()[u"features"].toArray()) {
        std::vector<QPointF> vertices;
        for (const QJsonValue &c : feature[u"geometry"][u"coordinates"].toArray())
            vertices.emplace_back(c[0].toDouble(), c[1].toDouble());
        lines[feature[u"properties"][u"elev"].toDouble()].push_back(vertices);
    }
    return lines;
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
    constexpr int n = 20;
    constexpr double cell = 5.0;
    std::map<double, std::vector<QPointF>> gdalVertices;
    for (const auto &[level, lines] : gdalContourLines(n, cell, plane, 2.0))
        for (const std::vector<QPointF> &line : lines)
            gdalVertices[level].insert(gdalVertices[level].end(), line.begin(), line.end());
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

// A surface of many triangles is worked on in pieces on several threads:
// each level of a tilted plane is still one straight line from border to
// border, as long as the level's chord through the square, its crossings
// from every piece joined.
TEST(ContourTracing, ALargeSurfaceWorkedInPiecesGivesWholeLines)
{
    constexpr int n = 300;  // 180 000 triangles: more than one piece
    // Between the corners' heights (tenths), so that none is raised.
    std::vector<double> levels;
    for (double level = 10.05; level < plane(n, n); level += 3.0)
        levels.push_back(level);
    const auto lines = traceContours(planeTriangles(n, 1.0), levels);
    ASSERT_EQ(lines.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        // Where 0.3 x + 0.2 y + 10 = level meets the square's border.
        const double c = levels[i] - 10.0;
        std::vector<QPointF> border;
        for (double x : {0.0, double(n)})
            if (const double y = (c - 0.3 * x) / 0.2; y >= 0 && y <= n)
                border.emplace_back(x, y);
        for (double y : {0.0, double(n)})
            if (const double x = (c - 0.2 * y) / 0.3; x >= 0 && x <= n)
                border.emplace_back(x, y);
        double chord = 0.0;
        for (const QPointF &a : border)
            for (const QPointF &b : border)
                chord = std::max(chord, std::hypot(a.x() - b.x(), a.y() - b.y()));
        if (chord < 1.0)
            continue;  // a corner of the square: a few crossings at most
        ASSERT_EQ(lines[i].size(), 1u);
        const std::vector<QPointF> &line = lines[i][0].vertices;
        double length = 0.0;
        for (std::size_t k = 1; k < line.size(); ++k)
            length += std::hypot(line[k].x() - line[k - 1].x(), line[k].y() - line[k - 1].y());
        EXPECT_NEAR(length, chord, 1e-6);
        for (const QPointF &v : line)
            EXPECT_NEAR(plane(v.x(), v.y()), levels[i], 1e-9);
    }
}

// An oval hill of the same shape on grids of 40 × 40 cells of 1, 0.4 and
// 0.05: our lines through two triangles per square of four cell centres
// against gdal_contour's through the same grid. Every level is one ring in
// both; each vertex of GDAL's lies on ours and each of ours near GDAL's,
// within hundredths of a cell, and the rings are as long. (On the finest
// grid, limits of fixed size would drop nearly every bend and join ends of
// neighbouring crossings.)
TEST(ContourTracing, HillsOnCoarseAndFineGridsGiveTheLinesOfGdalContour)
{
    constexpr int n = 40;
    for (const double cell : {1.0, 0.4, 0.05}) {
        SCOPED_TRACE(testing::Message() << "cells of " << cell);
        // Held as 32-bit floats, as GDAL holds the grid.
        const auto hill = [cell](double x, double y) {
            const double u = x / cell - 20.0, v = y / cell - 19.0;
            return double(float(10.0 + 2.82 * std::exp(-(u * u + 0.6 * v * v) / 100.0)));
        };
        std::vector<ContourTriangle> triangles;
        auto corner = [&](int c, int r) { return QPointF((c + 0.5) * cell, (r + 0.5) * cell); };
        auto triangle = [&](QPointF a, QPointF b, QPointF d) {
            return ContourTriangle{{a.x(), b.x(), d.x()},
                                   {a.y(), b.y(), d.y()},
                                   {hill(a.x(), a.y()), hill(b.x(), b.y()), hill(d.x(), d.y())}};
        };
        for (int c = 0; c + 1 < n; ++c)
            for (int r = 0; r + 1 < n; ++r) {
                triangles.push_back(triangle(corner(c, r), corner(c + 1, r), corner(c + 1, r + 1)));
                triangles.push_back(triangle(corner(c, r), corner(c + 1, r + 1), corner(c, r + 1)));
            }
        // No cell centre within 0.007 of a level: none is raised onto it.
        const std::vector<double> levels = contourLevels(10.0, 12.9, 0.5, 0);
        const auto ours = traceContours(triangles, levels);
        const auto gdal = gdalContourLines(n, cell, hill, 0.5);
        int rings = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto it = gdal.find(levels[i]);
            if (it == gdal.end()) {
                EXPECT_TRUE(ours[i].empty()) << "level " << levels[i];
                continue;
            }
            ASSERT_EQ(it->second.size(), 1u) << "level " << levels[i];
            ASSERT_EQ(ours[i].size(), 1u) << "level " << levels[i];
            const std::vector<QPointF> &theirs = it->second[0];
            const std::vector<QPointF> &mine = ours[i][0].vertices;
            auto farthest = [](const std::vector<QPointF> &from, const std::vector<QPointF> &to) {
                double worst = 0.0;
                for (const QPointF &p : from) {
                    double nearest = 1e300;
                    for (std::size_t k = 1; k < to.size(); ++k)
                        nearest = std::min(nearest, distanceToSegment(p, to[k - 1], to[k]));
                    worst = std::max(worst, nearest);
                }
                return worst;
            };
            auto length = [](const std::vector<QPointF> &line) {
                double sum = 0.0;
                for (std::size_t k = 1; k < line.size(); ++k)
                    sum += std::hypot(line[k].x() - line[k - 1].x(), line[k].y() - line[k - 1].y());
                return sum;
            };
            ++rings;
            EXPECT_LT(farthest(theirs, mine), 0.02 * cell) << "GDAL's line off ours at level " << levels[i];
            EXPECT_LT(farthest(mine, theirs), 0.05 * cell) << "our line off GDAL's at level " << levels[i];
            EXPECT_NEAR(length(mine) / length(theirs), 1.0, 0.002) << "level " << levels[i];
            EXPECT_NEAR(mine.front().x(), mine.back().x(), 1e-9) << "a closed ring";
            EXPECT_NEAR(mine.front().y(), mine.back().y(), 1e-9) << "a closed ring";
        }
        EXPECT_EQ(rings, 5);
    }
}

// The mesh counts as fine when more than half of its triangles have a
// shortest side below 1: then the limits shrink with the median side. A
// strip of cells of 0.05 rising across it gives one line of crossings
// 0.025 long; beside it, far off and below the level, triangles of a
// coarser side. At full size those crossings are too short to bend the
// line (its two ends only); on the fine mesh each joint is a vertex.
TEST(ContourTracing, TheLimitsShrinkOnlyWhenMoreThanHalfTheTrianglesAreFine)
{
    struct MedianCase {
        int coarse;
        double side;
        std::size_t vertices;
    };
    constexpr double fine = 0.05;
    constexpr int fineCells = 4;  // eight fine triangles, eight crossings
    const MedianCase cases[] = {
        {8, 2.0, 2},                  // half fine: the median is coarse
        {7, 2.0, 2 * fineCells + 1},  // more than half fine
        {8, 1.0, 2},                  // a side of exactly 1 is full size
        {7, 1.0, 2 * fineCells + 1},
    };
    for (const MedianCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.coarse << " of side " << c.side);
        std::vector<ContourTriangle> triangles;
        for (int i = 0; i < fineCells; ++i) {
            const double x = i * fine;
            triangles.push_back({{x, x + fine, x + fine}, {0, 0, fine}, {10, 10, 11}});
            triangles.push_back({{x, x + fine, x}, {0, fine, fine}, {10, 11, 11}});
        }
        for (int k = 0; k < c.coarse; ++k) {
            const double x = 100.0 + k * 3.0;
            triangles.push_back({{x, x + c.side, x}, {0, 0, c.side}, {0, 0, 0}});
        }
        const auto lines = traceContours(triangles, {10.5});
        ASSERT_EQ(lines[0].size(), 1u);
        EXPECT_EQ(lines[0][0].vertices.size(), c.vertices);
    }
}

}  // namespace
