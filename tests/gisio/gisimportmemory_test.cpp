// The GIS import where the memory runs short: every row comes, or none.
// A small source read first and a large one after it, under a limit that
// the large one's objects do not fit in: the import says so in Danish with
// the source's name, and the document (unchanged, as it was saved), the
// code table and the active group are as they were before it, the small
// source's objects gone again.

#include "gisio/gisimporttask.h"

#include "core/codetable.h"
#include "engine/objectlists.h"
#include "gisio/ogrsource.h"
#include "support/guilayer.h"
#include "support/memorylimit.h"
#include "tests/gisio/ogrfixtures.h"

#include <QTemporaryDir>

namespace {

using qeltest::FixtureFeature;

// The large source: lines of this many vertices, enough of them for some
// 400 000 points, whose records take far more than the limit leaves.
constexpr int largeLineVertices = 4000;
constexpr int largeLines = 100;
constexpr qint64 roomForTheImport = qint64(24) << 20;

class GisImportMemory : public qeltest::GuiLayerTest {
protected:
    static QStringList row(const QString &code, const QString &source)
    {
        QStringList r(importColumns);
        r[icCode] = code;
        r[icSource] = source;
        r[icDriver] = QStringLiteral("GPKG");
        r[icLayer] = QStringLiteral("data");
        r[icOprOn] = r[icZOn] = r[icFilterOn] = QStringLiteral("0");
        return r;
    }

    QTemporaryDir dir;
};

TEST_F(GisImportMemory, AnImportTooLargeForTheMemoryLeavesTheDocumentAsItWas)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    ASSERT_TRUE(dir.isValid());
    const QString small = dir.filePath(QStringLiteral("lille.gpkg"));
    qeltest::writeOgrLayer(small, "GPKG", QStringLiteral("data"), {QStringLiteral("navn")},
                           {{QStringLiteral("POINT (10 20)"), {"a"}}, {QStringLiteral("POINT (11 21)"), {"b"}}});
    QList<FixtureFeature> lines;
    for (int k = 0; k < largeLines; ++k) {
        QString wkt = QStringLiteral("LINESTRING (");
        for (int i = 0; i < largeLineVertices; ++i)
            wkt += QStringLiteral("%1%2 %3").arg(i == 0 ? "" : ", ").arg(i).arg(k);
        lines.append({wkt + u')', {"l"}});
    }
    const QString large = dir.filePath(QStringLiteral("stor.gpkg"));
    qeltest::writeOgrLayer(large, "GPKG", QStringLiteral("data"), {QStringLiteral("navn")}, lines);

    // The document before: one point of its own.
    NewPoint own = activeNewPoint();
    own.pktnr = QStringLiteral("1");
    own.kode = QStringLiteral("K1.0");
    insAfter = pktLast;
    insertPkt(insAfter, own);
    dataChanged = false;  // as saved
    aktGrp = 3;
    const int codesBefore = numKode;

    ImportParameters parameters;
    parameters.rows = {row(QStringLiteral("801"), small), row(QStringLiteral("802"), large)};
    const auto refuse = [&]() -> QString {
        QStringList told;
        const QString message = importLayers(parameters, [&told](const QString &text) { told << text; });
        if (message != noMemoryToLoadMessage(large))
            return QStringLiteral("%1 points, the message \"%2\" after %3")
                .arg(numPkt)
                .arg(message, told.join(u'|'));
        if (numPkt != 1 || pktFirst != pktLast || pktFirst->pktnr != QLatin1String("1") || numInfo != 0)
            return QStringLiteral("%1 points and %2 info lines in the document").arg(numPkt).arg(numInfo);
        if (dataChanged)
            return QStringLiteral("the document counts as changed");
        if (numKode != codesBefore || aktGrp != 3)
            return QStringLiteral("%1 codes, active group %2").arg(numKode).arg(aktGrp);
        int idx = 0;
        bool found = false;
        findKode(QStringLiteral("801"), idx, found);
        if (found)
            return QStringLiteral("the small source's code stayed in the code table");
        return QString();
    };
    const QString failure = qeltest::runInChildProcess([&]() -> QString {
        qeltest::noRoomLeftInTheHeap();
        if (!qeltest::limitAddressSpace(roomForTheImport))
            return QStringLiteral("cannot set the memory limit");
        return refuse();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();

    // With the memory there, both sources come whole.
    ASSERT_TRUE(importLayers(parameters, [](const QString &) {}).isEmpty());
    EXPECT_EQ(numPkt, 1 + 2 + largeLines * largeLineVertices);
}

}  // namespace
