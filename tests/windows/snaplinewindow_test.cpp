/*
 * Opens the snap-line window through TaccSLFrm::acceptSnapLin, lets a queued answer inspect, fill
 * and close it, and checks what reached the shared settings. Those settings are globals: some
 * decide what the window shows, others take what was chosen in it. The globals and the answer must
 * be in place before ask() is called, because ask() returns only when the window is done. Ja
 * stores the choices once the numbers shown are good, while the button that adds 90 degrees stores
 * its angle at once.
 */
#include "windows/snaplinewindow.h"

#include "core/snapnumberedit.h"
#include "params/tyxpar.h"
#include "snapwindowfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class SnapLineWindow : public qeltest::SnapWindowTest {
protected:
    // The numbers carry blanks at their ends, and the first test expects the window to show them
    // as 4 and 5 without.
    bool ask() { return TaccSLFrm::acceptSnapLin(QStringLiteral(" 4 "), QStringLiteral("5 "), 100, 200); }
};

TEST_F(SnapLineWindow, TheFormFollowsTheCaller)
{
    struct Case {
        bool extended, acceptOnly, allowed;
        bool angleShown, distanceShown, choicesShown;
        const char *title;
    };
    // The fourth row sets both flags and gets the full window, so extended wins over accept-only.
    // The last row hides the angle although it is allowed, so accept-only wins over that.
    const Case cases[] = {
        {false, false, false, false, true, true, "Snap Linie"},
        {false, false, true, true, true, true, "Snap Linie"},
        {true, false, false, true, true, true, "Snap Linie"},
        {true, true, false, true, true, true, "Snap Linie"},
        {false, true, true, false, false, false, "Acceptér linje"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.extended << c.acceptOnly << c.allowed);
        snapLinExtended = c.extended;
        snapLinAcceptOnly = c.acceptOnly;
        angleAllowed = c.allowed;
        answer<TaccSLFrm>([&c](TaccSLFrm &w) {
            EXPECT_EQ(w.Edit1->text(), QStringLiteral("4"));
            EXPECT_EQ(w.Edit2->text(), QStringLiteral("5"));
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.title));
            // isHidden() reads the widget's own flag, whereas isVisible() would also be false
            // whenever the window itself is not on screen.
            EXPECT_EQ(!w.SnapVinkelBox->isHidden(), c.angleShown);
            EXPECT_EQ(!w.Edit3->isHidden(), c.angleShown);
            EXPECT_EQ(!w.SpeedButton1->isHidden(), c.angleShown);
            EXPECT_EQ(!w.Edit4->isHidden(), c.distanceShown);
            EXPECT_EQ(!w.DelLinieBox->isHidden(), c.choicesShown);
            w.NejButton->click();
        });
        EXPECT_FALSE(ask());
        // The extended form holds for one call only, even when it ends with Nej.
        EXPECT_FALSE(snapLinExtended);
        // Accept-only is cleared when it shaped the window (last row) but stays set when extended
        // overrode it (fourth row).
        EXPECT_EQ(snapLinAcceptOnly, c.acceptOnly && c.extended);
    }
}

TEST_F(SnapLineWindow, JaStoresTheChoicesShown)
{
    splitLine = snapMid = snapZ = false;
    snapAngleOn = false;
    snapAngle = 33.0;
    orthoDist = 0.0;
    angleAllowed = true;
    answer<TaccSLFrm>([](TaccSLFrm &w) {
        EXPECT_EQ(w.Edit3->text(), QStringLiteral("33"));
        w.DelLinieBox->setChecked(true);
        w.SnapMidtBox->setChecked(true);
        w.SnapKoteBox->setChecked(true);
        w.SnapVinkelBox->setChecked(true);
        w.Edit3->setText(QStringLiteral("120"));
        w.OrtoAfstandBox->setChecked(true);
        // A negative distance is a valid entry.
        w.Edit4->setText(QStringLiteral("-1.5"));
        w.JaButton->click();
    });
    EXPECT_TRUE(ask());
    EXPECT_TRUE(splitLine && snapMid && snapZ && snapAngleOn && orthoDistOn);
    EXPECT_EQ(snapAngle, 120.0);
    EXPECT_NEAR(orthoDist, -1.5, 1e-9);
    EXPECT_EQ(snapZReports, 1);
    EXPECT_TRUE(markerShownWhileOpen);
    EXPECT_TRUE(marker->isHidden());
}

