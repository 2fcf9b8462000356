// The GIS import of vector sources through GDAL (gisio/ogrreader.h), fed a
// GeoJSON file: every layer the source names is read into the point list.
// Every position and height it appended is one the document can hold, and
// every line and area it appended is finished.

#include "support/gisimportfuzz.h"

#include "engine/objectlists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.geojson"), data, size);
    resetObjectLists();
    qelfuzz::importEveryLayer(file, QStringLiteral("GeoJSON"));
    qelfuzz::checkImportedPoints();
    resetObjectLists();
    return 0;
}
