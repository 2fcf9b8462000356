// The WFS list window and the WFS settings dialog on their own: the list
// shown and edited, the two switches, the list file, the rows of the
// settings dialog and what OK and "&Afbryd" do with them, the feature-type
// picker, and the addresses of the info requests.

#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"
#include "support/testkeyring.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "params/servicelists.h"
#include "platform/secretstore.h"
#include "webservices/txtform.h"
#include "webservices/wfslistwindow.h"
#include "webservices/wfssettingsdialog.h"
#include "webservices/wfsstate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Checks the list window, the settings dialog and the feature-type picker without a server:
// capabilities come from a function the test supplies, and menu commands are recorded by the
// context. The services live in globals, wfsServices with its highest used index wfsHigh and the
// selected index wfsSelected, and the tests compare these with what the window shows. A test fills
// the globals, calls open(), then acts by clicks or menu actions. Modal dialogs are given their
// answers before the action that opens them.
class WfsListWindow : public qeltest::GuiLayerTest {
protected:
    // Project files go to a temporary folder and passwords to a store in memory, so a run leaves
    // the user's own project and keyring alone. wfsCurrent is cleared because one test checks that
    // opening the window leaves it empty.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QelPrjDir = folder.path();
        platform::setSecretStore(&keyring);
        resetWfsState();
        wfsCurrent = WFS_Type{};
    }
    // The window is destroyed before the globals it works on are put back. The secret store must
    // be unset here, since it points at the keyring member, which dies with the fixture right
    // after.
    void TearDown() override
    {
        window.reset();
        resetWfsListWindow();
        resetTxtForm();
        platform::setSecretStore(nullptr);
        wfsHigh = -1;
        wfsListLoaded = false;
        wfsSelected = 0;
    }

    // Two names give wfsHigh = 1, and an empty list gives -1, the value for no services. Each slot
    // gets its own URL and Layers ("type0", "type1"), so a test can tell which record a copy came
    // from. Slots above wfsHigh keep what they held. There must be no more names than wfsServices
    // has slots.
    static void setWfsServices(const QStringList &names)
    {
        wfsHigh = int(names.size()) - 1;
        for (int i = 0; i < names.size(); ++i) {
            wfsServices[std::size_t(i)] = WFS_Type{};
            wfsServices[std::size_t(i)].Navn = names.at(i);
            wfsServices[std::size_t(i)].URL = QStringLiteral("http://wfs.example/%1").arg(i);
            wfsServices[std::size_t(i)].Layers = QStringLiteral("type%1").arg(i);
            wfsServices[std::size_t(i)].Aktiv = true;
        }
        wfsSelected = 0;
        wfsListLoaded = true;
    }
    static QStringList wfsNames()
    {
        QStringList names;
        // wfsHigh is an index and not a count, hence <=; at -1 the loop does not run.
        for (int i = 0; i <= wfsHigh; ++i)
            names << wfsServices[std::size_t(i)].Navn;
        return names;
    }
    // Has to come before rows(), clickWfsRow() and triggerWfs(), which all use the window without
    // checking it. A second call replaces the window, and references to the old one are then dead.
    TWFSListF &open()
    {
        window = std::make_unique<TWFSListF>(context, context);
        window->show();
        return *window;
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < window->CListBox1->count(); ++i)
            texts << window->CListBox1->item(i)->text();
        return texts;
    }
    void clickWfsRow(int row)
    {
        QListWidget *list = window->CListBox1;
        const QRect r = list->visualItemRect(list->item(row));
        // Clicks 4 pixels inside the right edge, at mid height, to stay clear of the check box at
        // the left; a hit there would switch the service on or off as well as select it. The click
        // goes to the viewport because visualItemRect gives viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    }
    void triggerWfs(const char *name)
    {
        QAction *action = window->item(QLatin1String(name));
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(action) << name;
        action->trigger();
    }

    QTemporaryDir folder;
    qeltest::MemorySecretStore keyring;
    RecordingContext context;
    std::unique_ptr<TWFSListF> window;
};

