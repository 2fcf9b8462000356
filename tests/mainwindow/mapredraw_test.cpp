#include "support/mainwindowfixture.h"

#include "engine/extents.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapredraw.h"
#include "mainwindow/rendersettings.h"
#include "render/fullredraw.h"
#include "render/drawcontext.h"
#include "render/ezline.h"
#include "render/previews.h"
#include "support/appendpoint.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MapRedraw : public qeltest::MainWindowTest {
protected:
    // The main window shown with its map, as start-up leaves it.
    TTyxMainForm &shownForm()
    {
        TTyxMainForm &main = createForm();
        installMapRedraw(main);
        main.resize(800, 600);
        main.show();
        QCoreApplication::processEvents();
        main.Timer2Timer();  // shows the map again after the window's resize
        return main;
    }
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
        runningCommand.cmdState = c.state;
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
    TTyxMainForm &main = shownForm();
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
    // A right press on the map is a stop of its own; any other press stops
    // the redraw too and reaches its widget once the redraw has stopped.
    const struct {
        const char *what;
        Qt::MouseButton button;
        QPoint at;  // in the window
        bool toMapWidget;  // sent straight to the map widget, as a test may
        int reachesAfter;
    } cases[] = {
        {"right on the map", Qt::RightButton, onMap, false, 0},
        {"right near the map's corner", Qt::RightButton, map.topLeft() + QPoint(2, 2), false, 0},
        {"right on the map widget itself", Qt::RightButton, onMap, true, 0},
        {"left on the status bar", Qt::LeftButton, onStatusBar, false, 1},
        {"right on the status bar", Qt::RightButton, onStatusBar, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PressCount reached;
        main.Image1->installEventFilter(&reached);
        main.StatusBar1->installEventFilter(&reached);
        int reachedDuring = -1;
        const bool polled = redrawWith([&] {
            if (c.toMapWidget) {
                const QPoint at = main.Image1->mapFrom(&main, c.at);
                QTest::mousePress(main.Image1, c.button, Qt::NoModifier, at);
                QTest::mouseRelease(main.Image1, c.button, Qt::NoModifier, at);
            } else {
                QTest::mousePress(window, c.button, Qt::NoModifier, c.at);
                QTest::mouseRelease(window, c.button, Qt::NoModifier, c.at);
            }
            reachedDuring = reached.presses;
        });
        QCoreApplication::processEvents();
        main.Image1->removeEventFilter(&reached);
        main.StatusBar1->removeEventFilter(&reached);
        ASSERT_TRUE(polled);
        EXPECT_EQ(reachedDuring, 0);  // held back while the redraw runs
        EXPECT_EQ(reached.presses, c.reachesAfter);
        EXPECT_LT(redrawDrawnCount, allDrawn);
        EXPECT_FALSE(abortRedraw);
        EXPECT_FALSE(modalBusy);
    }
}

// A map of many long lines across the view, smoothed: the lines are
// painted in batches on threads of their own while the window goes on.
class LongLinesRedraw : public MapRedraw {
protected:
    static constexpr int lineCount = 4000;
    static constexpr int verticesPerLine = 10;

    TTyxMainForm &formWithLongLines()
    {
        TTyxMainForm &main = shownForm();
        clearPktList();
        clearTxtList();
        antiAliasLines = true;
        showPointMarks = false;
        QRandomGenerator random(85);
        lines.assign(lineCount, {});
        int number = 0;
        for (auto &line : lines)
            for (int k = 0; k < verticesPerLine; ++k)
                line.push_back(qeltest::appendPoint(QString::number(++number),
                                                    k + 1 == verticesPerLine ? QStringLiteral("K1.9")
                                                                             : QStringLiteral("K1.1"),
                                                    100 + random.bounded(400.0), 200 + random.bounded(300.0)));
        zoomAll(false);
        return main;
    }

    // The lines painted one after the other straight onto the background,
    // each through the pixels the redraw gave its vertices, with the pen of
    // their code (its colour, the standard width times its own, its style).
    QImage linesPaintedInOrder(const QSize &size) const
    {
        QImage want(size, QImage::Format_RGB32);
        want.fill(getColorPlain(bgColorNr));
        const table_type &row = kodeTab[std::size_t(lines.front().front()->codeTableIdx)];
        const int width = standardPenWidth() * (showLineWidths ? row.lineWidth1 : 1);
        const Qt::PenStyle style = showLineTypes ? getPenStyle(row.lineStyle1) : Qt::SolidLine;
        TEZLine pen;
        for (const auto &line : lines) {
            std::vector<QPoint> pixels;
            for (const punkttype *p : line)
                if (pixels.empty() || pixels.back() != QPoint(p->xs, p->ys))
                    pixels.emplace_back(p->xs, p->ys);
            // Each line starts its dashes afresh.
            pen.SetProp(getColor(row.lineColor1), width, 1.0, 0.0, true, false, style, RasterPenMode::pmCopy);
            pen.PolyLine(pixels, &want);
        }
        return want;
    }

