#pragma once
// Filter files: ranges of point numbers (type 47) and codes (type 48), one
// per line as "type text" (core/pointcodes.h addFilterLine), that switch the
// matching codes and points on or off. GUI thread only.

#include "engine/outcome.h"

#include <QString>

// The filter file last read (trimmed) and whether it was read to its end
// with at least one range.
extern QString filterFile;
extern bool filterActive;

// The standard filter file of kind 1 ("TYX1.FLT") or 2 ("TYX2.FLT"), in
// catDirs[7], else catDirs[0], else the current folder.
QString standardFilterFile(int kind);

// Reads filter file name (trimmed, it becomes filterFile) and gives vis to
// what it selects. No name (the surveyor chose none: the command asks
// "Indlæs filter") or a missing file is refused with "Fejl ved filter-fil
// :" and the name, and nothing else changes.
//
// The ranges are replaced by the file's. A line that does not begin with a
// whole number ends the reading: the ranges read so far stay, nothing is
// applied. Blank lines are passed over. Read to the end with a range:
// every used code inside the code ranges gets setKodeVis(code, vis)
// (engine/codevisibility.h), and every live point whose number lies inside
// the point-number ranges gets vis.
Outcome loadFilterFile(const QString &name, bool vis);
// loadFilterFile of the standard filter file of kind 1 or 2.
Outcome loadFilter(int kind, bool vis);

// No file, not active. For tests.
void resetFilterFile();
