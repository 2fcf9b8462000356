// "Vis 3D Terræn" with the drape taken from the first active WMS service:
// the map of the view is fetched into the pictures folder under the name
// of the service and the area, with its world file, and handed on.

#include "support/wmsfixture.h"

#include "core/errorwindow.h"
#include "pictures/worldfiles.h"
#include "platform/registry.h"
#include "support/scripteddialogs.h"
#include "terrain/tyx3ddialog.h"
#include "terrain/viewerhandoff.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

namespace {

class TerrainViewerWms : public qeltest::WmsMapTest {};

TEST_F(TerrainViewerWms, TheFirstActiveServiceGivesTheDrapeOfTheView)
{
    WMS_Type off = mapService(serverUrl, QStringLiteral("VERSION=1.1.1"), QStringLiteral("lines"));
    off.Navn = QStringLiteral("Slukket");
    off.Aktiv = false;
    TTyxMainForm &main = windowWith({off, mapService(serverUrl, QStringLiteral("VERSION=1.3.0"),
                                                     QStringLiteral("polygons,lines,points"))});
    // No viewer: the command says so, and the fetched drape stays.
    platform::Registry(QLatin1String(viewerSettingsKey))
        .writeString(QLatin1String(viewerSettingsValue), path(QStringLiteral("no-viewer")));
    QString caption;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&caption](QDialog &dialog) {
            auto *tyx = qobject_cast<Ttyx3dF *>(&dialog);
            EXPECT_NE(tyx, nullptr);
            if (!tyx)
                return int(QDialog::Rejected);
            caption = tyx->CheckBox2->isEnabled() ? tyx->CheckBox2->text() : QString();
            tyx->CheckBox3->setChecked(true);
            tyx->CheckBox2->setChecked(true);
            return qeltest::pressButton(dialog, tyx->Button1);
        });
        main.menus.item(QStringLiteral("Vis3Dmodel1"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(caption, QStringLiteral("Test kort"));
    ASSERT_EQ(errWinShownMessages().size(), 1);
    EXPECT_TRUE(errWinShownMessages().front().startsWith("3D-viewer findes ikke: "))
        << errWinShownMessages().front().toStdString();
    // The area image of the active service (not of the one switched off),
    // named after it and the area, somewhere in the project.
    QStringList drapes;
    for (QDirIterator it(projectDir, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        drapes.append(it.next());
    ASSERT_EQ(drapes.size(), 1) << drapes.join(u' ').toStdString();
    const QString drape = drapes.first();
    EXPECT_TRUE(QFileInfo(drape).fileName().startsWith(QStringLiteral("Test"))) << drape.toStdString();
    const QImage picture(drape);
    ASSERT_FALSE(picture.isNull()) << drape.toStdString();
    EXPECT_GT(picture.width(), 100);
    EXPECT_TRUE(QFileInfo::exists(findWorldFile(drape)));
}

}  // namespace
