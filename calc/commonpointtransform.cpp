/*
 * Fits a transformation to pairs of local and system points read from a grid, reports it in the
 * result protocol, and applies it to the selected objects or to a background picture. The
 * computation turns rows into pairs in the internal frame, copies them into the fit engine's
 * shared arrays, runs one fit and writes the differences back to the grid. Its outcome stays in
 * commonPointParams, which is what links it to the two application functions: both read that
 * global and refuse while its method is None. The computation therefore has to succeed before
 * either of them can do anything.
 */
#include "calc/commonpointtransform.h"

#include "calc/resultprotocol.h"
#include "commandfacets/commandstate.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/numberfield.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/blocknumbers.h"
#include "engine/commonpointfits.h"
#include "engine/objectlists.h"
#include "engine/typedaxisorder.h"
#include "engine/undo.h"
#include "params/zupopar.h"
#include "pictures/pictureedits.h"

#include <cmath>
#include <vector>

// The computation replaces this as a whole, so the coefficients of one method cannot mix with
// those left by an earlier fit.
CommonPointParams commonPointParams;

namespace {

// Compared with the number of points in the document, not the number moved: 5000 points leave
// rebuildBlocks alone, 5001 set it.
constexpr int fitRebuildsBlocksAbove = 5000;
// The name of the command (act_funktion), also the protocol's header.
const QString commonPointCommandName = QStringLiteral("Koordinat-transformation");
// zupo.par entry of the decimals of differences.
constexpr int differenceDecimalsEntry = 49;

// The padding to 9 places is trimmed off again, since the text goes into a grid cell and not into
// an aligned protocol column.
QString differenceText(double value)
{
    return fmtReal(value, 9, zupoDecimals(differenceDecimalsEntry)).trimmed();
}

// Each of the three records supplies one column of the matrix, its elements 4 to 6 becoming rows 0
// to 2. Element 5 of phiRec, for example, ends up in m[1][1].
std::array<std::array<double, 3>, 3> matrixOf(const Helmert3DFit &fit)
{
    std::array<std::array<double, 3>, 3> m{};
    const rotColumn *columns[3] = {&fit.omegaRec, &fit.phiRec, &fit.kappaRec};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            m[row][column] = (*columns[column])[4 + row];
    }
    return m;
}

// Runs before the pairs are counted, so the headings reach the protocol even when the computation
// is then refused. The points are passed with y before x.
void writePairs(const std::vector<CommonPointPair> &pairs)
{
    result_function(commonPointCommandName);
    result_write(QStringLiteral("Fælles-punkter"));
    for (const CommonPointPair &p : pairs) {
        const QString row = QString::number(p.row);
        result_point(row + QStringLiteral(". lok. punkt"), p.localNr, p.ly, p.lx, p.lz);
        result_point(row + QStringLiteral(". sys. punkt"), p.systemNr, p.sy, p.sx, p.sz);
    }
}

// Fits the method to the pairs in the fit arrays; refused with the reason.
Outcome fitMethod(int k, const CommonPointChoice &choice, CommonPointParams &params)
{
    // Tested before the check boxes, because a single pair can fix no more than a shift. The
    // helmertA = 1 and helmertB = 0 of a fresh params stay as they are, and
    // applyCommonPointToPicture relies on that for a translation.
    if (k == 1) {
        TranslationFit fit;
        if (Outcome fitted = translationFit(k, fit); !fitted)
            return fitted;
        params.method = CommonPointMethod::Translation;
        params.shiftX = fit.tx;
        params.shiftY = fit.ty;
        params.shiftZ = fit.tz;
        return {};
    }
    // The spatial choice is tested before the affine one, so it wins when both are set.
    if (choice.use3D) {
        Helmert3DFit fit;
        if (Outcome fitted = helmert3DFit(k, choice.fixedScale, fit); !fitted)
            return fitted;
        params.method = CommonPointMethod::Helmert3D;
        params.rot3D = matrixOf(fit);
        params.shiftX = fit.tX;
        params.shiftY = fit.tY;
        params.shiftZ = fit.tZ;
        // applySpace multiplies the rotation by this factor, so here it is part of the
        // transformation and not just a reported value.
        params.trScale = fit.m;
        params.meanError = fit.s0;
        return {};
    }
    if (choice.affine) {
        AffineFit fit;
        if (Outcome fitted = affineFit(k, fit); !fitted)
            return fitted;
        // The coefficients c and d form the second row, the one that gives y. trScale is for the
        // report only, as applyPlane does not multiply by it.
        params.method = CommonPointMethod::Affine;
        params.affineA1 = fit.a;
        params.affineA2 = fit.b;
        params.affineB1 = fit.c;
        params.affineB2 = fit.d;
        params.shiftX = fit.tx;
        params.shiftY = fit.ty;
        params.trScale = fit.sP;
        params.meanError = fit.s0;
        return {};
    }
    HelmertFit fit;
    if (Outcome fitted = helmertFit(k, choice.fixedScale, fit); !fitted)
        return fitted;
    // As with the affine fit, trScale is only reported: the plane formula uses a and b directly,
    // so a scale has to be contained in them already.
    params.method = CommonPointMethod::Helmert;
    params.helmertA = fit.a;
    params.helmertB = fit.b;
    params.shiftX = fit.tx;
    params.shiftY = fit.ty;
    params.trScale = fit.m;
    params.meanError = fit.s0;
    return {};
}

