// Deferred painting of the map image: segments far outside the image, work
// painted band by band against the same work painted at once, the order of
// kept work and other drawing (polygons and translucent fills kept among
// the lines), and a redraw that stops.

#include "fullredrawfixture.h"
#include "render/areafill.h"
#include "render/deferredpainting.h"
#include "render/drawcontext.h"
#include "render/fullredraw.h"
#include "render/ezline.h"
#include "render/linecoverage.h"
#include "render/outlinebuffers.h"
#include "render/pixelstamp.h"

#include <QImage>
#include <QPoint>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace deferredtest {

constexpr QRgb blackBackground = 0xFF000000u;

// The distance of a pixel from a segment, written out.
double distanceFromSegment(double ax, double ay, double bx, double by, int px, int py)
{
    const double xba = bx - ax, yba = by - ay;
    const double len = std::hypot(xba, yba);
    const double dx = px - ax, dy = py - ay;
    const double r = (dx * xba + dy * yba) / (len * len);
    if (r < 0.0)
        return std::hypot(dx, dy);
    if (r > 1.0)
        return std::hypot(px - bx, py - by);
    return std::fabs((dx * yba - dy * xba) / len);
}

// The first pixels where two pictures differ, for the failure message.
std::string differingPixelList(const QImage &got, const QImage &want)
{
    std::string out;
    int n = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && n++ < 8)
                out += "(" + std::to_string(x) + "," + std::to_string(y) + ") got " +
                       std::to_string(qBlue(got.pixel(x, y))) + " want " + std::to_string(qBlue(want.pixel(x, y))) +
                       "; ";
    return out + std::to_string(n) + " differ";
}

// A small rectangle, the stamp the mixed drawings set down.
bool recordRectangleStamp(PixelStamp &stamp)
{
    return stamp.record(4, [](QImage &scratch, int x, int y) {
        DrawCanvas canvas(scratch);
        canvas.setPenColor(0xFF2040C0u);
        canvas.rectangle(x - 3, y - 3, x + 4, y + 4);
    });
}

// A picture of random pixels (alpha too where the format has it).
QImage randomPixels(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | (format == QImage::Format_RGB32 ? 0xFF000000u : 0u));
    return image;
}

// 600 polylines, most of them wide solid lines laid over each other, the
// others dashed, translucent and in every raster operation, with stamps
// and pixels between them, over and beyond a picture of 240 x 180 or more.
void drawWideLinesOverEachOther(DrawCanvas &canvas, QImage &image, const PixelStamp &stamp)
{
    QRandomGenerator random(1985);
    TEZLine pen;
    for (int i = 0; i < 600; ++i) {
        std::vector<QPoint> points(std::size_t(2 + random.bounded(4)));
        for (QPoint &p : points)
            p = QPoint(int(random.bounded(400)) - 80, int(random.bounded(300)) - 60);
        const bool covering = i % 6 != 0;
        pen.SetProp(0xFF000000u | random.generate(), covering ? 1.0 + random.bounded(7.0) : random.bounded(4.0),
                    covering ? 1.0 : 0.6, 0.0, true, !covering && random.bounded(2) == 0,
                    covering ? Qt::SolidLine : Qt::DashLine,
                    covering ? RasterPenMode::pmCopy : RasterPenMode(random.bounded(16)));
        pen.PolyLine(points, &image);
        const int x = int(random.bounded(240)), y = int(random.bounded(180));
        if (i % 9 == 0 && !canvas.stamp(stamp, x, y))
            canvas.rectangle(x - 3, y - 3, x + 4, y + 4);
        if (i % 11 == 0)
            canvas.setPixel(x, y, 0xFF00FF00u);
    }
}

// The process runs on one processor while it lives, and on those it ran on
// before afterwards.
class OnOneProcessor {
public:
    OnOneProcessor()
    {
        held = sched_getaffinity(0, sizeof before, &before) == 0;
        if (!held)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &before)) {
                CPU_SET(cpu, &one);
                break;
            }
        held = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnOneProcessor()
    {
        if (held)
            sched_setaffinity(0, sizeof before, &before);
    }
    OnOneProcessor(const OnOneProcessor &) = delete;
    OnOneProcessor &operator=(const OnOneProcessor &) = delete;
    bool holds() const { return held; }

