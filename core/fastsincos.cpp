#include "core/fastsincos.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using std::numbers::pi;

double initialSinStub(double x)
{
    initTrig();
    return sinRoutine(x);
}

} // namespace

double sinTable[513] = {};
int sinSmallCount = 0;
SinRoutine sinRoutine = &initialSinStub;

void initTrig()
{
    if (sinRoutine == &fastSin)
        return;
    double a = pi / 1024.0;
    for (int i = 0; i <= 512; ++i) {
        sinTable[i] = std::sin(a);
        a += pi / 512.0;
    }
    int count = 0;
    double c = pi / 1024.0;
    while (std::fabs(c - std::sin(c)) < pi / 1024.0) {
        ++count;
        c += pi / 512.0;
    }
    sinSmallCount = count - 2;
    sinRoutine = &fastSin;
}

double fastSin(double x)
{
    const double ax = std::fabs(x);
    // Beyond this the step count no longer fits (and NaN or infinity lands
    // here too): the library sine answers.
    if (!(ax < 1.0e15))
        return std::sin(x);
    const auto d = static_cast<std::int64_t>(ax * (512.0 / pi));
    const int e = static_cast<int>(d % 512);
    const bool negative = (x < 0.0) != (((d / 512) % 2) != 0);
    if (sinSmallCount < e && e < 512 - sinSmallCount)
        return negative ? -sinTable[e] : sinTable[e];
    const double q = x / pi;
    double f = std::fabs((q - std::trunc(q)) * pi);
    if (f > pi / 2.0)
        f = std::fabs(pi - f);
    return negative ? -f : f;
}

double fastCos(double x)
{
    return sinRoutine(x + pi / 2.0);
}
