#pragma once
// Parallel copies of a line string or area: each segment moved sideways by
// a distance, consecutive moved segments joined where their lines cross.
// Pure geometry on the vertices of one object (internal plane coordinates);
// appendParallelCopy puts a copy into the point list. GUI thread only for
// the list routine.

#include <QString>

#include <vector>

struct punkttype;

struct ParallelVertex {
    double x = 0, y = 0, z = 0;
    QString kode;  // the point code the copy's vertex takes
};

// The parallel copy of an object given by its vertices in order. closed:
// the object is an area (its last vertex ends it with geometry code 8) and
// its last segment runs back to the first vertex; a last vertex that
// repeats the first (within 0.01) counts once. A positive distance lies a
// quarter turn from each segment's direction towards the second axis
// (stationOffsetPkt), a negative one on the other side.
//
// - An open copy has one vertex per vertex: the ends lie beside the ends;
//   with extendEnds they are moved on by |distance| beyond them (square
//   buffer ends). A closed copy has one vertex per corner, the last coded
//   with geometry digit 8.
// - Each vertex keeps the code and height of the vertex it stands beside;
//   two consecutive segments on one line (which do not cross) keep the
//   straight joint: the copy's vertex lies beside the shared vertex.
// - With reverse the copy's positions run the other way (codes and
//   heights stay in their places).
// Fewer than two vertices (or an area of fewer than three corners) give
// nothing.
std::vector<ParallelVertex> parallelCopy(std::vector<ParallelVertex> vertices, bool closed, double distance,
                                         bool extendEnds, bool reverse);

// The object that begins at start as parallelCopy wants it, from start up
// to its end (geometry code 8 or 9; a lone point or a vertex list that does
// not end gives nothing); closed for an area.
std::vector<ParallelVertex> objectVertices(const punkttype *start, bool &closed);

// Appends the copy at the end of the point list, numbered on from the last
// point, with the default origin and the active group. Returns the number
// of points appended; marks the data changed when any.
int appendParallelCopy(const std::vector<ParallelVertex> &copy);
