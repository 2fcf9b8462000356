// The measuring commands of "&Målefunktioner" driven from their menu items
// on a small parcel: the distance window with its running sums and
// dimension lines, the area of picked points and the area and length of a
// picked object.

#include "measurefixture.h"

#include "windows/distancewindow.h"
#include "core/document.h"
#include "mainwindow/mapoverlay.h"
#include "engine/projectionconstants.h"
#include "toolwindows/toolwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {

// Drives the measuring commands through menu items, clicks and keys on points loaded by
// measureForm(), then reads the result from window fields, protocol lines, message boxes and
// global counters such as numPkt and undoLevel. A test loads its points first, because the form,
// the pixel positions and the menu items depend on them. Modal dialogs get their answers queued in
// a ScriptedDialogs before the click or key that opens them, since that call returns once the
// dialog is closed. Error messages are cleared just before the step under test, so the list
// compared afterwards holds that step's messages alone.
class MeasureCommands : public qeltest::MeasureCommandTest {
protected:
    // The parcel 1-4, a square from (200, 80) to (240, 120) ending with code
    // 8 on its fourth corner, at height 10; the line 5-6 from (170, 140) to
    // (190, 140); the lone point 7 at (260, 140).
    TTyxMainForm &parcelForm()
    {
        // The digit after the dot tells how a point stands in its line: 1 goes on to the next
        // point, 8 ends a closed figure, 9 ends an open line and 0 is a lone point. The rows are
        // numbered 1 to 7, so the first point a command adds is 8.
        return measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80),
                            pointAt("3", "K1.1", 240, 120), pointAt("4", "K1.8", 200, 120),
                            pointAt("5", "K1.1", 170, 140), pointAt("6", "K1.9", 190, 140),
                            pointAt("7", "K1.0", 260, 140)});
    }

    // Looked up from the form, so parcelForm() must have run before it is called.
    TafstFrm &distanceWindow() { return TafstFrm::of(form.get()); }

    // Windows and protocol show lengths with three decimals, so expected values are rounded the
    // same way and compared as text.
    static QString threeDecimals(double value) { return QString::number(value, 'f', 3); }
};

TEST_F(MeasureCommands, TheMenuItemsAreOnOnceDataIsLoaded)
{
    parcelForm();
    for (const char *item : {"Afstand1", "Arealpunkter1", "Arealflade1", "Lngdelinje1", "Centrum1", "Radius1",
                             "N2pktradius1", "Tangent2Cirkler1", "CirkelLinie1"})
        EXPECT_TRUE(form->menus.item(QLatin1String(item))->isEnabled()) << item;
}

