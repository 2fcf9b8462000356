// "WCS Indstillinger": the service's rows, the coverage, reference system
// and format picked from what the service says (first from answers given
// here, then from the test server, where a coverage set up from the
// address alone is fetched as a grid), and a failed request that changes
// nothing.
#include "ogctestserver.h"

#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"

#include "core/errorwindow.h"
#include "params/servicelists.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wcsrequests.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QValidator>

#include <memory>

namespace {

// Answers a "Vælg ..." picker with the entry of that text (or the coverage
// of that name); checks its caption.
qeltest::ScriptedDialogs::ModalAnswer wcsChoose(const QString &caption, const QString &wanted)
{
    // Caption and wanted are captured by value because the function runs later, when the picker
    // opens, and the arguments may be temporaries that are gone by then.
    return [caption, wanted](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), caption);
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ChoiceList"));
        // EXPECT with a separate return is used because the function returns an int, and an ASSERT
        // can only stand in a function that returns nothing.
        EXPECT_NE(list, nullptr);
        if (!list)
            return int(QDialog::Rejected);
        // The entry itself, or a coverage's "label | name".
        auto found = list->findItems(wanted, Qt::MatchExactly);
        // The exact match goes first, so "Terræn | dem" or a bare "dsm" is found as a whole. Only
        // if that fails is "dem" looked for as " | dem", and the separator keeps a name such as
        // "mydem" from matching.
        if (found.isEmpty())
            found = list->findItems(QStringLiteral(" | ") + wanted, Qt::MatchEndsWith);
        EXPECT_EQ(found.size(), 1) << wanted.toStdString();
        if (found.isEmpty())
            return int(QDialog::Rejected);
        // The entry is made current before accept, so it is the one standing when the picker
        // closes.
        list->setCurrentItem(found.first());
        dialog.accept();
        return int(QDialog::Accepted);
    };
}

// One coverage has a label and one has none, which gives both forms of an entry: "Terræn | dem"
// and plain "dsm".
Capabilities wcsCannedCoverages()
{
    Capabilities caps;
    caps.ok = true;
    caps.layers = {CapabilityLayer{QStringLiteral("dem"), QStringLiteral("Terræn"), 1, {}, {}},
                   CapabilityLayer{QStringLiteral("dsm"), QString(), 1, {}, {}}};
    return caps;
}

// The boxes stand in the opposite order to the reference systems. A box taken by position would
// give degrees for EPSG:25832, so the metre values expected later show that it is found by its
// reference system.
Capabilities wcsCannedDescription()
{
    Capabilities caps;
    caps.ok = true;
    caps.crs = {QStringLiteral("EPSG:25832"), QStringLiteral("EPSG:4326")};
    caps.boxes = {CapabilityBox{QStringLiteral("EPSG:4326"), 9, 50, 10, 51},
                  CapabilityBox{QStringLiteral("EPSG:25832"), 500000, 5600000, 501000, 5601000}};
    caps.formats = {QStringLiteral("GTiff"), QStringLiteral("AAIGrid")};
    return caps;
}

class WcsSettingsDialog : public qeltest::GuiLayerTest {
protected:
    // The single blank in maxWidth, and the limits and the version that are not set at all, are
    // there on purpose: the test below checks what the dialog shows and writes for them. Aktiv has
    // no row in the dialog and must come through an edit unchanged.
    WCS_Type wcsSample() const
    {
        WCS_Type s;
        s.Navn = QStringLiteral("DHM");
        s.URL = QStringLiteral("http://dhm.example/wcs");
        s.CellSize = QStringLiteral("0.4");
        s.imageType = QStringLiteral("GTiff");
        s.maxWidth = QStringLiteral(" ");
        s.Aktiv = true;
        return s;
    }
};

