// "Foto Import"'s list of what it found in the photo shown: a long finding
// wraps within the list's width rather than being cut or needing sideways
// scrolling.

#include "pictures/photoimportform.h"
#include "support/geotaggedphoto.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PhotoFindings : public qeltest::GuiLayerTest {};

TEST_F(PhotoFindings, AFindingLongerThanTheListWrapsWithinIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo =
        qeltest::writeGeotaggedPhoto(dir.filePath(QStringLiteral("a.jpg")), {"91/1 0/1 0/1", "N", "12/1 0/1 0/1", "E"});
    RecordingContext map;
    TFotoImportF dialog(map);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.addFiles({photo});
    dialog.selectRow(0);
    QListWidget &list = *dialog.ListBox2;
    ASSERT_EQ(list.count(), 2);
    const QString finding = list.item(1)->text();
    ASSERT_TRUE(finding.startsWith(QStringLiteral("GPS-positionen ligger udenfor kloden (længdegrad")));
    QApplication::processEvents();

    const int room = list.viewport()->width();
    ASSERT_GT(QFontMetrics(list.font()).horizontalAdvance(finding), room) << "the finding fits one line";
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
    const QRect shown = list.visualItemRect(list.item(1));
    EXPECT_LE(shown.width(), room);
    // At least as high as the finding's words wrapped at the whole width.
    const int wrapped =
        QFontMetrics(list.font()).boundingRect(QRect(0, 0, room, 1 << 16), Qt::TextWordWrap, finding).height();
    EXPECT_GE(shown.height(), wrapped) << "a line of the finding is cut";
}

}  // namespace
