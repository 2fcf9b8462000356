/*
 * Lets the user edit the height colour scale kept in shared variables. The constructor copies them
 * into the panel, and OKButtonClick copies the panel back once both heights pass. The dialog
 * closes only when that function returns true.
 */
#include "terrain/pointcoloursdialog.h"

#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "terrain/colourscale.h"
#include "terrain/colourscalepanel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tdan3DBitmapPntF::Tdan3DBitmapPntF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("3D Farver"));
    auto *layout = new QVBoxLayout(this);
    Panel = new ColourScalePanel(ColourScalePanel::PointScale, this);
    layout->addWidget(Panel);
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    layout->addLayout(okCancel.row);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (OKButtonClick())
            accept();
    });

    // The fields are filled before the watch is attached further down, so it starts out on the
    // current scale.
    Panel->Edit2->setText(fmtZ(zScaleMin).trimmed());
    Panel->Edit3->setText(fmtZ(zScaleMax).trimmed());
    Panel->showWavelengths();
    Panel->SpectrumButton->setChecked(zScaleSpectrum);
    Panel->RampButton->setChecked(!zScaleSpectrum);
    Panel->setColours(zColorMin, zColorMax, zColorMissing);
    // Each height checked as it is left or entered, as OK checks it; the
    // colours run from the lowest height to the highest, checked by OK.
    const std::vector<NumberField> heights = numberFields();
    watchNumberFields(heights);
    orderNumberFields(heights[0], heights[1]);
}

// Index 0 is the lower height and index 1 the upper, for the order check and for OK alike.
std::vector<NumberField> Tdan3DBitmapPntF::numberFields() const
{
    return {{Panel->Edit2, QStringLiteral("Min. Z"), coordinateRange},
            {Panel->Edit3, QStringLiteral("Max. Z"), coordinateRange}};
}

bool Tdan3DBitmapPntF::OKButtonClick()
{
    // Has to come before any assignment: a refused height then leaves the whole scale unchanged,
    // and the two optionals below can be dereferenced without a test of their own.
    if (!checkNumberFields(numberFields()))
        return false;
    const std::vector<NumberField> heights = numberFields();
    const double low = *numberFieldValue(heights[0]);
    const double high = *numberFieldValue(heights[1]);
    zScaleSpectrum = Panel->spectrum();
    zColorMin = Panel->minColour();
    zColorMax = Panel->maxColour();
    zColorMissing = Panel->missingColour();
    zScaleMin = low;
    zScaleMax = high;
    return true;
}
