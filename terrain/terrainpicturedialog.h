#pragma once
// The dialog "3D Terræn" of the terrain picture: how the heights are
// found, the spacing, the height range and its colour scale (the group
// "Farver", terrain/colourscalepanel.h), and which of the grid file and
// the picture are made, under which names: a bare name lies in the project
// folder, a full path is kept (projectFile, core/projectdirs.h). Modal,
// through platform/dialogs.h.

#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class ColourScalePanel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tdan3DBitmapF : public QDialog {
    Q_OBJECT
public:
    explicit Tdan3DBitmapF(QWidget *parent = nullptr);
    QComboBox *RadioGroup1;       // "Interpolations-metode": "3-kanter", "Invers afstand"
    QDoubleSpinBox *RzSpinEdit1;  // spacing
    QDoubleSpinBox *RzSpinEdit2;  // search radius (inverse distance)
    QCheckBox *CheckBox3;         // "Hurtig søgning"
    ColourScalePanel *Panel;      // "Farver"
    QLineEdit *Edit2;             // minimum height (in the panel)
    QLineEdit *Edit3;             // maximum height (in the panel)
    QLineEdit *Edit7;             // picture file
    QLineEdit *Edit1;             // grid file
    // Beside the file names: the save dialogs "Gem 3D Bitmap" and "Gem 3D
    // grid-fil", started at the file the field names, put the chosen file
    // in the field.
    QPushButton *BmpSpeedButton;
    QPushButton *GridSpeedButton;
    QCheckBox *BmpCheckBox;
    QCheckBox *GridCheckBox;
    QCheckBox *CheckBox1;         // "Start 3D-modul"
    QLabel *Label10;              // "Antal pkt.: "
    QPushButton *OKButton;
    QPushButton *CancelButton;

    // The sides of the picked rectangle, for the estimate in Label10.
    void setArea(double width, double height);

    // OK closes the dialog only when "Min. Z" and "Max. Z" are heights,
    // Max. Z above Min. Z, "Afstand" is larger than 0 and each file ticked
    // has a name; otherwise the field to mend is named and gets the
    // keyboard.
    void accept() override;
    bool inverseDistance() const;
    // "Spektrum" chosen (else the two-colour ramp).
    bool spectrum() const;
    // The number fields, "Min. Z" and "Max. Z": watched, checked at OK and
    // read back (numberFieldValue) by this one description.
    std::vector<NumberField> numberFields() const;

private:
    void chooseFile(QLineEdit *field, const QString &title, int kind);
    void showEstimate();
    void methodChanged();
    double m_width = 0.0, m_height = 0.0;
};
