/*
 * Fills the sine table from the library sine and moves sinRoutine from the stub to fastSin, so
 * later calls skip the setup.
 */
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
    // The loop counts 43 step middles lying within π/1024 of their sine; two fewer leaves 41.
    sinSmallCount = count - 2;
    sinRoutine = &fastSin;
}

double fastSin(double x) { return tableSin(x); }

double fastCos(double x)
{
    return sinRoutine(x + pi / 2.0);
}
