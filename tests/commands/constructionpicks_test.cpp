// The construction windows started from their menu items on the shown main
// window, their given points and lines picked with the mouse on the map,
// and "&Gem" kept as one undo step.

#include "commands/construction/constructionpicks.h"

#include "windows/constructnewpoint.h"
#include "windows/constructpoints.h"
#include "windows/constructtrilateration.h"
#include "core/errorwindow.h"
#include "engine/undo.h"
#include "support/commandmachinefixture.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Drives the construction windows together with the map: a menu item opens a window and sets the
// pick state in runningCommand, clicks on the map then fill the window's fields, and its buttons
// compute, save or close. The state and sub-state decide which field the next click goes to, so
// the order of clicks and button presses matters. constructionForm must run first, as it shows the
// main window and sets the snapping the picks rely on. Saved points are checked in the document
// and, in two tests, taken back by undo.
class ConstructionPicks : public qeltest::CommandMachineTest {
protected:
    TTyxMainForm &constructionForm()
    {
        TTyxMainForm &main = shownWithMargin();
        snapPkts = true;
        snapLines = false;
        runningCommand.autoAcceptOn = true;
        snapZ = true;
        return main;
    }

    template <typename Window>
    Window *window(const char *name) const
    {
        // Returns null until the window has been made, which happens at its first start, so
        // callers test the pointer before using it.
        return form->findChild<Window *>(QLatin1String(name));
    }

    static double number(const QLineEdit *edit) { return edit->text().toDouble(); }
};

TEST_F(ConstructionPicks, EveryMenuItemOpensItsWindowInItsPickState)
{
    constructionForm();
    struct Case {
        const char *item;
        const char *window;
        const char *caption;
        int state, subState;
    } cases[] = {
        {"CirkCirk11", "TaddPktFrm", "Cirkelskæring", pickState, pickSub::newPointCircleCrossing},
        {"Ortogonal2", "TaddPktFrm", "Ortogonal konstruktion", pickState, pickSub::newPointOrthogonal},
        {"Polr1", "TaddPktFrm", "Polær konstruktion", pickState, pickSub::newPointPolar},
        {"LinieLinie1", "TKonsPktForm", "Skæring: linie/linie", linePickState, linePickSub::firstLine},
        {"Linieforlng11", "TKonsPktForm", "Forlæng til skæring 1", linePickState, linePickSub::firstLine},
        {"Linieforlng21", "TKonsPktForm", "Forlæng til skæring 2", linePickState, linePickSub::firstLine},
        {"Vinkel2linier1", "TKonsPktForm", "Vinkel mellem 2 linier", linePickState, linePickSub::firstLine},
        {"Cirkelbue2", "TKonsPktForm", "Hjørne Afskæring: Cirkelbue", linePickState, linePickSub::firstLine},
        {"Linie2", "TKonsPktForm", "Hjørne Afskæring: Linie", linePickState, linePickSub::firstLine},
        {"Fremskring1", "TKonsPktForm", "Fremskæring", pickState, pickSub::constructionPoint},
        {"Trilateration1", "TaddPkt4Frm", "Trilateration", trilaterationState, trilaterationSub::firstPoint},
    };
    // The items are triggered one after the other without closing anything. Starting one while
    // another waits for a pick must therefore be allowed, and a window shared by several items
    // must take the new caption and state.
    for (const Case &c : cases) {
        QAction *item = form->menus.item(QLatin1String(c.item));
        ASSERT_TRUE(item) << c.item;
        EXPECT_TRUE(item->isEnabled()) << c.item;
        item->trigger();
        const QWidget *shown = form->findChild<QWidget *>(QLatin1String(c.window));
        ASSERT_TRUE(shown) << c.item;
        EXPECT_TRUE(shown->isVisible()) << c.item;
        // A modal window would block the mouse on the map, and no point could be picked.
        EXPECT_FALSE(shown->isModal()) << c.item;
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(c.caption)) << c.item;
        EXPECT_EQ(runningCommand.cmdState, c.state) << c.item;
        EXPECT_EQ(runningCommand.cmdSubState, c.subState) << c.item;
        EXPECT_EQ(runningCommand.act_funktion, QString::fromUtf8(c.caption)) << c.item;
    }
    // One window of each kind, made once.
    EXPECT_EQ(form->findChildren<TaddPktFrm *>().size(), 1);
    // Seven of the items use this window, so a count above 1 would mean that a start makes a new
    // one instead of reusing it.
    EXPECT_EQ(form->findChildren<TKonsPktForm *>().size(), 1);
}

