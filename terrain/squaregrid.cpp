#include "terrain/squaregrid.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/safesave.h"
#include "engine/groups.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"
#include "platform/progress.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double squareEpsilon = 1e-6;
// The file kind of the save dialog (lists).
constexpr int listFileKind = 1;

long long gridNearest(double v) { return static_cast<long long>(std::rint(v)); }

// The list file the user chose; empty for none.
QString askListFile()
{
    if (!TacceptForm::accept_win(QStringLiteral(" Udskriv liste til fil ?")))
        return {};
    QString file;
    bool ok = false;
    file_win(file, QStringLiteral("Kvadratnet.lst"), QStringLiteral("Gem liste"), listFileKind, 0, 0, ok, 1, 1);
    return ok ? file : QString();
}

// About how many of the places first, first + s, first + 2s, ... lie at
// or below last.
double squareGridPlaces(double first, double last, double s) { return std::floor((last - first) / s) + 1.0; }

// Exactly how many, as a loop adding c times s finds them; most + 1 when
// there are more than most.
long long squareGridSteps(double first, double last, double s, long long most)
{
    const double estimate = squareGridPlaces(first, last, s);
    if (!(estimate <= double(most)))
        return most + 1;
    long long n = std::max(0LL, static_cast<long long>(estimate));
    while (n > 0 && first + double(n - 1) * s > last)
        --n;
    while (n <= most && first + double(n) * s <= last)
        ++n;
    return n;
}

// One cell: the info line naming it, its four corners, all numbered pktnr
// (the last closes the square and is selected), and its name text.
void appendCell(const SquareGridSize &grid, double x, double y, const QString &name, const QString &pktnr)
{
    const double s = grid.size;
    addInfoLine(80, QStringLiteral("KN") + grid.name + QStringLiteral("DK: ") + name);
    const struct {
        double x, y;
        const char *digit;
    } corner[4] = {{x, y, "1"}, {x - s, y, "1"}, {x - s, y - s, "1"}, {x, y - s, "8"}};
    for (const auto &c : corner) {
        NewPoint point = activeNewPoint();
        point.pktnr = pktnr;
        makeKode(point.kode, aktKode, QLatin1String(c.digit), QStringLiteral("0"));
        point.oprind = curOprind;
        point.x = c.x;
        point.y = c.y;
        point.z = defaultZ;
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    pktNew->selected = true;
    ++numSel;
    newTxt = txt_type{};
    newTxt.xp = x - s / 2.0;
    newTxt.yp = y - s / 2.0;
    newTxt.zp = undefReal;
    newTxt.rot = 180.0;
    newTxt.txt = name;
    makeKode(newTxt.pkode, aktKode, QStringLiteral("0"), QStringLiteral("0"));
    newTxt.size = int(gridNearest(5.0 * s));
    newTxt.just = 7;
    addTxt();
}

}  // namespace

SquareGridSize squareGridSize(int level)
{
    switch (level) {
    case 0:
        return {100000.0, QStringLiteral("100km")};
    case 1:
        return {10000.0, QStringLiteral("10km")};
    case 2:
        return {1000.0, QStringLiteral("1km")};
    case 3:
        return {250.0, QStringLiteral("250m")};
    case 4:
        return {100.0, QStringLiteral("100m")};
    default:
        return {100.0, QString()};
    }
}

QString squareGridCellName(const SquareGridSize &size, double x, double y)
{
    const long long n = gridNearest((y - size.size) / size.size);
    const long long e = gridNearest(toEastNorth(x, y).east / size.size);
    return size.name + u'_' + QString::number(n) + u'_' + QString::number(e);
}

void makeKvadratnet(int level, double x1, double y1, double x2, double y2)
{
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const SquareGridSize grid = squareGridSize(level);
    const double s = grid.size;
    if (s < squareEpsilon || s > ymax - ymin || s > xmax - xmin) {
        err_win(QStringLiteral("Ugyldig net afstand !"));
        return;
    }
    // The loops below: columns from upper x x0, rows from upper y y0, while
    // within one cell of the rectangle. Four corners a cell: no more cells
    // than one command may make points for.
    const double x0 = std::trunc((xmin + s) / s) * s - s;
    const double y0 = std::trunc((ymin + 2.0 * s) / s) * s - s;
    const long long mostCells = maxPointsPerCommand / 4;
    const long long columns = squareGridSteps(x0, xmax + squareEpsilon + s, s, mostCells);
    const long long rows = squareGridSteps(y0, ymax + squareEpsilon + s, s, mostCells);
    if (columns * rows > mostCells) {
        const double cellCount = squareGridPlaces(x0, xmax + squareEpsilon + s, s) *
                                 squareGridPlaces(y0, ymax + squareEpsilon + s, s);
        err_win(QStringLiteral("Kvadratnet: Området giver %1 net-celler af %2 med %3 punkter; der kan højst dannes "
                               "%4 ad gangen, dvs. %5 net-celler. Vælg en større celle eller et mindre område.")
                    .arg(fmtReal(cellCount, 12, 0).trimmed(), grid.name, fmtReal(4.0 * cellCount, 12, 0).trimmed())
                    .arg(maxPointsPerCommand)
                    .arg(mostCells));
        return;
    }
    const double cells = (std::trunc(ymax - ymin) / s + 2.0) * (std::trunc(xmax - xmin) / s + 2.0);
    if (!TacceptForm::accept_win(QStringLiteral(" Der dannes ") + fmtReal(cells, 12, 0).trimmed() +
                                 QStringLiteral(" net-celler.  ")))
        return;
    const QString listFile = askListFile();
    // Stopped half-way, the document and the active group are as they were.
    DocumentRollback rollback;
    const int group = aktGrp;
    QString pktnr = numberAfterLast();
    getOprind(curOprind);
    maxGroup(aktGrp);
    ++aktGrp;
    platform::WorkProgress progress(QStringLiteral("Kvadratnet"), QStringLiteral("Danner net-celler ..."),
                                    columns * rows, mainwin::window());
    QStringList list;
    qint64 made = 0;
    for (long long c = 0; c < columns; ++c) {
        const double x = x0 + double(c) * s;
        for (long long r = 0; r < rows; ++r) {
            const double y = y0 + double(r) * s;
            const QString name = squareGridCellName(grid, x, y);
            appendCell(grid, x, y, name, pktnr);
            if (!listFile.isEmpty()) {
                const EastNorth upperLeft = toEastNorth(x, y), lowerRight = toEastNorth(x - s, y - s);
                list << name + u' ' + fmtXY(upperLeft.east) + u' ' + fmtXY(upperLeft.north) + u' ' +
                            fmtXY(lowerRight.east) + u' ' + fmtXY(lowerRight.north);
            }
            pktnr = numberAfterLast();
            if (!progress.advance(++made)) {
                rollback.restore();
                aktGrp = group;
                return;
            }
        }
    }
    // A stop asked up to the last cell is kept too.
    if (!progress.finish()) {
        rollback.restore();
        aktGrp = group;
        return;
    }
    if (listFile.isEmpty())
        return;
    QString error;
    const bool written = writeLinesSafely(
        listFile,
        [&list](const LineSink &sink) {
            for (const QString &line : list)
                sink(line);
        },
        error);
    if (!written)
        err_win(error);
}
