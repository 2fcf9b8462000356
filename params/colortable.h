#pragma once
// The project's colour table: up to 256 positions, each a colour number by
// which code tables and settings refer to it, and the colour drawn for it.
// It extends the fixed palette of colour numbers (core/colors.h); the file
// is named by colorTabFile (zupo.par entry 127, params/zupopar.h).
//
// File format: Windows-1252, CR LF; line k describes position k (1 to 256):
// the colour number in decimal, one blank, "$" and the colour value as
// 8 upper-case hexadecimal digits in the stored layout 0x00BBGGRR (red in
// the low byte), for example "25 $000080FF" (red 0xFF, green 0x80) or
// "30 $1FFFFFFF" (no colour). The reader takes the first two integers of a
// line (a "$" prefix marks hexadecimal) and ignores the rest; blank lines
// are skipped. Lines 1 to 21 give only the number: those positions keep
// their palette colour. Position 0 is never read or written. The writer
// always writes 256 lines.

//
// The table itself, colorNr, colorVal, numColor and colorTabOn, is the
// colours' (core/colors.h), which draw by it.

#include "core/colors.h"

// Clears the table (clearColorTable), then reads colorTabFile when it
// exists; a missing file is no error and leaves the table off. A file that
// cannot be opened, or a line that does not begin with two integers, shows
// "Filen " + colorTabFile + " kan ikke åbnes !"; the positions read before
// keep their values and numColor stays 0.
void read_color_table();

// Writes positions 1 to 256 to colorTabFile (the existing file whatever the
// case of its name) through an atomic save, and switches the table on. An
// empty (or all-blank) colorTabFile writes nothing and switches the table
// off. A failed save leaves the old file as it was and shows
// "Filen " + colorTabFile + " kan ikke gemmes !".
void write_color_table();
