/*
 * Drives the modal window that asks whether to take a snapped point, and checks which snap choices
 * are stored afterwards. A case sets the choices it starts from, queues a handler with answer, and
 * only then calls ask, because the window opens and the handler runs inside that call. Results are
 * read once ask has returned. The last case opens no window and checks the number reading alone.
 */
#include "windows/snappointwindow.h"

#include "core/records.h"
#include "core/snapnumberedit.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "snapwindowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SnapPointWindow : public qeltest::SnapWindowTest {
protected:
    // The texts are padded so that the cases see them trimmed, and the height has four decimals so
    // that rounding shows: 12.3456 reads 12.346.
    bool ask() { return TaccSPfrm::acceptSnapPkt(QStringLiteral(" 17 "), QStringLiteral(" K4.1 "), 12.3456, 100, 200); }
};

TEST_F(SnapPointWindow, OpensWithTheChoicesAndNoOffset)
{
    snapSamePktnr = true;
    snapZ = false;
    // Starts switched on, so the unchecked box below shows that the window does not take this
    // choice over when it opens.
    snapOffsetOn = true;
    headCoord1 = QStringLiteral("   N");
    answer<TaccSPfrm>([](TaccSPfrm &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Snap Punkt"));
        EXPECT_EQ(w.Edit1->text(), QStringLiteral("17"));
        EXPECT_EQ(w.Edit2->text(), QStringLiteral("K4.1"));
        EXPECT_EQ(w.Edit6->text(), QStringLiteral("12.346"));
        EXPECT_EQ(w.Label1->text(), QStringLiteral("   N"));
        EXPECT_TRUE(w.SammePktnrBox->isChecked());
        EXPECT_FALSE(w.SnapKoteBox->isChecked());
        EXPECT_FALSE(w.ForskydningBox->isChecked());
        for (QLineEdit *field : {(QLineEdit *)w.Edit3, (QLineEdit *)w.Edit4, (QLineEdit *)w.Edit5}) {
            EXPECT_EQ(field->text(), QStringLiteral("0.0"));
            EXPECT_FALSE(field->isEnabled());
        }
        w.JaButton->click();
    });
    EXPECT_TRUE(ask());
    EXPECT_TRUE(markerShownWhileOpen);
    EXPECT_TRUE(marker->isHidden());
    EXPECT_FALSE(snapOffsetOn);  // "&Ja" without "Forskydning" switches it off
    EXPECT_EQ(snapZReports, 1);
}

TEST_F(SnapPointWindow, NejChangesNothing)
{
    snapOffY = 4.0;
    snapZ = true;
    answer<TaccSPfrm>([](TaccSPfrm &w) {
        w.SnapKoteBox->setChecked(false);
        w.ForskydningBox->setChecked(true);
        w.Edit3->setText(QStringLiteral("9"));
        w.NejButton->click();
    });
    EXPECT_FALSE(ask());
    EXPECT_TRUE(snapZ);
    EXPECT_EQ(snapOffY, 4.0);
    EXPECT_EQ(snapZReports, 0);
}

// Edit5 needs both boxes checked, whereas Edit3 follows Forskydning alone. Disabling a field keeps
// its text, so 2.5 is still there to store.
TEST_F(SnapPointWindow, TheHeightOffsetFollowsSnapKote)
{
    answer<TaccSPfrm>([](TaccSPfrm &w) {
        w.SnapKoteBox->setChecked(false);
        w.ForskydningBox->setChecked(true);
        EXPECT_TRUE(w.Edit3->isEnabled());
        EXPECT_TRUE(w.Edit4->isEnabled());
        EXPECT_FALSE(w.Edit5->isEnabled());
        w.SnapKoteBox->setChecked(true);
        EXPECT_TRUE(w.Edit5->isEnabled());
        w.Edit5->setText(QStringLiteral("2.5"));
        w.SnapKoteBox->setChecked(false);
        EXPECT_FALSE(w.Edit5->isEnabled());
        w.ForskydningBox->setChecked(false);
        EXPECT_FALSE(w.Edit3->isEnabled());
        w.ForskydningBox->setChecked(true);
        w.JaButton->click();
    });
    EXPECT_TRUE(ask());
    EXPECT_TRUE(snapOffsetOn);
    EXPECT_FALSE(snapZ);
    EXPECT_NEAR(snapOffZ, 2.5, 1e-9);  // stored from its disabled field
}

