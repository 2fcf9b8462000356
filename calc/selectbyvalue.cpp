// Selecting by a value of the point: height, distance, code, origin and
// quad block.

#include "calc/selection.h"
#include "calc/selectwalks.h"

#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/planegeometry.h"
#include "engine/spatialindex.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A file-name mask as a whole-text pattern: * any run, ? one character,
// [set] one of the set; letters without regard to case. The text is never
// read as a pattern of its own. Qt's conversion keeps * and ? from matching
// a slash, as in a path; a code is no path, so slashes become a character
// no code holds on both sides.
class CodeMask {
public:
    explicit CodeMask(const QString &mask)
        : m_pattern(QRegularExpression::wildcardToRegularExpression(withoutSlashes(mask)),
                    QRegularExpression::CaseInsensitiveOption)
    {
    }
    bool matches(const QString &code) const { return m_pattern.match(withoutSlashes(code)).hasMatch(); }

private:
    static QString withoutSlashes(QString text) { return text.replace(QLatin1Char('/'), QChar(0xE000)); }
    QRegularExpression m_pattern;
};

}  // namespace

void select_by_height()
{
    const std::optional<double> typedMinimum =
        inputNumber(QStringLiteral("Min. ") + axisNameZ + QStringLiteral(": "), -100.0, coordinateRange);
    if (!typedMinimum)
        return;
    const std::optional<double> typedMaximum =
        inputNumber(QStringLiteral("Max. ") + axisNameZ + QStringLiteral(": "), 100.0, coordinateRange);
    if (!typedMaximum)
        return;
    const double minimum = *typedMinimum, maximum = *typedMaximum;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (drawn(*p) && minimum < p->zp && p->zp < maximum)
            setSelected(*p, true);
}

void select_by_distance(double x, double y, double z, double distance, bool use3d)
{
    // The points near enough in x and y, from the spatial index; orto points,
    // whose positions are no plane positions, never.
    for (const SpatialItem *item : documentSpatialIndex().pointsNear(x, y, std::max(distance, 0.0))) {
        punkttype *p = item->end;
        if (!drawn(*p))
            continue;
        if (use3d && isUndef(p->zp))
            continue;
        const double d = use3d ? dist3D(x, y, z, p->xp, p->yp, p->zp) : dist2D(x, y, p->xp, p->yp);
        if (distance > d)
            setSelected(*p, true);
    }
}

void select_by_code(const QString &mask, bool withGeometry)
{
    const CodeMask codeMask(mask);
    auto matches = [&](const QString &kode) { return codeMask.matches(withGeometry ? kode : baseKode(kode)); };
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->slettet == 0 && !p->selected && matches(p->pkode))
            setSelected(*p, true);
    if (numTxt <= 0)
        return;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->slettet == 0 && !t->selected && matches(t->pkode))
            setSelected(*t, true);
}

void select_by_origin(const QString &origin, const QString &code)
{
    const QString wanted = origin.trimmed();
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!code.isEmpty() && baseKode(p->pkode) != code)
            continue;
        if (p->oprind.trimmed() == wanted)
            setSelected(*p, true);
    }
}

void select_by_quadblock(int block, bool quiet)
{
    const int divisor = block < 10 ? 1000 : block < 100 ? 100 : block < 1000 ? 10 : 1;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->bloknr / divisor == block)
            setSelected(*p, true);
    if (!quiet)
        msgBox(countText(numSel, QStringLiteral("punkt"), QStringLiteral("punkter")) + QStringLiteral(" valgt"));
}
