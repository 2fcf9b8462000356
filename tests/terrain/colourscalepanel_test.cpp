// The group "Farver" of "3D Terræn" and "3D Farver": the scale picture of
// both kinds of scale, the wavelengths set by "Min."/"Max." and a click in
// the scale, and what "3D Farver" takes back on OK.

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "terrain/colourscale.h"
#include "terrain/colourscalepanel.h"
#include "terrain/pointcoloursdialog.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace qeltest {
namespace {

class ColourScalePanelTest : public GuiLayerTest {};

TEST_F(ColourScalePanelTest, TheScalePictureOfEachKind)
{
    const QRgb low = qRgb(0, 0, 0), high = qRgb(255, 255, 255), missing = qRgb(9, 8, 7);
    // The ramp: column x at x/width, the last one step short of high.
    const QImage ramp = colourScaleImage(256, 4, false, low, high, missing, false);
    EXPECT_EQ(ramp.pixel(0, 0), low);
    EXPECT_EQ(ramp.pixel(128, 3), qRgb(128, 128, 128));
    EXPECT_EQ(ramp.pixel(255, 0), qRgb(255, 255, 255) - 0x010101u);
    // The spectrum from wlMin to wlMax, both ends included.
    wlMin = 440;
    wlMax = 510;
    const QImage spectrum = colourScaleImage(50, 2, true, low, high, missing, false);
    EXPECT_EQ(spectrum.pixel(0, 0), wavelengthToRGB(440));
    EXPECT_EQ(spectrum.pixel(49, 1), wavelengthToRGB(510));
    // "3D Farver": the first column is the missing colour.
    const QImage points = colourScaleImage(50, 2, true, low, high, missing, true);
    EXPECT_EQ(points.pixel(0, 0), missing);
    EXPECT_EQ(points.pixel(1, 0), spectrum.pixel(1, 0));
    // One wavelength: one colour over the whole scale.
    wlMin = wlMax = 580;
    const QImage one = colourScaleImage(20, 1, true, low, high, missing, false);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(one.pixel(x, 0), wavelengthToRGB(580)) << x;
}

TEST_F(ColourScalePanelTest, MinAndMaxThenAClickInTheScaleSetTheWavelengths)
{
    ColourScalePanel panel(ColourScalePanel::PointScale);
    panel.setSpectrum(true);
    const int width = panel.ImageScale->width();
    // Before "Min." or "Max." a click changes nothing.
    panel.ImageScaleMouseUp(width / 2);
    EXPECT_EQ(wlMin, 380);
    EXPECT_EQ(wlMax, 700);

    panel.Button1->click();
    EXPECT_TRUE(panel.RzSpinEdit4->isEnabled());
    EXPECT_FALSE(panel.RzSpinEdit5->isEnabled());
    panel.ImageScaleMouseUp(width / 4);  // a quarter of 380..700
    EXPECT_EQ(wlMin, 460);
    EXPECT_EQ(panel.RzSpinEdit4->value(), 460);
    EXPECT_EQ(panel.scale().pixel(1, 0), spectrumColor(1.0 / (width - 1), 460, 700));

    panel.Button3->click();
    panel.ImageScaleMouseUp(width / 2);  // half of 460..700
    EXPECT_EQ(wlMax, 580);
    EXPECT_EQ(wlMin, 460);
    // A typed wavelength counts for the end being set.
    panel.RzSpinEdit5->setValue(600);
    EXPECT_EQ(wlMax, 600);
    EXPECT_EQ(wlMin, 460);
    // The pick mode outlives the panel, per dialog.
    EXPECT_EQ(scalePickMode[ColourScalePanel::PointScale], 2);
    EXPECT_EQ(scalePickMode[ColourScalePanel::TerrainScale], 0);

    // The ramp disables the buttons, the wavelengths and (here) the labels.
    panel.RampButton->click();
    EXPECT_FALSE(panel.Button1->isEnabled());
    EXPECT_FALSE(panel.RzSpinEdit4->isEnabled());
    EXPECT_TRUE(panel.MinColourLabel->isEnabled());
    panel.SpectrumButton->click();
    EXPECT_FALSE(panel.MinColourLabel->isEnabled());
}

TEST_F(ColourScalePanelTest, TheTerrainScaleSaysWhatToDo)
{
    ScriptedDialogs dialogs;
    QString said;
    dialogs.onModal([&said](QDialog &dialog) {
        auto *info = qobject_cast<TinfoFrm *>(&dialog);
        EXPECT_NE(info, nullptr);
        if (info)
            said = info->Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
    ColourScalePanel panel(ColourScalePanel::TerrainScale);
    panel.setSpectrum(true);
    panel.Button1->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(said, QStringLiteral("Peg i Skala på farve for minimum Z eller indtast."));
    EXPECT_EQ(scalePickMode[ColourScalePanel::TerrainScale], 1);
}

TEST_F(ColourScalePanelTest, ThreeDFarverStartsFromTheScaleValuesAndOkTakesThemBack)
{
    zScaleMin = 10.5;
    zScaleMax = 20;
    zScaleSpectrum = true;
    zColorMin = qRgb(1, 2, 3);
    {
        Tdan3DBitmapPntF dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("3D Farver"));
        EXPECT_EQ(dialog.Panel->Edit2->text(), QStringLiteral("10.500"));
        EXPECT_EQ(dialog.Panel->Edit3->text(), QStringLiteral("20.000"));
        EXPECT_TRUE(dialog.Panel->SpectrumButton->isChecked());
        EXPECT_EQ(dialog.Panel->minColour(), qRgb(1, 2, 3));
        dialog.Panel->RampButton->click();
        dialog.Panel->Edit2->setText(QStringLiteral("11.25"));
        EXPECT_TRUE(dialog.OKButtonClick());
    }
    EXPECT_FALSE(zScaleSpectrum);
    EXPECT_EQ(zScaleMin, 11.25);
    EXPECT_EQ(zScaleMax, 20.0);

    // A height that is no number is refused and nothing is taken.
    Tdan3DBitmapPntF dialog;
    dialog.Panel->Edit3->setText(QStringLiteral("høj"));
    dialog.Panel->SpectrumButton->click();
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_FALSE(zScaleSpectrum);
    EXPECT_EQ(errWinShownMessages().size(), 1);
}

}  // namespace
}  // namespace qeltest