TEST_F(MeasureCommands, TheToolWindowButtonsStartTheCommands)
{
    // Called for its loading alone; the returned form is reached through the form member.
    parcelForm();
    resultActive = false;  // "Areal, Punkter" asks no heading
    QWidget *measuring = createToolWindow(QStringLiteral("TmaalTFrm"), *form);
    QWidget *construction = createToolWindow(QStringLiteral("TkonstruTFrm"), *form);
    // An assert and not an expect, since the loop below searches these windows for their buttons.
    ASSERT_TRUE(measuring && construction);
    struct Case {
        QWidget *window;
        const char *button;
        int state, subState;
    };
    // The two area buttons lead to different states: "Areal, Punkter" collects corners in
    // measureState, while "Areal, Flade" waits for one picked object in objectMeasureState.
    for (const Case &c : {Case{measuring, "Afstand", measureState, measureSub::distance}, Case{measuring, "Areal, Punkter", measureState, measureSub::area},
                          Case{measuring, "Areal, Flade", objectMeasureState, objectMeasureSub::area}, Case{construction, "Cirkel centrum", pickState, pickSub::circleCentre},
                          Case{construction, "Cirkel center/radius", pickState, pickSub::circleRadius}}) {
        form->InfoState();
        // findChild searches by object name, so these texts are the buttons' object names; a
        // button renamed there is no longer found, whatever its caption says.
        auto *button = c.window->findChild<QToolButton *>(QString::fromUtf8(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_TRUE(button->isEnabled()) << c.button;
        button->click();
        EXPECT_EQ(runningCommand.cmdState, c.state) << c.button;
        EXPECT_EQ(runningCommand.cmdSubState, c.subState) << c.button;
    }
}

// The parcel gives legs with known lengths: 1 to 2 is 40 m with a height at both ends, and the
// next pick hits no point and so has no height. That separates the plane sums, which go on, from
// the 3D sums, which stand still.
TEST_F(MeasureCommands, TheDistanceWindowShowsEachLegWithTheRunningSums)
{
    parcelForm();
    start("Afstand1");
    EXPECT_EQ(runningCommand.cmdState, measureState);
    EXPECT_EQ(runningCommand.cmdSubState, measureSub::distance);
    EXPECT_EQ(runningCommand.act_funktion, "Afstandsberegning");
    TafstFrm &window = distanceWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(protocol().contains("Funktion: Afstandsberegning"));

    click(pixel(200, 80));  // point 1
    EXPECT_EQ(window.Memo1->toPlainText(), "1");
    // One point makes no leg yet, so the distance stays empty until the second pick.
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    EXPECT_TRUE(runningCommand.drawingOpen);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg  2. punkt");

    click(pixel(240, 80));  // point 2: 40 m east, both at height 10
    EXPECT_EQ(window.Edit1->text(), "40.000");
    EXPECT_EQ(window.Edit2->text(), "40.000");
    EXPECT_EQ(window.Edit6->text(), "40.000");
    EXPECT_EQ(window.Edit7->text(), "40.000");
    // The ground distance differs from the 40 m between the coordinates, so the expected text
    // comes from groundDist() and is not written out as a number.
    const QString ground = threeDecimals(groundDist(200, 80, 240, 80));
    EXPECT_EQ(window.Edit8->text(), ground);  // "S34J" has a scale of its own

    // A free pick has no height: the 3D values stay, the others run on.
    const QPointF free = world(pixel(240, 110));
    click(pixel(240, 110));
    // Measured from point 2 to the world position of the clicked pixel, not to (240, 110): a pixel
    // position is a whole number, so the way back to world coordinates can miss by a fraction.
    const double leg = std::hypot(free.x() - 240, free.y() - 80);
    EXPECT_EQ(window.Edit1->text(), threeDecimals(leg));
    EXPECT_EQ(window.Edit2->text(), threeDecimals(40 + leg));
    // The ground sum adds the two legs' own ground distances; it is not the plane sum scaled once.
    EXPECT_EQ(window.Edit9->text(),
              threeDecimals(groundDist(200, 80, 240, 80) + groundDist(240, 80, free.x(), free.y())));
    EXPECT_EQ(window.Edit6->text(), "40.000");
    EXPECT_EQ(window.Edit7->text(), "40.000");
    // The first line is the bare point number; later lines add the leg and the running sum. A pick
    // that hit no point is written as "Pkt" in place of a number.
    EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("1\n2,40.000,40.000\nPkt,%1,%2")
                                               .arg(threeDecimals(leg), threeDecimals(40 + leg)));

    // contains() on a string list matches whole lines, so the padding before the colons is part of
    // what is checked.
    const QStringList lines = protocol();
    for (const char *expected : {"1. pkt.:", "2. pkt.:", "Afstand           : 40.000",
                                 "3D-afstand        : 40.000", "Sum afstand       : 40.000",
                                 "Sum 3D-afstand    : 40.000"})
        EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(lines.contains(QStringLiteral("Sum afstand       : ") + threeDecimals(40 + leg)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Afstand (sand)    : ") + ground));
    // Two legs but one 3D sum: the leg to the pick without a height writes none. The direction
    // "Alfa" needs no height and so appears for both legs.
    EXPECT_EQ(lines.filter(QStringLiteral("Sum 3D-afstand")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Alfa              : ")).size(), 2);
    EXPECT_EQ(numPkt, 7);  // measuring alone changes nothing
    EXPECT_FALSE(dataChanged);

    // The right button adds no point: it opens the drawing menu.
    click(pixel(230, 100), Qt::RightButton);
    // The menu opened by the right button is closed here so that the clicks below reach the map
    // again.
    closeMenus(form->popups);
    EXPECT_EQ(runningCommand.cmdState, measureState);
    // Two line breaks are three lines, the same three points as before the right click.
    EXPECT_EQ(window.Memo1->toPlainText().count(u'\n'), 2);

    // "&Nulstil" starts the measurement again.
    window.Button1->click();
    // The reset empties the list but leaves the command running, so the next click is a first
    // point again.
    EXPECT_EQ(runningCommand.cmdState, measureState);
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
    click(pixel(240, 120));
    EXPECT_EQ(window.Memo1->toPlainText(), "3");
    click(pixel(200, 120));
    // Only the leg 3 to 4 counts, 240 - 200 = 40. Had the old sum survived the reset, this would
    // be well over 100.
    EXPECT_EQ(window.Edit2->text(), "40.000");

    key(Qt::Key_Escape);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(runningCommand.drawingOpen);
}

// Checks the geometry drawn for a leg, and that all legs measured before Escape are taken back by
// a single undo.
TEST_F(MeasureCommands, DimensionedLegsAreOneUndoStep)
{
    parcelForm();
    dimParallel = true;
    // The sign picks the side as seen along the leg. Going east from (200, 80), -5 puts the
    // dimension line at y = 80 - 5 = 75.
    dimParallelDist = -5;  // the right side of 1 → 2, towards the south
    dimHelpLines = true;
    dimLengthLabel = true;
    arrowDouble = false;
    const int levels = undoLevel;
    start("Afstand1");
    TafstFrm &window = distanceWindow();
    // The button for the dimensioning parameters follows the check box, so it is off until
    // dimensioning is chosen.
    EXPECT_FALSE(window.Button2->isEnabled());
    window.CheckBox1->setChecked(true);
    EXPECT_TRUE(window.Button2->isEnabled());

    click(pixel(200, 80));
    click(pixel(240, 80));
    // The dimension line (2 points), two help lines (4) and an arrow head
    // of three orto points; one length text.
    EXPECT_EQ(numPkt, 7 + 2 + 4 + 3);
    // The text sits in the middle of the dimension line, at x = (200 + 240) / 2 = 220 and y = 75,
    // and shows the measured leg.
    EXPECT_EQ(numTxt, 1);
    ASSERT_NE(txtLast, nullptr);
    EXPECT_EQ(txtLast->txt, "40.000");
    EXPECT_NEAR(txtLast->xp, 220, 1e-9);
    EXPECT_NEAR(txtLast->yp, 75, 1e-9);
    EXPECT_NEAR(txtLast->rot, 180, 1e-9);
    // Points 8 and 9 are the first new numbers after the seven loaded ones and form the dimension
    // line: 8 coded 1 to go on, 9 coded 9 to end it open.
    const punkttype *dimFrom = pkt("8");
    ASSERT_NE(dimFrom, nullptr);
    EXPECT_NEAR(dimFrom->xp, 200, 1e-9);
    EXPECT_NEAR(dimFrom->yp, 75, 1e-9);
    EXPECT_EQ(dimFrom->pkode, "K1.1");
    EXPECT_EQ(pkt("9")->pkode, "K1.9");
    EXPECT_NEAR(pkt("9")->xp, 240, 1e-9);
    EXPECT_TRUE(dataChanged);

    click(pixel(240, 120));
    // The second leg adds the same 2 + 4 + 3 = 9 points, so 7 + 18 = 25 in all.
    EXPECT_EQ(numPkt, 7 + 2 * 9);
    key(Qt::Key_Escape);
    // Read after Escape, when the command has ended: two dimensioned legs have raised the level by
    // one.
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numPkt, 7);
    EXPECT_EQ(numTxt, 0);
}

// Opens the dialog twice, once cancelled and once accepted after a refused entry, and compares the
// global settings after each round.
TEST_F(MeasureCommands, TheDimensioningParametersChangeOnlyOnOk)
{
    parcelForm();
    // Starting values that differ from what the dialog is given below, so a setting written by
    // mistake shows.
    arrowLength = 3;
    dimParallelDist = 2;
    dimHelpLines = false;
    start("Afstand1");
    TafstFrm &window = distanceWindow();
    window.CheckBox1->setChecked(true);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *dim = qobject_cast<TdimenF *>(&dialog);
            // An expect with a plain return, because the ASSERT macros return without a value and
            // cannot stand in a lambda that returns int. The int cast keeps both returns of one
            // type.
            EXPECT_NE(dim, nullptr);
            if (!dim)
                return int(QDialog::Rejected);
            EXPECT_EQ(dim->windowTitle(), "Dimensionering");
            EXPECT_EQ(dim->Edit4->text(), "3.000");
            // An edit is checked once it is left: a number is written back
            // 9 wide, anything else is refused.
            dialog.show();
            // Focus changes need an active window; without one, the Tab below might not make the
            // field report that it was left.
            QApplication::setActiveWindow(&dialog);
            dim->Edit4->setText("7");
            emit dim->Edit4->editingFinished();
            // Lets pending events run before the text is read.
            QTest::qWait(0);
            EXPECT_EQ(dim->Edit4->text(), "    7.000");
            // Clears earlier messages, so the list below must hold the one for "abc" and nothing
            // else.
            resetErrorWindow();
            dim->Edit10->setFocus();
            dim->Edit10->setText("abc");
            QTest::keyClick(dim->Edit10, Qt::Key_Tab);
            QTest::qWait(0);
            EXPECT_EQ(errWinShownMessages(), QStringList{"Bredde: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!"});
            // The refused text stays in the field for the user to correct.
            EXPECT_EQ(dim->Edit10->text(), "abc");
            // A second change besides the arrow length, so the cancel has both a number and a
            // check box to discard.
            dim->CheckBox2->setChecked(true);
            return qeltest::pressButton(dialog, dim->Button2);  // "&Afbryd"
        });
        window.Button2->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(arrowLength, 3);
    EXPECT_FALSE(dimHelpLines);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *dim = qobject_cast<TdimenF *>(&dialog);
            if (!dim)
                return int(QDialog::Rejected);
            // A decimal comma is no number: "&OK" keeps the dialog open and
            // says to use the point.
            dim->Edit1->setText("2,5");
            EXPECT_NE(qeltest::pressButton(dialog, dim->OKButton), int(QDialog::Accepted));
            EXPECT_TRUE(errWinShownMessages().contains(
                "Afstand: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 2.5 - Prøv igen!"));
            // A negative distance is a valid entry, since its sign chooses the side of the
            // dimension line.
            dim->Edit1->setText("-2.5");
            dim->Edit4->setText("1.5");
            dim->CheckBox2->setChecked(true);
            return qeltest::pressButton(dialog, dim->OKButton);
        });
        window.Button2->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // Exact comparison is fine here: 1.5 and -2.5 have exact binary values.
    EXPECT_EQ(arrowLength, 1.5);
    EXPECT_EQ(dimParallelDist, -2.5);
    EXPECT_TRUE(dimHelpLines);
    window.CheckBox1->setChecked(false);
    EXPECT_FALSE(window.Button2->isEnabled());
}

