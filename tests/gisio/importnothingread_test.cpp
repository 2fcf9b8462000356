// The KML and CityGML imports of the main window, given a file that holds
// no geometry they read: each says that nothing was read, and why, in a
// message that waits for the user.

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "params/zupopar.h"
#include "support/filebytes.h"
#include "support/inputanswers.h"
#include "support/mainwindowfixture.h"
#include "support/scripteddialogs.h"

#include <QPushButton>

namespace {

class ImportNothingRead : public qeltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        createForm();
        loadMeridex();
        systemName = QStringLiteral("UTM");
        utmZone = QStringLiteral("32");
    }
};

TEST_F(ImportNothingRead, AKmlFileWithoutGeometrySaysSo)
{
    const QString kml = path(QStringLiteral("navne.kml"));
    qeltest::writeBytes(kml, "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
                             "<Placemark><name>Uden sted</name></Placemark></Document></kml>\n");
    const int before = numPkt;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({kml});
    form->menus.item(QStringLiteral("KMLformat1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numPkt, before);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Intet er indlæst fra ") + kml +
                          QStringLiteral(": filen har ingen Point, LineString eller Polygon med koordinater.")});
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

TEST_F(ImportNothingRead, ACityGmlFileWithoutGeometryOfTheThemeSaysSo)
{
    const QString gml = path(QStringLiteral("by.gml"));
    qeltest::writeBytes(gml, "<CityModel xmlns:gml=\"http://www.opengis.net/gml\" xmlns:bldg=\"b\">"
                             "<cityObjectMember><bldg:Building><bldg:name>Hus</bldg:name></bldg:Building>"
                             "</cityObjectMember></CityModel>\n");
    const int before = numPkt;
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({gml});
    qeltest::answerInputWindow(dialogs, QStringLiteral("bldg:building"));
    dialogs.onModal([](QDialog &dialog) {
        qobject_cast<TacceptForm *>(&dialog)->NejButton->click();
        return dialog.result();
    });
    form->menus.item(QStringLiteral("CityGML1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numPkt, before);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Intet er indlæst fra ") + gml +
                          QStringLiteral(": filen har ingen geometri af temaet bldg:building.")});
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

}  // namespace
