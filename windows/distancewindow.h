#pragma once
// The distance window "Afstand" (TafstFrm) of the distance measurement:
// not modal, it shows the last leg's distances and the running sums (2D,
// 3D and reduced to the ground), lists the legs, starts the measurement
// again ("&Nulstil") and switches the dimensioning of the legs on ("Dim.")
// with its parameters ("&Par.", the modal "Dimensionering" TdimenF). The
// window computes nothing: the measuring command writes into it. GUI
// thread only.

#include "calc/distancemeasure.h"

#include "core/numberfield.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TafstFrm : public QWidget {
    Q_OBJECT
public:
    explicit TafstFrm(QWidget *parent = nullptr);

    // The distance window of the main window: made (hidden) on first use,
    // a tool window over it.
    static TafstFrm &of(QWidget *mainWindow);

    // Every edit and the list emptied, the page "2D" shown.
    void clearValues();
    // The first point of a measurement: the values emptied, its name listed.
    void startMeasurement(const QString &name);
    // A leg to the point `name`, with the sums after it.
    void showLeg(const QString &name, const DistanceLeg &leg, const DistanceSums &sums);
    // "Dim." ticked: the legs are dimensioned.
    bool dimensioning() const;

    // What "&Nulstil" does besides emptying the window: the command starts
    // again.
    std::function<void()> onReset;

    QPlainTextEdit *Memo1;
    QPushButton *Button1;  // "&Nulstil"
    QTabWidget *PageControl1;
    QLineEdit *Edit1;  // 2D "Afstand"
    QLineEdit *Edit2;  // 2D "Sum "
    QLineEdit *Edit3;  // "Alfa"
    QLineEdit *Edit6;  // 3D "Afstand"
    QLineEdit *Edit7;  // 3D "Sum "
    QLineEdit *Edit8;  // "Sand" "Afstand"
    QLineEdit *Edit9;  // "Sand" "Sum "
    QCheckBox *CheckBox1;  // "Dim."
    QPushButton *Button2;  // "&Par."

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void editParameters();
};

// "Dimensionering": the dimensioning settings of params/tyxpar.h. Only
// "&OK" takes the edits back, and only when the three numbers are numbers
// ("." as the decimal separator); an edit that holds no number when it is
// left says "Der skal indtastes et tal - Prøv igen!" and gets the focus
// back.
class TdimenF : public QDialog {
    Q_OBJECT
public:
    explicit TdimenF(QWidget *parent = nullptr);

    // Shows the settings, runs the dialog (platform::runModal) and takes
    // the edits back on "&OK".
    static void editSettings(QWidget *parent);

    QLineEdit *Edit4;        // "Længde" of the arrows
    QLineEdit *Edit10;       // "Bredde"
    QCheckBox *CheckBox14;   // "Udfyldt pil"
    QCheckBox *CheckBox19;   // "Dobbelt pil"
    QCheckBox *CheckBox20;   // "Længdemål"
    QCheckBox *CheckBox1;    // "Parallel"
    QLineEdit *Edit1;        // "Afstand" of the parallel line
    QCheckBox *CheckBox2;    // "Hjælpe-linjer"
    QPushButton *OKButton;   // "&OK"
    QPushButton *Button2;    // "&Afbryd"

private:
    void loadSettings();
    bool storeSettings();
    NumberField fieldOf(QLineEdit *edit) const;
    void checkLater(QLineEdit *edit);
};
