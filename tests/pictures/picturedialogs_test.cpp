// The size dialog "Billedstørrelse" and the scale dialog "Skalér billede"
// of a background picture.

#include "core/errorwindow.h"
#include "pictures/picturefixture.h"
#include "pictures/picturescaledialog.h"
#include "pictures/picturesizedialog.h"
#include "pictures/picturetable.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Puts one picture in slot 1 without reading a file: the bitmap is made in memory, so the tests
// rest on the numbers set here alone.
class PictureDialogs : public qeltest::PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        Picture_type &p = pictures[1];
        p.Used = true;
        p.FileName = path(QStringLiteral("ingen.png"));
        p.Bitmap = QImage(200, 100, pictureBitmapFormat);
        // Map size 40 x 20, the same 2:1 proportion as the 200 x 100 bitmap, so a locked size
        // change starts from matching sides.
        p.Rect = {-50, 10, -10, 30, 0};
        // The scale dialog is given no slot number, unlike the size dialog, so the current picture
        // must be set for it.
        curPict = 1;
    }
};

TEST_F(PictureDialogs, SizeFollowsTheBitmapWhenLockedAndKeepsTheLowerLeftCorner)
{
    TPictSizeF dialog(1);
    EXPECT_EQ(dialog.Edit4->text(), "200");
    EXPECT_EQ(dialog.Edit1->text(), "100");
    EXPECT_EQ(dialog.Edit2->text(), "40");
    EXPECT_EQ(dialog.Edit3->text(), "20");

    // Locked: the height follows a new width in the bitmap's proportions.
    dialog.Edit2->setText(QStringLiteral("60"));
    // Setting the text from code does not move the focus, so the exit handler is called by hand.
    // 60 * 100 / 200 gives 30.
    dialog.Edit2Exit();
    EXPECT_EQ(dialog.Edit3->text().toDouble(), 30.0);
    dialog.Edit3->setText(QStringLiteral("10"));
    dialog.Edit3Exit();
    EXPECT_EQ(dialog.Edit2->text().toDouble(), 20.0);
    // Unlocked: each on its own.
    dialog.LockBox->setChecked(false);
    dialog.Edit2->setText(QStringLiteral("70"));
    dialog.Edit2Exit();
    EXPECT_EQ(dialog.Edit3->text().toDouble(), 10.0);

    // The fields now hold 70 x 10. With xmin -50 and ymin 10 kept, xmax becomes -50 + 70 = 20 and
    // ymax 10 + 10 = 20.
    dialog.OKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const view_type &r = pictures[1].Rect;
    EXPECT_DOUBLE_EQ(r.xmin, -50.0);
    EXPECT_DOUBLE_EQ(r.ymin, 10.0);
    EXPECT_NEAR(r.xmax, 20.0, 1e-9);
    EXPECT_NEAR(r.ymax, 20.0, 1e-9);
}

TEST_F(PictureDialogs, SizeThatIsNoPositiveNumberIsRefused)
{
    for (const char *text : {"", "bred", "0", "-5"}) {
        // Emptied on each round, since exactly one message is expected per refused text.
        resetErrorWindow();
        TPictSizeF dialog(1);
        dialog.Edit2->setText(QLatin1String(text));
        dialog.OKClick();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << text;
        EXPECT_EQ(errWinShownMessages().size(), 1) << text;
        EXPECT_DOUBLE_EQ(pictures[1].Rect.xmax, -10.0) << text;
    }
}

TEST_F(PictureDialogs, ScaleDialogScalesTheCurrentPicture)
{
    int redraws = 0;
    TscalePictF dialog([&redraws] { ++redraws; });
    // No three-point starter given: its button is off.
    EXPECT_FALSE(dialog.Button3Punkt->isEnabled());
    dialog.FactorEdit->setText(QStringLiteral("2"));
    dialog.PointBox->setCurrentIndex(1);      // "Hjørne"
    dialog.DirectionBox->setCurrentIndex(1);  // "X"
    dialog.UdfoerButton->click();
    EXPECT_EQ(redraws, 1);
    // A reference into the table, so the checks after the refused factor see the live rectangle.
    const view_type &r = pictures[1].Rect;
    // The width 40 doubles to 80 and xmax stays at -10, so xmin is -10 - 80 = -90. Direction X
    // leaves y alone.
    EXPECT_NEAR(r.xmin, -90.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.xmax, -10.0);
    EXPECT_DOUBLE_EQ(r.ymin, 10.0);
    EXPECT_DOUBLE_EQ(r.ymax, 30.0);

    // A factor that is no positive number changes nothing.
    dialog.FactorEdit->setText(QStringLiteral("0"));
    dialog.UdfoerButton->click();
    // The count still at 1 shows that the refused factor asked for no redraw.
    EXPECT_EQ(redraws, 1);
    EXPECT_NEAR(r.xmin, -90.0, 1e-9);
    EXPECT_EQ(errWinShownMessages().size(), 1);

    bool started = false;
    dialog.setThreePointStarter([&started] { started = true; });
    ASSERT_TRUE(dialog.Button3Punkt->isEnabled());
    dialog.Button3Punkt->click();
    EXPECT_TRUE(started);
}

}  // namespace
