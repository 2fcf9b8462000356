#pragma once
// A window that asks yes or no takes a plain J for its yes button and a
// plain N for its no button, as its question tells the user ("J/N ?"),
// besides Alt+J, Alt+N, Enter and the mouse. A letter typed into a field
// that takes text stays there.

class QAbstractButton;
class QWidget;

// From now on, for as long as the window lives, J clicks yes and N clicks
// no while the window has the keyboard. Either button may be null.
void answerYesNoByKeys(QWidget &window, QAbstractButton *yes, QAbstractButton *no);

// Whether the window answers yes or no by J and N (answerYesNoByKeys): it
// opens with the keyboard where it puts it, not in a field, so that J and
// N answer it.
bool answersYesNo(const QWidget &window);
