// The line painter's pixels row by row: a segment of every direction and
// width, ends far outside the picture and on its border, paints each pixel
// with the coverage its distance gives (worked out here pixel by pixel),
// on 32-bit pixels (blended as words) and on 24-bit ones (blended byte by
// byte) alike; a dashed pen scales that coverage by its dash pattern at the
// pixel's place along the line; and overlapping polylines come out the
// same on every pixel format.

#include "core/fastsincos.h"
#include "render/ezline.h"
#include "render/ezlinerows.h"
#include "render/linecoverage.h"
#include "segmentdistance.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int width = 71, height = 53;
constexpr QRgb pen = 0xFFC86432u;         // 200, 100, 50
constexpr QRgb background = 0x800ADC82u;  // 10, 220, 130, alpha 0x80

const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                  QImage::Format_BGR888};

QImage blank(QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(QColor::fromRgba(image.hasAlphaChannel() ? background : background | 0xFF000000u));
    return image;
}

// The picture of one segment in a solid, opaque pmCopy pen: a pixel's
// coverage a from its distance in the band of width w + 2 (2w - 1 below a
// width of one), each byte (Q x a + P x (255 - a)) div 256; nothing within
// trunc(B/2 + 1) of the border.
QRgb expectedPixel(const QPoint &a, const QPoint &b, double penWidth, int x, int y)
{
    const double w = penWidth < 1.0 ? 2.0 * penWidth - 1.0 : penWidth;
    const double band = w + 2.0;
    const int reach = int(band / 2.0 + 1.0);
    if (x < reach || y < reach || x > width - 1 - reach || y > height - 1 - reach)
        return background;
    const int coverage = lineCoverage(band, segmentDistance(a, b, x, y));
    if (coverage <= 0)
        return background;
    const auto blend = [coverage](int q, int p) { return (q * coverage + p * (255 - coverage)) / 256; };
    return qRgba(blend(qRed(pen), qRed(background)), blend(qGreen(pen), qGreen(background)),
                 blend(qBlue(pen), qBlue(background)), qAlpha(background));
}

// The pixels whose colour differs (alpha too where the format has it).
std::string colourDifferences(const QImage &got, const std::function<QRgb(int, int)> &want)
{
    std::string out;
    int n = 0;
    const QRgb mask = got.hasAlphaChannel() ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb g = got.pixel(x, y) & mask, w = want(x, y) & mask;
            if (g != w && n++ < 6)
                out += "(" + std::to_string(x) + "," + std::to_string(y) + ") got " + std::to_string(g) + " want " +
                       std::to_string(w) + "; ";
        }
    return n == 0 ? std::string() : out + std::to_string(n) + " differ";
}

// The pixels where one segment in a solid, opaque pmCopy pen differs from
// its coverage worked out pixel by pixel.
std::string segmentDifferences(const QPoint &a, const QPoint &b, double penWidth, QImage::Format format)
{
    QImage image = blank(format);
    TEZLine line;
    line.SetProp(pen, penWidth, 1.0, 0.0, true, false, Qt::SolidLine, RasterPenMode::pmCopy);
    line.PolyLine(std::vector<QPoint>{a, b}, &image);
    return colourDifferences(image, [&](int x, int y) { return expectedPixel(a, b, penWidth, x, y); });
}

// Each test runs with the vector painting the processor allows and with
// every pixel through the pixel loop.
class EZLineRows : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { setVectorLinePainting(GetParam()); }
    void TearDown() override { setVectorLinePainting(true); }
};

TEST_P(EZLineRows, EachPixelOfASegmentHasTheCoverageOfItsDistance)
{
    const struct {
        const char *name;
        QPoint a, b;
    } segments[] = {
        {"rightwards", {10, 26}, {60, 26}},
        {"leftwards", {60, 26}, {10, 26}},
        {"downwards", {35, 5}, {35, 48}},
        {"upwards", {35, 48}, {35, 5}},
        {"diagonal", {8, 8}, {50, 45}},
        {"other diagonal", {50, 8}, {8, 45}},
        {"shallow", {5, 10}, {65, 19}},
        {"shallow back", {65, 19}, {5, 10}},
        {"steep", {30, 3}, {38, 50}},
        {"steep back", {38, 50}, {30, 3}},
        {"short", {10, 30}, {13, 31}},
        {"one pixel", {40, 30}, {41, 30}},
        {"point", {33, 27}, {33, 27}},
        {"beyond the corners", {-40, -30}, {120, 90}},
        {"far ends, nearly along a row", {-1000, 20}, {2000, 33}},
        {"far ends, nearly along a column", {20, -3000}, {27, 4000}},
        {"from outside across the border", {-20, 40}, {45, 12}},
        {"steep, from far off the left", {-600, -2500}, {40, 40}},
        {"steep, from far off the right", {2000, -6000}, {30, 45}},
        {"along the border", {69, 10}, {69, 40}},
        {"next to the border", {3, 3}, {67, 49}},
    };
    for (const double penWidth : {0.5, 1.0, 1.5, 2.5, 4.0, 6.3}) {
        for (const auto &s : segments) {
            for (const QImage::Format format : formats)
                EXPECT_EQ(segmentDifferences(s.a, s.b, penWidth, format), "")
                    << s.name << ", width " << penWidth << ", format " << format;
        }
    }
}

