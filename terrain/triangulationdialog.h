#pragma once
// TqelTrekantF, "Triangulering": the settings of "Dan trekanter". The
// opener fills the two code boxes and the maximum side each time; the
// others start as built. GUI thread only.

#include "core/numberfield.h"

#include <QDialog>

#include <optional>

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

    // "Max. trekant sidelængde" read through its field; when it is none the
    // field accepts, its name and range are told and there is no value.
    std::optional<double> maxSide() const;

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

private:
    // "Max. trekant sidelængde", watched as it is left and read at OK.
    NumberField m_maxSideField;
};
