#pragma once
// The dialog "3D Farver" of "Punktfarve": the colour scale over a height
// range that the selected points take their colours from. It starts from
// the program's scale values (terrain/colourscale.h) and OK writes the
// choice back into them; the caller then reads the colours from the scale
// picture. Modal, through platform/dialogs.h.

#include "core/numberfield.h"

#include <QDialog>

#include <vector>

class ColourScalePanel;
class QPushButton;

class Tdan3DBitmapPntF : public QDialog {
    Q_OBJECT
public:
    explicit Tdan3DBitmapPntF(QWidget *parent = nullptr);
    ColourScalePanel *Panel;
    QPushButton *OKButton;
    QPushButton *CancelButton;

    // Takes the choice into the scale values; false (with a message, the
    // dialog stays open) when a height is not a number.
    bool OKButtonClick();
    // "Min. Z" and "Max. Z" as OK reads them.
    std::vector<NumberField> numberFields() const;
};
