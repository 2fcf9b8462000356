#include "render/textjustification.h"

namespace {

// Rows of the anchor: the first code of each column is its top.
TextJustification columnRow(int code, int column, int row)
{
    TextJustification j;
    j.code = code;
    j.alongHalves = column;
    j.across = row == 0 ? -1.0 : row == 1 ? -0.5 : 0.0;
    j.alignH = column == 0 ? TextAlignH::Left : column == 1 ? TextAlignH::Center : TextAlignH::Right;
    j.alignV = row == 0 ? TextAlignV::Top : row == 1 ? TextAlignV::Baseline : TextAlignV::Bottom;
    // Left and right texts anchored on the middle have no box.
    j.hasBox = !(row == 1 && column != 1);
    return j;
}

}  // namespace

TextJustification textJustification(int just)
{
    switch (just) {
    case 0:
    case 1:
    case 2:
        return columnRow(just, 0, just);
    case 6:
    case 7:
    case 8:
        return columnRow(just, 1, just - 6);
    case 12:
    case 13:
    case 14:
        return columnRow(just, 2, just - 12);
    case 15: {
        TextJustification j = columnRow(15, 1, 1);
        j.alignH = TextAlignH::Left;
        j.alignV = TextAlignV::Bottom;
        j.hasBox = false;
        j.raisedLetters = true;
        return j;
    }
    default:
        return columnRow(0, 0, 0);
    }
}
