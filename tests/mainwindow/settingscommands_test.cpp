// The main window's settings command around the graphic-editor settings
// dialog: refused while drawing, the settings in effect at once afterwards.

#include "support/mainwindowfixture.h"

#include "mainwindow/aboutbox.h"
#include "mainwindow/resetmenus.h"
#include "mainwindow/settingscommands.h"
#include "params/hdrform.h"
#include "params/qelparamform.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "windows/tyxparamform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using SettingsCommands = qeltest::MainWindowTest;

// The handler has to be queued before the command is triggered: the dialog is modal, so it is
// answered inside trigger(), and the checks after it see the settings as the command left them.
TEST_F(SettingsCommands, OkShowsTheNewSettingsAtOnce)
{
    TTyxMainForm &main = createForm();
    // Symbols must be on to begin with. If they were already off, finding them off after OK would
    // prove nothing.
    ASSERT_TRUE(showSymbols);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        // A cast to a reference throws std::bad_cast when some other dialog opens, so the form is
        // never used as the wrong type.
        auto &form = dynamic_cast<TTyxParamForm &>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Tyx Indstillinger"));
        form.symbolerCheck->setChecked(false);
        form.pointColorsCheck->setChecked(true);
        form.aktKodeEdit->setText(QStringLiteral("K1"));
        form.OKBtn->click();
        return form.result();
    });
    main.menus.item("Object1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(showSymbols);
    EXPECT_EQ(pointColorMode, 1);
    // The setting and its tick are separate state: pointColorMode is 1 one line up, and the menu
    // item must have followed without a further command.
    EXPECT_TRUE(main.menus.isChecked("Punktfarver1"));
    EXPECT_TRUE(main.Timer2->isActive());
    EXPECT_TRUE(hoverAllowed);
}

// The form is edited before it is cancelled, so the test shows that an edit stays in the form
// until OK. The symbols remain on, yet Timer2 runs just as it does after OK.
TEST_F(SettingsCommands, AfbrydChangesNothingButStillRefreshes)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<TTyxParamForm &>(dialog);
        form.symbolerCheck->setChecked(false);
        form.CancelBtn->click();
        return form.result();
    });
    main.toolButtons.value("IndstillingerButton")->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(showSymbols);
    EXPECT_TRUE(main.Timer2->isActive());
}

TEST_F(SettingsCommands, RefusedWhileADrawingIsOpen)
{
    TTyxMainForm &main = createForm();
    runningCommand.drawingOpen = true;
    // The blanks around the name are deliberate: the message must show the name trimmed, so "
    // Linje " becomes "[Linje]".
    runningCommand.act_funktion = " Linje ";
    main.menus.item("Object1")->trigger();  // no dialog: the strict handler would fail
    // Comparing the whole list also demands that exactly one message was shown.
    EXPECT_EQ(errWinShownMessages(), QStringList{"Afbryd først [Linje] funktion (højreklik)"});
}

TEST_F(SettingsCommands, QelSettingsWithAnotherAxisOrderZoomToAllData)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<TQelParamForm &>(dialog);
        EXPECT_EQ(form.PageControl1->currentIndex(), 0);
        EXPECT_FALSE(form.parFolderEdits[2]->isEnabled());
        form.systemCombo->setCurrentText(QStringLiteral("UTM"));
        // isHidden() asks for the widget's own hidden flag. isVisible() would also be false when
        // merely the tab page holding the field is not the current one.
        EXPECT_FALSE(form.zoneSpin->isHidden());
        form.OKBtn->click();
        return form.result();
    });
    main.menus.item("OpstningQel1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(systemName, QStringLiteral("UTM"));
    // Only a change away from "NW" is required here; the new order itself is not pinned down.
    EXPECT_NE(axisOrder, QStringLiteral("NW"));
    // The line breaks on both sides make this match a complete line, including its leading blank.
    // A line such as "12 UTM" would not satisfy it.
    EXPECT_TRUE(qeltest::fileBytes(path("zupo.par")).contains("\r\n 2 UTM\r\n"));
}

TEST_F(SettingsCommands, MainInformationIsWrittenToZupoAdm)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto &form = dynamic_cast<Thdrform1 &>(dialog);
        // This dialog opens on its second page, unlike the Qel settings above, which open on page
        // 0.
        EXPECT_EQ(form.PageControl1->currentIndex(), 1);
        EXPECT_EQ(form.OpgaveEdit->text(), QStringLiteral("Opgave 7"));
        EXPECT_EQ(form.TextLines[0]->text(), QStringLiteral("Testprojekt"));
        form.OpgaveEdit->setText(QStringLiteral("Skel 12"));
        // Form and storage count differently: the edit with index 1 ends up in admLines[2]. The
        // leading blank is part of the text and must survive both there and in the file.
        form.TextLines[1]->setText(QStringLiteral(" anden linje"));
        form.OKBtn->click();
        return form.result();
    });
    main.menus.item("Hovedoplysninger1")->trigger();
    EXPECT_EQ(opgave, QStringLiteral("Skel 12"));
    EXPECT_EQ(admLines[2], QStringLiteral(" anden linje"));
    const QByteArray adm = qeltest::fileBytes(path("zupo.adm"));
    EXPECT_TRUE(adm.contains("Skel 12")) << adm.constData();
    EXPECT_TRUE(adm.contains(" anden linje"));
}

