#include "engine/coordtexts.h"

#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"

void fmtKoord(QString &text, double value, int kind)
{
    if (kind < 1 || kind > 3)
        return;
    if (isUndef(value)) {
        text = QString(11, QLatin1Char('-'));
        return;
    }
    switch (kind) {
    case 1:
        text = trimBlanks(fmtXY(value));
        break;
    case 2: {
        const bool negated = axisOrder == QLatin1String("EN") || axisOrder == QLatin1String("NE");
        text = trimBlanks(fmtXY(negated ? -value : value));
        break;
    }
    default:
        text = trimBlanks(fmtZ(value));
        break;
    }
}
