#pragma once
// TstrokeF, the stroke dialog ("Stroke", "&OK" and "&Afbryd") of "&Stroke",
// "S&troke objekt" and "Stroke 3D": the point distance, the check boxes
// "Stroke 3D", "Stroke kun af Cirkel/Bue/Spline", "Bevar punktkode", "Gem
// kun nye punkter", "Gem som punkter" and the least number of intermediate
// points of a spline segment (1 to 10). "&OK" takes the values only when
// the point distance is a number (or an expression) above 0; otherwise the
// one number check names the field and what it takes, and the dialog
// stays open.

#include "calc/strokeobjects.h"
#include "core/numberfield.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TstrokeF : public QDialog {
    Q_OBJECT
public:
    explicit TstrokeF(QWidget *parent = nullptr);

    void setSettings(const StrokeSettings &settings);
    // The settings shown; false (with the error window) when the point
    // distance is not a number above 0.
    bool readSettings(StrokeSettings &settings) const;

    // Shows the dialog with the caption and the kept settings; after "&OK"
    // the settings take the dialog's values and the result is true.
    static bool stroke_dialog(const QString &caption, StrokeSettings &settings);

    QLineEdit *Edit1;           // "Punktafstand"
    QCheckBox *Stroke3DBox;     // "Stroke 3D"
    QCheckBox *OnlyCurvesBox;   // "Stroke kun af Cirkel/Bue/Spline"
    QCheckBox *KeepCodeBox;     // "Bevar punktkode"
    QCheckBox *OnlyNewBox;      // "Gem kun nye punkter"
    QCheckBox *AsPointsBox;     // "Gem som punkter"
    QSpinBox *SpinEdit1;        // "Min. antal mellempkt. (>0)" / "(Splines)"
    QPushButton *OKButton;
    QPushButton *CancelButton;

public slots:
    void accept() override;

private:
    // "Punktafstand", watched as it is left and read at OK.
    NumberField m_stepField;
};
