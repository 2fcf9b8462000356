#include "commands/objects/object3dextrusion.h"

#include "core/fieldreaders.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/planegeometry.h"

#include <cmath>
#include <optional>

namespace {

struct SpaceVector {
    double x = 0.0, y = 0.0, z = 0.0;
    double length() const { return std::sqrt(x * x + y * y + z * z); }
};

// A height as the normal's arithmetic takes it: an undefined one lies at 0.
double heightOrZero(double z) { return isUndef(z) ? 0.0 : z; }

// The normal of the object's plane scaled to h, from its last vertex P8,
// the vertex P3 before it and the vertex P2 before that (or, for an object
// of two vertices, the point 10 to the left of P3 on the line towards P8).
// None when there is no end vertex or the three give no plane.
std::optional<SpaceVector> planeNormal(const std::vector<ExtrusionVertex> &object, double h)
{
    if (object.size() < 2)
        return std::nullopt;
    const ExtrusionVertex &p8 = object.back();
    if (p8.gkod != gkClosedEnd && p8.gkod != gkOpenEnd)
        return std::nullopt;
    const ExtrusionVertex &p3 = object[object.size() - 2];
    SpaceVector p2;
    if (object.size() >= 3) {
        const ExtrusionVertex &v = object[object.size() - 3];
        p2 = {v.x, v.y, heightOrZero(v.z)};
    } else {
        stationOffsetPkt(p3.x, p3.y, p8.x, p8.y, 0.0, 10.0, p2.x, p2.y);
        p2.z = heightOrZero(p3.z);
    }
    const SpaceVector from{p3.x, p3.y, heightOrZero(p3.z)};
    SpaceVector u{p2.x - from.x, p2.y - from.y, p2.z - from.z};
    SpaceVector w{p8.x - from.x, p8.y - from.y, heightOrZero(p8.z) - from.z};
    const double lu = u.length(), lw = w.length();
    if (lu <= 1e-12 || lw <= 1e-12)
        return std::nullopt;
    u = {u.x / lu, u.y / lu, u.z / lu};
    w = {w.x / lw, w.y / lw, w.z / lw};
    SpaceVector n{w.y * u.z - w.z * u.y, w.z * u.x - w.x * u.z, w.x * u.y - w.y * u.x};
    const double ln = n.length();
    if (ln <= 1e-12)
        return std::nullopt;
    return SpaceVector{n.x / ln * h, n.y / ln * h, n.z / ln * h};
}

// The first field of an origin text as a number; undefReal when none.
double originHeight(const QString &oprind)
{
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(oprind, value, pos, err);
    return err == 0 ? value : undefReal;
}

class Extruder {
public:
    Extruder(const ExtrusionSettings &settings, std::optional<SpaceVector> normal)
        : settings_(settings), normal_(normal)
    {
    }

    std::vector<ExtrudedPoint> points;

    bool hasNormal() const { return normal_.has_value(); }

    // The point pktnr at v raised by a height: to it when absolute, else by
    // it.
    ExtrudedPoint raisedByHeight(const ExtrusionVertex &v, const QString &pktnr, int digit) const
    {
        double height = settings_.h;
        if (settings_.method == ExtrusionMethod::AbsoluteFromOrigin
            || settings_.method == ExtrusionMethod::RelativeFromOrigin)
            height = originHeight(v.oprind);
        double z = undefReal;
        if (extrusionHeightsAbsolute(settings_.method))
            z = height;
        else if (!isUndef(v.z) && !isUndef(height))
            z = v.z + height;
        return {pktnr, v.x, v.y, z, digit};
    }

    // The point pktnr at v raised by the method: along the normal under
    // "Ortogonal".
    ExtrudedPoint raised(const ExtrusionVertex &v, const QString &pktnr, int digit) const
    {
        if (settings_.method != ExtrusionMethod::Orthogonal)
            return raisedByHeight(v, pktnr, digit);
        const SpaceVector &n = *normal_;
        return {pktnr, v.x + n.x, v.y + n.y, isUndef(v.z) ? undefReal : v.z + n.z, digit};
    }

    static ExtrudedPoint at(const ExtrusionVertex &place, const QString &pktnr, int digit)
    {
        return {pktnr, place.x, place.y, place.z, digit};
    }

    // The wall face between r and q (numbered after r): r, q, raised q,
    // raised r closing on r.
    void wall(const ExtrusionVertex &r, const ExtrusionVertex &q)
    {
        points.push_back(at(r, r.pktnr + QStringLiteral(".1"), gkVertex));
        points.push_back(at(q, r.pktnr + QStringLiteral(".2"), gkVertex));
        points.push_back(raised(q, r.pktnr + QStringLiteral(".3"), gkVertex));
        points.push_back(raised(r, r.pktnr + QStringLiteral(".4"), gkClosedEnd));
    }

private:
    const ExtrusionSettings &settings_;
    std::optional<SpaceVector> normal_;
};

bool startsRing(int gkod)
{
    return gkod == gkLonePoint || gkod == gkRingEnd || gkod == gkObjectEnd || gkod == gkClosedEnd
           || gkod == gkOpenEnd;
}

}  // namespace

bool extrusionHeightsAbsolute(ExtrusionMethod method)
{
    return method == ExtrusionMethod::Absolute || method == ExtrusionMethod::AbsoluteFromOrigin;
}

std::vector<ExtrudedPoint> extrudeObject(const std::vector<ExtrusionVertex> &object,
                                         const ExtrusionSettings &settings)
{
    std::optional<SpaceVector> normal;
    if (settings.method == ExtrusionMethod::Orthogonal)
        normal = planeNormal(object, settings.h);
    Extruder extruder(settings, normal);
    const bool facesMade = settings.method != ExtrusionMethod::Orthogonal || extruder.hasNormal();

    std::size_t ringStart = 0;
    for (std::size_t i = 0; i < object.size(); ++i) {
        const ExtrusionVertex &r = object[i];
        const int before = i == 0 ? gkLonePoint : object[i - 1].gkod;
        if (startsRing(before))
            ringStart = i;
        const int d = r.gkod;
        if (d == gkLonePoint) {
            // A vertical line, raised by height under every method.
            extruder.points.push_back(Extruder::at(r, r.pktnr + QStringLiteral(".1"), gkVertex));
            extruder.points.push_back(extruder.raisedByHeight(r, r.pktnr + QStringLiteral(".2"), gkOpenEnd));
            continue;
        }
        if (!facesMade)
            continue;
        if ((d == gkVertex || d == gkRingEnd || d == gkClosedEnd || d == gkOpenEnd) && before == gkVertex)
            extruder.wall(r, object[i - 1]);
        const ExtrusionVertex &start = object[ringStart];
        if ((d == gkRingEnd || d == gkClosedEnd) && dist2D(r.x, r.y, start.x, start.y) > 1e-6)
            extruder.wall(r, start);
    }

    if (settings.makeTop && facesMade) {
        for (const ExtrusionVertex &q : object)
            extruder.points.push_back(extruder.raised(q, q.pktnr + QStringLiteral(".T"), q.gkod));
    }
    return std::move(extruder.points);
}
