#pragma once
// The two small dialogs of the net commands: "Z-Intervaller" divides a
// height range into coded classes for "Dan net"; "Volumen-beregning" asks
// the codes of the two nets and of the fill and cut cells. Modal, shown
// through platform/dialogs.h.

#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TgridzintF : public QDialog {
    Q_OBJECT
public:
    explicit TgridzintF(QWidget *parent = nullptr);
    QLineEdit *Edit1;        // "Min. Z"
    QLineEdit *Edit2;        // "Max. Z"
    QSpinBox *SpinEdit1;     // "Antal intervaller", 0 to 10
    QTableWidget *StringGrid1;  // "Min.", "Max.", "Kode"
    QPushButton *OKButton;
    QPushButton *CancelButton;
    // The grid gets one row per interval, equal steps between the two
    // edits; rows that existed keep their codes, new rows get none.
    void SpinEdit1Change();

    // The number fields, "Min. Z" and "Max. Z": watched, checked at OK and
    // read back (numberFieldValue) by this one description.
    std::vector<NumberField> numberFields() const;
};

// "Volumen-beregning": the codes of the two nets and of the fill and cut
// cells it makes.
class TVolumenF : public QDialog {
    Q_OBJECT
public:
    explicit TVolumenF(QWidget *parent = nullptr);
    QLineEdit *Edit1;  // "Kode for net 1"
    QLineEdit *Edit2;  // "Kode for net 2"
    QLineEdit *Edit3;  // "Kode for påfyldning "
    QLineEdit *Edit4;  // "Kode for afgravning "
    QPushButton *OKButton;
    QPushButton *CancelButton;

    // OK closes the dialog only when every code is given; the first field
    // left empty is named and gets the keyboard, the codes typed stay.
    void accept() override;
};
