#pragma once
// TprojSelF, the dialog "Projicér valgte" of "Proj. &valgte på linje":
// "Max. proj. afstand:" (Edit1, 100) and "Snap til pkt afstand:" (Edit2,
// 0.1), each at most 12 characters; the radio groups "Flyt/nye" ("Flyt
// valgte", "Opret nye"; "Opret nye" chosen), "Projicerede punkter" ("Nye på
// linje", "Ikke nye på linje"; "Ikke nye på linje" chosen) and "Dimension"
// ("2D", "3D"; "2D" chosen), each in two columns; the check box "Forbind
// med linjer"; "&OK" and "&Afbryd" (Esc). "&OK" closes only when the
// projection distance is above 0 and the snap distance 0 or more; else the
// one number check names the field and the dialog stays open. GUI thread
// only.

#include "calc/selectionprojection.h"
#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TprojSelF : public QDialog {
public:
    explicit TprojSelF(QWidget *parent = nullptr);

    // The choices; false when an edit holds no number its field takes.
    bool options(ProjectionOptions &options) const;

    void accept() override;

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QButtonGroup *RadioGroup1;  // 0 "Flyt valgte", 1 "Opret nye"
    QButtonGroup *RadioGroup2;  // 0 "Nye på linje", 1 "Ikke nye på linje"
    QButtonGroup *RadioGroup3;  // 0 "2D", 1 "3D"
    QCheckBox *CheckBox1;
    QPushButton *OKButton;
    QPushButton *CancelButton;

private:
    // The number fields, as they are watched and as OK checks them.
    std::vector<NumberField> numberFields() const;
};
