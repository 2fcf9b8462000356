/*
 * Tests the result protocol, a list of text lines in resultList, through the menu items, the tool
 * button and the closing of the main window. The protocol is closed, writing or paused, as told by
 * resultOpen and resultActive, and expectControls checks that the menu and the button agree with
 * that state. Switching it on opens it with a header, switching again pauses or resumes it, and a
 * successful save closes it. A failed save must leave it open with its state unchanged. File names
 * and window answers are queued in ScriptedDialogs before the action that asks for them.
 */
#include "support/mainwindowfixture.h"

#include "calc/resultprotocol.h"
#include "windows/resultviewer.h"
#include "core/confirmwindows.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"
#include "support/filebytes.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using ResultCommands = qeltest::MainWindowTest;

// This text is the button's status tip; the tool tip is another text, which changes with the
// state.
const QString longButtonHint = "Gør resultatfil aktiv, for at gemme dokumentation af beregninger i fil";

// What the menu items and the tool button show.
struct Controls {
    bool aktivChecked;
    bool saveEnabled;     // "&Gem som"
    bool viewEnabled;     // "&Redigér-Vis"
    bool buttonDown;
    const char *buttonHint;
};

// Three combinations occur: all false when closed, all true when writing, and {false, true, true,
// false} when paused. Saving and viewing thus follow whether a protocol is open, while the check
// mark and the pressed button follow whether it is being written. The switch itself stays enabled
// throughout.
void expectControls(TTyxMainForm &main, const Controls &c)
{
    EXPECT_EQ(main.menus.isChecked("bn1"), c.aktivChecked);
    EXPECT_TRUE(main.menus.item("bn1")->isEnabled());
    EXPECT_EQ(main.menus.item("Luk1")->isEnabled(), c.saveEnabled);
    EXPECT_EQ(main.menus.item("Redigr3")->isEnabled(), c.viewEnabled);
    QToolButton *button = main.toolButtons.value("ToolButton16");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->isChecked(), c.buttonDown);
    EXPECT_EQ(button->toolTip(), c.buttonHint);
}

// Answers the yes/no confirmation with "&Ja" or "&Nej" after checking its question.
qeltest::ScriptedDialogs::ModalAnswer answerQuestion(const QString &question, bool yes)
{
    // The question and the choice are copied into the callback, because it runs after this
    // function has returned.
    return [question, yes](QDialog &dialog) {
        auto *window = qobject_cast<TacceptForm *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->Edit2->text(), question);
        // The click goes through the window's own button, so the result returned below is the one
        // the window has set itself.
        QTest::mouseClick(yes ? window->JaButton : window->NejButton, Qt::LeftButton);
        return dialog.result();
    };
}

TEST_F(ResultCommands, TheMenuAndTheButtonAtStart)
{
    TTyxMainForm &main = createForm();
    QMenu *submenu = main.menus.menu("Resultatfil1");
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->title(), "Resultat&fil");
    EXPECT_TRUE(main.menus.menu("Filer1")->actions().contains(submenu->menuAction()));

    struct Item {
        const char *name;
        const char *caption;
        const char *hint;
    };
    const Item items[] = {{"bn1", "&Aktiv", "Aktivér resultatfil (log) til beregning-dokumentation"},
                          {"Luk1", "&Gem som", "Gem resultatfil"},
                          {"Redigr3", "&Redigér-Vis", "Redigér resultatfil"}};
    for (const Item &item : items) {
        SCOPED_TRACE(item.name);
        QAction *action = main.menus.item(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->statusTip(), item.hint);
        EXPECT_TRUE(submenu->actions().contains(action));
        EXPECT_TRUE(main.menus.isConnected(item.name));
    }
    EXPECT_TRUE(main.menus.item("bn1")->isCheckable());
    // The "&Redigér" submenu of "V&algte" keeps a name of its own.
    EXPECT_EQ(main.menus.menu("Redigr4")->title(), "&Redigér");

    expectControls(main, {false, false, false, false, "Resultatfil IKKE aktiv"});
    EXPECT_EQ(main.toolButtons.value("ToolButton16")->statusTip(), longButtonHint);
    EXPECT_FALSE(resultOpen);
    EXPECT_FALSE(resultActive);
}

