#include "render/ezline.h"
#include "render/linecoverage.h"
#include "segmentdistance.h"

#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr QRgb blackRgb = 0xFF000000u;
constexpr QRgb whiteRgb = 0xFFFFFFFFu;
constexpr int side = 60;

QImage blankImage(QRgb fill = blackRgb, QImage::Format format = QImage::Format_RGB32, int size = side)
{
    QImage image(size, size, format);
    image.fill(QColor::fromRgba(fill));
    return image;
}

TEZLine makePen(QRgb color, double width, bool cutOff = true, Qt::PenStyle style = Qt::SolidLine,
                RasterPenMode mode = RasterPenMode::pmCopy, double opacity = 1.0, double start = 0.0)
{
    TEZLine pen;
    pen.SetProp(color, width, opacity, start, true, cutOff, style, mode);
    return pen;
}

int blueAt(const QImage &image, int x, int y) { return qBlue(image.pixel(x, y)); }

// A pixel byte P after one blend of the raster result R at opacity a.
int ezBlended(int R, int P, int a) { return (R * a + P * (255 - a)) / 256; }

// The picture of a white polyline on black when every pixel is painted
// exactly once, with the coverage of its nearest segment (width of at least
// one pixel, solid, pmCopy), nothing within the reach of the border.
QImage paintedOnce(const std::vector<QPoint> &points, double width, double opacity)
{
    QImage image = blankImage();
    const double band = width + 2.0;
    // Nothing is painted within the reach of the border.
    const int reach = int(band / 2.0 + 1.0);
    for (int y = reach; y < side - reach; ++y) {
        for (int x = reach; x < side - reach; ++x) {
            double d = 1e9;
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                d = std::min(d, segmentDistance(points[i], points[i + 1], x, y));
            const int a = int(lineCoverage(band, d) * opacity);
            if (a > 0) {
                const int v = ezBlended(255, 0, a);
                image.setPixel(x, y, qRgb(v, v, v));
            }
        }
    }
    return image;
}

// Pixels where two images differ, as "(x,y) a b" lines.
std::string differences(const QImage &got, const QImage &want)
{
    std::string out;
    int n = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (blueAt(got, x, y) != blueAt(want, x, y) && n++ < 12)
                out += "(" + std::to_string(x) + "," + std::to_string(y) + ") got " +
                       std::to_string(blueAt(got, x, y)) + " want " + std::to_string(blueAt(want, x, y)) + "\n";
    return out;
}

TEST(EZLineCoverage, FadesWithASineOverTheEdgeOfTheBand)
{
    const struct {
        double band, distance;
        int coverage;
    } cases[] = {
        {3.0, 0.0, 254}, {3.0, 0.5, 214}, {3.0, 1.0, 122}, {3.0, 1.5, 0}, {3.0, 2.0, 0}, {5.0, 0.5, 255},
        {5.0, 1.0, 254}, {4.0, 1.0, 214},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineCoverage(c.band, c.distance), c.coverage) << c.band << " " << c.distance;
}

// Across a horizontal line (pmWhite on black, so a pixel's byte tells its
// opacity): the coverage of the rows on either side of it.
TEST(EZLinePainting, WidthSetsTheCoverageAcrossTheLine)
{
    const struct {
        double width;
        std::vector<int> coverageByDistance;  // rows 0, 1, 2, 3 off the line
    } cases[] = {
        {1.0, {254, 122, 0, 0}},
        {2.0, {255, 214, 0, 0}},
        {0.5, {214, 0, 0, 0}},  // narrowed to 2 x 0.5 - 1 = 0
        {0.009, {0, 0, 0, 0}},
        {5.0, {255, 255, 254, 122}},
    };
    for (const auto &c : cases) {
        QImage image = blankImage();
        TEZLine pen = makePen(whiteRgb, c.width, true, Qt::SolidLine, RasterPenMode::pmWhite);
        const std::vector<QPoint> line{{10, 30}, {50, 30}};
        pen.PolyLine(line, &image);
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(blueAt(image, 30, 30 - d), ezBlended(255, 0, c.coverageByDistance[std::size_t(d)]))
                << "width " << c.width << " distance " << d;
            EXPECT_EQ(blueAt(image, 30, 30 + d), blueAt(image, 30, 30 - d)) << "width " << c.width;
        }
    }
}

