// "&Temaer" and "&Tilpas" of the WMS list window against the test server:
// layers and styles picked from the capabilities, the service's box taken
// from them, and a failed request that changes nothing.
#include "ogctestserver.h"

#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"

#include "core/errorwindow.h"
#include "params/servicelists.h"
#include "webservices/clearlogin.h"
#include "webservices/layerpicker.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmssettingsdialog.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// Triggers the WMS list window's menu actions while a test server answers the requests, then
// checks the global service table, the recorded command context and the error window. listWith()
// puts one service into slot 0 and builds the window over it, and a test can still change that
// slot before it triggers an action. Dialog answers are queued on ScriptedDialogs before the
// trigger, because the modal dialogs open and close inside that call.
class WmsListCapabilities : public qeltest::OgcServerTest {
protected:
    // The window goes first, while the table it was filled from is still in place. Resetting the
    // globals afterwards keeps this test's service and selection out of the next one.
    void TearDown() override
    {
        listWindow.reset();
        resetWmsState();
    }
    // The returned reference lasts until the next call or TearDown(), since listWindow owns the
    // window.
    TWMSListF &listWith(const QString &url)
    {
        WMS_Type s;
        s.Navn = QStringLiteral("Test kort");
        s.URL = url;
        s.Wmtver = QStringLiteral("VERSION=1.3.0");
        s.Layers = QStringLiteral("lines");
        s.RefSys = QStringLiteral("EPSG:25832");
        s.Aktiv = true;
        wmsServices[0] = s;
        // wmsHigh is the index of the last service, not a count: 0 means a list of one.
        wmsHigh = 0;
        wmsSelected = 0;
        wmsListLoaded = true;
        // One recording object serves as all three context arguments, so a test has a single place
        // to look for the commands the window gave.
        listWindow = std::make_unique<TWMSListF>(context, context, context);
        listWindow->UpdateListBox();
        // Current row and selected item are separate states in a QListWidget. Both are set, so a
        // command finds the service whichever of them it asks for.
        listWindow->CListBox1->setCurrentRow(0);
        listWindow->CListBox1->item(0)->setSelected(true);
        return *listWindow;
    }
    // Declared before listWindow, so it is destroyed after the window that was built with it.
    RecordingContext context;
    std::unique_ptr<TWMSListF> listWindow;
};

// The service starts with the layer "lines", so the picker must open with that row ticked. The
// handler then turns the choice round, and the new layer list must replace the old one, not add to
// it.
TEST_F(WmsListCapabilities, TemaerPicksLayersAndStylesFromTheCapabilities)
{
    TWMSListF &w = listWith(server.url);
    qeltest::ScriptedDialogs dialogs;
    QStringList offered;
    dialogs.onModal([&offered](QDialog &dialog) {
        auto *picker = qobject_cast<TSelLayersF *>(&dialog);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return int(QDialog::Rejected);
        QTreeWidget *tree = picker->LayerTree;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = tree->topLevelItem(i);
            // The tick is noted before this row is changed below, so offered shows how the picker
            // presented it: the ticked layer gives "Lines|lines *".
            offered << row->text(0).trimmed() + (row->checkState(0) == Qt::Checked ? QStringLiteral(" *") : QString());
            const QString text = row->text(0);
            // Rows read as title, bar, name. With the bar in the suffix the whole layer name has
            // to match, not just its end.
            if (text.endsWith(QStringLiteral("|points")))
                row->setCheckState(0, Qt::Checked);
            if (text.endsWith(QStringLiteral("|lines")))
                row->setCheckState(0, Qt::Unchecked);
            if (text.endsWith(QStringLiteral("|polygons")))
                row->setCheckState(0, Qt::Checked);
        }
        dialog.accept();
        return int(QDialog::Accepted);
    });
    w.item(QStringLiteral("Temaer1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(offered.contains(QStringLiteral("Lines|lines *"))) << offered.join(u';').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Test OGC service|testmap"))) << offered.join(u';').toStdString();
    EXPECT_EQ(wmsServices[0].Layers, QStringLiteral("polygons,points"));
    EXPECT_TRUE(wmsServices[0].Styles.isEmpty());
}

