#pragma once
// The colours of the text editor's lines: with line colouring on, comment
// lines (record types 8 and 80 to 89) are green, station lines (2) red and
// observation lines (3 and 4) blue, unless the type number starts after
// the third character of the line (more than two leading blanks), when the
// line keeps the normal text colour. A line that contains the highlighted
// text (exact, case-sensitive) is purple, and the line being edited through
// its dialog orange; later rules win.

#include <QColor>
#include <QString>

struct LineShadeState {
    bool lineColoring = false;
    bool markOn = false;
    QString markText;
    bool editLineOn = false;
    int editLineIdx = -1;  // from 0
};

// The text colour of the line at index (from 0); an invalid colour for the
// normal text colour.
QColor lineTextColour(const QString &line, int index, const LineShadeState &state);