private:
    cpu_set_t before{};
    bool held = false;
};

// Batches of these small pictures are handed to the band painters (a map
// so small is otherwise painted on the caller's thread) while it lives.
class SmallBatchesInBands {
public:
    SmallBatchesInBands() { setCallerPaintsBelow(std::size_t(1) << 14); }
    ~SmallBatchesInBands() { setCallerPaintsBelow(defaultCallerPaintsBelow); }
    SmallBatchesInBands(const SmallBatchesInBands &) = delete;
    SmallBatchesInBands &operator=(const SmallBatchesInBands &) = delete;
};

// What draw(canvas, image) paints on a copy of `blank`: first at once,
// then while deferred (band by band, on threads).
template <class Draw>
std::pair<QImage, QImage> paintedAtOnceAndInBands(const QImage &blank, Draw draw)
{
    const SmallBatchesInBands inBands;
    std::pair<QImage, QImage> pictures{blank.copy(), blank.copy()};
    for (QImage *image : {&pictures.first, &pictures.second}) {
        const bool deferred = image == &pictures.second;
        DrawCanvas canvas(*image);
        if (deferred)
            deferPaintingOn(image);
        draw(canvas, *image);
        if (deferred)
            deferPaintingOn(nullptr);
        canvas.end();
    }
    return pictures;
}

// A segment whose ends lie tens of kilometres of pixels outside a 60 x 60
// picture paints the pixels its distance gives them, white on black, and
// nothing within the reach of the border (two pixels for a width of 1).
TEST(LongSegments, FarEndsPaintWhatTheDistanceFromTheSegmentGives)
{
    const struct {
        QPoint a, b;
    } cases[] = {
        {{-100000, 20}, {100000, 45}},  // nearly horizontal, across
        {{30, -50000}, {31, 70000}},    // nearly vertical, across
        {{-70000, -69990}, {70000, 70013}},  // diagonal, across
        {{-90000, 10}, {40, 30}},       // from far away to inside
        {{-90000, -5000}, {-80000, 90000}},  // wholly beside the picture
    };
    constexpr int side = 60, reach = 2;
    for (const auto &c : cases) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(blackBackground);
        TEZLine pen;
        pen.SetProp(0xFFFFFFFFu, 1.0, 1.0, 0.0, true, false, Qt::SolidLine, RasterPenMode::pmWhite);
        const std::vector<QPoint> line{c.a, c.b};
        pen.PolyLine(line, &image);
        QImage want(side, side, QImage::Format_RGB32);
        want.fill(blackBackground);
        for (int y = reach; y < side - reach; ++y)
            for (int x = reach; x < side - reach; ++x) {
                const int a = lineCoverage(3.0, distanceFromSegment(c.a.x(), c.a.y(), c.b.x(), c.b.y(), x, y));
                if (a > 0) {
                    const int v = (255 * a) >> 8;
                    want.setPixel(x, y, qRgb(v, v, v));
                }
            }
        EXPECT_EQ(image, want) << c.a.x() << "," << c.a.y() << " " << deferredtest::differingPixelList(image, want);
    }
}

