#pragma once
// TtxtParF, "Tekst Parametre": the angle, size, line spacing and anchor
// (justification) of new texts. The caller sets the four values, shows the
// window modally and reads them back after "&OK".
//
// The anchor can be chosen on ten swatches or typed in the spin box; the
// swatch of the anchor code in the box is red, the others white (a code
// without a swatch leaves all white). A sample letter "A" turns with the
// angle so that 180 degrees shows it upright.

#include <QDialog>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QPushButton;
class QToolButton;
class QWidget;

class TtxtParF : public QDialog {
public:
    // The anchor codes of the swatches, as their hints give them.
    static const std::array<QString, 10> swatchHints;

    explicit TtxtParF(QWidget *parent = nullptr);

    void setValues(double angle, double size, double spacing, int justification);
    double angle() const;
    double textSize() const;
    double spacing() const;
    int justification() const;

    // The angle the sample letter is drawn at: angle - 180, plus 360 when
    // negative.
    double sampleAngle() const;
    // The swatch shown red; -1 when none is.
    int redSwatch() const;

    QDoubleSpinBox *VinkelEdit;
    QDoubleSpinBox *SizeEdit;
    QDoubleSpinBox *SpacingEdit;
    std::array<QComboBox *, 2> UnitLists{};
    QSpinBox *JustEdit;
    std::array<QToolButton *, 10> Swatches{};
    QWidget *Sample;
    QPushButton *OKButton;
    QPushButton *CancelButton;

private:
    void paintSwatches();
    int m_red = -1;
};
