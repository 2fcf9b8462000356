// "Til Vektor": the magic-wand region of one colour, its boundary pixels,
// their trace and thinning, and the command that turns the region under a
// click on the shown map into a closed area.

#include "commands/measurefixture.h"

#include "windows/tovektorform.h"
#include "mainwindow/mapimage.h"
#include "render/rasterregion.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace {

class RasterRegion : public qeltest::GuiLayerTest {};

TEST_F(RasterRegion, ColourDistanceWeighsByTheMeanRed)
{
    struct Case {
        QRgb a, b;
        double distance;
    } cases[] = {{qRgb(0, 0, 0), qRgb(0, 0, 255), 441.4},
                 {qRgb(0, 0, 0), qRgb(255, 0, 0), 403.0},
                 {qRgb(0, 0, 0), qRgb(0, 255, 0), 510.0},
                 {qRgb(10, 20, 30), qRgb(10, 20, 30), 0.0}};
    for (const Case &c : cases)
        EXPECT_NEAR(colourDistance(c.a, c.b), c.distance, 0.05) << std::hex << c.b;
}

TEST_F(RasterRegion, TheWandGrowsOverRowsAndColumnsOnly)
{
    // A checkerboard: from a black pixel no other black pixel is reached.
    QImage board(6, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    RegionMask mask = magicWand(board, QPoint(2, 2), 0);
    int marked = 0;
    for (char m : mask.marked)
        marked += m;
    EXPECT_EQ(marked, 0);  // the seed too: no neighbour of its colour reaches it

    // Tolerance 0 takes exactly the seed colour; a close colour needs more.
    QImage plain(8, 5, QImage::Format_RGB32);
    plain.fill(qRgb(100, 100, 100));
    plain.setPixel(7, 4, qRgb(101, 100, 100));
    mask = magicWand(plain, QPoint(0, 0), 0);
    EXPECT_TRUE(mask.at(0, 0));
    EXPECT_TRUE(mask.at(6, 4));
    EXPECT_FALSE(mask.at(7, 4));
    mask = magicWand(plain, QPoint(0, 0), 2);
    EXPECT_TRUE(mask.at(7, 4));  // the region stops at the border, not before

    mask = magicWand(plain, QPoint(20, 20), 0);
    EXPECT_FALSE(mask.at(0, 0));
}

TEST_F(RasterRegion, TheBoundaryOfARectangleIsWalkedRoundAndThinnedToItsCorners)
{
    QImage picture(20, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(4, 3, 10, 10), QColor(0, 0, 255));
    const RegionMask mask = magicWand(picture, QPoint(8, 8), 5);
    const std::vector<QPoint> boundary = regionBoundary(mask);
    EXPECT_EQ(boundary.size(), 36u);  // the ring of a 10 × 10 square
    EXPECT_EQ(boundary.front(), QPoint(4, 3));
    const std::vector<QPoint> walk = traceBoundary(boundary);
    ASSERT_EQ(walk.size(), 36u);
    EXPECT_EQ(walk[1], QPoint(4, 4));    // down the left side first
    EXPECT_EQ(walk[9], QPoint(4, 12));   // the bottom-left corner
    EXPECT_EQ(walk[18], QPoint(13, 12)); // the bottom-right corner
    EXPECT_EQ(walk.back(), QPoint(5, 3));
    for (std::size_t i = 1; i < walk.size(); ++i)
        EXPECT_LE((walk[i] - walk[i - 1]).manhattanLength(), 1) << i;

    std::vector<QPointF> polyline(walk.begin(), walk.end());
    std::vector<bool> keep = thinnedVertices(polyline, 0.5);
    std::vector<QPointF> kept;
    for (std::size_t i = 0; i < keep.size(); ++i)
        if (keep[i])
            kept.push_back(polyline[i]);
    EXPECT_EQ(kept, (std::vector<QPointF>{{4, 3}, {4, 12}, {13, 12}, {13, 3}, {5, 3}}));
    keep = thinnedVertices(polyline, 0);
    EXPECT_EQ(std::count(keep.begin(), keep.end(), true), 2);
}

// A region that touches the picture's edge is outlined along the edge,
// not around the first hole inside it.
TEST_F(RasterRegion, ARegionTouchingTheEdgeIsOutlinedAlongIt)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(3, 3, 3, 3), Qt::black);  // a hole near the corner
    const RegionMask mask = magicWand(picture, QPoint(20, 10), 5);
    const std::vector<QPoint> boundary = regionBoundary(mask);
    EXPECT_EQ(boundary.front(), QPoint(0, 0));
    const std::vector<QPoint> walk = traceBoundary(boundary);
    QRect box;
    for (const QPoint &p : walk)
        box |= QRect(p, QSize(1, 1));
    EXPECT_EQ(box, picture.rect());
}

class RasterToVector : public qeltest::MeasureCommandTest {};

TEST_F(RasterToVector, TheRegionUnderTheClickBecomesOneClosedArea)
{
    measureForm({qeltest::CommandMachineTest::pointAt("1", "K1.0", 200, 100)});
    snapPkts = false;
    const QRect square(300, 200, 60, 40);
    QImage shown = form->Image1->picture().copy();
    QPainter(&shown).fillRect(square, QColor(0, 0, 255));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = qobject_cast<TToVektorF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_EQ(window->TrackBar1->value(), 5);
            // The fields' labels, as the window shows them.
            QStringList labels;
            for (const QLabel *label : window->findChildren<QLabel *>())
                labels << label->text();
            EXPECT_EQ(labels, QStringList({"Tolerance", "Pil-højde"}));
            // 0.25 % of the view's 130 units of width.
            EXPECT_NEAR(window->RzNumericEdit1->value(), 0.325, 1e-3);
            window->TrackBar1->setValue(20);
            return qeltest::pressButton(dialog, window->OKButton);
        });
        start("TilVektor2");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, rasterToVectorState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt i billede");
    form->Image1->setPicture(shown);
    const int levels = undoLevel;
    const int deleteLevelBefore = deleteLevel;
    click(square.center());
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(deleteLevel, deleteLevelBefore + 1);

    std::vector<const punkttype *> live;
    int dropped = 0;
    for (const punkttype *p = pktFirst->next; p; p = p->next) {
        if (p->slettet == 0)
            live.push_back(p);
        else
            ++dropped;
    }
    ASSERT_EQ(live.size(), 5u);  // four corners and the closing vertex
    EXPECT_EQ(dropped, 2 * (60 + 40) - 4 - 5);
    EXPECT_EQ(live.back()->gkod, gkClosedEnd);
    const QPointF corner = world(square.topLeft());
    EXPECT_NEAR(live.front()->xp, corner.x(), 1e-9);
    EXPECT_NEAR(live.front()->yp, corner.y(), 1e-9);
    const QPointF opposite = world(square.bottomRight());
    bool reached = false;
    for (const punkttype *p : live)
        reached = reached || (std::abs(p->xp - opposite.x()) < 1e-9 && std::abs(p->yp - opposite.y()) < 1e-9);
    EXPECT_TRUE(reached);
    EXPECT_EQ(runningCommand.cmdState, rasterToVectorState);  // ready for the next region
}

}  // namespace
