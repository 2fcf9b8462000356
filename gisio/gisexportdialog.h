#pragma once
// Tqel2shpF, "Export - GIS": the codes of the selection in a grid (code,
// description, theme, geometry number), a format, an output folder and the
// field and coordinate options; "&Start" writes one layer per row
// (gisio/ogrwriter.h) into the folder, named by the row's theme.
//
// A layer that exists already is replaced without a question only with
// "Overskriv altid"; otherwise "Valg" offers "Afbryd" (ends the export),
// "Overskriv" and "Append"; closing that window without OK skips the row.
// The theme becomes one safe file-name component inside the folder; a
// folder typed without a full path lies in the project folder. Rows
// whose geometry number is not 1 to 4 are skipped. GUI thread.

#include "core/numberfield.h"

#include <QDialog>
#include <QStringList>

class CommandFrame;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class Tqel2shpF : public QDialog {
    Q_OBJECT
public:
    // "&Start" runs through the frame's runWithinMemory.
    explicit Tqel2shpF(CommandFrame &frame, QWidget *parent = nullptr);

    // The grid rows from the used codes of the selection.
    void fillFromSelection();
    // "&Start": writes every row; the closing text lists what could not be
    // written as it was and the codes left out for their geometry (none of
    // 1 to 4). When nothing went into a file, the error window says so
    // (with those codes) instead of "Konvertering afsluttet...".
    void Button1Click();
    void nyqelfilClick();

    QTabWidget *PageControl1;
    QRadioButton *ShapeRadio;
    QRadioButton *GmlRadio;
    QRadioButton *GpkgRadio;
    QLineEdit *qelfil;
    QTableWidget *StringGrid1;
    QLineEdit *EpsgEdit;
    QLineEdit *IdEdit;
    QCheckBox *PnrCheck, *KodeCheck, *KtextCheck, *OprCheck, *ZCheck, *InfoCheck;
    QLineEdit *PnrEdit, *KodeEdit, *KtextEdit, *OprEdit, *ZEdit;
    QCheckBox *SwapCheck, *NegFirstCheck, *NegSecondCheck, *ThreeDCheck, *OverwriteCheck;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // "EPSG-Kode", watched as it is left and read by "&Start".
    NumberField m_epsgField;
};
