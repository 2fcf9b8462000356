/*
 * Builds the legend by lending the global aktKode to each shown code in turn, so the sample is
 * made under that code, then adds its description through the shared newTxt record.
 */
#include "calc/selectionlegend.h"

#include "calc/textplacement.h"
#include "core/codetable.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"

int place_legend(double x, double y)
{
    const QString activeCode = aktKode;
    listUsedKoder(false);
    const double u = textSize * 0.0125;
    const double z = undefReal;
    int rows = 0;
    for (int i = 1; i <= numUsedKode; ++i) {
        const table_type &row = usedKodeTab[std::size_t(i)];
        if (!row.vis)
            continue;
        // aktKode stays borrowed until the loop ends, which is why the text's code is built from
        // the saved activeCode.
        aktKode = row.kode;
        switch (row.geomType) {
        case 1: addPkt(x + u, y + 0.5 * u, z, QStringLiteral("0"), QStringLiteral("-")); break;
        case 2: addLine4(x + 2 * u, y, z, x + u, y + u, z, x + u, y, z, x, y + u, z); break;
        case 3: addQuad(x + 1.8 * u, y, z, x + 1.8 * u, y + u, z, x + 0.2 * u, y + u, z, x + 0.2 * u, y, z, true); break;
        default: addTriangle(x + 1.5 * u, y, z, x + u, y + u, z, x + 0.5 * u, y, z); break;
        }
        newTxt = txt_type{};
        newTxt.txt = row.beskriv;
        makeKode(newTxt.pkode, activeCode, QStringLiteral("0"), QStringLiteral("0"));
        newTxt.xp = x - u;
        newTxt.yp = y;
        newTxt.zp = z;
        newTxt.size = textSize;
        newTxt.rot = textRot;
        newTxt.just = 2;
        addTxt();
        // With textSize 100 and textLineSpace 20, u is 1.25 and the next row starts 1.45 lower;
        // codes not shown are skipped before this and leave no gap.
        y -= u + textLineSpace * 0.01;
        ++rows;
    }
    aktKode = activeCode;
    if (rows > 0)
        dataChanged = true;
    return rows;
}
