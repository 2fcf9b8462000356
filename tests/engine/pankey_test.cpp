/*
 * Checks that panKey shifts the current window by half its width or height for an arrow key or
 * keypad digit, and by a twentieth when Ctrl is the sole modifier besides the keypad flag. SetUp
 * gives a known window and stores it as the previous one, so the tests can tell a shift of the
 * current window from a change to the saved view.
 */
#include "engine/pankey.h"

#include "engine/viewwindows.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class PanKey : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        viewIdx = 2;
        curView() = view_type{};
        curView().xmin = 100;
        curView().ymin = 1000;
        curView().xmax = 300;  // 200 wide
        curView().ymax = 1400; // 400 high
        // A turned view shows that the shift follows the world axes and not the screen.
        curView().rot = 30;
        saveLastView();
    }
};

struct PanCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    double dx, dy;  // the expected shift of the window
};

TEST_F(PanKey, EachKeyMovesTheWindowOneStepAlongTheWorldAxes)
{
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // Half of the height 400 is 200 and half of the width 200 is 100; with Ctrl a twentieth gives
    // 20 and 10. Up adds to y, Left adds to x.
    const PanCase cases[] = {
        {Qt::Key_Up, none, 0, 200},
        {Qt::Key_Down, none, 0, -200},
        {Qt::Key_Left, none, 100, 0},
        {Qt::Key_Right, none, -100, 0},
        {Qt::Key_8, pad, 0, 200},
        {Qt::Key_2, pad, 0, -200},
        {Qt::Key_4, pad, 100, 0},
        {Qt::Key_6, pad, -100, 0},
        // A twentieth only with exactly Ctrl.
        {Qt::Key_Up, Qt::ControlModifier, 0, 20},
        {Qt::Key_Left, Qt::ControlModifier | Qt::KeypadModifier, 10, 0},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 0, 200},
        {Qt::Key_Right, Qt::ShiftModifier, -100, 0},
    };
    for (const PanCase &c : cases) {
        // Starts from the same window again, since the shifts would otherwise add up from case to
        // case.
        SetUp();
        SCOPED_TRACE(QStringLiteral("key %1 modifiers %2").arg(c.key).arg(int(c.modifiers)).toStdString());
        EXPECT_TRUE(panKey(c.key, c.modifiers));
        EXPECT_DOUBLE_EQ(curView().xmin, 100 + c.dx);
        EXPECT_DOUBLE_EQ(curView().xmax, 300 + c.dx);
        EXPECT_DOUBLE_EQ(curView().ymin, 1000 + c.dy);
        EXPECT_DOUBLE_EQ(curView().ymax, 1400 + c.dy);
        EXPECT_DOUBLE_EQ(curView().rot, 30);
        // The previous window is not saved by a pan key.
        EXPECT_DOUBLE_EQ(views[prevViewIdx].xmin, 100);
        EXPECT_DOUBLE_EQ(views[prevViewIdx].ymax, 1400);
    }
}

TEST_F(PanKey, OtherKeysAndTheTopRowDigitsChangeNothing)
{
    for (int key : {int(Qt::Key_8), int(Qt::Key_2), int(Qt::Key_5), int(Qt::Key_PageUp), int(Qt::Key_A)}) {
        EXPECT_FALSE(panKey(key, Qt::NoModifier)) << key;
        EXPECT_DOUBLE_EQ(curView().xmin, 100);
        EXPECT_DOUBLE_EQ(curView().ymin, 1000);
    }
    EXPECT_FALSE(panKey(Qt::Key_5, Qt::KeypadModifier));
}

}  // namespace
