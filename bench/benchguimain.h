#pragma once
// The main of a benchmark program that draws: a Qt application for fonts
// and images (offscreen unless a platform is named), then the benchmarks
// the command line names.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace bench {

inline int runDrawingBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
