#pragma once
// The colour scales of heights: a section of the visible spectrum between
// two wavelengths, or a two-colour ramp. The terrain picture and the
// colouring of points by height use them. Pure functions.

#include <QRgb>

// The start values of the spectrum section, in nm.
inline constexpr int spectrumMinNm = 380;
inline constexpr int spectrumMaxNm = 700;

// The wavelength section and the ramp colours the height-colour dialogs
// keep between uses (one set for the whole program).
extern int wlMin, wlMax;
// The choice of "3D Farver": the heights at the two ends of the scale,
// spectrum or two-colour ramp, and the ramp's and missing values' colours.
extern double zScaleMin, zScaleMax;
extern bool zScaleSpectrum;
extern QRgb zColorMin, zColorMax, zColorMissing;
// What a click on the scale picture sets, per dialog ("3D Terræn" 0, "3D
// Farver" 1): 0 nothing, 1 the start wavelength, 2 the end wavelength. It
// outlives the dialogs.
extern int scalePickMode[2];
// Every value above at its start.
void resetColourScales();

// The colour of light of wavelength nm (black outside 380 to 780), with the
// intensity falling off towards both ends of the visible range.
QRgb wavelengthToRGB(double nm);

// t from 0 to 1 along the section minNm..maxNm of the spectrum; t outside
// 0..1 gives the colour of the nearer end.
QRgb spectrumColor(double t, int minNm, int maxNm);

// Per channel low + t·(high − low), rounded to the nearest integer.
QRgb rampColor(double t, QRgb low, QRgb high);

// How a height becomes a colour: the range low..high (bounds included)
// spread over the spectrum section or the two-colour ramp; heights outside
// the range or missing get the missing colour.
struct HeightColours {
    double low = 0.0, high = 1.0;
    bool spectrum = true;
    int minNm = spectrumMinNm, maxNm = spectrumMaxNm;
    QRgb lowColour = qRgb(255, 255, 255), highColour = qRgb(0, 0, 0), missingColour = qRgb(0, 0, 0);
    QRgb colourOf(double z, bool defined) const;
};
