/*
 * Edits four text settings: angle, size, line spacing and anchor code. The spin boxes hold the
 * values; setValues fills them and the getters read them straight back. JustEdit is the one place
 * the anchor code is kept: a click on a swatch writes its code there, and each change of the box
 * recolours the swatches through paintSwatches. The sample letter has no state of its own and asks
 * the form for its angle whenever it paints.
 */
#include "windows/txtparform.h"

#include "core/dialogbuttons.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// The position in this array is the swatch number, and the number a text starts with is its anchor
// code. The texts are thus both tooltips and data: swatch 3 stands for code 6, swatch 9 for code
// 15.
const std::array<QString, 10> TtxtParF::swatchHints = {
    QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("6"),
    QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("12"), QStringLiteral("13"),
    QStringLiteral("14"), QStringLiteral("15 = Hævede bogstaver")};

namespace {

// The number at the start of a swatch's hint.
int leadingNumber(const QString &hint) { return hint.section(QLatin1Char(' '), 0, 0).toInt(); }

// The letter "A" turned by the angle of the window.
class SampleLetter : public QWidget {
public:
    // Keeps a reference to the form, which must outlive the widget; as a child of the form it is
    // deleted together with it.
    SampleLetter(const TtxtParF &form, QWidget *parent) : QWidget(parent), m_form(form) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        // The origin moves to the middle before the rotation, so the letter turns about its own
        // centre. The text rectangle from -20 to 20 is centred on that origin; with the two calls
        // swapped the letter would swing out of place.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(m_form.sampleAngle());
        QFont letter = font();
        letter.setPixelSize(32);
        painter.setFont(letter);
        painter.drawText(QRect(-20, -20, 40, 40), Qt::AlignCenter, QStringLiteral("A"));
    }

private:
    const TtxtParF &m_form;
};

QDoubleSpinBox *realSpin(double min, double max, double step, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setDecimals(2);
    return spin;
}

// The list is disabled and stays at its first entry, "cm". The getters return the plain numbers
// and take no account of it.
QComboBox *unitList(QWidget *parent)
{
    auto *units = new QComboBox(parent);
    units->addItems({QStringLiteral("cm"), QStringLiteral("m"), QStringLiteral("km")});
    units->setEnabled(false);
    return units;
}

}  // namespace

