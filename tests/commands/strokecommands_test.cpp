// "&Stroke", "S&troke objekt", "Stroke 3D", "&Centerlinie", "&Stationér
// objekt" and "Profil (interpolering)" driven from their menu items and
// real clicks on the map: their dialogs and questions, one undo step per
// change, the refusals and what a cancel or a bad value leaves.

#include "measurefixture.h"

#include "calc/selection.h"
#include "core/pointcodes.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "params/tyxpar.h"
#include "support/inputanswers.h"
#include "windows/strokeform.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Drives the stroke, centre line, station and cross profile commands on a few points whose results
// can be worked out by hand. A test loads its points, queues the answers in a ScriptedDialogs
// object and only then starts the command or clicks the map, because the dialogs open and are
// answered inside that call. Results are read from the shared point list, the undo depth and the
// state of the running command. The undo depth is noted after loading, so that the difference is
// the command's own step.
class StrokeCommands : public qeltest::MeasureCommandTest {
protected:
    // The line 1-3 along y 80 from x 200 to 220 (heights 10, 12, 14) and
    // the line 4-6 along y 90; new objects take the code "NY".
    TTyxMainForm &strokeForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.1", 210, 80),
                                          pointAt("3", "L.9", 220, 80), pointAt("4", "M.1", 200, 90),
                                          pointAt("5", "M.1", 210, 90), pointAt("6", "M.9", 220, 90)});
        for (const char *nr : {"1", "2", "3"})
            pkt(nr)->zp = 10 + 2 * (QString::fromLatin1(nr).toInt() - 1);
        // The code differs from the L and M of the loaded lines, so a new point can be told from
        // an old one by its code alone.
        aktKode = QStringLiteral("NY");
        return main;
    }

    // The stroke dialog: the distance typed, the 3D box as it was shown
    // noted, "&OK" pressed (or "&Afbryd" for an empty distance).
    static void answerStroke(qeltest::ScriptedDialogs &dialogs, const QString &distance, bool *shown3D = nullptr,
                             QString *shownDistance = nullptr)
    {
        // The lambda runs later, when the command opens its dialog. It holds copies of the
        // distance and of the two pointers, so the variables pointed to must still live when the
        // command is started.
        dialogs.onModal([=](QDialog &dialog) {
            auto *stroke = qobject_cast<TstrokeF *>(&dialog);
            EXPECT_NE(stroke, nullptr) << "not the stroke dialog";
            // EXPECT_NE records the failure but goes on, so this return is what keeps a null
            // pointer from being used below. ASSERT_NE cannot take its place, since it returns no
            // value and the lambda must return an int.
            if (!stroke)
                return int(QDialog::Rejected);
            if (shown3D)
                *shown3D = stroke->Stroke3DBox->isChecked();
            if (shownDistance)
                *shownDistance = stroke->Edit1->text();
            // Both outputs have been read by now, so a cancelled dialog still reports what it
            // proposed.
            if (distance.isEmpty())
                return qeltest::pressButton(dialog, stroke->CancelButton);
            stroke->Edit1->setText(distance);
            return qeltest::pressButton(dialog, stroke->OKButton);
        });
    }

    static void answerStrokeRadio(qeltest::ScriptedDialogs &dialogs, int index)
    {
        dialogs.onModal([index](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio)
                return int(QDialog::Rejected);
            radio->setItemIndex(index);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
    }

    static void selectLine123()
    {
        for (const char *nr : {"1", "2", "3"})
            setSelected(*pkt(nr), true);
    }
};

