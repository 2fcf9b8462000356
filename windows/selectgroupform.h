#pragma once
// TselGrpF, the group window "Aktiv Gruppe": a panel with the labels
// "Gruppe" and "Antal" and the editable combo box ComboBox1 (text "0" at
// first, focused when the window opens), "&OK" and "&Afbryd". The group
// commands fill the list and the text, set or empty "Antal", show it
// modally and read the group back after "&OK", which closes the window
// only on a whole number from 0 to 999999 (else the one number check
// names "Gruppe" and the window stays open).

#include "core/numberfield.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TselGrpF : public QDialog {
public:
    explicit TselGrpF(QWidget *parent = nullptr);

    // The groups in use (groupPairs after countGroups), each number
    // right-aligned in 8 characters.
    void listGroups();

    // The group typed, once "&OK" has taken it.
    int group() const;
    void accept() override;

    QLabel *Label1;       // "Gruppe"
    QLabel *AntalLabel;   // "Antal"
    QComboBox *ComboBox1;
    QPushButton *OKButton;
    QPushButton *CancelButton;

private:
    // "Gruppe", watched as it is left, checked at OK and read by group().
    NumberField m_groupField;
};
