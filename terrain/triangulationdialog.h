#pragma once
// TqelTrekantF, "Triangulering": the settings of "Dan trekanter". The
// opener fills the two code boxes and the maximum side each time; the
// others start as built. GUI thread only.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TqelTrekantF : public QDialog {
public:
    explicit TqelTrekantF(QWidget *parent = nullptr);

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
