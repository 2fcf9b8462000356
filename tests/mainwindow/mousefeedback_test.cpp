/*
 * Sends mouse moves to the map image of a real main window and checks what they leave behind:
 * figures and crosshair on the overlay, a status panel text, the band's remembered points, the pan
 * offset and the hover timer. The set-up draws the map once and keeps the shown picture, the
 * bitmap and the redraw count as references. The tests set the global command state, and where
 * needed the pick step and anchor, before the move, because the handler reads them when the event
 * arrives. They then compare a grab, which includes the overlay, with the reference picture, which
 * does not.
 */
#include "support/mainwindowfixture.h"

#include "core/colors.h"
#include "engine/coordtexts.h"
#include "engine/geoconversion.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "commands/drawing/drawingband.h"
#include "mainwindow/commandfeedback.h"
#include "mainwindow/coordreadout.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/mousefeedback.h"
#include "mainwindow/mousestate.h"
#include "params/zupopar.h"
#include "render/gridlock.h"

#include <QMouseEvent>
#include <QTest>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <cmath>

namespace {

// The main window with its map drawn at 800 x 600, the map as shown and the
// map bitmap kept to compare with, and mouse moves sent to the map image
// as the window system sends them.
class MouseFeedback : public qeltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        TTyxMainForm &main = createForm();
        main.resize(800, 600);
        main.show();
        QCoreApplication::processEvents();
        main.formResized = false;
        main.Image1->show();
        main.redrawMap();
        // With the timer stopped and hover disallowed, moves start no hover work; tests that need
        // it switch it on themselves.
        main.Timer1->stop();
        hoverAllowed = false;
        // The references are taken after the redraw above, so they hold the finished map, and that
        // redraw is already in the count.
        map = main.Image1->picture().convertToFormat(QImage::Format_RGB32);
        bitmap = main.Bitmap;
        redrawsBefore = redraws();
        // Bands in a colour the map does not use, so that they stand out.
        QSet<QRgb> used;
        // Every pixel is collected, so the colour chosen below occurs nowhere in the map and a
        // single matching pixel proves that the overlay drew it.
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                used.insert(map.pixel(x, y));
        highlightColor = 0;
        while (used.contains(highlight()))
            ++highlightColor;
        // The search takes the lowest colour number the map does not use; a result of 22 or more
        // fails the set-up.
        ASSERT_LT(highlightColor, 22);
        // The tests probe pixels as far out as x = 400 and y = 400 and place a pick at x = 500, so
        // a smaller map would leave them outside the image.
        ASSERT_GT(map.width(), 500);
        ASSERT_GT(map.height(), 420);
    }

    TTyxMainForm &window() { return *form; }
    // Dereferences the lookup directly, so the map image must already have its overlay.
    TMapOverlay &overlay() { return *TMapOverlay::of(form->Image1); }

    // Counts the trace entries equal to this text. The number includes the set-up's redraw, so
    // only the difference from redrawsBefore tells whether another one ran.
    int redraws() const { return int(trace().count(QStringLiteral("Plotpunkter slut"))); }

    void move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event carries no pressed button, not even in the drag tests: there the pan flag or
        // the pick step says that a drag is on. sendEvent returns after the handler has run, so
        // results can be checked straight after a move.
        QMouseEvent event(QEvent::MouseMove, QPointF(at), form->Image1->mapToGlobal(QPointF(at)), Qt::NoButton,
                          Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(form->Image1, &event);
    }

    // What the map image shows now, the overlay included.
    QImage shown() const { return form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Reads the kept copy, not the current picture. A test that redraws the map must renew the
    // copy before it uses this again.
    QRgb mapAt(QPoint p) const { return map.pixel(p); }
    // The alpha bits are forced on because the RGB32 images compared with it have alpha 0xFF in
    // each pixel.
    static QRgb highlight() { return getColor(highlightColor) | 0xFF000000u; }

    // True when a pixel of the 3 x 3 square about p has the colour.
    static bool near(const QImage &image, QPoint p, QRgb colour)
    {
        // One pixel of slack in each direction takes up rounding in how sloping lines and arcs are
        // drawn; the validity check lets p lie on the image's edge.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(p + QPoint(dx, dy)) && image.pixel(p + QPoint(dx, dy)) == colour)
                    return true;
        return false;
    }

    // The feedback drew on the overlay only: the map bitmap and the shown
    // map are as the redraw left them, and no redraw ran.
    void expectMapUntouched()
    {
        EXPECT_EQ(form->Bitmap, bitmap);
        EXPECT_EQ(form->Image1->picture().convertToFormat(QImage::Format_RGB32), map);
        EXPECT_EQ(redraws(), redrawsBefore);
    }

    // A vertex of the work line at the map position of a pixel; returns the
    // pixel the vertex has.
    static QPoint addWorkVertexAt(QPoint px)
    {
        // Going from pixel to map position and back can round to a neighbouring pixel. Callers
        // should therefore use the returned pixel as the anchor, not the one they asked for.
        double x = 0, y = 0;
        screenToWorld(px.x(), px.y(), x, y);
        addWorkPkt(QStringLiteral("1"), x, y, 0);
        int vx = 0, vy = 0;
        worldToScreen(x, y, vx, vy);
        return {vx, vy};
    }

    // A drawing of the kind in state 2, as the drawing commands register it.
    void startDrawing(int kind)
    {
        // Kept in the fixture because the handler reads it at each move, after this method has
        // returned. Calling the method again thus changes the kind of band.
        drawingKind = kind;
        runningCommand.new_type = kind;  // the drawing commands' own row draws the band of new_type
        // Registered for any sub-state, so it also covers the noSubState set below. The handler
        // captures the fixture and must not be called after the fixture is gone.
        form->commandTable.rowFor(drawState, anySubState).mouseMove = [this](int x, int y, Qt::KeyboardModifiers modifiers) {
            drawingRubberBand(form->commandContext(), drawingKind, x, y, modifiers);
        };
        runningCommand.cmdState = drawState;
        runningCommand.cmdSubState = noSubState;
    }

    QImage map;
    QImage bitmap;
    int redrawsBefore = 0;
    int drawingKind = 0;
};

