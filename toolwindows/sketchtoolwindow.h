#pragma once
// "Skitsering" (TskiterparTFrm): the sketch mode's tool window, with the
// text buttons "Tegn" (sketch mode) and "Gem" (the sketch saved as a
// picture), the airbrush colour "Farve" and its size "Størrelse" (10 to
// 100 in steps of five). The program does not sketch yet, so its controls stay
// disabled; the window opens, closes and keeps its place as the others do.

#include "toolwindows/toolwindowframe.h"

class QFrame;
class QPushButton;
class QSpinBox;

class TskiterparTFrm : public TToolWindowFrame {
public:
    explicit TskiterparTFrm(QMainWindow &main);

    QPushButton *TegnButton = nullptr;
    QPushButton *GemButton = nullptr;
    QFrame *FarveShape = nullptr;
    QSpinBox *StorrelseEdit = nullptr;
};
