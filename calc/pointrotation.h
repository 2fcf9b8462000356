#pragma once
// "Punkt rotation ud fra retningspunkt": a lone point followed by a
// direction point (geometry code 7) gets the symbol rotation that turns it
// towards that point, upright (uprightRotation, engine/drawgeometry.h).
// GUI thread only.

// The command: names itself on the status line, tells that the direction
// points must be selected, and without a selection shows "Der er ikke valgt
// punkter !". Otherwise, after an undo snapshot, every selected live
// direction point whose predecessor is a live lone point turns that point
// (when the two are further apart than epsilon) and deselects it; the
// direction point stays selected. Ends with "Antal punkter roteret: " and
// the number of pairs met (those too close to turn included).
void rotatePkts();
