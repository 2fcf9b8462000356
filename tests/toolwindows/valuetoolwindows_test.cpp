#include "toolwindowfixture.h"

#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "toolwindows/valuetoolwindows.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using ValueToolWindows = qeltest::ToolWindowTest;

TEST_F(ValueToolWindows, TheActiveHeightIsTypedWithPointOrComma)
{
    formWithToolWindows();
    auto *kote = window<TKoteFrm>("TKoteFrm");
    defaultZ = undefReal;
    kote->open();
    EXPECT_EQ(kote->Edit1->text(), "-");

    kote->Edit1->selectAll();
    QTest::keyClicks(kote->Edit1, "12,5");
    EXPECT_EQ(kote->Edit1->text(), "12.5");
    EXPECT_DOUBLE_EQ(defaultZ, 12.5);

    kote->ManglerButton->click();
    EXPECT_EQ(kote->Edit1->text(), "-");
    EXPECT_TRUE(isUndef(defaultZ));

    kote->Edit1->setText("7");
    EXPECT_DOUBLE_EQ(defaultZ, 7.0);
    kote->Edit1->setText("-");
    EXPECT_TRUE(isUndef(defaultZ));

    for (const char *refused : {"12x", "abc", "nan", "inf", "1e308"}) {
        resetErrorWindow();
        kote->Edit1->setText(refused);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Aktiv kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"})
            << refused;
        EXPECT_EQ(kote->Edit1->text(), "-");
        EXPECT_TRUE(isUndef(defaultZ));
    }

    // Shown again, it shows the height as it is now.
    kote->hide();
    defaultZ = 3.25;
    kote->open();
    EXPECT_EQ(kote->Edit1->text(), "3.250");
}

TEST_F(ValueToolWindows, EnterGivesTheFocusBackAndTheEditBorrowsTheClipboardKeys)
{
    TTyxMainForm &main = formWithToolWindows();
    auto *kote = window<TKoteFrm>("TKoteFrm");
    kote->open();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(kote->Edit1, &in);
    EXPECT_EQ(main.menus.item("Paste1")->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(main.menus.item("Copy1")->shortcut(), QKeySequence("Ctrl+Q"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(kote->Edit1, &out);
    EXPECT_EQ(main.menus.item("Paste1")->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_EQ(main.menus.item("Copy1")->shortcut(), QKeySequence("Ctrl+C"));

    kote->Edit1->setText("4");
    QTest::keyClick(kote->Edit1, Qt::Key_Return);
    EXPECT_EQ(kote->Edit1->text(), "4");
    EXPECT_DOUBLE_EQ(defaultZ, 4.0);
}

TEST_F(ValueToolWindows, PegIKortOnlyChangesTheState)
{
    formWithToolWindows();
    auto *kote = window<TKoteFrm>("TKoteFrm");
    kote->open();
    ASSERT_TRUE(kote->PegButton->isEnabled()) << "the height pick is built";
    cmdState = drawState;
    cmdSubState = 3;
    const PickSequence &drawingPicks = setNextPick(2);
    drawingOpen = true;
    act_funktion = "Linje";
    kote->PegButton->click();
    EXPECT_EQ(cmdState, pickHeightState);
    EXPECT_EQ(cmdSubState, 3);
    EXPECT_EQ(drawingPicks.next(), 2);  // the drawing's picks are kept
    EXPECT_EQ(act_funktion, "Linje");
    drawingOpen = false;
}

TEST_F(ValueToolWindows, KoteTracesWhereItIsPlaced)
{
    formWithToolWindows();
    window("TKoteFrm")->open();
    const QStringList lines = trace();
    for (const char *label :
         {"KoteFrm.Left ", "KoteFrm.Top ", "screen.Width ", "TyxMainForm.Monitor.Left ", "screen.Desktopwidth "})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString &line) { return line.startsWith(QLatin1String(label)); }))
            << label;
}

TEST_F(ValueToolWindows, TheSymbolRotationTakesWholeNumbers)
{
    formWithToolWindows();
    auto *rotation = window<TsymbRotFrm>("TsymbRotFrm");
    curIRot = 450;
    rotation->open();
    EXPECT_EQ(rotation->Edit1->text(), "450");

    rotation->Edit1->setText("-120");
    EXPECT_EQ(curIRot, -120);

    for (const char *refused : {"9a", "abc", "nan", "inf", "1e308", "-3601", "12.5"}) {
        curIRot = 450;
        resetErrorWindow();
        rotation->Edit1->setText(refused);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Aktiv rotation: Der skal indtastes et helt tal fra -3600 til 3600 - Prøv igen!"})
            << refused;
        EXPECT_EQ(rotation->Edit1->text(), "0");
        EXPECT_EQ(curIRot, 0);
    }

    rotation->Edit1->setText("35");
    rotation->NulButton->click();
    EXPECT_EQ(rotation->Edit1->text(), "0");
    EXPECT_EQ(curIRot, 0);

    // A rotation set elsewhere shows when asked.
    curIRot = 900;
    showActiveRotation(*form);
    EXPECT_EQ(rotation->Edit1->text(), "900");
}

}  // namespace