TEST_F(WfsListWindow, StartsAsTheDocumentedWindow)
{
    // Set before open() so that the box can be seen to take its state from the switch.
    wfsLog = true;
    TWFSListF &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Web Feature Service (WFS)"));
    EXPECT_GE(w.minimumWidth(), 400);
    EXPECT_EQ(w.minimumHeight(), 150);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.CheckBox3->isChecked());
    EXPECT_EQ(w.CheckBox3->text(), QStringLiteral("Slet før opdatering"));
    // At its narrowest the window shows the switches' texts whole.
    w.show();
    w.resize(w.minimumSize());
    // Lets the layout settle at the new size before the widths are read.
    QCoreApplication::processEvents();
    for (const QCheckBox *box : {w.CheckBox3, w.CheckBox1})
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    const std::pair<QToolButton *, const char *> hints[] = {
        {w.SpeedButton1, "Ryk aktiv op i liste"},
        {w.SpeedButton2, "Ryk aktiv ned i liste"},
        {w.SpeedButton3, "Opdater WFS"},
        {w.SpeedButton4, "Opdater WFS-data (område)"},
    };
    for (const auto &[button, hint] : hints)
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
    // While no fetch runs the update buttons can be pressed.
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
    EXPECT_TRUE(w.SpeedButton4->isEnabled());
    const std::pair<const char *, const char *> items[] = {
        {"Hentliste1", "&Hent liste"}, {"Gemliste1", "&Gem liste"}, {"Ny1", "&Ny"},
        {"Ret21", "&Redigér ..."},     {"kopir1", "&Kopiér"},       {"Slet1", "&Slet"},
        {"Egenskabeber1", "&Egenskaber"},
    };
    for (const auto &[name, text] : items) {
        ASSERT_NE(w.item(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(w.item(QLatin1String(name))->text(), QString::fromUtf8(text));
    }

    // The boxes set the switches at once and again when the window closes.
    QTest::mouseClick(w.CheckBox3, Qt::LeftButton);
    EXPECT_TRUE(wfsDeleteBefore);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(wfsLog);
    w.Button1->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(wfsDeleteBefore);
}

TEST_F(WfsListWindow, RowsTicksAndClicks)
{
    setWfsServices({QStringLiteral("Veje"), QStringLiteral("Bygninger"), QStringLiteral("Skel")});
    wfsServices[1].Aktiv = false;
    wfsSelected = 2;
    TWFSListF &w = open();
    EXPECT_EQ(rows(), wfsNames());
    EXPECT_EQ(w.CListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.CListBox1->currentRow(), 2);
    // Opening makes row 2 the current row but does not fill wfsCurrent; that takes a click, as the
    // next lines show.
    EXPECT_EQ(wfsCurrent, WFS_Type{});

    clickWfsRow(1);
    EXPECT_EQ(wfsSelected, 1);
    EXPECT_EQ(wfsCurrent, wfsServices[1]);
    // Unticking a row switches its service off at once.
    w.CListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(wfsServices[0].Aktiv);
    w.CListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(wfsServices[1].Aktiv);
}

TEST_F(WfsListWindow, NewCopyMoveAndDelete)
{
    wfsHigh = -1;
    // With wfsHigh at -1 the list is empty, yet slot 0 still holds an old record, as it can after
    // deletions. The new entry must not pick up its address.
    wfsServices[0].Navn = QStringLiteral("gammel");
    wfsServices[0].URL = QStringLiteral("http://gammel.example");
    TWFSListF &w = open();
    // The first entry is a fresh record, whatever its slot held.
    triggerWfs("Ny1");
    EXPECT_EQ(wfsHigh, 0);
    EXPECT_EQ(wfsServices[0].Navn, QStringLiteral("Ny WFS"));
    EXPECT_TRUE(wfsServices[0].URL.isEmpty());
    EXPECT_EQ(w.CListBox1->item(0)->checkState(), Qt::Unchecked);

    setWfsServices({QStringLiteral("A"), QStringLiteral("B")});
    // The globals were replaced without the window's knowledge, so its rows have to be rebuilt
    // before the next command.
    w.UpdateListBox();
    // The third is a copy of the second, with its box clear.
    triggerWfs("Ny1");
    EXPECT_EQ(wfsNames(), QStringList({"A", "B", "Ny WFS"}));
    EXPECT_EQ(wfsServices[2].URL, wfsServices[1].URL);
    EXPECT_FALSE(wfsServices[2].Aktiv);

    // A copy of an active service stays active.
    clickWfsRow(0);
    // The copy is added at the end, not next to its source, and becomes the current row.
    triggerWfs("kopir1");
    EXPECT_EQ(wfsNames(), QStringList({"A", "B", "Ny WFS", "A - kopi"}));
    EXPECT_TRUE(wfsServices[3].Aktiv);
    EXPECT_EQ(w.CListBox1->currentRow(), 3);

    // Moving: not past the ends.
    clickWfsRow(0);
    // Row 0 cannot go further up, so the order stays. The move down then swaps A and B, and the
    // selection follows A to index 1.
    w.SpeedButton1->click();
    EXPECT_EQ(wfsNames().first(), QStringLiteral("A"));
    w.SpeedButton2->click();
    EXPECT_EQ(wfsNames(), QStringList({"B", "A", "Ny WFS", "A - kopi"}));
    EXPECT_EQ(wfsSelected, 1);
    EXPECT_EQ(rows(), wfsNames());
    clickWfsRow(3);
    w.SpeedButton2->click();
    EXPECT_EQ(wfsNames().last(), QStringLiteral("A - kopi"));

    // Deleting asks first; deleting the last row keeps the selection inside.
    qeltest::ScriptedDialogs dialogs;
    QString question;
    // The first question is answered no and the second yes. The deletion therefore has to leave
    // wfsHigh at 3 the first time and take it to 2 the second.
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)})
        dialogs.onModal([&question, answer](QDialog &d) {
            // The question is shown in line edits, so its text is collected from them. Both rounds
            // append to the same string, which is why it is searched and not compared.
            for (const QLineEdit *line : d.findChildren<QLineEdit *>())
                question += line->text();
            return answer;
        });
    triggerWfs("Slet1");
    EXPECT_TRUE(question.contains(QStringLiteral("Slet service A - kopi?"))) << question.toStdString();
    EXPECT_EQ(wfsHigh, 3);
    triggerWfs("Slet1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(wfsNames(), QStringList({"B", "A", "Ny WFS"}));
    EXPECT_EQ(rows(), wfsNames());
    // The deleted row was the last one, index 3, and also the selected one. Left at 3, the index
    // would point past the list.
    EXPECT_LE(wfsSelected, wfsHigh);
    // A new entry after it copies entry 1 and never brings back the deleted one.
    triggerWfs("Ny1");
    EXPECT_EQ(wfsServices[3].URL, wfsServices[2].URL);
    EXPECT_EQ(wfsServices[3].Navn, QStringLiteral("Ny WFS"));

    // Without a selected row nothing happens.
    w.CListBox1->clearSelection();
    // Clearing the selection leaves the current row as it was, so both are cleared to have no row
    // left to act on.
    w.CListBox1->setCurrentRow(-1);
    const int high = wfsHigh;
    triggerWfs("kopir1");
    triggerWfs("Slet1");
    EXPECT_EQ(wfsHigh, high);
}