// Random polylines and rings in every kind of pen, with stamps, pixels and
// canvas lines between them: painted while deferred (band by band, on
// threads) they give the very pixels of painting each at once.
TEST(DeferredPainting, BandByBandGivesThePixelsOfPaintingAtOnce)
{
    PixelStamp stamp;
    ASSERT_TRUE(recordRectangleStamp(stamp));
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    QImage blank(240, 180, QImage::Format_RGB32);
    blank.fill(0xFFFFFFFFu);
    const auto [atOnce, inBands] = paintedAtOnceAndInBands(blank, [&](DrawCanvas &canvas, QImage &image) {
        QRandomGenerator random(85);
        TEZLine pen;
        for (int i = 0; i < 400; ++i) {
            std::vector<QPoint> points(std::size_t(2 + random.bounded(6)));
            const double spread = i % 3 == 0 ? 4000.0 : 300.0;
            for (QPoint &p : points)
                p = QPoint(int(random.bounded(spread) - spread / 2 + 120), int(random.bounded(spread) - spread / 2 + 90));
            pen.SetProp(0xFF000000u | random.generate(), 0.3 + random.bounded(6.0), random.bounded(3) == 0 ? 0.5 : 1.0,
                        0.0, true, random.bounded(2) == 0, styles[random.bounded(5)],
                        RasterPenMode(random.bounded(16)));
            if (i % 4 == 3) {
                const std::vector<int> rings{int(points.size())};
                pen.PolyPolyLine(points, rings, &image);
            } else {
                pen.PolyLine(points, &image);
            }
            const int x = int(random.bounded(240)), y = int(random.bounded(180));
            if (i % 5 == 0 && !canvas.stamp(stamp, x, y))
                canvas.rectangle(x - 3, y - 3, x + 4, y + 4);
            if (i % 7 == 0)
                canvas.setPixel(x, y, 0xFF00FF00u);
            if (i % 50 == 0) {
                canvas.setPenColor(0xFF808000u);
                canvas.moveTo(x, 0);
                canvas.lineTo(0, y);
            }
        }
    });
    EXPECT_FALSE(hasDeferredPainting());
    EXPECT_EQ(inBands, atOnce) << differingPixelList(inBands, atOnce);
}

// Wide solid lines laid over each other many times, between lines in other
// pens, stamps and pixels, on pictures whose pixels hold alpha of their
// own: the pixels that a later line covers whole are left alone by the
// earlier ones while deferred, and every pixel still comes out as painted
// at once, alpha included.
TEST(DeferredPainting, PixelsCoveredWholeLaterComeOutAsPaintedAtOnce)
{
    PixelStamp stamp;
    ASSERT_TRUE(recordRectangleStamp(stamp));
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        const QImage blank = randomPixels(240, 180, format);
        const auto [atOnce, inBands] = paintedAtOnceAndInBands(blank, [&](DrawCanvas &canvas, QImage &image) {
            drawWideLinesOverEachOther(canvas, image, stamp);
        });
        EXPECT_EQ(inBands, atOnce) << "format " << int(format) << ": " << differingPixelList(inBands, atOnce);
    }
}

// On one processor the bands are taller (the picture's height in four,
// here 77 rows and a last band of two): the pixels still come out as
// painted at once.
TEST(DeferredPainting, TallerBandsOnOneProcessorComeOutAsPaintedAtOnce)
{
    PixelStamp stamp;
    ASSERT_TRUE(recordRectangleStamp(stamp));
    const OnOneProcessor oneProcessor;
    ASSERT_TRUE(oneProcessor.holds());
    const auto [atOnce, inBands] =
        paintedAtOnceAndInBands(randomPixels(240, 310, QImage::Format_ARGB32), [&](DrawCanvas &canvas, QImage &image) {
            drawWideLinesOverEachOther(canvas, image, stamp);
        });
    EXPECT_EQ(inBands, atOnce) << differingPixelList(inBands, atOnce);
}

// A canvas drawing after a kept line lands on top of it.
TEST(DeferredPainting, KeptWorkIsPaintedBeforeTheCanvasDraws)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    DrawCanvas canvas(image);
    deferPaintingOn(&image);
    TEZLine pen;
    pen.SetProp(0xFFFF0000u, 5.0, 1.0, 0.0, true, false, Qt::SolidLine, RasterPenMode::pmCopy);
    const std::vector<QPoint> line{{10, 50}, {90, 50}};
    pen.PolyLine(line, &image);
    EXPECT_TRUE(hasDeferredPainting());
    {
        // Drawing on another picture (a widget painted while the redraw
        // polls the window) leaves the kept work for later.
        QImage elsewhere(10, 10, QImage::Format_RGB32);
        DrawCanvas other(elsewhere);
        other.setBrushColor(0xFF00FF00u);
        other.fillRect(QRect(0, 0, 5, 5));
    }
    EXPECT_TRUE(hasDeferredPainting());
    canvas.setBrushColor(0xFF0000FFu);
    canvas.fillRect(QRect(40, 40, 20, 20));
    EXPECT_FALSE(hasDeferredPainting());
    deferPaintingOn(nullptr);
    canvas.end();
    EXPECT_EQ(image.pixel(50, 50), 0xFF0000FFu) << "the fill lies over the line";
    EXPECT_EQ(image.pixel(20, 50), qRgb(254, 0, 0)) << "the line is painted (full coverage writes 254)";
}


