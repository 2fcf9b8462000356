#pragma once
// Fast sine and cosine: a table of 513 sine values built on the
// first call, with the plain angle used near the zeros of the sine. Every
// result lies within 0.003 of the true value.
//
// Callers compute the sine through the function pointer sinRoutine (or
// fastCos). Before the first call it points to an initialising stub that
// builds the table and then switches the pointer to fastSin. Calling fastSin
// directly is only valid once the table exists (after initTrig or any call
// through sinRoutine/fastCos). Built and used on the GUI thread; a thread
// that wants to call it must see initTrig done first.

using SinRoutine = double (*)(double);

// Entry i holds sin((2i + 1)·π/1024), the sine at the middle of step i of
// width π/512.
extern double sinTable[513];
// Steps near 0 and near π answered by the plain angle (41 once built).
extern int sinSmallCount;
extern SinRoutine sinRoutine;

// Builds the table; does nothing when sinRoutine already points to fastSin.
void initTrig();

// The table routine (x in radians).
double fastSin(double x);
// sinRoutine(x + π/2).
double fastCos(double x);
