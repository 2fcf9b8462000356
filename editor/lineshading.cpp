/*
 * Picks one line's text colour by running three rules in turn, each overwriting what the earlier
 * ones left, and keeps no state between calls.
 */
#include "editor/lineshading.h"

#include "core/recordlines.h"

QColor lineTextColour(const QString &line, int index, const LineShadeState &state)
{
    QColor colour;
    if (state.lineColoring) {
        const int type = getRecType(line);
        if (type == 8 || (type >= 80 && type <= 89))
            colour = QColor(0x00, 0x80, 0x00);
        else if (type == 2)
            colour = QColor(0xFF, 0x00, 0x00);
        else if (type == 3 || type == 4)
            colour = QColor(0x00, 0x00, 0xFF);
        // For type 2, a line with three leading blanks has its 2 at index 3 and loses the red.
        if (colour.isValid() && line.indexOf(QString::number(type)) > 2)
            colour = QColor();
    }
    if (state.markOn && !state.markText.isEmpty() && line.contains(state.markText))
        colour = QColor(0x80, 0x00, 0x80);
    if (state.editLineOn && index == state.editLineIdx)
        colour = QColor(0xFF, 0x80, 0x00);
    return colour;
}
