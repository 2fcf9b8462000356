#pragma once
// The icons of the tool windows' buttons, drawn at 32 x 32 pixels: a
// figure for the drawing and view commands ("point", "line", "linestring",
// "spline", "area", "circle", "arc", "box", "zoomin", "zoomout", "pan",
// "refresh", "fit", "back", "forward"), and for every other name a tile
// with the name itself as its label (a short text such as "Afs").

#include <QIcon>
#include <QString>

QIcon toolIcon(const QString &name);
// The same icon as a picture.
QImage toolIconImage(const QString &name);
