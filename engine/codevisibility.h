#pragma once
// Switching codes on and off together with their objects, and giving every
// object its drawing attributes again from the code table (after a load,
// after the table was replaced or edited). Deleted objects are never
// touched. GUI thread only.

#include <QString>

// The code's table row (when the table has it) and every live point and text
// of that object code get vis; each of those objects is also deselected.
void setKodeVis(const QString &code, bool vis);

// Every table row and every live point and text get vis; switching off also
// deselects them.
void setAllKodeVis(bool vis);

// Texts, then points: each live object whose code differs from that of the
// live object before it gets the look-up of engine/symbology.h; one with the
// same code takes the attributes of that object.
void updateSymbology();