// Segments in every direction through the picture, in steps of 7.5
// degrees and a little off the picture's grid: rows of every width from
// one pixel to a whole row, each pixel with the coverage of its distance,
// where the rows of a sloping segment are painted several columns at a
// time.
TEST_P(EZLineRows, SegmentsOfEverySlopeHaveTheCoverageOfTheirDistance)
{
    const QPointF centre(35.3, 26.6);
    for (const double penWidth : {1.0, 2.5, 6.3}) {
        for (int step = 0; step < 48; ++step) {
            const double angle = step * 7.5 * std::numbers::pi / 180.0 + 0.01;
            const QPointF direction(std::cos(angle), std::sin(angle));
            for (const double length : {20.0, 200.0}) {
                const QPoint a = (centre - length / 2 * direction).toPoint();
                const QPoint b = (centre + length / 2 * direction).toPoint();
                EXPECT_EQ(segmentDifferences(a, b, penWidth, QImage::Format_RGB32), "")
                    << "angle step " << step << ", length " << length << ", width " << penWidth;
            }
        }
    }
}

// The share of a dashed pen at q pixels along the line, as the painter's
// description gives it, with the table sine.
double dashShare(Qt::PenStyle style, double q)
{
    const auto s = [](double x) { return sinRoutine(x); };
    switch (style) {
    case Qt::DashLine: return std::clamp(std::fabs(3.0 * s(q / 4.0)) - 0.5, 0.0, 1.0);
    case Qt::DotLine: return std::clamp(2.0 * s(q), 0.0, 1.0);
    case Qt::DashDotLine: {
        const double dash = std::min(3.0 * s(q / 3.0), 1.0);
        return dash > 0.0 ? dash : std::max(s(q), 0.0);
    }
    case Qt::DashDotDotLine: {
        const double dash = std::min(3.0 * s(q / 4.0), 1.0);
        return dash > 0.0 ? dash : std::max(s(q - 2.0), 0.0);
    }
    default: return 1.0;
    }
}

// The colours a pixel of a dashed segment may have: its coverage scaled by
// the dash share at its projection on the segment (from the caller's first
// point, plus the start distance), truncated. Where a rounding of q could
// give another share, either is allowed.
std::vector<QRgb> dashedPixels(const QPoint &a, const QPoint &b, double penWidth, Qt::PenStyle style, double start,
                               int x, int y)
{
    const QRgb plain = expectedPixel(a, b, penWidth, x, y);
    if (plain == background)
        return {background};
    const double w = penWidth < 1.0 ? 2.0 * penWidth - 1.0 : penWidth;
    const int coverage = lineCoverage(w + 2.0, segmentDistance(a, b, x, y));
    const double xba = b.x() - a.x(), yba = b.y() - a.y(), len = std::hypot(xba, yba);
    const double along = len == 0.0 ? 0.0 : ((x - a.x()) * xba + (y - a.y()) * yba) / len;
    std::vector<QRgb> allowed;
    for (const double q : {start + along - 1e-9, start + along + 1e-9}) {
        const int share = int(std::clamp(dashShare(style, q) * coverage, 0.0, 255.0));
        const auto blend = [share](int pen, int p) { return (pen * share + p * (255 - share)) / 256; };
        allowed.push_back(share <= 0 ? background
                                     : qRgba(blend(qRed(pen), qRed(background)), blend(qGreen(pen), qGreen(background)),
                                             blend(qBlue(pen), qBlue(background)), qAlpha(background)));
    }
    return allowed;
}

