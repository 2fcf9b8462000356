/*
 * Checks how the extents of a drawing are gathered and turned into a view window. addToExtents()
 * widens a running box kept in globals, and zoomAll() fills that box from the data and fits the
 * current window around it. getExtents(), getSelExtents() and getZRange() instead answer through
 * reference parameters. The fixture builds small documents in the global object lists, mixing
 * live, deleted and orto objects, so that each test can show which of them count.
 */
#include "engine/extents.h"

#include "core/planecoords.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Box {
    double xmin, ymin, zmin, xmax, ymax, zmax;
};

void expectBox(const Box &got, const Box &want)
{
    EXPECT_DOUBLE_EQ(got.xmin, want.xmin);
    EXPECT_DOUBLE_EQ(got.ymin, want.ymin);
    EXPECT_DOUBLE_EQ(got.zmin, want.zmin);
    EXPECT_DOUBLE_EQ(got.xmax, want.xmax);
    EXPECT_DOUBLE_EQ(got.ymax, want.ymax);
    EXPECT_DOUBLE_EQ(got.zmax, want.zmax);
}

// Member order must match Box: the three minima first, then the three maxima, since the aggregate
// is filled by position.
Box runningExtents()
{
    return {extXMin, extYMin, extZMin, extXMax, extYMax, extZMax};
}

// The state before anything is added. The first position added replaces both ends of a range, so a
// range still holding these values has received nothing.
const Box emptyBox = {emptyExtMin, emptyExtMin, emptyExtMin, emptyExtMax, emptyExtMax, emptyExtMax};

// Compares within a tolerance because the margins are computed; the rotation is left out, and
// tests that care about it check it themselves.
void expectView(const view_type &v, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_NEAR(v.xmin, xmin, 1e-9);
    EXPECT_NEAR(v.ymin, ymin, 1e-9);
    EXPECT_NEAR(v.xmax, xmax, 1e-9);
    EXPECT_NEAR(v.ymax, ymax, 1e-9);
}

class Extents : public qeltest::BaseLayerTest {
protected:
    // Appends to the global point list. A non-zero slettet marks the point deleted, and vis
    // follows from it.
    static punkttype *point(double x, double y, double z, int slettet = 0, bool orto = false)
    {
        punkttype *p = newPktRecord();
        p->xp = x;
        p->yp = y;
        p->zp = z;
        p->slettet = slettet;
        p->vis = slettet == 0;
        p->orto = orto;
        appendPktRecord(p);
        return p;
    }
    static txt_type *text(double x, double y, int slettet = 0)
    {
        txt_type *t = newTxtRecord();
        t->xp = x;
        t->yp = y;
        t->slettet = slettet;
        appendTxtRecord(t);
        return t;
    }
    // Sets the flag and raises numSel together, so the count stays in step with the flags. Calling
    // it twice for one object would count it twice.
    static void select(punkttype *p)
    {
        p->selected = true;
        ++numSel;
    }
    static void select(txt_type *t)
    {
        t->selected = true;
        ++numSel;
    }

    // Two live points (one without height) and a live text, plus a deleted
    // point, a deleted text and an orto point, all three far away.
    struct Document {
        punkttype *a, *b, *deleted, *orto;
        txt_type *label, *deletedText;
    };
    // The skipped objects lie far outside the live ones, so taking in a single one by mistake
    // changes the box at once. The live data span x 10 to 110 and y 20 to 300; the upper y comes
    // from the text, not from a point.
    static Document smallDocument()
    {
        Document d;
        d.a = point(10, 20, 5);
        d.deleted = point(-1000, -1000, -50, 1);
        d.b = point(110, 220, undefReal);
        d.orto = point(5000, 9000, 999, 0, true);  // offset and station
        d.label = text(50, 300);
        d.deletedText = text(9999, 9999, 2);
        return d;
    }

    static Box liveExtents()
    {
        Box b{};
        getExtents(b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax);
        return b;
    }
    // The box starts zeroed, so the expected empty values must have been written by the call even
    // when it reports false.
    static Box selExtents(bool &ok)
    {
        Box b{};
        getSelExtents(b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax, ok);
        return b;
    }
};

TEST_F(Extents, AddingWidensOnlyWithDefinedHeights)
{
    addToExtents(5, 6, undefReal);
    expectBox(runningExtents(), {5, 6, emptyExtMin, 5, 6, emptyExtMax});
    // A height within a small distance of undefReal still counts as undefined: x and y widen the
    // box while the height range stays empty.
    addToExtents(-5, 16, undefReal + 5e-7);
    addToExtents(0, 0, 3);
    addToExtents(1, 1, -2);
    expectBox(runningExtents(), {-5, 0, -2, 5, 16, 3});

    resetExtents();
    expectBox(runningExtents(), emptyBox);
}

