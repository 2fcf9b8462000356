// "&Foto" (geotagged photos as points, one undo step per import) and
// "Raster --> V&ektor" (a 10 × 10 square of the shown map traced into one
// closed area).

#include "commands/measurefixture.h"

#include "core/document.h"
#include "windows/tovektorform.h"
#include "engine/meridexbinding.h"
#include "params/zupopar.h"
#include "pictures/photoimportform.h"
#include "pictures/picturetable.h"
#include "support/geotaggedphoto.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSlider>

namespace {

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class PhotoCommands : public qeltest::MeasureCommandTest {};

TEST_F(PhotoCommands, FotoImportsGeotaggedPhotosAsOneUndoStep)
{
    // The only point is number 7, so the imported photo is expected as point 8.
    measureForm({qeltest::CommandMachineTest::pointAt("7", "K1.0", 200, 100)});
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    // Set before the import, since the coordinates expected below hold only for UTM zone 32.
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
    // The two angles are split differently: 55 + 40.515 / 60 = 55.67525 degrees north has decimal
    // minutes, 12 + 34 / 60 + 12.5 / 3600 = 12.57014 degrees east has seconds.
    const QString photo = qeltest::writeGeotaggedPhoto(
        path(QStringLiteral("foto.jpg")), {"55/1 40515/1000 0/1", "N", "12/1 34/1 125/10", "E", "20/1", "0"});
    const int levels = undoLevel;
    const int redrawsBefore = redraws();
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            auto *window = qobject_cast<TFotoImportF *>(&dialog);
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must
            // return an int; the check after it keeps a null window from being used.
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            window->addFiles({photo});
            window->selectRow(0);
            EXPECT_EQ(window->ListBox2->count(), 4);
            window->Edit1->setText(QStringLiteral("FOTO"));
            window->importClick();
            return qeltest::pressButton(dialog, window->CloseButton);
        });
        QString shown;
        answerInfo(dialogs, shown);
        start("Foto1");
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(shown.trimmed(), QStringLiteral("Indlæsning afsluttet..."));
    }
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_TRUE(dataChanged);
    EXPECT_GT(redraws(), redrawsBefore);
    const punkttype *made = pkt("8");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->pkode.startsWith(QStringLiteral("FOTO")));
    // xp holds the easting with its sign turned, yp the northing.
    EXPECT_NEAR(made->xp, -724472.3625, 1e-3);
    EXPECT_NEAR(made->yp, 6175715.4444, 1e-3);
    EXPECT_DOUBLE_EQ(made->zp, 20.0);
    ASSERT_GE(made->photoIdx, 1);
    // photoIdx counts from 1, the list from 0.
    EXPECT_EQ(fotoList.value(made->photoIdx - 1), photo);

    undoOnce();
    EXPECT_EQ(pkt("8"), nullptr);
}

TEST_F(PhotoCommands, RasterToVectorTracesATenByTenSquareIntoAnArea)
{
    measureForm({qeltest::CommandMachineTest::pointAt("1", "K1.0", 200, 100)});
    snapPkts = false;
    const QRect square(400, 300, 10, 10);
    QImage shown = form->Image1->picture().copy();
    // The painter is a temporary that ends with this statement, so nothing is still painting on
    // the image when it is handed over below.
    QPainter(&shown).fillRect(square, QColor(200, 30, 30));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = qobject_cast<TToVektorF *>(&dialog);
            EXPECT_NE(window, nullptr);
            return window ? qeltest::pressButton(dialog, window->OKButton) : int(QDialog::Rejected);
        });
        start("RasterVektor1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    ASSERT_EQ(runningCommand.cmdState, rasterToVectorState);
    // The painted picture goes in once the command waits for its click, so that the click at the
    // centre, pixel (404, 304), falls on the filled square.
    form->Image1->setPicture(shown);
    click(square.center());

    std::vector<const punkttype *> live;
    // Starts after the fixture's own point, and leaves out points whose slettet mark is set.
    for (const punkttype *p = pktFirst->next; p; p = p->next)
        if (p->slettet == 0)
            live.push_back(p);
    ASSERT_EQ(live.size(), 5u);  // the four corners and the closing vertex
    EXPECT_EQ(live.back()->gkod, gkClosedEnd);
    // The bottomRight of a QRect is the last pixel inside, here (409, 309) and not (410, 310), so
    // the outline is expected to run through the outermost pixels of the square.
    const QPointF topLeft = world(square.topLeft()), bottomRight = world(square.bottomRight());
    for (const punkttype *p : live) {
        const bool onSide = std::abs(p->xp - topLeft.x()) < 1e-9 || std::abs(p->xp - bottomRight.x()) < 1e-9 ||
                            std::abs(p->yp - topLeft.y()) < 1e-9 || std::abs(p->yp - bottomRight.y()) < 1e-9;
        EXPECT_TRUE(onSide) << p->pktnr.toStdString();
    }
    // The corners: each of the four is a vertex.
    for (const QPoint corner : {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()}) {
        const QPointF at = world(corner);
        bool found = false;
        for (const punkttype *p : live)
            found = found || (std::abs(p->xp - at.x()) < 1e-9 && std::abs(p->yp - at.y()) < 1e-9);
        EXPECT_TRUE(found) << corner.x() << ',' << corner.y();
    }
}

}  // namespace
