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

// "Profil (interpolering)": the selected lines crossed by the section line
// from (x1, y1) to (x2, y2). Each crossing strictly inside the section and
// a segment of a selected vertex (geometry code 1) to its successor gets
// the height interpolated along the segment; crossings within 1e-6 of the
// previous one count once. They are taken in order of nearness walking
// from the first point. With makeProfile a profile is drawn: a start point
// at (0, scale × z1), a point per crossing at its station (numbered
// "----------", origin text the station, decimals of zupo.par entry 48), an
// end point at the section's length and scale × z2, all one line of the
// active code; an undefined z1 or z2 counts as 0 and crossings without a
// height are left out. Without makeProfile each crossing is inserted where
// it lies as a lone point of the active code. Returns the points made.
int cross_profile(double x1, double y1, double z1, double x2, double y2, double z2, double scale,
                  bool makeProfile);
