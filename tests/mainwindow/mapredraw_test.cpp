#include "support/mainwindowfixture.h"

#include "engine/extents.h"
#include "engine/viewwindows.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapredraw.h"
#include "mainwindow/rendersettings.h"
#include "render/fullredraw.h"
#include "render/previews.h"
#include "support/appendpoint.h"

#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

class MapRedraw : public qeltest::MainWindowTest {
protected:
    static int countNot(const QImage &image, QRgb background)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u) ? 1 : 0;
        return n;
    }
};

TEST_F(MapRedraw, RedrawFillsTheShownImageAndRestoresTheWindow)
{
    TTyxMainForm &main = createForm();
    installMapRedraw(main);
    main.resize(800, 600);
    main.show();
    QCoreApplication::processEvents();
    if (numPkt == 0) {
        qeltest::appendPoint(QStringLiteral("1"), QStringLiteral("K1.1"), 100, 200);
        qeltest::appendPoint(QStringLiteral("2"), QStringLiteral("K1.9"), 110, 230);
    }
    zoomAll(false);
    plotpunkter(0, redrawSettings());

    const QImage &shown = main.Image1->picture();
    EXPECT_EQ(shown.size(), main.Image1->size());
    EXPECT_GT(countNot(shown, getColorPlain(bgColorNr)), 0);
    EXPECT_FALSE(modalBusy);
    EXPECT_TRUE(main.Timer2->isActive());
    EXPECT_FALSE(main.Timer1->isActive());
    EXPECT_TRUE(trace().contains(QStringLiteral("Plotpunkter slut")));

    // A highlight goes onto the shown image only.
    const QImage bitmapBefore = main.Bitmap;
    const view_type &v = curView();
    drawTriangle(v.xmin + 5, v.ymin + 5, v.xmax - 5, v.ymin + 5, v.xmin + 5, v.ymax - 5);
    EXPECT_NE(main.Image1->picture(), bitmapBefore);
    EXPECT_EQ(main.Bitmap, bitmapBefore);
}

// What the window does itself around the redraw: the work line of a
// finished command goes first (a drawing keeps its own); afterwards hover is
// allowed again, the block keys count as current and the once-only
// selection squares are done.
TEST_F(MapRedraw, RedrawMapKeepsTheWorkLineOnlyWhileDrawingAndRestoresItsFlags)
{
    TTyxMainForm &main = createForm();
    installMapRedraw(main);
    main.resize(400, 300);
    main.show();
    QCoreApplication::processEvents();
    const struct {
        int state;
        bool kept;
    } cases[] = {{drawState, true}, {idleState, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        clearWorkLine();
        addWorkPkt(QStringLiteral("1"), 100, 200, 0);
        addWorkPkt(QStringLiteral("2"), 110, 230, 0);
        cmdState = c.state;
        rebuildBlocks = true;
        selMarksOnce = true;
        hoverAllowed = false;
        main.redrawMap();
        EXPECT_EQ(numWork, c.kept ? 2 : 0);
        EXPECT_FALSE(rebuildBlocks);
        EXPECT_FALSE(selMarksOnce);
        EXPECT_TRUE(hoverAllowed);
        EXPECT_FALSE(modalBusy);
    }
}

// A widget's own count of the mouse presses that reach it.
class PressCount : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// Makes a redraw a long one: the first paint of the status bar while the
// redraw runs (its "Vent ..." text) takes longer than the poll interval, so
// that the redraw looks at its input at its next poll.
class SlowStatusPaint : public QObject {
public:
    bool slept = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !slept && QGuiApplication::overrideCursor()) {
            slept = true;
            QThread::msleep(250);
        }
        return false;
    }
};

// A press from the window system reaches the main window's top-level window
// before any of its widgets; the redraw's poll must still see a right press
// whose position lies on the map, and hold back every press either way.
TEST_F(MapRedraw, ARightPressOnTheMapFromTheWindowSystemStopsARedrawThatPolls)
{
    TTyxMainForm &main = createForm();
    installMapRedraw(main);
    main.resize(800, 600);
    main.show();
    QCoreApplication::processEvents();
    main.Timer2Timer();  // shows the map again after the window's resize
    ASSERT_TRUE(main.Image1->isVisible());
    QWindow *window = main.windowHandle();
    ASSERT_NE(window, nullptr);
    const int before = numPkt;
    for (int i = 0; i < 40000; ++i)
        qeltest::appendPoint(QString::number(i + 10), QStringLiteral("K1.0"), 100 + i % 400, 200 + (i / 400) % 300);

    // A zero timer runs only inside one of the redraw's polls.
    auto redrawWith = [&](const std::function<void()> &duringPoll) {
        SlowStatusPaint slow;
        main.StatusBar1->installEventFilter(&slow);
        bool ranInside = false;
        QTimer::singleShot(0, &main, [&] {
            ranInside = QGuiApplication::overrideCursor() != nullptr;
            if (ranInside)
                duringPoll();
        });
        zoomAll(false);
        plotpunkter(0, redrawSettings());
        main.StatusBar1->removeEventFilter(&slow);
        QCoreApplication::processEvents();
        return slow.slept && ranInside;
    };
    ASSERT_TRUE(redrawWith([] {}));
    const int allDrawn = redrawDrawnCount;
    ASSERT_GE(allDrawn, numPkt - before);  // every point lies in the view

    const QRect map(main.Image1->mapTo(&main, QPoint(0, 0)), main.Image1->size());
    const QPoint onMap = map.center();
    const QPoint onStatusBar = main.StatusBar1->mapTo(&main, main.StatusBar1->rect().center());
    ASSERT_FALSE(map.contains(onStatusBar));
    const struct {
        const char *what;
        Qt::MouseButton button;
        QPoint at;  // in the window
        bool toMapWidget;  // sent straight to the map widget, as a test may
        bool stops;
    } cases[] = {
        {"right on the map", Qt::RightButton, onMap, false, true},
        {"right near the map's corner", Qt::RightButton, map.topLeft() + QPoint(2, 2), false, true},
        {"right on the map widget itself", Qt::RightButton, onMap, true, true},
        {"left on the map", Qt::LeftButton, onMap, false, false},
        {"right on the status bar", Qt::RightButton, onStatusBar, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PressCount reached;
        main.Image1->installEventFilter(&reached);
        main.StatusBar1->installEventFilter(&reached);
        const bool polled = redrawWith([&] {
            if (c.toMapWidget) {
                const QPoint at = main.Image1->mapFrom(&main, c.at);
                QTest::mousePress(main.Image1, c.button, Qt::NoModifier, at);
                QTest::mouseRelease(main.Image1, c.button, Qt::NoModifier, at);
            } else {
                QTest::mousePress(window, c.button, Qt::NoModifier, c.at);
                QTest::mouseRelease(window, c.button, Qt::NoModifier, c.at);
            }
        });
        main.Image1->removeEventFilter(&reached);
        main.StatusBar1->removeEventFilter(&reached);
        ASSERT_TRUE(polled);
        EXPECT_EQ(reached.presses, 0);  // held back all the same
        if (c.stops)
            EXPECT_LT(redrawDrawnCount, allDrawn);
        else
            EXPECT_EQ(redrawDrawnCount, allDrawn);
        EXPECT_FALSE(abortRedraw);
        EXPECT_FALSE(modalBusy);
    }
}

}  // namespace
