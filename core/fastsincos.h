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

#include <cmath>
#include <cstdint>
#include <numbers>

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
// The same routine inline, for loops that take it per pixel; valid, as
// fastSin, once the table exists.
__attribute__((always_inline)) inline double tableSin(double x)
{
    constexpr double pi = std::numbers::pi;
    const double ax = std::fabs(x);
    // Beyond this the step count no longer fits (and NaN or infinity lands
    // here too): the library sine answers.
    if (!(ax < 1.0e15))
        return std::sin(x);
    // The step count is not negative: its remainder and quotient by 512
    // are its low bits and the bits above them.
    const auto d = static_cast<std::uint64_t>(ax * (512.0 / pi));
    const int e = static_cast<int>(d & 511u);
    const bool negative = (x < 0.0) != (((d >> 9) & 1u) != 0);
    if (sinSmallCount < e && e < 512 - sinSmallCount)
        return negative ? -sinTable[e] : sinTable[e];
    const double q = x / pi;
    double f = std::fabs((q - std::trunc(q)) * pi);
    if (f > pi / 2.0)
        f = std::fabs(pi - f);
    return negative ? -f : f;
}
// sinRoutine(x + π/2).
double fastCos(double x);