TEST_F(MeasureCommands, TheAreaOfPickedPointsNamesEachCornerAndMakesTheArea)
{
    parcelForm();
    const int levels = undoLevel;
    {
        // The heading is asked as the command starts, so its answer is queued before start().
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("Matr. 7a"));
        start("Arealpunkter1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, measureState);
    EXPECT_EQ(runningCommand.cmdSubState, measureSub::area);
    // The corners 1 to 4 and 1 again, which closes the polygon.
    for (const QPointF corner : {QPointF(200, 80), QPointF(240, 80), QPointF(240, 120), QPointF(200, 120),
                                 QPointF(200, 80)})
        click(pixel(corner.x(), corner.y()));
    EXPECT_TRUE(runningCommand.drawingOpen);
    {
        // Escape ends the picking and brings up the question answered here with yes; the new
        // points checked further down follow from that answer.
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);
        key(Qt::Key_Escape);
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("Matr. 7a"));
    EXPECT_TRUE(lines.contains("Funktion: Arealberegning"));
    // Each corner with its own number, not one number for all.
    QStringList numbers;
    // A corner line is "# " followed by the point number in a field of 12 characters, which mid(2,
    // 12) cuts out.
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("# ")))
            numbers << line.mid(2, 12).trimmed();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "1"}));
    // Five picks are listed but four are counted, as the closing pick repeats corner 1. The area
    // is 40 · 40 = 1600.
    EXPECT_TRUE(lines.contains("Antal = 4"));
    EXPECT_TRUE(lines.contains("Areal = 1600.000 m²"));
    // The new area: four corners after the last point, the last coded 8.
    EXPECT_EQ(pointCodes().mid(7), (QStringList{"8 K1.1", "9 K1.1", "10 K1.1", "11 K1.8"}));
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numPkt, 7);
}