TEST_F(WcsSettingsDialog, ShowsTheRowsAndWritesThemBackOnOkOnly)
{
    TWCSF2 dialog(wcsSample());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("WCS Indstillinger"));
    // The order matters to the lookups below, which go by row number: 3 is "Password" and 9 is
    // "Max bredde".
    EXPECT_EQ(TWCSF2::rowKeys(),
              QStringList({"Navn", "Adresse - URL", "Login", "Password", "Servicename", "Versions-tekst", "Temaer",
                           "Reference system", "Cellestørrelse (m)", "Max bredde", "Max højde", "Min skala", "Max skala",
                           "Format"}));
    // The sample sets no version, so this is the default.
    EXPECT_EQ(dialog.value(QStringLiteral("Versions-tekst")), QStringLiteral("VERSION=1.0.0"));
    EXPECT_EQ(dialog.value(QStringLiteral("Max bredde")), QStringLiteral("0"));  // blank shows as 0
    const auto *password = qobject_cast<const QLineEdit *>(dialog.ValueListEditor1->cellWidget(3, 1));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Sizes and scales are whole numbers.
    const auto *width = qobject_cast<const QLineEdit *>(dialog.ValueListEditor1->cellWidget(9, 1));
    ASSERT_NE(width, nullptr);
    ASSERT_NE(width->validator(), nullptr);
    for (const auto &[text, acceptable] :
         std::vector<std::pair<QString, bool>>{{"2000", true}, {"12345678", false}, {"2,5", false}, {"-3", false}}) {
        // validate takes its text by non-const reference, so each round needs a copy it may
        // change.
        QString t = text;
        int pos = 0;
        // Only Acceptable counts as accepted; a text the validator calls Intermediate is refused
        // like an Invalid one.
        EXPECT_EQ(width->validator()->validate(t, pos) == QValidator::Acceptable, acceptable) << text.toStdString();
    }
    // Without the main window's display "Egenskaber" is greyed.
    EXPECT_FALSE(dialog.Button1->isEnabled());

    // wcsHigh is the highest index in use, so 0 means one service, at index 0.
    wcsHigh = 0;
    wcsServices[0] = wcsSample();
    qeltest::ScriptedDialogs dialogs;
    // The answer is queued before editWcsService is called, because that call does not return
    // until the dialog is closed. It changes a row and then cancels, so an unchanged record shows
    // that nothing is written before OK.
    dialogs.onModal([](QDialog &d) {
        auto *settings = qobject_cast<TWCSF2 *>(&d);
        EXPECT_NE(settings, nullptr);
        if (settings)
            settings->setValue(QStringLiteral("Navn"), QStringLiteral("Ændret"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editWcsService(0));
    EXPECT_EQ(wcsServices[0], wcsSample());

    dialogs.onModal([](QDialog &d) {
        auto *settings = qobject_cast<TWCSF2 *>(&d);
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        settings->setValue(QStringLiteral("Navn"), QStringLiteral("DHM terræn"));
        settings->setValue(QStringLiteral("Cellestørrelse (m)"), QStringLiteral("1.6"));
        settings->setValue(QStringLiteral("Versions-tekst"), QStringLiteral("VERSION=1.1.0"));
        return int(QDialog::Accepted);
    });
    // A value other than 0, so the check at the end shows that a completed edit selects the
    // service it edited.
    wcsSelected = 3;
    EXPECT_TRUE(editWcsService(0));
    EXPECT_TRUE(dialogs.allAnswered());
    WCS_Type expected = wcsSample();
    expected.Navn = QStringLiteral("DHM terræn");
    expected.CellSize = QStringLiteral("1.6");
    expected.Wmtver = QStringLiteral("VERSION=1.1.0");
    // OK writes back what the rows show, so blank limits come back as "0": maxWidth was a single
    // blank and the other three were never set. After the cancel above, the blank was still there.
    expected.maxWidth = expected.maxHeight = expected.minScale = expected.maxScale = QStringLiteral("0");
    EXPECT_EQ(wcsServices[0], expected);
    EXPECT_EQ(wcsCurrent, expected);
    EXPECT_EQ(wcsSelected, 0);
}

// One coverage is chosen (a request fetches one); the reference system and
// the format come from that coverage's description, the box with the
// reference system.
TEST_F(WcsSettingsDialog, PicksComeFromTheCapabilitiesAndTheCoveragesDescription)
{
    TWCSF2 dialog(wcsSample());
    QStringList asked;
    // The address alone decides which canned answer is given, and each one is noted in the order
    // asked.
    dialog.fetch = [&asked](const HttpRequest &request) {
        asked << request.url;
        return request.url.contains(QLatin1String("DescribeCoverage")) ? wcsCannedDescription()
                                                                         : wcsCannedCoverages();
    };
    qeltest::ScriptedDialogs dialogs;
    errSuppress = true;
    // Nothing to describe before a coverage is chosen.
    dialog.pickFromService(QStringLiteral("Format"));
    EXPECT_TRUE(asked.isEmpty());

    QStringList offered;
    // Lists what the picker offers and then cancels, so the same call also shows that a cancelled
    // pick leaves the row empty.
    dialogs.onModal([&offered](QDialog &d) {
        for (QListWidget *list : d.findChildren<QListWidget *>())
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
        return int(QDialog::Rejected);
    });
    dialog.pickFromService(QStringLiteral("Temaer"));
    EXPECT_EQ(offered, QStringList({QStringLiteral("Terræn | dem"), QStringLiteral("dsm")}));
    EXPECT_TRUE(dialog.value(QStringLiteral("Temaer")).isEmpty());  // cancelled

    dialogs.onModal(wcsChoose(QStringLiteral("Vælg Temaer"), QStringLiteral("Terræn | dem")));
    dialog.pickFromService(QStringLiteral("Temaer"));
    EXPECT_EQ(dialog.value(QStringLiteral("Temaer")), QStringLiteral("dem"));

    dialogs.onModal(wcsChoose(QStringLiteral("Vælg CRS"), QStringLiteral("EPSG:25832")));
    // Answers are used in the order they are queued, so the one for CRS must come before the one
    // for Format, as in the two calls below.
    dialogs.onModal(wcsChoose(QStringLiteral("Vælg Format"), QStringLiteral("AAIGrid")));
    dialog.pickFromService(QStringLiteral("Reference system"));
    dialog.pickFromService(QStringLiteral("Format"));
    EXPECT_TRUE(dialogs.allAnswered());
    // Two requests come from "Temaer", the cancelled pick included, and one each from "Reference
    // system" and "Format". Each pick asks the service anew, so indexes 0 and 1 are capabilities
    // and 2 and 3 are descriptions.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked[0].contains(QLatin1String("REQUEST=GetCapabilities")));
    EXPECT_TRUE(asked[2].contains(QLatin1String("REQUEST=DescribeCoverage")));
    EXPECT_TRUE(asked[2].contains(QLatin1String("COVERAGE=dem")));
    // Kept as the state before the failed request, which must leave the dialog equal to it.
    const WCS_Type s = dialog.edited();
    EXPECT_EQ(s.Layers, QStringLiteral("dem"));
    EXPECT_EQ(s.RefSys, QStringLiteral("EPSG:25832"));
    EXPECT_EQ(s.imageType, QStringLiteral("AAIGrid"));
    EXPECT_DOUBLE_EQ(s.minx, 500000);
    EXPECT_DOUBLE_EQ(s.maxy, 5601000);

    // A failed request shows why and changes nothing.
    errSuppress = false;
    dialog.fetch = [](const HttpRequest &) {
        Capabilities failed;
        failed.error = QStringLiteral("ServiceException");
        return failed;
    };
    dialog.pickFromService(QStringLiteral("Format"));
    EXPECT_EQ(dialog.edited(), s);
    // This has to stop the test when it fails, because last() may not be called on an empty list.
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_TRUE(errWinShownMessages().last().contains(QStringLiteral("ServiceException")));
}

TEST(WcsDescribeCoverageAddress, AsksForTheOneCoverage)
{
    WCS_Type s;
    s.URL = QStringLiteral("http://dhm.example/wcs?map=dhm");
    s.ServiceName = QStringLiteral("dhm");
    const QString url = wcsDescribeCoverageUrl(s, QStringLiteral("dem & dsm"));
    // The address already has a query, so the version is joined to it with "&" and map=dhm is
    // kept.
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://dhm.example/wcs?map=dhm&VERSION=1.0.0"))) << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("SERVICE=WCS")));
    EXPECT_TRUE(url.contains(QStringLiteral("REQUEST=DescribeCoverage")));
    EXPECT_FALSE(url.contains(QStringLiteral("GetCapabilities")));
    // A bare "&" in the name would end the value after "dem" and begin a new parameter, so it must
    // arrive as %26.
    EXPECT_TRUE(url.contains(QStringLiteral("COVERAGE=dem%20%26%20dsm"))) << url.toStdString();
}

class WcsSettingsServer : public qeltest::OgcServerTest {};

// A new service in the list window, set up in the settings dialog from the
// test server's address alone, fetches its coverage as a grid.
TEST_F(WcsSettingsServer, ANewServiceIsSetUpFromItsAddressAloneAndFetchesAGrid)
{
    // Declared before the window, so that it outlives the window that was given it.
    RecordingContext context;
    auto window = std::make_unique<TWCSListF>(context);
    window->show();
    window->item(QStringLiteral("Ny1"))->trigger();
    // "Redigr1" further down works on the current row, so the new service has to be made current
    // first.
    window->CListBox1->setCurrentRow(0);
    ASSERT_EQ(wcsHigh, 0);

    qeltest::ScriptedDialogs dialogs;
    const QString url = server.url;
    // This answer runs inside the settings dialog and opens three pickers from there. It is
    // therefore queued first, with the pickers' answers after it in the order of the calls. The
    // address must be set before the picks, and "Temaer" must be picked before the other two,
    // which describe the chosen coverage.
    dialogs.onModal([url](QDialog &d) {
        auto *settings = qobject_cast<TWCSF2 *>(&d);
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        settings->setValue(QStringLiteral("Navn"), QStringLiteral("Test DHM"));
        settings->setValue(QStringLiteral("Adresse - URL"), url);
        settings->setValue(QStringLiteral("Cellestørrelse (m)"), QStringLiteral("10"));
        settings->pickFromService(QStringLiteral("Temaer"));
        settings->pickFromService(QStringLiteral("Reference system"));
        settings->pickFromService(QStringLiteral("Format"));
        return int(QDialog::Accepted);
    });
    dialogs.onModal(wcsChoose(QStringLiteral("Vælg Temaer"), QStringLiteral("dem")));
    dialogs.onModal(wcsChoose(QStringLiteral("Vælg CRS"), QStringLiteral("EPSG:25832")));
    dialogs.onModal(wcsChoose(QStringLiteral("Vælg Format"), QStringLiteral("GTiff")));
    window->item(QStringLiteral("Redigr1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    const WCS_Type s = wcsServices[0];
    EXPECT_EQ(s.Navn, QStringLiteral("Test DHM"));
    EXPECT_EQ(s.Layers, QStringLiteral("dem"));
    EXPECT_EQ(s.RefSys, QStringLiteral("EPSG:25832"));
    EXPECT_EQ(s.imageType, QStringLiteral("GTiff"));
    EXPECT_DOUBLE_EQ(s.minx, 500000);
    EXPECT_DOUBLE_EQ(s.maxx, 501000);
    EXPECT_EQ(window->CListBox1->item(0)->text(), QStringLiteral("Test DHM"));

    // What was set up fetches a grid of the coverage.
    const auto coverage = wcsCoverageRequest(s, WmsProjection{QStringLiteral("UTM"), QStringLiteral("32")}, 1000,
                                             500100, 5600900, 200, 200, wcsCellFor(s, 200, 200, 400, 400).cell);
    // The service's own cell of 10 m is used whatever the window size, so 200 m asks for 20 x 20
    // cells. They cover 500100 to 500300 east and 5600700 to 5600900 north, which lies within the
    // coverage's box.
    ASSERT_TRUE(coverage.has_value());
    const QString file = scratchFile(QStringLiteral("dem.tif"));
    bool ok = false;
    HttpGetData(coverage->request, file, false, ok);
    EXPECT_TRUE(ok);
    QFile grid(file);
    ASSERT_TRUE(grid.open(QIODevice::ReadOnly));
    const QByteArray head = grid.read(4);
    // A TIFF begins with "II*" and a zero byte, or "MM", a zero byte and "*", depending on its
    // byte order. The length is given because the zero byte would otherwise end the text early. An
    // error document saved under this name fails here.
    EXPECT_TRUE(head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4)) << head.toHex().toStdString();
}

}  // namespace
