#pragma once
// Projection of the selected points onto a line string or area: each point
// goes to the nearest foot on a segment of the line within a maximum
// distance (a foot too near a segment's end is not taken), failing that to
// the nearest vertex within it. The point may be moved there, or a new
// point made there; the foot may become a new vertex of the line; a line
// may join the point to its foot. Every point is reported in the result
// protocol. GUI thread only.

#include <vector>

struct punkttype;

struct ProjectionOptions {
    double maxDist = 100.0;     // "Max. proj. afstand:"
    double snapDist = 0.1;      // "Snap til pkt afstand:"
    bool move = false;          // "Flyt valgte" (else "Opret nye")
    bool insertOnLine = false;  // "Nye på linje"
    bool use3d = false;         // "3D" (else "2D")
    bool connect = false;       // "Forbind med linjer"
};

struct ProjectionVertex {
    double x = 0, y = 0, z = 0;
};

// Where a point goes on the line of the vertices (closed: the last segment
// runs back to the first vertex).
struct ProjectionTarget {
    bool found = false;
    double x = 0, y = 0, z = 0;
    bool onVertex = false;
    int segment = -1;  // the first vertex of the segment of a foot; the vertex itself
    double distance = 0;
};
// In 2D the foot takes the point's height and distances are plane ones; in
// 3D a vertex without height counts as lying at the point's height.
ProjectionTarget projectionTarget(const std::vector<ProjectionVertex> &line, bool closed, const ProjectionVertex &p,
                                  const ProjectionOptions &options);

// Projects the selected points (not orto points, not the line's own
// vertices) onto the object that begins at start and writes the protocol:
// the options, the line's vertices, and for each point its place before,
// its target and the distance. New points and vertices are numbered on from
// the last point, with the default origin; new points and lines take the
// active code. Returns how many points found a target; marks the data
// changed when anything changed.
int project_selected(punkttype *start, const ProjectionOptions &options);
