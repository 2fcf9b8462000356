#pragma once
// The snap-point window "Snap Punkt": asks how a point the surveyor snapped
// to is used — whether the new point takes its number ("Samme Punktnr"),
// its height ("Snap Kote") and typed offsets ("Forskydning"). It stands
// next to the snapped pixel like the accept-point window, with the marker
// Shape1 on it; the choices go to core/snapchoices.h. Each call creates a
// fresh window, runs it through platform::runModal and destroys it.

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSnapNumberEdit;

class TaccSPfrm : public QDialog {
    Q_OBJECT
public:
    explicit TaccSPfrm(QWidget *parent = nullptr);

    // True when the user chose "&Ja": snapSamePktnr and snapZ take the
    // check boxes (the menu item "Snap &Z" follows snapZ), snapOffsetOn
    // takes "Forskydning" and, when it is checked, snapOffY, snapOffX and
    // snapOffZ the three offset fields. "&Nej" changes nothing. With
    // "Acceptér auto" on the point is taken at once with the choices as
    // they stand (no offset). zp is the point's height; (x1, y1) its pixel
    // in the map image.
    static bool acceptSnapPkt(const QString &pktnr, const QString &pkode, double zp, int x1, int y1);

    // Fills the window for a point (the offsets "0.0", "Forskydning" off).
    void fill(const QString &pktnr, const QString &pkode, double zp);
    // The choices into the settings; false, changing nothing, when a shown
    // number field does not hold one number.
    bool store();

    QGroupBox *GroupBox1;
    QLabel *Label2;     // heading of the point number
    QLabel *Label3;     // heading of the code
    QLineEdit *Edit1;   // the point number
    QLineEdit *Edit2;   // the code
    QCheckBox *SammePktnrBox;  // "Samme Punktnr"
    QCheckBox *SnapKoteBox;    // "Snap Kote"
    QLineEdit *Edit6;   // the point's height
    QGroupBox *GroupBox2;
    QCheckBox *ForskydningBox; // "Forskydning"
    QLabel *Label1;     // heading of the first coordinate
    QLabel *Label4;     // heading of the second coordinate
    QLabel *Label5;     // heading of the height
    TSnapNumberEdit *Edit3;    // offset in the first coordinate
    TSnapNumberEdit *Edit4;    // offset in the second coordinate
    TSnapNumberEdit *Edit5;    // offset in the height
    QPushButton *JaButton;
    QPushButton *NejButton;

private:
    void enableOffsets();
};
