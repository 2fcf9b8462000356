#pragma once
// TBufferFrm1, "Buffer": a buffer around all objects of one code
// (calc/bufferpolygons.h). Not modal and on top of the main window. Every
// showing fills the code lists again: "Kode " with the codes in use, "Kode
// for ny polygon" with the code table's codes, set to the active code.
// "Linje-ender" chooses the corners and ends ("Kantet", "Rund", "Miter"),
// "Linjer" buffers the objects as lines, the distance (map units, "." the
// decimal separator, "1.00" at first) may be negative to shrink areas.
// "&OK" makes the buffer as one undo step ("Buffer") and redraws; a
// distance that is no number is refused with "Der skal indtastes et tal -
// Prøv igen!". "&Luk" closes. GUI thread only.

#include "calc/polygonopsgeos.h"
#include "core/numberfield.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CommandFrame;
class MapView;

class TBufferFrm1 : public QDialog {
    Q_OBJECT

public:
    // "&OK" runs through the frame's runWithinMemory and redraws the map.
    TBufferFrm1(CommandFrame &frame, MapView &map, QWidget *parent = nullptr);

    // The code lists filled again (also at every showing).
    void fillCodes();

    QComboBox *ComboBox1;  // "Kode "
    QComboBox *ComboBox2;  // "Kode for ny polygon"
    std::array<QRadioButton *, 3> Ends{};  // "Linje-ender": "Kantet", "Rund", "Miter"
    QCheckBox *LinjerBox;  // "Linjer"
    QLineEdit *AfstandEdit;  // the distance
    QPushButton *OKButton;
    QPushButton *LukButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // "Afstand" with the range the objects of the chosen code allow.
    NumberField distanceField() const;
    void makeBuffer();

    CommandFrame &m_frame;
    MapView &m_map;
};