// The channels of red laid over the map pixel with opacity 50 of 255.
void expectRedBlend(QRgb got, QRgb under)
{
    // Over a white pixel this wants (255, 205, 205): red stays full, while green and blue keep 205
    // of 255. The tolerance of 2 takes up rounding in the blending.
    const double a = pickRectOpacity / 255.0;
    EXPECT_NEAR(qRed(got), 255 * a + qRed(under) * (1 - a), 2.0);
    EXPECT_NEAR(qGreen(got), qGreen(under) * (1 - a), 2.0);
    EXPECT_NEAR(qBlue(got), qBlue(under) * (1 - a), 2.0);
}

TEST_F(MouseFeedback, RectanglePickLaysTranslucentRedOverTheMapWithoutRedrawing)
{
    // The rectangle needs all of this: the state, a sub-state that picks a rectangle, step 2 for
    // the second corner, and an anchor for the first.
    runningCommand.cmdState = rectangleState;
    runningCommand.cmdSubState = rectangleSub::zoomWindow;
    setNextPick(2);
    band().anchorPx = QPoint(100, 100);
    move(QPoint(200, 160));

    // Left and top edge at the anchor; width and height the differences.
    const QImage image = shown();
    // From (100, 100) to (200, 160) the rectangle is 100 wide and 60 high. It covers x 100 to 199
    // and y 100 to 159, so (199, 159) is its last pixel and the cursor's own column and row stay
    // outside.
    for (QPoint inside : {QPoint(100, 100), QPoint(150, 130), QPoint(199, 159)}) {
        SCOPED_TRACE(testing::Message() << inside.x() << "," << inside.y());
        expectRedBlend(image.pixel(inside), mapAt(inside));
    }
    for (QPoint outside : {QPoint(99, 130), QPoint(200, 130), QPoint(150, 160), QPoint(150, 99), QPoint(300, 300)})
        EXPECT_EQ(image.pixel(outside), mapAt(outside)) << outside.x() << "," << outside.y();
    EXPECT_EQ(band().lastMousePx, QPoint(200, 160));
    expectMapUntouched();

    // The rectangle follows the mouse, also up and left of the anchor.
    move(QPoint(40, 70));
    const QImage after = shown();
    // The rectangle now spans (40, 70) to (100, 100). The earlier inside point must be plain map
    // again, which shows that the old rectangle was replaced and not added to.
    EXPECT_EQ(after.pixel(150, 130), mapAt({150, 130}));
    expectRedBlend(after.pixel(60, 80), mapAt({60, 80}));
    // Each move hands the previous mouse position on to lastx and lasty before storing the new one
    // in lastMousePx.
    EXPECT_EQ(QPoint(band().lastx, band().lasty), QPoint(200, 160));
    expectMapUntouched();
}

