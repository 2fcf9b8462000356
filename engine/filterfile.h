#pragma once
// Filter files: ranges of point numbers (type 47) and codes (type 48), one
// per line as "type text" (core/pointcodes.h addFilterLine), that switch the
// matching codes and points on or off. GUI thread only.

#include <QString>

// The filter file last read (trimmed) and whether it was read to its end
// with at least one range.
extern QString filterFile;
extern bool filterActive;

// Reads a filter file and gives vis to what it selects. kind 1 reads
// "TYX1.FLT", kind 2 "TYX2.FLT", from catDirs[7], else catDirs[0], else the
// current folder; kind 0 asks for the file ("Indlæs filter"), through
// loadFileName. A cancelled choice or a missing file shows "Fejl ved
// filter-fil :" and the name, and nothing changes.
//
// The ranges are replaced by the file's. A line that does not begin with a
// whole number ends the reading: the ranges read so far stay, nothing is
// applied. Blank lines are passed over. Read to the end with a range:
// every used code inside the code ranges gets setKodeVis(code, vis)
// (engine/codevisibility.h), and every live point whose number lies inside
// the point-number ranges gets vis.
void loadFilter(int kind, bool vis);

// No file, not active. For tests.
void resetFilterFile();
