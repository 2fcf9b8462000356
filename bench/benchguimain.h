#pragma once
// The main of a benchmark program that draws: a Qt application for fonts
// and images (offscreen unless a platform is named), then the benchmarks
// the command line names.

#include "bench/offscreen.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace bench {

inline int runDrawingBenchmarks(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
