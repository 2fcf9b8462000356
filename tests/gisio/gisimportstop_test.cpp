// The GIS import where a row fails otherwise than for want of memory (an
// error of the program or of a library it calls): the import stops there,
// the rows read before it stay, and the message names the task and the
// reason in Danish, the library's own text whole after them, and says where
// it stopped and what came before it.

#include "gisio/gisimporttask.h"

#include "engine/objectlists.h"
#include "support/guilayer.h"
#include "tests/gisio/ogrfixtures.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Holds what both tests need to build import rows over small GeoPackages. Failures are raised from
// the status callback, so the sources themselves stay readable.
class GisImportStop : public qeltest::GuiLayerTest {
protected:
    // Starts from importColumns empty cells and fills in those the tests need, so a column not
    // named here stays an empty string. The layer is a parameter because the stop message is
    // checked for its name.
    static QStringList row(const QString &code, const QString &source, const QString &layer)
    {
        QStringList r(importColumns);
        r[icCode] = code;
        r[icSource] = source;
        r[icDriver] = QStringLiteral("GPKG");
        r[icLayer] = layer;
        r[icOprOn] = r[icZOn] = r[icFilterOn] = QStringLiteral("0");
        return r;
    }

    // Removed with its contents when the fixture is destroyed, so the sources of one test never
    // meet those of another.
    QTemporaryDir dir;
};

TEST_F(GisImportStop, ARowThatFailsStopsTheImportAndTheRowsBeforeItStay)
{
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("foer.gpkg"));
    qeltest::writeOgrLayer(first, "GPKG", QStringLiteral("punkter"), {QStringLiteral("navn")},
                           {{QStringLiteral("POINT (10 20)"), {"a"}},
                            {QStringLiteral("POINT (11 21)"), {"b"}},
                            {QStringLiteral("POINT (12 22)"), {"c"}}});
    // A sound source with one point: if the import went on past the failure, the count below would
    // be 4 instead of 3.
    const QString second = dir.filePath(QStringLiteral("efter.gpkg"));
    qeltest::writeOgrLayer(second, "GPKG", QStringLiteral("veje"), {QStringLiteral("navn")},
                           {{QStringLiteral("POINT (13 23)"), {"d"}}});

    // An exception derived from std::exception has its what() text quoted in brackets; a thrown
    // int has no text to quote, so the reason is only "en ukendt fejl".
    const struct {
        const char *what;
        std::function<void()> fail;
        QString reason;
    } cases[] = {
        {"a look-up past the end", [] { throw std::out_of_range("unordered_map::at"); },
         QStringLiteral("der er en fejl i programmet (unordered_map::at)")},
        {"an unknown exception", [] { throw 7; }, QStringLiteral("en ukendt fejl")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The points of the case before stay in the document, as the test demands; without
        // clearing, the second case would count 6.
        clearDocumentLists();
        aktGrp = 0;
        ImportParameters parameters;
        parameters.rows = {row(QStringLiteral("801"), first, QStringLiteral("punkter")),
                           row(QStringLiteral("802"), second, QStringLiteral("veje"))};
        // The second row fails as its reading begins.
        QString nothingRead, stopped;
        const QString refused = importLayers(
            parameters,
            [&c](const QString &status) {
                // The text must match exactly: the status of the first row names "punkter" and
                // passes, and only the one for "veje" throws, from inside the import's own call.
                if (status == QLatin1String("Konverterer veje"))
                    c.fail();
            },
            &nothingRead, &stopped);
        EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        EXPECT_TRUE(nothingRead.isEmpty()) << nothingRead.toStdString();
        // The layer and source named are those of the failing row, while the count covers the rows
        // before it.
        EXPECT_EQ(stopped, QStringLiteral("Opgaven \"GIS-import\" mislykkedes: ") + c.reason +
                               QStringLiteral("#Den stoppede ved lag veje (") + second +
                               QStringLiteral("); 3 punkter fra lagene før er indlæst."));
        EXPECT_EQ(numPkt, 3);
        EXPECT_EQ(aktGrp, 0);
    }
}

TEST_F(GisImportStop, AFirstRowThatFailsSaysNothingWasRead)
{
    ASSERT_TRUE(dir.isValid());
    const QString only = dir.filePath(QStringLiteral("eneste.gpkg"));
    qeltest::writeOgrLayer(only, "GPKG", QStringLiteral("punkter"), {QStringLiteral("navn")},
                           {{QStringLiteral("POINT (10 20)"), {"a"}}});
    ImportParameters parameters;
    parameters.rows = {row(QStringLiteral("801"), only, QStringLiteral("punkter"))};
    QString stopped;
    // The callback throws at whatever status comes first, so no row can be completed. The null
    // argument shows that the nothingRead text may be left out while the stop message is still
    // asked for.
    const QString refused = importLayers(
        parameters, [](const QString &) { throw std::invalid_argument("stoi"); }, nullptr, &stopped);
    EXPECT_TRUE(refused.isEmpty());
    // With no points read, "intet er indlæst" takes the place of the count.
    EXPECT_EQ(stopped, QStringLiteral("Opgaven \"GIS-import\" mislykkedes: der er en fejl i programmet (stoi)#Den "
                                      "stoppede ved lag punkter (") +
                           only + QStringLiteral("); intet er indlæst."));
    EXPECT_EQ(numPkt, 0);
}

}  // namespace
