#pragma once
// The pieces the terrain benches share: the rolling-terrain points they make,
// a timed outside process, and the gdal_grid + numpy peer of a volume (the
// points written as a FlatGeobuf layer for gdal_grid, and the numpy sum of
// the grid it writes).

#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "terrain/delaunay.h"
#include "terrain/terrainnet.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace bench {

inline double rollingHeight(double x, double y)
{
    return 50.0 + 20.0 * std::sin(x / 47.0) * std::cos(y / 61.0) + 8.0 * std::sin((x + y) / 23.0) + 0.01 * x;
}

// Random points of rolling terrain (rollingHeight over 1000 m x 1000 m) appended as lone points.
inline void loadRollingPoints(int count)
{
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    QString lone;
    makeKode(lone, QStringLiteral("4100"), QStringLiteral("0"), QStringLiteral("0"));
    PktAppender appender(count);
    NewPoint point = activeNewPoint();
    point.kode = lone;
    for (int i = 0; i < count; ++i) {
        point.pktnr = QString::number(i + 1);
        point.x = coordinate(random);
        point.y = coordinate(random);
        point.z = rollingHeight(point.x, point.y);
        appender.append(point);
    }
}

inline double processMs(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return -1.0;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (output)
        *output = process.readAllStandardOutput();
    return ms;
}

// The volume of the grid file of gdal_grid (doubles, -9999 no data) over a base
// level, cell by cell as "Dan net" counts it: cells, volume, over, under, ms.
inline const char *numpyVolumeSum = R"(import sys, time
import numpy as np
t = time.perf_counter()
name, nx, ny, s, base = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
g = np.fromfile(name, dtype='<f8').reshape(ny + 1, nx + 1)
v = g != -9999.0
m = v[:-1, :-1] & v[1:, :-1] & v[:-1, 1:] & v[1:, 1:]
h = ((g[:-1, :-1] + g[1:, :-1] + g[:-1, 1:] + g[1:, 1:]) / 4.0)[m]
a = s * s
above = h > base
print(int(m.sum()), h.sum() * a, (h[above] - base).sum() * a, (base - h[~above]).sum() * a,
      (time.perf_counter() - t) * 1000.0)
)";

// The points as a FlatGeobuf layer "pts" for gdal_grid.
inline bool writeGridPeerPoints(const QTemporaryDir &dir, const std::vector<TinVertex> &points, QString &fgb)
{
    const QString csv = dir.filePath(QStringLiteral("pts.csv"));
    fgb = dir.filePath(QStringLiteral("pts.fgb"));
    QFile::remove(fgb);
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "x,y,z\n";
    text.reserve(points.size() * 48);
    for (const TinVertex &p : points)
        text += QByteArray::number(p.x, 'f', 6) + ',' + QByteArray::number(p.y, 'f', 6) + ',' +
                QByteArray::number(p.z, 'f', 6) + '\n';
    if (file.write(text) != text.size())
        return false;
    file.close();
    return processMs(QStringLiteral("ogr2ogr"),
                     {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("FlatGeobuf"), QStringLiteral("-nln"),
                      QStringLiteral("pts"), QStringLiteral("-oo"), QStringLiteral("X_POSSIBLE_NAMES=x"),
                      QStringLiteral("-oo"), QStringLiteral("Y_POSSIBLE_NAMES=y"), QStringLiteral("-oo"),
                      QStringLiteral("Z_POSSIBLE_NAMES=z"), fgb, csv}) >= 0;
}

// The net of a request: the first corner and the count of cells.
struct NetFrame {
    double x0 = 0, y0 = 0, spacing = 1;
    long long nx = 0, ny = 0;
};

// The same frame buildTerrainNet lays over the extents.
inline NetFrame netFrameOf(const NetRequest &request)
{
    const double s = request.spacing;
    return {std::nearbyint(request.xmin / s) * s - s, std::nearbyint(request.ymin / s) * s - s, s,
            (long long)std::nearbyint(std::abs(request.xmax - request.xmin) / s) + 2,
            (long long)std::nearbyint(std::abs(request.ymax - request.ymin) / s) + 2};
}

}  // namespace bench
