#include "ogctestserver.h"

#include "support/filebytes.h"

#include "calc/resultprotocol.h"
#include "webservices/downloadbatches.h"
#include "support/waits.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {


// What the end of a WMS batch did to the (recorded) map window.
struct WindowRecord {
    QStringList opened;
    int refreshed = 0;
    QStringList statuses;
    int requestsRecordedAtEnd = -1;  // result-file requests already handed over when the batch ended
};

bool fileStartsWithTiff(const QString &path)
{
    const QByteArray head = qeltest::fileBytes(path).left(4);
    return head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4);
}

int recordedRequests()
{
    return int(resultList.count(QString(resultIndent, QLatin1Char(' ')) + QStringLiteral("OGC request:")));
}

class DownloadBatchTest : public qeltest::OgcServerTest {
protected:
    // The WMS end handler on a recorded window; pictures whose file name
    // holds notAPicture fail to open.
    DownloadBatches::EndHandler wmsEnd(WindowRecord &record, const QString &notAPicture = QString())
    {
        return [&record, notAPicture](const BatchEnd &end) {
            ++ends;
            lastEnd = end;
            record.requestsRecordedAtEnd = recordedRequests();
            WmsBatchWindow window;
            window.openPicture = [&record, notAPicture](const WmsImageFile_Type &e) {
                record.opened << QFileInfo(e.fileName).fileName();
                return notAPicture.isEmpty() || !e.fileName.contains(notAPicture);
            };
            window.refresh = [&record] { ++record.refreshed; };
            window.status = [&record](const QString &text) { record.statuses << text; };
            HandleWMSBatchEnd(end, window);
        };
    }

    BatchTask imageTask(int idx, const QString &query, bool showmap = true, int delayMs = 0, bool showRec = false)
    {
        WmsImageFile_Type entry;
        entry.idx = idx;
        entry.fileName = scratchFile(QStringLiteral("wms_%1.png").arg(idx));
        entry.Width = entry.Height = 400;
        BatchTask task = wmsImageTask(QStringLiteral("GetUrl%1").arg(idx),
                                      {{QStringLiteral("idx"), idx}, {QStringLiteral("showmap"), showmap}},
                                      request(server.url + QLatin1Char('?') + query), entry, showRec);
        if (delayMs > 0)
            task.work = [inner = std::move(task.work), delayMs](platform::TaskContext &context) {
                QThread::msleep(delayMs);
                return inner(context);
            };
        return task;
    }

    // The one task of a WCS batch: the coverage into grid.
    BatchTask coverageTask(const QString &coverage, const QString &grid)
    {
        const HttpRequest r = request(server.url + QStringLiteral(
            "?SERVICE=WCS&VERSION=1.0.0&REQUEST=GetCoverage&COVERAGE=%1&CRS=EPSG:25832"
            "&BBOX=500000,5600000,501000,5601000&WIDTH=100&HEIGHT=100&FORMAT=GTiff").arg(coverage));
        return BatchTask{QStringLiteral("GetWCS"), {{QStringLiteral("fname"), grid}},
                         [r, grid](platform::TaskContext &) {
                             bool ok = false;
                             HttpGetData(r, grid, false, ok);
                             return QVariant(ok);
                         }};
    }

    static inline int ends = 0;
    static inline BatchEnd lastEnd;
    void SetUp() override
    {
        OgcServerTest::SetUp();
        ends = 0;
        lastEnd = {};
    }
};

