#include "fullredrawfixture.h"

#include "mainwindow/mainstate.h"
#include "render/deferredpainting.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace redrawtest {
namespace {

// One object of each kind, each in a quarter of its own, and what the
// redraw leaves in the points.
TEST_F(RedrawFixture, DrawsEachKindOfObjectAndSetsDerivedFields)
{
    punkttype *l1 = addPoint(rowLine, 1, 90, 95);
    punkttype *l2 = addPoint(rowLine, 9, 60, 95);
    // An area with a hole: the outer ring ends with 6, the inner one with 8.
    addPoint(rowArea, 1, 90, 10);
    addPoint(rowArea, 1, 60, 10);
    addPoint(rowArea, 1, 60, 40);
    addPoint(rowArea, 6, 90, 40);
    addPoint(rowArea, 1, 80, 20);
    addPoint(rowArea, 1, 70, 20);
    addPoint(rowArea, 1, 70, 30);
    addPoint(rowArea, 8, 80, 30);
    punkttype *mass = addPoint(rowMass, 0, 20, 80);
    punkttype *lone = addPoint(rowPoint, 0, 20, 20);
    showPointMarks = false;

    redraw();

    EXPECT_EQ(QPoint(l1->xs, l1->ys), px(90, 95));
    EXPECT_EQ(QPoint(l2->xs, l2->ys), px(60, 95));
    EXPECT_TRUE(l1->scaleOK && l1->inside);
    EXPECT_TRUE(isGreenish(at(75, 95))) << Qt::hex << at(75, 95);
    EXPECT_TRUE(isRedish(at(85, 15))) << "area filled";
    EXPECT_EQ(at(75, 25), white) << "the hole stays open";
    EXPECT_EQ(at(20, 80), blue) << "mass point set as a pixel";
    EXPECT_TRUE(mass->scaleOK);
    EXPECT_FALSE(mass->inside);
    EXPECT_TRUE(lone->inside);
    EXPECT_EQ(countColor(image, QRect(px(20, 20) - QPoint(4, 4), QSize(9, 9)), red) > 0, true);
    // Objects: the line, the area, the lone point; mass points are not counted.
    EXPECT_EQ(l1->objekt, 1);
    EXPECT_EQ(l2->objekt, 1);
    EXPECT_EQ(lone->objekt, 3);
    EXPECT_EQ(lone->prev, mass);
    EXPECT_FALSE(modalBusy);
    EXPECT_TRUE(hoverAllowed);
}

TEST_F(RedrawFixture, TranslucentAreaBlendsItsFillAndKeepsTheOutline)
{
    addPoint(rowTransluc, 1, 90, 10);
    addPoint(rowTransluc, 1, 10, 10);
    addPoint(rowTransluc, 1, 10, 90);
    addPoint(rowTransluc, 8, 90, 90);
    showPointMarks = false;
    redraw();
    // 20 % of the white background kept over red.
    EXPECT_EQ(at(50, 50), qRgb(255, 51, 51));
    EXPECT_EQ(image.pixel(px(50, 10)) | 0xFF000000u, blue) << "outline drawn after the blend";
}

TEST_F(RedrawFixture, AreaWithoutOutlineWidthHasNoOutlineAndLinesOffDrawsMarkers)
{
    kodeTab[rowArea].shapeLineWidth = 0;
    addPoint(rowArea, 1, 90, 10);
    addPoint(rowArea, 1, 10, 10);
    addPoint(rowArea, 1, 10, 90);
    addPoint(rowArea, 8, 90, 90);
    showPointMarks = false;
    redraw();
    EXPECT_EQ(countColor(image, image.rect(), blue), 0);

    showLines = QStringLiteral("N");
    redraw();
    EXPECT_EQ(image.pixel(px(50, 50)) | 0xFF000000u, white) << "no fill";
    EXPECT_GT(countColor(image, QRect(px(90, 10) - QPoint(4, 4), QSize(9, 9)), red), 0) << "a marker per vertex";
}

TEST_F(RedrawFixture, DimmedUnselectedObjectsAndLoneEndCode)
{
    addPoint(rowLine, 1, 90, 50);
    addPoint(rowLine, 9, 10, 50);
    punkttype *loneEnd = addPoint(rowPoint, 9, 50, 20);
    settings.dimUnselected = true;
    showPointMarks = false;
    redraw();
    EXPECT_EQ(at(50, 50), silver);
    EXPECT_EQ(loneEnd->objekt, 2) << "a lone end code is a point of its own";
    EXPECT_GT(countColor(image, QRect(px(50, 20) - QPoint(4, 4), QSize(9, 9)), silver), 0);
}

TEST_F(RedrawFixture, ObjectEndsWhereTheCodeChanges)
{
    addPoint(rowLine, 1, 90, 50);
    addPoint(rowLine, 1, 50, 50);
    punkttype *other = addPoint(rowArea, 1, 40, 80);
    addPoint(rowArea, 1, 10, 80);
    addPoint(rowArea, 8, 10, 60);
    showPointMarks = false;
    redraw();
    EXPECT_TRUE(isGreenish(at(70, 50)));
    EXPECT_EQ(at(45, 65), white) << "no segment from the line into the area";
    EXPECT_EQ(other->objekt, 2);
}

// A line whose first vertex lies far outside the view and whose last
// segment crosses it must not be culled by its block key.
TEST_F(RedrawFixture, BlockCullingCountsTheEndVertexOfALine)
{
    addPoint(rowLine, 1, 900, 900);
    punkttype *end = addPoint(rowLine, 9, 10, 10);
    addToExtents(0, 0, 0);
    addToExtents(1000, 1000, 0);
    initBlockFrame();
    settings.rebuildBlocks = true;
    useBloknr = true;
    views[1] = view_type{0.0, 0.0, 50.0, 50.0, 0.0};
    showPointMarks = false;
    redraw();
    EXPECT_TRUE(end->inside);
    // Map (30, 30) at 4 pixels per unit.
    EXPECT_TRUE(isGreenish(image.pixel(80, 80) | 0xFF000000u));
}

// Every distinct priority gets its pass, however high; higher priorities
// are drawn later.
TEST_F(RedrawFixture, CodePriorityDrawsEveryPriorityInAscendingOrder)
{
    kodeTab[rowArea].priority = 2500;
    kodeTab[rowLine].priority = 3;
    addPoint(rowArea, 1, 90, 10);
    addPoint(rowArea, 1, 10, 10);
    addPoint(rowArea, 1, 10, 90);
    addPoint(rowArea, 8, 90, 90);
    addPoint(rowLine, 1, 95, 50);
    addPoint(rowLine, 9, 5, 50);
    showPointMarks = false;

    redraw();
    EXPECT_TRUE(isGreenish(at(50, 50))) << "list order: the line over the area";

    settings.codePriority = true;
    redraw();
    EXPECT_TRUE(isRedish(at(50, 50))) << "priority 2500 drawn, over the line";
    EXPECT_TRUE(isGreenish(at(92, 50))) << "the line is drawn too";
}

TEST_F(RedrawFixture, TextsGetExtentsByJustification)
{
    struct Case {
        int just;
        bool corners;
    };
    const Case cases[] = {{0, true}, {1, false}, {2, true}, {6, true}, {7, true},
                          {8, true}, {12, true}, {13, false}, {14, true}, {15, false}};
    for (const Case &c : cases) {
        resetObjectLists();
        txt_type *t = addText(50, 50, c.just, QStringLiteral("Skel 12"));
        redraw();
        EXPECT_TRUE(t->scaleOK) << c.just;
        const bool any = t->txtExtend[0] != QPoint() || t->txtExtend[2] != QPoint();
        EXPECT_EQ(any, c.corners) << c.just;
        EXPECT_GT(countColor(image, image.rect(), blue), 0) << c.just;
    }
}

// A row's outline band round its texts shows while "Fr&emhæv" is on only.
TEST_F(RedrawFixture, TextOutlineBandFollowsTheTextFramesSwitch)
{
    kodeTab[rowText].textOutline = 1;
    kodeTab[rowText].textOutLineColor = 2;  // green
    addText(50, 50, 0, QStringLiteral("Skel 12"));
    for (const bool frames : {false, true}) {
        settings.textFrames = frames;
        redraw();
        EXPECT_EQ(countColor(image, image.rect(), green) > 20, frames) << frames;
        EXPECT_GT(countColor(image, image.rect(), blue), 0) << frames;
    }
}

TEST_F(RedrawFixture, SelectionSquaresOnlyOnTheScreen)
{
    punkttype *p = addPoint(rowPoint, 0, 50, 50);
    p->selected = true;
    numSel = 1;
    settings.showSelected = true;
    selColor = 4;  // yellow
    showPointMarks = false;
    redraw(0);
    const QRect around(px(50, 50) - QPoint(6, 6), QSize(13, 13));
    EXPECT_GT(countColor(image, around, 0xFFFFFF00u), 0);
    redraw(2);
    EXPECT_EQ(countColor(image, around, 0xFFFFFF00u), 0);
}

TEST_F(RedrawFixture, ScaleAndViewAreLeftForCommands)
{
    views[1] = view_type{0.0, 0.0, 100.0, 50.0, 0.0};
    QStringList panel1;
    RedrawHooks hooks;
    hooks.status = [&](int panel, const QString &text) {
        if (panel == 1)
            panel1 << text;
    };
    setRedrawHooks(hooks);
    redraw();
    ASSERT_EQ(panel1.size(), 1);
    EXPECT_EQ(panel1[0], QStringLiteral("1:%1 (100x100m)").arg(std::rint(pixPerCmY * 50.0), 0, 'f', 0));
    EXPECT_DOUBLE_EQ(views[1].ymax, 100.0) << "screen view made square";
    EXPECT_DOUBLE_EQ(pixPerUnit, 2.0);
    EXPECT_NEAR(viewMapH, 100.0, 1e-9);
    EXPECT_NEAR(mapScale, pixPerCmY * 100.0 / 2.0, 1e-9);
}

// Enough points for the main window to be asked for a right click.
void addManyPoints(RedrawFixture &, const std::function<void()> &add)
{
    for (int i = 0; i < 20000; ++i)
        add();
}

TEST_F(RedrawFixture, RightClickAbortStopsThePassesAndIsCleared)
{
    std::vector<punkttype *> points;
    addManyPoints(*this, [&] { points.push_back(addPoint(rowPoint, 0, 10 + (points.size() % 80), 50)); });
    RedrawHooks hooks;
    int polls = 0;
    hooks.pollAbort = [&] {
        ++polls;
        abortRedraw = true;
    };
    setRedrawHooks(hooks);
    redraw();
    EXPECT_GT(polls, 0);
    EXPECT_FALSE(points.back()->inside);
    EXPECT_FALSE(abortRedraw);
    EXPECT_FALSE(modalBusy);
}

TEST_F(RedrawFixture, FailureRestoresTheWindowAndTheMapImage)
{
    for (int i = 0; i < 20000; ++i)
        addPoint(rowPoint, 0, 50, 50);
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.fill(Qt::green);
    const QImage before = bitmap.copy();
    bool finished = false, shown = false;
    RedrawHooks hooks;
    hooks.mapBitmap = [&] { return &bitmap; };
    hooks.mapSize = [] { return QSize(100, 100); };
    hooks.finish = [&](bool show) {
        redrawEnds();  // the main window's flags, as its own finish restores them
        finished = true;
        shown = show;
    };
    hooks.pollAbort = [] { throw std::runtime_error("failed"); };
    setRedrawHooks(hooks);
    EXPECT_THROW(plotpunkter(0, settings), std::runtime_error);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(shown);
    EXPECT_EQ(bitmap, before);
    EXPECT_FALSE(modalBusy);
    EXPECT_TRUE(hoverAllowed);
    EXPECT_EQ(drawCanvas, nullptr);
}

// Where memory runs out, the redraw gives its picture up: the map keeps
// what it showed, the error window says so in Danish, the document and
// the window's flags are as before, and the next redraw draws. Where the
// map showed nothing of a document before (the first drawing after a
// start on a large file, or a map drawn while the document was empty),
// the user is left an empty map: the window says so and waits for OK.
TEST_F(RedrawFixture, WithoutMemoryTheRedrawGivesItsPictureUpAndSaysSo)
{
    const QString keptMap = QStringLiteral("Der er ikke hukommelse nok til at tegne kortet: kortet viser det, der "
                                           "var tegnet før, og dokumentet er uændret.");
    const QString emptyMap =
        QStringLiteral("Der er ikke hukommelse nok til at tegne kortet: kortet er tomt, og dokumentet er uændret.");
    enum class Before { nothing, emptyDocument, points };
    const struct {
        const char *what;
        QSize mapSize;
        bool failPolls;
        Before before;
        const QString &said;
        // The window must wait for OK.
        bool waits;
    } cases[] = {
        {"while the points are drawn, the points drawn before", QSize(100, 100), true, Before::points, keptMap, false},
        {"for the picture itself, the points drawn before", QSize(1 << 20, 1 << 20), false, Before::points, keptMap,
         false},
        {"while the points are drawn, nothing drawn before", QSize(100, 100), true, Before::nothing, emptyMap, true},
        {"for the picture itself, nothing drawn before", QSize(1 << 20, 1 << 20), false, Before::nothing, emptyMap,
         true},
        {"while the points are drawn, the empty document drawn before", QSize(100, 100), true,
         Before::emptyDocument, emptyMap, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearPktList();
        clearTxtList();
        resetFullRedraw();
        resetErrorWindow();
        QImage bitmap;
        bool finished = false, shown = false;
        RedrawHooks hooks;
        hooks.mapBitmap = [&] { return &bitmap; };
        hooks.mapSize = [] { return QSize(100, 100); };
        hooks.finish = [&](bool show) {
            redrawEnds();
            finished = true;
            shown = show;
        };
        setRedrawHooks(hooks);
        if (c.before != Before::nothing)
            plotpunkter(0, settings);
        for (int i = 0; i < 20000; ++i)
            addPoint(rowPoint, 0, 10 + i % 80, 50);
        if (c.before == Before::points)
            plotpunkter(0, settings);
        ASSERT_TRUE(errWinShownMessages().isEmpty());
        const QImage before = bitmap.copy();
        const punkttype *last = pktLast;
        finished = shown = false;
        hooks.mapSize = [&c] { return c.mapSize; };
        if (c.failPolls)
            hooks.pollAbort = [] { throw std::bad_alloc(); };
        setRedrawHooks(hooks);
        EXPECT_NO_THROW(plotpunkter(0, settings));
        EXPECT_TRUE(finished);
        EXPECT_TRUE(shown);
        EXPECT_EQ(bitmap, before);
        EXPECT_EQ(errWinShownMessages(), QStringList{c.said});
        ASSERT_NE(TerrFrm::current(), nullptr);
        // (A message too long for a line of the window waits whatever it says.)
        if (c.waits) {
            EXPECT_TRUE(TerrFrm::current()->waitsForUser());
        }
        EXPECT_EQ(numPkt, 20000);
        EXPECT_EQ(pktLast, last);
        EXPECT_FALSE(modalBusy);
        EXPECT_TRUE(hoverAllowed);
        EXPECT_EQ(drawCanvas, nullptr);
        EXPECT_FALSE(hasDeferredPainting());

        // With the memory there, the map is drawn.
        hooks.pollAbort = nullptr;
        hooks.mapSize = [] { return QSize(100, 100); };
        setRedrawHooks(hooks);
        plotpunkter(0, settings);
        EXPECT_EQ(bitmap.size(), QSize(100, 100));
        EXPECT_EQ(errWinShownMessages(), QStringList{c.said});
    }
    resetErrorWindow();
}

TEST_F(RedrawFixture, UpdateTypeThreeComputesWithoutShowing)
{
    punkttype *p = addPoint(rowPoint, 0, 25, 75);
    QImage bitmap;
    bool shown = true;
    RedrawHooks hooks;
    hooks.mapBitmap = [&] { return &bitmap; };
    hooks.mapSize = [] { return QSize(200, 200); };
    hooks.finish = [&](bool show) { shown = show; };
    setRedrawHooks(hooks);
    errSuppress = true;
    plotpunkter(3, settings);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(errSuppress);
    EXPECT_EQ(QPoint(p->xs, p->ys), px(25, 75));
    EXPECT_EQ(bitmap.size(), QSize(200, 200));
}

TEST_F(RedrawFixture, NoPointsStillDrawsTexts)
{
    addText(50, 50, 0, QStringLiteral("Tekst"));
    redraw();
    EXPECT_GT(countColor(image, image.rect(), blue), 0);
}

}  // namespace
}  // namespace redrawtest
