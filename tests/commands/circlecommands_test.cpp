// The circle commands of "&Konstruktion" driven from their menu items: the
// centre of three picks, a circle of given radius (picked or typed in the
// radius window), an arc on two picks, the tangent of two circle objects
// and the crossings of a line with a circle object.

#include "measurefixture.h"

#include "windows/radiuswindow.h"
#include "core/formatting.h"
#include "core/snapchoices.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the circle constructions through their menu items and map clicks, and compares the points
// they add, the prompts, the protocol and the undo. Each test sets up one fixed drawing, starts a
// command, clicks on known points and reads what was added behind the fixture's own points.
// Answers to modal windows are queued before the click that opens them. The coordinates are chosen
// so that the results come out in round numbers or lie exactly on a limit.
class CircleCommands : public qeltest::MeasureCommandTest {
protected:
    // The circles 11-13 about (170, 100) and 21-23 about (260, 100), radius
    // 5; the overlapping circles 31-33 about (200, 140) and 41-43 about
    // (206, 140), radius 5, the second drawn from its bottom; the lone
    // points 51 to 56 and the points 61 to 64 that give two lines.
    TTyxMainForm &circleForm()
    {
        // The count and the order both matter: the new points are found by skipping the first 22,
        // and 56 must stay last because new numbers go on from it.
        return measureForm({pointAt("11", "K1.3", 175, 100), pointAt("12", "K1.3", 170, 105),
                            pointAt("13", "K1.8", 165, 100), pointAt("21", "K1.3", 265, 100),
                            pointAt("22", "K1.3", 260, 105), pointAt("23", "K1.8", 255, 100),
                            pointAt("31", "K1.3", 205, 140), pointAt("32", "K1.3", 200, 145),
                            pointAt("33", "K1.8", 195, 140), pointAt("41", "K1.3", 206, 135),
                            pointAt("42", "K1.3", 211, 140), pointAt("43", "K1.8", 206, 145),
                            pointAt("51", "K1.0", 230, 150), pointAt("52", "K1.0", 250, 150),
                            pointAt("53", "K1.0", 230, 130), pointAt("54", "K1.0", 240, 150),
                            pointAt("61", "K1.0", 152, 100), pointAt("62", "K1.0", 158, 100),
                            pointAt("63", "K1.0", 152, 105), pointAt("64", "K1.0", 158, 105),
                            pointAt("55", "K1.0", 210, 110), pointAt("56", "K1.0", 213, 114)});
    }

    // The points after the fixture's 22, as "code x y".
    static QStringList newPoints()
    {
        QStringList items;
        int n = 0;
        // Picks out new points by their place in the list, not by number or code, so a point added
        // to the fixture means changing the 22 here and in the numbering test.
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (++n > 22)
                items << QStringLiteral("%1 %2 %3").arg(p->pkode).arg(p->xp, 0, 'f', 3).arg(p->yp, 0, 'f', 3);
        return items;
    }
};

