#pragma once
// The GeoJSON source of the memory sweep's "GIS import"
// (tests/commands/memoryshortage_test.cpp): lines of four vertices each, 500
// to a row, in the document's coordinates, one feature a line of the file.
// GDAL reads it through json-c, which ends the program where an allocation
// fails: the import must refuse before it comes to that.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace qeltest {

// The file's text for line l of them (the first opens the collection).
inline QByteArray sweepGeoJsonFeature(int l)
{
    char line[400];
    const double x = 2.0 * (l % 500), y = 1.5 * (l / 500);
    const int n = std::snprintf(line, sizeof line,
                                "%s{\"type\":\"Feature\",\"properties\":{\"navn\":\"l\"},\"geometry\":{\"type\":"
                                "\"LineString\",\"coordinates\":[[%.2f,%.2f],[%.2f,%.2f],[%.2f,%.2f],[%.2f,%.2f]]}}\n",
                                l == 0 ? "" : ",", x, y, x + 1, y, x + 1, y + 1, x + 0.05, y);
    return QByteArray(line, n);
}

inline QByteArray sweepGeoJsonHead() { return "{\"type\":\"FeatureCollection\",\"features\":[\n"; }
inline QByteArray sweepGeoJsonTail() { return "]}\n"; }

// The source of so many lines, written whole.
inline bool writeSweepGeoJson(const QString &file, int lines)
{
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly))
        return false;
    json.write(sweepGeoJsonHead());
    for (int l = 0; l < lines; ++l)
        json.write(sweepGeoJsonFeature(l));
    json.write(sweepGeoJsonTail());
    return json.error() == QFileDevice::NoError;
}

}  // namespace qeltest