// Fills in the summary only what the method has to show: a translation leaves both the mean error
// and the scale empty, and an affine fit leaves the scale empty although the protocol gets it.
void writeFit(const CommonPointParams &params, const CommonPointChoice &choice, CommonPointSummary &summary)
{
    const QString meanError = fmtReal(params.meanError, 9, 4);
    const QString scale = fmtReal(params.trScale, 9, 6);
    switch (params.method) {
    case CommonPointMethod::Translation: {
        const int decimals = zupoDecimals(differenceDecimalsEntry);
        double d1 = 0.0, d2 = 0.0;
        // The shift is held in the internal frame, so it is converted to make d1 and d2 match the
        // grid's first and second coordinate columns.
        internToGrid(params.shiftX, params.shiftY, d1, d2);
        result_write(QStringLiteral("Flytning:"));
        result_write(QStringLiteral("d1 = ") + fmtReal(d1, 12, decimals));
        result_write(QStringLiteral("d2 = ") + fmtReal(d2, 12, decimals));
        break;
    }
    case CommonPointMethod::Helmert:
        summary.meanError = meanError;
        summary.scale = scale;
        result_write(QString());
        result_write(QStringLiteral("2D Transformation"));
        result_write(QString());
        result_write(QStringLiteral("Vmid.    = ") + meanError);
        result_write(QStringLiteral("Målestok = ") + scale);
        if (choice.fixedScale)
            result_write(QStringLiteral(" Målestok fastholdt i beregning = 1.00"));
        break;
    case CommonPointMethod::Affine:
        summary.meanError = meanError;
        result_write(QString());
        result_write(QStringLiteral("2D affin Transformation"));
        result_write(QString());
        result_write(QStringLiteral("Målestok = ") + scale);
        result_write(QStringLiteral("Vmid.    = ") + meanError);
        break;
    case CommonPointMethod::Helmert3D:
        summary.meanError = meanError;
        summary.scale = scale;
        result_write(QString());
        result_write(QStringLiteral("3D Transformation"));
        result_write(QString());
        result_write(QStringLiteral("Vmid.    = ") + meanError);
        if (choice.fixedScale)
            result_write(QStringLiteral(" Målestok fastholdt i beregning = 1.00"));
        break;
    case CommonPointMethod::None:
        break;
    }
    result_write(QString());
    result_write(QStringLiteral("Beregnede differencer"));
    result_write(QString());
}

// Observed minus computed for every pair, into the grid and the protocol.
void writeDifferences(CommonPointCells &grid, const std::vector<CommonPointPair> &pairs,
                      const CommonPointParams &params)
{
    const bool space = params.method == CommonPointMethod::Helmert3D;
    for (const CommonPointPair &p : pairs) {
        double x = p.lx, y = p.ly, z = p.lz;
        if (space)
            params.applySpace(x, y, z);
        else
            params.applyPlane(x, y);
        // With lx = 10, shiftX = 5 and sx = 15.02 a translation gives vx = 0.02. The subtraction
        // is done in the internal frame, and the result is converted to the column order
        // afterwards.
        const double vx = p.sx - x, vy = p.sy - y;
        double first = 0.0, second = 0.0;
        internToGrid(vx, vy, first, second);
        grid.setText(p.row, 9, differenceText(first));
        grid.setText(p.row, 10, differenceText(second));
        // A plane method computes no heights, so the cell is emptied, which also removes a height
        // difference left there by an earlier spatial fit.
        const double vz = space ? p.sz - z : undefReal;
        grid.setText(p.row, 11, space ? differenceText(vz) : QString());
        result_point(QString(), p.systemNr, vy, vx, vz);
    }
}

}  // namespace