TEST_F(StrokeCommands, StrokeSelectedIsOneUndoStepWithKeptSettings)
{
    strokeForm();
    selectLine123();
    const int levels = undoLevel;
    {
        qeltest::ScriptedDialogs dialogs;
        answerStroke(dialogs, "5");
        start("Stroke2");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // 200, 205, 210, 215, 220 in a new group; the line itself unchanged.
    EXPECT_EQ(numPkt, 11);
    EXPECT_EQ(undoLevel, levels + 1);
    // The points at 200, 205, 210, 215 and 220 are added after the six loaded ones, so the last
    // point of the list is the end of the copy.
    EXPECT_NEAR(pktLast->xp, 220, 1e-9);
    EXPECT_EQ(pktLast->gkod, gkOpenEnd);
    EXPECT_EQ(pktLast->grp, 1);
    EXPECT_EQ(pkt("3")->pkode, "L.9");
    // The distance is proposed again; a cancel strokes nothing and leaves
    // no step.
    QString shown;
    {
        qeltest::ScriptedDialogs dialogs;
        answerStroke(dialogs, QString(), nullptr, &shown);
        start("Stroke2");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // The 5 typed in the first run comes back with three decimals, so the distance was kept as a
    // number and not as the typed text.
    EXPECT_EQ(shown, "5.000");
    EXPECT_EQ(form->statusPanelText(0), "Afbrudt");
    EXPECT_EQ(numPkt, 11);
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(StrokeCommands, StrokeDistanceThatIsNoNumberIsRefused)
{
    strokeForm();
    selectLine123();
    const int levels = undoLevel;
    struct Case {
        const char *distance;
        const char *message;
    } cases[] = {
        {"abc", "Punktafstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"},
        {"0", "Punktafstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"},
        {"-2", "Punktafstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"},
    };
    for (const Case &c : cases) {
        // Emptied in each pass, so that the exact comparison below sees the message of this case
        // alone.
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        answerStroke(dialogs, QString::fromUtf8(c.distance));
        EXPECT_NO_THROW(start("Stroke2")) << c.distance;
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)}) << c.distance;
        EXPECT_EQ(numPkt, 6) << c.distance;
        EXPECT_EQ(undoLevel, levels) << c.distance;
    }
    // An expression is a number.
    qeltest::ScriptedDialogs dialogs;
    // The expression is worked out to 10, which divides the line of length 20 into three points: 6
    // + 3 = 9.
    answerStroke(dialogs, "20/2");
    start("Stroke2");
    EXPECT_EQ(numPkt, 9);  // 200, 210, 220
    // Nothing selected: refused before the dialog.
    select_all(false);
    resetErrorWindow();
    start("Stroke2");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

TEST_F(StrokeCommands, StrokeObjectStrokesEachPickedObject)
{
    strokeForm();
    struct Case {
        const char *item;
        bool stored3D, shown3D;
    } cases[] = {{"Stroke3D1", false, true}, {"Stroke1", true, false}};
    for (const Case &c : cases) {
        // Starts as the opposite of the expected value, so a dialog that never came up cannot pass
        // the check.
        bool shown = !c.shown3D;
        {
            qeltest::ScriptedDialogs dialogs;
            answerStroke(dialogs, "10", &shown);
            start(c.item);
            EXPECT_TRUE(dialogs.allAnswered()) << c.item;
        }
        EXPECT_EQ(shown, c.shown3D) << c.item;
        // The loop ends with "Stroke1" running at distance 10, and the clicks below depend on that
        // state.
        EXPECT_EQ(runningCommand.cmdState, strokeObjectState) << c.item;
    }
    const int levels = undoLevel;
    click(pixel(210, 90));  // a vertex of 4-6
    EXPECT_EQ(numPkt, 9);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(baseKode(pktLast->pkode), "NY");
    EXPECT_NEAR(pktLast->yp, 90, 1e-9);
    // The command stays for the next object; beside any object nothing.
    click(pixel(200, 80));
    EXPECT_EQ(numPkt, 12);
    EXPECT_EQ(runningCommand.cmdState, strokeObjectState);
    resetErrorWindow();
    click(pixel(300, 300));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Objekt ikke fundet !"});
    EXPECT_EQ(numPkt, 12);
    EXPECT_EQ(undoLevel, levels + 2);
    // "&Undo" takes the last copy away.
    undoOnce();
    // Each picked object is a step of its own, so one undo removes three points, 12 - 3 = 9, and
    // leaves the first copy.
    EXPECT_EQ(numPkt, 9);
    // A cancelled dialog starts nothing.
    form->InfoState();
    qeltest::ScriptedDialogs dialogs;
    answerStroke(dialogs, QString());
    start("Stroke1");
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(StrokeCommands, CentreLineOfTwoPickedLines)
{
    strokeForm();
    // Height 20 against the first line's 10, 12 and 14 makes the mean differ from both lines:
    // point 7 gets (10 + 20) / 2 = 15.
    for (const char *nr : {"4", "5", "6"})
        pkt(nr)->zp = 20;
    {
        qeltest::ScriptedDialogs dialogs;
        answerStrokeRadio(dialogs, 3);  // "Middelkote"
        start("Centerlinie1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    const int levels = undoLevel;
    click(pixel(210, 80));
    // The first pick just notes a line. Points come with the second pick, when both sides are
    // known.
    EXPECT_EQ(numPkt, 6);
    click(pixel(200, 90), Qt::RightButton);  // the right button picks too
    EXPECT_EQ(pointCodes().mid(6), QStringList({"7 NY.1", "8 NY.1", "9 NY.9"}));
    EXPECT_NEAR(pkt("8")->xp, 210, 1e-9);
    EXPECT_NEAR(pkt("8")->yp, 85, 1e-9);
    EXPECT_NEAR(pkt("7")->zp, 15, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, centreLineState);  // the next pair
}

TEST_F(StrokeCommands, StationsOfAPickedLineWithAnOffset)
{
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.9", 225, 80)});
    aktKode = QStringLiteral("NY");
    start("Stationrobjekt1");
    const int levels = undoLevel;
    {
        // The questions come with the click and not with the start of the command, so their
        // answers are queued here, in the order asked.
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, "10");
        qeltest::answerInputWindow(dialogs, "5");
        answerStrokeRadio(dialogs, 0);  // "2D"
        click(pixel(225, 80));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // Stations count from the offset: 0 lies at 200 + 5 = 205, 10 at 215 and 20 at 225. The line
    // ends at 225 too, so the closing point with .9 repeats the station 20.000.
    EXPECT_EQ(pointCodes().mid(2),
              QStringList({"0.000 NY.1", "10.000 NY.1", "20.000 NY.1", "20.000 NY.9"}));
    EXPECT_NEAR(pkt("0.000")->xp, 205, 1e-9);
    EXPECT_NEAR(pktLast->xp, 225, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, stationState);
    // A cancelled interval changes nothing.
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    click(pixel(200, 80));
    EXPECT_EQ(numPkt, 6);
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(StrokeCommands, CrossProfileOfTheSelectedLines)
{
    // The selected line 1-2 crossed at (210, 85) by the section picked on
    // the points 7 and 8, scale 2.
    measureForm({pointAt("1", "L.1", 210, 70), pointAt("2", "L.9", 210, 100), pointAt("7", "P.0", 200, 85),
                 pointAt("8", "P.0", 230, 85)});
    pkt("1")->zp = 10;
    pkt("2")->zp = 16;
    pkt("7")->zp = 5;
    pkt("8")->zp = 7;
    aktKode = QStringLiteral("NY");
    setSelected(*pkt("1"), true);
    setSelected(*pkt("2"), true);
    start("Tvrprofil1");
    const int levels = undoLevel;
    click(pixel(200, 85));
    {
        // A cancelled scale asks for the second point again.
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        // The first section point is kept after the cancel, so the later click on (230, 85) alone
        // completes the section.
        click(pixel(230, 85));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(numPkt, 4);
    EXPECT_EQ(runningCommand.cmdState, pickState);
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, "2");
        answerJa(dialogs);
        click(pixel(230, 85));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    ASSERT_EQ(numPkt, 7);
    // The profile follows point 8, the last one loaded. The distance along the section becomes a
    // negative x and the height times 2 becomes y. Point 7 gives (0, 2 * 5). The crossing lies 10
    // along, halfway up the line from 10 to 16, so it gives (-10, 2 * 13). Point 8 gives (-30, 2 *
    // 7).
    const punkttype *start = pkt("8")->next;
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->xp, 0, 1e-9);
    EXPECT_NEAR(start->yp, 10, 1e-9);
    EXPECT_NEAR(start->next->xp, -10, 1e-9);
    EXPECT_NEAR(start->next->yp, 2 * 13, 1e-9);
    EXPECT_NEAR(pktLast->xp, -30, 1e-9);
    EXPECT_NEAR(pktLast->yp, 14, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
