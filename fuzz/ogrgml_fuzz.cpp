// The GIS import of a GML file through GDAL's GML reader (gisio/ogrreader.h),
// with the scan of the file's own coordinate texts that tells a position
// GDAL read as 0 from "nan" or "inf" from a real 0 (gisio/gmlvaluescan.h):
// every layer the file names is read into the point list. Every position
// and height it appended is one the document can hold, every line and area
// it appended is finished, and a second scan gives the same.

#include "support/gisimportfuzz.h"

#include "engine/objectlists.h"
#include "gisio/gmlvaluescan.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.gml"), data, size);
    const GmlValueScan scan = scanGmlValues(file);
    for (const auto &[layer, features] : scan)
        for (const GmlScannedFeature &feature : features) {
            if (feature.texts.empty())
                qelfuzz::fuzzFinding(QStringLiteral("a feature of %1 kept without a value of no number").arg(layer));
            for (const auto &[index, text] : feature.texts)
                if (index >= feature.values.size() || std::isfinite(feature.values[index]))
                    qelfuzz::fuzzFinding(QStringLiteral("the text %1 names the finite value %2").arg(text).arg(index));
        }
    const GmlValueScan again = scanGmlValues(file);
    if (again.size() != scan.size())
        qelfuzz::fuzzFinding(QStringLiteral("a second scan gave otherwise"));
    resetObjectLists();
    qelfuzz::importEveryLayer(file, QStringLiteral("GML"));
    qelfuzz::checkImportedPoints();
    resetObjectLists();
    return 0;
}
