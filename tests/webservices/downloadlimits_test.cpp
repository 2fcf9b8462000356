// The bounds of every download against hostile servers on loopback: an
// answer beyond its size limit is refused and leaves nothing on disk, a
// server that trickles is ended by the total time limit of the settings, a
// running download can be cancelled from the GUI (the WMS list window's
// "Afbryd hentning"), and a login never goes over plain http without the
// service's opt-in.

#include "hostileserver.h"

#include "support/filebytes.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"

#include "platform/registry.h"
#include "webservices/clearlogin.h"
#include "webservices/downloadbatches.h"
#include "webservices/httpdownload.h"
#include "webservices/resultlists.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmsrequests.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <thread>

namespace {

using qeltest::HostileHttpServer;

const QByteArray limitsOldContent = "the file as it was before the download\n";

class DownloadLimits : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        GuiLayerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("map.png"));
        qeltest::writeBytes(target, limitsOldContent);
    }
    void TearDown() override
    {
        resetResultLists();
        GuiLayerTest::TearDown();
    }
    // The files in the folder: only the target, as it was.
    QStringList filesLeft() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    QString target;
};

struct AnswerLimitCase {
    const char *name;
    HostileHttpServer::Behaviour behaviour;
    bool toFile;  // a map streamed to its file, or an answer held in memory
};

TEST_F(DownloadLimits, AnswerBeyondItsLimitIsRefusedAndLeavesNothingBehind)
{
    const AnswerLimitCase cases[] = {
        {"map without a length", HostileHttpServer::Behaviour::EndlessBody, true},
        {"map that announces 5 GB", HostileHttpServer::Behaviour::AnnouncedHuge, true},
        {"capabilities without a length", HostileHttpServer::Behaviour::EndlessBody, false},
        {"capabilities that announce 5 GB", HostileHttpServer::Behaviour::AnnouncedHuge, false},
    };
    for (const AnswerLimitCase &c : cases) {
        SCOPED_TRACE(c.name);
        HostileHttpServer server(c.behaviour);
        ASSERT_GT(server.port(), 0);
        HttpRequest r;
        r.url = server.url();
        r.limits.maxFileBytes = 1 << 20;
        r.limits.maxMemoryBytes = 512 << 10;
        r.limits.totalTimeoutMs = 20000;
        QElapsedTimer clock;
        clock.start();
        HttpAnswer answer;
        if (c.toFile) {
            bool ok = true;
            HttpGetData(r, target, false, ok, &answer);
            EXPECT_FALSE(ok);
        } else {
            answer = httpGet(r);
        }
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.refused);
        EXPECT_EQ(answer.error, c.toFile ? QStringLiteral("Svaret fra tjenesten er større end de tilladte 1 MB og hentes ikke")
                                         : QStringLiteral("Svaret fra tjenesten er større end de tilladte 0.5 MB og hentes ikke"));
        EXPECT_LE(answer.body.size(), c.toFile ? 64 * 1024 : 512 * 1024);
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(qeltest::fileBytes(target), limitsOldContent);
        EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("map.png")});
    }
}

TEST_F(DownloadLimits, ServerThatTricklesIsEndedByTheTotalTimeLimit)
{
    HostileHttpServer server(HostileHttpServer::Behaviour::Trickle);
    ASSERT_GT(server.port(), 0);
    HttpRequest r;
    r.url = server.url();
    r.limits.readTimeoutMs = 60000;  // two bytes a second never stall
    r.limits.totalTimeoutMs = 1500;
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    HttpAnswer answer;
    HttpGetData(r, target, false, ok, &answer);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(answer.error.startsWith(QStringLiteral("Hentningen overskred sin tidsgrænse"))) << answer.error.toStdString();
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_EQ(qeltest::fileBytes(target), limitsOldContent);
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("map.png")});
}

TEST_F(DownloadLimits, TotalTimeLimitIsASettingWithADefault)
{
    WMS_Type s;
    s.URL = QStringLiteral("https://example.test/wms");
    EXPECT_EQ(webRequestLimits().totalTimeoutMs, defaultWebRequestTimeLimitS * 1000);
    EXPECT_EQ(wmsHttpRequest(s, s.URL).limits.totalTimeoutMs, defaultWebRequestTimeLimitS * 1000);
    platform::Registry settings(QStringLiteral("Software\\qel\\tyx"));
    for (const auto &[value, expectedMs] : {std::pair{7, 7000}, std::pair{0, defaultWebRequestTimeLimitS * 1000},
                                            std::pair{-5, defaultWebRequestTimeLimitS * 1000}}) {
        settings.writeInteger(QStringLiteral("WebTimeLimit"), value);
        EXPECT_EQ(webRequestTimeLimitMs(), expectedMs) << value;
        EXPECT_EQ(wmsHttpRequest(s, s.URL).limits.totalTimeoutMs, expectedMs) << value;
        EXPECT_EQ(wcsHttpRequest(WCS_Type{}, s.URL).limits.totalTimeoutMs, expectedMs) << value;
    }
}

