#pragma once
// The coordinate list that the plot dialog hands to the outside plot
// program: one line per text, then one per point, of the objects shown
// (vis), all of them (selMode 1) or only the selected ones (selMode 2).
// Coordinates in the axis order of the coordinate system, with the
// catalogue decimals (zupo.par entries 49 and 124). GUI thread only.
//
//   text:  "10 " code (right-aligned in 10) x1 x2 (12 wide) rotation (3)
//          size (5) justification (2) text (trailing blanks removed)
//   point: " 6 " number (cut to 12, "-" for an orto point) code (cut to 10)
//          x1 "  " x2 "  " height (12 wide, dashes when undefined) origin
//          (cut to 10)
//
// An orto point is written at the position its base line gives; one whose
// position cannot be found is left out.

#include <QString>
#include <QStringList>

// The lines of the list.
QStringList koordListeLines(int selMode);

// Writes the list to fileName (replaced whole or not at all); a failure
// shows "Fejl ved filen: " + the file name. False on failure.
bool writeKoordListe(const QString &fileName, int selMode);
