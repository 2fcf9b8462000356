#pragma once
// Small routines of the main window's commands that work directly on the
// object lists and the code table: recoding one object and writing a
// coordinate list of the selected points onto the map as texts. (The pen
// style of a code-table line style is getPenStyle, render/drawcontext.h.)
// GUI thread only.

#include <QString>
#include <QStringList>

// Gives every vertex of object number curObjNr (objects counted over the
// visible, in-scale points, as the redraw numbers them) the new object
// code, keeping its geometry digits, and looks its symbology up again.
void setKodeNthObject(const QString &newKode);

// The column titles of the coordinate list: point number, first and second
// coordinate, height.
struct CoordListTitles {
    QString pnr = QStringLiteral("Pnr");
    QString first = QStringLiteral("Y");
    QString second = QStringLiteral("X");
    QString height = QStringLiteral("Z");
};

// The lines of the coordinate list of the selected points, title first:
// columns of 12, 11, 11 and 8 characters (number, yp, xp negated when the
// axis order is "NE", zp; a blank for an undefined height).
QStringList coordListLines(const CoordListTitles &titles);

// noPointsSelected() in the error window without a selected
// point; otherwise each line of coordListLines becomes a text of the active
// code (geometry digits "0" "0") at (pick1X, pick1Y), pick1Y going down by
// textSize x 0.0125 + spacing x 0.01 after each, so that the lines form a
// column downwards.
void coordListToTexts(double &pick1X, double &pick1Y, const CoordListTitles &titles, int textSize, int spacing);
