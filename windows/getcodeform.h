#pragma once
// TgetCodeF, the code picker "Kode": an editable list of codes, each item
// "code | description", from which the user chooses or types an object
// code (the wildcards * and ? pass through unchanged, for the commands that
// take a mask). Created for each question and freed before it returns;
// shown through platform::runModal.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

class TgetCodeF : public QDialog {
public:
    explicit TgetCodeF(QWidget *parent = nullptr);

    // The items of the code table's rows in table order, then those of the
    // used codes (listUsedKoder over all objects) that the table lacks; the
    // text is the active code's row when the table holds it. False, with
    // nothing filled, when both tables are empty.
    bool fillWithCodes();
    // One item per used code of all objects; the text empty.
    void fillWithUsedCodes();

    // The code of an item or a typed text: the part before the first "|"
    // (the whole text without one), blanks at either end removed.
    static QString codeOfItem(const QString &text);

    // Asks for an object code from the code table and the codes in use.
    // ok is true after "&OK" with a code that is not empty; objcode is the
    // code then, empty after "&Afbryd", and unchanged when there are no
    // codes at all to offer.
    static void getObjCode(QString &objcode, bool &ok, QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *ComboBox1;
    QPushButton *OKButton;
    QPushButton *CancelButton;
};
