// "Pa&rametrisk objekt" driven through its dialog and clicks on a small
// map: the torus spring fetched from its ".frm" file with "Hent" and placed
// by a click as one new group and one undo step; a refused definition
// shows its message and appends nothing; "&Luk" ends the command.

#include "commands/measurefixture.h"

#include "windows/parametricform.h"
#include "core/records.h"
#include "mainwindow/mainstate.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <set>

namespace {

// The dialog runs inside start(), so each test queues its handler first; the click that follows on
// the map does the building, and a faulty definition is refused only there.
class ParametricCommand : public qeltest::MeasureCommandTest {
protected:
    TTyxMainForm &parametricForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.0", 170, 140)});
        // The highest group in use is 4, so a new object must get group 5.
        pkt("1")->grp = 4;
        // The current code supplies the part before the digit in the codes of the new points.
        aktKode = QStringLiteral("P3");
        return main;
    }

    // The points after point 1.
    static std::vector<const punkttype *> parametricNewPoints()
    {
        std::vector<const punkttype *> points;
        // Points marked as deleted are passed over, so an undone object counts as gone even if its
        // records stay in the list. The pointers lead into the live list and hold only until it
        // changes.
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0 && p->pktnr != QLatin1String("1"))
                points.push_back(p);
        return points;
    }
};

TEST_F(ParametricCommand, TheTorusSpringFetchedFromItsFileIsPlacedAtTheClickAsOneGroup)
{
    parametricForm();
    defaultZ = 100;
    QTemporaryDir dir;
    const QString frm = dir.filePath(QStringLiteral("fjeder.frm"));
    // The title comes first, then the expressions for x, y and z, then the name, start, end and
    // step of each variable. From 0 to 6.28 in steps of 0.314 there are 21 values.
    ASSERT_TRUE(platform::writeTextLines(
        frm, {QStringLiteral("Torus-fjeder"), QStringLiteral("(1 - 0.5 * cos(v)) * cos(u)"),
              QStringLiteral("(1 - 0.5 * cos(v)) * sin(u)"), QStringLiteral("0.5 * (sin(v) + 1.5 * u / 3.14)"),
              QStringLiteral("u"), QStringLiteral("0"), QStringLiteral("6.28"), QStringLiteral("0.314"),
              QStringLiteral("v"), QStringLiteral("0"), QStringLiteral("6.28"), QStringLiteral("0.314"),
              QStringLiteral("0")}));

    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([&dialogs, &frm](QDialog &dialog) {
        auto *window = dynamic_cast<TCalcExp *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Parametrisk objekt"));
        // The title is emptied and another type chosen, so the checks after "Hent" pass only if
        // the file set both.
        window->Edit1->clear();
        window->typeButtons[2]->setChecked(true);
        // The file dialog opens from within this dialog, so its answer is queued right before the
        // button that needs it.
        dialogs.answerFiles({frm});
        QTest::mouseClick(window->Button1, Qt::LeftButton);  // "Hent"
        EXPECT_EQ(window->Edit1->text(), QStringLiteral("Torus-fjeder"));
        EXPECT_TRUE(window->typeButtons[0]->isChecked());
        // "Gem" adds the extension to a name given without one.
        dialogs.answerFiles({QFileInfo(frm).dir().filePath(QStringLiteral("kopi"))});
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        return qeltest::pressButton(dialog, window->CalcBtn);
    });
    start("Parametriskobjekt1");
    EXPECT_TRUE(dialogs.allAnswered());
    QStringList saved;
    ASSERT_TRUE(platform::readTextLines(dir.filePath(QStringLiteral("kopi.frm")), saved));
    // The copy has as many lines as the file that was read.
    EXPECT_EQ(saved.size(), 13);
    EXPECT_EQ(saved.value(0), QStringLiteral("Torus-fjeder"));
    ASSERT_EQ(runningCommand.cmdState, placeResultState);
    EXPECT_EQ(runningCommand.cmdSubState, placeResultSub::place);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg placering"));

    const int levels = undoLevel;
    const QPoint at = pixel(200, 100);
    // Pixels are whole numbers, so the expected place is worked out back from the pixel and not
    // taken as (200, 100).
    const QPointF place = world(at);
    click(at);
    const auto made = parametricNewPoints();
    // Each of the 21 * 21 pairs of u and v gives a cell of five points, 2205 in all; the digits 1
    // and 8 mark the start and the closing point of the first cell.
    ASSERT_EQ(made.size(), std::size_t(21 * 21 * 5));
    EXPECT_EQ(made[0]->pkode, QStringLiteral("P3.1"));
    EXPECT_EQ(made[4]->pkode, QStringLiteral("P3.8"));
    EXPECT_NEAR(made[0]->xp, place.x() + 0.5, 1e-9);  // P(0, 0) = (0.5, 0, 0)
    EXPECT_NEAR(made[0]->yp, place.y(), 1e-9);
    // The z expression gives 0 at u = v = 0, so what remains is the default height.
    EXPECT_NEAR(made[0]->zp, 100, 1e-9);
    std::set<QString> numbers;
    for (const punkttype *p : made) {
        EXPECT_EQ(p->grp, 5);
        numbers.insert(p->pktnr);
    }
    // A set drops duplicates, so equal sizes mean that no number was given twice.
    EXPECT_EQ(numbers.size(), made.size());
    // The new group belongs to the object alone and does not stay behind as the current group.
    EXPECT_EQ(aktGrp, 0);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, placeResultState);  // every click places another

    undoOnce();
    EXPECT_TRUE(parametricNewPoints().empty());
}