// The second column is taken as x and the first as y before axisToIntern handles the project's
// axis order. internToGrid does the same two steps in reverse, and the two have to be changed
// together.
void gridToIntern(double first, double second, double &x, double &y)
{
    double a = second, b = first;
    axisToIntern(a, b);
    x = a;
    y = b;
}

// x and y are passed by value, so the conversion works on copies and the caller's internal values
// stay as they were.
void internToGrid(double x, double y, double &first, double &second)
{
    axisToIntern2(x, y);
    first = y;
    second = x;
}

void CommonPointParams::applyPlane(double &x, double &y) const
{
    // Both formulas need the old position; without the copies y would be computed from the new x.
    // With helmertA = 0, helmertB = 1 and shifts 10 and 20, the point (2, 3) becomes (7, 22).
    const double x0 = x, y0 = y;
    if (method == CommonPointMethod::Affine) {
        x = affineA1 * x0 + affineA2 * y0 + shiftX;
        y = affineB1 * x0 + affineB2 * y0 + shiftY;
    } else if (method == CommonPointMethod::Translation) {
        x = x0 + shiftX;
        y = y0 + shiftY;
    } else {
        // This branch also takes method None, whose default coefficients leave the position
        // unchanged.
        x = helmertA * x0 - helmertB * y0 + shiftX;
        y = helmertB * x0 + helmertA * y0 + shiftY;
    }
}

// Rotates, then scales, then shifts, so the shift itself is not scaled. With the unit matrix,
// scale 2 and a shift of 1 on each axis, (1, 2, 3) becomes (3, 5, 7).
void CommonPointParams::applySpace(double &x, double &y, double &z) const
{
    const double v[3] = {x, y, z};
    double out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = trScale * (rot3D[row][0] * v[0] + rot3D[row][1] * v[1] + rot3D[row][2] * v[2]);
    x = out[0] + shiftX;
    y = out[1] + shiftY;
    z = out[2] + shiftZ;
}

// On failure value is left untouched, which is why readCommonPointRow sets undefReal itself for a
// missing height.
bool commonPointCellNumber(const QString &text, double &value)
{
    const std::optional<double> number = numberInRange(text, coordinateRange);
    if (!number)
        return false;
    value = *number;
    return true;
}

// All four plane coordinates are read into locals first, so a rejected row leaves pair unchanged.
bool readCommonPointRow(const CommonPointCells &grid, int row, CommonPointPair &pair)
{
    if (grid.text(row, 0).contains(QLatin1Char('*')))
        return false;
    double l1 = 0.0, l2 = 0.0, s1 = 0.0, s2 = 0.0;
    if (!commonPointCellNumber(grid.text(row, 2), l1) || !commonPointCellNumber(grid.text(row, 3), l2) ||
        !commonPointCellNumber(grid.text(row, 6), s1) || !commonPointCellNumber(grid.text(row, 7), s2))
        return false;
    pair.row = row;
    pair.localNr = grid.text(row, 1);
    pair.systemNr = grid.text(row, 5);
    gridToIntern(l1, l2, pair.lx, pair.ly);
    gridToIntern(s1, s2, pair.sx, pair.sy);
    // A missing height does not reject the row, because the plane methods can still use it; the
    // computation drops such pairs only for a spatial fit.
    if (!commonPointCellNumber(grid.text(row, 4), pair.lz))
        pair.lz = undefReal;
    if (!commonPointCellNumber(grid.text(row, 8), pair.sz))
        pair.sz = undefReal;
    return true;
}

