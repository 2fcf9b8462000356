#include "support/mainwindowfixture.h"

#include "engine/extents.h"
#include "engine/viewwindows.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapredraw.h"
#include "mainwindow/rendersettings.h"
#include "render/fullredraw.h"
#include "render/previews.h"
#include "support/appendpoint.h"

#include <QTimer>

namespace {

class MapRedraw : public qeltest::MainWindowTest {
protected:
    static int countNot(const QImage &image, QRgb background)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u) ? 1 : 0;
        return n;
    }
};

TEST_F(MapRedraw, RedrawFillsTheShownImageAndRestoresTheWindow)
{
    TTyxMainForm &main = createForm();
    installMapRedraw(main);
    main.resize(800, 600);
    main.show();
    QCoreApplication::processEvents();
    if (numPkt == 0) {
        qeltest::appendPoint(QStringLiteral("1"), QStringLiteral("K1.1"), 100, 200);
        qeltest::appendPoint(QStringLiteral("2"), QStringLiteral("K1.9"), 110, 230);
    }
    zoomAll(false);
    plotpunkter(0, redrawSettings());

    const QImage &shown = main.Image1->picture();
    EXPECT_EQ(shown.size(), main.Image1->size());
    EXPECT_GT(countNot(shown, getColorPlain(bgColorNr)), 0);
    EXPECT_FALSE(modalBusy);
    EXPECT_TRUE(main.Timer2->isActive());
    EXPECT_FALSE(main.Timer1->isActive());
    EXPECT_TRUE(trace().contains(QStringLiteral("Plotpunkter slut")));

    // A highlight goes onto the shown image only.
    const QImage bitmapBefore = main.Bitmap;
    const view_type &v = curView();
    drawTriangle(v.xmin + 5, v.ymin + 5, v.xmax - 5, v.ymin + 5, v.xmin + 5, v.ymax - 5);
    EXPECT_NE(main.Image1->picture(), bitmapBefore);
    EXPECT_EQ(main.Bitmap, bitmapBefore);
}

// What the window does itself around the redraw: the work line of a
// finished command goes first (a drawing keeps its own); afterwards hover is
// allowed again, the block keys count as current and the once-only
// selection squares are done.
TEST_F(MapRedraw, RedrawMapKeepsTheWorkLineOnlyWhileDrawingAndRestoresItsFlags)
{
    TTyxMainForm &main = createForm();
    installMapRedraw(main);
    main.resize(400, 300);
    main.show();
    QCoreApplication::processEvents();
    const struct {
        int state;
        bool kept;
    } cases[] = {{drawState, true}, {idleState, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        clearWorkLine();
        addWorkPkt(QStringLiteral("1"), 100, 200, 0);
        addWorkPkt(QStringLiteral("2"), 110, 230, 0);
        cmdState = c.state;
        rebuildBlocks = true;
        selMarksOnce = true;
        hoverAllowed = false;
        main.redrawMap();
        EXPECT_EQ(numWork, c.kept ? 2 : 0);
        EXPECT_FALSE(rebuildBlocks);
        EXPECT_FALSE(selMarksOnce);
        EXPECT_TRUE(hoverAllowed);
        EXPECT_FALSE(modalBusy);
    }
}

}  // namespace
