// The picture manager on its own, with a recording command context: the
// items that start a map command go through the command frame, and only
// with a current picture where they work on it; an open drawing refuses
// them.

#include "support/guilayer.h"
#include "support/recordingcontext.h"

#include "commandfacets/commandstates.h"
#include "core/errorwindow.h"
#include "pictures/pictureedits.h"
#include "pictures/picturefixture.h"
#include "pictures/picturemanager.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

class PictureManagerFrame : public qeltest::GuiLayerTest {
protected:
    void trigger(const char *name)
    {
        QAction *action = manager.item(QLatin1String(name));
        ASSERT_TRUE(action) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    RecordingContext context;
    TPictF manager{context, context, context};
};

TEST_F(PictureManagerFrame, ItemsReachTheFrameOnlyWithACurrentPicture)
{
    // Without a current picture the items on it do nothing; "&Udpeg"
    // chooses one.
    ASSERT_EQ(curPict, -1);
    for (const char *name : {"Zoom1", "Tilpasvindue1", "Flyt1", "Gemudsnit1"})
        trigger(name);
    EXPECT_TRUE(context.menuRuns.isEmpty());
    EXPECT_TRUE(context.starts.isEmpty());
    trigger("Udpeg1");
    EXPECT_EQ(context.starts, (QVector<QPair<int, int>>{{pictureChooseState, 0}}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    bool geoLoc = false;
    ASSERT_EQ(openPicture(qeltest::writeGeoTiffFile(folder.filePath(QStringLiteral("a.tif")), 40, 50, -130, 240, 1.0),
                          {}, geoLoc),
              pictOk);
    ASSERT_TRUE(isUsedPicture(curPict));
    context.starts.clear();
    for (const char *name : {"Zoom1", "Tilpasvindue1", "Transformr1", "bnbillede1", "Flyt1", "Gemudsnit1"})
        trigger(name);
    EXPECT_EQ(context.menuRuns,
              QStringList({QLatin1String(pictureZoomCommand), QLatin1String(pictureFitWindowCommand),
                           QLatin1String(pictureTransformCommand), QLatin1String(pictureOpenCommand)}));
    EXPECT_EQ(context.starts,
              (QVector<QPair<int, int>>{{pickState, pickSub::pictureMove}, {rectangleState, rectangleSub::pictureCutOut}}));

    // An open drawing refuses the map commands.
    context.starts.clear();
    context.drawingOpen = true;
    for (const char *name : {"Flyt1", "Gemudsnit1", "Udpeg1"})
        trigger(name);
    EXPECT_TRUE(context.starts.isEmpty());
}

}  // namespace