TEST_F(WfsListWindow, ListFilesKeepEveryEditedField)
{
    setWfsServices({QStringLiteral("Veje"), QStringLiteral("Skel")});
    WFS_Type &s = wfsServices[1];
    s.GetFeatureURL = QStringLiteral("http://wfs.example/feature");
    s.extraParams = QStringLiteral("outputFormat=GML2");
    s.noFilter = true;
    s.loginString = QStringLiteral("user=ole");
    s.passwordString = QStringLiteral("password=hemmelig");
    s.kode = QStringLiteral("K1");
    // A full copy of the array, since the slots are overwritten before the list is read back.
    const std::array<WFS_Type, numServices> before = wfsServices;
    TWFSListF &w = open();
    qeltest::ScriptedDialogs dialogs;
    // Given without an ending; the window adds .par, as the next check shows.
    dialogs.answerFiles({folder.filePath(QStringLiteral("mine"))});
    triggerWfs("Gemliste1");
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("mine.par"))));
    QFile written(folder.filePath(QStringLiteral("mine.par")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The password must not be readable in the file, yet it has to be back in the record after
    // loading, where it is compared again.
    EXPECT_FALSE(written.readAll().contains("hemmelig"));

    // Cut down to one blank service, so that two full records afterwards can only have come from
    // the file.
    wfsHigh = 0;
    wfsServices[0] = WFS_Type{};
    dialogs.answerFiles({folder.filePath(QStringLiteral("mine.par"))});
    triggerWfs("Hentliste1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(wfsHigh, 1);
    for (int i = 0; i <= 1; ++i) {
        WFS_Type expected = before[std::size_t(i)];
        EXPECT_EQ(wfsServices[std::size_t(i)].GetFeatureURL, expected.GetFeatureURL);
        EXPECT_EQ(wfsServices[std::size_t(i)].extraParams, expected.extraParams);
        EXPECT_EQ(wfsServices[std::size_t(i)].noFilter, expected.noFilter);
        EXPECT_EQ(wfsServices[std::size_t(i)].passwordString, expected.passwordString);
        EXPECT_EQ(wfsServices[std::size_t(i)].kode, expected.kode);
    }
    EXPECT_EQ(rows(), QStringList({"Veje", "Skel"}));

    // Closing writes the project's list file only when it is there already.
    const QString projectList = wfsListFile();
    ASSERT_FALSE(projectList.isEmpty());
    // Makes sure the first close finds no project list, so a file found after it would have been
    // created by the window.
    QFile::remove(projectList);
    w.close();
    EXPECT_FALSE(QFile::exists(projectList));
    // QFile::copy does not overwrite, so this works only because the file is known to be absent.
    // From here on there is a list for the close to update.
    ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("mine.par")), projectList));
    wfsServices[0].Navn = QStringLiteral("Omdøbt");
    w.show();
    w.close();
    QFile project(projectList);
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    // Searches only for the part before the ø, as the bytes of that letter depend on the file's
    // encoding.
    EXPECT_TRUE(project.readAll().contains("Omd"));
}

