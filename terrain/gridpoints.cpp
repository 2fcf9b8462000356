#include "terrain/gridpoints.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/groups.h"
#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "core/texthelpers.h"
#include "engine/undo.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"
#include "terrain/waitcursor.h"

#include <algorithm>

namespace {

constexpr double gridEpsilon = 1e-6;

// The height of a new grid point at (x, y).
double gridHeight(double x, double y, const punkttype *probe)
{
    if (snapDTM) {
        double h = 0.0;
        int err = terrainHeightMissing;
        getTerrainHeight(y, x, h, err);
        if (err == terrainHeightFound)
            return isUndef(defaultZ) ? undefReal : h + defaultZ;
    }
    if (snapZ) {
        punkttype *node = nullptr;
        double sx = 0, sy = 0, sz = undefReal;
        bool ok = false;
        snapPktNear(probe, node, sx, sy, sz, ok);
        if (ok)
            return sz;
    }
    return defaultZ;
}

// Appends one grid point, selected.
void appendGridPoint(double x, double y, const QString &digit)
{
    punkttype probe;
    probe.xp = x;
    probe.yp = y;
    addPkt(x, y, gridHeight(x, y, &probe), digit, QStringLiteral("-"));
    pktNew->selected = true;
    ++numSel;
}

// The positions from lo in steps of d while within hi.
int stepsWithin(double lo, double hi, double d)
{
    int n = 0;
    while (lo + n * d <= hi + gridEpsilon)
        ++n;
    return n;
}

}  // namespace

void makeGridPoints(double x1, double y1, double x2, double y2)
{
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const bool lines = TacceptForm::accept_win(QStringLiteral(" Grid-linjer J/N ?"));
    double d = 10.0;
    bool ok = false;
    inputReal(d, 10.0, QStringLiteral(" Net afstand : "), 12, 3, ok);
    if (!ok)
        return;
    if (isUndef(d) || d < gridEpsilon || d > ymax - ymin || d > xmax - xmin) {
        err_win(QStringLiteral("Ugyldig net afstand !"));
        return;
    }
    const double estimate = ((ymax - ymin) / d) * ((xmax - xmin) / d);
    if (!TacceptForm::accept_win(QStringLiteral(" Der dannes ") + fmtReal(estimate, 12, 0).trimmed() +
                                 QStringLiteral(" nye punkter.")))
        return;
    UndoStepScope step(mainwin::act_funktion());
    keepUndoStep();
    maxGroup(aktGrp);
    ++aktGrp;
    WaitCursor busy;
    const int columns = stepsWithin(xmin, xmax, d);
    const int rows = stepsWithin(ymin, ymax, d);
    const QString lone = QStringLiteral("0"), vertex = QStringLiteral("1"), end = QStringLiteral("9");
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            appendGridPoint(xmin + c * d, ymin + r * d, !lines ? lone : (r + 1 == rows ? end : vertex));
    if (!lines)
        return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            appendGridPoint(xmin + c * d, ymin + r * d, c + 1 == columns ? end : vertex);
}