TEST_F(ResultCommands, AktivOpensPausesAndResumesAndGemSomSavesAndCloses)
{
    TTyxMainForm &main = createForm();

    main.menus.item("bn1")->trigger();
    expectControls(main, {true, true, true, true, "Resultatfil aktiv"});
    ASSERT_TRUE(resultOpen);
    EXPECT_TRUE(resultActive);
    EXPECT_TRUE(resultList.contains("       Katalog          : " + pointFile()));
    EXPECT_TRUE(resultList.contains("       Koordinatsystem  : S34J"));
    result_write("Linje 1");

    main.menus.item("bn1")->trigger();
    expectControls(main, {false, true, true, false, "Resultatfil IKKE aktiv"});
    EXPECT_TRUE(resultOpen);
    // The protocol is still open but paused, so this line must be dropped and not kept for later.
    result_write("Skrives ikke");

    QTest::mouseClick(main.toolButtons.value("ToolButton16"), Qt::LeftButton);
    expectControls(main, {true, true, true, true, "Resultatfil aktiv"});
    result_write("Linje 2");
    // Copied before the save, since resultList is filled anew when the next protocol starts; the
    // copy is compared with the file.
    const QStringList lines = resultList;
    EXPECT_EQ(lines.filter("Skrives ikke").size(), 0);
    // result_write puts seven spaces in front of the text, so the list holds the indented form of
    // "Linje 2".
    EXPECT_EQ(lines.last(), "       Linje 2");

    const QString file = path("Opgave 7.RES");
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});
    main.menus.item("Luk1")->trigger();
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    // The file dialog must already propose this name when it opens, before the scripted answer is
    // given.
    EXPECT_TRUE(dialogs.fileRequests().front().directory.endsWith("Opgave 7.RES"))
        << dialogs.fileRequests().front().directory.toStdString();
    expectControls(main, {false, false, false, false, "Resultatfil IKKE aktiv"});
    EXPECT_FALSE(resultOpen);
    QStringList readBack;
    ASSERT_TRUE(platform::readTextLines(file, readBack));
    EXPECT_EQ(readBack, lines);

    // A new protocol starts at page 1 with a new header.
    QTest::mouseClick(main.toolButtons.value("ToolButton16"), Qt::LeftButton);
    expectControls(main, {true, true, true, true, "Resultatfil aktiv"});
    EXPECT_EQ(resultPageNo, 1);
    EXPECT_FALSE(resultList.contains("       Linje 1"));
}

TEST_F(ResultCommands, ToolButton19ClickSwitchesTheProtocolForOtherWindows)
{
    TTyxMainForm &main = createForm();
    main.ToolButton19Click();
    expectControls(main, {true, true, true, true, "Resultatfil aktiv"});
    main.ToolButton19Click();
    expectControls(main, {false, true, true, false, "Resultatfil IKKE aktiv"});
}