// Dashed segments of every style, in several directions and widths and
// from several dash phases: each pixel is its coverage scaled by the dash
// share at its place along the line, on every pixel format.
TEST_P(EZLineRows, DashedSegmentsScaleTheCoverageByTheDashPattern)
{
    const struct {
        QPoint a, b;
    } segments[] = {
        {{6, 26}, {64, 26}}, {{64, 26}, {6, 26}}, {{35, 4}, {35, 49}}, {{8, 8}, {60, 45}},
        {{60, 45}, {8, 8}},  {{5, 10}, {65, 19}}, {{30, 3}, {38, 50}}, {{10, 30}, {11, 30}},
        {{33, 27}, {33, 27}}, {{-300, -200}, {400, 250}},
    };
    initTrig();
    int differing = 0, painted = 0;
    for (const Qt::PenStyle style : {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine})
        for (const double penWidth : {1.0, 2.5})
            for (const double start : {0.0, 5.3, 1234.5})
                for (const auto &s : segments)
                    for (const QImage::Format format : formats) {
                        QImage image = blank(format);
                        TEZLine line;
                        line.SetProp(pen, penWidth, 1.0, start, true, false, style, RasterPenMode::pmCopy);
                        line.PolyLine(std::vector<QPoint>{s.a, s.b}, &image);
                        const QRgb mask = image.hasAlphaChannel() ? 0xFFFFFFFFu : 0x00FFFFFFu;
                        for (int y = 0; y < height; ++y)
                            for (int x = 0; x < width; ++x) {
                                const QRgb got = image.pixel(x, y) & mask;
                                bool allowed = false;
                                for (const QRgb want : dashedPixels(s.a, s.b, penWidth, style, start, x, y))
                                    allowed = allowed || (want & mask) == got;
                                painted += got != (background & mask);
                                if (!allowed && differing++ < 6)
                                    ADD_FAILURE() << "style " << style << ", width " << penWidth << ", start "
                                                  << start << ", (" << s.a.x() << "," << s.a.y() << ")-(" << s.b.x()
                                                  << "," << s.b.y() << "), format " << format << ": pixel (" << x
                                                  << "," << y << ") is " << got;
                            }
                    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(painted, 10000);
}

// Stretches of a line that the dash pattern leaves whole or empty have the
// share 1 or 0 at every place in them by the formula with the table sine;
// a stretch of a whole period is neither; and together the whole and
// empty stretches are most of each pattern.
TEST(EZLineDashShare, WholeAndEmptyStretchesHoldTheirShareAtEveryPlace)
{
    initTrig();
    for (const Qt::PenStyle style : {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine}) {
        int decided = 0, places = 0, wrong = 0;
        for (const double start : {-40.0, 0.0, 1000.0, 123456.0}) {
            for (double q = start; q < start + 30.0; q += 0.01) {
                ++places;
                const DashShare share = dashShareOver(style, q, q + 0.5);
                if (share == DashShare::Some)
                    continue;
                ++decided;
                for (double at = q; at <= q + 0.5; at += 0.005) {
                    const double f = dashShare(style, at);
                    const bool holds = share == DashShare::All ? f == 1.0 : f <= 0.0;
                    if (!holds && wrong++ < 5)
                        ADD_FAILURE() << "style " << style << ": " << q << " to " << q + 0.5 << " said "
                                      << (share == DashShare::All ? "whole" : "empty") << ", share " << f << " at "
                                      << at;
                }
            }
            EXPECT_EQ(dashShareOver(style, start, start + 26.0), DashShare::Some) << style;
        }
        EXPECT_EQ(wrong, 0) << style;
        EXPECT_GT(decided, places / 3) << style;
    }
    EXPECT_EQ(dashShareOver(Qt::SolidLine, 1.0, 2.0), DashShare::Some);
}

// Polylines that cross each other and themselves, so that pixels are
// blended over and over: every format gives the colours of 32-bit pixels,
// with joint lines (cut-off) and without.
TEST_P(EZLineRows, OverlappingPolylinesComeOutTheSameOnEveryFormat)
{
    std::vector<QPoint> points;
    std::uint32_t state = 7;
    const auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % std::uint32_t(range + 40)) - 20;
    };
    for (int i = 0; i < 60; ++i) {
        const int x = next(width);
        points.emplace_back(x, next(height));
    }
    for (const bool cutOff : {false, true}) {
        for (const double penWidth : {1.0, 3.0}) {
            std::vector<QImage> images;
            for (const QImage::Format format : formats) {
                QImage image = blank(format);
                TEZLine line;
                line.SetProp(pen, penWidth, 1.0, 0.0, true, cutOff, Qt::SolidLine, RasterPenMode::pmCopy);
                for (std::size_t i = 0; i + 6 <= points.size(); i += 6)
                    line.PolyLine(std::vector<QPoint>(points.begin() + long(i), points.begin() + long(i) + 6), &image);
                images.push_back(image);
            }
            for (std::size_t f = 1; f < images.size(); ++f)
                EXPECT_EQ(colourDifferences(images[f],
                                      [&](int x, int y) {
                                          return (images[0].pixel(x, y) & 0x00FFFFFFu) |
                                                 (images[f].hasAlphaChannel() ? background & 0xFF000000u : 0u);
                                      }),
                          "")
                    << "format " << formats[f] << ", cut-off " << cutOff << ", width " << penWidth;
            EXPECT_NE(images[0], blank(QImage::Format_RGB32));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(VectorAndPixelLoop, EZLineRows, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "VectorWhereAllowed" : "PixelLoop";
                         });

}  // namespace