TEST_F(WfsListWindow, UpdateButtonsReachTheCommands)
{
    setWfsServices({QStringLiteral("Veje")});
    TWFSListF &w = open();
    w.SpeedButton3->click();
    w.SpeedButton4->click();
    // W&FS > "&Opdatér" and "Opdatér om&råde".
    EXPECT_EQ(context.menuRuns, QStringList({"WFSUpdate1", "WFSOpdatromrde1"}));
    // Switches off the two move buttons as well as the two update buttons.
    w.enableWfsFunctions(false);
    for (QToolButton *b : {w.SpeedButton1, w.SpeedButton2, w.SpeedButton3, w.SpeedButton4})
        EXPECT_FALSE(b->isEnabled());
    w.enableWfsFunctions(true);
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
}

// --- The settings dialog -------------------------------------------------------

WFS_Type wfsSettingsSample()
{
    // Fills most of the dialog's rows, so that a field lost on the way through the dialog shows up
    // in the comparison. Aktiv has no row of its own; it is set to show that edited() carries over
    // what the dialog does not display.
    WFS_Type s;
    s.Navn = QStringLiteral("Veje");
    s.URL = QStringLiteral("http://wfs.example/ows?map=veje");
    s.loginString = QStringLiteral("user=ole");
    s.passwordString = QStringLiteral("password=hemmelig");
    s.ServiceName = QStringLiteral("vej");
    s.Wmtver = QStringLiteral("VERSION=1.1.0");
    s.Layers = QStringLiteral("ms:veje,ms:stier");
    s.sepLayers = true;
    s.RefSys = QStringLiteral("EPSG:25832");
    s.minScale = QStringLiteral("0");
    s.maxScale = QStringLiteral("5000");
    s.maxFeatures = QStringLiteral("200");
    s.GeomFields = QStringLiteral("msGeometry");
    s.extraParams = QStringLiteral("outputFormat=GML2");
    s.simpleFilter = true;
    s.d3 = true;
    s.kode = QStringLiteral("K2");
    s.GetFeatureURL = QStringLiteral("http://wfs.example/feature?");
    s.Aktiv = true;
    return s;
}

