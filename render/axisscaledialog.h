#pragma once
// TScaleFrm, "Skalering": three axis factors, one per axis of the
// coordinate system (labelled with its axis names), for inserting data
// scaled. With "Lås" set, the first two fields are one factor: what is
// written in either is written in the other at once (ticking it writes the
// first into the second); the third is never linked. "&OK" accepts when each field holds a factor above 0 and
// at most axisFactorRange's maximum; otherwise the one number check names
// the axis and the dialog stays open. The caller fills the fields and the lock,
// runs the dialog (platform::runModal) and reads the fields when accepted.

#include "core/numberfield.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

// What an axis factor may be: above 0, the bound of a factor.
inline constexpr NumberRange axisFactorRange = NumberRange::above(0.0, 1000000.0);

class TScaleFrm : public QDialog {
    Q_OBJECT
public:
    explicit TScaleFrm(QWidget *parent = nullptr);

    std::array<QLabel *, 3> axisLabels{};
    std::array<QLineEdit *, 3> factors{};
    QCheckBox *lock = nullptr;  // "Lås"

    void accept() override;

    // The three factors: watched, checked at OK and read back
    // (numberFieldValue) by this one description.
    std::vector<NumberField> numberFields() const;

};
