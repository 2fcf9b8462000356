#pragma once
// What the measuring and circle commands share: the position of a pick and
// the points they append. GUI thread only.

#include "calc/circlegeometry.h"

#include <QPoint>
#include <QString>
#include <Qt>

#include <array>
#include <optional>
#include <vector>

class CommandContext;
struct MapEvent;
struct punkttype;

// A picked position: snapped as a rectangle's corner is (the pointer moves
// onto a snapped position), with the snapped height or the active one, and
// the number of the point it snapped to (empty when none).
struct PickedPosition {
    double x = 0.0, y = 0.0, z = 0.0;
    QString pktnr;
};
PickedPosition pickPosition(CommandContext &context, const MapEvent &click);

// Appends a point of the active code with the geometry digit ("0" to "9")
// at the end of the point list: numbered pktnr, or after the last point
// when pktnr is empty; the default origin, the active group and rotation.
punkttype *appendMeasurePoint(const QString &digit, double x, double y, double z, const QString &pktnr = {});

// The first vertex of the circle object that the click picks (a vertex of
// code 3, or the end of a circle after a vertex of code 3); nullptr when the
// click picks no circle.
punkttype *pickCircle(const MapEvent &click);

// The circle of a circle object: the circle through its first three
// vertices (given back in vertices); nothing when they give none.
std::optional<Circle> circleOfObject(const punkttype *start, std::array<const punkttype *, 3> &vertices);

// The vertices picked so far by the measuring commands of state 201 (the
// distance and the area of picked points): shown as legs on the map's
// overlay, with the band from the last one to the pointer.
class MeasuredVertices {
public:
    bool empty() const { return m_vertices.empty(); }
    const std::vector<PickedPosition> &vertices() const { return m_vertices; }
    void clear() { m_vertices.clear(); }
    // The position of a click: with Ctrl held, a click within 40 pixels of
    // the last vertex's column (row) takes that column (row) and snaps to
    // nothing; with "&Snap auto" the point under the cursor; else the snap.
    PickedPosition positionOf(CommandContext &context, const MapEvent &click) const;
    // Adds the vertex; the prompt asks for the next one.
    void add(CommandContext &context, const PickedPosition &vertex);
    // The legs on the overlay (again after a redraw).
    void show(CommandContext &context) const;
    // The band from the last vertex to the pointer.
    void band(CommandContext &context, int x, int y, Qt::KeyboardModifiers modifiers) const;

private:
    QPoint lastPixel() const;
    std::vector<PickedPosition> m_vertices;
};
