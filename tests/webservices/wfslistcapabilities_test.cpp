// The WFS settings dialog against the test server: a new service set up in
// the list window from its address alone (feature types, reference system
// and GetFeature address picked from the capabilities of each version)
// fetches features; "&Egenskaber" and "Info om WFS-lag" show the server's
// answers in the info window.
#include "ogctestserver.h"

#include "support/scripteddialogs.h"
#include "support/waits.h"
#include "support/recordingcontext.h"

#include "core/errorwindow.h"
#include "params/servicelists.h"
#include "webservices/txtform.h"
#include "webservices/wfslistwindow.h"
#include "webservices/wfsrequests.h"
#include "webservices/wfssettingsdialog.h"
#include "webservices/wfsstate.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace {

// Takes a service from a bare address to fetched features through the real windows, with a local
// test server answering. The record under test sits in slot 0 of the global wfsServices, with
// wfsHigh as the highest used index, and the fixture owns the list window that edits it. Modal
// dialogs block the action that opens them, so their answers are queued first and the menu action
// is triggered afterwards. The stored record is then turned into requests, and the files they
// fetch are searched for features.
class WfsListCapabilities : public qeltest::OgcServerTest {
protected:
    // The window goes first, while the list it shows is still in place. After that wfsHigh = -1
    // marks the list as empty, so the next test inherits no service.
    void TearDown() override
    {
        listWindow.reset();
        resetWfsState();
        wfsHigh = -1;
        wfsListLoaded = false;
    }
    // Called once per version in the loop below, so slot 0 is blanked each time and nothing picked
    // for one version can pass for a result of the next. The reference returned is good only until
    // the next call or TearDown, as listWindow owns the window.
    TWFSListF &wfsListWithNewService()
    {
        wfsServices[0] = WFS_Type{};
        wfsServices[0].Navn = QStringLiteral("Ny WFS");
        wfsHigh = 0;
        wfsSelected = 0;
        wfsListLoaded = true;
        listWindow = std::make_unique<TWFSListF>(context, context);
        listWindow->UpdateListBox();
        listWindow->CListBox1->setCurrentRow(0);
        listWindow->CListBox1->item(0)->setSelected(true);
        return *listWindow;
    }
    // The settings dialog answered: address, version and password typed,
    // then every "..." pressed and every feature type ticked, EPSG:25832
    // chosen.
    void setUpFromAddress(qeltest::ScriptedDialogs &dialogs, const QString &version, bool andInfo)
    {
        const QString url = server.url;
        // The handler runs later, when the menu action opens the dialog, so it holds its own
        // copies; the caller's version string is a temporary that is gone by then. Handlers are
        // used in the order queued: the two pickers open from inside this one, feature types first
        // and reference system second.
        dialogs.onModal([url, version, andInfo, this](QDialog &dialog) {
            auto *settings = qobject_cast<TWFSF2 *>(&dialog);
            EXPECT_NE(settings, nullptr);
            if (!settings)
                return int(QDialog::Rejected);
            // Sends the address the dialog has built through the fixture's request() before the
            // capabilities are read.
            settings->fetch = [this](const HttpRequest &r) {
                return fetchCapabilities(request(r.url), CapabilitiesKind::Wfs);
            };
            settings->setValue(QStringLiteral("Adresse - URL"), url);
            settings->setValue(QStringLiteral("Versions-tekst"), version);
            settings->setValue(QStringLiteral("Navn på geometri"), QStringLiteral("msGeometry"));
            // One request per feature type: this is why the test expects three requests from a
            // single service.
            settings->setValue(QStringLiteral("Separat request for hvert tema."), QStringLiteral("JA"));
            settings->pickFromCapabilities(QStringLiteral("Temaer"));
            settings->pickFromCapabilities(QStringLiteral("Reference system"));
            // Opens no dialog, so only two pickers are queued for the three picks.
            settings->pickFromCapabilities(QStringLiteral("GetFeature - URL"));
            if (andInfo) {
                bool arrived = false;
                // Connected before the click so that a quick answer is not missed; with the dialog
                // as context the connection ends when the dialog is destroyed.
                QObject::connect(&TxtForm(), &TTxtForm::answerArrived, &dialog, [&arrived] { arrived = true; });
                settings->SpeedButton3->click();
                EXPECT_TRUE(QTest::qWaitFor([&arrived] { return arrived; }, qeltest::generousMs));
                const QString answer = TxtForm().WebBrowser1->toPlainText();
                // DescribeFeatureType is answered with an XML schema, so the word tells a real
                // answer from an empty page.
                EXPECT_TRUE(answer.contains(QStringLiteral("schema"))) << answer.left(400).toStdString();
                EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(QStringLiteral("DescribeFeatureType")));
            }
            dialog.accept();
            return int(QDialog::Accepted);
        });
        dialogs.onModal([](QDialog &dialog) {
            auto *picker = qobject_cast<TWFSSelFeaF *>(&dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            EXPECT_EQ(picker->CheckListBox1->count(), 3);
            // Ticks every row. Three names joined by commas give the two commas the test counts in
            // Layers.
            picker->Button1->click();
            return int(QDialog::Accepted);
        });
        dialogs.onModal([](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ChoiceList"));
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(QDialog::Rejected);
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().endsWith(QStringLiteral("25832")))
                    list->setCurrentRow(i);
            EXPECT_TRUE(list->currentItem()) << "no EPSG:25832 offered";
            return list->currentItem() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    RecordingContext context;
    std::unique_ptr<TWFSListF> listWindow;
};

TEST_F(WfsListCapabilities, ANewServiceFromItsAddressAloneFetchesFeatures)
{
    for (const char *version : {"VERSION=1.0.0", "VERSION=1.1.0", "VERSION=2.0.0"}) {
        SCOPED_TRACE(version);
        TWFSListF &w = wfsListWithNewService();
        qeltest::ScriptedDialogs dialogs;
        setUpFromAddress(dialogs, QString::fromLatin1(version), QLatin1String(version) == "VERSION=2.0.0");
        w.item(QStringLiteral("Ret21"))->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        const WFS_Type s = wfsServices[0];
        EXPECT_EQ(s.Layers.count(u','), 2) << s.Layers.toStdString();
        EXPECT_TRUE(s.RefSys.endsWith(QStringLiteral("25832"))) << s.RefSys.toStdString();
        EXPECT_TRUE(s.GetFeatureURL.startsWith(QStringLiteral("http://127.0.0.1"))) << s.GetFeatureURL.toStdString();
        EXPECT_EQ(w.CListBox1->item(0)->text(), QStringLiteral("Ny WFS"));

        // What was set up fetches features of each type.
        WfsView view;
        // A square of 1000 by 1000 m in UTM zone 32, the same zone as the EPSG:25832 chosen in the
        // dialog.
        view.box = {500000, 5600000, 501000, 5601000};
        view.projection = {QStringLiteral("UTM"), QStringLiteral("32")};
        view.folder = scratch.path() + QLatin1Char('/');
        const QList<WfsFeatureRequest> requests = wfsFeatureRequests(0, s, view);
        ASSERT_EQ(requests.size(), 3);
        int withFeatures = 0;
        for (const WfsFeatureRequest &r : requests) {
            HttpRequest trusted = r.request;
            trusted.caFile = server.caCert;
            const HttpAnswer answer = httpGetToFile(trusted, r.entry.fileName);
            EXPECT_TRUE(answer.ok) << answer.error.toStdString();
            QFile gml(r.entry.fileName);
            ASSERT_TRUE(gml.open(QIODevice::ReadOnly));
            const QByteArray text = gml.readAll();
            // A successful answer may still be a collection without features, so the text is
            // searched too. WFS 1.x wraps features in featureMember, 2.0.0 in member; the second
            // pattern does not match the first because of the capital M.
            if (text.contains("featureMember") || text.contains("member>"))
                ++withFeatures;
        }
        EXPECT_EQ(withFeatures, 3);
    }
}

TEST_F(WfsListCapabilities, EgenskaberShowsTheCapabilitiesOfTheClickedService)
{
    TWFSListF &w = wfsListWithNewService();
    wfsServices[0].URL = server.url;
    wfsServices[0].Wmtver = QStringLiteral("VERSION=1.1.0");
    w.UpdateListBox();
    w.CListBox1->setCurrentRow(0);
    // Stands in for the mouse click, as the row was made current from code.
    w.CListBox1Click();
    bool arrived = false;
    QObject::connect(&TxtForm(), &TTxtForm::answerArrived, [&arrived] { arrived = true; });
    w.item(QStringLiteral("Egenskabeber1"))->trigger();
    // The title is there as soon as the action returns, while the answer arrives later through the
    // event loop and has to be waited for.
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("WFS Info"));
    ASSERT_TRUE(QTest::qWaitFor([&arrived] { return arrived; }, qeltest::generousMs));
    const QString answer = TxtForm().WebBrowser1->toPlainText();
    EXPECT_TRUE(answer.contains(QStringLiteral("FeatureType"))) << answer.left(400).toStdString();
}

TEST_F(WfsListCapabilities, AFailedRequestSaysWhyAndChangesNothing)
{
    WFS_Type s;
    // Same server, but a path it does not serve, so the failure comes from the request and not
    // from a malformed address.
    s.URL = QString(server.url).replace(QStringLiteral("/mapserv"), QStringLiteral("/nosuch"));
    s.Layers = QStringLiteral("lines");
    TWFSF2 dialog(s, {});
    dialog.fetch = [this](const HttpRequest &r) { return fetchCapabilities(request(r.url), CapabilitiesKind::Wfs); };
    qeltest::ScriptedDialogs dialogs;  // no picker may open
    dialog.pickFromCapabilities(QStringLiteral("Temaer"));
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Tjenestens beskrivelse kan ikke hentes: "))) << shown[0].toStdString();
    // The row keeps the value the dialog was opened with.
    EXPECT_EQ(dialog.value(QStringLiteral("Temaer")), QStringLiteral("lines"));
}

}  // namespace
