#pragma once
// TprnFrm1, the text editor's page set-up dialog ("Udskriv"): the header
// and footer switch, the six margins in whole millimetres and the line
// numbers of the print. Each margin is checked as it is left or entered,
// and OK closes only when every one is a whole number of millimetres from 0
// to 1000. fill() shows settings; read() takes the margins back
// in the order left, right, top, bottom, header, footer and stops at the
// first that is not a whole number.

#include "core/numberfield.h"
#include "editor/textprinting.h"

#include <QDialog>

#include <vector>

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

private:
    // The six margins by their labels, as they are watched and as OK
    // checks them.
    std::vector<NumberField> numberFields() const;
};

// What a margin takes: whole millimetres up to a metre, the bound of a
// margin on a sheet.
inline constexpr NumberRange printMarginRange = NumberRange::wholeFrom(0, 1000);
