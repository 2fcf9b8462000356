#pragma once
// TPolyOprF, "Polygon-operationer": how two polygons are combined. Five
// pictures show the two polygons ("Original") and the result of each
// choice: "Klip" (checked at start), "Fælles", "Ikke fælles" and "Samlet";
// "&OK" closes it.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class TPolyOprF : public QDialog {
public:
    enum Operation { Klip = 0, Faelles = 1, IkkeFaelles = 2, Samlet = 3 };

    explicit TPolyOprF(QWidget *parent = nullptr);

    // The checked choice.
    Operation operation() const;
    void setOperation(Operation operation);

    std::array<QLabel *, 5> Images{};  // the original, then one per choice
    std::array<QRadioButton *, 4> Choices{};
    QPushButton *OKButton;
};