TEST_F(WfsListWindow, SettingsRowsRoundTrip)
{
    const WFS_Type s = wfsSettingsSample();
    // One code is separated from its text by a space and the other by a tab. The record holds only
    // "K2"; the dialog must find the entry "K2\tVej" for it and cut it back to "K2" in edited().
    TWFSF2 dialog(s, {QStringLiteral("K1 Skel"), QStringLiteral("K2\tVej")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("WFS indstillinger"));
    EXPECT_EQ(TWFSF2::rowKeys(),
              QStringList({"Navn", "Adresse - URL", "Login", "Password", "Servicename", "Versions-tekst", "Temaer",
                           "Separat request for hvert tema.", "Reference system", "Min skala", "Max skala",
                           "Max antal features", "Navn på geometri", "Ekstra parametre", "Simpelt BBOX filter",
                           "Ikke BBOX filter", "3D-data", "Featurenavn som kode", "Kode", "GetFeature - URL"}));
    // Unchanged rows give the record back, the code as its first field.
    EXPECT_EQ(dialog.edited(), s);
    EXPECT_EQ(dialog.value(QStringLiteral("Kode")), QStringLiteral("K2\tVej"));
    // The password is typed hidden; choice rows cannot be typed into.
    const auto *password = qobject_cast<const QLineEdit *>(dialog.ValueListEditor1->cellWidget(3, 1));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    const auto *version = qobject_cast<const QComboBox *>(dialog.ValueListEditor1->cellWidget(5, 1));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->isEditable());

    // JA and NEJ stand for true and false in the record. The two flags are turned opposite ways,
    // one on and one off, so that both directions are tested.
    dialog.setValue(QStringLiteral("Ikke BBOX filter"), QStringLiteral("JA"));
    dialog.setValue(QStringLiteral("3D-data"), QStringLiteral("NEJ"));
    dialog.setValue(QStringLiteral("Kode"), QStringLiteral("K1 Skel"));
    const WFS_Type e = dialog.edited();
    EXPECT_TRUE(e.noFilter);
    EXPECT_FALSE(e.d3);
    EXPECT_EQ(e.kode, QStringLiteral("K1"));
    EXPECT_TRUE(e.Aktiv);
}

TEST_F(WfsListWindow, SettingsOkStoresAndCancelKeeps)
{
    setWfsServices({QStringLiteral("A"), QStringLiteral("B")});
    open();
    clickWfsRow(1);
    qeltest::ScriptedDialogs dialogs;
    // The same edits are made twice, first cancelled and then accepted, so only the dialog's
    // result can make the difference.
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)})
        dialogs.onModal([answer](QDialog &d) {
            auto *settings = qobject_cast<TWFSF2 *>(&d);
            EXPECT_NE(settings, nullptr);
            if (!settings)
                return int(QDialog::Rejected);
            settings->setValue(QStringLiteral("Navn"), QStringLiteral("Nyt navn"));
            settings->setValue(QStringLiteral("Versions-tekst"), QStringLiteral("VERSION=2.0.0"));
            return answer;
        });
    triggerWfs("Ret21");
    // The rows were changed but the dialog was rejected, so the edits must not have reached the
    // list.
    EXPECT_EQ(wfsServices[1].Navn, QStringLiteral("B"));
    triggerWfs("Ret21");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(wfsServices[1].Navn, QStringLiteral("Nyt navn"));
    EXPECT_EQ(wfsServices[1].Wmtver, QStringLiteral("VERSION=2.0.0"));
    EXPECT_TRUE(wfsServices[1].Aktiv);
    EXPECT_EQ(wfsSelected, 1);
    EXPECT_EQ(rows(), QStringList({"A", "Nyt navn"}));
}

