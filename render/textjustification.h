#pragma once
// Justification codes of text objects: where the anchor lies on the text.
//
//   code  anchor                 box and corners
//   0     left, top              yes
//   1     left, middle           no
//   2     left, bottom           yes
//   6     centre, top            yes
//   7     centre, middle         yes
//   8     centre, bottom         yes
//   12    right, top             yes
//   13    right, middle          no
//   14    right, bottom          yes
//   15    centre, raised letters no
//
// "Middle" is half a character height above the bottom in the stroke font
// and the base line in a system font. Raised letters (15): the letters
// after the leading digits stand half a character height higher. Any other
// code is taken as 0.

#include "render/drawcontext.h"

struct TextJustification {
    int code = 0;              // the code as used (unknown codes become 0)
    // Shift of the stroke-font text's start from the anchor, in half texts
    // (0, 1 or 2 times half the text's length) and in character heights
    // across (-1 top, -0.5 middle, 0 bottom).
    int alongHalves = 0;
    double across = -1.0;
    // System-font alignment of the anchor.
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    // The text gets a box and hands back its corners.
    bool hasBox = true;
    bool raisedLetters = false;
};

TextJustification textJustification(int just);
