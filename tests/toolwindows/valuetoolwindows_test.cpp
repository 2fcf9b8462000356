#include "toolwindowfixture.h"

#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "toolwindows/valuetoolwindows.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using ValueToolWindows = qeltest::ToolWindowTest;

// Types the text over the edit's and enters it with Enter.
void typeAndEnter(QLineEdit &edit, const QString &text)
{
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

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
    QTest::keyClick(kote->Edit1, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(defaultZ, 12.5);

    kote->ManglerButton->click();
    EXPECT_EQ(kote->Edit1->text(), "-");
    EXPECT_TRUE(isUndef(defaultZ));

    typeAndEnter(*kote->Edit1, "7");
    EXPECT_DOUBLE_EQ(defaultZ, 7.0);
    typeAndEnter(*kote->Edit1, "-");
    EXPECT_TRUE(isUndef(defaultZ));

    for (const char *refused : {"12x", "abc", "nan", "inf", "1e308"}) {
        defaultZ = 7.0;
        resetErrorWindow();
        typeAndEnter(*kote->Edit1, refused);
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

// The field given the keyboard again by the keyboard (its window given
// the keyboard back as the error window of a refusal closed, Tab) has its
// value selected: what is typed replaces the "-" of no height instead of
// making it a negative height. A click places the cursor as usual.
TEST_F(ValueToolWindows, AHeightTypedAfterARefusalReplacesTheFieldsDash)
{
    formWithToolWindows();
    auto *kote = window<TKoteFrm>("TKoteFrm");
    kote->open();
    defaultZ = 7.0;
    resetErrorWindow();
    typeAndEnter(*kote->Edit1, "abc");
    ASSERT_EQ(kote->Edit1->text(), "-");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        kote->Edit1->setText(QStringLiteral("-"));
        kote->Edit1->end(false);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(kote->Edit1, &in);
        QTest::keyClicks(kote->Edit1, "7");
        EXPECT_EQ(kote->Edit1->text(), "7") << reason;
    }
    kote->Edit1->setText(QStringLiteral("12"));
    kote->Edit1->end(false);
    QFocusEvent byClick(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(kote->Edit1, &byClick);
    QTest::keyClicks(kote->Edit1, "5");
    EXPECT_EQ(kote->Edit1->text(), "125");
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

    kote->Edit1->selectAll();
    QTest::keyClicks(kote->Edit1, "4");
    QTest::keyClick(kote->Edit1, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(defaultZ, 4.0);
    // The keyboard back in the main window, the edit left shows the height
    // as heights are shown (three decimals).
    EXPECT_TRUE(QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; }, 5000));
    EXPECT_EQ(kote->Edit1->text(), "4.000");
}

// A click into the field of "Kote" or "Symbol rotation" gives the window
// the keyboard at once: the keys typed next go to the field, not to the
// map. Each window shows its caption whole.
TEST_F(ValueToolWindows, AClickIntoTheFieldTakesTheKeyboard)
{
    TTyxMainForm &main = formWithToolWindows();
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const char *name : {"TKoteFrm", "TsymbRotFrm"}) {
        SCOPED_TRACE(name);
        auto *value = window<TValueToolWindow>(name);
        ASSERT_TRUE(value);
        value->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(value));
        EXPECT_GE(value->width(), QFontMetrics(bold).horizontalAdvance(value->windowTitle()) + 100)
            << "the caption " << value->windowTitle().toStdString() << " whole";
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; }, 5000));
        QTest::mouseClick(value->Edit1, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([value] { return QApplication::activeWindow() == value; }, 5000));
        EXPECT_EQ(QApplication::focusWidget(), value->Edit1);
        value->Edit1->selectAll();
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClicks(focus, QStringLiteral("5"));
        EXPECT_EQ(value->Edit1->text(), QStringLiteral("5"));
        value->hide();
    }
}

TEST_F(ValueToolWindows, PegIKortOnlyChangesTheState)
{
    formWithToolWindows();
    auto *kote = window<TKoteFrm>("TKoteFrm");
    kote->open();
    ASSERT_TRUE(kote->PegButton->isEnabled()) << "the height pick is built";
    runningCommand.cmdState = drawState;
    runningCommand.cmdSubState = 3;
    const PickSequence &drawingPicks = setNextPick(2);
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = "Linje";
    kote->PegButton->click();
    EXPECT_EQ(runningCommand.cmdState, pickHeightState);
    EXPECT_EQ(runningCommand.cmdSubState, 3);
    EXPECT_EQ(drawingPicks.next(), 2);  // the drawing's picks are kept
    EXPECT_EQ(runningCommand.act_funktion, "Linje");
    runningCommand.drawingOpen = false;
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

    typeAndEnter(*rotation->Edit1, "-120");
    EXPECT_EQ(curIRot, -120);

    for (const char *refused : {"9a", "abc", "nan", "inf", "1e308", "-3601", "12.5", ",5"}) {
        curIRot = 450;
        resetErrorWindow();
        typeAndEnter(*rotation->Edit1, refused);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Aktiv rotation: Der skal indtastes et helt tal fra -3600 til 3600 - Prøv igen!"})
            << refused;
        EXPECT_EQ(rotation->Edit1->text(), "0");
        EXPECT_EQ(curIRot, 0);
    }

    typeAndEnter(*rotation->Edit1, "35");
    EXPECT_EQ(curIRot, 35);
    rotation->NulButton->click();
    EXPECT_EQ(rotation->Edit1->text(), "0");
    EXPECT_EQ(curIRot, 0);

    // A rotation set elsewhere shows when asked.
    curIRot = 900;
    showActiveRotation(*form);
    EXPECT_EQ(rotation->Edit1->text(), "900");
}

// What is typed is taken when it is entered, not key by key: "-45" is a
// rotation of -45 with no word about its "-", a key mistyped and taken
// back before Enter is never told, and until Enter (or the focus leaving
// the edit) the value stays as it was.
TEST_F(ValueToolWindows, TheValueIsCheckedWhenItIsEnteredNotWhileItIsTyped)
{
    formWithToolWindows();
    auto *rotation = window<TsymbRotFrm>("TsymbRotFrm");
    curIRot = 450;
    rotation->open();
    resetErrorWindow();
    rotation->Edit1->selectAll();
    QTest::keyClicks(rotation->Edit1, "-45");
    EXPECT_EQ(rotation->Edit1->text(), "-45");
    EXPECT_EQ(curIRot, 450);
    QTest::keyClick(rotation->Edit1, Qt::Key_Return);
    EXPECT_EQ(curIRot, -45);
    EXPECT_EQ(rotation->Edit1->text(), "-45");
    EXPECT_EQ(errWinShownMessages(), QStringList{});

    auto *kote = window<TKoteFrm>("TKoteFrm");
    defaultZ = 3.0;
    kote->open();
    kote->Edit1->selectAll();
    QTest::keyClicks(kote->Edit1, "1x");
    QTest::keyClick(kote->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(kote->Edit1, "5");
    EXPECT_EQ(kote->Edit1->text(), "15");
    EXPECT_DOUBLE_EQ(defaultZ, 3.0);
    // The focus leaving the edit enters it too.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(kote->Edit1, &out);
    EXPECT_DOUBLE_EQ(defaultZ, 15.0);
    EXPECT_EQ(kote->Edit1->text(), "15.000");
    EXPECT_EQ(errWinShownMessages(), QStringList{});
}

}  // namespace
