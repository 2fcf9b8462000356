/*
 * Maps heights to colours, either along a wavelength spectrum or along a straight ramp between two
 * colours. HeightColours::colourOf turns a height into a fraction of its range and passes that to
 * spectrumColor or rampColor. The globals hold the scale settings, and the conversion functions
 * take their inputs as arguments or members instead of reading them.
 */
#include "terrain/colourscale.h"

#include <algorithm>
#include <cmath>

int wlMin = spectrumMinNm;
int wlMax = spectrumMaxNm;
double zScaleMin = 0.0, zScaleMax = 0.0;
bool zScaleSpectrum = false;
QRgb zColorMin = qRgb(255, 255, 255), zColorMax = qRgb(0, 0, 0), zColorMissing = qRgb(0, 0, 0);
int scalePickMode[2] = {0, 0};

void resetColourScales()
{
    wlMin = spectrumMinNm;
    wlMax = spectrumMaxNm;
    zScaleMin = zScaleMax = 0.0;
    zScaleSpectrum = false;
    zColorMin = qRgb(255, 255, 255);
    zColorMax = zColorMissing = qRgb(0, 0, 0);
    scalePickMode[0] = scalePickMode[1] = 0;
}

namespace {

// 255·(v·f)^0.8 rounded, halves to even; 0 stays 0.
int spectrumChannel(double v, double f)
{
    if (v == 0.0)
        return 0;
    return int(std::nearbyint(255.0 * std::pow(v * f, 0.8)));
}

int rampChannel(double t, int low, int high)
{
    return std::clamp(int(std::lround(low + (high - low) * t)), 0, 255);
}

}  // namespace

QRgb wavelengthToRGB(double w)
{
    // The whole part picks the band and the full value shades it, so 439.5 still falls in the
    // first band. At 400, f is 0.65 and the result is (131, 0, 181); outside 380 to 780 it is
    // black.
    const int n = int(std::trunc(w));
    double r = 0.0, g = 0.0, b = 0.0;
    if (n >= 380 && n <= 439) {
        r = (440.0 - w) / 60.0;
        b = 1.0;
    } else if (n >= 440 && n <= 489) {
        g = (w - 440.0) / 50.0;
        b = 1.0;
    } else if (n >= 490 && n <= 509) {
        g = 1.0;
        b = (510.0 - w) / 20.0;
    } else if (n >= 510 && n <= 579) {
        r = (w - 510.0) / 70.0;
        g = 1.0;
    } else if (n >= 580 && n <= 644) {
        r = 1.0;
        g = (645.0 - w) / 65.0;
    } else if (n >= 645 && n <= 780) {
        r = 1.0;
    }
    double f = 0.0;
    if (n >= 380 && n <= 419)
        f = 0.3 + 0.7 * (w - 380.0) / 40.0;
    else if (n >= 420 && n <= 700)
        f = 1.0;
    else if (n >= 701 && n <= 780)
        f = 0.3 + 0.7 * (780.0 - w) / 80.0;
    return qRgb(spectrumChannel(r, f), spectrumChannel(g, f), spectrumChannel(b, f));
}

QRgb spectrumColor(double t, int minNm, int maxNm)
{
    double w = minNm + t * (maxNm - minNm);
    // Expects minNm not above maxNm; with the two reversed, each t would end at maxNm.
    w = std::max(w, double(minNm));
    w = std::min(w, double(maxNm));
    return wavelengthToRGB(w);
}

QRgb rampColor(double t, QRgb low, QRgb high)
{
    return qRgb(rampChannel(t, qRed(low), qRed(high)), rampChannel(t, qGreen(low), qGreen(high)),
                rampChannel(t, qBlue(low), qBlue(high)));
}

QRgb HeightColours::colourOf(double z, bool defined) const
{
    // Written as a negated range test so that a NaN height also gets the missing colour.
    if (!defined || !(z >= low && z <= high))
        return missingColour;
    // A range of zero width takes the low end instead of dividing by zero.
    const double t = high > low ? (z - low) / (high - low) : 0.0;
    return spectrum ? spectrumColor(t, minNm, maxNm) : rampColor(t, lowColour, highColour);
}