TEST_F(WfsListWindow, InfoAddresses)
{
    WFS_Type s = wfsSettingsSample();
    const QString caps = wfsCapabilitiesUrl(s);
    // The address already has a query, so the parameters are joined on with "&" and not with a
    // second "?". Wmtver is a whole pair, "VERSION=1.1.0", and goes in as it stands.
    EXPECT_TRUE(caps.startsWith(QStringLiteral("http://wfs.example/ows?map=veje&VERSION=1.1.0"))) << caps.toStdString();
    for (const char *part : {"SERVICE=WFS", "REQUEST=GetCapabilities", "user=ole", "password=hemmelig", "ServiceName=vej"})
        EXPECT_TRUE(caps.contains(QLatin1String(part))) << part << " " << caps.toStdString();

    // DescribeFeatureType goes to the GetFeature address; 2.0.0 asks TYPENAMES.
    QString describe = wfsDescribeFeatureTypeUrl(s);
    EXPECT_TRUE(describe.startsWith(QStringLiteral("http://wfs.example/feature?VERSION=1.1.0"))) << describe.toStdString();
    // The names may be sent as they are or percent-encoded, %3A for the colon and %2C for the
    // comma; a server reads both the same way.
    EXPECT_TRUE(describe.contains(QStringLiteral("&TYPENAME=ms%3Aveje%2Cms%3Astier")) ||
                describe.contains(QStringLiteral("&TYPENAME=ms:veje,ms:stier")))
        << describe.toStdString();
    s.Wmtver = QStringLiteral("VERSION=2.0.0");
    describe = wfsDescribeFeatureTypeUrl(s);
    EXPECT_TRUE(describe.contains(QStringLiteral("&TYPENAMES="))) << describe.toStdString();

    // A login the address carries already is not sent twice; a plain user
    // name is Basic authentication, never in the address.
    s.URL = QStringLiteral("http://wfs.example/ows?user=ole");
    EXPECT_EQ(wfsCapabilitiesUrl(s).count(QStringLiteral("user=ole")), 1);
    // The "=" makes the difference: "user=ole" is a parameter for the address, while "ole" alone
    // is a user name for the request's authentication.
    s.loginString = QStringLiteral("ole");
    s.passwordString = QStringLiteral("hemmelig");
    EXPECT_FALSE(wfsCapabilitiesUrl(s).contains(QStringLiteral("hemmelig")));
    EXPECT_TRUE(wfsHttpRequest(s, wfsCapabilitiesUrl(s)).BasicAuth);

    // The info window shows the address with its secrets hidden.
    TWFSF2 dialog(wfsSettingsSample(), {});
    // The title and the memo are filled before any answer is in, so they can be checked without a
    // server.
    dialog.showWfsInfo(QStringLiteral("DescribeFeatureType"));
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("WFS Info"));
    const QString memo = TxtForm().Memo1->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("DescribeFeatureType"))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("hemmelig"))) << memo.toStdString();
}

