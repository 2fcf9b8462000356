#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "engine/finding.h"
#include "windows/findform.h"
#include "support/inputanswers.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

// The fixture's points, internal positions (xp, yp): 1 at (200, 100), 2 at
// (200, 110), 3 at (230, 110).
class FindCommands : public qeltest::CommandMachineTest {
protected:
    static QPointF viewCentre()
    {
        const view_type &v = curView();
        return {(v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2};
    }
    void trigger(const char *item) { form->menus.item(QLatin1String(item))->trigger(); }
    static void expectCentredOn(double x, double y)
    {
        EXPECT_NEAR(viewCentre().x(), x, 1e-6);
        EXPECT_NEAR(viewCentre().y(), y, 1e-6);
    }
};

TEST_F(FindCommands, StepThroughTheSelectedPoints)
{
    shownForm();
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        setSelected(*p, true);
    const double xs[] = {200, 200, 230}, ys[] = {100, 110, 110};
    struct Step {
        const char *item;
        int shown;  // 1 to 3
        const char *message;
    } steps[] = {
        {"N1valgte1", 1, nullptr},        {"Nste1", 2, nullptr}, {"Nste1", 3, nullptr},
        {"Nste1", 3, "Sidst valgte punkt !"}, {"Sidstevalgte1", 3, nullptr}, {"Sidste1", 2, nullptr},
        {"Sidste1", 1, nullptr},          {"Sidste1", 1, "Først valgte punkt !"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.item);
        const qsizetype before = errWinShownMessages().size();
        trigger(s.item);
        EXPECT_EQ(runningCommand.selNavIdx, s.shown);
        expectCentredOn(xs[s.shown - 1], ys[s.shown - 1]);
        const QStringList after = errWinShownMessages().mid(before);
        EXPECT_EQ(after, s.message ? QStringList{QString::fromUtf8(s.message)} : QStringList{});
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }

    select_all(false);
    trigger("N1valgte1");
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Der er ikke valgt punkter !"));
}

TEST_F(FindCommands, FindPunktListsTheNumbersAndShowsThePoint)
{
    TTyxMainForm &main = shownForm();
    trigger("Findpunkt1");
    EXPECT_EQ(runningCommand.act_funktion, QStringLiteral("Find Punkt"));
    TFindForm &find = *main.findChild<TFindForm *>();
    ASSERT_TRUE(find.isVisible());
    EXPECT_EQ(find.listedNumbers(), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(find.OKButton->isEnabled());

    // Zoomed in away from point 2: "Vis" keeps the zoom and brings the
    // point to the middle, it does not fit the map to the data.
    curView() = view_type{220.0, 95.0, 240.0, 105.0, 0.0};
    updateView();
    main.redrawMap();
    const double width = curView().xmax - curView().xmin, height = curView().ymax - curView().ymin;
    QTest::keyClicks(find.Edit1, QStringLiteral("2"));
    EXPECT_TRUE(find.OKButton->isEnabled());
    EXPECT_EQ(find.ListBox1->currentIndex().row(), 1);
    find.OKButton->click();
    expectCentredOn(200, 110);
    EXPECT_TRUE(main.kShape1->isVisible());
    EXPECT_EQ(main.kShape1->toolTip(), QStringLiteral("2"));
    EXPECT_EQ(runningCommand.cmdState, redrawPendingState);
    main.Timer2Timer();  // the pending redraw
    EXPECT_EQ(runningCommand.cmdState, idleState);
    expectCentredOn(200, 110);
    EXPECT_NEAR(curView().xmax - curView().xmin, width, 1e-9);
    EXPECT_NEAR(curView().ymax - curView().ymin, height, 1e-9);
    // The marker sits on the point after the redraw.
    int px = 0, py = 0;
    worldToScreen(200, 110, px, py);
    EXPECT_EQ(main.kShape1->geometry().center(), main.Image1->mapTo(&main, QPoint(px, py)));

    // No second point 2: "Find næste" says so and the marker goes.
    trigger("Findnste1");
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Punktnr. ikke fundet i data !"));
    EXPECT_FALSE(main.kShape1->isVisible());

    // A click in the list takes its entry; "&Luk" closes.
    find.ListBox1->setCurrentIndex(find.ListBox1->model()->index(2, 0));
    QTest::mouseClick(find.ListBox1->viewport(), Qt::LeftButton, {},
                      find.ListBox1->visualRect(find.ListBox1->currentIndex()).center());
    EXPECT_EQ(find.Edit1->text(), QStringLiteral("3"));
    find.CancelButton->click();
    EXPECT_FALSE(find.isVisible());
}

TEST_F(FindCommands, FindTekstAsksForTheTextAndSaysWhenThereIsNone)
{
    shownForm();
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("Vej"));
    trigger("Findtekst1");
    expectCentredOn(215, 105);
    EXPECT_TRUE(errWinShownMessages().isEmpty());

    qeltest::answerInputWindow(dialogs, QStringLiteral("Sti"));
    trigger("Findtekst1");
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Tekst ikke fundet i data !")});
    expectCentredOn(215, 105);

    // Without texts: the message and no question.
    clearTxtList();
    trigger("Findtekst1");
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Ingen tekster !"));
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
