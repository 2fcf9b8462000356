// The picture manager on its own, with a recording command context: the
// items that start a map command go through the command frame, and only
// with a current picture where they work on it; an open drawing refuses
// them.

#include "support/guilayer.h"
#include "support/recordingcontext.h"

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
    trigger("Udpeg1");
    EXPECT_EQ(context.menuRuns, QStringList({QLatin1String(pictureChooseCommand)}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    bool geoLoc = false;
    ASSERT_EQ(openPicture(qeltest::writeGeoTiffFile(folder.filePath(QStringLiteral("a.tif")), 40, 50, -130, 240, 1.0),
                          {}, geoLoc),
              pictOk);
    ASSERT_TRUE(isUsedPicture(curPict));
    context.menuRuns.clear();
    for (const char *name : {"Zoom1", "Tilpasvindue1", "Transformr1", "bnbillede1", "Flyt1", "Gemudsnit1"})
        trigger(name);
    EXPECT_EQ(context.menuRuns,
              QStringList({QLatin1String(pictureZoomCommand), QLatin1String(pictureFitWindowCommand),
                           QLatin1String(pictureTransformCommand), QLatin1String(pictureOpenCommand),
                           QLatin1String(pictureMoveCommand), QLatin1String(pictureCutOutCommand)}));

    // An open drawing refuses the map commands.
    context.menuRuns.clear();
    context.drawingOpen = true;
    for (const char *name : {"Flyt1", "Gemudsnit1", "Udpeg1"})
        trigger(name);
    EXPECT_TRUE(context.menuRuns.isEmpty());
}

}  // namespace
