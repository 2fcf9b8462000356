#pragma once
// The window "Punkt-tekster": which label is drawn beside each point (its
// number, code, running number, height, origin or none), the labels'
// rotation, whether only selected points get one, and the labels' font.
// It reads the settings when it is made and stores them at "&OK"; a font
// chosen with the font button is stored at once.

#include "core/numberfield.h"

#include <QDialog>
#include <QFont>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TPkttextF : public QDialog {
    Q_OBJECT
public:
    explicit TPkttextF(QWidget *parent = nullptr);

    // The label kinds in the order of labelType's letters "PKLZOI".
    std::array<QRadioButton *, 6> Tekst{};
    QLineEdit *Drejning;
    QCheckBox *KunPaaValgte;  // "Kun på valgte"
    QPushButton *FontButton;
    QLabel *Eksempel;         // the sample in the label font at 12 points
    QPushButton *OKButton;
    QPushButton *AfbrydButton;

    // The label font as chosen here (its size is the labels' height).
    QFont labelFont() const { return m_font; }

private:
    void chooseFont();
    void store();
    void showSample();

    QFont m_font;
    // "Drejning", watched as it is left and read by "&OK".
    NumberField m_rotationField;
};