TEST_F(MouseFeedback, RectangleShowsOnlyWhileTheSecondCornerIsPending)
{
    struct Case {
        int subState, step;
        bool shown;
    };
    // The two shown cases come first, so the third must also remove the rectangle the second left
    // on the overlay. Step 1 has no first corner yet and shows nothing.
    const Case cases[] = {{rectangleSub::zoomWindow, 2, true},
                          {rectangleSub::box, 2, true},
                          {rectangleSub::viewRotation, 2, false},
                          {rectangleSub::zoomWindow, 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "1/" << c.subState << " step " << c.step);
        runningCommand.cmdState = rectangleState;
        runningCommand.cmdSubState = c.subState;
        setNextPick(c.step);
        band().anchorPx = QPoint(100, 100);
        move(QPoint(200, 160));
        EXPECT_EQ(shown().pixel(150, 130) != mapAt({150, 130}), c.shown);
    }
}

TEST_F(MouseFeedback, NetWindowShowsARedOutline)
{
    for (int subState : {pickSub::coordinateGrid, pickSub::picturePlacement}) {
        SCOPED_TRACE(subState);
        runningCommand.cmdState = pickState;
        runningCommand.cmdSubState = subState;
        setNextPick(2);
        band().anchorPx = QPoint(100, 100);
        move(QPoint(200, 160));
        const QImage image = shown();
        const QRgb red = qRgb(255, 0, 0);
        // The outline runs on the same outermost pixels as the filled rectangle, x 100 and 199, y
        // 100 and 159, but the middle stays plain map.
        for (QPoint edge : {QPoint(100, 130), QPoint(199, 130), QPoint(150, 100), QPoint(150, 159)})
            EXPECT_EQ(image.pixel(edge), red) << edge.x() << "," << edge.y();
        for (QPoint off : {QPoint(150, 130), QPoint(201, 130), QPoint(150, 161)})
            EXPECT_EQ(image.pixel(off), mapAt(off)) << off.x() << "," << off.y();
        expectMapUntouched();
    }
}

TEST_F(MouseFeedback, DrawingRubberBandFollowsTheMouseAndTheOldOneDisappears)
{
    ASSERT_NE(mapAt({200, 300}), highlight());
    ASSERT_NE(mapAt({100, 400}), highlight());
    startDrawing(2);
    band().anchorPx = addWorkVertexAt(QPoint(100, 300));

    // The cursor is put on the anchor's own row, so the band is horizontal and passes x = 200
    // whatever rounding the vertex had.
    move(QPoint(300, band().anchorPx.y()));
    EXPECT_TRUE(near(shown(), QPoint(200, band().anchorPx.y()), highlight()));

    move(QPoint(band().anchorPx.x(), 450));
    const QImage image = shown();
    // The band is now vertical at the anchor's column; the halfway point of the old one must show
    // the map again.
    EXPECT_EQ(image.pixel(200, band().anchorPx.y()), mapAt({200, band().anchorPx.y()}));
    EXPECT_TRUE(near(image, QPoint(band().anchorPx.x(), 400), highlight()));
    EXPECT_EQ(band().lastMousePx, QPoint(band().anchorPx.x(), 450));
    EXPECT_EQ(band().lastx, 300);
    expectMapUntouched();
}

