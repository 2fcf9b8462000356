/*
 * Converts positions between the project's system and latitude and longitude in EPSG 4326 through
 * the Meridex binding. Both directions look up the project's code, set srcEpsg and dstEpsg, which
 * the binding module shares, and then call transformSwapped, which reads them.
 */
#include "engine/geoconversion.h"

#include "core/texthelpers.h"
#include "engine/epsgcodes.h"
#include "engine/meridexbinding.h"
#include "params/zupopar.h"

namespace {

constexpr std::int32_t geographicCode = 4326;

// The code of the project's system, or false when it has none.
bool projectSystemCode(std::int32_t &code)
{
    std::int32_t found = 0;
    // Both tests are needed: "s34j" is a known key but yields code 0.
    if (!systemToEpsg(projectSystemKey(), found) || found == 0)
        return false;
    code = found;
    return true;
}

// Transforms (first, second, third) from srcEpsg to dstEpsg with the first
// two values exchanged on both sides.
bool transformSwapped(double first, double second, double third, double &outFirst, double &outSecond,
                      double &outThird)
{
    // Latitude 55 and longitude 12 go in as 12, 55. The results pass through locals, so a failed
    // transformation leaves the caller's values unchanged.
    double x = 0.0, y = 0.0, z = 0.0;
    if (meridexTransform(second, first, third, srcEpsg, dstEpsg, x, y, z) != meridexOk)
        return false;
    outFirst = y;
    outSecond = x;
    outThird = z;
    return true;
}

}  // namespace

QString projectSystemKey()
{
    // Zone "32" gives "utm32".
    if (systemName == QLatin1String("UTM"))
        return QStringLiteral("utm") + trimBlanks(utmZone);
    return lowerDK(systemName);
}

bool sysToGeo(double a, double b, double h, double &latitude, double &longitude, double &gh)
{
    std::int32_t system = 0;
    if (!meridexLoaded || !projectSystemCode(system))
        return false;
    srcEpsg = system;
    dstEpsg = geographicCode;
    return transformSwapped(a, b, h, latitude, longitude, gh);
}

bool geoToSys(double latitude, double longitude, double gh, double &a, double &b, double &h)
{
    std::int32_t system = 0;
    if (!meridexLoaded || !projectSystemCode(system))
        return false;
    srcEpsg = geographicCode;
    dstEpsg = system;
    return transformSwapped(latitude, longitude, gh, a, b, h);
}
