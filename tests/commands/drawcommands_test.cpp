#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "commands/drawing/drawcommands.h"
#include "commands/drawing/drawstate.h"
#include "core/confirmwindows.h"
#include "core/snapchoices.h"
#include "core/snapnumberedit.h"
#include "engine/coordtexts.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"
#include "support/scripteddialogs.h"
#include "windows/snaplinewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <cmath>
#include <vector>

namespace {

struct AddedVertex {
    QString pktnr, pkode;
    double x, y;
    bool orto;
};

class DrawCommands : public qeltest::CommandMachineTest {
protected:
    TTyxMainForm &drawingForm()
    {
        TTyxMainForm &main = shownForm();
        // Free clicks: nothing to snap to unless a case asks for it.
        snapPkts = false;
        snapLines = false;
        runningCommand.autoAcceptOn = true;
        originalCount = countAll();
        return main;
    }

    static int countAll()
    {
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            ++n;
        return n;
    }

    // The live points added since the form was made, in list order.
    std::vector<AddedVertex> added() const
    {
        std::vector<AddedVertex> points;
        int k = 0;
        for (const punkttype *p = pktFirst; p; p = p->next, ++k)
            if (k >= originalCount && p->slettet == 0)
                points.push_back({p->pktnr, p->pkode, p->xp, p->yp, p->orto});
        return points;
    }

    static QStringList codes(const std::vector<AddedVertex> &points)
    {
        QStringList list;
        for (const AddedVertex &p : points)
            list << p.pkode;
        return list;
    }

    void start(const char *item) { form->menus.item(QLatin1String(item))->trigger(); }

    // Clicks at (x, y) of the map, the mouse moved there first as a user's is.
    void clickAt(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseMove(&map(), at);
        click(at, Qt::LeftButton, modifiers);
    }

    static void expectAt(const AddedVertex &p, QPointF want)
    {
        EXPECT_NEAR(p.x, want.x(), 1e-6) << p.pktnr.toStdString();
        EXPECT_NEAR(p.y, want.y(), 1e-6) << p.pktnr.toStdString();
    }

    int originalCount = 0;
};

const QPoint a(200, 200), b(300, 200), c(300, 300), d(200, 300), e(250, 400);

TEST_F(DrawCommands, ALineTakesTwoClicksWithTheActiveCodeAndFollowingNumbers)
{
    TTyxMainForm &main = drawingForm();
    const int levels = undoLevel;
    start("Linie1");
    EXPECT_EQ(runningCommand.cmdState, drawState);
    EXPECT_EQ(runningCommand.new_type, kindLine);
    EXPECT_EQ(main.statusPanelText(1).trimmed(), "Udpeg 1. punkt");

    clickAt(a);
    EXPECT_TRUE(runningCommand.drawingOpen);
    EXPECT_EQ(main.statusPanelText(1), " 2. pkt (Afbryd med højreklik)");
    // The first vertex is data at once, with the ordinary digit.
    ASSERT_EQ(added().size(), 1u);
    EXPECT_EQ(added()[0].pkode, "K1.1");

    clickAt(b);
    const std::vector<AddedVertex> points = added();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(codes(points), QStringList({"K1.1", "K1.9"}));
    EXPECT_EQ(points[0].pktnr, "4");
    EXPECT_EQ(points[1].pktnr, "5");
    expectAt(points[0], world(a));
    expectAt(points[1], world(b));
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(numWork, 0);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, drawState);  // ready for the next line
    EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. punkt");
    EXPECT_EQ(undoLevel, levels + 1);

    // "&Undo" takes the line back whole.
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        qobject_cast<TacceptForm *>(&dialog)->JaButton->click();
        return dialog.result();
    });
    main.menus.item("Undo1")->trigger();
    EXPECT_TRUE(added().empty());
    EXPECT_EQ(undoLevel, levels);
}

