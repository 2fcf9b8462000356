// "Cirk./Cirk. &2": two picked circles give their two crossings as new
// points with their protocol lines, or "Ingen skæring !".

#include "commands/measurefixture.h"

#include "core/errorwindow.h"

namespace {

// Tests the command behind CirkCirk21, which takes two clicks on the map, one per circle, and
// makes points where the circles cross. The fixture lays out nine points as three circles. One
// test picks the crossing pair and checks points, protocol and undo; the other picks two circles
// that lie apart and expects a message and nothing else.
class CircleCrossingsCommand : public qeltest::MeasureCommandTest {
protected:
    // Circles of radius 5 about (200, 140) (31-33) and (206, 140) (41-43),
    // and about (170, 100) (11-13), far from the others.
    void crossingCircles()
    {
        measureForm({pointAt("11", "K1.3", 175, 100), pointAt("12", "K1.3", 170, 105),
                     pointAt("13", "K1.8", 165, 100), pointAt("31", "K1.3", 205, 140),
                     pointAt("32", "K1.3", 200, 145), pointAt("33", "K1.8", 195, 140),
                     pointAt("41", "K1.3", 206, 135), pointAt("42", "K1.3", 211, 140),
                     pointAt("43", "K1.8", 206, 145)});
    }
};

TEST_F(CircleCrossingsCommand, TwoCirclesGiveBothCrossingsAsOneUndoStep)
{
    crossingCircles();
    EXPECT_TRUE(form->menus.item("CirkCirk21")->isEnabled());
    const int levels = undoLevel;
    start("CirkCirk21");
    EXPECT_EQ(runningCommand.cmdState, circleCrossingsState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. cirkel");
    click(pixel(195, 140));  // on circle 31-33
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. cirkel");
    click(pixel(211, 140));  // on circle 41-43
    ASSERT_EQ(numPkt, 11);
    const punkttype *first = pktLast->prev;
    // The centres lie 6 apart, so the crossings are 3 along from the first centre and sqrt(25 - 9)
    // = 4 to either side: (203, 144) and (203, 136). The order counts, as the first crossing is
    // read as the point before the last.
    EXPECT_NEAR(first->xp, 203, 1e-9);
    EXPECT_NEAR(first->yp, 144, 1e-9);
    EXPECT_NEAR(pktLast->xp, 203, 1e-9);
    EXPECT_NEAR(pktLast->yp, 136, 1e-9);
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("1. skæringspunkt:"));
    EXPECT_TRUE(lines.contains("2. skæringspunkt:"));
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(CircleCrossingsCommand, CirclesApartHaveNoCrossing)
{
    crossingCircles();
    const int levels = undoLevel;
    start("CirkCirk21");
    resetErrorWindow();
    // The centres (170, 100) and (200, 140) are 50 apart, more than the two radii reach together.
    click(pixel(175, 100));
    click(pixel(205, 140));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Ingen skæring !"});
    EXPECT_EQ(numPkt, 9);
    EXPECT_EQ(undoLevel, levels);  // nothing made, no step
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
