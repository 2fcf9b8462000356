#include "fullredrawfixture.h"

#include "params/tyxpar.h"

namespace redrawtest {
namespace {

// Points whose pixel lies outside the picture: the redraw still gives them
// their derived fields, and paints what of their symbol reaches in.
class OffViewRedraw : public RedrawFixture {
protected:
    void SetUp() override
    {
        RedrawFixture::SetUp();
        showPointMarks = false;
        showSymbols = true;
        table_type &row = kodeTab[rowPoint];
        row.symbType = 1;
        row.symb = QStringLiteral("l");  // a filled circle of the symbol font
        row.symbSize = 15.0;              // 30 pixels in the test view
    }
};

TEST_F(OffViewRedraw, SymbolCentredJustOutsideReachesIn)
{
    // 7 pixels beyond the left edge, farther than a marker reaches: the
    // right edge of the circle shows.
    addPoint(rowPoint, 0, 103.5, 50);
    redraw();
    EXPECT_GT(countColor(image, QRect(0, 90, 12, 20), red), 0);
}

TEST_F(OffViewRedraw, FarPointsKeepTheirFieldsAndPaintNothing)
{
    punkttype *far = addPoint(rowPoint, 0, 5000, 50);
    punkttype *vertex = addPoint(rowLine, 1, 5000, 60);
    addPoint(rowLine, 9, 4000, 60);
    redraw();
    EXPECT_TRUE(far->inside && far->scaleOK);
    EXPECT_EQ(QPoint(far->xs, far->ys), px(5000, 50));
    EXPECT_TRUE(vertex->inside);
    EXPECT_EQ(countColor(image, image.rect(), white), mapSide * mapSide);
}

}  // namespace
}  // namespace redrawtest