    // The first pixels where two pictures differ, for the failure message.
    static std::string differences(const QImage &got, const QImage &want)
    {
        std::string out;
        int n = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                if (got.pixel(x, y) != want.pixel(x, y) && n++ < 6)
                    out += "(" + std::to_string(x) + "," + std::to_string(y) + ") " +
                           QString::number(got.pixel(x, y), 16).toStdString() + " not " +
                           QString::number(want.pixel(x, y), 16).toStdString() + "; ";
        return out + std::to_string(n) + " differ";
    }

    std::vector<std::vector<punkttype *>> lines;
};

TEST_F(LongLinesRedraw, TheWindowAnswersWhileTheMapIsDrawnAndTheMapIsThatOfPaintingInOrder)
{
    TTyxMainForm &main = formWithLongLines();
    // A timer of the window's own: its ticks during the redraw are events
    // the window handled while the map was drawn.
    int ticksWhileDrawing = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] { ticksWhileDrawing += modalBusy ? 1 : 0; });
    tick.start();
    main.redrawMap();
    tick.stop();
    EXPECT_GT(ticksWhileDrawing, 0);
    EXPECT_FALSE(main.mapUnfinished);
    EXPECT_EQ(redrawDrawnCount, lineCount * verticesPerLine);
    ASSERT_EQ(main.Bitmap.size(), main.Image1->size());
    const QImage want = linesPaintedInOrder(main.Bitmap.size());
    const QImage got = main.Bitmap.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(got, want) << differences(got, want);
    EXPECT_EQ(main.Image1->picture().convertToFormat(QImage::Format_RGB32), got);
}

// A close of the window asked for while the map is drawn (the window
// system's close button) waits until the redraw has stopped: closing clears
// the document the redraw is reading.
TEST_F(LongLinesRedraw, ACloseWhileTheMapIsDrawnWaitsUntilTheRedrawHasStopped)
{
    TTyxMainForm &main = formWithLongLines();
    dataChanged = false;
    struct CloseSeen : QObject {
        int whileDrawing = 0;
        int after = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                ++(modalBusy ? whileDrawing : after);
            return false;
        }
    } seen;
    main.installEventFilter(&seen);
    SlowStatusPaint slow;
    main.StatusBar1->installEventFilter(&slow);
    bool askedWhileDrawing = false;
    QTimer::singleShot(0, &main, [&] {
        askedWhileDrawing = modalBusy;
        main.close();
    });
    main.redrawMap();
    main.StatusBar1->removeEventFilter(&slow);
    EXPECT_TRUE(askedWhileDrawing);
    EXPECT_LT(redrawDrawnCount, lineCount * verticesPerLine) << "the close stops the redraw";
    EXPECT_EQ(seen.whileDrawing, 0) << "the window closed while the redraw read the document";
    EXPECT_TRUE(main.isVisible());
    QCoreApplication::processEvents();
    main.removeEventFilter(&seen);
    EXPECT_EQ(seen.after, 1);
    EXPECT_FALSE(main.isVisible()) << "the close is carried out once the redraw has stopped";
}

// Keys while the map is drawn: Esc stops the redraw and goes no further;
// any other key stops it too and reaches the window once it has stopped,
// and the map is drawn again, in full, when the window is idle.
// A long redraw says in the status line how far it is and how it is
// stopped, as it goes; at its end the line says what it said before.
TEST_F(LongLinesRedraw, TheStatusLineShowsHowFarTheRedrawIsAndHowToStopIt)
{
    TTyxMainForm &main = formWithLongLines();
    QLabel *panel = main.statusPanels[0];
    ASSERT_NE(panel, nullptr);
    // The texts of the panel as it was painted while the map was drawn.
    struct PaintedTexts : QObject {
        QLabel *label = nullptr;
        QStringList texts;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != label->text()))
                texts << label->text();
            return false;
        }
    } painted;
    painted.label = panel;
    panel->installEventFilter(&painted);
    main.redrawMap();
    panel->removeEventFilter(&painted);
    ASSERT_EQ(redrawDrawnCount, lineCount * verticesPerLine) << "drawn whole";
    QStringList progress;
    for (const QString &text : painted.texts)
        if (text.contains(QLatin1Char('%')))
            progress << text;
    ASSERT_GE(progress.size(), 2) << painted.texts.join(QStringLiteral(" | ")).toStdString();
    // Each whole in the panel at its width, at 100 % too.
    const int room = panel->sizeHint().width() - (panel->width() - panel->contentsRect().width());
    const auto shownWhole = [&](const QString &text) {
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    };
    for (const QString &text : progress) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("Vent ... ")) &&
                    text.endsWith(QStringLiteral(" % - Esc eller højreklik afbryder")))
            << text.toStdString();
        shownWhole(text);
    }
    QString atTheEnd = progress.last();
    shownWhole(atTheEnd.replace(QRegularExpression(QStringLiteral("\\d+ %")), QStringLiteral("100 %")));
    // The share grows.
    const auto percent = [](const QString &text) { return text.section(QLatin1Char(' '), 2, 2).toInt(); };
    EXPECT_LT(percent(progress.first()), percent(progress.last()));
    EXPECT_FALSE(panel->text().contains(QStringLiteral("Vent")));
}

