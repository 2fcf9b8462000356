#pragma once
// The display settings of one background picture, "Billedeparametre"
// (TPictSettingsF): transparency, contrast and brightness on sliders whose
// fields follow them, grey, transparent colour on or off, on top of the
// data, and the transparent colour chosen on its swatch. "&Vis" writes the
// settings into the picture at once; "&OK" keeps them, "&Afbryd" puts the
// picture back as it was when the dialog opened (undoing "&Vis" too). The
// map is redrawn after each through the function given.

#include "pictures/picturetable.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

class TPictSettingsF : public QDialog {
    Q_OBJECT
public:
    TPictSettingsF(int index, std::function<void()> redraw, QWidget *parent = nullptr);

    QSlider *TrackBar1;  // "Gennemsigtighed" 0..100
    QSlider *TrackBar2;  // "Kontrast" -100..100
    QSlider *TrackBar3;  // "Lys" -200..200
    QLineEdit *Edit1, *Edit2, *Edit3;
    QCheckBox *MonoBox;    // "Sort/hvid"
    QCheckBox *TransPBox;  // "Transparent"
    QCheckBox *OnTopBox;   // "Øverst"
    QPushButton *Shape1;   // "Transparent farve"
    QPushButton *OKButton, *CancelButton, *VisButton;

    // The swatch's colour as an RGB value (red in the low byte).
    int transColor() const { return m_transColor; }
    void setTransColor(int rgb);

    void ShapeClick();   // the colour dialog
    void VisClick();     // "&Vis"
    void OKClick();      // "&OK"
    void CancelClick();  // "&Afbryd"

    // "&Afbryd", Esc and the window's close button: the entry as it was.
    void reject() override;

private:
    void store();

    int m_index;
    Picture_type m_saved;  // the entry as it was (pictTmp)
    int m_transColor = whiteRgb;
    std::function<void()> m_redraw;
};

// Runs the dialog for the picture (nothing when the index is not a used
// slot); curPict := index.
void showPictureSettings(int index, std::function<void()> redraw, QWidget *parent = nullptr);
