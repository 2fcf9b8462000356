// The photo button of the point dialog: the point's photo of the photo
// list in the photo viewer, and no button to press without one.

#include "windows/objectdialogs.h"
#include "pictures/photoviewer.h"
#include "pictures/picturetable.h"
#include "support/guilayer.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

namespace qeltest {
namespace {

class PointPhotoButton : public GuiLayerTest {};

TEST_F(PointPhotoButton, ShowsThePointsPhotoInTheViewer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString second = dir.filePath(QStringLiteral("brønd.png"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(second));
    // The first entry is only a name: no file is written for it, so only the second can give the
    // viewer a picture.
    fotoList = {dir.filePath(QStringLiteral("første.jpg")), second};

    // photoIdx counts from 1: 2 picks the second of the two names, while 0, -1 and 3 fall outside
    // the list and leave the button disabled.
    struct Case {
        int photoIdx;
        bool enabled;
    } cases[] = {{0, false}, {-1, false}, {3, false}, {2, true}};
    for (const Case &c : cases) {
        punkttype point;
        point.pktnr = QStringLiteral("7");
        point.photoIdx = c.photoIdx;
        TredPunkt dialog(point);
        EXPECT_EQ(dialog.fotoButton->isEnabled(), c.enabled) << c.photoIdx;
        if (!c.enabled)
            continue;
        dialog.fotoButton->click();
        // Fetched after the click, so the checks see the state in which the button left the
        // viewer.
        TImage32ViewF &viewer = photoViewer(nullptr);
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.photoFile(), second);
        EXPECT_EQ(viewer.windowTitle(), second + QStringLiteral("(1)"));
        // PNG keeps colours exactly, so a pixel can be compared for equality.
        EXPECT_EQ(viewer.photo().pixel(5, 5), QColor(Qt::darkGreen).rgb());
        EXPECT_FALSE(dialog.changed());
        viewer.close();
    }
}

}  // namespace
}  // namespace qeltest
