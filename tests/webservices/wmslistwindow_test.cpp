// The WMS list window on its own: the list shown and edited, the two boxes
// mirrored into wmsLog and wmsAutoUpdate, the lists read and written, and
// the main window's commands reached through the command context.

#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"
#include "support/testkeyring.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "mainwindow/mainstate.h"
#include "params/servicelists.h"
#include "pictures/picturesettingsdialog.h"
#include "pictures/picturetable.h"
#include "platform/secretstore.h"
#include "webservices/activityindicator.h"
#include "webservices/clearlogin.h"
#include "webservices/txtform.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

// Works the WMS list window with clicks, keys and menu actions, and compares the rows shown with
// the global service table, the picture table and the commands recorded by the context. A test
// that needs services calls setServices() before open(), since the window is filled from the
// globals; after later changes by hand the tests call UpdateListBox() or open a new window. No
// server takes part: the addresses are made up, and the maps are small images put straight into
// picture slots. Project folder and key store belong to the single test.
class WmsListWindow : public qeltest::GuiLayerTest {
protected:
    // The folder is checked first because QelPrjDir, and with it the list file the window saves on
    // closing, depends on it. The key store is replaced before a test can read or write a list.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QelPrjDir = folder.path();
        platform::setSecretStore(&keyring);
    }
    // The window is destroyed while the key store is still installed. The global pointer must then
    // be cleared, because keyring is a member and dies with the fixture.
    void TearDown() override
    {
        window.reset();
        resetTxtForm();
        platform::setSecretStore(nullptr);
    }

    // The services named, all active, read as from a list file.
    static void setServices(const QStringList &names)
    {
        // wmsHigh is the last index, so three names give 2 and an empty list gives -1, which also
        // skips the loop. Slots above wmsHigh keep what they held; those in use start from a blank
        // record, so no layer or tick is left from an earlier case.
        wmsHigh = int(names.size()) - 1;
        for (int i = 0; i < names.size(); ++i) {
            wmsServices[std::size_t(i)] = WMS_Type{};
            wmsServices[std::size_t(i)].Navn = names.at(i);
            // The address ends in the service's index, which lets a test tell from an address
            // which service was meant.
            wmsServices[std::size_t(i)].URL = QStringLiteral("http://kort.example/%1").arg(i);
            wmsServices[std::size_t(i)].Aktiv = true;
        }
        wmsSelected = 0;
        wmsListLoaded = true;
    }
    static QStringList serviceNames()
    {
        QStringList names;
        for (int i = 0; i <= wmsHigh; ++i)
            names << wmsServices[std::size_t(i)].Navn;
        return names;
    }

    // A second call builds the new window before it destroys the old one, and references to the
    // old one are then invalid. A test that calls this in a loop has to take the reference anew.
    TWMSListF &open()
    {
        window = std::make_unique<TWMSListF>(context, context, context);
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
    // A click on a row, as the mouse gives it.
    void clickRow(int row)
    {
        // The point lies 4 pixels inside the right edge, well away from the check box at the left,
        // where a click would change the tick instead of choosing the row. The window must be open
        // and the row must exist.
        QListWidget *list = window->CListBox1;
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    }
    // Triggering a disabled QAction does nothing and reports nothing, so the state is checked
    // first. A failing ASSERT ends this helper but not the test that called it.
    void trigger(const char *name)
    {
        QAction *action = window->item(QLatin1String(name));
        ASSERT_TRUE(action) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    QString path(const QString &name) const { return folder.filePath(name); }

    // A window map of the service as the WMS commands name it.
    static int openWindowMap(const QString &fileName)
    {
        // No image file is needed, as the slot is filled directly. Used and wms mark it as a map
        // of the WMS commands, and FileName carries the service's name, by which the window finds
        // the maps of a service. The slot is returned for comparison with curPict.
        const int slot = firstFreePictureSlot();
        Picture_type &p = pictures[std::size_t(slot)];
        p.Used = true;
        p.wms = true;
        p.FileName = fileName;
        p.PictName = QFileInfo(fileName).fileName();
        p.Bitmap = QImage(4, 4, pictureBitmapFormat);
        return slot;
    }
    // Slots count from 1 up to and including numPict. The names come in slot order, which the
    // comparisons with a fixed list rely on.
    static QStringList openPictures()
    {
        QStringList names;
        for (int i = 1; i <= numPict; ++i)
            if (pictures[std::size_t(i)].Used)
                names << QFileInfo(pictures[std::size_t(i)].FileName).fileName();
        return names;
    }

    QTemporaryDir folder;
    qeltest::MemorySecretStore keyring;
    RecordingContext context;
    std::unique_ptr<TWMSListF> window;
};

// No service is set up, so the buttons and menu items checked here must be usable before a list
// has been read.
TEST_F(WmsListWindow, StartsAsTheDocumentedWindow)
{
    TWMSListF &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("WEB Map Server (WMS)"));
    EXPECT_EQ(w.minimumSize(), QSize(400, 150));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(w.CheckBox2->text(), QStringLiteral("Auto opdatering"));
    EXPECT_EQ(w.CheckBox2->toolTip(), QStringLiteral("Auto opdatér ved navigering"));
    EXPECT_EQ(w.CheckBox1->text(), QStringLiteral("Log"));
    EXPECT_EQ(w.Button1->text(), QStringLiteral("&Luk"));
    // The hints hold Danish letters, hence fromUtf8() in the comparison below; reading them as
    // Latin-1 would garble them.
    const std::pair<QToolButton *, const char *> hints[] = {
        {w.SpeedButton1, "Ryk aktiv op i liste"},     {w.SpeedButton2, "Ryk aktiv ned i liste"},
        {w.SpeedButton3, "Opdater WMS-kort"},         {w.SpeedButton4, "Opdater WMS-kort (område)"},
        {w.SpeedButton5, "Opdatér valgte områder"},   {w.SpeedButton6, "WMS Feature Info"},
        {w.SpeedButton7, "Afbryd hentning"},
    };
    for (const auto &[button, hint] : hints)
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
    QStringList menus;
    for (QAction *menu : w.MainMenu1->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Liste"), QStringLiteral("&Funktioner")}));

    // The update buttons run the main window's commands; "Afbryd hentning"
    // waits for a batch.
    for (QToolButton *b : {w.SpeedButton3, w.SpeedButton4, w.SpeedButton5, w.SpeedButton6})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w.SpeedButton7->isEnabled());
    for (const char *name : {"HentListe1", "GemListe1", "Ny1", "Kopir1", "Fravlgalle1", "Slet1", "UdvidWMS1",
                             "Billedeparametre1", "Temaer1", "Redigr1", "Redigr2", "Tilpas1", "Egenskaber1"})
        EXPECT_TRUE(w.item(QLatin1String(name))->isEnabled()) << name;
    // "&Redigér" in the menu and in the list's pop-up menu: its hint as the
    // status line shows it.
    for (const char *name : {"Redigr1", "Redigr2"}) {
        EXPECT_EQ(w.item(QLatin1String(name))->statusTip(), QStringLiteral("Redigér indstillinger for WMS-kilde")) << name;
        EXPECT_EQ(w.item(QLatin1String(name))->toolTip(), QStringLiteral("Redigér indstillinger for WMS-kilde")) << name;
    }

    // Closing hides the window and does not destroy it, so w is still valid for the check and the
    // window could be shown again.
    w.Button1->click();
    EXPECT_FALSE(w.isVisible());
}

