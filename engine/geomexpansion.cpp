#include "engine/geomexpansion.h"

#include "core/formatting.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/planegeometry.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

#include <cmath>
#include <numbers>

namespace {

// One point of the walk with its two geometry digits.
struct Walked {
    punkttype *point = nullptr;
    QString g = QStringLiteral("0");
    QString g2 = QStringLiteral("0");
};

struct Vec {
    double x, y;
};

Vec at(const punkttype *p) { return {p->xp, p->yp}; }

// The left-hand normal of the direction from a to b.
Vec leftNormal(Vec a, Vec b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0.0)
        return {0.0, 0.0};
    return {-(b.y - a.y) / length, (b.x - a.x) / length};
}

double rval1Of(const punkttype *p) { return valuesOf(*p).rval1; }

// The point's code with the digit (second digit "0").
void giveExpansionDigit(punkttype *p, const QString &digit)
{
    notePointListChanged();
    makeKode(p->pkode, baseKode(p->pkode), digit, QStringLiteral("0"));
    p->gkod = std::int8_t(digit.toInt());
}

// A new point after `after` at v without a height, coded objectCode with
// the digit, numbered after `after`'s number, with the origin of the
// previous insertion (curOprind); `after` moves to it.
void insertAfter(punkttype *&after, Vec v, const QString &objectCode, const QString &digit)
{
    NewPoint point = activeNewPoint();
    nextPktnr(point.pktnr, after->pktnr, false);
    makeKode(point.kode, objectCode, digit, QStringLiteral("0"));
    point.oprind = curOprind;
    point.x = v.x;
    point.y = v.y;
    insertPkt(after, point);
}

// Resolves an orto point's position; false when its base line is missing.
bool resolveOrto(punkttype *p, bool numbersToDash)
{
    double x = 0.0, y = 0.0;
    bool ok = false;
    ortoCoord(p->pktnr, p->yp, p->xp, x, y, ok);
    if (!ok)
        return false;
    notePointListChanged();
    p->xp = x;
    p->yp = y;
    p->orto = false;
    if (numbersToDash)
        setPktnr(p, QStringLiteral("-"));
    return true;
}

// The midpoint of the minor arc of radius |r| through a and b, the centre
// to the left of a→b for a positive r and to the right for a negative one.
Vec arcMidpoint(Vec a, Vec b, double r)
{
    const double h = std::hypot(b.x - a.x, b.y - a.y) / 2.0;
    double turn = std::numbers::pi / 2.0 - std::atan(h / std::sqrt(r * r - h * h));
    if (r < 0.0)
        turn = -turn;
    const double radius = std::abs(r);
    const double chord = bearing(b.x - a.x, b.y - a.y);
    const Vec centre{a.x + radius * std::cos(chord + turn), a.y + radius * std::sin(chord + turn)};
    double t1 = bearing(a.x - centre.x, a.y - centre.y);
    const double t2 = bearing(b.x - centre.x, b.y - centre.y);
    double d = t2 - t1;
    if (d < 0.0)
        d += 2.0 * std::numbers::pi;
    if (d >= std::numbers::pi)
        d = 2.0 * std::numbers::pi - d;
    if (r < 0.0)
        t1 = t2;
    return {centre.x + radius * std::cos(t1 + d / 2.0), centre.y + radius * std::sin(t1 + d / 2.0)};
}

enum class Step { Nothing, Expanded, Stop };

