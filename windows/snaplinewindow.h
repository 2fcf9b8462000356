#pragma once
// The snap-line window "Snap Linie": asks how a line segment the surveyor
// snapped to is used — whether a vertex is put into it ("Del linie"), the
// height interpolated along it ("Snap kote (interpoleret)"), its midpoint
// taken ("Snap midtpunkt"), and in some commands a direction ("Snap
// vinkel") and a perpendicular distance ("Ortogonal afstand"). In the form
// "Acceptér linje" it only asks whether the line is the right one. It
// stands next to the snapped pixel like the accept-point window, with the
// marker Shape1 on it; the choices go to core/snapchoices.h. Each call
// creates a fresh window, runs it through platform::runModal and destroys
// it.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TSnapNumberEdit;

class TaccSLFrm : public QDialog {
    Q_OBJECT
public:
    explicit TaccSLFrm(QWidget *parent = nullptr);

    // True on "&Ja" for the segment from point pktnr1 to point pktnr2,
    // whose snapped position is map pixel (x1, y1). The form:
    // - snapLinExtended set: every choice, direction and distance included;
    // - else snapLinAcceptOnly set: only the point numbers, caption
    //   "Acceptér linje" (snapLinAcceptOnly is cleared); "&Ja" changes no
    //   setting;
    // - else the direction only where the main window allows it
    //   (mainwin::snapAngleAllowed), the distance always.
    // On "&Ja" in a full form splitLine, snapMid and snapZ take their boxes
    // (the menu item "Snap &Z" follows snapZ), snapAngleOn and snapAngle
    // the direction when it was offered, orthoDistOn and orthoDist the
    // distance. snapLinExtended is cleared when the window closes. With
    // "Acceptér auto" on the segment is taken at once with the choices as
    // they stand.
    static bool acceptSnapLin(const QString &pktnr1, const QString &pktnr2, int x1, int y1);

    // Fills and shapes the window for a segment.
    void fill(const QString &pktnr1, const QString &pktnr2);
    // The choices into the settings; false, changing nothing, when a shown
    // number field does not hold what it asks for.
    bool store();
    // "+90": snapAngle turns a quarter (staying below 360) at once.
    void turnAngle();

    QLineEdit *Edit1;   // first point number
    QLabel *DashLabel;  // "-" between the numbers
    QLineEdit *Edit2;   // second point number
    QCheckBox *DelLinieBox;       // "Del linie"
    QCheckBox *SnapKoteBox;       // "Snap kote (interpoleret)"
    QCheckBox *SnapMidtBox;       // "Snap midtpunkt"
    QCheckBox *SnapVinkelBox;     // "Snap vinkel"
    TSnapNumberEdit *Edit3;       // the direction in whole degrees
    QToolButton *SpeedButton1;    // "+90"
    QCheckBox *OrtoAfstandBox;    // "Ortogonal afstand"
    TSnapNumberEdit *Edit4;       // the distance
    QPushButton *JaButton;
    QPushButton *NejButton;

private:
    bool m_acceptOnly = false;
    bool m_angleOffered = false;
};
