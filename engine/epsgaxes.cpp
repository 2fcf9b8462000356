/*
 * Asks GDAL whether the EPSG definition of a system puts north first, and keeps the answer for as
 * long as the process runs. The lock stays held while readNorthFirst works, so threads asking for
 * the same new code cause a single read.
 */
#include "engine/epsgaxes.h"

#include <cpl_error.h>
#include <ogr_srs_api.h>

#include <mutex>
#include <unordered_map>

namespace {

// What GDAL's traditional GIS order does with the system's axes: the first
// two exchanged, or not.
bool readNorthFirst(std::int32_t code)
{
    OGRSpatialReferenceH reference = OSRNewSpatialReference(nullptr);
    if (!reference)
        return false;
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const bool known = OSRImportFromEPSG(reference, code) == OGRERR_NONE;
    CPLPopErrorHandler();
    bool exchanged = false;
    if (known) {
        OSRSetAxisMappingStrategy(reference, OAMS_TRADITIONAL_GIS_ORDER);
        int count = 0;
        const int *mapping = OSRGetDataAxisToSRSAxisMapping(reference, &count);
        // For EPSG 4326 the mapping is 2, 1 (longitude, the second axis, comes first): true. For
        // 25832 it is 1, 2: false.
        exchanged = mapping && count >= 2 && mapping[0] == 2 && mapping[1] == 1;
    }
    OSRDestroySpatialReference(reference);
    return exchanged;
}

}  // namespace

bool epsgNorthFirst(std::int32_t code)
{
    static std::mutex lock;
    static std::unordered_map<std::int32_t, bool> known;
    const std::lock_guard guard(lock);
    const auto found = known.find(code);
    if (found != known.end())
        return found->second;
    const bool northFirst = readNorthFirst(code);
    known.emplace(code, northFirst);
    return northFirst;
}
