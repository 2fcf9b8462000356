#include "core/colors.h"

bool printBlack = false;
int bgColorNr = 0;

namespace {

// Every position its own number.
std::array<int, numColorPositions + 1> defaultNumbers()
{
    std::array<int, numColorPositions + 1> numbers{};
    for (int i = 0; i <= numColorPositions; ++i)
        numbers[i] = i;
    return numbers;
}

// The palette colours, then black.
std::array<QRgb, numColorPositions + 1> defaultColors()
{
    std::array<QRgb, numColorPositions + 1> colors{};
    const auto &palette = colorPalette();
    for (int i = 0; i <= numColorPositions; ++i)
        colors[i] = i < firstFreeColorPosition ? palette[i] : qRgb(0, 0, 0);
    return colors;
}

}  // namespace

std::array<int, numColorPositions + 1> colorNr = defaultNumbers();
std::array<QRgb, numColorPositions + 1> colorVal = defaultColors();
int numColor = 0;
bool colorTabOn = false;

void clearColorTable()
{
    colorNr = defaultNumbers();
    colorVal = defaultColors();
    numColor = 0;
    colorTabOn = false;
}

namespace {

constexpr QRgb black = qRgb(0, 0, 0);

// Numbers above the palette are colour values once they get here.
QRgb colorOf(int nr)
{
    if (nr < 0)
        return black;
    if (nr < numPaletteColors)
        return colorPalette()[nr];
    return rgbFromColorValue(nr);
}

// Without a colour table every number is taken modulo 23; the remainder
// keeps the sign of the number.
int withoutTable(int nr) { return colorTabOn ? nr : nr % numPaletteColors; }

}  // namespace

const std::array<QRgb, numPaletteColors> &colorPalette()
{
    static const std::array<QRgb, numPaletteColors> palette = {
        qRgb(0, 0, 0),        // 0 black
        qRgb(0, 0, 255),      // 1 blue
        qRgb(0, 128, 0),      // 2 green
        qRgb(255, 0, 0),      // 3 red
        qRgb(255, 255, 0),    // 4 yellow
        qRgb(255, 0, 255),    // 5 magenta
        qRgb(128, 0, 0),      // 6 maroon
        qRgb(0, 255, 255),    // 7 cyan
        qRgb(128, 128, 128),  // 8 grey
        qRgb(192, 192, 192),  // 9 silver
        qRgb(0, 0, 128),      // 10 navy
        qRgb(128, 128, 0),    // 11 olive
        qRgb(128, 0, 128),    // 12 purple
        qRgb(0, 128, 128),    // 13 teal
        qRgb(0, 255, 0),      // 14 lime
        qRgb(255, 255, 255),  // 15 white
        qRgb(192, 220, 192),  // 16 pale green
        qRgb(166, 202, 240),  // 17 sky blue
        qRgb(255, 251, 240),  // 18 cream
        qRgb(160, 160, 164),  // 19 medium grey
        qRgb(255, 128, 0),    // 20 orange
        qRgb(255, 255, 208),  // 21 light yellow
        noColorRgb,           // 22 no colour
    };
    return palette;
}

QRgb rgbFromColorValue(int value)
{
    if (value == noColorValue)
        return noColorRgb;
    const auto bits = quint32(value);
    return qRgb(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

int colorValueFromRgb(QRgb color)
{
    if (isNoColor(color))
        return noColorValue;
    return qRed(color) | (qGreen(color) << 8) | (qBlue(color) << 16);
}

QRgb getColor(int nr)
{
    if (printBlack)
        return black;
    nr = withoutTable(nr);
    if (nr == bgColorNr) {
        if (nr == whiteColorNr)
            nr = blackColorNr;
        else if (nr == blackColorNr)
            nr = whiteColorNr;
    }
    return colorOf(nr);
}

QRgb getColorPlain(int nr) { return colorOf(withoutTable(nr)); }

int userColor(int nr)
{
    if (numColor == 0 || nr <= 24)
        return nr;
    for (int k = 1; k <= numColor; ++k) {
        if (colorNr[k] != nr)
            continue;
        const int value = colorValueFromRgb(colorVal[k]);
        // A dark red of 1 to 22 must not be taken for a palette number.
        return value >= 1 && value <= noColorNr ? value | tableValueFlag : value;
    }
    return nr;
}

void resetColors()
{
    printBlack = false;
    bgColorNr = 0;
    clearColorTable();
}
