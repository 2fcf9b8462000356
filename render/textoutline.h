#pragma once
// The glyph outlines of a text as the map writes it with a system font
// (render/systemfonttext.h): the same font, pixel height, turn and anchor,
// recorded as a path (QPainterPath::addText) instead of painted, and
// flattened into straight rings. Texts that the map would not write (an
// anchor outside the drawing rectangle, a height of 6 pixels or less, or
// of half the drawing height or more) have no outline. The outline is in
// map-image pixels of the current view, so a larger zoom gives more
// vertices for the same text.
//
// As vertices of an area object each ring is a run of vertices with the
// geometry digit "1" whose last vertex gets "6" (the end of a ring of an
// area with holes); the last vertex of all gets "8". A contour that the
// font leaves open ends with "9". GUI thread only.

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>
#include <QString>

#include <vector>

struct punkttype;
struct txt_type;

// What the outline of a text is made from: the anchor on the map, the
// text's rotation in degrees (180 reads left to right; the view's rotation
// is added), size in hundredths of a map unit, justification code and font
// name (the code table's).
struct TextOutlineSource {
    double x = 0.0, y = 0.0;
    double rot = 180.0;
    int size = 100;
    int just = 0;
    QString fontName;
    QString txt;
};
TextOutlineSource outlineSourceOf(const txt_type &text);

// The glyph outlines in map-image pixels; empty when the map would write
// nothing.
QPainterPath textOutlinePath(const TextOutlineSource &text);

// The outline of the symbol of a lone point as the map draws it
// (render/pointsymbols.h: font characters, vector symbols, SVG icons, or
// the marker that stands in for a symbol), in map-image pixels; pictures
// leave none.
QPainterPath symbolOutlinePath(const punkttype &point);

// One vertex of the outline as an area object: its pixel and geometry
// digit ('1', '6', '8' or '9').
struct OutlineVertex {
    QPointF pixel;
    char digit = '1';
};
// The flattened contours of the path, each closed contour without the
// repeated first vertex, with the digits above.
std::vector<OutlineVertex> outlineVertices(const QPainterPath &path);
// The flattened contours as closed polylines (for the moving preview).
std::vector<QPolygonF> outlineRings(const QPainterPath &path);

// Map-image pixels (fractions too) to internal map coordinates: the affine
// map that screenToWorld makes of whole pixels.
QTransform pixelToWorld();