// Polygons and ring sets with holes that the canvas fills and outlines
// with Qt, in solid, translucent and hatched brushes and in pens of every
// width and style, among wide lines, stamps and pixels, some far beyond the
// picture: they are kept in their order with the lines (the canvas does
// not wait for the band painters to draw one), and every pixel comes out
// as drawn at once, where a polygon overlaps lines painted band by band.
TEST(DeferredPainting, PolygonsAmongKeptLinesComeOutAsDrawnAtOnce)
{
    PixelStamp stamp;
    ASSERT_TRUE(recordRectangleStamp(stamp));
    const Qt::PenStyle penStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::NoPen};
    const Qt::BrushStyle brushes[] = {Qt::SolidPattern, Qt::DiagCrossPattern, Qt::CrossPattern, Qt::BDiagPattern,
                                      Qt::NoBrush};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        int keptPolygons = 0;
        const auto [atOnce, inBands] =
            paintedAtOnceAndInBands(randomPixels(300, 260, format), [&](DrawCanvas &canvas, QImage &image) {
                drawWideLinesOverEachOther(canvas, image, stamp);
                QRandomGenerator random(2024);
                TEZLine pen;
                for (int i = 0; i < 300; ++i) {
                    const double spread = i % 10 == 0 ? 30000.0 : 160.0;
                    const QPoint centre(int(random.bounded(340)) - 20, int(random.bounded(300)) - 20);
                    std::vector<QPoint> points(std::size_t(3 + random.bounded(5)));
                    for (QPoint &p : points)
                        p = centre + QPoint(int(random.bounded(spread) - spread / 2),
                                            int(random.bounded(spread) - spread / 2));
                    canvas.setPenColor(0xFF000000u | random.generate());
                    canvas.setPenWidth(int(random.bounded(6)));
                    canvas.setPenStyle(penStyles[random.bounded(4)]);
                    canvas.setBrushColor(random.generate() | (i % 3 == 0 ? 0x80000000u : 0xFF000000u));
                    canvas.setBrushStyle(brushes[random.bounded(5)]);
                    if (i % 4 == 0) {
                        // A ring with a hole in it.
                        std::vector<QPoint> hole(4);
                        for (QPoint &p : hole)
                            p = centre + QPoint(int(random.bounded(40)) - 20, int(random.bounded(40)) - 20);
                        points.insert(points.end(), hole.begin(), hole.end());
                        const std::vector<int> rings{int(points.size()) - 4, 4};
                        canvas.polyPolygon(points, rings);
                    } else {
                        canvas.polygon(points);
                    }
                    keptPolygons += hasDeferredPaintingFor(image) ? 1 : 0;
                    pen.SetProp(0xFF000000u | random.generate(), 1.0 + random.bounded(4.0), 1.0, 0.0, true, false,
                                Qt::SolidLine, RasterPenMode::pmCopy);
                    const std::vector<QPoint> line{centre, centre + QPoint(int(random.bounded(200)) - 100, 40)};
                    pen.PolyLine(line, &image);
                }
            });
        EXPECT_GT(keptPolygons, 250) << "polygons drawn without waiting for the band painters";
        EXPECT_EQ(inBands, atOnce) << "format " << int(format) << ": " << differingPixelList(inBands, atOnce);
    }
}

}  // namespace deferredtest

