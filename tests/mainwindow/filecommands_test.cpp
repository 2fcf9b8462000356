/*
 * Runs the file commands of the main window through menu items, tool buttons and the recent file
 * list, and checks what becomes of the open document. The fixture's document data.pkt has three
 * points, so numPkt at 3 afterwards means that it was kept, while another count means that it was
 * replaced. Refusals and failures are read from errWinShownMessages(); file choices and questions
 * are answered in advance through ScriptedDialogs.
 */
#include "support/mainwindowfixture.h"

#include "engine/opendata.h"
#include "params/recentfiles.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QDir>
#include <QTimer>
#include <QToolButton>

namespace {

using FileCommands = qeltest::MainWindowTest;

TEST_F(FileCommands, OnlyTheCommandsThatExistAreEnabled)
{
    TTyxMainForm &main = createForm();
    for (const char *name : {"New1", "Open1", "Save1", "SaveAs1", "Gemvalgte1", "Kopiervalgte1", "KMSmatr1",
                             "GemListe1", "Exit1", "Info1", "Undo1", "Zoomind1", "Tilpas1", "Snappunkt1", "Findpunkt1",
                             "Linie1", "Boks1", "Opdatr1", "Copy1", "TekstEditor1", "Punkter1", "Flader1", "Baggrund1",
                             "Simplificr1", "Shapeformat1", "GIS1", "Object1", "About1", "Gemgridfil1", "bngridfil1",
                             "LukAscgridfil1", "Ascgridpkt1", "GridfilPlacering1", "Print1", "PrinttilBillede1",
                             "GemsomBillede1", "Billede2", "Dantrekanter1", "Projicrkoter1", "Projicrkoter2",
                             "Viskote1", "Viskote2"})
        EXPECT_TRUE(main.menus.item(name)->isEnabled()) << name;
    // The one menu item here that must be disabled.
    EXPECT_FALSE(main.menus.item("HPGLPlot1")->isEnabled());
    EXPECT_TRUE(main.toolButtons.value("SpeedButton14")->isEnabled());
    EXPECT_TRUE(main.toolButtons.value("VindueButton")->isEnabled());
    EXPECT_TRUE(main.toolButtons.value("BitBtn1")->isEnabled());
    EXPECT_TRUE(main.toolButtons.value("OpdaterButton")->isEnabled());
    EXPECT_TRUE(main.toolButtons.value("IndstillingerButton")->isEnabled());
}

TEST_F(FileCommands, SavingANamedFileWritesItWithoutAsking)
{
    TTyxMainForm &main = createForm();
    // Set by hand, as nothing was edited; the save must clear it again.
    dataChanged = true;
    main.menus.item("Save1")->trigger();
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(main.statusPanelText(1), pointFile() + " gemt ...");
    // A save must also leave a data.bak.
    EXPECT_TRUE(QFile::exists(path("data.bak")));
    // The periodic timer must be running once the save is over.
    EXPECT_TRUE(main.Timer2->isActive());
}

TEST_F(FileCommands, NewDataGivesAnUnnamedDocumentInTheIdleState)
{
    TTyxMainForm &main = createForm();
    // A state other than idle is set first, so that the idle state found at the end is the work of
    // New1.
    runningCommand.cmdState = drawState;
    main.menus.item("New1")->trigger();
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(dataFileName, unnamedDataFile);
    EXPECT_EQ(main.windowTitle(), "Qel Version 6.5.3 - uden_navn.pkt");
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(FileCommands, FileCommandsRefuseWhileADrawingIsOpen)
{
    TTyxMainForm &main = createForm();
    runningCommand.drawingOpen = true;
    // The name is stored with spaces around it and reported without them: " Linje " becomes
    // "[Linje]".
    runningCommand.act_funktion = " Linje ";
    for (const char *name : {"New1", "Open1", "Save1"})
        main.menus.item(name)->trigger();
    main.toolButtons.value("SpeedButton13")->click();
    // The three points are still there, so neither New1 nor Open1 touched the document.
    EXPECT_EQ(numPkt, 3);
    const QStringList shown = errWinShownMessages();
    // Three menu items and one button click give four messages, one for each refusal.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.first(), "Afbryd først [Linje] funktion (højreklik)");
}

TEST_F(FileCommands, SelectionCommandsNeedASelection)
{
    TTyxMainForm &main = createForm();
    main.menus.item("Kopiervalgte1")->trigger();
    main.menus.item("GemListe1")->trigger();
    // One message for each command, in the order they were triggered: the first asks for points,
    // the second for texts.
    EXPECT_EQ(errWinShownMessages(), QStringList({"Der er ikke valgt punkter !", "Der er ikke valgt tekster !"}));
}

TEST_F(FileCommands, ARecentFileThatIsGoneIsReported)
{
    TTyxMainForm &main = createForm();
    main.RecentFileList2->OnClick(path("borte.pkt"));
    EXPECT_EQ(errWinShownMessages(), QStringList({"Filen: " + path("borte.pkt") + " eksisterer ikke !"}));
    EXPECT_EQ(numPkt, 3);
}

TEST_F(FileCommands, ARecentFileReplacesTheDocument)
{
    // This file has a single point against the three of data.pkt, so numPkt tells which document
    // is open.
    writeLines(path("anden.pkt"), {putPunktLine("9", "K1.0", 1.0, 2.0, 3.0, "", undefReal, undefReal, undefReal,
                                                 undefInt, undefInt, undefInt, undefReal)});
    TTyxMainForm &main = createForm();
    main.RecentFileList2->OnClick(path("anden.pkt"));
    EXPECT_EQ(numPkt, 1);
    EXPECT_EQ(main.windowTitle(), "Qel Version 6.5.3 - " + path("anden.pkt"));
}

TEST_F(FileCommands, ARecentFileThatCannotBeReadKeepsPicturesAndDocument)
{
    TTyxMainForm &main = createForm();
    QStringList released;
    // Only the first hook is given. It notes each request to release pictures, so an empty list at
    // the end means that none was made.
    setOpenDataHooks({[&released](bool wmsOnly) { released << (wmsOnly ? "wms" : "all"); }, {}, {}});
    const QString unreadable = path("mappe.pkt");
    ASSERT_TRUE(QDir().mkpath(unreadable));  // a folder: it exists but cannot be read
    dataChanged = false;

    main.RecentFileList2->OnClick(unreadable);

    EXPECT_TRUE(released.isEmpty()) << "the pictures stay";
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(dataFileName, pointFile());
    ASSERT_EQ(errWinShownMessages().size(), 1);
    // Only the start of the message is compared; the reason after the colon is left open.
    EXPECT_TRUE(errWinShownMessages()[0].startsWith("Filen " + unreadable + " kan ikke læses: "));
}

TEST_F(FileCommands, ARecentFileIsFoundWhateverTheCaseOfItsName)
{
    writeLines(path("anden.pkt"), {putPunktLine("9", "K1.0", 1.0, 2.0, 3.0, "", undefReal, undefReal, undefReal,
                                                 undefInt, undefInt, undefInt, undefReal)});
    TTyxMainForm &main = createForm();
    main.RecentFileList2->OnClick(path("ANDEN.PKT"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(numPkt, 1);
    // The document takes the name as it is spelled on disk, not as the list entry spelled it.
    EXPECT_EQ(dataFileName, path("anden.pkt"));
}

TEST_F(FileCommands, SaveAsProposesTheDocumentsOwnNameAndKeepsItsCase)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    // The user types the name in another case and without an extension:
    // the existing file is meant, and no second file appears beside it.
    dialogs.answerFiles({path("DATA")});
    // Answers the question whether the existing file may be replaced. It is queued before the
    // trigger because the dialogs run inside it.
    dialogs.answerMessage(QMessageBox::Yes);
    main.menus.item("SaveAs1")->trigger();

    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].directory, pointFile()) << "proposed as data.pkt, not data.PKT";
    ASSERT_EQ(dialogs.messages().size(), 1u) << "asked before the existing file is replaced";
    EXPECT_EQ(dataFileName, pointFile());
    // Where the file system tells upper from lower case, a save under the typed name would show
    // here as a second file.
    EXPECT_EQ(QDir(projectDir).entryList({"*.pkt", "*.PKT"}, QDir::Files), QStringList({"data.pkt"}));
    // The recent list must not gain a second entry under the other spelling either.
    EXPECT_EQ(main.RecentFileList2->files(), QStringList({pointFile()}));
}

}  // namespace
