// The GIS import of a GML file through GDAL's GML reader (gisio/ogrreader.h),
// with the scan of the file's own coordinate texts that tells a position
// GDAL read as 0 from "nan" or "inf" from a real 0 (gisio/gmlvaluescan.h),
// tied to GDAL's vertices or refusing the file (gisio/gmlvaluetie.h):
// every layer the file names is read into the point list. Every position
// and height it appended is one the document can hold, every line and area
// it appended is finished, and a second scan gives the same.

#include "support/gisimportfuzz.h"

#include "engine/objectlists.h"
#include "gisio/gmlvaluescan.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    // An input may carry, after its GML, the .gfs that GDAL finds beside
    // the file; without one, GDAL writes its own there, which the next
    // input must not find.
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t gfsAt = input.find("<GMLFeatureClassList");
    QFile::remove(session.path(QStringLiteral("fuzz.gfs")));
    const std::string_view gml = input.substr(0, gfsAt);
    const QString file = session.writeInput(QStringLiteral("fuzz.gml"), reinterpret_cast<const std::uint8_t *>(gml.data()),
                                            gml.size());
    if (gfsAt != std::string_view::npos)
        session.writeInput(QStringLiteral("fuzz.gfs"), data + gfsAt, size - gfsAt);
    const GmlValueScan scan = scanGmlValues(file);
    for (const auto &[layer, features] : scan.features)
        for (const GmlScannedFeature &feature : features) {
            bool any = false;
            for (const GmlValueGroup &group : feature.groups)
                for (const GmlNoNumber &text : group.texts) {
                    any = true;
                    if (text.index >= group.values.size() || std::isfinite(group.values[text.index]))
                        qelfuzz::fuzzFinding(
                            QStringLiteral("the text %1 names the finite value %2").arg(text.text).arg(text.index));
                    if (text.line < 1)
                        qelfuzz::fuzzFinding(QStringLiteral("the text %1 has no line").arg(text.text));
                }
            if (!any)
                qelfuzz::fuzzFinding(QStringLiteral("a feature of %1 kept without a value of no number").arg(layer));
        }
    const GmlValueScan again = scanGmlValues(file);
    if (again.features.size() != scan.features.size() || again.loose.size() != scan.loose.size()
        || again.stoppedAt != scan.stoppedAt)
        qelfuzz::fuzzFinding(QStringLiteral("a second scan gave otherwise"));
    resetObjectLists();
    qelfuzz::importEveryLayer(file, QStringLiteral("GML"));
    qelfuzz::checkImportedPoints();
    resetObjectLists();
    return 0;
}
