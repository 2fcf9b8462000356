/*
 * Scales the current picture by a typed factor, or hands over to a three-point scaling supplied
 * from outside. The constructor builds and connects the controls; UdfoerClick then reads the
 * factor and the two choices, passes them to scalePict and asks for a redraw. The picture is
 * looked up through curPict at each click, so the window can stay open while another picture
 * becomes current.
 */
#include "pictures/picturescaledialog.h"

#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "pictures/pictureedits.h"
#include "pictures/picturetable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TscalePictF::TscalePictF(std::function<void()> redraw, QWidget *parent)
    : QDialog(parent), m_redraw(std::move(redraw))
{
    setObjectName(QStringLiteral("scalePictF"));
    setWindowTitle(QStringLiteral("Skalér billede"));
    Button3Punkt = new QPushButton(QStringLiteral("3 punkts skalering"), this);
    Button3Punkt->setEnabled(false);
    FactorEdit = new QLineEdit(QStringLiteral("1"), this);
    PointBox = new QComboBox(this);
    // The order of the items in both boxes is part of the logic, because UdfoerClick turns their
    // indexes straight into enum values.
    PointBox->addItems({QStringLiteral("Center"), QStringLiteral("Hjørne")});
    DirectionBox = new QComboBox(this);
    DirectionBox->addItems({QStringLiteral("XY"), QStringLiteral("X"), QStringLiteral("Y")});
    UdfoerButton = new QPushButton(QStringLiteral("Udfør"), this);
    const OkCancelButtons luk = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = nullptr, .cancelName = nullptr, .cancelCaption = "Luk", .cancelDoes = CancelDoes::Close});
    LukButton = luk.cancel;

    auto *group1 = new QGroupBox(QStringLiteral("1."), this);
    (new QVBoxLayout(group1))->addWidget(Button3Punkt);
    auto *group2 = new QGroupBox(QStringLiteral("2."), this);
    auto *form = new QFormLayout(group2);
    form->addRow(QStringLiteral("Skaleringsfaktor"), FactorEdit);
    form->addRow(QStringLiteral("Skaleringspunkt"), PointBox);
    form->addRow(QStringLiteral("Skaleringsretning"), DirectionBox);
    form->addRow(QString(), UdfoerButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group1);
    layout->addWidget(group2);
    layout->addLayout(luk.row);

    // The factor checked as it is left or entered, as "Udfør" checks it.
    watchNumberField(factorField());
    connect(UdfoerButton, &QPushButton::clicked, this, &TscalePictF::UdfoerClick);
    connect(Button3Punkt, &QPushButton::clicked, this, [this] {
        // Tested at the click, since the button is enabled by the starter alone and there may be
        // no current picture by then.
        if (m_threePoint && isUsedPicture(curPict))
            m_threePoint();
    });
}

void TscalePictF::setThreePointStarter(std::function<void()> start)
{
    // An empty function is accepted and disables the button again.
    m_threePoint = std::move(start);
    Button3Punkt->setEnabled(bool(m_threePoint));
}

NumberField TscalePictF::factorField() const
{
    // Built in one place so that the check while typing and the reading in UdfoerClick share the
    // same limits.
    return {FactorEdit, QStringLiteral("Skaleringsfaktor"), NumberRange::above(0.0, 1000000.0)};
}

void TscalePictF::UdfoerClick()
{
    if (!isUsedPicture(curPict))
        return;
    const std::optional<double> factor = readNumberField(factorField());
    if (!factor)
        return;
    // "Hjørne" with "X" is passed as ScalePoint(1) and ScaleDirection(1). A new item must
    // therefore be added at the matching place in the enum.
    scalePict(curPict, ScalePoint(PointBox->currentIndex()), ScaleDirection(DirectionBox->currentIndex()), *factor);
    if (m_redraw)
        m_redraw();
}
