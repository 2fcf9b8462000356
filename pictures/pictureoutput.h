#pragma once
// The two files made from areas drawn over a background picture: an HTML
// page whose client-side image map makes each area a link ("&Image Map"),
// and the MESH lines of a 3D code table that map each area onto the
// picture as its texture ("&Tekstur"). An area's vertices are placed in
// the picture by their fractions across (from the picture's left edge) and
// down its placement rectangle: pixels for the image map, texture
// coordinates (the second from the bottom edge) for the mesh.
//
// The page is built to be safe to open: the file names, web addresses and
// help texts are HTML-escaped inside their attributes, and an address with
// a scheme that runs code or carries data (javascript:, vbscript:, data:,
// file:, ...) is refused. Pure functions, apart from the file writing.

#include "core/records.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

struct punkttype;

// Where a picture lies: its placement (internal coordinates) and its size
// in pixels.
struct PictureFrame {
    view_type rect;
    QSize pixels;
};

// Text for an HTML attribute value in double quotes: & < > " ' escaped,
// and every character outside Latin-1 as a numeric reference, so that the
// page loses nothing in Windows-1252.
QString htmlAttributeText(const QString &text);

// Whether an address may be a link of the page: no scheme, or http, https,
// ftp or mailto (any case; blanks and control characters inside the scheme
// do not hide it).
bool acceptableWebAddress(const QString &address);

// The page's lines up to the map's opening tag for the picture file.
QStringList imageMapHeader(const QString &pictureFile);
// The lines that close the map and the page.
QStringList imageMapFooter();

// The AREA line of the area whose first vertex is start: every vertex's
// pixel column and row up to the first vertex of geometry code 8, that
// vertex's pair twice, the address and the help text. None when no vertex
// of code 8 ends the walk or the address is refused.
std::optional<QString> imageMapArea(const punkttype *start, const PictureFrame &frame, const QString &address,
                                    const QString &help);

// The MESH line of the area for the code and the texture file (blanks of
// its name as "#"). None when no vertex of code 8 ends the walk.
std::optional<QString> textureMeshLine(const punkttype *start, const PictureFrame &frame, const QString &code,
                                       const QString &textureFile);

// Writes the lines (Windows-1252, CR LF) whole or not at all, replacing
// the file; false with error set when not.
bool writePictureOutput(const QString &fileName, const QStringList &lines, QString &error);
