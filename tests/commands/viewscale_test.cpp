// "Zoom skala": the typed scale shows the view about the same centre; what
// is no scale is refused and changes nothing.

#include "commands/viewcommandfixture.h"

#include "core/errorwindow.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewwindows.h"
#include "support/scripteddialogs.h"

#include <QAction>

#include <cmath>

namespace {

using ViewScale = qeltest::ViewCommandTest;

// Runs the menu command with a scripted answer, then checks the view by its height, its vertical
// centre, the resulting scale and the stored previous view.
TEST_F(ViewScale, ZoomSkalaShowsTheTypedScaleAboutTheCentre)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 40);
    // Read before the trigger, which changes mapScale; rounded because the dialog proposes a whole
    // number.
    const double scaleBefore = std::rint(mapScale);
    qeltest::ScriptedDialogs dialogs;
    QString shown;
    answerInput(dialogs, "500", &shown);
    main.menus.item("Zoomskala1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(shown, QString::number(scaleBefore));
    // The side that the surface's height shows at 1:500.
    const double side = drawYMax / (pixPerCmY * 100.0 / 500.0);
    // At 1:500 a ground metre takes pixPerCmY * 100 / 500 pixels, a fifth of pixPerCmY, so the
    // surface's height in pixels divided by that gives metres.
    EXPECT_NEAR(curView().ymax - curView().ymin, side, 1e-9);
    EXPECT_NEAR((curView().ymax + curView().ymin) / 2, 215, 1e-9);
    EXPECT_NEAR(mapScale, 500, 1e-6);
    // The view left behind, 40 high, must remain available as the previous one.
    EXPECT_NEAR(views[prevViewIdx].ymax - views[prevViewIdx].ymin, 40, 1e-9);
}

TEST_F(ViewScale, ZoomSkalaRefusesWhatIsNoScale)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 40);
    struct Case {
        const char *answer, *message;
    };
    // The first two fail as whole numbers; 0 and -500 parse but fail the range check, hence the
    // other message.
    for (const Case &c : {Case{"abc", "'abc' er ikke et gyldigt heltal"}, Case{"12.5", "'12.5' er ikke et gyldigt heltal"},
                          Case{"0", "Målestok skal være større end 0"}, Case{"-500", "Målestok skal være større end 0"}}) {
        SCOPED_TRACE(c.answer);
        // The exact list comparison below would also see messages from an earlier case.
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        answerInput(dialogs, c.answer);
        main.menus.item("Zoomskala1")->trigger();
        EXPECT_EQ(errWinShownMessages(), QStringList({c.message}));
        EXPECT_NEAR(width(curView()), 40, 1e-9);
    }
    qeltest::ScriptedDialogs dialogs;
    // Here 500 is a valid scale, so only the false argument can keep the width at 40.
    answerInput(dialogs, "500", nullptr, false);
    main.menus.item("Zoomskala1")->trigger();
    EXPECT_NEAR(width(curView()), 40, 1e-9);
}

}  // namespace
