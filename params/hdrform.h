#pragma once
// Thdrform1, "Hovedoplysninger": the project's main information of zupo.adm
// (params/zupoadm.h). Page "Administration": the task ("Opgave"), the
// initials and the journal number; page "Tekstlinier" (shown first): text
// lines 1 to 5. "&OK" (Button1Click) takes the fields into opgave and
// admLines (as typed, not trimmed) and writes zupo.adm; "&Afbryd" changes
// nothing.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

class Thdrform1 : public QDialog {
    Q_OBJECT
public:
    explicit Thdrform1(QWidget *parent = nullptr);

    void Button1Click();

    QTabWidget *PageControl1;
    QLineEdit *OpgaveEdit;
    QLineEdit *InitialerEdit;
    QLineEdit *JournalEdit;
    QLineEdit *TextLines[5];
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
