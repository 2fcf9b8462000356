#pragma once
// The group "Farver" of the height-colour dialogs "3D Terræn" and "3D
// Farver": the scale picture with its two-colour ramp or spectrum section,
// the ramp's colours and the missing values' colour, the heights at the two
// ends, and the two wavelengths, which "Min." or "Max." and then a click in
// the scale (or a typed number) set.
//
// The two dialogs differ a little: in "3D Farver" the scale's first column
// shows the missing values' colour and the colour labels are disabled
// while "Spektrum" is chosen; in "3D Terræn" "Min." and "Max." also say
// what to do in the information window.

#include <QGroupBox>
#include <QImage>
#include <QRgb>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

class ColourScalePanel : public QGroupBox {
public:
    enum Kind { TerrainScale = 0, PointScale = 1 };

    explicit ColourScalePanel(Kind kind, QWidget *parent = nullptr);

    QLabel *ImageScale;          // the scale picture
    QToolButton *Shape1;         // "Min. farve"
    QToolButton *Shape2;         // "Max. farve"
    QToolButton *Shape3;         // "Mangler farve"
    QLabel *MinColourLabel, *MaxColourLabel, *MissingColourLabel;
    QRadioButton *RampButton;    // "2-farve forløb"
    QRadioButton *SpectrumButton;  // "Spektrum"
    QLineEdit *Edit2;            // height at the start of the scale
    QLineEdit *Edit3;            // height at the end of the scale
    QPushButton *Button1;        // "Min."
    QPushButton *Button3;        // "Max."
    QSpinBox *RzSpinEdit4;       // start wavelength
    QSpinBox *RzSpinEdit5;       // end wavelength
    QToolButton *SpeedButton2;   // "Gem Skala-billede"

    bool spectrum() const;
    void setSpectrum(bool spectrum);
    QRgb minColour() const { return m_min; }
    QRgb maxColour() const { return m_max; }
    QRgb missingColour() const { return m_missing; }
    void setColours(QRgb min, QRgb max, QRgb missing);
    // The wavelength spin edits show wlMin and wlMax.
    void showWavelengths();
    // The scale as drawn last.
    const QImage &scale() const { return m_scale; }

    // A click in the scale picture at column x.
    void ImageScaleMouseUp(int x);
    // Draws the scale again from the choice and the colours.
    void RadioGroup2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickColour(QToolButton *shape, QRgb &colour, bool redraw);
    void startPick(int mode);
    void wavelengthTyped();
    void saveScale();
    Kind m_kind;
    QRgb m_min = qRgb(0, 0, 0), m_max = qRgb(255, 255, 255), m_missing = qRgb(0, 0, 0);
    QImage m_scale;
    bool m_showing = false;  // the spin edits are being set: not a typed change
};

// The scale picture of a width: the two-colour ramp between low and high
// (column x at x/width, so the last column stays one step short of high) or
// the spectrum section wlMin..wlMax (column x at x/(width − 1)); with
// firstMissing the first column shows the missing values' colour.
QImage colourScaleImage(int width, int height, bool spectrum, QRgb low, QRgb high, QRgb missing, bool firstMissing);
