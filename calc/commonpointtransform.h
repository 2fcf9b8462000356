#pragma once
// The common-point transformation: pairs of points known in the data as it
// is (the local point) and where they belong (the system point) give a
// transformation by least squares, which is then applied to the selection.
// The pairs are the rows of the grid of the window "Transformation"
// (windows/commonpointwindow.h); this file holds the computation ("&Beregn")
// and the application ("&OK") without the window.
//
// Grid rows are numbered 1 to commonPointRows; columns:
//   0 the row number ("*" before it: the row is not used)
//   1 local point number, 2 and 3 its first and second coordinate (in the
//     axis order of the project, core/planecoords.h), 4 its height
//   5 to 8 the same for the system point
//   9 to 11 the differences (observed minus computed) along the first
//     coordinate, the second coordinate and the height, written by the
//     computation
//
// The method follows the number of usable pairs and the choice:
//   1 pair              translation (whatever the choice says)
//   use3D               spatial similarity on the pairs with both heights
//                       (at least 3), scale fixed at 1 with fixedScale
//   affine              plane affine (at least 3 pairs)
//   otherwise           plane similarity (Helmert), fixed scale on request
// The fits are engine/commonpointfits.h's, on the internal frame.
//
// "&OK" applies the method that was last computed, whatever the check boxes
// show by then. GUI thread only.

#include <QString>

#include <array>

inline constexpr int commonPointRows = 999;
inline constexpr int commonPointColumns = 12;

// The cells of the grid, as the computation reads and writes them.
class CommonPointCells {
public:
    virtual ~CommonPointCells() = default;
    virtual QString text(int row, int column) const = 0;
    virtual void setText(int row, int column, const QString &text) = 0;
};

enum class CommonPointMethod { None, Translation, Helmert, Affine, Helmert3D };

// The transformation of the last computation, in the internal frame:
//   translation, similarity  x' = a·x - b·y + shiftX, y' = b·x + a·y + shiftY
//   affine                   x' = a1·x + a2·y + shiftX, y' = b1·x + b2·y + shiftY
//   spatial                  (x', y', z') = scale·rot3D·(x, y, z) + shift
struct CommonPointParams {
    CommonPointMethod method = CommonPointMethod::None;
    double helmertA = 1.0, helmertB = 0.0;
    double affineA1 = 1.0, affineA2 = 0.0, affineB1 = 0.0, affineB2 = 1.0;
    std::array<std::array<double, 3>, 3> rot3D{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    double shiftX = 0.0, shiftY = 0.0, shiftZ = 0.0;
    double trScale = 1.0;
    double meanError = 0.0;

    // A plane position by the plane methods (the translation included).
    void applyPlane(double &x, double &y) const;
    // A spatial position by the spatial method.
    void applySpace(double &x, double &y, double &z) const;
};
extern CommonPointParams commonPointParams;

// The check boxes "Skalering=1.0", "3D" and "Affin".
struct CommonPointChoice {
    bool fixedScale = false;
    bool use3D = false;
    bool affine = false;
};

// The three fields of the window after a computation.
struct CommonPointSummary {
    QString meanError;  // "Middelfejl", 9 wide with 4 decimals
    QString scale;      // "Skalering", 9 wide with 6 decimals
    QString pairs;      // "Antal punkter"
};

// A position as the grid's first and second coordinate column show it, in
// the project's axis order, to the internal frame and back (the same
// conversion serves differences).
void gridToIntern(double first, double second, double &x, double &y);
void internToGrid(double x, double y, double &first, double &second);

// Reads a grid row's pair in the internal frame: false when the row is
// marked "*" or a plane coordinate is not a number. A height that is not a
// number is undefReal.
struct CommonPointPair {
    int row = 0;
    QString localNr, systemNr;
    double lx = 0.0, ly = 0.0, lz = 0.0;
    double sx = 0.0, sy = 0.0, sz = 0.0;
};
bool readCommonPointRow(const CommonPointCells &grid, int row, CommonPointPair &pair);
// A coordinate or height cell of the grid as a number: one number as a
// field takes it (no exponent, blanks around it), within coordinateRange,
// as written. false for any other text
// ("nan", "inf", dashes, an empty cell): the cell holds no number, and
// the row or side goes without it.
bool commonPointCellNumber(const QString &text, double &value);

// "&Beregn": names the command "Koordinat-transformation", writes the pairs
// and the fit into the result protocol, fits by the method above, writes
// the differences into columns 9 to 11 of the pairs' rows and fills
// summary. Refuses with a message and returns false when no row is usable
// ("Der er ikke udpeget punkter !") or the method cannot be fitted (too few
// pairs, a degenerate configuration); the method is then None, so that
// "&OK" never applies the parameters of an earlier computation.
bool computeCommonPointTransform(CommonPointCells &grid, const CommonPointChoice &choice,
                                 CommonPointSummary &summary);

// "&OK" on data: refuses with "Der er ikke beregnet en transformation !" or
// "Udvælg punkter først", changing nothing. Otherwise one undo snapshot
// under act_funktion, then the spatial method moves the selected points
// that have a height (texts and points without a height stay); the plane
// methods move the selected texts and points (heights, text rotations and
// sizes stay). Orto points never move. The document is marked changed.
// Returns the number of objects moved, -1 when it refused.
int applyCommonPointTransform();

// "&OK" for a background picture (the window opened from the picture
// manager): the picture is placed by the last computed translation or
// plane similarity (pictures/pictureedits.h, placePictureBySimilarity).
// Refuses with a message and returns false, changing nothing, when no
// transformation was computed, the picture is not in the table, or the
// last method was affine or spatial (a picture is only moved, turned and
// scaled).
bool applyCommonPointToPicture(int index);

// commonPointParams back to none. For tests.
void resetCommonPointTransform();
