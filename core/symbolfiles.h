#pragma once
// The symbol file: point symbols of the program's own kind, drawn from
// stroke definitions that are survey record lines themselves. Every point
// record (type 6) is one vertex; a symbol is the run of vertices whose object
// code is its name, its origin the vertex with geometry code 0.
//
//   6 <point number> <code> <first> <second> [<height>]
//
// Fields are separated as in every record line (core/fieldreaders.h). The
// point number is read and not kept; the code is upper-cased (a to z) and
// its first geometry digit (splitGkod, "0" when there is none) is the
// vertex's gkod, which tells how it is joined to the vertex before. The two
// plane values follow the axis order of the project (core/planecoords.h).
// Lines of other record types, and point lines in which none of the three
// numbers reads, are passed over.
//
// Start-up reads the file named by zupo.par entry 80 (symbolFile) with
// readSymbolFile; the symbol placement then makes the vertices relative
// to their origins. The vector font (core/vectorfont.h) is read by the
// same record reader.

#include "core/records.h"

#include <QString>

namespace platform {
class TextFileReader;
}

// The vertices of the symbol file in file order, chained by next (the last
// one's next is nullptr), and their number. The list owns them.
extern symbtype *symbFirst;
extern symbtype *symbLast;
extern int numSymb;
// The symbol file could be opened by the last readSymbolFile().
extern bool symbFileLoaded;

// One usable point record of a symbol or font file: the code as read and up
// to three numbers (undefReal where a number did not read).
struct SymbolRecord {
    QString code;
    double values[3] = {undefReal, undefReal, undefReal};
};

// Reads lines from file up to and including the next point record in which
// at least one of the first numberCount numbers (2 or 3) reads. The code is
// upper-cased unless keepCodeCase. False at the end of the file without one.
bool readSymbolRecord(platform::TextFileReader &file, bool keepCodeCase, int numberCount, SymbolRecord &record);

// Reads up to and including the next usable point record and appends its
// vertex at the tail of the symbol list (numSymb + 1); ok tells whether one
// was found.
void read_symbol(platform::TextFileReader &file, bool &ok);

// Frees the symbol list; numSymb 0.
void clearSymbols();

// Replaces the symbol list by the vertices of the file (found whatever the
// case of its name) and traces "No symb: " + numSymb; a missing file gives
// an empty list without a message. Returns symbFileLoaded.
bool readSymbolFile(const QString &file);

// For tests: the list empty, symbFileLoaded false.
void resetSymbolFiles();
