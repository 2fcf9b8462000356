#pragma once
// The dialog "Tyx 3D" of "Vis 3D Terræn": what the outside 3D viewer is
// given, namely a terrain grid, a draping picture (a file, the map of the
// first active WMS service or the map window as it stands), the survey
// points (a point catalogue, the selected data or all data) and a 3D code
// table, and whether the set-up is saved. Each file box remembers the
// names entered in it. Modal, through platform/dialogs.h.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QToolButton;
class TRegComboBox;

class Ttyx3dF : public QDialog {
    Q_OBJECT
public:
    explicit Ttyx3dF(QWidget *parent = nullptr);

    TRegComboBox *RzMRUComboBox1;  // "DHM fil"
    TRegComboBox *RzMRUComboBox2;  // "Billede (drapering)"
    TRegComboBox *RzMRUComboBox3;  // "3D punktkatalog"
    TRegComboBox *RzMRUComboBox4;  // "3D kodetabel"
    QToolButton *GridButton;       // "Åbn 3D gridfil"
    QToolButton *PictureButton;    // "Åbn Billede (drapering)"
    QToolButton *PointsButton;     // "Åbn 3D punktkatalog"
    QToolButton *CodeTableButton;  // "Åbn 3D kodetabel"
    QToolButton *PngSpeedButton11;  // "Redigér fil" (the code table)
    QCheckBox *CheckBox1;          // "Valgte data"
    QCheckBox *CheckBox6;          // "Alle data"
    QCheckBox *CheckBox2;          // WMS: the first active service
    QCheckBox *CheckBox3;          // "Aktuelt udsnit"
    QCheckBox *CheckBox4;          // "Vindue"
    QCheckBox *CheckBox5;          // "Gem opsætning"
    QPushButton *Button1;          // "&OK"
    QPushButton *CancelButton;     // "&Afbryd"

    // "&OK": every file box keeps its text in its history.
    void Button1Click();

private:
    void openInto(TRegComboBox *box, const QString &title, int kind, bool dashWhenCancelled);
    void dataChoiceChanged(QCheckBox *changed);
    void pictureChoiceChanged();
};
