#pragma once
// The timing programs' own file of long lines: lines of ten vertices at
// random over a square of 5 x 5 km, so that every segment runs for
// kilometres, with a lone point after every tenth line, in the codes
// K11 ... K30 of the bench's code table. bench/independent_lines.py writes
// a file of the same kind without any of the project's code.

#include "bench/benchcodetable.h"
#include "core/recordlines.h"
#include "platform/textfile.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#ifndef QEL_BENCH_DIR
#error "QEL_BENCH_DIR names the bench folder"
#endif

namespace bench {

inline constexpr double side = 5000.0;
inline constexpr int verticesPerLine = 10;

inline bool writeLinesFile(const QString &file, int points)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return false;
    writer.writeLine(u" 8 Lange linjer");
    QRandomGenerator random(85);
    const QString origin = QStringLiteral("GPS");
    int written = 0;
    for (int line = 0; written < points; ++line) {
        const QString code = QStringLiteral("K%1").arg(11 + line % numCodes);
        const int count = line % 10 == 9 ? 1 : std::min(verticesPerLine, points - written);
        for (int k = 0; k < count; ++k) {
            const double north = 6100000.0 + random.bounded(side);
            const double east = 500000.0 + random.bounded(side);
            const QChar digit = count == 1 ? u'0' : k == count - 1 ? u'9' : u'1';
            writer.writeLine(putPunktLine(QString::number(++written), code + u'.' + digit, east, north, 20.0,
                                          origin, undefReal, undefReal, undefReal, undefInt, undefInt, undefInt,
                                          undefReal));
        }
    }
    return writer.commit();
}

// The two inputs of so many points in the folder: the bench's own file and
// one of bench/independent_lines.py, each with its name; empty (the reason
// told) when one could not be written.
inline std::vector<std::pair<const char *, QString>> writeLinesInputs(const QTemporaryDir &work, int points)
{
    const QString own = work.filePath(QStringLiteral("own%1.pkt").arg(points));
    const QString other = work.filePath(QStringLiteral("independent%1.pkt").arg(points));
    if (!writeLinesFile(own, points)) {
        std::printf("the file of %d points could not be written\n", points);
        return {};
    }
    QProcess writer;
    writer.setStandardOutputFile(QProcess::nullDevice());
    writer.start(QStringLiteral("/usr/bin/python3"),  // Debian's
                 {QStringLiteral(QEL_BENCH_DIR "/independent_lines.py"), QString::number(points), other});
    if (!writer.waitForFinished(-1) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0) {
        std::printf("independent_lines.py did not run\n");
        return {};
    }
    return {{"own", own}, {"independent_lines.py", other}};
}

}  // namespace bench
