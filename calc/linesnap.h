#pragma once
// "S&nap" and "&Vend linier" of "V&algte" > "&Diverse": the selected line
// ends and lone points snapped onto the points and lines near them, and the
// selected lines whose end touches another object turned around so that
// they start there. Both work with the snap distance snapDist (its square
// snapDist2 is set here) and the snap settings (engine/snapping.h); neither
// asks anything, takes an undo snapshot or redraws (the starters do,
// commands/selection/linessnap.cpp). GUI thread only.

// Every selected point (not orto, not deleted) that is a lone point, the
// first vertex of a line (geometry code 1 after an object end among the
// selected points, of an object that ends with 9) or a line's last vertex
// (9) snaps with snapPkt: to the
// last snap candidate within snapDist (not one it already lies on), else,
// with snapping to lines on, onto the nearest line within snapDist, where a
// vertex is put into that line. The point takes the snapped position and
// height. Inner vertices and the vertices of areas stay. Returns the points
// moved.
int snap_selected();

// Every selected straight line (its vertices of code 1 up to its last
// vertex of code 9, all selected) whose last vertex touches a point or line
// of another object within snapDist (lying on it counts) is reversed whole:
// its records are linked the other way round, so numbers and codes stay
// with their positions and the start takes the end digit. Returns the lines
// reversed.
int reverse_selected_lines();