TEST_F(MouseFeedback, DrawingBandByKind)
{
    // Two vertices at A (200, 300) and B (400, 300) and the cursor at
    // C (300, 200): the circle through them has its centre at (300, 300) and
    // radius 100. The arc runs from A through B to C, so it passes the
    // bottom of the circle and leaves out its upper left quarter.
    struct Case {
        int kind, vertices;
        bool band;        // a line from the last vertex to the cursor
        bool arc;         // the circle's bottom
        bool fullCircle;  // the circle's upper left quarter
        bool leg;         // the leg between the two vertices stays in view
    };
    const Case cases[] = {
        {1, 1, false, false, false, false},  // lone points show no band
        {2, 0, false, false, false, false},  // nothing before the first vertex
        {2, 1, true, false, false, false},   {6, 2, true, false, false, true},
        {4, 1, false, false, false, false},  // circles and arcs wait for two vertices
        {4, 2, false, true, true, false},    {7, 2, false, true, false, false},
    };
    // With centre (300, 300) and radius 100 the bottom lies at (300, 400). The upper left probe is
    // 100 / sqrt(2), about 71, pixels away from the centre on both axes, which gives (229, 229).
    const QPoint cursor(300, 200), bottom(300, 400), upperLeft(229, 229), legMiddle(300, 300);
    for (QPoint probe : {QPoint(250, 250), QPoint(350, 250), cursor, bottom, upperLeft, legMiddle})
        ASSERT_FALSE(near(map, probe, highlight()));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.vertices << " vertices");
        // Vertices and figures would otherwise pile up from case to case, and a case that expects
        // no band would find the previous one.
        clearWorkLine();
        overlay().clearFigures();
        startDrawing(c.kind);
        const QPoint vertices[2] = {QPoint(200, 300), QPoint(400, 300)};
        for (int i = 0; i < c.vertices; ++i)
            band().anchorPx = addWorkVertexAt(vertices[i]);
        move(cursor);
        const QImage image = shown();
        // Halfway from the last vertex to the cursor.
        const QPoint half = (band().anchorPx + cursor) / 2;
        EXPECT_EQ(near(image, half, highlight()), c.band);
        // The circle passes through the cursor, so this pixel is coloured by an arc as well as by
        // a straight band.
        EXPECT_EQ(near(image, cursor, highlight()), c.band || c.arc);
        EXPECT_EQ(near(image, bottom, highlight()), c.arc);
        EXPECT_EQ(near(image, upperLeft, highlight()), c.fullCircle);
        // The leg's middle is also the circle's centre, which neither the circle nor the arc
        // touches. Only the kind that keeps its earlier leg colours it.
        EXPECT_EQ(near(image, legMiddle, highlight()), c.leg);
        expectMapUntouched();
    }
}

TEST_F(MouseFeedback, NewVertexOnALineShowsLinesFromBothEnds)
{
    // This kind takes its ends from the two picks, not from the work line, so no vertex is added.
    // The probes are the midpoints of the two lines that meet at the cursor (300, 200).
    startDrawing(11);
    band().pick1Px = QPoint(100, 300);
    band().pick2Px = QPoint(500, 300);
    move(QPoint(300, 200));
    const QImage image = shown();
    EXPECT_TRUE(near(image, QPoint(200, 250), highlight()));
    EXPECT_TRUE(near(image, QPoint(400, 250), highlight()));
    EXPECT_TRUE(runningCommand.drawingOpen);
}

TEST_F(MouseFeedback, CtrlAlignsTheBandToTheLastVertex)
{
    startDrawing(2);
    band().anchorPx = addWorkVertexAt(QPoint(100, 300));
    const QPoint a = band().anchorPx;
    // The cursor is 20 pixels below the anchor and 200 to its right. Only the vertical distance is
    // small enough to align, so the band ends at the anchor's height with its x unchanged.
    move(a + QPoint(200, 20), Qt::ControlModifier);
    EXPECT_EQ(band().lastMousePx, a + QPoint(200, 0));
    EXPECT_TRUE(near(shown(), a + QPoint(150, 0), highlight()));
    // The same position without Ctrl stays as it is, so the alignment depends on the modifier of
    // each move and leaves nothing behind.
    move(a + QPoint(200, 20));
    EXPECT_EQ(band().lastMousePx, a + QPoint(200, 20));
}