TEST_F(ConstructionPicks, ADrawingOpenRefusesTheStarter)
{
    constructionForm();
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = QStringLiteral("Linje");
    start("CirkCirk11");
    // The window may be missing or merely hidden; the lookup comes first so that isVisible is not
    // called on null.
    EXPECT_FALSE(window<TaddPktFrm>("TaddPktFrm") && window<TaddPktFrm>("TaddPktFrm")->isVisible());
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Afbryd først [Linje] funktion (højreklik)"));
}

TEST_F(ConstructionPicks, CircleIntersectionPickedOnTheMapAndSavedAsOneUndoStep)
{
    TTyxMainForm &main = constructionForm();
    start("CirkCirk11");
    TaddPktFrm *addPkt = window<TaddPktFrm>("TaddPktFrm");
    ASSERT_TRUE(addPkt);
    // Given points 1 (200, 100) and 3 (230, 110), snapped.
    click(pixel(200, 100));
    EXPECT_EQ(addPkt->P1.nr->text(), QStringLiteral("1"));
    EXPECT_TRUE(main.kShape1->isVisible());
    EXPECT_EQ(main.kShape1->toolTip(), QStringLiteral("1"));
    EXPECT_EQ(addPkt->pickStep(), 2);
    click(pixel(230, 110));
    EXPECT_EQ(addPkt->P2.nr->text(), QStringLiteral("3"));
    EXPECT_EQ(addPkt->pickStep(), 3);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::newPointCircleCrossing);
    // The new point: a free position; the values are its distances and
    // the point computed from them lies where it was picked.
    const QPoint at = pixel(215, 90);
    // A pixel has whole coordinates, so its place on the map can differ a little from (215, 90).
    // The expected values are taken from the pixel actually clicked.
    const QPointF clicked = world(at);
    click(at);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_NEAR(number(addPkt->P1AEdit), std::hypot(clicked.x() - 200, clicked.y() - 100), 1e-3);
    EXPECT_NEAR(number(addPkt->Pn.x), clicked.x(), 2e-3);
    EXPECT_NEAR(number(addPkt->Pn.y), clicked.y(), 2e-3);
    ASSERT_TRUE(addPkt->Button1->isEnabled());

    const int levels = undoLevel;
    addPkt->Button1->click();
    ASSERT_TRUE(pkt("4"));
    EXPECT_NEAR(pkt("4")->xp, clicked.x(), 2e-3);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_TRUE(dataChanged);
    // The step is found by its name, which is the window's caption; this also checks that the save
    // was recorded under it.
    undoNewest([](const QString &name) { return name == QStringLiteral("Cirkelskæring"); });
    EXPECT_FALSE(pkt("4"));
    EXPECT_EQ(undoLevel, levels);

    // "&Luk" hides the markers and leaves the idle state.
    addPkt->Button2->click();
    EXPECT_FALSE(addPkt->isVisible());
    EXPECT_FALSE(main.kShape1->isVisible());
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

