/*
 * Shows a StrokeSettings in a modal dialog and hands the changed values back only when the point
 * distance passes its check. stroke_dialog fills the controls through setSettings, runs the dialog
 * and reads them again through readSettings. OK goes through accept, which tries readSettings on a
 * scratch copy first, so a refused distance keeps the dialog open and leaves the caller's settings
 * as they were.
 */
#include "windows/strokeform.h"

#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox *strokeCheckBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

TstrokeF::TstrokeF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("strokeF"));
    setWindowTitle(QStringLiteral("Stroke"));
    auto *distanceLabel = new QLabel(QStringLiteral("Punktafstand"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Stroke3DBox = strokeCheckBox("Stroke3DBox", QStringLiteral("Stroke 3D"), this);
    OnlyCurvesBox = strokeCheckBox("OnlyCurvesBox", QStringLiteral("Stroke kun af Cirkel/Bue/Spline"), this);
    KeepCodeBox = strokeCheckBox("KeepCodeBox", QStringLiteral("Bevar punktkode"), this);
    OnlyNewBox = strokeCheckBox("OnlyNewBox", QStringLiteral("Gem kun nye punkter"), this);
    AsPointsBox = strokeCheckBox("AsPointsBox", QStringLiteral("Gem som punkter"), this);
    auto *minLabel = new QLabel(QStringLiteral("Min. antal mellempkt. (>0)\n(Splines)"), this);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // QSpinBox clamps to its range, so a minPoints of 0 given to setSettings shows as 1, and 25
    // shows as 10.
    SpinEdit1->setRange(1, 10);  // the bound of the intermediate points
    const OkCancelButtons okCancel = addOkCancelButtons(*this);  // OK reaches TstrokeF::accept
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;

    auto *column = new QVBoxLayout(this);
    column->addWidget(distanceLabel);
    column->addWidget(Edit1);
    for (QCheckBox *box : {Stroke3DBox, OnlyCurvesBox, KeepCodeBox, OnlyNewBox, AsPointsBox})
        column->addWidget(box);
    column->addWidget(minLabel);
    column->addWidget(SpinEdit1);
    column->addLayout(okCancel.row);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // Checked as it is left or entered, as OK checks it.
    m_stepField = {Edit1, QStringLiteral("Punktafstand"), lengthRange, false, true};
    // Edit1 must exist and m_stepField must be filled before this. readSettings checks the same
    // m_stepField, so leaving the field and pressing OK judge the text by one rule.
    watchNumberField(m_stepField);
}

void TstrokeF::setSettings(const StrokeSettings &settings)
{
    Edit1->setText(trimBlanks(fmtReal9(settings.step)));
    Stroke3DBox->setChecked(settings.stroke3D);
    OnlyCurvesBox->setChecked(settings.onlyCurves);
    KeepCodeBox->setChecked(settings.keepCode);
    OnlyNewBox->setChecked(settings.onlyNew);
    AsPointsBox->setChecked(settings.asPoints);
    SpinEdit1->setValue(settings.minPoints);
}

bool TstrokeF::readSettings(StrokeSettings &settings) const
{
    // Read before anything is stored: when the distance is refused, the function returns with
    // every member of settings unchanged.
    const std::optional<double> step = readNumberField(m_stepField);
    if (!step)
        return false;
    settings.step = *step;
    settings.minPoints = SpinEdit1->value();
    settings.onlyCurves = OnlyCurvesBox->isChecked();
    settings.keepCode = KeepCodeBox->isChecked();
    settings.onlyNew = OnlyNewBox->isChecked();
    settings.asPoints = AsPointsBox->isChecked();
    settings.stroke3D = Stroke3DBox->isChecked();
    return true;
}

void TstrokeF::accept()
{
    // Only the result of the check matters here. The values are thrown away, and stroke_dialog
    // reads the controls again after the window has closed.
    StrokeSettings checked;
    if (readSettings(checked))
        QDialog::accept();
}

bool TstrokeF::stroke_dialog(const QString &caption, StrokeSettings &settings)
{
    TstrokeF dialog(mainwin::window());
    dialog.setWindowTitle(caption);
    dialog.setSettings(settings);
    mainwin::centreOnMainWindow(dialog);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    // The dialog object lives until this function returns, so its controls can still be read
    // though the window is closed. A cancelled dialog has already returned above without touching
    // settings.
    return dialog.readSettings(settings);
}
