// The info click of the idle state: the point dialogs of the points under
// the cursor, one after the other, then the text dialog.

#include "support/commandmachinefixture.h"

#include "windows/objectdialogs.h"
#include "engine/coordtexts.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "support/scripteddialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class InfoCommand : public qeltest::CommandMachineTest {
protected:
    // Points 1 and 2 a millimetre apart at (100, 200), the text "Vej" on
    // them, and point 3 far away, as (xp, yp); a point line holds the
    // second coordinate first.
    void SetUp() override
    {
        CommandMachineTest::SetUp();
        auto point = [](const char *nr, double x, double y, double z) {
            return putPunktLine(nr, "K1.0", y, x, z, "", undefReal, undefReal, undefReal, undefInt, undefInt,
                                undefInt, undefReal);
        };
        writeLines(pointFile(), {point("1", 100.0, 200.0, 10.0), point("2", 100.001, 200.0, 11.0),
                                 point("3", 130.0, 230.0, 12.0),
                                 putTekstLine("K1", 200.0, 100.0005, undefReal, 180.0, 200.0, 2, "Vej")});
    }

    // The text at the click is taken without the question "Acceptér J/N ?".
    TTyxMainForm &infoForm()
    {
        TTyxMainForm &main = shownForm();
        runningCommand.autoAcceptOn = true;
        return main;
    }


    // Answers the next dialog: notes what it shows, runs edit on it, and
    // closes it with OK or "Afbryd".
    void answerPoint(bool ok, std::function<void(TredPunkt &)> edit = {})
    {
        dialogs.onModal([this, ok, edit](QDialog &dialog) {
            auto *point = qobject_cast<TredPunkt *>(&dialog);
            EXPECT_NE(point, nullptr);
            if (!point)
                return int(QDialog::Rejected);
            shown << "punkt " + point->pktnrEdit->text() + " " + point->runningEdit->text();
            EXPECT_TRUE(form->Shape1->isVisible());
            if (edit)
                edit(*point);
            (ok ? point->okButton : point->cancelButton)->click();
            return dialog.result();
        });
    }
    void answerText(bool ok, std::function<void(TredigerText &)> edit = {})
    {
        dialogs.onModal([this, ok, edit](QDialog &dialog) {
            auto *text = qobject_cast<TredigerText *>(&dialog);
            EXPECT_NE(text, nullptr);
            if (!text)
                return int(QDialog::Rejected);
            shown << "tekst " + text->textEdit->text();
            if (edit)
                edit(*text);
            (ok ? text->okButton : text->cancelButton)->click();
            return dialog.result();
        });
    }

    qeltest::ScriptedDialogs dialogs;
    QStringList shown;
};

TEST_F(InfoCommand, PointsUnderTheCursorAreOfferedOneAfterTheOtherThenTheText)
{
    infoForm();
    ASSERT_EQ(runningCommand.cmdState, idleState);
    answerPoint(true);
    answerPoint(true);
    answerText(true);
    click(pixel(100.0005, 200.0));
    EXPECT_EQ(shown, QStringList({"punkt 1 1", "punkt 2 2", "tekst Vej"}));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(form->Shape1->isVisible());
    // Nothing was changed.
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(dataChanged);
}

TEST_F(InfoCommand, CancellingThePointDialogSkipsTheNextPoint)
{
    infoForm();
    answerPoint(false);
    answerText(false);
    click(pixel(100.0005, 200.0));
    EXPECT_EQ(shown, QStringList({"punkt 1 1", "tekst Vej"}));
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(InfoCommand, AnEditedPointGoesBackAndThePeriodicTimerRedraws)
{
    infoForm();
    answerPoint(true, [](TredPunkt &dialog) {
        dialog.heightEdit->clear();
        QTest::keyClicks(dialog.heightEdit, "15.5");
        EXPECT_EQ(dialog.heightEdit->text(), "15.5");
        dialog.heightEdit->setModified(true);
        QTest::keyClicks(dialog.pktnrEdit, "0");
    });
    answerPoint(false);
    answerText(true, [](TredigerText &dialog) {
        dialog.textEdit->clear();
        QTest::keyClicks(dialog.textEdit, "Sti");
    });
    click(pixel(100.0005, 200.0));
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(pktFirst->pktnr, "10");
    EXPECT_NEAR(pktFirst->zp, 15.5, 1e-9);
    EXPECT_NEAR(pktFirst->xp, 100.0, 1e-9);
    EXPECT_EQ(pktFirst->next->pktnr, "2");
    EXPECT_EQ(txtFirst->txt, "Sti");
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, redrawPendingState);
    const int before = redraws();
    form->Timer2Timer();
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

// Each dialog that changed its object is one undo step under its own name;
// a dialog closed without a change leaves the levels alone.
TEST_F(InfoCommand, EachChangedObjectIsOneUndoStep)
{
    infoForm();
    const int levels = undoLevel;
    answerPoint(true, [](TredPunkt &dialog) { QTest::keyClicks(dialog.pktnrEdit, "0"); });
    answerPoint(true);
    answerText(true, [](TredigerText &dialog) { QTest::keyClicks(dialog.textEdit, "x"); });
    click(pixel(100.0005, 200.0));
    ASSERT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(undoLevel, levels + 2);
    EXPECT_EQ(undoFunktion[std::size_t(undoLevel - 1)], "Redigér punkt");
    EXPECT_EQ(undoFunktion[std::size_t(undoLevel)], "Redigér tekst");

    form->Timer2Timer();  // the redraw, back to the idle state
    answerPoint(false);
    answerText(true);
    click(pixel(100.0005, 200.0));
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(undoLevel, levels + 2) << "nothing changed";

    for (int undos = 0; undos < 2; ++undos)
        undoNewest([](const QString &) { return true; });
    EXPECT_EQ(pktFirst->pktnr, "1");
    EXPECT_EQ(txtFirst->txt, "Vej");
}

TEST_F(InfoCommand, TheCoordinateFieldsFollowTheAxisOrder)
{
    for (const char *order : {"NW", "EN"}) {
        SCOPED_TRACE(order);
        punkttype point;
        point.pktnr = QStringLiteral("7");
        point.pkode = QStringLiteral("K1.0");
        point.xp = -512.25;
        point.yp = 6100.5;
        point.zp = undefReal;
        axisOrder = QLatin1String(order);
        TredPunkt dialog(point);
        QString north, east, height;
        fmtKoord(north, point.yp, 1);
        fmtKoord(east, point.xp, 2);
        fmtKoord(height, point.zp, 3);
        const bool eastFirst = axisOrder == "EN";
        EXPECT_EQ(dialog.firstEdit->text(), eastFirst ? east : north);
        EXPECT_EQ(dialog.secondEdit->text(), eastFirst ? north : east);
        EXPECT_EQ(dialog.heightEdit->text(), height);
        // OK without a change gives the point back as it was; an undefined
        // height stays undefined.
        dialog.okButton->click();
        EXPECT_FALSE(dialog.changed());
        EXPECT_DOUBLE_EQ(dialog.point().xp, point.xp);
        EXPECT_DOUBLE_EQ(dialog.point().yp, point.yp);
        EXPECT_EQ(dialog.point().zp, undefReal);
    }
}

}  // namespace
