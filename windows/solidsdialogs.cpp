/*
 * Two dialogs that collect the numbers for solids: one for a cylinder or cone, one for a body of
 * revolution. The first is plain input, read out through settings. The second links its angle and
 * step fields while the closed-turn box is ticked, so that together they make up about 400 gon,
 * and it refreshes a point count after every change.
 */
#include "windows/solidsdialogs.h"

#include "core/dialogbuttons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

QSpinBox *cylinderSpin(QWidget *parent, int low, int high, int value, const QString &hint)
{
    auto *spin = new QSpinBox(parent);
    // The range has to come first, because setValue clamps to the range in force at that moment.
    spin->setRange(low, high);
    spin->setValue(value);
    spin->setToolTip(hint);
    return spin;
}

}  // namespace

Tcylinder1F::Tcylinder1F(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cylinder/cone"));
    // The bounds of a radius in metres and of the steps around.
    SpinEdit1 = cylinderSpin(this, 0, 9999, 5, QStringLiteral("meter"));
    SpinEdit2 = cylinderSpin(this, 0, 9999, 5, QStringLiteral("meter"));
    SpinEdit3 = cylinderSpin(this, 1, 399, 40, QStringLiteral("1-399 trin"));
    CheckBox1 = new QCheckBox(QStringLiteral("Bund"), this);
    CheckBox1->setToolTip(QStringLiteral("Flade i bund"));
    CheckBox2 = new QCheckBox(QStringLiteral("Top"), this);
    CheckBox2->setToolTip(QStringLiteral("Flade i top"));
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Radius 1"), SpinEdit1);
    fields->addRow(QStringLiteral("Radius 2"), SpinEdit2);
    fields->addRow(QStringLiteral("Antal"), SpinEdit3);
    auto *checks = new QHBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(checks);
    layout->addLayout(okCancel.row);
}

// Copies the fields as they stand. The spin boxes keep the values in range, so steps is at least
// 1, while either radius may be 0.
CylinderSettings Tcylinder1F::settings() const
{
    CylinderSettings s;
    s.r1 = SpinEdit1->value();
    s.r2 = SpinEdit2->value();
    s.steps = SpinEdit3->value();
    s.bottom = CheckBox1->isChecked();
    s.top = CheckBox2->isChecked();
    return s;
}

TOmdrejning3DF::TOmdrejning3DF(int selected, QWidget *parent) : QDialog(parent), m_selected(selected)
{
    setWindowTitle(QStringLiteral("Omdrejnings-objekt 3D"));
    // The bounds of a step angle, short of a whole turn, and of the steps.
    SpinEdit1 = cylinderSpin(this, 1, 399, 5, QStringLiteral("1-399 gon"));
    SpinEdit2 = cylinderSpin(this, 1, 399, 5, QStringLiteral("1-399 trin"));
    CheckBox1 = new QCheckBox(QStringLiteral("400 gon"), this);
    CheckBox1->setToolTip(QStringLiteral("Lukket omdrejnings-objekt"));
    Label3 = new QLabel(this);
    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { angleChanged(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { stepsChanged(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { angleChanged(); });

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Vinkel "), SpinEdit1);
    fields->addRow(QStringLiteral("Antal"), SpinEdit2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(CheckBox1);
    layout->addWidget(Label3);
    layout->addLayout(okCancel.row);
    // Fills the point count for the starting values, since no change signal has been sent yet.
    stepsChanged();
}

// The angle leads here, also when the box is ticked: 5 gon gives 80 steps. The call to
// stepsChanged then fits the angle to the rounded steps, so 30 gon gives 13 steps and the angle
// becomes 31.
void TOmdrejning3DF::angleChanged()
{
    if (CheckBox1->isChecked()) {
        // Keeps this setValue from triggering stepsChanged by signal; it is called once below in
        // any case.
        const QSignalBlocker block(SpinEdit2);
        SpinEdit2->setValue(int(std::lround(400.0 / SpinEdit1->value())));
    }
    stepsChanged();
}

void TOmdrejning3DF::stepsChanged()
{
    if (CheckBox1->isChecked()) {
        // Without the block, the rounded angle would overwrite the steps just entered: 150 steps
        // give 3 gon, which would turn back into 133 steps. Both minimums of 1 rule out division
        // by zero, and results beyond 399 are clamped, so 1 step shows 399 gon.
        const QSignalBlocker block(SpinEdit1);
        SpinEdit1->setValue(int(std::lround(400.0 / SpinEdit2->value())));
    }
    // Counts the gaps between the selected points, not the points: 4 selected and 5 steps give 3 *
    // 5 * 5 = 75, and a single point gives 0.
    Label3->setText(QStringLiteral("Antal pkt.: %1").arg((m_selected - 1) * SpinEdit2->value() * 5));
}
