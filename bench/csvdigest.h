#pragma once
// A digest of the points of a CSV (pktnr,kode,north,east,z,... with a header
// line), read from its text here, and the same digest of the points that a
// load made: number, position and height of every point, to the millimetre,
// in any order. A load that lost, doubled or misread a point gives another
// digest than its CSV.

#include "core/planecoords.h"
#include "core/records.h"
#include "engine/objectlists.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace bench {

struct PointDigest {
    std::int64_t count = 0;
    std::uint64_t sum = 0;

    void add(std::string_view number, double north, double east, double z)
    {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the number
        for (const char c : number)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h ^= mix(std::uint64_t(std::llround(north * 1000.0)));
        h = mix(h) ^ std::uint64_t(std::llround(east * 1000.0));
        h = mix(h) ^ std::uint64_t(std::llround(z * 1000.0));
        sum += mix(h);
        ++count;
    }
    bool operator==(const PointDigest &) const = default;

private:
    // splitmix64's finaliser.
    static std::uint64_t mix(std::uint64_t x)
    {
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    }
};

// The digest of the CSV's rows; count -1 when the file cannot be read or a
// row lacks a number.
inline PointDigest csvDigest(const std::string &csvFile)
{
    PointDigest digest;
    std::ifstream in(csvFile);
    std::string row;
    if (!in || !std::getline(in, row)) {  // the header
        digest.count = -1;
        return digest;
    }
    while (std::getline(in, row)) {
        std::string_view fields[5];
        std::size_t pos = 0;
        for (std::string_view &field : fields) {
            const std::size_t comma = std::min(row.find(',', pos), row.size());
            field = std::string_view(row).substr(pos, comma - pos);
            pos = comma + 1;
        }
        double values[3] = {};
        for (int k = 0; k < 3; ++k) {
            const std::string_view field = fields[2 + k];
            if (std::from_chars(field.data(), field.data() + field.size(), values[k]).ec != std::errc()) {
                digest.count = -1;
                return digest;
            }
        }
        digest.add(fields[0], values[0], values[1], values[2]);
    }
    return digest;
}

// The digest of the document's live points.
inline PointDigest documentDigest()
{
    PointDigest digest;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0)
            continue;
        const EastNorth position = toEastNorth(p->xp, p->yp);
        digest.add(p->pktnr.toStdString(), position.north, position.east, p->zp);
    }
    return digest;
}

}  // namespace bench