TEST_F(DrawCommands, EachKindGetsItsGeometryCodes)
{
    struct Case {
        const char *item;
        std::vector<QPoint> clicks;
        bool endWithEsc;
        QStringList codes;
        std::vector<int> clickOfPoint;  // which click each point lies on
        QStringList numbers;
    };
    const Case cases[] = {
        {"Punkt1", {a, b, c}, false, {"K1.0", "K1.0", "K1.0"}, {0, 1, 2}, {"4", "5", "6"}},
        {"Spline1", {a, b, c}, true, {"K1.2", "K1.2", "K1.9"}, {0, 1, 2}, {"4", "5", "6"}},
        {"Cirkel1", {a, b, c}, false, {"K1.3", "K1.3", "K1.8"}, {0, 1, 2}, {"4", "5", "6"}},
        {"Bue1", {a, b, c}, false, {"K1.3", "K1.3", "K1.9"}, {0, 1, 2}, {"4", "5", "6"}},
        {"Linieflge1", {a, b, c}, true, {"K1.1", "K1.1", "K1.9"}, {0, 1, 2}, {"4", "5", "6"}},
        // Five clicks and Esc: six points, the last a copy of the first.
        {"Flade1", {a, b, c, d, e}, true, {"K1.1", "K1.1", "K1.1", "K1.1", "K1.1", "K1.8"}, {0, 1, 2, 3, 4, 0},
         {"4", "5", "6", "7", "8", "4"}},
        // Four clicks: three two-point lines sharing their numbers.
        {"Linieflgedelt1", {a, b, c, d}, true, {"K1.1", "K1.9", "K1.1", "K1.9", "K1.1", "K1.9"}, {0, 1, 1, 2, 2, 3},
         {"4", "5", "5", "6", "6", "7"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.item);
        drawingForm();
        start(k.item);
        for (const QPoint &at : k.clicks)
            clickAt(at);
        if (k.endWithEsc)
            key(Qt::Key_Escape);
        const std::vector<AddedVertex> points = added();
        EXPECT_EQ(codes(points), k.codes);
        ASSERT_EQ(points.size(), k.clickOfPoint.size());
        for (size_t i = 0; i < points.size(); ++i) {
            expectAt(points[i], world(k.clicks[size_t(k.clickOfPoint[i])]));
            EXPECT_EQ(points[i].pktnr, k.numbers[int(i)]);
        }
        EXPECT_FALSE(runningCommand.drawingOpen);
        EXPECT_EQ(numWork, 0);
        form.reset();
        resetObjectLists();
    }
}

TEST_F(DrawCommands, LonePointsPromptTheFirstPickAndARightClickEnds)
{
    TTyxMainForm &main = drawingForm();
    key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(runningCommand.cmdState, drawState);
    EXPECT_EQ(runningCommand.new_type, kindPoint);
    const QImage before = map().picture().copy(QRect(a - QPoint(6, 6), QSize(13, 13)));
    clickAt(a);
    // The point is drawn at once, without a redraw.
    EXPECT_NE(map().picture().copy(QRect(a - QPoint(6, 6), QSize(13, 13))), before);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(main.statusPanelText(1), " 1. pkt (Afbryd med højreklik)");
    click(b, Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(added().size(), 1u);
}

TEST_F(DrawCommands, AnArrowGetsItsHeadAndARotatedPointItsRotation)
{
    drawingForm();
    start("Pil1");
    clickAt(a);
    clickAt(b);
    std::vector<AddedVertex> points = added();
    ASSERT_GE(points.size(), 5u);
    EXPECT_EQ(codes(points).mid(0, 2), QStringList({"K1.1", "K1.9"}));
    for (size_t i = 2; i < points.size(); ++i)
        EXPECT_TRUE(points[i].orto) << i;

    start("Punktroteret1");
    EXPECT_EQ(form->statusPanelText(1), " Udpeg placering");
    const size_t before = added().size();
    clickAt(c);
    EXPECT_EQ(added().size(), before);  // nothing until the direction is given
    clickAt(QPoint(c.x() + 100, c.y() + 100));
    points = added();
    ASSERT_EQ(points.size(), before + 1);
    EXPECT_EQ(points.back().pkode, "K1.0");
    expectAt(points.back(), world(c));
    EXPECT_EQ(pktLast->iRot, 3150);  // a diagonal reads upright at 315 degrees

    // A direction pick on the placement keeps the rotation.
    clickAt(d);
    clickAt(d);
    EXPECT_EQ(pktLast->iRot, 3150);
    expectAt(added().back(), world(d));
}

TEST_F(DrawCommands, EscAndRightClickEndAnObjectAsTheyShould)
{
    struct Case {
        const char *item;
        int clicks;
        size_t left;  // points left after Esc
    };
    const Case cases[] = {
        {"Linie1", 1, 0},   // a lone first vertex goes
        {"Cirkel1", 2, 0},  // two vertices of a circle go
        {"Bue1", 2, 0},
        {"Flade1", 2, 0},
        {"Flade1", 3, 4},   // a triangle closed with the first vertex
        {"Linieflge1", 2, 2},
    };
    const QPoint at[] = {a, b, c};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.item << " " << k.clicks);
        drawingForm();
        start(k.item);
        for (int i = 0; i < k.clicks; ++i)
            clickAt(at[i]);
        // A right click with a vertex does not end the object.
        click(d, Qt::RightButton);
        closeMenus(form->popups);
        EXPECT_EQ(runningCommand.cmdState, drawState);
        EXPECT_EQ(numWork, k.clicks);
        key(Qt::Key_Escape);
        EXPECT_EQ(added().size(), k.left);
        EXPECT_EQ(runningCommand.cmdState, drawState);
        EXPECT_FALSE(runningCommand.drawingOpen);
        form.reset();
        resetObjectLists();
    }
    // Esc before any vertex: back to the idle state.
    drawingForm();
    start("Linie1");
    key(Qt::Key_Escape);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(DrawCommands, SletSidsteTakesBackTheLastVertex)
{
    struct Case {
        const char *item;
        int clicks;
        QStringList afterEsc;
    };
    const Case cases[] = {
        // Three clicks, one taken back, one more, Esc.
        {"Linieflge1", 3, {"K1.1", "K1.1", "K1.9"}},
        {"Flade1", 3, {"K1.1", "K1.1", "K1.1", "K1.8"}},
        // The leg's end at the taken-back vertex goes with it.
        {"Linieflgedelt1", 3, {"K1.1", "K1.9", "K1.1", "K1.9"}},
        // Circles keep their vertices.
        {"Cirkel1", 2, {}},
    };
    const QPoint at[] = {a, b, c};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.item);
        drawingForm();
        start(k.item);
        for (int i = 0; i < k.clicks; ++i)
            clickAt(at[i]);
        const size_t before = added().size();
        key(Qt::Key_S);
        if (k.afterEsc.isEmpty()) {
            EXPECT_EQ(added().size(), before);
            EXPECT_EQ(numWork, k.clicks);
        } else {
            EXPECT_EQ(numWork, k.clicks - 1);
            EXPECT_EQ(band().anchorPx, b);  // the band starts at the vertex before
            clickAt(d);
            key(Qt::Key_Escape);
            EXPECT_EQ(codes(added()), k.afterEsc);
        }
        runningCommand.drawingOpen = false;
        form.reset();
        resetObjectLists();
    }
    // The one vertex of an object goes with it, and the object is closed.
    drawingForm();
    start("Spline1");
    clickAt(a);
    ASSERT_TRUE(runningCommand.drawingOpen);
    key(Qt::Key_S);
    EXPECT_TRUE(added().empty());
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(numWork, 0);
}

