// The WCS list window on its own: one service active at a time, the list
// edited, read and written, "Log" mirrored into wcsLog, and the main
// window's commands reached through the command frame.

#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"
#include "support/testkeyring.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "params/servicelists.h"
#include "platform/secretstore.h"
#include "webservices/txtform.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the WCS list window against the shared globals it works on: wcsServices with wcsHigh as
// last index, wcsSelected, wcsCurrent, wcsListLoaded and wcsLog. A test fills the globals with
// setWcsServices, builds the window with open(), then acts through clicks and menu actions. It
// compares what the widget shows (wcsRows, wcsTicks) with what the globals hold (wcsNames,
// wcsActive), so that the two cannot drift apart unnoticed. When a test changes the globals behind
// an open window it calls UpdateListBox before it looks at the rows again.
class WcsListWindow : public qeltest::GuiLayerTest {
protected:
    // The project folder and the keyring are in place before a test opens the window, so the list
    // file is looked for in the temporary folder and secrets stay in memory.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QelPrjDir = folder.path();
        platform::setSecretStore(&keyring);
    }
    void TearDown() override
    {
        // The window goes first, while the keyring is still set. The store is then unset because
        // it points at a member of this fixture, which dies with the test; the text form is shared
        // and would carry its text into the next one.
        window.reset();
        resetTxtForm();
        platform::setSecretStore(nullptr);
    }

    // The services named, with the Aktiv flags given, as read from a list file.
    static void setWcsServices(const QStringList &names, const std::vector<bool> &active = {})
    {
        // The last index, not a count: three names give 2, an empty list gives -1.
        wcsHigh = int(names.size()) - 1;
        for (int i = 0; i < names.size(); ++i) {
            WCS_Type &s = wcsServices[std::size_t(i)];
            // A slot may hold a service from an earlier test, so it is emptied before its fields
            // are set. Slots above wcsHigh are left as they were.
            s = WCS_Type{};
            s.Navn = names.at(i);
            s.URL = QStringLiteral("http://dhm.example/%1").arg(i);
            s.Layers = QStringLiteral("dhm_%1").arg(i);
            // A list of flags shorter than the names leaves the rest inactive; {true} for A and B
            // gives A active, B not. The size is tested first so the index never runs past the
            // end.
            s.Aktiv = std::size_t(i) < active.size() && active[std::size_t(i)];
        }
        wcsSelected = 0;
        wcsListLoaded = true;
    }
    static QStringList wcsNames()
    {
        QStringList names;
        // Inclusive, since wcsHigh is an index; at -1 the loop does not run and the result is
        // empty.
        for (int i = 0; i <= wcsHigh; ++i)
            names << wcsServices[std::size_t(i)].Navn;
        return names;
    }
    static std::vector<bool> wcsActive()
    {
        std::vector<bool> flags;
        for (int i = 0; i <= wcsHigh; ++i)
            flags.push_back(wcsServices[std::size_t(i)].Aktiv);
        return flags;
    }

    // Call it after the globals are set. The reference stays good until the next open() or
    // TearDown, and the window is shown because clicks need rows that are laid out.
    TWCSListF &open()
    {
        window = std::make_unique<TWCSListF>(context);
        window->show();
        return *window;
    }
    // Reads the widget itself, not the globals, so a comparison with wcsNames() tells whether the
    // list was refreshed.
    QStringList wcsRows() const
    {
        QStringList texts;
        for (int i = 0; i < window->CListBox1->count(); ++i)
            texts << window->CListBox1->item(i)->text();
        return texts;
    }
    std::vector<bool> wcsTicks() const
    {
        std::vector<bool> ticks;
        for (int i = 0; i < window->CListBox1->count(); ++i)
            ticks.push_back(window->CListBox1->item(i)->checkState() == Qt::Checked);
        return ticks;
    }
    // A click on a row as the mouse gives it: on its text, or on its box.
    void clickWcsRow(int row, bool onBox = false)
    {
        QListWidget *list = window->CListBox1;
        const QRect r = list->visualItemRect(list->item(row));
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport.
        // For a row from x = 0 that is 200 wide, right() is 199: the box is hit at x = 10, the
        // text at x = 195.
        const QPoint at = onBox ? QPoint(r.left() + 10, r.center().y()) : QPoint(r.right() - 4, r.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // For actions that must be able to run: triggering a disabled QAction does nothing, so the
    // checks turn that into a failure with the name. A failed ASSERT leaves only this helper, and
    // the test goes on after it.
    void triggerWcs(const char *name)
    {
        QAction *action = window->item(QLatin1String(name));
        ASSERT_TRUE(action) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    QString wcsPath(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    qeltest::MemorySecretStore keyring;
    RecordingContext context;
    // Declared after the context it is built with, so it is also destroyed before it.
    std::unique_ptr<TWCSListF> window;
};

TEST_F(WcsListWindow, StartsAsTheDocumentedWindow)
{
    TWCSListF &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("WEB Coverage Server (DHM)"));
    EXPECT_EQ(w.minimumSize(), QSize(400, 150));
    EXPECT_EQ(w.SpeedButton3->toolTip(), QStringLiteral("Opdater WCS"));
    EXPECT_EQ(w.SpeedButton4->toolTip(), QStringLiteral("Opdater WCS-kort (område)"));
    EXPECT_EQ(w.SpeedButton1->toolTip(), QStringLiteral("Ryk aktiv op i liste"));
    EXPECT_EQ(w.SpeedButton2->toolTip(), QStringLiteral("Ryk aktiv ned i liste"));
    EXPECT_EQ(w.CheckBox1->text(), QStringLiteral("Log"));
    EXPECT_EQ(w.CheckBox1->toolTip(), QStringLiteral("Log request til resultatfil"));
    EXPECT_EQ(w.Button1->text(), QStringLiteral("&Luk"));
    QStringList menus;
    for (QAction *a : w.MainMenu1->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Liste"), QStringLiteral("&Funktioner")}));
    const std::vector<std::pair<const char *, QString>> items = {
        {"HentListe1", QStringLiteral("&Hent liste")}, {"GemListe1", QStringLiteral("&Gem liste")},
        {"Ny1", QStringLiteral("&Ny")},                {"Redigr1", QStringLiteral("Redigér ...")},
        {"Kopir1", QStringLiteral("&Kopiér")},         {"Slet1", QStringLiteral("&Slet")},
        {"Egenskaber1", QStringLiteral("&Egenskaber")}};
    for (const auto &[name, text] : items) {
        QAction *a = w.item(QLatin1String(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), text) << name;
        EXPECT_TRUE(a->statusTip().isEmpty()) << name;  // the items carry no hints
    }
    // No row has been clicked here, yet the buttons and the two menu items are enabled: a missing
    // choice is handled when the command runs, not by greying it out.
    for (QToolButton *b : {w.SpeedButton3, w.SpeedButton4})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.item(QStringLiteral("Egenskaber1"))->isEnabled());
    EXPECT_TRUE(w.item(QStringLiteral("Redigr1"))->isEnabled());
}

TEST_F(WcsListWindow, AClickMakesThatServiceTheOnlyActiveOne)
{
    // As read: the flags as stored, several possibly.
    setWcsServices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {true, false, true});
    open();
    EXPECT_EQ(wcsRows(), wcsNames());
    EXPECT_EQ(wcsTicks(), std::vector<bool>({true, false, true}));

    // Cleared so that the check below proves the click itself sets it.
    wcsListLoaded = false;
    clickWcsRow(1);
    EXPECT_EQ(wcsActive(), std::vector<bool>({false, true, false}));
    EXPECT_EQ(wcsTicks(), wcsActive());
    EXPECT_EQ(wcsSelected, 1);
    // The whole record is compared, the Aktiv flag included, so wcsCurrent must match the slot as
    // it is after the flags have changed.
    EXPECT_EQ(wcsCurrent, wcsServices[1]);
    EXPECT_TRUE(wcsListLoaded);

    // A second row: only that one. Its box is the row, never a tick of its
    // own; a click on the active row's box keeps it active.
    clickWcsRow(2, true);
    EXPECT_EQ(wcsActive(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(wcsTicks(), wcsActive());
    EXPECT_EQ(wcsSelected, 2);
    clickWcsRow(2, true);
    EXPECT_EQ(wcsActive(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(wcsTicks(), wcsActive());

    // The keys choose too.
    QTest::keyClick(window->CListBox1, Qt::Key_Up);
    // Up from row 2 lands on row 1, and moving the current row is enough to move the active flag.
    EXPECT_EQ(wcsActive(), std::vector<bool>({false, true, false}));
    EXPECT_EQ(wcsCurrent.Navn, QStringLiteral("B"));
}

TEST_F(WcsListWindow, NewAndCopyAreInactiveAndTheListKeepsItsSlots)
{
    setWcsServices({QStringLiteral("DHM")}, {true});
    TWCSListF &w = open();
    // Gives "Kopiér" its source; the copy is taken of the chosen row.
    clickWcsRow(0);
    triggerWcs("Kopir1");
    triggerWcs("Ny1");
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("DHM"), QStringLiteral("DHM - kopi"), QStringLiteral("Ny WCS")}));
    EXPECT_EQ(wcsRows(), wcsNames());
    // The source is active but its copy is not, otherwise two services would be active at once.
    EXPECT_EQ(wcsActive(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(wcsServices[1].URL, wcsServices[0].URL);
    // Apart from its name a new service equals a default record, so nothing leaks in from the
    // chosen service or from what the slot held before.
    EXPECT_EQ(wcsServices[2], [] {
        WCS_Type fresh;
        fresh.Navn = QStringLiteral("Ny WCS");
        return fresh;
    }());
    clickWcsRow(2);
    EXPECT_EQ(wcsActive(), std::vector<bool>({false, false, true}));

    // A full list takes no more and says so.
    QStringList many;
    // Fills every slot, S0 up to index numServices - 1, so the next service would fall outside the
    // array.
    for (int i = 0; i < numServices; ++i)
        many << QStringLiteral("S%1").arg(i);
    setWcsServices(many);
    w.UpdateListBox();
    // With a row chosen, the refusal of the copy can only come from the full list, not from a
    // missing source.
    clickWcsRow(0);
    triggerWcs("Ny1");
    triggerWcs("Kopir1");
    // Neither the globals nor the widget grew, and each of the two attempts is reported.
    EXPECT_EQ(wcsHigh, numServices - 1);
    EXPECT_EQ(w.CListBox1->count(), numServices);
    const QString refusal = QStringLiteral("Listen kan højst rumme 51 WCS-kilder.");
    EXPECT_EQ(errWinShownMessages(), QStringList({refusal, refusal}));
    // The error window still showing the first refusal shows it once.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_EQ(TerrFrm::current()->lines(), QStringList({refusal}));
}

TEST_F(WcsListWindow, DeleteAsksFirstAndKeepsTheSelectionInsideTheList)
{
    setWcsServices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    TWCSListF &w = open();
    clickWcsRow(2);
    clickWcsRow(1);
    qeltest::ScriptedDialogs dialogs;
    QString question;
    // Queues two answers in the order they are used, first no, then yes. The answer is captured by
    // value because the handlers run after this loop has ended; the question is gathered by
    // reference.
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        dialogs.onModal([&question, answer](QDialog &d) {
            // The question stands in line edits of the dialog, so the text is collected from
            // those.
            for (const QLineEdit *line : d.findChildren<QLineEdit *>())
                question += line->text();
            return answer;
        });
    }
    triggerWcs("Slet1");  // "Nej"
    EXPECT_TRUE(question.contains(QStringLiteral("Slet service B?"))) << question.toStdString();
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(w.CListBox1->count(), 3);

    triggerWcs("Slet1");  // "Ja"
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(wcsRows(), wcsNames());
    // B at index 1 is gone and C has moved down into its place, so the same index now means C.
    EXPECT_EQ(wcsSelected, 1);

    // Deleting the last service: the selected index stays inside the list,
    // down to an empty one.
    clickWcsRow(1);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    triggerWcs("Slet1");
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("A")}));
    // C was at index 1, which no longer exists when wcsHigh is 0, so the selection steps back to
    // A.
    EXPECT_EQ(wcsSelected, 0);
    clickWcsRow(0);
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    triggerWcs("Slet1");
    EXPECT_EQ(wcsHigh, -1);
    // Zero is also the value for an empty list, so wcsSelected alone does not tell that a service
    // exists; wcsHigh must be looked at too.
    EXPECT_EQ(wcsSelected, 0);
    EXPECT_EQ(w.CListBox1->count(), 0);
    // Nothing selected: nothing to delete, nothing asked.
    w.item(QStringLiteral("Slet1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(WcsListWindow, MovesReorderTheServicesAndFollowTheMovedOne)
{
    setWcsServices({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    TWCSListF &w = open();
    // Clicking B selects it and makes it active; the moves below act on that row.
    clickWcsRow(1);
    w.SpeedButton1->click();
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(wcsSelected, 0);
    EXPECT_EQ(w.CListBox1->currentRow(), 0);
    w.SpeedButton1->click();  // already first
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    // From B, A, C the first step down gives A, B, C and the second A, C, B, which works only if
    // the selection follows B after each move.
    w.SpeedButton2->click();
    w.SpeedButton2->click();
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(wcsSelected, 2);
    EXPECT_EQ(wcsRows(), wcsNames());
    // The tick has travelled with B from row 1 to row 2: the flag belongs to the record, not to
    // the position.
    EXPECT_EQ(wcsTicks(), std::vector<bool>({false, false, true}));
}

TEST_F(WcsListWindow, LogIsMirroredAndClosingSavesOnlyIntoAnExistingListFile)
{
    setWcsServices({QStringLiteral("A"), QStringLiteral("B")});
    // Set before the window is built, since the check box takes its first state from it.
    wcsLog = true;
    const QString listFile = wcsPath(QStringLiteral("tyxwcs.par"));
    TWCSListF &w = open();
    EXPECT_TRUE(w.CheckBox1->isChecked());
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(wcsLog);
    w.CheckBox1->setChecked(true);
    w.close();
    EXPECT_TRUE(wcsLog);
    EXPECT_FALSE(QFile::exists(listFile));

    // Leaves an empty file behind; the temporary QFile closes at the end of the statement. That
    // the file exists is what lets the next closing save, its content does not matter.
    ASSERT_TRUE(QFile(listFile).open(QIODevice::WriteOnly));
    w.show();
    clickWcsRow(1);
    w.SpeedButton1->click();
    w.Button1->click();
    // Empties the list in memory, so the names checked below can only come from the file.
    setWcsServices({});
    bool ok = false;
    read_wcs_list(listFile, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(wcsNames(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    // B was clicked before it was moved up, and its active flag is stored along with the new
    // order.
    EXPECT_EQ(wcsActive(), std::vector<bool>({true, false}));
}

TEST_F(WcsListWindow, ListsAreLoadedAndSavedThroughTheirDialogs)
{
    setWcsServices({QStringLiteral("DHM terræn"), QStringLiteral("DHM overflade")}, {true, true});
    for (int i = 0; i < 2; ++i) {  // values as the list files keep them
        WCS_Type &s = wcsServices[std::size_t(i)];
        s.CellSize = QStringLiteral("0.4");
        s.imageType = QStringLiteral("GTiff");
        s.maxWidth = s.maxHeight = s.minScale = s.maxScale = QStringLiteral("0");
    }
    // A copy of the whole array, taken before the slots are overwritten, to compare with what is
    // read back.
    const std::array<WCS_Type, numServices> saved = wcsServices;
    TWCSListF &w = open();
    qeltest::ScriptedDialogs dialogs;
    // The name is given without an extension; the list is still written as mine.par.
    dialogs.answerFiles({wcsPath(QStringLiteral("mine"))});
    triggerWcs("GemListe1");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, QStringLiteral("Gem WCS-liste"));
    EXPECT_TRUE(QFile::exists(wcsPath(QStringLiteral("mine.par"))));

    setWcsServices({QStringLiteral("Noget andet")});
    w.UpdateListBox();
    dialogs.answerFiles({wcsPath(QStringLiteral("mine.par"))});
    triggerWcs("HentListe1");
    EXPECT_EQ(dialogs.fileRequests().back().caption, QStringLiteral("Hent WCS-liste"));
    ASSERT_EQ(wcsHigh, 1);
    EXPECT_EQ(wcsServices[0], saved[0]);
    EXPECT_EQ(wcsServices[1], saved[1]);
    // The ticks show the flags as stored, both; the first click leaves one.
    EXPECT_EQ(wcsTicks(), std::vector<bool>({true, true}));
    clickWcsRow(1);
    EXPECT_EQ(wcsActive(), std::vector<bool>({false, true}));

    // Cancelled: the list stays.
    dialogs.onFile([](const platform::FileDialogRequest &) { return platform::FileDialogAnswer{}; });
    // An empty answer stands for a cancelled file dialog, and the two services read before must
    // remain.
    triggerWcs("HentListe1");
    EXPECT_EQ(wcsHigh, 1);
}

TEST_F(WcsListWindow, TheButtonsStartTheMainWindowsCommands)
{
    setWcsServices({QStringLiteral("A"), QStringLiteral("B")});
    TWCSListF &w = open();
    // The settings dialog answered: the service it shows, and a new name
    // stored only when changeIt.
    QStringList edited;
    bool changeIt = false;
    qeltest::ScriptedDialogs dialogs;
    // Used for both dialogs. It captures changeIt by reference, so setting the flag later changes
    // how the second one is answered.
    const auto answer = [&edited, &changeIt](QDialog &d) {
        auto *settings = qobject_cast<TWCSF2 *>(&d);
        // EXPECT with a return of its own, because ASSERT returns nothing and cannot stand in a
        // lambda that returns an int.
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        edited << settings->value(QStringLiteral("Navn"));
        if (!changeIt)
            return int(QDialog::Rejected);
        settings->setValue(QStringLiteral("Navn"), QStringLiteral("Rettet"));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
    EXPECT_TRUE(w.SpeedButton4->isEnabled());

    // The area, the settings and the capabilities need a chosen service.
    wcsListLoaded = false;
    // Without a loaded list no service counts as chosen. The three commands are triggered directly
    // and must end quietly: no command run, no text window, no settings dialog.
    w.UpdateListBox();
    w.SpeedButton4->click();
    w.item(QStringLiteral("Egenskaber1"))->trigger();
    w.item(QStringLiteral("Redigr1"))->trigger();
    EXPECT_TRUE(context.menuRuns.isEmpty());
    EXPECT_FALSE(TxtForm().isVisible());
    EXPECT_TRUE(edited.isEmpty());

    clickWcsRow(1);
    w.SpeedButton4->click();
    w.SpeedButton3->click();
    // The recorded runs follow the order of the clicks, the area first and then the map update.
    EXPECT_EQ(context.menuRuns,
              QStringList({QLatin1String(wcsAreaCommand), QLatin1String(wcsUpdateMapCommand)}));
    EXPECT_EQ(wcsSelected, 1);
    // "&Egenskaber" shows the capabilities address of the clicked service.
    w.item(QStringLiteral("Egenskaber1"))->trigger();
    EXPECT_TRUE(TxtForm().isVisible());
    EXPECT_EQ(TxtForm().windowTitle(), QStringLiteral("WCS Info"));
    EXPECT_TRUE(TxtForm().Memo1->toPlainText().contains(wcsServices[1].URL))
        << TxtForm().Memo1->toPlainText().toStdString();
    dialogs.onModal(answer);
    w.item(QStringLiteral("Redigr1"))->trigger();
    // The dialog was rejected, so the rows keep their names.
    EXPECT_EQ(wcsRows(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    changeIt = true;
    dialogs.onModal(answer);
    // A double click on the row opens the same settings dialog as the menu item.
    QTest::mouseDClick(w.CListBox1->viewport(), Qt::LeftButton, {},
                       w.CListBox1->visualItemRect(w.CListBox1->item(1)).center());
    EXPECT_TRUE(dialogs.allAnswered());
    // The second dialog still shows B, which proves the rejected one stored nothing.
    EXPECT_EQ(edited, QStringList({QStringLiteral("B"), QStringLiteral("B")}));
    EXPECT_EQ(wcsRows(), QStringList({QStringLiteral("A"), QStringLiteral("Rettet")}));
    // The new name reaches the current service too, not just the row in the list.
    EXPECT_EQ(wcsCurrent.Navn, QStringLiteral("Rettet"));
}

}  // namespace