TEST(EZLinePainting, PenModesBlendTheirRasterResultDividingBy256)
{
    // Pen byte Q = 0xF0 on pixel byte P = 0x3C, full coverage and opacity.
    const int Q = 0xF0, P = 0x3C;
    const struct {
        RasterPenMode mode;
        int raster;
    } cases[] = {
        {RasterPenMode::pmBlack, 0},          {RasterPenMode::pmWhite, 255},
        {RasterPenMode::pmNot, 255 - P},      {RasterPenMode::pmCopy, Q},
        {RasterPenMode::pmNotCopy, 255 - Q},  {RasterPenMode::pmMergePenNot, Q | (255 - P)},
        {RasterPenMode::pmMaskPenNot, Q & (255 - P)}, {RasterPenMode::pmMergeNotPen, (255 - Q) | P},
        {RasterPenMode::pmMaskNotPen, (255 - Q) & P}, {RasterPenMode::pmMerge, Q | P},
        {RasterPenMode::pmNotMerge, 255 - (Q | P)},   {RasterPenMode::pmMask, Q & P},
        {RasterPenMode::pmNotMask, 255 - (Q & P)},    {RasterPenMode::pmXor, Q ^ P},
        {RasterPenMode::pmNotXor, 255 - (Q ^ P)},
    };
    for (const auto &c : cases) {
        QImage image = blankImage(qRgb(P, P, P));
        TEZLine pen = makePen(qRgb(Q, Q, Q), 5.0, true, Qt::SolidLine, c.mode);
        pen.PolyLine(std::vector<QPoint>{{10, 30}, {50, 30}}, &image);
        EXPECT_EQ(blueAt(image, 30, 30), ezBlended(c.raster, P, 255)) << int(c.mode);
    }
}

TEST(EZLinePainting, BlendOfTheEdgeCases)
{
    const struct {
        RasterPenMode mode;
        QRgb pen, background;
        double opacity;
        int expected;
    } cases[] = {
        {RasterPenMode::pmBlack, blackRgb, whiteRgb, 0.502, 126},  // opacity 128
        {RasterPenMode::pmBlack, blackRgb, whiteRgb, 1.0, 0},
        {RasterPenMode::pmCopy, whiteRgb, blackRgb, 1.0, 254},
        {RasterPenMode::pmCopy, blackRgb, whiteRgb, 1.0, 0},
        // A pixel's opacity is held within 0..255 (it does not wrap round).
        {RasterPenMode::pmCopy, whiteRgb, blackRgb, 2.0, 254},
        {RasterPenMode::pmCopy, whiteRgb, blackRgb, -1.0, 0},
    };
    for (const auto &c : cases) {
        QImage image = blankImage(c.background);
        TEZLine pen = makePen(c.pen, 5.0, true, Qt::SolidLine, c.mode, c.opacity);
        pen.PolyLine(std::vector<QPoint>{{10, 30}, {50, 30}}, &image);
        EXPECT_EQ(blueAt(image, 30, 30), c.expected) << int(c.mode) << " " << c.opacity;
    }
}

