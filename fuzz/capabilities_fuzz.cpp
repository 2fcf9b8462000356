// The capabilities documents of WMS, WFS and WCS: every input is read as
// each kind. A document is read (ok, no message) or refused with a message,
// an exception report always so; every list stays within
// maxCapabilitiesEntries, reference systems and boxes are kept once each
// (case ignored), every corner of a box kept is a number the program takes,
// layers lie at depth 1 or deeper, and a second reading gives the same.

#include "support/fuzzsession.h"

#include "core/numberfield.h"
#include "webservices/capabilities.h"
#include "webservices/serviceexception.h"

namespace {

// Compares each entry with those after it, so no entry meets itself. Case is ignored: "EPSG:25832"
// and "epsg:25832" count as one system kept twice.
void checkOnce(const char *kindName, const QStringList &list, const char *what)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        for (qsizetype j = i + 1; j < list.size(); ++j)
            if (list[i].compare(list[j], Qt::CaseInsensitive) == 0)
                qelfuzz::fuzzFinding(QStringLiteral("%1: %2 \"%3\" kept twice")
                                         .arg(QLatin1String(kindName), QLatin1String(what), list[i]));
}

// Compares two readings field by field, down to the styles of each layer. The layer counts are
// compared first, which keeps the index into b.layers within range in the loop; the style counts
// do the same for the inner loop.
bool sameCapabilities(const Capabilities &a, const Capabilities &b)
{
    if (a.ok != b.ok || a.error != b.error || a.messages != b.messages || a.version != b.version ||
        a.crs != b.crs || a.boxes != b.boxes || a.formats != b.formats || a.getMapHref != b.getMapHref ||
        a.getFeatureInfoHref != b.getFeatureInfoHref || a.getFeatureHref != b.getFeatureHref ||
        a.describeFeatureHref != b.describeFeatureHref || a.getCoverageHref != b.getCoverageHref ||
        a.layers.size() != b.layers.size())
        return false;
    for (qsizetype i = 0; i < a.layers.size(); ++i) {
        const CapabilityLayer &la = a.layers[i];
        const CapabilityLayer &lb = b.layers[i];
        if (la.name != lb.name || la.title != lb.title || la.depth != lb.depth || la.crs != lb.crs ||
            la.styles.size() != lb.styles.size())
            return false;
        for (qsizetype s = 0; s < la.styles.size(); ++s)
            if (la.styles[s].name != lb.styles[s].name || la.styles[s].title != lb.styles[s].title ||
                la.styles[s].legendUrl != lb.styles[s].legendUrl)
                return false;
    }
    return true;
}

// Parses the document as one kind and checks the result against the rules that hold for any input,
// whether it was accepted or refused. The list checks run on refused documents too, so a refusal
// must not leave oversized or repeated entries behind.
void checkKind(const QByteArray &document, CapabilitiesKind kind, const char *kindName, bool report)
{
    const Capabilities caps = parseCapabilities(document, kind);
    const QString label = QLatin1String(kindName);
    // Catches both mismatches: an accepted document that carries a message and a refused one that
    // has none.
    if (caps.ok != caps.error.isEmpty())
        qelfuzz::fuzzFinding(label + QStringLiteral(": ok %1 with the message \"%2\"").arg(caps.ok).arg(caps.error));
    if (report && caps.ok)
        qelfuzz::fuzzFinding(label + QStringLiteral(": an exception report was read as capabilities"));
    // A list of exactly maxCapabilitiesEntries passes; one entry more is a finding.
    const auto bounded = [&](qsizetype n, const char *what) {
        if (n > maxCapabilitiesEntries)
            qelfuzz::fuzzFinding(label + QStringLiteral(": %1 %2").arg(n).arg(QLatin1String(what)));
    };
    bounded(caps.layers.size(), "layers");
    bounded(caps.crs.size(), "reference systems");
    bounded(caps.boxes.size(), "boxes");
    bounded(caps.formats.size(), "formats");
    checkOnce(kindName, caps.crs, "reference system");
    // Boxes are compared by reference system alone, so two boxes of one system are a finding even
    // when their corners differ.
    QStringList boxCrs;
    for (const CapabilityBox &box : caps.boxes) {
        boxCrs << box.crs;
        for (const double v : {box.minx, box.miny, box.maxx, box.maxy})
            if (!isAcceptedCoordinate(v))
                qelfuzz::fuzzFinding(label + QStringLiteral(": the box of \"%1\" keeps %2").arg(box.crs).arg(v));
    }
    checkOnce(kindName, boxCrs, "box of");
    for (const CapabilityLayer &layer : caps.layers) {
        bounded(layer.styles.size(), "styles of a layer");
        bounded(layer.crs.size(), "reference systems of a layer");
        checkOnce(kindName, layer.crs, "layer reference system");
        if (layer.depth < 1)
            qelfuzz::fuzzFinding(label + QStringLiteral(": a layer at depth %1").arg(layer.depth));
    }
    // Parsing the same bytes again shows up results that depend on state left by the first
    // reading.
    if (!sameCapabilities(caps, parseCapabilities(document, kind)))
        qelfuzz::fuzzFinding(label + QStringLiteral(": a second reading gave otherwise"));
}

}  // namespace

// libFuzzer calls this once per input, many times in one process. Each input goes through all
// three kinds, since a document meant for one service must also be handled cleanly by the readers
// of the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qelfuzz::fuzzSession();
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    // Whether the input is an exception report depends on its bytes and not on the kind, so it is
    // settled once for the three checks.
    const bool report = serviceExceptionText(document).has_value();
    checkKind(document, CapabilitiesKind::Wms, "WMS", report);
    checkKind(document, CapabilitiesKind::Wfs, "WFS", report);
    checkKind(document, CapabilitiesKind::Wcs, "WCS", report);
    return 0;
}