bool computeCommonPointTransform(CommonPointCells &grid, const CommonPointChoice &choice,
                                 CommonPointSummary &summary)
{
    // Cleared before anything can fail, so every refusal further down leaves the method at None
    // and the summary empty.
    summary = CommonPointSummary();
    commonPointParams = CommonPointParams();
    runningCommand.act_funktion = commonPointCommandName;

    std::vector<CommonPointPair> pairs;
    for (int row = 1; row <= commonPointRows; ++row) {
        CommonPointPair pair;
        if (readCommonPointRow(grid, row, pair))
            pairs.push_back(pair);
    }
    // A spatial fit uses the pairs with both heights; one pair is a
    // translation whatever the choice.
    if (choice.use3D && pairs.size() > 1)
        std::erase_if(pairs, [](const CommonPointPair &p) { return isUndef(p.lz) || isUndef(p.sz); });
    writePairs(pairs);
    // Counted after the height filter, so the filter can change the method: three usable rows of
    // which one has both heights give k = 1 with 3D chosen, and fitMethod then computes a
    // translation.
    const int k = int(pairs.size());
    if (k == 0) {
        err_win(QStringLiteral("Der er ikke udpeget punkter !"));
        return false;
    }
    summary.pairs = QString::number(k);
    result_write(QStringLiteral("Antal fælles-punkter i beregning = ") + alignRight(QString::number(k), 2));
    result_write(QStringLiteral(" "));

    // The fits are handed only k, so these arrays are what carries the pairs to them. They are
    // filled without gaps from index 0: grid rows 2 and 7 go to elements 0 and 1.
    resetFitArrays();
    for (int i = 0; i < k; ++i) {
        const CommonPointPair &p = pairs[std::size_t(i)];
        fitSrcX[std::size_t(i)] = p.lx;
        fitSrcY[std::size_t(i)] = p.ly;
        fitSrcZ[std::size_t(i)] = p.lz;
        fitDstX[std::size_t(i)] = p.sx;
        fitDstY[std::size_t(i)] = p.sy;
        fitDstZ[std::size_t(i)] = p.sz;
    }
    // Fitted into a local and copied to the global only on success, so a failed fit cannot leave
    // half-filled parameters for the application functions.
    CommonPointParams params;
    if (const Outcome fitted = fitMethod(k, choice, params); !fitted) {
        err_win(fitted.why());
        return false;
    }
    commonPointParams = params;
    writeFit(params, choice, summary);
    writeDifferences(grid, pairs, params);
    return true;
}

int applyCommonPointTransform()
{
    const CommonPointParams &params = commonPointParams;
    if (params.method == CommonPointMethod::None) {
        err_win(QStringLiteral("Der er ikke beregnet en transformation !"));
        return -1;
    }
    if (numSel <= 0) {
        err_win(QStringLiteral("Udvælg punkter først"));
        return -1;
    }
    // Opened after both refusals, so that a refused call adds no undo step, and before the first
    // coordinate changes, since the step has to hold the old positions.
    UndoStepScope step(mainwin::act_funktion());
    keepUndoStep();
    int moved = 0;
    if (params.method == CommonPointMethod::Helmert3D) {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
            // Without the height test undefReal would enter the rotation as if it were a real
            // height and spoil all three coordinates.
            if (!p->selected || p->orto || isUndef(p->zp))
                continue;
            params.applySpace(p->xp, p->yp, p->zp);
            ++moved;
        }
    } else {
        for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
            if (!t->selected)
                continue;
            params.applyPlane(t->xp, t->yp);
            ++moved;
        }
        for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
            if (!p->selected || p->orto)
                continue;
            params.applyPlane(p->xp, p->yp);
            ++moved;
        }
    }
    // The positions were written straight into the list's objects, so the rest of the program has
    // to be told here. This happens even when moved is 0.
    notePointListChanged();
    dataChanged = true;
    if (numPkt > fitRebuildsBlocksAbove)
        rebuildBlocks = true;
    return moved;
}

bool applyCommonPointToPicture(int index)
{
    const CommonPointParams &params = commonPointParams;
    if (params.method == CommonPointMethod::None) {
        err_win(QStringLiteral("Der er ikke beregnet en transformation !"));
        return false;
    }
    if (!isUsedPicture(index)) {
        err_win(QStringLiteral("Udpeg billede i liste først"));
        return false;
    }
    if (params.method != CommonPointMethod::Translation && params.method != CommonPointMethod::Helmert) {
        err_win(QStringLiteral("Et billede kan kun flyttes med Helmert transformation (ikke affin eller 3D)"));
        return false;
    }
    // One call serves both methods: after a translation helmertA is 1 and helmertB is 0, which
    // makes the similarity a pure shift.
    placePictureBySimilarity(index, params.helmertA, params.helmertB, params.shiftX, params.shiftY);
    return true;
}

void resetCommonPointTransform() { commonPointParams = CommonPointParams(); }
