#pragma once
// The program's vector font tyx.fon: the characters of texts drawn as short
// strokes instead of with a system font (tyx.par entry 28). The file lies in
// the program folder and consists of point records, one per vertex:
//
//   6 <point number> <code> <up> <along>
//
// The first character of the code that is not a blank chooses the character
// (the code keeps its case, so "a.1" belongs to a and "A.1" to A); the code's
// geometry digit (splitGkod) tells how the vertex is joined: a vertex with
// digit 1 starts or continues a stroke, and a vertex that follows one is
// joined to it unless its own digit is 0 or a blank; a stroke ends with a
// vertex of digit 9. Values are in character heights: <up> from the base
// line upwards (yp), <along> along the text line in the internal frame (xp),
// which grows to the left, so a glyph that runs to the right from its origin
// has <along> values from 0 down to -1. Characters advance by one height.
// The values are taken as they are, with no axis-order conversion and no
// height. Lines of other record types, and point lines without numbers, are
// passed over; characters above code 256 are not kept.

#include "core/records.h"

#include <QString>

#include <array>

namespace platform {
class TextFileReader;
}

inline constexpr int maxFontChar = 256;

// For each character code 1 to maxFontChar (element 0 is not used) the
// vertices of its glyph in file order, chained by next, and their number.
// The lists own their vertices.
extern std::array<symbtype *, maxFontChar + 1> fontFirst;
extern std::array<symbtype *, maxFontChar + 1> fontLast;
extern std::array<int, maxFontChar + 1> fontCount;
// The vector font was read and may be used (cleared while tyx.par entry 28
// chooses system fonts).
extern bool vectorFontLoaded;

// Reads up to and including the next usable point record and appends its
// vertex to the list of its character; ok tells whether a record was found
// (a record of a character outside 1 to maxFontChar is read and not kept).
void read_font_char(platform::TextFileReader &file, bool &ok);

// Frees every character list.
void clearVectorFont();

// Replaces the character lists by those of the file (found whatever the
// case of its name). A missing file gives empty lists without a message.
// Returns whether the file was read.
bool readVectorFont(const QString &file);

// "tyx.fon" in the program folder (QelProgramDir).
QString defaultVectorFontFile();

// The start-up reading: when the program's vector font is chosen (wanted:
// tyxFontOn, tyx.par entry 28), reads defaultVectorFontFile();
// vectorFontLoaded tells whether it was read.
bool loadVectorFont(bool wanted);

// For tests: every list empty, vectorFontLoaded false.
void resetVectorFont();
