#pragma once
// TToVektorF, "Til vektor": the settings of the raster-to-vector command,
// the colour tolerance ("Tolerance", 1 to 100) and the thinning distance
// in map units ("Pil-højde"). Shown modally; the caller reads the values
// after "&OK".

#include <QDialog>

class QDoubleSpinBox;
class QPushButton;
class QSlider;

class TToVektorF : public QDialog {
    Q_OBJECT
public:
    explicit TToVektorF(QWidget *parent = nullptr);

    QSlider *TrackBar1;
    QDoubleSpinBox *RzNumericEdit1;
    QPushButton *OKButton;
    QPushButton *CancelButton;
};