TEST(AlignToAnchor, AxesWithinFortyPixelsTakeTheAnchors)
{
    struct Case {
        QPoint cursor, want;
    };
    // Each axis is judged by itself and the limit is exclusive: 39 pixels away takes the anchor's
    // value, 40 keeps the cursor's. So (140, 120) keeps its x and gives up its y, and (130, 300)
    // does the reverse.
    const QPoint anchor(100, 100);
    const Case cases[] = {
        {{139, 61}, {100, 100}},  {{140, 120}, {140, 100}}, {{60, 160}, {60, 160}},
        {{130, 300}, {100, 300}}, {{100, 100}, {100, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(alignToAnchor(c.cursor, anchor), c.want) << c.cursor.x() << "," << c.cursor.y();
}

TEST_F(MouseFeedback, WorkLineBandRunsFromTheLastVertex)
{
    // The polygon selection draws its polygon on the work line.
    runningCommand.cmdState = measureState;
    runningCommand.cmdSubState = measureSub::selectInPolygon;
    // With an empty work line there is no vertex to start from, so no band appears and the drawing
    // does not count as open.
    move(QPoint(300, 300));
    EXPECT_FALSE(overlay().hasFigures());
    EXPECT_FALSE(runningCommand.drawingOpen);

    // Two vertices, so that a band from the first one would be noticed. The handler itself must
    // set the anchor to the last vertex, as this test never assigns it.
    addWorkVertexAt(QPoint(50, 50));
    const QPoint last = addWorkVertexAt(QPoint(100, 300));
    move(QPoint(300, last.y()));
    EXPECT_EQ(band().anchorPx, last);
    EXPECT_TRUE(near(shown(), QPoint(200, last.y()), highlight()));
    EXPECT_TRUE(runningCommand.drawingOpen);
    expectMapUntouched();
}

TEST_F(MouseFeedback, CrosshairSpansTheImageAndHidesTheCursor)
{
    crossHairOn = true;
    const int w = map.width(), h = map.height();
    // Where the two lines will meet the image's four edges; none of these pixels may have the
    // crosshair's colour beforehand.
    for (QPoint p : {QPoint(0, 77), QPoint(w - 1, 77), QPoint(123, 0), QPoint(123, h - 1)})
        ASSERT_NE(mapAt(p), highlight());
    move(QPoint(123, 77));
    QImage image = shown();
    for (QPoint p : {QPoint(0, 77), QPoint(w - 1, 77), QPoint(123, 0), QPoint(123, h - 1), QPoint(123, 77)})
        EXPECT_EQ(image.pixel(p), highlight()) << p.x() << "," << p.y();
    // Diagonally next to the crossing, this pixel is on neither line, which shows that the lines
    // are a single pixel wide there.
    EXPECT_EQ(image.pixel(124, 78), mapAt({124, 78}));
    EXPECT_EQ(window().Image1->cursor().shape(), Qt::BlankCursor);

    move(QPoint(300, 200));
    image = shown();
    // The ends of the old lines show the map again, so a move replaces the crosshair.
    EXPECT_EQ(image.pixel(0, 77), mapAt({0, 77}));
    EXPECT_EQ(image.pixel(123, 0), mapAt({123, 0}));
    EXPECT_EQ(image.pixel(0, 200), highlight());
    expectMapUntouched();

    // Switched off: the lines go and the cursor comes back.
    crossHairOn = false;
    move(QPoint(310, 210));
    EXPECT_EQ(shown().pixel(0, 200), mapAt({0, 200}));
    EXPECT_NE(window().Image1->cursor().shape(), Qt::BlankCursor);
}

TEST_F(MouseFeedback, CrosshairJumpsFromGridNodeToGridNode)
{
    crossHairOn = true;
    gridSnap = QStringLiteral("J");
    // Nodes (a tenth of the grid distance apart) about 20 pixels apart.
    gridDist = 10 * 20 / scaleX;
    int seen = 0;
    for (QPoint raw : {QPoint(201, 203), QPoint(205, 207), QPoint(213, 209)}) {
        int x = raw.x(), y = raw.y();
        // Moves x and y to the node in place, which gives the row and column the crosshair must
        // have for the raw position.
        netlock(x, y);
        seen += QPoint(x, y) != raw ? 1 : 0;
        move(raw);
        const QImage image = shown();
        EXPECT_EQ(image.pixel(0, y), highlight()) << raw.x() << "," << raw.y();
        EXPECT_EQ(image.pixel(x, 0), highlight()) << raw.x() << "," << raw.y();
    }
    // At least one point must have been moved by the grid; otherwise the loop would pass just as
    // well with a crosshair that ignores it.
    EXPECT_GT(seen, 0);
}

TEST_F(MouseFeedback, ShiftDragMovesTheMapImageAndNothingElse)
{
    // The drag is set up by hand as begun at (100, 100). The offset is the mouse position minus
    // this start: (130, 90) gives (30, -10).
    mouse.panActive = true;
    mouse.rectX1 = 100;
    mouse.rectY1 = 100;
    // Hover and crosshair are switched on so that their absence after the move is the drag's doing
    // and not that of a setting.
    hoverAllowed = true;
    crossHairOn = true;
    // A marker text: if it is still there after the move, the coordinate readout was skipped.
    window().wr_coord(QStringLiteral("før"));
    const QPoint before = window().Image1->pos();
    const QPoint bandEnd = band().lastMousePx;

    move(QPoint(130, 90), Qt::ShiftModifier);
    // The map is shown moved; the widget stays in its place.
    EXPECT_EQ(window().Image1->panOffset(), QPoint(30, -10));
    EXPECT_EQ(window().Image1->pos(), before);
    EXPECT_EQ(QPoint(mouse.mouseX, mouse.mouseY), QPoint(130, 90));
    EXPECT_EQ(window().statusPanelText(2), QStringLiteral("før"));
    EXPECT_EQ(band().lastMousePx, bandEnd);
    EXPECT_FALSE(overlay().crosshairShown());
    EXPECT_FALSE(window().Timer1->isActive());
    expectMapUntouched();

    // Without Shift the move is an ordinary one.
    move(QPoint(130, 90));
    // The pan flag is still set, but without Shift the offset stays put. The new panel text and
    // the running timer show that the move took the ordinary path.
    EXPECT_EQ(window().Image1->panOffset(), QPoint(30, -10));
    EXPECT_NE(window().statusPanelText(2), QStringLiteral("før"));
    EXPECT_TRUE(window().Timer1->isActive());
}

TEST_F(MouseFeedback, PanStateDragsWhileTheButtonIsDown)
{
    runningCommand.cmdState = dragState;
    runningCommand.cmdSubState = dragSub::pan;
    // Step 1 waits for the press, so the first move must not shift the map.
    setNextPick(1);
    move(QPoint(150, 120));
    EXPECT_EQ(window().Image1->panOffset(), QPoint(0, 0));
    // The press starts the drag there.
    QTest::mousePress(window().Image1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The press moves the pick on to step 2 and fixes the start at (100, 100), from which (150,
    // 120) gives the offset (50, 20).
    EXPECT_EQ(nextPick(), 2);
    move(QPoint(150, 120));
    EXPECT_EQ(window().Image1->panOffset(), QPoint(50, 20));
}

TEST_F(MouseFeedback, IdleStateKeepsTheBandEnds)
{
    ASSERT_EQ(runningCommand.cmdState, idleState);
    move(QPoint(10, 20));
    move(QPoint(30, 40));
    // The positions are recorded even though idle draws nothing: after two moves the newest is in
    // lastMousePx and the one before in lastx and lasty.
    EXPECT_EQ(band().lastMousePx, QPoint(30, 40));
    EXPECT_EQ(QPoint(band().lastx, band().lasty), QPoint(10, 20));
    EXPECT_FALSE(overlay().hasFigures());
}

TEST_F(MouseFeedback, CoordinateReadoutShowsTheMapPositionInTheAxisOrder)
{
    struct Case {
        const char *order;
        // Which map coordinate each part shows: 'x', 'y', or negated 'X'.
        char first, second;
    };
    const Case cases[] = {{"NW", 'y', 'x'}, {"NE", 'y', 'X'}, {"EN", 'X', 'y'}};
    const QPoint at(321, 123);
    double x = 0, y = 0;
    screenToWorld(at.x(), at.y(), x, y);
    defaultZ = 12.3456;
    curView().rot = 30.2;
    // The height 12.3456 is rounded to 12.346 and the rotation 30.2 to a whole 30. The two
    // captures are the coordinates, each with three decimals.
    const QRegularExpression layout(
        QStringLiteral(R"(^\[(-?\d+\.\d{3}) , (-?\d+\.\d{3}) , 12\.346\]\[V=30\]$)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        move(at);
        const QString text = window().statusPanelText(2);
        const QRegularExpressionMatch match = layout.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        // Internal x is the easting negated, so an order with E shows -x and one with W shows x
        // itself.
        auto value = [&](char part) { return part == 'x' ? x : part == 'y' ? y : -x; };
        // Rounding to three decimals is off by at most 0.0005; the rest of the tolerance is for
        // floating point.
        EXPECT_NEAR(match.captured(1).toDouble(), value(c.first), 0.0006);
        EXPECT_NEAR(match.captured(2).toDouble(), value(c.second), 0.0006);
    }
    // Not traced: the readout floods no log.
    EXPECT_FALSE(trace().join(QLatin1Char('\n')).contains(QStringLiteral("[V=30]")));
}

TEST_F(MouseFeedback, RectanglePickReadoutEndsWithItsSides)
{
    struct Case {
        int state, subState;
        const char *order;
        bool sides;
    };
    // The sides do not go with the drawn figure: the view rotation shows no rectangle but has
    // sides in its readout, while the picture placement shows an outline and has none.
    const Case cases[] = {{rectangleState, rectangleSub::selectWindow, "NW", true},
                          {rectangleState, rectangleSub::viewRotation, "NW", true},
                          {rectangleState, rectangleSub::selectWindow, "EN", true},
                          {pickState, pickSub::coordinateGrid, "NW", true},
                          {pickState, pickSub::picturePlacement, "NW", false},
                          {measureState, measureSub::selectInPolygon, "NW", false}};
    const QPoint anchor(100, 100), at(400, 160);
    double ax = 0, ay = 0, x = 0, y = 0;
    screenToWorld(anchor.x(), anchor.y(), ax, ay);
    screenToWorld(at.x(), at.y(), x, y);
    const QString width = QString::number(std::llround(std::abs(x - ax)));
    const QString height = QString::number(std::llround(std::abs(y - ay)));
    // The sides are 300 and 60 pixels long. They must also differ as whole metres, or the swapped
    // order under EN could not be told from the normal one.
    ASSERT_NE(width, height);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.subState << " " << c.order);
        axisOrder = QString::fromLatin1(c.order);
        runningCommand.cmdState = c.state;
        runningCommand.cmdSubState = c.subState;
        setNextPick(2);
        band().anchorPx = anchor;
        move(at);
        // The sides follow the axis order: EN puts the extent in y first, the other orders the
        // extent in x.
        const QString sides = QLatin1Char('[') + (axisOrder == QLatin1String("EN") ? height : width) +
                              QLatin1Char('x') + (axisOrder == QLatin1String("EN") ? width : height) +
                              QStringLiteral("m]");
        const QString text = window().statusPanelText(2);
        EXPECT_EQ(text.endsWith(sides), c.sides) << text.toStdString();
        // Where no sides are expected, this also rules out sides with other numbers, which the
        // comparison above would let through.
        EXPECT_EQ(text.endsWith(QStringLiteral("m]")), c.sides) << text.toStdString();
    }
}

TEST_F(MouseFeedback, PixelColourReadout)
{
    coordReadout = 2;
    const QPoint at(250, 180);
    move(at);
    // Read from the picture and not from a grab, so nothing on the overlay can affect the expected
    // colour.
    const QRgb pixel = window().Image1->picture().pixel(at);
    EXPECT_EQ(window().statusPanelText(2), QStringLiteral("[250 , 180][RGB=(%1,%2,%3)]")
                                               .arg(qRed(pixel))
                                               .arg(qGreen(pixel))
                                               .arg(qBlue(pixel)));
}

TEST_F(MouseFeedback, GeographicReadoutThroughTheTransformationLibrary)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
    coordReadout = 1;
    defaultZ = 12.5;
    // The view centred on easting 500000, northing 6200000 (internal x is
    // the easting negated).
    curView() = view_type{-500100.0, 6199900.0, -499900.0, 6200100.0, 0.0};
    // The conversions below work with the new view only after this update, so it must come before
    // the pixel is computed.
    updateView();
    int px = 0, py = 0;
    worldToScreen(-500000.0, 6200000.0, px, py);
    double x = 0, y = 0;
    screenToWorldGrid(px, py, x, y);
    // The chosen pixel may be off by rounding, but by less than a metre in this 200 x 200 metre
    // view.
    ASSERT_NEAR(x, -500000.0, 1.0);
    move(QPoint(px, py));
    double latitude = 0, longitude = 0, h = 0;
    // Takes northing before easting, so y comes first and the internal x is negated back. Easting
    // 500000 lies on the central meridian of zone 32, hence longitude 9.
    ASSERT_TRUE(sysToGeo(y, -x, 0.0, latitude, longitude, h));
    EXPECT_NEAR(longitude, 9.0, 1e-4);
    QString height;
    fmtKoord(height, 12.5, 3);
    // 55.945375 degrees is 55 56 43.350; the cursor lies within a metre.
    const QString text = window().statusPanelText(2);
    // Only the tens of the seconds are checked, since the cursor is not exactly on the point. For
    // the same reason the longitude may fall just below 9 degrees and read 8 59.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[55 56 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" , 9 0 ")) || text.contains(QStringLiteral(" , 8 59 ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" , ") + height + QLatin1Char(']'))) << text.toStdString();

    // A system without an EPSG code has no geographic readout.
    systemName = QStringLiteral("S34J");
    EXPECT_EQ(coordReadoutText(QPoint(px, py), window().commandContext().rubberBand().anchorPx, window().Image1->picture(), nextPick()), QString());
}

TEST_F(MouseFeedback, ReadoutIsLeftOutAtStartUpAndWhileAutoSnapShowsTheSnap)
{
    struct Case {
        int state;
        bool autoSnap, shown;
    };
    // Auto-snap holds the readout back only while drawing or measuring; in the idle state the
    // coordinates are shown in spite of it. At start-up they are left out even without auto-snap.
    const Case cases[] = {{startupState, false, false}, {drawState, true, false},    {measureState, true, false},
                          {drawState, false, true},      {measureState, false, true}, {idleState, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << (c.autoSnap ? " auto-snap" : ""));
        runningCommand.cmdState = c.state;
        runningCommand.cmdSubState = noSubState;
        runningCommand.autoSnapOn = c.autoSnap;
        // Put back for each case, because a case that shows the readout overwrites it.
        window().wr_coord(QStringLiteral("før"));
        move(QPoint(200, 200));
        EXPECT_EQ(window().statusPanelText(2) != QStringLiteral("før"), c.shown);
    }
}

TEST_F(MouseFeedback, StartUpStateDrawsNothing)
{
    runningCommand.cmdState = startupState;
    move(QPoint(200, 200));
    EXPECT_FALSE(overlay().hasFigures());
    // Compares the whole image, so a stray mark anywhere on the overlay would fail, not just one
    // near the cursor.
    EXPECT_EQ(shown(), map);
}

TEST_F(MouseFeedback, HoverTimerStartsOnlyWhenAllowed)
{
    for (bool allowed : {false, true}) {
        hoverAllowed = allowed;
        // Stopped before each move, so an active timer can only have been started by that move.
        window().Timer1->stop();
        move(QPoint(200, 200));
        EXPECT_EQ(window().Timer1->isActive(), allowed);
    }
}

TEST_F(MouseFeedback, FullRedrawAndAnotherStateClearTheFigures)
{
    // The check at the end makes sure there is a rectangle to clear. A failing ASSERT here leaves
    // only the lambda; the test itself goes on.
    auto pickRectangle = [this] {
        runningCommand.cmdState = rectangleState;
        runningCommand.cmdSubState = rectangleSub::zoomWindow;
        setNextPick(2);
        band().anchorPx = QPoint(100, 100);
        move(QPoint(200, 160));
        ASSERT_NE(shown().pixel(150, 130), mapAt({150, 130}));
    };
    crossHairOn = true;
    pickRectangle();
    window().redrawMap();
    EXPECT_FALSE(overlay().hasFigures());
    // Compared with the picture as it is after the redraw, since the kept copy dates from before
    // it.
    EXPECT_EQ(shown().pixel(150, 130), window().Image1->picture().pixel(150, 130));
    // The crosshair is the cursor: it stays.
    EXPECT_TRUE(overlay().crosshairShown());

    // The kept copy is renewed because mapAt reads it and the map has been drawn again.
    map = window().Image1->picture().convertToFormat(QImage::Format_RGB32);
    pickRectangle();
    window().InfoState();
    // The rectangle is looked for after a move in the new state, whose handler must not leave the
    // old figure standing.
    move(QPoint(300, 300));
    EXPECT_EQ(shown().pixel(150, 130), mapAt({150, 130}));
}

}  // namespace
