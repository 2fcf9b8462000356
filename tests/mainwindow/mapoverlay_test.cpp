/*
 * Draws figures through an overlay that lies on a plain white widget and reads the pixels back
 * from a grab of that widget. Each test gets a fresh widget and overlay from the fixture, so no
 * figure carries over between tests. The tests follow the overlay through resizing, placing
 * outlines, clearing figures beside a crosshair, and rectangles without area.
 */
#include "mainwindow/mapoverlay.h"

#include "support/guilayer.h"

#include <QTransform>
#include <QWidget>

#include <functional>

namespace {

// An overlay over a white 200 x 200 widget.
class MapOverlay : public qeltest::GuiLayerTest {
protected:
    MapOverlay()
    {
        map.resize(200, 200);
        map.setAutoFillBackground(true);
        QPalette palette = map.palette();
        palette.setColor(QPalette::Window, Qt::white);
        map.setPalette(palette);
        overlay = new TMapOverlay(&map);
    }

    // Grabbing the widget renders its children too, so the overlay is in the image. RGB32 sets
    // alpha to 0xFF, which lets pixels compare equal to the constants below.
    QImage shown() { return map.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static constexpr QRgb white = 0xFFFFFFFFu;
    static constexpr QRgb blue = 0xFF0000FFu;
    const TMapOverlay::Pen pen{blue, 1};

    QWidget map;
    TMapOverlay *overlay = nullptr;
};

TEST_F(MapOverlay, CoversItsMapImageAndLetsTheMouseThrough)
{
    EXPECT_EQ(TMapOverlay::of(&map), overlay);
    EXPECT_EQ(overlay->geometry(), map.rect());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    map.show();
    map.resize(300, 250);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 300, 250));
    // This pixel lies outside the first 200 x 200 area, so it shows that the newly covered part
    // stays unpainted.
    EXPECT_EQ(shown().pixel(250, 220), white);
    // A map image resized while hidden (as the resize handler does) is
    // followed when it shows again.
    map.hide();
    map.resize(320, 260);
    map.show();
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 320, 260));

    QWidget other;
    EXPECT_EQ(TMapOverlay::of(&other), nullptr);
    EXPECT_EQ(TMapOverlay::of(nullptr), nullptr);
}

TEST_F(MapOverlay, OutlinesAreShownMovedOrTurned)
{
    struct Case {
        const char *name;
        QTransform placement;
        QPoint on, off;
    };
    // The quarter turn takes (150, 100) to (100, 150), as y runs downwards: (130, 100) leaves the
    // line and (100, 130) comes onto it.
    const Case cases[] = {
        {"as given", QTransform(), {130, 100}, {100, 130}},
        {"moved", QTransform::fromTranslate(-20, 40), {110, 140}, {130, 100}},
        // A quarter turn about (100, 100), clockwise on the screen.
        {"turned", QTransform().translate(100, 100).rotate(90).translate(-100, -100), {100, 130}, {130, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        overlay->setOutlines({QPolygon({QPoint(100, 100), QPoint(150, 100)})}, c.placement, pen);
        const QImage image = shown();
        EXPECT_EQ(image.pixel(c.on), blue);
        EXPECT_EQ(image.pixel(c.off), white);
    }
}

TEST_F(MapOverlay, ClearingTheFiguresLeavesTheCrosshair)
{
    const std::function<void()> figures[] = {
        [&] { overlay->setBand({QLine(10, 10, 190, 190)}, pen); },
        [&] { overlay->setCircle({50, 100}, {150, 100}, {100, 50}, false, pen); },
        [&] { overlay->setOutlines({QPolygon({QPoint(10, 10), QPoint(190, 10)})}, QTransform(), pen); },
        [&] { overlay->setPickRect(QRect(20, 20, 100, 100)); },
        [&] { overlay->setFrameRect(QRect(20, 20, 100, 100)); },
    };
    overlay->showCrosshair(QPoint(5, 195), blue);
    // The reference for the loop: each figure must change this picture, and clearing must bring it
    // back pixel for pixel.
    const QImage crosshairOnly = shown();
    EXPECT_EQ(crosshairOnly.pixel(0, 195), blue);
    EXPECT_EQ(crosshairOnly.pixel(5, 0), blue);
    EXPECT_EQ(crosshairOnly.pixel(100, 100), white);
    for (const auto &set : figures) {
        set();
        EXPECT_TRUE(overlay->hasFigures());
        EXPECT_NE(shown(), crosshairOnly);
        overlay->clearFigures();
        EXPECT_FALSE(overlay->hasFigures());
        EXPECT_EQ(shown(), crosshairOnly);
    }
    EXPECT_TRUE(overlay->crosshairShown());
    overlay->hideCrosshair();
    EXPECT_EQ(shown().pixel(0, 195), white);
}

TEST_F(MapOverlay, EmptyRectanglesShowNothing)
{
    // One rectangle lacks width, the other height; either is enough to make a QRect empty.
    overlay->setPickRect(QRect(50, 50, 0, 40));
    overlay->setFrameRect(QRect(50, 50, 40, 0));
    EXPECT_FALSE(overlay->hasFigures());
}

}  // namespace
