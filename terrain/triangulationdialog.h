#pragma once
// TqelTrekantF, "Triangulering": the settings of "Dan trekanter". The
// opener fills the two code boxes and the maximum side each time; the
// others start as built. GUI thread only.

#include "core/numberfield.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What "Max. trekant sidelængde" accepts, in metres: what the document can
// hold.
inline const NumberRange tinMaxSideRange = NumberRange::above(0.0, 100000000.0);

class TqelTrekantF : public QDialog {
public:
    explicit TqelTrekantF(QWidget *parent = nullptr);

    // OK closes the dialog only when the maximum side is a number it
    // accepts; otherwise the field's name and range are told.
    void accept() override;

    QCheckBox *CheckBox3;   // "Benyt omfangspolygon"
    QComboBox *ComboBox1;   // "Kode for omfangspolygon"
    QComboBox *ComboBox2;   // "Kode for brudlinjer"
    QLineEdit *Edit4;       // "Max. trekant sidelængde"
    QCheckBox *CheckBox1;   // "Data i grid": the points are jittered
    QCheckBox *CheckBox2;   // "Check for overlap": the break lines bar sides
    QCheckBox *CheckBox4;   // "Dan centroider"
    QLineEdit *Edit1;       // "Kode for centroidepunkter"
    QLineEdit *Edit2;       // "Kode for trekanter"
    QPushButton *OKButton;
    QPushButton *Button2;   // "&Afbryd"
};
