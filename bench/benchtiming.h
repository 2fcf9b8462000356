#pragma once
// What the timing programs share: the milliseconds a piece of work takes,
// the median of repeated timings, and the point counts to run with.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// The wall-clock milliseconds of one run of work.
inline double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The middle value (the upper of the two middle ones); -1 without values.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The point counts given on the command line from argument first on, or
// the defaults without any.
inline std::vector<int> pointCounts(int argc, char **argv, std::vector<int> defaults, int first = 1)
{
    std::vector<int> counts;
    for (int i = first; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    return counts.empty() ? defaults : counts;
}

}  // namespace bench