namespace redrawtest {

class TranslucentFillsInBands : public qeltest::GuiLayerTest {};

// Translucent fills of areas, some with holes and some cut by the edge,
// among wide lines, stamps and pixels: each blend is kept in its order
// with the lines (the redraw does not wait for the band painters to blend
// an area), and every pixel comes out as blended at once.
TEST_F(TranslucentFillsInBands, ComeOutAsBlendedAtOnce)
{
    PixelStamp stamp;
    ASSERT_TRUE(deferredtest::recordRectangleStamp(stamp));
    int keptBlends = 0;
    const auto [atOnce, inBands] = deferredtest::paintedAtOnceAndInBands(
        deferredtest::randomPixels(300, 260, QImage::Format_RGB32), [&](DrawCanvas &canvas, QImage &image) {
            deferredtest::drawWideLinesOverEachOther(canvas, image, stamp);
            drawCanvas = &canvas;
            QRandomGenerator random(1212);
            TEZLine pen;
            for (int i = 0; i < 200; ++i) {
                const QPoint centre(int(random.bounded(340)) - 20, int(random.bounded(300)) - 20);
                screenPoly.assign(std::size_t(3 + random.bounded(5)), centre);
                for (QPoint &p : screenPoly)
                    p += QPoint(int(random.bounded(160)) - 80, int(random.bounded(160)) - 80);
                hasHoles = i % 4 == 0;
                ringSizes.clear();
                if (hasHoles) {
                    ringSizes.push_back(int(screenPoly.size()));
                    for (int k = 0; k < 4; ++k)
                        screenPoly.push_back(centre + QPoint(int(random.bounded(40)) - 20, int(random.bounded(40)) - 20));
                    ringSizes.push_back(4);
                }
                canvas.setBrushColor(0xFF000000u | random.generate());
                PaintPolyGon(int(random.bounded(101)));
                keptBlends += hasDeferredPaintingFor(image) ? 1 : 0;
                pen.SetProp(0xFF000000u | random.generate(), 1.0 + random.bounded(4.0), 1.0, 0.0, true, false,
                            Qt::SolidLine, RasterPenMode::pmCopy);
                const std::vector<QPoint> line{centre, centre + QPoint(int(random.bounded(200)) - 100, 40)};
                pen.PolyLine(line, &image);
            }
            drawCanvas = nullptr;
        });
    EXPECT_GT(keptBlends, 150) << "blends kept without waiting for the band painters";
    EXPECT_EQ(inBands, atOnce) << deferredtest::differingPixelList(inBands, atOnce);
}

class StoppedLineRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        // Batches of this small map are handed to the band painters.
        setCallerPaintsBelow(std::size_t(1) << 14);
    }
};

// A redraw of many lines stopped by a right click: nothing is kept for
// later, and the picture holds exactly the lines drawn before the stop,
// each whole (painted here with a pen of the line's colour, width 1, no
// cut-off, as the redraw's line pen is), and no part of any other.
TEST_F(StoppedLineRedraw, HoldsTheLinesDrawnBeforeTheStopAndNothingElse)
{
    QRandomGenerator random(7);
    std::vector<std::vector<punkttype *>> lines(2500);
    for (auto &line : lines)
        for (int k = 0; k < 10; ++k)
            line.push_back(addPoint(rowLine, k == 9 ? 9 : 1, random.bounded(100.0), random.bounded(100.0)));
    showPointMarks = false;
    settings.antialias = true;
    RedrawHooks hooks = windowFlagHooks();
    int polls = 0;
    hooks.pollAbort = [&] {
        // The mass points' pass polls six times, then the lines' pass.
        if (++polls == 9)
            abortRedraw = true;
    };
    setRedrawHooks(hooks);
    redraw();
    EXPECT_FALSE(hasDeferredPainting());

    QImage want(image.size(), QImage::Format_RGB32);
    want.fill(white);
    TEZLine pen;
    pen.SetProp(green, 1.0, 1.0, 0.0, true, false, Qt::SolidLine, RasterPenMode::pmCopy);
    int drawnLines = 0;
    for (const auto &line : lines) {
        if (!line.back()->inside)
            continue;
        ++drawnLines;
        // The pixels the redraw gave the vertices, a repeat left out.
        std::vector<QPoint> pixels;
        for (const punkttype *p : line)
            if (pixels.empty() || pixels.back() != QPoint(p->xs, p->ys))
                pixels.emplace_back(p->xs, p->ys);
        pen.PolyLine(pixels, &want);
    }
    EXPECT_GT(drawnLines, 0);
    EXPECT_LT(drawnLines, int(lines.size())) << "the redraw stopped before the last line";
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), want) << deferredtest::differingPixelList(image, want);
}

