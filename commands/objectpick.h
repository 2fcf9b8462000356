#pragma once
// The standard object pick of the one-pick map commands: a point confirmed
// in the accept-point window (lone points only with allowLone); failing
// that, unless the surveyor aborted the window, a line piece at the click
// (arcs, circles and splines only with curves). link is select_point's or
// select_line's (commands/hittests.h). GUI thread only.

struct MapEvent;
struct punkttype;

bool pickObject(const MapEvent &click, punkttype *&link, bool allowLone, bool searchLines, bool curves);
