// "Vælg objekt" (Ctrl+U) through the main window as a user gives it: the
// key, a click on the object, Enter in the point's accept window. The
// object's points join the selection, which keeps what it held.

#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "commandfacets/commandstates.h"
#include "core/colors.h"
#include "params/tyxpar.h"
#include "support/keyedwindows.h"

namespace qeltest {
namespace {

class SelectObjectPick : public CommandMachineTest {
protected:
    // Pixels of the selection colour in the shown map around a point.
    int selectionPixelsAt(QPoint at)
    {
        const QImage shown = map().picture().convertToFormat(QImage::Format_RGB32);
        const QRgb mark = getColor(selColor) | 0xFF000000u;
        int count = 0;
        for (int y = at.y() - pointSize - 1; y <= at.y() + pointSize + 1; ++y)
            for (int x = at.x() - pointSize - 1; x <= at.x() + pointSize + 1; ++x)
                count += shown.rect().contains(x, y) && (shown.pixel(x, y) | 0xFF000000u) == mark ? 1 : 0;
        return count;
    }

    static QStringList selectedNumbers()
    {
        QStringList numbers;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                numbers << p->pktnr;
        return numbers;
    }
};

TEST_F(SelectObjectPick, CtrlUClickAndEnterSelectTheObject)
{
    TTyxMainForm &main = shownWithMargin();
    // An earlier selection: the lone point 1.
    pktFirst->selected = true;
    ++numSel;
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget *keyboard = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
    QTest::keyClick(keyboard, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(runningCommand.cmdState, selectObjectState);
    EXPECT_EQ(runningCommand.act_funktion, QStringLiteral("Vælg objekt"));
    EXPECT_EQ(main.statusPanelText(1), QStringLiteral("Udpeg objekt"));
    {
        KeyedWindows keys({Qt::Key_Return});
        click(pixel(229, 110));  // beside vertex 3 of the line 2-3
        EXPECT_TRUE(keys.allTyped()) << "the point was offered for acceptance";
        ASSERT_EQ(keys.seen.size(), 1);
        EXPECT_TRUE(keys.seen[0].startsWith(QStringLiteral("Accepter Punkt"))) << keys.seen[0].toStdString();
    }
    EXPECT_EQ(selectedNumbers(), QStringList({"1", "2", "3"}));
    // With "&Vis" off the map shows what was chosen: the squares of the
    // selection, the earlier selection's too.
    ASSERT_FALSE(showSelected);
    for (const QPoint at : {pixel(200, 110), pixel(230, 110), pixel(200, 100)})
        EXPECT_GT(selectionPixelsAt(at), 4) << at.x() << "," << at.y();
    EXPECT_EQ(runningCommand.cmdState, selectObjectState) << "the next click picks again";
    EXPECT_EQ(main.statusPanelText(1), QStringLiteral("Udpeg objekt"));
}

// The prompt says what to pick while these commands run, not the idle
// "Udpeg for info...".
TEST_F(SelectObjectPick, ObjectPicksSayWhatToPick)
{
    TTyxMainForm &main = shownWithMargin();
    for (const char *item : {"Vlgobjekt1", "Vendlinieflge1"}) {
        SCOPED_TRACE(item);
        main.menus.item(item)->trigger();
        EXPECT_EQ(main.statusPanelText(1), QStringLiteral("Udpeg objekt"));
        main.Afbryd1Click();
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }
}

}  // namespace
}  // namespace qeltest
