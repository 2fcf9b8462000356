#pragma once
// Orto points: a point measured from a base line, holding its station along
// the line in yp and its offset across it in xp (as read, in every axis
// order). Its orto reference (engine/objectlists.h: ortoFirst) names the two
// base points by point number, matched by exact text.
//
// A station of -1000 or less is a share of the base length: -1000 - station
// per cent, so -1050 is the middle of the base line and -1100 its second
// base point. A positive offset (and 0) lies a quarter turn from the line's
// direction towards the second axis, a negative one the other way
// (stationOffsetPkt, engine/planegeometry.h). GUI thread only.

#include <QString>
#include <QStringList>

// Base point numbers: those of the latest "51" and "52" lines the
// point-file reader read (engine/pointfileread.h), and those ortoCoord
// looked up.
extern QString base1Pktnr;
extern QString base2Pktnr;

// The internal position of orto point pktnr with this station and offset.
// The first orto reference of that number gives the base numbers (left in
// base1Pktnr and base2Pktnr); the base points are
// found among the points that are not deleted, walking the list until both
// are found (a later point of the same number replaces an earlier one while
// the other is still missing). ok false, x and y untouched, without a
// reference or without both base points.
void ortoCoord(const QString &pktnr, double station, double offset, double &x, double &y, bool &ok);

// The numbers of the live orto points whose position ortoCoord cannot give
// (no reference, or a base point missing), in list order. One pass over the
// lists, whatever their length.
QStringList ortoPointsWithoutBase();
