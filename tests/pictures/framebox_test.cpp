/*
 * Drives a TRectBox2 with simulated mouse events and checks its handle size, frame rectangle, drag
 * choice, resulting geometry and frame focus. The fixture gives each test a new box of 90 x 60 at
 * (100, 50) in a shown parent. A drag runs in order: a move without a button picks the drag kind,
 * a press starts it, moves with the button held change the geometry, and the release ends it.
 * Mouse points are in the box's own coordinates, geometry in the parent's.
 */
#include "pictures/framebox.h"

#include "pictures/picturefixture.h"

#include <QTest>
#include <QWidget>

namespace {

class FrameBox : public qeltest::GuiLayerTest {
protected:
    FrameBox() : box(new TRectBox2(&parent))
    {
        parent.resize(400, 300);
        box->setGeometry(100, 50, 90, 60);
        parent.show();
    }
    // Must stay declared before box: members are built in this order, and the constructor passes
    // its address on.
    QWidget parent;
    TRectBox2 *box;
};

TEST_F(FrameBox, BoxSizeIsOddAndBounded)
{
    EXPECT_EQ(box->boxSize(), 5);
    box->setBoxSize(8);
    EXPECT_EQ(box->boxSize(), 9);
    box->setBoxSize(1);
    EXPECT_EQ(box->boxSize(), 9);
    box->setBoxSize(51);
    EXPECT_EQ(box->boxSize(), 9);
    // The limit applies to the requested value, before an even one is raised to odd: 50 passes and
    // becomes 51, while 51 itself is refused.
    box->setBoxSize(50);
    EXPECT_EQ(box->boxSize(), 51);
}

TEST_F(FrameBox, FrameRectangleFollowsTheFrameType)
{
    box->setBoxSize(9);
    box->setFrameType(TRectBox2::ftMiddle);
    // Inset by half a handle, 9 / 2 = 4; the corners are inclusive, so right is 89 - 4 = 85 and
    // bottom 59 - 4 = 55.
    EXPECT_EQ(box->frameRect(), QRect(QPoint(4, 4), QPoint(85, 55)));
    box->setFrameType(TRectBox2::ftInner);
    EXPECT_EQ(box->frameRect().topLeft(), QPoint(9, 9));
    box->setFrameType(TRectBox2::ftOuter);
    EXPECT_EQ(box->frameRect(), QRect(0, 0, 90, 60));
}

TEST_F(FrameBox, PointerPlaceChoosesTheDrag)
{
    // Box 90 x 60 with handles of 5 pixels.
    const struct {
        QPoint at;
        TRectBox2::TDragBox drag;
    } cases[] = {
        {{2, 2}, TRectBox2::dbTopLeft},     {{87, 2}, TRectBox2::dbTopRight},
        {{2, 29}, TRectBox2::dbMidLeft},    {{87, 29}, TRectBox2::dbMidRight},
        {{2, 57}, TRectBox2::dbBottomLeft}, {{87, 57}, TRectBox2::dbBottomRight},
        {{44, 2}, TRectBox2::dbTopMid},     {{44, 57}, TRectBox2::dbBottomMid},
        {{44, 30}, TRectBox2::dbNone},  // the middle column away from its handles
        {{2, 15}, TRectBox2::dbNone},   // the left column between handles
        {{20, 30}, TRectBox2::dbDrag},
    };
    for (const auto &c : cases) {
        qeltest::sendMouseMove(box, c.at);
        EXPECT_EQ(box->dragBox(), c.drag) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(FrameBox, DraggingMovesAndResizesAndEndsWithTheRelease)
{
    int ended = 0;
    box->OnDragEnd = [&ended](TRectBox2 &) { ++ended; };
    // Move by (30, 10).
    qeltest::sendMouseMove(box, QPoint(20, 30));
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_TRUE(box->hasFrameFocus());
    qeltest::sendMouseMove(box, QPoint(50, 40), Qt::LeftButton);
    EXPECT_EQ(box->geometry(), QRect(130, 60, 90, 60));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(box->dragBox(), TRectBox2::dbNone);

    // The bottom-right handle: to 60 x 40, then below three handle sides
    // (15 pixels), which is refused.
    qeltest::sendMouseMove(box, QPoint(87, 57));
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(87, 57));
    for (const QPoint &to : {QPoint(60, 40), QPoint(14, 30)}) {
        qeltest::sendMouseMove(box, to, Qt::LeftButton);
    }
    // The size follows the pointer itself, not the distance moved, which would give 63 x 43. Width
    // 14 is under 15, so that whole step is dropped and the height stays 40.
    EXPECT_EQ(box->geometry(), QRect(130, 60, 60, 40));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(14, 30));
    EXPECT_EQ(ended, 2);
}

TEST_F(FrameBox, FocusMovesToTheLastPressedBox)
{
    auto *other = new TRectBox2(&parent);
    other->setGeometry(250, 150, 60, 60);
    // A child added after its parent is shown stays hidden until shown itself.
    other->show();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_TRUE(box->hasFrameFocus());
    QTest::mousePress(other, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(other, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_FALSE(box->hasFrameFocus());
    EXPECT_TRUE(other->hasFrameFocus());
}

}  // namespace