TEST_F(ParametricCommand, TooManyCellsNameTheStepFieldAndTheLeastStepItTakes)
{
    parametricForm();
    const QString refusal = QStringLiteral("Variable delta for u: Der skal indtastes et tal på mindst 0.00132 - "
                                           "Prøv igen! (et objekt må højst have 100000 celler)");
    // The first line is the step of u, the second that of v. Both values of u are too small and
    // must lead to the same advice.
    for (const char *steps : {"0.0001\n0.314", "0.001\n0.314"}) {
        SCOPED_TRACE(steps);
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([steps](QDialog &dialog) {
            auto *window = dynamic_cast<TCalcExp *>(&dialog);
            if (!window)
                return int(QDialog::Rejected);
            window->ValuesDelta->setPlainText(QString::fromLatin1(steps));
            return qeltest::pressButton(dialog, window->CalcBtn);
        });
        start("Parametriskobjekt1");
        // The dialog accepts the definition as it stands; the cells are counted at the click.
        ASSERT_EQ(runningCommand.cmdState, placeResultState);
        const int levels = undoLevel;
        dialogs.answerMessage(QMessageBox::Ok);
        click(pixel(200, 100));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, refusal);
        EXPECT_TRUE(parametricNewPoints().empty());
        // A refused object must not leave an empty undo step either.
        EXPECT_EQ(undoLevel, levels);
    }
}

TEST_F(ParametricCommand, ARefusedDefinitionShowsItsMessageAndLukEndsTheCommand)
{
    parametricForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TCalcExp *>(&dialog);
        if (!window)
            return int(QDialog::Rejected);
        // The step of u is usable and that of v is 0, so the message has to name v.
        window->ValuesDelta->setPlainText(QStringLiteral("0.314\n0"));
        return qeltest::pressButton(dialog, window->CalcBtn);
    });
    start("Parametriskobjekt1");
    ASSERT_EQ(runningCommand.cmdState, placeResultState);
    const int levels = undoLevel;
    dialogs.answerMessage(QMessageBox::Ok);
    click(pixel(200, 100));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Variable delta for v: Der skal indtastes et tal større end 0 - Prøv igen!"));
    EXPECT_TRUE(parametricNewPoints().empty());
    EXPECT_EQ(undoLevel, levels);

    // The dialog opens again with the definition used last; "&Luk" ends.
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TCalcExp *>(&dialog);
        if (!window)
            return int(QDialog::Rejected);
        // The definition was refused at the click, yet the dialog still brings it back, so it can
        // be corrected without typing it all again.
        EXPECT_EQ(window->ValuesDelta->toPlainText(), QStringLiteral("0.314\n0"));
        return qeltest::pressButton(dialog, window->Button3);
    });
    start("Parametriskobjekt1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
