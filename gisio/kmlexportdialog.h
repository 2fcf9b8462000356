#pragma once
// Tkml1Frm, "Vis i Google Earth": the options of the KML export
// (gisio/kmlwriter.h) on four pages: "Generelle" (file, place name, code
// folders, pictures, open in the viewer, screen overlay), "Datatype"
// (2D, 3D or extruded, object height, point icon), "Tooltip" (names and
// descriptions), "Kamera" (LookAt) and "Region" (a Region with its minimum
// LOD; with "Network links" the block export of gisio/kmlblockexport.h).
// The dialog keeps nothing between uses. GUI thread.

#include "core/numberfield.h"
#include "gisio/kmlblockexport.h"
#include "gisio/kmlwriter.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class Tkml1Frm : public QDialog {
    Q_OBJECT
public:
    explicit Tkml1Frm(QWidget *parent = nullptr);

    // "KML-fil" asks for the file name in the input window.
    void nyKmlFilClick();
    // "Åbn Billede" chooses the screen-overlay picture.
    void SpeedButton1Click();

    // The options as chosen; false with the field's message in the error
    // window, its page shown, when a number field holds no number it takes.
    // The file: a bare name lies in the project folder, a full path is kept.
    bool readOptions(KmlExportOptions &options) const;
    bool openAfterWriting() const;
    // "Region" and "Network links" both ticked: one file per quad block.
    bool blockExport() const;
    // The block export's request around the options read.
    KmlBlockExportRequest blockRequest(const KmlExportOptions &options) const;
    // Fills the block list ComboBox1 for the level of ComboBox2.
    void Button1Click();
    // The camera's position, the minimum LOD and the spin boxes (object
    // height, the camera's heading, tilt and range): checked as they are
    // left and by OK, the camera's and the region's only while its page's
    // switch ("Kamera", "Region") is on.
    std::vector<NumberField> numberFields() const;

    QTabWidget *PageControl1;
    QLineEdit *Edit1;   // KML file name
    QPushButton *nyKmlFil;
    QLineEdit *Edit2;   // place name
    QCheckBox *CheckBox1;  // "Billeder"
    QCheckBox *CheckBox2;  // "Kode-mapper"
    QCheckBox *CheckBox6;  // "Screen overlay"
    QCheckBox *CheckBox7;  // "Vis i Google Earth"
    QLineEdit *Edit7;   // screen-overlay picture
    QPushButton *SpeedButton1;
    QButtonGroup *RadioGroup1;  // 2D, 3D, extruded
    QDoubleSpinBox *RzSpinEdit1;  // object height
    QLineEdit *Edit8;   // point icon
    QButtonGroup *RadioGroup2;  // name kind
    QButtonGroup *RadioGroup3;  // description kind
    QCheckBox *CheckBox3;  // "Kamera"
    QLabel *Label4, *Label5, *Label6;
    QLineEdit *Edit3;   // camera Y
    QLineEdit *Edit4;   // camera X
    QLineEdit *Edit5;   // camera height
    QSpinBox *RzSpinEdit2;  // heading
    QSpinBox *RzSpinEdit3;  // tilt
    QSpinBox *RzSpinEdit4;  // range
    QCheckBox *CheckBox4;  // "Region"
    QComboBox *ComboBox3;  // minimum LOD
    QCheckBox *CheckBox5;  // "Network links"
    QCheckBox *CheckBox8;  // "Vis mapper"
    QLineEdit *Edit6;      // web address of the links
    QComboBox *ComboBox2;  // quad level
    QComboBox *ComboBox1;  // the blocks
    QPushButton *OkButton;
    QPushButton *CancelButton;
};