const QString getMap = qeltest::wmsGetMap;
// The tasks end in another order than the services; the images open in
// service order, the failed one is counted and not opened, and every
// request's result-file lines reached the GUI thread before the end.
TEST_F(DownloadBatchTest, ImagesOpenInServiceOrderAndFailuresAreCounted)
{
    result_open();
    DownloadBatches batches;
    WindowRecord record;
    ASSERT_TRUE(batches.start(BatchKind::WMS,
                              {imageTask(2, getMap, true, 0, true), imageTask(0, getMap, true, 300, true),
                               imageTask(3, qeltest::wmsGetMapOfMissingLayer, true, 0, true), imageTask(1, getMap, true, 100, true)},
                              wmsEnd(record)));
    EXPECT_TRUE(batches.isRunning(BatchKind::WMS));
    EXPECT_EQ(batches.numTask(BatchKind::WMS), 4);
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));

    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(batches.isRunning(BatchKind::WMS));
    EXPECT_EQ(batches.numTaskTerminated(BatchKind::WMS), 4);
    EXPECT_EQ(record.opened, (QStringList{"wms_0.png", "wms_1.png", "wms_2.png"}));
    EXPECT_EQ(record.refreshed, 1);
    EXPECT_EQ(record.statuses, QStringList{QStringLiteral("WMS-kort hentet, 1 af 4 fejlede")});
    EXPECT_EQ(record.requestsRecordedAtEnd, 4);
    EXPECT_EQ(WmsImageFiles.count(), 4);
    EXPECT_FALSE(QFile::exists(scratchFile(QStringLiteral("wms_3.png"))));
    for (const WmsImageFile_Type &e : WmsImageFiles.entries()) {
        EXPECT_EQ(e.ok, e.idx != 3) << e.idx;
        if (e.ok) {
            QImage image(e.fileName);
            EXPECT_EQ(image.size(), QSize(400, 400)) << e.fileName.toStdString();
            // P2 is a red disc at the centre of the square.
            EXPECT_EQ(image.pixelColor(200, 200), QColor(255, 0, 0)) << e.fileName.toStdString();
        }
    }
}

TEST_F(DownloadBatchTest, BatchWhoseDownloadsAllFailSaysSo)
{
    DownloadBatches batches;
    WindowRecord record;
    ASSERT_TRUE(batches.start(BatchKind::WMS, {imageTask(0, qeltest::wmsGetMapOfMissingLayer), imageTask(1, qeltest::wmsGetMapOfMissingLayer)}, wmsEnd(record)));
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(record.opened.isEmpty());
    EXPECT_EQ(record.refreshed, 1);
    EXPECT_EQ(record.statuses, QStringList{QStringLiteral("Fejl: alle 2 WMS-hentninger fejlede")});
}

TEST_F(DownloadBatchTest, BatchWithoutTasksEndsAtOnce)
{
    DownloadBatches batches;
    WindowRecord record;
    ASSERT_TRUE(batches.start(BatchKind::WMS, {}, wmsEnd(record)));
    EXPECT_TRUE(batches.isRunning(BatchKind::WMS));
    ASSERT_TRUE(QTest::qWaitFor([] { return ends == 1; }, qeltest::generousMs));
    EXPECT_FALSE(batches.isRunning(BatchKind::WMS));
    EXPECT_EQ(record.statuses, QStringList{QStringLiteral("OK...WMS-kort hentet...")});
    EXPECT_TRUE(record.opened.isEmpty());
}

TEST_F(DownloadBatchTest, ShowmapFalseDownloadsButOpensNothing)
{
    DownloadBatches batches;
    WindowRecord record;
    ASSERT_TRUE(batches.start(BatchKind::WMS, {imageTask(0, getMap, false), imageTask(1, getMap, false)}, wmsEnd(record)));
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    EXPECT_TRUE(record.opened.isEmpty());
    EXPECT_TRUE(QFile::exists(scratchFile(QStringLiteral("wms_0.png"))));
    EXPECT_TRUE(QFile::exists(scratchFile(QStringLiteral("wms_1.png"))));
    EXPECT_EQ(record.statuses, QStringList{QStringLiteral("OK...WMS-kort hentet...")});
}

// A download that is no picture (here a capabilities document) is shown as
// text in the info window captioned "Fejl".
TEST_F(DownloadBatchTest, AnswerThatIsNoPictureIsShownInTheInfoWindow)
{
    DownloadBatches batches;
    WindowRecord record;
    ASSERT_TRUE(batches.start(BatchKind::WMS, {imageTask(0, getMap), imageTask(1, qeltest::wmsCapabilities)},
                              wmsEnd(record, QStringLiteral("wms_1"))));
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    EXPECT_EQ(record.opened, (QStringList{"wms_0.png", "wms_1.png"}));
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("Fejl"));
    EXPECT_TRUE(TxtForm().Memo1->isVisible());
    EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(QStringLiteral("<WMS_Capabilities")));
}

