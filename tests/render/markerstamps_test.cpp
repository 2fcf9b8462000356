// Point markers are set down from a kept stamp where the target allows it;
// the pixels must be exactly those that drawing each marker paints.

#include "fullredrawfixture.h"
#include "render/pointmarkers.h"

#include <QRandomGenerator>

namespace {

using namespace rendertest;

// The pixels that differ between two pictures of the same size.
int differingPixels(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            differ += (x.pixel(col, row) & 0xFFFFFF) != (y.pixel(col, row) & 0xFFFFFF);
    return differ;
}

class MarkerStamps : public MapFixture {
protected:
    // The markers at the places, on an image the canvas stamps on and on
    // one it cannot stamp on (24-bit pixels), where it draws every marker.
    static void expectSamePixels(const std::vector<QPoint> &places, int pix, int psize, bool solid)
    {
        QImage stamped(mapSide, mapSide, QImage::Format_RGB32);
        QImage drawn(mapSide, mapSide, QImage::Format_RGB888);
        stamped.fill(0xFF336699u);
        drawn.fill(0xFF336699u);
        {
            DrawCanvas canvas(stamped);
            for (const QPoint &at : places)
                plot_point(at.x(), at.y(), pix, psize, canvas, solid);
        }
        {
            DrawCanvas canvas(drawn);
            for (const QPoint &at : places)
                plot_point(at.x(), at.y(), pix, psize, canvas, solid);
        }
        EXPECT_EQ(differingPixels(stamped, drawn), 0);
        QImage blank(mapSide, mapSide, QImage::Format_RGB32);
        blank.fill(0xFF336699u);
        EXPECT_NE(differingPixels(stamped, blank), 0) << "something was drawn";
    }
};

TEST_F(MarkerStamps, EveryKindOfMarkerComesOutAsDrawn)
{
    // In the middle, and so near every edge that part of the marker lies
    // beyond it.
    const std::vector<QPoint> places{{100, 100}, {1, 50}, {50, 1}, {mapSide - 2, 150}, {150, mapSide - 2}, {2, 2}};
    for (int pen : {1, 2, 3, 5}) {
        for (int half : {0, 1, 2, 3, 6, 11}) {
            for (bool solid : {false, true}) {
                SCOPED_TRACE(testing::Message() << "pen " << pen << " half side " << half << " solid " << solid);
                penBase = pen;
                pointSize = half == 0 ? 3 : half;
                expectSamePixels(places, 3, half, solid);
            }
        }
    }
}

TEST_F(MarkerStamps, ColoursAndBlackMarkersComeOutAsDrawn)
{
    const std::vector<QPoint> places{{60, 60}, {61, 62}, {120, 40}};
    for (int pix : {1, 2, 3, 9, 15}) {
        SCOPED_TRACE(pix);
        expectSamePixels(places, pix, 0, false);
    }
    colorsOn = QStringLiteral("N");
    expectSamePixels(places, 3, 0, false);
}

class RedrawnMarkers : public redrawtest::RedrawFixture {};

// A whole redraw of many lone points, overlapping and at the edges, with
// some selected: the same picture on a target that takes stamps as on one
// that does not (24-bit pixels).
TEST_F(RedrawnMarkers, TheMapComesOutAsDrawnPointByPoint)
{
    QRandomGenerator random(3);
    for (int i = 0; i < 400; ++i) {
        punkttype *p = addPoint(redrawtest::rowPoint, 0, random.bounded(100.0), random.bounded(100.0));
        p->selected = i % 17 == 0;
    }
    for (double edge : {0.2, 99.8}) {
        addPoint(redrawtest::rowPoint, 0, edge, 50.0);
        addPoint(redrawtest::rowPoint, 0, 50.0, edge);
    }
    for (int pen : {1, 2}) {
        SCOPED_TRACE(pen);
        printPenBase = pen;
        const QImage stamped = redraw(pen == 1 ? 0 : 2).copy();
        image = QImage(mapSide, mapSide, QImage::Format_RGB888);
        const QImage drawn = redraw(pen == 1 ? 0 : 2).copy();
        image = QImage(mapSide, mapSide, QImage::Format_RGB32);
        EXPECT_EQ(differingPixels(stamped, drawn), 0);
    }
}

}  // namespace
