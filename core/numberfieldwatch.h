#pragma once
// Number fields checked as they are left and when Enter is pressed in
// them, the same way in every window, with the one number check
// (core/numberfield.h):
// - every spin box of the program: it takes any text typed (a spin box of
//   its own would drop the keys it cannot use, "-45" becoming "45", or
//   correct the value to its limits as it is left), and a text that is no
//   number within its minimum and maximum is refused by the field's name
//   (its label) and range; the text stays as typed;
// - every line edit handed to watchNumberField, by the name and range given.
// A refused text is told as the field is left (the focus goes back to it)
// and on Enter (which then does not reach the window). A button of the
// window other than one that cancels or closes it does nothing while a
// field of the window holds a refused text, so no window goes on with the
// value from before. GUI thread only.

#include "core/numberfield.h"

class QAbstractSpinBox;
class QWidget;

// Installs the watch on the application; once is enough, later calls do
// nothing.
void installNumberFieldWatch();

// The line edit is watched by the field's name and range (and whether it
// may be left empty or hold an expression) as long as it lives.
void watchNumberField(const NumberField &field);

// The name of the spin box in a message: its label (a buddy label, the
// label of its row in a form layout or the label left of it in a grid),
// else its tool tip up to a parenthesis, else its object name.
QString spinBoxFieldName(const QAbstractSpinBox &spin);

// What the spin box accepts: its minimum to its maximum, whole numbers for
// one without decimals.
NumberRange spinBoxRange(const QAbstractSpinBox &spin);
