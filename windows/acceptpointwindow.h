#pragma once
// The accept-point window "Accepter Punkt": confirms a picked or
// constructed point, standing next to it on the map while the main window's
// marker Shape1 rings it. Each call creates a fresh window, runs it through
// platform::runModal and destroys it.

#include <QDialog>
#include <QString>

struct punkttype;
class QLabel;
class QPushButton;

// Set when the user leaves the accept-point window with "&Afbryd"; the
// callers clear it before and test it after a series of picks.
extern bool acceptAborted;

class TacceptPForm : public QDialog {
    Q_OBJECT
public:
    // The modal result of "&Afbryd".
    static constexpr int AbortResult = 3;

    explicit TacceptPForm(QWidget *parent = nullptr);

    // True when the point is accepted; at once, with nothing shown, while
    // the main window's "Acceptér auto" is on. (x1, y1) is the point's pixel
    // in the map image; vis has no effect.
    static bool acceptP_win(const punkttype *link, const QString &msg_hdr, const QString &msg_sup, int x1,
                            int y1, bool vis);

    // The window's screen position for a point at map pixel (x1, y1).

    QLabel *Label1;  // row 4: the group and the group lock
    QLabel *Label2;  // row 1: heading of the point number
    QLabel *Label3;  // row 2: heading of the code
    QLabel *Label4;  // row 3: the message
    QLabel *Label5;  // the point number
    QLabel *Label6;  // the code
    QPushButton *JaButton;
    QPushButton *NejButton;
    QPushButton *AfbrydButton;
};

// Moves the window next to map pixel (x1, y1): its top 30 pixels below the
// pixel's row less its height (not above the screen), its left 20 pixels
// right of the pixel; whole on the main window's screen, clear of the
// pixel and of the program's windows that stay on top where there is room
// (platform/windowplace.h). The snap windows and the keyed entries stand
// the same way.
void placeBesideMapPixel(QWidget &window, int x1, int y1);

// Shows the main window's marker Shape1 centred on a map pixel, with no
// hint, and hides it again when it goes out of scope.
class MapPixelMarker {
public:
    MapPixelMarker(int x1, int y1);
    ~MapPixelMarker();
    MapPixelMarker(const MapPixelMarker &) = delete;
    MapPixelMarker &operator=(const MapPixelMarker &) = delete;

private:
    QWidget *m_shape;
};

// For tests: clears acceptAborted.
void resetAcceptPointWindow();