// "Afbryd hentning" of the WMS list window ends a batch that waits on a
// server that trickles, long before any time limit; a download started
// afterwards is not affected.
TEST_F(DownloadLimits, AfbrydEndsTheRunningBatchAtOnce)
{
    HostileHttpServer trickle(HostileHttpServer::Behaviour::Trickle);
    ASSERT_GT(trickle.port(), 0);
    RecordingContext context;
    TWMSListF window(context, context, context);
    window.enableUpdateButtons(true);
    EXPECT_FALSE(window.SpeedButton7->isEnabled());  // nothing to cancel

    DownloadBatches batches;
    HttpRequest r;
    r.url = trickle.url();
    r.limits.readTimeoutMs = 60000;
    r.limits.totalTimeoutMs = 60000;
    QList<BatchTask> tasks;
    for (int i = 1; i <= 2; ++i) {
        WmsImageFile_Type entry;
        entry.fileName = folder.filePath(QStringLiteral("map%1.png").arg(i));
        entry.idx = i;
        tasks << wmsImageTask(QStringLiteral("GetUrl%1").arg(i), {{QStringLiteral("showmap"), false}}, r, entry, false);
    }
    BatchEnd ended;
    bool done = false;
    ASSERT_TRUE(batches.start(BatchKind::WMS, tasks, [&](const BatchEnd &end) {
        ended = end;
        done = true;
    }));
    window.enableUpdateButtons(false);
    ASSERT_TRUE(window.SpeedButton7->isEnabled());
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    window.SpeedButton7->click();
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(ended.failedTasks, 2);
    for (const WmsImageFile_Type &e : WmsImageFiles.entries())
        EXPECT_FALSE(e.ok);
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("map.png")});

    HostileHttpServer small(HostileHttpServer::Behaviour::SmallAnswer);
    HttpRequest later;
    later.url = small.url();
    const HttpAnswer answer = httpGet(later);
    EXPECT_TRUE(answer.ok) << answer.error.toStdString();
    EXPECT_EQ(answer.body, QByteArray("ok"));
}

struct ClearLoginCase {
    const char *name;
    QString base;         // the service's address; "HOST" becomes the server's
    QString loginString;
    QString passwordString;
    bool optIn;
    bool sent;            // the request reaches the server
};

// A login as query parameters (or written into the address) is a secret
// like Basic authentication: over http it goes only where the user allowed
// it for the service's address, else the request is refused with a message
// that names the address without the secret, and the server sees nothing.
TEST_F(DownloadLimits, LoginGoesOverHttpOnlyWithTheServicesOptIn)
{
    const ClearLoginCase cases[] = {
        {"parameters refused", QStringLiteral("http://HOST/wms"), QStringLiteral("apikey=geheim"),
         QStringLiteral("pw=geheim2"), false, false},
        {"parameters after opt-in", QStringLiteral("http://HOST/wms"), QStringLiteral("apikey=geheim"),
         QStringLiteral("pw=geheim2"), true, true},
        {"user and password in the address refused", QStringLiteral("http://ann:geheim@HOST/wms"), QString(), QString(),
         false, false},
        {"Basic refused", QStringLiteral("http://HOST/wms"), QStringLiteral("ann"), QStringLiteral("geheim"), false, false},
        {"Basic after opt-in", QStringLiteral("http://HOST/wms"), QStringLiteral("ann"), QStringLiteral("geheim"), true,
         true},
        {"no login", QStringLiteral("http://HOST/wms"), QString(), QString(), false, true},
    };
    for (const ClearLoginCase &c : cases) {
        SCOPED_TRACE(c.name);
        HostileHttpServer server(HostileHttpServer::Behaviour::SmallAnswer);
        ASSERT_GT(server.port(), 0);
        WMS_Type s;
        s.URL = QString(c.base).replace(QStringLiteral("HOST"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        s.loginString = c.loginString;
        s.passwordString = c.passwordString;
        setLoginInClearAllowed(s.URL, c.optIn);
        const HttpAnswer answer = httpGet(wmsHttpRequest(s, wmsCapabilitiesUrl(s)));
        EXPECT_EQ(answer.ok, c.sent) << answer.error.toStdString();
        EXPECT_EQ(server.connections() > 0, c.sent);
        if (!c.sent) {
            EXPECT_TRUE(answer.refused);
            EXPECT_TRUE(answer.error.startsWith(QStringLiteral("Login og adgangskode sendes kun over https")))
                << answer.error.toStdString();
            EXPECT_TRUE(answer.error.contains(QStringLiteral("127.0.0.1:%1").arg(server.port())));
            EXPECT_FALSE(answer.error.contains(QStringLiteral("geheim")));
        } else if (!c.loginString.isEmpty()) {
            const QByteArray head = server.received();
            EXPECT_TRUE(head.contains("geheim") || head.contains("Authorization: Basic")) << head.toStdString();
        }
        setLoginInClearAllowed(s.URL, false);
    }
    // The permission belongs to one address (scheme, host and port).
    setLoginInClearAllowed(QStringLiteral("http://Example.test/wms?x=1"), true);
    EXPECT_TRUE(loginInClearAllowed(QStringLiteral("http://example.test:80/other")));
    EXPECT_FALSE(loginInClearAllowed(QStringLiteral("http://example.test:8080/wms")));
    EXPECT_FALSE(loginInClearAllowed(QStringLiteral("http://other.test/wms")));
}

}  // namespace
