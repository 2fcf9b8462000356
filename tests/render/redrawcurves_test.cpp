#include "fullredrawfixture.h"

#include "params/tyxpar.h"
#include "support/flatarcs.h"

namespace redrawtest {
namespace {

// Curved outlines in the full redraw: arcs through three vertices, full
// circles and splines, drawn with the symbology of their rows.
class CurvedRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        showPointMarks = false;
        showSplines = QStringLiteral("J");
    }

    // Pixels of the colour within two pixels of a map position.
    int near(double x, double y, QRgb color) const
    {
        return countColor(image, QRect(px(x, y) - QPoint(2, 2), QSize(5, 5)), color);
    }
};

TEST_F(CurvedRedraw, ArcRunsOverTheCircleThroughItsThreeVertices)
{
    // A half circle about (50, 50) of radius 40.
    addPoint(rowLine, 3, 90, 50);
    addPoint(rowLine, 3, 50, 90);
    addPoint(rowLine, 9, 10, 50);
    redraw();
    EXPECT_GT(near(50 + 40 * 0.7071, 50 + 40 * 0.7071, green), 0) << "on the arc between its vertices";
    EXPECT_GT(near(50 - 40 * 0.7071, 50 + 40 * 0.7071, green), 0);
    EXPECT_EQ(near(70, 70, green), 0) << "not the chords";
}

TEST_F(CurvedRedraw, AFlatArcIsDrawnOnItsCircleAtAMillimetreAPixel)
{
    // A flat arc "3,3,9" seen through windows of 20 cm on the 200 pixels (a
    // millimetre a pixel) over its middle and its quarters: it passes each
    // window, every pixel drawn within a pixel and a half of its circle.
    const double side = 0.2, pixelsPerUnit = mapSide / side;
    for (const qeltest::FlatArc &arc : qeltest::flatArcs) {
        const qeltest::FlatArcCircle k = qeltest::flatArcCircle(arc, 0, 0);
        clearPktList();
        addPoint(rowLine, 3, k.a.x(), k.a.y());
        addPoint(rowLine, 3, k.b.x(), k.b.y());
        addPoint(rowLine, 9, k.c.x(), k.c.y());
        for (const double along : {0.5, 0.25, 0.75, 0.1}) {
            SCOPED_TRACE(testing::Message() << arc.what << " at " << along);
            const double x = arc.chord * along;
            const double y = k.cy + std::sqrt(k.r * k.r - (x - k.cx) * (x - k.cx));
            views[1] = view_type{x - side / 2, y - side / 2, x + side / 2, y + side / 2, 0.0};
            redraw();
            int drawn = 0;
            double worst = 0;
            for (int py = 0; py < mapSide; ++py) {
                for (int px = 0; px < mapSide; ++px) {
                    if (pixel(image, px, py) != green)
                        continue;
                    ++drawn;
                    // Pixel x grows as map x falls, pixel y as map y falls.
                    const QPointF at(x + side / 2 - px / pixelsPerUnit, y + side / 2 - py / pixelsPerUnit);
                    worst = std::max(worst, std::fabs(k.off(at)) * pixelsPerUnit);
                }
            }
            EXPECT_GE(drawn, mapSide / 2);
            EXPECT_LE(worst, 1.5);
        }
    }
}

TEST_F(CurvedRedraw, ClosingArcVertexMakesAFilledCircle)
{
    // The circle through three points about (50, 50), radius 20.
    addPoint(rowArea, 3, 70, 50);
    addPoint(rowArea, 3, 50, 70);
    addPoint(rowArea, 8, 30, 50);
    redraw();
    EXPECT_TRUE(isRedish(at(50, 35))) << "filled below the three vertices, inside the circle";
    EXPECT_TRUE(isRedish(at(50, 60)));
    EXPECT_EQ(at(50, 25), white) << "outside the circle";
    EXPECT_GT(near(50, 30, blue), 0) << "edged";
}

TEST_F(CurvedRedraw, SplineVerticesBendTheLineOnlyWithSplinesOn)
{
    addPoint(rowLine, 1, 90, 20);
    addPoint(rowLine, 2, 70, 60);
    addPoint(rowLine, 2, 50, 20);
    addPoint(rowLine, 2, 30, 60);
    addPoint(rowLine, 9, 10, 20);
    redraw();
    const QImage curved = image.copy();
    showSplines = QStringLiteral("N");
    redraw();
    EXPECT_NE(curved, image);
    // Both pass through every vertex.
    for (const QPointF &v : {QPointF(70, 60), QPointF(50, 20), QPointF(30, 60)}) {
        EXPECT_GT(countColor(curved, QRect(px(v.x(), v.y()) - QPoint(2, 2), QSize(5, 5)), green), 0) << v.x();
        EXPECT_GT(near(v.x(), v.y(), green), 0) << v.x();
    }
    EXPECT_GT(near(60, 40, green), 0) << "the straight zigzag";
}

}  // namespace
}  // namespace redrawtest