// No dialog is involved here: the box from the capabilities lands in wmsCurrent and the context is
// asked to fit the view. The numbers are eastings and northings in the service's reference system,
// a square of 1000 by 1000.
TEST_F(WmsListCapabilities, TilpasTakesTheBoxAndFitsTheView)
{
    TWMSListF &w = listWith(server.url);
    ASSERT_TRUE(w.item(QStringLiteral("Tilpas1"))->isEnabled());
    w.item(QStringLiteral("Tilpas1"))->trigger();
    // The braces make a vector holding the index 0, not one of length 0, so exactly one fit for
    // the first service is expected.
    EXPECT_EQ(context.wmsFits, QVector<int>{0});
    EXPECT_DOUBLE_EQ(wmsCurrent.minx, 500000);
    EXPECT_DOUBLE_EQ(wmsCurrent.miny, 5600000);
    EXPECT_DOUBLE_EQ(wmsCurrent.maxx, 501000);
    EXPECT_DOUBLE_EQ(wmsCurrent.maxy, 5601000);
    // The list entry keeps its own bounds.
    EXPECT_DOUBLE_EQ(wmsServices[0].maxx, 0);
}

TEST_F(WmsListCapabilities, AFailedRequestSaysWhyAndChangesNothing)
{
    // replace() edits the string in place, so it works on a copy. Host and port stay the same and
    // just the path is wrong, which means that the server is reached but has no such service.
    TWMSListF &w = listWith(QString(server.url).replace(QStringLiteral("/mapserv"), QStringLiteral("/nosuch")));
    qeltest::ScriptedDialogs dialogs;  // no picker may open
    w.item(QStringLiteral("Temaer1"))->trigger();
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Tjenestens beskrivelse kan ikke hentes: "))) << shown[0].toStdString();
    EXPECT_EQ(wmsServices[0].Layers, QStringLiteral("lines"));
    // The second command asks the same wrong address. Without a box there is nothing to fit, so
    // the context must have recorded no call.
    w.item(QStringLiteral("Tilpas1"))->trigger();
    EXPECT_TRUE(context.wmsFits.isEmpty());
}

// A wrong password, as the service refuses it: the error window says so in
// Danish and where the login is set, then the server's own line.
TEST_F(WmsListCapabilities, AWrongPasswordIsSaidInDanishThenTheServersLine)
{
    TWMSListF &w = listWith(server.secureUrl);
    // The login is filled in after the window was built; the request started by the trigger still
    // has to use it.
    wmsServices[0].loginString = server.user;
    wmsServices[0].passwordString = server.password + QStringLiteral("-forkert");
    // The permission belongs to an address, so the same string is used to give it and to take it
    // back.
    const QString address = wmsBaseAddress(wmsServices[0]);
    setLoginInClearAllowed(address, true);  // the test service speaks http
    qeltest::ScriptedDialogs dialogs;  // no picker may open
    w.item(QStringLiteral("Temaer1"))->trigger();
    // Taken back before the checks, because a failing ASSERT leaves the test at once and would
    // skip it.
    setLoginInClearAllowed(address, false);
    const QString told = QStringLiteral("Tjenestens beskrivelse kan ikke hentes: Forkert brugernavn eller adgangskode "
                                        "(Login og Password i tjenestens indstillinger). Tjenesten svarede HTTP/1.1 401 "
                                        "Unauthorized");
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(told)) << shown[0].toStdString();
    ASSERT_NE(TerrFrm::current(), nullptr);
    // The window keeps the message as separate lines. Joined with spaces they can be compared with
    // the unbroken text, and the beginning is enough, as the server's own words follow it.
    EXPECT_TRUE(TerrFrm::current()->lines().join(QLatin1Char(' ')).startsWith(told))
        << TerrFrm::current()->lines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(wmsServices[0].Layers, QStringLiteral("lines"));
}

}  // namespace

