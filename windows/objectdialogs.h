#pragma once
// The dialogs of one object that the info click of the map opens:
// TredPunkt ("Punkt Info") for a point or vertex and TredigerText
// ("Rediger tekst") for a text. Each edits a copy (the curPkt and
// newTxt): the caller copies the record in, runs the dialog through
// platform::runModal, and copies it back when the dialog was accepted with
// changes (changed()), as the undo step it opened before the dialog (the
// dialogs themselves take none). OK reads every field back into the copy;
// a field the user typed into, a coordinate left, or "Valgt" switched sets
// the changed flag. Coordinates are shown and read in the project's axis order
// (engine/coordtexts.h: fmtKoord, parseKoord).
//
// Built so far: the point's number, code, coordinates, height, origin,
// "Valgt", rotation, group, running and object number, "Rammepunkt",
// "&DB" and the photo button (the point's photo in the photo viewer); the
// text's text, code, coordinates, angle, size, justification and
// "&Valgt". GUI thread only.

#include "core/numberfield.h"
#include "core/records.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TredPunkt : public QDialog {
    Q_OBJECT
public:
    // Shows point, a copy that the dialog edits.
    TredPunkt(const punkttype &point, QWidget *parent = nullptr);

    // The edited copy, read back from the fields by OK.
    const punkttype &point() const { return m_point; }
    bool changed() const { return m_changed; }
    // "Løbenr.": the caller's running number of the point.
    void setRunningNumber(int number);

    QLineEdit *pktnrEdit, *kodeEdit, *firstEdit, *secondEdit, *heightEdit, *oprindEdit;
    QLineEdit *rotEdit, *grpEdit, *runningEdit, *objektEdit;
    QCheckBox *valgtBox;
    QLabel *rammeLabel;      // "Rammepunkt"
    QPushButton *dbButton;   // "&DB"
    QPushButton *fotoButton;  // the point's photo, when it has one
    QPushButton *okButton, *cancelButton;

private:
    void updateDialog();
    void readBack();
    void showPointPhoto();

    punkttype m_point;
    bool m_changed = false;
    // The number fields, each described once: the coordinates, "Rotation"
    // and "Gruppe", watched as they are left, checked by "&OK" and the two
    // whole numbers read back.
    std::vector<NumberField> m_coordinateFields;
    NumberField m_rotField, m_grpField;
};

class TredigerText : public QDialog {
    Q_OBJECT
public:
    TredigerText(const txt_type &text, QWidget *parent = nullptr);

    const txt_type &text() const { return m_text; }
    bool changed() const { return m_changed; }

    QLineEdit *textEdit, *kodeEdit, *firstEdit, *secondEdit, *heightEdit;
    QSpinBox *angleSpin, *sizeSpin, *justSpin;
    QCheckBox *valgtBox;
    QPushButton *okButton, *cancelButton;

private:
    void readBack();

    txt_type m_text;
    bool m_changed = false;
    // The coordinates, watched as they are left and checked by "&OK".
    std::vector<NumberField> m_coordinateFields;
};

// The caption of the point dialog for the point: "Punkt info - " and the
// description of its object code's row ("Punkt info - SLETTET" for a
// deleted point).
QString pointDialogCaption(const punkttype &point);
