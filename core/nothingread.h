#pragma once
// An import that added nothing to the document says so, and why, in one
// wording for every way in (the GIS import, GML and CityGML, KML, the WFS
// answers, meshes, photos): "Intet er indlæst fra <source>: <why>", the
// reasons one to a line when there are several, an outside program's own
// text whole where it is the reason.

#include <QString>
#include <QStringList>

QString nothingReadMessage(const QString &source, const QStringList &reasons);
