// "Vælg objekt" (Ctrl+U) through the main window as a user gives it: the
// key, a click on the object, Enter in the point's accept window. The
// object's points join the selection, which keeps what it held.

#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "commands/commandstates.h"
#include "support/keyedwindows.h"

namespace qeltest {
namespace {

class SelectObjectPick : public CommandMachineTest {
protected:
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
    EXPECT_EQ(cmdState, selectObjectState);
    EXPECT_EQ(act_funktion, QStringLiteral("Vælg objekt"));
    EXPECT_EQ(main.statusPanelText(1), QStringLiteral("Udpeg objekt"));
    {
        KeyedWindows keys({Qt::Key_Return});
        click(pixel(229, 110));  // beside vertex 3 of the line 2-3
        EXPECT_TRUE(keys.allTyped()) << "the point was offered for acceptance";
        ASSERT_EQ(keys.seen.size(), 1);
        EXPECT_TRUE(keys.seen[0].startsWith(QStringLiteral("Accepter Punkt"))) << keys.seen[0].toStdString();
    }
    EXPECT_EQ(selectedNumbers(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(cmdState, selectObjectState) << "the next click picks again";
    EXPECT_EQ(main.statusPanelText(1), QStringLiteral("Udpeg objekt"));
}

}  // namespace
}  // namespace qeltest
