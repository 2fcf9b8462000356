// Meridex: GDALCoordTrans and GetPROJVersion over GDAL's OSR functions.
//
// Building two spatial references and a transformation costs far more than
// transforming a point, and callers transform point after point between the
// same two systems. Each thread therefore keeps the transformations of the
// last few pairs of codes it used (a failed pair too, with its status);
// GDAL's transformation objects must not be shared between threads, and
// keeping them per thread needs no lock. They are freed when the thread
// ends or when the pair drops out of the thread's cache.

#include "coordtrans/meridex.h"

#include <cpl_error.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#define MERIDEX_EXPORT __attribute__((visibility("default")))

namespace {

// GDAL reports failures through its error handler as well, which prints
// them on stderr; here the result codes tell the caller. The handler stack
// is per thread.
class QuietGdalErrors {
public:
    QuietGdalErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietGdalErrors() { CPLPopErrorHandler(); }
    QuietGdalErrors(const QuietGdalErrors &) = delete;
    QuietGdalErrors &operator=(const QuietGdalErrors &) = delete;
};

struct SpatialReferenceFree {
    void operator()(OGRSpatialReferenceH reference) const { OSRDestroySpatialReference(reference); }
};
using SpatialReference = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, SpatialReferenceFree>;

struct TransformationFree {
    void operator()(OGRCoordinateTransformationH transformation) const
    {
        OCTDestroyCoordinateTransformation(transformation);
    }
};
using Transformation =
    std::unique_ptr<std::remove_pointer_t<OGRCoordinateTransformationH>, TransformationFree>;

// The system of an EPSG code, in the axis order of its definition (GDAL's
// default mapping, left as it is), or null when GDAL does not know the code.
SpatialReference referenceOf(std::int32_t epsg)
{
    SpatialReference reference(OSRNewSpatialReference(nullptr));
    if (!reference || OSRImportFromEPSG(reference.get(), epsg) != OGRERR_NONE)
        return nullptr;
    return reference;
}

// A transformation between the two systems; with ballparkAllowed false
// PROJ may not fall back on a "ballpark" step (one that leaves a datum or
// height change out).
Transformation transformationBetween(OGRSpatialReferenceH source, OGRSpatialReferenceH target, bool ballparkAllowed)
{
    OGRCoordinateTransformationOptionsH options = OCTNewCoordinateTransformationOptions();
    if (!options)
        return nullptr;
    OCTCoordinateTransformationOptionsSetBallparkAllowed(options, ballparkAllowed ? TRUE : FALSE);
    Transformation transformation(OCTNewCoordinateTransformationEx(source, target, options));
    OCTDestroyCoordinateTransformationOptions(options);
    return transformation;
}

// A height system takes part: a vertical system, or one compounded of a
// plane and a vertical system (GDAL calls both vertical; ellipsoidal
// heights are neither).
bool hasHeightSystem(OGRSpatialReferenceH reference)
{
    return OSRIsVertical(reference) != FALSE;
}

bool heightsOnly(OGRSpatialReferenceH reference)
{
    return OSRIsVertical(reference) && !OSRIsCompound(reference);
}

// The plane part of a system: its vertical system taken out, ellipsoidal
// heights dropped.
SpatialReference planePart(OGRSpatialReferenceH reference)
{
    SpatialReference plane(OSRClone(reference));
    if (!plane || OSRStripVertical(plane.get()) != OGRERR_NONE || OSRDemoteTo2D(plane.get(), nullptr) != OGRERR_NONE)
        return nullptr;
    return plane;
}

// Whether PROJ needs a ballpark step between the two systems for the
// heights alone: a height system takes part, and it is either a height
// system alone or PROJ joins the plane parts without a ballpark step.
bool onlyTheHeightsNeedABallpark(OGRSpatialReferenceH source, OGRSpatialReferenceH target)
{
    if (!hasHeightSystem(source) && !hasHeightSystem(target))
        return false;
    if (heightsOnly(source) || heightsOnly(target))
        return true;
    const SpatialReference planeSource = planePart(source), planeTarget = planePart(target);
    return planeSource && planeTarget && transformationBetween(planeSource.get(), planeTarget.get(), false);
}

// One pair of codes: its transformation, or the reason there is none.
struct PairTransformation {
    std::int32_t src = 0;
    std::int32_t dst = 0;
    std::int32_t status = meridexOk;
    SpatialReference source;
    SpatialReference target;
    Transformation transformation;  // set when status is meridexOk
};

std::unique_ptr<PairTransformation> buildPair(std::int32_t src, std::int32_t dst)
{
    auto pair = std::make_unique<PairTransformation>();
    pair->src = src;
    pair->dst = dst;
    pair->source = referenceOf(src);
    if (!pair->source) {
        pair->status = meridexErrSource;
        return pair;
    }
    pair->target = referenceOf(dst);
    if (!pair->target) {
        pair->status = meridexErrTarget;
        return pair;
    }
    pair->transformation = transformationBetween(pair->source.get(), pair->target.get(), false);
    if (pair->transformation)
        return pair;
    // Only a ballpark step joins the two systems. For the plane positions
    // of two datums whose areas do not meet that is what PROJ's own tools
    // do too; but when the heights alone need it, the ballpark step is the
    // one that leaves the height system's grid out (a geoid that is not
    // installed): the heights would come back unchanged, and that is no
    // transformation.
    pair->transformation = transformationBetween(pair->source.get(), pair->target.get(), true);
    if (!pair->transformation) {
        pair->status = meridexErrNoTransformation;
    } else if (onlyTheHeightsNeedABallpark(pair->source.get(), pair->target.get())) {
        pair->transformation.reset();
        pair->status = meridexErrHeightGridMissing;
    }
    return pair;
}

// The pairs one thread used last, the most recent first.
class PairCache {
public:
    const PairTransformation &lookup(std::int32_t src, std::int32_t dst)
    {
        for (std::size_t i = 0; i < m_pairs.size(); ++i) {
            if (m_pairs[i]->src == src && m_pairs[i]->dst == dst) {
                if (i != 0)
                    std::swap(m_pairs[0], m_pairs[i]);
                return *m_pairs[0];
            }
        }
        if (m_pairs.size() == maxPairs)
            m_pairs.pop_back();
        m_pairs.insert(m_pairs.begin(), buildPair(src, dst));
        return *m_pairs[0];
    }

private:
    static constexpr std::size_t maxPairs = 8;
    std::vector<std::unique_ptr<PairTransformation>> m_pairs;
};

PairCache &threadPairs()
{
    thread_local PairCache cache;
    return cache;
}

}  // namespace

