#pragma once
// The dialog "Cylinder/cone" of "&Cylinder": the radius at the first and at
// the second axis point, the number of faces around and the faces at the
// bottom and top; and "Omdrejnings-objekt 3D": the step angle and the
// number of steps of a solid of revolution. GUI thread only.

#include "calc/solids.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class Tcylinder1F : public QDialog {
public:
    explicit Tcylinder1F(QWidget *parent = nullptr);

    // The settings as the fields stand.
    CylinderSettings settings() const;

    QSpinBox *SpinEdit1;  // "Radius 1", metres, 0 to 9999 (5)
    QSpinBox *SpinEdit2;  // "Radius 2"
    QSpinBox *SpinEdit3;  // "Antal", 1 to 399 (40)
    QCheckBox *CheckBox1;  // "Bund"
    QCheckBox *CheckBox2;  // "Top"
    QPushButton *OKButton;
    QPushButton *CancelButton;
};

class TOmdrejning3DF : public QDialog {
public:
    // selected: the selection count, for the estimate of new points.
    explicit TOmdrejning3DF(int selected, QWidget *parent = nullptr);

    QSpinBox *SpinEdit1;   // "Vinkel ", 1 to 399 gon (5)
    QSpinBox *SpinEdit2;   // "Antal", 1 to 399 steps (5)
    QCheckBox *CheckBox1;  // "400 gon": a closed revolution
    QLabel *Label3;        // "Antal pkt.: " and the estimate
    QPushButton *OKButton;
    QPushButton *CancelButton;

private:
    void angleChanged();
    void stepsChanged();
    int m_selected;
};
