#pragma once
// TprnFrm1, the text editor's page set-up dialog ("Udskriv"): the header
// and footer switch, the six margins in whole millimetres and the line
// numbers of the print. fill() shows settings; read() takes the margins back
// in the order left, right, top, bottom, header, footer and stops at the
// first that is not a whole number.

#include "editor/textprinting.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TprnFrm1 : public QDialog {
public:
    explicit TprnFrm1(QWidget *parent = nullptr);

    void fill(const EditorPrintSettings &settings);
    // The settings after OK: margins read until the first that is not a
    // whole number (false then, and the switches are not taken); the rest
    // keep their values in settings.
    bool read(EditorPrintSettings &settings) const;

    QCheckBox *CheckBox1;
    QLineEdit *EditLeft, *EditRight, *EditTop, *EditBottom, *EditHeader, *EditFooter;
    QCheckBox *CBLineNumbers;
    QPushButton *OkButton, *CancelButton;
};
