#pragma once
// The hover label of the map: when the mouse rests over the map, the
// points under the cursor are named in a small label beside them (one line
// "number,code" each, at most nine and then "Flere ...."), offered in the
// hover pop-up menu, and the cursor becomes the red point cursor (or, while
// a command runs over a snappable point with "Snap &punkt" on, the red snap
// cursor). With "&Snap auto" on while drawing (states 2 and 201) the mouse
// is held on a snappable point under it and its coordinates shown.
//
// The hover timer Timer1 (100 ms) runs Timer1Timer once after the mouse
// stops moving (the mouse-move handler restarts it while hoverAllowed is
// set). The points come from the spatial index around the cursor, never
// from a walk of the whole list. GUI thread only.

#include <QString>

#include <array>

class TTyxMainForm;
struct punkttype;

// The largest number of points the label names; more give "Flere ....".
inline constexpr int hoverLabelMax = 9;

// The points the label names, in its line order (entries 1 to 9; entry 0
// unused); nil after the last.
extern std::array<punkttype *, hoverLabelMax + 1> hoverPkts;
// The snappable point under the cursor found with automatic snapping while
// drawing, or nil: the drawing clicks take its position.
extern punkttype *hoverPkt;

// Puts the label (Label1) on the map image, runs the scan on each tick of
// Timer1, and fills the hover menu with the label's points, each opening
// the point dialog (commands/objects/infocommands.h). Called once while the window
// connects its commands.
void installHoverLabels(TTyxMainForm &form);
// One tick of the hover timer.
void Timer1Timer(TTyxMainForm &form);
// The label's text for the points, in order: "number,code" lines, the
// tenth line "Flere ...." when there are more than nine.
QString hoverLabelText(const std::array<punkttype *, hoverLabelMax + 1> &points, int count);

// Nothing found. For tests.
void resetHoverLabels();
