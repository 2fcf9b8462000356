#pragma once
// The window "Vælg dobbeltpunkter": how near two points (or texts) must lie
// to count as double, and which of them to select.

#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TseldobbeltF : public QDialog {
    Q_OBJECT
public:
    explicit TseldobbeltF(QWidget *parent = nullptr);

    // The two distances as typed ("." as the decimal separator); false when
    // a field holds no number from 0 up.
    bool readDistances(double &plane, double &height) const;

    QLineEdit *Edit1;      // "Max. afstand i plan"
    QLineEdit *Edit2;      // "Max. højdedifferns"
    QCheckBox *CheckBox1;  // "Tjek kote"
    QCheckBox *CheckBox2;  // "Vælg kun punkter med samme punktnr"
    QCheckBox *CheckBox3;  // "Tekster"
    QCheckBox *CheckBox4;  // "Vælg ikke første punkt"
    QCheckBox *CheckBox5;  // "Vælg kun punkt-objekter"
    QPushButton *OKButton;

private:
    // "&OK" closes the window only when both distances are numbers from 0
    // up; otherwise the one number check names the field.
    void tryAccept();
    std::vector<NumberField> numberFields() const;
};