namespace {

std::int32_t transformPoint(double x, double y, double z, std::int32_t srcEPSG, std::int32_t dstEPSG, double &outX,
                            double &outY, double &outZ)
{
    try {
        const QuietGdalErrors quiet;
        const PairTransformation &pair = threadPairs().lookup(srcEPSG, dstEPSG);
        if (pair.status != meridexOk)
            return pair.status;
        double px = x, py = y, pz = z;
        int pointOk = FALSE;
        if (!OCTTransformEx(pair.transformation.get(), 1, &px, &py, &pz, &pointOk) || !pointOk ||
            !std::isfinite(px) || !std::isfinite(py) || !std::isfinite(pz))
            return meridexErrPoint;
        outX = px;
        outY = py;
        outZ = pz;
        return meridexOk;
    } catch (const std::bad_alloc &) {
        return meridexErrArgument;
    }
}

}  // namespace

extern "C" MERIDEX_EXPORT std::int32_t GDALCoordTrans(double x, double y, double z, std::int32_t srcEPSG,
                                                      std::int32_t dstEPSG, double *outX, double *outY,
                                                      double *outZ)
{
    double px = x, py = y, pz = z;
    const std::int32_t status =
        outX && outY && outZ ? transformPoint(x, y, z, srcEPSG, dstEPSG, px, py, pz) : meridexErrArgument;
    // On failure the outputs that exist receive the inputs.
    if (outX)
        *outX = status == meridexOk ? px : x;
    if (outY)
        *outY = status == meridexOk ? py : y;
    if (outZ)
        *outZ = status == meridexOk ? pz : z;
    return status;
}

extern "C" MERIDEX_EXPORT std::int32_t GetPROJVersion(std::int32_t *major, std::int32_t *minor,
                                                      std::int32_t *patch)
{
    if (!major || !minor || !patch)
        return meridexErrArgument;
    int ma = 0, mi = 0, pa = 0;
    OSRGetPROJVersion(&ma, &mi, &pa);
    *major = ma;
    *minor = mi;
    *patch = pa;
    return meridexOk;
}
