// The user print frame: loaded from a frame file onto the print area,
// moved with it, and removed as one delete action.

#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/recordlines.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"
#include "render/printarea.h"
#include "render/printstate.h"
#include "render/printuserframe.h"
#include "support/guilayer.h"
#include "support/scriptedprogress.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Puts a print area in the middle of window 1 and writes small frame files for read_plotRamme. The
// results are read from the global point and text lists.
class UserFrame : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        axisOrder = QStringLiteral("NW");
        standardFrame = false;
        // The window spans 400 x 400 map units about the same centre as the print area, so the
        // area lies wholly inside it.
        views[1] = view_type{800.0, 1800.0, 1200.0, 2200.0, 0.0};
        viewIdx = 1;
        // 200 x 100 map units about (1000, 2000); corner 4 is (1100, 1950).
        placePrintArea(1000.0, 2000.0, 100.0, 50.0, 0.0);
        printAreaOn = true;
    }
    // A point line at internal (x, y): the file holds north, then west.
    static QString point(const char *nr, const char *code, double x, double y)
    {
        return putPunktLine(QLatin1String(nr), QLatin1String(code), y, x, undefReal, QString(), undefReal,
                            undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
    }
    QString frameFile(const QStringList &lines)
    {
        const QString file = m_dir.filePath(QStringLiteral("ramme.pkt"));
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in
        // a function that returns one. The file name is fixed, so a second call in a test
        // overwrites the first file.
        EXPECT_TRUE(platform::writeTextLines(file, lines));
        return file;
    }
    // A border 200 x 100 in frame units to the west of 0, a window of PLR
    // points 20 units inside it and a placeholder text in its middle.
    QStringList frameLines() const
    {
        // The PLR corners lie a tenth in from each side: 20 of 200 across and 10 of 100 up. The
        // text line takes north before west, so 50, -100 is the middle of the border.
        return {point("1", "RAM.1", -200, 0),   point("2", "RAM.1", 0, 0),     point("3", "RAM.1", 0, 100),
                point("4", "RAM.8", -200, 100), point("5", "PLR.0", -180, 10), point("6", "PLR.0", -20, 90),
                putTekstLine(QStringLiteral("TXT"), 50, -100, undefReal, 0, 300, 1, QStringLiteral("TXT_MSTOK"))};
    }
    static int countFramePoints(bool liveOnly)
    {
        int n = 0;
        // Deleted points stay in the list with slettet set, which is why live ones must be picked
        // out here and why an undo can bring them back.
        for (punkttype *p = pktFirst; p; p = p->next)
            n += p->plotramme && (!liveOnly || p->slettet == 0);
        return n;
    }

    QTemporaryDir m_dir;
};

TEST_F(UserFrame, LoadsScaledOntoTheAreaWithItsWindowAndTexts)
{
    printScale = 1000;
    const view_type before = views[1];
    ASSERT_TRUE(read_plotRamme(frameFile(frameLines())));
    EXPECT_TRUE(userFrameOn);
    // Four border points and the two PLR points; the text is kept in a list of its own.
    EXPECT_EQ(countFramePoints(true), 6);
    ASSERT_NE(pktFirst, nullptr);
    // The border is as large as the area, so the factor is 1 and only the offset counts: -200 +
    // 1100 = 900 across and 0 + 1950 = 1950 up. The third point, (0, 100), lands on (1100, 2050).
    EXPECT_DOUBLE_EQ(pktFirst->xp, 900.0);
    EXPECT_DOUBLE_EQ(pktFirst->yp, 1950.0);
    EXPECT_DOUBLE_EQ(pktFirst->next->next->xp, 1100.0);
    EXPECT_DOUBLE_EQ(pktFirst->next->next->yp, 2050.0);
    EXPECT_FALSE(pktFirst->selected);
    EXPECT_EQ(numSel, 0);
    // The window as fractions of the frame, from its minimum.
    EXPECT_TRUE(plrWindow.on);
    // Across, (-180 + 200) / 200 = 0.1 and (-20 + 200) / 200 = 0.9; up, 10 / 100 and 90 / 100.
    EXPECT_NEAR(plrWindow.minX, 0.1, 1e-12);
    EXPECT_NEAR(plrWindow.maxX, 0.9, 1e-12);
    EXPECT_NEAR(plrWindow.minY, 0.1, 1e-12);
    EXPECT_NEAR(plrWindow.maxY, 0.9, 1e-12);
    ASSERT_NE(txtFirst, nullptr);
    EXPECT_TRUE(txtFirst->plotramme);
    // The placeholder TXT is replaced by the print scale set at the top of the test.
    EXPECT_EQ(txtFirst->txt, QStringLiteral("1:1000"));
    EXPECT_DOUBLE_EQ(txtFirst->xp, 1000.0);
    EXPECT_EQ(txtFirst->size, 300);
    EXPECT_EQ(views[1].xmin, before.xmin);
    EXPECT_EQ(views[1].ymax, before.ymax);
    // Loaded once per window.
    EXPECT_FALSE(read_plotRamme(frameFile(frameLines())));
}