// The same redraw stopped by input that is handed on after it (the map is
// drawn again): what was kept for the band painters is dropped, not
// painted, so that the input waits for no painting; the lines drawn before
// the stop are all kept ones, and none of them is in the picture.
TEST_F(StoppedLineRedraw, StoppedForInputPaintsNothingOfWhatWasKept)
{
    QRandomGenerator random(7);
    std::vector<punkttype *> lastVertices;
    for (int line = 0; line < 2500; ++line) {
        for (int k = 0; k < 9; ++k)
            addPoint(rowLine, 1, random.bounded(100.0), random.bounded(100.0));
        lastVertices.push_back(addPoint(rowLine, 9, random.bounded(100.0), random.bounded(100.0)));
    }
    showPointMarks = false;
    settings.antialias = true;
    RedrawHooks hooks = windowFlagHooks();
    int polls = 0;
    hooks.pollAbort = [&] {
        if (++polls == 9) {
            abortRedraw = true;
            abortForInput = true;
        }
    };
    setRedrawHooks(hooks);
    redraw();
    EXPECT_FALSE(hasDeferredPainting());
    EXPECT_FALSE(abortForInput);
    const auto drawnLines = std::count_if(lastVertices.begin(), lastVertices.end(),
                                          [](const punkttype *p) { return p->inside; });
    EXPECT_GT(drawnLines, 0);
    EXPECT_LT(drawnLines, 2500) << "the redraw stopped before the last line";
    QImage blank(image.size(), QImage::Format_RGB32);
    blank.fill(white);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), blank) << deferredtest::differingPixelList(image, blank);
}

}  // namespace redrawtest

namespace redrawtest {

class PartialMapRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        // Batches of this small map are handed to the band painters.
        setCallerPaintsBelow(std::size_t(1) << 14);
    }
};

// A map of more lines than one batch paints: while the later lines are
// kept, the map is shown as far as the lines already painted. The first
// lines lie in the left half of the map, the last ones in the right half:
// the first map shown has lines on the left and none on the right yet.
TEST_F(PartialMapRedraw, TheMapIsShownAsFarAsItIsPaintedBeforeItIsDone)
{
    QRandomGenerator random(11);
    // Enough segments for two batches and more; pixel x is (100 - x) x 2.
    const int lines = 8000;
    for (int line = 0; line < lines; ++line) {
        const double left = line < lines / 2 ? 51.0 : 1.0;
        for (int k = 0; k < 10; ++k)
            addPoint(rowLine, k == 9 ? 9 : 1, left + random.bounded(48.0), random.bounded(100.0));
    }
    showPointMarks = false;
    settings.antialias = true;
    QImage bitmap;
    std::vector<QImage> shown;
    RedrawHooks hooks = windowFlagHooks();
    hooks.mapBitmap = [&bitmap] { return &bitmap; };
    hooks.mapSize = [] { return QSize(mapSide, mapSide); };
    hooks.showPartial = [&shown](const QImage &partial) { shown.push_back(partial.copy()); };
    setRedrawHooks(hooks);
    plotpunkter(0, settings);
    ASSERT_FALSE(shown.empty());
    const QRect leftHalf(0, 0, mapSide / 2, mapSide), rightHalf(mapSide / 2, 0, mapSide / 2, mapSide);
    const int half = mapSide * mapSide / 2;
    EXPECT_LT(countColor(shown.front(), leftHalf, white), half) << "the first lines are shown";
    EXPECT_EQ(countColor(shown.front(), rightHalf, white), half) << "the last lines are not painted yet";
    EXPECT_LT(countColor(bitmap, rightHalf, white), half) << "the map at the end has them";
}

}  // namespace redrawtest
