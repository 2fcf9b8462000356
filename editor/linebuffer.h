#pragma once
// The line buffer of the text editor's survey-line dialogs: the editor's
// line commands read a record line into it, a dialog shows it and writes
// the edited values back when it closes, and the command composes the new
// line from it. One set for the program; values left by one dialog are the
// starting values of the next.
//
// The field-choice flags decide which fields the point dialog shows (point
// number, code, first and second coordinate, height, origin, point
// rotation, group, R1, R2, R3); the observation dialog uses the first eight
// for its own eight fields.

#include "core/records.h"

#include <QString>

#include <array>

struct SurveyLineBuffer {
    QString pktnrInput;   // point number
    QString kodeInput;    // code
    double xInput = undefReal, yInput = undefReal, zInput = undefReal;
    QString oprindInput;  // origin of a point
    double r1Input = undefReal, r2Input = undefReal, r3Input = undefReal;
    int i1Input = undefInt, i2Input = undefInt;  // point rotation and group
    int i3Input = undefInt;                      // carried through unchanged
    double r4Input = undefReal;                  // carried through unchanged
    double hzInput = undefReal, zenInput = undefReal;  // horizontal and zenith angle
    double sigteInput = undefReal;                     // target height
    double afstInput = undefReal;                      // slope distance
    double excLangsInput = undefReal, excTvaersInput = undefReal;  // eccentricity along, across
    double instrInput = undefReal;                                 // instrument height of a station
    int repHz = 0, repAfs = 0, repZen = 0, repNiv = 0;             // repetition counts
    QString tekstInput;                                            // text of a text line
    double rotInput = undefReal;                                   // rotation of a text
    int sizeInput = undefInt, justInput = 1;                       // size and justification (1 to 15)
};

extern SurveyLineBuffer lineBuffer;

inline constexpr int fieldChoiceCount = 11;
// Index 0 is point number, ..., 10 is R3.
extern std::array<bool, fieldChoiceCount> fieldChoice;

// The buffer undefined and every field-choice flag set. For tests and the
// editor's creation (which sets the flags).
void resetLineBuffer();