TEST_F(Extents, DefaultExtentsFollowTheAxisOrderAndKeepTheHeights)
{
    struct Case {
        const char *order;
        double xmin, xmax;
    };
    // The default box is 110 by 110. With order "NE" it extends to negative x, from -110 to 0;
    // with the other two it runs from 0 to 110.
    for (const Case &c : {Case{"NE", -110, 0}, Case{"NW", 0, 110}, Case{"EN", 0, 110}}) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        resetExtents();
        // Gives the box a position and a height beforehand: x and y must be overwritten, whereas
        // the 7 must survive.
        addToExtents(500, 500, 7);
        defaultExtents();
        expectBox(runningExtents(), {c.xmin, 0, 7, c.xmax, 110, 7});
    }
}

TEST_F(Extents, ZoomAllFitsTheLiveDataAndSkipsDeletedObjectsAndOrtoPoints)
{
    smallDocument();
    // A rotated window and a set step-back flag, so the test can see the rotation cleared, the old
    // window saved in views[prevViewIdx] and the flag reset.
    views[1] = view_type{0, 0, 1, 1, 30};
    viewStepBack = true;

    zoomAll(false);

    // x 10..110, y 20..300 and heights 0 (the text) to 5.
    expectBox(runningExtents(), {10, 20, 0, 110, 300, 5});
    // Square on the larger side (280) with 1 % margins, not rotated.
    expectView(curView(), 7.2, 17.2, 292.8, 302.8);
    EXPECT_DOUBLE_EQ(curView().rot, 0.0);
    expectView(views[prevViewIdx], 0, 0, 1, 1);
    EXPECT_FALSE(viewStepBack);
}

TEST_F(Extents, ZoomAllOfAnEmptyDocumentShowsTheDefaultWindow)
{
    struct Case {
        const char *order;
        double xmin, xmax;
    };
    for (const Case &c : {Case{"NW", -1.1, 111.1}, Case{"NE", -111.1, 1.1}}) {
        SCOPED_TRACE(c.order);
        axisOrder = QString::fromLatin1(c.order);
        zoomAll(false);
        // The margin is 1 % of 110, so 1.1 is added on each side.
        expectView(curView(), c.xmin, -1.1, c.xmax, 111.1);
    }
}

TEST_F(Extents, ZoomAllWithOnlyOrtoPointsShowsTheDefaultWindow)
{
    // The list is not empty, but it holds no position to fit, which must end in the same window as
    // an empty document.
    point(5000, 9000, 1, 0, true);
    zoomAll(false);
    expectView(curView(), -1.1, -1.1, 111.1, 111.1);
}

TEST_F(Extents, ZoomAllOfTheSelectionTakesOnlySelectedObjects)
{
    const Document d = smallDocument();
    select(d.a);
    select(d.orto);

    zoomAll(true);

    expectBox(runningExtents(), {10, 20, 5, 10, 20, 5});
    // A single position counts as a window 10 wide.
    expectView(curView(), 9.9, 19.9, 20.1, 30.1);
}

TEST_F(Extents, ZoomAllOfAnEmptySelectionLeavesTheWindowAlone)
{
    const Document d = smallDocument();
    select(d.orto);  // selected, but no position to fit
    // Fills the running box beforehand, so the test can see that a zoom with nothing to fit leaves
    // these values in place as well as the windows.
    addToExtents(-1, -1, -1);
    const Box before = runningExtents();
    views[1] = view_type{100, 200, 300, 400, 15};
    views[prevViewIdx] = view_type{1, 2, 3, 4, 0};
    viewStepBack = true;

    zoomAll(true);

    expectView(curView(), 100, 200, 300, 400);
    EXPECT_DOUBLE_EQ(curView().rot, 15.0);
    expectView(views[prevViewIdx], 1, 2, 3, 4);
    EXPECT_TRUE(viewStepBack);
    expectBox(runningExtents(), before);
}

TEST_F(Extents, PicturesInUseAreFittedAndCountedAlsoForTheSelection)
{
    smallDocument();
    ExtentHooks hooks;
    // The hook stands for the picture list: each rectangle widens the box like an object, and the
    // number of rectangles becomes numUsedPict.
    hooks.usedPictureRects = [] { return QList<view_type>{{-500, -600, -400, -300, 0}, {0, 0, 1, 1, 0}}; };
    setExtentHooks(hooks);

    zoomAll(false);
    EXPECT_EQ(numUsedPict, 2);
    expectBox(runningExtents(), {-500, -600, 0, 110, 300, 5});

    // The count is 2 again, not 4, so it is set anew at each zoom. The height range is 0 to 0,
    // since the pictures bring height 0.
    zoomAll(true);  // nothing selected: the pictures alone
    EXPECT_EQ(numUsedPict, 2);
    expectBox(runningExtents(), {-500, -600, 0, 1, 1, 0});
}

