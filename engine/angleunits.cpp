#include "engine/angleunits.h"

#include "core/texthelpers.h"
#include "params/zupopar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace {

using std::numbers::pi;
constexpr double secondsPerDegree = 3600.0;
constexpr double secondsPerMinute = 60.0;

// Lets a digit a hair below a whole one count as that one when a D.MMSS
// value is read.
constexpr double dmsReadTol = 1e-10;

// radToAngle gives D.MMSS values to this many decimals (1e-7 of a second):
// far below any measured angle, far above the noise of the conversion,
// which would otherwise leave 12° 33' 59.99999999" for 12° 34'.
constexpr int radToDmsDecimals = 11;
// roundAngle rounds D.MMSS values in their own digits up to this many
// decimals and beyond that as plain numbers.
constexpr int maxDmsDecimals = radToDmsDecimals;
constexpr int maxAngleDecimals = 15;
// Integers up to here are exact in a double.
constexpr double maxExactInteger = 9007199254740992.0;

// The seconds of a D.MMSS value of 0 or more, minutes and seconds taken as
// written (29.6 is 29 degrees and 60 minutes).
double dmsToSeconds(double a)
{
    const double d = std::trunc(a + dmsReadTol);
    const double m = std::trunc((a - d + dmsReadTol) * 100);
    const double s = (a * 100 - std::trunc(a * 100 + dmsReadTol)) * 100;
    return d * secondsPerDegree + m * secondsPerMinute + s;
}

double roundPlain(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::rint(value * scale) / scale;
}

// The D.MMSS value of an angle of 0 or more seconds, rounded to 0 to
// maxDmsDecimals decimals in its own digits: the seconds (or, with fewer
// than 4 decimals, tens of seconds, minutes, tens of minutes or degrees)
// are rounded to whole ticks of the last digit, halves to even, and carried
// into minutes and degrees. Nothing when the angle is too large to count in
// ticks.
std::optional<double> secondsToDms(double seconds, int decimals)
{
    static constexpr int64_t coarseTickSeconds[] = {3600, 600, 60, 10};
    int64_t ticksPerSecond = 1;
    int64_t ticks = 0;
    if (decimals < 4) {
        const int64_t step = coarseTickSeconds[decimals];
        ticks = std::llrint(seconds / static_cast<double>(step)) * step;
    } else {
        for (int i = 4; i < decimals; ++i)
            ticksPerSecond *= 10;
        const double scaled = seconds * static_cast<double>(ticksPerSecond);
        if (!(scaled < maxExactInteger))
            return std::nullopt;
        ticks = std::llrint(scaled);
    }
    const int64_t ticksPerMinute = 60 * ticksPerSecond;
    const int64_t ticksPerDegree = 3600 * ticksPerSecond;
    const int64_t degrees = ticks / ticksPerDegree;
    const int64_t minutes = ticks % ticksPerDegree / ticksPerMinute;
    const int64_t secondTicks = ticks % ticksPerMinute;
    // The digits after the point, MMSS followed by the fractions of a second.
    const int64_t digits = minutes * 100 * ticksPerSecond + secondTicks;
    return static_cast<double>(degrees)
           + static_cast<double>(digits) / (10000.0 * static_cast<double>(ticksPerSecond));
}

// D.MMSS of an angle of 0 or more degrees.
double degreesToDms(double g)
{
    if (const auto dms = secondsToDms(g * secondsPerDegree, radToDmsDecimals))
        return *dms;
    // Beyond some 250000 degrees: split without rounding.
    const double d = std::trunc(g);
    const double s = (g - d) * secondsPerDegree;
    const double m = std::floor(s / secondsPerMinute);
    return d + (100 * m + (s - secondsPerMinute * m)) * 0.0001;
}

double withSign(double magnitude, double signOf)
{
    return signOf < 0 && magnitude != 0.0 ? -magnitude : magnitude;
}

}  // namespace

AngleUnitKind angleUnitKind(const QString &unit)
{
    if (unit.contains(QLatin1String("360 GRAD")))
        return AngleUnitKind::Degrees;
    if (unit.contains(QLatin1String("360 GMS")))
        return AngleUnitKind::DegMinSec;
    if (unit.contains(QLatin1String("RAD")))
        return AngleUnitKind::Radians;
    return AngleUnitKind::Gon;
}

double angleToRad(double value)
{
    double r = value;
    switch (angleUnitKind(angleUnit)) {
    case AngleUnitKind::Radians:
        break;
    case AngleUnitKind::Degrees:
        r = value * pi / 180;
        break;
    case AngleUnitKind::Gon:
        r = value * pi / 200;
        break;
    case AngleUnitKind::DegMinSec:
        r = withSign(dmsToSeconds(std::fabs(value)) / secondsPerDegree * pi / 180, value);
        break;
    }
    if (r < 0)
        r += 2 * pi;
    return r;
}

double radToAngle(double radians)
{
    switch (angleUnitKind(angleUnit)) {
    case AngleUnitKind::Radians:
        return radians;
    case AngleUnitKind::Degrees:
        return radians * 180 / pi;
    case AngleUnitKind::Gon:
        return radians * 200 / pi;
    case AngleUnitKind::DegMinSec:
        return withSign(degreesToDms(std::fabs(radians) * 180 / pi), radians);
    }
    return radians;
}

double roundAngle(double value, int decimals)
{
    if (isUndef(value))
        return value;
    decimals = std::clamp(decimals, 0, maxAngleDecimals);
    if (angleUnitKind(angleUnit) != AngleUnitKind::DegMinSec || decimals > maxDmsDecimals)
        return roundPlain(value, decimals);
    const double a = std::fabs(value);
    return withSign(secondsToDms(dmsToSeconds(a), decimals).value_or(roundPlain(a, decimals)), value);
}
