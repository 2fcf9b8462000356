#include "windows/getcoordform.h"

#include "core/errorwindow.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "params/zupopar.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using GetCoordForm = qeltest::GuiLayerTest;

TEST_F(GetCoordForm, ShowsTheThreeValuesUnderTheCoordinateNames)
{
    headCoord1 = "N";
    headCoord2 = "E";
    headCoord3 = "H";
    yInput = 6170113.1234;
    xInput = -720172.5;
    zInput = 12.25;
    TgetCoordF dialog;
    EXPECT_EQ(dialog.windowTitle(), "Koordinat");
    EXPECT_EQ(dialog.Label3->text(), "N");
    EXPECT_EQ(dialog.Label4->text(), "E");
    EXPECT_EQ(dialog.Label5->text(), "H");
    EXPECT_EQ(dialog.Edit3->text(), "6170113.123");
    EXPECT_EQ(dialog.Edit4->text(), "-720172.500");
    EXPECT_EQ(dialog.Edit5->text(), "12.250");
    EXPECT_FALSE(dialog.Edit5->isHidden());
}

TEST_F(GetCoordForm, ClosingReadsTheFieldsBackWhateverTheButton)
{
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        SCOPED_TRACE(answer);
        yInput = 1;
        xInput = 2;
        zInput = 3;
        TgetCoordF dialog;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([answer](QDialog &shown) {
            auto &form = static_cast<TgetCoordF &>(shown);
            form.Edit3->setText("10.5");
            form.Edit4->setText("x");  // not a number: undefined
            form.Edit5->setText("-7");
            return answer;
        });
        EXPECT_EQ(dialog.showModal(), answer);
        EXPECT_NEAR(yInput, 10.5, 1e-9);
        EXPECT_TRUE(isUndef(xInput));
        EXPECT_NEAR(zInput, -7, 1e-9);
    }
}

TEST_F(GetCoordForm, AnUndefinedHeightHidesItsFieldAndStaysUndefined)
{
    yInput = 1;
    xInput = 2;
    zInput = undefReal;
    TgetCoordF dialog;
    EXPECT_TRUE(dialog.Edit5->isHidden());
    EXPECT_TRUE(dialog.Label5->isHidden());
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &shown) {
        static_cast<TgetCoordF &>(shown).Edit5->setText("44");
        return int(QDialog::Accepted);
    });
    dialog.showModal();
    EXPECT_TRUE(isUndef(zInput));
}

TEST_F(GetCoordForm, TypingAndLeavingAFieldAreChecked)
{
    yInput = 1;
    xInput = 2;
    zInput = 3;
    TgetCoordF dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // A comma typed stays a comma: the field says to use the point, as
    // every number field does, and keeps the focus; with the point typed
    // Enter moves on.
    dialog.Edit3->setFocus();
    dialog.Edit3->clear();
    QTest::keyClicks(dialog.Edit3, "12,5");
    EXPECT_EQ(dialog.Edit3->text(), "12,5");
    resetErrorWindow();
    QTest::keyClick(dialog.Edit3, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Y: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 12.5 - Prøv igen!"});
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit3);
    resetErrorWindow();
    QApplication::setActiveWindow(&dialog);
    dialog.Edit3->setFocus();
    dialog.Edit3->clear();
    QTest::keyClicks(dialog.Edit3, "12.5");
    QTest::keyClick(dialog.Edit3, Qt::Key_Return);
    EXPECT_TRUE(dialog.Edit4->hasFocus());
    QCoreApplication::processEvents();  // 12.5 is fine: no message
    EXPECT_EQ(errWinShownMessages(), QStringList{});

    // Two values, or none, are refused by the field's name and range when
    // the field is left, and the focus goes back.
    for (const char *bad : {"1 2", "abc", "nan", "1e308", ""}) {
        SCOPED_TRACE(bad);
        // The error window of the case before is closed and the dialog
        // active again, as after the user's click.
        resetErrorWindow();
        QApplication::setActiveWindow(&dialog);
        dialog.Edit4->setFocus();
        dialog.Edit4->setText(bad);
        dialog.Edit5->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"X: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"});
        EXPECT_EQ(dialog.focusWidget(), dialog.Edit4);
    }
    resetErrorWindow();
    QApplication::setActiveWindow(&dialog);
    dialog.Edit4->setFocus();
    dialog.Edit4->setText("7");
    dialog.Edit5->setFocus();
    QCoreApplication::processEvents();

    // Enter in the last field: a bad value is refused there, a good one
    // takes the keyboard to OK, which the next Enter presses.
    {
        resetErrorWindow();
        dialog.Edit5->setText("x");
        QTest::keyClick(dialog.Edit5, Qt::Key_Return);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Z: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.Edit5);
    }
    dialog.Edit5->setText("9.5");
    QTest::keyClick(dialog.Edit5, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialog.focusWidget(), dialog.OKButton);
    QTest::keyClick(dialog.OKButton, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QCoreApplication::processEvents();  // the field left on closing: no message
}

}  // namespace
