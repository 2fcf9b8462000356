// A GIS import that brings no object says so in the error window, which
// waits for the user, with each listed layer's reason, GDAL's own words
// whole where GDAL stopped, instead of "Konvertering afsluttet...".

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "gisio/gisimportdialog.h"
#include "support/filebytes.h"
#include "support/mainwindowfixture.h"
#include "support/scripteddialogs.h"
#include "tests/gisio/ogrfixtures.h"

#include "commands/exchange/giscommands.h"

#include <QByteArray>
#include <QLineEdit>

namespace {

// A GML file whose entities expand without end: GDAL stops it with bounded
// memory and reads no feature.
QByteArray millionLaughs()
{
    QByteArray gml = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        const QByteArray below = level == 1 ? QByteArray("lol") : "lol" + QByteArray::number(level - 1);
        gml += " <!ENTITY lol" + QByteArray::number(level) + " \"" + QByteArray("&" + below + ";").repeated(10) + "\">\n";
    }
    gml += "]>\n<ogr:FeatureCollection xmlns:ogr=\"http://ogr.maptools.org/\" "
           "xmlns:gml=\"http://www.opengis.net/gml\">\n"
           "  <gml:featureMember><ogr:p><ogr:n>&lol9;</ogr:n><ogr:geometryProperty><gml:Point><gml:pos>500000 "
           "6200000</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>\n"
           "</ogr:FeatureCollection>\n";
    return gml;
}

class GisNothingRead : public qeltest::MainWindowTest {};

TEST_F(GisNothingRead, AnImportThatBringsNothingSaysWhyForEachLayer)
{
    createForm();
    const QString laughs = path(QStringLiteral("laughs.gml"));
    qeltest::writeBytes(laughs, millionLaughs());
    const QString empty = path(QStringLiteral("tom.gpkg"));
    qeltest::writeOgrLayer(empty, "GPKG", QStringLiteral("tom"), {"navn"}, {});
    openGisImport(form->commandContext());
    Tqel3shpF *dialog = gisImportDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->listFiles({laughs, empty}));
    ASSERT_EQ(dialog->dataRows(), 2);
    const int pointsBefore = numPkt;
    resetErrorWindow();
    {
        // No "Konvertering afsluttet..." is scripted: none may come.
        qeltest::ScriptedDialogs dialogs;
        dialog->Button1Click();
        ASSERT_TRUE(dialog->waitForImport(30000));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(numPkt, pointsBefore);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Intet er indlæst fra GIS-importen:#lag p (") + laughs +
                          QStringLiteral("): GDAL stoppede læsningen: File probably corrupted (million laugh pattern) "
                                         "XML parsing of GML file failed : parsing aborted at line 15, column 35#"
                                         "lag tom (") +
                          empty + QStringLiteral("): laget har ingen objekter")});
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

// An import that brings nothing (an empty GeoPackage layer) leaves the
// document as it found it: closing the window asks only of the code table,
// which the listing gave the layer's row, and nothing of saving the point
// file.
TEST_F(GisNothingRead, AnImportThatBringsNothingLeavesTheDocumentUnchanged)
{
    createForm();
    const QString empty = path(QStringLiteral("tom.gpkg"));
    qeltest::writeOgrLayer(empty, "GPKG", QStringLiteral("tom"), {"navn"}, {});
    openGisImport(form->commandContext());
    Tqel3shpF *dialog = gisImportDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->listFiles({empty}));
    ASSERT_FALSE(dataChanged);
    resetErrorWindow();
    dialog->Button1Click();
    ASSERT_TRUE(dialog->waitForImport(30000));
    const QStringList told = errWinShownMessages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Intet er indlæst"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("laget har ingen objekter"))) << told[0].toStdString();
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
    EXPECT_FALSE(dataChanged);
    qeltest::ScriptedDialogs dialogs;
    QStringList asked;
    dialogs.onModal([&asked](QDialog &dialog) {
        auto *accept = qobject_cast<TacceptForm *>(&dialog);
        EXPECT_NE(accept, nullptr);
        if (accept)
            asked << accept->Edit2->text();
        return int(QDialog::Rejected);  // "&Nej"
    });
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Kodetabel ændret - Skal den gemmes")});
    EXPECT_TRUE(dialogs.messages().empty());  // no "Gem data.pkt?"
}

}  // namespace