namespace {

// A new service set up in the settings dialog from its address alone:
// layers, reference system (with its box), format and GetMap address picked
// from the capabilities; the password typed hidden.
TEST_F(WmsListCapabilities, ANewServiceIsSetUpFromItsAddressAlone)
{
    TWMSListF &w = listWith(QString());
    // listWith() was needed for the window and its selected row. Its record is replaced by a blank
    // one with a name, so the values checked at the end must come from the settings dialog.
    wmsServices[0] = WMS_Type{};
    wmsServices[0].Navn = QStringLiteral("Ny WMS");
    qeltest::ScriptedDialogs dialogs;
    const QString url = server.url;
    // Answers are used in the order they are queued. This handler is still running when its picks
    // open further dialogs: "Temaer" takes the layer picker, "Reference system" and "Format" take
    // the two choice lists, and "GetMap - URL" must manage without one.
    dialogs.onModal([url](QDialog &dialog) {
        auto *settings = qobject_cast<TWMSF2 *>(&dialog);
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        EXPECT_EQ(settings->rowKeys().size(), 19);
        // Address and version have to be in the grid before the picks below, which ask that
        // service for its capabilities.
        settings->setValue(QStringLiteral("Adresse - URL"), url);
        settings->setValue(QStringLiteral("Versions-tekst"), QStringLiteral("VERSION=1.3.0"));
        settings->setValue(QStringLiteral("Password"), QStringLiteral("hemmelig"));
        const auto *password = settings->ValueListEditor1->cellWidget(3, 1);
        EXPECT_EQ(qobject_cast<const QLineEdit *>(password)->echoMode(), QLineEdit::Password);
        settings->pickFromCapabilities(QStringLiteral("Temaer"));
        settings->pickFromCapabilities(QStringLiteral("Reference system"));
        settings->pickFromCapabilities(QStringLiteral("Format"));
        settings->pickFromCapabilities(QStringLiteral("GetMap - URL"));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &dialog) {
        auto *picker = qobject_cast<TSelLayersF *>(&dialog);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return int(QDialog::Rejected);
        for (int i = 0; i < picker->LayerTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = picker->LayerTree->topLevelItem(i);
            if (row->text(0).endsWith(QStringLiteral("|points")) || row->text(0).endsWith(QStringLiteral("|lines")))
                row->setCheckState(0, Qt::Checked);
        }
        dialog.accept();
        return int(QDialog::Accepted);
    });
    // Queued in the order of the picks above, reference system before format. The text is captured
    // by value because the handlers run after this loop has ended.
    for (const char *wanted : {"EPSG:25832", "image/png"}) {
        dialogs.onModal([wanted](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ChoiceList"));
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(QDialog::Rejected);
            // With an exact match a longer entry that merely begins with the wanted text does not
            // count, and the entry must be listed once.
            const auto found = list->findItems(QString::fromLatin1(wanted), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << wanted;
            if (!found.isEmpty())
                list->setCurrentItem(found.first());
            dialog.accept();
            return int(QDialog::Accepted);
        });
    }
    w.item(QStringLiteral("Redigr1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    const WMS_Type &s = wmsServices[0];
    EXPECT_EQ(s.URL, server.url);
    EXPECT_EQ(s.Layers, QStringLiteral("lines,points"));
    EXPECT_EQ(s.RefSys, QStringLiteral("EPSG:25832"));
    EXPECT_EQ(s.imageType, QStringLiteral("image/png"));
    EXPECT_TRUE(s.GetMapURL.startsWith(QStringLiteral("http://127.0.0.1")));
    EXPECT_EQ(s.passwordString, QStringLiteral("hemmelig"));
    // The box came along with the reference system. Here it is stored in the service itself,
    // unlike "&Tilpas", which fills wmsCurrent.
    EXPECT_DOUBLE_EQ(s.maxx, 501000);
    EXPECT_EQ(w.CListBox1->item(0)->text(), QStringLiteral("Ny WMS"));
    EXPECT_FALSE(w.CListBox1->item(0)->text().contains(QStringLiteral("hemmelig")));

    // What was set up fetches a map.
    WmsMapView view;
    view.imageWidth = view.surfaceRight = 200;
    view.imageHeight = view.surfaceBottom = 200;
    view.projection = {QStringLiteral("UTM"), QStringLiteral("32")};
    view.folder = scratch.path() + QLatin1Char('/');
    // Five units a pixel, so 200 pixels span 1000. Eastings are negated: px 0 gives -500000 and px
    // 200 gives -501000, while y falls from 5601000 at the top to 5600000 at py 200. The view thus
    // covers the service's box.
    view.toWorld = [](int px, int py, double &x, double &y) {
        x = -(500000 + px * 5.0);
        y = 5601000 - py * 5.0;
    };
    const QList<WmsMapRequest> maps = wmsMapRequests(0, s, view);
    ASSERT_EQ(maps.size(), 1);
    // Copied because the list is const and the test server's certificate file still has to be
    // added.
    HttpRequest r = maps[0].request;
    r.caFile = server.caCert;
    const HttpAnswer answer = httpGetToFile(r, maps[0].entry.fileName);
    EXPECT_TRUE(answer.ok) << answer.error.toStdString();
    EXPECT_TRUE(answer.contentType.startsWith(QStringLiteral("image/png"))) << answer.contentType.toStdString();
}

}  // namespace