TEST_F(CircleCommands, ThreePicksGiveTheCentreAndTheCommandGoesOn)
{
    circleForm();
    start("Centrum1");
    EXPECT_EQ(runningCommand.act_funktion, "Cirkel centrum");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. punkt på cirkel");
    click(pixel(230, 150));
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt på cirkel");
    click(pixel(250, 150));
    click(pixel(230, 130));
    // The picks form a right angle at (230, 150), so the centre is the middle of the long side
    // from (250, 150) to (230, 130). The radius is the root of 10² + 10², the 200 looked for in
    // the protocol.
    EXPECT_EQ(newPoints(), QStringList{"K1.0 240.000 140.000"});
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. punkt på cirkel");
    EXPECT_EQ(runningCommand.cmdState, pickState);
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("Funktion: Cirkel centrum"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Radius: ") + fmtReal(std::sqrt(200.0), 12, 3)));
    EXPECT_TRUE(lines.contains("Nyt pkt.:"));
    EXPECT_EQ(lines.filter(QRegularExpression("^# (51|52|53) ")).size(), 3);
    // Three picks on one line: no centre.
    click(pixel(230, 150));
    click(pixel(240, 150));
    click(pixel(250, 150));
    EXPECT_EQ(newPoints().size(), 1);
    // One undo takes away the centre made earlier, so the failed try left no undo step of its own.
    undoOnce();
    EXPECT_TRUE(newPoints().isEmpty());
}

TEST_F(CircleCommands, APickOnTheCircleGivesTheRadius)
{
    circleForm();
    start("Radius1");
    EXPECT_EQ(runningCommand.act_funktion, "Cirkel center/radius");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg center");
    click(pixel(210, 110));  // the centre
    EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt på cirkel");
    EXPECT_TRUE(TradFrm::of(form.get()).isVisible());
    {
        // The question comes up inside the click, so its answer has to be waiting before it.
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);
        click(pixel(213, 114));  // 3 and 4 away: radius 5
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // The circle is stored as three points a quarter turn apart: 5 to the side of the centre in x,
    // then 5 in y, then 5 to the other side in x. The last one has the closing code 8.
    EXPECT_EQ(newPoints(), (QStringList{"K1.3 215.000 110.000", "K1.3 210.000 115.000", "K1.8 205.000 110.000"}));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(TradFrm::of(form.get()).isVisible());
    EXPECT_TRUE(protocol().contains("Radius = 5.000 m"));
    EXPECT_EQ(protocol().filter(QRegularExpression(QStringLiteral("^Cirkel \\d\\. pkt\\.:$"))).size(), 3);
    undoOnce();
    EXPECT_TRUE(newPoints().isEmpty());
}

TEST_F(CircleCommands, TheRadiusWindowTakesOnlyANumber)
{
    circleForm();
    start("Radius1");
    click(pixel(230, 150));
    TradFrm &window = TradFrm::of(form.get());
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    // Not a number: no circle of the undefined value, the window stays.
    resetErrorWindow();
    window.Button1->click();
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Radius: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!"});
    EXPECT_TRUE(newPoints().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(runningCommand.cmdState, pickState);

    // The centre picked before the refusal still holds: the new value gives a circle about (230,
    // 150) without another pick.
    window.Edit1->setText("5");
    {
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);
        window.Button1->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(newPoints(), (QStringList{"K1.3 235.000 150.000", "K1.3 230.000 155.000", "K1.8 225.000 150.000"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(runningCommand.cmdState, idleState);
    undoOnce();
    EXPECT_TRUE(newPoints().isEmpty());
    // Once the command ended, "&Gem" makes nothing.
    window.Button1->click();
    EXPECT_TRUE(newPoints().isEmpty());
    // Esc after the centre takes the window away with the command.
    start("Radius1");
    click(pixel(230, 150));
    ASSERT_TRUE(window.isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(CircleCommands, NewPointsNumberOnFromTheLastPointLikeTheOtherConstructions)
{
    circleForm();  // the last point is 56; 1 to 4 are numbers no point has
    // Numbers are compared in list order, so start, middle and end of an arc can be told apart.
    const auto newNumbers = [] {
        QStringList numbers;
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (++n > 22)
                numbers << p->pktnr;
        return numbers;
    };
    start("Centrum1");
    click(pixel(230, 150));
    click(pixel(250, 150));
    click(pixel(230, 130));
    EXPECT_EQ(newNumbers(), QStringList{"57"});
    // The centre command goes on after each result, so it is ended here before the next one
    // starts.
    form->Afbryd1Click();

    // Free picks (no number of their own): start, middle and end number on.
    snapPkts = false;
    start("N2pktradius1");
    click(pixel(180, 60));
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("5"));
        click(pixel(190, 60));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // 57 is the centre from before; the three points of the arc take 58 to 60.
    EXPECT_EQ(newNumbers(), (QStringList{"57", "58", "59", "60"}));
    // A start that keeps its picked point's number: the middle takes a
    // number after it that no point has.
    snapPkts = true;
    snapSamePktnr = true;
    start("N2pktradius1");
    click(pixel(230, 150));
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QStringLiteral("5"));
        click(pixel(240, 150));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    const QStringList numbers = newNumbers();
    ASSERT_EQ(numbers.size(), 7);
    // The first four numbers are those already checked. Start and end keep 51 and 54 from the
    // points picked; 52 would follow 51 but is taken, so the middle becomes 52.1.
    EXPECT_EQ(numbers.mid(4), (QStringList{"51", "52.1", "54"}));
}

TEST_F(CircleCommands, TwoPicksAndARadiusGiveTheArc)
{
    circleForm();
    struct Case {
        const char *radius;
        QStringList arc;
    };
    // The picks are 10 apart, so 5 is the smallest radius that reaches both, and 4.999 is refused.
    // At 5 the centre is the middle of the chord, (235, 150), and the arc is a half circle; the
    // sign chooses the side, y 145 for 5 and y 155 for -5.
    for (const Case &c : {Case{"5", {"K1.3 230.000 150.000", "K1.3 235.000 145.000", "K1.9 240.000 150.000"}},
                          Case{"-5", {"K1.3 230.000 150.000", "K1.3 235.000 155.000", "K1.9 240.000 150.000"}},
                          Case{"4.999", {}}}) {
        start("N2pktradius1");
        EXPECT_EQ(runningCommand.act_funktion, "Cirkel 2 pkt,rad");
        click(pixel(230, 150));
        EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt på cirkel");
        resetErrorWindow();
        {
            qeltest::ScriptedDialogs dialogs;
            qeltest::answerInputWindow(dialogs, QLatin1String(c.radius));
            click(pixel(240, 150));
            EXPECT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(newPoints(), c.arc) << c.radius;
        EXPECT_EQ(runningCommand.cmdState, idleState);
        if (c.arc.isEmpty()) {
            EXPECT_EQ(errWinShownMessages(), QStringList{"Fejl: radius for lille !"});
        } else {
            EXPECT_TRUE(protocol().contains(QStringLiteral("Radius: ") + fmtReal(QString(c.radius).toDouble(), 12, 3)));
            // The drawing is set up once for all the cases, so each arc must be gone before the
            // next case compares its new points.
            undoOnce();
            EXPECT_TRUE(newPoints().isEmpty());
        }
    }
}

TEST_F(CircleCommands, TheTangentTouchesEachCircleWhereItWasPicked)
{
    circleForm();
    start("Tangent2Cirkler1");
    EXPECT_EQ(runningCommand.act_funktion, "Tangent: 2 cirkler");
    click(pixel(230, 150));  // a lone point is no circle
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. cirkel");
    click(pixel(170, 105));
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. cirkel");
    click(pixel(260, 105));
    // Both circles have radius 5 and are picked at their highest y, so the tangent runs parallel
    // to the line of centres, at y = 100 + 5.
    EXPECT_EQ(newPoints(), (QStringList{"K1.1 170.000 105.000", "K1.9 260.000 105.000"}));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("1. Cirkel, 1. pkt.:"));
    EXPECT_TRUE(lines.contains("2. Cirkel, 3. pkt.:"));
    EXPECT_TRUE(lines.contains("2. tangentpunkt:"));
    undoOnce();
    EXPECT_TRUE(newPoints().isEmpty());
}

TEST_F(CircleCommands, OverlappingCirclesPickedOnOppositeSidesHaveNoTangent)
{
    circleForm();
    start("Tangent2Cirkler1");
    click(pixel(200, 145));  // the top of the first
    resetErrorWindow();
    // Picks on opposite sides ask for a tangent that crosses between the circles. That needs
    // centres at least 5 + 5 = 10 apart, and these are only 6 apart.
    click(pixel(206, 135));  // the bottom of the second
    EXPECT_EQ(errWinShownMessages(), QStringList{"Cirklerne overlapper - der er ingen tangent mellem dem !"});
    EXPECT_TRUE(newPoints().isEmpty());
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(dataChanged);
}

TEST_F(CircleCommands, ALineMeetsACircleInTwoPointsOrTouchesItInOne)
{
    circleForm();
    struct Case {
        QPointF a, b;
        QStringList crossings;
    };
    // The picked points end at x = 158, short of the circle that starts at 165, so the line counts
    // as running on beyond them. At y = 100 it passes through the centre and cuts at 175 and 165;
    // at y = 105 its distance equals the radius, and the two crossings fall together into one.
    for (const Case &c : {Case{{152, 100}, {158, 100}, {"K1.0 175.000 100.000", "K1.0 165.000 100.000"}},
                          Case{{152, 105}, {158, 105}, {"K1.0 170.000 105.000"}}}) {
        start("CirkelLinie1");
        EXPECT_EQ(runningCommand.act_funktion, "Skæring: linie/cirkel");
        click(pixel(c.a.x(), c.a.y()));
        EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt på linie");
        click(pixel(c.b.x(), c.b.y()));
        EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt på cirkel");
        click(pixel(175, 100));
        EXPECT_EQ(newPoints(), c.crossings);
        EXPECT_EQ(runningCommand.cmdState, idleState);
        // Each crossing has a heading of its own, so a touching line must give just one.
        EXPECT_EQ(protocol().filter(QRegularExpression(QStringLiteral("^Skæringspunkt I+:$"))).size(), c.crossings.size())
            << protocol().join(u'|').toStdString();
        undoOnce();
        EXPECT_TRUE(newPoints().isEmpty());
        // Without this the two headings of the first case would be counted again in the second,
        // which expects one.
        resultList.clear();
    }
}

}  // namespace