// The current row follows wmsSelected just while wmsListLoaded is true. With wmsSelected at 2 the
// window opens on row 2; once the flag is cleared the same three rows are shown with current row
// -1.
TEST_F(WmsListWindow, ShowsTheServicesWithTheirTicks)
{
    setServices({QStringLiteral("Ortofoto"), QStringLiteral("Skærmkort"), QStringLiteral("Matrikel")});
    wmsServices[1].Aktiv = false;
    wmsSelected = 2;
    TWMSListF &w = open();
    EXPECT_EQ(rows(), serviceNames());
    EXPECT_EQ(w.CListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w.CListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.CListBox1->currentRow(), 2);
    // Showing the list is no click: what the list windows chose stays.
    EXPECT_EQ(wmsCurrent, WMS_Type{});

    // A list that was never read shows what there is, nothing selected.
    wmsListLoaded = false;
    w.UpdateListBox();
    EXPECT_EQ(w.CListBox1->count(), 3);
    EXPECT_EQ(w.CListBox1->currentRow(), -1);
}

TEST_F(WmsListWindow, RowClickChoosesTheService)
{
    setServices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    open();
    // Cleared after the window is open, so that the click itself has to set it again: choosing a
    // row makes the list count as loaded.
    wmsListLoaded = false;
    clickRow(1);
    EXPECT_EQ(wmsSelected, 1);
    EXPECT_EQ(wmsCurrent, wmsServices[1]);
    EXPECT_TRUE(wmsListLoaded);
    // The keys choose too.
    QTest::keyClick(window->CListBox1, Qt::Key_Down);
    EXPECT_EQ(wmsSelected, 2);
    EXPECT_EQ(wmsCurrent.Navn, QStringLiteral("C"));
}

