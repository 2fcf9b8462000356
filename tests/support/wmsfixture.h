#pragma once
// The main window with WMS services of the OGC test server (a MapServer WMS
// on loopback, tools/with-test-servers.sh) over the square of the test
// data. A case that uses it fails, never skips, when the server is not
// running.

#include "support/mainwindowfixture.h"

#include "commands/web/wmscommands.h"
#include "webservices/downloadbatches.h"
#include "webservices/resultlists.h"
#include "webservices/txtform.h"
#include "webservices/wmsstate.h"

#include <QRegularExpression>
#include <QTest>

namespace qeltest {

inline constexpr int generousMs = 30000;

// The test data: P2 (E 500500, N 5600500) is a red disc in the middle of
// the square E 500000-501000, N 5600000-5601000 (EPSG:25832).
inline constexpr double p2East = 500500, p2North = 5600500;

class WmsMapTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        serverUrl = qEnvironmentVariable("OGC_URL");
        ASSERT_FALSE(serverUrl.isEmpty())
            << "The OGC test server is not running: run the tests through ./test.sh or tools/with-test-servers.sh";
        // A UTM zone 32 project (axis order north, east) with the point P2.
        paramDefaults();
        zupoPar[2].value = QStringLiteral("UTM");
        zupoPar[240].value = QStringLiteral("32");
        zupoPar[127].value = path(QStringLiteral("farver.tab"));
        zupoPar[161].value = path(QStringLiteral("koder.kod"));
        paramsToGlobals();
        write_zupo_par_file();
        writeLines(pointFile(), {putPunktLine("2", "K1.0", p2North, p2East, 102.5, "", undefReal, undefReal, undefReal,
                                              undefInt, undefInt, undefInt, undefReal)});
        qeltest::resetGuiLayer();
        QelPrjDir = projectDir;
        QelProgramDir = projectDir + QStringLiteral("/");
        loadFileName = pointFile();
        resetWmsState();
        resetResultLists();
        resetTxtForm();
        startTrace();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        resetTxtForm();
        resetWmsState();
    }

    static WMS_Type mapService(const QString &url, const QString &version, const QString &layers)
    {
        WMS_Type s;
        s.Navn = QStringLiteral("Test kort");
        s.URL = url;
        s.Wmtver = version;
        s.Layers = layers;
        s.imageType = QStringLiteral("image/png");
        s.Aktiv = true;
        return s;
    }

    // The main window on the square of the test data, with the services.
    TTyxMainForm &windowWith(const QList<WMS_Type> &services)
    {
        TTyxMainForm &main = createForm();
        main.show();
        main.resize(700, 560);
        QCoreApplication::processEvents();
        wmsHigh = int(services.size()) - 1;
        for (int i = 0; i < services.size(); ++i)
            wmsServices[std::size_t(i)] = services.at(i);
        wmsSelected = 0;
        wmsListLoaded = true;
        view_type &v = curView();
        v.xmin = -501000;
        v.xmax = -500000;
        v.ymin = 5600000;
        v.ymax = 5601000;
        main.redrawMap();
        return main;
    }

    static bool waitForBatchEnd()
    {
        return QTest::qWaitFor([] { return !wmsCommandBatches().isRunning(BatchKind::WMS); }, generousMs);
    }

    int tracedBatches() const { return int(trace().filter(QRegularExpression(QStringLiteral("^numWMSTask "))).size()); }

    QString serverUrl;
};

}  // namespace qeltest
