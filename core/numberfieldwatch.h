#pragma once
// Number fields checked as they are left and when Enter is pressed in
// them, the same way in every window, with the one number check
// (core/numberfield.h):
// - every spin box of the program: it takes any text typed (a spin box of
//   its own would drop the keys it cannot use, "-45" becoming "45", or
//   correct the value to its limits as it is left, hidden or shown again;
//   its own reading would take "1,5" as 15 by its locale's group
//   separator), its value follows the text as it is typed only where the
//   one check takes the text, and a text that is no number within its
//   minimum and maximum is refused by the field's name (its label) and
//   range; the text stays as typed, also on a page out of sight, where
//   the window's check at OK (spinBoxField, checkNumberFieldsOn) finds it;
// - every line edit handed to watchNumberField, by the name and range given.
// A refused text is told as the field is left (the focus goes back to it),
// once: left again with the same text, the field keeps it and the keyboard
// goes where the user went; and on Enter (which then does not reach the
// window). Enter in a field whose text is taken moves the keyboard on, as
// Tab does, to the next field; from the last field to the window's button
// (markGoesOn; while that is shut, the next button after the field that
// does not leave the window), which Enter then presses, and in a window that is no
// dialog and has no such button back to the window it works beside; the
// field's own work on Enter comes first, and where it tells something the
// keyboard stays and the key presses no button. Every other field of a dialog or tool window moves on by
// Enter alike: a text field, a spin box, a combo box (editable or not);
// never does Enter there press the window's button before the fields after
// it were reached. The main windows' tool-bar boxes and Qt's own dialogs
// (file, colour, font, print) keep their Enter, and so does the editor of
// a cell of a list or table. A button of the window other than one that
// cancels or closes it does nothing while a field of the window holds a
// refused text (clicked or by its shortcut) but tell it again, so no
// window goes on with the value from before. A button cancels or closes
// its window by its role, not by its caption: the reject, no or help role
// of a QDialogButtonBox, or a mark set by markCancelsWindow where the
// window makes it. The same watch orders a window's controls for Tab by
// where they stand (core/taborder.h) and opens it (a dialog or tool
// window) with the keyboard in its first field when the window would put
// it on a check box, radio button, slider or the tabs of its pages first;
// Enter on a check box, radio button, slider or tabs moves on as in a field;
// and the keyboard coming into a field but by a click (its window opening
// or getting the keyboard back, Tab, Enter moving on, a message about it
// closing) selects its text. GUI thread only.

#include "core/numberfield.h"

#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractSpinBox;
class QWidget;

// Installs the watch on the application; once is enough, later calls do
// nothing.
void installNumberFieldWatch();

// The line edit is watched by the field's name and range (and whether it
// may be left empty or hold an expression) as long as it lives.
void watchNumberField(const NumberField &field);

// The line edits of the window handed to watchNumberField, as they were
// handed, in the order the window made them.
std::vector<NumberField> watchedFieldsOf(const QWidget &window);

// Each of the line edits watched, as watchNumberField. A window that
// checks the same fields at OK (checkNumberFields) hands both the one list.
void watchNumberFields(const std::vector<NumberField> &fields);

// The fields (line edits handed to watchNumberField, spin boxes) matter
// only while the switch (a check box) is on: while it is off what they
// hold is not checked, neither as they are left nor by a button of the
// window nor by checkNumberFields, and a spin box keeps its text as typed
// all the same. As the switch is turned on in the shown window, the first
// of them that holds a typed text it cannot take is told, as if it were
// left (an empty one is still to be typed: told as it is left or by the
// window's button).
void checkOnlyWhileOn(QAbstractButton &onSwitch, const std::vector<QWidget *> &fields);

// Marks the button as one that cancels or closes its window: it works
// while a field of the window holds a refused text.
void markCancelsWindow(QAbstractButton &button);

// Whether the button cancels or closes its window: marked so, or in the
// reject, no or help role of its QDialogButtonBox.
bool cancelsWindow(const QAbstractButton &button);

