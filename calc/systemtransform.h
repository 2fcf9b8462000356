#pragma once
// Moving the selected points and texts of the document from one named
// coordinate system into another through the Meridex library
// (engine/meridexbinding.h): the work of "&Transformér" in the dialog
// "System transformationer" (windows/systemtransformdialog.h).
//
// The names are the lower-case keys of systemToEpsg (engine/epsgcodes.h):
// "utm32", "dktm2", "kp2000j", "geo", "epsg:25832", ... A name the table
// does not hold (also one in upper case, or an empty one) is refused with a
// message before anything changes: the conversion never runs with the code
// of an earlier one.
//
// The binding (meridexTransform) takes easting (or longitude) first. A point's xp grows
// towards the west, so for the systems shown in the axis order "NE" or "EN"
// (names containing "geo", "utm", "kp2000" or "dktm") xp goes in negated and
// the result comes back negated; other systems pass xp as it is. Heights go
// in as 0 and a point keeps its own height.
//
// GUI thread only (srcEpsg and dstEpsg are shared).

#include <QString>
#include <QStringList>

// Whether the library's first axis is -xp in the system of this name.
bool systemNegatesX(const QString &name);

// What a transformation did.
struct SystemTransformOutcome {
    int movedPoints = 0;
    int movedTexts = 0;
    // The numbers of the points (trimmed) and the contents of the texts
    // that could not be transformed; they were left where they were.
    QStringList failedPoints;
    QStringList failedTexts;
};

// Transforms every selected point that is not an orto point, and every
// selected text, from the system `from` into `to`.
//
// Refuses with a message in the error window, changing nothing, when
// nothing is selected (noPointsSelected()), when the library is
// not loaded ("Fejl: Meridex findes ikke") or when a name is not a system
// of the table. Then warns (without stopping) when the source system's
// usual axis order is not the project's axisOrder, and moves the objects in
// list order, with one undo snapshot under act_funktion before the first
// object moves. An object the library cannot transform keeps its position;
// all of them are named in one message ("Punkt 12, 13 uden for område !").
// When a height system takes part whose grid PROJ lacks (the library's
// meridexErrHeightGridMissing), nothing moves and the message says so
// ("Højderne kan ikke transformeres ..."); that is a refusal. When any point
// moved, the data extents become those of the moved points and the view
// shows them as a square; the document is marked changed and the
// information window asks the user to switch the project's coordinate
// system.
//
// The working folder is the program's folder while the library works, and
// is put back afterwards. False when it refused.
bool transformSelectionBetweenSystems(const QString &from, const QString &to, SystemTransformOutcome &outcome);
