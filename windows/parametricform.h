#pragma once
// TCalcExp, the dialog "Parametrisk objekt": the description, the three
// formulas X, Y and Z of the variables, the variables with their minima,
// maxima and steps (one a line), the type ("Flade", "Linie", "Punkt"), and
// the buttons "&Placér" (closes with OK), "Hent" and "Gem" (a definition
// file, calc/parametric.h, from or to the project folder) and "&Luk"
// (closes with Cancel). GUI thread only.

#include "calc/parametric.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TCalcExp : public QDialog {
public:
    explicit TCalcExp(QWidget *parent = nullptr);

    ParametricDefinition definition() const;
    void setDefinition(const ParametricDefinition &definition);

    // "Hent" and "Gem" through the file dialogs; a refused file shows its
    // message and changes nothing.
    void Button1Click();
    void Button2Click();

    QLineEdit *Edit1;  // "Beskrivelse"
    QLineEdit *XEdit;
    QLineEdit *YEdit;
    QLineEdit *ZEdit;
    QPlainTextEdit *Vars;
    QPlainTextEdit *ValuesMin;
    QPlainTextEdit *ValuesMax;
    QPlainTextEdit *ValuesDelta;
    QRadioButton *typeButtons[3];  // "Type": "Flade", "Linie", "Punkt"
    QPushButton *CalcBtn;  // "&Placér"
    QPushButton *Button1;  // "Hent"
    QPushButton *Button2;  // "Gem"
    QPushButton *Button3;  // "&Luk"
};
