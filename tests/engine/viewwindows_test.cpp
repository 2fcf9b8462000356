/*
 * Fills slots of the shared views array, runs the calls that save, step and restore windows, and
 * compares the slots afterwards. saveLastView puts the current window in the slot at prevViewIdx,
 * a step back brings it forward again and leaves the zoomed window at nextViewIdx, and a step
 * forward undoes that. A new save clears viewStepBack and ends the pair. These moves carry the
 * extents and leave a slot its own rotation, while saveViews and restoreViews copy whole windows,
 * rotation included.
 */
#include "engine/viewwindows.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

view_type window(double xmin, double ymin, double xmax, double ymax, double rot = 0.0)
{
    view_type v;
    v.xmin = xmin;
    v.ymin = ymin;
    v.xmax = xmax;
    v.ymax = ymax;
    v.rot = rot;
    return v;
}

void expectWindow(const view_type &v, const view_type &want)
{
    EXPECT_DOUBLE_EQ(v.xmin, want.xmin);
    EXPECT_DOUBLE_EQ(v.ymin, want.ymin);
    EXPECT_DOUBLE_EQ(v.xmax, want.xmax);
    EXPECT_DOUBLE_EQ(v.ymax, want.ymax);
    EXPECT_DOUBLE_EQ(v.rot, want.rot);
}

class ViewWindows : public qeltest::BaseLayerTest {
protected:
    // A zoom as the commands do it: remember the window, then change it.
    static void zoomTo(const view_type &v)
    {
        // The save comes before the assignment, which overwrites the old extents. The rotation is
        // read first for the same reason: a window 0 to 100 with rotation 30, zoomed to 25 to 75,
        // must still have rotation 30.
        saveLastView();
        const double rot = curView().rot;
        curView() = v;
        curView().rot = rot;
    }
};

TEST_F(ViewWindows, SaveLastViewCopiesTheExtentsButKeepsTheRotationOfSlot6)
{
    viewIdx = 2;
    views[2] = window(1, 2, 3, 4, 30);
    views[prevViewIdx] = window(0, 0, 0, 0, 15);
    viewStepBack = true;

    saveLastView();

    expectWindow(views[prevViewIdx], window(1, 2, 3, 4, 15));
    EXPECT_FALSE(viewStepBack);
}

TEST_F(ViewWindows, StepBackAndForwardSwapWithThePreviousWindowOnce)
{
    const view_type first = window(0, 0, 100, 100, 30);
    const view_type zoomed = window(25, 25, 75, 75);
    views[1] = first;
    zoomTo(zoomed);

    ASSERT_TRUE(stepBackView());
    expectWindow(curView(), first);
    expectWindow(views[nextViewIdx], window(25, 25, 75, 75, 0));

    // A second step back goes nowhere.
    EXPECT_FALSE(stepBackView());
    expectWindow(curView(), first);

    ASSERT_TRUE(stepForwardView());
    expectWindow(curView(), window(25, 25, 75, 75, 30));
    expectWindow(views[prevViewIdx], window(0, 0, 100, 100, 0));
    EXPECT_FALSE(stepForwardView());
}

TEST_F(ViewWindows, AZoomAfterSteppingBackEndsThePair)
{
    views[1] = window(0, 0, 100, 100);
    zoomTo(window(25, 25, 75, 75));
    ASSERT_TRUE(stepBackView());

    zoomTo(window(40, 40, 60, 60));

    EXPECT_FALSE(stepForwardView());
    expectWindow(curView(), window(40, 40, 60, 60));
    expectWindow(views[prevViewIdx], window(0, 0, 100, 100));
}

TEST_F(ViewWindows, ForwardWithoutAStepBackDoesNothing)
{
    views[1] = window(0, 0, 10, 10);
    views[nextViewIdx] = window(5, 5, 6, 6);
    EXPECT_FALSE(stepForwardView());
    expectWindow(curView(), window(0, 0, 10, 10));
}

TEST_F(ViewWindows, SaveAndRestoreCopySlots1To7AndLeaveTheCopiesAlone)
{
    for (int k = 1; k <= numViews; ++k)
        views[k] = window(k, k, k + 1, k + 1, k);

    saveViews();
    for (int k = 1; k <= nextViewIdx; ++k)
        expectWindow(views[k + savedViewsShift], window(k, k, k + 1, k + 1, k));

    for (int k = 1; k <= nextViewIdx; ++k)
        views[k] = window(-k, -k, 0, 0);
    restoreViews();

    for (int k = 1; k <= numViews; ++k) {
        // Slots up to nextViewIdx must hold their own number again, and a slot above it the number
        // of the slot it copies, k - savedViewsShift.
        const int original = k <= nextViewIdx ? k : k - savedViewsShift;
        SCOPED_TRACE(k);
        expectWindow(views[k], window(original, original, original + 1, original + 1, original));
    }
}

}  // namespace