TEST_F(ResultCommands, AFailedSaveLeavesTheWayToSaveAgain)
{
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "writing");
        // Each pass needs a fresh start: the old form goes before the shared state is reset, and
        // the project folder and file name are set again before the new form is created.
        form.reset();
        qeltest::resetGuiLayer();
        QelPrjDir = projectDir;
        loadFileName = pointFile();
        TTyxMainForm &main = createForm();
        main.bn1Click();
        if (paused)
            main.bn1Click();
        const QString file = path("gammel.RES");
        writeLines(file, {"gammel"});
        const QByteArray old = qeltest::fileBytes(file);
        {
            // The old file is written before the limit applies. With 64 bytes the save of the
            // protocol fails, and the limit ends with this block so that it cannot disturb the
            // checks after it.
            qeltest::FileSizeLimit limit(64);
            ASSERT_TRUE(limit.ok());
            qeltest::ScriptedDialogs dialogs;
            dialogs.answerFiles({file});
            main.menus.item("Luk1")->trigger();
        }
        // The failed save must not have emptied or partly overwritten the file that was there.
        EXPECT_EQ(qeltest::fileBytes(file), old);
        EXPECT_TRUE(resultOpen);
        const char *hint = paused ? "Resultatfil IKKE aktiv" : "Resultatfil aktiv";
        // With paused true this expects {false, true, true, false}, the same state as before the
        // attempt, so the user can choose another file.
        expectControls(main, {!paused, true, true, !paused, hint});
    }
}

TEST_F(ResultCommands, RedigerVisShowsTheProtocolAndKeepsWhatLukKeeps)
{
    TTyxMainForm &main = createForm();
    main.bn1Click();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TshResFileF *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->SynMemo1->lines(), resultList);
        // Replacing all the text with one line makes it plain that the edited text takes the place
        // of the protocol and is not added to it.
        window->SynMemo1->setLines({"       Kun denne linje"});
        QTest::mouseClick(window->OKButton, Qt::LeftButton);
        return dialog.result();
    });
    main.menus.item("Redigr3")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(resultList, QStringList{"       Kun denne linje"});
    expectControls(main, {true, true, true, true, "Resultatfil aktiv"});
}

TEST_F(ResultCommands, ClosingTheWindowOffersToSaveAnOpenProtocol)
{
    struct Case {
        const char *what;
        bool open;
        bool yes;
    };
    const Case cases[] = {{"closed: no question", false, false},
                          {"open, Ja: saved", true, true},
                          {"open, Nej: not saved", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form.reset();
        qeltest::resetGuiLayer();
        QelPrjDir = projectDir;
        loadFileName = pointFile();
        const QString file = path("slut.RES");
        // The row with Ja leaves this file behind; without the removal the Nej row after it would
        // find the file and look as if it had saved.
        QFile::remove(file);
        TTyxMainForm &main = createForm();
        if (c.open)
            main.bn1Click();
        // Taken before closing, so that the saved file is compared with what the protocol held at
        // that moment. For the closed row it is not used.
        const QStringList lines = resultList;

        qeltest::ScriptedDialogs dialogs;
        if (c.open)
            dialogs.onModal(answerQuestion("Skal resultatfil gemmes", c.yes));
        // A file name is queued only where a file dialog is due, as allAnswered below also checks
        // that no answer is left over.
        if (c.open && c.yes)
            dialogs.answerFiles({file});
        EXPECT_TRUE(main.close());
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(QFile::exists(file), c.open && c.yes);
        if (c.open && c.yes) {
            QStringList readBack;
            ASSERT_TRUE(platform::readTextLines(file, readBack));
            EXPECT_EQ(readBack, lines);
        }
    }
}

TEST_F(ResultCommands, ClosingAsksAgainWhenTheSaveFailed)
{
    TTyxMainForm &main = createForm();
    main.bn1Click();
    const QStringList lines = resultList;
    const QString file = path("slut.RES");

    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal(answerQuestion("Skal resultatfil gemmes", true));
    dialogs.answerFiles({path("ingen mappe/slut.RES")});  // a folder that is not there
    dialogs.onModal(answerQuestion("Skal resultatfil gemmes", true));
    dialogs.answerFiles({file});
    // One call to close runs the whole exchange: Ja, a path that fails, the question again, Ja and
    // a path that works. The window closes only after the second save, and the file must hold the
    // full protocol despite the first failure.
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(dialogs.allAnswered());
    QStringList readBack;
    ASSERT_TRUE(platform::readTextLines(file, readBack));
    EXPECT_EQ(readBack, lines);
}

}  // namespace