// "Tillad login over http" of the pop-up menu is the user's explicit
// permission for the selected service's address, and shows it.
TEST_F(WmsListWindow, LoginOverHttpIsAllowedPerServiceFromThePopUpMenu)
{
    setServices({QStringLiteral("A"), QStringLiteral("B")});
    // The addresses from setServices() share one host. This service gets another host and port, so
    // that a permission given to it can be told from one given to its neighbour.
    wmsServices[1].URL = QStringLiteral("http://andet.example:8080/wms");
    open();
    QAction *allow = window->item(QStringLiteral("LoginHttp1"));
    ASSERT_TRUE(allow);
    clickRow(1);
    // The item's enabled state and tick are brought up to date when the menu is about to show.
    // Emitting the signal does that without opening a pop-up that would wait for the user.
    emit window->PopupMenu1->aboutToShow();
    ASSERT_TRUE(allow->isEnabled());
    EXPECT_FALSE(allow->isChecked());
    // The item works as a switch: this trigger gives the permission, and the second one below
    // takes it back, so none is left when the test ends.
    allow->trigger();
    EXPECT_TRUE(loginInClearAllowed(wmsServices[1].URL));
    EXPECT_FALSE(loginInClearAllowed(wmsServices[0].URL));
    emit window->PopupMenu1->aboutToShow();
    EXPECT_TRUE(allow->isChecked());
    allow->trigger();
    EXPECT_FALSE(loginInClearAllowed(wmsServices[1].URL));
}

