/*
 * Checks the texts the main window writes into its three status panels and where else they go. The
 * wr_ methods each fill one panel, and those checked here leave a trace line too, except wr_coord.
 * A prompt is also copied into the function window, which is made by the first prompt that comes
 * while functionWindowOn is set. Status tips and the idle state end up in the same panels.
 */
#include "support/mainwindowfixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusTipEvent>

namespace {

using StatusLine = qeltest::MainWindowTest;

TEST_F(StatusLine, EachWriterFillsItsPanelAndTracesAsItShould)
{
    TTyxMainForm &main = createForm();
    struct Writer {
        void (TTyxMainForm::*write)(const QString &);
        int panel;
        bool traced;
    };
    const Writer writers[] = {
        {&TTyxMainForm::wr_status, 0, true},       {&TTyxMainForm::wr_prompt, 1, true},
        {&TTyxMainForm::wr_err, 2, true},          {&TTyxMainForm::wr_status2, 2, true},
        {&TTyxMainForm::wr_scr_funktion, 2, true}, {&TTyxMainForm::wr_coord, 2, false},
    };
    // The running number makes each text different. Four writers share panel 2, and without it the
    // text of an earlier one could satisfy the panel or trace check of the next.
    int n = 0;
    for (const Writer &w : writers) {
        // Texts go in unchanged: no trimming, no truncation.
        const QString text = QString("  tekst %1 ").arg(++n) + QString(300, 'x');
        (main.*w.write)(text);
        EXPECT_EQ(main.statusPanelText(w.panel), text) << n;
        EXPECT_EQ(trace().contains(text), w.traced) << n;
    }
}

TEST_F(StatusLine, PanelsHaveTheirWidthsAndALongTextDoesNotWidenTheWindow)
{
    TTyxMainForm &main = createForm();
    main.resize(1280, 800);
    main.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.statusPanels[0]->width(), 300);
    EXPECT_EQ(main.statusPanels[1]->width(), 300);
    // The last panel takes the rest: of the 1280 pixels the first two use 600, which leaves at
    // most 680 less the gaps.
    EXPECT_GE(main.statusPanels[2]->width(), 500);
    EXPECT_LT(main.statusPanels[0]->geometry().right(), main.statusPanels[1]->geometry().left());
    EXPECT_LT(main.statusPanels[1]->geometry().right(), main.statusPanels[2]->geometry().left());
    // A plain label asks for the width of its text, so 2000 wide letters would otherwise force the
    // window to grow.
    const int before = main.minimumSizeHint().width();
    main.wr_err(QString(2000, 'W'));
    EXPECT_EQ(main.minimumSizeHint().width(), before);
}

TEST_F(StatusLine, ThePromptIsMirroredIntoTheFunctionWindowWhileItIsOn)
{
    TTyxMainForm &main = createForm();
    main.wr_prompt(" Udpeg 1. punkt");
    EXPECT_EQ(FunktionF, nullptr);  // switched off: no window

    functionWindowOn = true;
    runningCommand.act_funktion = "Linje";
    main.wr_prompt(" Udpeg 1. punkt");
    ASSERT_NE(FunktionF, nullptr);
    EXPECT_TRUE(FunktionF->isVisible());
    EXPECT_EQ(FunktionF->Label1->text(), "Linje");
    EXPECT_EQ(FunktionF->Memo1->toPlainText(), " Udpeg 1. punkt");

    // Closed by the user: the function window is off and no prompt shows it.
    FunktionF->close();
    // Closing the window clears the switch itself. The object is only hidden, so FunktionF can
    // still be used below.
    EXPECT_FALSE(functionWindowOn);
    main.wr_prompt(" Udpeg 2. punkt");
    EXPECT_FALSE(FunktionF->isVisible());
    // Switched on again while closed: the next prompt shows it again.
    functionWindowOn = true;
    // The same text as the prompt before: it has to show the window even though the panel's text
    // does not change.
    main.wr_prompt(" Udpeg 2. punkt");
    EXPECT_TRUE(FunktionF->isVisible());
    EXPECT_EQ(FunktionF->Memo1->toPlainText(), " Udpeg 2. punkt");
}

TEST_F(StatusLine, AnEmptyPromptEmptiesThePanelAndLeavesOneEmptyLine)
{
    TTyxMainForm &main = createForm();
    functionWindowOn = true;
    main.wr_prompt("noget");
    main.wr_prompt("");
    EXPECT_EQ(main.statusPanelText(1), "");
    // A text document has at least one block, so 1 means that the old line is gone and no blank
    // line was added to it.
    EXPECT_EQ(FunktionF->Memo1->document()->blockCount(), 1);
    EXPECT_EQ(FunktionF->Memo1->toPlainText(), "");
}

TEST_F(StatusLine, HintsShowTheirLongPartInPanelTwoWithoutATraceLine)
{
    TTyxMainForm &main = createForm();
    // The text has the form short|long, and only what follows the bar is shown.
    QStatusTipEvent tip("Symbologi - Punkt|Vælg symbologi for punktkode");
    QCoreApplication::sendEvent(&main, &tip);
    EXPECT_EQ(main.statusPanelText(2), "Vælg symbologi for punktkode");
    EXPECT_FALSE(trace().contains("Vælg symbologi for punktkode"));
}

TEST_F(StatusLine, TheIdleStateShowsItsNameAndPrompt)
{
    TTyxMainForm &main = createForm();
    // Set first so that the check below proves that InfoState clears it.
    runningCommand.drawingOpen = true;
    main.InfoState();
    EXPECT_EQ(main.statusPanelText(0), "Info");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg for info...");
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