TEST_F(WfsListWindow, FeatureTypePickerTicksWholeNames)
{
    Capabilities caps;
    caps.ok = true;
    for (const char *name : {"ms:vej", "ms:veje", "ms:bygning"}) {
        CapabilityLayer layer;
        layer.name = QString::fromLatin1(name);
        // Takes the part after the last colon: "ms:veje" gets the title "Titel veje".
        layer.title = QStringLiteral("Titel ") + layer.name.section(u':', -1);
        caps.layers << layer;
    }
    // The chosen names are split at the commas and compared whole. A plain search for "ms:vej" in
    // this string would find it inside "ms:veje".
    TWFSSelFeaF picker(caps, QStringLiteral("ms:veje,ms:bygning"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Vælg Temaer"));
    QListWidget *list = picker.CheckListBox1;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Titel vej|ms:vej"));
    // "ms:vej" is inside "ms:veje" but is not chosen.
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(picker.chosenLayers(), QStringLiteral("ms:veje,ms:bygning"));
    // Sorts the rows, with each tick following its row: the same two names come back, now with
    // ms:bygning first.
    picker.Button4->click();
    EXPECT_EQ(picker.chosenLayers(), QStringLiteral("ms:bygning,ms:veje"));
    picker.Button3->click();
    EXPECT_TRUE(picker.chosenLayers().isEmpty());
    // Sorted by the row's text ("Titel veje|" before "Titel vej|").
    picker.Button1->click();
    // Button1 has ticked all three, and the sorted order remains. "Titel veje|" comes before
    // "Titel vej|" because the two first differ at "e" against "|", and "e" has the lower
    // character code.
    EXPECT_EQ(picker.chosenLayers(), QStringLiteral("ms:bygning,ms:veje,ms:vej"));
}

TEST_F(WfsListWindow, PickersFillTheRowsAndAFailureChangesNothing)
{
    Capabilities caps;
    caps.ok = true;
    CapabilityLayer layer;
    layer.name = QStringLiteral("ms:skel");
    layer.title = QStringLiteral("Skel");
    caps.layers << layer;
    caps.crs = QStringList({"EPSG:25832", "EPSG:4326"});
    caps.getFeatureHref = QStringLiteral("http://wfs.example/gf?");
    TWFSF2 dialog(wfsSettingsSample(), {});
    // Differs from the address in the record, so the request shows whether the dialog asks the row
    // or the record it was opened with.
    dialog.setValue(QStringLiteral("Adresse - URL"), QStringLiteral("http://andet.example/wfs"));
    QStringList asked;
    // caps is captured by reference: when it is replaced further down, the same function starts to
    // return the failure.
    dialog.fetch = [&caps, &asked](const HttpRequest &r) {
        asked << r.url;
        return caps;
    };
    qeltest::ScriptedDialogs dialogs;
    // Queued in the order of the picks below. Only feature types and reference system open a
    // dialog; the GetFeature address is filled in directly.
    dialogs.onModal([](QDialog &d) {
        auto *picker = qobject_cast<TWFSSelFeaF *>(&d);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return int(QDialog::Rejected);
        picker->CheckListBox1->item(0)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("ChoiceList"));
        EXPECT_NE(list, nullptr);
        if (!list)
            return int(QDialog::Rejected);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Vælg CRS"));
        // Row 1 is EPSG:4326. The record starts with EPSG:25832, so the value can only change
        // through this choice.
        list->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    dialog.pickFromCapabilities(QStringLiteral("Temaer"));
    dialog.pickFromCapabilities(QStringLiteral("Reference system"));
    dialog.pickFromCapabilities(QStringLiteral("GetFeature - URL"));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialog.value(QStringLiteral("Temaer")), QStringLiteral("ms:skel"));
    EXPECT_EQ(dialog.value(QStringLiteral("Reference system")), QStringLiteral("EPSG:4326"));
    EXPECT_EQ(dialog.value(QStringLiteral("GetFeature - URL")), QStringLiteral("http://wfs.example/gf?"));
    // The request asks the address as the row holds it now.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("http://andet.example/wfs?"))) << asked[0].toStdString();

    // A failed request says why and changes nothing.
    caps = Capabilities{};
    caps.error = QStringLiteral("forbindelsen blev afvist");
    dialog.pickFromCapabilities(QStringLiteral("GetFeature - URL"));
    const QStringList shown = errWinShownMessages();
    // Exactly one message also means that the three successful picks reported nothing.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("forbindelsen blev afvist"))) << shown[0].toStdString();
    EXPECT_EQ(dialog.value(QStringLiteral("GetFeature - URL")), QStringLiteral("http://wfs.example/gf?"));
}

}  // namespace
