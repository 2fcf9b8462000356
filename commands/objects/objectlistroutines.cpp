/*
 * Recodes one object in the point list and writes the selected points onto the map as a column of
 * texts. Recoding walks from pktFirst until it has passed the object that curObjNr names. The text
 * column takes its lines from the selection and hands each over through the shared newTxt before
 * addTxt. Both set dataChanged once they have altered something.
 */
#include "commands/objects/objectlistroutines.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"
#include "engine/noselection.h"
#include "engine/objectlists.h"
#include "engine/selectedpoints.h"
#include "engine/symbology.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

void setKodeNthObject(const QString &newKode)
{
    int objNr = 0;
    int prevCode = gkLonePoint;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        // Hidden and out-of-scale points neither start nor end an object here; numbers begin at 1,
        // so a curObjNr of 0 matches nothing.
        if (objNr == 0 || endsObject(prevCode))
            ++objNr;
        // Kept before gkod is rewritten below, so the object's end is judged by its old digit.
        prevCode = p->gkod;
        if (objNr > curObjNr)
            break;
        if (objNr != curObjNr)
            continue;
        QString digit, digit2;
        splitGkod(p->pkode, digit, digit2);
        if (digit.trimmed().isEmpty())
            digit = QStringLiteral("0");
        if (digit2.trimmed().isEmpty())
            digit2 = QStringLiteral("0");
        makeKode(p->pkode, newKode, digit, digit2);
        p->gkod = digit.toInt();
        setPktSymbology(*p, false);
        dataChanged = true;
    }
}

QStringList coordListLines(const CoordListTitles &titles)
{
    QStringList lines{alignLeft(titles.pnr, 12) + alignLeft(titles.first, 11) + alignLeft(titles.second, 11) +
                      alignLeft(titles.height, 8)};
    for (const punkttype *p : selectedPoints()) {
        const double second = axisOrder == QLatin1String("NE") ? -p->xp : p->xp;
        const QString height = p->zp < -999.9 ? QStringLiteral(" ") : fmtReal(p->zp, 8, heightDecimals);
        lines << alignLeft(p->pktnr, 12) + fmtReal(p->yp, 11, coordDecimals) + fmtReal(second, 11, coordDecimals) +
                     height;
    }
    return lines;
}

void coordListToTexts(double &pick1X, double &pick1Y, const CoordListTitles &titles, int textSize, int spacing)
{
    if (numSel == 0) {
        err_win(noPointsSelected());
        return;
    }
    QString code;
    makeKode(code, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    for (const QString &line : coordListLines(titles)) {
        newTxt = txt_type{};
        newTxt.pkode = code;
        newTxt.xp = pick1X;
        newTxt.yp = pick1Y;
        newTxt.size = textSize;
        newTxt.rot = textRot;
        newTxt.txt = line;
        addTxt();
        // With textSize 80 and spacing 50 the step is 1.0 + 0.5 = 1.5; the caller's pick1Y ends
        // one step below the last line.
        pick1Y -= textSize * 0.0125 + spacing * 0.01;
    }
    dataChanged = true;
}
