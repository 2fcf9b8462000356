// The snap-line question of one click: a segment taken ends it; a segment
// declined passes the question on to the next segment under the cursor,
// each asked once, whichever drawing command takes the click.

#include "support/commandmachinefixture.h"

#include "core/snapchoices.h"
#include "support/appendpoint.h"
#include "support/scripteddialogs.h"
#include "windows/snaplinewindow.h"
#include "windows/snappointwindow.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class SnapQuestionsPerClick : public qeltest::CommandMachineTest {
protected:
    // Answers up to three questions of the snap-line window, each with yes
    // or no, and counts them.
    static void answerSnapLine(qeltest::ScriptedDialogs &dialogs, bool yes, int &asked)
    {
        for (int i = 0; i < 3; ++i) {
            dialogs.onModal([yes, &asked](QDialog &dialog) {
                auto *window = qobject_cast<TaccSLFrm *>(&dialog);
                EXPECT_NE(window, nullptr) << "an unexpected window " << dialog.windowTitle().toStdString();
                ++asked;
                if (!window)
                    return int(QDialog::Rejected);
                (yes ? window->JaButton : window->NejButton)->click();
                return dialog.result();
            });
        }
    }
};

TEST_F(SnapQuestionsPerClick, EachSegmentUnderTheCursorIsAskedOnceUntilOneIsTaken)
{
    struct Case {
        const char *command;
        bool yes;
        bool onVertex;  // the click on the vertex 21
        int asked;      // questions of the click
    };
    const Case cases[] = {{"Punkt1", true, false, 1},  {"Punkt1", false, false, 2}, {"Linie1", true, false, 1},
                          {"Linie1", false, false, 2}, {"Punkt1", false, true, 2},  {"Linie1", false, true, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << (c.yes ? " Ja" : " Nej") << (c.onVertex ? " vertex" : ""));
        shownWithMargin();
        // A line 20-21-22 and a second line 30-31 lying along 20-21 and
        // ending at its vertex 21: a "Nej" to the first segment asked passes
        // the question on to the other one lying there, beside the vertex
        // and on it.
        struct Vertex {
            const char *nr, *kode;
            double x, y;
        };
        const Vertex vertices[] = {{"20", "K1.1", 160, 60}, {"21", "K1.1", 200, 60}, {"22", "K1.9", 200, 100},
                                   {"30", "K1.1", 170, 60}, {"31", "K1.9", 200, 60}};
        for (const Vertex &v : vertices)
            qeltest::appendPoint(QLatin1String(v.nr), QLatin1String(v.kode), v.x, v.y);
        form->redrawMap();
        snapPkts = false;
        snapLines = true;
        runningCommand.autoAcceptOn = false;
        const QPoint at = c.onVertex ? pixel(200, 60) : pixel(185, 60);
        start(c.command);
        int asked = 0;
        {
            qeltest::ScriptedDialogs dialogs;
            answerSnapLine(dialogs, c.yes, asked);
            QTest::mouseMove(&map(), at);
            click(at);
        }
        EXPECT_EQ(asked, c.asked);
        key(Qt::Key_Escape);
    }
}

// "Snap Punkt" where several points lie on one spot (the corners the
// triangles of a terrain share): "Nej" declines the spot, so the question
// moves on to the next point elsewhere under the cursor, or to none, not to
// each of the points lying there.
TEST_F(SnapQuestionsPerClick, NejToAPointDeclinesEveryPointOnTheSameSpot)
{
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another point beside the spot" : "only the spot");
        shownWithMargin();
        for (int i = 1; i <= 7; ++i)
            qeltest::appendPoint(QString::number(i), QStringLiteral("K1.0"), 200, 60);
        // Beside the spot, close enough to be under the cursor too.
        const double beside = 200.3;
        ASSERT_LE((pixel(beside, 60) - pixel(200, 60)).manhattanLength(), 2);
        if (another)
            qeltest::appendPoint(QStringLiteral("8"), QStringLiteral("K1.0"), beside, 60);
        form->redrawMap();
        snapPkts = true;
        snapLines = false;
        runningCommand.autoAcceptOn = false;
        const QPoint at = pixel(200, 60);
        start("Punkt1");
        QStringList asked;
        {
            qeltest::ScriptedDialogs dialogs;
            for (int i = 0; i < 9; ++i)
                dialogs.onModal([&asked](QDialog &dialog) {
                    auto *window = qobject_cast<TaccSPfrm *>(&dialog);
                    EXPECT_NE(window, nullptr) << "an unexpected window " << dialog.windowTitle().toStdString();
                    if (!window)
                        return int(QDialog::Rejected);
                    asked << window->Edit1->text();
                    window->NejButton->click();
                    return dialog.result();
                });
            QTest::mouseMove(&map(), at);
            click(at);
        }
        ASSERT_EQ(asked.size(), another ? 2 : 1) << asked.join(QLatin1Char(' ')).toStdString();
        if (another) {
            EXPECT_EQ(asked.last(), QStringLiteral("8"));
        }
        key(Qt::Key_Escape);
    }
}

}  // namespace
