/*
 * Builds the dialog that takes a distance and a count for each of three axes. The two helpers make
 * the spin boxes, whose ranges keep every entry within bounds, so no check is needed when the
 * dialog is accepted. The values are read from the public spin boxes.
 */
#include "windows/selectionmatrixform.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/planecoords.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Makes one distance edit with the start value 1.00; the box owns it through parent, and name
// becomes its object name.
QDoubleSpinBox *matrixDistanceEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // The decimals come before the range, because the spin box rounds its limits to the decimals
    // in force.
    edit->setDecimals(2);
    // An offset either way, at most what the document can hold.
    edit->setRange(signedLengthRange.minimum, signedLengthRange.maximum);
    edit->setValue(1.0);
    return edit;
}

// Makes one count edit. The lower bound of 1 leaves an axis without further copies, and most caps
// the axis.
QSpinBox *matrixCountEdit(QWidget *parent, const char *name, int count, int most)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // The bound of a count along an axis: the selection itself at least.
    edit->setRange(1, most);
    // Set after the range, since a spin box clamps a value to the limits it has at that moment.
    edit->setValue(count);
    return edit;
}

}  // namespace

TMatrixF::TMatrixF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TMatrixF"));
    setWindowTitle(QStringLiteral("Matrix"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Afstand"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Antal"), box), 0, 2);
    // The axis names are read once, here; a dialog built earlier keeps the names it was built
    // with.
    Label3 = new QLabel(axisNameX + QStringLiteral("-retn."), box);
    Label4 = new QLabel(axisNameY + QStringLiteral("-retn."), box);
    Label5 = new QLabel(axisNameZ + QStringLiteral("-retn."), box);
    RzNumericEdit2 = matrixDistanceEdit(box, "RzNumericEdit2");
    RzNumericEdit3 = matrixDistanceEdit(box, "RzNumericEdit3");
    RzNumericEdit4 = matrixDistanceEdit(box, "RzNumericEdit4");
    // Start counts are 10 by 10 in the plane and 1 in height, so the array is flat until the user
    // raises the last count.
    RzSpinEdit2 = matrixCountEdit(box, "RzSpinEdit2", 10, 1000);
    RzSpinEdit3 = matrixCountEdit(box, "RzSpinEdit3", 10, 100);
    RzSpinEdit4 = matrixCountEdit(box, "RzSpinEdit4", 1, 1000);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(RzNumericEdit2, 1, 1);
    grid->addWidget(RzSpinEdit2, 1, 2);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(RzNumericEdit3, 2, 1);
    grid->addWidget(RzSpinEdit3, 2, 2);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(RzNumericEdit4, 3, 1);
    grid->addWidget(RzSpinEdit4, 3, 2);

    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    auto *column = new QVBoxLayout(this);
    column->addWidget(box);
    column->addLayout(okCancel.row);
}
