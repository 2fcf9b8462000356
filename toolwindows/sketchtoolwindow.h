#pragma once
// "Skitsering" (TskiterparTFrm): the sketch mode's tool window, with the
// text buttons "Tegn" (sketch mode, through the menu item "Skitser1") and
// "Gem" (the sketch saved as a picture, commands/imagery/sketchcommands.h), the
// airbrush colour "Farve" (a click on the shape picks it from the colour
// table) and its size "Størrelse" (10 to 100 in steps of five), which sets
// the airbrush's size as it is typed; while it holds a text it refuses, no
// sketch starts or sprays, and the field's message says why. Each showing
// shows the airbrush's colour and size.

#include "toolwindows/toolwindowframe.h"

class QFrame;
class QPushButton;
class QSpinBox;

class TskiterparTFrm : public TToolWindowFrame {
public:
    explicit TskiterparTFrm(QMainWindow &main);

    // "Farve": the colour table's pick, the shape filled with the airbrush's
    // colour.
    void farveClick();

    QPushButton *TegnButton = nullptr;
    QPushButton *GemButton = nullptr;
    QFrame *FarveShape = nullptr;
    QSpinBox *StorrelseEdit = nullptr;

protected:
    void aboutToBePlaced() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAirbrush();
};
