// The GML import (GML 2 and 3, CityGML, WFS GetFeature answers): every
// input is read three ways, the whole file with the active code in 2D, by
// feature type names in 3D with the 3D material table, and as a WFS answer
// with its origin. A read is refused with a message or taken without one;
// the points it counts are the points it appended, every line and area it
// appended is finished, every position and height it appended is one the
// document can hold, and the material table stays within its rows.

#include "support/fuzzsession.h"

#include "core/importedcoordinates.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "gisio/gmlreader.h"
#include "params/tyxpar.h"

namespace {

void checkGmlRead(const char *how, const GmlReadResult &result)
{
    const QString label = QLatin1String(how);
    if (result.ok != result.error.isEmpty())
        qelfuzz::fuzzFinding(label + QStringLiteral(": ok %1 with the message \"%2\"").arg(result.ok).arg(result.error));
    int points = 0;
    const punkttype *last = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        ++points;
        last = p;
    }
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (!isAcceptedCoordinate(p->xp) || !isAcceptedCoordinate(p->yp) ||
            !(isUndef(p->zp) || isAcceptedHeight(p->zp)))
            qelfuzz::fuzzFinding(label + QStringLiteral(": a point at %1 %2 %3").arg(p->xp).arg(p->yp).arg(p->zp));
    if (points != result.count)
        qelfuzz::fuzzFinding(label + QStringLiteral(": %1 points counted, %2 appended").arg(result.count).arg(points));
    if (last != nullptr && last->gkod == gkVertex)
        qelfuzz::fuzzFinding(label + QStringLiteral(": the last object has no end"));
    if (result.materials.size() > gmlMaterialRows)
        qelfuzz::fuzzFinding(label + QStringLiteral(": %1 material rows").arg(result.materials.size()));
    if (result.skippedPoints < 0 || result.holes < 0 || result.refusedTextures < 0)
        qelfuzz::fuzzFinding(label + QStringLiteral(": a negative count"));
    gmlImportSummary(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.gml"), data, size);
    aktKode = QStringLiteral("200");

    resetObjectLists();
    GmlReadRequest whole;
    whole.fileName = file;
    whole.d3 = false;
    checkGmlRead("whole file", getGMLFile(whole));

    resetObjectLists();
    GmlReadRequest typed;
    typed.fileName = file;
    typed.typeName = QStringLiteral("ns:Building,Road,points");
    typed.make3DCodeTable = true;
    const GmlReadResult city = getGMLFile(typed);
    checkGmlRead("by type name", city);
    QString error;
    if (!write3DCodeTable(session.path(QStringLiteral("3d.kod")), city.materials, error))
        qelfuzz::fuzzFinding(QStringLiteral("the material table could not be written: ") + error);

    resetObjectLists();
    GmlReadRequest wfs;
    wfs.fileName = file;
    wfs.typeName = QStringLiteral("ms:lines");
    wfs.featureNameToCode = false;
    wfs.kode = QStringLiteral("300");
    wfs.fromWfs = true;
    wfs.wfsOrigin = QStringLiteral("WFS");
    checkGmlRead("as a WFS answer", getGMLFile(wfs));
    resetObjectLists();
    return 0;
}
