#pragma once
// An import that added nothing to the document says so, and why, in one
// wording for every way in (the GIS import, GML and CityGML, KML, the WFS
// answers, meshes, photos, grids): "Intet er indlæst fra <source>: <why>",
// the reasons one to a line when there are several, an outside program's
// own text whole where it is the reason. The message waits for the user in
// every way in, however short it is: he asked for data and got none, and
// reads why before he goes on.

#include <QString>
#include <QStringList>

QString nothingReadMessage(const QString &source, const QStringList &reasons);

// Shows the message of nothingReadMessage in the error window, which waits
// until the user closes it.
void tellNothingRead(const QString &message);
