/*
 * Splits the point list that starts at pktFirst into linked KML files, with the points' selected
 * flags telling writeKml what to write. writeKmlBlocks saves the flags, then for each key marks
 * that block's points, writes its file and collects a link with the bounds that came back. The
 * main file comes last, since its Region needs the union of those bounds. During the loop the
 * flags hold block choices, not the user's, so a return from inside it must restore them first.
 */
#include "gisio/kmlblockexport.h"

#include "core/records.h"
#include "core/safesave.h"
#include "engine/objectlists.h"
#include "platform/atomicfile.h"

#include <QFileInfo>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Integer division drops the last digits, so a lower level gives larger blocks: bloknr 12345 falls
// in block 12 at level 1, 123 at level 2 and 1234 at level 3.
int blockKeyOf(int bloknr, int level)
{
    switch (level) {
    case 1: return bloknr / 1000;
    case 2: return bloknr / 100;
    case 3: return bloknr / 10;
    default: return bloknr;
    }
}

// Serves both the links and the main document. minLod is a text from the request and is escaped as
// such; -1 for maxLodPixels is KML's way of setting no upper size.
void kmlRegionLines(QStringList &lines, const KmlBounds &b, const QString &minLod)
{
    lines << QStringLiteral("  <Region>") << QStringLiteral("    <LatLonAltBox>")
          << QStringLiteral("      <north>") + kmlNumber(b.north) + QStringLiteral("</north>")
          << QStringLiteral("      <south>") + kmlNumber(b.south) + QStringLiteral("</south>")
          << QStringLiteral("      <east>") + kmlNumber(b.east) + QStringLiteral("</east>")
          << QStringLiteral("      <west>") + kmlNumber(b.west) + QStringLiteral("</west>")
          << QStringLiteral("    </LatLonAltBox>") << QStringLiteral("    <Lod>")
          << QStringLiteral("      <minLodPixels>") + xmlEscaped(minLod) + QStringLiteral("</minLodPixels>")
          << QStringLiteral("      <maxLodPixels>-1</maxLodPixels>") << QStringLiteral("    </Lod>")
          << QStringLiteral("  </Region>");
}

void widen(KmlBounds &all, const KmlBounds &b)
{
    if (!b.any)
        return;
    // The first bounds with content are copied whole, which also sets all.any. Taking max and min
    // against bounds not yet set would mix in numbers that belong to no block.
    if (!all.any) {
        all = b;
        return;
    }
    all.north = std::max(all.north, b.north);
    all.south = std::min(all.south, b.south);
    all.east = std::max(all.east, b.east);
    all.west = std::min(all.west, b.west);
}

}  // namespace

QStringList kmlBlockKeys(int level)
{
    // A standard set, not a QSet: Qt grows its hash inside an insertion
    // that may not throw, so that where the memory runs out there the
    // program would end; this one throws std::bad_alloc.
    std::unordered_set<QString> seen;
    for (const punkttype *p = pktFirst; p; p = p->next)
        seen.insert(QString::number(blockKeyOf(p->bloknr, level)));
    QStringList keys(seen.begin(), seen.end());
    // The set has no order of its own, so the sort fixes the order of the files and links. As
    // texts, "10" comes before "9".
    keys.sort();
    return keys;
}

KmlBlockExportResult writeKmlBlocks(const KmlBlockExportRequest &request)
{
    KmlBlockExportResult result;
    const QFileInfo main(request.options.fileName);
    const QStringList keys = kmlBlockKeys(request.level);

    std::vector<std::pair<punkttype *, bool>> selection;
    for (punkttype *p = pktFirst; p; p = p->next)
        selection.emplace_back(p, p->selected);
    const auto restoreSelection = [&selection] {
        for (auto &[point, selected] : selection)
            point->selected = selected;
    };

    QStringList links;
    for (const QString &key : keys) {
        // Each pass sets the flag of every point, so the marks of the previous block are cleared
        // as well. A key whose points are all hidden or deleted marks none.
        for (punkttype *p = pktFirst; p; p = p->next)
            p->selected = p->vis && p->slettet == 0 &&
                          QString::number(blockKeyOf(p->bloknr, request.level)) == key;
        const QString blockName = main.completeBaseName() + QLatin1Char('_') + key + QStringLiteral(".kml");
        // A fresh copy for each block leaves the request's options as they were for the main file,
        // which carries the screen overlay itself.
        KmlExportOptions block = request.options;
        block.fileName = main.path() + QLatin1Char('/') + blockName;
        block.docName = key;
        block.region = true;
        block.screenOverlay = false;
        const KmlExportResult written = writeKml(block);
        // A failed block ends the export before the main file is written; block files already
        // written stay on disk.
        if (!written.ok) {
            restoreSelection();
            result.error = written.error;
            return result;
        }
        widen(result.bounds, written.bounds);
        // Nothing is put between address and name, so webAddress must bring its own closing slash.
        const QString href = request.webAddress.isEmpty() ? block.fileName : request.webAddress + blockName;
        links << QStringLiteral("  <NetworkLink>") << QStringLiteral("  <name>") + xmlEscaped(key) + QStringLiteral("</name>");
        kmlRegionLines(links, written.bounds, request.options.minLodPixels);
        links << QStringLiteral("  <Link>") << QStringLiteral("    <href>") + xmlEscaped(href) + QStringLiteral("</href>")
              << QStringLiteral("    <viewRefreshMode>onRegion</viewRefreshMode>") << QStringLiteral("  </Link>")
              << QStringLiteral("  </NetworkLink>");
        ++result.blocks;
    }
    restoreSelection();

    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<kml xmlns=\"http://www.opengis.net/kml/2.2\">") << QStringLiteral("<Document>")
          << QStringLiteral("  <name>") + xmlEscaped(request.options.docName) + QStringLiteral("</name>");
    if (request.listFolders)
        lines << QStringLiteral("  <Style id=\"checkHideChildren1\">") << QStringLiteral("  <ListStyle>")
              << QStringLiteral("    <listItemType>checkHideChildren</listItemType>") << QStringLiteral("  </ListStyle>")
              << QStringLiteral("  </Style>") << QStringLiteral("  <styleUrl>#checkHideChildren1</styleUrl>");
    if (request.options.screenOverlay)
        lines << QStringLiteral("  <ScreenOverlay>") << QStringLiteral("  <name>ScreenOverlay</name>")
              << QStringLiteral("  <Icon><href>") + xmlEscaped(request.options.screenOverlayHref) +
                     QStringLiteral("</href></Icon>")
              << QStringLiteral("   <overlayXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\"/>")
              << QStringLiteral("   <screenXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\"/>")
              << QStringLiteral("  </ScreenOverlay>");
    lines << QStringLiteral("  <open>0</open>");
    kmlRegionLines(lines, result.bounds, request.options.minLodPixels);
    lines << links << QStringLiteral("</Document>") << QStringLiteral("</kml>");

    platform::AtomicFileWriter file(request.options.fileName);
    // The steps run in order and stop at the first that fails, so commit is reached only after a
    // full write.
    if (!file.open() || !file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()) ||
        !file.commit()) {
        result.error = cannotSaveMessage(request.options.fileName, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}
