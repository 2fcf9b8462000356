#pragma once
// TgetCoordF, the coordinate dialog "Koordinat": three labelled fields over
// the three values xInput, yInput and zInput, which the caller sets before
// it creates the dialog and reads after it closes. Callers re-caption the
// dialog and its labels (the view centre, box sizes, keyed offsets).
//
// - On creation the first field shows yInput and the second xInput, as
//   coordinates (fmtXY), the third zInput as a height (fmtZ), all without
//   blanks; the labels are the coordinate names of zupo.par (39 to 41).
//   The third field and its label are hidden when zInput is undefined.
// - Enter moves to the next field, from the last field shown to "&OK",
//   which Enter then presses, so that a surveyor types the values and
//   Enters through. A comma is kept as typed and refused.
// - Leaving a field whose text is not one number its range accepts (a
//   coordinate by default; callers that ask sizes set theirs) shows the
//   message of the one number check (core/numberfield.h), named by the
//   field's label, and puts the focus back; "&OK" and Enter keep the dialog
//   open while a shown field is refused.
// - On closing, whatever the button, the fields are read back: yInput from
//   the first, xInput from the second, zInput from the third only when it
//   was defined on creation; a field that is not a number gives the
//   undefined value.
// GUI thread only.

#include "core/numberfield.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The values of the dialog (undefReal: none).
extern double xInput, yInput, zInput;

class TgetCoordF : public QDialog {
    Q_OBJECT
public:
    explicit TgetCoordF(QWidget *parent = nullptr);

    // Runs the dialog modally (platform::runModal), reads the fields back
    // and returns its result: QDialog::Accepted for "&OK".
    int showModal();

    // What Edit3, Edit4 and Edit5 accept.
    std::array<NumberRange, 3> ranges{coordinateRange, coordinateRange, coordinateRange};

    // Closes with OK only when every shown field holds a number its range
    // accepts.
    void accept() override;

    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QPushButton *OKButton;
    QPushButton *CancelButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Tells the field's name and range and puts the focus back when the
    // field shown does not hold one number in its range; true when it is
    // fine.
    bool checkField(QLineEdit *edit);
    // The field by its label and range.
    NumberField fieldOf(QLineEdit *edit) const;
    void readFields();

    bool m_zDefined = false;
};

// xInput, yInput and zInput undefined. For tests.
void resetCoordInput();
