#pragma once
// TcolorFrm, "Farver & Cursor" (menu "&Skærm" > "&Farver - Cursor"): the
// system colours of the map and the cursor.
// - "Systemfarver": the colour numbers of the background (bgColorNr), the
//   grid (crossColor), highlights and bands (highlightColor) and the text
//   background (textBgColor), each a spin box beside a swatch of its colour.
//   Releasing the mouse on a swatch opens the colour table "Vælg farve" to
//   pick the number. "Transparent tekst" makes the text background the
//   map background: its spin box and swatch are then disabled.
// - "Cursor": the snap distance in pixels (pickTolPix) and "Trådkors"
//   (crossHairOn), which takes effect at once, also when the dialog is then
//   cancelled.
// "&OK" stores the numbers; texts are transparent exactly when their
// background is the map background. "&Afbryd" stores nothing else.
// GUI thread only.

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QPushButton;
class QSpinBox;

class TcolorFrm : public QDialog {
public:
    explicit TcolorFrm(QWidget *parent = nullptr);

    // The swatches and their spin boxes, in the order background, grid,
    // highlight, text background.
    enum Colour { Background, Grid, Highlight, TextBackground };
    QSpinBox *colourBox(Colour colour) const { return m_boxes[colour]; }
    QFrame *swatch(Colour colour) const { return m_swatches[colour]; }
    // The colour table as a picker for the colour; its choice goes into
    // the colour's spin box.
    void pickColour(Colour colour);

    QSpinBox *SpinEdit3;      // "Snap afstand"
    QCheckBox *CheckBox1;     // "Transparent tekst"
    QCheckBox *CheckBox2;     // "Trådkors"
    QPushButton *OKButton;
    QPushButton *CancelButton;

private:
    void paintSwatch(Colour colour);
    void applyTransparentText();
    void store();

    std::array<QSpinBox *, 4> m_boxes{};
    std::array<QFrame *, 4> m_swatches{};
};