TEST_F(UserFrame, ScalesTwiceAsLargeAreaAndMirrorsForEastAxes)
{
    // The last sizes are half sides, so the area is 400 x 200 and a frame of 200 x 100 needs the
    // factor 2. The frame's x = 0 goes to the right side, 1000 + 200 = 1200, and its y = 0 to the
    // bottom, 2000 - 100 = 1900.
    placePrintArea(1000.0, 2000.0, 200.0, 100.0, 0.0);
    FrameExtent extent;
    extent.minX = -200;
    extent.maxX = 0;
    extent.minY = 0;
    extent.maxY = 100;
    FrameFit fit;
    ASSERT_TRUE(fitUserFrame(extent, false, fit));
    EXPECT_DOUBLE_EQ(fit.fx, 2.0);
    EXPECT_DOUBLE_EQ(fit.fy, 2.0);
    EXPECT_DOUBLE_EQ(fit.ox, 1200.0);
    EXPECT_DOUBLE_EQ(fit.oy, 1900.0);
    EXPECT_FALSE(fit.plr.on);
    ASSERT_TRUE(fitUserFrame(extent, true, fit));
    EXPECT_DOUBLE_EQ(fit.fx, -2.0);
    EXPECT_DOUBLE_EQ(fit.pictureFx, 2.0) << "pictures keep the unmirrored factor";
    // Without a placed area the area comes to the origin.
    printAreaOn = false;
    // The fit writes to the global printArea here: with no area placed, its centre moves from
    // (1000, 2000) to (0, 0).
    ASSERT_TRUE(fitUserFrame(extent, false, fit));
    EXPECT_NEAR(printArea.centreX, 0.0, 1e-9);
    EXPECT_NEAR(printArea.centreY, 0.0, 1e-9);
}

TEST_F(UserFrame, FrameWithoutExtentIsRefusedAndLeavesNothing)
{
    // Both points have x = 5, so the frame is 100 high but has no width, and a factor across would
    // mean dividing by zero.
    const QString file = frameFile({point("1", "RAM.1", 5, 0), point("2", "RAM.9", 5, 100)});
    EXPECT_FALSE(read_plotRamme(file));
    EXPECT_FALSE(userFrameOn);
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(countFramePoints(true), 0);
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_TRUE(errWinShownMessages().last().contains(QStringLiteral("ingen udstrækning")));
    FrameExtent flat;
    flat.maxX = 10;
    FrameFit fit;
    // The same refusal from the fit itself, with no file read.
    EXPECT_FALSE(fitUserFrame(flat, false, fit));
}

// A frame file of many lines shows the load's progress; stopped half-way,
// nothing of it is loaded and the views are as they were.
TEST_F(UserFrame, AFrameLoadStoppedHalfWayLeavesNothing)
{
    QStringList lines = frameLines();
    for (int i = 0; i < 30000; ++i)
        lines << point("7", "RAM.0", -100, 50);
    const QString file = frameFile(lines);
    const view_type before = views[1];
    qeltest::ScriptedProgress progress;
    // Set before the read, which runs to its end or its stop within the one call.
    progress.stopAt(0.5);
    EXPECT_FALSE(read_plotRamme(file));
    EXPECT_TRUE(progress.stopped());
    ASSERT_FALSE(progress.reports().empty());
    EXPECT_EQ(progress.reports().back().title, "Plotramme");
    EXPECT_EQ(progress.reports().back().label, "Indlæser ramme.pkt ...");
    // Progress is measured in bytes of the file, not in lines.
    EXPECT_EQ(progress.reports().back().total, QFileInfo(file).size());
    EXPECT_FALSE(userFrameOn);
    // Lines read before the stop must not stay behind in the lists.
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(views[1].xmin, before.xmin);
    EXPECT_EQ(views[1].ymax, before.ymax);
    // A stop by the user is no error, so no message is shown.
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(UserFrame, SkippedForTheStandardFrameOrAMissingFile)
{
    standardFrame = true;
    EXPECT_FALSE(read_plotRamme(frameFile(frameLines())));
    // Switched back so that the next refusal can come only from the missing file.
    standardFrame = false;
    EXPECT_FALSE(read_plotRamme(m_dir.filePath(QStringLiteral("mangler.pkt"))));
    EXPECT_EQ(numPkt, 0);
}

TEST_F(UserFrame, MovesWithTheAreaAndGoesAsOneDeleteAction)
{
    ASSERT_TRUE(read_plotRamme(frameFile(frameLines())));
    flytPlotramme(10.0, -5.0);
    // 900 + 10 and 1950 - 5; the text moves by the same step, from 2000 to 1995.
    EXPECT_DOUBLE_EQ(pktFirst->xp, 910.0);
    EXPECT_DOUBLE_EQ(pktFirst->yp, 1945.0);
    EXPECT_DOUBLE_EQ(txtFirst->yp, 1995.0);
    const int level = deleteLevel;
    sletPlotramme();
    EXPECT_FALSE(plrWindow.on);
    // Points and text are stamped with one new level, so the single undoDelete below brings back
    // all six points.
    EXPECT_EQ(deleteLevel, level + 1);
    EXPECT_EQ(countFramePoints(true), 0);
    EXPECT_EQ(txtFirst->slettet, deleteLevel);
    undoDelete();
    EXPECT_EQ(countFramePoints(true), 6);
}

}  // namespace