TEST_F(WmsListWindow, MovesReorderTheServicesAndFollowTheMovedOne)
{
    // A step of -1 presses the up button and +1 the down button. selected is the index expected
    // afterwards, both in wmsSelected and as the current row: B moved up from row 1 turns ABC into
    // BAC and is followed to 0.
    struct Case {
        const char *what;
        int row;
        int step;
        const char *order;
        int selected;
    };
    const Case cases[] = {
        {"up from the middle", 1, -1, "BAC", 0},
        {"down from the middle", 1, +1, "ACB", 2},
        {"up from the top does nothing", 0, -1, "ABC", 0},
        {"down from the bottom does nothing", 2, +1, "ABC", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setServices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // B alone is unticked. If the ticks stayed in their rows while the services moved, the
        // comparison at the end of the round would show it.
        wmsServices[1].Aktiv = false;
        TWMSListF &w = open();
        clickRow(c.row);
        (c.step < 0 ? w.SpeedButton1 : w.SpeedButton2)->click();
        EXPECT_EQ(serviceNames().join(QString()), QString::fromLatin1(c.order));
        EXPECT_EQ(rows(), serviceNames());
        EXPECT_EQ(wmsSelected, c.selected);
        EXPECT_EQ(w.CListBox1->currentRow(), c.selected);
        // The tick moves with its service.
        for (int i = 0; i <= wmsHigh; ++i)
            EXPECT_EQ(w.CListBox1->item(i)->checkState() == Qt::Checked, wmsServices[std::size_t(i)].Aktiv);
    }
    // Without a selected row neither button does anything.
    setServices({QStringLiteral("A"), QStringLiteral("B")});
    // With the list marked as not loaded the new window opens without a current row, which is the
    // state this case needs.
    wmsListLoaded = false;
    TWMSListF &w = open();
    w.SpeedButton2->click();
    EXPECT_EQ(serviceNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

// Unticking drops the service's maps from the picture table: those of
// this run's map folder named after the service, whatever its index was,
// and no other. Ticking again fetches nothing by itself.
TEST_F(WmsListWindow, UntickingDropsTheMapsOfThatServiceOnly)
{
    // In file names a space becomes an underscore, so two services can look alike: "Skærm kort"
    // fetched as service 2 gives wms_Skærm_kort_2_00.png, while "Skærm kort 2" at index 1 gives
    // wms_Skærm_kort_2_1_00.png. Comparing just the beginning of the name would drop the wrong
    // map.
    setServices({QStringLiteral("Skærm kort"), QStringLiteral("Skærm kort 2"), QStringLiteral("Ortofoto")});
    // A layer name may stand between the index and the two closing digits. One layer here contains
    // a dot, so the first dot in a file name need not be where its extension begins.
    wmsServices[0].Layers = QStringLiteral("vej.midte,layer");
    const QString maps = wmsImageFolder();
    ASSERT_FALSE(maps.isEmpty());
    openWindowMap(maps + QStringLiteral("wms_Skærm_kort_0_00.png"));
    openWindowMap(maps + QStringLiteral("wms_Skærm_kort_0_layer_01.png"));
    openWindowMap(maps + QStringLiteral("wms_Skærm_kort_0_vej.midte_10.png"));
    openWindowMap(maps + QStringLiteral("wms_Skærm_kort_2_00.png"));  // fetched while it was service 2
    openWindowMap(maps + QStringLiteral("wms_Skærm_kort_2_1_00.png"));  // "Skærm kort 2"
    openWindowMap(maps + QStringLiteral("wms_Ortofoto_2_00.png"));
    openWindowMap(path(QStringLiteral("Skærm_kort_56000_-5000.png")));  // an area image of the user's
    // Some picture has to be current beforehand, or the -1 expected after the unticking would
    // prove nothing.
    curPict = 5;
    TWMSListF &w = open();

    // Setting the state from code has the same effect as a click on the box. Of the seven pictures
    // four go: the three with index 0 and the one fetched under index 2. The last three opened
    // stay.
    w.CListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(wmsServices[0].Aktiv);
    EXPECT_TRUE(wmsServices[1].Aktiv);
    EXPECT_EQ(openPictures(), QStringList({QStringLiteral("wms_Skærm_kort_2_1_00.png"),
                                           QStringLiteral("wms_Ortofoto_2_00.png"),
                                           QStringLiteral("Skærm_kort_56000_-5000.png")}));
    EXPECT_EQ(curPict, -1);

    w.CListBox1->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(wmsServices[0].Aktiv);
    EXPECT_EQ(openPictures().size(), 3);
}

TEST_F(WmsListWindow, NewCopyAndDeselectAll)
{
    setServices({QStringLiteral("A"), QStringLiteral("B")});
    wmsServices[1].Layers = QStringLiteral("veje,huse");
    const QString maps = wmsImageFolder();
    openWindowMap(maps + QStringLiteral("wms_A_0_00.png"));
    TWMSListF &w = open();

    clickRow(0);
    clickRow(1);
    // A copy, to compare with later. The new row becomes the current one in the list, but
    // wmsCurrent and wmsSelected must go on describing B, the row last clicked.
    const WMS_Type chosen = wmsCurrent;
    trigger("Kopir1");
    ASSERT_EQ(wmsHigh, 2);
    // Everything but the name has to match, so the layers set above must be in the copy too.
    WMS_Type expected = wmsServices[1];
    expected.Navn = QStringLiteral("B - kopi");
    EXPECT_EQ(wmsServices[2], expected);
    EXPECT_EQ(w.CListBox1->currentRow(), 2);
    EXPECT_EQ(wmsCurrent, chosen);
    EXPECT_EQ(wmsSelected, 1);

    // A new service is a blank record, whatever its slot held before.
    wmsServices[3].URL = QStringLiteral("http://gammel.example/");
    trigger("Ny1");
    ASSERT_EQ(wmsHigh, 3);
    WMS_Type fresh;
    fresh.Navn = QStringLiteral("Ny WMS");
    EXPECT_EQ(wmsServices[3], fresh);
    EXPECT_EQ(rows().last(), QStringLiteral("Ny WMS"));
    EXPECT_EQ(w.CListBox1->item(3)->checkState(), Qt::Unchecked);

    // Deselecting the whole list clears the ticks but leaves the maps open, whereas unticking a
    // single row also drops the maps of that service.
    trigger("Fravlgalle1");
    for (int i = 0; i <= wmsHigh; ++i) {
        EXPECT_FALSE(wmsServices[std::size_t(i)].Aktiv) << i;
        EXPECT_EQ(w.CListBox1->item(i)->checkState(), Qt::Unchecked) << i;
    }
    EXPECT_EQ(openPictures().size(), 1);  // the maps stay
}

// The keyboard alone: the row "&Ny" made is the current one, which
// "&Redigér" edits; in the list the arrows choose a row and Enter edits it.
TEST_F(WmsListWindow, TheNewRowIsCurrentAndTheListTakesTheArrowsAndEnter)
{
    setServices({QStringLiteral("A"), QStringLiteral("B")});
    TWMSListF &w = open();
    // Keyboard focus goes to a widget in the active window, so the window is made active before
    // the list is given focus.
    QApplication::setActiveWindow(&w);
    QStringList edited;
    qeltest::ScriptedDialogs dialogs;
    // Notes the title of a dialog that contains a table and refuses it, so the service stays
    // unedited. The same handler is queued again for the Enter key.
    const auto editorOf = [&edited](QDialog &dialog) {
        auto *name = dialog.findChild<QTableWidget *>();
        edited << (name ? dialog.windowTitle() : QStringLiteral("not the settings"));
        return int(QDialog::Rejected);
    };
    trigger("Ny1");
    ASSERT_EQ(wmsHigh, 2);
    EXPECT_EQ(w.CListBox1->currentRow(), 2);
    dialogs.onModal(editorOf);
    trigger("Redigr1");
    EXPECT_EQ(edited, QStringList{"WMS Indstillinger"});

    // The new service is in row 2, so one press of the up arrow must lead to row 1, and Enter must
    // then open the editor without a click.
    w.CListBox1->setFocus();
    QTest::keyClick(w.CListBox1, Qt::Key_Up);
    EXPECT_EQ(w.CListBox1->currentRow(), 1);
    dialogs.onModal(editorOf);
    QTest::keyClick(w.CListBox1, Qt::Key_Return);
    EXPECT_EQ(edited.size(), 2);
    EXPECT_TRUE(dialogs.allAnswered());
}

// The table is filled to its last slot, where wmsHigh is numServices - 1. One more service would
// be written past the end of the array, so both "Ny1" and "Kopir1" must leave the index and the
// rows unchanged.
TEST_F(WmsListWindow, TheListNeverGrowsBeyondItsSlots)
{
    QStringList names;
    for (int i = 0; i < numServices; ++i)
        names << QStringLiteral("S%1").arg(i);
    setServices(names);
    TWMSListF &w = open();
    clickRow(0);
    errSuppress = true;  // the refusal's window is not what this case looks at
    trigger("Ny1");
    trigger("Kopir1");
    EXPECT_EQ(wmsHigh, numServices - 1);
    EXPECT_EQ(w.CListBox1->count(), numServices);
}

TEST_F(WmsListWindow, DeleteAsksFirst)
{
    setServices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    TWMSListF &w = open();
    clickRow(2);
    clickRow(1);
    qeltest::ScriptedDialogs dialogs;
    QString question;
    // Two answers for two triggers, first no and then yes. The handlers run after the loop, so
    // answer is captured by value, while question refers to the string outside that collects the
    // text.
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        dialogs.onModal([&question, answer](QDialog &d) {
            // The question is shown in line edits, not in a label, so its text is gathered from
            // those.
            for (const QLineEdit *line : d.findChildren<QLineEdit *>())
                question += line->text();
            return answer;
        });
    }
    trigger("Slet1");  // "Nej"
    EXPECT_TRUE(question.contains(QStringLiteral("Slet service B?"))) << question.toStdString();
    EXPECT_EQ(serviceNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(w.CListBox1->count(), 3);

    trigger("Slet1");  // "Ja"
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(serviceNames(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(rows(), serviceNames());
    // wmsCurrent still holds the record of the deleted B, although wmsSelected, unchanged at 1,
    // now points to C.
    EXPECT_EQ(wmsCurrent.Navn, QStringLiteral("B"));
    EXPECT_EQ(wmsSelected, 1);

    // Deleting the last service leaves the selection inside the list.
    clickRow(1);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    trigger("Slet1");
    EXPECT_EQ(serviceNames(), QStringList({QStringLiteral("A")}));
    // C was at index 1 and was the last one. With a single service left the selection has to move
    // back to 0.
    EXPECT_EQ(wmsSelected, 0);
}

TEST_F(WmsListWindow, TheBoxesMirrorLogAndAutoUpdate)
{
    wmsLog = true;
    wmsAutoUpdate = false;
    TWMSListF &w = open();
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.CheckBox2->isChecked());
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    EXPECT_TRUE(wmsAutoUpdate);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(wmsLog);
    // Switching the log off does not ask for the result file. Switching it on again does, and
    // raises the count to 1.
    EXPECT_EQ(context.resultFileOns, 0);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(wmsLog);
    EXPECT_EQ(context.resultFileOns, 1);  // logging goes to the result file

    // Closing copies the boxes out.
    w.CheckBox2->setChecked(false);
    w.close();
    EXPECT_FALSE(wmsAutoUpdate);
    w.show();
    EXPECT_TRUE(w.CheckBox1->isChecked());
}

TEST_F(WmsListWindow, ClosingSavesOnlyIntoTheProjectsExistingListFile)
{
    setServices({QStringLiteral("A"), QStringLiteral("B")});
    const QString listFile = path(QStringLiteral("tyxwms.par"));
    TWMSListF &w = open();
    w.close();
    EXPECT_FALSE(QFile::exists(listFile));

    // An empty file is enough, since it is the existence of the file that lets the window save.
    // The temporary QFile closes it again at the end of the statement.
    ASSERT_TRUE(QFile(listFile).open(QIODevice::WriteOnly));
    w.show();
    clickRow(1);
    // Moving B up makes the order differ from the one set at the start, so the names read back
    // show that this state was saved.
    w.SpeedButton1->click();
    w.Button1->click();
    // The table is emptied first; the names found below can then have come from the file alone.
    setServices({});
    bool ok = false;
    read_wms_list(listFile, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(serviceNames(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(WmsListWindow, ListsAreLoadedAndSavedThroughTheirDialogs)
{
    setServices({QStringLiteral("Ortofoto"), QStringLiteral("Skærmkort")});
    wmsServices[1].Layers = QStringLiteral("dtk_skaermkort");
    for (int i = 0; i < 2; ++i) {  // scales as the list files keep them
        wmsServices[std::size_t(i)].minScale = QStringLiteral("0");
        wmsServices[std::size_t(i)].maxScale = QStringLiteral("50000");
    }
    // A copy of the whole table, made before the service is renamed and the list replaced, for
    // comparison after loading.
    const std::array<WMS_Type, numServices> saved = wmsServices;
    TWMSListF &w = open();
    qeltest::ScriptedDialogs dialogs;
    // The name is given without an extension, and the file is expected as "mine.par".
    dialogs.answerFiles({path(QStringLiteral("mine"))});
    trigger("GemListe1");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, QStringLiteral("Gem WMS-liste"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("mine.par"))));

    // A name that gets ".par" is not written over an existing file unasked.
    dialogs.answerFiles({path(QStringLiteral("mine"))});
    dialogs.answerMessage(QMessageBox::No);
    // This change must not reach the file, because the answer is no. The load below proves it:
    // slot 0 has to equal the saved record again, with its old name.
    wmsServices[0].Navn = QStringLiteral("Ændret");
    trigger("GemListe1");
    EXPECT_TRUE(dialogs.allAnswered());

    // One unrelated service replaces the two, so that loading has to bring back both the records
    // and wmsHigh.
    setServices({QStringLiteral("Noget andet")});
    w.UpdateListBox();
    dialogs.answerFiles({path(QStringLiteral("mine.par"))});
    trigger("HentListe1");
    EXPECT_EQ(dialogs.fileRequests().back().caption, QStringLiteral("Hent WMS-liste"));
    EXPECT_EQ(wmsHigh, 1);
    EXPECT_EQ(wmsServices[0], saved[0]);
    EXPECT_EQ(wmsServices[1], saved[1]);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Ortofoto"), QStringLiteral("Skærmkort")}));

    // Cancelled: the list stays.
    dialogs.onFile([](const platform::FileDialogRequest &) { return platform::FileDialogAnswer{}; });
    trigger("HentListe1");
    EXPECT_EQ(wmsHigh, 1);
}

// The percentage is what the map gains: the factor is 1 plus percent / 100. From 1.25 the window
// proposes 25; typing 10 gives 1.1, and 0 gives 1.0, no expansion. Refused input leaves the factor
// at 1.25.
TEST_F(WmsListWindow, ExpansionIsAskedInWholePercent)
{
    struct Case {
        const char *typed;
        double expected;
        bool askedAgain;  // no whole number from 0 to 400: refused in the window, which is then cancelled
    };
    const Case cases[] = {
        {"10", 1.1, false}, {"2.5", 1.25, true}, {"-5", 1.25, true}, {"abc", 1.25, true}, {"0", 1.0, false}};
    open();
    qeltest::ScriptedDialogs dialogs;
    errSuppress = true;  // refusals are not what this case looks at
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Set back in every round, because an accepted number changes the factor and with it the
        // proposed text.
        wmsExtendFactor = 1.25;
        QString proposed;
        dialogs.onModal([&proposed, &c](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>();
            if (edit) {
                proposed = edit->text();
                edit->setText(QString::fromLatin1(c.typed));
            }
            return int(QDialog::Accepted);
        });
        // A refused number brings the question up again, so a second answer must be waiting. It
        // cancels and does not touch proposed, which keeps the text of the first question.
        if (c.askedAgain)
            dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        trigger("UdvidWMS1");
        EXPECT_DOUBLE_EQ(wmsExtendFactor, c.expected);
        EXPECT_EQ(proposed.trimmed(), QStringLiteral("25"));
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(WmsListWindow, AnExpansionOutsideItsRangeIsRefusedByName)
{
    // A wider map costs its square in pixels: no more than 400 % is asked.
    open();
    qeltest::ScriptedDialogs dialogs;
    // 401 and -1 lie just outside the two ends of the range, and 100000 far outside.
    for (const char *typed : {"401", "100000", "-1"}) {
        SCOPED_TRACE(typed);
        wmsExtendFactor = 1.25;
        // Emptied in each round, so that the comparison below sees one message and not those of
        // earlier rounds as well.
        resetErrorWindow();
        dialogs.onModal([typed](QDialog &d) {
            if (auto *edit = d.findChild<QLineEdit *>())
                edit->setText(QString::fromLatin1(typed));
            return int(QDialog::Accepted);
        });
        // Asked again, the question is cancelled.
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        trigger("UdvidWMS1");
        EXPECT_DOUBLE_EQ(wmsExtendFactor, 1.25);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral("Udvidelse i %: Der skal indtastes et helt tal fra 0 til 400 - Prøv igen!")});
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(WmsListWindow, TheButtonsStartTheMainWindowsCommands)
{
    setServices({QStringLiteral("A"), QStringLiteral("B")});
    TWMSListF &w = open();
    for (QToolButton *b : {w.SpeedButton3, w.SpeedButton4, w.SpeedButton5, w.SpeedButton6})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The area commands and the capabilities need a chosen service.
    wmsListLoaded = false;
    w.UpdateListBox();
    // Without a current row these three must do nothing at all: no command recorded and no text
    // window opened.
    w.SpeedButton4->click();
    w.SpeedButton5->click();
    w.item(QStringLiteral("Egenskaber1"))->trigger();
    EXPECT_TRUE(context.menuRuns.isEmpty());
    EXPECT_FALSE(TxtForm().isVisible());

    wmsListLoaded = true;
    w.UpdateListBox();  // row 0, wmsSelected
    // The row shown and wmsSelected are made to disagree, 1 against 0. The click on an area button
    // must settle it in favour of the row before the command runs.
    w.CListBox1->setCurrentRow(1);
    wmsSelected = 0;  // the area buttons take the row shown
    w.SpeedButton4->click();
    EXPECT_EQ(wmsSelected, 1);
    w.SpeedButton3->click();
    wmsSelected = 0;
    w.SpeedButton5->click();
    EXPECT_EQ(wmsSelected, 1);
    w.SpeedButton6->click();
    // The commands stand in the order of the clicks: area, update, chosen areas, info. One entry
    // per click also shows that none ran twice.
    EXPECT_EQ(context.menuRuns, QStringList({QStringLiteral("WMSOpdatromrde1"), QStringLiteral("WMSUpdate1"),
                                             QStringLiteral("Opdatrvalgteomrder1"), QStringLiteral("WMSInfo1")}));
    // "&Egenskaber" shows the capabilities address of the clicked service.
    w.item(QStringLiteral("Egenskaber1"))->trigger();
    EXPECT_TRUE(TxtForm().isVisible());
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("WMS Info"));
    EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(QStringLiteral("kort.example/1")))
        << TxtForm().Memo1->toPlainText().toStdString();

    // Greyed from outside while a batch runs.
    w.enableUpdateButtons(false);
    for (QToolButton *b : {w.SpeedButton3, w.SpeedButton4, w.SpeedButton5, w.SpeedButton6})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    w.enableUpdateButtons(true);
    EXPECT_TRUE(w.SpeedButton6->isEnabled());
}

TEST_F(WmsListWindow, PictureParametersOfTheServicesMap)
{
    setServices({QStringLiteral("Skærm kort"), QStringLiteral("Ortofoto")});
    const QString maps = wmsImageFolder();
    // The other service's map is opened first and so comes earlier in the picture table. Taking
    // the first WMS picture found would therefore give the wrong one.
    openWindowMap(maps + QStringLiteral("wms_Ortofoto_1_00.png"));
    const int map = openWindowMap(maps + QStringLiteral("wms_Skærm_kort_0_00.png"));
    open();

    qeltest::ScriptedDialogs dialogs;
    int shownFor = -1;
    // curPict is read while the dialog is open, because it must already name the service's map by
    // then: the dialog edits the current picture.
    dialogs.onModal([&shownFor](QDialog &d) {
        // A cast to a reference throws if another kind of dialog was opened, so the handler cannot
        // go on with the wrong one.
        auto &settings = dynamic_cast<TPictSettingsF &>(d);
        shownFor = curPict;
        settings.TrackBar1->setValue(40);
        settings.OKClick();
        return int(QDialog::Accepted);
    });
    clickRow(0);
    trigger("Billedeparametre1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(shownFor, map);
    EXPECT_EQ(pictures[std::size_t(map)].AlphaPct, 40);
    EXPECT_GT(context.redraws, 0);

    // A service without a map: no picture is current, no dialog.
    context.redraws = 0;
    // Renaming the service in the table separates it from the open Ortofoto map, whose file name
    // no longer fits. No answer is queued, as no dialog may appear.
    wmsServices[1].Navn = QStringLiteral("Matrikel");
    clickRow(1);
    trigger("Billedeparametre1");
    EXPECT_EQ(curPict, -1);
    EXPECT_EQ(context.redraws, 0);
}

TEST_F(WmsListWindow, TheActivityIndicatorTurnsOnlyWhileAnimated)
{
    TWMSListF &w = open();
    TActivityIndicator &indicator = *w.ActivityIndicator1;
    EXPECT_FALSE(indicator.animate());
    indicator.setAnimate(true);
    const int first = indicator.frame();
    // qWaitFor() goes on serving events, which the turning needs, and returns as soon as the frame
    // has changed. Two seconds is the limit, not the usual wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return indicator.frame() != first; }, 2000));
    indicator.setAnimate(false);
    EXPECT_FALSE(indicator.animate());
    // Stopping also goes back to the first frame, whichever one was showing.
    EXPECT_EQ(indicator.frame(), 0);
}

}  // namespace