TEST_F(SettingsCommands, AboutBoxShowsTheProjectsFigures)
{
    TTyxMainForm &main = createForm();
    main.menus.item("About1")->trigger();
    // The box is not modal: trigger() has returned while it is still open, so no scripted answer
    // is queued and the box is looked up among the main form's children.
    auto *box = main.findChild<TAboutBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->NumPktEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(box->NumTxtEdit->text(), QStringLiteral("1"));
    // Upper case is the box's own presentation. The main information dialog shows the same task as
    // "Opgave 7", and the point file name is raised in the same way below.
    EXPECT_EQ(box->OpgaveEdit->text(), QStringLiteral("OPGAVE 7"));
    EXPECT_EQ(box->PunktkatalogEdit->text(), pointFile().toUpper());
    EXPECT_EQ(box->DtmLabel->text(), QStringLiteral("DTM-grid ikke indlæst"));
    EXPECT_TRUE(box->DtmEdit->isHidden());
    // For the first coordinate any text but a dash will do, while the third is pinned to its value
    // with three decimals.
    EXPECT_NE(box->MinEdits[0]->text(), QStringLiteral("-"));
    EXPECT_EQ(box->MinEdits[2]->text(), QStringLiteral("10.000"));
    EXPECT_EQ(box->MaxEdits[2]->text(), QStringLiteral("12.000"));
    box->OKButton->click();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(SettingsCommands, HelpCommandsOpenWithTheDesktop)
{
    TTyxMainForm &main = createForm();
    QList<QUrl> opened;
    // The replacement records the addresses instead of starting a browser or mail program. It
    // returns true, so the commands take the opening as successful.
    const auto previous = platform::setOpenUrlHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    main.menus.item("Brugervejledningpdf1")->trigger();
    main.menus.item("QelHjemmeside1")->trigger();
    main.menus.item("MailtilDravn1")->trigger();
    // The handler refers to the local list, so it must be replaced before that list goes out of
    // scope. This comes before the ASSERT because a failing ASSERT leaves the test at once.
    platform::setOpenUrlHandler(previous);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toLocalFile(), path("tyx.pdf"));
    EXPECT_EQ(opened[1].toString(), QString::fromLatin1(qelHomePage));
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(opened[2].toString().contains(QStringLiteral("Subject=Qel")));
}

TEST_F(SettingsCommands, ResetMenusForgetsTheShownToolWindows)
{
    TTyxMainForm &main = createForm();
    {
        // The keys are written in a block of their own, so both Registry objects are gone before
        // the form reads the values back.
        platform::Registry key(QStringLiteral("\\Software\\qel\\tyx\\menus"));
        key.writeString(QStringLiteral("menu3"), QStringLiteral("1"));
        key.writeString(QStringLiteral("menu9"), QStringLiteral("1"));
        platform::Registry placement(QStringLiteral("\\Software\\qel\\winstate\\tyx\\menut1"));
        placement.writeString(QStringLiteral("Left"), QStringLiteral("10"));
    }
    main.RestoreMenusReg();
    // Confirms that the stored "1" really reached menuShown; otherwise the false values after the
    // reset would say nothing.
    ASSERT_TRUE(main.menuShown[3]);
    ResetMenusReg(main);
    EXPECT_FALSE(main.menuShown[3]);
    EXPECT_FALSE(main.menuShown[9]);
    const platform::Registry key(QStringLiteral("\\Software\\qel\\tyx\\menus"));
    // The two kinds of entry are reset differently: the menu value stays in its key as "0", while
    // the key holding the window placement is removed altogether.
    EXPECT_EQ(key.readString(QStringLiteral("menu9")), QStringLiteral("0"));
    EXPECT_FALSE(platform::Registry::keyExists(QStringLiteral("\\Software\\qel\\winstate\\tyx\\menut1")));
}

TEST_F(SettingsCommands, FilterEntriesSwitchThePointsOfAFilterFile)
{
    TTyxMainForm &main = createForm();
    writeLines(path("punkter.flt"), {"47 2>3"});
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path("punkter.flt")});
    main.menus.item("Slukfilter1")->trigger();
    // Walks the linked list of points and collects the numbers of the visible ones, trimmed so
    // that padding in pktnr does not matter. It reads the globals anew at each call, so it serves
    // before and after.
    const auto shown = [] {
        QStringList numbers;
        for (punkttype *p = pktFirst; p; p = p->next)
            if (p->vis)
                numbers.append(p->pktnr.trimmed());
        return numbers;
    };
    // The range 2>3 includes both ends: of the points 1, 2 and 3 only 1 stays visible.
    EXPECT_EQ(shown(), QStringList{"1"});
    // Each command asks for its own file, so a new answer is queued before the second trigger.
    dialogs.answerFiles({path("punkter.flt")});
    main.menus.item("Tndfilter1")->trigger();
    EXPECT_EQ(shown(), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SettingsCommands, AFilterFileNotChosenOrMissingIsToldAndSwitchesNothing)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    // An empty list stands for a file dialog closed without a choice.
    dialogs.answerFiles({});
    main.menus.item("Slukfilter1")->trigger();
    // This has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].caption, QStringLiteral("Indlæs filter"));
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Fejl ved filter-fil :")});

    dialogs.answerFiles({path("findes-ikke.flt")});
    main.menus.item("Slukfilter1")->trigger();
    // Messages accumulate, so the second refusal is at index 1. value() gives an empty string when
    // there is no such entry, which makes the comparison fail instead of reading past the end.
    EXPECT_EQ(errWinShownMessages().value(1), QStringLiteral("Fejl ved filter-fil :") + path("findes-ikke.flt"));
    for (const punkttype *p = pktFirst; p; p = p->next)
        EXPECT_TRUE(p->vis) << p->pktnr.toStdString();
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
