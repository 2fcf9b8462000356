#pragma once
// Angles as the user types and sees them, in the unit that angleUnit names
// (zupo.par entry 1, params/zupopar.h), and radians. The unit is read on
// every call.
//
// The unit text is tested by containment, case-sensitively, in this order:
//   "360 GRAD"  degrees
//   "360 GMS"   degrees, minutes and seconds written as D.MMSS:
//               12.3456 is 12° 34' 56", 12.345678 is 12° 34' 56.78"
//   "RAD"       radians
//   anything else (normally "400 GON")  gon
// ("RAD" is part of "360 GRAD"; the degrees win.)

#include <QString>

enum class AngleUnitKind { Gon, Degrees, Radians, DegMinSec };

// The kind of a unit text, by the rules above.
AngleUnitKind angleUnitKind(const QString &unit);

// A value in the angle unit to radians. D.MMSS values take minutes and
// seconds as written, so 29.6 (29° 60') is 30° and 29.5999999 (29° 59'
// 99.999") is 30° 0' 39.999". A negative result gets 2π added once (so
// -100 gon is 3π/2 and -500 gon stays -π/2); results above 2π stay.
double angleToRad(double value);

// Radians to a value in the angle unit, not brought into any range (2π is
// 400 gon). A D.MMSS result is negative for a negative angle (-π/4 is -45)
// and is rounded to 11 decimals (1e-7 of a second) with carries, so that
// the noise of the conversion never leaves 12.335999999999 (12° 33'
// 59.99999999") where 12° 34' is meant; its minutes and seconds are always
// below 60.
double radToAngle(double radians);

// A value in the angle unit rounded to the decimals it is shown with
// (nearest, halves to the even neighbour), clamped to 0 to 15 decimals. A
// D.MMSS value is rounded in its own digits with carries, so that no
// minutes or seconds of 60 are shown: with 4 decimals 29.5959999
// (29° 59' 59.999") becomes 30.0; with 2 decimals minutes are rounded,
// with 0 whole degrees. Beyond 11 decimals a D.MMSS value is rounded like
// a plain number. An undefined value stays undefined.
double roundAngle(double value, int decimals);
