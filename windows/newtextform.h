#pragma once
// TnyTextF, "Ny tekst": one new text object (newTxt, engine/objectlists.h)
// with its text (a history of recent texts under "\Software\qel\tyx\newTxt"),
// code, position, height, angle, size and justification. The window is not
// modal and stays open after "&Placér", so that several texts can be
// placed one after another; "&Luk" closes it.
//
// Showing fills the fields from newTxt: the two coordinates in the axis
// order of the project ("EN" shows east first), an undefined value as
// dashes. "&Placér" writes the fields back into newTxt (a field of dashes
// gives an undefined coordinate) and hands over to the placing callback.
//
// A coordinate field is checked after it is left (not when another window
// comes to the front) and again by "&Placér":
// empty, or dashes of an undefined value, are taken; otherwise it must
// hold one coordinate, refused by the one number check naming the field
// (core/numberfield.h), and the focus goes back to it until it does. Enter moves to the
// next field and a typed comma becomes a full stop. A text of no
// characters but blanks is refused ("Tekst: Der skal indtastes mindst ét
// tegn - Prøv igen!"): the window stays open and nothing is placed.

#include "core/numberfield.h"

#include <QDialog>
#include <QLineEdit>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class TRegComboBox;

class TnyTextF : public QDialog {
    Q_OBJECT
public:
    explicit TnyTextF(QWidget *parent = nullptr);

    // Called by "&Placér" once newTxt holds the fields.
    std::function<void()> onPlace;

    // The fields as newTxt holds them.
    void showValues();
    // newTxt := the fields.
    void readValues();

    TRegComboBox *RzMRUComboBox1;
    QLineEdit *Edit2;  // code
    QLineEdit *Edit3;  // first coordinate of the axis order
    QLineEdit *Edit4;  // second coordinate
    QLineEdit *Edit5;  // height
    QLabel *Label2, *Label3, *Label4, *Label9;
    QLabel *Label8;    // the code's description
    QSpinBox *SpinEdit2;  // angle
    QSpinBox *SpinEdit3;  // size
    QSpinBox *SpinEdit1;  // justification
    QPushButton *OKButton;
    QPushButton *Button2;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A coordinate field as the number check sees it; empty or dashes are
    // an undefined value.
    NumberField coordinateField(QLineEdit *field) const;
    void sizeChanged(int value);
};