TEST_F(SnapLineWindow, WithoutTheDirectionJaLeavesItAlone)
{
    snapAngleOn = true;
    snapAngle = 45.0;
    answer<TaccSLFrm>([](TaccSLFrm &w) {
        // Neither snapLinExtended nor angleAllowed is set here, so the direction is hidden. Its
        // unreadable text must neither stop Ja nor reach snapAngle.
        w.Edit3->setText(QStringLiteral("not shown"));
        w.JaButton->click();
    });
    EXPECT_TRUE(ask());
    EXPECT_TRUE(snapAngleOn);
    EXPECT_EQ(snapAngle, 45.0);
}

TEST_F(SnapLineWindow, AcceptOnlyChangesNoSetting)
{
    snapLinAcceptOnly = true;
    // One setting starts off and one on, and the window flips both, so a write in either direction
    // would show.
    splitLine = false;
    snapMid = true;
    answer<TaccSLFrm>([](TaccSLFrm &w) {
        w.DelLinieBox->setChecked(true);
        w.SnapMidtBox->setChecked(false);
        w.JaButton->click();
    });
    EXPECT_TRUE(ask());
    EXPECT_FALSE(splitLine);
    EXPECT_TRUE(snapMid);
    EXPECT_EQ(snapZReports, 0);
}

TEST_F(SnapLineWindow, PlusNinetyTurnsTheStoredDirectionAtOnce)
{
    struct Case {
        double from, to;
    };
    // The sum wraps at 360: 300 + 90 = 390 gives 30, and 270 + 90 gives 0, not 360. 269 stays just
    // below the wrap at 359.
    for (const Case c : {Case{300.0, 30.0}, Case{269.0, 359.0}, Case{270.0, 0.0}, Case{0.0, 90.0}}) {
        SCOPED_TRACE(c.from);
        snapAngle = c.from;
        angleAllowed = true;
        answer<TaccSLFrm>([&c](TaccSLFrm &w) {
            w.SpeedButton1->click();
            EXPECT_EQ(w.Edit3->text(), QString::number(int(c.to)));
            w.NejButton->click();
        });
        EXPECT_FALSE(ask());
        EXPECT_EQ(snapAngle, c.to);  // also after "&Nej"
    }
}

TEST_F(SnapLineWindow, AnAngleWithDecimalsIsRefusedBeforeJa)
{
    angleAllowed = true;
    snapAngle = 10.0;
    snapAngleOn = false;
    splitLine = false;
    answer<TaccSLFrm>([](TaccSLFrm &w) {
        w.DelLinieBox->setChecked(true);
        w.SnapVinkelBox->setChecked(true);
        w.Edit3->setText(QStringLiteral("12.5"));
        w.JaButton->click();
        // Still 0 after the refusal: the window was not accepted and can be corrected and tried
        // again.
        EXPECT_EQ(w.result(), 0);
        w.Edit3->setText(QStringLiteral("12"));
        w.JaButton->click();
    });
    dialogs.answerMessage(QMessageBox::Ok);
    EXPECT_TRUE(ask());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Der skal indtastes et helt antal grader - Prøv igen!"));
    EXPECT_EQ(snapAngle, 12.0);
    EXPECT_TRUE(splitLine);
}

TEST_F(SnapLineWindow, ABadDistanceChangesNothing)
{
    splitLine = false;
    orthoDist = 3.0;
    answer<TaccSLFrm>([](TaccSLFrm &w) {
        w.DelLinieBox->setChecked(true);
        // A lone minus sign is no number, so Ja is refused before the ticked box is stored, and
        // Nej has to close the window.
        w.Edit4->setText(QStringLiteral("-"));
        w.JaButton->click();
        w.NejButton->click();
    });
    dialogs.answerMessage(QMessageBox::Ok);
    EXPECT_FALSE(ask());
    EXPECT_FALSE(splitLine);
    EXPECT_EQ(orthoDist, 3.0);
}

TEST_F(SnapLineWindow, AutoAcceptTakesTheLineAsChosen)
{
    autoAccept = true;
    snapLinExtended = true;
    snapMid = true;
    // No answer is queued, since the line is taken without a window; the one-call extended form is
    // still used up.
    EXPECT_TRUE(ask());
    EXPECT_TRUE(snapMid);
    EXPECT_FALSE(snapLinExtended);
}

}  // namespace