TEST_F(SnapPointWindow, ACommaIsEnteredAsAPointAndEnterMovesOn)
{
    answer<TaccSPfrm>([](TaccSPfrm &w) {
        w.show();
        w.ForskydningBox->setChecked(true);
        w.Edit3->clear();
        w.Edit3->setFocus();
        // Key events are needed here: the comma becomes a point as it is typed, not when text is
        // set.
        QTest::keyClicks(w.Edit3, QStringLiteral("1,5"));
        EXPECT_EQ(w.Edit3->text(), QStringLiteral("1.5"));
        w.Edit4->clear();
        QTest::keyClicks(w.Edit4, QStringLiteral("-2,25"));
        QTest::keyClick(w.Edit4, Qt::Key_Return);
        EXPECT_EQ(w.Edit4->text(), QStringLiteral("-2.25"));  // Enter typed nothing
        w.JaButton->click();
    });
    EXPECT_TRUE(ask());
    // The first field holds Y and the second X, so 1.5 goes to snapOffY and -2.25 to snapOffX.
    EXPECT_NEAR(snapOffY, 1.5, 1e-9);
    EXPECT_NEAR(snapOffX, -2.25, 1e-9);
}

TEST_F(SnapPointWindow, AnOffsetThatIsNotOneNumberIsRefusedAndChangesNothing)
{
    // The last text keeps its comma because setText sends no key events; "- 3" fails because the
    // sign is parted from its digit.
    const char *bad[] = {"-", "", "abc", "1 2", "- 3", "1,5"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        // Set anew each round, to values that would change if Ja stored anything before refusing.
        snapOffsetOn = false;
        snapOffY = 7.0;
        snapSamePktnr = false;
        answer<TaccSPfrm>([text](TaccSPfrm &w) {
            w.SammePktnrBox->setChecked(true);
            w.ForskydningBox->setChecked(true);
            w.Edit3->setText(QString::fromLatin1(text));
            w.JaButton->click();
            EXPECT_EQ(w.result(), 0);  // still open
            w.NejButton->click();
        });
        // Queued before ask, as the message comes up while the window's handler is running inside
        // it.
        dialogs.answerMessage(QMessageBox::Ok);
        EXPECT_FALSE(ask());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Der skal indtastes én værdi - Prøv igen!"));
        EXPECT_EQ(snapOffY, 7.0);
        EXPECT_FALSE(snapOffsetOn);
        EXPECT_FALSE(snapSamePktnr);
    }
}

TEST_F(SnapPointWindow, LeavingABadFieldAsksAgainAndPutsTheFocusBack)
{
    bool focusBack = false, enterMoved = false;
    answer<TaccSPfrm>([&](TaccSPfrm &w) {
        w.show();
        // A widget has focus only in the active window, so hasFocus below would stay false without
        // this.
        QApplication::setActiveWindow(&w);
        w.ForskydningBox->setChecked(true);
        w.Edit3->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w.Edit3, Qt::Key_Return);
        QApplication::processEvents();
        enterMoved = !w.Edit3->hasFocus();
        w.Edit3->setFocus();
        w.Edit3->setText(QStringLiteral("abc"));
        // Moving on with abc in Edit3 brings the message; the events run next let the focus return
        // before it is read.
        w.Edit4->setFocus();
        QApplication::processEvents();
        focusBack = w.Edit3->hasFocus();
        // Mended before Ja, so that one queued answer is enough and exactly one message is
        // counted.
        w.Edit3->setText(QStringLiteral("1"));
        w.JaButton->click();
    });
    dialogs.answerMessage(QMessageBox::Ok);
    EXPECT_TRUE(ask());
    EXPECT_TRUE(enterMoved);
    EXPECT_TRUE(focusBack);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Der skal indtastes én værdi - Prøv igen!"));
    EXPECT_NEAR(snapOffY, 1.0, 1e-9);
}

TEST_F(SnapPointWindow, AutoAcceptTakesThePointWithoutAWindow)
{
    // No handler is queued: the hook's answer alone takes the point.
    autoAccept = true;
    snapSamePktnr = true;
    EXPECT_TRUE(ask());
    EXPECT_TRUE(snapSamePktnr);
    EXPECT_TRUE(marker->isHidden());
}

TEST(SnapNumberText, OneNumberAndWholeNumbers)
{
    struct Case {
        const char *text;
        bool any, whole;
    };
    // Outer spaces are allowed, inner ones not. Whole goes by the value and not the spelling, so
    // 45.0 counts and 12.5 does not.
    const Case cases[] = {{"12", true, true},   {"12.5", true, false}, {"-12", true, true}, {"-0.5", true, false},
                          {" 7 ", true, true},  {"-", false, false},   {"", false, false},  {"1 2", false, false},
                          {"x1", false, false}, {"45.0", true, true},  {"+", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(holdsOneNumber(QString::fromLatin1(c.text), false), c.any);
        EXPECT_EQ(holdsOneNumber(QString::fromLatin1(c.text), true), c.whole);
    }
}

}  // namespace
