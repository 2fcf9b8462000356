#pragma once
// "Skalér billede" (TscalePictF): the current picture's rectangle scaled
// by a factor about its centre or its corner (xmax, ymin), along both axes
// or one. Not modal; "Udfør" scales and redraws, "Luk" closes. The
// three-point scaling by picks on the map is offered only when the main
// window gives a starter for it.

#include "core/numberfield.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TscalePictF : public QDialog {
    Q_OBJECT
public:
    TscalePictF(std::function<void()> redraw, QWidget *parent = nullptr);

    QPushButton *Button3Punkt;  // "3 punkts skalering"
    QLineEdit *FactorEdit;      // "Skaleringsfaktor"
    QComboBox *PointBox;        // "Skaleringspunkt": "Center", "Hjørne"
    QComboBox *DirectionBox;    // "Skaleringsretning": "XY", "X", "Y"
    QPushButton *UdfoerButton;  // "Udfør"
    QPushButton *LukButton;     // "Luk"

    // The starter of the three-point scaling; without one its button is
    // disabled.
    void setThreePointStarter(std::function<void()> start);

    void UdfoerClick();
    // "Skaleringsfaktor" as "Udfør" reads it.
    NumberField factorField() const;

private:
    std::function<void()> m_redraw;
    std::function<void()> m_threePoint;
};
