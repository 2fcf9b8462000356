// The active group by dialog and by pick, and the box of typed size.

#include "commands/measurefixture.h"

#include "calc/typedbox.h"
#include "windows/getcoordform.h"
#include "mainwindow/mainstate.h"
#include "windows/selectgroupform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Covers how the active group is set, by dialog or by picking a point, and how a box of typed size
// gets its corners and its group. The groups given to the three points decide what is proposed:
// the next number is one above the highest in use. The dialog handlers are registered before the
// command starts, because the start opens the dialog. Box tests read the new points backwards from
// the end of the global list, where a placed box is added.
class ObjectGroupsAndBox : public qeltest::MeasureCommandTest {
protected:
    // Points 1 (group 0), 2 (group 2) and 3 (group 5).
    TTyxMainForm &groupsForm()
    {
        TTyxMainForm &main = measureForm(
            {pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 120), pointAt("3", "K1.0", 170, 140)});
        // Set after the load, since pkt looks the points up in the loaded list. Groups 1, 3 and 4
        // stay unused, so a proposal of 6 shows that gaps are not filled.
        pkt("2")->grp = 2;
        pkt("3")->grp = 5;
        return main;
    }

    // The box dialog answered: the proposals checked, the sizes typed.
    static void typeBoxSize(qeltest::ScriptedDialogs &dialogs, double proposedHeight, double proposedWidth,
                            const char *height, const char *width)
    {
        // Captures by value, because the handler runs during a later start, when the parameters of
        // this function are gone.
        dialogs.onModal([=](QDialog &dialog) {
            auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coords, nullptr);
            if (!coords)
                return int(QDialog::Rejected);
            EXPECT_EQ(coords->windowTitle(), QStringLiteral("Boks"));
            EXPECT_EQ(coords->Label3->text(), QStringLiteral("Højde"));
            EXPECT_EQ(coords->Label4->text(), QStringLiteral("Bredde"));
            EXPECT_DOUBLE_EQ(coords->Edit3->text().toDouble(), proposedHeight);
            EXPECT_DOUBLE_EQ(coords->Edit4->text().toDouble(), proposedWidth);
            // isHidden reports a field that was hidden itself, while isVisible would also be false
            // whenever the dialog is not on screen.
            EXPECT_TRUE(coords->Edit5->isHidden());
            coords->Edit3->setText(QString::fromLatin1(height));
            coords->Edit4->setText(QString::fromLatin1(width));
            return int(QDialog::Accepted);
        });
    }

    // Walks back from the last point and prepends, so the corners come out in drawing order. A
    // list that is too short gives fewer than count, so a caller that indexes them checks the size
    // first.
    static QList<QPointF> cornersAfter(const punkttype *last, int count)
    {
        QList<QPointF> corners;
        for (const punkttype *p = last; p && corners.size() < count; p = p->prev)
            corners.prepend({p->xp, p->yp});
        return corners;
    }
};

TEST_F(ObjectGroupsAndBox, AktivGruppeNamesTheActiveGroupAndProposesTheNext)
{
    groupsForm();
    aktGrp = 2;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TselGrpF *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->AntalLabel->text(), QStringLiteral("(Aktiv=2)"));
        // One above the highest group 5, not one above the active group 2.
        EXPECT_EQ(window->ComboBox1->currentText().trimmed(), QStringLiteral("6"));
        QStringList listed;
        for (int i = 0; i < window->ComboBox1->count(); ++i)
            listed << window->ComboBox1->itemText(i).trimmed();
        EXPECT_EQ(listed, QStringList({"0", "2", "5"}));
        return int(QDialog::Accepted);
    });
    start("Aktivgruppe1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(aktGrp, 6);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

// The command stays active after a pick, so each click replaces the active group, and group 0 can
// be picked as well. A right click ends it.
TEST_F(ObjectGroupsAndBox, AktivGruppeUdpegTakesThePickedPointsGroup)
{
    groupsForm();
    start("Aktivgruppeudpeg1");
    ASSERT_EQ(runningCommand.cmdState, activeGroupState);
    click(pixel(170, 140));
    EXPECT_EQ(aktGrp, 5);
    click(pixel(200, 80));
    EXPECT_EQ(aktGrp, 0);
    click(pixel(240, 120));
    EXPECT_EQ(aktGrp, 2);
    EXPECT_EQ(runningCommand.cmdState, activeGroupState);
    click(pixel(240, 120), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(ObjectGroupsAndBox, BoksBhPlacesRectanglesOfTheTypedSizeInNewGroups)
{
    groupsForm();
    qeltest::ScriptedDialogs dialogs;
    typeBoxSize(dialogs, 10, 10, "4", "6");
    start("Boksbh1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, boxPlaceState);
    EXPECT_EQ(form->Image1->PopupMenu, form->popups.PopupMenu2);

    const QPoint at = pixel(210, 60);
    // A pixel need not fall exactly on (210, 60), so the expected corner is converted back from
    // the pixel that is clicked.
    const QPointF corner = world(at);
    const int levels = undoLevel;
    click(at);
    EXPECT_EQ(undoLevel, levels + 1);
    // Axis order "NW": the width along the first axis, the height along the
    // second; closed on the first corner.
    const QList<QPointF> corners = cornersAfter(pktLast, 5);
    // With height 4 and width 6, a corner at (210, 60) gives (216, 60), (216, 64), (210, 64) and
    // the first corner again: five points for four corners.
    const QList<QPointF> expected = {corner, corner + QPointF(6, 0), corner + QPointF(6, 4), corner + QPointF(0, 4),
                                     corner};
    ASSERT_EQ(corners.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(corners[i].x(), expected[i].x(), 1e-6) << i;
        EXPECT_NEAR(corners[i].y(), expected[i].y(), 1e-6) << i;
    }
    EXPECT_EQ(pktLast->gkod, gkClosedEnd);
    // The box gets the next free group, 6 after 5, while the active group stays 0. The first box
    // then makes 6 the highest, so the second gets 7.
    EXPECT_EQ(pktLast->grp, 6);
    EXPECT_EQ(aktGrp, 0);

    // The next box: the next group.
    click(pixel(250, 60));
    EXPECT_EQ(pktLast->grp, 7);
    EXPECT_EQ(runningCommand.cmdState, boxPlaceState);

    // The sizes typed last are proposed again; a cancel starts nothing.
    form->Afbryd1Click();
    dialogs.onModal([](QDialog &dialog) {
        auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
        // The cast is tested first in the condition, so a wrong dialog fails here without being
        // read.
        EXPECT_TRUE(coords && coords->Edit3->text().toDouble() == 4 && coords->Edit4->text().toDouble() == 6);
        return int(QDialog::Rejected);
    });
    start("Boksbh1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(ObjectGroupsAndBox, TheBoxRunsTowardsDecreasingXInAxisOrderNE)
{
    groupsForm();
    // Width 10 runs from x 100 down to 90 and height 5 from y 200 up to 205.
    addTypedBox(QStringLiteral("NE"), 100, 200, 10, 10, 5);
    const QList<QPointF> corners = cornersAfter(pktLast, 5);
    EXPECT_EQ(corners, QList<QPointF>({{100, 200}, {90, 200}, {90, 205}, {100, 205}, {100, 200}}));
    EXPECT_EQ(pktLast->zp, 10);
    // A flat box is none.
    const int points = numPkt;
    // With width 0 the call must add no points at all, although the height is still 5.
    addTypedBox(QStringLiteral("NW"), 100, 200, 10, 0, 5);
    EXPECT_EQ(numPkt, points);
}

}  // namespace
