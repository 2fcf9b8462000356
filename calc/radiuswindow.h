#pragma once
// The radius window "Radius" (TradFrm) of "Cirkel center/radius": once the
// centre is picked the radius can be typed instead of picking a point on
// the circle. Not modal; "&Gem" hands the typed radius to the command,
// which closes the window. GUI thread only.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TradFrm : public QWidget {
    Q_OBJECT
public:
    explicit TradFrm(QWidget *parent = nullptr);

    // The radius window of the main window: made (hidden) on first use.
    static TradFrm &of(QWidget *mainWindow);

    // "&Gem" with the typed radius. A text that is no number ("." as the
    // decimal separator) or a radius of 0 is refused in the error window and
    // the edit keeps the focus; the command gets only a real radius.
    std::function<void(double radius)> onSave;

    QLabel *Label1;      // "Radius"
    QLineEdit *Edit1;
    QPushButton *Button1;  // "&Gem"

protected:
    void hideEvent(QHideEvent *event) override;
};
