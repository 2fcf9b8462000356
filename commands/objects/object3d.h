#pragma once
// "3&D" of the object menu ("3D objekt", state 944): the dialog "3D objekt"
// chooses how objects are raised; then each pick on the map turns the
// picked object into a 3D body of wall faces (commands/objects/object3dextrusion.h)
// that forms one new group, one undo step each, until Esc, "&Afbryd" or a
// right click. A cancelled dialog starts nothing. Registered by
// registerObject3D (commands/objects/objectcommands.h). GUI thread only.

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

// The dialog "3D objekt": "Metode" (first item chosen), "Afstand / Z"
// (10.000) and "Generér top på flade-objekter" (off).
class Textrude3DF : public QDialog {
public:
    explicit Textrude3DF(QWidget *parent = nullptr);

    // The index of the chosen method, 0 to 4.
    int methodIndex() const;

    QRadioButton *methodButtons[5];
    QDoubleSpinBox *RzNumericEdit1;
    QCheckBox *CheckBox1;
    QPushButton *OKButton;
    QPushButton *CancelButton;
};
