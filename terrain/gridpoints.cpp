#include "terrain/gridpoints.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "core/numberfield.h"
#include "core/texthelpers.h"
#include "engine/groups.h"
#include "engine/longwork.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <algorithm>
#include <cmath>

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

// The positions from lo in steps of d while within hi; most + 1 when there
// are more than most.
long long stepsWithin(double lo, double hi, double d, long long most)
{
    const double estimate = std::floor((hi + gridEpsilon - lo) / d) + 1.0;
    if (!(estimate <= double(most)))
        return most + 1;
    long long n = std::max(0LL, static_cast<long long>(estimate));
    while (n > 0 && lo + double(n - 1) * d > hi + gridEpsilon)
        --n;
    while (n <= most && lo + double(n) * d <= hi + gridEpsilon)
        ++n;
    return n;
}

// The points a grid of distance d makes over the rectangle; more than
// maxPointsPerCommand stands for any number above it.
qint64 gridPointCount(double xmin, double ymin, double xmax, double ymax, double d, bool lines)
{
    const long long most = maxPointsPerCommand;
    const long long columns = stepsWithin(xmin, xmax, d, most);
    const long long rows = stepsWithin(ymin, ymax, d, most);
    if (columns > most || rows > most)
        return most + 1;
    return std::min<qint64>(most + 1, qint64(columns) * rows * (lines ? 2 : 1));
}

// The least distance (three digits, rounded up) whose grid over the
// rectangle holds no more points than one command may make: (w / d + 1)
// (h / d + 1) points, twice with lines.
double leastGridDistance(double xmin, double ymin, double xmax, double ymax, bool lines)
{
    const double w = xmax - xmin, h = ymax - ymin;
    const double m = double(maxPointsPerCommand) / (lines ? 2.0 : 1.0);
    // 1 / d is the positive root of w h t² + (w + h) t + 1 - m.
    const double t = (-(w + h) + std::sqrt((w + h) * (w + h) + 4.0 * w * h * (m - 1.0))) / (2.0 * w * h);
    double least = 1.0 / t;
    const double unit = std::pow(10.0, std::floor(std::log10(least)) - 2.0);
    least = std::ceil(least / unit - 1e-9) * unit;
    for (int i = 0; i < 10 && gridPointCount(xmin, ymin, xmax, ymax, least, lines) > maxPointsPerCommand; ++i)
        least += unit;
    return least;
}

// The grid's points in a new group, column by column and then, with lines,
// row by row, showing the progress. False when stopped: the document and
// the active group are then as they were.
bool appendGrid(double xmin, double ymin, double xmax, double ymax, double d, bool lines, qint64 total)
{
    DocumentRollback rollback;
    const int group = aktGrp;
    maxGroup(aktGrp);
    ++aktGrp;
    platform::WorkProgress progress(QStringLiteral("Koordinat net"), QStringLiteral("Danner punkter ..."), total,
                                    mainwin::window());
    const long long columns = stepsWithin(xmin, xmax, d, maxPointsPerCommand);
    const long long rows = stepsWithin(ymin, ymax, d, maxPointsPerCommand);
    const QString lone = QStringLiteral("0"), vertex = QStringLiteral("1"), end = QStringLiteral("9");
    qint64 made = 0;
    const auto append = [&](long long c, long long r, const QString &digit) {
        appendGridPoint(xmin + double(c) * d, ymin + double(r) * d, digit);
        return progress.advance(++made);
    };
    bool complete = true;
    for (long long c = 0; complete && c < columns; ++c)
        for (long long r = 0; complete && r < rows; ++r)
            complete = append(c, r, !lines ? lone : (r + 1 == rows ? end : vertex));
    for (long long r = 0; lines && complete && r < rows; ++r)
        for (long long c = 0; complete && c < columns; ++c)
            complete = append(c, r, c + 1 == columns ? end : vertex);
    complete = complete && progress.finish();
    if (!complete) {
        rollback.restore();
        aktGrp = group;
    }
    return complete;
}

}  // namespace

void makeGridPoints(double x1, double y1, double x2, double y2)
{
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const bool lines = TacceptForm::accept_win(QStringLiteral(" Grid-linjer J/N ?"));
    // The distance fits the rectangle's shorter side at least once.
    const double shorter = std::min(xmax - xmin, ymax - ymin);
    if (!(shorter >= gridEpsilon)) {
        err_win(QStringLiteral("Ugyldig net afstand !"));
        return;
    }
    const std::optional<double> typed =
        inputNumber(QStringLiteral(" Net afstand : "), 10.0, NumberRange::above(0.0, shorter), 12, 3);
    if (!typed)
        return;
    const double d = *typed;
    // No more points than one command may make: the least distance within
    // it is named.
    const qint64 total = gridPointCount(xmin, ymin, xmax, ymax, d, lines);
    if (total > maxPointsPerCommand) {
        const double least = leastGridDistance(xmin, ymin, xmax, ymax, lines);
        const double most = std::min(xmax - xmin, ymax - ymin);
        // A rectangle so long beside its width that no distance fits.
        if (!(least <= most)) {
            err_win(QStringLiteral("Ugyldig net afstand !"));
            return;
        }
        err_win(numberFieldMessage(QStringLiteral("Net afstand"), NumberRange::from(least, most)) +
                QStringLiteral(" (der kan højst dannes %1 punkter ad gangen)").arg(maxPointsPerCommand));
        return;
    }
    const double estimate = ((ymax - ymin) / d) * ((xmax - xmin) / d);
    if (!TacceptForm::accept_win(QStringLiteral(" Der dannes ") + fmtReal(estimate, 12, 0).trimmed() +
                                 QStringLiteral(" nye punkter.")))
        return;
    UndoStepScope step(mainwin::act_funktion());
    if (appendGrid(xmin, ymin, xmax, ymax, d, lines, total))
        keepUndoStep();
}
