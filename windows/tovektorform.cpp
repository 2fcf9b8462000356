/*
 * Lets the user set a whole-number tolerance on a slider and a distance in a spin box. The dialog
 * only builds the controls; their ranges keep the values within bounds, so OK needs no check of
 * its own.
 */
#include "windows/tovektorform.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

TToVektorF::TToVektorF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Til vektor"));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setRange(1, 100);
    // The starting value of each new dialog; the distance below starts at 0, the default of
    // QDoubleSpinBox.
    TrackBar1->setValue(10);
    RzNumericEdit1 = new QDoubleSpinBox(this);
    // A distance in map units, 0 to what the document can hold.
    RzNumericEdit1->setRange(0.0, lengthRange.maximum);
    RzNumericEdit1->setDecimals(3);
    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tolerance"), TrackBar1);
    fields->addRow(QStringLiteral("Pil-højde"), RzNumericEdit1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(okCancel.row);
}
