/*
 * Walks the global text and point lists, turns each listed object into one fixed-column line, and
 * saves the result. The lines are all made in memory first, texts before points, and only then fed
 * one by one to the safe writer, so the object lists are not read during the writing.
 */
#include "terrain/coordlistfile.h"

#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "params/zupopar.h"

namespace {

constexpr int coordinateDecimalsEntry = 49;
constexpr int heightDecimalsEntry = 124;

// Hidden objects are left out in every mode; selection matters only when selMode is 2.
bool listed(bool vis, bool selected, int selMode) { return vis && (selMode != 2 || selected); }

// Pads as well as cuts: at width 10, "AB" gains eight blanks and a 12-character code loses its
// last two, so later columns stay aligned.
QString cut(const QString &s, int width) { return s.leftJustified(width, u' ', true); }

// Leading blanks stay; a text of blanks alone becomes empty.
QString trailingTrimmed(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

}  // namespace

QStringList koordListeLines(int selMode)
{
    const int d = zupoDecimals(coordinateDecimalsEntry);
    const int h = zupoDecimals(heightDecimalsEntry);
    QStringList lines;
    double k1 = 0, k2 = 0;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (!listed(t->vis, t->selected, selMode))
            continue;
        internalToFile(axisOrder, t->xp, t->yp, k1, k2);
        lines << QStringLiteral("10 ") + t->pkode.rightJustified(10) + u' ' + fmtReal(k1, 12, d) + u' ' +
                     fmtReal(k2, 12, d) + u' ' + fmtReal(t->rot, 3, 0) + u' ' + fmtInt(t->size, 5) + u' ' +
                     fmtInt(t->just, 2) + u' ' + trailingTrimmed(t->txt);
    }
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!listed(p->vis, p->selected, selMode))
            continue;
        double x = p->xp, y = p->yp;
        if (p->orto) {
            bool ok = false;
            // Takes yp before xp; x and y, preset to the stored values, receive the position to
            // list.
            ortoCoord(p->pktnr, p->yp, p->xp, x, y, ok);
            if (!ok)
                continue;
        }
        internalToFile(axisOrder, x, y, k1, k2);
        // A height of exactly -999 also gives dashes; both forms are 14 wide.
        const QString height = p->zp > -999.0 ? QStringLiteral("  ") + fmtReal(p->zp, 12, h)
                                              : QStringLiteral("  ------------");
        lines << QStringLiteral(" 6 ") + cut(p->orto ? QStringLiteral("-") : p->pktnr, 12) + u' ' + cut(p->pkode, 10) +
                     u' ' + fmtReal(k1, 12, d) + QStringLiteral("  ") + fmtReal(k2, 12, d) + height + u' ' +
                     cut(p->oprind, 10);
    }
    return lines;
}

bool writeKoordListe(const QString &fileName, int selMode)
{
    const QStringList lines = koordListeLines(selMode);
    QString error;
    const bool ok = writeLinesSafely(
        fileName,
        [&lines](const LineSink &sink) {
            for (const QString &line : lines)
                sink(line);
        },
        error);
    if (!ok)
        err_win(QStringLiteral("Fejl ved filen: ") + fileName);
    return ok;
}
