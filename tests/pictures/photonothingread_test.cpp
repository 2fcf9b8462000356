// "Foto Import" where no photo gives a position: no point, and instead of
// "Indlæsning afsluttet..." the error window says that nothing was read,
// with each photo's reason, and waits for the user.

#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "pictures/photoimportform.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"

#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

class PhotoNothingRead : public qeltest::GuiLayerTest {};

TEST_F(PhotoNothingRead, PhotosWithoutPositionsAreNamedWithTheirReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(Qt::white);
    const QString untagged = dir.filePath(QStringLiteral("hvid.png"));
    ASSERT_TRUE(plain.save(untagged));
    RecordingContext map;
    TFotoImportF dialog(map);
    dialog.addFiles({untagged});
    ASSERT_EQ(dialog.ListBox1->count(), 1);
    {
        qeltest::ScriptedDialogs dialogs;  // no "Indlæsning afsluttet..." may come
        dialog.importClick();
    }
    EXPECT_FALSE(dialog.imported());
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Intet er indlæst fra billederne: hvid.png: Ingen Exif metadata")});
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

}  // namespace