// The cases of one step, tried in order; at most one fires. `last` is
// left on the last point inserted after the current one; a stop says why.
Step expandStep(const Walked &p0, const Walked &p1, const Walked &p2, punkttype *&last, QString &why)
{
    punkttype *cur = p2.point;
    const QString objectCode = baseKode(cur->pkode);
    auto digits = [](const Walked &w, const char *g, const char *g2) {
        return w.point != nullptr && w.g == QLatin1String(g) && w.g2 == QLatin1String(g2);
    };

    // Rectangle from three corners.
    if ((digits(p0, "1", "2") && digits(p1, "1", "2") && digits(p2, "1", "2")) ||
        (p2.g == QLatin1String("4") && p0.point != nullptr && p1.point != nullptr)) {
        for (punkttype *p : {p0.point, p1.point, cur})
            giveExpansionDigit(p, QStringLiteral("1"));
        const Vec a = at(p0.point), n = leftNormal(a, at(p1.point));
        const double side = dist2D(p1.point->xp, p1.point->yp, cur->xp, cur->yp);
        insertAfter(last, {a.x + side * n.x, a.y + side * n.y}, objectCode, QStringLiteral("8"));
        return Step::Expanded;
    }
    // Rectangle of a given width.
    if (digits(p1, "1", "1") && digits(p2, "1", "1")) {
        giveExpansionDigit(p1.point, QStringLiteral("1"));
        giveExpansionDigit(cur, QStringLiteral("1"));
        const double width = rval1Of(p1.point);
        const Vec a = at(p1.point), b = at(cur), n = leftNormal(a, b);
        insertAfter(last, {b.x + width * n.x, b.y + width * n.y}, objectCode, QStringLiteral("1"));
        insertAfter(last, {a.x + width * n.x, a.y + width * n.y}, objectCode, QStringLiteral("8"));
        return Step::Expanded;
    }
    // Arc or circle through two points.
    if (p1.point != nullptr && p1.g == QLatin1String("3") && p2.g == QLatin1String("3") && p1.g2 == p2.g2 &&
        (p2.g2 == QLatin1String("1") || p2.g2 == QLatin1String("5") || p2.g2 == QLatin1String("6"))) {
        const double value = rval1Of(p1.point);
        const double r = p2.g2 == QLatin1String("1")   ? value
                         : p2.g2 == QLatin1String("5") ? value / (2.0 * std::numbers::pi)
                                                       : value / 2.0;
        const Vec a = at(p1.point), b = at(cur);
        if (isUndef(value) || std::hypot(b.x - a.x, b.y - a.y) / 2.0 > std::abs(r)) {
            why = QStringLiteral("Fejl: R for lille: (") + cur->pktnr + QStringLiteral(") ") + fmtReal(std::abs(r), 12, 3);
            return Step::Stop;
        }
        giveExpansionDigit(p1.point, QStringLiteral("3"));
        giveExpansionDigit(cur, p2.g2 == QLatin1String("1") ? QStringLiteral("9") : QStringLiteral("8"));
        punkttype *afterP1 = p1.point;
        insertAfter(afterP1, arcMidpoint(a, b, r), objectCode, QStringLiteral("3"));
        return Step::Expanded;
    }
    // Circle by its centre and diameter, its centre and a point on it, or
    // the two ends of a diameter.
    const bool centreDiameter = p2.g == QLatin1String("3") && p2.g2 == QLatin1String("2");
    const bool byTwo = p2.g == QLatin1String("3") && p1.point != nullptr && p1.g == QLatin1String("3") &&
                       p1.g2 == p2.g2 && (p2.g2 == QLatin1String("3") || p2.g2 == QLatin1String("4"));
    if (centreDiameter || byTwo) {
        Vec centre = at(cur);
        double radius = rval1Of(cur) / 2.0;
        if (byTwo) {
            const Vec a = at(p1.point), b = at(cur);
            radius = std::hypot(b.x - a.x, b.y - a.y);
            centre = a;
            if (p2.g2 == QLatin1String("4")) {
                radius /= 2.0;
                centre = {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
            }
            giveExpansionDigit(p1.point, QStringLiteral("0"));
        }
        giveExpansionDigit(cur, QStringLiteral("0"));
        const QString circleCode = aktKode;
        insertAfter(last, {centre.x + radius, centre.y}, circleCode, QStringLiteral("3"));
        insertAfter(last, {centre.x, centre.y + radius}, circleCode, QStringLiteral("3"));
        insertAfter(last, {centre.x - radius, centre.y}, circleCode, QStringLiteral("8"));
        return Step::Expanded;
    }
    // Circle through three points.
    if (digits(p0, "3", "7") && digits(p1, "3", "7") && digits(p2, "3", "7")) {
        giveExpansionDigit(p0.point, QStringLiteral("3"));
        giveExpansionDigit(p1.point, QStringLiteral("3"));
        giveExpansionDigit(cur, QStringLiteral("8"));
        return Step::Expanded;
    }
    return Step::Nothing;
}

}  // namespace

Outcome expandGeomCodes(bool numbersToDash)
{
    if (numPkt == 0)
        return {};
    Walked p0, p1;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0 || !p->vis)
            continue;
        if (p->orto && !resolveOrto(p, numbersToDash))
            continue;
        Walked p2{p};
        splitGkod(p->pkode, p2.g, p2.g2);
        if (p2.g2.trimmed().isEmpty())
            p2.g2 = QStringLiteral("0");
        punkttype *last = p;
        QString why;
        const Step step = expandStep(p0, p1, p2, last, why);
        if (step == Step::Stop)
            return Outcome::refused(why);
        if (step == Step::Expanded) {
            p2.g = QStringLiteral("8");
            p2.g2 = QStringLiteral("0");
        }
        p0 = p1;
        p1 = Walked{last, p2.g, p2.g2};
        p = last;
    }
    return {};
}
