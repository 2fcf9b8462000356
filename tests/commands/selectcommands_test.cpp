#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "core/colors.h"
#include "windows/selectmethodwindow.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QRadioButton>

namespace {

// The fixture's file, internal positions (xp, yp): lone point 1 at
// (200, 100), the line 2 (200, 110) to 3 (230, 110), and a text at
// (215, 105).
class SelectCommands : public qeltest::CommandMachineTest {
protected:
    // The window "Udvælg-metode" of "Vælg i vindue".
    TudvalgMetodeF *methodWindow() const { return form->findChild<TudvalgMetodeF *>(); }
    // The window, with the data away from the map's edges.
    static punkttype *point(const char *pktnr)
    {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->pktnr == QLatin1String(pktnr))
                return p;
        return nullptr;
    }
    // The window around (x, y), d pixels each way, picked by two clicks.
    void pickWindowAround(double x, double y, int d)
    {
        const QPoint at = pixel(x, y);
        click(at - QPoint(d, d));
        EXPECT_EQ(nextPick(), 2);
        click(at + QPoint(d, d));
    }
    QStringList selectedNumbers() const
    {
        QStringList numbers;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                numbers << p->pktnr;
        return numbers;
    }
    bool markedAt(const QPoint &at) const
    {
        const QRgb mark = getColor(selColor) | 0xFF000000u;
        return (form->Image1->picture().pixel(at - QPoint(pointSize, 0)) | 0xFF000000u) == mark;
    }
};

TEST_F(SelectCommands, VaelgIVindueTakesTwoClicksAndTheMethodOfItsWindow)
{
    TTyxMainForm &main = shownWithMargin();
    const QPoint lone = pixel(200, 100);
    EXPECT_FALSE(markedAt(lone));

    struct Case {
        const char *method;
        double x, y;
        QStringList selected;
    } cases[] = {
        {"Indenfor", 200, 110, {"2"}},
        {"Overlap", 200, 110, {"2", "3"}},
        {"HeltIndenfor", 200, 110, {}},  // the line reaches out of the window
        {"HeltIndenfor", 200, 100, {"1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        select_all(false);
        main.menus.item("Vlgivindue1")->trigger();
        EXPECT_EQ(runningCommand.cmdState, rectangleState);
        EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::selectWindow);
        EXPECT_EQ(runningCommand.act_funktion, "Vælg i vindue");
        EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. punkt ...");
        EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(7)));
        ASSERT_TRUE(methodWindow()->isVisible());
        methodWindow()->findChild<QRadioButton *>(c.method)->click();
        pickWindowAround(c.x, c.y, 5);
        EXPECT_EQ(selectedNumbers(), c.selected);
        EXPECT_EQ(numSel, c.selected.size());
        EXPECT_FALSE(methodWindow()->isVisible());
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }
    // The last window selected the lone point, and the redraw after it shows
    // the selection once, though "&Vis" is off.
    EXPECT_FALSE(showSelected);
    EXPECT_TRUE(markedAt(lone));
    main.redrawMap();
    EXPECT_FALSE(markedAt(lone));

    // The window shows the choice the options make.
    main.menus.item("Vlgivindue1")->trigger();
    EXPECT_TRUE(methodWindow()->HeltIndenfor->isChecked());
    EXPECT_FALSE(methodWindow()->Overlap->isChecked());
    // Corners on one pixel row select nothing and end the command.
    click(lone - QPoint(5, 0));
    click(lone + QPoint(5, 0));
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(SelectCommands, TheImmediateCommands)
{
    TTyxMainForm &main = shownWithMargin();
    const QPoint lone = pixel(200, 100);
    main.menus.item("Vlgalle1")->trigger();
    EXPECT_EQ(selectedNumbers(), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(markedAt(lone));  // "&Vis" is off: no redraw
    main.menus.item("Vis2")->trigger();
    EXPECT_TRUE(showSelected);
    EXPECT_TRUE(main.menus.item("Vis2")->isChecked());
    EXPECT_TRUE(markedAt(lone));

    main.menus.item("Fravlgalle1")->trigger();
    EXPECT_EQ(numSel, 0);
    EXPECT_FALSE(markedAt(lone));

    point("2")->selected = true;
    numSel = 1;
    main.menus.item("Invertrvalg1")->trigger();
    EXPECT_EQ(selectedNumbers(), QStringList({"1", "3"}));

    select_all(false);
    main.menus.item("Vlgivindueskrm1")->trigger();
    EXPECT_EQ(selectedNumbers(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(runningCommand.cmdState, idleState);

    // Double points: the question whether to clear, the window, the count.
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
    dialogs.answerMessage(QMessageBox::Ok);
    main.menus.item("Dobbeltpkt1")->trigger();
    EXPECT_EQ(runningCommand.act_funktion, "Vælg dobbeltpunkter");
    EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("I alt 0 valgte !"));
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
