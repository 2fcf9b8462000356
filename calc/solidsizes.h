#pragma once
// The three sizes that "&Kasse (b,l,h)" and "&Pyramide (b,l,h)" ask for
// and place by: one set for both, kept while the program runs and offered
// again by either (0 before the first). GUI thread only.

// "Længde" along y, "Bredde" along x, "Højde" along z, in metres.
struct SolidSizes {
    double length = 0.0, width = 0.0, height = 0.0;
};

// The sizes last accepted for a box or a pyramid.
extern SolidSizes solidSizes;

// The sizes back to 0 (tests call it between cases).
void resetSolidSizes();
