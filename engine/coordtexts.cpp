/*
 * Converts between internal coordinate values and their displayed text; both directions turn the
 * sign of kind 2 under the same axis orders, so a shown text reads back with the right sign.
 */
#include "engine/coordtexts.h"

#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "core/texthelpers.h"

namespace {

// The internal x is the negated east coordinate.
bool eastNegated() { return axisOrder == QLatin1String("EN") || axisOrder == QLatin1String("NE"); }

}  // namespace

void fmtKoord(QString &text, double value, int kind)
{
    if (kind < 1 || kind > 3)
        return;
    // Tested before the sign is turned, so the undefined marker is never negated or formatted as a
    // number.
    if (isUndef(value)) {
        text = QString(11, QLatin1Char('-'));
        return;
    }
    switch (kind) {
    case 1:
        text = trimBlanks(fmtXY(value));
        break;
    case 2: {
        text = trimBlanks(fmtXY(eastNegated() ? -value : value));
        break;
    }
    default:
        text = trimBlanks(fmtZ(value));
        break;
    }
}

double parseKoord(const QString &text, int kind)
{
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(text, value, pos, err);
    if (err != 0 || isUndef(value))  // a lone "-" reads as undefined
        return undefReal;
    // An undefined value has already returned above.
    return kind == 2 && eastNegated() ? -value : value;
}
