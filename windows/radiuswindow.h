#pragma once
// The radius window "Radius" (TradFrm) of "Cirkel center/radius": once the
// centre is picked the radius can be typed instead of picking a point on
// the circle. Not modal; "&Gem" hands the typed radius to the command,
// which closes the window. GUI thread only.

#include "core/numberfield.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The largest radius the window takes, in metres.
inline constexpr double largestTypedRadius = 1000000.0;

class TradFrm : public QWidget {
    Q_OBJECT
public:
    explicit TradFrm(QWidget *parent = nullptr);

    // The radius window of the main window: made (hidden) on first use.
    static TradFrm &of(QWidget *mainWindow);

    // "&Gem" with the typed radius. The edit starts empty; a text that is no
    // number ("." as the decimal separator), a radius of 0 or less, or one
    // beyond largestTypedRadius (whose circle would not fit the point file's
    // coordinate columns) is refused in the error window, which names the
    // field and what it takes, and the edit keeps the focus; the command
    // gets only a radius it can use.
    std::function<void(double radius)> onSave;

    QLabel *Label1;      // "Radius"
    QLineEdit *Edit1;
    QPushButton *Button1;  // "&Gem"

    // Shows the window beside owner (in its middle when the screen has no
    // room beside it) with the keyboard in the radius field: the radius
    // typed next goes there.
    void showForRadius(QWidget *owner);

private:
    // "Radius", watched as it is left and read by "&Gem".
    NumberField m_radiusField;
};