TEST(EZLinePainting, ClearPenAndNopLeaveThePixels)
{
    const struct {
        Qt::PenStyle style;
        RasterPenMode mode;
    } cases[] = {{Qt::NoPen, RasterPenMode::pmCopy}, {Qt::SolidLine, RasterPenMode::pmNop},
                 {Qt::CustomDashLine, RasterPenMode::pmCopy}};
    const std::vector<QPoint> ring{{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    const int sizes[] = {4};
    for (const auto &c : cases) {
        QImage image = blankImage(qRgb(30, 60, 90));
        const QImage before = image;
        TEZLine pen = makePen(whiteRgb, 3.0, true, c.style, c.mode);
        pen.PolyLine(std::vector<QPoint>{{10, 30}, {50, 30}, {30, 50}}, &image);
        pen.PolyPolyLine(ring, sizes, &image);
        EXPECT_EQ(image, before) << int(c.style) << " " << int(c.mode);
    }
}

TEST(EZLinePainting, WritesBlueGreenRedOfEachPixelFormatAndKeepsAlpha)
{
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                      QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
                                      QImage::Format_BGR888};
    for (const QImage::Format format : formats) {
        QImage image = blankImage(blackRgb, format);
        TEZLine pen = makePen(qRgb(200, 100, 50), 5.0);
        pen.PolyLine(std::vector<QPoint>{{10, 30}, {50, 30}}, &image);
        const QRgb c = image.pixel(30, 30);
        EXPECT_EQ(qRed(c), ezBlended(200, 0, 255)) << format;
        EXPECT_EQ(qGreen(c), ezBlended(100, 0, 255)) << format;
        EXPECT_EQ(qBlue(c), ezBlended(50, 0, 255)) << format;
    }
    QImage translucent(side, side, QImage::Format_ARGB32);
    translucent.fill(qRgba(0, 0, 0, 0x80));
    TEZLine pen = makePen(whiteRgb, 5.0);
    pen.PolyLine(std::vector<QPoint>{{10, 30}, {50, 30}}, &translucent);
    EXPECT_EQ(translucent.pixel(30, 30), qRgba(254, 254, 254, 0x80));
}

TEST(EZLinePainting, NothingWithoutAPaintableImage)
{
    TEZLine pen = makePen(whiteRgb, 3.0);
    pen.setStartDistance(7.0);
    const std::vector<QPoint> line{{10, 30}, {50, 30}, {50, 50}};
    const int sizes[] = {3};
    QImage null;
    QImage gray = blankImage(blackRgb, QImage::Format_Grayscale8);
    const QImage grayBefore = gray;
    for (QImage *target : {static_cast<QImage *>(nullptr), &null, &gray}) {
        EXPECT_EQ(pen.PolyLine(line, target), 7.0);
        EXPECT_EQ(pen.PolyPolyLine(line, sizes, target), 7.0);
    }
    EXPECT_EQ(gray, grayBefore);
}

// A horizontal segment is scanned from its right end, but its dash pattern
// runs from the first point the caller gave: with dots (2 sin q) a pixel at
// q in (pi, 2 pi) past the start is left out.
TEST(EZLinePainting, DashPhaseRunsFromTheCallersFirstPoint)
{
    const struct {
        QPoint from, to;
        double start;
        int x;
        bool painted;
    } cases[] = {
        {{10, 30}, {50, 30}, 0.0, 11, true},   {{10, 30}, {50, 30}, 0.0, 12, true},
        {{10, 30}, {50, 30}, 0.0, 14, false},  {{10, 30}, {50, 30}, 0.0, 15, false},
        {{10, 30}, {50, 30}, std::numbers::pi, 11, false}, {{10, 30}, {50, 30}, std::numbers::pi, 14, true},
        {{50, 30}, {10, 30}, 0.0, 49, true},   {{50, 30}, {10, 30}, 0.0, 46, false},
    };
    for (const auto &c : cases) {
        QImage image = blankImage();
        TEZLine pen = makePen(whiteRgb, 1.0, true, Qt::DotLine, RasterPenMode::pmCopy, 1.0, c.start);
        pen.PolyLine(std::vector<QPoint>{c.from, c.to}, &image);
        EXPECT_EQ(blueAt(image, c.x, 30) > 0, c.painted) << c.from.x() << " start " << c.start << " x " << c.x;
    }
}

TEST(EZLinePainting, DashStylesLeaveGapsAlongTheLine)
{
    const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    for (const Qt::PenStyle style : styles) {
        QImage image = blankImage();
        TEZLine pen = makePen(whiteRgb, 1.0, true, style);
        pen.PolyLine(std::vector<QPoint>{{5, 30}, {55, 30}}, &image);
        int gaps = 0, full = 0;
        for (int x = 5; x <= 55; ++x) {
            gaps += blueAt(image, x, 30) == 0 ? 1 : 0;
            full += blueAt(image, x, 30) == ezBlended(255, 0, 254) ? 1 : 0;
        }
        EXPECT_GT(gaps, 3) << style;
        EXPECT_GT(full, 3) << style;
    }
}

TEST(EZLinePolyLine, RunningDistance)
{
    const struct {
        std::vector<QPoint> points;
        double start, returned, after;
    } cases[] = {
        {{{10, 10}, {13, 14}}, 2.0, 7.0, 2.0},               // two points: StartDistance unchanged
        {{{10, 10}, {13, 14}, {13, 24}}, 2.0, 17.0, 17.0},  // three: advanced by the length
        {{{10, 10}, {13, 14}, {13, 24}, {23, 24}}, 0.0, 25.0, 25.0},
        {{{10, 10}}, 2.0, 2.0, 2.0},
    };
    for (const auto &c : cases) {
        QImage image = blankImage();
        TEZLine pen = makePen(whiteRgb, 1.0, true, Qt::SolidLine, RasterPenMode::pmCopy, 1.0, c.start);
        EXPECT_DOUBLE_EQ(pen.PolyLine(c.points, &image), c.returned) << c.points.size();
        EXPECT_DOUBLE_EQ(pen.StartDistance(), c.after) << c.points.size();
    }
}

// With cut-off the segments of a polyline meet along the joint line: the
// picture is that of every pixel painted once, by its nearest segment (at
// half opacity, so that a pixel painted twice would show).
TEST(EZLineJoints, CutOffPaintsEachPixelOfAJointOnce)
{
    const QPoint c(30, 30);
    const struct {
        const char *name;
        std::vector<QPoint> points;
    } cases[] = {
        {"right then down", {{10, 30}, c, {30, 50}}},  {"right then up", {{10, 30}, c, {30, 10}}},
        {"left then down", {{50, 30}, c, {30, 50}}},   {"left then up", {{50, 30}, c, {30, 10}}},
        {"down then right", {{30, 10}, c, {50, 30}}},  {"down then left", {{30, 10}, c, {10, 30}}},
        {"up then right", {{30, 50}, c, {50, 30}}},    {"up then left", {{30, 50}, c, {10, 30}}},
        {"diagonal right angle", {{15, 15}, c, {15, 45}}},
        {"diagonal right angle 2", {{45, 15}, c, {15, 15}}},
        {"obtuse", {{10, 30}, c, {45, 45}}},           {"obtuse 2", {{30, 10}, c, {15, 45}}},
        {"straight on", {{10, 30}, c, {50, 30}}},      {"straight down", {{30, 10}, c, {30, 50}}},
        {"square", {{15, 15}, {45, 15}, {45, 45}, {15, 45}, {15, 25}}},
    };
    for (const double width : {1.0, 4.0, 7.0}) {
        for (const auto &k : cases) {
            QImage image = blankImage();
            TEZLine pen = makePen(whiteRgb, width, true, Qt::SolidLine, RasterPenMode::pmCopy, 0.5);
            pen.PolyLine(k.points, &image);
            EXPECT_EQ(differences(image, paintedOnce(k.points, width, 0.5)), "") << k.name << " width " << width;
        }
    }
}

// The same for every turn between two arms in steps of 30 degrees (joint
// lines of every slope, vertical ones among them), and turned 7 degrees
// off them: arms of 20 pixels, and arms of 400 that leave the picture, so
// that the joint line crosses long rows in their middle.
TEST(EZLineJoints, EveryTurnIsPaintedOnce)
{
    const QPoint c(30, 30);
    auto arm = [&c](int degrees, int length) {
        const double a = degrees * std::numbers::pi / 180.0;
        return c + QPoint(int(std::lround(length * std::cos(a))), int(std::lround(length * std::sin(a))));
    };
    for (const int length : {20, 400}) {
        for (const int offset : {0, 7}) {
            for (int from = 0; from < 360; from += 30) {
                for (int to = offset; to < 360; to += 30) {
                    if (from == to)
                        continue;
                    const std::vector<QPoint> points{arm(from, length), c, arm(to, length)};
                    for (const double width : {1.0, 5.0}) {
                        QImage image = blankImage();
                        makePen(whiteRgb, width, true, Qt::SolidLine, RasterPenMode::pmCopy, 0.5)
                            .PolyLine(points, &image);
                        EXPECT_EQ(differences(image, paintedOnce(points, width, 0.5)), "")
                            << "from " << from << " to " << to << " length " << length << " width " << width;
                    }
                }
            }
        }
    }
}

// Without cut-off every segment keeps its round ends: the polyline is
// painted as its segments one by one.
TEST(EZLineJoints, WithoutCutOffSegmentsOverlapWithRoundEnds)
{
    const std::vector<QPoint> points{{10, 30}, {30, 30}, {30, 50}};
    QImage joined = blankImage();
    makePen(whiteRgb, 4.0, false, Qt::SolidLine, RasterPenMode::pmCopy, 0.5).PolyLine(points, &joined);
    QImage apart = blankImage();
    TEZLine pen = makePen(whiteRgb, 4.0, false, Qt::SolidLine, RasterPenMode::pmCopy, 0.5);
    pen.PolyLine(std::vector<QPoint>{points[0], points[1]}, &apart);
    pen.PolyLine(std::vector<QPoint>{points[1], points[2]}, &apart);
    EXPECT_EQ(joined, apart);
    EXPECT_NE(differences(joined, paintedOnce(points, 4.0, 0.5)), "");
}

TEST(EZLineRings, EachRingIsClosedAndNoneIsJoinedToTheNext)
{
    // An outer square and a hole, each given without its closing point.
    const std::vector<QPoint> points{{10, 10}, {50, 10}, {50, 50}, {10, 50}, {20, 20}, {40, 20}, {40, 40}, {20, 40}};
    const int sizes[] = {4, 4};
    QImage image = blankImage();
    TEZLine pen = makePen(whiteRgb, 1.0);
    pen.setStartDistance(1.0);
    // Every side but the closing one of each ring counts.
    EXPECT_DOUBLE_EQ(pen.PolyPolyLine(points, sizes, &image), 1.0 + 3 * 40 + 3 * 20);
    EXPECT_DOUBLE_EQ(pen.StartDistance(), 1.0 + 3 * 40 + 3 * 20);
    const int onLine = ezBlended(255, 0, 254);
    const QPoint sides[] = {{30, 10}, {50, 30}, {30, 50}, {10, 30}, {30, 20}, {40, 30}, {30, 40}, {20, 30}};
    for (const QPoint &p : sides)
        EXPECT_EQ(blueAt(image, p.x(), p.y()), onLine) << p.x() << "," << p.y();
    // Nothing between the rings (from the outer ring's last point to the
    // hole's first) and nothing inside the hole.
    EXPECT_EQ(blueAt(image, 15, 45), 0);
    EXPECT_EQ(blueAt(image, 15, 35), 0);
    EXPECT_EQ(blueAt(image, 30, 30), 0);
}

TEST(EZLineRings, RingsBeyondThePointsAreLeftOut)
{
    const std::vector<QPoint> points{{10, 10}, {50, 10}, {50, 50}};
    const int sizes[] = {3, 5, 2};
    QImage image = blankImage();
    TEZLine pen = makePen(whiteRgb, 1.0);
    EXPECT_DOUBLE_EQ(pen.PolyPolyLine(points, sizes, &image), 80.0);
    EXPECT_GT(blueAt(image, 30, 30), 0);  // the closing side
}

TEST(EZLinePainting, PixelsWithinTheReachOfTheBorderAreNotPainted)
{
    // Width 1 reaches trunc(1/2 + 2) = 2 pixels: a line ending 2 pixels
    // from the right border loses the edge pixel beyond its end, and a line
    // along row 1 is not painted at all.
    QImage image = blankImage();
    TEZLine pen = makePen(whiteRgb, 1.0, true, Qt::SolidLine, RasterPenMode::pmWhite);
    pen.PolyLine(std::vector<QPoint>{{20, 30}, {side - 3, 30}}, &image);
    EXPECT_EQ(blueAt(image, side - 3, 30), ezBlended(255, 0, 254));
    EXPECT_EQ(blueAt(image, side - 2, 30), 0);
    pen.PolyLine(std::vector<QPoint>{{10, 1}, {40, 1}}, &image);
    EXPECT_EQ(blueAt(image, 20, 1), 0);
    EXPECT_EQ(blueAt(image, 20, 2), ezBlended(255, 0, 122));
    // Far outside the image nothing is touched.
    QImage other = blankImage();
    const QImage before = other;
    pen.PolyLine(std::vector<QPoint>{{-500, -400}, {-100, 3000}}, &other);
    EXPECT_EQ(other, before);
}

TEST(EZLinePainting, WithoutAntiAliasingThePainterDrawsTheLine)
{
    QImage image = blankImage(whiteRgb);
    TEZLine pen;
    pen.SetProp(qRgb(0, 0, 255), 3.7, 1.0, 5.0, false, true, Qt::SolidLine, RasterPenMode::pmCopy);
    EXPECT_EQ(pen.PolyLine(std::vector<QPoint>{{10, 30}, {50, 30}, {50, 50}}, &image), 5.0);
    EXPECT_EQ(pen.StartDistance(), 5.0);
    EXPECT_EQ(image.pixel(30, 30) | 0xFF000000u, qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(30, 29) | 0xFF000000u, qRgb(0, 0, 255));  // width trunc(3.7) = 3
    EXPECT_EQ(image.pixel(30, 27) | 0xFF000000u, whiteRgb);
}

}  // namespace