// Whether the button must do nothing now, pressed in any way: it does not
// cancel or close its window and a field of the window holds a refused
// text, which is told again (the focus to it).
bool heldByRefusedField(const QAbstractButton &button);

// Marks the button as the one by which its window goes on (its OK, its
// work): Enter in the window's last number field takes the keyboard to it.
void markGoesOn(QAbstractButton &button);

// Marks the field as one whose Enter is its own work (the entry line of a
// list, whose Enter adds what it holds to the list and empties it for the
// next entry): Enter there is left to the window, and the keyboard is not
// moved on from it.
void markEnterItsOwn(QWidget &field);

// Marks the widget set in a cell of a table for good (a table of settings,
// each row's value in a field of its own, the widget or the one holding
// it) as fields like any other: Enter in it moves the keyboard on, where
// in the editor of a cell it ends the edit.
void markFieldInCell(QWidget &cell);

// Whether Enter in the field is its own work (markEnterItsOwn).
bool enterIsItsOwn(const QWidget &field);

// The button by which the window goes on, shown and enabled: the one
// marked so, else its default button; none without either.
QAbstractButton *goOnButtonOf(const QWidget &window);

// The name of the spin box in a message: its label (a buddy label, the
// label of its row in a form layout or the label left of it in a grid),
// else its accessible name, else its tool tip up to a parenthesis, else
// the label before it in a row of its own or right above it in a column,
// else the title of the group box it stands in, else its object name.
QString spinBoxFieldName(const QAbstractSpinBox &spin);

// What the spin box accepts: its minimum to its maximum, whole numbers for
// one without decimals.
NumberRange spinBoxRange(const QAbstractSpinBox &spin);

// The spin box as a field of checkNumberFields (its edit, by its name and
// what it accepts as it is checked), for a window that reads its value:
// a spin box whose text is no value it can take keeps its value from
// before, which the window would go on with, also when the field is out of
// sight on another page as OK is pressed. Handed to watchNumberFields it
// is watched as every spin box is, not twice.
NumberField spinBoxField(QAbstractSpinBox &spin);

// Every number spin box of the shown window as spinBoxField, in the order
// they were made, but for one the window has hidden (itself or a widget
// holding it); one on a page out of sight is there.
std::vector<NumberField> spinBoxFieldsOf(const QWidget &window);

// Fields of the tool windows whose values the program reads live, with no
// OK to check them at ("Størrelse" of "Skitsering", the active height of
// "Kote"): the field sets its value as it is typed or entered, and a text
// it refuses leaves the value from before, which must not be used. So a
// command asks before it uses such a value (the click dispatcher and
// "&Indtast" for the values a command's pick reads, liveValuesTaken of
// commands/commandtable.h): a shown field whose text is refused
// is told by its message in the error window over its window, the focus
// goes to it, and the command does nothing with the value; the text stays
// as typed. A field out of sight (its window closed) is not asked: its
// window shows the value as it is when it is opened again. The value is
// named by its address (&airbrush.size), so that the window that feeds it
// and the command that reads it need to know only the value.

// The spin box sets the value live; it is asked with the one check
// (spinBoxField) as long as it lives.
void readLive(QAbstractSpinBox &spin, const void *value);

// The field sets the value live; upToDate is asked for it: it brings the
// value up to date with what the field holds, or tells why the field's
// text is refused (the one check's message over the field's window, the
// focus to the field) and answers false. Asked as long as the field lives.
void readLive(QWidget &field, const void *value, std::function<bool()> upToDate);

// The fields of the list open for typing (enabled, not read-only): one
// shut holds what the window put there, which the live check takes.
std::vector<NumberField> typableFields(std::vector<NumberField> fields);

// Whether the shown fields that set the value hold texts they take (the
// value brought up to date from them); otherwise the first refused one is
// told, and false: the caller does not go on with the value.
bool liveValueTaken(const void *value);
