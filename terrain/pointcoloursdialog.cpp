#include "terrain/pointcoloursdialog.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "terrain/colourscale.h"
#include "terrain/colourscalepanel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

bool pointScaleHeight(const QLineEdit *edit, double &value)
{
    bool ok = false;
    value = edit->text().trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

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

    Panel->Edit2->setText(fmtZ(zScaleMin).trimmed());
    Panel->Edit3->setText(fmtZ(zScaleMax).trimmed());
    Panel->showWavelengths();
    Panel->SpectrumButton->setChecked(zScaleSpectrum);
    Panel->RampButton->setChecked(!zScaleSpectrum);
    Panel->setColours(zColorMin, zColorMax, zColorMissing);
}

bool Tdan3DBitmapPntF::OKButtonClick()
{
    double low = 0.0, high = 0.0;
    if (!pointScaleHeight(Panel->Edit2, low) || !pointScaleHeight(Panel->Edit3, high)) {
        err_win(QStringLiteral("Min. Z og Max. Z skal være tal."));
        return false;
    }
    zScaleSpectrum = Panel->spectrum();
    zColorMin = Panel->minColour();
    zColorMax = Panel->maxColour();
    zColorMissing = Panel->missingColour();
    zScaleMin = low;
    zScaleMax = high;
    return true;
}