// A WCS batch that starts and ends while a WMS batch runs is counted on its
// own; neither disturbs the other, and a second WMS batch is refused.
TEST_F(DownloadBatchTest, KindsAreCountedApart)
{
    DownloadBatches batches;
    WindowRecord record;
    auto release = std::make_shared<std::atomic<bool>>(false);
    BatchTask held = imageTask(1, getMap);
    held.work = [inner = std::move(held.work), release](platform::TaskContext &context) {
        while (!*release && !context.isCancelled())
            QThread::msleep(2);
        return inner(context);
    };
    ASSERT_TRUE(batches.start(BatchKind::WMS, {imageTask(0, getMap), held}, wmsEnd(record)));
    EXPECT_FALSE(batches.start(BatchKind::WMS, {imageTask(5, getMap)}, wmsEnd(record)));

    const QString grid = scratchFile(QStringLiteral("dem.tif"));
    int wcsEnds = 0;
    int wmsTerminatedAtWcsEnd = -1;
    QStringList gridsLoaded;
    QStringList wcsStatuses;
    ASSERT_TRUE(batches.start(BatchKind::WCS, {coverageTask(QStringLiteral("dem"), grid)}, [&](const BatchEnd &end) {
        ++wcsEnds;
        EXPECT_EQ(end.kind, BatchKind::WCS);
        EXPECT_EQ(end.numTask, 1);
        wmsTerminatedAtWcsEnd = batches.numTaskTerminated(BatchKind::WMS);
        HandleWCSBatchEnd(end, WcsBatchWindow{[&](const QString &file) { gridsLoaded << file; }, nullptr,
                                              [&](const QString &text) { wcsStatuses << text; }});
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wcsEnds == 1; }, qeltest::generousMs));
    EXPECT_EQ(ends, 0);
    EXPECT_LE(wmsTerminatedAtWcsEnd, 1);
    EXPECT_TRUE(batches.isRunning(BatchKind::WMS));
    EXPECT_EQ(batches.numTaskTerminated(BatchKind::WCS), 1);
    EXPECT_TRUE(fileStartsWithTiff(grid));
    EXPECT_EQ(gridsLoaded, QStringList{grid});
    EXPECT_EQ(wcsStatuses, QStringList{QStringLiteral("OK...WCS-kort hentet...")});

    *release = true;
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastEnd.numTask, 2);
    EXPECT_EQ(batches.numTaskTerminated(BatchKind::WMS), 2);
    EXPECT_EQ(batches.numTaskTerminated(BatchKind::WCS), 1);
    EXPECT_EQ(record.opened, (QStringList{"wms_0.png", "wms_1.png"}));
}

// A coverage that fails to download leaves an older grid of the same name
// alone and does not load it.
TEST_F(DownloadBatchTest, FailedCoverageLoadsNoGrid)
{
    const QString grid = scratchFile(QStringLiteral("dem.tif"));
    qeltest::writeBytes(grid, "an older grid");
    DownloadBatches batches;
    QStringList gridsLoaded;
    QStringList statuses;
    int refreshed = 0;
    ASSERT_TRUE(batches.start(BatchKind::WCS, {coverageTask(QStringLiteral("nosuchcoverage"), grid)},
                              [&](const BatchEnd &end) {
                                  HandleWCSBatchEnd(end, WcsBatchWindow{[&](const QString &file) { gridsLoaded << file; },
                                                                        [&] { ++refreshed; },
                                                                        [&](const QString &text) { statuses << text; }});
                              }));
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    EXPECT_TRUE(gridsLoaded.isEmpty());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Fejl: WCS-kort ikke hentet")});
    EXPECT_EQ(qeltest::fileBytes(grid), QByteArray("an older grid"));
}

// A task that throws still ends, is counted and counts as failed, its
// reason in Danish.
TEST_F(DownloadBatchTest, TaskThatThrowsIsCountedAsFailed)
{
    DownloadBatches batches;
    WindowRecord record;
    const BatchTask broken{QStringLiteral("GetUrl1"), {{QStringLiteral("showmap"), true}},
                           [](platform::TaskContext &) -> QVariant { throw std::runtime_error("kaput"); }};
    ASSERT_TRUE(batches.start(BatchKind::WMS, {imageTask(0, getMap), broken}, wmsEnd(record)));
    ASSERT_TRUE(batches.monitor().waitForAll(qeltest::generousMs));
    EXPECT_EQ(lastEnd.taskErrors,
              QStringList{QStringLiteral("Opgaven \"GetUrl1\" mislykkedes: der opstod en uventet fejl (kaput)")});
    EXPECT_EQ(record.opened, QStringList{"wms_0.png"});
    EXPECT_EQ(record.statuses, QStringList{QStringLiteral("WMS-kort hentet, 1 af 2 fejlede")});
}

}  // namespace