// The third click returns to the first corner, so three picks still leave two distinct corners,
// too few for an area.
TEST_F(MeasureCommands, TwoPickedCornersAreTooFew)
{
    parcelForm();
    resultActive = false;  // no heading asked
    start("Arealpunkter1");
    click(pixel(200, 80));
    click(pixel(240, 80));
    click(pixel(200, 80));
    resetErrorWindow();
    key(Qt::Key_Escape);
    EXPECT_EQ(errWinShownMessages(), QStringList{"For få punkter defineret !"});
    EXPECT_EQ(numPkt, 7);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(MeasureCommands, APickedAreaGivesCountPerimeterAndArea)
{
    parcelForm();
    start("Arealflade1");
    EXPECT_EQ(runningCommand.cmdState, objectMeasureState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt i flade");
    QString shown;
    {
        qeltest::ScriptedDialogs dialogs;
        // Here the heading is asked at the pick and not at the start, and it comes before the
        // result box, so the answers are queued in that order.
        qeltest::answerInputWindow(dialogs, QStringLiteral(" "));
        answerInfo(dialogs, shown);
        click(pixel(240, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // Four corners, 4 · 40 = 160 m around and 40 · 40 = 1600 m² inside.
    EXPECT_EQ(shown, " Antal     = 4\n Omkreds   = 160.000 m\n Areal     = 1600.000 m²");
    // The measured area is marked on the map.
    EXPECT_TRUE(TMapOverlay::of(form->Image1)->hasFigures());
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("Funktion: Arealberegning (flade)"));
    EXPECT_TRUE(lines.contains("Areal     = 1600.000 m²"));
    EXPECT_EQ(lines.filter(QStringLiteral("Pkt.:")).size(), 4);
    EXPECT_EQ(runningCommand.cmdState, objectMeasureState);  // ready for the next object

    // The open line is no area.
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral(" "));
        resetErrorWindow();
        click(pixel(190, 140));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(errWinShownMessages(), QStringList{"Areal skal være en flade !"});
    EXPECT_FALSE(dataChanged);
}

TEST_F(MeasureCommands, APickedLineGivesItsLengthInThePlaneAndInSpace)
{
    parcelForm();
    resultActive = false;
    start("Lngdelinje1");
    EXPECT_EQ(runningCommand.act_funktion, "Længdeberegning (linie)");
    QString shown;
    qeltest::ScriptedDialogs dialogs;
    answerInfo(dialogs, shown);
    click(pixel(170, 140));
    EXPECT_TRUE(dialogs.allAnswered());
    // 190 - 170 = 20 m; both ends lie at the same height, so the length in space is equal.
    EXPECT_EQ(shown, " Antal     = 2\n Længde    = 20.000 m\n 3D længde = 20.000 m");
}

TEST_F(MeasureCommands, AnOpenLineWithAnArcIsMeasuredAlongTheArcAndOnlyAClosedOneIsACircle)
{
    // The line 1-3 coded 3, 3, 9 through (160,80), (210,100), (260,80): the
    // chord 100 and rise 20 give r = (c²/4 + s²) / 2s and the arc r·2·asin(c/2r).
    // The circle 4-6 coded 3, 3, 8 through (200,130), (210,140), (220,130) has r = 10.
    measureForm({pointAt("1", "K1.3", 160, 80), pointAt("2", "K1.3", 210, 100), pointAt("3", "K1.9", 260, 80),
                 pointAt("4", "K1.3", 200, 130), pointAt("5", "K1.3", 210, 140), pointAt("6", "K1.8", 220, 130)});
    // With c = 100 and s = 20 this is r = (2500 + 400) / 40 = 72.5, and the arc is 145 · asin(100
    // / 145) = 110.347.
    const double c = 100, s = 20, r = (c * c / 4 + s * s) / (2 * s);
    const QString arc = threeDecimals(r * 2 * std::asin(c / (2 * r)));
    // The chord 4-6 passes through the centre (210, 130), so its arc alone would be half of this;
    // the closing code 8 makes it the full 62.832.
    const QString circle = threeDecimals(2 * std::numbers::pi * 10);
    start("Lngdelinje1");
    struct Case {
        QPoint pick;
        QString length;
        const char *curveLine;
    } const cases[] = {
        {pixel(160, 80), arc, "Cirkelbue"},
        {pixel(200, 130), circle, "Cirkel"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.curveLine);
        // Drops the lines of the round before; otherwise the count of curve lines below would
        // reach 2 in the second round.
        resultList.clear();
        QString shown;
        {
            qeltest::ScriptedDialogs dialogs;
            qeltest::answerInputWindow(dialogs, QStringLiteral(" "));
            answerInfo(dialogs, shown);
            click(k.pick);
            EXPECT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(shown, " Antal     = 3\n Længde    = " + k.length + " m\n 3D længde = " + k.length + " m");
        const QStringList lines = protocol();
        EXPECT_TRUE(lines.contains("Længde    = " + k.length + " m")) << lines.join('|').toStdString();
        // The open line is an arc, the closed one a circle.
        EXPECT_TRUE(lines.contains(QLatin1String(k.curveLine))) << lines.join('|').toStdString();
        // "Cirkel" also begins "Cirkelbue", so the pattern is anchored at both ends and accepts
        // either word as a whole line. A count of 1 shows that the other one was not written as
        // well.
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Cirkel(bue)?$"))).size(), 1);
    }
    // Ties the formula above to a fixed number, so an error in the expected value itself is
    // noticed.
    EXPECT_EQ(arc, "110.347");
}

}  // namespace

namespace {

// These tests load lines and name texts of their own instead of the parcel.
class AutoAreaCommand : public qeltest::MeasureCommandTest {};

// Neither square is closed by one line: A needs points 1-4 and the edge 9-10, B needs 5-8 and that
// same edge, so the command has to join lines that meet in the same coordinates. In the text rows
// the y value stands before the x value, so "A" lies at (210, 90).
TEST_F(AutoAreaCommand, EverySelectedNameGetsTheAreaOfTheLinesAroundIt)
{
    // Two squares (200, 80)-(220, 100) and (220, 80)-(240, 100) of lines,
    // the shared edge a line of its own; the names "A" and "B" inside, "C"
    // outside.
    measureForm({pointAt("1", "K1.1", 220, 80), pointAt("2", "K1.1", 200, 80), pointAt("3", "K1.1", 200, 100),
                 pointAt("4", "K1.9", 220, 100), pointAt("5", "K1.1", 220, 80), pointAt("6", "K1.1", 240, 80),
                 pointAt("7", "K1.1", 240, 100), pointAt("8", "K1.9", 220, 100), pointAt("9", "K1.1", 220, 80),
                 pointAt("10", "K1.9", 220, 100),
                 putTekstLine("K1", 90, 210, undefReal, 180, 200, 2, "A"),
                 putTekstLine("K1", 90, 230, undefReal, 180, 200, 2, "B"),
                 putTekstLine("K1", 150, 270, undefReal, 180, 200, 2, "C")});
    form->menus.item("Vlgalle1")->trigger();
    // The command works on the selection and refuses an empty one, so nothing below would mean
    // anything without it.
    ASSERT_GT(numSel, 0);
    const int levels = undoLevel;
    QString info;
    qeltest::ScriptedDialogs dialogs;
    // The info window comes before the work and the message with the count after it.
    answerInfo(dialogs, info);
    dialogs.answerMessage(QMessageBox::Ok);
    resetErrorWindow();
    start("Arealauto1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(info.contains("Tekster skal benyttes som ID i flade."));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, "2 af 3 arealer beregnet");
    EXPECT_EQ(errWinShownMessages(), QStringList{" Idnr. ligger ikke i polygon: C"});
    // Two new areas of four corners, the last coded 8, and two area texts.
    EXPECT_EQ(numPkt, 10 + 8);
    // The last point added is the fourth corner of the second area, closed with code 8.
    EXPECT_EQ(pktLast->pkode, "K1.8");
    // Three names and two area texts. "C" gets none, as no lines surround it.
    EXPECT_EQ(numTxt, 5);
    // 20 · 20 = 400 m², padded in front. At x = 230 this is the text for "B", so the names were
    // handled in their order.
    EXPECT_EQ(txtLast->txt, "  400.000 m²");
    EXPECT_NEAR(txtLast->xp, 230, 1e-9);
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("Funktion: Arealberegning"));
    EXPECT_TRUE(lines.contains("Id                  Areal"));
    EXPECT_TRUE(lines.contains("A                     400.000 m²"));
    EXPECT_TRUE(lines.contains(" Idnr. ligger ikke i polygon: C"));
    EXPECT_EQ(undoLevel, levels + 1);
    // One undo takes back both areas and both texts, leaving the loaded points and names.
    undoOnce();
    EXPECT_EQ(numPkt, 10);
    EXPECT_EQ(numTxt, 3);
}

// One name selected: the message says one area, not "arealer".
TEST_F(AutoAreaCommand, OneNameIsSaidAsOneArea)
{
    // The line ends open with code 9, but its fifth point lies on the first, so the square is
    // closed by its coordinates and not by its code.
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80), pointAt("3", "K1.1", 220, 100),
                 pointAt("4", "K1.1", 200, 100), pointAt("5", "K1.9", 200, 80),
                 putTekstLine("K1", 90, 210, undefReal, 180, 200, 2, "A")});
    form->menus.item("Vlgalle1")->trigger();
    ASSERT_GT(numSel, 0);
    QString info;
    qeltest::ScriptedDialogs dialogs;
    answerInfo(dialogs, info);
    dialogs.answerMessage(QMessageBox::Ok);
    resetErrorWindow();
    start("Arealauto1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, "1 af 1 areal beregnet");
    EXPECT_EQ(errWinShownMessages(), QStringList{});
}

TEST_F(AutoAreaCommand, NothingSelectedIsRefused)
{
    // Points are loaded but none are selected, which is what the command must refuse without
    // adding any.
    measureForm({pointAt("1", "K1.1", 220, 80), pointAt("2", "K1.9", 200, 80)});
    qeltest::ScriptedDialogs dialogs;
    QString info;
    answerInfo(dialogs, info);
    resetErrorWindow();
    start("Arealauto1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
    EXPECT_EQ(numPkt, 2);
}

}  // namespace