TEST_F(Extents, GridIsSwitchedOffWhenTheWindowIsSmallerThanItsDistance)
{
    struct Case {
        view_type window;
        bool shownBefore, shownAfter;
    };
    const Case cases[] = {
        {{0, 0, 100, 100, 0}, true, true},
        {{0, 0, 100, 9, 0}, true, false},   // lower than the distance
        {{0, 0, 9, 100, 0}, true, false},   // narrower
        {{0, 0, 10, 10, 0}, true, true},    // equal is kept
        {{0, 0, 100, 100, 0}, false, false},  // never switched on here
    };
    // Empty means that the hook was not called, which a plain bool could not tell apart from a
    // call with false.
    std::optional<bool> ticked;
    ExtentHooks hooks;
    hooks.setGridMenuChecked = [&ticked](bool checked) { ticked = checked; };
    setExtentHooks(hooks);
    gridDist = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.xmax << "x" << c.window.ymax << " " << c.shownBefore);
        curView() = c.window;
        gridShow = c.shownBefore;
        ticked.reset();
        // The hook must be called in every case, also when gridShow does not change, so that the
        // menu tick agrees with the flag.
        checkGridMenu();
        EXPECT_EQ(gridShow, c.shownAfter);
        EXPECT_EQ(ticked, std::optional<bool>(c.shownAfter));
    }
}

TEST_F(Extents, ExtentsToViewCopiesTheBoxAndClearsTheRotation)
{
    addToExtents(1, 2, 0);
    addToExtents(3, 4, 0);
    // Uses a window other than the first to show that the box goes to the one viewIdx selects.
    viewIdx = 3;
    views[3].rot = 45;
    extentsToView();
    expectView(views[3], 1, 2, 3, 4);
    EXPECT_DOUBLE_EQ(views[3].rot, 0.0);
}

TEST_F(Extents, GetExtentsTakesLiveDataWithoutTouchingTheRunningExtents)
{
    smallDocument();
    resetExtents();
    // Texts give no height here.
    expectBox(liveExtents(), {10, 20, 5, 110, 300, 5});
    // Still empty after the call: the result is gathered apart from the running box, so asking for
    // the extents does not disturb a zoom.
    expectBox(runningExtents(), emptyBox);

    resetObjectLists();
    expectBox(liveExtents(), emptyBox);
}

TEST_F(Extents, SelectionExtents)
{
    const Document d = smallDocument();
    bool ok = true;
    // Nothing is selected yet, so ok must turn from true to false and the box must be empty.
    expectBox(selExtents(ok), emptyBox);
    EXPECT_FALSE(ok);

    // A point without height leaves the height range alone.
    select(d.b);
    select(d.label);
    expectBox(selExtents(ok), {50, 220, emptyExtMin, 110, 300, emptyExtMax});
    EXPECT_TRUE(ok);

    select(d.a);
    expectBox(selExtents(ok), {10, 20, 5, 110, 300, 5});
}

TEST_F(Extents, SelectionOfOnlyOrtoPointsIsOkButEmpty)
{
    const Document d = smallDocument();
    select(d.orto);
    bool ok = false;
    expectBox(selExtents(ok), emptyBox);
    // ok tells that something is selected, not that the box holds a position. A caller that needs
    // a usable box has to check the box too.
    EXPECT_TRUE(ok);
}

TEST_F(Extents, HeightRangeInsideABox)
{
    smallDocument();
    // A second point with a height near the first, so the range from 5 to 8 has two different
    // ends.
    point(12, 22, 8);
    struct Case {
        const char *what;
        double x1, y1, x2, y2;
        bool ok;
        double zmin, zmax;
    };
    const Case cases[] = {
        {"two heighted points", 0, 0, 20, 30, true, 5, 8},
        {"the box edges count", 10, 20, 12, 22, true, 5, 8},
        {"a point without height", 100, 200, 120, 240, false, emptyExtMin, emptyExtMax},
        {"a deleted point", -1100, -1100, -900, -900, false, emptyExtMin, emptyExtMax},
        {"an orto point's station and offset", 4900, 8900, 5100, 9100, false, emptyExtMin, emptyExtMax},
        {"nothing", 1e6, 1e6, 2e6, 2e6, false, emptyExtMin, emptyExtMax},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double zmin = 0, zmax = 0;
        // Starts as the opposite of the expected value, so the test fails if the call leaves ok
        // unset.
        bool ok = !c.ok;
        getZRange(c.x1, c.y1, c.x2, c.y2, zmin, zmax, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_DOUBLE_EQ(zmin, c.zmin);
        EXPECT_DOUBLE_EQ(zmax, c.zmax);
    }
}

}  // namespace
