#pragma once
// A reading that brought objects but left part of its input out (positions
// the document cannot hold, geometries it could not read, faces that used
// a position left out, lines it could not read) says so in one wording for
// every way in (the GIS import, GML and CityGML, KML, the WFS answers,
// meshes, elevation grids, photos, code tables), and an export that could
// not write some objects says so the same way: "<source>: <what was left
// out>", each further thing on a line of its own. The report waits for the
// user in the error window, as large as its text: it must not close by
// itself while the closing "done" of the reading stays, or the user would
// not learn that his data lacks part of the file. Beside
// core/nothingread.h, for a reading that brought nothing.

#include <QString>
#include <QStringList>

// "<source>: <first>", the others on the lines below; what holds lines of
// its own ("\n") keeps them. Empty when nothing was left out.
QString leftOutMessage(const QString &source, const QStringList &leftOut);

// Shows leftOutMessage in the error window, which waits for the user to
// close it (err_win_waiting). Nothing when nothing was left out. May be
// called from any thread, as err_win.
void reportLeftOut(const QString &source, const QStringList &leftOut);
