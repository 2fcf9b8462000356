// The GIS import where the memory runs short: every row comes, or none.
// A small source read first and a large one after it, under a limit that
// the large one's objects do not fit in: the import says so in Danish with
// the source's name, and the document (unchanged, as it was saved), the
// code table and the active group are as they were before it, the small
// source's objects gone again.

#include "gisio/gisimporttask.h"

#include "core/codetable.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"
#include "platform/besidejob.h"
#include "platform/heappolicy.h"
#include "support/guilayer.h"
#include "support/memorylimit.h"
#include "support/sweepgeojson.h"
#include "tests/gisio/ogrfixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <future>

namespace {

using qeltest::FixtureFeature;

// The large source: lines of this many vertices, enough of them for some
// 400 000 points, whose records take far more than the limit leaves.
constexpr int largeLineVertices = 4000;
constexpr int largeLines = 100;
// The room: the margin the import keeps free while GDAL reads
// (gisio/ogrreader.h), and 24 MB for the import's own records.
constexpr qint64 roomForTheImport = qint64(gisReadMarginBytes) + (qint64(24) << 20);

// The sweep's GeoJSON source (tests/support/sweepgeojson.h), and how often
// it is read in each room.
constexpr int sweepGeoJsonLines = 250'000;
constexpr int sweepGeoJsonRuns = 2;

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

// The sweep's GeoJSON source read where memory runs short, as the import
// task reads it (on a thread of its own, the heap kept as Tyxmain keeps
// it), each room twice. GDAL reads GeoJSON through json-c, which ends the
// program where an allocation fails, so the import keeps a margin of
// memory free while GDAL reads: with less room than that it refuses before
// GDAL opens the source; with more it reads until its own memory runs
// short and refuses then, or reads it all. Each run ends in the import's
// own words with nothing of the source in the document, never in a crash.
TEST_F(GisImportMemory, TheSweepsGeoJsonSourceIsRefusedInTheImportsOwnWordsBeforeGdalIsShortOfMemory)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("import.geojson"));
    ASSERT_TRUE(qeltest::writeSweepGeoJson(source, sweepGeoJsonLines));
    ImportParameters parameters;
    QStringList r = row(QStringLiteral("801"), source);
    r[icDriver] = QStringLiteral("GeoJSON");
    r[icLayer] = QStringLiteral("import");
    parameters.rows = {r};
    constexpr int marginMb = int(gisReadMarginBytes >> 20);
    const struct {
        int roomMb;
        bool belowMargin;
    } rooms[] = {{marginMb / 4, true}, {marginMb * 3 / 4, true}, {marginMb * 7 / 4, false}, {marginMb * 11 / 4, false}};
    for (const auto &room : rooms) {
        for (int run = 1; run <= sweepGeoJsonRuns; ++run) {
            SCOPED_TRACE(QStringLiteral("%1 MB, run %2").arg(room.roomMb).arg(run).toStdString());
            const QString failure = qeltest::runInChildProcess([&]() -> QString {
                QFile(dir.filePath(QStringLiteral("trace.txt"))).open(QIODevice::WriteOnly);
                if (openTraceLog(QStringLiteral("trace.txt"), dir.path()) != TraceStart::On)
                    return QStringLiteral("no trace");
                platform::keepFreedMemory();
                std::future<QString> read = platform::startBeside([&]() -> QString {
                    if (!qeltest::limitAddressSpace(qint64(room.roomMb) << 20))
                        return QStringLiteral("cannot set the memory limit");
                    return importLayers(parameters, [](const QString &) {});
                });
                if (!read.valid())
                    return QStringLiteral("no thread for the import");
                const QString message = read.get();
                closeTraceLog();
                QFile trace(dir.filePath(QStringLiteral("trace.txt")));
                trace.open(QIODevice::ReadOnly);
                const bool opened = trace.readAll().contains("getShapeFile, driver = ");
                if (room.belowMargin && opened)
                    return QStringLiteral("GDAL opened the source with less room than the margin");
                if (message.isEmpty())
                    return room.belowMargin || numPkt != 4 * sweepGeoJsonLines
                               ? QStringLiteral("%1 points imported").arg(numPkt)
                               : QString();
                if (message != noMemoryToLoadMessage(source))
                    return QStringLiteral("the message \"%1\"").arg(message);
                return numPkt == 0 ? QString() : QStringLiteral("refused, but %1 points stayed").arg(numPkt);
            });
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
    }
}

}  // namespace