TtxtParF::TtxtParF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("txtParF"));
    setWindowTitle(QStringLiteral("Tekst Parametre"));

    // The bounds of a text's angle (a turn), size and line spacing.
    VinkelEdit = realSpin(0.0, 360.0, 5.0, this);
    VinkelEdit->setObjectName(QStringLiteral("VinkelEdit"));
    SizeEdit = realSpin(1.0, 10000.0, 10.0, this);
    SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
    SpacingEdit = realSpin(1.0, 1000.0, 10.0, this);
    SpacingEdit->setObjectName(QStringLiteral("SpacingEdit"));
    UnitLists = {unitList(this), unitList(this)};
    Sample = new SampleLetter(*this, this);
    // The new angle is not passed on: update() only asks for a repaint, and paintEvent then
    // fetches sampleAngle().
    connect(VinkelEdit, &QDoubleSpinBox::valueChanged, Sample, qOverload<>(&QWidget::update));

    auto *values = new QFormLayout;
    auto *angleRow = new QHBoxLayout;
    angleRow->addWidget(VinkelEdit);
    angleRow->addWidget(Sample);
    values->addRow(QStringLiteral("Vinkel"), angleRow);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(SizeEdit);
    sizeRow->addWidget(UnitLists[0]);
    values->addRow(QStringLiteral("Størrelse"), sizeRow);
    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(SpacingEdit);
    spacingRow->addWidget(UnitLists[1]);
    values->addRow(QStringLiteral("Linieafstand"), spacingRow);

    auto *anchors = new QGroupBox(QStringLiteral("Tekstplacering"), this);
    auto *swatchGrid = new QGridLayout;
    for (std::size_t i = 0; i < Swatches.size(); ++i) {
        auto *swatch = new QToolButton(anchors);
        swatch->setObjectName(QStringLiteral("Swatch%1").arg(i));
        swatch->setToolTip(swatchHints[i]);
        swatch->setFixedSize(18, 18);
        swatch->setAutoFillBackground(true);
        const int code = leadingNumber(swatchHints[i]);
        // The code is captured by value because it differs in each round. JustEdit is created only
        // after the loop, which works since it is reached through this at the click, not now.
        connect(swatch, &QToolButton::clicked, this, [this, code] { JustEdit->setValue(code); });
        Swatches[i] = swatch;
        // Codes 0..14 in a grid of three rows (bottom, middle, top anchors)
        // and three columns; 15 on its own.
        if (i < 9)
            swatchGrid->addWidget(swatch, 2 - int(i) / 3, int(i) % 3);
        else
            swatchGrid->addWidget(swatch, 3, 0);
    }
    JustEdit = new QSpinBox(anchors);
    JustEdit->setObjectName(QStringLiteral("JustEdit"));
    JustEdit->setRange(0, 15);  // the bound of a justification
    connect(JustEdit, &QSpinBox::valueChanged, this, [this] { paintSwatches(); });
    auto *anchorColumn = new QVBoxLayout(anchors);
    anchorColumn->addLayout(swatchGrid);
    anchorColumn->addWidget(JustEdit);
    anchorColumn->addWidget(new QLabel(QStringLiteral("Just 15 = Hævede bogstaver"), anchors));

    const OkCancelButtons okCancel = addOkCancelButtons(*this);
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;
    QHBoxLayout *buttons = okCancel.row;

    auto *top = new QHBoxLayout;
    top->addLayout(values);
    top->addWidget(anchors);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(buttons);
    // JustEdit starts at 0 without sending a signal, so the swatch of code 0 has to be coloured
    // here. Both JustEdit and all the swatches must exist by now.
    paintSwatches();
}

// The spin boxes clamp and round what they are given: a size of 0.5 becomes 1, a justification of
// 20 becomes 15, and an angle of 12.346 becomes 12.35.
void TtxtParF::setValues(double angle, double size, double spacing, int justification)
{
    VinkelEdit->setValue(angle);
    SizeEdit->setValue(size);
    SpacingEdit->setValue(spacing);
    JustEdit->setValue(justification);
    paintSwatches();
}

double TtxtParF::angle() const { return VinkelEdit->value(); }
double TtxtParF::textSize() const { return SizeEdit->value(); }
double TtxtParF::spacing() const { return SpacingEdit->value(); }
int TtxtParF::justification() const { return JustEdit->value(); }

double TtxtParF::sampleAngle() const
{
    // The box holds 0 to 360, so the difference lies between -180 and 180 and one added turn is
    // enough. 180 gives 0 (upright), 90 gives -90 and then 270, and both 0 and 360 give 180.
    double a = angle() - 180.0;
    if (a < 0.0)
        a += 360.0;
    return a;
}

int TtxtParF::redSwatch() const { return m_red; }

void TtxtParF::paintSwatches()
{
    // Starts from no match, as the box also accepts codes without a swatch: 5 leaves all ten white
    // and redSwatch() at -1. Code 7 is found at position 4, so m_red becomes 4.
    m_red = -1;
    for (std::size_t i = 0; i < Swatches.size(); ++i) {
        const bool red = leadingNumber(swatchHints[i]) == JustEdit->value();
        if (red)
            m_red = int(i);
        QPalette colours = Swatches[i]->palette();
        colours.setColor(QPalette::Button, red ? Qt::red : Qt::white);
        colours.setColor(QPalette::Window, red ? Qt::red : Qt::white);
        Swatches[i]->setPalette(colours);
    }
}
