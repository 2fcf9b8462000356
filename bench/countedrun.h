#pragma once
// A timed run of a command that counts what it found: as a first run in a
// process of its own prints it ("MS COUNT", printCountedRun) and the caller
// reads it back (parseCountedRun), and the median of such runs.

#include "bench/benchprocess.h"
#include "bench/benchtiming.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <vector>

namespace bench {

struct CountedRun {
    bool ok = false;
    double ms = -1.0;
    long count = -1;
};

inline void printCountedRun(const CountedRun &run) { std::printf("%.3f %ld\n", run.ms, run.count); }

inline CountedRun parseCountedRun(const ProcessRun &process)
{
    CountedRun run;
    const QList<QByteArray> fields = process.output.trimmed().split(' ');
    if (!process.ok || fields.size() != 2)
        return run;
    bool msOk = false, countOk = false;
    run.ms = fields[0].toDouble(&msOk);
    run.count = fields[1].toLong(&countOk);
    run.ok = msOk && countOk;
    return run;
}

inline double medianMs(const std::vector<CountedRun> &runs)
{
    std::vector<double> ms;
    for (const CountedRun &r : runs)
        ms.push_back(r.ms);
    return median(ms);
}

}  // namespace bench
