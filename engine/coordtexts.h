#pragma once
// The coordinate texts the user sees and types: a plane coordinate or a
// height with the decimals of the coordinate and height columns
// (core/formatting.h), without blanks, in the sign the project's axis order
// shows (core/planecoords.h). Under "EN" and "NE" the internal x is the
// negated east coordinate, so the text of kind 2 holds the east coordinate
// itself. GUI thread only.

#include <QString>

// text := the value as kind 1 (the internal y, shown as it is), kind 2
// (the internal x: negated for the axis orders "EN" and "NE") or kind 3 (a
// height). An undefined value gives 11 dashes; any other kind leaves text
// as it was.
void fmtKoord(QString &text, double value, int kind);

// The internal value typed in text as kind 1, 2 or 3: the first real field
// (getReal, core/fieldreaders.h; the rest of the text is ignored), its sign
// turned for kind 2 under the axis orders "EN" and "NE". A text without a
// valid number gives undefReal whatever the kind (never negated); the
// caller tests for it and shows its own message.
double parseKoord(const QString &text, int kind);