TEST_F(LongLinesRedraw, EscStopsTheRedrawAnotherKeyStopsItAndIsHandedOn)
{
    TTyxMainForm &main = formWithLongLines();
    const struct {
        const char *what;
        Qt::Key key;
        int reachesAfter;
        bool drawnAgain;
    } cases[] = {
        {"Esc", Qt::Key_Escape, 0, false},
        {"Shift", Qt::Key_Shift, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        struct KeyCount : QObject {
            int keys = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                keys += event->type() == QEvent::KeyPress ? 1 : 0;
                return false;
            }
        } reached;
        main.installEventFilter(&reached);
        // The first poll comes while the points are still gone through.
        SlowStatusPaint slow;
        main.StatusBar1->installEventFilter(&slow);
        bool pressedWhileDrawing = false;
        QTimer::singleShot(0, &main, [&] {
            pressedWhileDrawing = modalBusy;
            QTest::keyPress(&main, c.key);
        });
        main.redrawMap();
        main.StatusBar1->removeEventFilter(&slow);
        EXPECT_TRUE(pressedWhileDrawing);
        EXPECT_LT(redrawDrawnCount, lineCount * verticesPerLine) << "stopped";
        EXPECT_EQ(reached.keys, 0) << "nothing reaches the window while it draws";
        QCoreApplication::processEvents();
        main.removeEventFilter(&reached);
        EXPECT_EQ(reached.keys, c.reachesAfter);
        EXPECT_EQ(main.mapUnfinished, c.drawnAgain);
        if (c.drawnAgain) {
            main.Timer2Timer();
            EXPECT_FALSE(main.mapUnfinished);
            EXPECT_EQ(redrawDrawnCount, lineCount * verticesPerLine);
            const QImage want = linesPaintedInOrder(main.Bitmap.size());
            const QImage got = main.Bitmap.convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(got, want) << differences(got, want);
        }
        EXPECT_FALSE(abortRedraw);
        EXPECT_FALSE(modalBusy);
    }
}

// A pan of a map that takes long to draw: the picture shown is moved at
// once to the new view and stays while the new map is drawn; a key then
// stops the drawing and is handed on once it has stopped, the window
// going on showing the moved picture (not the unfinished map); the map
// drawn again when the window is idle is whole, that of painting in order.
TEST_F(LongLinesRedraw, APanShowsTheLastPictureMovedUntilTheNewMapIsWhole)
{
    TTyxMainForm &main = formWithLongLines();
    main.redrawMap();
    ASSERT_FALSE(main.mapUnfinished);
    const QImage before = main.Image1->picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), main.Image1->size());
    // The view moved by so many pixels' worth of map units: a map position
    // lies (xmax - x) x pixels per unit from the left, so the map moves
    // right by that many pixels, the background coming in on the left.
    constexpr int shift = 40;
    view_type &v = curView();
    const double d = shift * (v.xmax - v.xmin) / viewPixW;
    v.xmin += d;
    v.xmax += d;
    QImage moved(before.size(), QImage::Format_RGB32);
    moved.fill(getColorPlain(bgColorNr));
    for (int y = 0; y < before.height(); ++y)
        for (int x = shift; x < before.width(); ++x)
            moved.setPixel(x, y, before.pixel(x - shift, y));

    struct KeyCount : QObject {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            keys += event->type() == QEvent::KeyPress ? 1 : 0;
            return false;
        }
    } reached;
    main.installEventFilter(&reached);
    SlowStatusPaint slow;
    main.StatusBar1->installEventFilter(&slow);
    QImage shownWhileDrawing;
    QTimer::singleShot(0, &main, [&] {
        if (!modalBusy)
            return;
        shownWhileDrawing = main.Image1->picture().convertToFormat(QImage::Format_RGB32);
        QTest::keyPress(&main, Qt::Key_Shift);
    });
    main.redrawMap();
    main.StatusBar1->removeEventFilter(&slow);
    EXPECT_EQ(reached.keys, 0) << "nothing reaches the window while it draws";
    ASSERT_FALSE(shownWhileDrawing.isNull()) << "the window answered while the map was drawn";
    EXPECT_EQ(shownWhileDrawing, moved) << differences(shownWhileDrawing, moved);
    EXPECT_LT(redrawDrawnCount, lineCount * verticesPerLine) << "the key stopped the drawing";
    EXPECT_TRUE(main.mapUnfinished);
    const QImage shownAfterStop = main.Image1->picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shownAfterStop, moved) << differences(shownAfterStop, moved);
    QCoreApplication::processEvents();
    main.removeEventFilter(&reached);
    EXPECT_EQ(reached.keys, 1) << "the key is handed on";

    main.Timer2Timer();
    EXPECT_FALSE(main.mapUnfinished);
    EXPECT_EQ(redrawDrawnCount, lineCount * verticesPerLine);
    const QImage want = linesPaintedInOrder(main.Bitmap.size());
    const QImage got = main.Bitmap.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(got, want) << differences(got, want);
    EXPECT_EQ(main.Image1->picture().convertToFormat(QImage::Format_RGB32), got);
}

}  // namespace
