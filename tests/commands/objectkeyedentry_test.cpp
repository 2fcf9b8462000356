// Vertices typed while drawing: the offset and angle geometry per axis
// order, and "Indtast &dx,dy,dz" and "Vi&nkel, afstand" of the drawing
// menu on the shown main window.

#include "commands/measurefixture.h"

#include "calc/keyedvertex.h"
#include "core/texthelpers.h"
#include "windows/getcoordform.h"
#include "mainwindow/mainstate.h"
#include "params/zupopar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <numbers>

namespace {

// The offset is counted along the project's axes and turned into internal x and y. From (100, 200)
// the offset (5, 2) gives 105, 202 for "EN" and "NW", but 95, 202 for "NE", where the first part
// is subtracted.
TEST(ObjectKeyedVertex, TheOffsetFollowsTheAxisOrderOfTheProject)
{
    struct Case {
        const char *axisOrder;
        double x, y;
    } cases[] = {{"NE", 95, 202}, {"EN", 105, 202}, {"NW", 105, 202}};
    const KeyedPoint last{100, 200, 10};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.axisOrder);
        const QString order = QString::fromLatin1(c.axisOrder);
        const KeyedPoint vertex = vertexAtOffset(order, last, {5, 2, 0});
        EXPECT_DOUBLE_EQ(vertex.x, c.x);
        EXPECT_DOUBLE_EQ(vertex.y, c.y);
        // An offset of 0 in height keeps the height of the last vertex.
        EXPECT_DOUBLE_EQ(vertex.z, 10);
        // The proposal for a mouse position leads back to it.
        const KeyedPoint proposed = offsetFromLast(order, last, c.x, c.y);
        EXPECT_DOUBLE_EQ(proposed.x, 5);
        EXPECT_DOUBLE_EQ(proposed.y, 2);
        EXPECT_DOUBLE_EQ(proposed.z, 0);
    }
}

// An undefined height on either side, in the last vertex or in the offset, must leave the result
// undefined. Plain adding would turn the marker value into an ordinary looking number.
TEST(ObjectKeyedVertex, AnUndefinedHeightStaysUndefined)
{
    const KeyedPoint noHeight{100, 200, undefReal};
    EXPECT_TRUE(isUndef(offsetFromLast(QStringLiteral("NW"), noHeight, 0, 0).z));
    EXPECT_TRUE(isUndef(vertexAtOffset(QStringLiteral("NW"), noHeight, {5, 2, 3}).z));
    EXPECT_TRUE(isUndef(vertexAtOffset(QStringLiteral("NW"), {100, 200, 10}, {5, 2, undefReal}).z));
}

// baseRotation gives the direction from which a typed angle counts, vertexAtAngle adds the angle
// to it and steps the distance from the last vertex, and angleDistanceTo is the way back from a
// position to angle and distance.
TEST(ObjectKeyedVertex, TheAngleCountsFromThePreviousLegTurnedByTheAxisOrder)
{
    constexpr double pi = std::numbers::pi;
    KeyedLeg firstLeg;
    firstLeg.last = {100, 200, 10};
    KeyedLeg secondLeg = firstLeg;
    // Without hasPrevious the base is 0 for each axis order here. With it, the leg from (100, 190)
    // to (100, 200) has the internal direction pi / 2, which "NE" turns on to 3 * pi / 2 and "EN"
    // back to 0.
    secondLeg.hasPrevious = true;
    secondLeg.previous = {100, 190, 10};  // the previous leg runs along the second axis
    struct Case {
        const char *axisOrder;
        const KeyedLeg *leg;
        double base;
    } cases[] = {
        {"NW", &firstLeg, 0},       {"NE", &firstLeg, 0},          {"EN", &firstLeg, 0},
        {"NW", &secondLeg, pi / 2}, {"NE", &secondLeg, 3 * pi / 2}, {"EN", &secondLeg, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.axisOrder << " previous " << c.leg->hasPrevious);
        const QString order = QString::fromLatin1(c.axisOrder);
        EXPECT_NEAR(baseRotation(order, *c.leg), c.base, 1e-12);
        // For "NW" after a previous leg the direction is pi / 2 + pi / 2 = pi, so 10 units lead
        // from (100, 200) to (90, 200). The height 4 is taken as given and not added to the 10 of
        // the last vertex.
        const KeyedPoint vertex = vertexAtAngle(order, *c.leg, pi / 2, 10, 4);
        EXPECT_NEAR(vertex.x, 100 + 10 * std::cos(pi / 2 + c.base), 1e-9);
        EXPECT_NEAR(vertex.y, 200 + 10 * std::sin(pi / 2 + c.base), 1e-9);
        EXPECT_EQ(vertex.z, 4);
        // The proposal for a mouse position leads back to it.
        double angle = 0, distance = 0;
        // The position lies (-3, 4) from the last vertex, hence the distance 5 whatever the axis
        // order; only the angle depends on the base.
        angleDistanceTo(order, *c.leg, 97, 204, angle, distance);
        EXPECT_NEAR(distance, 5, 1e-12);
        const KeyedPoint back = vertexAtAngle(order, *c.leg, angle, distance, 0);
        EXPECT_NEAR(back.x, 97, 1e-9);
        EXPECT_NEAR(back.y, 204, 1e-9);
    }
}

