#pragma once
// TPolygonFrm1, "Polygon operationer": the boolean operation between all
// objects of two codes (calc/polygonops.h, polygonOperationer). Not modal
// and on top of the main window, so that its three "Udpeg punkt" buttons
// can hand a code pick to the map: the command that its hook starts fills
// the matching code field (setPickedCode). Every showing fills the code
// lists again: the two group codes with the codes in use, the new code
// with the code table's codes, set to the active code. "Benyt valgte"
// disables the group-1 code and its button, "Bevar koder" the new code and
// its button. "&OK" runs the operation as one undo step ("Polygon
// operationer") and redraws; "&Luk" closes. GUI thread only.

#include "calc/polygonops.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// The commands that "Udpeg punkt" of code field 1, 2 and 3 run
// (CommandFrame::runMenuItem): the pick of a point whose code fills the
// field.
inline constexpr std::array<const char *, 3> polygonCodePickCommands = {"PolygonCodePick1", "PolygonCodePick2",
                                                                       "PolygonCodePick3"};

class CommandFrame;
class MapView;

class TPolygonFrm1 : public QDialog {
    Q_OBJECT

public:
    // "Udpeg punkt" of code field 1, 2 or 3 (ComboBox1 to 3) runs the
    // frame's pick of that field (polygonCodePickCommands); "&OK" redraws
    // the map.
    TPolygonFrm1(CommandFrame &frame, MapView &map, QWidget *parent = nullptr);

    // The code lists filled again (also at every showing).
    void fillCodes();
    // A picked point's object code into code field 1, 2 or 3.
    void setPickedCode(int field, const QString &code);
    // What the fields ask for.
    PolygonGroupsRequest request() const;

    QComboBox *ComboBox1;  // "Kode for 1. gruppe"
    QComboBox *ComboBox2;  // "Kode for 2. gruppe"
    QComboBox *ComboBox3;  // "Kode for nye objekter"
    std::array<QPushButton *, 3> SpeedButtons{};  // "Udpeg punkt" of the three codes
    QCheckBox *FletBox;    // "Flet resultat"
    QCheckBox *BevarBox;   // "Bevar koder"
    QCheckBox *ValgteBox;  // "Benyt valgte"
    std::array<QRadioButton *, 4> Operations{};  // "Klip", "Fælles", "Ikke Fælles", "Samlet"
    QPushButton *OKButton;
    QPushButton *LukButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runOperation();
    void updateEnabled();

    CommandFrame &m_frame;
    MapView &m_map;
};
