#pragma once
// Area fills of the full redraw: the brush and translucency of a code-table
// fill style, and the translucent fill that blends the fill colour into the
// map bitmap inside the outline of an area (with its holes).
// GUI thread only.

#include "render/maskblend.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <Qt>

#include <optional>
#include <span>

// Outlines of more pixels than this get no translucent fill.
inline constexpr int maxTranslucentPoints = 2000;

struct AreaFill {
    Qt::BrushStyle brush = Qt::SolidPattern;
    int translucency = 0;  // per cent of the background kept; 0 opaque
};

// The brush that a fill-style number names by itself: 1 solid, 2 diagonal
// cross hatch, 3 cross hatch, 4 backward diagonal hatch, 9 none; nothing
// for the other numbers (the caller's default brush applies).
std::optional<Qt::BrushStyle> fillPatternOf(int fillStyle);

// The fill of the row's shapeFillStyle: 0 the default brush with the
// translucency of the default fill (5: 20, 6: 60, 7: 75, 8: 90, else 0);
// 1 solid; 2 diagonal cross hatch; 3 cross hatch; 4 backward diagonal
// hatch; 5 to 8 the default brush at 20, 60, 75, 90 per cent; 9 no fill.
AreaFill areaFillOf(int shapeFillStyle, Qt::BrushStyle defaultBrush, int defaultFill);

// Blends the colour into every pixel of the image inside the polygon set
// (rings one after another, sizes in ringSizes; an empty ringSizes is one
// ring of all points), odd-even filling, limited to the image. transluc is
// taken as 0 to 100. Nothing when the outline has more than
// maxTranslucentPoints points. The image must be a 32-bit RGB format.
void blendPolygonFill(QImage &image, std::span<const QPoint> points, std::span<const int> ringSizes, QRgb fill,
                      int transluc);
// The mask that blendPolygonFill blends through, over the box of the
// polygon set on an image of the size; nothing where it blends nothing.
std::optional<BlendMask> polygonBlendMask(QSize image, int depth, std::span<const QPoint> points,
                                          std::span<const int> ringSizes, QRgb fill, int transluc);

// The translucent fill of the redraw: the polygon in screenPoly (with the
// rings of ringSizes when hasHoles) blended in the brush colour of
// drawCanvas into its image, kept for the band painters when painting on
// it is deferred. Nothing when drawCanvas draws on no image.
void PaintPolyGon(int transluc);
