#pragma once
// The closed polygon of a line network around a seed point, for "Areal
// (auto)": the walk starts on the segment that a horizontal line from the
// seed meets first and at every junction turns by the smallest angle
// towards the seed's side, until it is back at its start. Pure functions of
// the segments they are given.

#include <QPointF>
#include <QString>

#include <vector>

struct NetworkSegment {
    QPointF from, to;
};

enum class TraceFailure {
    None,
    SeedOutside,   // no segment beside the seed, or the polygon found does not hold it
    DanglingLine,  // the walk came to a line end that joins nothing
    DoubleLine,    // two segments run the same way from a junction
    TooLong,       // the walk did not close
};

struct TracedPolygon {
    TraceFailure failure = TraceFailure::None;
    std::vector<QPointF> corners;  // the first corner not repeated at the end
    double area = 0.0;
};

// Ends within tolerance of each other are joined.
inline constexpr double traceTolerance = 0.001;

TracedPolygon tracePolygonAround(const std::vector<NetworkSegment> &segments, QPointF seed);

// The message of a failure for the id text (the area's name); empty for None.
QString traceFailureText(TraceFailure failure, const QString &id);
