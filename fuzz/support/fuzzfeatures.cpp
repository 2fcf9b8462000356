/*
 * Folds what is learned about an input into one array of byte counters shared by the three mark
 * functions. Names are hashed and free features taken modulo the range, so different ones may
 * share a counter; grid cells and size classes have a slot of their own. Nothing here clears the
 * array, so marks add up over calls.
 */
#include "fuzzfeatures.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace qelfuzz {
namespace {

constexpr std::size_t featureCount = 4096;

// libFuzzer finds the counters by their section and clears them before
// every input.
__attribute__((section("__libfuzzer_extra_counters"))) std::array<std::uint8_t, featureCount> extraCounters{};

// The ranges of the features, so that one kind of mark does not land on
// another.
constexpr std::size_t elementBase = 0;
constexpr std::size_t attributeBase = 1024;
constexpr std::size_t cellBase = 3072;
// Cells fill 3072 to 3135, size classes 3136 to 3199, and the 896 counters from 3200 on take the
// free features.
constexpr std::size_t sizeBase = cellBase + 64;
constexpr std::size_t otherBase = sizeBase + 64;

std::size_t nameHash(QStringView name, std::size_t seed = 0) { return qHash(name, seed); }

}  // namespace

void markFeature(std::size_t feature)
{
    std::uint8_t &counter = extraCounters[otherBase + feature % (featureCount - otherBase)];
    // Stops at 255, since a wrap to 0 would look like a feature never met.
    if (counter < 255)
        ++counter;
}

void markDrawing(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        // A syntax error also ends the loop, and the elements before it stay marked.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const std::size_t element = nameHash(xml.name());
        std::uint8_t &counter = extraCounters[elementBase + element % (attributeBase - elementBase)];
        if (counter < 255)
            ++counter;
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            // Seeded with the element's hash, so the same attribute counts apart on different
            // elements.
            const std::size_t pair = nameHash(attribute.qualifiedName(), element);
            std::uint8_t &seen = extraCounters[attributeBase + pair % (cellBase - attributeBase)];
            if (seen < 255)
                ++seen;
        }
    }
}

void markPicture(const QImage &picture)
{
    if (picture.isNull())
        return;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    for (int cell = 0; cell < 64; ++cell) {
        // With a side under 8 some cells are empty and stay unmarked: at width 4, column 0 spans 0
        // to 0.
        const int x0 = cell % 8 * width / 8, x1 = (cell % 8 + 1) * width / 8;
        const int y0 = cell / 8 * height / 8, y1 = (cell / 8 + 1) * height / 8;
        bool painted = false;
        for (int y = y0; y < y1 && !painted; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = x0; x < x1 && !painted; ++x)
                painted = qAlpha(line[x]) != 0;
        }
        if (painted)
            extraCounters[cellBase + std::size_t(cell)] = 1;
    }
    // The size class: the bit lengths of the sides, in pairs.
    const auto sideClass = [](int side) { return std::min<std::size_t>(std::bit_width(unsigned(side)) / 2, 7); };
    // A 4 x 3 picture has classes 1 and 1, slot 9; the cap of 7 keeps slots below 64.
    extraCounters[sizeBase + sideClass(width) * 8 + sideClass(height)] = 1;
}

}  // namespace qelfuzz