TEST_F(DrawCommands, ANewVertexOnALineGoesAfterThePickedVertexAndReturnsToThePick)
{
    TTyxMainForm &main = drawingForm();
    // As the line pick leaves it: after vertex 2 of the line 2-3, with the
    // line's code active and the surveyor's saved.
    punkttype *two = pktFirst->next;
    aktKode = QStringLiteral("K1");
    DrawState &draft = *drawDraftOf(main.commandTable);
    draft.save_obj = QStringLiteral("K7");
    draft.insLink = two;
    draft.poi_kod = draft.end_kod = QStringLiteral("1");
    draft.new_max = 1;
    runningCommand.new_type = kindVertexOnLine;
    main.setState(drawState, noSubState);
    clickAt(c);
    ASSERT_EQ(two->next->pkode, "K1.1");
    EXPECT_EQ(two->next->pktnr, "3.1");  // after 2 comes 3, which is taken
    EXPECT_EQ(two->next->next->pktnr, "3");
    expectAt(AddedVertex{two->next->pktnr, two->next->pkode, two->next->xp, two->next->yp, false}, world(c));
    EXPECT_EQ(aktKode, "K7");
    EXPECT_EQ(runningCommand.cmdState, vertexOnLineState);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(main.statusPanelText(1), " Udpeg Før-punkt/Linie");
}

