#pragma once
// What the surveyor chose in the snap windows (windows/snappointwindow.h,
// windows/snaplinewindow.h) the last time one was accepted; the snapping
// routines (engine/snapping.h) read them after the window closes, and the
// windows show them again next time. The height switch "Snap Kote" is
// snapZ of params/tyxpar.h, shared with the menu item "Snap &Z".
// GUI thread only.

// --- The point window "Snap Punkt" -------------------------------------------
extern bool snapSamePktnr;   // "Samme Punktnr": the new point takes the snapped number
extern bool snapOffsetOn;    // "Forskydning": the offsets below are added
// The offsets as typed: snapOffY in the first coordinate column (headCoord1),
// snapOffX in the second (headCoord2), snapOffZ in the height. Which
// internal axis each column is follows the axis order (snapOffsetInternal).
extern double snapOffY, snapOffX, snapOffZ;

// --- The line window "Snap Linie" --------------------------------------------
extern bool splitLine;       // "Del linie": a vertex goes into the line there
extern bool snapMid;         // "Snap midtpunkt": the segment's midpoint is taken
extern bool snapAngleOn;     // "Snap vinkel": a direction is given
extern double snapAngle;     // the direction in whole degrees
extern bool orthoDistOn;     // "Ortogonal afstand": a perpendicular distance is given
extern double orthoDist;

// Set by the click dispatcher before snapping in the commands that take a
// direction and a distance; the line window clears it when it closes.
extern bool snapLinExtended;
// Set by the line search that only asks whether the line is the right one
// (findLineSeg); the line window clears it when it opens in that form.
extern bool snapLinAcceptOnly;

// The typed offsets as internal (dx, dy): each column is the axis its
// heading names in the project's axis order ("NW": north, west; "NE":
// north, east; "EN": east, north), and east is the negated internal x.
void snapOffsetInternal(double &dx, double &dy);

// Every choice at its start value: all off, numbers 0. For tests.
void resetSnapChoices();