// Each test draws on a form with one lone point, so numPkt starts at 1 and numWork counts the
// vertices of the line being drawn.
class ObjectKeyedEntry : public qeltest::MeasureCommandTest {
protected:
    TTyxMainForm &drawingForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.0", 260, 140)});
        // With 400 gon to the full circle a typed 100 is a quarter turn, which the angle test
        // relies on.
        angleUnit = QStringLiteral("400 GON");
        return main;
    }

    // The coordinate dialog answered with the caption and labels checked
    // and the two fields typed.
    static void typeInDialog(qeltest::ScriptedDialogs &dialogs, const char *caption, const char *label1,
                             const char *label2, const char *first, const char *second)
    {
        // The handler runs only when the dialog opens, so it must be queued before the command is
        // triggered. It copies the pointers and not the text, which is enough for string literals.
        dialogs.onModal([=](QDialog &dialog) {
            auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coords, nullptr);
            // EXPECT_NE reports a wrong dialog but does not stop the handler, so it has to leave
            // by itself before coords is used.
            if (!coords)
                return int(QDialog::Rejected);
            EXPECT_EQ(coords->windowTitle(), QString::fromUtf8(caption));
            EXPECT_EQ(coords->Label3->text(), QString::fromUtf8(label1));
            EXPECT_EQ(coords->Label4->text(), QString::fromUtf8(label2));
            coords->Edit3->setText(QString::fromLatin1(first));
            coords->Edit4->setText(QString::fromLatin1(second));
            return int(QDialog::Accepted);
        });
    }

    // Fires the action itself, so the popup menu need not be open.
    void trigger(const char *popupItem) { form->popupItems.value(QLatin1String(popupItem))->trigger(); }
};

TEST_F(ObjectKeyedEntry, NothingIsTypedBeforeTheFirstVertex)
{
    drawingForm();
    start("Linie1");
    ASSERT_EQ(runningCommand.cmdState, drawState);
    // No dialog may open (the test's handler fails on any).
    trigger("Indtastdxdydz1");
    trigger("Vinkelafstand1");
    EXPECT_EQ(numPkt, 1);

    // Outside a drawing neither does anything either.
    form->InfoState();
    // One work point is faked to show that the count alone does not let the entry through when no
    // drawing runs.
    numWork = 1;
    trigger("Indtastdxdydz1");
    numWork = 0;
    EXPECT_EQ(numPkt, 1);
}

TEST_F(ObjectKeyedEntry, AnOffsetCompletesTheLine)
{
    drawingForm();
    start("Linie1");
    click(pixel(200, 100));
    ASSERT_EQ(numWork, 1);
    // A copy, since pktLast moves on to the typed vertex.
    const punkttype first = *pktLast;
    qeltest::ScriptedDialogs dialogs;
    typeInDialog(dialogs, "Forskydning", "dX", "dY", "5", "2");
    trigger("Indtastdxdydz1");
    EXPECT_TRUE(dialogs.allAnswered());
    // Axis order "NW": dX counts along the first internal axis.
    EXPECT_NEAR(pktLast->xp, first.xp + 5, 1e-9);
    EXPECT_NEAR(pktLast->yp, first.yp + 2, 1e-9);
    EXPECT_EQ(pktLast->pkode, QStringLiteral("K1.9"));
    // Only the two plane fields were typed, so the new end takes its height from the first vertex.
    EXPECT_EQ(pktLast->zp, first.zp);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(numWork, 0);
    EXPECT_EQ(runningCommand.cmdState, drawState);  // ready for the next line
}

TEST_F(ObjectKeyedEntry, AnglesAndDistancesDrawALineString)
{
    drawingForm();
    start("Linieflge1");
    click(pixel(200, 100));
    const punkttype first = *pktLast;
    qeltest::ScriptedDialogs dialogs;
    // The first leg: 100 gon is the direction of the second axis.
    typeInDialog(dialogs, "Vinkel/afstand", "Vinkel", "afstand", "100", "10");
    trigger("Vinkelafstand1");
    EXPECT_NEAR(pktLast->xp, first.xp, 1e-9);
    EXPECT_NEAR(pktLast->yp, first.yp + 10, 1e-9);
    // The next angle counts from that leg: a quarter turn further.
    typeInDialog(dialogs, "Vinkel/afstand", "Vinkel", "afstand", "100", "10");
    key(Qt::Key_V);
    EXPECT_TRUE(dialogs.allAnswered());
    // The first leg runs at 100 gon, and another 100 gon makes 200, straight against the first
    // axis: x falls by 10 while y keeps the 10 of the first leg.
    EXPECT_NEAR(pktLast->xp, first.xp - 10, 1e-9);
    EXPECT_NEAR(pktLast->yp, first.yp + 10, 1e-9);
    // One clicked and two typed vertices; unlike the single line, the line string stays open after
    // its second vertex.
    EXPECT_EQ(numWork, 3);
    EXPECT_TRUE(runningCommand.drawingOpen);
    EXPECT_EQ(form->popups.PopupMenu2, form->Image1->PopupMenu);
}

TEST_F(ObjectKeyedEntry, ACancelledDialogChangesNothing)
{
    drawingForm();
    start("Linie1");
    click(pixel(200, 100));
    // Counted after the click, so the lone point and the first vertex are both in it.
    const int points = numPkt;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    key(Qt::Key_D);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numPkt, points);
    EXPECT_EQ(numWork, 1);
}

}  // namespace
