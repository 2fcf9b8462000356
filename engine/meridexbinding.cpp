/*
 * Loads a shared library by absolute path, takes two functions out of it and wraps the transform
 * call so that callers keep one axis order. The two pointers and the flag are shared state that
 * changes together, and loading begins by clearing them. The transform goes by the pointer and not
 * by the flag, so before a load it answers with an error value.
 */
#include "engine/meridexbinding.h"

#include "core/tracelog.h"
#include "engine/epsgaxes.h"
#include "platform/paths.h"
#include "platform/sharedlibrary.h"

#include <utility>

bool meridexLoaded = false;
GDALCoordTransFunction GDALCoordTransProc = nullptr;
GetPROJVersionFunction GetPROJVersionProc = nullptr;
std::int32_t srcEpsg = 0;
std::int32_t dstEpsg = 0;

namespace {

platform::SharedLibrary &meridexLibrary()
{
    // Made at the first call, so it does not depend on the order in which other files' globals are
    // constructed.
    static platform::SharedLibrary library;
    return library;
}

}  // namespace

void loadMeridex() { loadMeridexFrom(platform::programDir()); }

void loadMeridexFrom(const QString &folder)
{
    freeMeridex();
    platform::SharedLibrary &library = meridexLibrary();
    const QString path = platform::withSlash(folder) + QLatin1String(meridexFileName);
    if (!library.load(path)) {
        traceLog(QStringLiteral("Meridex ikke indlæst: ") + library.errorText());
        return;
    }
    GDALCoordTransProc = library.resolve<GDALCoordTransFunction>(meridexTransformSymbol);
    if (!GDALCoordTransProc) {
        traceLog(QStringLiteral("Meridex ikke indlæst: ") + library.errorText());
        library.unload();
        return;
    }
    // A null result here does not stop the load; meridexProjVersion then gives an empty string.
    GetPROJVersionProc = library.resolve<GetPROJVersionFunction>(meridexVersionSymbol);
    meridexLoaded = true;
    traceLog(QStringLiteral("Meridex indlæst: ") + path);
}

void freeMeridex()
{
    meridexLibrary().unload();
    meridexLoaded = false;
    GDALCoordTransProc = nullptr;
    GetPROJVersionProc = nullptr;
}

std::int32_t meridexTransform(double x, double y, double z, std::int32_t src, std::int32_t dst, double &outX,
                              double &outY, double &outZ)
{
    if (!GDALCoordTransProc)
        return meridexErrArgument;
    // x and y are copies, so the exchange stays local. For a north-first source, easting 10 and
    // northing 56 go in as 56, 10.
    if (epsgNorthFirst(src))
        std::swap(x, y);
    double tx = 0.0, ty = 0.0, tz = 0.0;
    const std::int32_t status = GDALCoordTransProc(x, y, z, src, dst, &tx, &ty, &tz);
    if (status != meridexOk)
        return status;
    if (epsgNorthFirst(dst))
        std::swap(tx, ty);
    outX = tx;
    outY = ty;
    outZ = tz;
    return meridexOk;
}

QString meridexProjVersion()
{
    if (!meridexLoaded || !GetPROJVersionProc)
        return QString();
    std::int32_t major = 0, minor = 0, patch = 0;
    if (GetPROJVersionProc(&major, &minor, &patch) != meridexOk)
        return QString();
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

void resetMeridexBinding()
{
    freeMeridex();
    srcEpsg = 0;
    dstEpsg = 0;
}
