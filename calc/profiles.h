#pragma once
// Profiles drawn into the data set itself: new points whose x is the
// negated station (so the station grows to the right on the map) and whose
// y is the height times a scale, at height 0, with the profile's origin at
// (0, 0). GUI thread only; no undo, no redraw.

// "Profil (&Objekt)": the selected points unrolled as one object in list
// order. Each gives a point numbered with its own number, the origin text
// its station (decimals of zupo.par entry 48), the active code with its
// own first geometry digit. The station grows by the plane distance from
// the previous selected point. Returns the points made.
int profile_object(double scale);

// "&Profil (punkter)": every selected point projected onto the profile
// line from (x1, y1) to (x2, y2): its station is the distance of its foot
// from the first point, negative before it. Numbered by the numeric
// successor of the last point, the active code with the point's own first
// geometry digit. Points without a height are left out. Returns the points
// made.
int profile_points(double x1, double y1, double x2, double y2, double scale);
