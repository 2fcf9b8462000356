#pragma once
// TMatrixF, the dialog "Matrix" of "&Matrix" (copies of the selection in a
// regular array): one row per displayed axis, labelled with the axis name
// and "-retn.", with a distance ("Afstand", two decimals) and a count
// ("Antal"), then "&OK" and "&Afbryd". The rows are the first and the second
// displayed axis and the height, in that order; their counts go up to 1000,
// 100 and 1000. The form stays on top. GUI thread only.

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TMatrixF : public QDialog {
public:
    explicit TMatrixF(QWidget *parent = nullptr);

    QLabel *Label3;  // the first displayed axis
    QLabel *Label4;  // the second displayed axis
    QLabel *Label5;  // the height
    QDoubleSpinBox *RzNumericEdit2;
    QDoubleSpinBox *RzNumericEdit3;
    QDoubleSpinBox *RzNumericEdit4;
    QSpinBox *RzSpinEdit2;
    QSpinBox *RzSpinEdit3;
    QSpinBox *RzSpinEdit4;
    QPushButton *OKButton;
    QPushButton *CancelButton;
};