TEST_F(DrawCommands, AStarterIsRefusedWhileAnObjectIsOpen)
{
    TTyxMainForm &main = drawingForm();
    start("Linie1");
    clickAt(a);
    resetErrorWindow();
    start("Flade1");
    EXPECT_EQ(runningCommand.new_type, kindLine);
    EXPECT_TRUE(runningCommand.drawingOpen);
    EXPECT_EQ(errWinShownMessages().value(0), "Advarsel: Afbryd først [Linje] funktion");
    clickAt(b);
    EXPECT_EQ(codes(added()), QStringList({"K1.1", "K1.9"}));
    Q_UNUSED(main);
}

TEST_F(DrawCommands, CtrlAlignsEachAxisWithinFortyPixels)
{
    drawingForm();
    start("Linieflge1");
    clickAt(a);
    // 39 pixels off in x aligns x; 40 off in y does not align y.
    clickAt(QPoint(a.x() + 39, a.y() + 140), Qt::ControlModifier);
    clickAt(QPoint(a.x() + 40 + 39, a.y() + 140 + 39), Qt::ControlModifier);
    key(Qt::Key_Escape);
    const std::vector<AddedVertex> points = added();
    ASSERT_EQ(points.size(), 3u);
    expectAt(points[1], world(QPoint(a.x(), a.y() + 140)));
    expectAt(points[2], world(QPoint(a.x() + 79, a.y() + 140)));
}

TEST_F(DrawCommands, TheRightAngleLockSquaresEachLeg)
{
    drawingForm();
    runningCommand.retVinkel = true;
    start("Flade1");
    clickAt(a);
    clickAt(b);
    // Off the perpendicular through b: moved onto it, at its distance from
    // the line a-b.
    // Moving there first shows the leg's length as the prompt.
    const QPointF wa = world(a), wb = world(b), click3 = world(QPoint(330, 290));
    QTest::mouseMove(&map(), QPoint(330, 290));
    EXPECT_EQ(form->statusPanelText(1),
              QStringLiteral(" Længde  = ") + QString::asprintf("%11.3f", std::abs(click3.y() - wa.y())));
    clickAt(QPoint(330, 290));
    clickAt(QPoint(190, 310));
    const std::vector<AddedVertex> points = added();
    ASSERT_EQ(points.size(), 4u);
    const double legX = wb.x() - wa.x(), legY = wb.y() - wa.y();
    const double dot = (points[2].x - wb.x()) * legX + (points[2].y - wb.y()) * legY;
    EXPECT_NEAR(dot, 0, 1e-6);
    EXPECT_NEAR(std::hypot(points[2].x - wb.x(), points[2].y - wb.y()), std::abs(click3.y() - wa.y()), 1e-6);
    // The next leg is square to the one before.
    const double dot2 = (points[3].x - points[2].x) * (points[2].x - points[1].x) +
                        (points[3].y - points[2].y) * (points[2].y - points[1].y);
    EXPECT_NEAR(dot2, 0, 1e-6);
    EXPECT_TRUE(runningCommand.drawingOpen);  // the object stays open under the lock
}

