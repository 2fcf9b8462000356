#pragma once
// The dialog "System transformationer" (menu "Spe&cial" > "&Transformation"):
// the source and target system of the selected data, by the names of
// systemToEpsg ("utm32", "dktm2", "geo", "epsg:25832", ...), and
// "&Transformér", which moves the selection (calc/systemtransform.h) and
// closes the dialog. Without the Meridex library the dialog says so and
// cannot transform. Made for each use and shown modally.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TKMSTransF : public QDialog {
    Q_OBJECT
public:
    explicit TKMSTransF(QWidget *parent = nullptr);

    QComboBox *ComboBox1;  // "Fra system", preset to the project's system
    QComboBox *ComboBox2;  // "Til system", preset empty
    QLineEdit *Edit1;      // the library's missing-message
    QPushButton *Button1;  // "&Transformér"
    QPushButton *Button2;  // "&Afbryd"

    // The system names the two lists offer.
    static const QStringList &systemNames();

private:
    // "&Transformér": the selection is moved and the dialog closes; a
    // refusal (an unknown name among them) leaves it open for correction.
    void Button1Click();
};
