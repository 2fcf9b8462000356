#pragma once
// Texts made from the data of the selected points: one new text per
// selected point, at its position, with the active code (geometry digits
// "0" "0") and the current text size, rotation and justification, not
// selected. The menu "V&algte" > "&Tekster" starts it; the caller redraws.
// GUI thread only.

#include <QString>

// What the texts show.
enum class PointTextKind {
    Number = 1,  // the point number
    Height = 2,  // the height with heightDecimals decimals; a blank without one
    Origin = 3,  // the origin
    Code = 4,    // the point code
    Info = 5,    // the value of an attribute in the point's own info lines
};

// Without a selection nothing, not even a question (the command is refused
// before it runs, with noPointsSelected(), engine/noselection.h). The
// Info kind first asks for the attribute's name ("Info: "). Then one undo
// snapshot under act_funktion, and the number of blanks put before each
// text ("Antal blanke før: ", asked again until it is a whole number of 0
// or more; a text that is not a number says "Fejl i numerisk input !").
// Cancelling either question ends it. Points whose number begins with "-"
// get no text, nor, for Info, those without the attribute.
//
// The attribute's value: in the first line of the point's info block that
// holds a ":" and holds the name after its first character and before that
// colon, everything after the colon (at most 256 characters).
//
// Returns the number of texts made.
int texts_from_points(PointTextKind kind);

// The value of attribute name in the info block that begins at block, as
// above; false when no line has it.
struct infotype;
bool infoValue(const infotype *block, const QString &name, QString &value);