TEST_F(DrawCommands, ASnappedFirstVertexTakesTheSnappedNumberAndGivesTheLockItsReference)
{
    TTyxMainForm &main = drawingForm();
    snapPkts = true;
    snapSamePktnr = true;
    runningCommand.retVinkel = true;
    // Point 3 ends the line 2-3.
    const punkttype *three = pktFirst->next->next;
    int px = 0, py = 0;
    worldToScreen(three->xp, three->yp, px, py);
    start("Linie1");
    clickAt(QPoint(px + 1, py));
    EXPECT_TRUE(drawDraftOf(main.commandTable)->lockRefSet);
    ASSERT_EQ(added().size(), 1u);
    EXPECT_EQ(added()[0].pktnr, "3");
    EXPECT_DOUBLE_EQ(added()[0].x, three->xp);
    EXPECT_DOUBLE_EQ(added()[0].y, three->yp);
    snapPkts = false;
    clickAt(QPoint(px + 80, py + 60));
    const std::vector<AddedVertex> points = added();
    ASSERT_EQ(points.size(), 2u);
    // Square to the line 2-3.
    const punkttype *two = pktFirst->next;
    const double dot = (points[1].x - three->xp) * (three->xp - two->xp) + (points[1].y - three->yp) * (three->yp - two->yp);
    EXPECT_NEAR(dot, 0, 1e-6);
}

TEST_F(DrawCommands, APointSnappedToALineWithADirectionTurnsItsSymbolAlong)
{
    drawingForm();
    snapLines = true;
    runningCommand.autoAcceptOn = false;
    // The middle of the line 2-3.
    const punkttype *two = pktFirst->next;
    const punkttype *three = two->next;
    int px = 0, py = 0;
    worldToScreen((two->xp + three->xp) / 2, (two->yp + three->yp) / 2, px, py);
    start("Punkt1");
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TaccSLFrm *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        window->SnapVinkelBox->setChecked(true);
        window->Edit3->setText("30");
        window->JaButton->click();
        return dialog.result();
    });
    clickAt(QPoint(px, py));
    ASSERT_TRUE(dialogs.allAnswered());
    // 30 degrees in tenths, turned half round.
    EXPECT_EQ(pktLast->iRot, 2100);
    EXPECT_EQ(curIRot, 2100);
}

TEST_F(DrawCommands, AFreeClickTakesTheTerrainHeightUnderSnapDtm)
{
    drawingForm();
    // A selected triangle on the plane z = 100 + x / 10 about the click.
    const QPoint at(600, 300);
    const QPointF w = world(at);
    auto plane = [](double x) { return 100.0 + x / 10.0; };
    const double x1 = w.x() - 50, x2 = w.x() + 50;
    addTriangle(x1, w.y() - 50, plane(x1), x2, w.y() - 50, plane(x2), w.x(), w.y() + 50, plane(w.x()));
    setSelected(*pktLast, true);
    defaultZ = 7.0;
    for (const bool dtm : {false, true}) {
        SCOPED_TRACE(dtm ? "Snap DTM" : "active height");
        snapDTM = dtm;
        start("Punkt1");
        // A move away first: a move onto where the mouse is sends no event.
        QTest::mouseMove(&map(), at + QPoint(5, 0));
        QTest::mouseMove(&map(), at);
        // The readout shows the same height the click takes.
        QString shown;
        fmtKoord(shown, dtm ? plane(w.x()) : 7.0, 3);
        EXPECT_TRUE(form->statusPanelText(2).contains(QStringLiteral(" , ") + shown + QStringLiteral("]")))
            << form->statusPanelText(2).toStdString();
        click(at);
        EXPECT_NEAR(pktLast->zp, dtm ? plane(w.x()) : 7.0, 1e-6);
        form->InfoState();
    }
}

}  // namespace
