#pragma once
// A point file of bench/independent_points.py, written by that script (run
// under Debian's python3) for the timing programs that read one made by
// none of the project's code. The program's CMake line names its folder
// (QEL_BENCH_DIR).

#include "bench/benchprocess.h"

#include <QFile>
#include <QString>

#include <cstdio>

#ifndef QEL_BENCH_DIR
#error "QEL_BENCH_DIR names the bench folder"
#endif

namespace bench {

// Writes file with that many points, unless it is there already (written
// by an earlier run into an --input folder); under a name of its own
// first, so that a run that stops leaves no part of a file. False, and
// said, when the script did not write them.
inline bool writeIndependentPoints(const QString &file, int points)
{
    if (QFile::exists(file))
        return true;
    const QString part = file + QStringLiteral(".part");
    const ProcessRun run = runProcess(
        QStringLiteral("python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"), QString::number(points),
                                    part, QStringLiteral("/dev/null")});
    if (!run.ok || run.output.trimmed().toInt() != points || !QFile::rename(part, file)) {
        std::fprintf(stderr, "independent_points.py did not write %d points\n", points);
        return false;
    }
    return true;
}

}  // namespace bench