// The right button gives up the pick without filling a field, but the window stays open, so the
// user can go on from there.
TEST_F(ConstructionPicks, ARightClickEndsThePickOfAGivenPoint)
{
    constructionForm();
    start("Ortogonal2");
    click(pixel(200, 100), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(window<TaddPktFrm>("TaddPktFrm")->isVisible());
}

// The three points form a right angle at point 22, with sides of 30. Rounding the corner moves
// point 22 itself to the start of the arc and adds new points named after it.
TEST_F(ConstructionPicks, CornerArcOnTwoPickedSegmentsRebuildsTheCorner)
{
    constructionForm();
    qeltest::appendPoint("21", "K1.1", 160, 60);
    punkttype *corner = qeltest::appendPoint("22", "K1.1", 190, 60);
    qeltest::appendPoint("23", "K1.9", 190, 90);
    form->redrawMap();
    start("Cirkelbue2");
    TKonsPktForm *kons = window<TKonsPktForm>("TKonsPktForm");
    ASSERT_TRUE(kons);
    // The click falls midway between points 21 and 22, so it can only mean the segment, and both
    // its ends are filled in.
    click(pixel(175, 60));
    EXPECT_EQ(kons->P[0].nr->text(), QStringLiteral("21"));
    EXPECT_EQ(kons->P[1].nr->text(), QStringLiteral("22"));
    EXPECT_EQ(runningCommand.cmdSubState, linePickSub::secondLine);
    // Any button picks a line.
    click(pixel(190, 75), Qt::RightButton);
    EXPECT_EQ(kons->P[2].nr->text(), QStringLiteral("22"));
    EXPECT_EQ(kons->P[3].nr->text(), QStringLiteral("23"));
    kons->CheckBox1->setChecked(true);
    kons->VinkelEdit1->setText(QStringLiteral("5"));
    const int levels = undoLevel;
    kons->Button1->click();
    EXPECT_EQ(undoLevel, levels + 1);
    // At a right angle the arc touches the sides as far from the corner as its radius: with 5, at
    // (185, 60) on the first side and (190, 65) on the second.
    EXPECT_NEAR(corner->xp, 185, 1e-9);
    EXPECT_NEAR(corner->yp, 60, 1e-9);
    ASSERT_TRUE(pkt("22.2"));
    EXPECT_NEAR(pkt("22.2")->xp, 190, 1e-9);
    EXPECT_NEAR(pkt("22.2")->yp, 65, 1e-9);
    // The new points must come right after the corner in the list, since the line is drawn in list
    // order.
    EXPECT_EQ(corner->next, pkt("22.1"));
    undoNewest([](const QString &) { return true; });
    EXPECT_FALSE(pkt("22.1"));
    // The point is looked up again by number, so the check does not depend on the old pointer
    // still being good after the undo.
    ASSERT_TRUE(pkt("22"));
    EXPECT_NEAR(pkt("22")->xp, 190, 1e-9);
}

// Unlike in the circle window, a pick does not move on to the next field. The second click
// overwrites P[0] and leaves P[1] empty, until a button chooses another point.
TEST_F(ConstructionPicks, ForwardIntersectionPointPicksStayOnTheChosenPoint)
{
    constructionForm();
    start("Fremskring1");
    TKonsPktForm *kons = window<TKonsPktForm>("TKonsPktForm");
    ASSERT_TRUE(kons);
    click(pixel(170, 70));
    EXPECT_EQ(kons->P[0].nr->text(), QStringLiteral("P1"));
    click(pixel(200, 100));
    EXPECT_EQ(kons->P[0].nr->text(), QStringLiteral("1"));
    EXPECT_TRUE(kons->P[1].nr->text().isEmpty());
    EXPECT_EQ(runningCommand.cmdState, pickState);
    kons->PointButton[2]->click();
    click(pixel(230, 110));
    EXPECT_EQ(kons->P[2].nr->text(), QStringLiteral("3"));
}

TEST_F(ConstructionPicks, TrilaterationPicksTheGivenPointsAndTheNewPosition)
{
    constructionForm();
    start("Trilateration1");
    TaddPkt4Frm *tri = window<TaddPkt4Frm>("TaddPkt4Frm");
    ASSERT_TRUE(tri);
    const QPointF positions[4] = {{200, 100}, {200, 110}, {230, 110}, {170, 70}};
    for (int i = 0; i < 4; ++i) {
        // The sub-states of the four given points are consecutive, so firstPoint + i is the one
        // expected before pick i, and the window moves on by itself.
        EXPECT_EQ(runningCommand.cmdSubState, trilaterationSub::firstPoint + i);
        click(pixel(positions[i].x(), positions[i].y()));
    }
    EXPECT_EQ(tri->P[0].nr->text(), QStringLiteral("1"));
    EXPECT_EQ(tri->P[2].nr->text(), QStringLiteral("3"));
    EXPECT_EQ(tri->P[3].nr->text(), QStringLiteral("P1"));
    // After the fourth point the window stops there. The new position is picked only once Button3
    // has been pressed.
    EXPECT_EQ(runningCommand.cmdSubState, trilaterationSub::fourthPoint);
    tri->Button3->click();
    EXPECT_EQ(runningCommand.cmdSubState, trilaterationSub::newPoint);
    click(pixel(200, 100));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // The new position snaps to point 1, so the first distance is zero. The second given point
    // lies 10 away in plan, yet 10.050 is shown: sqrt(10 * 10 + 1 * 1), as the heights differ by
    // 1.
    EXPECT_EQ(tri->AEdit[0]->text(), QStringLiteral("0.000"));
    EXPECT_EQ(tri->AEdit[1]->text(), QStringLiteral("10.050"));
    EXPECT_TRUE(tri->Button1->isEnabled());
}

// "&Beregn" computes the point at the measured distances from the picked
// given points, or says why not: three given points are one too few, and
// a given point without a height cannot be used (the distances are in
// space). The points lie so that the answer is known: 13 from each of the
// first three (3, 4, 12 away) and on the side of the fourth.
TEST_F(ConstructionPicks, TrilaterationComputesThePointOrSaysWhyNot)
{
    constructionForm();
    defaultZ = undefReal;  // a free pick has no height
    const XYZType given[4] = {{240, 140, 0}, {246, 140, 0}, {240, 148, 0}, {250, 145, 20}};
    for (int i = 0; i < 4; ++i)
        qeltest::appendPoint(QString::number(41 + i), "K1.0", given[i].x, given[i].y, given[i].z);
    start("Trilateration1");
    TaddPkt4Frm *tri = window<TaddPkt4Frm>("TaddPkt4Frm");
    ASSERT_TRUE(tri);
    for (int i = 0; i < 3; ++i) {
        // Each pick must snap to its appended point to bring the height along. The number check
        // shows that it did, because a free pick would be named P1 or the like.
        click(pixel(given[i].x, given[i].y));
        EXPECT_EQ(tri->P[std::size_t(i)].nr->text(), QString::number(41 + i));
        tri->AEdit[std::size_t(i)]->setText(QStringLiteral("13"));
    }
    // Now both the fourth point and its distance are missing, which lets the test see which of the
    // two is reported.
    tri->AEdit[3]->clear();

    // Three given points: the fourth is asked for, not its distance.
    tri->Button4->click();
    EXPECT_FALSE(tri->Button1->isEnabled());
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_EQ(errWinShownMessages().last(), "Pkt 4 mangler: trilateration bruger 4 udgangspunkter med kote; det 4. "
                                            "vælger mellem de to mulige punkter");

    // A fourth point picked where there is none has no height.
    click(pixel(265, 130));
    // The failed calculation has left the pick running: this click goes to the fourth point
    // without a button press.
    EXPECT_EQ(tri->P[3].nr->text(), QStringLiteral("P1"));
    tri->AEdit[3]->setText(QStringLiteral("10"));
    // The count is taken before the attempt, so that exactly one new message is required and an
    // older one cannot pass for it.
    const qsizetype shown = errWinShownMessages().size();
    tri->Button4->click();
    EXPECT_FALSE(tri->Button1->isEnabled());
    ASSERT_EQ(errWinShownMessages().size(), shown + 1);
    EXPECT_EQ(errWinShownMessages().last(),
              "Pkt 4 har ingen kote: afstandene er rumlige, så hvert udgangspunkt skal have en kote");

    // The fourth point picked on point 44, at height 20: the point above the
    // plane of the first three, at (243, 144, 12).
    tri->SpeedButton[3]->click();
    click(pixel(given[3].x, given[3].y));
    EXPECT_EQ(tri->P[3].nr->text(), QStringLiteral("44"));
    // The first three distances fit (243, 144, 12) and its mirror image at height -12. From point
    // 44 these lie about 10.7 and 32.8 away, so the entered 10 picks the upper one. It need not be
    // exact, as the result still lies 13 from the first three.
    tri->Button4->click();
    ASSERT_TRUE(tri->Button1->isEnabled()) << errWinShownMessages().join(u'|').toStdString();
    tri->Pn.nr->setText(QStringLiteral("50"));
    tri->Button1->click();
    ASSERT_NE(pktLast, nullptr);
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("50"));
    EXPECT_NEAR(pktLast->xp, 243.0, 1e-3);
    EXPECT_NEAR(pktLast->yp, 144.0, 1e-3);
    EXPECT_NEAR(pktLast->zp, 12.0, 1e-3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::hypot(pktLast->xp - given[i].x, pktLast->yp - given[i].y, pktLast->zp - given[i].z), 13.0,
                    1e-3);
}

}  // namespace
